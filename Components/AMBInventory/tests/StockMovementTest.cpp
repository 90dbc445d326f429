// The stock ledger: opening, movement and closing figures by costing type, numbering, refusals.

#include <gtest/gtest.h>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Database/Invariants/StockChecks.h"

namespace {

using AMBInventory::StockMovement;
using StockTesting::StockFixture;

// Checks the rows StockMovement writes to Stock_Movement, where each row of an item opens at the
// figures its previous row closed with. A test builds a movement for an item and a branch, sends
// it IN or OUT, then compares the newest row's opening, movement and closing figures with worked
// ones. Successive movements of one item therefore build on each other, and their order matters.
// The other tests cover numbering from the branch's counter, rows held back before storing,
// refusals and the check that replays the ledger.
class StockMovementTest : public StockFixture {
protected:
    // Each triple is quantity, price, amount, in that order.
    struct Row {
        double ob[3];
        double moved[3];
        double cb[3];
    };
    // The newest row is the one with the highest ID. A movement fills the In_ or the Out_ columns,
    // so the document type picks which to read; anything but IN reads the Out_ side.
    Row lastRow(const std::string& item) {
        const Db::Recordset r = db().query("SELECT * FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1", {item});
        const std::string side = r["Document_Type"].toString() == "IN" ? "In_" : "Out_";
        return {{r["Ob_Qty"].toDouble(), r["Ob_Price"].toDouble(), r["Ob_Amount"].toDouble()},
                {r[side + "Qty"].toDouble(), r[side + "Price"].toDouble(), r[side + "Amount"].toDouble()},
                {r["Cb_Qty"].toDouble(), r["Cb_Price"].toDouble(), r["Cb_Amount"].toDouble()}};
    }
    void expectRow(const std::string& item, const Row& want) {
        const Row got = lastRow(item);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(got.ob[i], want.ob[i]) << "opening " << i;
            EXPECT_DOUBLE_EQ(got.moved[i], want.moved[i]) << "movement " << i;
            EXPECT_DOUBLE_EQ(got.cb[i], want.cb[i]) << "closing " << i;
        }
    }
};

// With no earlier row, the closing price is the movement's own for either costing type. An OUT may
// come first and takes the item below zero: 4 at 3 closes at -4 and -12.
TEST_P(StockMovementTest, FirstRowOfAnItemOpensAtZeroAndClosesAtItsMovement) {
    addItem("DCIN", "AVEG");
    addItem("DCOUT", "FIFO");
    StockMovement in = ledger("DCIN");
    ASSERT_TRUE(move(in, "IN", 10, 2.5, 25)) << in.ErrDesc();
    expectRow("DCIN", {{0, 0, 0}, {10, 2.5, 25}, {10, 2.5, 25}});
    StockMovement out = ledger("DCOUT");
    ASSERT_TRUE(move(out, "OUT", 4, 3, 12)) << out.ErrDesc();
    expectRow("DCOUT", {{0, 0, 0}, {4, 3, 12}, {-4, 3, -12}});

    // Numbered in the ledger's own series, one number per row.
    EXPECT_EQ(in.StockMovementNo, "DCHOSTM1001");
    EXPECT_EQ(out.StockMovementIdentity, 1002);
    // The counter holds the next number to give out, so after 1001 and 1002 it stands at 1003.
    EXPECT_EQ(counter("HO", "STM"), 1003);
}

// The closing amount is found the same way for every type, opening plus or minus the movement. The
// types differ in the closing price.
TEST_P(StockMovementTest, LaterRowsCloseByCostingType) {
    addItem("DCAV", "AVEG");
    addItem("DCFI", "FIFO");
    addItem("DCNONE", "");
    for (const char* item : {"DCAV", "DCFI", "DCNONE"}) {
        StockMovement first = ledger(item);
        ASSERT_TRUE(move(first, "IN", 10, 2.5, 25));
    }
    // The moving average works its prices out again from amounts; the caller's prices are not used.
    StockMovement av = ledger("DCAV");
    ASSERT_TRUE(move(av, "IN", 10, 9, 35));
    // The caller's 9 is replaced by 35 / 10 = 3.5, and the closing price is 60 / 20 = 3. On the
    // OUT below, 7 gives way to 15 / 5 = 3.
    expectRow("DCAV", {{10, 2.5, 25}, {10, 3.5, 35}, {20, 3, 60}});
    ASSERT_TRUE(move(av, "OUT", 5, 7, 15));
    expectRow("DCAV", {{20, 3, 60}, {5, 3, 15}, {15, 3, 45}});
    EXPECT_DOUBLE_EQ(av.OBQty, 20);
    EXPECT_DOUBLE_EQ(av.OBAmount, 60);

    StockMovement fi = ledger("DCFI");
    ASSERT_TRUE(move(fi, "IN", 10, 3.5, 35));
    // Batch types close at the price of the latest movement, so it need not equal amount over
    // quantity: here 3.5 stands beside 60 for 20.
    expectRow("DCFI", {{10, 2.5, 25}, {10, 3.5, 35}, {20, 3.5, 60}});
    ASSERT_TRUE(move(fi, "OUT", 5, 2.5, 12.5));
    expectRow("DCFI", {{20, 3.5, 60}, {5, 2.5, 12.5}, {15, 2.5, 47.5}});

    // No costing type closes as the batch types do, at the movement's price.
    StockMovement none = ledger("DCNONE");
    ASSERT_TRUE(move(none, "OUT", 4, 2, 8));
    expectRow("DCNONE", {{10, 2.5, 25}, {4, 2, 8}, {6, 2, 17}});
}

