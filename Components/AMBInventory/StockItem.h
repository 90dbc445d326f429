#pragma once
// What the stock verbs share: the item row they lock before anything else, so that two postings of
// one item run one after the other; the numbers of the stock series; the item code as messages
// show it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Platform/Database/Connection.h"

namespace AMBInventory {

// Item codes carry the two-character company prefix in front.
inline std::string CompanyOfItem(const std::string& itemCode) { return itemCode.substr(0, 2); }

// The company's quantity digits for an item; quantities are compared and stored rounded to them.
int ItemQuantityDigits(Db::Connection& db, const std::string& itemCode);

// The stock figures of an item, read and locked until the caller's transaction ends.
struct StockItem {
    bool found = false;
    std::string code;
    int quantityDigits = 0;
    int amountDigits = 2;
    std::string costingType;
    int32_t itemType = 0;  // an empty type counts as 0
    double stockInHand = 0;
    double stockAmount = 0;
    Db::Value lastAverageCost;  // Average_Cost
    Db::Value landedCost;       // Landed_Cost

    // Stock and miscellaneous items move stock; non-stock items and services do not.
    bool movesStock() const { return itemType == 0 || itemType == 3; }
    // The same rule on an item row aliased i, as an SQL condition; an item not on file moves stock.
    static constexpr const char* kMovesStockSql = "COALESCE(i.Item_Type, 0) IN (0, 3)";
    Costing costing() const { return CostingOf(costingType); }
    // Stock_Amount / Stock_In_Hand, or 0 while nothing is in hand.
    double averageCost() const { return stockInHand > 0 ? stockAmount / stockInHand : 0; }
    // A quantity as it is compared and stored: rounded to the company's quantity digits.
    double rounded(double quantity) const;
    // An amount as it is posted and stored: rounded once, to the company's amount digits.
    double roundedAmount(double amount) const;
    // quantity × price rounded once to the amount digits, the product's binary noise taken off first
    // so that it cannot decide a half (1.25 × 72.82 / 11 is 8.275, not 8.27499...).
    double valueAt(double quantity, double price) const;
    // What quantity leaves stock at a moving average: its share of the value in hand, quantity ×
    // value ÷ quantity in hand rounded once, the last goods in hand taking the whole value with them,
    // so nothing in hand is worth nothing; with nothing in hand, at `lastAverage`.
    double averageIssueValue(double quantity, double lastAverage) const;
};

// The company's digits, which a stock posting reads once for all its lines.
struct StockDigits {
    int quantity = 0;
    int amount = 2;
};
StockDigits CompanyStockDigits(Db::Connection& db, const std::string& companyPrefix);

StockItem LockStockItem(Db::Connection& db, const std::string& itemCode);
StockItem LockStockItem(Db::Connection& db, const std::string& itemCode, const StockDigits& digits);
// The moving average a locked "AVEG" item leaves stock at: its value ÷ its quantity in hand, with
// nothing in hand the closing price of its last stock-ledger row in the branch; none before its
// first row there.
std::optional<double> AverageIssuePrice(Db::Connection& db, const StockItem& item, const std::string& branchPrefix);
// What quantity of a locked "AVEG" item leaves the branch's stock at, whichever document takes it out:
// its average issue price; none before its first row.
std::optional<double> AverageIssueValue(Db::Connection& db, const StockItem& item, const std::string& branchPrefix,
                                        double quantity);
// What one posting moves on an item's card: quantity (base units) and value, in with a plus, out
// with a minus; the costs it sets, when it sets them.
struct CardMove {
    CardMove(double quantity, double value) : qty(quantity), amount(value) {}
    CardMove& average(std::optional<double> cost) { return averageCost = cost, *this; }
    CardMove& landed(double cost) { return landedCost = cost, *this; }
    // The costs before go to Prv_Average_Cost and Prv_Landed_Cost.
    CardMove& keepingPreviousCosts() { return keepPreviousCosts = true, *this; }
    CardMove& stamped(const Text::DateTime& lastUpdate) { return stamp = &lastUpdate, *this; }

    double qty;
    double amount;
    std::optional<double> averageCost;  // Average_Cost, when set
    std::optional<double> landedCost;   // Landed_Cost, when set
    bool keepPreviousCosts = false;
    const Text::DateTime* stamp = nullptr;  // Last_Update, when set
};
// The one writer of the locked item's card: the quantity in hand stored rounded to the quantity
// digits, the value as the exact sum of the amounts moved (at the amount digits, no binary noise).
void WriteCard(Db::Connection& db, const StockItem& item, const CardMove& move);

// Locks what a stock document moves, in the one order every document takes so that two of them
// never wait on each other: the counters of the stock series it draws from (the stock ledger's,
// the batches'), then its items in code order. The document's master row and its own counter are
// locked before this call.
void LockStockDocument(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                       const std::vector<std::string>& seriesPrefixes, std::vector<std::string> itemCodes);

// Item codes in messages leave out the two-character company prefix.
inline std::string CodeWithoutCompany(const std::string& itemCode) {
    return itemCode.size() > 2 ? itemCode.substr(2) : std::string();
}

// One number of a stock series (sales log, purchase batches, stock ledger): company + branch +
// the series' prefix + the identity from the final counter, raised once the row is written.
class SeriesNumber {
public:
    SeriesNumber(const std::string& companyPrefix, const std::string& branchPrefix, const std::string& documentPrefix,
                 std::string seriesName);

    // False with errDesc when the counter is missing or cannot be locked.
    bool draw(Db::Connection& db, std::string& errDesc);
    // Raises the counter past the `count` identities from the one drawn.
    bool raise(std::string& errDesc, int32_t count = 1);

    int32_t identity() const { return identity_; }
    std::string number() const { return numberOf(identity_); }
    std::string numberOf(int32_t identity) const;

private:
    AMBSystem::CounterTransaction counter_;
    std::string seriesName_;
    int32_t identity_ = 0;
};

// A document's run of numbers of one stock series, one for each of its rows: the counter is read
// and raised past them all at the first take, as `count` rows drawing one each would leave it.
class SeriesRun {
public:
    SeriesRun(const std::string& companyPrefix, const std::string& branchPrefix, const std::string& documentPrefix,
              std::string seriesName, int32_t count)
        : series_(companyPrefix, branchPrefix, documentPrefix, std::move(seriesName)), count_(count) {}

    // The next row's identity; false with errDesc when the counter is missing or cannot be
    // raised, or every number of the run was taken.
    bool take(Db::Connection& db, std::string& errDesc, int32_t& identity);
    std::string numberOf(int32_t identity) const { return series_.numberOf(identity); }

private:
    SeriesNumber series_;
    int32_t count_;
    int32_t taken_ = 0;
};

}  // namespace AMBInventory
