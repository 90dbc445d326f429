/*
 * Writes the stock ledger as a chain: a movement takes the closing figures of the item's newest
 * row as its opening, works out the new closing figures, and stores or holds the resulting row.
 * Movement drives this and leaves the arithmetic to CloseStockRow. Rows held in MovementRows must
 * reach the table before the same item is read again, or the chain would open at an outdated row;
 * those still held at the end need a flush by their owner.
 */
#include "Components/AMBInventory/StockMovement.h"

#include "Platform/Text/Convert.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// A null closing figure stops the movement with an exception; read as 0 it would restart the
// item's balance from nothing.
double closingFigure(const Db::Value& value) {
    if (value.isNull()) throw std::runtime_error("Invalid use of Null");
    return value.toDouble();
}

}  // namespace

// Takes moved.amount as given in both directions and changes at most moved.price. Example for an
// average item opening at 10 pieces worth 20: 5 pieces in for 25 get a moved price of 5 and close
// at 15 worth 45, price 3; 4 pieces out for 8 leave at 20 / 10 = 2 and close at 6 worth 12, price
// 2.
StockFigures CloseStockRow(const StockItem& item, bool average, bool in, const StockFigures& opening,
                           StockFigures& moved) {
    StockFigures closing;
    if (in) {
        closing = {item.rounded(opening.qty + moved.qty), moved.price, item.roundedAmount(opening.amount + moved.amount)};
        if (average) {
            // A quantity of 0 keeps the caller's price instead of dividing by it.
            if (moved.qty != 0) moved.price = moved.amount / moved.qty;
            closing.price = closing.qty != 0 ? closing.amount / closing.qty : moved.price;
        }
    } else {
        closing = {item.rounded(opening.qty - moved.qty), moved.price, item.roundedAmount(opening.amount - moved.amount)};
        if (average) {
            // Goods leave at the value ÷ quantity in hand; what is left keeps its own, and nothing
            // left the last one.
            moved.price = opening.qty != 0 ? opening.amount / opening.qty : opening.price;
            // When the last goods leave, the closing price falls back to the issue price, so the
            // next row still opens with a price although its quantity is 0.
            closing.price = closing.qty != 0 ? closing.amount / closing.qty : moved.price;
        }
    }
    return closing;
}

// Storing is put off until an item comes up a second time: rows for A, B and C stay held together,
// and a second A stores all three before its previous row is read.
void MovementRows::beforeReading(const std::string& itemCode) {
    if (items_.count(Text::UCase(itemCode)) != 0) flush();
}

void MovementRows::add(const std::string& itemCode, const AMBSystem::RowWriter& row) {
    rows_.add(row);
    items_.insert(Text::UCase(itemCode));
}

void MovementRows::flush() {
    rows_.flush();
    items_.clear();
}

void StockMovement::setStockComments(std::string_view comments) { stockComments_ = Text::Trim(comments); }

bool StockMovement::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The lookups run on a connection of their own when ConnectionString is set; the item row is
// locked on the caller's connection either way.
bool StockMovement::costingTypeOf(Db::Connection& db, std::string& costingType, int32_t& itemType,
                                  StockItem& item) {
    // The caller's locked copy saves a read. With a ConnectionString the row is locked here even
    // if LockedItem is set; the lookups below then replace costing and type, while item still
    // supplies the digits.
    item = LockedItem != nullptr && ConnectionString.empty() ? *LockedItem : LockStockItem(db, ItemCode);
    costingType = item.costingType;
    itemType = item.itemType;
    if (ConnectionString.empty()) return true;
    AMBSystem::General lookup;
    lookup.ADOConnectionString = ConnectionString;
    costingType = lookup.GetFldValue("Item_Master", "Costing_Type", "Item_Code", ItemCode);
    const std::string type = lookup.GetFldValue("Item_Master", "Item_Type", "Item_Code", ItemCode);
    if (!lookup.ErrDesc().empty()) return fail(lookup.ErrDesc());
    itemType = type.empty() ? 0 : static_cast<int32_t>(std::stod(type));
    return true;
}

