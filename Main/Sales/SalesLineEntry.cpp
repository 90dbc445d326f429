/*
 * Fills and works out one row of a sales document's grid at a time, with the cells themselves as
 * the store of the line's figures. An item code brings in its default unit, the unit name in the
 * cell is then looked up for code, base units and the free flag, and the pricing steps take the
 * unit so found. Discounts and amounts are derived from what the cells hold at that moment, so the
 * earlier steps must have written theirs first. A figure typed by the user is routed to the stock,
 * minimum price or amount step, and the result tells the caller whether to work the line out
 * again.
 */
#include "Main/Sales/SalesLineEntry.h"

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccounts/LineDiscount.h"
#include "Components/AMBInventory/GetSellingPrice.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/Item.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

using Toolkit::Program;

// With 10 in stock, a re-order level of 5, 4 on sales orders and a line of 7, the first test
// passes quietly, the second warns because 5 > 3, and the third warns that only 6 remain.
std::string StockWarnings(const AMBInventory::Item& item, double baseQty) {
    const double stock = item.StockInHand;
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "\r") + part; };
    if (baseQty > stock) add("You have only " + Text::CStr(stock) + " quantities!");
    if (item.ReOrderLevel > stock - baseQty) add("Stock in hand will drop below Re-order quantity");
    // The comparison includes equality: with 10 in stock and 4 committed, a line of exactly 6
    // already warns.
    if (item.SalesOrderQty > 0 && stock - item.SalesOrderQty <= baseQty)
        add("Stock in hand is already committed only " + Text::CStr(stock - item.SalesOrderQty) + " remaining");
    return text;
}

// The re-order test looks at the stock before the line, not after it: 10 in stock, a level of 8
// and a line of 5 give no warning here, while StockWarnings would warn because 8 > 5.
std::string StockInHandWarnings(const AMBInventory::Item& item, double baseQty) {
    const double stock = item.StockInHand;
    std::string text;
    if (baseQty > stock) text = "You have Only " + Text::CStr(stock) + " Quantities !";
    if (item.ReOrderLevel > stock) text += (text.empty() ? "" : "\r\r") + std::string("Stock in Hand will drop than Re-order Quantity");
    return text;
}

// The ItemLines object is held by reference and must outlive this one.
SalesLineEntry::SalesLineEntry(Toolkit::ItemLines& lines, LineFigureColumns columns, LineEntryTexts texts)
    : lines_(lines), columns_(columns), texts_(std::move(texts)) {}

bool SalesLineEntry::isFree(int row) const {
    return lines_.view().grid().value(row, columns_.freeOfCost) != 0;
}

bool SalesLineEntry::completeItem(int row) {
    GridModel::Grid& g = lines_.view().grid();
    const Toolkit::ItemLineColumns& c = lines_.columns();
    const std::string code = lines_.itemCode(row);
    // The cell is tested first, so a blank code returns false without asking the table.
    if (Text::Trim(g.text(row, c.itemCode)).empty() || !Toolkit::ExistDocument("Item_Master", "Item_Code", code))
        return false;
    AMBInventory::Inventory item;
    item.ADOConnectionString = Program().Globals.ConnectionString;
    item.ItemCode = code;
    // True although nothing was written: false is kept for a blank or unknown code, so a true
    // result does not prove that the line was filled.
    if (!item.Get_Default_Unit()) return true;
    // The first two characters of the stored code are not shown: "01A100" appears as "A100". A
    // code of two characters or fewer leaves the cell empty, which also keeps substr within range.
    g.setText(row, c.itemCode, item.ItemCode.size() > 2 ? item.ItemCode.substr(2) : std::string());
    if (!texts_.keepsTypedName || Text::Trim(g.text(row, c.itemName)).empty()) g.setText(row, c.itemName, item.ItemName);
    // The description travels as the data of the name cell, beside its text, so it is replaced
    // even when a typed name is kept.
    g.setCellData(row, c.itemName, item.ItemDescription);
    g.setText(row, c.unit, item.ItemDefaultUnitName);
    g.setText(row, c.unitQty, Text::CStr(item.ItemQuantity));
    g.setText(row, columns_.qty, Text::CStr(item.ItemBaseQuantity()));
    g.setText(row, columns_.discPercent, Text::CStr(item.Discount));
    branchLocation(row);
    return true;
}

void SalesLineEntry::branchLocation(int row) {
    const Toolkit::ItemLineColumns& c = lines_.columns();
    // A negative column means that the grid keeps no location, so callers need not check before
    // calling.
    if (c.locationName < 0) return;
    const auto& globals = Program().Globals;
    GridModel::Grid& g = lines_.view().grid();
    g.setText(row, c.locationName, globals.LocationName);
    g.setText(row, c.locationCode, std::to_string(globals.LocationCode));
}

