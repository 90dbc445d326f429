/*
 * Takes stock adjustments through their life: saved under a temporary number, saved again, then
 * processed under a final number into item stock, batches, the movement ledger and the general
 * ledger. The tests describe lines briefly, turn them into a details collection, save them, and
 * process the document through a second object that knows it only by its number. Most results are
 * then read straight from the tables, not from the object. Item cards and posting preferences have
 * to be in place before processing, which depends on them. A verb does not commit: the caller's
 * transaction does, and what a failed verb wrote goes with it.
 */
#include "Components/AMBInventory/InventoryAdjustment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Platform/Text/Convert.h"

namespace {

using AMBInventory::InventoryAdjustment;
using AMBInventory::InventoryAdjustmentDetails;
using StockTesting::day;
using StockTesting::kStamp;

// One adjustment line in short form; the defaults describe a plain box of one at location 1.
// {"Increase", "DCI1", 10, 60, "Pack", 12} means ten packs of 12 for 60 in all, which is 120 base
// units at 0.5.
struct Line {
    const char* type;
    const char* item;
    double qty;
    // The total for the line, from which details() derives the price per unit.
    double amount;
    const char* unitName = "Box";
    // Base units in one of the line's units; stock, batches and ledger count in base units.
    double unitQty = 1;
    int unitCode = 1;
    int location = 1;
};

class InventoryAdjustmentTest : public StockTesting::StockFixture {
protected:
    // Keys run "1", "2" and so on in line order, so here key and position agree. A quantity of 0
    // gets price 0 instead of a division by zero, which lets the refusal test hand such a line to
    // the verb.
    static std::shared_ptr<InventoryAdjustmentDetails> details(const std::vector<Line>& lines) {
        auto d = std::make_shared<InventoryAdjustmentDetails>();
        int key = 0;
        for (const Line& l : lines)
            d->Add(l.type, l.location, "Location1", l.item, std::string("Item ") + l.item, l.unitCode, l.unitName,
                   l.unitQty, l.qty, l.qty != 0 ? l.amount / l.qty : 0, l.amount, 0, "", "", std::to_string(++key));
        return d;
    }
    // A document that is complete except for its lines and number, so a test changes only what it
    // is about. AdjNo stays empty, as for an adjustment not yet saved.
    InventoryAdjustment document() {
        InventoryAdjustment a;
        // The verbs work on the test's own connection, so a transaction opened on db() covers what
        // they write.
        a.AdoConnectionObject = &db();
        a.ADOConnectionString = connectionString();
        a.CompanyPrefix = "DC";
        a.BranchPrefix = "HO";
        a.DocumentPrefix = "ADJ";
        a.StockMovementPrefix = "STM";
        a.PurchaseLogPrefix = "PLG";
        a.AdjDate = day(5);
        a.LastUpdate = kStamp;
        return a;
    }
    // One transaction around a verb, committed on True, as the form does.
    bool inTransaction(InventoryAdjustment& a, const std::function<bool()>& verb) {
        Db::Transaction transaction(db());
        // Leaving without a commit drops whatever the verb had written before it failed.
        if (!verb()) return false;
        transaction.commit();
        return true;
    }
    // Returns the temporary number, which is what process() takes. A refused save is reported
    // here, but the test goes on.
    std::string save(const std::vector<Line>& lines) {
        InventoryAdjustment a = document();
        a.setAdjustmentDetails(details(lines));
        EXPECT_TRUE(inTransaction(a, [&] { return a.Create_Adjustment(); })) << a.ErrDesc();
        return a.AdjNo;
    }
    // Deletes first, so that a second call replaces the branch's row instead of adding another. It
    // opens no transaction of its own and so joins one the test has open.
    void setPosting(bool on) {
        db().execute("DELETE FROM Default_Inventory_Preferences WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
        db().execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix,"
                     " Adjustment_Posting_Flag) VALUES ('DC', 'HO', ?)",
                     {on ? 1 : 0});
    }
    // AdjNo goes in as the temporary number and, after a success, holds the final one.
    bool process(InventoryAdjustment& a, const std::string& number) {
        a.AdjNo = number;
        return inTransaction(a, [&] { return a.Process_Adjustment(); });
    }
    // The quantity is in base units, at location 1 of the head office, where the lines go by
    // default.
    void placeStock(const std::string& item, double qty) {
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Company_Prefix,"
                     " Location_Qty) VALUES (?, 1, 'HO', 'DC', ?)",
                     {item, qty});
    }
    // Looks up by item alone, so it suits tests in which an item lies at a single location.
    double location(const std::string& item) {
        return db().scalar("SELECT Location_Qty FROM LocationStock WHERE Item_Code = ?", {item}).toDouble();
    }
    // The column name is spliced into the statement because a bound parameter can only stand for a
    // value.
    double ledgerSum(const std::string& account, const char* column) {
        return db().scalar(std::string("SELECT SUM(") + column + ") FROM General_Ledger WHERE Account_No = ?",
                           {account}).toDouble();
    }
    double sold(const std::string& documentNo) {
        return db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Purchase_Document_No = ?", {documentNo}).toDouble();
    }
};

