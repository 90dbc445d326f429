/*
 * Shows a branch's chart of accounts as a tree with typed debit and credit openings, saves the
 * changed ones and has them posted. Loading the tree calls OpeningBalanceVariant, which fills the
 * rows, notes each loaded amount in stored_ and sets the window's locks; only then can the totals
 * be added and the default accounts' rows be locked. An edit runs through beforeEdit, validateEdit
 * and afterEdit, which moves the totals by the difference. Saving compares the grid with stored_,
 * and processing always saves first, because its second check reads the database.
 */
#include "Main/Accounts/frmAccountBalance.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBSystem/AmountBound.h"
#include "Main/Accounts/TreeColumns.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/KeyFilter.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

constexpr const char* kModule = "AMBP.AccountBalance";
constexpr const char* kDefaultsMissing = "Set the Default Account Preferences";
constexpr GridModel::Colour kInactiveBorder = GridModel::rgb(244, 247, 252);
constexpr GridModel::Colour kWorkspace = GridModel::rgb(171, 171, 171);

using Toolkit::FormAction;
using Toolkit::Program;

int digits() { return Program().Globals.PricingDigits; }
std::string amountText(double value) { return Text::FormatDecimal(value, digits()); }
// Sums of decimal amounts in a double seldom come to exactly 0, so anything under half the last
// shown digit counts as zero: with 2 digits the limit is 0.005, so 0.004 is zero and 0.01 is not.
bool isZero(double value) { return std::fabs(value) < 0.5 * std::pow(10.0, -digits()); }

}  // namespace

// "False" in column 7 makes beforeEdit refuse the row. The account is not entered in stored_
// either, so SaveOpeningBalance passes over it.
void OpeningBalanceVariant::fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    NineColumnVariant::fillTopRow(grid, row, account);
    grid.setText(row, 7, "False");
    grid.setBackColour({row, 0, row, 4}, kInactiveBorder);
}

// One signed amount is split over two columns: 250 shows under Debit, -250 as 250 under Credit,
// and 0 leaves both blank. amountOfRow puts the sign back when saving. Accounts with sub-accounts
// get the flag that stops typing, a grey band and a taller row.
void OpeningBalanceVariant::fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    NineColumnVariant::fillAccountRow(grid, row, account);
    const double amount = account.OpeningBalance;
    grid.setText(row, 3, amount > 0 ? amountText(amount) : "");
    grid.setText(row, 4, amount < 0 ? amountText(-amount) : "");
    grid.setText(row, 7, FlagText(!account.HasSubAccounts));
    // The signed amount as read is what SaveOpeningBalance compares with to find changed rows.
    window_.stored_[account.AccountNo] = amount;
    if (account.HasSubAccounts) {
        grid.setBackColour({row, 0, row, 4}, kWorkspace);
        grid.setRowHeight(row, 350);
    }
}

// A null first account, a chart with no top rows, counts as not processed.
void OpeningBalanceVariant::beforeTopRows(const TreeAccount* first) {
    window_.topsProcessed_ = first && first->Processed;
}

// The first account of a group speaks for its processed state. editingAllowed_ starts false, so
// nothing can be typed until a group that is not processed has been read.
void OpeningBalanceVariant::beforeSubAccounts(const TreeAccount& first) {
    window_.editingAllowed_ = !first.Processed;
    if (first.Processed) window_.lockProcessed();
}

