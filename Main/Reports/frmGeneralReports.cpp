/*
 * Drives the report centre: two lists choose a category and a report, a filter panel follows the
 * choice, and Preview runs the procedure routed to it. Moving in the category list reloads the
 * report list from Report_Mapping; the highlighted row then sets ReportName and ReportRow, from
 * which ReportProcess finds the route. Each run starts with a fresh job_ for the procedure to
 * fill, and a failed result becomes an exception. While code fills the lists, filling_ silences
 * their handlers, so that code must make the choice itself afterwards.
 */
#include "Main/Reports/frmGeneralReports.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>

#include <algorithm>

#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TaxCaptions.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmPrintOption.h"
#include "Platform/Reporting/ReportError.h"

namespace Reports {

namespace {

using Toolkit::FormAction;

constexpr const char* kModule = "AMB.GeneralReports";
constexpr int kFooterHeight = 1005;  // twips
constexpr int kFooterGap = 100;

// The position is the category number: it serves as the grid row, as CategoryIndex and as
// Module_Index in the report query, so the order cannot change without the stored mapping.
const char* const kCategories[] = {"Accounts",          "Financial", "Bank",     "Accounts Receivable",
                                   "Accounts Payable",  "Sales",     "Purchase", "Inventory",
                                   "Personnel"};

// The parent widget owns the grid, so the returned reference lasts no longer than the parent. The
// frame is added on both sides so that the column keeps its full width.
Toolkit::GridView& listGrid(QWidget& parent, const char* objectName, int widthTwips) {
    auto* view = new Toolkit::GridView(&parent);
    view->setObjectName(objectName);
    GridModel::Grid& g = view->grid();
    g.setColumns(1);
    g.setColumnWidth(0, widthTwips);
    view->setExtendLastCol(true);
    view->setFixedWidth(Toolkit::TwipsToPixels(widthTwips) + 2 * view->frameWidth());
    return *view;
}

}  // namespace

frmGeneralReports::frmGeneralReports(QWidget* parent) : DocumentForm("frmGeneralReports", "Reporting", parent) {
    declareActions({{FormAction::Preview, "&Preview", "Report Preview"},
                    {FormAction::Options, "&Option"},
                    {FormAction::Close, "Clos&e", "Close this Window"}});
    Toolkit::SetToolbarImages(toolbar(), 15);
    onAction(FormAction::Preview, [this] { ReportProcess(); });
    onAction(FormAction::Options, [this] { showOptions(); });
    // A missing template or a failing query is the procedure's failure: recorded, no preview.
    RunReport = [this](Reporting::ReportJob job) {
        const Reporting::Result result = Toolkit::RunReportJob(std::move(job), this);
        if (!result) throw Reporting::ReportError(result.description);
        return true;
    };
    procedures_ = LandedReportProcedures();
    buildLists();
    buildFilterPanel();

    const auto& g = Toolkit::Program().Globals;
    ReportQtyDigits = g.QtyDigits;
    ReportPriceDigits = g.PricingDigits;
    ReportAmountDigits = g.AmountDigits;
    if (const auto captions = Toolkit::LoadTaxCaptions()) TaxCaption = captions->amount;
    Toolkit::FillVoucherTypeCombo(*cboVoucher_, *cboVoucherPrefix_, true);
    Populate_FinancialYears();
    PopulateVariables();

    // Measured once styled, as it is shown.
    ensurePolished();
    layout()->activate();
    adjustSize();
    // FormResize adds the footer to this height, so it has to be measured before the first
    // report's filters are set up.
    BaseHeight = Toolkit::PixelsToTwips(height());
    FalseFlag();
    AddReportCategories();
    CategoryIndex = 0;
    // Filling the lists makes no choice of its own, so the first category's reports are loaded and
    // the highlighted one is chosen explicitly.
    ReportCategory(0);
    chooseHighlighted();
    Toolkit::SetFormPosition(*this);
}

frmGeneralReports::~frmGeneralReports() = default;

void frmGeneralReports::buildLists() {
    auto* branches = new QGroupBox(this);
    branches->setObjectName("fraBranches");
    branches->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* yearRow = new QHBoxLayout(branches);
    auto* label = new QLabel("Financial Period", branches);
    cboYear_ = new QComboBox(branches);
    cboYear_->setObjectName("cboYear");
    label->setBuddy(cboYear_);
    yearRow->addWidget(label);
    yearRow->addWidget(cboYear_, 1);
    // activated comes from the user's choice alone, so filling the combo from code does not run
    // cboYearClick.
    connect(cboYear_, &QComboBox::activated, this, [this] { cboYearClick(); });
    addContent(*branches);

    auto* lists = new QWidget(this);
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    flexCategories_ = &listGrid(*lists, "FlexCategories", 2200);
    flexReports_ = &listGrid(*lists, "FlexReports", 4700);
    row->addWidget(flexCategories_);
    row->addWidget(flexReports_);
    lists->setFixedHeight(Toolkit::TwipsToPixels(3000));
    addContent(*lists);

    flexCategories_->RowColChange = [this] { categoryChanged(); };
    connect(flexCategories_, &QAbstractItemView::clicked, this, [this] { categoryClicked(); });
    // A click that moved to the row has picked it already: the report is set up once a click.
    flexReports_->BeforeMouseDown = [this](Qt::MouseButtons, Qt::KeyboardModifiers, int, int, bool&) {
        // An arrow-key move sets the flag with no click to clear it. Without this reset, the next
        // click on that same row would be taken for one already handled.
        reportRowMoved_ = false;
    };
    flexReports_->RowColChange = [this] {
        reportRowMoved_ = true;
        reportPicked();
    };
    // A click that moves from row 1 to row 3 picks once through RowColChange and is skipped here;
    // clicking row 3 again changes no row, so this handler sets the report up afresh.
    connect(flexReports_, &QAbstractItemView::clicked, this, [this] {
        if (!reportRowMoved_) reportPicked();
        reportRowMoved_ = false;
    });

    // The footer takes whatever height the form leaves below the lists: none at the base height.
    fraFooter_ = new QWidget(this);
    fraFooter_->setObjectName("fraFooter");
    fraFooter_->setFixedWidth(Toolkit::TwipsToPixels(6975));
    fraFooter_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    addContent(*fraFooter_);
}

bool frmGeneralReports::actionAllowed(FormAction action) const {
    return action == FormAction::Preview || DocumentForm::actionAllowed(action);
}

void frmGeneralReports::AddReportCategories() {
    filling_ = true;
    GridModel::Grid& g = flexCategories_->grid();
    g.clear();
    g.setRows(9);
    for (int row = 0; row < 9; ++row) {
        g.setText(row, 0, kCategories[row]);
        g.setCellData(row, 0, std::to_string(row));
    }
    // Hidden rather than left out, so row numbers and category numbers stay equal.
    g.setRowHidden(kPersonnel, true);
    filling_ = false;
}

// Loads a category's reports and highlights the first, but does not choose it: with filling_ set
// the row change is ignored, and callers follow up with chooseHighlighted. If the query fails, the
// user gets the failure's text and the form stays open.
void frmGeneralReports::ReportCategory(int category) {
    filling_ = true;
    GridModel::Grid& g = flexReports_->grid();
    g.clear();
    try {
        auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        Db::Recordset rs = db->query(
            "SELECT Rights_No, Report_Name, Report_Index, Module_Name, Module_Index FROM Report_Mapping"
            " WHERE Module_Index = ? ORDER BY Report_Index",
            {category});
        if (!rs.empty()) {
            g.setRows(static_cast<int>(rs.recordCount()));
            for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
                g.setRowHidden(row, false);
                g.setText(row, 0, rs["Report_Name"].toString());
                // The cell keeps Report_Index, which need not equal the row: indexes 1, 2 and 5
                // land on rows 0, 1 and 2, and picking row 2 gives ReportRow 5.
                g.setCellData(row, 0, rs["Report_Index"].toString());
            }
            g.setCurrentCell(0, 0);
        }
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    filling_ = false;
}

// The height stays the one the report highlighted in the new list set up.
void frmGeneralReports::categoryClicked() {
    if (filling_) return;
    CategoryIndex = flexCategories_->grid().currentRow();
}

void frmGeneralReports::categoryChanged() {
    if (filling_) return;
    // Cleared first, so that leaving early below gives Preview nothing to run instead of the
    // former category's report.
    ReportName.clear();
    const GridModel::Grid& categories = flexCategories_->grid();
    const int row = categories.currentRow();
    if (row < 0 || categories.text(row, 0).empty()) return;
    CategoryIndex = row;
    ReportCategory(row);
    chooseHighlighted();
}

void frmGeneralReports::reportPicked() {
    if (filling_) return;
    const GridModel::Grid& reports = flexReports_->grid();
    const int row = reports.currentRow();
    if (row < 0 || row >= reports.rows()) return;
    chooseHighlighted();
}

// The report highlighted in the list is the one Preview runs, as the list opens too.
void frmGeneralReports::chooseHighlighted() {
    const GridModel::Grid& reports = flexReports_->grid();
    const int row = reports.currentRow();
    const bool any = row >= 0 && row < reports.rows();
    ReportName = any ? reports.text(row, 0) : std::string();
    ReportRow = any ? std::atoi(reports.cellData(row, 0).c_str()) : 0;
    Reports(CategoryIndex, ReportRow);
}

void frmGeneralReports::Reports(int category, int reportIndex) {
    const Text::DateTime today = Text::DateTime::now().datePart();
    // The dates go back to today before the filters are set up, so the setup of a report can still
    // put other dates over these.
    for (Toolkit::DateField* picker : {dtpFrom_, dtpTo_, dtpAsOn_}) picker->setValue(today);
    if (category >= kAccounts && category <= kInventory) SetUpFilters(category, reportIndex);
    keepTypedDates();
}

// The footer as high as its tallest frame, the designed height at least.
void frmGeneralReports::FormResize() {
    int footer = kFooterHeight;
    // With a BaseHeight of 5000, a tallest frame of 1800 gives 1800 + 5000 + 100 = 6900 twips; if
    // none exceeds 1005, the result is 6105. Frames count whether shown or not.
    for (const auto& [name, frame] : frames_) footer = std::max(footer, Toolkit::PixelsToTwips(frame->height()));
    setHeightTwips(footer + BaseHeight + kFooterGap);
}

void frmGeneralReports::setHeightTwips(int twips) {
    const int wanted = Toolkit::TwipsToPixels(twips);
    auto* child = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Maximised, the window keeps the area whole and the footer takes what the lists leave.
    if (child && child->isMaximized()) return;
    // A child window of the main area grows and shrinks with its form.
    if (child) child->resize(child->width(), child->height() - height() + wanted);
    // Comes after the child window, whose new size is reckoned from the form's old height: a child
    // of 430 around a form of 400, with 500 wanted, becomes 530.
    resize(width(), wanted);
}

std::string frmGeneralReports::chosenReportName() const {
    const GridModel::Grid& reports = flexReports_->grid();
    const int row = reports.currentRow();
    return row >= 0 && row < reports.rows() ? reports.text(row, 0) : std::string();
}

void frmGeneralReports::showOptions() {
    Toolkit::Program().Globals.FormName = chosenReportName();
    Toolkit::frmPrintOption options(this);
    options.exec();
}

void frmGeneralReports::setProcedure(const std::string& name, ReportProcedure procedure) {
    // Adds the procedure or replaces the one under that name; the next Preview uses it, as the
    // table is searched on each run.
    procedures_[name] = std::move(procedure);
}

void frmGeneralReports::ReportProcess() {
    if (ReportName.empty()) return;
    const ReportRoute* route = FindReportRoute(CategoryIndex, ReportRow);
    // Leaves before any state changes, and guarantees that the at() lookup in dispatch finds its
    // entry.
    if (!route || !procedures_.contains(route->procedure)) return;
    action(FormAction::Preview)->setEnabled(true);
    // Formulas and parameters of the former report would otherwise carry over into this one.
    job_ = Reporting::ReportJob{};
    ConsolidatedFlag = false;
    get_Header_Val();
    Toolkit::SetStatusText(2, " Processing ... ");
    dispatch(*route);
    Toolkit::SetStatusText(2, "");
}

void frmGeneralReports::dispatch(const ReportRoute& route) {
    const ReportProcedure& procedure = procedures_.at(route.procedure);
    try {
        procedure.run(*this, route.arguments);
    } catch (const std::exception& error) {
        // Cleared before the failure is reported, so the status does not say Processing while the
        // user reads the error.
        Toolkit::SetStatusText(2, "");
        Toolkit::ReportFailure(kModule, procedure.operation, error, false);
    }
}

}  // namespace Reports
