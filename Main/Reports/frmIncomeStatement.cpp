/*
 * Shows a statement as an outline in a grid and offers it for printing and text export. The first
 * show event runs Load, which writes the header block and lets statement_ fill flex_'s grid over a
 * connection opened on demand. Toolbar presses come back through onButton, and the grid's collapse
 * event through beforeCollapse, which loads sub-accounts in place of a marker row. Print works on
 * the same grid that is on screen, so it changes the layout for the paper and then puts it back.
 */
#include "Main/Reports/frmIncomeStatement.h"

#include <QPrinter>

#include <algorithm>

#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/GridOutput.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Database/Connection.h"
#include "Platform/Prompt/Prompter.h"

namespace Reports {

namespace C = AMBAccounts::StatementColumn;
using Toolkit::Program;
using Toolkit::TwipsToPixels;

namespace {

// Toolbar positions count from 1 and include the gaps: gap 1, Print 2, gap 3, Export 4, gap 5,
// Close 6, gap 7. Adding an item in the constructor shifts them.
constexpr int kPrintButton = 2;
constexpr int kExportButton = 4;
constexpr int kCloseButton = 6;
constexpr double kPrintTopMargin = 361.75;
constexpr int kPageNumberRow = 9;

AMBAccounts::StatementHeader header() {
    const auto& g = Program().Globals;
    return {g.CompanyName, g.CompanyAddressLine(), g.CompanyPhone(), g.UserName, Text::DateTime::now()};
}

}  // namespace

// statement_ writes into flex_'s grid, so flex_ must stay declared before statement_ in the class:
// members are initialised in the order of their declaration.
frmIncomeStatement::frmIncomeStatement(QWidget* parent)
    : QWidget(parent), toolbar_(new Toolkit::FormToolbar(this)), flex_(new Toolkit::GridView(this)),
      statement_(flex_->grid()) {
    setObjectName("frmIncomeStatement");
    setWindowTitle("Income Statement");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    setWindowState(Qt::WindowMaximized);
    resize(TwipsToPixels(11265), TwipsToPixels(9015));
    toolbar_->setObjectName("Toolbar1");
    toolbar_->addGap();
    toolbar_->addButton("&Print", "Report Preview");
    toolbar_->addGap();
    toolbar_->addButton("E&xport", "Export to a File");
    toolbar_->addGap();
    toolbar_->addButton("Clos&e", "Close this Window");
    toolbar_->addGap();
    toolbar_->ButtonClick = [this](int index) { onButton(index); };
    flex_->setObjectName("Flex");
    flex_->grid().setBeforeCollapseHandler([this](int row, bool collapse, bool& cancel) {
        beforeCollapse(row, collapse, cancel);
    });
    flex_->move(TwipsToPixels(120), TwipsToPixels(660));
}

frmIncomeStatement::~frmIncomeStatement() = default;

// Opened on first use and kept for later expansions. Both callers ask for it inside a try block,
// so an exception from opening ends as a message.
Db::Connection& frmIncomeStatement::connection() {
    if (!connection_) connection_ = Db::Connection::open(Program().Globals.ConnectionString);
    return *connection_;
}

void frmIncomeStatement::showEvent(QShowEvent* event) {
    if (!loaded_) Load();
    QWidget::showEvent(event);
}

void frmIncomeStatement::Load() {
    // Set before the work, so a build that fails is not started again by the next show event.
    loaded_ = true;
    Toolkit::SetToolbarImages(*toolbar_, 7);
    statement_.PricingDigits = Program().Globals.PricingDigits;
    statement_.FlexSettings(header());
    if (statement_.CallingFromBsheet) return;
    try {
        if (statement_.BuildsOneCompany())
            statement_.GenerateIncomeStatement(connection());
        else
            statement_.GenerateGroupIncomeStmt(connection());
    } catch (const std::exception& failure) {
        // The rows built so far stay.
        Toolkit::ShowInformation(Toolkit::FailureText(failure));
    }
    move(0, 0);
}

void frmIncomeStatement::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    toolbar_->setGeometry(0, 0, width(), TwipsToPixels(570));
    flex_->resize(std::max(0, width() - TwipsToPixels(270)), std::max(0, height() - TwipsToPixels(1140)));
}

void frmIncomeStatement::onButton(int index) {
    switch (index) {
        case kPrintButton: Print(); break;
        case kExportButton: Toolkit::ExportGridToText("Export Income Statement", flex_->grid(), this); break;
        case kCloseButton: close(); break;
        default: break;
    }
}

void frmIncomeStatement::Print() {
    GridModel::Grid& grid = flex_->grid();
    // Column 7 is a margin on screen only, and the caption row is not printed.
    const auto restore = [&] {
        grid.setRowHidden(0, false);
        grid.setColumnWidth(C::Margin, AMBAccounts::kStatementMarginWidth);
    };
    try {
        const std::unique_ptr<QPrinter> printer = Toolkit::DefaultGridPrinter();
        // In twips, 1440 to the inch: 7.5 printable inches give 10800. With columns summing to
        // 9800, the side margin below becomes 1000 / 2 - 10 = 490.
        const int printable = static_cast<int>(printer->pageLayout().paintRect(QPageLayout::Inch).width() * 1440);
        // Must come before the widths are summed, or the margin column would push the print off
        // centre.
        grid.setColumnWidth(C::Margin, 0);
        pageCounter_ = 0;
        grid.setRowHidden(0, true);
        int columns = 0;
        for (int col = 0; col < grid.columns(); ++col) columns += std::max(0, grid.columnWidth(col));
        Toolkit::GridPrintLayout layout;
        layout.sideMarginTwips = (printable - columns) / 2.0 - 10;
        layout.topMarginTwips = kPrintTopMargin;
        layout.pageStarted = [&](int) {
            // The first page keeps the header block as it was built; from the second page on, the
            // number is written into the grid's own cell.
            if (++pageCounter_ < 2) return;
            grid.setText(kPageNumberRow, C::Amount, "Page No.: " + std::to_string(pageCounter_));
            grid.setColumnAlignment(C::Amount, GridModel::Alignment::RightCentre);
        };
        Toolkit::PrintGrid(grid, *printer, layout);
        restore();
    } catch (const std::exception& failure) {
        restore();
        Prompt::message(Toolkit::FailureText(failure), Program().ProductTitle, Prompt::Buttons::OK,
                        Prompt::Icon::Critical);
    }
}

// Expanding an account row over its marker loads its sub-accounts; the marker goes.
void frmIncomeStatement::beforeCollapse(int row, bool collapse, bool& cancel) {
    // Changing rows below may raise this event again; while expanding_ is set, such calls pass
    // straight through.
    if (expanding_) return;
    if (row < 0) {
        cancel = true;
        return;
    }
    GridModel::Grid& grid = flex_->grid();
    // Without a marker directly below the row there is nothing to load. The row bound is tested
    // first, so rowData is not asked past the end.
    if (collapse || row + 1 >= grid.rows() || grid.rowData(row + 1) != AMBAccounts::kSubAccountMarker) return;
    expanding_ = true;
    grid.removeRows(row + 1);
    try {
        statement_.expandrow(connection(), row);
    } catch (const std::exception& failure) {
        Toolkit::ShowInformation(Toolkit::FailureText(failure));
    }
    grid.setCurrentCell(row, C::Caption);
    expanding_ = false;
}

}  // namespace Reports
