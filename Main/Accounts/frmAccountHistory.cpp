/*
 * Shows the chart of accounts beside the ledger lines of the current account, with their totals.
 * The constructor loads the tree through HistoryVariant; from then on every move in the tree runs
 * ShowHistory, which reads the account number from a hidden column, binds a fresh FlexADO to the
 * second grid and queries the sums. A double click there hands the line's document name and number
 * to OpenSourceDocument. The grid only points at its source, so it has to be unbound before that
 * source is replaced or destroyed.
 */
#include "Main/Accounts/frmAccountHistory.h"

#include <QGridLayout>
#include <QLabel>

#include "Main/Accounts/SourceDocuments.h"
#include "Main/Accounts/TreeColumns.h"
#include "Main/Toolkit/FlexADO.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using Toolkit::Program;

// Every line posted to the account, named by the prefix row of the line's own company and branch.
constexpr const char* kHistory =
    "SELECT G.GL_Date AS \"Date\", G.GL_Description AS \"Description\", G.GL_Debit_Amount AS \"Debit\","
    " G.GL_Credit_Amount AS \"Credit\", D.Document_Name AS \"Reference\", substr(G.Document_No, 8) AS \"Ref. No.\","
    " G.Document_No AS \"Document_No\" FROM General_Ledger G LEFT JOIN Document_Prefix D"
    " ON D.Document_Prefix = G.Document_Prefix AND D.Company_Prefix = substr(G.Document_No, 1, 2)"
    " AND D.Branch_Prefix = substr(G.Document_No, 3, 2) WHERE G.Account_No = ? ORDER BY G.GL_Date, G.GL_ID";

// Without any postings this still returns one row, with both sums NULL.
constexpr const char* kTotals =
    "SELECT SUM(GL_Debit_Amount) AS Debit, SUM(GL_Credit_Amount) AS Credit FROM General_Ledger WHERE Account_No = ?";

std::string balanceText(double balance) { return Text::FormatDecimal(balance, Program().Globals.PricingDigits); }

// Fills the columns that top rows and accounts share. ShowHistory reads the account number back
// from hidden column 1, so it has to be set on both kinds of row.
void fillCommon(GridModel::Grid& grid, int row, const TreeAccount& account) {
    grid.setText(row, 1, account.AccountNo);
    grid.setText(row, 2, account.HeadAccountNumber);
    grid.setText(row, 3, FlagText(account.AllowDelete));
    grid.setText(row, 5, balanceText(account.AccountBalance));
    grid.setRowData(row, account.AccountNo);
}

QLabel* boldLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

void HistoryVariant::fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    fillCommon(grid, row, account);
    grid.setBold({row, 5}, true);
}

// The identity goes behind the name, as in "Cash  [ 1001 ]". Accounts with sub-accounts show their
// balance bold, as top rows do.
void HistoryVariant::fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    grid.setText(row, 0, account.AccountName + "  [ " + account.AccountIdentity + " ]");
    fillCommon(grid, row, account);
    grid.setText(row, 4, account.BalanceType);
    if (account.HasSubAccounts) grid.setBold({row, 5}, true);
}

frmAccountHistory::frmAccountHistory(QWidget* parent)
    : ChildDialog(parent),
      flex_(new Toolkit::GridView(this)),
      flex1_(new Toolkit::GridView(this)),
      lblDebitTotal_(boldLabel(this, "lblDebitTotal")),
      lblCreditTotal_(boldLabel(this, "lblCreditTotal")),
      lblBalance_(boldLabel(this, "lblBalance")),
      tree_(flex_->grid(), variant_) {
    setObjectName("frmAccountHistory");
    setWindowTitle("Account History");
    flex_->setObjectName("Flex");
    flex1_->setObjectName("Flex1");
    auto* total = new QWidget(this);
    total->setObjectName("fraTotal");
    auto* totals = new QGridLayout(total);
    totals->addWidget(new QLabel("Debit : ", total), 0, 0);
    totals->addWidget(lblDebitTotal_, 0, 1);
    totals->addWidget(new QLabel("Credit : ", total), 0, 2);
    totals->addWidget(lblCreditTotal_, 0, 3);
    totals->addWidget(new QLabel("Balance :", total), 0, 4);
    totals->addWidget(lblBalance_, 0, 5);
    auto* layout = new QGridLayout(this);
    layout->addWidget(flex_, 0, 0, 2, 1);
    layout->addWidget(flex1_, 0, 1);
    layout->addWidget(total, 1, 1);
    layout->setColumnStretch(1, 1);

    flex_->RowColChange = [this] { ShowHistory(); };
    flex_->DblClick = [this] {
        GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        // A collapsed node is opened; any other row is told to collapse.
        if (row > 0 && row < g.rows()) g.setCollapsed(row, !(g.isNode(row) && g.isCollapsed(row)));
    };
    flex1_->DblClick = [this] { OpenDocument(); };
    // The columns must be laid out before the minimum width is measured from them and before the
    // tree fills them.
    InitControls();
    // The tree keeps the width of its columns; the history takes what the window gives beyond it.
    flex_->setMinimumWidth(Toolkit::WidthForColumns(*flex_));
    move(0, 0);
    tree_.ShowChartOfAccounts(Program().Globals.BranchPrefix);
    Toolkit::SetFormPosition(*this);
}

