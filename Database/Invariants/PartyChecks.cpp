/*
 * Adds up what the sub-ledger lines move for each party, in home and foreign money, and compares
 * the sums with the two balances on its card. Customers and vendors share checkParty, steered by a
 * Party record that holds the table and column names and the function that signs a line. All lines
 * are summed before the first card is read, because a card is judged against the finished sum.
 */
#include "Database/Invariants/PartyChecks.h"

#include <cmath>
#include <map>
#include <sstream>

#include "Database/Invariants/Digits.h"
#include "Platform/Text/Strings.h"

namespace PartyChecks {
namespace {

struct Expected {
    double home = 0;
    double foreign = 0;
};

// What a line moves its party by, worked out from its two sides alone so the check does not share
// the library's rules: a customer owes its debits less its credits, a vendor is owed the reverse.
Expected receivableLine(const Db::Recordset& l) {
    return {l["ARL_Debit_Amount"].toDouble() - l["ARL_Credit_Amount"].toDouble(),
            l["FC_ARL_Debit_Amount"].toDouble() - l["FC_ARL_Credit_Amount"].toDouble()};
}

// Debits of 30 and credits of 100 give 70 here, where receivableLine would give -70.
Expected payableLine(const Db::Recordset& l) {
    return {l["APL_Credit_Amount"].toDouble() - l["APL_Debit_Amount"].toDouble(),
            l["FC_APL_Credit_Amount"].toDouble() - l["FC_APL_Debit_Amount"].toDouble()};
}

// A Null balance fails even when 0 is expected. The tolerance is 1e-6 up to an expected 1 and
// grows from there, to 0.001 at 1000.
bool near(const Db::Value& stored, double expected) {
    return !stored.isNull() && std::fabs(stored.toDouble() - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

struct Party {
    const char* card;
    const char* code;
    const char* balance;
    const char* fcBalance;
    const char* lines;
    Expected (*moved)(const Db::Recordset&);
};

void checkParty(Db::Connection& db, const Party& p, std::ostringstream& faults) {
    std::map<std::string, Expected> expected;  // by code, compared without letter case as the database does
    // Takes all columns because only the moved function knows which amounts it reads.
    Db::Recordset lines = db.query(std::string("SELECT * FROM ") + p.lines);
    for (; !lines.eof(); lines.moveNext()) {
        Expected& e = expected[Text::UCase(lines[p.code].toString())];
        const Expected line = p.moved(lines);
        e.home += line.home;
        e.foreign += line.foreign;
    }
    Db::Recordset cards =
        db.query(std::string("SELECT ") + p.code + ", " + p.balance + ", " + p.fcBalance + " FROM " + p.card);
    for (; !cards.eof(); cards.moveNext()) {
        // A card without lines gets a new entry of zeros here, so both its balances must be zero.
        const Expected e = expected[Text::UCase(cards[p.code].toString())];
        if (near(cards[p.balance], e.home) && near(cards[p.fcBalance], e.foreign)) continue;
        faults << "\n  " << p.card << " " << cards[p.code].toString() << ": balance "
               << (cards[p.balance].isNull() ? "Null" : Invariants::MoneyText(cards[p.balance].toDouble())) << " / "
               << (cards[p.fcBalance].isNull() ? "Null" : Invariants::MoneyText(cards[p.fcBalance].toDouble()))
               << ", lines " << Invariants::MoneyText(e.home) << " / " << Invariants::MoneyText(e.foreign);
    }
}

}  // namespace

::testing::AssertionResult PartyBalancesMatchLines(Db::Connection& db) {
    std::ostringstream faults;
    checkParty(db, {"Customer_Master", "Customer_Code", "Customer_Balance", "Customer_FC_Balance",
                    "Accounts_Receivable_Ledger", &receivableLine}, faults);
    checkParty(db, {"Vendor_Master", "Vendor_Code", "Vendor_Balance", "Vendor_FC_Balance",
                    "Accounts_Payable_Ledger", &payableLine}, faults);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "party balances disagree with their lines:" << faults.str();
}

// Names only the code, so the balances are what the table gives by default.
// PartyBalancesMatchLines accepts a zero there for a card without lines, but not a Null.
void AddCustomer(Db::Connection& db, const std::string& customerCode) {
    db.execute("INSERT INTO Customer_Master (Customer_Code) VALUES (?)", {customerCode});
}

void AddVendor(Db::Connection& db, const std::string& vendorCode) {
    db.execute("INSERT INTO Vendor_Master (Vendor_Code) VALUES (?)", {vendorCode});
}

}  // namespace PartyChecks
