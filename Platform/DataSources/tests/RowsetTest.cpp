/*
 * Checks a Rowset against a real table: field names and kinds, filtering, sorting, requerying, and
 * what is left after a failure. Each test works on rows_, which open() or the test itself fills
 * from the database; filters and sorts then act on the rows already read, until requery() reads
 * the table again. The three rows inserted at set-up mix letter cases and Nulls, and the expected
 * lists depend on them.
 */
#include "Platform/DataSources/Rowset.h"

#include <gtest/gtest.h>

#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"

namespace DataSources {
namespace {

using Db::Value;

class RowsetTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        Schema::Table probe("Lookup_Probe");
        probe.identity("Probe_ID").text("Code").text("Name").real("Amount").dateTime("Stamp");
        db().executeScript(Schema::createTableSql(probe, dialect()));
        // Insertion order matters: unsorted results are expected by Probe_ID, so B2 is row 0, a1
        // row 1 and C3 row 2. The lower-case a1 shows whether a sort heeds letter case, and its
        // Null Amount and Stamp show how Nulls compare.
        insert("B2", "O'Brien", 20.5, Text::DateTime::fromDate(2024, 4, 5));
        insert("a1", "Zeta", Value(), Value());
        insert("C3", Value(), 3.0, Text::DateTime::fromDate(2023, 1, 31));
    }

    void insert(const Value& code, const Value& name, const Value& amount, const Value& stamp) {
        db().execute("INSERT INTO Lookup_Probe (Code, Name, Amount, Stamp) VALUES (?, ?, ?, ?)", {code, name, amount, stamp});
    }

    // Reads column 0, so it relies on open() selecting Code first.
    std::vector<std::string> codes(const Rowset& rows) {
        std::vector<std::string> out;
        for (size_t r = 0; r < rows.recordCount(); ++r) out.push_back(rows.value(r, 0).toString());
        return out;
    }

    Rowset rows_;
    // The alias contains a blank, which forces filters to write [Item Code] in brackets.
    void open() { rows_.open(db(), "SELECT Code AS \"Item Code\", Name, Amount, Stamp FROM Lookup_Probe ORDER BY Probe_ID"); }
};

TEST_P(RowsetTest, ReadsFieldsWithTheirKinds) {
    open();
    ASSERT_EQ(rows_.fieldCount(), 4u);
    EXPECT_EQ(rows_.fieldName(0), "Item Code");
    EXPECT_EQ(rows_.fieldIndex("STAMP"), 3);
    EXPECT_EQ(rows_.fieldType(0), FieldType::Text);
    EXPECT_EQ(rows_.fieldType(2), FieldType::Number);
    EXPECT_EQ(rows_.fieldType(3), FieldType::Date);
    EXPECT_EQ(rows_.recordCount(), 3u);
    EXPECT_TRUE(rows_.value(1, 2).isNull());
}

TEST_P(RowsetTest, FiltersSortsAndKeepsBothOverARequery) {
    open();
    // B2 passes the AND part. C3 fails it, since 'c3' equals C3 whatever the case, but its Amount
    // of 3 passes the OR. a1 passes neither: a Null Stamp does not count as different from a date,
    // nor a Null Amount as at least 3.
    rows_.setFilter("[Item Code] <> 'c3' AND Stamp <> #01/01/1900#  OR Amount >= 3");
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"B2", "C3"}));
    rows_.setFilter("Name Like '%o''b%' OR Amount < 10");
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"B2", "C3"}));

    rows_.setFilter("");
    rows_.sort(0, true, Rowset::SortAs::Text);
    // An order by character code would put a1 last, after the capitals.
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"a1", "B2", "C3"}));
    rows_.sort(2, false);
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"B2", "C3", "a1"}));  // Null last when descending

    rows_.setFilter("Amount > 1");
    insert("D4", "New", 99.0, Value());
    EXPECT_EQ(rows_.recordCount(), 2u);  // read once: the new row waits for a requery
    rows_.requery();
    // Both the filter and the descending sort outlive the requery: 99, 20.5, 3. The total of 4
    // below still counts a1, which the filter hides.
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"D4", "B2", "C3"}));
    EXPECT_EQ(rows_.totalCount(), 4u);
}

TEST_P(RowsetTest, ABadFilterChangesNothing) {
    open();
    rows_.setFilter("Amount > 10");
    // Zeta lacks quotes, so parsing fails; the earlier filter must stay in force, both as text and
    // in the rows shown.
    EXPECT_THROW(rows_.setFilter("Name = Zeta"), FilterError);
    EXPECT_EQ(rows_.filter(), "Amount > 10");
    EXPECT_EQ(codes(rows_), (std::vector<std::string>{"B2"}));
}

TEST_P(RowsetTest, AQueryTheDatabaseRefusesLeavesTheRowsetClosed) {
    EXPECT_THROW(rows_.open(db(), "SELECT Missing_Column FROM No_Such_Table"), Db::DatabaseError);
    EXPECT_FALSE(rows_.isOpen());
    EXPECT_EQ(rows_.recordCount(), 0u);
}

AMB_DATABASE_TEST_SUITE(RowsetTest);

}  // namespace
}  // namespace DataSources
