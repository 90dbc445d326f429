/*
 * Takes item opening balances through two steps, a save that numbers the row and a process that
 * turns it into stock and account value, then reads the tables to check the outcome. A test fills
 * an ItemOB with opening() and hands the same object to run(), first to save and then to process.
 * An ordinary process call needs a saved, unprocessed row for the item and branch, and refuses
 * without one. Account checks compare the inventory account's opening balance with the quantity
 * times the price.
 */
#include "Components/AMBInventory/ItemOB.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using AMBInventory::ItemOB;
using StockTesting::day;
using StockTesting::kStamp;

// Inventory account of branch HO in company DC. The branch stands in the third and fourth
// characters, so the same account of branch B2 is DCB2AS11002.
constexpr const char* kInventoryHO = "DCHOAS11002";

class ItemOBTest : public StockTesting::StockFixture {
protected:
    // Quantity, price and amount are separate arguments, so a test can hand in an amount that
    // disagrees with the other two. The object gets the fixture's own connection, the one on which
    // run() opens its transaction.
    ItemOB opening(const std::string& item, double qty, double price, double amount, const std::string& branch = "HO") {
        ItemOB ob;
        ob.AdoConnectionObject = &db();
        ob.CompanyPrefix = "DC";
        ob.BranchPrefix = branch;
        ob.DocumentPrefix = "IOB";
        ob.PurchaseLogPrefix = "PLG";
        ob.StockMovementPrefix = "STM";
        ob.ItemCode = item;
        ob.ItemName = "Item " + item;
        ob.OBQty = qty;
        ob.OBPrice = price;
        ob.OBAmount = amount;
        ob.OBDate = day(0);
        ob.LastUpdate = kStamp;
        return ob;
    }
    // The form's steps, each in a transaction of its own, committed on True.
    bool run(ItemOB& ob, bool process) {
        // A refused step returns before commit(), so its transaction goes out of scope
        // uncommitted.
        Db::Transaction transaction(db());
        if (!(process ? ob.Process_ItemOB() : ob.Create_OB())) return false;
        transaction.commit();
        return true;
    }
    double openingBalance(const std::string& account) {
        return db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
    double locationQty(const std::string& item, const std::string& branch = "HO") {
        return db()
            .scalar("SELECT Location_Qty FROM LocationStock WHERE Item_Code = ? AND Branch_Prefix = ?", {item, branch})
            .toDouble();
    }
};

// Two saves of one item draw two numbers, 1001 and 1002, and leave the counter at 1003. Just the
// second row remains, because a save replaces a row that has not been processed yet.
TEST_P(ItemOBTest, SavingNumbersTheRowAndReplacesAnUnprocessedOne) {
    addItem("DCI1", "FIFO");
    ItemOB first = opening("DCI1", 4, 2, 8);
    ASSERT_TRUE(run(first, false)) << first.ErrDesc();
    EXPECT_EQ(first.ItemOBNo, "DCHOIOB1001");
    ItemOB second = opening("DCI1", 10, 2.5, 25);
    ASSERT_TRUE(run(second, false)) << second.ErrDesc();
    EXPECT_EQ(second.ItemOBNo, "DCHOIOB1002");
    EXPECT_EQ(counter("HO", "IOB"), 1003);

    auto row = db().query("SELECT * FROM Item_OB");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row["Item_ObNo"].toString(), "DCHOIOB1002");
    EXPECT_EQ(row["OB_Identity"].toDouble(), 1002);
    EXPECT_EQ(row["Opening_Qty"].toDouble(), 10);
    EXPECT_EQ(row["Processed_Flag"].toInt(), 0);
    EXPECT_EQ(row["Location_Name"].toString(), "Location1");
    EXPECT_EQ(row["Last_Update"].toDateTime(), Text::DateTime::fromDate(2026, 3, 1));

    // A code made of blanks counts as no code at all.
    ItemOB blank = opening(" ", 1, 1, 1);
    EXPECT_FALSE(run(blank, false));
    EXPECT_EQ(blank.ErrDesc(), "Invalid Item Code");
}

