#pragma once
// A book in which a customer and a vendor hold one code: a row of each in every column of the
// schema that holds a party's code. Written from the tables themselves, not from the lists a code
// change renames, so that a column those lists miss shows.

#include <string>

#include "Platform/Database/Connection.h"

namespace SalesTesting {

struct PartyColumn {
    const char* table;
    const char* column;
    const char* otherColumns;  // the row's key and what says whose it is
    const char* customerRow;   // values of otherColumns for the customer's row; nullptr: none
    const char* vendorRow;     // the same for the vendor's row
};

// Receipts RC1 and RV1, payments PC1 and PV1 and voucher JV1 make the allocations below.
inline constexpr PartyColumn kPartyColumns[] = {
    {"Customer_Master", "Customer_Code", "Customer_Name", "'Acme'", nullptr},
    {"Customer_OB", "Customer_Code", "OBType", "'Debit'", nullptr},
    {"Customer_Master_Balance", "Customer_Code", "Branch_Prefix", "'HO'", nullptr},
    {"Customer_Address", "Customer_Code", "Address_Code", "'1'", nullptr},
    {"Customer_Price_List", "Customer_Code", "Item_Code", "'DCI1'", nullptr},
    {"Item_Reservation", "Customer_Code", "Reservation_No", "'IR1'", nullptr},
    {"Accounts_Receivable_Ledger", "Customer_Code", "Document_No", "'DCHOSIN1'", nullptr},
    {"Sales_Order_Master", "Customer_Code", "Sales_Ord_No", "'SO1'", nullptr},
    {"Delivery_Master", "Customer_Code", "Delivery_No", "'DN1'", nullptr},
    {"Direct_Delivery_Master", "Customer_Code", "Direct_Delivery_No", "'DD1'", nullptr},
    {"Cash_Memo_Master", "Customer_Code", "Cash_Memo_No", "'CM1'", nullptr},
    {"Sales_Invoice_Master", "Customer_Code", "Sales_Inv_No", "'SI1'", nullptr},
    {"Direct_Sales_Invoice_Master", "Customer_Code", "Dir_Sales_Inv_No", "'DS1'", nullptr},
    {"Sales_Return_Master", "Customer_Code", "Sales_Rtn_No", "'SR1'", nullptr},
    {"Vendor_Master", "Vendor_Code", "Vendor_Name", nullptr, "'Acme Supplies'"},
    {"Vendor_OB", "Vendor_Code", "OBType", nullptr, "'Credit'"},
    {"Accounts_Payable_Ledger", "Vendor_Code", "Document_No", nullptr, "'DCHOPIN1'"},
    {"LPO_Master", "Vendor_Code", "LPO_No", nullptr, "'LP1'"},
    {"IPO_Master", "Vendor_Code", "IPO_No", nullptr, "'IP1'"},
    {"Goods_Receive_Master", "Vendor_Code", "GRN_No", nullptr, "'GR1'"},
    {"Direct_Goods_Receive_Master", "Vendor_Code", "Direct_GRN_No", nullptr, "'DG1'"},
    {"Purchase_Invoice_Master", "Vendor_Code", "Purchase_Inv_No", nullptr, "'PI1'"},
    {"Purchase_Invoice_Detail", "Vendor_Code", "Purchase_Inv_No, SL_No", nullptr, "'PI1', 1"},
    {"Direct_Purchase_Invoice_Master", "Vendor_Code", "Direct_Pur_Inv_No", nullptr, "'DP1'"},
    {"Purchase_Return_Master", "Vendor_Code", "Purchase_Rtn_No", nullptr, "'PR1'"},
    {"Cash_Purchase_Master", "Vendor_Code", "Cash_Pur_Inv_No", nullptr, "'CP1'"},
    {"Item_Master", "Vendor_Code", "Item_Code", nullptr, "'DCI1'"},
    {"Vendor_Items", "Vendor_Code", "Item_Code", nullptr, "'DCI1'"},
    {"Receipt_Master", "Receipt_To_Code", "Receipt_No, Receipt_To", "'RC1', 'Customer'", "'RV1', 'Vendor'"},
    {"Payment_Master", "Payment_To_Code", "Payment_No, Payment_To", "'PC1', 'Customer'", "'PV1', 'Vendor'"},
    {"PDC_Master", "CustomerID", "PDCNo, TransactionType", "'Q1', 'Customer Receipt'", "'Q2', 'Vendor Payment'"},
    {"Voucher_Master", "Accountno", "Voucher_No, Type", "'CRM1', 'Customer'", "'DRM1', 'Vendor'"},
    {"Voucher_Detail", "Account_No", "Voucher_No, Sl_No, Voucher_type", "'JV1', 1, 'Customer'", "'JV1', 2, 'Vendor'"},
    {"AR_Adjustment_Master", "Customer_Code", "Adj_Document_No", "'RC1'", "'RV1'"},
    {"AR_Adjustment_Detail", "Customer_Code", "Adj_Document_No", "'JV1'", "'RV1'"},
    {"AP_Adjustment_Master", "Vendor_Code", "Adj_Document_No", "'PC1'", "'PV1'"},
    {"AP_Adjustment_Detail", "Vendor_Code", "Adj_Document_No", "'PC1'", "'JV1'"},
};

enum class Party { Customer, Vendor };

inline const char* RowOf(const PartyColumn& c, Party party) {
    return party == Party::Customer ? c.customerRow : c.vendorRow;
}

// Writes the party's row of every column under `code`; `withCard` false leaves out its master row.
inline void AddPartyRows(Db::Connection& db, Party party, const std::string& code, bool withCard = true) {
    for (const PartyColumn& c : kPartyColumns) {
        const char* values = RowOf(c, party);
        const std::string table = c.table;
        if (values == nullptr || (!withCard && (table == "Customer_Master" || table == "Vendor_Master"))) continue;
        db.execute("INSERT INTO " + table + " (" + c.column + ", " + c.otherColumns + ") VALUES (?, " + values + ")",
                   {code});
    }
}

}  // namespace SalesTesting
