#include "Main/Masters/frmVoucherType.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/NextKey.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DateTime.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::FormAction;

constexpr const char* kVoucherRight = "505";  // Rights_No is text

// The rows of the current company and branch, of any document type.
bool branchRowExists(Db::Connection& db, const std::string& column, const std::string& value) {
    const auto& g = Toolkit::Program().Globals;
    return !db.query("SELECT 1 FROM Document_Prefix WHERE Company_Prefix = ? AND Branch_Prefix = ? AND " + column +
                         " = ?",
                     {g.CompanyPrefix, g.BranchPrefix, value})
                .empty();
}

}  // namespace

frmVoucherType::frmVoucherType(QWidget* parent)
    : DocumentForm("frmVoucherType", "Voucher Type", parent),
      cboVoucher_(addField<Toolkit::CodeNameField>("cboVoucher", "Type", Toolkit::VoucherTypeList())),
      txtPrefix_(addField<Toolkit::TextField>("txtPrefix", "Prefix", Toolkit::TextField::Options{.maxLength = 3})),
      lblStatus_(Toolkit::AddStatusLabel(toolbar(), *this)) {
    toolbar().setObjectName("tBar");
    declareActions({{FormAction::New, "&New", "Create a New Voucher Type"},
                    {FormAction::Save, "&Save", "Save this Voucher Type"},
                    {FormAction::Delete, "&Delete", "Delete this Voucher Type"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    captionSaveByState("&Save", "&Update");
    Toolkit::SetToolbarImages(toolbar(), 5);
    cboVoucher_.setEditable(true);
    cboVoucher_.names().setToolTip("Select the Voucher");
    cboVoucher_.codes().setObjectName("cboVoucherPrefix");
    cboVoucher_.droppingDown = [this] {
        cboVoucher_.fill(true);
        if (cboVoucher_.names().currentIndex() >= 0) showSelected();
    };
    cboVoucher_.picked = [this] { showSelected(); };
    connect(cboVoucher_.names().lineEdit(), &QLineEdit::textChanged, this, [this] { nameEdited(); });
    // Letters only, in capitals once the box is left.
    QLineEdit& prefix = txtPrefix_.box();
    prefix.setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), &prefix));
    connect(&prefix, &QLineEdit::editingFinished, this, [&prefix] { prefix.setText(prefix.text().toUpper()); });
    onAction(FormAction::New, [this] { clearAll(); });
    onAction(FormAction::Save, [this] { save(); });
    onAction(FormAction::Delete, [this] {
        // A type not stored yet: Delete only clears the form, so a prefix left in the hidden list
        // of an earlier pick can never be deleted by it.
        if (isNew()) return clearAll();
        if (!deleteRecord()) return;
        clearAll();
        lblStatus_.setText("Deleted");
    });
    allowDeleteWhenNew();
    Toolkit::SetFormPosition(*this);
    clearAll();
}

bool frmVoucherType::isNew() const { return state() == Toolkit::DocumentState::New; }

void frmVoucherType::clearAll() {
    cboVoucher_.setTypedName({});
    txtPrefix_.clear();
    lblStatus_.clear();
    loadedTypeName_.clear();
    shownRow_ = {};
    txtPrefix_.box().setEnabled(true);
    setState(Toolkit::DocumentState::New);
    setChanged(false);
}

// Only the name: the row's number counters move with every voucher numbered under the type.
void frmVoucherType::rememberShownRow() {
    const auto& g = Toolkit::Program().Globals;
    shownRow_ = Toolkit::ReadShownRow(
        "Document_Prefix",
        {{"Company_Prefix", g.CompanyPrefix}, {"Branch_Prefix", g.BranchPrefix},
         {"Document_Prefix", Text::UCase(txtPrefix_.trimmedText())}},
        {"Document_Name"});
}

void frmVoucherType::showSelected() {
    loadedTypeName_ = Text::Trim(cboVoucher_.name());
    txtPrefix_.setText(cboVoucher_.code());
    txtPrefix_.box().setEnabled(false);
    rememberShownRow();
    lblStatus_.setText("Saved");
    setState(Toolkit::DocumentState::Saved);
}

void frmVoucherType::nameEdited() {
    if (!cboVoucher_.typedName().empty()) return;
    txtPrefix_.clear();
    loadedTypeName_.clear();
    txtPrefix_.box().setEnabled(true);
    setState(Toolkit::DocumentState::New);
}

