// The report centre as a user works it, on both engines: the lists, the filter frames each report
// row shows, the all-boxes, the budget rule, the financial years and header values, the template
// driver's job, the lookups of the filter boxes and the dispatch of Preview.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportsForms.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Reporting/Report.h"

namespace {

using ProgramTesting::Information;
using Reports::frmGeneralReports;
using Testing::FormDriver;
using namespace ReportCentreSteps;

// The order here is the order in which shownFrames joins the names, so the frame texts in
// kFrameCases must follow it: a row with a period and a customer frame reads "fraPeriod2
// fraCustomer", never the other way round.
const char* const kFrames[] = {"fraPeriod", "fraPeriod2", "fraAccount", "fraCustomer", "fraCust",     "fraVendor",
                               "fraVen",    "fraItem",    "fraBank",    "fraBankType", "fraVouchers", "FraAuthority"};

// The time of day is cut off because a picker's date, as dateOf gives it, has none; with the time
// left in, the two would not compare equal.
Text::DateTime today() { return Text::DateTime::now().datePart(); }
Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

// Joins the names of the visible frames with single spaces and gives an empty text when there are
// none.
std::string shownFrames(const FormDriver& f) {
    std::string shown;
    // isVisibleTo asks whether the frame would show once the form is shown, so the answer holds
    // even while the form itself is not on the screen.
    for (const char* name : kFrames)
        if (f.find<QGroupBox>(name).isVisibleTo(&f.form())) shown += (shown.empty() ? "" : " ") + std::string(name);
    return shown;
}

// Turns the picker's QDate into the program's own date type, so that it can be compared with day()
// and today().
Text::DateTime dateOf(const FormDriver& f, const char* picker) {
    const QDate d = f.find<QDateEdit>(picker).date();
    return day(d.year(), d.month(), d.day());
}

// Shared ground of the database tests: it registers the report forms, loads the program's globals,
// and collects the status texts and the report jobs that a test causes.
class GeneralReportsTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The tests open the centre by its name, which needs the form registered first.
        Reports::RegisterForms(Toolkit::Forms());
        auto& program = Toolkit::Program();
        program.Globals.PapulateGlobalVariables(program.Errors);
        // Whatever loading the globals recorded is dropped, so that a test counting errors at its
        // end, as the dispatch test does, counts only its own.
        program.Errors.ClearError();
        program.Globals.UserID = "admin";
        program.Globals.ReportConnectionString = connectionString();
        // A later text for a panel replaces the earlier one. An entry in the map therefore means
        // the panel was written to, and an empty text means it was cleared last.
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        // The writer holds a pointer to this fixture, so it is taken away here; a status text
        // written later would otherwise reach a destroyed object.
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }

    // Adds a calendar year of company DC. Start and end year are the same number, so the year box
    // shows 2024 as "2024 - 2024".
    void addYear(const char* branch, int startYear, bool closed) {
        db().execute(
            "INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
            " Fin_Yr_End_Flag, Fin_Yr_Start_Year, Fin_Yr_End_Year) VALUES ('DC', ?, ?, ?, ?, ?, ?)",
            {branch, day(startYear, 1, 1), day(startYear, 12, 31), closed ? 1 : 0, startYear, startYear});
    }
    // The report index is the row number that pick and ReportRow work with, and the category goes
    // in as Module_Index. The index need not follow on from the last one: the dispatch test adds
    // 12 straight after 7.
    void addReport(int category, int reportIndex, const std::string& name) {
        db().execute("INSERT INTO Report_Mapping (Report_Name, Report_Index, Module_Name, Module_Index)"
                     " VALUES (?, ?, 'Test', ?)",
                     {name, reportIndex, category});
    }
    // The rows of the frame cases that no standard database lists.
    void addSpareReports() {
        // The standard Accounts list ends at index 7, so the spare rows begin at 8; the other
        // categories are filled up in the same way for kFrameCases.
        for (int row = 8; row <= 11; ++row) addReport(0, row, "Spare " + std::to_string(row));
        for (int row = 7; row <= 10; ++row) addReport(3, row, "Spare " + std::to_string(row));
        addReport(4, 7, "Spare 7");
        addReport(5, 14, "Spare 14");
        for (int row = 9; row <= 11; ++row) addReport(6, row, "Spare " + std::to_string(row));
    }

    // The report procedure of that name captures the job it would send.
    void captureWith(FormDriver& f, const std::string& procedure, const std::string& file, const std::string& title) {
        // Stands in for the form's last step, so no preview window opens. It returns true, as for
        // a report that ran, and keeps the job for the test to look into.
        centre(f).RunReport = [this](Reporting::ReportJob job) {
            sent.push_back(std::move(job));
            return true;
        };
        // The replaced procedure still goes through the form's own InitializeCrystalReport, so the
        // captured job is the one the form fills in. File and title are captured by value because
        // the procedure runs at Preview, long after captureWith has returned.
        centre(f).setProcedure(procedure, {procedure, [file, title](frmGeneralReports& form, const auto&) {
                                               form.InitializeCrystalReport(file, title);
                                               form.RunReport(form.job());
                                           }});
    }

    // Last status text by panel number.
    std::map<int, std::string> panels;
    // One job for each captured run, in the order of the Preview clicks.
    std::vector<Reporting::ReportJob> sent;
};

