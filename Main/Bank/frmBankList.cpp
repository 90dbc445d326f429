/*
 * Edits one bank account's row for the current company and branch. A number typed or picked goes
 * to DisplayBank, which fills the boxes, keeps a snapshot of the row in shownRow_ and closes the
 * number box; NewAccount undoes all of that. Saving runs Validation, then storeRow inside runSave,
 * which decides between update and insert by looking the key up again. The ledger account lives in
 * accountNo_ in full, while its box shows only the tail, so the two must be changed together. The
 * opening-balance dialog reads the bank from this card and needs a stored row first.
 */
#include "Main/Bank/frmBankList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <optional>


#include "Components/AMBBank/BankAccountChoice.h"
#include "Main/Bank/frmBankBalance.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/NextKey.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
using Toolkit::Program;

constexpr const char* kBankListModule = "AMB.BankList";

std::string trimmedText(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
QString qtext(const std::string& text) { return QString::fromStdString(text); }

// The columns the card writes, compared before an update so another user's change is not undone.
const std::vector<std::string>& cardColumns() {
    // Last_Update is written by the update too but is not compared. A column added to the UPDATE
    // in storeRow belongs here as well, or another user's change to it would go unnoticed.
    static const std::vector<std::string> columns{"Bank_Account_Name", "Account_No", "Account_Name",
                                                  "Bank_Name", "Bank_Address", "Next_Check_No"};
    return columns;
}

// The same three columns identify the row in bankRows and in the UPDATE's WHERE; the snapshot must
// be keyed alike to describe the row that gets written.
AMBSystem::ShownRow::Key bankKey(const std::string& bankAccountNo) {
    const auto& g = Program().Globals;
    return {{"Bank_Account_No", bankAccountNo}, {"Company_Prefix", g.CompanyPrefix}, {"Branch_Prefix", g.BranchPrefix}};
}

// The column list is pasted into the SQL as it stands, so it has to be fixed text from the code;
// the key values are bound as parameters.
Db::Recordset bankRows(Db::Connection& db, const std::string& bankAccountNo, const char* columns) {
    const auto& g = Program().Globals;
    return db.query(std::string("SELECT ") + columns +
                        " FROM Bank_List WHERE Bank_Account_No = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
                    {bankAccountNo, g.CompanyPrefix, g.BranchPrefix});
}

// The whole number the cheque box begins with; 0 when it begins with no number.
// The digits at the start of the box, as typed: a cheque number keeps its leading zeros; "0" when
// the text does not start with a number.
std::string chequeNumberOf(const std::string& text) {
    const std::string trimmed = Text::Trim(text);
    // "00123-A" gives "00123", and "A12" gives an empty string, which becomes "0". When the whole
    // text is digits, find_first_not_of returns npos and substr keeps all of it.
    const std::string digits = trimmed.substr(0, trimmed.find_first_not_of("0123456789"));
    return digits.empty() ? std::string("0") : digits;
}

}  // namespace

