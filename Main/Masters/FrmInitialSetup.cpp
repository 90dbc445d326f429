/*
 * Shows a checklist of setup steps in a grid, tests each step with a query and opens the window of
 * the step the user picks. One table, SetupSteps, drives it: BuildList writes a row per entry in
 * table order, and openStep finds the entry again from the caption that selectStep remembered, so
 * captions serve as keys as well as text. The list is rebuilt when the window is shown or becomes
 * active again, so work done in a step's window appears on return. A check box stores whether the
 * list is shown at start, and closing the list may lead on to the to-do list.
 */
#include "Main/Masters/FrmInitialSetup.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "Components/AMBAccounts/OpeningsInLedger.h"
#include "Main/Masters/frmItemMaster.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

using Toolkit::Program;

namespace Masters {
namespace {

constexpr const char* kInitialSetupModule = "AMB.InitialSetup";
constexpr int colCategory = 1;
constexpr int colNumber = 2;
constexpr int colCaption = 3;
constexpr int colDone = 4;
// These two rows follow the order of SetupSteps: its first entry lands on row 1 and its second on
// row 2. selectStep treats both rows specially, so moving either entry means changing these
// numbers too.
constexpr int companyStepRow = 1;
constexpr int currencyStepRow = 2;
// Row 1's caption carries the company's name; its step is known by the words before it.
constexpr const char* companyStep = "Company Master";

using Rows = SetupStep::Rows;

// Each caller gets a connection of its own, which closes when the returned pointer goes out of
// scope. A failure to open is thrown, and the callers here catch it.
std::unique_ptr<Db::Connection> openDatabase() { return Db::Connection::open(Program().Globals.ConnectionString); }

// The branch's "Initial Setup" setting, or nothing when the branch has no such row.
std::optional<std::string> startupSetting(Db::Connection& db, const char* name) {
    const Db::Recordset rs = db.query("SELECT Default_Value FROM Default_Setting WHERE Default_Name = ? AND Branch_Prefix = ?",
                                      {name, Program().Globals.BranchPrefix});
    // A missing row is kept apart from a stored value, because Load ticks the box for a missing
    // row while an unknown value leaves it unticked.
    if (rs.empty()) return std::nullopt;
    return rs["Default_Value"].toString();
}

// Compares addresses, not content. This works because SetupSteps returns one static list by
// reference; a copied step would not be recognised.
bool isCompanyStep(const SetupStep& step) { return &step == &SetupSteps().front(); }
// The string_view makes this a comparison of characters; two plain C strings would be compared by
// address.
bool isAccountOpeningStep(const SetupStep& step) { return step.procedure == std::string_view("AccountOpeningBalance"); }

// A step that must be done before trading goes on carries its reason after its caption.
constexpr const char* reasonMark = " - ";

// Accepts a caption alone or followed by the reason mark, so "Account Opening Balance - " plus a
// reason still finds its step. Text from the category or number column matches no step and gives
// null. Some captions end in a space, which is part of the key.
const SetupStep* stepOfCaption(const std::string& caption) {
    for (const SetupStep& step : SetupSteps()) {
        const std::string own = isCompanyStep(step) ? companyStep : step.caption;
        if (caption == own || caption.starts_with(own + reasonMark)) return &step;
    }
    return nullptr;
}

// Sub-ledger openings the ledger lacks make the account openings a step to do now, saying why.
std::string mandatoryReason(Db::Connection& db, const SetupStep& step, bool done) {
    // Other steps, and a finished one, answer without asking the ledger. An empty result means
    // there is nothing to demand, and writeRow then keeps the step's own category.
    if (done || !isAccountOpeningStep(step)) return {};
    const auto& globals = Program().Globals;
    return AMBAccounts::OpeningsNotInLedger(db, globals.CompanyPrefix, globals.BranchPrefix);
}

bool isSalesPreferencesStep(const SetupStep& step) { return step.procedure == std::string_view("Sales_PreferencesSetup"); }

// A tax code with a rate taxes nothing until sales tax is on and the items are taxable on their
// cards, purchases included: the sales preferences' step says so while either is missing.
std::string taxNote(Db::Connection& db, const SetupStep& step) {
    // Called for each step in the list, so the others leave before any query runs.
    if (!isSalesPreferencesStep(step)) return {};
    const auto& globals = Program().Globals;
    const Db::Params branch{globals.CompanyPrefix, globals.BranchPrefix};
    // Without a code whose rate differs from zero there is nothing to warn about, whatever the
    // other two settings say.
    if (db.query("SELECT 1 FROM TaxCodeMaster WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Tax_Rate <> 0 LIMIT 1",
                 branch)
            .empty())
        return {};
    const bool taxOn = !db.query("SELECT 1 FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                                 " AND IncludeSalesTax <> 0",
                                 branch)
                            .empty();
    // Items are looked up by company alone, while the tax codes and preferences above belong to a
    // branch. One taxable item is enough to satisfy this half.
    const bool taxableItems =
        !db.query("SELECT 1 FROM Item_Master WHERE Company_Prefix = ? AND TaxType = 'Taxable' LIMIT 1",
                  {globals.CompanyPrefix})
             .empty();
    // Both halves must hold: with sales tax on but no taxable item, the note still appears.
    if (taxOn && taxableItems) return {};
    return "no line is taxed, sold or bought, until \"Include Sales Tax\" is ticked here and the items' \"Tax Type\" "
           "is \"Taxable\" on their cards (Item Master)";
}

bool isAccountPreferencesStep(const SetupStep& step) {
    return step.procedure == std::string_view("Accounts_PreferencesSetup");
}

// New books post an inventory adjustment's other side to the suspense account, where it stands
// unexplained: the account preferences' step says so while the adjustment account is that one.
std::string adjustmentNote(Db::Connection& db, const SetupStep& step) {
    if (!isAccountPreferencesStep(step)) return {};
    const auto& globals = Program().Globals;
    // The account is recognised by its name, "Suspense", and not by its number, so choosing an
    // account of another name, or renaming this one, ends the note.
    if (db.query("SELECT 1 FROM Default_Account_Preferences p JOIN Chart_Of_Accounts c ON c.Account_No ="
                 " p.Suspense_Account_No WHERE p.Company_Prefix = ? AND p.Branch_Prefix = ? AND c.Account_Name ="
                 " 'Suspense' LIMIT 1",
                 {globals.CompanyPrefix, globals.BranchPrefix})
            .empty())
        return {};
    return "an inventory adjustment posts its other side to \"Suspense\" until \"Inventory Adjustment\" names the "
           "account it belongs to here";
}

// The two notes belong to different steps, so neither can hide the other. A note is advice: it
// shows on a finished step too and leaves the category alone.
std::string stepNote(Db::Connection& db, const SetupStep& step) {
    std::string note = taxNote(db, step);
    return note.empty() ? adjustmentNote(db, step) : note;
}

}  // namespace

// Built at the first call and kept for the program's life, so pointers to its entries stay valid.
// isCompanyStep and stepOfCaption rely on that.
const std::vector<SetupStep>& SetupSteps() {
    // A step counts as done when its query finds a row. The last field must fit the query's
    // placeholders: none for OfAnyCompany, the company for OfTheCompany, and branch before company
    // for OfTheBranch. Swapping the two in a query would compare each column with the wrong
    // prefix. stepDone appends " LIMIT 1", so a query must not end in a semicolon or a limit of
    // its own.
    static const std::vector<SetupStep> steps = {
        {"Company_Master", "Mandatory", "Company Master - ", "frmCompanySetup",
         "SELECT 1 FROM Company_Master WHERE Company_Name <> 'Demo Company'", Rows::OfAnyCompany},
        {"InitialCompanySetup", "Mandatory", "Currency Setup", "frmInitialCompanySetup",
         "SELECT 1 FROM Company_Master WHERE Company_Prefix = ? AND InitialSetup <> 0", Rows::OfTheCompany},
        {"FinancialYearSetup", "Mandatory", "Financial Year ", "frmFinancialYear",
         "SELECT 1 FROM Financial_Year WHERE Branch_Prefix = ? AND Company_Prefix = ?", Rows::OfTheBranch},
        // An account of the user's own: the branch's roots carry no flag either, but come with it.
        {"Chart_of_Account", "Other Settings", "Chart of Accounts", "frmAccounts",
         "SELECT 1 FROM Chart_Of_Accounts WHERE Branch_Prefix = ? AND Company_Prefix = ? AND Default_Account_Flag = 0"
         " AND Head_Account_Number <> '0'",
         Rows::OfTheBranch},
        // A new branch comes with its posting accounts; the user's own save stamps the row.
        {"Accounts_PreferencesSetup", "Other Settings", "Default Account Preferences ", "frmAccountPreferences",
         "SELECT 1 FROM Default_Account_Preferences WHERE Branch_Prefix = ? AND Company_Prefix = ? "
         "AND Last_Update IS NOT NULL",
         Rows::OfTheBranch},
        {"Purchase_PreferencesSetup", "Other Settings", "Default Purchase Preferences ", "frmPurchasePreferences",
         "SELECT 1 FROM Default_Purchase_Preferences WHERE Branch_Prefix = ? AND Company_Prefix = ? "
         "AND Last_Update IS NOT NULL",
         Rows::OfTheBranch},
        {"Sales_PreferencesSetup", "Other Settings", "Default Sales Preferences ", "frmSalesPreferences",
         "SELECT 1 FROM Default_Sales_Preferences WHERE Branch_Prefix = ? AND Company_Prefix = ? "
         "AND Last_Update IS NOT NULL",
         Rows::OfTheBranch},
        {"Inventory_PreferencesSetup", "Other Settings", "Default Inventory Preferences ", "frmInventoryPreferences",
         "SELECT 1 FROM Default_Inventory_Preferences WHERE Branch_Prefix = ? AND Company_Prefix = ? "
         "AND Last_Update IS NOT NULL",
         Rows::OfTheBranch},
        {"Customer_Master", "Other Settings", "Customer Master", "frmCustomerCard", "SELECT 1 FROM Customer_Master",
         Rows::OfAnyCompany},
        {"Customer_OB", "Other Settings", "Customer Opening Balance", "frmCustomerCard", "SELECT 1 FROM Customer_OB",
         Rows::OfAnyCompany},
        {"Vendor_Master", "Other Settings", "Vendor Master", "frmVendorCard", "SELECT 1 FROM Vendor_Master",
         Rows::OfAnyCompany},
        {"Vendor_OB", "Other Settings", "Vendor Opening Balance", "frmVendorCard", "SELECT 1 FROM Vendor_OB",
         Rows::OfAnyCompany},
        {"Item_Master", "Other Settings", "Item Master", "frmItemMaster", "SELECT 1 FROM Item_Master", Rows::OfAnyCompany},
        {"ItemOpeningBalance", "Other Settings", "Item Opening Balance", "frmItemMaster",
         "SELECT 1 FROM Item_OB WHERE Branch_Prefix = ? AND Company_Prefix = ? AND Processed_Flag <> 0",
         Rows::OfTheBranch},
        {"Bank_Master", "Other Settings", "Bank List", "frmBankList",
         "SELECT 1 FROM Bank_List WHERE Branch_Prefix = ? AND Company_Prefix = ?", Rows::OfTheBranch},
        // Done once a bank's opening is booked: the year end only writes the balance it carried.
        {"Bank_OB", "Other Settings", "Bank Opening Balance", "frmBankList",
         "SELECT 1 FROM Bank_List WHERE Branch_Prefix = ? AND Company_Prefix = ? AND Processed_Flag <> 0",
         Rows::OfTheBranch},
        // Done once the branch's account openings are processed (flag 1), whichever account is read
        // first; a year end that carried the balances flags them 2.
        {"AccountOpeningBalance", "Other Settings", "Account Opening Balance", "frmAccountBalance",
         "SELECT 1 FROM Chart_Of_Accounts WHERE Branch_Prefix = ? AND Company_Prefix = ? AND Processed_Flag = 1",
         Rows::OfTheBranch},
        {"CreditCardSetup", "Other Settings", "Credit Card ", "frmCreditCards", "SELECT 1 FROM Credit_Cards",
         Rows::OfAnyCompany},
        {"SerialNo_Setup", "Other Settings", "Serial Number ", "frmSerialNumber",
         "SELECT 1 FROM Document_Prefix WHERE Branch_Prefix = ? AND Company_Prefix = ? AND Document_Next_No > 1002",
         Rows::OfTheBranch},
        // New embedded books ask for no login: the step is the user's to take.
        {"AdminPassword", "Other Settings", "Administrator Password", "frmChangePassword",
         "SELECT 1 FROM Branch_Master WHERE Branch_Prefix = ? AND Company_Prefix = ? "
         "AND TRIM(COALESCE(Admin_Password, '')) <> ''",
         Rows::OfTheBranch},
    };
    return steps;
}

// Builds the controls, connects their handlers and calls Load last, because Load works on the grid
// and the check box. The step rows are not filled here but when the window is first shown.
FrmInitialSetup::FrmInitialSetup(QWidget* parent)
    : DocumentForm("FrmInitialSetup", "Initial Setup Checklist", parent),
      Flex_(new Toolkit::GridView(this)),
      chkShow_(new QCheckBox("Don't show on start up", this)) {
    toolbar().setObjectName("tBar");
    declareActions({{Toolkit::FormAction::Close, "Clos&e   ", "Close this Window"}});
    setFixedSize(Toolkit::TwipsToPixels(7425), Toolkit::TwipsToPixels(6765));

    auto* introduction =
        new QLabel("Initial Setup  guides you  through the  important steps  that  must  be completed before starting "
                   "with  Ambrel.  Follow these  steps to  fine  tune  Ambrel  according  to  your  requirements.");
    introduction->setObjectName("Label3");
    QFont font("Arial");
    font.setPointSizeF(8.25);
    introduction->setFont(font);
    introduction->setWordWrap(true);
    addContent(*introduction);
    Flex_->setObjectName("Flex");
    addContent(*Flex_);
    chkShow_->setObjectName("chkShow");
    addContent(*chkShow_);

    // A single click opens a step. selectStep must run first, since openStep reads the text it
    // stores.
    connect(Flex_, &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        selectStep(cell.row(), cell.column());
        openStep();
    });
    // Return and the keypad's Enter are different keys in Qt; both act on the current cell as a
    // click does.
    Flex_->KeyDown = [this](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) return;
        selectStep(Flex_->grid().currentRow(), Flex_->grid().currentColumn());
        openStep();
    };
    // Over a column other than the caption, -1 is passed; it matches no row, so all arrows are
    // drawn closed.
    Flex_->MouseMove = [this](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        showOpenArrow(Flex_->MouseCol() == colCaption ? Flex_->MouseRow() : -1);
    };
    // Moving through the grid by keyboard carries the open arrow along with the current row.
    Flex_->RowColChange = [this] { showOpenArrow(Flex_->grid().currentRow()); };
    // Qt emits clicked for the user's action and not for setChecked, so the ticks set in Load are
    // not written back to the database.
    connect(chkShow_, &QCheckBox::clicked, this, [this] { storeStartupChoice(); });
    Load();
}

