#pragma once
// The journal grid of the voucher and memo windows: lines of a kind (General, Customer, Vendor),
// a code the user types or picks with the cell's button, the name and full number it completes
// to, a description and a debit or a credit. The columns are the voucher library's, so what the
// window shows is what the library stores. What both windows do alike lives here: the layout, the
// typed amounts copied into the hidden home-currency columns, lines typed from the top, a line
// completed from the chart of accounts or the party masters, the totals, the lines checked before
// a save, and a line deleted after the question.

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace Toolkit {
class GridView;
}

namespace Accounts {

struct JournalGridDescription {
    std::string layout;      // "Voucher", "Debit Credit Memo"
    std::string module;      // the error records' module
    std::string lineName;    // named by the Delete question: "Account"
    bool inAmountDigits = false;  // amounts shown with the company's amount digits, else its pricing digits
};

// The sums of the counted lines: home debit and credit, and as entered.
struct JournalTotals {
    double debit = 0, credit = 0, fcDebit = 0, fcCredit = 0;
};

class JournalGrid {
public:
    JournalGrid(Toolkit::GridView& view, JournalGridDescription description);

    Toolkit::GridView& view() const { return view_; }

    // Lays the grid out afresh from its stored layout: home-currency columns hidden, the kinds'
    // list in column 1, the code and project cells with their button.
    void layOut();
    // While a stored document's lines are written, no change runs.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }
    // After every change of a cell (the amount copied first); then `AmountsChanged` for an amount.
    std::function<void(int row, int col)> CellChanged;
    std::function<void()> AmountsChanged;
    // The Delete key on the line last pressed or about to be edited (above row 0).
    std::function<void(int row)> DeleteRequested;

    // The line last pressed with the mouse (0 outside the lines) or about to be edited.
    int selectedRow() const { return selectedRow_; }
    void setSelectedRow(int row) { selectedRow_ = row; }

    // Lines are typed from the top: a line under an empty kind is refused and the cursor goes up.
    bool refusesBelowEmpty(int row);
    // The cell rules both windows share: the name is never typed; a line takes a debit or a credit.
    bool refusesCell(int row, int col) const;
    // One empty line is always kept under the last edited one.
    // A code typed on a line without a type names an account of the ledger: the line takes the
    // type "General", so the account is looked up and the lines below can be typed.
    void takeGeneralForCode(int row);
    void keepEmptyLineBelow(int row);

    // Completes the line from its code: a General code from the branch's chart of accounts, a
    // party code from its master; true when completed. A code that is not found is told through
    // the error form and empties the line's code, name and number.
    bool AccountDisplay(int row);
    // The account picker on a General line; true when an account was taken.
    bool pickAccount(int row, QWidget* parent);

    // Rewrites the amounts of every line up to the first empty kind with their digits (the typed
    // columns with `typedDigits`) and sums them.
    JournalTotals TotalAmount(int typedDigits);

    // The first line, up to the first row without kind or amount, that lacks a kind, a code, its
    // full number or an amount; nothing when every line is complete.
    std::optional<int> incompleteLine() const;
    // Whether a line names that account (full number) before the first line without one.
    bool namesAccount(const std::string& accountNo) const;

    // Deletes the line after the question; the grid keeps its number of rows. False: kept.
    bool deleteLine(int row);

private:
    void cellChanged(int row, int col);
    int amountDigits() const;

    Toolkit::GridView& view_;
    JournalGridDescription description_;
    bool quiet_ = false;
    int selectedRow_ = 0;
};

}  // namespace Accounts
