#pragma once
// Child windows of the main window's area: opening a form once, and the Window menu's
// arrangements.

#include <string_view>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace Toolkit {

class FormRegistry;

// The open child window of the form, or nullptr.
QMdiSubWindow* FindChildForm(const QMdiArea& area, std::string_view formName);

// The main window's area a child form stands in, or nullptr when it stands alone.
QMdiArea* AreaOfChildForm(const QWidget& form);

// Opens the form when it is not open. An open form that is not the active child is brought back
// to the normal state; the active child toggles: normal becomes minimised, minimised or
// maximised becomes normal. A form left normal comes to the front. Returns the form, or nullptr
// when it is not registered.
QWidget* ShowChildForm(QMdiArea& area, const FormRegistry& forms, std::string_view formName);

// Opens the form when it is not open, else makes it the active child. Returns the form, or
// nullptr when it is not registered.
QWidget* OpenChildForm(QMdiArea& area, const FormRegistry& forms, std::string_view formName);

// Opens a form of the registry beside the given one: as a child of the main window's area when
// the form stands in one, else as a window of its own; one that is open already comes forward.
// Nothing when it is not registered.
QWidget* OpenSiblingForm(QWidget& from, std::string_view formName);

// Marks a form whose child window has a title, the system menu, minimise and close, but no
// maximise button; the frame the area gives it follows. Other forms get the area's usual frame.
void WithoutMaximiseButton(QWidget& form);

// A dialog shown over another window, as the child windows are: wide enough for its caption, its
// toolbar's buttons and all its grids' columns, within the screen.
void FitDialogToContents(QWidget& dialog);

// Lines the minimised child windows up along the bottom edge.
void ArrangeIcons(QMdiArea& area);
// The child windows that are not minimised, one above the other (horizontal) or side by side.
void TileHorizontal(QMdiArea& area);
void TileVertical(QMdiArea& area);

}  // namespace Toolkit
