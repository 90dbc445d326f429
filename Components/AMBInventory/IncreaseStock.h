#pragma once
// Stock return by costing type: puts a quantity of an item back into stock at the cost of the
// branch's batches it was sold from ("FIFO" and "AVEG" oldest first, "LIFO" newest first; letter
// case ignored), releasing their sold quantities, and raises the item's quantity and value.
// Works on the caller's connection inside its transaction.

#include <optional>
#include <string>

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/SoldLots.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

struct StockItem;

// What sold goods that come back into the branch's stock are worth, the one rule of every document
// that brings them back: the lots the named sale took take them back, its newest part first; the
// rest, or all of goods that name no sale, go back into the branch's sold lots ("FIFO" and "AVEG"
// oldest first, "LIFO" newest first), each at its unit cost; more than they sold goes into the last of
// them at its cost. Goods of a sale made in a year closed since, and goods no lot of the branch sold
// (those that did closed with their year), come back at what their document says they left at
// (`leftAt`) in a lot of their own when it says; others go into the nearest lot at its cost, or, when
// the item has none left, come back at its last average cost in a lot of their own. A moving average
// item comes back at the average in hand × quantity, or with nothing in hand at its last average,
// named sale or not. Rounded once, to the amount digits.
double TakeBackSoldGoods(Db::Connection& db, const StockItem& item, const ReturnDocument& document, double qty,
                         std::optional<double> leftAt, const SaleLine& sale = {});

class IncreaseStock {
public:
    std::string ConnectionString;  // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string BranchPrefix;      // whose batches take the quantity back; required
    double StockValue = 0;         // out: cost of what came back; adds up over calls
    Text::DateTime LastUpdate;     // stamped on every batch changed
    // The document bringing the goods back; when named, goods no batch can take come back in a
    // batch of their own under its number and date.
    std::string DocumentNo;
    std::string DocumentPrefix;
    Text::DateTime DocumentDate;

    const std::string& ErrDesc() const { return errDesc_; }

    // Takes PQty base units of PItemCode back; true without a change for an item that moves no
    // stock. (The verb cannot carry the class's own name in C++.)
    bool Increase(const std::string& PItemCode, double PQty);

private:
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBInventory
