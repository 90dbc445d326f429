#pragma once
// One stock posting: goods a document moves go through it, whichever document moves them. Issue
// (a sale hands goods over), TakeBack (a sale's goods come back, the sale named or not), SendBack
// (goods go back to their vendor), Receive (goods bought), Adjust (goods found or lost) and Opening
// (an item's opening balance) each write the item card (WriteCard), the location stock, the
// stock-ledger row and the lots, and take their value from the one costing switch (CostingOf). Every quantity is in base units (the line's quantity x Unit_Qty). Works on the
// caller's connection inside its transaction, after the document locked its stock series and
// items (LockStockDocument).
//
// How stock is valued: each open lot is valued to the cent (its open quantity at its unit cost,
// rounded once to the company's amount digits), and a FIFO or LIFO card is worth the sum of its open
// lots. Goods leave at what the lots' value falls by and come back at what it rises by, so the card,
// the stock-ledger row and the inventory line move by that one value. A sale line records the lots
// it took, and a return of that sale goes back into exactly those lots; a lot records the purchase
// line it came on, and goods sent back against that line leave it first. A moving average item
// leaves at its average and comes back at the average in hand × quantity (nothing in hand: at its
// last average), whichever sale it names. Nothing in hand is worth 0.00.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/SoldLots.h"
#include "Components/AMBInventory/StockItem.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class MovementRows;

// One document line as the stock sees it.
struct StockLine {
    std::string itemCode = {};  // company prefix + item code
    std::string itemName = {};
    int32_t unitCode = 0;
    std::string unitName = {};
    std::string periodType = {};
    double unitQty = 0;  // base units in the line's unit
    bool freeOfCost = false;
    double locationId = 0;  // 0: the branch's first location
    std::string locationName = {};
    // The document's line: an issue records the lots it takes for its returns, a lot brought in
    // records the line it came on; 0: none.
    int64_t slNo = 0;
    std::string projectNo = {};  // a lot's project, when it has one

    // A stored line's goods, from its columns of the same names (the item code trimmed).
    static StockLine OfLine(const Db::Recordset& line);
};

// The document the goods move with.
struct StockDocument {
    Db::Connection* connection = nullptr;  // the caller's open connection
    std::string companyPrefix = {};
    std::string branchPrefix = {};
    std::string movementPrefix = {};  // the branch's stock-ledger series
    std::string lotPrefix = {};  // the branch's lot series (Purchase_Log), for documents that bring lots in
    std::string documentNo = {};
    std::string documentPrefix = {};
    Text::DateTime documentDate = {};
    std::string comments = {};  // the ledger row's
    Text::DateTime lastUpdate = {};
    std::optional<StockDigits> digits = {};  // the company's, when the caller read them already
    SeriesRun* movementNumbers = nullptr;  // the ledger rows' numbers, when the caller drew them as a run
    // The ledger rows held for the caller to flush; none: each stored at once. Not for Issue,
    // Adjust or SendBack, whose average price reads the item's last row.
    MovementRows* movementRows = nullptr;
};

class StockPosting {
public:
    explicit StockPosting(StockDocument document) : doc_(std::move(document)) {}

    const std::string& ErrDesc() const { return errDesc_; }

