#pragma once
// A document line's taxable mark is its item's card's, however the item reached the line and
// whatever mark a caller hands: the documents' libraries rewrite the grid's mark from the cards
// before they work out their figures and store the lines.

#include <string>

#include "Platform/Database/Connection.h"

namespace GridModel {
class Grid;
}

namespace AMBInventory {

// The item card's tax type is "Taxable"; an item not on file is not. The code carries its
// company prefix.
bool CardTaxable(Db::Connection& db, const std::string& itemCode);

// Where a document's grid keeps its item codes (without the company prefix) and its marks, and
// the texts of a taxable and an exempt mark.
struct TaxMarkColumns {
    int itemCode = 0;
    int mark = 0;
    const char* taxable = "1";
    const char* exempt = "0";
};

// Rows 1 to lastRow that name an item take the mark of its card; rows without one keep theirs.
void MarkLinesByCards(Db::Connection& db, const std::string& companyPrefix, GridModel::Grid& grid,
                      const TaxMarkColumns& columns, int lastRow);

}  // namespace AMBInventory