TEST_P(ItemOBTest, ProcessingMakesBatchLedgerRowLocationStockAndOpeningValue) {
    addItem("DCI1", "FIFO");
    // The amount handed is only what a window showed: the opening is worth 10 x 3.
    ItemOB ob = opening("DCI1", 10, 3, 25);
    ASSERT_TRUE(run(ob, false)) << ob.ErrDesc();
    // Read after the save and before processing, so the difference checked below is what
    // processing alone adds, whatever the account held to begin with.
    const double accountBefore = openingBalance(kInventoryHO);
    ASSERT_TRUE(run(ob, true)) << ob.ErrDesc();

    auto batch = db().query("SELECT * FROM Purchase_Log");
    ASSERT_EQ(batch.recordCount(), 1);
    EXPECT_EQ(batch["Total_Purchase_Qty"].toDouble(), 10);
    EXPECT_EQ(batch["Purchase_Unit_Price"].toDouble(), 3);
    EXPECT_EQ(batch["Purchase_Item_Amount"].toDouble(), 30);
    EXPECT_EQ(batch["Purchase_Document_No"].toString(), "DCHOIOB1001");
    auto in = db().query("SELECT * FROM Stock_Movement");
    ASSERT_EQ(in.recordCount(), 1);
    EXPECT_EQ(in["Document_Type"].toString(), "IN");
    EXPECT_EQ(in["In_Qty"].toDouble(), 10);
    EXPECT_EQ(in["In_Price"].toDouble(), 3);
    EXPECT_EQ(in["Location_ID"].toDouble(), 1);
    EXPECT_EQ(locationQty("DCI1"), 10);
    EXPECT_EQ(itemFigure("DCI1", "Stock_In_Hand"), 10);
    EXPECT_EQ(itemFigure("DCI1", "Stock_Amount"), 30);
    EXPECT_EQ(itemFigure("DCI1", "Average_Cost"), 3);
    EXPECT_EQ(itemFigure("DCI1", "Landed_Cost"), 3);
    // The account rises by the 30 that the batch and the item also carry, not by the 25 handed in.
    EXPECT_EQ(openingBalance(kInventoryHO), accountBefore + 30);
    EXPECT_EQ(db().scalar("SELECT Processed_Flag FROM Item_OB").toInt(), 1);

    // Neither processed again nor replaced by a new save.
    EXPECT_FALSE(run(ob, true));
    EXPECT_EQ(ob.ErrDesc(), "There is no unprocessed opening balance of item DCI1 in branch HO.");
    EXPECT_FALSE(run(ob, false));
    EXPECT_EQ(ob.ErrDesc(), "The opening balance of item DCI1 is already processed.");
    // Both refusals must leave the books alone: still one batch, and the account raised once.
    EXPECT_EQ(count("Purchase_Log"), 1);
    EXPECT_EQ(openingBalance(kInventoryHO), accountBefore + 30);
}

