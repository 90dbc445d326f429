/*
 * Finds item units, prices and types in the database and keeps the lines of a document grid in
 * shape while they are typed. The free functions each open their own connection and work with full
 * item codes, which ItemLines::itemCode builds from a line. The members of ItemLines touch no
 * database; they read and write the view's grid at the columns given to the constructor. The
 * handler set by attach reacts to cell changes, and the loading flag silences it while a document
 * is filled in or a line is deleted.
 */
#include "Main/Toolkit/ItemLines.h"

#include "Components/AMBSystem/Messages.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmItemDescription.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

// The trimmed text is split at its first dash: "Box-Monthly" looks for unit "Box" with period
// "Monthly", and "A-B-C" for "A" with "B-C". A text without a dash sets no condition on the
// period, so units of the same name differing only in period all match and the lowest Unit_Code is
// taken.
std::optional<ItemUnit> FindItemUnit(const std::string& itemCode, const std::string& unitText) {
    const std::string text = Text::Trim(unitText);
    const size_t dash = text.find('-');
    ItemUnit unit;
    std::string sql = "SELECT Unit_Code, Unit_Qty, FOC_Flag, Min_Negotiation_Price, Cash_Sales_Price, Credit_Sales_Price"
                      " FROM Item_Detail WHERE Item_Code = ? AND Unit_Name = ?";
    Db::Params params{itemCode, dash == std::string::npos ? unitText : text.substr(0, dash)};
    if (dash != std::string::npos) {
        unit.periodType = text.substr(dash + 1);
        sql += " AND Period_Type = ?";
        // Parameters are matched by position, so this one has to follow the item code and unit
        // name, as its condition does in the statement.
        params.push_back(unit.periodType);
    }
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset row = db->query(sql + " ORDER BY Unit_Code", params);
    if (row.empty()) return std::nullopt;
    unit.unitCode = row["Unit_Code"].toInt();
    unit.unitQty = row["Unit_Qty"].isNull() ? 0 : row["Unit_Qty"].toDouble();
    unit.freeOfCharge = !row["FOC_Flag"].isNull() && row["FOC_Flag"].toBool();
    unit.minimumPrice = row["Min_Negotiation_Price"].isNull() ? 0 : row["Min_Negotiation_Price"].toDouble();
    unit.cashPrice = row["Cash_Sales_Price"].toDouble();
    unit.creditPrice = row["Credit_Sales_Price"].toDouble();
    return unit;
}

double MinimumPrice(const std::string& itemCode, int32_t unitCode) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset row =
        db->query("SELECT Min_Negotiation_Price FROM Item_Detail WHERE Item_Code = ? AND Unit_Code = ?",
                  {itemCode, int64_t{unitCode}});
    // An unknown unit and a null price both give 0, so a caller can't tell them apart.
    return row.empty() || row["Min_Negotiation_Price"].isNull() ? 0 : row["Min_Negotiation_Price"].toDouble();
}

std::optional<int> ItemTypeOf(const std::string& itemCode) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset row = db->query("SELECT Item_Type FROM Item_Master WHERE Item_Code = ?", {itemCode});
    if (row.empty()) return std::nullopt;
    // A null type reads as 0, a stock item, while an unknown item has already returned nothing.
    return row["Item_Type"].isNull() ? 0 : row["Item_Type"].toInt();
}

// The request and the answer both travel through the program's globals: the query and columns are
// set before the lookup opens, and the results are read only after it reports a choice.
std::optional<PickedItem> LookupSalesItem(QWidget* parent) {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    // SUBSTR from 3 drops the first two characters, so a stored "01A7" is shown and returned as
    // "A7". ItemLines::itemCode puts the company prefix back, which fits only a prefix of two
    // characters.
    g.LookupSql1 = "SELECT SUBSTR(Item_Code, 3) AS \"Item ID\", Item_Name AS \"Item Name\", Description AS"
                   " \"Item Description\", SellingPrice AS selling_price, Item_Type AS item_type FROM Item_Master"
                   " WHERE (Sales_Flag = 1 OR Rent_Flag = 1) AND Company_Prefix = " +
                   SqlLiteral(g.CompanyPrefix);
    g.LookupColumn1 = "Item_Code";
    g.LookupColumn2 = "Item_Name";
    g.LookupColumn3 = "Description";
    g.LookupColumn4 = "Category_Name";
    g.LookupOrder = "Item_Code";
    if (!ShowSalesLookup({.Caption = "Item Lookup", .DisplayName = "Items", .LookupName = {}}, parent))
        return std::nullopt;
    return PickedItem{g.Result1, g.Result2, g.Result3, g.Result4, g.Result5};
}