// Each step passes over a failure quietly: without its setting the box starts ticked.
void FrmInitialSetup::Load() {
    // Set before the database is tried, so a failed read leaves the box ticked.
    chkShow_->setChecked(true);
    try {
        auto db = openDatabase();
        const std::optional<std::string> value = startupSetting(*db, "Initial Setup");
        // The box says "Don't show", so its sense is the reverse of the setting: "No" or a missing
        // row ticks it, "Yes" clears it. storeStartupChoice writes by the same rule.
        chkShow_->setChecked(!value || *value == "No");
    } catch (const std::exception&) {
    }
    Toolkit::GenerateFlexGrid("Initial Setup", *Flex_);
    GridModel::Grid& grid = Flex_->grid();
    // One row more than the steps, for the heading in row 0: 20 steps need 21 rows. The grid is
    // only ever enlarged here, so a larger layout keeps its size.
    const int rows = static_cast<int>(SetupSteps().size()) + 1;
    if (grid.rows() < rows) grid.setRows(rows);
    if (grid.columns() <= colDone) grid.setColumns(colDone + 1);
    grid.setColumnType(colDone, GridModel::ColumnType::Boolean);
    // Comes after the rows are added, so that each of them gets the closed arrow.
    grid.setPicture({1, colCaption, grid.rows() - 1, colCaption}, "ImgClosed", GridModel::Alignment::RightCentre);
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 6);
}