// Fifty items' openings of a cent on an inventory account that opens at nine trillion: each moves
// the account kept at the company's two digits, so it ends at its lines to the cent, where a raw
// sum of doubles of that size loses a quarter of a thousandth with each cent.
TEST_P(ItemOBTest, ManyOpeningsOnALargeOpeningBalanceKeepItToTheCent) {
    db().execute("UPDATE Company_Master SET AmountDigits = 2 WHERE Company_Prefix = 'DC'");
    // The balance is set directly, which puts the account at 900,000,000,000,000 cents before the
    // first opening is processed.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 9000000000000 WHERE Account_No = ?", {kInventoryHO});
    constexpr int kItems = 50;
    for (int n = 1; n <= kItems; ++n) {
        const std::string item = "DCO" + std::to_string(n);
        addItem(item, "FIFO");
        ItemOB ob = opening(item, 1, 0.01, 0.01);
        // The && matters: processing starts only when the save has succeeded, and the message
        // printed is then that of the step that failed.
        ASSERT_TRUE(run(ob, false) && run(ob, true)) << ob.ErrDesc();
    }
    // Compares whole cents. Neighbouring doubles near nine trillion lie about 0.002 apart, so a
    // correctly kept balance is well under half a cent from its true value and rounds to the right
    // count.
    const auto cents = [&](const std::string& sql, const Db::Params& params) {
        return std::llround(db().scalar(sql, params).toDouble() * 100);
    };
    EXPECT_EQ(cents("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kInventoryHO}),
              900'000'000'000'000 + cents("SELECT SUM(Opening_Amount) FROM Item_OB WHERE Processed_Flag <> 0", {}));
    // Checks the openings on their own as well: 50 lines of one cent make 50. Without this, the
    // comparison above would also hold if nothing had been processed and the account had not
    // moved.
    EXPECT_EQ(cents("SELECT SUM(Opening_Amount) FROM Item_OB WHERE Processed_Flag <> 0", {}), kItems);
}

TEST_P(ItemOBTest, AverageItemTakesTheOpeningsOwnCosts) {
    addItem("DCA", "AVEG");
    receive("DCA", "HO", 5, 20, 0);
    ItemOB ob = opening("DCA", 10, 2.5, 25);
    ASSERT_TRUE(run(ob, false) && run(ob, true)) << ob.ErrDesc();
    // The 5 pieces worth 20 and the opening's 10 worth 25 make 15 pieces worth 45. A weighted
    // average would be 45 / 15 = 3, but both cost figures take the opening's own 2.5.
    EXPECT_EQ(itemFigure("DCA", "Stock_In_Hand"), 15);
    EXPECT_EQ(itemFigure("DCA", "Stock_Amount"), 45);
    EXPECT_EQ(itemFigure("DCA", "Average_Cost"), 2.5);
    EXPECT_EQ(itemFigure("DCA", "Landed_Cost"), 2.5);
}

TEST_P(ItemOBTest, AnotherBranchRaisesItsOwnInventoryAccount) {
    addItem("DCI1", "FIFO");
    // Branch B2 gets a numbering row of its own for the IOB document, put in before the save that
    // draws a number for that branch.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name,"
                 " Rights_No, Internal_Flag, Document_Next_No)"
                 " VALUES ('DC', 'B2', 'IOB', 'Item Opening Balance', '204', 1, 1)");
    ItemOB ob = opening("DCI1", 10, 2.5, 25, "B2");
    ASSERT_TRUE(run(ob, false)) << ob.ErrDesc();
    // The save went through without an inventory account for B2; processing is the step that needs
    // it. The refusal must leave no batch behind.
    EXPECT_FALSE(run(ob, true));
    EXPECT_EQ(ob.ErrDesc(), "Invalid Inventory Account, Error while Processing Item Opening balance.");
    EXPECT_EQ(count("Purchase_Log"), 0);

    // Once the account exists, the same object is processed without being saved again, so the
    // earlier refusal has left the row unprocessed. The full 25 goes to B2's account and the 10
    // pieces to B2's location.
    LedgerChecks::AddAccount(db(), "DCB2AS11002", "DCHOAS110");
    ASSERT_TRUE(run(ob, true)) << ob.ErrDesc();
    EXPECT_EQ(openingBalance("DCB2AS11002"), 25);
    EXPECT_EQ(locationQty("DCI1", "B2"), 10);
}

// With SyncFlag set, processing writes the batch and the movement but no location stock. It also
// returns True when there is no row to process, where an ordinary run refuses.
TEST_P(ItemOBTest, SyncRunWritesBatchesAndLedgerRowsOnly) {
    addItem("DCI1", "FIFO");
    ItemOB ob = opening("DCI1", 10, 2.5, 25);
    ob.SyncFlag = true;
    ASSERT_TRUE(run(ob, true)) << ob.ErrDesc();  // nothing to process
    ASSERT_TRUE(run(ob, false) && run(ob, true)) << ob.ErrDesc();
    EXPECT_EQ(count("Purchase_Log"), 1);
    EXPECT_EQ(count("Stock_Movement"), 1);
    EXPECT_EQ(count("LocationStock"), 0);
    // The ledger's row is the stock the synchronised books already hold.
    db().execute("UPDATE Item_Master SET Stock_In_Hand = 10, Stock_Amount = 25 WHERE Item_Code = 'DCI1'");
}

}  // namespace

// A TEST_P suite runs only once it has been instantiated, so each suite of this kind needs such a
// line.
AMB_DATABASE_TEST_SUITE(ItemOBTest);