TEST_P(GeneralReportsTest, OpensWithItsCategoriesAndTheFirstCategorysReportsAndPreviewsTheOneHighlighted) {
    FormDriver f("frmGeneralReports");
    frmGeneralReports& form = centre(f);
    EXPECT_EQ(form.windowTitle(), "Reporting");
    const GridModel::Grid& categories = form.FlexCategories().grid();
    std::vector<std::string> shown;
    for (int row = 0; row < categories.rows(); ++row)
        if (!categories.rowSettings(row).hidden) shown.push_back(categories.text(row, 0));
    EXPECT_EQ(shown, (std::vector<std::string>{"Accounts", "Financial", "Bank", "Accounts Receivable",
                                               "Accounts Payable", "Sales", "Purchase", "Inventory"}));
    // Personnel is still in the grid at row 8 although the list of shown rows above lacks it: the
    // row is hidden, not removed.
    EXPECT_EQ(categories.text(8, 0), "Personnel");

    const GridModel::Grid& reports = form.FlexReports().grid();
    std::vector<std::string> accounts;
    // The cell's data carries the report index and its text the name, so both are compared in one
    // string such as "1 General Ledger".
    for (int row = 0; row < reports.rows(); ++row) accounts.push_back(reports.cellData(row, 0) + " " + reports.text(row, 0));
    EXPECT_EQ(accounts, (std::vector<std::string>{"0 Chart Of Accounts", "1 General Ledger", "2 Receipt Details",
                                                  "3 Payment Details", "4 Voucher Details",
                                                  "5 Debit and Credit Memo Details", "6 Account Opening Balances",
                                                  "7 Expense Report"}));
    EXPECT_EQ(shownFrames(f), "");
    // With no frame to show, the form stands at its base height. BaseHeight is in twips and the
    // widget's height in pixels, hence the conversion.
    EXPECT_EQ(f.form().height(), Toolkit::TwipsToPixels(form.BaseHeight));
    // This test adds no financial year, so the pickers have only the current day to show.
    EXPECT_EQ(dateOf(f, "DTPFrom"), today());

    // The first report stands highlighted as the list opens: Preview runs it.
    EXPECT_EQ(reports.currentRow(), 0);
    // COA is the procedure of the first report. No row is picked before Preview, so a job can only
    // arrive if the highlighted row counts as chosen.
    captureWith(f, "COA", "coa.rpt", "Chart Of Accounts");
    f.trigger("Preview");
    // Stops the test here when nothing was sent, since front() of an empty vector is undefined.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().windowTitle, "Chart Of Accounts");
}

// One report row and what the form must look like after it is picked.
struct FrameCase {
    int category;
    // The report index within the category, not the position in the grid.
    int row;
    // Expected result of shownFrames, in the order of kFrames.
    const char* frames;
    // Whether the form grows below its base height. This is not the same as having frames: rows
    // 7/0 and 7/3 show none and still grow.
    bool footer;
};

// Every row of the set-ups, with the rows the shipped list lacks added.
const FrameCase kFrameCases[] = {
    {0, 0, "", false},
    {0, 1, "fraPeriod fraAccount", true},
    {0, 2, "fraPeriod", true},
    {0, 3, "fraPeriod", true},
    {0, 4, "fraPeriod fraVouchers", true},
    {0, 5, "fraPeriod fraVouchers", true},
    {0, 6, "", false},
    {0, 7, "fraPeriod", true},
    {0, 8, "fraPeriod", true},
    {0, 9, "fraPeriod fraVouchers", true},
    {0, 10, "fraPeriod fraVouchers", true},
    {0, 11, "fraPeriod", true},
    {1, 0, "fraPeriod", true},
    {1, 1, "fraPeriod2", true},
    {1, 2, "fraPeriod2", true},
    {1, 3, "fraPeriod", true},
    {1, 4, "fraPeriod", true},
    {1, 5, "fraPeriod", true},
    {2, 0, "", false},
    {2, 1, "fraPeriod fraBank", true},
    {2, 2, "fraPeriod", true},
    {2, 3, "fraPeriod", true},
    {2, 4, "fraPeriod", true},
    {2, 7, "fraPeriod", true},
    {2, 8, "fraPeriod fraBankType", true},
    {3, 0, "", false},
    {3, 1, "fraPeriod2", true},
    {3, 2, "fraPeriod2 fraCustomer", true},
    {3, 3, "fraPeriod2 fraCustomer", true},
    {3, 4, "fraPeriod2 fraCust", true},
    {3, 5, "fraPeriod2 fraCustomer", true},
    {3, 6, "fraPeriod2 fraCustomer", true},
    {3, 7, "fraPeriod2 fraAccount", true},
    {3, 8, "fraCustomer", true},
    {3, 9, "", false},
    {3, 10, "", false},
    {4, 0, "", false},
    {4, 1, "fraPeriod2", true},
    {4, 2, "fraPeriod2 fraVendor", true},
    {4, 3, "fraPeriod2 fraVendor", true},
    {4, 4, "fraPeriod2 fraVen", true},
    {4, 5, "fraPeriod2 fraVendor", true},
    {4, 6, "fraPeriod2 fraVendor", true},
    {4, 7, "fraVendor", true},
    {5, 0, "fraPeriod", true},
    {5, 3, "fraPeriod", true},
    {5, 4, "fraPeriod fraCustomer", true},
    {5, 5, "fraPeriod", true},
    {5, 10, "fraPeriod", true},
    {5, 11, "fraPeriod2 fraCust", true},
    {5, 12, "fraPeriod FraAuthority", true},
    {5, 13, "fraPeriod FraAuthority", true},
    {5, 14, "fraPeriod", true},
    {6, 0, "fraPeriod", true},
    {6, 4, "fraPeriod fraVendor", true},
    {6, 6, "fraPeriod", true},
    {6, 7, "fraPeriod2", true},
    {6, 8, "fraPeriod2", true},
    {6, 9, "fraPeriod2", true},
    {6, 10, "fraPeriod2", true},
    {6, 11, "fraPeriod", true},
    {7, 0, "", true},
    {7, 1, "", false},
    {7, 2, "", false},
    {7, 3, "", true},
    {7, 4, "fraPeriod fraItem", true},
    {7, 5, "fraItem", true},
    {7, 6, "fraPeriod", true},
};

