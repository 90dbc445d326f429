// Finding and sorting rows of a Grid.

#include "Platform/Grid/Grid.h"

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

#include <algorithm>

namespace GridModel {

namespace {

bool lessIgnoringCase(std::string_view a, std::string_view b) { return Text::LCase(a) < Text::LCase(b); }

}  // namespace

// A negative fromRow starts at row 0; one past the last row gives -1.
int Grid::findRow(std::string_view text, int fromRow, int col, bool caseSensitive) const {
    checkColumn(col);
    for (int r = std::max(fromRow, 0); r < rows(); ++r) {
        const std::string& cell = cellAt(r, col).text;
        if (caseSensitive ? cell == text : Text::EqualsNoCase(cell, text)) return r;
    }
    return -1;
}

// Fixed rows get no special treatment: a range that includes row 0 sorts the caption row along
// with the data.
void Grid::sortRows(int firstRow, int lastRow, int col, SortOrder order) {
    checkRow(firstRow);
    checkRow(lastRow);
    checkColumn(col);
    if (firstRow > lastRow) std::swap(firstRow, lastRow);

    const ColumnType type = columnType(col);
    auto less = [&](const Row& a, const Row& b) {
        const std::string& x = a.cells[static_cast<size_t>(col)].text;
        const std::string& y = b.cells[static_cast<size_t>(col)].text;
        switch (type) {
        case ColumnType::Number: return Text::Val(x) < Text::Val(y);
        // false orders before true, so unticked rows come first when ascending.
        case ColumnType::Boolean: return readsAsTicked(x) < readsAsTicked(y);
        case ColumnType::Text: break;
        }
        return lessIgnoringCase(x, y);
    };
    // Whole Row objects move, so row data, height and outline settings travel with their cells.
    resetWith([&] {
        auto first = rows_.begin() + firstRow;
        // lastRow is inclusive, hence the + 1: rows 2 to 4 end at position 5.
        auto last = rows_.begin() + lastRow + 1;
        // Descending swaps the arguments rather than reversing the result, so rows with equal keys
        // keep their earlier order either way.
        if (order == SortOrder::Ascending)
            std::stable_sort(first, last, less);
        else
            std::stable_sort(first, last, [&](const Row& a, const Row& b) { return less(b, a); });
    });
}

}  // namespace GridModel
