/*
 * Looks up, reads and changes rows through General and checks its answers and its error text. A
 * small sample table covers the lookups, with rows chosen for null, empty, quoted and fractional
 * values. General works either on a connection handed to it or on one it opens from a connection
 * string, and the tests show what each can see. A second fixture adds two employees to the payroll
 * tables and follows a change of code through them.
 */
#include <gtest/gtest.h>

#include "Components/AMBSystem/General.h"
#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Text/Strings.h"

namespace {

using AMBSystem::General;
using Text::DateTime;

class GeneralTest : public Testing::DatabaseTest {
protected:
    // B2 has a null name and O'Brien an empty one, because the lookups must tell these apart. The
    // quote in O'Brien tests that values reach the query intact.
    void SetUpCase() override {
        Schema::Table sample("Lookup_Sample");
        sample.text("Code").text("Name").integer("Number").real("Amount").dateTime("Stamp");
        db().execute(Schema::createTableSql(sample, dialect()));
        insert("A1", "Cash", 7, 0.1 + 0.2, DateTime::fromDate(2024, 4, 5));
        insert("B2", nullptr, 8, 1234.5, DateTime::fromDateTime(2024, 4, 5, 13, 45, 0));
        insert("O'Brien", "", 9, nullptr, nullptr);
        // General gets only a pointer to the fixture's connection, so it works inside whatever
        // transaction a test has open there.
        general.AdoConnectionObject = &db();
    }

    void insert(Db::Value code, Db::Value name, Db::Value number, Db::Value amount, Db::Value stamp) {
        db().execute("INSERT INTO Lookup_Sample (Code, Name, Number, Amount, Stamp) VALUES (?, ?, ?, ?, ?)",
                     {code, name, number, amount, stamp});
    }

    General general;
};

TEST_P(GeneralTest, ExistDocumentTestsOneOrTwoConditions) {
    struct Case {
        const char *column, *value;
        bool numeric;
        const char *secondColumn, *secondValue;
        bool secondNumeric, expected;
    };
    // Text is compared without regard to case, so a1 finds A1. A blank second column drops the
    // second condition whatever its value is. An empty second value does count when its column is
    // named: it matches O'Brien's empty name but not B2's null.
    const Case cases[] = {
        {"Code", "A1", false, "", "", false, true},
        {"Code", "a1", false, "", "", false, true},
        {"Code", "A2", false, "", "", false, false},
        {"Code", "O'Brien", false, "", "", false, true},
        {"Number", "8", true, "", "", false, true},
        {"Number", "8.5", true, "", "", false, false},
        {"Code", "A1", false, "Number", "7", true, true},
        {"Code", "A1", false, "Number", "8", true, false},
        {"Code", "A1", false, "", "anything", false, true},
        {"Code", "O'Brien", false, "Name", "", false, true},
        {"Code", "B2", false, "Name", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.ExistDocument("Lookup_Sample", c.column, c.value, c.numeric, c.secondColumn, c.secondValue,
                                        c.secondNumeric),
                  c.expected)
            << c.column << "=" << c.value << " " << c.secondColumn << "=" << c.secondValue;
    EXPECT_EQ(general.ErrDesc(), "");
}

TEST_P(GeneralTest, GetFldValueGivesTheFixedTextFormsAndEmptyForNullOrNoRow) {
    struct Case {
        const char *field, *code, *expected;
    };
    // The sum 0.1 + 0.2 isn't exactly 0.3 in binary but is given as "0.3". A stamp at midnight
    // shows the date alone, any other also its time. A null field and a missing row both give an
    // empty string.
    const Case cases[] = {
        {"Name", "A1", "Cash"},          {"Number", "A1", "7"},   {"Amount", "A1", "0.3"},
        {"Amount", "B2", "1234.5"},      {"Stamp", "A1", "05/04/2024"},
        {"Stamp", "B2", "05/04/2024 13:45:00"},
        {"Name", "B2", ""},              {"Amount", "O'Brien", ""}, {"Name", "Z9", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general.GetFldValue("Lookup_Sample", c.field, "Code", c.code), c.expected) << c.field << " " << c.code;
    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "Code", "Number", "9", true, "Name", ""), "O'Brien");
    EXPECT_EQ(general.ErrDesc(), "");
}

TEST_P(GeneralTest, GetFldValueWithABlankKeyColumnReadsTheFirstRowOfTheTable) {
    // One row is left, so the first row is certain whatever order the database uses. The A1 passed
    // as key and as second value doesn't match it, which shows that a blank key column drops both
    // conditions.
    db().execute("DELETE FROM Lookup_Sample WHERE Code <> 'B2'");
    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "Code", "  ", "A1", false, "Code", "A1"), "B2");
}