// Walks one open form through every case in turn, so each row is also checked against what the row
// before it left behind.
TEST_P(GeneralReportsTest, EachReportRowShowsItsFramesInTheirPlacesAndAnUnlistedRowKeepsThem) {
    addYear("HO", 2024, false);
    addSpareReports();
    // Row 1/6 has no entry in kFrameCases; it serves the last step, where an unlisted row is
    // picked.
    addReport(1, 6, "Spare 6");
    FormDriver f("frmGeneralReports");
    frmGeneralReports& form = centre(f);
    const int base = form.BaseHeight;
    // Period frames share one place at the left and the selection frames another beside it, so a
    // row can show one of each without overlap.
    const QPoint periodPlace(Toolkit::TwipsToPixels(60), 0);
    const QPoint selectionPlace(Toolkit::TwipsToPixels(2760), 0);

    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.row));
        pick(f, c.category, c.row);
        EXPECT_EQ(shownFrames(f), c.frames);
        if (c.footer) {
            // At least this height, not exactly: the form may take more room when its frames need
            // it. Rows without a footer are compared exactly.
            EXPECT_GE(f.form().height(), Toolkit::TwipsToPixels(base + 1005 + 100));
        } else {
            EXPECT_EQ(f.form().height(), Toolkit::TwipsToPixels(base));
        }
        for (const char* name : kFrames) {
            const QGroupBox& frame = f.find<QGroupBox>(name);
            // Hidden frames are passed over, as only a shown frame has to be in its place.
            if (!frame.isVisibleTo(&f.form())) continue;
            const bool periodFrame = std::string(name).starts_with("fraPeriod");
            EXPECT_EQ(frame.pos(), periodFrame ? periodPlace : selectionPlace) << name;
            // Whole in the window, and every box in it a line of its text high.
            EXPECT_TRUE(f.form().rect().contains(QRect(frame.mapTo(&f.form(), QPoint(0, 0)), frame.size()))) << name;
            // findChildren goes down through all levels, so the line edit inside a QDateEdit is
            // met as well as the date edit itself.
            for (const QWidget* box : frame.findChildren<QWidget*>()) {
                if (!box->isVisibleTo(&f.form()) || !(qobject_cast<const QLineEdit*>(box) || qobject_cast<const QDateEdit*>(box)))
                    continue;
                EXPECT_GE(box->height(), box->fontMetrics().height()) << name << " " << box->objectName().toStdString();
                // A date shows whole: day, month and the year's four figures.
                if (const auto* date = qobject_cast<const QDateEdit*>(box)) {
                    // The text is measured in the picker's own font and display format and must
                    // fit the inner line edit with 4 pixels to spare.
                    EXPECT_GE(date->findChild<QLineEdit*>()->width() - 4,
                              date->fontMetrics().horizontalAdvance(date->date().toString(date->displayFormat())))
                        << name << " " << box->objectName().toStdString();
                }
            }
        }
        // The space at the end of the prefix picks the rows where fraPeriod stands with a second
        // frame, such as 0/1, and passes over those with fraPeriod2.
        if (std::string(c.frames).starts_with("fraPeriod ")) {
            EXPECT_EQ(dateOf(f, "DTPFrom"), day(2024, 1, 1));
        }
    }

    pick(f, 2, 8);  // the stored types of bank transactions
    const auto& types = f.find<QComboBox>("cboBank");
    std::vector<std::string> offered;
    for (int i = 0; i < types.count(); ++i) offered.push_back(types.itemText(i).toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Deposit", "Withdrawal", "Transfer", "Debit Order", "Credit Note"}));
    // The types are offered but none is chosen for the user: the box starts empty.
    EXPECT_EQ(f.text("cboBank"), "");

    // 7/6 leaves fraPeriod showing; 1/6 is unlisted and must leave it so.
    pick(f, 7, 6);
    pick(f, 1, 6);
    EXPECT_EQ(shownFrames(f), "fraPeriod");
    // The frame stays but the dates do not: all three pickers go back to the current day although
    // 2024 is an open year.
    for (const char* picker : {"DTPFrom", "DTPTo", "dtpASOn"}) EXPECT_EQ(dateOf(f, picker), today()) << picker;
}

// Maximised, the centre keeps the whole main area whatever report is picked: it never shrinks to
// its rows' height and leaves the area below it unpainted.
TEST_P(GeneralReportsTest, MaximisedItKeepsTheWholeAreaWhateverReportIsPicked) {
    // Runs the same cases as the frame test, because rows with and without a footer ask for
    // different heights and neither may change a maximised window.
    addYear("HO", 2024, false);
    addSpareReports();
    QMdiArea area;
    area.resize(1366, 683);
    area.show();
    // The area wraps the form in a sub-window and owns it from here on, so the test deletes
    // neither.
    QMdiSubWindow* child = area.addSubWindow(Toolkit::Forms().create("frmGeneralReports"));
    child->showMaximized();
    // Lets the maximising and the layout finish; the size taken below would otherwise be the one
    // from before.
    QApplication::processEvents();
    // Drives the form that is already in the area instead of opening another.
    FormDriver f = FormDriver::Opened(*child->widget());
    const QSize whole = f.form().size();
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.row));
        pick(f, c.category, c.row);
        EXPECT_EQ(child->size(), area.viewport()->size());
        // The outer window and the form inside it are checked apart, since the form could shrink
        // while its window keeps its size.
        EXPECT_EQ(f.form().size(), whole);
    }
}

// At its normal size in the main area, as opened, the centre shows the period frame of the report
// picked whole, after another report group too, whose highlighted report keeps its frames.
TEST_P(GeneralReportsTest, AtItsNormalSizeThePeriodFrameShowsWholeAfterTheGroupChanges) {
    addYear("HO", 2024, false);
    QMdiArea area;
    area.resize(1366, 683);
    area.show();
    // Opened through the program's own helper and not by addSubWindow, so the window has the size
    // and place a user gets.
    QWidget* opened = Toolkit::OpenChildForm(area, Toolkit::Forms(), "frmGeneralReports");
    ASSERT_NE(opened, nullptr);
    QApplication::processEvents();
    FormDriver f = FormDriver::Opened(*opened);
    QMdiSubWindow* child = area.subWindowList().front();
    // Checks the frame against two edges: the child window, which may be too low for it, and the
    // main area, which the child may reach beyond. The ASSERT inside leaves only this lambda, so
    // the test goes on with its next step.
    const auto periodWhole = [&](const char* name) {
        const QGroupBox& frame = f.find<QGroupBox>(name);
        ASSERT_TRUE(frame.isVisibleTo(&f.form())) << name;
        const QRect shown(frame.mapTo(child, QPoint(0, 0)), frame.size());
        EXPECT_TRUE(child->rect().contains(shown)) << name;
        // The rectangle found in the child's coordinates is moved on into those of the viewport
        // before it is compared.
        EXPECT_TRUE(area.viewport()->rect().contains(QRect(child->mapTo(area.viewport(), shown.topLeft()), shown.size())))
            << name;
    };
    pick(f, 5, 0);  // Sales Details
    periodWhole("fraPeriod");
    // Only the category is clicked. The report comes from the highlight of the new list, which is
    // the path that pick, choosing a row itself, would not show.
    clickRow(centre(f).FlexCategories(), 6);  // Purchase: Purchase Details highlighted
    QApplication::processEvents();
    EXPECT_EQ(centre(f).ReportName, "Purchase Details");
    periodWhole("fraPeriod");
    pick(f, 3, 1);  // an as-on date
    periodWhole("fraPeriod2");
}

