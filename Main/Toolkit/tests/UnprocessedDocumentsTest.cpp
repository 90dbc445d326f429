// The unprocessed sales documents written into a caller's report grid, plain and by branch office.

#include "Main/Toolkit/UnprocessedDocuments.h"

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ProgramState.h"

namespace {

using Text::DateTime;
using Toolkit::UnprocessedDocuments;

// One kind of document as the report names it and as its table stores it. The column names are
// built from stem, so "Sales_Inv" gives Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date and
// Sales_Inv_Total_Amount; flag is a column name of its own because the tables spell it in two
// ways.
struct Kind {
    const char* sourceType;
    const char* table;
    const char* stem;
    const char* flag;
};
const Kind kKinds[] = {
    {"Sales Orders", "Sales_Order_Master", "Sales_Ord", "Process_Flag"},
    {"Delivery Notes", "Delivery_Master", "Delivery", "Processed_Flag"},
    {"Direct Delivery Notes", "Direct_Delivery_Master", "Direct_Delivery", "Processed_Flag"},
    {"Sales Invoices", "Sales_Invoice_Master", "Sales_Inv", "Processed_Flag"},
    {"Direct Sales Invoices", "Direct_Sales_Invoice_Master", "Dir_Sales_Inv", "Processed_Flag"},
    {"Cash Memos", "Cash_Memo_Master", "Cash_Memo", "Process_Flag"},
    {"Sales Returns", "Sales_Return_Master", "Sales_Rtn", "Processed_Flag"},
};
// Picked by position, so a kind added or moved ahead of "Sales Invoices" must change this index
// too.
const Kind& kInvoices = kKinds[3];

class UnprocessedDocumentsTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The grid starts with rows 0 to 13, so the first listed document lands in row 14. Eight
    // columns are enough for the wider, consolidated layout; the plain one fills seven. Two home
    // currency decimals give amounts such as "1,234.50".
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Toolkit::Program().Globals.HomeCurrencyDecimal = 2;
        grid.setRows(14);
        grid.setColumns(8);
        report.FromDate(DateTime::fromDate(2024, 3, 1));
        report.ToDate(DateTime::fromDateTime(2024, 3, 31, 9, 0, 0));  // the time is dropped
        report.CompanyPrefix = "DC";
        report.BranchPrefix = "HO";
        report.GridName = &grid;
    }
    // A document that the report lists unless a test overrides a field. The identity must be
    // numeric text, since add() both joins it into the number and converts it with std::stoi.
    struct Document {
        std::string identity;
        DateTime date;
        double total = 100;
        std::string terms = "30 Days";
        int processed = 0;
        std::string company = "DC", branch = "HO";
    };
    // Table and column names are joined into the text because a placeholder can only stand for a
    // value; the values themselves are bound. Identity 101 gets the number "DC" + "HO" + "INV" +
    // "101" = "DCHOINV101", with INV for every kind.
    void add(const Kind& kind, const Document& d) {
        const std::string stem = kind.stem;
        const std::string number = d.company + d.branch + "INV" + d.identity;
        db().execute(std::string("INSERT INTO ") + kind.table + " (" + stem + "_No, " + stem + "_Identity, " + stem +
                         "_Date, " + stem + "_Total_Amount, " + kind.flag +
                         ", Customer_Name, Payment_Terms, Payment_Type, Company_Prefix, Branch_Prefix) "
                         "VALUES (?, ?, ?, ?, ?, 'Harbour Traders', ?, 'Credit', ?, ?)",
                     {number, std::stoi(d.identity), d.date, d.total, d.processed, d.terms, d.company, d.branch});
    }
    std::vector<std::string> row(int r, int columns = 7) {
        std::vector<std::string> texts;
        for (int c = 0; c < columns; ++c) texts.push_back(grid.text(r, c));
        return texts;
    }

    // Declared before the report, which keeps a pointer to it, so the grid is destroyed after the
    // report.
    GridModel::Grid grid;
    UnprocessedDocuments report;
};

TEST_P(UnprocessedDocumentsTest, UnprocessedDocumentsOfTheBranchFillRowsFrom14AndAClosingRow) {
    // Added out of order, as 103, 101, 102, to show that the listing does its own sorting. This
    // one is dated 14:00 on the last day, later than the 09:00 given as ToDate, and must still be
    // listed.
    add(kInvoices, {.identity = "103", .date = DateTime::fromDateTime(2024, 3, 31, 14, 0, 0), .total = -12.5});
    add(kInvoices, {.identity = "101", .date = DateTime::fromDate(2024, 3, 1), .total = 1234.5});
    add(kInvoices, {.identity = "102", .date = DateTime::fromDate(2024, 3, 15), .terms = ""});
    // Never listed: processed, another company or branch, outside the range.
    add(kInvoices, {.identity = "104", .date = DateTime::fromDate(2024, 3, 10), .processed = 1});
    add(kInvoices, {.identity = "105", .date = DateTime::fromDate(2024, 3, 10), .company = "XY"});
    add(kInvoices, {.identity = "106", .date = DateTime::fromDate(2024, 3, 10), .branch = "BR"});
    // This and the next one lie just past the two ends of the range: midnight after 31 March, and
    // the last second before 1 March.
    add(kInvoices, {.identity = "107", .date = DateTime::fromDate(2024, 4, 1)});
    add(kInvoices, {.identity = "108", .date = DateTime::fromDateTime(2024, 2, 29, 23, 59, 59)});

    report.SourceType = "Sales Invoices";
    // The 3 does not decide where the rows go: they follow the 14 rows already in the grid.
    ASSERT_TRUE(report.DisplayReport(3));
    // 14 rows before, three documents and the closing row make 18.
    ASSERT_EQ(grid.rows(), 18);
    using Row = std::vector<std::string>;
    EXPECT_EQ(row(14), (Row{"DCHOINV101", "01/03/2024", "101", "30 Days", "Credit", "Harbour Traders", "1,234.50"}));
    // Empty payment terms are listed as a single blank, not as an empty text.
    EXPECT_EQ(row(15), (Row{"DCHOINV102", "15/03/2024", "102", " ", "Credit", "Harbour Traders", "100.00"}));
    EXPECT_EQ(row(16), (Row{"DCHOINV103", "31/03/2024", "103", "30 Days", "Credit", "Harbour Traders", "-12.50"}));
    EXPECT_EQ(row(17), Row(7, ""));
    EXPECT_EQ(grid.currentRow(), 17);
    EXPECT_EQ(grid.rowSettings(17).height, 100);
    for (int c = 0; c < grid.columns(); ++c) {
        const GridModel::CellBorders& border = grid.cellFormat(17, c).borders;
        EXPECT_EQ(border.bottom, 1) << c;
        EXPECT_EQ(border.colour, 0) << c;
    }
    // The last document's row keeps no border; the frame belongs to the closing row alone.
    EXPECT_FALSE(grid.cellFormat(16, 0).borders.any());
}