// Leaves own empty when the document's run supplies the number, which tells Movement at the end
// whether a counter is still to be raised. The counter sits in the caller's optional because it
// has to outlive this call until the row is written.
bool StockMovement::numberRow(Db::Connection& db, std::optional<SeriesNumber>& own) {
    int32_t identity = 0;
    if (Numbers != nullptr) {
        if (!Numbers->take(db, errDesc_, identity)) return false;
        StockMovementNo = Numbers->numberOf(identity);
    } else {
        own.emplace(CompanyPrefix, BranchPrefix, DocumentPrefix, "Stock Movement");
        if (!own->draw(db, errDesc_)) return false;
        identity = own->identity();
        StockMovementNo = own->number();
    }
    StockMovementIdentity = identity;
    return true;
}

bool StockMovement::Movement(std::optional<double>) {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    // Any other type would leave a row without closing figures that blocks the item's next movement.
    const bool in = DocumentType == "IN";
    if (!in && DocumentType != "OUT") return fail("Invalid Document Type.");
    if ((in ? InQty : OutQty) < 0) return fail("Invalid Item Quantity.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        std::string costing;
        int32_t itemType = 0;
        StockItem item;
        if (!costingTypeOf(db, costing, itemType, item)) return false;
        // Returns before numbering, so an item that moves no stock uses up no ledger number.
        if (itemType != 0 && itemType != 3) return true;

        std::optional<SeriesNumber> own;
        if (!numberRow(db, own)) return false;

        if (Rows != nullptr) Rows->beforeReading(ItemCode);
        const Db::Recordset previous =
            db.query("SELECT Cb_Qty, Cb_Price, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1",
                     {ItemCode});
        StockFigures opening;
        if (!previous.empty()) {
            opening = {closingFigure(previous["Cb_Qty"]), closingFigure(previous["Cb_Price"]),
                       closingFigure(previous["Cb_Amount"])};
            OBQty = opening.qty;
            OBPrice = opening.price;
            OBAmount = opening.amount;
        }
        // The first row of an item closes at its movement whatever its costing type.
        const bool average = !previous.empty() && CostingOf(costing) == Costing::Average;
        // A copy: CloseStockRow may replace its price, and that price goes into the row while
        // InPrice and OutPrice stay as the caller set them.
        StockFigures moved = in ? StockFigures{InQty, InPrice, InAmount} : StockFigures{OutQty, OutPrice, OutAmount};
        const StockFigures closing = CloseStockRow(item, average, in, opening, moved);

        const std::string side = in ? "In_" : "Out_";
        AMBSystem::RowWriter row;
        row.set("Stock_Movement_No", StockMovementNo)
            .set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Document_Prefix", DocumentPrefix)
            .set("Stock_Movement_Identity", StockMovementIdentity)
            .set("Item_Code", ItemCode)
            .set("Item_Name", ItemName)
            .set("Unit_Code", UnitCode)
            .set("Unit_Name", UnitName)
            .set("FOC_Flag", FOC_Flag ? -1 : 0)
            .set("Unit_Qty", UnitQty)
            .set("Document_No", DocumentNo)
            .set("Document_Date", DocumentDate)
            .set("Document_Type", DocumentType)
            .set("Location_ID", LocationID)
            .set("Location_Name", LocationName)
            .set("Last_Update", LastUpdate)
            .set("Comments", stockComments_)
            .set("Ob_Qty", opening.qty)
            .set("Ob_Price", opening.price)
            .set("Ob_Amount", opening.amount)
            .set(side + "Qty", moved.qty)
            .set(side + "Price", moved.price)
            .set(side + "Amount", moved.amount)
            .set("Cb_Qty", closing.qty)
            .set("Cb_Price", closing.price)
            .set("Cb_Amount", closing.amount);
        if (Rows != nullptr)
            Rows->add(ItemCode, row);
        else
            row.insert(db, "Stock_Movement");
        // A counter drawn for this row is raised after the row is stored or held; a run's counter
        // was already raised at its first take.
        return !own || own->raise(errDesc_);
    });
}

}  // namespace AMBInventory