TEST_P(GeneralReportsTest, AllBoxesEmptyOrKeepTheirRangesAndVendorRowsStartTicked) {
    // The customer and vendor boxes lose their range when all is ticked, while the authority boxes
    // keep theirs and are only greyed.
    FormDriver f("frmGeneralReports");
    pick(f, 3, 2);
    // All customers is the starting state, and with it the range boxes are locked until the tick
    // is taken away.
    EXPECT_TRUE(f.find<QCheckBox>("chkAllCustomers").isChecked());
    EXPECT_FALSE(f.find<QLineEdit>("txtCustIDFrom").isEnabled());
    f.tick("chkAllCustomers", false);
    EXPECT_TRUE(f.find<QLineEdit>("txtCustIDFrom").isEnabled());
    EXPECT_TRUE(f.find<QToolButton>("imgCustTo").isEnabled());
    // ID and number are filled at both ends, so that a box left out of the emptying is noticed.
    const std::map<std::string, std::string> picked = {
        {"txtCustIDFrom", "C1"}, {"txtCustIDTo", "C2"}, {"txtCustNoFrom", "DCC1"}, {"txtCustNoTo", "DCC2"}};
    for (const auto& [name, value] : picked) f.find<QLineEdit>(name).setText(QString::fromStdString(value));
    f.tick("chkAllCustomers", true);
    for (const auto& [name, value] : picked) EXPECT_EQ(f.text(name), "") << name;
    EXPECT_FALSE(f.find<QToolButton>("imgCustFrom").isEnabled());

    pick(f, 5, 12);
    f.tick("chkAuthority", false);
    f.find<QLineEdit>("TxtFromAuthority").setText("Customs");
    f.find<QLineEdit>("txtToAuthority").setText("Excise");
    f.tick("chkAuthority", true);
    EXPECT_EQ(f.text("TxtFromAuthority"), "Customs");
    EXPECT_EQ(f.text("txtToAuthority"), "Excise");
    EXPECT_FALSE(f.find<QLineEdit>("TxtFromAuthority").isEnabled());
    // Taken while the box is disabled and compared after it is enabled again, so the greying is
    // tested as a difference and not against a fixed colour.
    const QColor greyed = f.find<QLineEdit>("TxtFromAuthority").palette().color(QPalette::Base);
    f.tick("chkAuthority", false);
    EXPECT_TRUE(f.find<QLineEdit>("TxtFromAuthority").isEnabled());
    EXPECT_NE(f.find<QLineEdit>("TxtFromAuthority").palette().color(QPalette::Base), greyed);

    // Rows 4/2 and 4/3 both show fraVendor. Picking the second must still tick the box again and
    // empty the number typed for the first.
    pick(f, 4, 2);
    f.tick("chkAllVendors", false);
    f.find<QLineEdit>("txtVenNoFrom").setText("DCV1");
    pick(f, 4, 3);
    EXPECT_TRUE(f.find<QCheckBox>("chkAllVendors").isChecked());
    EXPECT_EQ(f.text("txtVenNoFrom"), "");
}

TEST_P(GeneralReportsTest, TheBudgetAnalysisKeepsItsPickersInsideTheYearOnTheYearsDays) {
    addYear("HO", 2024, false);
    // The name is stored with blanks around it, and the budget rule must take hold all the same.
    addReport(0, 8, "  Budget Analysis Report ");
    FormDriver f("frmGeneralReports");
    pick(f, 0, 8);
    struct Case {
        const char* picker;
        Text::DateTime picked;
        Text::DateTime kept;
    };
    // A start date goes to the first of its month and an end date to the last, 15 March to 1 March
    // and 10 April to 30 April. A date outside the year goes to the year's nearest end: 10 June
    // 2023 becomes 1 January 2024, and 10 February 2025 becomes 31 December 2024.
    for (const Case& c : {Case{"DTPFrom", day(2024, 3, 15), day(2024, 3, 1)},
                          Case{"DTPFrom", day(2023, 6, 10), day(2024, 1, 1)},
                          Case{"DTPTo", day(2024, 4, 10), day(2024, 4, 30)},
                          Case{"DTPTo", day(2024, 5, 10), day(2024, 5, 31)},
                          Case{"DTPTo", day(2025, 2, 10), day(2024, 12, 31)}}) {
        pickDate(f, c.picker, c.picked);
        EXPECT_EQ(dateOf(f, c.picker), c.kept) << c.picker << " " << c.picked.toIsoDate();
    }

    // The counter-check: for the Expense Report the same kind of dates stay as picked, even one
    // before the year begins.
    pick(f, 0, 7);
    pickDate(f, "DTPFrom", day(2023, 6, 10));
    pickDate(f, "DTPTo", day(2024, 4, 10));
    EXPECT_EQ(dateOf(f, "DTPFrom"), day(2023, 6, 10));
    EXPECT_EQ(dateOf(f, "DTPTo"), day(2024, 4, 10));
}

