/*
 * Drives the account card: builds its controls, brings a stored account onto them, and creates,
 * updates or deletes that account through AMBAccounts::Account. The flag newAccount_ chooses the
 * path: NewRecord and a picked head account set it, DisplayAccount clears it, and saveClicked
 * creates or updates by it. Numbers the user does not see, such as the type prefix and the account
 * number, are kept as text in hidden widgets, so ClearAll empties them together with the visible
 * fields. The row read in DisplayAccount stays in shownRow_ until UpdateAccount hands it to the
 * library.
 */
#include "Main/Accounts/frmAccounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "Components/AMBAccounts/Account.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Components/AMBSystem/Messages.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/HandOvers.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

// Exceptions caught in the card are reported under this name and refusals by the library's verbs
// under the next one, so a report tells which side it came from.
constexpr const char* kCardModule = "AMB.Accounts";
constexpr const char* kLibraryModule = "AMBAccounts.Account";

using Toolkit::FormAction;
using Toolkit::Program;

std::string trimmed(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }
std::string trimmed(const QLabel& label) { return Text::Trim(label.text().toStdString()); }
// Takes the fifth and sixth characters, which hold the type prefix as long as company and branch
// prefix fill four characters together: "0102031234" gives "03". A number of four characters or
// fewer gives "".
std::string typePrefixOf(const std::string& accountNo) { return accountNo.size() > 4 ? accountNo.substr(4, 2) : ""; }

// Plain ASCII digits only, and an empty text is not a number. The range comparison does not depend
// on the locale and holds for negative char values too.
bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Hands the widget back in its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* named(const char* name, W* widget) {
    widget->setObjectName(name);
    return widget;
}

// A verb of Account that ran: its refusal goes through the error form under the library's name.
bool reportVerb(bool done, const AMBAccounts::Account& account, const char* procedure) {
    if (!done) Toolkit::ReportError(kLibraryModule, procedure, account.ErrDesc());
    return done;
}

// The account as shown, in the columns an update of it writes.
AMBSystem::ShownRow shownAccount(const std::string& accountNo) {
    return Toolkit::ReadShownRow("Chart_Of_Accounts", "Account_No", accountNo, AMBAccounts::Account::EditedColumns());
}

}  // namespace

