#pragma once
// The tables whose rows carry a customer's stored code, and the column that holds it.

namespace AMBSales {

struct CodeColumn {
    const char* table;
    const char* column;
};

// Every table whose rows name a customer as a party; while one does, the customer stays, so
// that no document, ledger line, allocation or cheque is left naming a customer that is gone.
inline constexpr CodeColumn kPartyReferences[] = {
    {"Sales_Invoice_Master", "Customer_Code"},   {"Sales_Return_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},            {"Sales_Order_Master", "Customer_Code"},
    {"Cash_Memo_Master", "Customer_Code"},       {"Delivery_Master", "Customer_Code"},
    {"Direct_Delivery_Master", "Customer_Code"}, {"Direct_Sales_Invoice_Master", "Customer_Code"},
    {"Receipt_Master", "Receipt_To_Code"},       {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Master", "Customer_Code"},   {"AR_Adjustment_Detail", "Customer_Code"},
    {"PDC_Master", "CustomerID"},
};

// Every table that carries a customer's code, in the order a code change renames them. The
// branch rows, delivery addresses and direct documents follow the code as well, so no link breaks.
inline constexpr CodeColumn kRenamedColumns[] = {
    {"Customer_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},
    {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Detail", "Customer_Code"},
    {"AR_Adjustment_Master", "Customer_Code"},
    {"Receipt_Master", "Receipt_To_Code"},
    {"PDC_Master", "CustomerID"},
    {"Delivery_Master", "Customer_Code"},
    {"Cash_Memo_Master", "Customer_Code"},
    {"Sales_Invoice_Master", "Customer_Code"},
    {"Sales_Order_Master", "Customer_Code"},
    {"Sales_Return_Master", "Customer_Code"},
    {"Customer_Master_Balance", "Customer_Code"},
    {"Customer_Address", "Customer_Code"},
    {"Direct_Delivery_Master", "Customer_Code"},
    {"Direct_Sales_Invoice_Master", "Customer_Code"},
};

}  // namespace AMBSales
