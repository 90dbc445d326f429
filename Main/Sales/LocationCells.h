#pragma once
// The stock location of a document line held in two cells, its name as the user types or picks
// it and the code stored (the delivery, direct delivery and sales return grids): a typed or listed
// name finds its code, an unknown one leaves no code, and the picker fills both.

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace Toolkit {
class GridView;
}

namespace Sales {

// INV_Location_Code of the location of that name; nothing when none has it.
std::optional<int32_t> LocationCodeOf(const std::string& name);

class LocationCells {
public:
    LocationCells(Toolkit::GridView& view, int nameColumn, int codeColumn);

    // The name cell shows the lookup button while it is edited.
    void attachButton();
    // After the name was typed: the code of that name, or an empty code for a name no location
    // has. An emptied name leaves the code as it was.
    void nameEdited(int row);
    // The location picker (the stock locations as a tree); the chosen one into both cells. False
    // when nothing was chosen.
    bool pick(int row, QWidget& parent);
    // The line names no known location: its code is empty.
    bool lacksLocation(int row) const;
    // The line's name is a location's as the table stands now: its code is written again. False for
    // an empty name or one no location has (renamed or removed since it was picked).
    bool confirmName(int row);

private:
    Toolkit::GridView& view_;
    int nameColumn_;
    int codeColumn_;
};

}  // namespace Sales
