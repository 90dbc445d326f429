#include "Main/Masters/frmLocationLookup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Masters {

using namespace LocationColumn;

frmLocationLookup::frmLocationLookup(QWidget* parent)
    : QDialog(parent),
      flex_(new Toolkit::GridView(this)),
      tree_(flex_->grid(), [](const char* module, const char* procedure, const std::string& text) {
          Toolkit::ReportError(module, procedure, text);
      }) {
    setObjectName("frmLocationLookup");
    setWindowTitle("Location Lookup");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    flex_->setObjectName("FlexLocationStock");
    flex_->setGridLines(Toolkit::GridLines::None);
    cmdOk_ = new QPushButton("OK", this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    for (QPushButton* button : {cmdOk_, cmdCancel_}) button->setAutoDefault(false);
    // The expand-all switch the code works with; the user never sees it.
    chkExpand_ = new QCheckBox("Expand All", this);
    chkExpand_->setObjectName("chkExpand");
    chkExpand_->setChecked(true);
    chkExpand_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    auto* body = new QVBoxLayout(this);
    body->addWidget(flex_);
    body->addLayout(buttons);
    resize(360, 420);

    connect(cmdOk_, &QPushButton::clicked, this, &frmLocationLookup::Choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLocationLookup::reject);
    connect(chkExpand_, &QCheckBox::toggled, this, [this](bool on) { tree_.ExpandAll(on); });
    flex_->RowColChange = [this] { selectedRow_ = flex_->grid().currentRow(); };
    flex_->DblClick = [this] {
        if (selectedRow_ > 0) Choose();
    };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Choose();
    };

    tree_.InitControls();
    if (Toolkit::Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex_->setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
    tree_.ShowLocation();
    selectedRow_ = 0;
    Toolkit::SetStatusText(2, "");
}

void frmLocationLookup::setItemCode(const QString& itemCode) {
    const std::string code = itemCode.toStdString();
    if (code.empty()) return;
    chkExpand_->setChecked(true);
    tree_.setItemCode(code);
    {
        const QSignalBlocker quiet(chkExpand_);  // the tree collapsed itself already
        chkExpand_->setChecked(false);
    }
    // Callers set the item before the picker is shown: lay it out first, so the grid has its width.
    layout()->activate();
    GridModel::Grid& g = flex_->grid();
    g.setColumnWidth(Name, std::max(750, flex_->width() * 15 - 1000));
    g.setColumnWidth(Shown, 750);
}

void frmLocationLookup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    tree_.ExpandAll(chkExpand_->isChecked());
}

void frmLocationLookup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape rejects
}

void frmLocationLookup::Choose() {
    const GridModel::Grid& g = flex_->grid();
    if (g.rows() <= 1) {
        accept();
        return;
    }
    auto& globals = Toolkit::Program().Globals;
    globals.LookupSelected(true);
    const int row = selectedRow_ <= 0 || selectedRow_ >= g.rows() ? 1 : selectedRow_;
    globals.Result1 = g.text(row, Code);
    globals.Result2 = g.text(row, Name);
    globals.Result3 = g.text(row, Parent);
    globals.Result4 = g.text(row, Type);
    globals.Result5 = g.text(row, Own);
    tree_.clearItemCode();
    accept();
}

void frmLocationLookup::reject() {
    Toolkit::Program().Globals.LookupSelected(false);
    tree_.clearItemCode();
    QDialog::reject();
}

}  // namespace Masters
