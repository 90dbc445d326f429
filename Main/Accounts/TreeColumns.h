#pragma once
// The heading, width and alignment of each column of a tree grid, applied in one call.

#include <initializer_list>

#include "Platform/Grid/Grid.h"

namespace Accounts {

struct TreeColumn {
    const char* header = "";
    int width = 0;  // twips
    GridModel::Alignment alignment = GridModel::Alignment::LeftCentre;
    bool hidden = false;
};

// One heading row, no fixed column, the columns as listed; the grid keeps its data rows.
inline void LayOutColumns(GridModel::Grid& grid, std::initializer_list<TreeColumn> columns) {
    grid.setColumns(static_cast<int>(columns.size()));
    if (grid.rows() < 1) grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedColumns(0);
    int c = 0;
    for (const TreeColumn& column : columns) {
        grid.setText(0, c, column.header);
        grid.setColumnWidth(c, column.width);
        grid.setColumnAlignment(c, column.alignment);
        grid.setColumnHidden(c, column.hidden);
        ++c;
    }
}

// The nine columns of the chart window and the picker: name, identity, type, balance shown; identity,
// number, head number and delete flag hidden; the budget flag at width 0.
inline void LayOutNineColumnTree(GridModel::Grid& grid, int nameWidth) {
    using GridModel::Alignment;
    LayOutColumns(grid, {{"Account Name", nameWidth},
                         {"Account No", 1500},
                         {"Type", 800, Alignment::CentreCentre},
                         {"Balance", 1500, Alignment::RightCentre},
                         {.hidden = true},
                         {.hidden = true},
                         {.hidden = true},
                         {.hidden = true},
                         {}});
}

}  // namespace Accounts
