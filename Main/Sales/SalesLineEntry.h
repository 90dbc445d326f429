#pragma once
// Item lines of a sales document typed item by item (the sales order, the direct delivery): an
// item completed from its default unit, the list of its units, a unit's details (code, base
// units, free of cost, the branch's location where the grid keeps one), the customer's price of
// the unit, one line's quantity, price, discount and amount kept in step, the minimum price of
// the line's own unit, the stock warnings of a quantity, an amount that gives the price, and a
// line deleted after the question. The columns and the texts are the form's; the order of the
// steps stays the form's too.

#include <optional>
#include <string>

#include "Main/Toolkit/ItemLines.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {
class Item;
}

namespace Sales {

// Where the document's grid keeps a line's figures; -1 where it keeps no such copy.
struct LineFigureColumns {
    int qty;
    int price;
    int discPercent;
    int discPerUnit;
    int amount;
    int homeAmount = -1;       // copy of the amount
    int homeDiscPerUnit = -1;  // copy of the discount per unit
    int homePrice = -1;        // copy of the price
    int freeOfCost;            // "1" or "0"
};

// What a quantity of a stock item does to its stock (quantity in base units): "" when nothing,
// else the warnings.
using StockWarningText = std::string (*)(const AMBInventory::Item& item, double baseQty);
// The sales order's: short of stock, below the re-order level after the line, stock committed to
// orders; one per line.
std::string StockWarnings(const AMBInventory::Item& item, double baseQty);
// The direct delivery's: short of stock, and a stock in hand already below the re-order level; a
// blank line apart.
std::string StockInHandWarnings(const AMBInventory::Item& item, double baseQty);

struct LineEntryTexts {
    std::string module;      // "AMB.SalesOrder": the error records
    std::string detailName;  // "Order Detail": the Delete question
    StockWarningText stockWarnings = StockWarnings;
    Prompt::Icon stockIcon = Prompt::Icon::Information;
    // The minimum price is told with the amount digits rather than the price digits.
    bool minimumInAmountDigits = false;
    // An item's name is written only into an empty name cell.
    bool keepsTypedName = false;
};

class SalesLineEntry {
public:
    SalesLineEntry(Toolkit::ItemLines& lines, LineFigureColumns columns, LineEntryTexts texts);

    // The item's default unit into the line (code as stored, name, description, unit, unit
    // quantity, quantity and discount percent, the branch's location where the grid keeps one);
    // the price stays. False for an unknown item.
    bool completeItem(int row);
    // The item's units as the unit cell's drop-down list; an item without units keeps the list.
    void fillUnitList(int row);
    // The unit the line names: its code, base units and free-of-cost flag (and the branch's
    // location where the grid keeps one) into the line; a free unit zeroes price, discounts and
    // amounts. No such unit: the price becomes "0" and nothing.
    std::optional<Toolkit::ItemUnit> unitDetails(int row);
    // The customer's price-list price of the line's unit (without a row, the unit's own price for
    // the pay type, 0 when it has none) into the price cell;
    // then the customer's standing discount percent. Nothing when the price could not be read
    // (reported as "Get Unit Details").
    std::optional<double> customerPrice(int row, const Toolkit::ItemUnit& unit, const std::string& customerCode,
                                        const Text::DateTime& date, const std::string& payType);
    // The unit's own selling price (cash or credit sale) into the price cell; a unit without one,
    // or free of cost, keeps the price the line has.
    void unitPrice(int row, const Toolkit::ItemUnit& unit, bool cashSale);
    // The line settled after a change of `col`: a percentage (or quantity, or price) gives the
    // discount per unit, a discount per unit the percentage, both the amount; written with the
    // company's digits.
    void settle(int row, int col);
    // The amount and its home-currency copies from quantity, price and discount per unit.
    void calculate(int row);
    // The line's price against the minimum of its own unit; below it the user is told and the
    // price goes back to `priceBefore`. False when it went back.
    bool keepsMinimumPrice(int row, double priceBefore);
    // The stock warnings of the line's quantity for a stock item, in one box; never refuses.
    // False when the item could not be read (reported).
    bool warnOfStock(int row);
    // An amount typed gives the price (amount / quantity); a line of no quantity is reported and
    // keeps its price. False then.
    bool amountTyped(int row);
    // The steps after a figure of the line was typed: a quantity of an item warns of its stock, a
    // price or discount keeps the minimum price (`priceBefore`), an amount gives the price. True
    // when the line is to be worked out again; false for any other column.
    bool figureEdited(int row, int col, double priceBefore);
    bool isFree(int row) const;
    // The line under the cursor after the Delete question.
    bool deleteCurrent() { return lines_.deleteCurrent(texts_.detailName); }

    Toolkit::ItemLines& lines() const { return lines_; }

private:
    // The branch's default location into the line, where the grid keeps one.
    void branchLocation(int row);

    Toolkit::ItemLines& lines_;
    LineFigureColumns columns_;
    LineEntryTexts texts_;
};

}  // namespace Sales
