/*
 * Reads an item's stock card under lock, prices what leaves it and writes the moved figures back;
 * it also takes the locks and series numbers a stock document needs. LockStockItem fills a
 * StockItem, the average functions value an issue from it, and WriteCard stores totals computed
 * from those same figures. The lock therefore has to last from read to write, and a StockItem is
 * out of date once its card is written. For numbers, a series is drawn first and then raised by as
 * many as are used.
 */
#include "Components/AMBInventory/StockItem.h"

#include <algorithm>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Text/Convert.h"

namespace AMBInventory {

int ItemQuantityDigits(Db::Connection& db, const std::string& itemCode) {
    return AMBAccounts::CompanyQuantityDigits(db, CompanyOfItem(itemCode));
}

// Adding 0 turns a rounded -0 into 0, so an emptied stock never shows as "-0".
double StockItem::rounded(double quantity) const { return Text::RoundHalfEven(quantity, quantityDigits) + 0.0; }

// Money the books store rounds a half away from zero: 9.125 is 9.13.
double StockItem::roundedAmount(double amount) const { return Text::RoundHalfAway(amount, amountDigits) + 0.0; }

double StockItem::valueAt(double quantity, double price) const {
    return AMBAccounts::MoneyRounded(quantity * price, amountDigits);
}

// With 3 in stock worth 10.00, issuing 1 takes 3.33 and leaves 2 worth 6.67. Issuing those 2 takes
// the whole 6.67, so an emptied stock keeps no stray cents.
double StockItem::averageIssueValue(double quantity, double lastAverage) const {
    if (rounded(stockInHand - quantity) == 0) return roundedAmount(stockAmount);
    // An issue larger than the stock is valued at the same average: 4 out of 3 worth 10.00 takes
    // 13.33 and leaves the value negative.
    if (stockInHand > 0) return AMBAccounts::MoneyRounded(quantity * stockAmount / stockInHand, amountDigits);
    // With nothing or less in hand the card has no usable average, so the last known one is
    // applied.
    return valueAt(quantity, lastAverage);
}

StockDigits CompanyStockDigits(Db::Connection& db, const std::string& companyPrefix) {
    return {.quantity = AMBAccounts::CompanyQuantityDigits(db, companyPrefix),
            .amount = AMBAccounts::CompanyAmountDigits(db, companyPrefix)};
}

StockItem LockStockItem(Db::Connection& db, const std::string& itemCode) {
    // Reads the company's digits on each call; a caller locking several items of one company can
    // read them once and use the overload below.
    return LockStockItem(db, itemCode, CompanyStockDigits(db, CompanyOfItem(itemCode)));
}

StockItem LockStockItem(Db::Connection& db, const std::string& itemCode, const StockDigits& digits) {
    const Db::Recordset row = db.queryForUpdate(
        "SELECT Costing_Type, Item_Type, Stock_In_Hand, Stock_Amount, Average_Cost, Landed_Cost FROM Item_Master WHERE"
        " Item_Code = ?",
        {itemCode});
    StockItem item;
    item.code = itemCode;
    item.quantityDigits = digits.quantity;
    item.amountDigits = digits.amount;
    // An unknown item still comes back with its code and digits but with `found` false, so the
    // caller has to check that before using the stock figures.
    if (row.empty()) return item;
    item.found = true;
    item.costingType = row["Costing_Type"].toString();
    item.itemType = row["Item_Type"].toInt();
    item.stockInHand = row["Stock_In_Hand"].toDouble();
    item.stockAmount = row["Stock_Amount"].toDouble();
    item.lastAverageCost = row["Average_Cost"];
    item.landedCost = row["Landed_Cost"];
    return item;
}

std::optional<double> AverageIssuePrice(Db::Connection& db, const StockItem& item, const std::string& branchPrefix) {
    const Db::Recordset last = db.query(
        "SELECT Cb_Price FROM Stock_Movement WHERE Item_Code = ? AND Branch_Prefix = ? ORDER BY ID DESC LIMIT 1",
        {item.code, branchPrefix});
    // No movement of the item in this branch means no price, even if the card shows stock.
    if (last.empty()) return std::nullopt;
    // The average is that of the whole item card, while the fallback is the price on the branch's
    // latest movement.
    return item.stockInHand > 0 ? item.averageCost() : last["Cb_Price"].toDouble();
}

std::optional<double> AverageIssueValue(Db::Connection& db, const StockItem& item, const std::string& branchPrefix,
                                        double quantity) {
    // The price enters the value only when the stock is not above 0 and the issue does not bring
    // it to 0. It is asked for first in every case because its absence means there is no value to
    // give.
    const std::optional<double> price = AverageIssuePrice(db, item, branchPrefix);
    if (!price) return std::nullopt;
    return item.averageIssueValue(quantity, *price);
}

void WriteCard(Db::Connection& db, const StockItem& item, const CardMove& move) {
    // The row is locked, so the figures read with it are the ones to move.
    AMBSystem::RowWriter card;
    // The move's quantity and amount are added as they come, so an issue has to carry negative
    // ones. The card gets finished totals, not increments: two writes from one StockItem would
    // lose the first.
    card.set("Stock_In_Hand", item.rounded(item.stockInHand + move.qty))
        .set("Stock_Amount", item.roundedAmount(item.stockAmount + move.amount));
    // Taken from the item as it was read, so these are the costs from before the move.
    if (move.keepPreviousCosts) card.set("Prv_Average_Cost", item.lastAverageCost).set("Prv_Landed_Cost", item.landedCost);
    // A cost given by the move wins under every costing type; otherwise only average-costed items
    // get a new one.
    if (move.averageCost) {
        card.set("Average_Cost", *move.averageCost);
    } else if (item.costing() == Costing::Average) {
        // A moving average is its value ÷ its quantity at every move; stock that comes to nothing,
        // or is worth nothing, keeps its last one.
        const double inHand = item.rounded(item.stockInHand + move.qty), worth = item.roundedAmount(item.stockAmount + move.amount);
        // 10 in stock worth 50 plus 5 for 40 gives 15 worth 90, an average of 6. The division uses
        // the rounded figures, so the cost agrees with the quantity and amount stored beside it.
        if (inHand != 0 && worth != 0) card.set("Average_Cost", worth / inHand);
    }
    if (move.landedCost) card.set("Landed_Cost", *move.landedCost);
    if (move.stamp) card.set("Last_Update", *move.stamp);
    card.update(db, "Item_Master", "Item_Code", item.code);
}

namespace {

// A count of 0 gives empty text, which is no valid IN list on many databases, so callers test for
// an empty list first.
std::string placeholders(size_t count) {
    std::string marks;
    for (size_t i = 0; i < count; ++i) marks += i == 0 ? "?" : ", ?";
    return marks;
}

}  // namespace

void LockStockDocument(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                       const std::vector<std::string>& seriesPrefixes, std::vector<std::string> itemCodes) {
    // SQLite has one writer, whose transaction holds the whole file already: the reads would lock nothing.
    if (db.dialect() == Db::Dialect::SQLite) return;
    // The series rows are locked before the items, each set in sorted order. Documents that all
    // lock this way wait for one another instead of each holding a row the other needs.
    if (!seriesPrefixes.empty()) {
        Db::Params params{companyPrefix, branchPrefix};
        params.insert(params.end(), seriesPrefixes.begin(), seriesPrefixes.end());
        db.queryForUpdate("SELECT Document_Prefix_ID FROM Document_Prefix WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                          " AND Document_Prefix IN (" + placeholders(seriesPrefixes.size()) +
                              ") ORDER BY Document_Prefix",
                          params);
    }
    // The list is this function's own copy, so sorting leaves the caller's order alone. Sorting
    // must precede `unique`, which drops only neighbouring duplicates.
    std::sort(itemCodes.begin(), itemCodes.end());
    itemCodes.erase(std::unique(itemCodes.begin(), itemCodes.end()), itemCodes.end());
    if (itemCodes.empty()) return;
    db.queryForUpdate("SELECT Item_Code FROM Item_Master WHERE Item_Code IN (" + placeholders(itemCodes.size()) +
                          ") ORDER BY Item_Code",
                      Db::Params(itemCodes.begin(), itemCodes.end()));
}

SeriesNumber::SeriesNumber(const std::string& companyPrefix, const std::string& branchPrefix,
                           const std::string& documentPrefix, std::string seriesName)
    : seriesName_(std::move(seriesName)) {
    // The counter holds the prefixes for the object's whole life: draw, raise and numberOf all
    // work on this one series.
    counter_.CompanyPrefix = companyPrefix;
    counter_.BranchPrefix = branchPrefix;
    counter_.DocumentPrefix = documentPrefix;
    counter_.SkipChecking = true;
}

bool SeriesNumber::draw(Db::Connection& db, std::string& errDesc) {
    if (!counter_.Get_Last_Counter(db)) {
        errDesc = !counter_.ErrDesc().empty()
                      ? counter_.ErrDesc()
                      : "There is no " + seriesName_ + " counter (" + counter_.DocumentPrefix + ") for company " +
                            counter_.CompanyPrefix + ", branch " + counter_.BranchPrefix + ".";
        return false;
    }
    // stoi throws if the text does not start with a number or exceeds an int, so such a counter
    // ends in an exception, not in a false return.
    identity_ = std::stoi(counter_.NextDocumentNo());
    return true;
}

// Reserves `count` numbers from the drawn identity on: drawn at 120 and raised by 3, the caller
// owns 120 to 122.
bool SeriesNumber::raise(std::string& errDesc, int32_t count) {
    if (counter_.RaiseCounterBy(count)) return true;
    errDesc = counter_.ErrDesc();
    return false;
}

// The number is appended without leading zeros: prefixes A, 01 and SL with identity 120 give
// A01SL120.
std::string SeriesNumber::numberOf(int32_t identity) const {
    return counter_.CompanyPrefix + counter_.BranchPrefix + counter_.DocumentPrefix + std::to_string(identity);
}

bool SeriesRun::take(Db::Connection& db, std::string& errDesc, int32_t& identity) {
    // Tested first, so a run of 0 fails without touching the counter.
    if (taken_ == count_) {
        errDesc = "No number of the series was drawn for this row.";
        return false;
    }
    // Only the first take reaches the counter, raising it for the whole run; later ones just count
    // up. If it fails, taken_ stays 0 and the next call draws again.
    if (taken_ == 0 && (!series_.draw(db, errDesc) || !series_.raise(errDesc, count_))) return false;
    identity = series_.identity() + taken_++;
    return true;
}

}  // namespace AMBInventory