void FrmInitialSetup::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    QMdiArea* area = Toolkit::AreaOfChildForm(*this);
    // A window can be shown many times; the flag keeps a second connection from rebuilding the
    // list twice per activation. If no area is found, the next showing tries again.
    if (area && !watchingArea_) {
        watchingArea_ = true;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            // Qt sends a null window when no sub-window is active any more. Inside the area the
            // form's parent is the sub-window that frames it, so that is what is compared.
            if (window && window == parentWidget()) BuildList();
        });
    }
    BuildList();
}

void FrmInitialSetup::changeEvent(QEvent* event) {
    DocumentForm::changeEvent(event);
    // Serves the form as a window of its own; inside the area the signal connected in showEvent
    // does this work. Losing activation also raises this event, hence the isActiveWindow test.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) BuildList();
}

void FrmInitialSetup::BuildList() {
    GridModel::Grid& grid = Flex_->grid();
    grid.setColumnMerged(colCategory, true);
    // Counting restarts, so a rebuild overwrites the same rows instead of adding more.
    StepCount_ = 0;
    std::string failure;
    const char* failedStep = nullptr;
    std::unique_ptr<Db::Connection> db;
    try {
        db = openDatabase();
    } catch (const std::exception& error) {
        // The list is still written without a connection: every step then stands as not done, with
        // no reason or note.
        failure = Toolkit::FailureText(error);
        failedStep = "Build List";
    }
    for (const SetupStep& step : SetupSteps()) {
        bool done = false;
        std::string reason, note;
        // Each step has its own try, so one failing check does not keep the later steps off the
        // list.
        try {
            done = db && stepDone(*db, step);
            if (db) reason = mandatoryReason(*db, step, done);
            if (db) note = stepNote(*db, step);
        } catch (const std::exception& error) {
            // The first failure is the one kept. If the database could not be opened, that failure
            // stays and later ones do not replace it.
            if (!failedStep) {
                failure = Toolkit::FailureText(error);
                failedStep = step.procedure;
            }
        }
        writeRow(++StepCount_, step, done, reason, note);
    }
    // Categories are read back from the grid, not from the table, because writeRow may have raised
    // the account openings to "Mandatory". One such row left unticked makes the result false.
    bool mandatoryDone = true;
    for (int row = 1; row < grid.rows(); ++row)
        if (Text::UCase(grid.text(row, colCategory)) == "MANDATORY")
            mandatoryDone = mandatoryDone && grid.isTicked(row, colDone);
    // The choice to skip the list at start is offered once no mandatory step is open. Hiding the
    // box does not change its tick.
    chkShow_->setVisible(mandatoryDone);
    // A check that cannot run leaves its row open; the first such failure is told once per opening.
    if (failedStep && !failureReported_) {
        // Set before reporting, so a rebuild that happens while the message is up does not report
        // again.
        failureReported_ = true;
        Toolkit::ReportError(kInitialSetupModule, failedStep, failure);
    }
}