frmAccounts::frmAccounts(QWidget* parent) : DocumentForm("frmAccounts", "Accounts Card", parent) {
    declareActions({{FormAction::New, "&New", "Create a New Account"},
                    {FormAction::Save, "&Save", "Save this Account"},
                    {FormAction::Delete, "&Delete", "Delete this Account"},
                    {FormAction::Options, "&O/B", "Opening Balance"},
                    {FormAction::Print, "CO&A", "Chart of Account"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 19);
    buildControls();
    onAction(FormAction::New, [this] {
        NewRecord();
        lblStatus_->clear();
    });
    onAction(FormAction::Save, [this] { saveClicked(); });
    // The card is emptied only after the account is gone; a refusal or a No leaves it on the card.
    onAction(FormAction::Delete, [this] {
        if (DeleteAccount()) NewRecord();
    });
    // No balance window means nothing to hand the identity to, hence the test on the returned
    // pointer.
    onAction(FormAction::Options, [this] {
        if (QWidget* balances = OpenSiblingForm(*this, "frmAccountBalance"))
            Toolkit::HandOverTo<Toolkit::SelectsIdentity>(*balances).selectIdentity(txtAccountIdentity_->text());
    });
    onAction(FormAction::Print, [this] { OpenSiblingForm(*this, "frmChartOfAccounts"); });
    // ClearAll does not touch the type list, so its first entry is chosen here; later on, New
    // keeps the type that was last shown.
    cboType_->setCurrentIndex(0);
    NewRecord();
    Toolkit::SetFormPosition(*this);
}

void frmAccounts::buildControls() {
    auto* head = new QGroupBox("Head Account", this);
    Toolkit::FieldFrame headRows(*head);
    lblHeadAccountIdentity_ = named("lblHeadAccountIdentity", new QLabel(head));
    lblHeadAccountName_ = named("lblHeadAccountName", new QLabel(head));
    imgAccountLookup_ = new Toolkit::LookupImage("ImgAccountLookup", head);
    headRows.addRow(*lblHeadAccountIdentity_, "No.");
    headRows.addBeside(*imgAccountLookup_);
    headRows.addRow(*lblHeadAccountName_, "Name");

    auto* account = new QGroupBox("Account", this);
    Toolkit::FieldFrame rows(*account);
    txtAccountIdentity_ =
        &addField<Toolkit::TextField>(rows, "txtAccountIdentity", "No.", Toolkit::TextField::Options{.maxLength = 50}).box();
    // The validator holds back typed characters but does not check text set by code, so
    // SaveAccount tests the digits again. It accepts an empty box, which therefore still signals
    // editingFinished; IdentityLeft returns early on that.
    txtAccountIdentity_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtAccountIdentity_));
    imgAccountNo_ = new Toolkit::LookupImage("ImgAccountNo", account);
    rows.addBeside(*imgAccountNo_);
    txtAccountName_ =
        &addField<Toolkit::TextField>(rows, "txtAccountName", "Name", Toolkit::TextField::Options{.maxLength = 250}).box();
    cboGroupType_ = &addField<Toolkit::ListField>(rows, "cboGroupType", "Group", QStringList{}).box();
    cboType_ = &addField<Toolkit::ListField>(rows, "cboType", "Type", QStringList{"Debit", "Credit"}).box();
    chkBudgetFlag_ = &addField<Toolkit::TickField>(rows, "chkBudgetFlag", "Budget Account").box();
    // Hidden, yet still part of the data path: DisplayAccount loads the stored flag into it and an
    // update writes it back unchanged.
    chkBudgetFlag_->hide();
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);

    // Kept out of sight: the prefixes and numbers the card works with.
    auto* hidden = new QWidget(this);
    // Children of a hidden widget stay hidden without a hide of their own, and Qt deletes them
    // together with the card.
    hidden->hide();
    txtCompanyPrefix_ = named("txtCompanyPrefix", new QLineEdit(hidden));
    txtBranchPrefix_ = named("txtBranchPrefix", new QLineEdit(hidden));
    txtTypePrefix_ = named("txtTypePrefix", new QLineEdit(hidden));
    lblAccountNo_ = named("lblAccountNo", new QLabel(hidden));
    lblHeadAccountNo_ = named("lblHeadAccountNo", new QLabel(hidden));
    // Two buttons the card keeps out of view, with no steps of their own; neither answers Enter
    // or Escape.
    for (const auto& [name, caption] : {std::pair{"cmdOk", "&OK"}, std::pair{"cmdCancel", "&Cancel"}}) {
        auto* button = named(name, new QPushButton(caption, hidden));
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    addContent(*head);
    addContent(*account);

    // With key presses filtered out, the group can be picked from its list but not by keyboard,
    // while code can still set the prefixes.
    for (QWidget* keyless : std::initializer_list<QWidget*>{cboGroupType_, txtCompanyPrefix_, txtBranchPrefix_, txtTypePrefix_})
        keyless->installEventFilter(this);
    connect(txtAccountIdentity_, &QLineEdit::editingFinished, this, &frmAccounts::IdentityLeft);
    connect(imgAccountLookup_, &QToolButton::clicked, this, &frmAccounts::ChooseHeadAccount);
    connect(imgAccountNo_, &QToolButton::clicked, this, &frmAccounts::ChooseAccount);
    Toolkit::HookSpelling(*this, *txtAccountName_);
}

// Key presses are swallowed for whatever object is watched, except the identity and name boxes.
// Installing this filter on a further widget therefore silences its keyboard unless it is exempted
// here.
bool frmAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != txtAccountIdentity_ && watched != txtAccountName_) return true;
    return DocumentForm::eventFilter(watched, event);
}

