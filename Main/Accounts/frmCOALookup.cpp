/*
 * Loads the branch's chart of accounts into the picker's tree and passes the chosen row to the
 * caller through the Result fields of Globals. The constructor empties those fields before
 * loading, and handBack fills them from the row. An event filter on the grid's viewport refits the
 * name column at each resize.
 */
#include "Main/Accounts/frmCOALookup.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include <algorithm>

#include "Main/Accounts/TreeColumns.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

// The tree is constructed from variant_, so that member must stay declared before tree_.
frmCOALookup::frmCOALookup(QWidget* parent)
    : TreePicker("frmCOALookup", "Account Lookup", "Flex", parent), tree_(flex().grid(), variant_) {
    flex().AfterEdit = [this](int, int) { flex().grid().setEditMode(GridModel::EditMode::None); };

    // Every failure of the opening is passed over: the window opens with what it could load.
    auto& globals = Toolkit::Program().Globals;
    // Cleared before anything can fail, so that a cancelled lookup does not leave an earlier pick
    // behind.
    globals.LookupSelected(false);
    globals.Result1 = globals.Result2 = globals.Result3 = globals.Result4 = "";
    InitControls();
    try {
        tree_.ShowChartOfAccounts(globals.BranchPrefix);
    } catch (...) {
    }
    forgetSelection();
    flex().grid().setColumnWidth(0, 3000);
    flex().viewport()->installEventFilter(this);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // On an available area of 1920 by 1000 the dialog opens at 1536 by 800, its maximum, and
        // shrinks to 768 by 400 at least.
        const QSize area = screen->availableGeometry().size();
        setMinimumSize(area * 0.4);
        setMaximumSize(area * 0.8);
        resize(area * 0.8);
    }
}

void frmCOALookup::InitControls() {
    GridModel::Grid& g = flex().grid();
    g.setRows(1);
    LayOutNineColumnTree(g, 4500);
    if (Toolkit::Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex().setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
}

bool frmCOALookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flex().viewport() && event->type() == QEvent::Resize) fitNames();
    return TreePicker::eventFilter(watched, event);
}

// Columns are measured in pixels but set in twips. At 15 twips to the pixel, a viewport of 800
// with 500 taken leaves 4500 - 50 = 4450; with 760 taken, 550 is raised to 1000.
void frmCOALookup::fitNames() {
    Toolkit::GridView& view = flex();
    int others = 0;
    for (int c = 1; c < view.grid().columns(); ++c)
        if (!view.isColumnHidden(c)) others += view.columnWidth(c);
    constexpr int kLeast = 1000;  // twips
    const int spare = Toolkit::PixelsToTwips(view.viewport()->width() - others) - 50;
    view.grid().setColumnWidth(0, std::max(kLeast, spare));
}

void frmCOALookup::handBack(const GridModel::Grid& g, int row) {
    auto& globals = Toolkit::Program().Globals;
    globals.Result1 = g.text(row, 4);
    globals.Result2 = g.text(row, 5);
    globals.Result3 = g.text(row, 0);
    // Trimmed because the account card compares this value with exactly "Debit".
    globals.Result4 = Text::Trim(g.text(row, 2));
}

}  // namespace Accounts
