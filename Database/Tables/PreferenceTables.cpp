#include "Database/Tables/Tables.h"

#include <initializer_list>

namespace Schema {
namespace {

// Account columns hold an Account_No of Chart_Of_Accounts, or the empty text for "none";
// the empty default lets a row written with only its keys load as "no accounts".
Table& accountColumns(Table& t, std::initializer_list<const char*> columns) {
    for (const char* column : columns) t.text(column, "");
    return t;
}

// One row per company and branch, keyed by both: branch prefixes of different companies may meet.
Table& branchPreferenceTable(Catalog& c, const char* name) {
    return c.table(name).text("Company_Prefix").text("Branch_Prefix").primaryKey({"Company_Prefix", "Branch_Prefix"});
}

}  // namespace

void addPreferenceTables(Catalog& c) {
    // A branch's default posting accounts; no row until they are first saved.
    accountColumns(branchPreferenceTable(c, "Default_Account_Preferences"),
                   {"AR_Account_No", "AP_Account_No", "Cash_Memo_Account_No", "Cash_Purchase_Account_No",
                    "Cash_Receipt_Account_No", "CreditCard_Receipt_Account_No", "Cash_Payment_Account_No",
                    "CreditCard_Payment_Account_No", "AdvPmt_Account_No", "AdvRec_Account_No",
                    "Retained_Earnings_Account_No", "Bank_Charge_Account_No", "Interest_Earned_Account_No",
                    "Bank_Account_No", "WriteOff_Account_No", "Suspense_Account_No", "Inventory_Account_No"})
        .dateTime("Last_Update");

    // A new branch's row holds its keys and digits only; the defaults make it loadable, and a
    // Null Last_Update marks it as never saved.
    accountColumns(branchPreferenceTable(c, "Default_Purchase_Preferences"),
                   {"Inventory_Account_No", "Discount_Account_No", "Cash_Purchase_Account_No",
                    "Pur_Variance_Account_No", "FOC_Account_No", "Pur_Accrual_Account_No"})
        // New books charge the vendor back for a return, as the ledger expects.
        .integer("Generate_Debit_Memo", 1)
        .integer("Decrease_Stock", 0)
        .dateTime("Last_Update")
        .integer("pricing_digits")
        .integer("Amount_digits")
        .integer("Pur_Qty_Digits");
    // The first company shipped with cash purchases debited to Cash In Hand, so a purchase paid in
    // cash moved no money while its goods entered stock: they are debited to Inventory.
    c.step("cash purchases debit inventory", [](Db::Connection& db) {
        db.execute("UPDATE Default_Purchase_Preferences SET Cash_Purchase_Account_No = 'DCHOAS11002' WHERE "
                   "Company_Prefix = 'DC' AND Branch_Prefix = 'HO' AND Cash_Purchase_Account_No = 'DCHOAS11101'");
    });

    accountColumns(branchPreferenceTable(c, "Default_Sales_Preferences"),
                   {"Cash_Sales_Account_No", "Credit_Sales_Account_No", "COG_Account_No", "Sales_Disc_Account_No",
                    "Sales_Return_Account_No", "FOC_Account_No", "Exch_Variance_Account_No"})
        .integer("Cash_SO_Delivery_Flag", 0)
        .integer("Cash_SO_Cash_Memo_Flag", 0)
        .integer("Credit_SO_Delivery_Flag", 0)
        .integer("Credit_SO_Invoice_Flag", 0)
        // New books credit the customer for a return, as the ledger expects.
        .integer("Generate_Credit_Memo", 1)
        .integer("Reduce_Stocks", 0)
        .text("TaxCodeCaption", "Tax Code")
        .text("TaxAuthorityCaption", "Tax Authority")
        .text("TaxRateCaption", "Tax Rate")
        .text("TaxAmountCaption", "Tax Amount")
        .integer("IncludeSalesTax", 0)
        .dateTime("Last_Update")
        .integer("pricing_digits")
        .integer("Amount_digits")
        .integer("Sales_Qty_Digits");
}

}  // namespace Schema
