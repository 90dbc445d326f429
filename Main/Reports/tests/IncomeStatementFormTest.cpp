// The income statement window on both engines: built when shown, expanded, exported and printed
// as a user does it.

#include <gtest/gtest.h>

#include <QAction>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Components/AMBAccounts/tests/StatementBook.h"
#include "Main/Reports/frmIncomeStatement.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/GridOutput.h"
#include "Main/Toolkit/GridView.h"

namespace {

namespace Column = AMBAccounts::StatementColumn;
using StatementBook::AmountOf;
using StatementBook::Post;
using Testing::FormDriver;

// Drives the income statement window through its widgets over a small posted book, and reads the
// results back from the grid, the exported text and the printed PDF. SetUpCase posts three
// vouchers, open() gives the form its company, branch and period before a driver takes it, and
// click() triggers a toolbar action. Where the window needs a file name or a printer it asks a
// global choice function, which a test sets before it clicks and TearDownCase clears.
class IncomeStatementFormTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        auto& g = Toolkit::Program().Globals;
        g.PricingDigits = 2;
        g.UserName = "admin";
        const Text::DateTime day = Text::DateTime::fromDate(2024, 6, 1);
        // The debit account comes before the credit account. Income is 1000 + 5 and expense 200,
        // so the net income the tests look for is 1005 - 200 = 805.
        Post(db(), "DCHOJV1", day, "DCHOAS11101", "DCHOIN41001", 1000);
        Post(db(), "DCHOJV2", day, "DCHOAS11101", "DCHOIN410", 5);  // a head account's own line
        Post(db(), "DCHOJV3", day, "DCHOEX51101", "DCHOAS11101", 200);
    }
    void TearDownCase() override {
        // The choices outlive a test, but their lambdas hold its local paths by reference: one
        // left set would reach a dead path in the next test.
        Toolkit::GridPrinterChoice() = {};
        Toolkit::ExportFileChoice() = {};
        ProgramDatabaseTest::TearDownCase();
    }

    FormDriver open() {
        auto form = std::make_unique<Reports::frmIncomeStatement>();
        // The statement is built when the form is shown, so its settings go in before the driver
        // takes the form over.
        auto& s = form->Statement();
        s.BranchPrefix = "HO";
        s.CompanyPrefix = "DC";
        s.ConsolidationLevel = "Branch";
        s.FromDate = StatementBook::kFrom;
        s.ToDate = StatementBook::kTo;
        return FormDriver(std::move(form));
    }
    // The reference points into the form's own grid and is good only while the driver's form
    // lives.
    static GridModel::Grid& grid(const FormDriver& f) { return f.find<Toolkit::GridView>("Flex").grid(); }
    // Buttons go by toolbar index: 2 prints and 4 exports.
    static void click(const FormDriver& f, int button) {
        static_cast<Reports::frmIncomeStatement&>(f.form()).toolbar().Button(button)->trigger();
    }
    std::filesystem::path file(const std::string& name) {
        // The process id and the engine name keep parallel runs, and the two engines, from writing
        // the same file.
        return std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + Testing::engineName(engine()));
    }
};