    // Takes baseQty out of stock at the line's location; value is what the goods cost.
    bool Issue(const StockLine& line, double baseQty, double& value);
    // Takes baseQty of a sale's goods back into the lots (those of the named sale first), the card
    // and the ledger, and, unless the document moved it already, the line's location; value is what
    // they come back at (`leftAt`: what the document says they left at).
    bool TakeBack(const StockLine& line, double baseQty, const SaleLine& sale, std::optional<double> leftAt,
                  double& value, bool locationMoved = false);
    // Receives lineQty (in the line's unit) bought for `amount` (net, home currency) at the line's
    // location, in a lot of its own: the card's value raised by it, its landed cost amount / base
    // quantity, its moving average (kept when the stock comes to nothing) and the costs before kept
    // as the previous ones.
    bool Receive(const StockLine& line, double lineQty, double amount);
    // The same for an item the caller locked through LockItem.
    bool Receive(const StockItem& item, const StockLine& line, double lineQty, double amount);
    // Locks the item as the posting's verbs do, its company's digits read once a posting.
    StockItem LockItem(const std::string& itemCode) { return lockItem(itemCode); }
    // The lot alone, for goods whose item moves no stock: the purchase still records what it cost.
    bool AddLot(const StockLine& line, double lineQty, double unitPrice, double amount);
    // Adjusts the stock by lineQty (in the line's unit) found or lost at the line's location. Goods
    // found come in at `value` in a lot of their own. Goods lost of an item costed by its lots leave
    // them at what their value falls by (what no lot covers, at nothing), a moving average item's at
    // what an issue takes, and `value` is set to it; others leave at `value`. Lots give up goods lost
    // in the costing order. Stock that comes to nothing, or is worth nothing, keeps its last average.
    bool Adjust(const StockLine& line, double lineQty, bool found, double& value);
    // An opening balance of lineQty worth `amount`, in a lot at `unitPrice`, at the line's location:
    // the card's costs become the opening's own, not blended with stock held before. A synchronising
    // run (`lotAndRowOnly`) brings the lot and the ledger row; its location and card came with it.
    bool Opening(const StockLine& line, double lineQty, double unitPrice, double amount, bool lotAndRowOnly);
    // Sends baseQty back to the vendor out of the lots the origins in `sources` brought in first (a
    // purchase line's own, then its document's), then the branch's others; value is what the goods
    // leave at. Refused when the lots hold less.
    bool SendBack(const StockLine& line, double baseQty, const std::vector<LotOrigin>& sources, double& value);

    // The steps of an issue, for a document that orders them itself.
    // The goods out of the card and the lots, at cost by the item's costing.
    bool IssueCost(const StockLine& line, double baseQty, double& value);
    // Lowers or raises the stock at the line's location.
    bool LocationDown(const StockLine& line, double baseQty);
    bool LocationUp(const StockLine& line, double baseQty);
    // The stock ledger's OUT or IN row, priced per base unit.
    bool MovementOut(const StockLine& line, double baseQty, double value);
    bool MovementIn(const StockLine& line, double baseQty, double value);
    // The goods back into the lots and the card (TakeBack without its ledger row and location).
    bool TakeBackCost(const StockLine& line, double baseQty, const SaleLine& sale, std::optional<double> leftAt,
                      double& value);

private:
    bool fail(std::string message);
    // The company's digits, read at the posting's first item.
    const StockDigits& digitsOf(const std::string& itemCode);
    StockItem lockItem(const std::string& itemCode) {
        return LockStockItem(*doc_.connection, itemCode, digitsOf(itemCode));
    }
    bool issueCost(const StockItem& item, const StockLine& line, double baseQty, double& value);
    // Moves the location's stock; the line takes the location as resolved (the branch's first for none).
    bool moveLocation(StockLine& line, double baseQty, bool up);
    // The ledger row; `item`, when given, is the locked item it need not read again.
    bool movement(const StockLine& line, bool in, double baseQty, double value, const StockItem* item = nullptr);
    // The location (resolved into the line) and the ledger row of goods in or out.
    bool placeAndRecord(StockLine& line, bool in, double baseQty, double value, const StockItem& item);
    bool takeBackCost(const StockItem& item, const StockLine& line, double baseQty, const SaleLine& sale,
                      std::optional<double> leftAt, double& value);
    // A lot of lineQty in the line's unit, or for `checkOnly` its figures checked and nothing written.
    bool writeLot(const StockLine& line, double lineQty, double unitPrice, double amount, bool checkOnly = false);

    StockDocument doc_;
    std::string errDesc_;
    std::string digitsCompany_;
    StockDigits digits_;
};

}  // namespace AMBInventory