// The document side.

TEST_P(InventoryAdjustmentTest, SavedUnderATemporaryNumberAndLoadedBack) {
    // The first line has a period in its unit name and a unit quantity of 0: it is stored as "Box"
    // and "Month" with quantity 1. The fourth line is complete but follows the one without a type,
    // so it is not stored either.
    InventoryAdjustment a = document();
    a.setAdjustmentDetails(details({{"Increase", "DCI1", 2, 10, "Box-Month", 0},
                                    {"Decrease", "DCI2", 3, 9, "Each", 12},
                                    {"", "DCI3", 1, 1},
                                    {"Increase", "DCI4", 1, 1}}));
    ASSERT_TRUE(inTransaction(a, [&] { return a.Create_Adjustment(); })) << a.ErrDesc();
    // Company, branch and document prefix, then TMP and the number from the temporary series.
    EXPECT_EQ(a.AdjNo, "DCHOADJTMP1001");
    EXPECT_EQ(a.AdjIdentity, "1001");
    // Empty comments are stored as null and come back as an empty string below.
    EXPECT_TRUE(db().scalar("SELECT Inv_Adj_Comments FROM Inventory_Adjustment_Master").isNull());
    auto stored = db().query("SELECT Unit_Name, Period_Type, Unit_Qty FROM Inventory_Adjustment_Detail ORDER BY SL_No");
    ASSERT_EQ(stored.recordCount(), 2);  // the line without a type ends the document
    EXPECT_EQ(stored["Unit_Name"].toString(), "Box");
    EXPECT_EQ(stored["Period_Type"].toString(), "Month");
    EXPECT_EQ(stored["Unit_Qty"].toDouble(), 1);

    // Placed after the save, so the stock in hand checked below must come from loading, not from
    // the stored line.
    placeStock("DCI2", 60);
    InventoryAdjustment shown;
    // Only the connection string and the number are set: loading needs neither a connection object
    // nor the prefixes.
    shown.ADOConnectionString = connectionString();
    shown.AdjNo = a.AdjNo;
    EXPECT_EQ(shown.AdjustmentDetails()->Count(), 0);
    ASSERT_TRUE(shown.Get_Adjustment()) << shown.ErrDesc();
    // The loaded identity keeps the TMP mark, while the object that saved the document holds the
    // bare 1001.
    EXPECT_EQ(shown.AdjIdentity, "TMP1001");
    EXPECT_EQ(shown.AdjDate, day(5));
    EXPECT_EQ(shown.Comments, "");
    const auto lines = shown.AdjustmentDetails();
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Item(1).UnitName, "Box");
    EXPECT_EQ(lines->Item("2").ItemCode, "DCI2");
    EXPECT_EQ(lines->Item("2").StockInHand, 5);  // 60 base units in units of 12
    // No location row exists for this item, which reads as 0.
    EXPECT_EQ(lines->Item(1).StockInHand, 0);
    EXPECT_EQ(lines->Item(2).AdjNo, a.AdjNo);

    shown.AdjNo = "DCHOADJTMP9";
    EXPECT_FALSE(shown.Get_Adjustment());
    EXPECT_EQ(shown.ErrDesc(), "Invalid Adjustment Number");
    // A failed load leaves the lines of the document shown before.
    EXPECT_EQ(shown.AdjustmentDetails()->Count(), 2);
}

