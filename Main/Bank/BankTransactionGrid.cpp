/*
 * Runs the entry of a bank transaction's lines by hooking the view's edit callbacks and steering
 * one cell editor from cell to cell. Enter passes from LineEditorKeys to GridRowPos, which commits
 * the cell, then leaves an account to ShowAccount and the other editable columns to Position. The
 * lines live only in the grid's cells; lineTotal_ is derived from them by CalTotal, so code that
 * changes amounts has to call it. GridHead must run before lines are entered or loaded, since it
 * sets up the columns and rows the other methods index.
 */
#include "Main/Bank/BankTransactionGrid.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>

#include "Components/AMBAccounts/Account.h"
#include "Main/Bank/KeyRules.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace Bank {

namespace Col = BankTransactionColumn;
using Toolkit::Program;

namespace {

struct ColumnLayout {
    const char* caption;
    int depositWidth;
    int otherWidth;
};

// Indexed by the BankTransactionColumn values 0 to 4, so the entries must stay in that order. The
// cheque column has no width outside deposits, where GridHead also hides it.
constexpr ColumnLayout kColumns[] = {{"   Account No.", 1300, 1600},
                                     {"                  Account Name", 2900, 3200},
                                     {"                         Narration", 2900, 3270},
                                     {"  Cheque No.", 1000, 0},
                                     {"          Amount", 1580, 1620}};

// Passes the text through a number, so every amount ends up in one form: with two amount digits,
// 12.5 becomes 12.50.
std::string amountText(const std::string& text) {
    return Text::FormatDecimal(Text::Val(text), Program().Globals.AmountDigits);
}

}  // namespace

// Enter in the editor laid over a line's cell commits it and moves on.
class LineEditorKeys : public QObject {
public:
    // The editor is the parent, so the filter is deleted along with it.
    LineEditorKeys(BankTransactionLines& lines, QLineEdit& editor) : QObject(&editor), lines_(lines) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        lines_.GridRowPos();
        // Reporting the key as handled keeps Enter from also reaching the line edit and the window
        // around it.
        return true;
    }

private:
    BankTransactionLines& lines_;
};

// The callbacks capture this, so the object must stay alive and in place for as long as the view
// can call them.
BankTransactionLines::BankTransactionLines(Toolkit::GridView& view, LineRules rules)
    : view_(view), rules_(std::move(rules)) {
    view_.grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    view_.BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    view_.AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    view_.ValidateEdit = [this](int, int col, bool& cancel) { validateEdit(col, cancel); };
    view_.EditorOpened = [this](int row, int col, QLineEdit& editor) { editorOpened(row, col, editor); };
    view_.CellButtonClick = [this](int row, int col) { pickAccount(row, col); };
    view_.DblClick = [this] { deleteLine(); };
    // A single click opens the editor, but a click that arrives while one is open leaves that edit
    // alone.
    QObject::connect(&view_, &QAbstractItemView::clicked, &view_, [this](const QModelIndex& index) {
        if (!view_.IsEditing()) editAt(index.row(), index.column());
    });
}

void BankTransactionLines::GridHead() {
    GridModel::Grid& grid = view_.grid();
    grid.setColumns(Col::Count);
    grid.setRows(kRows);
    grid.setFixedRows(1);
    grid.setFixedColumns(0);
    const bool deposit = rules_.deposit();
    for (int col = 0; col < Col::FullAccount; ++col) {
        grid.setColumnWidth(col, deposit ? kColumns[col].depositWidth : kColumns[col].otherWidth);
        grid.setText(0, col, kColumns[col].caption);
    }
    // The grid needs its rows before this call, which walks them; a change of type therefore also
    // drops the cheque numbers typed so far.
    CheaqueNoClear();
    grid.setColumnWidth(Col::FullAccount, 0);
    grid.setColumnHidden(Col::FullAccount, true);
    grid.setColumnHidden(Col::ChequeNo, !deposit);
    grid.setComboList(Col::AccountNo, "...");
    // Parks the current cell in the heading row, so no line is current after a layout; deleteLine
    // ignores row 0.
    grid.setCurrentCell(0, Col::FullAccount);
}

void BankTransactionLines::CheaqueNoClear() {
    GridModel::Grid& grid = view_.grid();
    for (int row = 1; row < grid.rows(); ++row) grid.setText(row, Col::ChequeNo, "");
}

// The editor is closed first so that it does not stay open over cells being emptied. Clearing
// everything takes the captions too, which is why GridHead follows.
void BankTransactionLines::clearLines() {
    hideEditor();
    view_.grid().clear(GridModel::ClearScope::Everything);
    GridHead();
    lineTotal_ = 0;
}

void BankTransactionLines::hideEditor() {
    if (view_.IsEditing()) view_.FinishEditing(true);
}

