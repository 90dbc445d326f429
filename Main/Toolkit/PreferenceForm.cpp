/*
 * Gives preference forms their window, tabs and frames, and the bookkeeping around a save. A form
 * names its table through rememberShownRow, and shownRow then holds the row that a save is checked
 * against. A stored row ends in showSaved, a refused one in reportRefusedSave.
 */
#include "Main/Toolkit/PreferenceForm.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizePolicy>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/AccountRow.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/StatusTexts.h"

namespace Toolkit {
namespace {

// Rows that ask for the room they need: the window opens at their size, and scrolls only where
// the screen is smaller.
class RowsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The scroll bar's width is added even while the bar is hidden, so that its appearance does
    // not squeeze the rows. Rows of 400 x 600 with a 16 pixel bar and no frame ask for 416 x 600.
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace

PreferenceForm::PreferenceForm(const QString& objectName, const QString& caption, QWidget* parent)
    : DocumentForm(objectName, caption, parent), tabs_(new QTabWidget(this)) {
    declareActions({{FormAction::Save, "Save", "Set Defaults"}, {FormAction::Close, "Clos&e", "Close this Window"}});
    SetToolbarImages(toolbar(), 4);
    status_ = &AddStatusLabel(toolbar(), *this);
    onAction(FormAction::Save, [this] { SaveRecord(); });

    tabs_->setObjectName("SSTab1");
    addContent(*tabs_);
}

QWidget& PreferenceForm::addTab(const QString& caption) {
    auto* tab = new QWidget(tabs_);
    new QVBoxLayout(tab);
    tabs_->addTab(tab, caption);
    return *tab;
}

AccountRowsFrame& PreferenceForm::addAccountFrame(QWidget& tab) {
    // The rows scroll where the screen is too low for all of them, instead of being crushed.
    auto* rows = new RowsArea(&tab);
    rows->setWidgetResizable(true);
    rows->setFrameShape(QFrame::NoFrame);
    auto* frame = new AccountRowsFrame;
    // The area takes ownership here, which is why the frame is created without a parent.
    rows->setWidget(frame);
    tab.layout()->addWidget(rows);
    return *frame;
}

// The container must already have a layout. addTab and this method each give their widget one, so
// frames can be nested.
QGroupBox& PreferenceForm::addFrame(QWidget& container, const QString& caption) {
    auto* frame = new QGroupBox(caption, &container);
    new QVBoxLayout(frame);
    container.layout()->addWidget(frame);
    return *frame;
}

QCheckBox& PreferenceForm::addTickBox(QWidget& container, const QString& objectName, const QString& text) {
    auto* box = new QCheckBox(text, &container);
    box->setObjectName(objectName);
    container.layout()->addWidget(box);
    return *box;
}

void PreferenceForm::showSaved() {
    status_->setText("Saved");
    SetStatusText(2, "Saved");
    // Without a new reading the next save would hand over the row as it stood before this one, and
    // could be refused as another user's change. A form that never named a table skips this.
    if (!shownTable_.empty()) rememberShownRow(shownTable_);
    ReadSetupAgain();  // this copy's documents take the preferences just stored
}

void PreferenceForm::rememberShownRow(const std::string& table) {
    shownTable_ = table;
    const auto& globals = Program().Globals;
    shownRow_ = ReadShownRow(table, {{"Company_Prefix", globals.CompanyPrefix}, {"Branch_Prefix", globals.BranchPrefix}});
}

void PreferenceForm::reportRefusedSave(const std::string& module, const std::string& procedure,
                                       const std::string& errDesc) {
    // The match is on the exact text: a caller that adds words to errDesc sends the refusal to the
    // error list instead.
    if (errDesc == AMBSystem::kRowChangedByAnotherUser) {
        ShowInformation(errDesc);
    } else {
        ReportError(module, procedure, errDesc);
    }
}

void PreferenceForm::done(int result) {
    SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Toolkit