// Binds the prefixes that the step's kind of rows calls for; a step of any company runs with no
// parameters. Errors are left to BuildList, which keeps the row open.
bool FrmInitialSetup::stepDone(Db::Connection& db, const SetupStep& step) {
    const auto& globals = Program().Globals;
    Db::Params params;
    if (step.rows == Rows::OfTheCompany) params = {globals.CompanyPrefix};
    if (step.rows == Rows::OfTheBranch) params = {globals.BranchPrefix, globals.CompanyPrefix};
    return !db.query(std::string(step.check) + " LIMIT 1", params).empty();
}

// A mandatory reason takes precedence over a note, and it alone changes the category. Everything
// in the row is set anew, so once the reason is gone the step's own category and plain caption
// return.
void FrmInitialSetup::writeRow(int row, const SetupStep& step, bool done, const std::string& mandatoryReason,
                               const std::string& note) {
    GridModel::Grid& grid = Flex_->grid();
    const bool mandatory = !mandatoryReason.empty();
    grid.setText(row, colCategory, mandatory ? "Mandatory" : step.category);
    grid.setText(row, colNumber, std::to_string(row));
    // The tick column is Boolean: "-1" shows as ticked and "0" as clear.
    grid.setText(row, colDone, done ? "-1" : "0");
    const std::string caption = isCompanyStep(step) ? step.caption + Program().Globals.CompanyName : step.caption;
    const std::string& said = mandatory ? mandatoryReason : note;
    // The reason mark placed here is what stepOfCaption looks for, so both must use the same
    // constant. A step with nothing to say shows its bare caption.
    const std::string shown = said.empty() ? caption : caption + reasonMark + said;
    grid.setText(row, colCaption, shown);
    // The reason is read whole: the row grows to the lines the caption's column wraps it into.
    int height = -1;
    // Without extra text, or with a hidden caption column, the height stays -1, which also
    // replaces a height measured on an earlier build.
    if (!said.empty() && grid.columnWidth(colCaption) > 0) {
        const QFontMetrics metrics(Flex_->font());
        // The column's width is in twips and the font's measures in pixels, hence the conversions
        // both ways. The rectangle is very tall so that only the width limits the text.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, Toolkit::TwipsToPixels(grid.columnWidth(colCaption)) - 8, 10000),
                                                   Qt::TextWordWrap, QString::fromStdString(shown));
        // At least two lines are allowed for, plus 6 pixels. With a line of 14 pixels, text
        // wrapped to 42 gives 48 pixels, while text of a single line gives 28 + 6 = 34.
        height = Toolkit::PixelsToTwips(std::max(wrapped.height(), 2 * metrics.height()) + 6);
    }
    grid.setRowHeight(row, height);
}