TEST_P(GeneralReportsTest, TheChosenYearOfTheBranchGivesEveryPeriodAndTheReset) {
    addYear("HO", 2023, false);
    addYear("HO", 2024, false);
    addYear("BR", 2025, false);  // another branch's year is not offered
    FormDriver f("frmGeneralReports");
    frmGeneralReports& form = centre(f);
    auto& years = f.find<QComboBox>("cboYear");
    // Only the two years of DC and HO are in the box; the ASSERT guards the choices made from it
    // below.
    ASSERT_EQ(years.count(), 2);
    // Both years are open and the later one is chosen.
    EXPECT_EQ(f.text("cboYear"), "2024 - 2024");
    EXPECT_EQ(form.YearStartDate, day(2024, 1, 1));

    pick(f, 0, 2);
    f.choose("cboYear", "2023 - 2023");
    // The form's own year dates change at once with the choice, ahead of the pickers.
    EXPECT_EQ(form.YearEndDate, day(2023, 12, 31));
    EXPECT_EQ(dateOf(f, "DTPFrom"), day(2024, 1, 1));  // the pickers follow at the next pick
    // Picking the same row again is enough to bring the new year's dates into the pickers.
    pick(f, 0, 2);
    EXPECT_EQ(dateOf(f, "DTPFrom"), day(2023, 1, 1));
    EXPECT_EQ(dateOf(f, "DTPTo"), day(2023, 12, 31));
    pick(f, 0, 6);  // no period frame: the reset's dates are the chosen year's too
    EXPECT_EQ(dateOf(f, "DTPFrom"), day(2023, 1, 1));
    pick(f, 1, 1);  // the reset puts the as-on date at the chosen year's end
    EXPECT_EQ(dateOf(f, "dtpASOn"), day(2023, 12, 31));
}

// The block ends the first form before any year is added; the second form then opens on the new
// years.
TEST_P(GeneralReportsTest, WithEveryYearClosedTheLastIsChosenAndWithoutYearsThePickersKeepToday) {
    {
        FormDriver f("frmGeneralReports");
        EXPECT_EQ(f.find<QComboBox>("cboYear").count(), 0);
        pick(f, 0, 2);
        EXPECT_EQ(dateOf(f, "DTPFrom"), today());
        EXPECT_EQ(dateOf(f, "DTPTo"), today());
    }
    addYear("HO", 2022, true);
    addYear("HO", 2023, true);
    FormDriver f("frmGeneralReports");
    // A closed year is still offered and chosen when there is no open one, and again it is the
    // latest.
    EXPECT_EQ(f.text("cboYear"), "2023 - 2023");
}

TEST_P(GeneralReportsTest, TheHeaderValuesFollowTheCompanysNullColumns) {
    struct Case {
        // Db::Value lets a case put NULL into a column by nullptr, apart from an empty text.
        Db::Value address, postal, phone, fax;
        const char* headerAddress;
        const char* headerPhone;
        const char* headerFax;
    };
    // The address is the documents' line: blank parts left out, the company's country (1) last.
    for (const Case& c : {Case{"Addr", nullptr, "123", "555", "Addr, United States", "Phone : 123", " - Fax : 555"},
                          Case{nullptr, "99", nullptr, "555", "P.O.Box : 99, United States", "", " - Fax : 555"},
                          Case{nullptr, nullptr, nullptr, nullptr, "United States", "", ""}}) {
        // The row is changed before the form opens, and each case opens a form of its own, because
        // the header values are read on opening.
        db().execute("UPDATE Company_Master SET Company_Address = ?, Company_Postal = ?, Company_Phone = ?,"
                     " Company_Fax = ? WHERE Company_Prefix = 'DC'",
                     {c.address, c.postal, c.phone, c.fax});
        FormDriver f("frmGeneralReports");
        const frmGeneralReports& form = centre(f);
        EXPECT_EQ(form.HeaderAddress, c.headerAddress);
        EXPECT_EQ(form.HeaderPhone, c.headerPhone);
        // The fax text keeps its leading dash even when the phone is NULL, as in the second case:
        // phone empty, fax " - Fax : 555".
        EXPECT_EQ(form.HeaderFax, c.headerFax);
        EXPECT_EQ(form.HeaderBranchPrefix, "HO");
        EXPECT_EQ(form.HeaderBranchName, Toolkit::Program().Globals.BranchName());
    }

    // An unreadable company row is told; the centre opens with empty header values.
    db().execute("DROP TABLE Company_Master");
    // Collects whatever messages come up and answers them, so the test can count them afterwards;
    // the scope puts this prompter in place until the test ends.
    ProgramTesting::AnyMessage messages;
    Prompt::CurrentPrompterScope scope(messages);
    FormDriver f("frmGeneralReports");
    // One message for the failed read, not one for each header value that depends on it.
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(centre(f).HeaderBranchName, "");
    EXPECT_EQ(centre(f).HeaderBranchPrefix, "");
    EXPECT_TRUE(f.isOpen());
}

// A template that prints its title and the four header formulas.
std::string writeHeaderTemplate(const std::filesystem::path& folder, const std::string& file) {
    // The folder has to exist first, as an ofstream creates the file but not the directories above
    // it.
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement and complete when the path is returned. Each field starts with its own letter,
    // which lets a test find "T:" or "C:" in the rendered text even when the value after it is
    // empty.
    std::ofstream(folder / file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="DejaVu Sans" size="8">
  <page size="A4" orientation="portrait" left="15" top="12" right="15" bottom="12"/>
  <formula name="Title" default="''"/>
  <formula name="CompanyName" default="''"/>
  <formula name="BranchName" default="''"/>
  <formula name="Address" default="''"/>
  <formula name="CompanyPhone" default="''"/>
  <query name="company">
    <sql>SELECT Company_Prefix FROM Company_Master</sql>
  </query>
  <reportHeader height="40">
    <field x="0" y="0" w="180" h="6" value="'T:' &amp; @Title"/>
    <field x="0" y="8" w="180" h="6" value="'C:' &amp; @CompanyName"/>
    <field x="0" y="16" w="180" h="6" value="'B:' &amp; @BranchName"/>
    <field x="0" y="24" w="180" h="6" value="'A:' &amp; @Address"/>
    <field x="0" y="32" w="180" h="6" value="'P:' &amp; @CompanyPhone"/>
  </reportHeader>
</report>
)";
    return (folder / file).string();
}

