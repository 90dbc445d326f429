#include "Main/Accounts/frmCOALookup.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Main/Accounts/TreeColumns.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

frmCOALookup::frmCOALookup(QWidget* parent)
    : QDialog(parent), flex_(new Toolkit::GridView(this)), tree_(flex_->grid(), variant_) {
    setObjectName("frmCOALookup");
    setWindowTitle("Account Lookup");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    flex_->setObjectName("Flex");
    auto* footer = new QFrame(this);
    footer->setObjectName("fraFooter");
    cmdOk_ = new QPushButton("OK", footer);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("Cancel", footer);
    cmdCancel_->setObjectName("cmdCancel");
    cmdOk_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(footer);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* body = new QVBoxLayout(this);
    body->addWidget(flex_);
    body->addWidget(footer);

    connect(cmdOk_, &QPushButton::clicked, this, &frmCOALookup::Choose);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        Toolkit::Program().Globals.LookupSelected(false);
        reject();
    });
    flex_->DblClick = [this] { Choose(); };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) { keyDown(key); };
    flex_->RowColChange = [this] { selectedRow_ = flex_->grid().currentRow(); };
    flex_->AfterEdit = [this](int, int) { flex_->grid().setEditMode(GridModel::EditMode::None); };

    // Every failure of the opening is passed over: the window opens with what it could load.
    auto& globals = Toolkit::Program().Globals;
    globals.LookupSelected(false);
    globals.Result1 = globals.Result2 = globals.Result3 = globals.Result4 = "";
    InitControls();
    try {
        tree_.ShowChartOfAccounts(globals.BranchPrefix);
    } catch (...) {
    }
    selectedRow_ = 0;
    flex_->grid().setColumnWidth(0, 3000);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize area = screen->availableGeometry().size();
        setMinimumSize(area * 0.4);
        setMaximumSize(area * 0.8);
        resize(area * 0.8);
    }
}

void frmCOALookup::InitControls() {
    GridModel::Grid& g = flex_->grid();
    g.setRows(1);
    LayOutNineColumnTree(g, 4500);
    if (Toolkit::Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex_->setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
}

void frmCOALookup::Choose() {
    auto& globals = Toolkit::Program().Globals;
    const GridModel::Grid& g = flex_->grid();
    if (selectedRow_ <= 0 || selectedRow_ >= g.rows()) {
        globals.LookupSelected(false);
    } else {
        globals.LookupSelected(true);
        globals.Result1 = g.text(selectedRow_, 4);
        globals.Result2 = g.text(selectedRow_, 5);
        globals.Result3 = g.text(selectedRow_, 0);
        globals.Result4 = Text::Trim(g.text(selectedRow_, 2));
    }
    accept();
}

void frmCOALookup::keyDown(int& key) {
    if (flex_->grid().currentRow() <= 0) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        Choose();
    }
}

}  // namespace Accounts
