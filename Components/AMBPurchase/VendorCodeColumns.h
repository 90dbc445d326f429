#pragma once
// The tables whose rows carry a vendor's stored code, and the column that holds it.

#include <string_view>

#include "Components/AMBSystem/CodeColumns.h"

namespace AMBPurchase {

// Where the column holds other parties' codes too, partyRows picks the vendor rows.
using VendorCodeColumn = AMBSystem::CodeColumn;

// Payments, receipts, memos, voucher lines and cheques also name customers and accounts, whose
// codes may equal a vendor's; an allocation belongs to the party of the document that made it.
inline constexpr const char* kVendorPayments = "Payment_To = 'Vendor'";
inline constexpr const char* kVendorReceipts = "Receipt_To = 'Vendor'";
inline constexpr const char* kVendorMemos = "Type = 'Vendor'";
inline constexpr const char* kVendorVoucherLines = "Voucher_type = 'Vendor'";
inline constexpr const char* kVendorCheques =
    "UPPER(TransactionType) IN ('VENDOR RECEIPT', 'VENDOR PAYMENT', 'CASH PURCHASE')";
inline constexpr const char* kVendorPaymentAllocations =
    "NOT EXISTS (SELECT 1 FROM Payment_Master p WHERE p.Payment_No = AP_Adjustment_Master.Adj_Document_No "
    "AND p.Payment_To <> 'Vendor')";
inline constexpr const char* kVendorPaymentAllocationRows =
    "NOT EXISTS (SELECT 1 FROM Payment_Master p WHERE p.Payment_No = AP_Adjustment_Detail.Adj_Document_No "
    "AND p.Payment_To <> 'Vendor')";
inline constexpr const char* kVendorReceiptAllocations =
    "EXISTS (SELECT 1 FROM Receipt_Master r WHERE r.Receipt_No = AR_Adjustment_Master.Adj_Document_No "
    "AND r.Receipt_To = 'Vendor')";
inline constexpr const char* kVendorReceiptAllocationRows =
    "EXISTS (SELECT 1 FROM Receipt_Master r WHERE r.Receipt_No = AR_Adjustment_Detail.Adj_Document_No "
    "AND r.Receipt_To = 'Vendor')";

// Every table whose rows name a vendor as a party; while one does, the vendor stays, so that no
// document, payables line or payment is left naming a vendor that is gone.
inline constexpr VendorCodeColumn kPartyReferences[] = {
    {"LPO_Master", "Vendor_Code"},
    {"Goods_Receive_Master", "Vendor_Code"},
    {"Purchase_Invoice_Master", "Vendor_Code"},
    {"Purchase_Return_Master", "Vendor_Code"},
    {"Vendor_OB", "Vendor_Code"},
    {"Accounts_Payable_Ledger", "Vendor_Code"},
    {"Payment_Master", "Payment_To_Code", kVendorPayments},
    {"Cash_Purchase_Master", "Vendor_Code"},
    {"Direct_Goods_Receive_Master", "Vendor_Code"},
    {"IPO_Master", "Vendor_Code"},
    {"Direct_Purchase_Invoice_Master", "Vendor_Code"},
    {"Receipt_Master", "Receipt_To_Code", kVendorReceipts},
    {"Voucher_Master", "Accountno", kVendorMemos},
    {"Voucher_Detail", "Account_No", kVendorVoucherLines},
};

// The tables that carry a vendor's code, in the order a code change renames them; every other
// table with a Vendor_Code column follows (RenamedColumns). Cash purchases, the item cards'
// vendor, the vendor's item records, its receipts, memos and voucher lines and the allocations of
// its receipts follow the code as well.
inline constexpr VendorCodeColumn kRenamedColumns[] = {
    {"Vendor_Master", "Vendor_Code"},
    {"Vendor_OB", "Vendor_Code"},
    {"Accounts_Payable_Ledger", "Vendor_Code"},
    {"AP_Adjustment_Detail", "Vendor_Code", kVendorPaymentAllocationRows},
    {"AP_Adjustment_Master", "Vendor_Code", kVendorPaymentAllocations},
    {"PDC_Master", "CustomerID", kVendorCheques},
    {"Payment_Master", "Payment_To_Code", kVendorPayments},
    {"Goods_Receive_Master", "Vendor_Code"},
    {"LPO_Master", "Vendor_Code"},
    {"Purchase_Invoice_Master", "Vendor_Code"},
    {"Purchase_Invoice_Detail", "Vendor_Code"},
    {"Direct_Goods_Receive_Master", "Vendor_Code"},
    {"Purchase_Return_Master", "Vendor_Code"},
    {"Cash_Purchase_Master", "Vendor_Code"},
    {"Item_Master", "Vendor_Code"},
    {"Vendor_Items", "Vendor_Code"},
    {"IPO_Master", "Vendor_Code"},
    {"Direct_Purchase_Invoice_Master", "Vendor_Code"},
    {"Receipt_Master", "Receipt_To_Code", kVendorReceipts},
    {"AR_Adjustment_Detail", "Customer_Code", kVendorReceiptAllocationRows},
    {"AR_Adjustment_Master", "Customer_Code", kVendorReceiptAllocations},
    {"Voucher_Master", "Accountno", kVendorMemos},
    {"Voucher_Detail", "Account_No", kVendorVoucherLines},
};

// The condition picking vendor rows of a table's code column; nullptr when every row is a vendor's.
inline const char* VendorRowsOf(std::string_view table, std::string_view column) {
    for (const VendorCodeColumn& c : kRenamedColumns)
        if (table == c.table && column == c.column) return c.partyRows;
    return nullptr;
}

}  // namespace AMBPurchase