// Save and Delete stay available whatever the base form decides; on an empty card SaveAccount and
// DeleteAccount refuse with a message of their own.
bool frmAccounts::actionAllowed(FormAction action) const {
    return action == FormAction::Delete || action == FormAction::Save || DocumentForm::actionAllowed(action);
}

// Resets the fields but not newAccount_, shownRow_ or the type list; NewRecord adds the flag. The
// identity box is enabled again because DisplayAccount locks it.
void frmAccounts::ClearAll() {
    txtAccountIdentity_->clear();
    txtAccountName_->clear();
    for (QLabel* label : {lblAccountNo_, lblHeadAccountIdentity_, lblHeadAccountName_, lblHeadAccountNo_}) label->clear();
    for (QLineEdit* box : {txtCompanyPrefix_, txtBranchPrefix_, txtTypePrefix_}) box->clear();
    txtAccountIdentity_->setEnabled(true);
    chkBudgetFlag_->setChecked(false);
    cboGroupType_->clear();
    // Gives the list a valid choice until a head account or a stored account brings the groups of
    // its type.
    cboGroupType_->addItem("Others");
    cboGroupType_->setCurrentIndex(0);
    setChanged(false);
}

void frmAccounts::NewRecord() {
    newAccount_ = true;
    ClearAll();
}

// Fills the group list for one type prefix and selects the first entry: stored groups A and B give
// A, B, Others with A selected. A prefix without groups leaves the list empty at index -1, which
// both saves refuse as "Invalid Group". The query runs before the clear, so when it throws the old
// list stands; the exception goes to the caller.
void frmAccounts::DisplayAccountGroupTypes(const std::string& typePrefix) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset rs = db->query("SELECT Group_Type_Name FROM Account_Group_Types WHERE Type_Prefix = ?", {typePrefix});
    cboGroupType_->clear();
    if (rs.empty()) return;
    for (; !rs.eof(); rs.moveNext()) cboGroupType_->addItem(Toolkit::ToQt(rs["Group_Type_Name"].toString()));
    cboGroupType_->addItem("Others");
    cboGroupType_->setCurrentIndex(0);
}

// Matches the text exactly and searches from the end, so of two equal entries the later wins: a
// stored group named "Others" loses to the one appended after it. Without a match the current
// choice stays.
void frmAccounts::selectGroup(const std::string& group) {
    for (int i = cboGroupType_->count() - 1; i >= 0; --i)
        if (cboGroupType_->itemText(i) == Toolkit::ToQt(group)) {
            cboGroupType_->setCurrentIndex(i);
            return;
        }
}

std::string frmAccounts::Get_Account_No(const std::string& identity) {
    try {
        const auto& g = Program().Globals;
        auto db = Db::Connection::open(g.ConnectionString);
        Db::Recordset rs = db->query(
            "SELECT Account_No, Head_Account_Number FROM Chart_Of_Accounts"
            " WHERE Account_Identity = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
            {identity, g.CompanyPrefix, g.BranchPrefix});
        // A head number of "0" marks a top account, which is treated like an identity that was not
        // found.
        if (rs.eof() || Text::Trim(rs["Head_Account_Number"].toString()) == "0") return {};
        return rs["Account_No"].toString();
    } catch (...) {
        // A failed query looks the same as an unknown identity to the caller, so IdentityLeft goes
        // on as for a new account.
        return {};
    }
}

