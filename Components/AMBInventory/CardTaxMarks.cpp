/*
 * Decides from Item_Master whether items are taxable, and writes that as marks into a document
 * grid. MarkLinesByCards goes over the rows twice, first to collect the codes for a single query,
 * then to set the marks.
 */
#include "Components/AMBInventory/CardTaxMarks.h"

#include <set>

#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

bool CardTaxable(Db::Connection& db, const std::string& itemCode) {
    const Db::Value type = db.scalar("SELECT TaxType FROM Item_Master WHERE Item_Code = ?", {itemCode});
    // The comparison is exact after trimming: "taxable" in small letters does not count.
    return !type.isNull() && Text::Trim(type.toString()) == "Taxable";
}

namespace {

// Which of the items (codes with their company prefix) their cards call taxable, in one read.
std::set<std::string> taxableCards(Db::Connection& db, const std::set<std::string>& items) {
    std::set<std::string> taxable;
    // Without items the list would be an empty IN (), which many databases reject.
    if (items.empty()) return taxable;
    std::string sql = "SELECT Item_Code, TaxType FROM Item_Master WHERE Item_Code IN (";
    // One placeholder for each distinct code; an item on several lines is bound once.
    for (size_t i = 0; i < items.size(); ++i) sql += i == 0 ? "?" : ", ?";
    for (Db::Recordset row = db.query(sql + ")", Db::Params(items.begin(), items.end())); !row.eof(); row.moveNext())
        if (!row["TaxType"].isNull() && Text::Trim(row["TaxType"].toString()) == "Taxable")
            taxable.insert(Text::Trim(row["Item_Code"].toString()));
    return taxable;
}

}  // namespace

void MarkLinesByCards(Db::Connection& db, const std::string& companyPrefix, GridModel::Grid& grid,
                      const TaxMarkColumns& columns, int lastRow) {
    std::set<std::string> items;
    for (int row = 1; row <= lastRow && row < grid.rows(); ++row)
        if (const std::string code = Text::Trim(grid.text(row, columns.itemCode)); !code.empty())
            items.insert(companyPrefix + code);
    const std::set<std::string> taxable = taxableCards(db, items);
    for (int row = 1; row <= lastRow && row < grid.rows(); ++row) {
        const std::string code = Text::Trim(grid.text(row, columns.itemCode));
        if (code.empty()) continue;
        // An item not on file is not in the set and so gets the exempt mark.
        grid.setText(row, columns.mark, taxable.count(companyPrefix + code) != 0 ? columns.taxable : columns.exempt);
    }
}

}  // namespace AMBInventory