ItemLines::ItemLines(GridView& view, ItemLineColumns columns) : view_(view), columns_(std::move(columns)) {}

// The handler captures this object, so it must stay alive and in place for as long as the grid can
// report changes.
void ItemLines::attach(std::function<void(int row, int col)> changed) {
    GridModel::Grid& g = view_.grid();
    for (int col : columns_.lookupColumns) g.setComboList(col, "...");
    g.setCellChangedHandler([this, changed = std::move(changed)](int row, int col) {
        if (loading_) return;
        GridModel::Grid& grid = view_.grid();
        // The test is on the cursor's row, not the changed one: with 5 rows and the cursor on row
        // 4, a change makes 6 rows.
        if (grid.rows() > 0 && grid.currentRow() == grid.rows() - 1) grid.setRows(grid.rows() + 1);
        // Row 0 holds the captions, so its changes never reach the form.
        if (row > 0 && changed) changed(row, col);
    });
}

void ItemLines::typedInFigures(const ItemLineDigits& columns) {
    for (const std::vector<int>* figures : {&columns.quantity, &columns.price, &columns.amount})
        view_.takeFigures(*figures, GridView::Figures::Unsigned);
}

// A line without a code gives the bare prefix, not an empty string; test for an empty line with
// isBlank.
std::string ItemLines::itemCode(int row) const {
    return Program().Globals.CompanyPrefix + Text::Trim(view_.grid().text(row, columns_.itemCode));
}

bool ItemLines::isBlank(int row) const {
    const GridModel::Grid& g = view_.grid();
    return Text::Trim(g.text(row, columns_.itemCode)).empty() && Text::Trim(g.text(row, columns_.itemName)).empty();
}

// Row 1 has only the captions above it and is never refused. One call goes up a single row:
// entering row 4 above which row 3 is empty moves the cursor to row 3, even if row 2 is empty too.
bool ItemLines::refusesOutOfOrder(int row) {
    GridModel::Grid& g = view_.grid();
    if (row <= 1) return false;
    if (!Text::Trim(g.text(row - 1, columns_.itemName)).empty() || !Text::Trim(g.text(row - 1, columns_.unitCode)).empty())
        return false;
    g.setCurrentCell(row - 1, g.currentColumn());
    return true;
}

void ItemLines::shadeLocation(int row, bool holdsStock) {
    // The range runs from the name column to the code column, so any column between them is
    // coloured as well.
    view_.grid().setForeColour(GridModel::CellRange(row, columns_.locationName, row, columns_.locationCode),
                               holdsStock ? GridModel::Black : GridModel::GreyText);
}

// Each cell is read as a number and written back as text, so "3.5" with 2 digits becomes "3.50".
// These are ordinary cell changes: outside the change handler they run it, unless loading is set.
void ItemLines::writeFigures(int row, const ItemLineDigits& columns, int qtyDigits, int priceDigits, int amountDigits) {
    GridModel::Grid& g = view_.grid();
    const auto write = [&](const std::vector<int>& cols, int digits) {
        for (int col : cols) g.setText(row, col, Text::FormatDecimal(g.value(row, col), digits));
    };
    write(columns.quantity, qtyDigits);
    write(columns.price, priceDigits);
    write(columns.amount, amountDigits);
}

bool ItemLines::deleteCurrent(const std::string& detailName) {
    GridModel::Grid& g = view_.grid();
    const int row = g.currentRow();
    if (row < 1 || row >= g.rows()) return false;
    if (Prompt::message(AMBSystem::Messages::DeleteMsg(detailName), Program().ProductTitle, Prompt::Buttons::YesNo,
                        Prompt::Icon::Question, Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return false;
    // The earlier state is put back afterwards, so a deletion during loading doesn't end the
    // loading.
    const bool wasLoading = loading_;
    loading_ = true;
    const int rows = g.rows();
    g.removeRows(row);
    // Removing a row moves the later ones up; restoring the count adds an empty line at the
    // bottom, for example 10 rows, 9, then 10 again. The form's `changed` doesn't run for this, so
    // the form has to act on the true result itself.
    g.setRows(rows);
    loading_ = wasLoading;
    return true;
}

void ItemLines::editDescription(int row, QWidget* parent) {
    frmItemDescription popup(parent);
    popup.ItemCode = itemCode(row);
    popup.exec();
    // The pop-up leaves its text in the globals, which are read once exec has returned.
    view_.grid().setCellData(row, columns_.itemName, Program().Globals.ItemDescription);
}

}  // namespace Toolkit
