#include <utility>

#include "Database/Tables/Tables.h"

namespace Schema {

void addShellTables(Catalog& c) {
    // Countries with their currency; the caller chooses the identifier, and one identifier names
    // one country only.
    c.table("Country_Master")
        .real("Country_id")
        .text("Country_Name")
        .text("Currency_Name")
        .text("Currency_Symbol")
        .text("CurrencySubdivision")
        .real("Currencydigit")
        .primaryKey({"Country_id"})
        .index({"Country_Name"});

    // Payment terms the documents offer; shipped with the database, never changed by the program.
    // Payment_Days: how many days after its date a document on these terms falls due.
    c.table("Payment_Terms")
        .integer("Payment_Terms_ID")
        .text("Payment_Terms_Name")
        .integer("Payment_Days", 0)
        .primaryKey({"Payment_Terms_ID"});

    // Credit card types for all companies and branches, offered by the documents paid by card. A
    // new card takes the highest code plus 1; names are unique when a card is added.
    c.table("Credit_Cards")
        .integer("CreditCard_Code")
        .text("CreditCard_Name")
        .dateTime("Last_Update")
        .primaryKey({"CreditCard_Code"});

    // The documents whose ledger debits and credits differ, checked at every start. Sums are
    // never Null: a document without amounts sums to 0.
    c.view("qryGLDifference",
           "SELECT Document_No, SUM(COALESCE(GL_Debit_Amount, 0)) AS SumOfGL_Debit_Amount, "
           "SUM(COALESCE(GL_Credit_Amount, 0)) AS SumOfGL_Credit_Amount FROM General_Ledger GROUP BY Document_No "
           "HAVING SUM(COALESCE(GL_Debit_Amount, 0)) <> SUM(COALESCE(GL_Credit_Amount, 0))");

    c.step("payment terms", [](Db::Connection& db) {
        static constexpr const char* kTerms[] = {"Cash", "7 Days", "15 Days", "30 Days", "60 Days"};
        int id = 0;
        for (const char* name : kTerms)
            db.execute("INSERT INTO Payment_Terms (Payment_Terms_ID, Payment_Terms_Name) VALUES (?, ?)", {++id, name});
    });
    c.step("payment term days", [](Db::Connection& db) {
        static constexpr std::pair<const char*, int> kDays[] = {{"7 Days", 7}, {"15 Days", 15}, {"30 Days", 30}, {"60 Days", 60}};
        for (const auto& [name, days] : kDays)
            db.execute("UPDATE Payment_Terms SET Payment_Days = ? WHERE Payment_Terms_Name = ?", {days, name});
    });
}

}  // namespace Schema
