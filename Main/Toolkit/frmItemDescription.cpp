/*
 * Edits one item's description in a fixed-size dialog and moves the text between the box and the
 * item's Item_Master row. Showing the window triggers the read, the toolbar's save button triggers
 * the write, and done() copies the box into the program state. Each database step opens its own
 * connection and shows its own failure, so the dialog stays usable after one.
 */
#include "Main/Toolkit/frmItemDescription.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

namespace {

void showFailure(const std::exception& failure) {
    Prompt::message(failure.what(), Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

std::unique_ptr<Db::Connection> openDatabase() { return Db::Connection::open(Program().Globals.ConnectionString); }

constexpr const char* kRead = "SELECT Description FROM Item_Master WHERE Item_Code = ?";

}  // namespace

frmItemDescription::frmItemDescription(QWidget* parent) : QDialog(parent) {
    setObjectName("frmItemDescription");
    setWindowTitle("Item Description");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tBar = new FormToolbar(this);
    // Gaps count as toolbar positions too: gap 1, Save 2, gap 3, Cancel 4, gap 5, Close 6. That is
    // why kSave, kCancel and kClose are even; adding or removing a gap shifts them.
    tBar->addGap();
    tBar->addButton("&Save", "Edit this Location");
    tBar->addGap();
    tBar->addButton("Cancel", "Cancel this Transaction");
    tBar->addGap();
    tBar->addButton("Clos&e", "Close this Window");
    lblStatus = &AddStatusLabel(*tBar, *tBar);
    SetToolbarImages(*tBar, 4);
    tBar->ButtonClick = [this](int index) {
        if (index == kSave) SaveDescription();
        else if (index == kClose) close();
        // Cancel does nothing.
    };

    auto* frame = new QGroupBox("Item Description", this);
    txtDescription = new QPlainTextEdit(frame);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(frame))->addWidget(txtDescription);
    SetMaxLength(*txtDescription, kMaxLength);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(tBar);
    layout->addWidget(frame);
    resize(420, 220);
    setFixedSize(size());
}

void frmItemDescription::LoadDescription() {
    try {
        const Db::Recordset rows = openDatabase()->query(kRead, {ItemCode});
        // An item code without a row leaves the box as it is, which is empty in a dialog just
        // opened.
        if (!rows.empty()) txtDescription->setPlainText(QString::fromStdString(rows["Description"].toString()));
    } catch (const std::exception& failure) {
        showFailure(failure);
    }
}

void frmItemDescription::SaveDescription() {
    try {
        auto db = openDatabase();
        // An update that matches no row raises no error, so the row is looked up first; otherwise
        // "Saved" would show for an item that does not exist.
        if (db->query(kRead, {ItemCode}).empty()) return;
        const std::string text = Text::Trim(txtDescription->toPlainText().toStdString());
        db->execute("UPDATE Item_Master SET Description = ? WHERE Item_Code = ?", {text, ItemCode});
        lblStatus->setText("Saved");
    } catch (const std::exception& failure) {
        showFailure(failure);
    }
}

void frmItemDescription::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Read when the window opens; the editor is modal, so nothing else can change the row meanwhile.
    LoadDescription();
}

void frmItemDescription::done(int result) {
    // Closing the window and Esc both arrive here through reject(). The text is stored before the
    // base call, because that call hides the dialog and lets the caller go on.
    Program().Globals.ItemDescription = txtDescription->toPlainText().toStdString();
    QDialog::done(result);
}

}  // namespace Toolkit
