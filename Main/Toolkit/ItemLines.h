#pragma once
// Item lines typed into a document grid (a cash memo, a sales order, a direct delivery, a cash
// purchase): an item code typed or picked with the cell's lookup button, its unit found by name
// ("Box") or name and period type ("Box-Monthly"), the stock location of stock items only, lines
// typed from the top with one empty line always kept below them, a line deleted where the cursor
// stands, and the figures of a line written with the company's digits. The form keeps the order
// of its own steps; this keeps what every such grid does alike.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace Toolkit {

class GridView;

// Where a document's grid keeps what every item line has.
struct ItemLineColumns {
    int itemCode;      // as the user sees it, without the company prefix
    int itemName;      // its cell data holds the line's item description
    int unitCode;
    int unit;          // unit name, or unit name "-" period type
    int unitQty;       // base units in one unit
    int locationName;  // greyed, with locationCode, for an item that holds no stock
    int locationCode;
    std::vector<int> lookupColumns;  // cells that show the lookup button while edited
};

// The columns whose texts take each kind of digits when a line's figures are written.
struct ItemLineDigits {
    std::vector<int> quantity, price, amount;
};

// One unit of an item (Item_Detail).
struct ItemUnit {
    int32_t unitCode = 0;
    double unitQty = 0;
    bool freeOfCharge = false;
    double minimumPrice = 0;  // 0: none
    std::string periodType;   // split off the unit text, empty for a name alone
    double cashPrice = 0;     // the unit's own selling prices; 0: none
    double creditPrice = 0;
    double sellingPrice(bool cashSale) const { return cashSale ? cashPrice : creditPrice; }
};

// The unit the text names for the item (full code); nothing when the item has no such unit.
std::optional<ItemUnit> FindItemUnit(const std::string& itemCode, const std::string& unitText);
// The minimum negotiable price of the item's unit; 0 when none is set or the unit is unknown.
double MinimumPrice(const std::string& itemCode, int32_t unitCode);
// Item_Type of the item (full code); nothing for an unknown item. 0 is a stock item.
std::optional<int> ItemTypeOf(const std::string& itemCode);

// The company's sales and rental items, one column set on every engine: "Item ID", "Item Name",
// "Item Description", "selling_price", item_type.
struct PickedItem {
    std::string id, name, description, price, type;
};
std::optional<PickedItem> LookupSalesItem(QWidget* parent);

class ItemLines {
public:
    ItemLines(GridView& view, ItemLineColumns columns);

    GridView& view() const { return view_; }
    const ItemLineColumns& columns() const { return columns_; }

    // After the grid is laid out: the lookup columns get their cell button, and every change of a
    // cell, typed or written, keeps one empty line at the bottom and then runs `changed` once (the
    // grid does not call it again for the cells `changed` writes itself).
    void attach(std::function<void(int row, int col)> changed);
    // The cells of these columns take figures only, without a minus: a letter typed into one is
    // refused with a message.
    void typedInFigures(const ItemLineDigits& columns);
    // While a stored document's lines are written into the grid, nothing runs.
    void setLoading(bool loading) { loading_ = loading; }

    // The company prefix followed by the line's trimmed item code.
    std::string itemCode(int row) const;
    // Item code and item name both empty.
    bool isBlank(int row) const;
    // Lines are typed from the top: a line whose upper neighbour has neither item name nor unit
    // code is refused, and the cursor goes to that neighbour.
    bool refusesOutOfOrder(int row);
    // The location cells of the line grey (an item that holds no stock) or black.
    void shadeLocation(int row, bool holdsStock);
    // Writes the line's figures with the digits of their kinds (a cell reads as its number).
    void writeFigures(int row, const ItemLineDigits& columns, int qtyDigits, int priceDigits, int amountDigits);

    // The line under the cursor is deleted after the question (DeleteMsg for `detailName`); the
    // grid keeps its number of rows. False when nothing was deleted.
    bool deleteCurrent(const std::string& detailName);
    // The description pop-up for the line's item; what it leaves becomes the name cell's data.
    void editDescription(int row, QWidget* parent);

private:
    GridView& view_;
    ItemLineColumns columns_;
    bool loading_ = false;
};

}  // namespace Toolkit
