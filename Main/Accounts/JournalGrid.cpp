/*
 * Keeps the entry lines of a journal grid consistent while the user types, looks up accounts and
 * deletes rows. layOut must run first, since it builds the columns and attaches the change
 * handler. From then on an edit passes through cellChanged, which copies an amount to its twin
 * column and then tells the owner through CellChanged and AmountsChanged. Writes made under a
 * QuietScope skip that path. Row 0 holds the headings, and the lines run from row 1 to the first
 * row that counts as empty, a test that differs between the methods.
 */
#include "Main/Accounts/JournalGrid.h"

#include <algorithm>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSystem/Messages.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace VGrid = AMBAccountsExt::VoucherGrid;
using AMBAccountsExt::KindOf;
using AMBAccountsExt::LineKind;
using Toolkit::Program;

// The chosen word is stored as the cell's text and KindOf reads it back, so these words must stay
// ones it knows.
constexpr const char* kKinds = "General|Customer|Vendor";

// The column a typed amount is copied into, and back.
int mirrorOf(int col) {
    // Zero means no twin, and callers test the result as a condition, so this works only while no
    // amount column has index 0.
    switch (col) {
        case VGrid::Debit: return VGrid::FCDebit;
        case VGrid::Credit: return VGrid::FCCredit;
        case VGrid::FCDebit: return VGrid::Debit;
        case VGrid::FCCredit: return VGrid::Credit;
        default: return 0;
    }
}

// Restores the flag however the block ends.
class QuietScope {
public:
    // The earlier value is kept rather than assuming false, so a scope opened inside another
    // leaves the grid quiet when it ends.
    explicit QuietScope(JournalGrid& grid) : grid_(grid), was_(grid.quiet()) { grid_.setQuiet(true); }
    ~QuietScope() { grid_.setQuiet(was_); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    JournalGrid& grid_;
    bool was_;
};

}  // namespace

// A right press goes to the synonyms and leaves the cursor where it is.
JournalGrid::JournalGrid(Toolkit::GridView& view, JournalGridDescription description)
    : view_(view), description_(std::move(description)) {
    view_.takeFigures({VGrid::Debit, VGrid::Credit, VGrid::FCDebit, VGrid::FCCredit});
    // The handlers capture this, so the object must stay at its address for as long as the view
    // can call them. The pressed row is noted before a right press is cancelled, so Delete then
    // acts on that row although the cursor stayed elsewhere; 0 stands for no line.
    view_.BeforeMouseDown = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int, bool& cancel) {
        selectedRow_ = std::max(view_.MouseRow(), 0);
        if (button == Qt::RightButton) cancel = true;
    };
    view_.KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        // Clearing the key keeps the grid from handling Delete itself, even when no line is
        // selected.
        key = 0;
        if (selectedRow_ > 0 && DeleteRequested) DeleteRequested(selectedRow_);
    };
}

void JournalGrid::layOut() {
    GridModel::Grid& g = view_.grid();
    selectedRow_ = 0;
    // The handler is detached while rows and columns are rebuilt and attached again last, so the
    // rebuilding is not taken for user edits.
    g.setCellChangedHandler({});
    g.setRows(1);
    Toolkit::GenerateFlexGrid(description_.layout, view_);
    if (g.columns() < VGrid::Columns) g.setColumns(VGrid::Columns);
    // The home amounts stay out of sight; cellChanged fills them from the FC columns the user
    // types into.
    g.setColumnHidden(VGrid::Debit, true);
    g.setColumnHidden(VGrid::Credit, true);
    g.setComboList(VGrid::Kind, kKinds);
    g.setComboList(VGrid::Code, "...");
    g.setComboList(VGrid::Project, "...");
    g.setCellChangedHandler([this](int row, int col) { cellChanged(row, col); });
}

// A typed amount goes into its twin column formatted; writing the twin from here does not call
// back, so the exchange ends there.
void JournalGrid::cellChanged(int row, int col) {
    if (quiet_ || row < 1) return;
    GridModel::Grid& g = view_.grid();
    // The twin gets the same figure, with no rate applied: 12.5 typed in FCDebit at two digits
    // leaves 12.50 in both FCDebit and Debit.
    if (const int twin = mirrorOf(col)) {
        const std::string amount = Text::FormatDecimal(g.value(row, col), amountDigits());
        g.setText(row, twin, amount);
        g.setText(row, col, amount);
    }
    // The owner is called after the twin is written, so it finds both columns in step.
    if (CellChanged) CellChanged(row, col);
    if (mirrorOf(col) && AmountsChanged) AmountsChanged();
}

