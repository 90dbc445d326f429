// The data files of the reference rows and how they are written.

#include <gtest/gtest.h>

#include <stdexcept>

#include "Database/FirstCompany.h"
#include "Database/ReferenceData.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using Schema::ReferenceTable;

// Hands back the message of the std::runtime_error that parse throws, or "no failure" when the
// text parses, so a test can compare either outcome as plain text. An exception of another kind
// passes through and fails the test.
std::string failureOf(std::string_view text) {
    try {
        ReferenceTable::parse("Folder/Some_Table.tsv", text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no failure";
}

TEST(ReferenceTableParse, TableFromFileNameHeaderAndRowsBlankLinesAndCarriageReturnsIgnored) {
    // The header and the first row end in a carriage return and a line feed, with a blank line
    // between them. The last row ends in a tab, which still makes an empty second cell, so it has
    // the two cells the header asks for.
    const auto file = ReferenceTable::parse("FirstCompany/Unit_Master.tsv", "Unit_Code\tUnit_Name\r\n\n1\tEach\r\n2\t\n");
    EXPECT_EQ(file.table(), "Unit_Master");
    EXPECT_EQ(file.columns(), (std::vector<std::string>{"Unit_Code", "Unit_Name"}));
    ASSERT_EQ(file.rows().size(), 2u);
    // Column names are found without regard to case, while a name the header lacks throws instead
    // of reading as an empty cell.
    EXPECT_EQ(file.cell(0, "unit_name"), "Each");
    EXPECT_EQ(file.cell(1, "Unit_Name"), "");
    EXPECT_THROW(file.cell(0, "Unit_Symbol"), std::out_of_range);
}

TEST(ReferenceTableParse, MalformedFilesNameFileAndLine) {
    EXPECT_EQ(failureOf("A\tB\n1\t2\n\n3\n"), "Folder/Some_Table.tsv line 4: 1 cells for 2 columns");
    EXPECT_EQ(failureOf("A\tB\n1\t2\t3\n"), "Folder/Some_Table.tsv line 2: 3 cells for 2 columns");
    // The second "a" clashes with "A" because names are compared without case; the message shows
    // the later spelling.
    EXPECT_EQ(failureOf("A\tB\ta\n"), "Folder/Some_Table.tsv line 1: column a named twice");
}

TEST(ReferenceCellValue, CellsTakeTheTypeOfTheirColumn) {
    using Schema::Column;
    using Schema::ColumnType;
    const Column text{"T", ColumnType::Text, {}}, whole{"I", ColumnType::Integer, {}}, number{"D", ColumnType::Double, {}},
        date{"W", ColumnType::DateTime, {}};
    // Leading zeros survive in a text column, where a number would lose them.
    EXPECT_EQ(Schema::cellValue(text, "0012"), Db::Value("0012"));
    EXPECT_EQ(Schema::cellValue(whole, "-1002"), Db::Value(-1002));
    EXPECT_EQ(Schema::cellValue(number, "2.5"), Db::Value(2.5));
    EXPECT_EQ(Schema::cellValue(date, "2024-02-29 10:11:12"),
              Db::Value(Text::DateTime::fromDateTime(2024, 2, 29, 10, 11, 12)));
    // An empty cell gives a result that tests false for all four types, text included.
    for (const Column* column : {&text, &whole, &number, &date}) EXPECT_FALSE(Schema::cellValue(*column, ""));

    struct Bad {
        const Column* column;
        const char* cell;
    };
    // The whole cell has to be the value: a leading blank or a trailing letter fails, and so do a
    // decimal comma and a day-first date.
    for (const Bad& bad : {Bad{&whole, "12x"}, Bad{&whole, "1.5"}, Bad{&whole, " 1"}, Bad{&number, "1,5"},
                           Bad{&number, " 2"}, Bad{&number, "two"}, Bad{&date, "29/02/2024"}})
        EXPECT_THROW(Schema::cellValue(*bad.column, bad.cell), std::invalid_argument) << bad.cell;
}

class ReferenceWrite : public Testing::DatabaseTest {
protected:
    void write(std::string_view path, std::string_view text) {
        ReferenceTable::parse(path, text).write(db(), Schema::catalog());
    }
    // Covers errors of parsing and of writing alike, since write does both in one call.
    std::string writeFailure(std::string_view path, std::string_view text) {
        try {
            write(path, text);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no failure";
    }
};

// A row of a key the table holds changes only the file's columns; an empty cell keeps the default.
TEST_P(ReferenceWrite, RowsOfAnExistingKeyChangeOnlyTheFilesColumns) {
    write("Unit_Master.tsv", "Unit_Code\tUnit_Name\n7\tBox\n8\t\n");
    write("Unit_Master.tsv", "Unit_Code\tUnit_Name\n7\tCarton\n");
    // The filter keeps the count to the two keys written here. Key 7 was written twice, so a count
    // of 2 also shows that the second write made no new row.
    const auto units = db().query("SELECT Unit_Code, Unit_Name FROM Unit_Master WHERE Unit_Code > 6 ORDER BY Unit_Code");
    ASSERT_EQ(units.recordCount(), 2u);
    EXPECT_EQ(units.at(0, "Unit_Name"), Db::Value("Carton"));
    EXPECT_TRUE(units.at(1, "Unit_Name").isNull());

    // Emptied first, so that the single row read below can only come from the two files.
    db().execute("DELETE FROM Default_Sales_Preferences");
    write("Default_Sales_Preferences.tsv", "Company_Prefix\tBranch_Prefix\tCOG_Account_No\tpricing_digits\nXX\tYY\tA1\t4\n");
    write("Default_Sales_Preferences.tsv", "Company_Prefix\tBranch_Prefix\tpricing_digits\nXX\tYY\t3\n");
    const auto row = db().query("SELECT * FROM Default_Sales_Preferences");
    ASSERT_EQ(row.recordCount(), 1u);
    // The second file has no COG_Account_No column, so A1 stays while pricing_digits goes from 4
    // to 3. TaxRateCaption is in neither file and shows the column's default.
    EXPECT_EQ(row["COG_Account_No"], Db::Value("A1"));
    EXPECT_EQ(row["pricing_digits"].toInt(), 3);
    EXPECT_EQ(row["TaxRateCaption"], Db::Value("Tax Rate"));
}

TEST_P(ReferenceWrite, UnknownTablesColumnsAndBadCellsFailNamingFileAndLine) {
    EXPECT_EQ(writeFailure("Nowhere.tsv", "A\n1\n"), "Nowhere.tsv line 1: no table Nowhere");
    EXPECT_EQ(writeFailure("Unit_Master.tsv", "Unit_Code\tUnit_Symbol\n9\tx\n"),
              "Unit_Master.tsv line 1: table Unit_Master has no column Unit_Symbol");
    EXPECT_EQ(writeFailure("Unit_Master.tsv", "Unit_Code\tUnit_Name\n\n9\tBox\nnine\tBag\n"),
              "Unit_Master.tsv line 4: \"nine\" is not a whole number (column Unit_Code)");
    // A value is bound, never part of the statement.
    write("Unit_Master.tsv", "Unit_Code\tUnit_Name\n10\tx'); DROP TABLE Unit_Master; --\n");
    EXPECT_EQ(db().scalar("SELECT Unit_Name FROM Unit_Master WHERE Unit_Code = 10"),
              Db::Value("x'); DROP TABLE Unit_Master; --"));
}

// A database that already has companies keeps them; one from before the step gets the first company.
TEST_P(ReferenceWrite, FirstCompanyIsMadeOnlyInADatabaseWithoutCompanies) {
    // Packs two counts into one number: 12 prefixes and 85 accounts would give 12085. It is 0 only
    // when both tables are empty.
    const auto rows = [&] {
        return db().scalar("SELECT COUNT(*) FROM Document_Prefix").toInt64() * 1000 +
               db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts").toInt64();
    };
    const int64_t shipped = rows();
    Schema::createFirstCompany(db(), Schema::catalog());
    EXPECT_EQ(rows(), shipped);

    // A company of the user's own is enough to stop the step: neither prefixes nor accounts are
    // made for XY.
    Testing::RemoveFirstCompany(db());
    db().execute("INSERT INTO Company_Master (Company_Prefix, Company_Name) VALUES ('XY', 'Own')");
    Schema::createFirstCompany(db(), Schema::catalog());
    EXPECT_EQ(rows(), 0);

    db().execute("DELETE FROM Company_Master");
    Schema::createFirstCompany(db(), Schema::catalog());
    EXPECT_EQ(rows(), shipped);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM user_master").toInt64(), 1);
}

AMB_DATABASE_TEST_SUITE(ReferenceWrite);

}  // namespace