TEST_P(GeneralReportsTest, TheDriverFillsTheJobsTitleAndHeaderByThePrintSettings) {
    // Process id and engine name are part of the folder, so runs side by side and the two engines
    // do not write over each other's templates.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ambrel-centre-" + std::to_string(::getpid()) + Testing::engineName(engine()));
    auto& g = Toolkit::Program().Globals;
    // The same file name goes into the standard and the custom folder; the job must then name the
    // custom one.
    g.ReportPath = (folder / "standard").string() + "/";
    g.CustomReportPath = (folder / "custom").string() + "/";
    writeHeaderTemplate(folder / "standard", "ledger.rpt");
    const std::string custom = writeHeaderTemplate(folder / "custom", "ledger.rpt");
    // The apostrophe is there on purpose: formula texts stand between single quotes, and the name
    // must still be printed whole.
    g.CompanyName = "O'Brien Trading";
    db().execute("UPDATE Company_Master SET Company_Address = 'High St', Company_Postal = '7',"
                 " Company_Phone = '123', Company_Fax = '555' WHERE Company_Prefix = 'DC'");

    FormDriver f("frmGeneralReports");
    captureWith(f, "JournalEntries", "ledger.rpt", "General Ledger");
    pick(f, 0, 1);
    f.trigger("Preview");
    ASSERT_EQ(sent.size(), 1u);
    // This refers into the vector, so it holds only until the next Preview adds a job, which may
    // move the elements. Everything about the first job is checked before that.
    const Reporting::ReportJob& off = sent.back();
    EXPECT_EQ(off.reportFile, custom);
    EXPECT_EQ(off.windowTitle, "General Ledger");
    EXPECT_TRUE(off.maximised);
    EXPECT_EQ(off.destination, Reporting::Destination::Preview);
    // Nobody has set the report's printing up: it carries the company, as documents do.
    EXPECT_TRUE(centre(f).PrintHeaderFlag);
    // Goes past the formulas to the printed text, which shows that the template takes them up by
    // name.
    const std::string text = rendered(off);
    for (const std::string& expected :
         std::vector<std::string>{"T:General Ledger\n", "C:O'Brien Trading\n", "B:" + g.BranchName() + "\n",
                                  "A:High St, P.O.Box : 7, United States\n", "P:Phone : 123 - Fax : 555\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // at() throws if panel 2 was never written, so this also shows that a status text was set and
    // then cleared.
    EXPECT_TRUE(panels.at(2).empty());

    // Once a print set-up row is stored its Header tick rules.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('General Ledger', 1, 0, 0)");
    // The setting is read at every Preview: the row just stored counts without the form being
    // opened or the report picked again.
    f.trigger("Preview");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(centre(f).PrintHeaderFlag);
    // With the Header tick off the four header formulas are still sent, as empty texts, and the
    // title stays. Left out, they would not be seen to be blank.
    EXPECT_EQ(sent.back().formulas, (std::map<int, std::string>{{0, "Title ='General Ledger'"},
                                                                {1, "CompanyName =''"},
                                                                {2, "BranchName =''"},
                                                                {3, "Address =''"},
                                                                {4, "CompanyPhone =''"}}));
    EXPECT_NE(rendered(sent.back()).find("T:General Ledger\nC:\nB:\nA:\n"), std::string::npos)
        << rendered(sent.back());
    // Removed last, since rendering reads the template from this folder.
    std::filesystem::remove_all(folder);
}

TEST_P(GeneralReportsTest, AFailedPrintSettingsReadIsToldByEachReaderAndTheReportStillRuns) {
    FormDriver f("frmGeneralReports");
    captureWith(f, "JournalEntries", "ledger.rpt", "General Ledger");
    pick(f, 0, 1);
    // The table goes only after the pick, so the failure falls into Preview itself.
    db().execute("DROP TABLE Document_Print_Setup");
    ProgramTesting::AnyMessage messages;
    Prompt::CurrentPrompterScope scope(messages);
    f.trigger("Preview");
    // Two messages, as two separate reads of the settings fail and each reports its own.
    EXPECT_EQ(messages.texts.size(), 2u);
    ASSERT_EQ(sent.size(), 1u);
    // The window falls back to maximised, as when no setting is stored. The header does not: the
    // company stays blank here, while a missing row prints it.
    EXPECT_TRUE(sent.back().maximised);
    EXPECT_EQ(sent.back().formulas.at(1), "CompanyName =''");
}

// ---- lookups ----

struct Listed {
    // What a lookup dialog showed; it serves both as the record of a real dialog and as the
    // expectation in a case.
    std::string dialog, title, count;
    std::vector<std::string> rows;
    // Takes LookupCriteria as it stands while the dialog is open; -1 means no dialog was recorded.
    int layout = -1;
};

// Answers the next lookup dialog: records it and confirms its first row, or cancels.
void answerLookup(Listed& seen, bool confirm) {
    // Must be called before the click that opens the dialog. The click blocks in the modal
    // dialog's event loop, and that loop is what runs this timer. The record is captured by
    // reference and has to outlive the dialog.
    QTimer::singleShot(0, [&seen, confirm] {
        auto* dialog = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        // Leaves only this callback; the caller then sees an empty record.
        ASSERT_NE(dialog, nullptr);
        seen.dialog = dialog->objectName().toStdString();
        seen.title = dialog->windowTitle().toStdString();
        seen.count = dialog->recordCount()->text().toStdString();
        seen.layout = Toolkit::Program().Globals.LookupCriteria;
        const GridModel::Grid& g = dialog->grid()->grid();
        // Row 0 holds the headings, so the records begin at row 1.
        for (int row = 1; row < g.rows(); ++row) seen.rows.push_back(g.text(row, 0));
        // The list is recorded before this point, so a cancelled lookup leaves a full record too.
        if (!confirm) return dialog->reject();
        dialog->grid()->grid().setCurrentCell(1, 0);
        // The dialogs spell the name of their OK button in two ways and findChild minds the case,
        // so both are tried and the first one found is clicked.
        for (const char* ok : {"cmdOk", "cmdOK"})
            if (auto* button = dialog->findChild<QPushButton*>(ok)) return button->click();
    });
}

// One lookup button: how to reach it, what its dialog must list and what its first row must write
// into the boxes.
struct LookupCase {
    int category, row;
    const char* allBox;  // unticked first, where the frame has one
    const char* image;
    Listed expected;
    // Expected text by box name, checked after OK and again after Cancel.
    std::map<std::string, std::string> boxes;
};

TEST_P(GeneralReportsTest, EachLookupListsItsRowsAndWritesBothBoxesAndCancelKeepsThem) {
    // XYC3 belongs to another company and must not be listed, while the inactive DCC2 is: the
    // customer lookup shows two rows.
    db().execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Customer_Country,"
                 " Customer_InActive_Flag, AR_Account_No) VALUES ('DCC1', 'DC', 'Alpha', 'Bahrain', 0, 'DCHOAS11001'),"
                 " ('DCC2', 'DC', 'Beta', 'Oman', 1, 'DCHOAS11001'), ('XYC3', 'XY', 'Gamma', 'Oman', 0, NULL)");
    // Here the inactive row is left out. The blank at the end of 'DCV1 ' is deliberate: the grid
    // shows "V1 " but the boxes receive "V1" and "DCV1".
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Vendor_Payment_Type,"
                 " Vendor_InActive_Flag, AP_Account_No) VALUES ('DCV1 ', 'DC', 'Supplier', 'Credit', 0, 'DCHOLI21001'),"
                 " ('DCV2', 'DC', 'Old Supplier', 'Cash', 1, 'DCHOLI21002')");
    // Only the active item may appear, so the lookup counts one.
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Description, Category_Name,"
                 " InActive_Flag) VALUES ('DCI1', 'DC', 'Bolt', '0', 'Steel', 'Parts', 0),"
                 " ('DCI2', 'DC', 'Nut', '3', 'Brass', 'Parts', 1)");
    // Both authorities are of company DC; the one of branch BR must stay out of the list.
    db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate)"
                 " VALUES ('DC', 'HO', 'DCHOA1', 'Customs', 5), ('DC', 'BR', 'DCBRA2', 'Excise', 7)");
    // The second account is again of branch BR, so the bank lookup shows 11102 alone.
    db().execute("INSERT INTO Bank_List (Account_No, Account_Name, Bank_Name, Company_Prefix, Branch_Prefix)"
                 " VALUES ('DCHOAS11102', 'Current', 'First Bank', 'DC', 'HO'),"
                 " ('DCHOAS11101', 'Other', 'Second Bank', 'DC', 'BR')");
    // This single posting is what the account lookup of row 0/1 lists, account 51101.
    db().execute("INSERT INTO General_Ledger (GL_Date, Account_No, GL_Debit_Amount, GL_Credit_Amount)"
                 " VALUES (?, 'DCHOEX51101', 10, 0)",
                 {day(2024, 1, 5)});

    addReport(3, 7, "Spare 7");
    // Lists show codes without their prefix and the boxes take both forms: DCC1 is listed as C1
    // and written as "C1" and "DCC1". The account boxes differ by report: row 0/1 puts 51101 into
    // both, row 3/7 puts 11001 into one and the whole DCHOAS11001 into the other. Row 3/7 lists
    // the account of the customers above, not the one posted to.
    const LookupCase cases[] = {
        {3, 2, "chkAllCustomers", "imgCustFrom",
         {"frmSalesLookup", "Customer ID Lookup", "No of Customers : 2", {"C1", "C2"}, 6},
         {{"txtCustIDFrom", "C1"}, {"txtCustNoFrom", "DCC1"}}},
        {3, 4, nullptr, "imgCustomer_No",
         {"frmSalesLookup", "Customer ID Lookup", "No of Customers : 2", {"C1", "C2"}, 6},
         {{"txtCustomer_ID", "C1"}, {"txtCustomer_No", "DCC1"}}},
        {4, 2, "chkAllVendors", "imgVenTo",
         {"frmSalesLookup", "Vendor ID Lookup", "No of Vendors : 1", {"V1 "}, 6},
         {{"txtVenIDTo", "V1"}, {"txtVenNoTo", "DCV1"}}},
        {4, 4, nullptr, "imgVenNo",
         {"frmSalesLookup", "Vendor ID Lookup", "No of Vendors : 1", {"V1 "}, 6},
         {{"txtVendorID", "V1"}, {"txtVendorNO", "DCV1"}}},
        {7, 4, nullptr, "imgItemID",
         {"frmInventoryLookup", "Item Search", "No of Items :1", {"I1"}, 3},
         {{"txtItemNo", "I1"}, {"txtItemID", "DCI1"}}},
        {5, 12, "chkAuthority", "imgToAuthority",
         {"frmSalesLookup", "Tax Authorities Search", "No of Tax Authorities : 1", {"A1"}, 4},
         {{"txtToAuthorityCode", "A1"}, {"txtToAuthority", "Customs"}}},
        {2, 1, "chkAllBanks", "imgBankLookup",
         {"frmAccountLookup", "Bank Account Number Lookup", "No of Bank Accounts :1", {"11102"}, 2},
         {{"txtBankID", "11102"}}},
        {0, 1, nullptr, "imgStartingAccount",
         {"frmSalesLookup", "Account Number Lookup", "No of Account Numbers : 1", {"51101"}, 4},
         {{"txtStartAccount", "51101"}, {"txtStAccount", "51101"}}},
        {3, 7, nullptr, "imgEndingAccount",
         {"frmSalesLookup", "Account Number Lookup", "No of Account Numbers : 1", {"11001"}, 4},
         {{"txtEndAccount", "11001"}, {"txtEAccount", "DCHOAS11001"}}},
    };
    FormDriver f("frmGeneralReports");
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.image);
        pick(f, c.category, c.row);
        // Unticked first because the lookup button is disabled while all is ticked.
        if (c.allBox) f.tick(c.allBox, false);
        Listed seen;
        // Queued before the click, which does not return until the dialog is closed.
        answerLookup(seen, true);
        f.find<QToolButton>(c.image).click();
        EXPECT_EQ(seen.dialog, c.expected.dialog);
        EXPECT_EQ(seen.title, c.expected.title);
        EXPECT_EQ(seen.count, c.expected.count);
        EXPECT_EQ(seen.rows, c.expected.rows);
        EXPECT_EQ(seen.layout, c.expected.layout);
        for (const auto& [box, value] : c.boxes) EXPECT_EQ(f.text(box), value) << box;

        // A second opening of the same lookup, cancelled this time: the values from the first must
        // still be in the boxes.
        Listed cancelled;
        answerLookup(cancelled, false);
        f.find<QToolButton>(c.image).click();
        EXPECT_EQ(cancelled.dialog, c.expected.dialog);
        for (const auto& [box, value] : c.boxes) EXPECT_EQ(f.text(box), value) << box << " after Cancel";
    }
}

