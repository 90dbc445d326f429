// The grid data sources over query rows, and the ledger lines with their typed filter row, on both
// engines.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FlexADO.h"
#include "Main/Toolkit/FlexFilterADO.h"
#include "Platform/Text/Strings.h"

namespace {

using Toolkit::FlexADO;
using Toolkit::FlexFilterADO;

// Fills a small general ledger and reads it back through the grid data sources: the rows of one
// query, a rowset handed over ready opened, and the lines of one account under a typed filter row.
// Three of the four lines written before each case belong to ZZHO0001 and one to ZZHO0002, and the
// expected counts rest on that. The account reaches the ledger source through the shared
// Toolkit::CurrentAccountNo, which ledger() sets before it builds the source. GetData and SetData
// take the field first and the record second; in the ledger source record 0 is the filter row.
class FlexDataSources : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The sales invoice prefix of two branches: each line must still be listed once.
        for (const char* branch : {"HO", "B2"})
            db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name) "
                         "VALUES ('ZZ', ?, 'SIN', 'Sales Invoice')",
                         {branch});
        line(5, "Opening", 100, "ZZHOSIN1001");
        // The apostrophe and the fraction are used by the filter tests: the name has to be typed
        // with a doubled quote, and 250.5 has to match as a number.
        line(6, "O'Brien", 250.5, "ZZHOSIN1002");
        line(7, "Other account", 9, "ZZHOSIN1003", "ZZHO0002");
        line(8, "Second branch", 40, "ZZB2SIN1001");
    }

    void line(int day, const char* description, double debit, const char* documentNo, const char* account = "ZZHO0001") {
        db().execute("INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount, Account_No, "
                     "Document_No, Document_Prefix) VALUES (?, ?, ?, 0, ?, ?, 'SIN')",
                     {Text::DateTime::fromDate(2024, 4, day), description, debit, account, documentNo});
    }

    // Reads as many records as the source reports, so for a ledger source the first entry would be
    // the filter row.
    std::vector<std::string> column(GridModel::GridDataSource& source, int field) {
        std::vector<std::string> out;
        for (int r = 0; r < source.GetRecordCount(); ++r) out.push_back(source.GetData(field, r));
        return out;
    }

    std::unique_ptr<FlexFilterADO> ledger(const char* account = "ZZHO0001") {
        Toolkit::CurrentAccountNo = account;
        return std::make_unique<FlexFilterADO>(connectionString());
    }
};

TEST_P(FlexDataSources, FlexADOServesOneLoad) {
    FlexADO source;
    source.ADOConnectionString(connectionString());
    source.LookupSql("SELECT Document_No AS \"Ref. No.\", GL_Comments FROM General_Ledger WHERE Document_No LIKE ? "
                     "ORDER BY GL_ID");
    // The pattern matches all four document numbers, those of both accounts and both branches.
    source.LookupParams({"%SIN100%"});
    ASSERT_TRUE(source.LoadRecords()) << source.ErrDesc();
    EXPECT_EQ(source.GetFieldCount(), 2);
    EXPECT_EQ(source.GetFieldName(0), "Ref. No.");
    EXPECT_EQ(column(source, 0), (std::vector<std::string>{"ZZHOSIN1001", "ZZHOSIN1002", "ZZHOSIN1003", "ZZB2SIN1001"}));
    EXPECT_EQ(source.GetData(1, 0), "");  // Null
    EXPECT_EQ(source.GetData(0, 99), "");
    // The source is read only: the write is accepted without a failure and changes nothing.
    source.SetData(0, 0, "changed");
    EXPECT_EQ(source.GetData(0, 0), "ZZHOSIN1001");

    // A source loads once. A second load is refused with a description, and Shutdown drops the
    // rows without making the source loadable again.
    EXPECT_FALSE(source.LoadRecords());
    EXPECT_FALSE(source.ErrDesc().empty());
    source.Shutdown();
    EXPECT_FALSE(source.LoadRecords());
    EXPECT_EQ(source.GetRecordCount(), 0);

    FlexADO bad;
    bad.ADOConnectionString(connectionString());
    bad.LookupSql("SELECT Missing_Column FROM No_Such_Table");
    EXPECT_FALSE(bad.LoadRecords());
    // Compared in lower case, so the spelling an engine gives the table name in its message does
    // not matter.
    EXPECT_NE(Text::LCase(bad.ErrDesc()).find("no_such_table"), std::string::npos) << bad.ErrDesc();
}