void SalesLineEntry::fillUnitList(int row) {
    GridModel::Grid& g = lines_.view().grid();
    const Toolkit::ItemLineColumns& c = lines_.columns();
    if (Text::Trim(g.text(row, c.itemCode)).empty()) return;
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset unit =
        db->query("SELECT Unit_Name, Period_Type FROM Item_Detail WHERE Item_Code = ? ORDER BY Unit_Code", {lines_.itemCode(row)});
    // Entries are joined with "|", and a period type is added after a dash: units Pc and Hour, the
    // latter with period type D, give "Pc|Hour-D". An entry picked this way is the text
    // unitDetails later hands to FindItemUnit.
    std::string list;
    for (; !unit.eof(); unit.moveNext()) {
        std::string entry = unit["Unit_Name"].toString();
        if (!unit["Period_Type"].isNull() && !unit["Period_Type"].toString().empty())
            entry += "-" + unit["Period_Type"].toString();
        list += (list.empty() ? "" : "|") + entry;
    }
    if (!list.empty()) g.setComboList(c.unit, list);
}

std::optional<Toolkit::ItemUnit> SalesLineEntry::unitDetails(int row) {
    GridModel::Grid& g = lines_.view().grid();
    const Toolkit::ItemLineColumns& c = lines_.columns();
    const std::optional<Toolkit::ItemUnit> unit = Toolkit::FindItemUnit(lines_.itemCode(row), g.text(row, c.unit));
    if (!unit) {
        // Only the price is reset. Unit code, base units and the free flag keep their earlier
        // values, so the caller has to look at the empty result before using them.
        g.setText(row, columns_.price, "0");
        return std::nullopt;
    }
    g.setText(row, c.unitCode, std::to_string(unit->unitCode));
    g.setText(row, c.unitQty, Text::CStr(unit->unitQty));
    branchLocation(row);
    g.setText(row, columns_.freeOfCost, unit->freeOfCharge ? "1" : "0");
    // The home copies of price and discount per unit are not zeroed here; calculate brings them
    // into step from their source cells.
    if (unit->freeOfCharge)
        for (int col : {columns_.price, columns_.discPercent, columns_.discPerUnit, columns_.amount, columns_.homeAmount})
            if (col >= 0) g.setText(row, col, "0");
    return unit;
}

std::optional<double> SalesLineEntry::customerPrice(int row, const Toolkit::ItemUnit& unit, const std::string& customerCode,
                                                    const Text::DateTime& date, const std::string& payType) {
    const auto& globals = Program().Globals;
    AMBInventory::GetSellingPrice price;
    price.ConnectionString = globals.ConnectionString;
    price.setDatabase(globals.Database);
    // A failed read leaves the price cell alone. Finding no price of the customer's own is no
    // failure and falls through to the unit's price.
    if (!price.Get_Selling_Price(customerCode, lines_.itemCode(row), unit.unitCode, date, payType, unit.periodType)) {
        Toolkit::ReportError(texts_.module, "Get Unit Details", price.ErrDesc());
        return std::nullopt;
    }
    // Without a price of the customer's own, the unit's own price for the kind of sale.
    const double selling = price.PriceFound() ? price.SellingPrice : unit.sellingPrice(Text::UCase(payType) == "CASH");
    lines_.view().grid().setText(row, columns_.price, Text::FormatDecimal(selling, globals.PricingDigits));
    // The discount is only returned, not written to the line; the caller decides whether it goes
    // into the percent cell.
    return price.Get_Customer_Discount(customerCode);
}

void SalesLineEntry::unitPrice(int row, const Toolkit::ItemUnit& unit, bool cashSale) {
    const double selling = unit.sellingPrice(cashSale);
    // Zero counts as no price, so a price already typed survives. customerPrice differs: it writes
    // what it finds, even 0.
    if (unit.freeOfCharge || selling == 0) return;
    lines_.view().grid().setText(row, columns_.price, Text::FormatDecimal(selling, Program().Globals.PricingDigits));
}

void SalesLineEntry::settle(int row, int col) {
    const LineFigureColumns& f = columns_;
    // A change in another column leaves the line untouched, so this can be called after every
    // edit.
    if (col != f.qty && col != f.price && col != f.discPercent && col != f.discPerUnit) return;
    GridModel::Grid& g = lines_.view().grid();
    const auto& globals = Program().Globals;
    const double quantity = g.value(row, f.qty);
    const double price = g.value(row, f.price);
    // Unless the discount per unit was the cell edited, the percentage leads: at 10 percent, a
    // price raised from 200 to 300 moves the discount per unit from 20 to 30.
    const AMBAccounts::LineDiscount discount = AMBAccounts::LineDiscountAfterEdit(
        price, {.percent = g.value(row, f.discPercent), .perUnit = g.value(row, f.discPerUnit)},
        col == f.discPerUnit ? AMBAccounts::DiscountTyped::PerUnit : AMBAccounts::DiscountTyped::Percent,
        {.digits = globals.AmountDigits});
    // Quantity and price enter as read above, before their cells are rewritten with the company's
    // digits.
    const double amount = AMBAccounts::LineAmount(
        {.quantity = quantity, .unitPrice = price, .unitDiscount = discount.perUnit}, globals.AmountDigits);
    g.setText(row, f.qty, Text::FormatDecimal(quantity, globals.QtyDigits));
    g.setText(row, f.price, Text::FormatDecimal(price, globals.PricingDigits));
    g.setText(row, f.discPercent, Text::FormatDecimal(discount.percent, globals.AmountDigits));
    g.setText(row, f.discPerUnit, Text::FormatDecimal(discount.perUnit, globals.AmountDigits));
    if (f.homeAmount >= 0) g.setText(row, f.homeAmount, Text::FormatDecimal(amount, globals.AmountDigits));
    g.setText(row, f.amount, Text::FormatDecimal(amount, globals.AmountDigits));
}

