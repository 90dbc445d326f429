/*
 * Matches a bank's ledger lines with its statement in a grid and keeps the book, ending and
 * unreconciled balances in step with the ticks. Choosing a bank leads to Bank_Transaction, which
 * lists the lines still open and reads the balance of those already reconciled into
 * reconciledBalance_; each tick then goes through Recalculate and showUnreconciled, in that order.
 * A stored reconciliation comes back through DisplayReconcil: a processed one from its own detail
 * rows and locked, a saved one by loading the open lines and ticking those it had stored. Lines
 * fill the grid without gaps from row 1, and the date cell marks where they end.
 */
#include "Main/Bank/frmBankReconciliation.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

#include "Main/Bank/BankAccountLookup.h"
#include "Main/Bank/ReconciliationGrid.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/HandOvers.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Bank {

using Toolkit::EntryState;
using Toolkit::FormAction;
using Toolkit::Program;
namespace RecCol = ReconciliationColumn;

namespace {

// Names this form wherever a failure is reported, and is the module of the document's description
// below.
constexpr const char* kReconciliationModule = "AMB.BankReconciliation";

const Toolkit::DocumentDescription kReconciliation{.objectName = "frmBankReconciliation",
                                                   .caption = "Bank Reconciliation",
                                                   .documentName = "Bank Reconciliation",
                                                   .module = kReconciliationModule,
                                                   .printKey = "BANK-RECONCILIATION",
                                                   .optionTip = "Print Options",
                                                   .saveQuestionName = "Bank Reconciliation",
                                                   .adjustTip = "Adjust the difference with a Journal Voucher",
                                                   .closeCaption = "   C&lose",
                                                   .saveHidden = true,
                                                   .adjustBeforePrint = true};

// The open lines of an account with their document type's name. A prefix the branch has no row for
// (another branch's deposit) is listed all the same, without a name, so the statement can agree.
constexpr const char* kOpenLines =
    "SELECT L.BL_ID, L.Document_No, L.BL_Date, L.BL_Description, L.BL_Cheque_No, L.BL_Debit_Amount,"
    " L.BL_Credit_Amount, P.Document_Name FROM Bank_Ledger L LEFT JOIN Document_Prefix P ON P.Document_Prefix ="
    " L.Document_Prefix AND P.Company_Prefix = ? AND P.Branch_Prefix = ? WHERE L.Account_No = ? AND"
    " L.BL_Reconcil_Flag = 0";

// The condition is added behind the WHERE of kOpenLines, so it must begin with " AND". Its own
// parameters come after the three from lineParams.
std::string openLinesWhere(std::string_view condition) {
    std::string sql = kOpenLines;
    sql.append(condition);
    return sql;
}

// The columns of kOpenLines, in its order, so that each line's fields are found by their place
// rather than by name.
enum class OpenLineColumn : size_t { Id, DocumentNo, Date, Description, ChequeNo, Debit, Credit, DocumentName };

// Counts positions from 1: position 7 of "DCHOAS11102" gives "11102". A text shorter than the
// position gives an empty string, where substr alone could throw.
std::string fromCharacter(std::string_view text, size_t position) {
    return text.size() >= position ? std::string(text.substr(position - 1)) : std::string();
}

// Writes the lines kOpenLines reads into the worksheet's rows, each cell straight from its field.
// Lines come day by day: a day's texts are written out once and shared by the lines after it.
class OpenLineWriter {
public:
    OpenLineWriter(GridModel::Grid& grid, int amountDigits) : grid_(grid), amountDigits_(amountDigits) {}

    // Lets AddDocumentLines compare a line with the grid before deciding to write it.
    int64_t id(const Db::Recordset& line) const { return field(line, OpenLineColumn::Id).toInt64(); }