TEST_P(IncomeStatementFormTest, ShownItBuildsAndLoadsSubAccountsOnceWhenExpanded) {
    FormDriver f = open();
    GridModel::Grid& g = grid(f);
    EXPECT_EQ(AmountOf(g, "Net Income"), "805");
    // Two rows carry the caption "Sales". The inner search finds the first and the outer one
    // starts a row below it, which gives the heading over the sub-accounts.
    const int sales = g.findRow("Sales", g.findRow("Sales", 12, Column::Caption, true) + 1, Column::Caption, true);
    ASSERT_GE(sales, 0);
    ASSERT_EQ(g.rowData(sales + 1), AMBAccounts::kSubAccountMarker);
    EXPECT_FALSE(g.isCollapsed(sales));  // stands expanded over its marker

    // The row already stands expanded, so it is collapsed first to get a real expansion, the step
    // that puts the sub-accounts where the marker stood. The 5 posted to the head account itself
    // shows in neither of them.
    ASSERT_TRUE(g.setCollapsed(sales, true));
    ASSERT_TRUE(g.setCollapsed(sales, false));
    EXPECT_EQ(g.text(sales + 1, Column::Caption), "Cash Sales");
    EXPECT_EQ(g.text(sales + 1, Column::Amount), "1000");
    EXPECT_EQ(g.text(sales + 2, Column::Caption), "Credit Sales");
    EXPECT_EQ(g.text(sales + 2, Column::Amount), "0");
    const int rows = g.rows();
    g.setCollapsed(sales, true);
    g.setCollapsed(sales, false);
    EXPECT_EQ(g.rows(), rows);  // loaded once

    // A heading over a blank row removes nothing; a level button changes nothing.
    const int income = g.findRow("Income", 12, Column::Caption, true);
    g.setCollapsed(income, true);
    g.setCollapsed(income, false);
    EXPECT_EQ(g.rows(), rows);
    EXPECT_FALSE(g.collapseToLevel(2));
    EXPECT_FALSE(g.isCollapsed(income));
}

TEST_P(IncomeStatementFormTest, ExportWritesTheHeaderAndTheRowsAsTabbedText) {
    const auto target = file("statement-export");
    // Answers the request for a file name; the title passed in is checked on the way.
    Toolkit::ExportFileChoice() = [&](const QString& title) {
        EXPECT_EQ(title.toStdString(), "Export Income Statement");
        return QString::fromStdString(target.string());
    };
    FormDriver f = open();
    click(f, 4);
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Income Statement\tIncome Statement"), std::string::npos);
    EXPECT_NE(text.str().find("\tNet Income\t"), std::string::npos);
    std::filesystem::remove(target);
}

TEST_P(IncomeStatementFormTest, PrintingThreePagesNumbersThemAndRestoresTheLayout) {
    // Adds 130 expense accounts, DCHOEX61000 to DCHOEX61129, each with a posting of 1, so that the
    // statement runs to three pages.
    for (int i = 0; i < 130; ++i) {
        const std::string no = "DCHOEX6" + std::to_string(1000 + i);
        db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
                     " Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name, Account_Balance)"
                     " VALUES (?, ?, ?, 'DCHOEX511', 'Debit', 'DC', 'HO', 'EX', 'Expense', 0)",
                     {no, "Expense " + std::to_string(i), no.substr(6)});
        Post(db(), "DCHOJVX" + std::to_string(i), Text::DateTime::fromDate(2024, 7, 1), no, "DCHOAS11101", 1);
    }
    // The += appends the extension to the file name itself, where /= would start a new path
    // component.
    const auto pdf = file("statement-print") += ".pdf";
    Toolkit::GridPrinterChoice() = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf.string()));
        return printer;
    };
    FormDriver f = open();
    click(f, 2);
    GridModel::Grid& g = grid(f);
    // The page number cell keeps the last page's text after printing, while the margin column and
    // the first row are back as they were.
    EXPECT_EQ(g.text(9, Column::Amount), "Page No.: 3");
    EXPECT_EQ(g.columnWidth(Column::Margin), 5000);
    EXPECT_FALSE(g.rowSettings(0).hidden);
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    // The [^s] leaves out the "/Type /Pages" node of the PDF's page tree, so only single pages are
    // counted.
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(content.begin(), content.end(), page), std::sregex_iterator()), 3);
    std::filesystem::remove(pdf);
}

TEST_P(IncomeStatementFormTest, PrintingWithoutAPrinterSaysSoAndKeepsTheLayout) {
    Toolkit::GridPrinterChoice() = [] { return std::unique_ptr<QPrinter>(); };
    FormDriver f = open();
    // Expected before the click, because the message comes up while the click is still running.
    prompter().expectMessage({"No printer is installed.", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Critical, {}},
                             Prompt::Answer::OK);
    click(f, 2);
    EXPECT_EQ(grid(f).columnWidth(Column::Margin), 5000);
    EXPECT_FALSE(grid(f).rowSettings(0).hidden);
}

AMB_DATABASE_TEST_SUITE(IncomeStatementFormTest);

}  // namespace
