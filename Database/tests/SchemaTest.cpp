#include <gtest/gtest.h>
#include <strings.h>

#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"

namespace {

class SchemaTest : public Testing::DatabaseTest {
protected:
    static Schema::Catalog firstRelease(int* stepRuns) {
        Schema::Catalog c;
        c.table("Probe_Master").identity("Probe_ID").text("Probe_Code").uniqueIndex({"Probe_Code"});
        c.step("probe rows", [stepRuns](Db::Connection& db) {
            ++*stepRuns;
            db.execute("INSERT INTO Probe_Master (Probe_Code) VALUES (?)", {"P1"});
        });
        return c;
    }

    static Schema::Catalog secondRelease(int* stepRuns) {
        Schema::Catalog c = firstRelease(stepRuns);
        Schema::Catalog next;
        next.table("Probe_Master").identity("Probe_ID").text("Probe_Code").real("Probe_Balance", 0.0).uniqueIndex({"Probe_Code"});
        next.table("Probe_Detail").text("Probe_Code").integer("Line_No").primaryKey({"Probe_Code", "Line_No"});
        next.view("Probe_View", "SELECT m.Probe_Code, d.Line_No FROM Probe_Master m JOIN Probe_Detail d ON d.Probe_Code = m.Probe_Code");
        for (const auto& s : c.steps()) next.step(s.name, s.apply);
        return next;
    }

    bool hasStep(const std::string& name) {
        return !db().query("SELECT 1 FROM Schema_Steps WHERE Step_Name = ?", {name}).empty();
    }
};

TEST_P(SchemaTest, ANewDatabaseHasTheTablesWithTheirDefaults) {
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, ?, ?)",
                 {"DC", "HO", "SIN"});
    auto rs = db().query("SELECT * FROM Document_Prefix WHERE Document_Prefix = ?", {"sin"});
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Document_Next_No"].toInt(), 1001);
    EXPECT_EQ(rs["Temp_Next_No"].toInt(), 1001);
    EXPECT_EQ(rs["lockedby"].toString(), "");
    EXPECT_TRUE(rs["Last_Update"].isNull());
    EXPECT_GT(rs["Document_Prefix_ID"].toInt(), 0);
    EXPECT_THROW(db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, ?, ?)",
                              {"dc", "ho", "SIN"}),
                 Db::DatabaseError)
        << "the counter key is unique without regard to case";
}

TEST_P(SchemaTest, AnOlderDatabaseGainsNewTablesAndColumnsAndKeepsItsRows) {
    int stepRuns = 0;
    Schema::upgrade(db(), firstRelease(&stepRuns));
    db().execute("INSERT INTO Probe_Master (Probe_Code) VALUES (?)", {"P2"});

    Schema::upgrade(db(), secondRelease(&stepRuns));
    Schema::upgrade(db(), secondRelease(&stepRuns));  // nothing left to do
    EXPECT_EQ(stepRuns, 1) << "a reference step runs once per database";
    auto rs = db().query("SELECT Probe_Code, Probe_Balance FROM Probe_Master ORDER BY Probe_Code");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.at(1, "Probe_Code").toString(), "P2");
    EXPECT_EQ(rs.at(1, "Probe_Balance").toDouble(), 0.0);

    db().execute("INSERT INTO Probe_Detail (Probe_Code, Line_No) VALUES (?, ?)", {"P2", 1});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe_View WHERE Probe_Code = ?", {"p2"}).toInt(), 1);
    EXPECT_TRUE(hasStep("table Probe_Detail"));
    EXPECT_TRUE(hasStep("column Probe_Master.Probe_Balance"));
    EXPECT_TRUE(hasStep("probe rows"));
}

TEST_P(SchemaTest, AFailedUpgradeChangesNothing) {
    int stepRuns = 0;
    Schema::Catalog broken = firstRelease(&stepRuns);
    broken.step("broken rows", [](Db::Connection& c) { c.execute("INSERT INTO Nowhere VALUES (1)"); });
    EXPECT_THROW(Schema::upgrade(db(), broken), Db::DatabaseError);
    EXPECT_FALSE(db().inTransaction());
    const auto tables = db().tableNames();
    for (const auto& t : tables) EXPECT_NE(strcasecmp(t.c_str(), "Probe_Master"), 0) << "a half-made upgrade was kept";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schema_Steps WHERE Step_Name = ?", {"probe rows"}).toInt(), 0);
}

AMB_DATABASE_TEST_SUITE(SchemaTest);

}  // namespace
