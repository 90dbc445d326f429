#pragma once
// The books a trading walk runs on: company DC, head office HO, an open year, a customer, a vendor
// and three stock items, one of each costing type; and what the steps draw their figures from.

#include <random>
#include <string>
#include <vector>

#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace TradingWalk {

inline const Text::DateTime kYearStart = Text::DateTime::fromDate(2024, 4, 1);
inline const Text::DateTime kYearEnd = Text::DateTime::fromDate(2025, 3, 31);

struct Item {
    const char* code;  // without the company prefix
    const char* costing;
};
inline constexpr Item kItems[] = {{"WF", "FIFO"}, {"WL", "LIFO"}, {"WA", "AVEG"}};
// Bought, sold and brought back by one step alone.
inline constexpr Item kOwnReturnsItem{"WR", "FIFO"};
// Items whose lines move no stock: a non-stock item (type 1) and a service (type 2).
struct UnstockedItem {
    Item item;
    int type;
};
inline constexpr UnstockedItem kUnstockedItems[] = {{{"WN", "FIFO"}, 1}, {{"WS", "FIFO"}, 2}};

// The tax code taxable lines are charged under: two authorities, each on an account of its own.
struct TaxAuthority {
    const char* code;
    const char* account;
    double rate;
};
inline constexpr const char* kTaxCode = "DCHOGT";
inline constexpr double kTaxPercent = 15;
inline constexpr TaxAuthority kTaxAuthorities[] = {{"DCHOSTATE", "DCHOLI21003", 10}, {"DCHOCITY", "DCHOLI21006", 5}};

inline constexpr const char* kForeignCurrency = "BHD";  // beside home's USD
inline constexpr const char* kCustomer = "DCC001";
inline constexpr const char* kVendor = "DCV0001";
inline constexpr const char* kBank = "DCHOAS11102";  // the head office's bank account
inline constexpr const char* kExpense = "DCHOEX51101";  // what memos and vouchers stand against
// Where money paid in cash goes: the chart's cash in hand as new books ship, or a till of the
// head office's own that a user may set in its place.
inline constexpr const char* kCashInHand = "DCHOAS11101";
inline constexpr const char* kTill = "DCHOAS11103";
// The company's second branch, which a walk sets up when it first trades there.
inline constexpr const char* kSecondBranch = "B2";

// What a step works on: the test's connection, as a form hands it to a library, and the day.
// The walk's model, when there is one, learns what each step did.
class Model;
struct Books {
    Db::Connection& db;
    std::string connectionString;
    Text::DateTime day;
    Model* model = nullptr;
    // The head office's set-up the walk's documents are typed under, as a window keeps the one it
    // was built on; none: as it stands when each verb begins, as a window opened for it reads it.
    const AMBSystem::BooksSetup* typedUnder = nullptr;
    // Where the adjustments and journals are entered: the steps of the second branch set it for
    // their documents, every other step enters its own in the head office.
    std::string branch = "HO";
};

// The walk's parties, items, year, till and tax code on new books, their preferences as they ship.
void WriteNewBooks(Db::Connection& db);
// The same, with returns raising no memo: the walk's steps model a memo only where they ask
// for one.
void WriteBooks(Db::Connection& db);

// Runs one verb in a transaction of its own, under the set-up its documents were typed under:
// "" when it went through, else what it refused.
template <typename Verb>
std::string Committed(Books& books, Verb verb) {
    Db::Transaction transaction(books.db);
    const AMBSystem::BooksSetup typedUnder =
        books.typedUnder != nullptr ? *books.typedUnder : AMBSystem::BooksSetup::Read(books.db, "DC", books.branch);
    const AMBSystem::WorkingUnder under(typedUnder);
    const std::string refused = verb();
    if (refused.empty()) transaction.commit();
    return refused;
}

// A step's own draws from the small tables of quantities and prices, fractions among them.
class Draw {
public:
    explicit Draw(uint32_t seed) : random_(seed) {}
    double quantity();
    double unitPrice();
    const Item& item();
    int upTo(int n);  // 0 .. n-1
    size_t rowOf(const Db::Recordset& rows) { return static_cast<size_t>(upTo(static_cast<int>(rows.recordCount()))); }

private:
    std::mt19937 random_;
};

// The item's card marked taxable or exempt, as a user sets it before a line of it is to be taxed so.
void MarkCard(Db::Connection& db, const Item& item, bool taxable);

// The item's quantity in hand in the branch: what the card counts, at most what its locations hold.
double InHand(Db::Connection& db, const Item& item, const char* branch = "HO");
// The same of the item stored under the code (with its company prefix).
double InHandOf(Db::Connection& db, const std::string& code, const char* branch = "HO");

// The stored line numbers of a document, in order (they are counted over all its kind's documents).
std::vector<int> StoredLines(Db::Connection& db, const std::string& table, const std::string& key,
                             const std::string& number);

// The number of the newest document of the table stem ("Receipt", "Cash_Memo").
std::string LastNumber(Db::Connection& db, const std::string& table);

// An amount rounded to the company's two digits, as the forms work it out.
double Amount(double quantity, double unitPrice);

// A part of an open quantity, as a user types it: a half or a third, or the whole when that is none.
double PartOf(double open, Draw& draw);

}  // namespace TradingWalk