frmBankList::frmBankList(QWidget* parent) : DocumentForm("frmBankList", "Bank Account", parent) {
    declareActions({{FormAction::New, "&New", "Create a New Bank"},
                    {FormAction::Save, "&Save    ", "Save this Bank"},
                    {FormAction::Options, "&O/B"},
                    {FormAction::Close, "&Close    ", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 16);
    buildControls();
    // Wraps a button's steps so that the moment of the click is noted before they run.
    // SaveBankList stores that time as Last_Update, however long validation or a question takes in
    // between.
    const auto clicked = [this](std::function<void()> steps) {
        return [this, steps = std::move(steps)] {
            clickTime_ = Text::DateTime::now();
            steps();
        };
    };
    onAction(FormAction::New, clicked([this] { NewAccount(); }));
    onAction(FormAction::Save, clicked([this] { SaveBankList(); }));
    onAction(FormAction::Options, clicked([this] { BankOB(); }));
    Toolkit::SetStatusText(2, "");
    Toolkit::SetFormPosition(*this);
    // obEnabled_ starts false, so O/B is off until a bank is picked or saved.
    updateActions();
}

QLineEdit& frmBankList::addBox(Toolkit::FieldFrame& frame, const char* name, const char* caption, int limit) {
    QLineEdit& box = addField<Toolkit::TextField>(frame, name, caption, Toolkit::TextField::Options{.maxLength = limit}).box();
    Toolkit::HookSpelling(*this, box);
    return box;
}

void frmBankList::buildControls() {
    auto* frame = new QGroupBox("Bank", this);
    Toolkit::FieldFrame rows(*frame);
    txtBankAccountNo_ = &addBox(rows, "txtBankAccountNo", "Bank A/c  No.", 25);
    // Keeps a typed apostrophe out of the number. The pattern also matches an empty box, so
    // editingFinished still arrives when nothing was typed; text set by the code is not checked by
    // a validator.
    txtBankAccountNo_->setValidator(new QRegularExpressionValidator(QRegularExpression("[^']*"), txtBankAccountNo_));
    image1_ = new Toolkit::LookupImage("Image1", frame);
    rows.addBeside(*image1_);
    txtBankAccountName_ = &addBox(rows, "txtBankAccountName", "Bank A/c Name", 100);
    txtBankName_ = &addBox(rows, "txtBankName", "Bank Name", 250);
    txtBankAddress_ = &addBox(rows, "txtBankAddress", "Address", 250);
    txtChequeNo_ = &addBox(rows, "txtChequeNo", "Next Cheque  No.", 20);
    txtBankIdentity_ = &addBox(rows, "txtBankIdentity", "GL A/c  No.", 100);
    // The user can change the ledger account only through the lookup, which sets this box,
    // accountNo_ and the account's name in one go.
    txtBankIdentity_->setEnabled(false);
    imgAccountNo_ = new Toolkit::LookupImage("ImgAccountNo", frame);
    rows.addBeside(*imgAccountNo_);
    lblBankName_ = new QLabel(frame);
    lblBankName_->setObjectName("lblBankName");
    lblBankName_->setFrameShape(QFrame::Box);
    rows.addRow(*lblBankName_, "GL A/C Name");
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    addContent(*frame);

    // Qt sends editingFinished on Enter as well as on leaving the box, so either one looks the
    // number up.
    connect(txtBankAccountNo_, &QLineEdit::editingFinished, this, &frmBankList::accountNoLeft);
    connect(image1_, &QToolButton::clicked, this, &frmBankList::chooseBank);
    connect(imgAccountNo_, &QToolButton::clicked, this, &frmBankList::GLAccountLookup);
}

std::string frmBankList::bankAccountNo() const { return trimmedText(*txtBankAccountNo_); }
std::string frmBankList::ledgerName() const { return Text::Trim(lblBankName_->text().toStdString()); }

// Only O/B has a rule of its own here; the base form decides about the other actions.
bool frmBankList::actionAllowed(FormAction action) const {
    if (action == FormAction::Options) return obEnabled_;
    return DocumentForm::actionAllowed(action);
}

// The flag alone changes nothing on the toolbar: updateActions has to follow, so that
// actionAllowed is asked again.
void frmBankList::setObEnabled(bool enabled) {
    obEnabled_ = enabled;
    updateActions();
}

void frmBankList::setSaveCaption(const char* caption) { action(FormAction::Save)->setText(caption); }

void frmBankList::setStatus(const std::string& status) {
    lblStatus_->setText(qtext(status));
    Toolkit::SetStatusText(2, status);
}

void frmBankList::NewAccount() {
    for (QLineEdit* box : {txtBankIdentity_, txtBankName_, txtBankAddress_, txtBankAccountNo_, txtBankAccountName_,
                           txtChequeNo_})
        box->clear();
    // Has to go with the box: Validation and storeRow look at accountNo_, not at the box, so a
    // leftover would save the new bank on the previous one's ledger account.
    accountNo_.clear();
    lblBankName_->clear();
    lblStatus_->clear();
    // Drops the snapshot of the bank shown before, which must not be compared with another bank's
    // row.
    shownRow_ = {};
    // DisplayBank and a first save close the number box; a new bank needs it open.
    txtBankAccountNo_->setEnabled(true);
    Toolkit::SetStatusText(2, "");
    setSaveCaption("&Save");
    setObEnabled(false);
    setChanged(false);
}

void frmBankList::accountNoLeft() {
    const std::string number = trimmedText(*txtBankAccountNo_);
    // A closed box means that a stored bank is already on the card. Loading it again would
    // overwrite what the user has edited since.
    if (!number.empty() && txtBankAccountNo_->isEnabled()) DisplayBank(number);
}

void frmBankList::DisplayBank(const std::string& bankAccountNo) {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const Db::Recordset rows = bankRows(*db, bankAccountNo,
                                            "Account_No, Account_Name, Bank_Name, Bank_Address, Bank_Account_No, "
                                            "Bank_Account_Name, Next_Check_No");
        // An unknown number is no error: what was typed stays, and the card can be saved as a new
        // bank.
        if (rows.recordCount() != 1) return;
        accountNo_ = rows["Account_No"].toString();
        lblBankName_->setText(qtext(rows["Account_Name"].toString()));
        txtBankName_->setText(qtext(rows["Bank_Name"].toString()));
        if (!rows["Bank_Address"].toString().empty()) txtBankAddress_->setText(qtext(rows["Bank_Address"].toString()));
        txtBankAccountNo_->setText(qtext(rows["Bank_Account_No"].toString()));
        txtBankAccountName_->setText(qtext(rows["Bank_Account_Name"].toString()));
        txtChequeNo_->setText(qtext(rows["Next_Check_No"].isNull() ? std::string("0") : rows["Next_Check_No"].toString()));
        // The box leaves out the first six characters: "DCHOAS11102" shows as "11102". A number of
        // six characters or fewer shows as empty.
        txtBankIdentity_->setText(qtext(accountNo_.size() > 6 ? accountNo_.substr(6) : std::string()));
        // Taken while displaying, so that storeRow can tell whether the row has changed between
        // now and the save.
        shownRow_ = AMBSystem::ShownRow::Read(*db, "Bank_List", bankKey(bankAccountNo), cardColumns());
        setStatus("Saved");
        setSaveCaption("&Update");
        // The number is the key the update searches by. If it could be edited, a save would
        // address another row.
        txtBankAccountNo_->setEnabled(false);
        // Last, because filling the boxes from the database is not an edit by the user.
        setChanged(false);
    } catch (const std::exception&) {
        // A display that fails leaves what it filled so far.
    }
}

void frmBankList::chooseBank() {
    auto& g = Program().Globals;
    // The lookup takes finished SQL text without parameters, so the prefixes go in as quoted
    // literals.
    const std::string ofBranch = "Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix) +
                                 " AND Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    g.LookupSelected(false);
    g.LookupCriteria = 2;
    // The account number is selected twice: once under a readable heading and once under its plain
    // name, which LookupColumn1 and LookupOrder refer to.
    g.LookupSql1 = "SELECT Bank_Account_No AS \"Bank Account No\", Bank_Account_No, Bank_Account_Name AS "
                   "\"Bank Account Name\", Bank_Name AS \"Bank Name\" FROM Bank_List WHERE " +
                   ofBranch;
    g.LookupColumn1 = "Bank_Account_No";
    g.LookupColumn2 = "Bank_Account_Name";
    g.LookupColumn3 = "Bank_Name";
    g.LookupOrder = "Bank_Account_No";
    if (Toolkit::ShowAccountLookup({.Caption = "Bank Account Number Lookup", .DisplayName = "Bank Accounts"}, this)) {
        txtBankAccountNo_->setText(qtext(g.Result1));
        // The box is closed before the row is read, so a picked number stays fixed even if
        // DisplayBank cannot show it.
        txtBankAccountNo_->setEnabled(false);
        DisplayBank(g.Result1);
        setObEnabled(g.HOBranchFlag);
    }
    // Runs after a choice and after a cancelled lookup alike.
    image1_->showClosed();
}

// Takes three results from the lookup: Result1 is the text for the box, Result2 the full account
// number for accountNo_, Result3 the account's name. Nothing on the card changes before the
// account has passed the check.
void frmBankList::GLAccountLookup() {
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    if (Toolkit::ShowCOALookup({.Caption = "AR Account Number Lookup"}, this)) {
        // Declared outside the block so that the connection is gone before the message waits for
        // the user.
        std::optional<std::string> refusal;
        {
            auto db = Db::Connection::open(g.ConnectionString);
            refusal = AMBBank::RefusedForABank(*db, g.Result2, g.Result3);
        }
        // A refused account leaves the one chosen earlier in place. storeRow repeats the check
        // when it writes.
        if (refusal) {
            g.LookupSelected(false);
            imgAccountNo_->showClosed();
            return Toolkit::ShowInformation(*refusal);
        }
        txtBankIdentity_->setText(qtext(g.Result1));
        accountNo_ = g.Result2;
        lblBankName_->setText(qtext(g.Result3));
        setChanged(true);
    }
    g.LookupSelected(false);
    imgAccountNo_->showClosed();
}

bool frmBankList::Validation() {
    // All four conditions are evaluated when the table is built, but only the first failure is
    // shown, so the order of the entries is the order in which the user is told.
    const struct {
        bool failed;
        const char* message;
    } checks[] = {
        {trimmedText(*txtBankAccountNo_).empty(), "Invalid Bank Account No"},
        {trimmedText(*txtBankAccountName_).empty(), "Invalid Bank Account Name"},
        {trimmedText(*txtBankName_).empty(), "Invalid Bank Name"},
        {Text::Trim(accountNo_).empty() || ledgerName().empty(), "Invalid GL Account No"},
    };
    for (const auto& check : checks)
        if (check.failed) {
            Toolkit::ShowInformation(check.message);
            return false;
        }
    // Errors already collected by the program stop the save too; their form is shown instead of a
    // message.
    if (Program().Errors.Count() > 0) {
        Toolkit::frmErrors::Show();
        return false;
    }
    return true;
}

// Validates, writes through runSave, and only after success renews the snapshot and enables O/B.
// On false the card still holds what the user typed, and the old snapshot stays.
bool frmBankList::SaveBankList() {
    if (!Validation()) return false;
    // A call that came through no toolbar click has no time noted yet.
    if (clickTime_.isZero()) clickTime_ = Text::DateTime::now();
    if (!runSave("Save Bank List", [this](Toolkit::SaveContext& save) { return storeRow(save.db); })) return false;
    const std::string number = trimmedText(*txtBankAccountNo_);
    // The row is read back because the old snapshot is out of date now; without this a second save
    // would find the card's own first save as a foreign change.
    shownRow_ = Toolkit::ReadShownRow("Bank_List", bankKey(number), cardColumns());
    lblStatus_->setText("Updated");
    setObEnabled(true);
    return true;
}

// The key's look-up and the write in one transaction, with the table held: two users saving one
// new number leave one row.
bool frmBankList::storeRow(Db::Connection& db) {
    const auto& g = Program().Globals;
    const std::string number = trimmedText(*txtBankAccountNo_);
    Toolkit::LockTableForWriting(db, "Bank_List");
    const Db::Recordset stored = bankRows(db, number, "Account_No");
    // On an update the account is checked only if it differs from the stored one, so a bank can
    // still have its name or address changed after its account has been posted to. The test for a
    // missing row comes first because an empty result has no Account_No to compare.
    const bool exists = !stored.empty();
    // Another machine may have posted to the account since it was picked.
    if (!exists || stored["Account_No"].toString() != accountNo_)
        if (const auto refusal = AMBBank::RefusedForABank(db, accountNo_, ledgerName()))
            throw Toolkit::FieldError(*field("txtBankIdentity"), *refusal);
    const std::string address = trimmedText(*txtBankAddress_);
    // One list serves both statements: the seven written columns first, then the three key
    // columns. The UPDATE uses the last three in its WHERE and the INSERT names its columns in
    // this same order, so a change of order must be made in all three places. An empty address is
    // stored as Null.
    const Db::Params values{trimmedText(*txtBankAccountName_),
                            accountNo_,
                            ledgerName(),
                            trimmedText(*txtBankName_),
                            address.empty() ? Db::Value() : Db::Value(address),
                            chequeNumberOf(txtChequeNo_->text().toStdString()),
                            clickTime_,
                            number,
                            g.CompanyPrefix,
                            g.BranchPrefix};
    if (exists) {
        // Has to come before the UPDATE, which searches by the key alone and would overwrite
        // another user's change.
        shownRow_.requireUnchanged(db);
        db.execute("UPDATE Bank_List SET Bank_Account_Name = ?, Account_No = ?, Account_Name = ?, Bank_Name = ?,"
                   " Bank_Address = ?, Next_Check_No = ?, Last_Update = ? WHERE Bank_Account_No = ? AND"
                   " Company_Prefix = ? AND Branch_Prefix = ?",
                   values);
        return true;
    }
    db.execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Account_Name, Bank_Name, Bank_Address,"
               " Next_Check_No, Last_Update, Bank_Account_No, Company_Prefix, Branch_Prefix)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               values);
    // The number now belongs to a stored row; with the box closed, the next save finds it and
    // updates.
    txtBankAccountNo_->setEnabled(false);
    return true;
}

// Opens the opening-balance dialog once the bank has a row and a ledger account. A bank without a
// row can be saved on the way, and a declined question or a failed save ends it here.
void frmBankList::BankOB() {
    try {
        const std::string number = trimmedText(*txtBankAccountNo_);
        // Kept outside the block so that the connection is closed before a question or the dialog
        // waits for the user.
        Db::Recordset rows;
        {
            auto db = Db::Connection::open(Program().Globals.ConnectionString);
            rows = bankRows(*db, number, "Account_No");
        }
        if (rows.empty()) {
            if (Prompt::message("You should save this bank first. Do you want to save this bank ?", Program().ProductTitle,
                                Prompt::Buttons::YesNo, Prompt::Icon::Question) != Prompt::Answer::Yes)
                return;
            if (!SaveBankList()) return;
        } else if (Text::Trim(rows["Account_No"].toString()).empty()) {
            // Booking the opening needs the ledger account, so a stored blank one stops here.
            Toolkit::ShowInformation("Invalid General Ledger account no.");
            return;
        }
        // The dialog keeps a reference to this card and reads it while saving and booking. exec()
        // returns only when the dialog is closed, so the card outlives it.
        frmBankBalance dialog(*this);
        dialog.exec();
    } catch (const std::exception& error) {
        Toolkit::ReportError(kBankListModule, "Bank OB", Toolkit::FailureText(error));
    }
}

void frmBankList::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError(kBankListModule, procedure, Toolkit::FailureText(error));
}

void frmBankList::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
}

void frmBankList::done(int result) {
    // Both places that setStatus fills are emptied before the base class closes the form; the
    // status bar text would otherwise outlast the card.
    lblStatus_->clear();
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Bank