TEST_P(InventoryAdjustmentTest, ReSavingReplacesTheLinesButNotAProcessedDocument) {
    addItem("DCI1", "FIFO");
    const std::string number = save({{"Increase", "DCI1", 2, 10}, {"Increase", "DCI1", 3, 12}});
    InventoryAdjustment again = document();
    again.AdjNo = number;
    again.AdjDate = day(6);
    again.Comments = "counted";
    // One line replaces the two saved before, so a record count of 1 proves that the old lines
    // were removed, not just overwritten by number.
    again.setAdjustmentDetails(details({{"Increase", "DCI1", 7, 21}}));
    ASSERT_TRUE(inTransaction(again, [&] { return again.Update_Adjustment(); })) << again.ErrDesc();
    auto stored = db().query("SELECT SL_No, Inv_Adj_Qty FROM Inventory_Adjustment_Detail");
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored["Inv_Adj_Qty"].toDouble(), 7);
    EXPECT_EQ(db().scalar("SELECT Inv_Adj_Comments FROM Inventory_Adjustment_Master").toString(), "counted");
    EXPECT_EQ(counter("HO", "ADJ"), 1001);  // the final series is untouched by saving

    setPosting(false);
    InventoryAdjustment processing = document();
    ASSERT_TRUE(process(processing, number)) << processing.ErrDesc();
    // First the final number, under which the document is found but already processed; then the
    // temporary one, under which it no longer exists. The two refusals have different texts.
    again.AdjNo = processing.AdjNo;
    EXPECT_FALSE(inTransaction(again, [&] { return again.Update_Adjustment(); }));
    EXPECT_EQ(again.ErrDesc(), "The adjustment DCHOADJ1001 is already processed.");
    // The window that still shows the temporary number stores no second adjustment.
    again.AdjNo = number;
    EXPECT_FALSE(inTransaction(again, [&] { return again.Update_Adjustment(); }));
    EXPECT_EQ(again.ErrDesc(), AMBSystem::DocumentGoneText(number));
    EXPECT_EQ(count("Inventory_Adjustment_Master"), 1);

    InventoryAdjustment shown = document();
    shown.AdjNo = processing.AdjNo;
    ASSERT_TRUE(shown.Get_Adjustment());
    // Unlike a temporary document, a processed one has an identity without the TMP mark.
    EXPECT_EQ(shown.AdjIdentity, "1001");
    EXPECT_TRUE(shown.ProcessedFlag);
    // A processed document shows 0 in hand, although its 7 units have been taken into stock.
    EXPECT_EQ(shown.AdjustmentDetails()->Item(1).StockInHand, 0);
}

// Each case spoils one thing in an otherwise valid document, so the message can be put down to
// that change. The texts are compared whole: a quantity of 0 gives "Invalid Qty", a negative one
// "Invalid Quantity".
TEST_P(InventoryAdjustmentTest, RefusalsNameTheFirstFault) {
    struct Case {
        const char* name;
        std::function<void(InventoryAdjustment&)> change;
        std::string error;
    };
    // The inner lambda copies the lines because it runs long after withLines has returned.
    const auto withLines = [](std::vector<Line> lines) {
        return [lines](InventoryAdjustment& a) { a.setAdjustmentDetails(details(lines)); };
    };
    const std::vector<Case> cases{
        {"connection", [](InventoryAdjustment& a) { a.AdoConnectionObject = nullptr; }, "Invalid Connection."},
        {"company", [](InventoryAdjustment& a) { a.CompanyPrefix.clear(); }, "Invalid Company Prefix."},
        {"prefix", [](InventoryAdjustment& a) { a.DocumentPrefix.clear(); }, "Invalid Document Prefix."},
        {"branch", [](InventoryAdjustment& a) { a.BranchPrefix.clear(); }, "Invalid Branch Prefix."},
        {"date", [](InventoryAdjustment& a) { a.AdjDate = {}; }, "Invalid Adjustment Date."},
        {"no lines", withLines({}), "Invalid Item Details"},
        {"first line empty", withLines({{"Increase", "", 1, 1}}), "Invalid Item Details"},
        {"unit name", withLines({{"Increase", "DCI1", 1, 1}, {"Increase", "DCI1", 1, 1, ""}}), "Invalid Unit"},
        {"quantity 0", withLines({{"Increase", "DCI1", 0, 1}}), "Invalid Qty"},
        {"unit code", withLines({{"Increase", "DCI1", 1, 1, "Box", 1, 0}}), "Invalid Unit"},
        {"location", withLines({{"Increase", "DCI1", 1, 1, "Box", 1, 1, 0}}), "Invalid Location"},
        {"negative quantity", withLines({{"Increase", "DCI1", -1, 1}}), "Invalid Quantity"},
        // Stored as typed, the batches and the ledger would move by 0.4 while the card kept whole units.
        {"finer than the digits", withLines({{"Increase", "DCI1", 0.4, 1}}),
         "Invalid Quantity 0.4: quantities take 0 decimals"},
    };
    // Whole units only, which makes 0.4 a fault; the other cases use whole quantities and so do
    // not meet this check.
    db().execute("UPDATE Company_Master SET QtyDigits = 0 WHERE Company_Prefix = 'DC'");
    for (const Case& c : cases) {
        InventoryAdjustment a = document();
        // A valid line goes in first and the case then changes it, so cases about the header need
        // not supply lines.
        a.setAdjustmentDetails(details({{"Increase", "DCI1", 1, 1}}));
        c.change(a);
        EXPECT_FALSE(inTransaction(a, [&] { return a.Create_Adjustment(); })) << c.name;
        EXPECT_EQ(a.ErrDesc(), c.error) << c.name;
    }
    // No refused document may leave a master row behind.
    EXPECT_EQ(count("Inventory_Adjustment_Master"), 0);
}

