#pragma once
// What child forms call to take their place and shape: the cascade inside the main window, a grid
// fitted to its form, and the toolbar's pictures by the form's layout number.

class QPlainTextEdit;
class QTableView;
class QWidget;

namespace Toolkit {

class FormToolbar;

// Places a child form 150 twips right of and 350 twips below the active child window, or at the
// top-left corner when the background is the active child. False, with the form at 0, 0, when
// there is no active child to follow.
bool SetFormPosition(QWidget& form);

// Fits the form's grid (named "Flex") below its toolbar ("tBar", when it has one) and, when asked,
// to the form's width with the given column taking what the others leave (at least 1000 twips).
// A grid left lower than 3000 twips is made 1000 high.
void ResizeFlex(QWidget& form, bool hasToolbar, bool fitColumns, int stretchColumn);

// The width the grid needs to show all its columns: theirs, its row captions, its frame and its
// vertical scroll bar (lines typed later may bring it).
int WidthForColumns(const QTableView& grid);

// Gives the toolbar the picture lists and the flat style, and its buttons the pictures of the
// layout (1-19); any other layout sets no button picture.
void SetToolbarImages(FormToolbar& toolbar, int layout);

// Holds a multi-line box to at most that many characters, as a one-line box's MaxLength does:
// whatever is typed or pasted beyond them is cut off.
void SetMaxLength(QPlainTextEdit& box, int maxLength);

}  // namespace Toolkit