void frmAccounts::IdentityLeft() {
    // ChooseHeadAccount sets lookingUp_ while its picker is open, because the picker takes the
    // focus from this box and would otherwise start a search. Once newAccount_ is false an account
    // is already on the card and must not be replaced by leaving the box.
    if (lookingUp_ || !newAccount_ || trimmed(*txtAccountIdentity_).empty()) return;
    const auto& g = Program().Globals;
    const std::string accountNo = Get_Account_No(trimmed(*txtAccountIdentity_));
    txtBranchPrefix_->setText(Toolkit::ToQt(g.BranchPrefix));
    txtCompanyPrefix_->setText(Toolkit::ToQt(g.CompanyPrefix));
    // An unknown identity belongs to the account being added, so the type prefix taken from the
    // head account must stay as it is.
    if (accountNo.empty()) return;
    txtTypePrefix_->setText(Toolkit::ToQt(typePrefixOf(accountNo)));
    DisplayAccount(accountNo);
}

// Loads an account in a fixed order: the groups of its type first, since selectGroup can only pick
// from a filled list, then its own fields, then those of its head. The identity is locked because
// it is part of the account number.
void frmAccounts::DisplayAccount(const std::string& accountNo) {
    try {
        txtAccountIdentity_->setEnabled(false);
        newAccount_ = false;
        const auto& g = Program().Globals;
        AMBAccounts::Account account;
        account.ADOConnectionString = g.ConnectionString;
        account.CompanyPrefix = g.CompanyPrefix;
        account.BranchPrefix = g.BranchPrefix;
        DisplayAccountGroupTypes(typePrefixOf(accountNo));
        account.AccountNo = accountNo;
        if (!account.Get_Account()) return;
        // Read together with the account, before the user can edit, so that the update knows the
        // row as it was displayed.
        shownRow_ = shownAccount(account.AccountNo);
        lblAccountNo_->setText(Toolkit::ToQt(account.AccountNo));
        txtAccountIdentity_->setText(Toolkit::ToQt(account.AccountIdentity));
        txtAccountName_->setText(Toolkit::ToQt(account.AccountName));
        // Case and outer blanks do not matter: " debit " becomes "DEBIT" and gives index 0.
        // Everything else, an empty type included, shows as Credit.
        cboType_->setCurrentIndex(Text::UCase(Text::Trim(account.BalanceType)) == "DEBIT" ? 0 : 1);
        chkBudgetFlag_->setChecked(account.BudgetFlag);
        const std::string group = Text::Trim(account.GroupTypeName);
        selectGroup(group.empty() ? std::string("Others") : group);
        lblHeadAccountNo_->setText(Toolkit::ToQt(account.HeadAccountNumber));
        // The same object now reads the head account and its fields are replaced, so whatever
        // belongs to the account itself must be on the card before this line.
        account.AccountNo = account.HeadAccountNumber;
        if (account.Get_Account()) {
            lblHeadAccountIdentity_->setText(Toolkit::ToQt(account.AccountIdentity));
            lblHeadAccountName_->setText(Toolkit::ToQt(account.AccountName));
        }
        // Filling the fields is not an edit by the user; without this reset, closing could ask to
        // save.
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kCardModule, "Display Account", Toolkit::FailureText(error));
    }
}

// Starts a new account below the picked head. The picker answers through the Result fields of
// Globals; the head's type prefix, balance type and group become the starting values of the new
// account.
void frmAccounts::ChooseHeadAccount() {
    auto& g = Program().Globals;
    g.LookupCriteria = 0;
    lookingUp_ = true;
    const bool chosen = Toolkit::ShowCOALookup({}, this);
    lookingUp_ = false;
    if (chosen) {
        // Closed without a choice, the card stays as it was.
        newAccount_ = true;
        ClearAll();
        lblHeadAccountIdentity_->setText(Toolkit::ToQt(g.Result1));
        lblHeadAccountNo_->setText(Toolkit::ToQt(g.Result2));
        // The new account lies in its head's type: a head number of "01020410" gives "04", which
        // accountNoOnCard later builds into the new number.
        txtTypePrefix_->setText(Toolkit::ToQt(typePrefixOf(g.Result2)));
        lblHeadAccountName_->setText(Toolkit::ToQt(g.Result3));
        cboType_->setCurrentIndex(g.Result4 == "Debit" ? 0 : 1);
        txtAccountIdentity_->setFocus();
        try {
            DisplayAccountGroupTypes(typePrefixOf(g.Result2));
            if (!Text::Trim(g.Result1).empty()) {
                auto db = Db::Connection::open(g.ConnectionString);
                const Db::Value group = db->scalar("SELECT Group_Type_Name FROM Chart_Of_Accounts WHERE Account_No = ?",
                                                   {Text::Trim(g.Result2)});
                const std::string name = group.isNull() ? std::string() : Text::Trim(group.toString());
                if (!name.empty()) {
                    selectGroup(name);
                } else {
                    // A head without a group suggests none; at index -1 SaveAccount refuses until
                    // the user picks one.
                    cboGroupType_->setCurrentIndex(-1);
                }
            }
        } catch (...) {
        }
    }
    g.LookupSelected(false);
}