// Holding rows back must not change the chain. An item's next row opens from its previous one, so
// that one has to be stored before the next can be worked out.
TEST_P(StockMovementTest, HeldRowsAreStoredInOrderAndAnItemsOwnBeforeItsNextRowOpens) {
    addItem("DCA", "FIFO");
    addItem("DCB", "FIFO");
    AMBInventory::MovementRows held(db());
    // A failed ASSERT_TRUE in here leaves only the lambda, and the test goes on.
    const auto moveHeld = [&](const char* item, double qty) {
        StockMovement m = ledger(item);
        m.Rows = &held;
        ASSERT_TRUE(move(m, "IN", qty, 2, 2 * qty)) << m.ErrDesc();
    };
    const auto stored = [&] {
        std::string items;
        for (Db::Recordset r = db().query("SELECT Item_Code FROM Stock_Movement ORDER BY ID"); !r.eof(); r.moveNext())
            items += r["Item_Code"].toString() + " ";
        return items;
    };
    moveHeld("DCA", 10);
    moveHeld("DCB", 5);
    EXPECT_EQ(stored(), "");
    // DCA already has a row waiting, so its second movement forces the held rows out, DCB's
    // included, in the order they were made. The new row then waits until flush.
    moveHeld("DCA", 3);
    EXPECT_EQ(stored(), "DCA DCB ");
    held.flush();
    EXPECT_EQ(stored(), "DCA DCB DCA ");
    // The opening of 10 for 20 proves that the second row saw the first, although both went
    // through the holder.
    expectRow("DCA", {{10, 2, 20}, {3, 2, 6}, {13, 2, 26}});
    expectRow("DCB", {{0, 0, 0}, {5, 2, 10}, {5, 2, 10}});
}

TEST_P(StockMovementTest, AverageWithoutQuantityKeepsAPriceInsteadOfDividingByZero) {
    addItem("DCAV", "AVEG");
    StockMovement m = ledger("DCAV");
    ASSERT_TRUE(move(m, "OUT", 4, 2, 8));
    // Back to 0 in hand: the closing price is the price in.
    ASSERT_TRUE(move(m, "IN", 4, 0, 10)) << m.ErrDesc();
    // The quantity closes at 0, so there is no average to take and the price in, 10 / 4 = 2.5, is
    // kept. The amount still runs on: -8 + 10 = 2.
    expectRow("DCAV", {{-4, 2, -8}, {4, 2.5, 10}, {0, 2.5, 2}});
    // Nothing in: the caller's price stands.
    ASSERT_TRUE(move(m, "IN", 0, 1.5, 0)) << m.ErrDesc();
    // With no quantity moved the price cannot be worked out from the amount either, so the
    // caller's 1.5 serves as both movement and closing price.
    expectRow("DCAV", {{0, 2.5, 2}, {0, 1.5, 0}, {0, 1.5, 2}});
}

// The chain belongs to the item, not the branch: B2's first row opens at the 10 for 20 the head
// office closed with. The number does come from the branch, whose own series starts at 1 here.
TEST_P(StockMovementTest, ChainRunsAcrossBranches) {
    addItem("DCPEN", "FIFO");
    StockMovement head = ledger("DCPEN", "HO");
    ASSERT_TRUE(move(head, "IN", 10, 2, 20));
    StockMovement branch = ledger("DCPEN", "B2");
    ASSERT_TRUE(move(branch, "OUT", 3, 2, 6)) << branch.ErrDesc();
    expectRow("DCPEN", {{10, 2, 20}, {3, 2, 6}, {7, 2, 14}});
    EXPECT_EQ(branch.StockMovementNo, "DCB2STM1");
}

// Type 2 is accepted but leaves the ledger and the counter as they were, while type 3 is written
// like ordinary goods.
TEST_P(StockMovementTest, ItemsThatMoveNoStockWriteNothingAndDrawNoNumber) {
    addItem("DCSERVICE", "FIFO", 2);
    addItem("DCMISC", "FIFO", 3);
    StockMovement service = ledger("DCSERVICE");
    ASSERT_TRUE(move(service, "IN", 1, 5, 5)) << service.ErrDesc();
    EXPECT_EQ(count("Stock_Movement"), 0);
    EXPECT_EQ(counter("HO", "STM"), 1001);
    StockMovement misc = ledger("DCMISC");
    ASSERT_TRUE(move(misc, "IN", 1, 5, 5));
    EXPECT_EQ(count("Stock_Movement"), 1);
}

