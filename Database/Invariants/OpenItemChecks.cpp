#include "Database/Invariants/OpenItemChecks.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSystem/MoneyAllocations.h"
#include "Database/Invariants/Digits.h"
#include "Platform/Text/Strings.h"

namespace OpenItemChecks {
namespace {

struct PartyKind {
    AMBSystem::PartyKind kind;
    const char* view;
    const char* code;
    const char* card;
    const char* balance;
    const char* lines;
    const char* moved;  // what a line moves the party's balance by
    const char* lineDate;
};

const PartyKind kCustomers{AMBSystem::PartyKind::Customer, "AgedReceivables", "Customer_Code", "Customer_Master", "Customer_Balance",
                           "Accounts_Receivable_Ledger", "ARL_Debit_Amount - ARL_Credit_Amount", "ARL_Date"};
const PartyKind kVendors{AMBSystem::PartyKind::Vendor, "AgedPayables", "Vendor_Code", "Vendor_Master", "Vendor_Balance", "Accounts_Payable_Ledger",
                         "APL_Credit_Amount - APL_Debit_Amount", "APL_Date"};

// The table that stores a view document's own open part, by the view's document type.
struct StoredBalance {
    const char* type;
    const char* table;
    const char* key;
};
const StoredBalance kStoredBalances[] = {
    {"Invoice", "Sales_Invoice_Master", "Sales_Inv_No"},
    {"Direct Invoice", "Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No"},
    {"Purchase Invoice", "Purchase_Invoice_Master", "Purchase_Inv_No"},
    {"Direct Purchase Invoice", "Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No"},
    {"Debit Memo", "Voucher_Master", "Voucher_No"},
    {"Credit Memo", "Voucher_Master", "Voucher_No"},
    // A cash document paid by cheque or card is owed whole until the clearing settles it; a cash
    // memo or purchase whose cheque or card came back is then settled by a receipt or payment.
    {"Cash Memo", "Cash_Memo_Master", "Cash_Memo_No"},
    {"Cash Purchase", "Cash_Purchase_Master", "Cash_Pur_Inv_No"},
};

struct Sums {
    double documents = 0;  // open parts of the view's documents
    double lines = 0;
    std::string open;      // the documents with an open part, for the finding
};

std::string key(const Db::Value& v) { return v.isNull() ? std::string() : Text::UCase(Text::Trim(v.toString())); }

// "AND <column> < ?" with the day after, when there is a day.
std::string before(const char* column, const std::optional<Text::DateTime>& dayAfter, Db::Params& params) {
    if (!dayAfter) return "";
    params.push_back(*dayAfter);
    return std::string(" AND ") + column + " < ?";
}

// A receipt's or payment's unallocated part, where its allocation is kept: what the views leave
// open of it is that part, by size, whichever way it moved its party. In another currency the home
// part keeps what exchange sets apart until the revaluation posts it, so only money at home counts.
void checkMoneyBalance(Db::Connection& db, const Db::Recordset& document, double open, int digits,
                       std::ostringstream& faults) {
    const std::string type = document["Sdocument_Type"].toString();
    for (const AMBSystem::MoneyKind kind : {AMBSystem::MoneyKind::Receipt, AMBSystem::MoneyKind::Payment}) {
        const AMBSystem::AllocationTables& t = AMBSystem::AllocationTablesOf(kind);
        if (type != t.ownerName) continue;
        const Db::Value balance =
            db.scalar(std::string("SELECT Balance_Amount FROM ") + t.owner + " WHERE " + t.ownerKey +
                          " = ? AND COALESCE(Foreign_Currency_Flag, 0) = 0 AND COALESCE(Exchange_Rate, 1) = 1",
                      {document["Sdocument_No"]});
        if (!balance.isNull() && !Invariants::AgreeToDigits(balance.toDouble(), std::fabs(open), digits))
            faults << "\n  " << type << " " << document["Sdocument_No"].toString() << ": open "
                   << Invariants::MoneyText(open) << " as the aged lists read it, unallocated "
                   << Invariants::MoneyText(balance.toDouble());
    }
}

void checkStoredBalance(Db::Connection& db, const Db::Recordset& document, double open, int digits,
                        std::ostringstream& faults) {
    checkMoneyBalance(db, document, open, digits, faults);
    const std::string type = document["Sdocument_Type"].toString();
    for (const StoredBalance& stored : kStoredBalances) {
        if (type != stored.type) continue;
        const Db::Value balance = db.scalar(std::string("SELECT Balance_Amount FROM ") + stored.table + " WHERE " +
                                                stored.key + " = ?",
                                            {document["Sdocument_No"]});
        // A memo stores what is left of it by size, whichever way it moves the party.
        const bool memo = std::string(stored.table) == "Voucher_Master";
        if (!balance.isNull() && !Invariants::AgreeToDigits(balance.toDouble(), memo ? std::fabs(open) : open, digits))
            faults << "\n  " << type << " " << document["Sdocument_No"].toString() << ": open "
                   << Invariants::MoneyText(open) << " as the aged lists read it, stored balance "
                   << Invariants::MoneyText(balance.toDouble());
    }
}

// As on a day, the documents are the bank library's answer as on that day.
void addDocumentsAsOn(Db::Connection& db, const PartyKind& p, const Text::DateTime& day, int digits,
                      std::map<std::string, Sums>& parties) {
    for (Db::Recordset documents = AMBBank::OpenItemsAsOn(db, {.party = p.kind, .asOn = day}); !documents.eof();
         documents.moveNext()) {
        const double open = documents["Balance"].toDouble();
        Sums& sums = parties[key(documents[p.code])];
        sums.documents += open;
        if (!Invariants::AgreeToDigits(open, 0, digits))
            sums.open += " " + documents["Sdocument_No"].toString() + " " + Invariants::MoneyText(open);
    }
}

void addDocuments(Db::Connection& db, const PartyKind& p, int digits, std::map<std::string, Sums>& parties,
                  std::ostringstream& faults) {
    Db::Recordset documents = db.query(std::string("SELECT ") + p.code + " AS Party, Sdocument_No, Sdocument_Type, "
                                           "MAX(Sdocument_Amount) AS Amount, SUM(Sdpaid_Amount) AS Paid FROM " +
                                           p.view + " GROUP BY " + p.code + ", Sdocument_No, Sdocument_Type ORDER BY 1, 2");
    for (; !documents.eof(); documents.moveNext()) {
        const double open = documents["Amount"].toDouble() - documents["Paid"].toDouble();
        Sums& sums = parties[key(documents["Party"])];
        sums.documents += open;
        if (!Invariants::AgreeToDigits(open, 0, digits))
            sums.open += " " + documents["Sdocument_No"].toString() + " " + Invariants::MoneyText(open);
        checkStoredBalance(db, documents, open, digits, faults);
    }
}

void checkKind(Db::Connection& db, const PartyKind& p, const std::optional<Text::DateTime>& dayAfter, int digits,
               std::ostringstream& faults) {
    std::map<std::string, Sums> parties;
    if (dayAfter)
        addDocumentsAsOn(db, p, dayAfter->addDays(-1), digits, parties);
    else
        addDocuments(db, p, digits, parties, faults);
    Db::Params params;
    const std::string lines = std::string("SELECT ") + p.code + " AS Party, SUM(" + p.moved + ") AS Net FROM " +
                              p.lines + " WHERE 1 = 1" + before(p.lineDate, dayAfter, params) + " GROUP BY " + p.code;
    for (Db::Recordset moved = db.query(lines, params); !moved.eof(); moved.moveNext())
        parties[key(moved["Party"])].lines += moved["Net"].toDouble();
    std::map<std::string, double> cards;
    if (!dayAfter) {
        Db::Recordset c = db.query(std::string("SELECT ") + p.code + " AS Party, " + p.balance + " AS Balance FROM " + p.card);
        for (; !c.eof(); c.moveNext()) {
            parties[key(c["Party"])];  // a card with no document and no line still counts
            cards[key(c["Party"])] = c["Balance"].toDouble();
        }
    }
    for (const auto& [party, sums] : parties) {
        const double open = sums.documents;
        const auto card = cards.find(party);
        const bool cardAgrees = card == cards.end() || Invariants::AgreeToDigits(open, card->second, digits);
        if (Invariants::AgreeToDigits(open, sums.lines, digits) && cardAgrees) continue;
        faults << "\n  " << p.card << " " << party << ": open " << Invariants::MoneyText(open) << " (documents"
               << (sums.open.empty() ? " none" : sums.open) << "), lines " << Invariants::MoneyText(sums.lines);
        if (card != cards.end()) faults << ", card " << Invariants::MoneyText(card->second);
    }
}

// Each money kind's allocation rows in its own tables only: a reader asking the rule finds them all.
void checkAllocationsKept(Db::Connection& db, std::ostringstream& faults) {
    for (const AMBSystem::MoneyKind kind : {AMBSystem::MoneyKind::Receipt, AMBSystem::MoneyKind::Payment}) {
        const AMBSystem::AllocationTables& own = AMBSystem::AllocationTablesOf(kind);
        const AMBSystem::AllocationTables& other = AMBSystem::AllocationTablesOf(
            kind == AMBSystem::MoneyKind::Receipt ? AMBSystem::MoneyKind::Payment : AMBSystem::MoneyKind::Receipt);
        Db::Recordset misplaced = db.query(std::string("SELECT DISTINCT d.Adj_Document_No FROM ") + other.detail +
                                           " d JOIN " + own.owner + " o ON o." + own.ownerKey +
                                           " = d.Adj_Document_No ORDER BY 1");
        for (; !misplaced.eof(); misplaced.moveNext())
            faults << "\n  " << own.ownerName << " " << misplaced.at(0, 0).toString() << ": allocation rows in "
                   << other.detail;
    }
}

}  // namespace

::testing::AssertionResult OpenItemsMatchBalances(Db::Connection& db, const std::optional<Text::DateTime>& asOn) {
    const int digits = Invariants::AmountDigits(db);
    std::optional<Text::DateTime> dayAfter;
    if (asOn) dayAfter = asOn->datePart().addDays(1);
    std::ostringstream faults;
    checkKind(db, kCustomers, dayAfter, digits, faults);
    checkKind(db, kVendors, dayAfter, digits, faults);
    checkAllocationsKept(db, faults);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "open items disagree with the books:" << faults.str();
}

}  // namespace OpenItemChecks
