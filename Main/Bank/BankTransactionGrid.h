#pragma once
// The lines of a bank transaction: one counter-account per row, edited through the grid's own
// editor laid over the current cell. Enter commits the cell and moves on along the line (account,
// narration, the cheque number of a deposit, amount, the next line's account); an account typed by
// its identity is resolved in the chart, or picked with the account cell's button; the amounts'
// total follows every keystroke. What the form decides (the type, whether lines may change) it
// answers through LineRules.

#include <functional>
#include <string>

class QLineEdit;

namespace Toolkit {
class GridView;
}

namespace Bank {

namespace BankTransactionColumn {
enum : int {
    AccountNo = 0,    // the identity the user types
    AccountName = 1,  // never edited
    Narration = 2,
    ChequeNo = 3,     // deposits only
    Amount = 4,
    FullAccount = 5,  // hidden: Account_No
    Count = 6
};
}  // namespace BankTransactionColumn

// The type says which way money moves, so an amount, of a line or of the whole, is never below
// nothing: a typed "-" reaches the box and is refused there with this text.
inline constexpr const char* kNegativeAmount = "An amount cannot be negative: the transaction type gives its direction.";
bool NegativeAmount(const std::string& typed);

struct LineRules {
    std::function<bool()> deposit;    // the type shown is "Deposit"
    std::function<bool()> editable;   // a click may open the editor (Process enabled)
    std::function<bool()> deletable;  // a double click may delete a line
};

class BankTransactionLines {
public:
    static constexpr int kRows = 20;

    BankTransactionLines(Toolkit::GridView& view, LineRules rules);

    // Lays the grid out for the type shown: captions, widths, the cheque column for deposits only;
    // every cheque number is emptied.
    void GridHead();
    void CheaqueNoClear();
    // Empties every cell and lays the grid out again.
    void clearLines();
    void hideEditor();
    // Works the total out, writing every amount with the company's digits.
    void CalTotal();
    double LineTotal() const { return lineTotal_; }

    // Rows from 1 down to the first without an account.
    int lineCount() const;
    // Puts the editor over a cell a check refuses.
    void PlacingTextBox(int row, int col);
    // Writes a stored line into the next row, adding a row when the grid is full.
    void appendStored(int row, const std::string& accountNo, const std::string& name, const std::string& narration,
                      const std::string& chequeNo, const std::string& amount);

private:
    friend class LineEditorKeys;
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void validateEdit(int col, bool& cancel);
    void editorOpened(int row, int col, QLineEdit& editor);
    // Enter in the editor: commit and move on.
    void GridRowPos();
    void Position(int row, int col, bool filled);
    void ShowAccount(int row);
    void pickAccount(int row, int col);
    void deleteLine();
    void editAt(int row, int col);

    Toolkit::GridView& view_;
    LineRules rules_;
    double lineTotal_ = 0;
};

}  // namespace Bank