void frmVoucherType::save() {
    if (cboVoucher_.typedName().empty()) {
        Toolkit::Tell("Voucher Type Should not be empty", Prompt::Icon::None);
        cboVoucher_.focusAndSelect();
        return;
    }
    if (QString::fromStdString(txtPrefix_.trimmedText()).size() < 3) {
        Toolkit::Tell("Enter the Prefix in length of 3 characters.", Prompt::Icon::None);
        txtPrefix_.focusAndSelect();
        return;
    }
    Toolkit::SetStatusText(1, "Saving ...");
    const bool creating = isNew();
    if (!runSave("Toolbar Button Click", [&](Toolkit::SaveContext& context) { return voucher(context.db, creating); })) {
        Toolkit::SetStatusText(1, creating ? "New Record" : "Saved");
        return;
    }
    txtPrefix_.box().setEnabled(false);
    loadedTypeName_ = Text::Trim(cboVoucher_.typedName());
    rememberShownRow();
    lblStatus_.setText("Saved");
    setState(Toolkit::DocumentState::Saved);
}

bool frmVoucherType::voucher(Db::Connection& db, bool creating) {
    const auto& g = Toolkit::Program().Globals;
    const std::string name = Text::Trim(cboVoucher_.typedName());
    const std::string stored = Text::ReplaceQuotes(name, true);
    const std::string prefix = Text::UCase(txtPrefix_.trimmedText());
    // Held until the commit, so a prefix or name found free stays free.
    Toolkit::LockTableForWriting(db, "Document_Prefix");
    if (!creating) shownRow_.requireUnchanged(db);
    if (creating && branchRowExists(db, "Document_Prefix", prefix)) {
        Toolkit::Tell("Voucher Prefix is already exists!", Prompt::Icon::Information);
        return false;
    }
    const bool sameName = !creating && Text::UCase(name) == Text::UCase(loadedTypeName_);
    if (!sameName && branchRowExists(db, "Document_Name", stored)) {
        Toolkit::Tell("Voucher Type is already exists!", Prompt::Icon::Information);
        return false;
    }
    if (!creating)
        return db.execute("UPDATE Document_Prefix SET Document_Name = ? WHERE Company_Prefix = ? AND Branch_Prefix = ? "
                          "AND Document_Prefix = ?",
                          {stored, g.CompanyPrefix, g.BranchPrefix, prefix}) > 0;
    db.execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, "
               "Document_Type, Rights_No, Document_Next_No, Display_Flag, Auto_Generation_Flag, "
               "Last_Update) VALUES (?, ?, ?, ?, 'Voucher', ?, 1001, 1, 1, ?)",
               {g.CompanyPrefix, g.BranchPrefix, prefix, stored, std::string(kVoucherRight), Text::DateTime::now()});
    return true;
}

bool frmVoucherType::deleteRecord() {
    const auto& g = Toolkit::Program().Globals;
    const std::string prefix = Text::UCase(Text::Trim(cboVoucher_.codes().currentText().toStdString()));
    const bool deleted = runSave("Delete Record", [&](Toolkit::SaveContext& context) {
        if (Toolkit::DocumentsHold(context.db, "Voucher_Master", "Document_Prefix", prefix)) {
            Toolkit::Tell("Cannot delete due to existing transactions", Prompt::Icon::Information);
            return false;
        }
        if (Prompt::message("Are you sure you want to delete this record ?", Toolkit::Program().ProductTitle,
                            Prompt::Buttons::YesNo, Prompt::Icon::Question,
                            Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
            return false;
        // Only this company's and branch's voucher type: other rows may carry the same prefix.
        if (context.db.execute("DELETE FROM Document_Prefix WHERE Company_Prefix = ? AND Branch_Prefix = ? AND "
                               "Document_Type = 'Voucher' AND Rights_No = ? AND Document_Prefix = ?",
                               {g.CompanyPrefix, g.BranchPrefix, std::string(kVoucherRight), prefix}) > 0)
            context.db.execute("DELETE FROM Document_Temp_Counter WHERE Company_Prefix = ? AND Branch_Prefix = ? AND "
                               "Document_Prefix = ?",
                               {g.CompanyPrefix, g.BranchPrefix, prefix});
        return true;
    });
    if (deleted) cboVoucher_.fill(true);
    return deleted;
}

void frmVoucherType::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError("AMB.VoucherType", procedure, Toolkit::FailureText(error));
}

}  // namespace Masters