TEST_P(FlexDataSources, FlexReportServesTheRowsetItIsGiven) {
    auto rows = std::make_shared<DataSources::Rowset>();
    rows->open(db(), "SELECT GL_Description FROM General_Ledger ORDER BY GL_ID");
    Toolkit::FlexReport given;
    given.RecordSource(rows);
    // The rowset is already open, so it serves its rows without a call of LoadRecords.
    EXPECT_EQ(given.GetRecordCount(), 4);

    Toolkit::FlexReport opened;
    opened.ADOConnectionString(connectionString());
    // Of 100, 250.5, 9 and 40 only the first two are above 50.
    opened.LookupSql("SELECT GL_Description FROM General_Ledger WHERE GL_Debit_Amount > 50 ORDER BY GL_ID");
    ASSERT_TRUE(opened.LoadRecords()) << opened.ErrDesc();
    EXPECT_EQ(column(opened, 0), (std::vector<std::string>{"Opening", "O'Brien"}));
}

TEST_P(FlexDataSources, LedgerLinesOfOneAccountOnceEach) {
    auto source = ledger();
    EXPECT_EQ(source->GetFieldCount(), 6);
    EXPECT_EQ(source->GetFieldName(5), "Ref. No.");
    ASSERT_EQ(source->GetRecordCount(), 4);  // the filter row and three lines
    EXPECT_EQ(source->GetData(0, 0), "");
    EXPECT_EQ(source->GetData(0, 1), "05/04/2024");
    // The document type is shown by its name from Document_Prefix, not as the prefix SIN.
    EXPECT_EQ(source->GetData(4, 1), "Sales Invoice");
    EXPECT_EQ(source->GetData(2, 2), "250.5");
    source->SetData(1, 1, "changed");
    EXPECT_EQ(source->GetData(1, 1), "Opening");

    // An account without lines still has its filter row, so the count is 1 and not 0.
    EXPECT_EQ(ledger("ZZHO0009")->GetRecordCount(), 1);
}

TEST_P(FlexDataSources, TypedFiltersNarrowTheLines) {
    auto source = ledger();
    const struct {
        int field;
        const char* typed;
        const char* filter;
        int records;
    } steps[] = {
        {2, " > 100 ", "[Debit] > 100", 2},
        {2, "250.5", "[Debit] =250.5", 2},
        {1, "'o''brien'", "[Description] ='o''brien' AND [Debit] =250.5", 2},
        {2, "", "[Description] ='o''brien'", 2},
        {5, "='ZZHOSIN1001'", "[Description] ='o''brien' AND [Ref. No.] ='ZZHOSIN1001'", 1},
        {1, "", "[Ref. No.] ='ZZHOSIN1001'", 2},
        {0, "> #05/04/2024#", "[Date] > #05/04/2024# AND [Ref. No.] ='ZZHOSIN1001'", 1},
        {0, "", "[Ref. No.] ='ZZHOSIN1001'", 2},
        {5, "", "", 4},
    };
    // The steps build on each other: a filter stays until its own cell is emptied. Clauses are
    // joined in field order, not in the order typed, and a value without an operator gets "=".
    // Counts include the filter row: > 100 leaves only 250.5, so 2 records. The date step gives 1,
    // because ZZHOSIN1001 is dated 5 April itself and is not later than that day.
    for (const auto& s : steps) {
        source->SetData(s.field, 0, s.typed);
        EXPECT_EQ(source->Filter(), s.filter) << s.typed;
        EXPECT_EQ(source->GetRecordCount(), s.records) << s.typed;
    }
    EXPECT_EQ(source->GetData(2, 0), "");
}

TEST_P(FlexDataSources, AFilterTheRowsCannotTakeShowsAllLines) {
    auto source = ledger();
    source->SetData(4, 0, "'Sales Invoice'");
    // Reads() is compared with its own earlier value, so the test does not depend on how many
    // reads building the source takes.
    const int reads = source->Reads();
    source->SetData(4, 0, "'Sales Invoice'");
    EXPECT_EQ(source->Reads(), reads);  // the same filter: no second read

    prompter().expectMessage(ProgramTesting::Information("Error in filter string. Remember to enclose strings in single "
                                                         "quotes (e.g. > 'BONAP')."),
                             Prompt::Answer::OK);
    // Text without quotes cannot be used as a filter. What was typed stays in its cell for the
    // user to correct, but the filter is empty and all three lines are back; the working filter
    // set before is not kept either.
    source->SetData(4, 0, "abc");
    EXPECT_EQ(source->GetData(4, 0), "abc");
    EXPECT_EQ(source->Filter(), "");
    EXPECT_EQ(source->GetRecordCount(), 4);
}

AMB_DATABASE_TEST_SUITE(FlexDataSources);

}  // namespace