    // Writes every cell of `row` from the recordset's current line; the line's debit less its credit.
    double write(int row, const Db::Recordset& line) {
        using enum OpenLineColumn;
        const Text::DateTime date = field(line, Date).toDateTime();
        // hasDay_ makes the first line write its texts whatever value day_ starts with. After that
        // only a change of date formats them again.
        if (!hasDay_ || date != day_) {
            day_ = date;
            hasDay_ = true;
            shownDate_ = Text::Format(date, "dd/mm/yyyy");
            isoDate_ = date.toIso();
        }
        const double debit = field(line, Debit).toDouble(), credit = field(line, Credit).toDouble();
        // A line starts unticked, so writing over a row also removes its former tick.
        grid_.setText(row, RecCol::Tick, "0");
        grid_.setText(row, RecCol::Date, shownDate_);
        // The cell shows the day first, while its data holds the same date in ISO form.
        // ProcessedDetails fills both in the same way.
        grid_.setCellData(row, RecCol::Date, isoDate_);
        grid_.setText(row, RecCol::Description, text(line, Description));
        grid_.setText(row, RecCol::Reference, text(line, DocumentName));
        // The shown number starts at the fifth character, so "DCHOREC1000" reads "REC1000". The
        // hidden FullDocument column keeps the whole number.
        grid_.setText(row, RecCol::DocumentNo, fromCharacter(text(line, DocumentNo), 5));
        grid_.setText(row, RecCol::ChequeNo, text(line, ChequeNo));
        grid_.setText(row, RecCol::Debit, Text::FormatDecimal(debit, amountDigits_));
        grid_.setText(row, RecCol::Credit, Text::FormatDecimal(credit, amountDigits_));
        // This id ties the row to its ledger line: it prevents a second listing in
        // AddDocumentLines and finds the row to tick in SelectDetails.
        grid_.setText(row, RecCol::LineId, std::to_string(id(line)));
        grid_.setText(row, RecCol::FullDocument, text(line, DocumentNo));
        // Taken from the database values, not from the formatted cells, so the load's book balance
        // adds up unrounded amounts.
        return debit - credit;
    }

private:
    static const Db::Value& field(const Db::Recordset& line, OpenLineColumn column) {
        // The enumerator's value is the place in the SELECT list. A column inserted into
        // kOpenLines needs its enumerator at the same place, or every later field is read from its
        // neighbour.
        return line.field(static_cast<size_t>(column));
    }
    // A text field as it stands, without a copy; Null is empty. What is not a text is written out
    // once, valid until the next field is read.
    std::string_view text(const Db::Recordset& line, OpenLineColumn column) {
        const Db::Value& value = field(line, column);
        // The view points into the recordset's own value, so it must be used before the recordset
        // moves on.
        if (value.type() == Db::Value::Type::Text) return value.text();
        if (value.isNull()) return {};
        converted_ = value.toString();
        return converted_;
    }

    GridModel::Grid& grid_;
    const int amountDigits_;
    Text::DateTime day_;
    bool hasDay_ = false;
    std::string shownDate_, isoDate_, converted_;
};

// The order follows the placeholders of kOpenLines: two prefixes for the join, then the account.
// Callers append the values of their own condition behind these.
Db::Params lineParams(const std::string& accountNo) {
    const auto& g = Program().Globals;
    return {g.CompanyPrefix, g.BranchPrefix, accountNo};
}

QLabel* figure(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    return label;
}

}  // namespace

// Members are initialized in the order of their declaration in the class, whatever the order here.
// The group boxes must therefore be declared before the field frames and labels that are built on
// them, and totalsBox_ before totals_ and its figures.
frmBankReconciliation::frmBankReconciliation(QWidget* parent)
    : DocumentEntryForm(kReconciliation, parent),
      fraReconcil_(new QGroupBox("Bank Reconciliation", this)),
      fraStatement_(new QGroupBox("Bank Statement", this)),
      fraBook_(new QGroupBox("Book Statement", this)),
      reconcil_(*fraReconcil_),
      statement_(*fraStatement_),
      book_(*fraBook_),
      txtReconcilIdentity_(addField<Toolkit::TextField>(reconcil_, "txtReconcilIdentity", "No")),
      ImgReconcilNo_(Toolkit::AddLookupBeside(reconcil_, "ImgReconcilNo")),
      dtpReconcilDate_(addField<Toolkit::DateField>(reconcil_, "dtpReconcilDate", "Date")),
      dtpFromDate_(addField<Toolkit::DateField>(statement_, "dtpFromDate", "From Date")),
      dtpToDate_(addField<Toolkit::DateField>(statement_, "dtpToDate", "To Date")),
      txtStatementBalance_(addField<Toolkit::TextField>(statement_, "txtStatementBalance", "Balance",
                                                         Toolkit::TextField::Options{.maxLength = 20})),
      txtBankIdentity_(addField<Toolkit::TextField>(book_, "txtBankIdentity", "Account")),
      ImgAccountNo_(Toolkit::AddLookupBeside(book_, "ImgAccountNo")),
      lblBankName_(new QLabel(fraBook_)),
      lblBookBalance_(figure(fraBook_, "lblBookBalance")),
      Flex_(new Toolkit::GridView(this)),
      txtComments_(addField<Toolkit::TextField>("txtComments", "Comments", Toolkit::TextField::Options{.maxLength = 255})),
      totalsBox_(new QWidget(this)),
      totals_(*totalsBox_, Toolkit::FieldFlow::Across),
      lblDebit_(figure(totalsBox_, "lblDebit")),
      lblCredit_(figure(totalsBox_, "lblCredit")),
      lblEndBalance_(figure(totalsBox_, "lblEndBalance")),
      lblUnreconcilAmount_(figure(totalsBox_, "lblUnreconcilAmount")),
      txtReconcilNo_(Toolkit::HiddenBox(*this, "txtReconcilNo", 32767)),
      txtBankNo_(Toolkit::HiddenBox(*this, "txtBankNo", 32767)) {
    buildLayout();
    // Sets up the columns before ClearAll below writes into them.
    InitFlex();
    action(FormAction::New)->setText("&Clear");
    action(FormAction::Save)->setText("   &Save    ");
    action(FormAction::Save)->setToolTip("Save this Bank Reconciliation");
    action(FormAction::Print)->setText(" &Print");
    action(FormAction::Options)->setText(" &Options");
    onButton(FormAction::New, [this] { ClearAll(); });
    onButton(FormAction::Process, [this] { Process(); });
    onButton(FormAction::Adjust, [this] { Adjust(); });
    // Makes the open form known to the toolkit. The destructor takes the entry back, so that no
    // pointer to a destroyed form remains.
    Toolkit::RegisterBankReconciliation(this);
    checksShownDocument(AMBBank::BankReconciliationTables, txtReconcilNo_);
    // Gives a new form the same state as the Clear button: today's dates, an empty grid, unlocked
    // and unchanged.
    ClearAll();
    Toolkit::SetToolbarImages(toolbar(), 14);
}

