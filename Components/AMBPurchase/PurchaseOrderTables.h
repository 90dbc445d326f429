#pragma once
// The tables of the purchase order a receipt refers to: the local ones for exactly "LPO", the
// import ones for any other prefix.

#include <string>

namespace AMBPurchase {

struct PurchaseOrderTables {
    const char* master;
    const char* detail;
    const char* numberColumn;
    const char* amountColumn;    // the line's amount after its discount, document currency
    const char* quantityColumn;  // ordered, in the line's unit
    const char* discountColumn;  // discount per unit, document currency
    const char* shareColumn;     // the line's share of the order's discount, home currency
    const char* fcShareColumn;   // the same, document currency
};

inline const PurchaseOrderTables& PurchaseOrderTablesOf(const std::string& orderPrefix) {
    static const PurchaseOrderTables local{"LPO_Master",        "LPO_Detail", "LPO_No",
                                           "LPO_FCItem_Amount", "LPO_Qty",    "LPO_FCItem_Discount_Amount",
                                           "LPO_Overall_Disc",  "LPO_Overall_FC_Disc"};
    static const PurchaseOrderTables import{"IPO_Master",        "IPO_Detail", "IPO_No",
                                            "IPO_FCItem_Amount", "IPO_Qty",    "IPO_FCItem_Discount_Amount",
                                            "IPO_Overall_Disc",  "IPO_Overall_FC_Disc"};
    return orderPrefix == "LPO" ? local : import;
}

}  // namespace AMBPurchase