// The first row without an account ends the count, even if later rows are filled: accounts in rows
// 1, 2 and 4 give 2, and an empty row 1 gives 0.
int BankTransactionLines::lineCount() const {
    const GridModel::Grid& grid = view_.grid();
    int row = 1;
    while (row < grid.rows() && !grid.text(row, Col::AccountNo).empty()) ++row;
    return row - 1;
}

void BankTransactionLines::CalTotal() {
    GridModel::Grid& grid = view_.grid();
    double total = 0;
    for (int row = 1; row <= lineCount(); ++row) {
        // The total adds up the rounded text that is written back, not the typed value, so it
        // agrees with the amounts shown in the grid.
        const std::string amount = amountText(grid.text(row, Col::Amount));
        grid.setText(row, Col::Amount, amount);
        total += Text::Val(amount);
    }
    lineTotal_ = total;
}

// The total is not updated here, so a caller loading lines has to run CalTotal after the last one.
void BankTransactionLines::appendStored(int row, const std::string& accountNo, const std::string& name,
                                        const std::string& narration, const std::string& chequeNo,
                                        const std::string& amount) {
    GridModel::Grid& grid = view_.grid();
    // The identity is what follows the first six characters: "0102031500" shows as "1500", while
    // the full number is kept in the hidden column.
    grid.setText(row, Col::AccountNo, accountNo.size() > 6 ? accountNo.substr(6) : std::string());
    grid.setText(row, Col::AccountName, name);
    if (!narration.empty()) grid.setText(row, Col::Narration, narration);
    grid.setText(row, Col::ChequeNo, chequeNo.empty() ? std::string("0") : chequeNo);
    grid.setText(row, Col::Amount, amountText(amount));
    grid.setText(row, Col::FullAccount, accountNo);
    grid.setCellAlignment({row, Col::AccountNo, row, Col::Narration}, GridModel::Alignment::LeftCentre);
    // Keeps an empty line below the last filled one: with 20 rows, writing row 19 makes it 21.
    if (row == grid.rows() - 1) grid.setRows(grid.rows() + 1);
}

void BankTransactionLines::PlacingTextBox(int row, int col) { editAt(row, col); }

void BankTransactionLines::editAt(int row, int col) {
    hideEditor();
    GridModel::Grid& grid = view_.grid();
    // Headings and rows past the end are ignored, though an editor that was open has been closed
    // by then.
    if (row < 1 || row >= grid.rows()) return;
    grid.setCurrentCell(row, col);
    view_.EditCell();
}

// Refuses cells the user may not type in. For example, row 5 is refused while rows 4 and 5 both
// lack an account name, but allowed once row 4 has one.
void BankTransactionLines::beforeEdit(int row, int col, bool& cancel) {
    const GridModel::Grid& grid = view_.grid();
    const bool hiddenCheque = col == Col::ChequeNo && !rules_.deposit();
    // Lines start below the filled ones: only the first empty line may be begun.
    const bool outOfOrder =
        row > 1 && grid.text(row, Col::AccountName).empty() && grid.text(row - 1, Col::AccountName).empty();
    cancel = !rules_.editable() || col == Col::AccountName || col == Col::FullAccount || hiddenCheque || outOfOrder;
}

void BankTransactionLines::editorOpened(int row, int col, QLineEdit& editor) {
    // The cheque number takes digits and points, the amount digits, the signs and one point.
    if (col == Col::ChequeNo) FilterKeys(editor, [](QChar c, const QString&) { return c.isDigit() || c == '.'; });
    if (col == Col::Amount) FilterKeys(editor, [](QChar c, const QString& text) { return AmountKey(c, text, true); });
    // Qt runs the filter installed last first, so Enter is seen here before the key rules above.
    editor.installEventFilter(new LineEditorKeys(*this, editor));
    // The cell follows every keystroke, and the total follows the amounts.
    QObject::connect(&editor, &QLineEdit::textEdited, &editor, [this, row, col](const QString& text) {
        // The cell must hold the new text before CalTotal runs, because the total is read from the
        // grid and not from the editor.
        view_.grid().setText(row, col, text.toStdString());
        if (col == Col::Amount) CalTotal();
    });
}

bool NegativeAmount(const std::string& typed) { return Text::Val(typed) < 0; }

// The editor stays open on the refused amount.
void BankTransactionLines::validateEdit(int col, bool& cancel) {
    // Other columns pass unchecked, and so does an amount when no editor is open, as there is no
    // typed text to look at.
    if (col != Col::Amount || !view_.IsEditing() || !NegativeAmount(view_.EditText())) return;
    Prompt::message(kNegativeAmount, Program().ProductTitle);
    cancel = true;
}

