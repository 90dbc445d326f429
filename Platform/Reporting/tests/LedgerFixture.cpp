/*
 * Fills a small ledger table before each test and gives tests short ways to run a report over it.
 * A test makes a job for a template, then passes it to a helper that runs it and returns its
 * lines, its lines by page, or the description of its failure. The helpers check success or
 * failure themselves, so a test compares just the returned text.
 */
#include "Platform/Reporting/tests/LedgerFixture.h"

#include "Database/Schema.h"
#include "Platform/Reporting/Report.h"

namespace ReportingTests {

std::string exampleTemplate(const std::string& name) { return std::string(AMB_REPORT_EXAMPLES) + "/" + name; }
std::string testTemplate(const std::string& name) { return std::string(AMB_REPORT_TEST_TEMPLATES) + "/" + name; }

void LedgerTest::SetUpCase() {
    Schema::Table t("Report_Ledger");
    // Ledger_ID is numbered by the database and not given in the insert below, so it follows the
    // order of the rows.
    t.identity("Ledger_ID").text("Branch_Prefix").text("Account_Code").text("Account_Name").dateTime("Doc_Date")
        .text("Doc_No").text("Narration").real("Debit", 0.0).real("Credit", 0.0);
    db().executeScript(Schema::createTableSql(t, dialect()));
    using Text::DateTime;
    struct Line {
        const char* branch; const char* code; const char* name; DateTime date; const char* doc; const char* narration;
        double debit, credit;
    };
    // The dates sit on the edges of April 2024: JV-0 is one second too early, JV-3 falls on
    // midnight of 1 May, and JV-2 at 23:15 on the 30th still belongs. For branch HO in April the
    // debits are 100 + 50.5 + 1234.5 = 1385 and the credits 75.25. A failing template divides by
    // Ledger_ID - 5, so keep at least five rows.
    const Line lines[] = {
        {"HO", "1101", "Cash in hand", DateTime::fromDateTime(2024, 3, 31, 23, 59, 59), "JV-0", "Before the period", 7, 0},
        {"HO", "1101", "Cash in hand", DateTime::fromDateTime(2024, 4, 1, 9, 30, 0), "JV-1", "Opening float", 100, 0},
        {"HO", "1101", "Cash in hand", DateTime::fromDateTime(2024, 4, 30, 23, 15, 0), "JV-2", "Late takings", 50.5, 0},
        {"HO", "1101", "Cash in hand", DateTime::fromDateTime(2024, 5, 1, 0, 0, 0), "JV-3", "After the period", 999, 0},
        {"HO", "2205", "Bank current", DateTime::fromDate(2024, 4, 15), "JV-4", "Bank charges", 0, 75.25},
        {"HO", "2205", "Bank current", DateTime::fromDate(2024, 4, 16), "JV-5", "O'Neil's cheque", 1234.5, 0},
        {"BR", "1101", "Cash in hand", DateTime::fromDate(2024, 4, 10), "JV-6", "Branch float", 20, 0},
    };
    // Values are bound in the order of the column list. Binding also lets the apostrophe in
    // "O'Neil's cheque" through without escaping.
    for (const Line& l : lines)
        db().execute("INSERT INTO Report_Ledger (Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration, "
                     "Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {l.branch, l.code, l.name, l.date, l.doc, l.narration, l.debit, l.credit});
}

Reporting::ReportJob LedgerTest::job(const std::string& reportFile) const {
    Reporting::ReportJob job;
    job.connectionString = connectionString();
    job.reportFile = reportFile;
    job.windowTitle = "Ledger Listing";
    return job;
}

std::vector<std::string> LedgerTest::lines(const Reporting::ReportJob& job) const {
    std::vector<std::string> out;
    const Reporting::Result result = Reporting::renderText(job, out);
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; the
    // lines are returned even when the run failed.
    EXPECT_TRUE(result.ok) << result.description;
    return out;
}

std::vector<std::vector<std::string>> LedgerTest::pageLines(const Reporting::ReportJob& job) const {
    Reporting::RecordedPages pages;
    const Reporting::Result result = Reporting::recordReport(job, pages);
    EXPECT_TRUE(result.ok) << result.description;
    std::vector<std::vector<std::string>> out;
    for (const Reporting::RecordedPage& page : pages) {
        // A new sink for each page keeps its lines apart; one shared sink would run the pages
        // together.
        Reporting::TextSink sink;
        for (const Reporting::PrintedBand& band : page.bands) sink.band(band);
        out.push_back(sink.lines());
    }
    return out;
}

std::string LedgerTest::failure(const Reporting::ReportJob& job) const {
    std::vector<std::string> out;
    const Reporting::Result result = Reporting::renderText(job, out);
    EXPECT_FALSE(result.ok);
    // A failed run must hand over no lines, even if rows before the failing one were already laid
    // out.
    EXPECT_TRUE(out.empty());
    return result.description;
}

}  // namespace ReportingTests
