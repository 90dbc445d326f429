#pragma once
// A row of a lookup dialog picked as the user picks it: the row made current, then OK pressed.

#include <QPushButton>

#include <string>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"

namespace Testing {

// Picks the first row with a cell of that text and presses OK; false, the dialog left open, when
// no row has it.
inline bool PickLookupRow(Toolkit::LookupDialog& lookup, const std::string& rowText) {
    Toolkit::GridView& view = *lookup.grid();
    const GridModel::Grid& grid = view.grid();
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 0; col < grid.columns(); ++col)
            if (grid.text(row, col) == rowText) {
                view.setCurrentIndex(view.model()->index(row, col));
                for (QPushButton* button : lookup.findChildren<QPushButton*>())
                    if (button->objectName().compare("cmdOk", Qt::CaseInsensitive) == 0) button->click();
                return true;
            }
    return false;
}

}  // namespace Testing