TEST_P(InventoryAdjustmentTest, LinesByPositionOrKey) {
    InventoryAdjustmentDetails d;
    // The key "3" sits on the first line on purpose, to tell a lookup by text from one by
    // position.
    d.Add("Increase", 1, "L", "A", "", 1, "Box", 1, 1, 1, 1, 0, "", "", "3");
    d.Add("Increase", 1, "L", "B", "", 1, "Box", 1, 1, 1, 1, 0);
    d.Add("Increase", 1, "L", "C", "", 1, "Box", 1, 1, 1, 1, 0, "", "", "1");
    EXPECT_EQ(d.Item("3").ItemCode, "A");
    EXPECT_EQ(d.Item(3).ItemCode, "C");
    // A key may be used once. The refused line is not added: three lines less the one removed
    // below leave the count of 2.
    EXPECT_THROW(d.Add("Increase", 1, "L", "D", "", 1, "Box", 1, 1, 1, 1, 0, "", "", "3"), std::invalid_argument);
    d.Remove("3");
    // Removing a line moves the later ones up, so B is now first and position 3 is gone.
    EXPECT_EQ(d.Item(1).ItemCode, "B");
    EXPECT_THROW(d.Item(3), std::out_of_range);
    // There are two lines, but none has the key "2": text is not read as a position.
    EXPECT_THROW(d.Item("2"), std::out_of_range);
    EXPECT_EQ(d.Count(), 2);
}

// Processing.

TEST_P(InventoryAdjustmentTest, IncreaseRaisesStockMakesABatchAndPostsItsAmount) {
    addItem("DCI1", "FIFO");
    // Gives the item 100 base units worth 500 before the adjustment.
    receive("DCI1", "HO", 100, 500, 0);
    setPosting(true);
    // Ten packs of 12 for 60, so 120 base units at 0.5 each, or 6 a pack.
    const std::string number = save({{"Increase", "DCI1", 10, 60, "Pack", 12}});
    InventoryAdjustment a = document();
    ASSERT_TRUE(process(a, number)) << a.ErrDesc();
    EXPECT_EQ(a.AdjNo, "DCHOADJ1001");
    // Processing used number 1001 of the final series.
    EXPECT_EQ(counter("HO", "ADJ"), 1002);

    // 100 + 120 units and 500 + 60 in value; the average cost is the one divided by the other.
    EXPECT_EQ(itemFigure("DCI1", "Stock_In_Hand"), 220);
    EXPECT_EQ(itemFigure("DCI1", "Stock_Amount"), 560);
    EXPECT_DOUBLE_EQ(itemFigure("DCI1", "Average_Cost"), 560.0 / 220);
    EXPECT_EQ(location("DCI1"), 120);
    auto in = db().query("SELECT In_Qty, In_Amount, In_Price FROM Stock_Movement WHERE Document_No = ?", {a.AdjNo});
    ASSERT_EQ(in.recordCount(), 1);
    // The movement ledger counts base units and carries the price of one, 60 / 120.
    EXPECT_EQ(in["In_Qty"].toDouble(), 120);
    EXPECT_EQ(in["In_Amount"].toDouble(), 60);
    EXPECT_EQ(in["In_Price"].toDouble(), 0.5);
    auto batch = db().query("SELECT * FROM Purchase_Log WHERE Purchase_Document_No = ?", {a.AdjNo});
    ASSERT_EQ(batch.recordCount(), 1);
    // The batch keeps the quantity and price per pack as well as the total in base units.
    EXPECT_EQ(batch["Purchase_Qty"].toDouble(), 10);
    EXPECT_EQ(batch["Unit_Qty"].toDouble(), 12);
    EXPECT_EQ(batch["Total_Purchase_Qty"].toDouble(), 120);
    EXPECT_EQ(batch["Purchase_Unit_Price"].toDouble(), 6);
    EXPECT_EQ(batch["Purchase_Item_Amount"].toDouble(), 60);

    // Goods found debit the inventory account and credit the adjustment account with the same
    // amount.
    EXPECT_EQ(ledgerSum("DCHOAS11002", "GL_Debit_Amount"), 60);
    EXPECT_EQ(ledgerSum("DCHOLI21005", "GL_Credit_Amount"), 60);
    // The item code is shown without its company prefix: DCI1 becomes I1.
    EXPECT_EQ(db().scalar("SELECT MIN(GL_Description) FROM General_Ledger").toString(),
              "Inventory Account : Item Code - I1");
    // The detail line has followed the document from its temporary number to the final one.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?", {a.AdjNo}).toInt(), 1);

    // Processing the same document again changes nothing.
    InventoryAdjustment again = document();
    EXPECT_FALSE(process(again, a.AdjNo));
    EXPECT_EQ(again.ErrDesc(), "The adjustment DCHOADJ1001 is already processed.");
    // Still the one debit and one credit of the first processing.
    EXPECT_EQ(count("General_Ledger"), 2);
}