void SalesLineEntry::calculate(int row) {
    const LineFigureColumns& f = columns_;
    GridModel::Grid& g = lines_.view().grid();
    const auto& globals = Program().Globals;
    const double amount = AMBAccounts::LineAmount(
        {.quantity = g.value(row, f.qty), .unitPrice = g.value(row, f.price), .unitDiscount = g.value(row, f.discPerUnit)},
        globals.AmountDigits);
    // The amount is written before its home copy is made, because the copy is read back from this
    // cell and so carries the same rounded figure.
    g.setText(row, f.amount, Text::FormatDecimal(amount, globals.AmountDigits));
    if (f.homePrice >= 0) g.setText(row, f.homePrice, Text::FormatDecimal(g.value(row, f.price), globals.PricingDigits));
    if (f.homeAmount >= 0) g.setText(row, f.homeAmount, Text::FormatDecimal(g.value(row, f.amount), globals.AmountDigits));
    if (f.homeDiscPerUnit >= 0)
        g.setText(row, f.homeDiscPerUnit, Text::FormatDecimal(g.value(row, f.discPerUnit), globals.AmountDigits));
}

bool SalesLineEntry::keepsMinimumPrice(int row, double priceBefore) {
    GridModel::Grid& g = lines_.view().grid();
    // The minimum is found by the code in the unit code cell, so unitDetails must have run for the
    // unit now shown.
    const double minimum =
        Toolkit::MinimumPrice(lines_.itemCode(row), static_cast<int32_t>(g.value(row, lines_.columns().unitCode)));
    // A minimum of 0 means none is set. A price equal to the minimum passes: with a minimum of 50,
    // 50 stays and 49 goes back.
    if (minimum == 0 || !(g.value(row, columns_.price) < minimum)) return true;
    const auto& globals = Program().Globals;
    Prompt::message("  Minimum negotiable price is " +
                        Text::FormatDecimal(minimum, texts_.minimumInAmountDigits ? globals.AmountDigits : globals.PricingDigits),
                    Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    g.setText(row, columns_.price, Text::CStr(priceBefore));
    return false;
}

bool SalesLineEntry::warnOfStock(int row) {
    GridModel::Grid& g = lines_.view().grid();
    const Toolkit::ItemLineColumns& c = lines_.columns();
    AMBInventory::Item item;
    item.ADOConnectionString = Program().Globals.ConnectionString;
    item.setItemCode(lines_.itemCode(row));
    item.setBranchPrefix(Program().Globals.BranchPrefix);
    if (!item.Get_Item()) {
        Toolkit::ReportError(texts_.module, "Flex AfterEdit", item.ErrDesc());
        return false;
    }
    if (Text::Trim(item.ItemType) != "0") return true;
    // The quantity is turned into base units before it is compared with the stock: 3 boxes of 12
    // are checked as 36. The base units cell must therefore be filled already.
    const std::string warnings = texts_.stockWarnings(item, g.value(row, c.unitQty) * g.value(row, columns_.qty));
    if (!Text::Trim(warnings).empty()) Prompt::message(warnings, Program().ProductTitle, Prompt::Buttons::OK, texts_.stockIcon);
    return true;
}

bool SalesLineEntry::figureEdited(int row, int col, double priceBefore) {
    if (col == columns_.qty)
        return !Text::Trim(lines_.view().grid().text(row, lines_.columns().itemCode)).empty() && warnOfStock(row);
    if (col == columns_.price || col == columns_.discPercent || col == columns_.discPerUnit) {
        // The result is not needed: whether the typed price stands or the earlier one came back,
        // the line has to be worked out again.
        keepsMinimumPrice(row, priceBefore);
        return true;
    }
    return col == columns_.amount && amountTyped(row);
}

bool SalesLineEntry::amountTyped(int row) {
    GridModel::Grid& g = lines_.view().grid();
    const double quantity = g.value(row, columns_.qty);
    if (quantity == 0) {
        Toolkit::ReportError(texts_.module, "Flex AfterEdit", "Division by zero", 11);
        return false;
    }
    // An amount of 100 over a quantity of 4 gives a price of 25. The quotient is not rounded to
    // the price digits here; settle does that when it rewrites the cell.
    g.setText(row, columns_.price, Text::CStr(g.value(row, columns_.amount) / quantity));
    return true;
}

}  // namespace Sales