// Brings a picked account onto the card. NewRecord has to run before DisplayAccount, which fills
// fields but does not empty those it has no value for.
void frmAccounts::ChooseAccount() {
    auto& g = Program().Globals;
    g.LookupCriteria = 0;
    g.LookupSelected(false);
    if (Toolkit::ShowCOALookup({}, this)) {
        NewRecord();  // a pick without an identity leaves an empty card for a new account
        if (!g.Result1.empty()) {
            txtAccountIdentity_->setText(Toolkit::ToQt(g.Result1));
            txtBranchPrefix_->setText(Toolkit::ToQt(g.BranchPrefix));
            txtCompanyPrefix_->setText(Toolkit::ToQt(g.CompanyPrefix));
            txtTypePrefix_->setText(Toolkit::ToQt(typePrefixOf(g.Result2)));
            DisplayAccount(g.Result2);
        }
    }
    g.LookupSelected(false);
}

// Joins the prefixes and the identity into the key of a new account: "01", "02", "03" and "1234"
// give "0102031234". The order must agree with typePrefixOf, which cuts the type out again by
// position.
std::string frmAccounts::accountNoOnCard() const {
    const auto& g = Program().Globals;
    return g.CompanyPrefix + g.BranchPrefix + trimmed(*txtTypePrefix_) + trimmed(*txtAccountIdentity_);
}

// Sets what creating and updating have in common. The callers add the account number and the
// identity, and each its own extras: the head for a new account, the displayed row for an update.
void frmAccounts::fillAccount(AMBAccounts::Account& account) const {
    const auto& g = Program().Globals;
    account.ADOConnectionString = g.ConnectionString;
    account.CompanyPrefix = g.CompanyPrefix;
    account.BranchPrefix = g.BranchPrefix;
    account.TypePrefix = trimmed(*txtTypePrefix_);
    account.AccountName = trimmed(*txtAccountName_);
    account.BalanceType = Text::Trim(cboType_->currentText().toStdString());
    account.BudgetFlag = chkBudgetFlag_->isChecked();
    account.GroupTypeName = Text::Trim(cboGroupType_->currentText().toStdString());
    account.LastUpdate = Text::DateTime::now();
}

bool frmAccounts::SaveAccount() {
    const std::string identity = trimmed(*txtAccountIdentity_);
    // The checks run in this order and only the first failure is shown: with both identity and
    // name empty, the message is "Invalid Account No". Nothing reaches the database before all
    // four pass.
    const char* refusal = !isNumber(identity)                   ? "Invalid Account No"
                          : trimmed(*txtAccountName_).empty()   ? "Invalid Account Name"
                          : lblHeadAccountNo_->text().isEmpty() ? "Invalid Head Account"
                          : cboGroupType_->currentIndex() < 0   ? "Invalid Group"
                                                                : nullptr;
    if (refusal) {
        Toolkit::ShowInformation(refusal);
        return false;
    }
    try {
        AMBAccounts::Account account;
        fillAccount(account);
        account.AccountNo = accountNoOnCard();
        account.AccountIdentity = identity;
        account.HeadAccountNumber = trimmed(*lblHeadAccountNo_);
        // Overrides what fillAccount took from the hidden box, so a new account is not stored as a
        // budget account.
        account.BudgetFlag = false;
        if (!reportVerb(account.Create_Account(), account, "Save Account")) return false;
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kCardModule, "Save Account", Toolkit::FailureText(error));
        return false;
    }
}