frmBankReconciliation::~frmBankReconciliation() { Toolkit::UnregisterBankReconciliation(this); }

void frmBankReconciliation::buildLayout() {
    lblBankName_->setObjectName("lblBankName");
    book_.addRow(*lblBankName_, "Name");
    book_.addRow(*lblBookBalance_, "Balance");
    txtStatementBalance_.box().setAlignment(Qt::AlignRight);
    Flex_->setObjectName("Flex");
    addContent(*fraReconcil_);
    addContent(*fraStatement_);
    addContent(*fraBook_);
    addContent(*Flex_);
    totals_.addRow(*lblDebit_, "Debit Amount");
    totals_.addRow(*lblCredit_, "Credit Amount");
    totals_.addRow(*lblEndBalance_, "Ending Balance");
    totals_.addRow(*lblUnreconcilAmount_, "Un-reconciled Amount");
    addContent(*totalsBox_);
    // The picture goes back to closed whether or not the lookup ended with a choice.
    connect(&ImgAccountNo_, &QToolButton::clicked, this, [this] {
        ShowBankAccountLookup();
        ImgAccountNo_.showClosed();
    });
    connect(&ImgReconcilNo_, &QToolButton::clicked, this, [this] {
        ShowReconcilLookup();
        ImgReconcilNo_.showClosed();
    });
    connect(&txtBankIdentity_.box(), &QLineEdit::returnPressed, this, [this] { completeIdentity(); });
    // Enter also raises editingFinished, while the box still has the focus, and returnPressed
    // deals with that case. The focus test leaves only the user's leaving the box to this handler,
    // so one entry is not completed twice.
    connect(&txtBankIdentity_.box(), &QLineEdit::editingFinished, this, [this] {
        if (!txtBankIdentity_.box().hasFocus()) completeIdentity();
    });
}

void frmBankReconciliation::InitFlex() {
    // One entry per column, in the order of ReconciliationColumn; the loop below reads it by
    // column number up to Count, so a new column needs its entry here.
    static constexpr struct {
        const char* heading;
        int width;
    } kColumns[] = {{"", 300},           {"Date", 1100},          {"Description", 3200}, {"Ref. Document", 2000},
                    {"Document No", 1100}, {"Cheque No.", 1000}, {"Debit", 1200},       {"Credit", 1200},
                    {"BL ID", 0},          {"Document No", 0}};
    GridModel::Grid& grid = Flex_->grid();
    grid.setColumns(RecCol::Count);
    grid.setRows(RecCol::kRows);
    // Row 0 holds the headings, which is why every loop over lines starts at 1.
    grid.setFixedRows(1);
    grid.setFixedColumns(0);
    for (int col = 0; col < RecCol::Count; ++col) {
        grid.setText(0, col, kColumns[col].heading);
        grid.setColumnWidth(col, kColumns[col].width);
    }
    // The two hidden columns are still written and read like the others.
    grid.setColumnHidden(RecCol::LineId, true);
    grid.setColumnHidden(RecCol::FullDocument, true);
    grid.setColumnType(RecCol::Tick, GridModel::ColumnType::Boolean);
    grid.setColumnAlignment(RecCol::Tick, GridModel::Alignment::CentreCentre);
    grid.setColumnAlignment(RecCol::DocumentNo, GridModel::Alignment::LeftCentre);
    grid.setColumnAlignment(RecCol::ChequeNo, GridModel::Alignment::LeftCentre);
    grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    Flex_->setUserResizing(Toolkit::UserResizing::Both);
    // Only a line's tick is ever edited, and none of a processed reconciliation.
    Flex_->BeforeEdit = [this](int row, int col, bool& cancel) {
        // The row and date tests keep the heading and the empty rows below the lines from being
        // ticked.
        cancel = ProcessedFlag_ || col != RecCol::Tick || row < 1 || Flex_->grid().text(row, RecCol::Date).empty();
    };
    // A tick set by the user moves the totals at once. SelectDetails, which ticks rows from the
    // code, recalculates by itself at the end.
    Flex_->AfterEdit = [this](int row, int col) {
        if (col == RecCol::Tick) tickChanged(row);
    };
    // A right click is stopped before the grid acts on it, so it neither moves the selection nor
    // changes a tick.
    Flex_->BeforeMouseDown = [](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int, bool& cancel) {
        cancel = button & Qt::RightButton;
    };
}