// Each line posts to its own item's inventory account, in this branch's form, and a card that names
// none to the branch's default: the preferences read once serve every line alike.
TEST_P(InventoryAdjustmentTest, EachLinePostsToItsItemsInventoryAccountElseTheBranchDefault) {
    addItem("DCI1", "FIFO");
    addItem("DCI2", "FIFO");
    addItem("DCI3", "FIFO");
    // The card names an account of branch B2, while the posting below is expected in the head
    // office's form of it, DCHOAS11003.
    db().execute("UPDATE Item_Master SET Inventory_Account_No = 'DCB2AS11003' WHERE Item_Code = 'DCI2'");
    setPosting(true);
    const std::string number =
        save({{"Increase", "DCI1", 1, 10}, {"Increase", "DCI2", 1, 20}, {"Increase", "DCI3", 1, 40}});
    InventoryAdjustment a = document();
    ASSERT_TRUE(process(a, number)) << a.ErrDesc();
    // The first and third items name no account, so 10 + 40 fall to the default.
    EXPECT_EQ(ledgerSum("DCHOAS11002", "GL_Debit_Amount"), 50);
    EXPECT_EQ(ledgerSum("DCHOAS11003", "GL_Debit_Amount"), 20);
    // The credit side is 10 + 20 + 40, equal to the two debits together.
    EXPECT_EQ(ledgerSum("DCHOLI21005", "GL_Credit_Amount"), 70);
}

// The amount a caller hands is only what it showed: goods found come in at quantity x price, rounded
// once to the company's amount digits (3 x 0.125 = 0.375), whatever digits prices take; stored so,
// and worked again at processing from the stored line whatever its amount says by then.
TEST_P(InventoryAdjustmentTest, GoodsFoundComeInAtQuantityTimesPriceWhateverAmountIsHanded) {
    setPosting(true);
    // handed is the amount given with the line, worked the amount that must be stored and posted.
    // At two amount digits 0.375 becomes 0.38, at three it stays 0.375.
    struct Case {
        const char* item;
        int pricingDigits, amountDigits;
        double handed;
        double worked;
    };
    // Finer digits last: the books' shared checks read the company's digits as they end.
    const std::vector<Case> cases{
        {"DCP2", 2, 2, 0.37, 0.38}, {"DCP3", 3, 2, 0.375, 0.38}, {"DCA3", 3, 3, 0, 0.375}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A new item for each case, so that its stock amount starts at 0 and must equal the worked
        // amount afterwards.
        addItem(c.item, "FIFO");
        db().execute("UPDATE Company_Master SET PricingDigits = ?, AmountDigits = ? WHERE Company_Prefix = 'DC'",
                     {c.pricingDigits, c.amountDigits});
        InventoryAdjustment saved = document();
        auto lines = std::make_shared<InventoryAdjustmentDetails>();
        // Added directly, because details() would derive the price from the amount and the price
        // here has to be exactly 0.125.
        lines->Add("Increase", 1, "Location1", c.item, std::string("Item ") + c.item, 1, "Box", 1, 3, 0.125, c.handed, 0);
        saved.setAdjustmentDetails(lines);
        ASSERT_TRUE(inTransaction(saved, [&] { return saved.Create_Adjustment(); })) << saved.ErrDesc();
        const auto storedAmount = [&](const std::string& number) {
            return db().scalar("SELECT Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?", {number})
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(storedAmount(saved.AdjNo), c.worked);
        // Puts the handed amount back into the stored line, so that processing passes only if it
        // works the amount out again.
        db().execute("UPDATE Inventory_Adjustment_Detail SET Inv_Adj_Amount = ? WHERE INV_Adj_No = ?",
                     {c.handed, saved.AdjNo});

        InventoryAdjustment a = document();
        ASSERT_TRUE(process(a, saved.AdjNo)) << a.ErrDesc();
        // The same figure has to appear on the line, the card, the movement, the batch and both
        // sides of the posting.
        EXPECT_DOUBLE_EQ(storedAmount(a.AdjNo), c.worked);
        EXPECT_DOUBLE_EQ(itemFigure(c.item, "Stock_Amount"), c.worked);
        EXPECT_DOUBLE_EQ(
            db().scalar("SELECT In_Amount FROM Stock_Movement WHERE Document_No = ?", {a.AdjNo}).toDouble(), c.worked);
        EXPECT_DOUBLE_EQ(
            db().scalar("SELECT Purchase_Item_Amount FROM Purchase_Log WHERE Purchase_Document_No = ?", {a.AdjNo})
                .toDouble(),
            c.worked);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Document_No = ?"
                                     " AND Account_No = 'DCHOAS11002'",
                                     {a.AdjNo})
                             .toDouble(),
                         c.worked);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"
                                     " AND Account_No = 'DCHOLI21005'",
                                     {a.AdjNo})
                             .toDouble(),
                         c.worked);
    }
}