TEST_P(GeneralTest, ErrorsGiveFalseOrEmptyAndStayInErrDesc) {
    EXPECT_FALSE(general.ExistDocument("No_Such_Table", "Code", "A1"));
    const std::string first = general.ErrDesc();
    EXPECT_NE(first, "");
    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "Name", "Code", "A1"), "Cash");
    // A caller can't use ErrDesc to judge the latest call, because the text stays until another
    // error replaces it.
    EXPECT_EQ(general.ErrDesc(), first) << "a later success leaves the error";

    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "No_Such_Column", "Code", "A1"), "");
    EXPECT_NE(general.ErrDesc(), first);
    // The key is declared numeric but "seven" is no number, so the call ends with its own error
    // text.
    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "Name", "Number", "seven", true), "");
    EXPECT_EQ(general.ErrDesc(), "Type mismatch");

    // This object has neither a connection nor a connection string, and the failure still comes
    // back as false with a text.
    General unconnected;
    EXPECT_FALSE(unconnected.ExistDocument("Lookup_Sample", "Code", "A1"));
    EXPECT_NE(unconnected.ErrDesc(), "");
}

TEST_P(GeneralTest, NamesThatAreNoPlainIdentifiersAreRefused) {
    // Table and column names can't be bound as parameters and become part of the SQL, so anything
    // but a plain identifier is refused before it gets there.
    EXPECT_FALSE(general.ExistDocument("Lookup_Sample; DELETE FROM Lookup_Sample", "Code", "A1"));
    EXPECT_NE(general.ErrDesc().find("Invalid table or column name"), std::string::npos);
    EXPECT_EQ(general.GetFldValue("Lookup_Sample", "Name FROM Lookup_Sample --", "Code", "A1"), "");
    EXPECT_FALSE(general.ExistDocument("Lookup_Sample", "Code", "A1", false, "1=1 OR Code", "x"));
    // Here the odd text is the old code, a value and not a name. It must be compared as a whole;
    // read as SQL it would match every row and turn all codes into X.
    EXPECT_FALSE(general.Execute_Change_Code("Lookup_Sample", "Code", "X", "A1' OR '1'='1"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Lookup_Sample WHERE Code = 'X'").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Lookup_Sample").toInt(), 3);
}

TEST_P(GeneralTest, AConnectionStringSeesOnlyCommittedRowsTheHandedConnectionSeesTheCallersOwn) {
    // The row is inserted but not committed. The shared connection finds it within its own
    // transaction, while the connection opened from the string sees only the three committed rows.
    db().begin();
    insert("C3", "Pending", 10, 1.0, nullptr);
    EXPECT_TRUE(general.ExistDocument("Lookup_Sample", "Code", "C3"));
    General own;
    own.ADOConnectionString = connectionString();
    EXPECT_FALSE(own.ExistDocument("Lookup_Sample", "Code", "C3"));
    EXPECT_EQ(own.GetFldValue("Lookup_Sample", "Name", "Code", "A1"), "Cash");
    db().rollback();
    // Finding no row is an ordinary answer and leaves no error text.
    EXPECT_EQ(own.ErrDesc(), "");
}

