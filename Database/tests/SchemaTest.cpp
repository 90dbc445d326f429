/*
 * Checks what Schema::upgrade does to a database and what it leaves alone. Two small probe
 * catalogs show tables, columns, a view and a step arriving, and a failing step undoing the whole
 * upgrade. The later tests take the full schema back to an older state: they store old-style rows
 * or change tables, delete step names from Schema_Steps and upgrade again. A step still named
 * there does not run again, so a test of one step deletes its name together with the rows named
 * 'schema %'.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <iterator>

#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"

namespace {

class SchemaTest : public Testing::DatabaseTest {
protected:
    // A catalog of one table and one step that adds a row and counts its runs. The step keeps the
    // pointer, so the caller's counter must live as long as the catalog or a copy of its steps is
    // used.
    static Schema::Catalog firstRelease(int* stepRuns) {
        Schema::Catalog c;
        c.table("Probe_Master").identity("Probe_ID").text("Probe_Code").uniqueIndex({"Probe_Code"});
        c.step("probe rows", [stepRuns](Db::Connection& db) {
            // Counted in memory and before the insert, so a run that the database rolls back still
            // shows in the counter.
            ++*stepRuns;
            db.execute("INSERT INTO Probe_Master (Probe_Code) VALUES (?)", {"P1"});
        });
        return c;
    }

    // The next state of the same schema, declared in full and not as a list of changes: the
    // upgrade has to find out for itself that Probe_Balance, Probe_Detail and Probe_View are new.
    static Schema::Catalog secondRelease(int* stepRuns) {
        Schema::Catalog c = firstRelease(stepRuns);
        Schema::Catalog next;
        next.table("Probe_Master").identity("Probe_ID").text("Probe_Code").real("Probe_Balance", 0.0).uniqueIndex({"Probe_Code"});
        next.table("Probe_Detail").text("Probe_Code").integer("Line_No").primaryKey({"Probe_Code", "Line_No"});
        next.view("Probe_View", "SELECT m.Probe_Code, d.Line_No FROM Probe_Master m JOIN Probe_Detail d ON d.Probe_Code = m.Probe_Code");
        // The steps keep their names, as the name is what Schema_Steps remembers; under a new name
        // "probe rows" would run again and insert P1 a second time, against the unique index.
        for (const auto& s : c.steps()) next.step(s.name, s.apply);
        return next;
    }

    // Tells whether the upgrade has recorded a name. Added tables and columns are recorded here as
    // well as steps, as "table Probe_Detail" or "column Probe_Master.Probe_Balance".
    bool hasStep(const std::string& name) {
        return !db().query("SELECT 1 FROM Schema_Steps WHERE Step_Name = ?", {name}).empty();
    }
};

TEST_P(SchemaTest, ANewDatabaseHasTheTablesWithTheirDefaults) {
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, ?, ?)",
                 {"DC", "HO", "SIN"});
    // Stored as SIN and looked up as sin: text compares without regard to case, which the unique
    // key below relies on too.
    auto rs = db().query("SELECT * FROM Document_Prefix WHERE Document_Prefix = ?", {"sin"});
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Document_Next_No"].toInt(), 1001);
    // An empty text is this column's default, whereas Last_Update has none and stays null.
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
    // P2 stands for a row entered between two releases, beside the P1 that the step wrote.
    db().execute("INSERT INTO Probe_Master (Probe_Code) VALUES (?)", {"P2"});

    Schema::upgrade(db(), secondRelease(&stepRuns));
    Schema::upgrade(db(), secondRelease(&stepRuns));  // nothing left to do
    EXPECT_EQ(stepRuns, 1) << "a reference step runs once per database";
    auto rs = db().query("SELECT Probe_Code, Probe_Balance FROM Probe_Master ORDER BY Probe_Code");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.at(1, "Probe_Code").toString(), "P2");
    // The row is older than the column, so it reads the default that secondRelease declares.
    EXPECT_EQ(rs.at(1, "Probe_Balance").toDouble(), 0.0);

    db().execute("INSERT INTO Probe_Detail (Probe_Code, Line_No) VALUES (?, ?)", {"P2", 1});
    // The view joins the old master row to the new detail row, so it must have been made over the
    // upgraded tables.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe_View WHERE Probe_Code = ?", {"p2"}).toInt(), 1);
    EXPECT_TRUE(hasStep("table Probe_Detail"));
    EXPECT_TRUE(hasStep("column Probe_Master.Probe_Balance"));
    EXPECT_TRUE(hasStep("probe rows"));
}

TEST_P(SchemaTest, AFailedUpgradeChangesNothing) {
    int stepRuns = 0;
    // The table and the "probe rows" step come before the failing step, so there is finished work
    // to undo when the insert into a missing table throws.
    Schema::Catalog broken = firstRelease(&stepRuns);
    broken.step("broken rows", [](Db::Connection& c) { c.execute("INSERT INTO Nowhere VALUES (1)"); });
    EXPECT_THROW(Schema::upgrade(db(), broken), Db::DatabaseError);
    // The failure must also end the transaction, or the queries that follow would still run inside
    // it.
    EXPECT_FALSE(db().inTransaction());
    const auto tables = db().tableNames();
    // Compared without case because a database may fold names: PostgreSQL keeps unquoted ones in
    // lower case.
    for (const auto& t : tables) EXPECT_NE(strcasecmp(t.c_str(), "Probe_Master"), 0) << "a half-made upgrade was kept";
    // The record of the step goes with its rows; if it stayed, the next upgrade would skip the
    // step and P1 would never be stored.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Schema_Steps WHERE Step_Name = ?", {"probe rows"}).toInt(), 0);
}

// A database from before card numbers were masked: the step masks each whole number wherever the
// cheque register and the ledgers copied it, and leaves other texts alone.
TEST_P(SchemaTest, StoredCardNumbersAreMaskedOnce) {
    // P1 has its number in groups and again inside a comment, P2 has it unbroken with no comment,
    // and P3 has four digits only, with P1's number in its comment.
    db().execute("INSERT INTO PDC_Master (PDCNo, CreditCard_No, PDC_Comments) VALUES"
                 " ('P1', '4111 1111 1111 1234', 'Dis Honoured CreditCard No.4111 1111 1111 1234 : Receipt No. 5'),"
                 " ('P2', '5500000000000004', NULL), ('P3', '9876', 'Cheque 4111 1111 1111 1234 5')");
    // The underscore matters: in a LIKE pattern it stands for any one character, so a search by
    // pattern would also hit the text 3714%4963539843 stored for D2.
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, CreditCard_No) VALUES ('M1', '3714_4963539843')");
    db().execute("INSERT INTO General_Ledger (Document_No, GL_Description) VALUES"
                 " ('D1', 'Card Receipt : 0001 - Alpha : Credit Card No - 5500000000000004'),"
                 " ('D2', 'Card 3714%4963539843')");
    db().execute("INSERT INTO Bank_Ledger (Document_No, BL_Cheque_No) VALUES ('D1', '5500000000000004')");
    db().execute("INSERT INTO Accounts_Receivable_Ledger (Document_No, Cheque_No) VALUES ('D1', '3714_4963539843')");
    // The fixture's database has these steps on record already, so without this the upgrade would
    // leave the rows above as they are.
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name = 'card numbers masked' OR Step_Name LIKE 'schema %'");
    Schema::upgrade(db());

    const auto text = [&](const std::string& sql) { return db().scalar(sql).toString(); };
    EXPECT_EQ(text("SELECT CreditCard_No FROM PDC_Master WHERE PDCNo = 'P1'"), "**** **** **** 1234");
    EXPECT_EQ(text("SELECT PDC_Comments FROM PDC_Master WHERE PDCNo = 'P1'"),
              "Dis Honoured CreditCard No.**** **** **** 1234 : Receipt No. 5");
    // Sixteen digits become twelve stars and the last four digits. Separators stay where they
    // were, as the blanks of P1 and the underscore of the cash memo show.
    EXPECT_EQ(text("SELECT CreditCard_No FROM PDC_Master WHERE PDCNo = 'P2'"), "************0004");
    EXPECT_EQ(text("SELECT CreditCard_No FROM PDC_Master WHERE PDCNo = 'P3'"), "9876");
    // The lone 5 after the number is not taken as part of it, or the digits left showing would be
    // other ones than 1234.
    EXPECT_EQ(text("SELECT PDC_Comments FROM PDC_Master WHERE PDCNo = 'P3'"), "Cheque **** **** **** 1234 5");
    EXPECT_EQ(text("SELECT CreditCard_No FROM Cash_Memo_Master"), "****_******9843");
    EXPECT_EQ(text("SELECT GL_Description FROM General_Ledger WHERE Document_No = 'D1'"),
              "Card Receipt : 0001 - Alpha : Credit Card No - ************0004");
    EXPECT_EQ(text("SELECT GL_Description FROM General_Ledger WHERE Document_No = 'D2'"), "Card 3714%4963539843")
        << "a wildcard in the number matches only itself";
    EXPECT_EQ(text("SELECT BL_Cheque_No FROM Bank_Ledger"), "************0004");
    EXPECT_EQ(text("SELECT Cheque_No FROM Accounts_Receivable_Ledger"), "****_******9843");
    EXPECT_TRUE(hasStep("card numbers masked"));
}

// Returns stored before their lines named their source lines: a line whose item stands on one line
// of its processed source names it and takes its free mark; an item on two lines, an item not on
// the source and a source not found leave the line to take by item.
TEST_P(SchemaTest, StoredPurchaseReturnLinesNameTheirSourceLineWhereItCanBeTold) {
    // Both invoices have identity 5 and differ in branch, so the reference '5' of a return finds
    // its source only together with the company and branch.
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Processed_Flag, "
                 "Company_Prefix, Branch_Prefix) VALUES ('DCHOPIV5', 5, 1, 'DC', 'HO'), ('DCBRPIV5', 5, 1, 'DC', 'BR')");
    // DCA stands on one line of the HO invoice, DCB on two, and DCC only on the invoice of the
    // other branch.
    db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Item_Code, FOC_Flag) VALUES "
                 "('DCHOPIV5', 1, 'DCB', 0), ('DCHOPIV5', 2, 'DCA', 1), ('DCHOPIV5', 3, 'DCB', 0), ('DCBRPIV5', 1, 'DCC', 0)");
    // R2 refers to identity 6, which no invoice has.
    db().execute("INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Purchase_ref_Doc, Purchase_Rtn_Ref_No, "
                 "Company_Prefix, Branch_Prefix) VALUES ('R1', 'INV', '5', 'DC', 'HO'), ('R2', 'INV', '6', 'DC', 'HO')");
    db().execute("INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, SL_No, Item_Code) VALUES "
                 "('R1', 1, 'DCA'), ('R1', 2, 'DCB'), ('R1', 3, 'DCC'), ('R2', 1, 'DCA')");
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name = 'purchase return lines name their source lines' OR "
                 "Step_Name LIKE 'schema %'");
    Schema::upgrade(db());

    // The order fixes the indexes used below: 0 to 2 are the lines of R1, and 3 is the line of R2.
    const Db::Recordset lines = db().query(
        "SELECT Ref_Doc_No, Ref_SL_No, FOC_Flag FROM Purchase_Return_Detail ORDER BY Purchase_Rtn_No, SL_No");
    ASSERT_EQ(lines.recordCount(), 4u);
    EXPECT_EQ(lines.at(0, "Ref_Doc_No").toString(), "DCHOPIV5");
    EXPECT_EQ(lines.at(0, "Ref_SL_No").toInt(), 2);
    EXPECT_EQ(lines.at(0, "FOC_Flag").toInt(), 1);
    // In turn DCB with two candidates, DCC known only to the other branch, and the line without a
    // source. Each keeps its nulls and a free mark of 0.
    for (size_t r = 1; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(lines.at(r, "Ref_SL_No").isNull());
        EXPECT_TRUE(lines.at(r, "Ref_Doc_No").isNull());
        EXPECT_EQ(lines.at(r, "FOC_Flag").toInt(), 0);
    }
    EXPECT_TRUE(hasStep("purchase return lines name their source lines"));
}

// Lots stored before they named their purchase line: a lot names the one line of its receipt or
// cash purchase of its item, free mark and quantity; two lines alike, a lot of no purchase and a
// lot named already are left as they are.
TEST_P(SchemaTest, StoredLotsNameTheirPurchaseLineWhereItCanBeTold) {
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, FOC_Flag, grn_qty) VALUES "
                 "('DCHOGRN1', 1, 'DCA', 0, 3), ('DCHOGRN1', 2, 'DCA', 1, 3), ('DCHOGRN1', 3, 'DCB', 0, 2)");
    db().execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code, FOC_Flag, Cash_Pur_Inv_Qty) "
                 "VALUES ('DCHOCAP1', 7, 'DCA', 0, 1), ('DCHOCAP1', 8, 'DCA', 0, 1), ('DCHOCAP1', 9, 'DCC', 0, 4)");
    const struct {
        const char* document;
        const char* item;
        int free;
        double quantity;
        Db::Value named;  // what the lot names before
        Db::Value expected;
    } lots[] = {
        {"DCHOGRN1", "DCA", 0, 3, {}, int64_t{1}}, {"DCHOGRN1", "DCA", 1, 3, {}, int64_t{2}},
        {"DCHOGRN1", "DCB", 0, 2, {}, int64_t{3}}, {"DCHOCAP1", "DCA", 0, 1, {}, {}},
        {"DCHOCAP1", "DCA", 0, 1, {}, {}},          {"DCHOCAP1", "DCC", 0, 4, int64_t{5}, int64_t{5}},
        {"DCHOIAD1", "DCA", 0, 3, {}, {}},
    };
    for (const auto& lot : lots)
        db().execute("INSERT INTO Purchase_Log (Purchase_Document_No, Item_Code, FOC_Flag, Purchase_Qty, "
                     "Purchase_Document_SL_No) VALUES (?, ?, ?, ?, ?)",
                     {lot.document, lot.item, lot.free, lot.quantity, lot.named});
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name = 'lots name the purchase lines that brought them in' OR "
                 "Step_Name LIKE 'schema %'");
    Schema::upgrade(db());

    // Lots were inserted in array order, so sorting by the identity puts row r beside lots[r].
    const Db::Recordset stored = db().query("SELECT Purchase_Document_SL_No FROM Purchase_Log ORDER BY Purchase_Log_ID");
    ASSERT_EQ(stored.recordCount(), std::size(lots));
    for (size_t r = 0; r < std::size(lots); ++r) {
        SCOPED_TRACE(r);
        const Db::Value& named = stored.at(r, "Purchase_Document_SL_No");
        // Null is compared as -1, which no line here has as its number.
        EXPECT_EQ(named.isNull() ? -1 : named.toInt64(), lots[r].expected.isNull() ? -1 : lots[r].expected.toInt64());
    }
    EXPECT_TRUE(hasStep("lots name the purchase lines that brought them in"));
}

// Books that kept their temporary numbers on the series' Document_Prefix row go on from them on a
// counter row of their own, and the row no longer keeps them.
TEST_P(SchemaTest, OlderBooksGoOnFromTheirTemporaryNumbersOnACounterOfTheirOwn) {
    // Takes the books back to the older layout: no counter rows, and the temporary number as a
    // column of Document_Prefix.
    db().execute("DELETE FROM Document_Temp_Counter");
    db().execute("ALTER TABLE Document_Prefix ADD COLUMN Temp_Next_No INTEGER");
    // REC has moved on to 1234, INV has no temporary number and a final counter at 77, and the
    // other series stand at 1001.
    db().execute("UPDATE Document_Prefix SET Temp_Next_No = CASE Document_Prefix WHEN 'REC' THEN 1234 WHEN 'INV' "
                 "THEN NULL ELSE 1001 END, Document_Next_No = CASE Document_Prefix WHEN 'INV' THEN 77 ELSE "
                 "Document_Next_No END");
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name = 'temporary counters apart from the final ones' OR "
                 "Step_Name LIKE 'schema %'");
    Schema::upgrade(db());

    const auto temporary = [&](const char* prefix) {
        return db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                           {prefix})
            .toInt64();
    };
    EXPECT_EQ(temporary("REC"), 1234);
    EXPECT_EQ(temporary("INV"), 77) << "a series that kept none starts where its final counter stands";
    EXPECT_EQ(temporary("PAY"), 1001);
    // Every series gets one counter row, over all companies and branches and not only the three
    // prefixes read above.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Temp_Counter").toInt64(),
              db().scalar("SELECT COUNT(*) FROM Document_Prefix").toInt64());
    for (const std::string& column : db().columnNames("Document_Prefix"))
        EXPECT_NE(strcasecmp(column.c_str(), "Temp_Next_No"), 0) << "the old column still keeps numbers";
    EXPECT_TRUE(hasStep("temporary counters apart from the final ones"));
}

// A line takes the top line number of its whole table: older books gain the indexes that read it.
TEST_P(SchemaTest, OlderBooksGainTheIndexesOfTheirLinesTopNumber) {
    const char* indexes[] = {"IX_Cash_Purchase_Detail_SL_No", "IX_Purchase_Return_Detail_SL_No"};
    for (const char* index : indexes) db().executeScript(std::string("DROP INDEX ") + index);
    // No step name of the indexes' own is deleted here: dropping the 'schema %' rows is enough for
    // the upgrade to make them again.
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name LIKE 'schema %'");
    Schema::upgrade(db());
    // Each dialect lists its indexes elsewhere. PostgreSQL stores the unquoted name in lower case,
    // so the name asked for is lowered; SQLite keeps the spelling, so the comparison ignores case.
    const char* named = dialect() == Db::Dialect::SQLite
                            ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"
                            : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = LOWER(?)";
    for (const char* index : indexes) EXPECT_EQ(db().scalar(named, {index}).toInt64(), 1) << index;
}

// Books made when returns raised no memo and adjustments posted nothing keep those preferences:
// new books ship with them on, but no upgrade turns a stored one over.
TEST_P(SchemaTest, AnUpgradeKeepsTheStoredMemoAndPostingPreferences) {
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 0");
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0");
    db().execute("UPDATE Default_Inventory_Preferences SET Adjustment_Posting_Flag = 0");
    db().execute("DELETE FROM Schema_Steps WHERE Step_Name LIKE 'schema %'");
    Schema::upgrade(db());
    // The flags are 0 or 1, so a sum of 0 means that no row was turned on.
    for (const char* sql : {"SELECT SUM(Generate_Credit_Memo) FROM Default_Sales_Preferences",
                            "SELECT SUM(Generate_Debit_Memo) FROM Default_Purchase_Preferences",
                            "SELECT SUM(Adjustment_Posting_Flag) FROM Default_Inventory_Preferences"})
        EXPECT_EQ(db().scalar(sql).toInt(), 0) << sql;
}

// TEST_P cases run only for a suite that is instantiated with parameters, so a new fixture needs a
// line like this too.
AMB_DATABASE_TEST_SUITE(SchemaTest);

}  // namespace
