#pragma once
// The main window's fixed menus: File, Edit, Options, Utility, Window and Help. They open their
// forms directly (no right number, no preference check); an item whose form is not built yet is
// shown disabled.

#include <functional>
#include <string>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace Shell {

struct MenuCommands {
    std::function<void(const std::string& formName)> openForm;   // a child window, without waiting
    std::function<void(const std::string& formName)> openModal;  // a dialog that must be closed first
    std::function<void()> openSetupCheckList;
    std::function<void()> exit;
    std::function<void()> help;
    std::function<void()> about;
};

struct MainMenuItems {
    QMenu* options = nullptr;
    QMenu* general = nullptr;           // Options > General
    QAction* taxAuthorities = nullptr;  // its first item, captioned from the sales preferences
    QAction* taxCodes = nullptr;        // its second item
};

MainMenuItems BuildMainMenus(QMenuBar& bar, QMdiArea& area, const MenuCommands& commands);

// The Edit commands on the focused text or combo box of the active child window; anything else
// is left alone.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste };
void RunEditCommand(QMdiArea& area, EditCommand command);

}  // namespace Shell
