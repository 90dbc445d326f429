#pragma once
// What the stock verbs share: the item row they lock before anything else, so that two postings of
// one item run one after the other; the numbers of the stock series; the item code as messages
// show it.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/CounterTransaction.h"
#include "Platform/Database/Connection.h"

namespace AMBInventory {

// The stock figures of an item, read and locked until the caller's transaction ends.
struct StockItem {
    bool found = false;
    std::string costingType;
    int32_t itemType = 0;  // an empty type counts as 0
    double stockInHand = 0;
    double stockAmount = 0;

    // Stock and miscellaneous items move stock; non-stock items and services do not.
    bool movesStock() const { return itemType == 0 || itemType == 3; }
    // Stock_Amount / Stock_In_Hand, or 0 while nothing is in hand.
    double averageCost() const { return stockInHand > 0 ? stockAmount / stockInHand : 0; }
};

StockItem LockStockItem(Db::Connection& db, const std::string& itemCode);
// Moves the item's quantity and value in stock by the given amounts.
void MoveItemStock(Db::Connection& db, const std::string& itemCode, double quantity, double amount,
                   const Text::DateTime* stamp);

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
    bool raise(std::string& errDesc);

    int32_t identity() const { return identity_; }
    std::string number() const;

private:
    AMBSystem::CounterTransaction counter_;
    std::string seriesName_;
    int32_t identity_ = 0;
};

}  // namespace AMBInventory
