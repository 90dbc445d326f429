/*
 * Tries the table edits that take table and column names as text on a small sample table: purging
 * temporary documents and setting one column on the rows matching one or two keys. Each test
 * starts from the six rows of the fixture and checks both the number of rows reported and what the
 * table then holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/AMBSystem/TableEdits.h"
#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"

namespace {

class TableEditsTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        Schema::Table sample("Edit_Sample");
        sample.text("Doc_No").text("Company_Prefix").text("Branch_Prefix").integer("Next_No", 0);
        db().execute(Schema::createTableSql(sample, dialect()));
        for (const char* row : {"DCHOSINTMP1001|DC|HO", "DCHOSIN1001|DC|HO", "DCB1SINTMP1002|DC|B1",
                                "XYHOSINTMP1003|XY|HO", "DCHOJV TMP1004|DC|HO", "DCHOSINtmp1005|DC|HO"}) {
            const std::string text(row);
            // Prefixes are two characters wide, so the offsets are fixed: in "DCHOSIN1001|DC|HO"
            // the bar is at 11, the company at 12 and the branch at 15.
            const auto bar = text.find('|');
            db().execute("INSERT INTO Edit_Sample (Doc_No, Company_Prefix, Branch_Prefix) VALUES (?, ?, ?)",
                         {text.substr(0, bar), text.substr(bar + 1, 2), text.substr(bar + 4, 2)});
        }
    }

    std::vector<std::string> numbers() {
        std::vector<std::string> result;
        const Db::Recordset rs = db().query("SELECT Doc_No FROM Edit_Sample ORDER BY Doc_No");
        for (size_t i = 0; i < rs.recordCount(); ++i) result.push_back(rs.at(i, "Doc_No").toString());
        return result;
    }
};

TEST_P(TableEditsTest, PurgesOnlyTheTemporaryDocumentsOfTheCurrentCompanyAndBranch) {
    // The lower-case "dc" and the number with "tmp" show that case does not matter.
    EXPECT_EQ(AMBSystem::DeleteTemporaryDocuments(db(), "Edit_Sample", "Doc_No", "dc", "HO"), 3);
    // Processed numbers, other branches and companies stay.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"DCB1SINTMP1002", "DCHOSIN1001", "XYHOSINTMP1003"}));
}

TEST_P(TableEditsTest, SetsTheColumnOfRowsMatchingOneOrBothKeys) {
    EXPECT_EQ(AMBSystem::SetColumnValue(db(), "Edit_Sample", "Next_No", 1002, "Company_Prefix", "DC"), 5);
    EXPECT_EQ(AMBSystem::SetColumnValue(db(), "Edit_Sample", "Next_No", 7, "Company_Prefix", "DC", "Branch_Prefix",
                                        "B1"),
              1);
    // Five DC rows got 1002 and the B1 one then 7; the XY row keeps its default 0, so the sum is
    // 4015.
    EXPECT_EQ(db().scalar("SELECT SUM(Next_No) FROM Edit_Sample").toInt(), 4 * 1002 + 7);
    // The quote is part of the value compared, so no row matches and no SQL error arises.
    EXPECT_EQ(AMBSystem::SetColumnValue(db(), "Edit_Sample", "Next_No", 1, "Company_Prefix", "D'C; DROP TABLE x"), 0);
}

TEST_P(TableEditsTest, RefusesNamesThatAreNoPlainIdentifiers) {
    EXPECT_THROW(AMBSystem::SetColumnValue(db(), "Edit_Sample; DROP TABLE Edit_Sample", "Next_No", 1, "Doc_No", "x"),
                 std::invalid_argument);
    EXPECT_THROW(AMBSystem::DeleteTemporaryDocuments(db(), "Edit_Sample", "Doc_No) OR (1=1", "DC", "HO"),
                 std::invalid_argument);
    EXPECT_EQ(numbers().size(), 6u);
}

}  // namespace

AMB_DATABASE_TEST_SUITE(TableEditsTest);
