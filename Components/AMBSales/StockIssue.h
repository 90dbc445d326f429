#pragma once
// The goods a sales document hands over leave stock in one step that deliveries, direct
// deliveries and cash memos share: the stock issued at cost by the item's costing type, the
// location stock lowered, and the stock ledger's OUT row. Every quantity is in base units (the
// line's quantity x Unit_Qty). Works on the caller's connection inside its transaction.

#include <cstdint>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSales {

// One document line as the stock sees it.
struct IssuedGoods {
    std::string itemCode;  // company prefix + item code
    std::string itemName;
    int32_t unitCode = 0;
    std::string unitName;
    std::string periodType;
    double unitQty = 0;  // base units in the line's unit
    bool freeOfCost = false;
    double locationId = 0;  // 0: the branch's first location
    std::string locationName;
    int64_t slNo = 0;  // the document's line, whose lots are recorded for its returns; 0: none

    // A stored line's goods, from its columns of the same names (the item code trimmed).
    static IssuedGoods OfLine(const Db::Recordset& line);
};

// The document the goods leave with.
struct IssuingDocument {
    Db::Connection* connection = nullptr;  // the caller's open connection
    std::string companyPrefix;
    std::string branchPrefix;
    std::string movementPrefix;  // the branch's stock-ledger series
    std::string documentNo;
    Text::DateTime documentDate;
    std::string comments;  // the ledger row's
    Text::DateTime lastUpdate;
};

class StockIssue {
public:
    explicit StockIssue(IssuingDocument document) : doc_(std::move(document)) {}

    const std::string& ErrDesc() const { return errDesc_; }

    // Takes baseQty out of stock; value is what the goods cost.
    bool Issue(const IssuedGoods& goods, double baseQty, double& value);
    // Lowers the stock at the line's location.
    bool LocationDown(const IssuedGoods& goods, double baseQty);
    // The stock ledger's OUT row, priced per base unit.
    bool MovementOut(const IssuedGoods& goods, double baseQty, double value);
    // All three, in that order.
    bool IssueAll(const IssuedGoods& goods, double baseQty, double& value) {
        return Issue(goods, baseQty, value) && LocationDown(goods, baseQty) && MovementOut(goods, baseQty, value);
    }

private:
    bool fail(std::string message);

    IssuingDocument doc_;
    std::string errDesc_;
};

}  // namespace AMBSales
