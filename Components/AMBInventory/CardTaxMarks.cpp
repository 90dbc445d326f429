#include "Components/AMBInventory/CardTaxMarks.h"

#include <map>

#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

bool CardTaxable(Db::Connection& db, const std::string& itemCode) {
    const Db::Value type = db.scalar("SELECT TaxType FROM Item_Master WHERE Item_Code = ?", {itemCode});
    return !type.isNull() && Text::Trim(type.toString()) == "Taxable";
}

void MarkLinesByCards(Db::Connection& db, const std::string& companyPrefix, GridModel::Grid& grid,
                      const TaxMarkColumns& columns, int lastRow) {
    std::map<std::string, bool> cards;  // each item read once
    for (int row = 1; row <= lastRow && row < grid.rows(); ++row) {
        const std::string code = Text::Trim(grid.text(row, columns.itemCode));
        if (code.empty()) continue;
        auto card = cards.find(code);
        if (card == cards.end()) card = cards.emplace(code, CardTaxable(db, companyPrefix + code)).first;
        grid.setText(row, columns.mark, card->second ? columns.taxable : columns.exempt);
    }
}

}  // namespace AMBInventory