// Needs an account loaded by DisplayAccount, which supplies both the number and shownRow_.
// Identity and head are not checked here: the identity box is locked, and no head number is handed
// over.
bool frmAccounts::UpdateAccount() {
    if (trimmed(*txtAccountName_).empty()) {
        Prompt::message("Invalid Account Name", Program().ProductTitle);
        return false;
    }
    if (cboGroupType_->currentIndex() < 0) {
        Toolkit::ShowInformation("Invalid Group");
        return false;
    }
    try {
        AMBAccounts::Account account;
        fillAccount(account);
        account.AccountNo = lblAccountNo_->text().toStdString();
        account.AccountIdentity = txtAccountIdentity_->text().toStdString();
        account.ShownAs = shownRow_;
        if (!reportVerb(account.Update_Account(), account, "Update Account")) return false;
        // Reads the row again after the write, so that a second Save on the same card is compared
        // with what is stored now and not with the values before the first.
        shownRow_ = shownAccount(account.AccountNo);
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kCardModule, "Update Account", Toolkit::FailureText(error));
        return false;
    }
}

bool frmAccounts::DeleteAccount() {
    // The hidden account number is filled only by DisplayAccount, so an identity that was typed
    // but not stored is refused before the question is asked.
    if (trimmed(*txtAccountIdentity_).empty() || trimmed(*lblAccountNo_).empty()) {
        Toolkit::ShowInformation("Invalid Account No.");
        return false;
    }
    if (Prompt::message("Do you want to delete the Account permanently", Program().ProductTitle, Prompt::Buttons::YesNo,
                        Prompt::Icon::Question) != Prompt::Answer::Yes)
        return false;
    try {
        AMBAccounts::Account account;
        account.ADOConnectionString = Program().Globals.ConnectionString;
        account.AccountNo = trimmed(*lblAccountNo_);
        return reportVerb(account.Delete_Account(), account, "Delete Account");
    } catch (const std::exception& error) {
        Toolkit::ReportError(kCardModule, "Delete Account", Toolkit::FailureText(error));
        return false;
    }
}

// After a create the stored account is loaded again: that clears newAccount_ and fills the account
// number and shownRow_, which UpdateAccount depends on.
void frmAccounts::saveClicked() {
    if (newAccount_) {
        const std::string accountNo = accountNoOnCard();
        if (!SaveAccount()) return;
        lblStatus_->setText("Saved");
        DisplayAccount(accountNo);  // the next Save updates what was stored
    } else if (UpdateAccount()) {
        lblStatus_->setText("Updated");
    }
}

// Closing the window and Escape both come through here in a QDialog. The question appears only for
// unsaved changes, when the setting asks for it and the result is not Accepted.
void frmAccounts::done(int result) {
    if (result != QDialog::Accepted && isChanged() && Program().Globals.AskSaveQuestion() == AMBSystem::gTrue) {
        const Prompt::Answer answer =
            Prompt::message(AMBSystem::Messages::SaveMsg("Account"), Program().ProductTitle, Prompt::Buttons::YesNo,
                            Prompt::Icon::Question, Prompt::DefaultButton::Second);
        // Returning without the base call keeps the card open when the save fails, so the input is
        // not lost.
        if (answer == Prompt::Answer::Yes && !saveOrUpdate()) return;
        // After a No the changes are given up; resetting the mark prevents a second question
        // should done run again.
        setChanged(false);
    }
    DocumentForm::done(result);
}

void frmAccounts::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
}

}  // namespace Accounts
