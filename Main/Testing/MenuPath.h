#pragma once
// An entry of a main window's menus found as the user finds it: by the captions on the way to it.

#include <initializer_list>
#include <string_view>

class QAction;
class QMenuBar;
class QToolBar;

namespace Testing {

// The entry at the end of a path of captions, from the menu bar's menus or the toolbar's buttons
// that open a menu ("Options", "General", "Tax Authorities"; the first caption names the button);
// "&" and outer blanks are not compared. Null when there is none.
QAction* MenuEntry(QMenuBar& menus, QToolBar& toolbar, std::initializer_list<std::string_view> path);

}  // namespace Testing