TEST_P(InventoryAdjustmentTest, DecreaseTakesTheBranchsBatchesInCostingOrder) {
    // The sold quantities are those expected on batches A and B once 36 units have left.
    struct Case {
        const char* costing;
        double soldA, soldB;
        double leaves;  // the value that leaves
    };
    // FIFO and LIFO leave at what their batches cost (10 at 4 + 26 at 5, or 36 at 5), the average
    // item at its average in hand (90 for 440, the other branch's 30 with them), not at the line's amount.
    for (const Case& c : {Case{"FIFO", 100, 26, 170}, Case{"AVEG", 100, 26, 176}, Case{"LIFO", 90, 36, 180}}) {
        SCOPED_TRACE(c.costing);
        const std::string item = std::string("DC") + c.costing;
        addItem(item, c.costing);
        receive(item, "HO", 100, 400, 0);
        // Leaves 10 of batch A's 100 units at 4. FIFO takes those 10 and 26 of batch B; LIFO takes
        // all 36 from B and leaves A at 90.
        db().execute("UPDATE Purchase_Log SET Sold_Qty = 90, Purchase_Document_No = 'A' WHERE Item_Code = ?", {item});
        AMBInventory::StockMovement sale = ledger(item);  // the 90 sold, on the card and in the ledger
        ASSERT_TRUE(move(sale, "OUT", 90, 4, 360)) << sale.ErrDesc();
        receive(item, "HO", 50, 250, 1);
        // Finds batch B by its Sold_Qty of 0. That works only because A already has 90 sold and
        // the other branch's batch is received afterwards.
        db().execute("UPDATE Purchase_Log SET Purchase_Document_No = 'B' WHERE Item_Code = ? AND Sold_Qty = 0",
                     {item});
        receive(item, "B2", 30, 150, 0);  // another branch's batch is never taken
        placeStock(item, 60);
        // Read after all receipts: 400 - 360 + 250 + 150 = 440 for 90 units. For the average item,
        // 36 of them are worth 176.
        const double before = itemFigure(item, "Stock_Amount");
        // Three dozen are 36 base units; the 33 on the line must not appear in any figure.
        const std::string number = save({{"Decrease", item.c_str(), 3, 33, "Dozen", 12}});
        InventoryAdjustment a = document();
        ASSERT_TRUE(process(a, number)) << a.ErrDesc();
        EXPECT_EQ(db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Item_Code = ? AND Purchase_Document_No = 'A'",
                              {item}).toDouble(), c.soldA);
        EXPECT_EQ(db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Item_Code = ? AND Purchase_Document_No = 'B'",
                              {item}).toDouble(), c.soldB);
        EXPECT_EQ(db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Item_Code = ? AND Branch_Prefix = 'B2'",
                              {item}).toDouble(), 0);
        EXPECT_EQ(itemFigure(item, "Stock_Amount"), before - c.leaves);
        EXPECT_EQ(db().scalar("SELECT Out_Amount FROM Stock_Movement WHERE Document_No = ?", {a.AdjNo}).toDouble(),
                  c.leaves);
        // 60 placed less the 36 taken.
        EXPECT_EQ(location(item), 24);
    }
}

// Half a unit of an average item at 7.33 lost: the window works out 3.67 (halves away), the goods
// leave at 3.66 as an issue takes them (halves to even), and the line, the ledger row, the card and
// the inventory posting all carry that.
TEST_P(InventoryAdjustmentTest, AnAverageItemsGoodsLostLeaveAtWhatAnIssueTakes) {
    addItem("DCAV", "AVEG");
    receive("DCAV", "HO", 1, 7.33, 0);
    placeStock("DCAV", 1);
    setPosting(true);
    // The line says 3.60; half of 7.33 is 3.665, which leaves as 3.67.
    const std::string number = save({{"Decrease", "DCAV", 0.5, 3.6}});
    InventoryAdjustment a = document();
    ASSERT_TRUE(process(a, number)) << a.ErrDesc();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Out_Amount FROM Stock_Movement WHERE Document_No = ?", {a.AdjNo}).toDouble(),
                     3.67);
    // Processing replaces the 3.6 saved on the line with the value that left.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?", {a.AdjNo}).toDouble(),
        3.67);
    // What remains of 7.33 once 3.67 has left.
    EXPECT_DOUBLE_EQ(itemFigure("DCAV", "Stock_Amount"), 3.66);
    EXPECT_DOUBLE_EQ(ledgerSum("DCHOAS11002", "GL_Credit_Amount"), 3.67);
}