TEST(GeneralDateCodeTest, ExactFormatsGiveTheirStyleAndOthersZero) {
    // The format must match letter for letter: dd/MM/yyyy gives 103, but the same in capitals or
    // with a trailing space gives 0.
    const std::pair<const char*, int> cases[] = {
        {"dd/MM/yyyy", 103}, {"MM/dd/yy", 1}, {"hh:mm:ss", 108}, {"yyyy-MM-dd hh:mi:ss.mmm", 121},
        {"mon dd, yyyy", 107}, {"DD/MM/YYYY", 0}, {"dd/MM/yyyy ", 0}, {"", 0},
    };
    for (const auto& [format, style] : cases) EXPECT_EQ(General::get_date_code(format), style) << format;
    EXPECT_FALSE(General().Get_Last_Update("Lookup_Sample", "Code", "A1"));
}

// The payroll tables of a code change, in the order it walks them.
const char* const kPayroll[][2] = {
    {"EmpMaster", "EmpID"},        {"EmpDetail", "EmpID"},          {"EmpContractPeriod", "EmpCode"},
    {"EmpLoan", "EmpID"},          {"EmpTravel", "EmpID"},          {"Training", "EmpID"},
    {"TimeCard", "EmpID"},         {"SalaryPrintTblMast", "EmpID"}, {"SalaryPrintTbldetail", "EmpID"},
    {"Attendance_Log", "EmpID"},   {"Leaves_Master", "EmpID"},      {"Settlement", "EmpID"},
    {"Leave_Salary", "EmpID"},
};

class ChangeCodeTest : public GeneralTest {
protected:
    // The base setup comes first because it hands General its connection. Every payroll table then
    // gets two employees, E001 to be changed and E002 to show that others are left alone.
    void SetUpCase() override {
        GeneralTest::SetUpCase();
        for (const auto& [table, key] : kPayroll) {
            db().execute(std::string("INSERT INTO ") + table + " (" + key + ") VALUES ('E001')");
            db().execute(std::string("INSERT INTO ") + table + " (" + key + ") VALUES ('E002')");
        }
    }

    // The table and key names come from the fixed list above and are joined into the SQL, while
    // the code is bound as a parameter.
    int rowsWith(int tableIndex, const char* code) {
        const auto& [table, key] = kPayroll[tableIndex];
        return db().scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + key + " = ?", {code}).toInt();
    }
};

TEST_P(ChangeCodeTest, ChangesTheCodeInEveryPayrollTableAndStampsToday) {
    ASSERT_TRUE(general.Change_Code("E001", "E100")) << general.ErrDesc();
    // The 13 is the number of rows in kPayroll, so a table added there needs this bound and the
    // one in the next test raised.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(rowsWith(i, "E100"), 1) << kPayroll[i][0];
        EXPECT_EQ(rowsWith(i, "E001"), 0) << kPayroll[i][0];
        EXPECT_EQ(rowsWith(i, "E002"), 1) << kPayroll[i][0];
    }
    // The stamp is today's date without a time of day. E002 was inserted without one and must
    // still have null.
    EXPECT_EQ(db().scalar("SELECT Last_Update FROM Leave_Salary WHERE EmpID = 'E100'").toDateTime(),
              DateTime::now().datePart());
    EXPECT_TRUE(db().scalar("SELECT Last_Update FROM Leave_Salary WHERE EmpID = 'E002'").isNull());
}

TEST_P(ChangeCodeTest, StopsAtTheFirstFailureLeavingEarlierTablesChanged) {
    db().execute("DROP TABLE EmpTravel");
    EXPECT_FALSE(general.Change_Code("E001", "E100"));
    EXPECT_NE(Text::LCase(general.ErrDesc()).find("emptravel"), std::string::npos) << general.ErrDesc();
    // EmpTravel is number 4 in the list. Tables 0 to 3 were changed before the failure and keep
    // the new code, and tables 5 to 12 were never reached and keep the old one. A caller who wants
    // all or nothing has to put its own transaction around the call.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rowsWith(i, "E100"), 1) << kPayroll[i][0];
    for (int i = 5; i < 13; ++i) EXPECT_EQ(rowsWith(i, "E001"), 1) << kPayroll[i][0];
}

AMB_DATABASE_TEST_SUITE(GeneralTest);
AMB_DATABASE_TEST_SUITE(ChangeCodeTest);

}  // namespace
