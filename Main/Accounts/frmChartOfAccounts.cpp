/*
 * Shows the branch's chart of accounts as a tree in its own window, loaded once during
 * construction. The grid is laid out first, then filled, and the window's width is taken from the
 * result. A double click folds or unfolds the current row.
 */
#include "Main/Accounts/frmChartOfAccounts.h"

#include "Main/Toolkit/FormProcedures.h"
#include "Main/Accounts/TreeColumns.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/Twips.h"

namespace Accounts {

namespace {

// In twips, like the grid's width; both are converted when the window is sized.
constexpr int kDesignHeight = 7125;

}  // namespace

// Row 0 and rows out of range are ignored. Only a node that is already collapsed is opened; for
// every other row the call asks for collapsing.
void ToggleCurrentNode(GridModel::Grid& grid) {
    const int row = grid.currentRow();
    if (row <= 0 || row >= grid.rows()) return;
    grid.setCollapsed(row, !(grid.isNode(row) && grid.isCollapsed(row)));
}

frmChartOfAccounts::frmChartOfAccounts(QWidget* parent)
    : ChildDialog(parent), flex_(new Toolkit::GridView(this)), tree_(flex_->grid(), variant_) {
    setObjectName("frmChartOfAccounts");
    setWindowTitle("Chart Of Accounts");
    flex_->setObjectName("Flex");
    flex_->DblClick = [this] { ToggleCurrentNode(flex_->grid()); };
    // Nothing typed is kept: the first finished edit ends editing for good.
    flex_->AfterEdit = [this](int, int) { flex_->grid().setEditMode(GridModel::EditMode::None); };

    flex_->grid().clear();
    InitControls();
    tree_.ShowChartOfAccounts(Toolkit::Program().Globals.BranchPrefix);
    // Must follow InitControls, since the window's width is derived from the grid's.
    resize(Toolkit::TwipsToPixels(flex_->widthTwips() + 250), Toolkit::TwipsToPixels(kDesignHeight));
    Toolkit::SetFormPosition(*this);
}

void frmChartOfAccounts::InitControls() {
    GridModel::Grid& g = flex_->grid();
    g.setRows(1);
    LayOutNineColumnTree(g, 5000);
    flex_->setGridLines(Toolkit::GridLines::Flat);
    flex_->setLeftTwips(75);
    if (Toolkit::Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex_->setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
}

void frmChartOfAccounts::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Toolkit::ResizeFlex(*this, false, true, 0);
}

}  // namespace Accounts