// The load, the totals and a called-back reconciliation's balances all take their decimals from
// here.
int frmBankReconciliation::amountDigits() const { return Program().Globals.PricingDigits; }

std::string frmBankReconciliation::amount(double value) const { return Text::FormatDecimal(value, amountDigits()); }

QString frmBankReconciliation::bankAccountNo() const { return txtBankNo_.text(); }

// Counts rows from 1 up to the first without a date: dates in rows 1 to 3 and none in row 4 give
// 3, an empty grid gives 0. This is right only while lines stand without gaps, so a line must be
// added directly below the last and never without a date.
int frmBankReconciliation::lineCount() const {
    const GridModel::Grid& grid = Flex_->grid();
    int row = 1;
    while (row < grid.rows() && !grid.text(row, RecCol::Date).empty()) ++row;
    return row - 1;
}

// "-1" is the text of a ticked cell; "0" and the empty text of a cleared row both count as
// unticked.
bool frmBankReconciliation::anyTicked() const {
    for (int row = 1; row <= lineCount(); ++row)
        if (Flex_->grid().text(row, RecCol::Tick) == "-1") return true;
    return false;
}

// Closes or opens the fields that define the reconciliation. The lookup of stored reconciliations
// is not among them, so another one can be called back from a locked form; ClearAll then opens the
// fields again. Adjusting is allowed only while the form is unlocked.
void frmBankReconciliation::Locking(bool flag) {
    for (QWidget* box : {&txtReconcilIdentity_.widget(), &txtBankIdentity_.widget(), &dtpReconcilDate_.widget(),
                         &dtpFromDate_.widget(), &dtpToDate_.widget(), &txtStatementBalance_.widget()})
        box->setEnabled(!flag);
    ImgAccountNo_.setEnabled(!flag);
    DocumentEntryForm::Locking(flag);
    allowAdjust(!flag);
}

void frmBankReconciliation::ClearAll() {
    GridModel::Grid& grid = Flex_->grid();
    // An edit still open in a cell is ended first, so that it cannot put its value into a grid
    // already emptied.
    Flex_->FinishEditing(true);
    // Shrinks the grid back after a long list; the loop then has only the standard rows to empty.
    grid.setRows(RecCol::kRows);
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 0; col < RecCol::Count; ++col) grid.setText(row, col, "");
    // The form may have shown a processed reconciliation, which had locked it.
    Locking(false);
    txtReconcilNo_.clear();
    txtReconcilIdentity_.setText("");
    txtBankNo_.clear();
    txtBankIdentity_.setText("");
    lblBankName_->clear();
    const Text::DateTime today = Text::DateTime::now().datePart();
    dtpReconcilDate_.setValue(today);
    lblBookBalance_->clear();
    dtpFromDate_.setValue(today);
    dtpToDate_.setValue(today);
    txtStatementBalance_.setText("");
    txtComments_.setText("");
    for (QLabel* label : {lblUnreconcilAmount_, lblDebit_, lblCredit_, lblEndBalance_}) label->clear();
    // While this is set, BeforeEdit refuses ticks, and completeIdentity and AddDocumentLines do
    // nothing.
    ProcessedFlag_ = false;
    // Without a bank nothing is reconciled yet; the balance of the previous bank must not enter
    // later totals.
    reconciledBalance_ = 0;
    showState(EntryState::New);
    // Stands at the end, so that the resetting above does not count as a change by the user.
    setChanged(false);
}

