#pragma once
// The tables whose rows carry a vendor's stored code, and the column that holds it.

#include <string_view>

namespace AMBPurchase {

struct VendorCodeColumn {
    const char* table;
    const char* column;
    // Where the column holds other parties' codes too: the condition that picks vendor rows.
    const char* vendorRows = nullptr;
};

inline constexpr const char* kVendorPayments = "Payment_To = 'Vendor'";
inline constexpr const char* kVendorCheques =
    "UPPER(TransactionType) IN ('VENDOR RECEIPT', 'VENDOR PAYMENT', 'CASH PURCHASE')";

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
};

// Every table that carries a vendor's code, in the order a code change renames them. Cash
// purchases, the item cards' vendor and the vendor's item records follow the code as well.
inline constexpr VendorCodeColumn kRenamedColumns[] = {
    {"Vendor_Master", "Vendor_Code"},
    {"Vendor_OB", "Vendor_Code"},
    {"Accounts_Payable_Ledger", "Vendor_Code"},
    {"AP_Adjustment_Detail", "Vendor_Code"},
    {"AP_Adjustment_Master", "Vendor_Code"},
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
};

// The condition picking vendor rows of a table's code column; nullptr when every row is a vendor's.
inline const char* VendorRowsOf(std::string_view table, std::string_view column) {
    for (const VendorCodeColumn& c : kRenamedColumns)
        if (table == c.table && column == c.column) return c.vendorRows;
    return nullptr;
}

}  // namespace AMBPurchase