// Saving accepts these documents; it is processing that refuses them. A refusal must undo stock,
// batches, postings and the number taken.
TEST_P(InventoryAdjustmentTest, FailuresKeepNothing) {
    addItem("DCI1", "FIFO");
    addItem("DCS", "FIFO", 1);
    addItem("DCN", "");
    placeStock("DCN", 10);
    setPosting(true);
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string error;
        // Runs between saving and processing, for a fault that lies in the preferences and not in
        // the lines.
        std::function<void()> before = [] {};
    };
    const std::vector<Case> cases{
        {"amount 0", {{"Increase", "DCI1", 1, 0}}, "Invalid Purchase Unit Price."},
        {"no item row", {{"Increase", "DCX", 1, 5}}, "Invalid Item Code: DCX is not in the item list."},
        {"service item", {{"Increase", "DCS", 1, 5}}, "Invalid Item Code: DCS is not a stock item."},
        {"no costing type", {{"Decrease", "DCN", 1, 5}}, "Invalid Costing TYpe"},
        {"no adjustment account", {{"Increase", "DCI1", 1, 5}},
         "Invalid Adjustment account. Set the default Adjustment Account in Account Preferences.",
         [this] { db().execute("UPDATE Default_Account_Preferences SET Suspense_Account_No = NULL"); }},
    };
    for (const Case& c : cases) {
        const std::string number = save(c.lines);
        // The change is not undone, so the case that clears the adjustment account has to stay
        // last.
        c.before();
        InventoryAdjustment a = document();
        EXPECT_FALSE(process(a, number)) << c.name;
        EXPECT_EQ(a.ErrDesc(), c.error) << c.name;
    }
    EXPECT_EQ(count("Stock_Movement") + count("Purchase_Log") + count("General_Ledger"), 0);
    // Only the row placed for DCN at the start.
    EXPECT_EQ(count("LocationStock"), 1);
    EXPECT_EQ(itemFigure("DCI1", "Stock_In_Hand"), 0);
    // No final number is used up by a failed processing.
    EXPECT_EQ(counter("HO", "ADJ"), 1001);
    // All five documents are still there, unprocessed, and can be processed once the cause is
    // removed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Inventory_Adjustment_Master WHERE Processed_Flag = 0").toInt(), 5);
}

// Saved and processed in one transaction of the caller: the document, the posting switch and the
// adjustment account are read as that transaction sees them.
TEST_P(InventoryAdjustmentTest, ProcessingReadsInsideTheCallersTransaction) {
    addItem("DCI1", "FIFO");
    // Stored before the transaction opens, so a read from outside it would still find posting off
    // and write no ledger rows.
    setPosting(false);
    // Opened by hand because save() and process() would each commit a transaction of their own.
    Db::Transaction transaction(db());
    setPosting(true);
    db().execute("UPDATE Default_Account_Preferences SET Suspense_Account_No = 'DCHOLI21004'"
                 " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
    InventoryAdjustment saved = document();
    saved.setAdjustmentDetails(details({{"Increase", "DCI1", 2, 10}}));
    ASSERT_TRUE(saved.Create_Adjustment()) << saved.ErrDesc();
    InventoryAdjustment a = document();
    a.AdjNo = saved.AdjNo;
    ASSERT_TRUE(a.Process_Adjustment()) << a.ErrDesc();
    transaction.commit();
    EXPECT_EQ(a.AdjNo, "DCHOADJ1001");
    // The credit lands on the account set inside the transaction, not on the one stored before it.
    EXPECT_EQ(ledgerSum("DCHOLI21004", "GL_Credit_Amount"), 10);
    EXPECT_EQ(count("General_Ledger"), 2);
}

// An object that still holds other lines (those it saved, or an earlier document's) posts only the
// stored lines of the document it processes.
TEST_P(InventoryAdjustmentTest, ProcessingPostsTheStoredLinesWhateverTheObjectHeld) {
    addItem("DCI1", "FIFO");
    addItem("DCI2", "FIFO");
    setPosting(true);
    const std::string number = save({{"Increase", "DCI1", 2, 10}});
    InventoryAdjustment a = document();
    auto held = std::make_shared<InventoryAdjustmentDetails>();
    // A line for another item with a larger amount: if it were posted, the debit of 10 and the
    // count of two ledger rows would both be off.
    held->Add("Increase", 1, "Location1", "DCI2", "Item DCI2", 1, "Box", 1, 5, 10, 50, 0, "", "", "stale");
    a.setAdjustmentDetails(held);
    ASSERT_TRUE(process(a, number)) << a.ErrDesc();
    EXPECT_EQ(count("General_Ledger"), 2);
    EXPECT_EQ(ledgerSum("DCHOAS11002", "GL_Debit_Amount"), 10);
    EXPECT_EQ(held->Count(), 1) << "the caller's collection is left alone";
    // The object ends with a collection of its own, read from the stored document.
    ASSERT_EQ(a.AdjustmentDetails()->Count(), 1);
    EXPECT_EQ(a.AdjustmentDetails()->Item(1).ItemCode, "DCI1");
}

// Two branches share the items but not their counters. Each document locks its stock counters,
// then its items in code order, so neither holds an item the other needs while waiting for one.
TEST_P(InventoryAdjustmentTest, TwoDocumentsWithTheSameItemsInOppositeOrdersBothProcess) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    addItem("DCI1", "FIFO");
    addItem("DCI2", "FIFO");
    setPosting(true);
    // Copies the head office's ADJ series to B2, so that the second branch draws its final numbers
    // from its own counter.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name,"
                 " Rights_No, Internal_Flag, Document_Next_No)"
                 " SELECT Company_Prefix, 'B2', Document_Prefix, Document_Name, Rights_No, Internal_Flag, 1"
                 " FROM Document_Prefix WHERE Branch_Prefix = 'HO' AND Document_Prefix = 'ADJ'");
    db().execute("INSERT INTO Default_Account_Preferences (Company_Prefix, Branch_Prefix, Suspense_Account_No)"
                 " VALUES ('DC', 'B2', 'DCB2LI21005')");
    db().execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix, Adjustment_Posting_Flag)"
                 " VALUES ('DC', 'B2', 0)");
    const auto inBranch = [&](const std::string& branch) {
        InventoryAdjustment a = document();
        a.BranchPrefix = branch;
        return a;
    };
    constexpr int kRounds = 4;
    std::vector<std::string> forward, backward;
    // The documents are saved one after another before the threads start, so that only processing
    // runs side by side.
    for (int round = 0; round < kRounds; ++round) {
        forward.push_back(save({{"Increase", "DCI1", 1, 5}, {"Increase", "DCI2", 1, 5}}));
        InventoryAdjustment b = inBranch("B2");
        b.setAdjustmentDetails(details({{"Increase", "DCI2", 1, 5}, {"Increase", "DCI1", 1, 5}}));
        ASSERT_TRUE(inTransaction(b, [&] { return b.Create_Adjustment(); })) << b.ErrDesc();
        backward.push_back(b.AdjNo);
    }
    // One slot per document, sized beforehand: the threads write to separate elements and need no
    // lock.
    std::vector<std::string> errors(2 * kRounds);
    auto user = [&](const std::string& branch, const std::vector<std::string>& numbers, size_t firstError) {
        auto own = connect();
        for (size_t i = 0; i < numbers.size(); ++i) {
            InventoryAdjustment a = inBranch(branch);
            // Replaces the connection set by document(), because the two threads need separate
            // connections to hold separate transactions.
            a.AdoConnectionObject = own.get();
            a.AdjNo = numbers[i];
            Db::Transaction transaction(*own);
            if (a.Process_Adjustment()) transaction.commit();
            else errors[firstError + i] = a.ErrDesc();
        }
    };
    // std::thread copies its arguments unless told otherwise; the references hold because both
    // vectors outlive the joins.
    std::thread one(user, "HO", std::cref(forward), 0);
    std::thread other(user, "B2", std::cref(backward), kRounds);
    one.join();
    other.join();
    // Checked on the main thread after both have finished; an empty text means the document was
    // processed.
    for (const std::string& error : errors) EXPECT_EQ(error, "");
    // Eight documents, each adding one unit of either item.
    EXPECT_EQ(itemFigure("DCI1", "Stock_In_Hand"), 2 * kRounds);
    EXPECT_EQ(itemFigure("DCI2", "Stock_In_Hand"), 2 * kRounds);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Inventory_Adjustment_Master WHERE Processed_Flag = 1").toInt(),
              2 * kRounds);
}