// A cancelled lookup leaves the bank and its lines as they are. After a choice the box takes the
// short identity and txtBankNo_ the full number, which the other methods read as the chosen bank,
// and the lines are loaded at once.
void frmBankReconciliation::ShowBankAccountLookup() {
    if (!ShowBankAccountList(this)) return;
    const auto& g = Program().Globals;
    txtBankIdentity_.setText(g.Result1);
    txtBankNo_.setText(QString::fromStdString(g.Result2));
    BankAccountNo_ = g.Result2;
    lblBankName_->setText(QString::fromStdString(g.Result3));
    Bank_Transaction(BankAccountNo_);
}

// A typed identity names the bank account of the company and branch that has it; none opens the lookup.
void frmBankReconciliation::completeIdentity() {
    const std::string identity = txtBankIdentity_.trimmedText();
    // A processed reconciliation keeps its bank and its stored lines, whatever event reaches the
    // box.
    if (identity.empty() || ProcessedFlag_) return;
    const auto& g = Program().Globals;
    Db::Recordset bank;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        // The identity is compared with the account number from its seventh character on, so
        // "11102" finds "DCHOAS11102". The order makes the choice the same each time if several
        // accounts share that ending.
        bank = db->query("SELECT Account_No, Account_Name FROM Bank_List WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                         " AND SUBSTR(Account_No, 7) = ? ORDER BY Account_No",
                         {g.CompanyPrefix, g.BranchPrefix, identity});
    } catch (const std::exception&) {
        // An account that cannot be read is looked up instead.
    }
    if (bank.empty()) {
        ShowBankAccountLookup();
        return;
    }
    BankAccountNo_ = bank["Account_No"].toString();
    // Leaving the box without changing the bank must not load again, since a load writes every
    // line unticked and the user's ticks would be lost. With no lines listed there is nothing to
    // lose, and the load is tried again.
    if (txtBankNo_.text().toStdString() == BankAccountNo_ && lineCount() > 0) return;
    txtBankNo_.setText(QString::fromStdString(BankAccountNo_));
    lblBankName_->setText(QString::fromStdString(bank["Account_Name"].toString()));
    Bank_Transaction(BankAccountNo_);
}

// Lists the account's open lines and sets the balances for a worksheet with nothing ticked. Both
// queries finish before the grid is touched, so a failed read is reported and leaves the earlier
// lines and figures standing. The "from" date does not limit the list.
void frmBankReconciliation::Bank_Transaction(const std::string& accountNo) {
    GridModel::Grid& grid = Flex_->grid();
    Db::Recordset rows;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // Every line still open up to the statement's last day, however old: one an earlier
        // statement left over is on this one's list until the bank shows it.
        Db::Params params = lineParams(accountNo);
        // With a "to" date of 30/04/2024 the bound is 01/05/2024, and the query asks for dates
        // below it, so a line entered at 18:00 on the 30th is still listed.
        params.push_back(dtpToDate_.value().datePart().addDays(1));  // the "to" day counts whole
        rows = db->query(openLinesWhere(" AND L.BL_Date < ? ORDER BY L.BL_Date, L.BL_ID"), params);
        // Sums all lines of the account that are already reconciled, with no limit of date.
        // COALESCE turns the Null of an empty sum into 0. This is the starting point of both the
        // book and the ending balance.
        reconciledBalance_ = db->scalar("SELECT COALESCE(SUM(BL_Debit_Amount - BL_Credit_Amount), 0) FROM Bank_Ledger"
                                        " WHERE Account_No = ? AND BL_Reconcil_Flag <> 0",
                                        {accountNo})
                                 .toDouble();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kReconciliationModule, "Bank Transaction", error, false);
        return;
    }
    // A new load leaves nothing of the one before: no line, no tick, no ticked total. Each line
    // writes every cell of its row, so only the rows below the lines are emptied.
    const int lines = static_cast<int>(rows.recordCount());
    // Three lines give 28 rows: the heading, the three lines and 24 empty ones.
    grid.setRows(RecCol::kRows + lines);
    // Lives until the method returns, so the emptying and the writing of the lines both fall into
    // one batch.
    const GridModel::Grid::CellBatch batch(grid);
    for (int row = lines + 1; row < grid.rows(); ++row)
        for (int col = 0; col < RecCol::Count; ++col) grid.setText(row, col, "");
    for (QLabel* label : {lblDebit_, lblCredit_, lblEndBalance_}) label->clear();
    // The book balance is the reconciled balance plus every open line. With 1000 reconciled, an
    // open debit of 200 and an open credit of 50, it comes to 1150, the ending balance starts at
    // 1000 and 150 is unreconciled.
    double book = reconciledBalance_;
    OpenLineWriter writer(grid, amountDigits());
    // The recordset and the row number advance together, so the rows keep the query's order by
    // date and id.
    for (int row = 1; !rows.eof(); rows.moveNext(), ++row) book += writer.write(row, rows);
    // An account without open lines shows an empty book balance, not a zero.
    lblBookBalance_->setText(lines == 0 ? QString() : QString::fromStdString(amount(book)));
    if (lines == 0) return;
    lblEndBalance_->setText(QString::fromStdString(amount(reconciledBalance_)));  // nothing ticked yet
    showUnreconciled();
}

