#pragma once
// The one list of the kinds of document a user saves and later processes, as data: where each is
// stored, the columns of its date and of the party it names, and what a list of documents calls
// it. Each library's kind takes its tables and date from here, and whatever must know every kind
// (the year end's check of documents saved and not processed) reads this list, so a new kind is
// added once.

#include "Components/AMBSystem/DocumentNumbering.h"

namespace AMBSystem {

struct SavedKind {
    const char* name;  // as a list names it; empty: the name of the document's prefix
    DocumentTables tables;
    const char* dateColumn;   // none: the master keeps no date
    const char* partyColumn;  // none: the kind names no party
};

// A money document keeps no rows under its number beside its master row; the master keeps the
// number it was saved under once processed.
constexpr DocumentTables MoneyTables(const char* master, const char* numberColumn, const char* identityColumn) {
    return {.master = master, .detail = nullptr, .numberColumn = numberColumn, .identityColumn = identityColumn,
            .processedColumn = "Processed_Flag", .temporaryColumn = "Temporary_No"};
}

namespace Kinds {

inline constexpr SavedKind SalesOrder{"Sales Order",
                                      {"Sales_Order_Master", "Sales_Order_Detail", "Sales_Ord_No", "Sales_Ord_Identity",
                                       "Process_Flag", "Temporary_No"},
                                      "Sales_Ord_Date",
                                      "Customer_Code"};
inline constexpr SavedKind Delivery{"Delivery Note",
                                    {"Delivery_Master", "Delivery_Detail", "Delivery_No", "Delivery_Identity",
                                     "Processed_Flag", "Temporary_No"},
                                    "Delivery_Date",
                                    "Customer_Code"};
inline constexpr SavedKind DirectDelivery{"Direct Delivery",
                                          {"Direct_Delivery_Master", "Direct_Delivery_Detail", "Direct_Delivery_No",
                                           "Direct_Delivery_Identity", "Processed_Flag", "Temporary_No"},
                                          "Direct_Delivery_Date",
                                          "Customer_Code"};
inline constexpr SavedKind SalesInvoice{"Sales Invoice",
                                        {"Sales_Invoice_Master", "Sales_Invoice_Detail", "Sales_Inv_No",
                                         "Sales_Inv_Identity", "Processed_Flag", "Temporary_No"},
                                        "Sales_Inv_Date",
                                        "Customer_Code"};
inline constexpr SavedKind CashMemo{"Cash Memo",
                                    {"Cash_Memo_Master", "Cash_Memo_Detail", "Cash_Memo_No", "Cash_Memo_Identity",
                                     "Process_Flag", "Temporary_No"},
                                    "Cash_Memo_Date",
                                    "Customer_Code"};
inline constexpr SavedKind SalesReturn{"Sales Return",
                                       {"Sales_Return_Master", "Sales_Return_Detail", "Sales_Rtn_No",
                                        "Sales_Rtn_Identity", "Processed_Flag", "Temporary_No"},
                                       "Sales_Rtn_Date",
                                       "Customer_Code"};
inline constexpr SavedKind LPO{"Local Purchase Order",
                               {"LPO_Master", "LPO_Detail", "LPO_No", "LPO_Identity", "Processed_Flag", "Temporary_No"},
                               "LPO_Date",
                               "Vendor_Code"};
inline constexpr SavedKind GRN{"Goods Received Note",
                               {"Goods_Receive_Master", "Goods_Receive_Detail", "GRN_No", "GRN_Identity",
                                "Processed_Flag", "Temporary_No"},
                               "GRN_Date",
                               "Vendor_Code"};
inline constexpr SavedKind PurchaseInvoice{"Purchase Invoice",
                                           {"Purchase_Invoice_Master", "Purchase_Invoice_Detail", "Purchase_Inv_No",
                                            "Purchase_Inv_Identity", "Processed_Flag", "Temporary_No"},
                                           "Purchase_Inv_Date",
                                           "Vendor_Code"};
inline constexpr SavedKind CashPurchase{"Cash Purchase",
                                        {"Cash_Purchase_Master", "Cash_Purchase_Detail", "Cash_Pur_Inv_No",
                                         "Cash_Pur_Inv_Identity", "process_Flag", "Temporary_No"},
                                        "Cash_Pur_Inv_Date",
                                        "Vendor_Code"};
inline constexpr SavedKind PurchaseReturn{"Purchase Return",
                                          {"Purchase_Return_Master", "Purchase_Return_Detail", "Purchase_Rtn_No",
                                           "Purchase_Rtn_Identity", "Processed_Flag", "Temporary_No"},
                                          "Purchase_Rtn_Date",
                                          "Vendor_Code"};
inline constexpr SavedKind Adjustment{"Inventory Adjustment",
                                      {"Inventory_Adjustment_Master", "Inventory_Adjustment_Detail", "INV_Adj_No",
                                       "Inv_Adj_Identity", "Processed_Flag", "Temporary_No"},
                                      "Inv_Adj_Date",
                                      nullptr};
inline constexpr SavedKind Receipt{"Receipt", MoneyTables("Receipt_Master", "Receipt_No", "Receipt_Identity"),
                                   "Receipt_Date", "Receipt_To_Code"};
inline constexpr SavedKind Payment{"Payment", MoneyTables("Payment_Master", "Payment_No", "Payment_Identity"),
                                   "Payment_Date", "Payment_To_Code"};
// A voucher is listed by its prefix's name: journal, contra and the rest share the table.
inline constexpr SavedKind Voucher{"",
                                   {"Voucher_Master", "Voucher_Detail", "Voucher_No", "Voucher_Identity", "process_Flag",
                                    "Temporary_No"},
                                   "Voucher_Date",
                                   "Accountno"};
// The master keeps the number it was saved under once processed; its lines are keyed by a column
// of their own.
inline constexpr SavedKind BankTransaction{"Bank Transaction",
                                           {.master = "BankTransaction",
                                            .detail = "BankTransactionDetail",
                                            .numberColumn = "BANKTRANSExtDocumentNo",
                                            .identityColumn = "Bank_Trans_Identity",
                                            .processedColumn = "BANKTRANSPostedYN",
                                            .temporaryColumn = "Temporary_No",
                                            .detailNumberColumn = "BANKTRANSDDocumentNo"},
                                           "BANKTRANSDate",
                                           nullptr};
inline constexpr SavedKind BankReconciliation{"Bank Reconciliation",
                                              {.master = "Bank_Reconcil_Master",
                                               .detail = "Bank_Reconcil_Detail",
                                               .numberColumn = "Bank_Reconcil_No",
                                               .identityColumn = "Bank_Reconcil_Identity",
                                               .processedColumn = "Processed_Flag",
                                               .detailNumberColumn = "Bank_Reconcil_No"},
                                              "Bank_Reconcil_Date",
                                              "Bank_Account_Name"};
// A bank's opening, keyed by its ledger account on the bank's own row: undated, booked on the
// year's first day.
inline constexpr SavedKind BankOpening{"Bank Opening",
                                       {.master = "Bank_List",
                                        .detail = nullptr,
                                        .numberColumn = "Account_No",
                                        .identityColumn = nullptr,
                                        .processedColumn = "Processed_Flag"},
                                       nullptr,
                                       nullptr};

}  // namespace Kinds

// Every kind, in the order a list of documents shows them.
inline constexpr const SavedKind* SavedKinds[] = {
    &Kinds::SalesOrder,   &Kinds::Delivery,        &Kinds::DirectDelivery, &Kinds::SalesInvoice,
    &Kinds::CashMemo,     &Kinds::SalesReturn,     &Kinds::LPO,            &Kinds::GRN,
    &Kinds::PurchaseInvoice, &Kinds::CashPurchase, &Kinds::PurchaseReturn, &Kinds::Adjustment,
    &Kinds::Receipt,      &Kinds::Payment,         &Kinds::Voucher,        &Kinds::BankTransaction,
    &Kinds::BankReconciliation, &Kinds::BankOpening,
};

}  // namespace AMBSystem
