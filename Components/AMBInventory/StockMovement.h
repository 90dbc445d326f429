#pragma once
// The stock movement ledger: one Stock_Movement row per movement of an item, goods in ("IN") or
// goods out ("OUT"), with the item's opening figures (the closing figures of its previous row, in
// any branch), the movement and the closing figures by the item's costing type, numbered in the
// branch's stock-ledger series. Works on the caller's connection inside its transaction.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

// A stock ledger row's quantity, price and amount: opening, moved or closing.
struct StockFigures {
    double qty = 0;
    double price = 0;
    double amount = 0;
};

// The figures a row closes at after `opening`, moving `moved` in or out. An average item ("AVEG",
// from its second row on) closes at its value ÷ its quantity and issues at the opening's, the price
// `moved` is then given; any other row closes at the movement's price. The closing quantity is
// rounded to the item's digits, the closing value to its amount digits.
StockFigures CloseStockRow(const StockItem& item, bool average, bool in, const StockFigures& opening,
                           StockFigures& moved);

// A document's ledger rows held to be stored a few to a statement, in the order added. A row
// opens at its item's previous one, so what is held of that item is stored before it is read.
// Rows not flushed are dropped.
class MovementRows {
public:
    explicit MovementRows(Db::Connection& connection) : rows_(connection, "Stock_Movement") {}

    // Stores the rows held when one of them is the item's.
    void beforeReading(const std::string& itemCode);
    void add(const std::string& itemCode, const AMBSystem::RowWriter& row);
    void flush();

private:
    AMBSystem::RowBatch rows_;
    std::set<std::string> items_;  // upper case: the codes compare without case
};

class StockMovement {
public:
    bool SkipChecking = false;        // kept only
    std::string ConnectionString;     // when set, the item's types are read on a connection of its own
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    bool FOC_Flag = false;            // stored as -1 or 0
    std::string StockMovementNo;      // set by the verb
    std::string CompanyPrefix;
    std::string DocumentPrefix;       // the branch's stock-ledger prefix, not the source document's
    std::string BranchPrefix;
    int32_t LastCounter = 0;          // kept only
    int32_t StockMovementIdentity = 0;  // set by the verb
    std::string ItemCode;             // company prefix in front
    std::string ItemName;
    int32_t UnitCode = 0;
    std::string UnitName;
    std::string PeriodType;           // kept only
    double UnitQty = 0;
    Text::DateTime DocumentDate;
    std::string DocumentNo;
    std::string DocumentType;         // exactly "IN" or "OUT"
    double InQty = 0;                 // base units
    double InPrice = 0;
    double InAmount = 0;
    double OutQty = 0;
    double OutPrice = 0;
    double OutAmount = 0;
    double OBQty = 0;                 // set to the previous row's closing figures
    double OBPrice = 0;
    double OBAmount = 0;
    double PQty = 0, PPrice = 0, PAmount = 0;  // kept only
    double Qty = 0, Amount = 0, Price = 0;     // kept only
    double LocationID = 0;
    std::string LocationName;
    Text::DateTime LastUpdate;
    // The item the caller holds locked (its costing, type and digits, which a posting does not
    // change): not read again. Without ConnectionString only.
    const StockItem* LockedItem = nullptr;
    // The document's run of ledger numbers; none: the row draws its own.
    SeriesRun* Numbers = nullptr;
    // The document's rows held for fewer statements; none: the row is stored at once.
    MovementRows* Rows = nullptr;

    const std::string& StockComments() const { return stockComments_; }
    void setStockComments(std::string_view comments);  // stored trimmed
    const std::string& ErrDesc() const { return errDesc_; }

    // Appends the item's row; true without a row for an item that moves no stock. SQty is not read.
    // (The verb cannot carry the class's own name in C++.)
    bool Movement(std::optional<double> SQty = std::nullopt);

private:
    bool fail(std::string message);
    bool costingTypeOf(Db::Connection& db, std::string& costingType, int32_t& itemType, StockItem& item);
    // Sets the row's number from the document's run, or from `own` drawn for it.
    bool numberRow(Db::Connection& db, std::optional<SeriesNumber>& own);

    std::string stockComments_;
    std::string errDesc_;
};

}  // namespace AMBInventory