void FrmInitialSetup::selectStep(int row, int col) {
    const GridModel::Grid& grid = Flex_->grid();
    if (row < 1 || row >= grid.rows() || col < 0 || col >= grid.columns()) return;
    const std::string& text = grid.text(row, col);
    // Row 1 is cut to 14 characters, the length of "Company Master", because the company's name
    // follows it and stepOfCaption knows the step by those words. Other rows keep their full text,
    // with any reason.
    SelectedStep_ = row == companyStepRow ? text.substr(0, 14) : text;
    // Remembers the tick of the currency step when its row is selected, for openStep to test.
    if (row == currencyStepRow) CompanySetupDone_ = grid.value(row, colDone) != 0;
}

void FrmInitialSetup::openStep() {
    const SetupStep* step = stepOfCaption(SelectedStep_);
    if (!step) return;
    // The currency setup opens only while it is not done; afterwards picking it has no effect.
    if (step->formName == std::string_view("frmInitialCompanySetup") && CompanySetupDone_) return;
    QMdiArea* area = Toolkit::AreaOfChildForm(*this);
    // Without an area to hold the window, or with a form that is not registered, the user gets a
    // message instead.
    if (!area || !Toolkit::Forms().contains(step->formName)) {
        Toolkit::ShowInformation("\"" + Text::Trim(SelectedStep_) + "\" cannot be opened yet.");
        return;
    }
    // The returned window is needed below: the item opening step shares its form with the item
    // master step, and the procedure name tells them apart.
    QWidget* opened = Toolkit::OpenChildForm(*area, Toolkit::Forms(), step->formName);
    // An item's opening balance is entered from its card: the step starts with the item search.
    if (step->procedure == std::string_view("ItemOpeningBalance"))
        if (auto* card = qobject_cast<frmItemMaster*>(opened)) card->ChooseItem();
    // An open accounts window is hidden, not closed, when the account balances are opened.
    if (step->formName == std::string_view("frmAccountBalance"))
        if (QMdiSubWindow* accounts = Toolkit::FindChildForm(*area, "frmAccounts")) accounts->hide();
}