// ---- dispatch ----

TEST_P(GeneralReportsTest, RowsStartTheirProceduresAndAnEscapedFailureIsRecordedOnce) {
    // A report with no procedure behind it, to show what Preview does with a name it does not
    // know.
    addReport(0, 12, "Unknown Report");
    FormDriver f("frmGeneralReports");
    frmGeneralReports& form = centre(f);
    std::vector<std::string> started;
    for (const char* name : {"VoucherDetails", "PDCReport"})
        form.setProcedure(name, {name, [&started, name](frmGeneralReports& centreForm, const auto&) {
                                     // Notes the row along with the name, since one procedure
                                     // serves several reports and tells them apart by ReportRow.
                                     started.push_back(std::string(name) + " " + std::to_string(centreForm.ReportRow));
                                 }});
    // Two rows share VoucherDetails and four share PDCReport, so the order of the entries shows
    // which pick led to which start.
    for (const auto& [category, row] : std::vector<std::pair<int, int>>{{0, 4}, {0, 5}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}) {
        pick(f, category, row);
        f.trigger("Preview");
    }
    EXPECT_EQ(started, (std::vector<std::string>{"VoucherDetails 4", "VoucherDetails 5", "PDCReport 4", "PDCReport 5",
                                                 "PDCReport 6", "PDCReport 7"}));

    pick(f, 0, 12);
    // Makes sure the unknown report really is in the list under index 12; otherwise nothing
    // starting would prove little.
    EXPECT_EQ(form.FlexReports().grid().text(rowOf(form, 12), 0), "Unknown Report");
    // Emptied here so that any status text written by the next Preview would show as an entry.
    panels.clear();
    f.trigger("Preview");
    // Still the six from before: no procedure started, and the status bar was not touched either.
    EXPECT_EQ(started.size(), 6u);
    EXPECT_TRUE(panels.empty());

    // The exception leaves the procedure, so it is the dispatch around it that has to catch and
    // report it.
    form.setProcedure("BankList", {"BankList", [](frmGeneralReports&, const auto&) {
                                       throw std::runtime_error("The template is missing");
                                   }});
    pick(f, 2, 0);
    // Has to be set before Preview, as the message comes up while the trigger is still running.
    prompter().expectMessage(Information("The template is missing"), Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    // The status text set for the report is cleared although the procedure threw.
    EXPECT_EQ(panels.at(2), "");
    // The error was shown once and is not kept, so it cannot turn up again with the next action.
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

TEST_P(GeneralReportsTest, MemoTypesFillTheVoucherListsAndABranchWithoutThemLeavesThemEmpty) {
    FormDriver f("frmGeneralReports");
    pick(f, 0, 5);
    // The list is filled by the pick and its first type chosen, with the prefix beside it.
    EXPECT_EQ(f.text("cboVoucher"), "Credit Memo");
    EXPECT_EQ(f.text("cboVoucherPrefix"), "CRM");
    f.choose("cboVoucher", "Debit Memo");
    // The prefix box follows the choice in the type box without being touched itself.
    EXPECT_EQ(f.text("cboVoucherPrefix"), "DRM");

    // A failing read is recorded; the types read before it stay.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Name, Document_Type)"
                 " VALUES ('DC', 'HO', 'Zeta Memo', 'DebitCredit')");
    // Goes to another report first so that the next pick of 0/5 fills the list anew. No message is
    // expected here: the row just added is a memo type, which 0/4 does not read.
    pick(f, 0, 4);
    prompter().expectMessage(Information("Invalid use of Null (Document_Prefix)"), Prompt::Answer::OK);
    pick(f, 0, 5);
    prompter().verifyAllAnswered();
    // The two proper types come before Zeta Memo and are in the list by the time its NULL prefix
    // stops the read.
    EXPECT_EQ(f.find<QComboBox>("cboVoucher").count(), 2);

    db().execute("DELETE FROM Document_Prefix WHERE Document_Type = 'DebitCredit'");
    pick(f, 0, 4);
    pick(f, 0, 5);
    EXPECT_EQ(f.find<QComboBox>("cboVoucher").count(), 0);
    // No entry is selected in an empty list; -1 is Qt's value for that.
    EXPECT_EQ(f.find<QComboBox>("cboVoucherPrefix").currentIndex(), -1);
}

TEST(ReportDates, TextsOfADate) {
    // Day and month have one digit on purpose: the caption pads them, "05/04/2024", and the
    // formula does not, "Date(2024,4,5)". The two parameters cover the whole day, from midnight to
    // its last second.
    const Text::DateTime date = Text::DateTime::fromDate(2024, 4, 5);
    EXPECT_EQ(Reports::DateCaption(date), "05/04/2024");
    EXPECT_EQ(Reports::DateFormula(date), "Date(2024,4,5)");
    EXPECT_EQ(Reports::PeriodStartParameter(date), "2024-04-05 00:00:00.000");
    EXPECT_EQ(Reports::PeriodEndParameter(date), "2024-04-05 23:59:59.000");
}

// TEST_P cases run only once their suite is instantiated; the plain ReportDates test above needs
// no database and stands outside it.
AMB_DATABASE_TEST_SUITE(GeneralReportsTest);

}  // namespace
