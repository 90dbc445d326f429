/*
 * Lets the user pick a stock location from a tree and hands the chosen row back through five
 * program-wide results. The constructor fills the tree; a caller may then narrow it to an item
 * before showing it. A hidden check box remembers whether the tree is to open expanded or
 * collapsed.
 */
#include "Main/Masters/frmLocationLookup.h"

#include <QCheckBox>
#include <QLayout>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Masters {

using namespace LocationColumn;

frmLocationLookup::frmLocationLookup(QWidget* parent)
    : TreePicker("frmLocationLookup", "Location Lookup", "FlexLocationStock", parent),
      tree_(flex().grid(), [](const char* module, const char* procedure, const std::string& text) {
          Toolkit::ReportError(module, procedure, text);
      }) {
    flex().setGridLines(Toolkit::GridLines::None);
    // The expand-all switch the code works with; the user never sees it.
    chkExpand_ = new QCheckBox("Expand All", this);
    chkExpand_->setObjectName("chkExpand");
    chkExpand_->setChecked(true);
    chkExpand_->hide();
    resize(360, 420);
    // Connected after the box is first checked, so that change does not expand a tree that has not
    // been set up yet.
    connect(chkExpand_, &QCheckBox::toggled, this, [this](bool on) { tree_.ExpandAll(on); });

    tree_.InitControls();
    if (Toolkit::Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex().setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
    tree_.ShowLocation();
    forgetSelection();
    Toolkit::SetStatusText(2, "");
}

void frmLocationLookup::setItemCode(const QString& itemCode) {
    const std::string code = itemCode.toStdString();
    // Without an item the box stays checked and the tree opens expanded.
    if (code.empty()) return;
    chkExpand_->setChecked(true);
    tree_.setItemCode(code);
    {
        const QSignalBlocker quiet(chkExpand_);  // the tree collapsed itself already
        chkExpand_->setChecked(false);
    }
    // Callers set the item before the picker is shown: lay it out first, so the grid has its width.
    layout()->activate();
    GridModel::Grid& g = flex().grid();
    // Widths are in twips, 15 to a pixel. A grid 340 pixels wide gives 5100 - 1000 = 4100; one of
    // 116 pixels or less falls back to 750.
    g.setColumnWidth(Name, std::max(750, flex().width() * 15 - 1000));
    g.setColumnWidth(Shown, 750);
}

void frmLocationLookup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Applies the remembered state at each showing, so a tree collapsed for an item stays
    // collapsed.
    tree_.ExpandAll(chkExpand_->isChecked());
}

int frmLocationLookup::rowToHandBack() const {
    const int rows = flex().grid().rows();
    if (rows <= 1) return -1;
    // Row 0 is never handed back. With 5 rows, a selection of 4 is kept, while 0 or 5 gives row 1.
    return selectedRow() <= 0 || selectedRow() >= rows ? 1 : selectedRow();
}

void frmLocationLookup::handBack(const GridModel::Grid& g, int row) {
    // The next hand-back overwrites these results, so a caller must read them first.
    auto& globals = Toolkit::Program().Globals;
    globals.Result1 = g.text(row, Code);
    globals.Result2 = g.text(row, Name);
    globals.Result3 = g.text(row, Parent);
    globals.Result4 = g.text(row, Type);
    globals.Result5 = g.text(row, Own);
}

}  // namespace Masters