void FrmInitialSetup::showOpenArrow(int row) {
    // Mouse moves arrive in quick succession; this skips redrawing the pictures while the pointer
    // stays on one row.
    if (row == openArrow_) return;
    openArrow_ = row;
    GridModel::Grid& grid = Flex_->grid();
    for (int r = 1; r < grid.rows(); ++r)
        grid.setPicture({r, colCaption}, r == row ? "ImgOpen" : "ImgClosed", GridModel::Alignment::RightCentre);
}

// Stores the choice; a branch without the setting gets it. A failure passes over quietly.
void FrmInitialSetup::storeStartupChoice() {
    try {
        auto db = openDatabase();
        // The update and the insert that may follow share one transaction, and an exception leaves
        // before the commit.
        Db::Transaction transaction(*db);
        const std::string value = chkShow_->isChecked() ? "No" : "Yes";
        const std::string& branch = Program().Globals.BranchPrefix;
        // An update that touches no row means the branch lacks the setting, so it is inserted. The
        // parameters run in opposite order: value then branch here, branch then value in the
        // insert.
        if (db->execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = 'Initial Setup' "
                        "AND Branch_Prefix = ?",
                        {value, branch}) == 0)
            db->execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) "
                        "VALUES (?, 'Initial Setup', ?)",
                        {branch, value});
        transaction.commit();
    } catch (const std::exception&) {
    }
}

