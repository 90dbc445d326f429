#pragma once
// The tables whose rows carry a customer's stored code, and the column that holds it.

#include <string_view>

#include "Components/AMBSystem/CodeColumns.h"

namespace AMBSales {

// Where the column holds other parties' codes too, partyRows picks the customer rows.
using AMBSystem::CodeColumn;

// Receipts, payments, memos, voucher lines and cheques also name vendors and accounts, whose
// codes may equal a customer's; an allocation belongs to the party of the document that made it.
inline constexpr const char* kCustomerReceipts = "Receipt_To = 'Customer'";
inline constexpr const char* kCustomerPayments = "Payment_To = 'Customer'";
inline constexpr const char* kCustomerMemos = "Type = 'Customer'";
inline constexpr const char* kCustomerVoucherLines = "Voucher_type = 'Customer'";
inline constexpr const char* kCustomerCheques =
    "UPPER(TransactionType) IN ('CUSTOMER RECEIPT', 'CUSTOMER PAYMENT', 'CASH MEMO')";
inline constexpr const char* kCustomerReceiptAllocations =
    "NOT EXISTS (SELECT 1 FROM Receipt_Master r WHERE r.Receipt_No = AR_Adjustment_Master.Adj_Document_No "
    "AND r.Receipt_To <> 'Customer')";
inline constexpr const char* kCustomerReceiptAllocationRows =
    "NOT EXISTS (SELECT 1 FROM Receipt_Master r WHERE r.Receipt_No = AR_Adjustment_Detail.Adj_Document_No "
    "AND r.Receipt_To <> 'Customer')";
inline constexpr const char* kCustomerPaymentAllocations =
    "EXISTS (SELECT 1 FROM Payment_Master p WHERE p.Payment_No = AP_Adjustment_Master.Adj_Document_No "
    "AND p.Payment_To = 'Customer')";
inline constexpr const char* kCustomerPaymentAllocationRows =
    "EXISTS (SELECT 1 FROM Payment_Master p WHERE p.Payment_No = AP_Adjustment_Detail.Adj_Document_No "
    "AND p.Payment_To = 'Customer')";

// Every table whose rows name a customer as a party; while one does, the customer stays, so
// that no document, ledger line, allocation or cheque is left naming a customer that is gone.
inline constexpr CodeColumn kPartyReferences[] = {
    {"Sales_Invoice_Master", "Customer_Code"},   {"Sales_Return_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},            {"Sales_Order_Master", "Customer_Code"},
    {"Cash_Memo_Master", "Customer_Code"},       {"Delivery_Master", "Customer_Code"},
    {"Direct_Delivery_Master", "Customer_Code"}, {"Direct_Sales_Invoice_Master", "Customer_Code"},
    {"Receipt_Master", "Receipt_To_Code", kCustomerReceipts},
    {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Master", "Customer_Code", kCustomerReceiptAllocations},
    {"AR_Adjustment_Detail", "Customer_Code", kCustomerReceiptAllocationRows},
    {"PDC_Master", "CustomerID", kCustomerCheques},
    {"Customer_Price_List", "Customer_Code"},    {"Item_Reservation", "Customer_Code"},
    {"Payment_Master", "Payment_To_Code", kCustomerPayments},
    {"Voucher_Master", "Accountno", kCustomerMemos},
    {"Voucher_Detail", "Account_No", kCustomerVoucherLines},
};

// Every table that carries a customer's code, in the order a code change renames them. The
// branch rows, delivery addresses, direct documents, price lists, reservations, the customer's
// payments, memos and voucher lines and the allocations of its payments follow the code as well,
// so no link breaks.
inline constexpr CodeColumn kRenamedColumns[] = {
    {"Customer_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},
    {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Detail", "Customer_Code", kCustomerReceiptAllocationRows},
    {"AR_Adjustment_Master", "Customer_Code", kCustomerReceiptAllocations},
    {"Receipt_Master", "Receipt_To_Code", kCustomerReceipts},
    {"PDC_Master", "CustomerID", kCustomerCheques},
    {"Delivery_Master", "Customer_Code"},
    {"Cash_Memo_Master", "Customer_Code"},
    {"Sales_Invoice_Master", "Customer_Code"},
    {"Sales_Order_Master", "Customer_Code"},
    {"Sales_Return_Master", "Customer_Code"},
    {"Customer_Master_Balance", "Customer_Code"},
    {"Customer_Address", "Customer_Code"},
    {"Direct_Delivery_Master", "Customer_Code"},
    {"Direct_Sales_Invoice_Master", "Customer_Code"},
    {"Customer_Price_List", "Customer_Code"},
    {"Item_Reservation", "Customer_Code"},
    {"Payment_Master", "Payment_To_Code", kCustomerPayments},
    {"AP_Adjustment_Detail", "Vendor_Code", kCustomerPaymentAllocationRows},
    {"AP_Adjustment_Master", "Vendor_Code", kCustomerPaymentAllocations},
    {"Voucher_Master", "Accountno", kCustomerMemos},
    {"Voucher_Detail", "Account_No", kCustomerVoucherLines},
};

// The condition picking customer rows of a table's code column; nullptr when every row is a customer's.
inline const char* CustomerRowsOf(std::string_view table, std::string_view column) {
    for (const CodeColumn& c : kRenamedColumns)
        if (table == c.table && column == c.column) return c.partyRows;
    return nullptr;
}

}  // namespace AMBSales
