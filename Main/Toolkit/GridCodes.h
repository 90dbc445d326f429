#pragma once
// The numeric codes stored grid layouts use for grid lines, user resizing, scroll bars, editing
// and alignment, translated once into the view's own settings.

#include <Qt>

#include "Platform/Grid/GridTypes.h"

namespace Toolkit {

enum class GridLines { None, Flat, Inset, Raised, Horizontal, Vertical };
enum class UserResizing { None, Columns, Rows, Both };

struct ScrollBars {
    bool horizontal = true;
    bool vertical = true;
};

// 0 none, 1 flat, 2 inset, 3 raised, 4-6 horizontal only, 7-9 vertical only; others flat.
GridLines GridLinesFromCode(int code);
// 0 none, 1 columns, 2 rows, 3 both, 4 rows (uniform), 5 both (uniform); others none.
UserResizing UserResizingFromCode(int code);
// 0 none, 1 horizontal, 2 vertical, 3 both; others both.
ScrollBars ScrollBarsFromCode(int code);
// 0 none, 1 keyboard, 2 keyboard and mouse; others none.
GridModel::EditMode EditModeFromCode(int code);
// 0-8 the nine positions, 9 general; others general.
GridModel::Alignment AlignmentFromCode(int code);

// The Qt alignment of a grid alignment; General puts numbers right and other texts left.
Qt::Alignment QtAlignment(GridModel::Alignment alignment, bool isNumber);

}  // namespace Toolkit