bool JournalGrid::refusesBelowEmpty(int row) {
    GridModel::Grid& g = view_.grid();
    // Row 1 has no line above it and is never refused. If row 3 has no kind, entering row 4 puts
    // the cursor back on row 3, in the same column, and returns true.
    if (row <= 1 || !Text::Trim(g.text(row - 1, VGrid::Kind)).empty()) return false;
    g.setCurrentCell(row - 1, g.currentColumn());
    selectedRow_ = row - 1;
    return true;
}

bool JournalGrid::refusesCell(int row, int col) const {
    const GridModel::Grid& g = view_.grid();
    if (col == VGrid::Name) return true;
    // A line carries either a debit or a credit: a figure above zero on one side closes the other
    // until it is cleared.
    if (col == VGrid::FCDebit) return g.value(row, VGrid::FCCredit) > 0;
    if (col == VGrid::FCCredit) return g.value(row, VGrid::FCDebit) > 0;
    return false;
}

void JournalGrid::keepEmptyLineBelow(int row) {
    GridModel::Grid& g = view_.grid();
    // Only the last row triggers growth: with 5 rows, row 4 brings a sixth, while row 3 changes
    // nothing.
    if (row + 1 >= g.rows()) {
        QuietScope quiet(*this);
        g.setRows(g.rows() + 1);
    }
}

void JournalGrid::takeGeneralForCode(int row) {
    GridModel::Grid& g = view_.grid();
    if (Text::Trim(g.text(row, VGrid::Kind)).empty() && !g.text(row, VGrid::Code).empty())
        g.setText(row, VGrid::Kind, "General");
}

// Turns the typed code into the full number and name, by the line's kind. A failed lookup empties
// all three cells, and an exception leaves them as they stood when it was thrown. The emptied
// AccountNo is what later makes incompleteLine stop at the row.
bool JournalGrid::AccountDisplay(int row) {
    GridModel::Grid& g = view_.grid();
    const auto& globals = Program().Globals;
    const auto notFound = [&](const std::string& reason) {
        Toolkit::ReportError(description_.module, "Account Display", reason);
        for (int col : {VGrid::Code, VGrid::AccountNo, VGrid::Name}) g.setText(row, col, "");
        return false;
    };
    try {
        const std::string code = g.displayText(row, VGrid::Code);
        switch (KindOf(g.text(row, VGrid::Kind))) {
            case LineKind::General: {
                if (!Text::IsNumeric(code)) {
                    Prompt::message("Invalid Account Number", Program().ProductTitle, Prompt::Buttons::OK,
                                    Prompt::Icon::None);
                    // Unlike a failed lookup, this keeps the typed code so that it can be
                    // corrected.
                    g.setText(row, VGrid::AccountNo, "");
                    g.setText(row, VGrid::Name, "");
                    return false;
                }
                AMBAccounts::Account account;
                account.ADOConnectionString = globals.ConnectionString;
                account.BranchPrefix = globals.BranchPrefix;
                account.CompanyPrefix = globals.CompanyPrefix;
                account.AccountIdentity = code;
                if (!account.Get_Account_Details(AMBAccounts::AccountType::Identity)) return notFound(account.ErrDesc());
                g.setText(row, VGrid::AccountNo, account.AccountNo);
                g.setText(row, VGrid::Name, account.AccountName);
                return true;
            }
            case LineKind::Customer: {
                AMBSales::Customer customer;
                customer.ConnectionString = globals.ConnectionString;
                if (!customer.Get_Customer(globals.CompanyPrefix + Text::Trim(code))) return notFound(customer.ErrDesc());
                g.setText(row, VGrid::AccountNo, customer.CustomerCode);
                g.setText(row, VGrid::Name, customer.CustomerName);
                // The first two characters are dropped for display, so "01C100" shows as "C100";
                // the min keeps substr from throwing on a shorter code.
                g.setText(row, VGrid::Code, customer.CustomerCode.substr(std::min<size_t>(2, customer.CustomerCode.size())));
                return true;
            }
            case LineKind::Vendor: {
                AMBPurchase::Vendor vendor;
                vendor.ConnectionString = globals.ConnectionString;
                if (!vendor.Get_Vendor(globals.CompanyPrefix + Text::Trim(code))) return notFound(vendor.ErrDesc());
                g.setText(row, VGrid::AccountNo, vendor.VendorCode);
                g.setText(row, VGrid::Name, vendor.VendorName);
                g.setText(row, VGrid::Code, vendor.VendorCode.substr(std::min<size_t>(2, vendor.VendorCode.size())));
                return true;
            }
            case LineKind::Unknown: return false;
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(description_.module, "Account Display", error, true);
    }
    return false;
}

bool JournalGrid::pickAccount(int row, QWidget* parent) {
    auto& globals = Program().Globals;
    // The selection flag is cleared before and after the dialog, so neither an earlier choice nor
    // this one lingers in the shared globals. The results are read only when something was taken.
    // Kind is not written here; takeGeneralForCode supplies it when blank.
    globals.LookupSelected(false);
    globals.LookupCriteria = 0;
    const bool taken = Toolkit::ShowCOALookup({}, parent);
    globals.LookupSelected(false);
    if (!taken) return false;
    GridModel::Grid& g = view_.grid();
    g.setText(row, VGrid::Code, globals.Result1);
    g.setText(row, VGrid::AccountNo, globals.Result2);
    g.setText(row, VGrid::Name, globals.Result3);
    g.setCurrentCell(row, VGrid::Description);
    return true;
}

int JournalGrid::amountDigits() const {
    const auto& g = Program().Globals;
    return description_.inAmountDigits ? g.AmountDigits : g.PricingDigits;
}

JournalTotals JournalGrid::TotalAmount(int typedDigits) {
    // Without the quiet scope, reformatting a cell could copy it over its twin, which may use
    // other digits, and raise AmountsChanged in the middle of the sum.
    QuietScope quiet(*this);
    GridModel::Grid& g = view_.grid();
    const int homeDigits = amountDigits();
    JournalTotals sums;
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, VGrid::Kind)).empty(); ++row) {
        for (int col : {VGrid::Debit, VGrid::Credit, VGrid::FCDebit, VGrid::FCCredit}) {
            const bool typed = col == VGrid::FCDebit || col == VGrid::FCCredit;
            // Cells are formatted first and summed afterwards, so the totals agree with the
            // figures shown: two lines of 1.004 at two digits add up to 2.00, not 2.008.
            g.setText(row, col, Text::FormatDecimal(g.value(row, col), typed ? typedDigits : homeDigits));
        }
        sums.debit += g.value(row, VGrid::Debit);
        sums.credit += g.value(row, VGrid::Credit);
        sums.fcDebit += g.value(row, VGrid::FCDebit);
        sums.fcCredit += g.value(row, VGrid::FCCredit);
    }
    return sums;
}

