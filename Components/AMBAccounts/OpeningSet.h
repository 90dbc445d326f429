#pragma once
// A party's opening position in one branch as a set of lines of one type, in the party kind's
// own table (Customer_OB, Vendor_OB): saved from the opening-balance form's grid by replacing the
// whole set, loaded back into it, read line by line for processing, and marked processed line by
// line with the number of the document made of it. The grid layout is shared by both forms.
//
// Writes go on the caller's connection inside its transaction; loading reads committed rows
// through a connection of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}
namespace AMBSystem {
class CounterTransaction;
}

namespace AMBAccounts {

// Columns of the opening-balance grid.
namespace OpeningGrid {
constexpr int Reference = 1;
constexpr int ReferenceDate = 2;  // dd/mm/yyyy
constexpr int Amount = 3;
constexpr int ExchangeRate = 5;
constexpr int Comment = 6;
constexpr int DocumentIdentity = 7;  // the number processing made, from character 8 on
constexpr int DocumentNo = 8;
}  // namespace OpeningGrid

// Why a processed set is neither saved over nor processed again.
inline constexpr const char* kOpeningAlreadyProcessed = "Opening Balance Already Processed";

// The grid rows that hold lines: from row 1 to the first without a reference or a date.
int OpeningLinesEnd(const GridModel::Grid& grid);

// One stored line as processing reads it.
struct OpeningLine {
    int64_t id = 0;
    std::string reference;
    Text::DateTime date;
    double amount = 0;
    double fcAmount = 0;
    bool foreignCurrency = false;
    std::string currencyCode;
    std::string currencySymbol;
    double exchangeRate = 1;
    std::string comment;  // the reference, with the line's comment after " : " when it has one
    std::string documentNo;  // empty until processed
};

// What a saved line carries besides the grid's cells.
struct OpeningLineStamp {
    std::string companyPrefix;
    std::string currencyCode;
    std::string currencySymbol;
    bool foreignCurrency = false;
    Text::DateTime lastUpdate;
    bool rateFromGrid = false;  // else every line is stored at rate 1
};

class OpeningSet {
public:
    // The party kind's table, its party column and its row identity; names from a fixed list.
    struct Kind {
        const char* table;
        const char* partyColumn;
        const char* idColumn;
    };

    OpeningSet(Kind kind, std::string party, std::string type, std::string branch);

    // True when a line of the set already holds its document.
    bool isProcessed(Db::Connection& db) const;
    // Deletes the set and stores the grid's line rows in their place, numbered from 1; lines
    // with an amount of 0 are passed over.
    void replace(Db::Connection& db, const GridModel::Grid& grid, const OpeningLineStamp& stamp) const;
    // Fills the grid from row 1 on, growing it as needed; the number of lines; `processed` set
    // when a line holds its document.
    int load(const std::string& connectionString, GridModel::Grid& grid, bool& processed) const;
    // The lines not processed yet, in their order, and how many were.
    std::vector<OpeningLine> unprocessed(Db::Connection& db, int& processedBefore) const;
    void markProcessed(Db::Connection& db, const OpeningLine& line, const std::string& documentNo,
                       const Text::DateTime& lastUpdate) const;
    // Makes the document of each line not processed yet, in order, and marks the line with its
    // number; `total` sums the lines made. False at the first line `make` refuses (its text in
    // `error`), or with "Opening Balance Already Processed" when every line had its document.
    bool process(Db::Connection& db, const Text::DateTime& lastUpdate,
                 const std::function<bool(const OpeningLine&, std::string& documentNo)>& make, double& total,
                 std::string& error) const;

private:
    std::string where() const;

    Kind kind_;
    std::string party_;
    std::string type_;
    std::string branch_;
};

// Draws the next final number of the counter's document type (its prefixes set by the caller),
// which stays locked until Increase_Counter: the identity and the document number, company +
// branch + document prefix + identity. False with `error` when the branch has no such counter.
bool DrawDocumentNumber(Db::Connection& db, AMBSystem::CounterTransaction& counter, int32_t& identity,
                        std::string& documentNo, std::string& error);

// The currency's own symbol, or `fallback` when the currency has no row.
std::string CurrencySymbolOr(Db::Connection& db, const std::string& currencyCode, const std::string& fallback);

// The refusal of a document on books whose branch names no home currency.
std::string NoHomeCurrency(const std::string& branchPrefix);

// The currency a document stores, inside its verb: one not in a foreign currency takes the books'
// home currency and symbol as the verb holds them, whatever its caller handed; a foreign one keeps
// its code and takes its card's symbol. Throws NoHomeCurrency's text when the books name no home
// currency.
void TakeDocumentCurrency(Db::Connection& db, bool foreign, std::string& currencyCode, std::string& currencySymbol);

// A posting in the home currency takes the books' code and symbol (see SetupHomeCurrency), never its
// caller's; books naming none leave both empty, which every ledger refuses.
void TakeHomeCurrency(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      std::string& currencyCode, std::string& currencySymbol);

// A column of the branch's account preferences as stored; empty when none.
std::string BranchAccountPreference(Db::Connection& db, const std::string& companyPrefix,
                                    const std::string& branchPrefix, const char* column);

// True when the chart of accounts holds the account.
bool AccountExists(Db::Connection& db, const std::string& accountNo);

}  // namespace AMBAccounts
