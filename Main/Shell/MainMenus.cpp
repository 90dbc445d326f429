/*
 * Builds the fixed menu bar and carries out its Edit commands. BuildMainMenus calls one helper per
 * menu, and the helpers create their entries through item, or through formItem when a registered
 * form is to be opened. The entries hold copies of the MenuCommands callbacks, so a click goes
 * straight back to the main window. The Edit and Window menus work on the child area instead, and
 * the Window menu is refilled each time it opens. The area must outlive the menus, because their
 * actions refer to it.
 */
#include "Main/Shell/MainMenus.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"

using Toolkit::ArrangeIcons;
using Toolkit::Forms;
using Toolkit::TileHorizontal;
using Toolkit::TileVertical;

namespace Shell {

namespace {

// The command is copied into the connection, so the caller's function object may go away. An empty
// command gives an entry that does nothing when clicked. The menu is the receiver and owns the
// action, so the connection ends with either of them.
QAction* item(QMenu& menu, const char* caption, const std::function<void()>& command, const char* shortcut = nullptr) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    if (shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    QObject::connect(action, &QAction::triggered, &menu, [command] {
        if (command) command();
    });
    return action;
}

QAction* formItem(QMenu& menu, const char* caption, const std::string& formName,
                  const std::function<void(const std::string&)>& open) {
    // Here open must be set: the empty check in item sees this wrapping lambda, which is never
    // empty, and not open itself.
    QAction* action = item(menu, caption, [open, formName] { open(formName); });
    // Decided once, while the menu is built. Forms have to be registered before BuildMainMenus
    // runs, or their entries stay disabled.
    action->setEnabled(Forms().contains(formName));
    return action;
}

void addFileMenu(QMenuBar& bar, const MenuCommands& c) {
    QMenu* file = bar.addMenu("&File");
    file->setObjectName("mnuFlie");
    formItem(*file, "&Company Setup", "frmCompanySetup", c.openForm);
    file->addSeparator();
    item(*file, "E&xit", c.exit);
}

void addEditMenu(QMenuBar& bar, QMdiArea& area) {
    QMenu* edit = bar.addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    // Makes one callback per command. The command is held by value and the area by reference to
    // the object itself, so nothing points to this function's locals after it returns.
    auto run = [&area](EditCommand command) { return [&area, command] { RunEditCommand(area, command); }; };
    item(*edit, "Undo", run(EditCommand::Undo), "Ctrl+Z");
    item(*edit, "Redo", run(EditCommand::Redo));
    edit->addSeparator();
    item(*edit, "Cut", run(EditCommand::Cut), "Ctrl+X");
    item(*edit, "Copy", run(EditCommand::Copy), "Ctrl+C");
    item(*edit, "Paste", run(EditCommand::Paste), "Ctrl+V");
}

// Besides filling the menu, returns pointers to the entries that are changed later: the main
// window rewrites the two tax captions and sets the visibility of submenu items. The pointers own
// nothing; the menus do.
MainMenuItems addOptionsMenu(QMenuBar& bar, const MenuCommands& c) {
    MainMenuItems items;
    QMenu* options = bar.addMenu("&Options");
    options->setObjectName("mnuOption");
    items.options = options;
    QAction* checkList = item(*options, "&Setup CheckList", c.openSetupCheckList);
    // Done by hand because this entry's callback takes no form name and so cannot go through
    // formItem.
    checkList->setEnabled(Forms().contains("FrmInitialSetup"));

    QMenu* year = options->addMenu("&Financial Year");
    formItem(*year, "&Setup", "frmFinancialYear", c.openForm);

    QMenu* preferences = options->addMenu("Pre&ferences");
    formItem(*preferences, "&Accounts", "frmAccountPreferences", c.openForm);
    formItem(*preferences, "&Purchase", "frmPurchasePreferences", c.openForm);
    formItem(*preferences, "&Sales", "frmSalesPreferences", c.openForm);
    formItem(*preferences, "&Inventory", "frmInventoryPreferences", c.openForm);
    formItem(*preferences, "Spell &Check and Theaurus", "FrmSpellCheckOptions", c.openForm);

    formItem(*options, "&Serial &Number", "frmSerialNumber", c.openForm);
    options->addSeparator();

    QMenu* general = options->addMenu("&General");
    general->setObjectName("mnuSubGeneral");
    items.general = general;
    items.taxAuthorities = formItem(*general, "Tax &Authorities", "frmAuthorities", c.openForm);
    items.taxCodes = formItem(*general, "Tax &Codes", "frmTaxCodes", c.openForm);
    formItem(*general, "C&redit Card", "frmCreditCards", c.openForm);
    formItem(*general, "C&ountry", "frmCountryMaster", c.openForm);

    QMenu* accounts = options->addMenu("&Accounts");
    formItem(*accounts, "&Voucher Type", "frmVoucherType", c.openForm);
    return items;
}

void addUtilityMenu(QMenuBar& bar, const MenuCommands& c) {
    QMenu* utility = bar.addMenu("&Utility");
    utility->setObjectName("mnuUtility");
    formItem(*utility, "&To Do List", "frmToDoList", c.openForm);
    formItem(*utility, "Change &Master Codes", "frmChangeMasterCodes", c.openForm);
    // Uses openModal, unlike the other entries of this menu, so the form blocks the rest of the
    // program while it is open.
    formItem(*utility, "&Change Password", "frmChangePassword", c.openModal);
    formItem(*utility, "&Year End Process", "frmYearEnd", c.openForm);
}

// The arrangements, then one item per open child window.
void addWindowMenu(QMenuBar& bar, QMdiArea& area) {
    QMenu* window = bar.addMenu("&Window");
    window->setObjectName("mnuWindow");
    // Refilling on opening keeps titles, the check mark and the list in step with the windows. It
    // also drops entries for windows that have since been deleted, whose captured pointers would
    // no longer be valid.
    QObject::connect(window, &QMenu::aboutToShow, window, [window, &area] {
        window->clear();
        item(*window, "&Cascade", [&area] { area.cascadeSubWindows(); });
        item(*window, "Tile &Horizontal", [&area] { TileHorizontal(area); });
        item(*window, "Tile &Vertical", [&area] { TileVertical(area); });
        item(*window, "&Arrange Icons", [&area] { ArrangeIcons(area); });
        const auto children = area.subWindowList();
        if (!children.isEmpty()) window->addSeparator();
        for (QMdiSubWindow* child : children) {
            QAction* action = window->addAction(child->windowTitle());
            action->setCheckable(true);
            // At most one entry is ticked, and none when the area has no active window.
            action->setChecked(child == area.activeSubWindow());
            QObject::connect(action, &QAction::triggered, &area, [&area, child] { area.setActiveSubWindow(child); });
        }
    });
}

void addHelpMenu(QMenuBar& bar, const MenuCommands& c) {
    QMenu* help = bar.addMenu("&Help");
    help->setObjectName("mnuHlp");
    // The three help entries share one callback and open the same page.
    item(*help, "&Contents", c.help);
    item(*help, "&Index", c.help);
    item(*help, "&Search ...", c.help);
    help->addSeparator();
    formItem(*help, "Update Service", "frmCheckforUpdates", c.openModal);
    formItem(*help, "Updater Options", "frmUpdateOptions", c.openForm);
    help->addSeparator();
    item(*help, "&About", c.about);
}

}  // namespace

MainMenuItems BuildMainMenus(QMenuBar& bar, QMdiArea& area, const MenuCommands& commands) {
    // The order of these calls is the order of the menus on the bar.
    addFileMenu(bar, commands);
    addEditMenu(bar, area);
    MainMenuItems items = addOptionsMenu(bar, commands);
    addUtilityMenu(bar, commands);
    addWindowMenu(bar, area);
    addHelpMenu(bar, commands);
    return items;
}

void RunEditCommand(QMdiArea& area, EditCommand command) {
    QMdiSubWindow* child = area.activeSubWindow();
    // Asks the child window for its own focus widget, which it remembers even while the open menu
    // holds the keyboard focus. Without an active child this is null, and the casts below then
    // match nothing.
    QWidget* focused = child ? child->focusWidget() : nullptr;
    // A combo box that is not editable has no line edit, so focused becomes null and the command
    // does nothing.
    if (auto* combo = qobject_cast<QComboBox*>(focused)) focused = combo->lineEdit();
    // Generic because the three text classes offer the same five calls but share no base class
    // that declares them.
    auto run = [command](auto* text) {
        switch (command) {
            case EditCommand::Undo: text->undo(); break;
            case EditCommand::Redo: text->redo(); break;
            case EditCommand::Cut: text->cut(); break;
            case EditCommand::Copy: text->copy(); break;
            case EditCommand::Paste: text->paste(); break;
        }
    };
    if (auto* line = qobject_cast<QLineEdit*>(focused)) run(line);
    else if (auto* text = qobject_cast<QTextEdit*>(focused)) run(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) run(plain);
}

}  // namespace Shell