TEST_P(UnprocessedDocumentsTest, NothingFoundLeavesTheGridAsItWasWithoutAMessage) {
    // The only document is processed, so neither form of the report has anything to list.
    add(kInvoices, {.identity = "101", .date = DateTime::fromDate(2024, 3, 10), .processed = 1});
    report.SourceType = "Sales Invoices";
    EXPECT_FALSE(report.DisplayReport(14));
    report.SourceType = "Consolidated Unprocessed Sales Invoices";
    EXPECT_FALSE(report.DisplayConsolidatedReport(14));
    EXPECT_EQ(grid.rows(), 14);
    // Row 13 is the last row the grid had, where a closing border would show if one were drawn
    // without any documents.
    EXPECT_FALSE(grid.cellFormat(13, 0).borders.any());
}

TEST_P(UnprocessedDocumentsTest, AnUnknownKindFramesABlankAndIsRefusedWithAMessage) {
    report.SourceType = "Sales Orders";
    // The same name is known to the plain query and unknown to the consolidated one, which goes by
    // names starting with "Consolidated Unprocessed". A single blank is the answer for an unknown
    // kind.
    EXPECT_NE(report.FrameQuery(), " ");
    EXPECT_EQ(report.FrameConsolidatedQuery(), " ");
    prompter().expectMessage(
        ProgramTesting::Information("\"Sales Orders\" is not a kind of document this report lists."),
        Prompt::Answer::OK);
    EXPECT_FALSE(report.DisplayConsolidatedReport(14));
    // Kind names are matched with their case, so the lower-case form is unknown.
    report.SourceType = "sales orders";
    EXPECT_EQ(report.FrameQuery(), " ");
    EXPECT_EQ(grid.rows(), 14);
}

TEST_P(UnprocessedDocumentsTest, EveryKindListsItsDocumentsPlainAndByBranchOffice) {
    const std::string office =
        db().scalar("SELECT Branch_Name FROM Branch_Master WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'")
            .toString();
    // Without this check a missing office name would make the comparison below expect an empty
    // cell.
    ASSERT_FALSE(office.empty());
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.sourceType);
        add(kind, {.identity = "7", .date = DateTime::fromDateTime(2024, 3, 31, 14, 0, 0), .total = 5, .terms = ""});
        // Cutting the grid back to 14 rows drops the previous listing, so each report starts at
        // row 14 again.
        grid.setRows(14);
        report.SourceType = kind.sourceType;
        ASSERT_TRUE(report.DisplayReport(14));
        EXPECT_EQ(row(14), (std::vector<std::string>{"DCHOINV7", "31/03/2024", "7", " ", "Credit", "Harbour Traders",
                                                     "5.00"}));
        grid.setRows(14);
        report.SourceType = std::string("Consolidated Unprocessed ") + kind.sourceType;
        ASSERT_TRUE(report.DisplayConsolidatedReport(14));
        // The consolidated row has the office name in its second column and shows the date with
        // its time, where the plain row shows the date alone.
        EXPECT_EQ(row(14, 8), (std::vector<std::string>{"7", office, "7", "31/03/2024 14:00:00", " ", "Credit",
                                                        "Harbour Traders", "5.00"}));
        EXPECT_EQ(grid.rows(), 16);
    }
}

TEST_P(UnprocessedDocumentsTest, ABranchWithoutAnOfficeRowIsLeftOutOfTheConsolidatedReport) {
    add(kInvoices, {.identity = "101", .date = DateTime::fromDate(2024, 3, 10), .branch = "ZZ"});
    report.BranchPrefix = "ZZ";
    report.SourceType = "Sales Invoices";
    // The plain report finds the document, so the empty consolidated one below can only come from
    // the missing office.
    EXPECT_TRUE(report.DisplayReport(14));
    grid.setRows(14);
    report.SourceType = "Consolidated Unprocessed Sales Invoices";
    EXPECT_FALSE(report.DisplayConsolidatedReport(14));
    EXPECT_EQ(grid.rows(), 14);
}

AMB_DATABASE_TEST_SUITE(UnprocessedDocumentsTest);

}  // namespace
