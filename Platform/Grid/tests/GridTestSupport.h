#pragma once
// Helpers shared by the grid tests.

#include "Platform/Grid/Grid.h"

#include <string>
#include <vector>

namespace GridModel::Testing {

// Writes the rows of texts from row 0, column 0 on into a grid of just that size.
inline void fill(Grid& grid, const std::vector<std::vector<std::string>>& texts) {
    grid.setRows(static_cast<int>(texts.size()));
    grid.setColumns(texts.empty() ? 0 : static_cast<int>(texts.front().size()));
    for (size_t r = 0; r < texts.size(); ++r)
        for (size_t c = 0; c < texts[r].size(); ++c) grid.setText(static_cast<int>(r), static_cast<int>(c), texts[r][c]);
}

inline std::vector<std::string> column(const Grid& grid, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.rows(); ++r) texts.push_back(grid.text(r, col));
    return texts;
}

// Records every notification as one line of text, in order.
class RecordingObserver : public GridObserver {
public:
    std::vector<std::string> calls;

    void cellsChanged(const CellRange& c) override {
        add("cells " + std::to_string(c.row1) + "," + std::to_string(c.col1) + "-" + std::to_string(c.row2) + "," +
            std::to_string(c.col2));
    }
    void rowSettingsChanged(int first, int last) override { add("rowSettings", first, last); }
    void columnSettingsChanged(int first, int last) override { add("columnSettings", first, last); }
    void currentCellChanged(int row, int col) override { add("current", row, col); }
    void rowsAboutToBeInserted(int first, int count) override { add("aboutToInsert", first, count); }
    void rowsInserted(int first, int count) override { add("inserted", first, count); }
    void rowsAboutToBeRemoved(int first, int count) override { add("aboutToRemove", first, count); }
    void rowsRemoved(int first, int count) override { add("removed", first, count); }
    void aboutToReset() override { add("aboutToReset"); }
    void reset() override { add("reset"); }

private:
    void add(const std::string& call) { calls.push_back(call); }
    void add(const std::string& call, int a, int b) { add(call + " " + std::to_string(a) + "," + std::to_string(b)); }
};

}  // namespace GridModel::Testing
