/*
 * Turns stored layout codes into the view's settings and a grid alignment into Qt flags. The code
 * readers give unknown numbers a default instead of failing.
 */
#include "Main/Toolkit/GridCodes.h"

namespace Toolkit {

GridLines GridLinesFromCode(int code) {
    switch (code) {
        case 0: return GridLines::None;
        case 2: return GridLines::Inset;
        case 3: return GridLines::Raised;
        case 4: case 5: case 6: return GridLines::Horizontal;
        case 7: case 8: case 9: return GridLines::Vertical;
        default: return GridLines::Flat;
    }
}

UserResizing UserResizingFromCode(int code) {
    switch (code) {
        case 1: return UserResizing::Columns;
        // The uniform variants fold into the plain ones, so the uniform part of codes 4 and 5 is
        // not kept.
        case 2: case 4: return UserResizing::Rows;
        case 3: case 5: return UserResizing::Both;
        default: return UserResizing::None;
    }
}

ScrollBars ScrollBarsFromCode(int code) {
    switch (code) {
        case 0: return {false, false};
        case 1: return {true, false};
        case 2: return {false, true};
        default: return {true, true};
    }
}

GridModel::EditMode EditModeFromCode(int code) {
    switch (code) {
        case 1: return GridModel::EditMode::Keyboard;
        case 2: return GridModel::EditMode::KeyboardAndMouse;
        default: return GridModel::EditMode::None;
    }
}

GridModel::Alignment AlignmentFromCode(int code) {
    // The cast relies on the enumerators having the same values as the stored codes.
    return code >= 0 && code <= 9 ? static_cast<GridModel::Alignment>(code) : GridModel::Alignment::General;
}

Qt::Alignment QtAlignment(GridModel::Alignment alignment, bool isNumber) {
    using GridModel::Alignment;
    const int code = static_cast<int>(alignment);
    // General must leave here: its code 9 would give 9 / 3 = 3, past the end of the three-entry
    // table.
    if (alignment == Alignment::General) return (isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Codes run down each column of positions first: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1,
    // centred vertically.
    return horizontal[code / 3] | vertical[code % 3];
}

}  // namespace Toolkit