// An amount without a kind is a line too; a line posts to its full number, so a code that was
// never completed does not pass.
std::optional<int> JournalGrid::incompleteLine() const {
    const GridModel::Grid& g = view_.grid();
    for (int row = 1; row < g.rows(); ++row) {
        const std::string kind = Text::Trim(g.text(row, VGrid::Kind));
        // The first row with neither a kind nor an FC amount ends the check, so an empty grid
        // passes; rows below it are not looked at.
        if (kind.empty() && g.value(row, VGrid::FCDebit) == 0 && g.value(row, VGrid::FCCredit) == 0) break;
        const bool noAmount = g.value(row, VGrid::Debit) == 0 && g.value(row, VGrid::Credit) == 0 &&
                              g.value(row, VGrid::FCDebit) == 0 && g.value(row, VGrid::FCCredit) == 0;
        if (KindOf(kind) == LineKind::Unknown || Text::Trim(g.text(row, VGrid::Code)).empty() ||
            Text::Trim(g.text(row, VGrid::AccountNo)).empty() || noAmount)
            return row;
    }
    return std::nullopt;
}

bool JournalGrid::namesAccount(const std::string& accountNo) const {
    const GridModel::Grid& g = view_.grid();
    for (int row = 1; row < g.rows(); ++row) {
        const std::string account = Text::Trim(g.text(row, VGrid::AccountNo));
        // The search ends at the first row without a full number, so lines below an unresolved one
        // are not compared.
        if (account.empty()) break;
        if (Text::EqualsNoCase(account, accountNo)) return true;
    }
    return false;
}

bool JournalGrid::deleteLine(int row) {
    GridModel::Grid& g = view_.grid();
    if (row < 1 || row >= g.rows()) return false;
    if (Prompt::message(AMBSystem::Messages::DeleteMsg(description_.lineName), Program().ProductTitle,
                        Prompt::Buttons::YesNo, Prompt::Icon::Question,
                        Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return false;
    QuietScope quiet(*this);
    const int rows = g.rows();
    // Restoring the row count adds a blank row at the bottom: with 10 rows, deleting row 4 moves
    // rows 5 to 9 up and leaves row 9 empty. As the grid is quiet here, the totals must be
    // refreshed by the caller when this returns true.
    g.removeRows(row);
    g.setRows(rows);
    return true;
}

}  // namespace Accounts