// tree_ is given the grid and variant_, so both must be constructed before it; the member order in
// the class sees to that. variant_ only keeps the reference to this window while the window is
// still being built.
frmAccountBalance::frmAccountBalance(QWidget* parent)
    : DocumentForm("frmAccountBalance", "Accounts Opening Balance", parent),
      flex_(new Toolkit::GridView(this)),
      lblDebit_(new QLabel(this)),
      lblCredit_(new QLabel(this)),
      lblBalance_(new QLabel(this)),
      lblProcessNote_(new QLabel(this)),
      variant_(*this),
      tree_(flex_->grid(), variant_) {
    declareActions({{FormAction::New, "&Clear", "Clear All"},
                    {FormAction::Save, "&Save", "Save this Opening Balances"},
                    {FormAction::Process, "Process", "Process this Opening Balances"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    flex_->setObjectName("Flex");
    lblDebit_->setObjectName("lblDebit");
    lblCredit_->setObjectName("lblCredit");
    lblBalance_->setObjectName("lblBalance");
    lblProcessNote_->setObjectName("lblProcessNote");
    auto* footer = new QWidget(this);
    auto* totals = new QHBoxLayout(footer);
    totals->addStretch();
    for (QLabel* label : {lblDebit_, lblCredit_}) totals->addWidget(label);
    totals->addWidget(new QLabel("Balance", footer));
    totals->addWidget(lblBalance_);
    addContent(*flex_);
    addContent(*footer);
    addContent(*lblProcessNote_);
    Toolkit::SetToolbarImages(toolbar(), 12);
    // Needed before ClearAll below: loading a processed branch calls lockProcessed, which writes
    // to this label.
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);

    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->ValidateEdit = [this](int row, int col, bool& cancel) { validateEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    // Moving to another cell lets beforeEdit explain a refusal again.
    flex_->RowColChange = [this] { toldLocked_ = false; };
    // The minus passes, so that a negative amount is told to go in the other column, not turned round.
    flex_->takeFigures({3, 4});
    flex_->DblClick = [this] {
        const int row = flex_->grid().currentRow();
        if (row > 0 && flex_->grid().isNode(row)) flex_->grid().setCollapsed(row, !flex_->grid().isCollapsed(row));
    };
    onAction(FormAction::New, [this] { ClearAll(); });
    onAction(FormAction::Save, [this] {
        Toolkit::SetStatusText(2, "Saving ...");
        const bool saved = SaveOpeningBalance();
        if (saved) lblStatus_->setText("Saved");
        Toolkit::SetStatusText(2, saved ? "Saved" : "");
    });
    onAction(FormAction::Process, [this] { processClicked(); });
    // The columns must exist before ClearAll fills them.
    InitControls();
    ClearAll();
}

// Column 5 holds the account number, by which saving and locking find a row, and column 7 the flag
// that permits typing; both are hidden. Columns 3 and 4 are the two that can be edited.
void frmAccountBalance::InitControls() {
    using GridModel::Alignment;
    GridModel::Grid& g = flex_->grid();
    g.setRows(1);
    LayOutColumns(g, {{"Account Name", 5280},
                      {"Account No", 1500},
                      {"Type", 795, Alignment::CentreCentre},
                      {"Debit", 1500, Alignment::RightCentre},
                      {"Credit", 1500, Alignment::RightCentre},
                      {.hidden = true},
                      {.hidden = true},
                      {.hidden = true},
                      {}});
    // The whole chart opens expanded and scrolls: its captions stay above the accounts.
    g.setFixedRows(1);
    g.setEditMode(GridModel::EditMode::Keyboard);
    flex_->setGridLines(Toolkit::GridLines::Flat);
    if (Program().Globals.FlexBackground() == AMBSystem::gTrue)
        flex_->setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
}

// Reloads everything from the database and drops what was typed but not saved. The order matters:
// stored_ is emptied before the variant refills it, and DefaultAPAR comes after the tree is
// expanded because it looks for its accounts among the grid's rows.
void frmAccountBalance::ClearAll() {
    setChanged(false);
    showTotals(0, 0);
    stored_.clear();
    GridModel::Grid& g = flex_->grid();
    try {
        tree_.ShowChartOfAccounts(Program().Globals.BranchPrefix);
        // The whole tree, depth first: rows loaded below a node are walked in turn.
        for (int row = 1; row < g.rows(); ++row)
            if (g.isNode(row) && g.isCollapsed(row)) g.setCollapsed(row, false);
    } catch (...) {
        // What could be loaded stays on screen.
    }
    // By now the load has settled topsProcessed_ and saveEnabled_, on which showTotals bases the
    // Process button and the note. After a failed load it adds up the rows that did arrive.
    TotalAmount();
    DefaultAPAR();
    // Loading a stored amount counts as an edit of its cell, as typing it does.
    setChanged(std::any_of(stored_.begin(), stored_.end(), [](const auto& entry) { return entry.second != 0; }));
    updateActions();
}

// The balance is worked out from the two label texts, so it agrees with the rounded figures on
// screen. Debit 100.00 and credit 60.00 give 40.00: Process goes off and the note tells the
// difference. Equal totals, 0 and 0 included, allow Process unless the top accounts are processed.
void frmAccountBalance::showTotals(double debit, double credit) {
    lblDebit_->setText(QString::fromStdString(amountText(debit)));
    lblCredit_->setText(QString::fromStdString(amountText(credit)));
    lblBalance_->setText(QString::fromStdString(amountText(label(*lblDebit_) - label(*lblCredit_))));
    const double difference = label(*lblBalance_);
    // Skipped once saving is locked, or a later total of zero would switch Process on again in a
    // processed window.
    if (saveEnabled_) processEnabled_ = !topsProcessed_ && isZero(difference);
    lblProcessNote_->setText(saveEnabled_ && !topsProcessed_ && !isZero(difference)
                                 ? QString::fromStdString("Debit and credit differ by " + amountText(std::fabs(difference)) +
                                                          ": the opening balances can be processed once they agree.")
                                 : QString());
    updateActions();
}

double frmAccountBalance::label(const QLabel& label) const { return Text::Val(label.text().toStdString()); }

// Walks every row, which is needed only after a load; afterEdit later adjusts the labels without a
// walk.
void frmAccountBalance::TotalAmount() {
    const GridModel::Grid& g = flex_->grid();
    double debit = 0;
    double credit = 0;
    for (int row = 1; row < g.rows(); ++row) {
        debit += g.value(row, 3);
        credit += g.value(row, 4);
    }
    showTotals(debit, credit);
}

// Finds the accounts whose openings are kept in other windows and locks their rows. If the account
// preferences are missing, a number is blank or the read fails, defaultsComplete_ goes false and
// beforeEdit refuses typing in the whole grid. Having no purchase preferences row does not count
// as incomplete; the inventory account is then simply not among the locked ones.
void frmAccountBalance::DefaultAPAR() {
    const auto& g = Program().Globals;
    defaultsComplete_ = true;
    lockedSources_.clear();
    // Each default account with where its opening comes from, in the order of the columns read.
    std::vector<std::pair<std::string, const char*>> locked;
    // The order is tied to the reads below: customers, vendors, banks, then stock at index 3.
    const char* const sources[] = {"the customers' openings on the Customer Card", "the vendors' openings on the Vendor Card",
                                   "the banks' openings in the Bank List", "the items' opening stock in the Item Master"};
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        const Db::Recordset accounts = db->query(
            "SELECT AR_Account_No, AP_Account_No, Bank_Account_No FROM Default_Account_Preferences"
            " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
            {g.CompanyPrefix, g.BranchPrefix});
        if (accounts.empty()) defaultsComplete_ = false;
        for (const char* field : {"AR_Account_No", "AP_Account_No", "Bank_Account_No"}) {
            // The test for an empty result comes first, so no field is read from a missing row.
            const std::string no = accounts.empty() || accounts[field].isNull() ? "" : Text::Trim(accounts[field].toString());
            if (no.empty()) defaultsComplete_ = false;
            // The size is taken before the entry is added, so the first field gets sources[0], the
            // second sources[1] and the third sources[2]. A blank number may go in as well: the
            // function returns before such an entry is looked up.
            locked.emplace_back(no, sources[locked.size()]);
        }
        const Db::Recordset purchase = db->query(
            "SELECT Inventory_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
            {g.CompanyPrefix, g.BranchPrefix});
        if (!purchase.empty()) {
            const Db::Value& inventory = purchase["Inventory_Account_No"];
            const std::string no = inventory.isNull() ? "" : Text::Trim(inventory.toString());
            if (no.empty()) defaultsComplete_ = false;
            locked.emplace_back(no, sources[3]);
        }
    } catch (...) {
        defaultsComplete_ = false;
    }
    if (!defaultsComplete_) {
        std::string status = kDefaultsMissing;  // appended, not concatenated: GCC 12 misreports the copy
        status.push_back('.');
        Toolkit::SetStatusText(1, status);
        Toolkit::ReportError(kModule, "DefaultAPAR", kDefaultsMissing);
        return;
    }
    GridModel::Grid& grid = flex_->grid();
    for (const auto& [accountNo, source] : locked) {
        // Searches column 5 from the first row below the heading; an account that is not in the
        // tree is passed over.
        const int row = grid.findRow(accountNo, 1, 5);
        if (row < 0) continue;
        // Sub-accounts are locked with their default account: for row 12 with lastChildRow 15,
        // rows 12 to 15. The max makes the loop cover at least the account's own row.
        const int last = std::max(row, grid.lastChildRow(row));
        for (int r = row; r <= last; ++r) {
            // Overrides the flag set by fillAccountRow. If two default accounts cover the same
            // row, the later one's source is the one told.
            grid.setText(r, 7, "False");
            lockedSources_[grid.text(r, 5)] = source;
        }
    }
}

// Only a posting row without child rows can be typed in, and only while its other column holds
// nothing above zero: with 500.00 under Debit, Credit is refused until the debit is cleared. A row
// therefore never gets amounts on both sides by typing, and amountOfRow can rely on one sign.
void frmAccountBalance::beforeEdit(int row, int col, bool& cancel) {
    const GridModel::Grid& g = flex_->grid();
    const bool typeable = editingAllowed_ && defaultsComplete_ && (col == 3 || col == 4) && g.text(row, 7) != "False" &&
                          g.firstChildRow(row) < 0 && g.value(row, col == 3 ? 4 : 3) <= 0;
    cancel = !typeable;
    // afterEdit needs the old value to move the total by the difference.
    if (typeable) valueBeforeEdit_ = g.value(row, col);
    // A default account's opening is the sum of the openings typed where its documents are kept.
    const auto locked = lockedSources_.find(g.text(row, 5));
    // The message is for default accounts only, not for a processed branch, where every cell is
    // refused. The exchange stands last, so toldLocked_ is set only when the message is really
    // shown.
    if (cancel && editingAllowed_ && (col == 3 || col == 4) && locked != lockedSources_.end() &&
        !std::exchange(toldLocked_, true))  // once for the cell: the keys after the first are the same try
        Toolkit::ShowInformation("The opening balance of " + g.text(row, 0) + " comes from " + locked->second +
                                 "; it is not typed here.");
}

// A negative amount or text that is not an amount (pasted) is refused and the cell keeps what it held.
void frmAccountBalance::validateEdit(int row, int col, bool& /*cancel*/) {
    // Blank text passes both tests and counts as 0, which is how an opening is cleared.
    const std::string typed = Text::Trim(flex_->EditText());
    if (!typed.empty() && !Text::IsAmountText(typed, true)) {
        Toolkit::ShowInformation("Invalid Number");
    } else if (Text::Val(typed) < 0) {
        Toolkit::ShowInformation("An opening balance cannot be negative: type it in the other column.");
    } else {
        return;
    }
    // The edit is not cancelled; it ends with the old text, so afterEdit finds no difference to
    // add.
    flex_->setEditText(flex_->grid().text(row, col));
}

// Changing a debit cell from 200 to 250 adds 50 to the debit total; clearing it takes 200 off.
// This relies on beforeEdit having noted the old value of the same cell. showTotals then decides
// anew whether Process is available.
void frmAccountBalance::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    const double amount = g.value(row, col);
    g.setText(row, col, amountText(amount));
    double debit = label(*lblDebit_);
    double credit = label(*lblCredit_);
    (col == 3 ? debit : credit) += amount - valueBeforeEdit_;
    showTotals(debit, credit);
    setChanged(true);
}

// The reverse of the split in fillAccountRow: 75 under Credit becomes -75, and a row with neither
// side above zero gives 0.
double frmAccountBalance::amountOfRow(const GridModel::Grid& grid, int row) {
    if (grid.value(row, 3) > 0) return grid.value(row, 3);
    if (grid.value(row, 4) > 0) return -grid.value(row, 4);
    return 0;
}

// Writes the rows whose amount differs from stored_. The new amounts are gathered in written and
// reach stored_ only when the save has succeeded; after a failure the same rows still count as
// changed and the next save tries them again.
bool frmAccountBalance::SaveOpeningBalance() {
    const GridModel::Grid& g = flex_->grid();
    std::map<std::string, double> written;
    const bool saved = runSave([&](Toolkit::SaveContext& save) {
        // One time stamp serves all rows of this save.
        const Text::DateTime stamp = Text::DateTime::now();
        for (int row = 1; row < g.rows(); ++row) {
            const std::string& accountNo = g.text(row, 5);
            const auto loaded = stored_.find(accountNo);
            if (loaded == stored_.end()) continue;  // top rows and placeholders
            const double amount = AMBSystem::WithinAmountBound(amountOfRow(g, row));
            if (amount == loaded->second) continue;
            // The flag follows the amount: storedBalancesAgree adds up flagged rows only, so a
            // cleared account leaves the opening document.
            save.db.execute(
                "UPDATE Chart_Of_Accounts SET Opening_Balance = ?, Opening_Balance_Flag = ?, Last_Update = ?"
                " WHERE Account_No = ?",
                {amount, amount != 0 ? 1 : 0, stamp, accountNo});
            written[accountNo] = amount;
        }
        // The customers', vendors', items' and banks' openings stand on their accounts unflagged;
        // they are part of the one opening document, at their amounts as stored now.
        const auto& globals = Program().Globals;
        // Runs after the loop, so that accounts just set to 0 are left out by the last condition.
        save.db.execute(
            "UPDATE Chart_Of_Accounts SET Opening_Balance_Flag = 1, Last_Update = ? WHERE Company_Prefix = ?"
            " AND Branch_Prefix = ? AND Processed_Flag = 0 AND Opening_Balance_Flag = 0 AND Opening_Balance <> 0",
            {stamp, globals.CompanyPrefix, globals.BranchPrefix});
        return true;
    });
    if (saved)
        for (const auto& [accountNo, amount] : written) stored_[accountNo] = amount;
    return saved;
}

void frmAccountBalance::reportFailure(const std::string&, const std::exception& error) {
    Toolkit::ReportError(kModule, "Save Opening Balance", Toolkit::FailureText(error));
}

// Debits are stored positive and credits negative, so a balanced opening adds up to zero: 300 -
// 200 - 100. SUM gives NULL when no row matches, and that counts as balanced.
bool frmAccountBalance::storedBalancesAgree() {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    const Db::Value sum = db->scalar(
        "SELECT SUM(Opening_Balance) FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ?"
        " AND Opening_Balance_Flag = 1 AND Processed_Flag = 0",
        {g.CompanyPrefix, g.BranchPrefix});
    return sum.isNull() || isZero(sum.toDouble());
}

// Each step depends on the one before: the save puts the typed amounts where storedBalancesAgree
// reads them, the user is asked only once the amounts balance, and the posting comes last.
// Stopping at the balance check or at the question leaves the save in place.
void frmAccountBalance::processClicked() {
    Toolkit::SetStatusText(2, "Saving ...");
    if (!SaveOpeningBalance()) {
        Toolkit::SetStatusText(2, "");
        return;
    }
    Toolkit::SetStatusText(2, "Processing ...");
    try {
        // Both checks are needed: the label covers the rows on screen, the query every flagged,
        // unprocessed account of the company and branch. The query runs only if the label is
        // already zero.
        if (!isZero(label(*lblBalance_)) || !storedBalancesAgree()) {
            Toolkit::ReportError(kModule, "Toolbar Button Click Event", "Openining Balance is not equal.");
            Toolkit::SetStatusText(2, "");
            return;
        }
        if (!partyBalancesProcessedOrAccepted()) {
            Toolkit::SetStatusText(2, "Saved");
            return;
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Process Opening Balance", Toolkit::FailureText(error));
        return;
    }
    if (Process_Opening_Balance()) {
        // Locks the window at once, so the same openings cannot be sent for processing again from
        // here.
        lockProcessed();
        Toolkit::SetStatusText(2, "Processed");
    } else {
        Toolkit::SetStatusText(2, "Saved");
    }
}

// Returns true only when the library reports success. A refusal and an exception are both reported
// here, so the caller has just the status text to set.
bool frmAccountBalance::Process_Opening_Balance() {
    try {
        const auto& g = Program().Globals;
        AMBAccounts::Account account;
        account.ADOConnectionString = g.ConnectionString;
        account.CompanyPrefix = g.CompanyPrefix;
        account.BranchPrefix = g.BranchPrefix;
        account.OpeningDate = g.FinanceStDate();
        const Toolkit::WorkingUnderCopy typedUnder;
        account.LastUpdate = Text::DateTime::now();
        if (account.Process_Opening_Balance()) return true;
        // When the setup was changed in the meantime it is read again before the error is shown,
        // so the next try starts from the current one.
        if (account.ErrDesc() == AMBSystem::kSetupChanged) Toolkit::ReadSetupAgain();
        Toolkit::ReportError("AMBAccounts.Account", "Process Opening Balance", account.ErrDesc());
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Process Opening Balance", Toolkit::FailureText(error));
    }
    return false;
}

// Processing the account balances closes the customer and vendor opening balances for good.
bool frmAccountBalance::partyBalancesProcessedOrAccepted() {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    bool pending = false;
    // A row whose OB_Inv_No is NULL or blank counts as not processed. One such row is enough, so
    // LIMIT 1 ends the search and the vendor table is not read once a customer is pending.
    for (const char* table : {"Customer_OB", "Vendor_OB"})
        pending = pending || !db->query(std::string("SELECT 1 FROM ") + table +
                                            " WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                                            " AND COALESCE(OB_Inv_No, '') = '' LIMIT 1",
                                        {g.CompanyPrefix, g.BranchPrefix})
                                  .empty();
    // With nothing pending no question is asked. No is the default button, and only Yes lets the
    // processing go on.
    return !pending ||
           Prompt::message("Some customer or vendor opening balances are not processed. Once the account opening "
                           "balances are processed they can no longer be entered or processed. Process the account "
                           "opening balances now?",
                           Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Question,
                           Prompt::DefaultButton::Second) == Prompt::Answer::Yes;
}

// Called while a processed branch loads and again after a successful posting. Nothing in this
// class sets saveEnabled_ back to true, so Save and Process stay off as long as the window lives,
// even after Clear.
void frmAccountBalance::lockProcessed() {
    editingAllowed_ = false;
    saveEnabled_ = false;
    processEnabled_ = false;
    lblProcessNote_->clear();
    lblStatus_->setText("Processed");
    updateActions();
}

// Clear and Close remain available in a processed window.
bool frmAccountBalance::actionAllowed(FormAction action) const {
    if (action == FormAction::Save) return saveEnabled_;
    if (action == FormAction::Process) return processEnabled_;
    return true;
}

// A blank or unknown identity leaves the current row as it was. ClearAll has expanded the tree, so
// accounts below the top level can be found too.
void frmAccountBalance::selectIdentity(const QString& identity) {
    const std::string wanted = Text::Trim(identity.toStdString());
    if (wanted.empty()) return;
    GridModel::Grid& g = flex_->grid();
    const int row = g.findRow(wanted, 1, 1, true);
    if (row < 0) return;
    g.setCurrentCell(row, 1);
    flex_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex_->setFocus();
}

// Asks only when the window is not accepted, holds changes and the setting wants the question; any
// answer but Yes returns before the base class closes it. As loaded amounts count as changes, the
// question can come even when nothing was typed.
void frmAccountBalance::done(int result) {
    if (result != QDialog::Accepted && isChanged() && Program().Globals.AskSaveQuestion() == AMBSystem::gTrue &&
        Prompt::message("Do you want to close ?", Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Question,
                        Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    setChanged(false);
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

}  // namespace Accounts