TEST_P(InventoryAdjustmentTest, PostingOffAndManualNumbers) {
    addItem("DCI1", "FIFO");
    setPosting(false);
    struct Case {
        // manual is the number typed in, next the counter before processing and after the counter
        // expected afterwards.
        double manual;
        int64_t next, after;
    };
    // The counter moves to one past the manual number, but never back: 50 against 40 gives 51, 60
    // against 70 leaves 70, and 71 against 71 gives 72.
    for (const Case& c : {Case{50, 40, 51}, Case{60, 70, 70}, Case{71, 71, 72}}) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Document_Prefix = 'ADJ'"
                     " AND Branch_Prefix = 'HO'", {c.next});
        const std::string number = save({{"increase", "DCI1", 1, 5}});
        InventoryAdjustment a = document();
        // Makes processing take ManualDocIdentity instead of the next number of the series.
        a.DocFlag = true;
        a.ManualDocIdentity = c.manual;
        ASSERT_TRUE(process(a, number)) << a.ErrDesc();
        // CStr writes the double without decimals, so 50 gives DCHOADJ50.
        EXPECT_EQ(a.AdjNo, "DCHOADJ" + Text::CStr(c.manual));
        EXPECT_EQ(counter("HO", "ADJ"), c.after) << c.manual;
    }
    // A lower-case "increase" raises; with posting off no ledger line is written.
    EXPECT_EQ(itemFigure("DCI1", "Stock_In_Hand"), 3);
    EXPECT_EQ(count("General_Ledger"), 0);
}

}  // namespace

// The TEST_P bodies above are only patterns; they run once the suite is instantiated.
AMB_DATABASE_TEST_SUITE(InventoryAdjustmentTest);
