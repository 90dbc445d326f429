#pragma once
// The tables whose rows carry a customer's stored code, and the column that holds it.

#include <string_view>

namespace AMBSales {

struct CodeColumn {
    const char* table;
    const char* column;
    // Where the column holds other parties' codes too: the condition that picks customer rows.
    const char* customerRows = nullptr;
};

// Receipts and cheques also name vendors and accounts, whose codes may equal a customer's.
inline constexpr const char* kCustomerReceipts = "Receipt_To = 'Customer'";
inline constexpr const char* kCustomerCheques =
    "UPPER(TransactionType) IN ('CUSTOMER RECEIPT', 'CUSTOMER PAYMENT', 'CASH MEMO')";

// Every table whose rows name a customer as a party; while one does, the customer stays, so
// that no document, ledger line, allocation or cheque is left naming a customer that is gone.
inline constexpr CodeColumn kPartyReferences[] = {
    {"Sales_Invoice_Master", "Customer_Code"},   {"Sales_Return_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},            {"Sales_Order_Master", "Customer_Code"},
    {"Cash_Memo_Master", "Customer_Code"},       {"Delivery_Master", "Customer_Code"},
    {"Direct_Delivery_Master", "Customer_Code"}, {"Direct_Sales_Invoice_Master", "Customer_Code"},
    {"Receipt_Master", "Receipt_To_Code", kCustomerReceipts},
    {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Master", "Customer_Code"},   {"AR_Adjustment_Detail", "Customer_Code"},
    {"PDC_Master", "CustomerID", kCustomerCheques},
    {"Customer_Price_List", "Customer_Code"},    {"Item_Reservation", "Customer_Code"},
};

// Every table that carries a customer's code, in the order a code change renames them. The
// branch rows, delivery addresses, direct documents, price lists and reservations follow the code
// as well, so no link breaks.
inline constexpr CodeColumn kRenamedColumns[] = {
    {"Customer_Master", "Customer_Code"},
    {"Customer_OB", "Customer_Code"},
    {"Accounts_Receivable_Ledger", "Customer_Code"},
    {"AR_Adjustment_Detail", "Customer_Code"},
    {"AR_Adjustment_Master", "Customer_Code"},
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
};

// The condition picking customer rows of a table's code column; nullptr when every row is a customer's.
inline const char* CustomerRowsOf(std::string_view table, std::string_view column) {
    for (const CodeColumn& c : kRenamedColumns)
        if (table == c.table && column == c.column) return c.customerRows;
    return nullptr;
}

}  // namespace AMBSales