// Members go before the base class deletes the child widgets, so without this the grid would for a
// moment point at a destroyed source.
frmAccountHistory::~frmAccountHistory() { flex1_->setDataSource(nullptr); }

void frmAccountHistory::InitControls() {
    GridModel::Grid& tree = flex_->grid();
    tree.setRows(1);
    LayOutColumns(tree, {{"Account", 3000},
                         {.hidden = true},
                         {.hidden = true},
                         {.hidden = true},
                         {"Type", 1000},
                         {"Balance", 1500, GridModel::Alignment::RightCentre}});
    GridModel::Grid& history = flex1_->grid();
    history.setRows(1);
    // Seven columns for the seven fields of kHistory, in the same order. The hidden last one is
    // the full document number, which OpenDocument needs.
    LayOutColumns(history, {{"", 1000}, {"", 3500}, {"", 1500}, {"", 1500}, {"", 1500}, {"", 1500}, {.hidden = true}});
    history.setEditMode(GridModel::EditMode::None);
    if (Program().Globals.FlexBackground() == AMBSystem::gTrue)
        for (Toolkit::GridView* grid : {flex_, flex1_}) grid->setWallpaper(Toolkit::SharedPicture("ImgFlexBackground"));
}

// Runs on each move in the tree and replaces lines and totals together. On the heading or with no
// current row it returns and leaves the last account's history on screen.
void frmAccountHistory::ShowHistory() {
    const GridModel::Grid& tree = flex_->grid();
    const int row = tree.currentRow();
    if (row <= 0 || row >= tree.rows()) return;
    accountNo_ = tree.text(row, 1);
    const auto& g = Program().Globals;

    auto source = std::make_unique<Toolkit::FlexADO>();
    source->ADOConnectionString(g.ConnectionString);
    source->LookupSql(kHistory);
    source->LookupParams({accountNo_});
    // Storing the new source below destroys the old one, so the grid has to let go of it first.
    flex1_->setDataSource(nullptr);
    if (source->LoadRecords()) {
        source_ = std::move(source);
        flex1_->setDataSource(source_.get());
    } else {
        // After a failed load only the heading row remains, so the lines of the previous account
        // are not taken for this one's.
        flex1_->grid().setRows(1);
    }
    GridModel::Grid& history = flex1_->grid();
    const std::string format = Text::DecimalFormat(g.PricingDigits);
    // Set again after every load, for the amount columns 2 and 3 and the full number in column 6.
    // The test keeps these indexes within the grid when fewer columns are there.
    if (history.columns() >= 7) {
        history.setColumnFormat(2, format);
        history.setColumnFormat(3, format);
        history.setColumnHidden(6, true);
    }

    double debit = 0;
    double credit = 0;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        const Db::Recordset sums = db->query(kTotals, {accountNo_});
        // NULL means that no line was posted and leaves the total at zero.
        if (!sums["Debit"].isNull()) debit = sums["Debit"].toDouble();
        if (!sums["Credit"].isNull()) credit = sums["Credit"].toDouble();
    } catch (...) {
        // the totals stay at zero
    }
    lblDebitTotal_->setText(QString::fromStdString(balanceText(debit)));
    lblCreditTotal_->setText(QString::fromStdString(balanceText(credit)));
    // Debit less credit: 500 and 200 give 300, while an account with more credit shows a negative
    // balance.
    lblBalance_->setText(QString::fromStdString(balanceText(debit - credit)));
}

// Passes the full number from hidden column 6, not the shown one in column 5, which lacks the
// first seven characters. The name is trimmed and put in upper case because the table of sources
// keeps its names that way. The result is not used: when nothing opens, nothing is said here.
void frmAccountHistory::OpenDocument() {
    const GridModel::Grid& history = flex1_->grid();
    const int row = history.currentRow();
    if (row <= 0 || row >= history.rows() || history.columns() < 7) return;
    OpenSourceDocument(*this, HistorySources(), Text::UCase(Text::Trim(history.text(row, 4))), history.text(row, 6));
}

}  // namespace Accounts