// Adds everything up anew from the cells, so that a tick set and taken back leaves no trace in the
// figures. The unreconciled amount is not touched here; callers follow with showUnreconciled.
void frmBankReconciliation::Recalculate() {
    const GridModel::Grid& grid = Flex_->grid();
    double bookDebit = 0, bookCredit = 0, debit = 0, credit = 0;
    const int lines = lineCount();
    for (int row = 1; row <= lines; ++row) {
        const double lineDebit = Text::Val(grid.text(row, RecCol::Debit));
        const double lineCredit = Text::Val(grid.text(row, RecCol::Credit));
        bookDebit += lineDebit;
        bookCredit += lineCredit;
        // Up to here every line counts, for the book balance; from here on only ticked lines do,
        // for the ending balance.
        if (grid.text(row, RecCol::Tick) != "-1") continue;
        debit += lineDebit;
        credit += lineCredit;
    }
    lblBookBalance_->setText(QString::fromStdString(amount(reconciledBalance_ + bookDebit - bookCredit)));
    lblDebit_->setText(QString::fromStdString(amount(debit)));
    lblCredit_->setText(QString::fromStdString(amount(credit)));
    // With 1000 reconciled, a debit of 200 and a credit of 50, ticking only the debit makes this
    // 1200 against a book balance of 1150, and showUnreconciled then shows -50.
    lblEndBalance_->setText(QString::fromStdString(amount(reconciledBalance_ + debit - credit)));
}

// Subtracts the two balances as they are shown, so the difference agrees with the rounded figures
// on the form. Both labels must be up to date before the call.
void frmBankReconciliation::showUnreconciled() {
    const double unreconciled =
        Text::Val(lblBookBalance_->text().toStdString()) - Text::Val(lblEndBalance_->text().toStdString());
    lblUnreconcilAmount_->setText(QString::fromStdString(amount(unreconciled)));
}

void frmBankReconciliation::tickChanged(int row) {
    // An edit outside the listed lines changes no total.
    if (row < 1 || row > lineCount()) return;
    Recalculate();
    showUnreconciled();
}

// Adds the open lines of one document to the list without loading the rest again, so the ticks
// already set are kept. It does nothing without a bank or on a processed reconciliation.
void frmBankReconciliation::AddDocumentLines(const QString& documentNo) {
    if (ProcessedFlag_ || txtBankNo_.text().isEmpty()) return;
    Db::Recordset rows;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Params params = lineParams(txtBankNo_.text().toStdString());
        params.push_back(documentNo.toStdString());
        // There is no limit of date here, so a document dated after the statement's last day is
        // listed as well.
        rows = db->query(openLinesWhere(" AND L.Document_No = ? ORDER BY L.BL_ID"), params);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kReconciliationModule, "Bank Transaction", error, false);
        return;
    }
    GridModel::Grid& grid = Flex_->grid();
    OpenLineWriter writer(grid, amountDigits());
    for (; !rows.eof(); rows.moveNext()) {
        const std::string id = std::to_string(writer.id(rows));
        bool listed = false;
        // Lines are told apart by their ledger id, not by document number, since one document can
        // have several lines. Calling this twice for a document lists each line once.
        for (int row = 1; row <= lineCount() && !listed; ++row) listed = grid.text(row, RecCol::LineId) == id;
        if (listed) continue;
        const int row = lineCount() + 1;
        // Keeps at least one empty row below the last line: with 25 rows, a line going into row 24
        // first makes the grid 26 rows long.
        if (row >= grid.rows() - 1) grid.setRows(grid.rows() + 1);
        writer.write(row, rows);
    }
    // The difference that write returned is not used here, because this sums all rows again, the
    // added ones included.
    Recalculate();
    showUnreconciled();
}

