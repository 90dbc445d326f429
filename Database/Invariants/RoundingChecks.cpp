/*
 * Looks through stored amounts for decimals beyond those the company keeps. The kAmounts table
 * says where to look, and checkTable turns each of its entries into one query and tests every
 * listed column of every row. AmountsRoundedToDigits reads the number of digits once and runs all
 * the tables, so a single failure reports the faults of all of them.
 */
#include "Database/Invariants/RoundingChecks.h"

#include <sstream>
#include <string>
#include <vector>

#include "Database/Invariants/Digits.h"

namespace RoundingChecks {
namespace {

// A table's amounts and what names one of its rows.
struct Amounts {
    const char* table;
    const char* row;  // an SQL expression naming the row
    // Each name is used twice, in the SELECT and to look the value up in the row, so it must be a
    // plain column name, while row may be any expression.
    std::vector<const char*> columns;
};

// Only what is listed here is checked, so a new amount column needs an entry. The foreign amounts
// of Purchase_Return_Detail are held to the same digits as the home ones.
const Amounts kAmounts[] = {
    {"General_Ledger", "GL_ID", {"GL_Debit_Amount", "GL_Credit_Amount"}},
    {"Accounts_Receivable_Ledger", "ARL_ID", {"ARL_Debit_Amount", "ARL_Credit_Amount"}},
    {"Accounts_Payable_Ledger", "APL_ID", {"APL_Debit_Amount", "APL_Credit_Amount"}},
    {"Bank_Ledger", "BL_ID", {"BL_Debit_Amount", "BL_Credit_Amount"}},
    {"Chart_Of_Accounts", "Account_No", {"Account_Balance"}},
    {"Customer_Master", "Customer_Code", {"Customer_Balance"}},
    {"Vendor_Master", "Vendor_Code", {"Vendor_Balance"}},
    {"Sales_Invoice_Master", "Sales_Inv_No", {"Paid_Amount", "Balance_Amount"}},
    {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", {"Paid_Amount", "Balance_Amount"}},
    {"Purchase_Invoice_Master", "Purchase_Inv_No", {"Paid_Amount", "Balance_Amount"}},
    {"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", {"Paid_Amount", "Balance_Amount"}},
    {"Voucher_Master", "Voucher_No", {"Adjusted_Amount", "Balance_Amount"}},
    {"Receipt_Master", "Receipt_No", {"Adjusted_Amount", "Balance_Amount"}},
    {"Payment_Master", "Payment_No", {"Adjusted_Amount", "Balance_Amount"}},
    {"Cash_Memo_Master", "Cash_Memo_No", {"Adjusted_Amount", "Balance_Amount"}},
    {"Cash_Purchase_Master", "Cash_Pur_Inv_No", {"Adjusted_Amount", "Balance_Amount"}},
    {"AR_Adjustment_Detail", "Adj_Document_No || ' ' || Document_No",
     {"Adjustment_Amount", "Discount_Amount", "WriteOff_Amount"}},
    {"AP_Adjustment_Detail", "Adj_Document_No || ' ' || Document_No", {"Adjustment_Amount", "Discount_Amount"}},
    {"Purchase_Return_Detail", "Purchase_Rtn_No || ' ' || CAST(SL_No AS TEXT)",
     {"purchase_rtn_item_amount", "purchase_rtn_FC_item_amount", "Purchase_Rtn_Overall_Disc_Amount",
      "Purchase_Rtn_Overall_FC_Disc_Amount"}},
    {"Item_Master", "Item_Code", {"Stock_Amount"}},
    {"Stock_Movement", "ID", {"In_Amount", "Out_Amount", "Cb_Amount"}},
};

void checkTable(Db::Connection& db, const Amounts& amounts, int digits, std::ostringstream& faults) {
    // For Item_Master this builds "SELECT Item_Code AS Row_Name, Stock_Amount FROM Item_Master
    // ORDER BY 1". The alias lets the report read the name whatever the expression, and the order
    // keeps the findings sorted by it.
    std::string sql = std::string("SELECT ") + amounts.row + " AS Row_Name";
    for (const char* column : amounts.columns) sql += std::string(", ") + column;
    Db::Recordset rows = db.query(sql + " FROM " + amounts.table + " ORDER BY 1");
    for (; !rows.eof(); rows.moveNext())
        for (const char* column : amounts.columns) {
            const Db::Value& value = rows[column];
            // Null holds no amount and passes. With 2 digits 10.25 passes and 10.255 is reported,
            // each column by itself, so one row can appear several times.
            if (value.isNull() || Invariants::RoundedToDigits(value.toDouble(), digits)) continue;
            // Written as a plain number, since text cut to the money digits would hide the very
            // decimals at fault.
            faults << "\n  " << amounts.table << " " << rows["Row_Name"].toString() << ": " << column << " "
                   << Db::doubleToText(value.toDouble());
        }
}

}  // namespace

::testing::AssertionResult AmountsRoundedToDigits(Db::Connection& db) {
    const int digits = Invariants::AmountDigits(db);
    std::ostringstream faults;
    for (const Amounts& amounts : kAmounts) checkTable(db, amounts, digits, faults);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "amounts stored with more decimals than the company keeps ("
                                         << digits << "):" << faults.str();
}

}  // namespace RoundingChecks