void FrmInitialSetup::done(int result) {
    // A repeated call goes straight to the base class, so the to-do list is opened at most once
    // for this window.
    if (unloaded_) return DocumentForm::done(result);
    unloaded_ = true;
    // Looked up before the base class closes the form, while the form still sits in its area.
    QMdiArea* area = Toolkit::AreaOfChildForm(*this);
    DocumentForm::done(result);
    if (!Program().SetupOpenedFromMenu && !Program().ClosingWindows) openToDoList(area);
}

// After the start opened the list, closing it goes on as the start would have: to the to-do list;
// not when the program ends.
void FrmInitialSetup::openToDoList(QMdiArea* area) {
    try {
        auto db = openDatabase();
        // The list opens for exactly "Yes": an empty optional also differs from it, so a branch
        // without the setting gets no to-do list. Neither does a form that had no area.
        if (startupSetting(*db, "Show To Do List") != "Yes" || !area) return;
        Toolkit::OpenChildForm(*area, Toolkit::Forms(), "frmToDoList");
    } catch (const std::exception& error) {
        // Unlike the start-up choice, a failure here is reported, under the name "Form Unload".
        Toolkit::ReportError(kInitialSetupModule, "Form Unload", Toolkit::FailureText(error));
    }
}

}  // namespace Masters