// Hands the bank and the reconciliation date over to the voucher form, so that the difference can
// be booked there. It changes nothing in the worksheet itself.
void frmBankReconciliation::Adjust() {
    if (txtBankNo_.text().isEmpty()) {
        Prompt::message("Please select a Bank Account first", Program().ProductTitle);
        return;
    }
    QWidget* voucher = Toolkit::OpenSiblingForm(*this, "frmVouchers");
    // Without the form there is nobody to hand over to, and the worksheet simply stays as it is.
    if (!voucher) return;
    const std::string bankNo = txtBankNo_.text().toStdString();
    const Text::DateTime date = dtpReconcilDate_.value();
    // The account goes over in two forms: from its seventh character on, as the identity box shows
    // it, and in full.
    Toolkit::HandOverTo<Toolkit::StartsBankAdjustment>(*voucher).StartBankAdjustment(
        QDate(date.year(), date.month(), date.day()), QString::fromStdString(fromCharacter(bankNo, 7)), lblBankName_->text(),
        txtBankNo_.text());
}

// ---- calling a stored reconciliation back ----

void frmBankReconciliation::ShowReconcilLookup() {
    auto& g = Program().Globals;
    // Clears the selection mark of an earlier lookup before this one is set up.
    g.LookupSelected(false);
    g.LookupCriteria = 1;
    // Saved and processed in one list, told apart by their status, so that both can be called back.
    g.LookupSql1 =
        "SELECT Bank_Reconcil_Identity AS \"Reconcil No\", Bank_Reconcil_No, Bank_Reconcil_Date AS \"Reconcil Date\","
        " Bank_Account_Name AS \"Bank\", CASE WHEN Processed_Flag <> 0 THEN 'Processed' ELSE 'Saved' END AS"
        " \"Status\" FROM Bank_Reconcil_Master WHERE Company_Prefix = " +
        Toolkit::SqlLiteral(g.CompanyPrefix) + " AND Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    g.LookupColumn1 = "Bank_Reconcil_No";
    g.LookupColumn2 = "Bank_Reconcil_Date";
    g.LookupColumn3 = "Bank_Account_Name";
    g.LookupOrder = "Bank_Reconcil_Date";
    if (!Toolkit::ShowBankLookup({.Caption = "Bank Reconciliation Number Lookup", .DisplayName = "Reconcil Numbers"},
                                 this))
        return;
    // Only after a choice, so a cancelled lookup keeps the current work. DisplayReconcil does not
    // empty the grid for a processed reconciliation, so it relies on this having been done.
    ClearAll();
    DisplayReconcil(Text::Trim(g.Result2));
}

// Fills the form from the stored master row, then brings the lines back in the way its processed
// flag asks for. If the row cannot be read or does not exist, the form is left as the caller
// prepared it.
void frmBankReconciliation::DisplayReconcil(const std::string& reconcilNo) {
    Db::Recordset master;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        master = db->query("SELECT * FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = ?", {reconcilNo});
    } catch (const std::exception&) {
        return;
    }
    if (master.empty()) return;
    // Reads Null as an empty text.
    const auto text = [&master](const char* column) {
        return master[column].isNull() ? std::string() : master[column].toString();
    };
    const std::string bankNo = text("Bank_Account_No");
    txtReconcilNo_.setText(QString::fromStdString(reconcilNo));
    // The box shows the number from its eighth character on; the hidden box keeps it whole.
    txtReconcilIdentity_.setText(fromCharacter(reconcilNo, 8));
    txtBankNo_.setText(QString::fromStdString(bankNo));
    BankAccountNo_ = bankNo;
    txtBankIdentity_.setText(fromCharacter(bankNo, 7));
    lblBankName_->setText(QString::fromStdString(text("Bank_Account_Name")));
    dtpReconcilDate_.setValue(master["Bank_Reconcil_Date"].toDateTime());
    lblBookBalance_->setText(QString::fromStdString(amount(master["Bank_Book_Balance"].toDouble())));
    dtpFromDate_.setValue(master["Bank_Statement_From_Date"].toDateTime());
    // Has to be set before Bank_Transaction runs below, which takes its last day from this field.
    dtpToDate_.setValue(master["Bank_Statement_To_Date"].toDateTime());
    txtComments_.setText(text("Bank_Reconcil_Comments"));
    txtStatementBalance_.setText(amount(master["Bank_Statement_Balance"].toDouble()));
    lblUnreconcilAmount_->setText(QString::fromStdString(amount(master["UnReconcil_Amount"].toDouble())));
    ProcessedFlag_ = master["Processed_Flag"].toBool();
    if (ProcessedFlag_) {
        // The stored detail rows are shown as they were, without asking the ledger which lines are
        // open.
        ProcessedDetails(reconcilNo);
        Locking(true);
        showState(EntryState::Processed);
    } else {
        // Must come before SelectDetails: the load writes every line unticked and would wipe out
        // the ticks. Together the two replace the stored book balance and unreconciled amount set
        // above with figures from the ledger as it stands now.
        Bank_Transaction(bankNo);
        SelectDetails(reconcilNo);
        showState(EntryState::Saved);
    }
    // Follows all the filling, so that a reconciliation just called back does not count as edited.
    setChanged(false);
}