// Brings a committed amount to the company's digits and refreshes the total; the other typed
// columns only get their alignment.
void BankTransactionLines::afterEdit(int row, int col) {
    GridModel::Grid& grid = view_.grid();
    if (col == Col::Amount) {
        grid.setText(row, col, amountText(grid.text(row, col)));
        CalTotal();
    } else if (col == Col::Narration || col == Col::ChequeNo || col == Col::AccountNo) {
        if (!grid.text(row, col).empty()) grid.setCellAlignment({row, col}, GridModel::Alignment::LeftCentre);
    }
}

void BankTransactionLines::GridRowPos() {
    const GridModel::Grid& grid = view_.grid();
    const int row = grid.currentRow();
    const int col = grid.currentColumn();
    // Read before FinishEditing, since the editor's text is needed afterwards to choose the next
    // cell.
    const bool filled = !view_.EditText().empty();
    // Enter on an empty cell stays put, except in the cheque number, which may be left blank.
    if (!filled && col != Col::ChequeNo) return;
    if (col == Col::AccountName || col == Col::FullAccount) return;
    if (!view_.FinishEditing()) return;  // refused: the caret stays in the cell
    if (col == Col::AccountNo)
        ShowAccount(row);
    else
        Position(row, col, filled);
}

// Chooses the cell after a committed one. From a narration (2) a deposit goes to the cheque number
// (3), other types skip the hidden column to the amount (4). A blank cheque number moves on to the
// amount as well.
void BankTransactionLines::Position(int row, int col, bool filled) {
    GridModel::Grid& grid = view_.grid();
    if (filled && col == Col::Amount) {
        // The row has to be added before the move, because editAt ignores rows past the end.
        if (row == grid.rows() - 1) grid.setRows(grid.rows() + 1);
        editAt(row + 1, Col::AccountNo);
        return;
    }
    editAt(row, col + (filled && !rules_.deposit() && col == Col::Narration ? 2 : 1));
}

// Resolves the typed identity within the current company and branch. On failure the error is
// reported, the three account cells are emptied so no stale name or number remains, and the editor
// returns to the account.
void BankTransactionLines::ShowAccount(int row) {
    GridModel::Grid& grid = view_.grid();
    const auto& g = Program().Globals;
    AMBAccounts::Account account;
    account.ADOConnectionString = g.ConnectionString;
    account.CompanyPrefix = g.CompanyPrefix;
    account.BranchPrefix = g.BranchPrefix;
    account.AccountIdentity = grid.text(row, Col::AccountNo);
    if (!account.Get_Account_Details(AMBAccounts::AccountType::Identity)) {
        Toolkit::ReportError("AMB.BankTransaction", "Show Account", account.ErrDesc());
        grid.setText(row, Col::FullAccount, "");
        grid.setText(row, Col::AccountName, "");
        grid.setText(row, Col::AccountNo, "");
        editAt(row, Col::AccountNo);
        return;
    }
    grid.setCellAlignment({row, Col::AccountNo}, GridModel::Alignment::LeftCentre);
    grid.setText(row, Col::FullAccount, account.AccountNo);
    // The name must be in place before the narration is opened, as beforeEdit takes a row without
    // a name for one not yet begun.
    grid.setText(row, Col::AccountName, account.AccountName);
    grid.setCellAlignment({row, Col::AccountName}, GridModel::Alignment::LeftCentre);
    editAt(row, Col::Narration);
}

void BankTransactionLines::pickAccount(int row, int col) {
    if (col != Col::AccountNo) return;
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    // Leaving the dialog without a choice changes nothing in the line, and an open editor is not
    // closed.
    if (!Toolkit::ShowCOALookup({}, &view_)) return;
    hideEditor();
    GridModel::Grid& grid = view_.grid();
    if (g.Result1.empty()) {
        grid.setCurrentCell(row, Col::AccountNo);
        return;
    }
    // Result1 is the identity, Result2 the full account number and Result3 the name, so the picked
    // line needs no lookup through ShowAccount.
    grid.setText(row, Col::AccountNo, g.Result1);
    grid.setText(row, Col::AccountName, g.Result3);
    grid.setText(row, Col::FullAccount, g.Result2);
    grid.setCellAlignment({row, Col::AccountNo, row, Col::AccountName}, GridModel::Alignment::LeftCentre);
    editAt(row, Col::Narration);
}

void BankTransactionLines::deleteLine() {
    hideEditor();
    GridModel::Grid& grid = view_.grid();
    const int row = grid.currentRow();
    // Needs the form's consent and a line with an account; the heading row and empty lines are
    // passed over without a question.
    if (!rules_.deletable() || row < 1 || grid.text(row, Col::AccountNo).empty()) return;
    if (Prompt::message("Do you want to Delete this Record ?", Program().ProductTitle, Prompt::Buttons::YesNo,
                        Prompt::Icon::Question, Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    grid.removeRows(row);
    // Makes up for the removed row, so the grid keeps its number of rows.
    grid.setRows(grid.rows() + 1);
    CalTotal();
    grid.setCurrentCell(row, Col::Amount);
}

}  // namespace Bank