// A refused movement must use up no number, or the series would have a gap, so the counter is
// checked along with the rows.
TEST_P(StockMovementTest, RefusalsWriteNothing) {
    addItem("DCPEN", "FIFO");
    struct Case {
        const char* name;
        void (*spoil)(StockMovement&);
        const char* type;
        const char* error;
    };
    const Case cases[] = {
        {"no connection", [](StockMovement& m) { m.AdoConnectionObject = nullptr; }, "IN", "Invalid Connection Object"},
        {"no item", [](StockMovement& m) { m.ItemCode.clear(); }, "IN", "Invalid Item Code."},
        {"type in lower case", [](StockMovement&) {}, "in", "Invalid Document Type."},
        {"negative quantity", [](StockMovement& m) { m.OutQty = -1; }, "OUT", "Invalid Item Quantity."},
        {"branch without a ledger counter", [](StockMovement& m) { m.BranchPrefix = "ZZ"; }, "IN",
         "There is no Stock Movement counter (STM) for company DC, branch ZZ."},
    };
    for (const Case& c : cases) {
        StockMovement m = ledger("DCPEN");
        m.InQty = 1;
        m.DocumentType = c.type;
        // Spoiling comes after the valid values are set, so that each case breaks one thing and
        // nothing overwrites it.
        c.spoil(m);
        EXPECT_FALSE(m.Movement()) << c.name;
        EXPECT_EQ(m.ErrDesc(), c.error) << c.name;
    }
    EXPECT_EQ(count("Stock_Movement"), 0);
    EXPECT_EQ(counter("HO", "STM"), 1001);
}

// One object writes two lines, and the comment, flag and location set once must appear on both,
// while the number is drawn anew for the second.
TEST_P(StockMovementTest, CommentsAreTrimmedAndPropertiesCarryOverToTheNextLine) {
    addItem("DCPEN", "FIFO");
    StockMovement m = ledger("DCPEN");
    m.setStockComments("  first delivery ");
    m.FOC_Flag = true;
    m.LocationID = 2;
    m.LocationName = "Back store";
    ASSERT_TRUE(move(m, "IN", 2, 1, 2));
    ASSERT_TRUE(move(m, "IN", 3, 1, 3));
    const Db::Recordset rows = db().query("SELECT Comments, FOC_Flag, Location_Name, Stock_Movement_No FROM Stock_Movement ORDER BY ID");
    ASSERT_EQ(rows.recordCount(), 2u);
    for (size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(rows.at(r, "Comments").toString(), "first delivery");
        // A true flag is stored as -1, not 1, which matters to any query that compares it.
        EXPECT_EQ(rows.at(r, "FOC_Flag").toInt(), -1);
        EXPECT_EQ(rows.at(r, "Location_Name").toString(), "Back store");
    }
    EXPECT_EQ(rows.at(1, "Stock_Movement_No").toString(), "DCHOSTM1002");
}

// The chain is first shown to pass, closing at 20 for 60 with an average of 3, so that a later
// failure can only come from the figure changed.
TEST_P(StockMovementTest, ReplayCheckFindsAForkedChainAndStockOutOfStep) {
    addItem("DCPEN", "AVEG");
    StockMovement m = ledger("DCPEN");
    ASSERT_TRUE(move(m, "IN", 10, 2, 20));
    ASSERT_TRUE(move(m, "IN", 10, 4, 40));
    EXPECT_TRUE(StockChecks::StockMatchesLedger(db()));
    struct Case {
        const char* spoil;
        const char* undo;
    };
    // The three changes hit different links: an opening that no longer follows the row before, a
    // closing price that is not 60 / 20, and an item amount that differs from the ledger's 60. The
    // price in of 4 picks out the second row.
    for (const Case& c : {Case{"UPDATE Stock_Movement SET Ob_Qty = 0 WHERE In_Price = 4",
                               "UPDATE Stock_Movement SET Ob_Qty = 10 WHERE In_Price = 4"},
                          Case{"UPDATE Stock_Movement SET Cb_Price = 4 WHERE In_Price = 4",
                               "UPDATE Stock_Movement SET Cb_Price = 3 WHERE In_Price = 4"},
                          Case{"UPDATE Item_Master SET Stock_Amount = 59", "UPDATE Item_Master SET Stock_Amount = 60"}}) {
        db().execute(c.spoil);
        EXPECT_FALSE(StockChecks::StockMatchesLedger(db())) << c.spoil;
        // Each change is undone before the next, as a leftover one would make the following case
        // fail the check for the wrong reason.
        db().execute(c.undo);
    }
}

AMB_DATABASE_TEST_SUITE(StockMovementTest);

}  // namespace