// Lists a processed reconciliation from its detail rows, all of them ticked, and sums them while
// reading. The ledger ids are not filled in, as the form is locked and no row has to be matched.
void frmBankReconciliation::ProcessedDetails(const std::string& reconcilNo) {
    GridModel::Grid& grid = Flex_->grid();
    double debit = 0, credit = 0;
    Db::Value reconciled;  // stored from processing on; older ones end at their lines
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        reconciled = db->scalar("SELECT Reconciled_Balance FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = ?",
                                {reconcilNo});
        Db::Recordset rows = db->query(
            "SELECT * FROM Bank_Reconcil_Detail WHERE Bank_Reconcil_No = ? ORDER BY Bank_Reconcil_Detail_ID",
            {reconcilNo});
        const auto text = [&rows](const char* column) {
            return rows[column].isNull() ? std::string() : rows[column].toString();
        };
        for (int row = 1; !rows.eof(); rows.moveNext(), ++row) {
            // One more row for each line keeps the empty rows of the cleared grid below the list.
            grid.setRows(grid.rows() + 1);
            const Text::DateTime date = rows["Transaction_Date"].toDateTime();
            const double lineDebit = rows["Debit_Amount"].toDouble();
            const double lineCredit = rows["Credit_Amount"].toDouble();
            grid.setText(row, RecCol::Tick, "-1");
            grid.setText(row, RecCol::Date, Text::Format(date, "dd/mm/yyyy"));
            grid.setCellData(row, RecCol::Date, date.toIso());
            grid.setText(row, RecCol::Description, text("Transaction_Description"));
            grid.setText(row, RecCol::Reference, text("Reference_Document"));
            grid.setText(row, RecCol::DocumentNo, text("Document_No"));
            grid.setText(row, RecCol::ChequeNo, text("Cheque_No"));
            grid.setText(row, RecCol::Debit, Text::CStr(lineDebit));
            grid.setText(row, RecCol::Credit, Text::CStr(lineCredit));
            grid.setText(row, RecCol::FullDocument, text("Document_No"));
            debit += lineDebit;
            credit += lineCredit;
        }
    } catch (const std::exception&) {
        // The lines read so far stay.
    }
    lblDebit_->setText(QString::fromStdString(Text::CStr(debit)));
    lblCredit_->setText(QString::fromStdString(Text::CStr(credit)));
    // When a balance was stored, it is shown as it stands. Otherwise the lines alone make the
    // ending balance: debits of 300 and credits of 120 end at 180. A failed read leaves the value
    // Null and takes this second way too.
    const double ending = reconciled.isNull() ? debit - credit : reconciled.toDouble();
    lblEndBalance_->setText(QString::fromStdString(Text::CStr(ending)));
    // Replaces the stored amount that DisplayReconcil had put here with the book balance less the
    // ending balance just shown.
    lblUnreconcilAmount_->setText(QString::fromStdString(
        Text::CStr(Text::Val(lblBookBalance_->text().toStdString()) - Text::Val(lblEndBalance_->text().toStdString()))));
}

// The stored lines tick their ledger lines again, each by its own BL_ID.
void frmBankReconciliation::SelectDetails(const std::string& reconcilNo) {
    GridModel::Grid& grid = Flex_->grid();
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        Db::Recordset rows = db->query("SELECT BL_ID FROM Bank_Reconcil_Detail WHERE Bank_Reconcil_No = ? ORDER BY"
                                       " Bank_Reconcil_Detail_ID",
                                       {reconcilNo});
        for (; !rows.eof(); rows.moveNext()) {
            // A detail without an id is passed over in the loop below, so it cannot match a row
            // whose id cell is empty.
            const std::string id = rows["BL_ID"].isNull() ? std::string() : rows["BL_ID"].toString();
            // A stored line that is no longer in the list finds no row and ticks nothing.
            for (int row = 1; row <= lineCount() && !id.empty(); ++row)
                if (grid.text(row, RecCol::LineId) == id) grid.setText(row, RecCol::Tick, "-1");
        }
    } catch (const std::exception&) {
        // Lines that cannot be read stay unticked.
    }
    // Runs after a failed read as well, so the totals fit whatever ticks were set.
    Recalculate();
    showUnreconciled();
}

}  // namespace Bank
