#include "Database/Tables/Tables.h"

#include <utility>

namespace Schema {

// The closed year's balances of the latest year-end run, one set for the whole database (no key):
// each run empties and fills them inside its transaction.
void addYearEndTables(Catalog& c) {
    for (const auto& [table, party] : {std::pair{"YearEnd_GLTemp", ""}, std::pair{"YearEnd_ARLTemp", "Customer_Code"},
                                       std::pair{"YearEnd_APLTemp", "Vendor_Code"}}) {
        Table& balances = c.table(table).text("Account_No");
        if (*party != '\0') balances.text(party);
        balances.text("Balance_Type").real("Balance", 0);
    }
    c.table("YearEnd_BLTemp").text("Account_No").text("Account_Name").real("Balance", 0).text("TRType");

    // Allocations of processed, uncancelled foreign-currency customer receipts that no revaluation
    // has posted yet: the receipt's value at its own rate against the home value stored at the
    // document's rate.
    c.view("ExchangeVariance",
           "SELECT r.Company_Prefix AS Rec_Company_Prefix, r.Branch_Prefix AS Rec_Branch_Prefix,"
           " r.Receipt_Date AS Adj_Document_Date, m.Adj_Document_No, m.Adj_Document_Prefix, d.Adjustment_FC_Amount,"
           " r.Exchange_Rate AS ReceiptExchangeRate, d.Adjustment_Amount, r.Receipt_Comments,"
           " r.Currency_Code AS Currency_code, r.Currency_Symbol, m.Customer_Code, m.Customer_Name,"
           " r.Foreign_Currency_Flag"
           " FROM AR_Adjustment_Detail d JOIN AR_Adjustment_Master m ON m.Adj_Document_No = d.Adj_Document_No"
           " JOIN Receipt_Master r ON r.Receipt_No = m.Adj_Document_No"
           " WHERE r.Processed_Flag <> 0 AND COALESCE(r.Cancel_Flag, 0) = 0 AND r.Foreign_Currency_Flag <> 0"
           " AND r.Receipt_To = 'Customer' AND COALESCE(m.FC_Revaluation_Flag, 0) = 0");
}

}  // namespace Schema
