// Stock issue and return by costing type: which batches are taken from or given back to, at what
// cost, and what the item's figures become.

#include <gtest/gtest.h>

#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using AMBInventory::IncreaseStock;
using AMBInventory::ReduceStock;
using StockTesting::StockFixture;

// Checks what an issue or a return does to an item by reading back three places that must agree:
// the figures left on the ReduceStock or IncreaseStock object, the sold quantities in Purchase_Log
// and the item's own totals. A test adds an item with a costing type, receives goods to open
// batches, then issues or gives back and compares. Batch-costed items (FIFO, LIFO) are worked out
// batch by batch, while average items use the value in hand and leave the batches alone. The order
// of receipts matters, since date and order of entry decide which batch is taken first.
class StockIssueTest : public StockFixture {
protected:
    // Batches A (5 at 2, older) and B (3 at 4) in the head office.
    void twoBatches(const std::string& item, const std::string& costing) {
        // The item must exist before it can receive. A receipt is given as quantity, whole amount
        // and day, so 5 for 10 on day 1 costs 2 a unit and 3 for 12 on day 2 costs 4. Together
        // that is 8 in hand worth 22, the figure the tests subtract from.
        addItem(item, costing);
        receive(item, "HO", 5, 10, 1);
        receive(item, "HO", 3, 12, 2);
    }
};

// Seven units need both batches, so the order shows in the value. FIFO takes 5 at 2 and 2 at 4,
// which is 18; LIFO takes 3 at 4 and 4 at 2, which is 20.
TEST_P(StockIssueTest, BatchCostingTakesTheBranchsOpenBatchesInOrder) {
    struct Case {
        const char* costing;
        double value, unitPrice, availQty, remainingQty, soldA, soldB;
    };
    // UnitPrice, AvailQty and RemainingQty describe the last batch visited, not the whole issue.
    // Under FIFO that is B: cost 4, 3 open on arrival, 2 still wanted. Under LIFO it is A: cost 2,
    // 5 open, 4 wanted.
    for (const Case& c : {Case{"FIFO", 18, 4, 3, 2, 5, 2}, Case{"LIFO", 20, 2, 5, 4, 4, 3}}) {
        // An item of its own for each costing keeps the second case from finding batches the first
        // has already drawn on.
        const std::string item = std::string("DC") + c.costing;
        twoBatches(item, c.costing);
        ReduceStock out;
        ASSERT_TRUE(issue(item, "HO", 7, out)) << out.ErrDesc();
        EXPECT_DOUBLE_EQ(out.SellingValue, c.value) << c.costing;
        EXPECT_DOUBLE_EQ(out.UnitPrice, c.unitPrice) << c.costing;
        EXPECT_DOUBLE_EQ(out.AvailQty, c.availQty) << c.costing;
        EXPECT_DOUBLE_EQ(out.RemainingQty, c.remainingQty) << c.costing;
        EXPECT_DOUBLE_EQ(soldQty(item, 1), c.soldA) << c.costing;
        EXPECT_DOUBLE_EQ(soldQty(item, 2), c.soldB) << c.costing;
        EXPECT_DOUBLE_EQ(out.StockInHand, 1);
        EXPECT_DOUBLE_EQ(out.StockAmount, 22 - c.value);
        EXPECT_DOUBLE_EQ(itemFigure(item, "Stock_Amount"), 22 - c.value);
        EXPECT_EQ(out.TotalQty, 0) << "batch costing leaves it";
    }
}

// Both receipts carry day 1, so the date cannot separate them and the order of entry decides: FIFO
// takes the unit that cost 1, LIFO the one that cost 3.
TEST_P(StockIssueTest, BatchesOfOneDateGoByTheirOrderOfEntry) {
    for (const char* costing : {"FIFO", "LIFO"}) {
        const std::string item = std::string("DC") + costing;
        addItem(item, costing);
        receive(item, "HO", 2, 2, 1);  // cost 1
        receive(item, "HO", 2, 6, 1);  // cost 3
        ReduceStock out;
        ASSERT_TRUE(issue(item, "HO", 1, out));
        // The loop variable is a char pointer, so one side is made a std::string to compare the
        // text and not the addresses.
        EXPECT_DOUBLE_EQ(out.SellingValue, costing == std::string("FIFO") ? 1 : 3) << costing;
    }
}

// Issuing exactly the 5 of batch A leaves nothing to take, yet the walk still reaches B. The value
// stays 10, but UnitPrice becomes B's 4 and RemainingQty 0, so UnitPrice times quantity is not the
// value of the issue.
TEST_P(StockIssueTest, IssueEndingAtABatchsEndStillVisitsTheNext) {
    twoBatches("DCPEN", "FIFO");
    // The stamps are cleared after the receipts so that those found afterwards come from the issue
    // alone.
    db().execute("UPDATE Purchase_Log SET Last_Update = NULL");
    ReduceStock out;
    ASSERT_TRUE(issue("DCPEN", "HO", 5, out));
    EXPECT_DOUBLE_EQ(out.SellingValue, 10);
    EXPECT_DOUBLE_EQ(out.UnitPrice, 4);
    EXPECT_DOUBLE_EQ(out.RemainingQty, 0);
    EXPECT_DOUBLE_EQ(soldQty("DCPEN", 2), 0);
    // Two stamped rows show that B is written as well, although its sold quantity stays 0.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Purchase_Log WHERE Last_Update IS NOT NULL").toInt(), 2);
}

// The stock check looks at the whole item, so a branch can issue more than its own batches hold,
// and the cost then has to come from somewhere else.
TEST_P(StockIssueTest, WhatTheBranchsBatchesLackLeavesTheOtherBranchesBatches) {
    // The card counts the company's stock: the branch's batch first, the rest from another branch's
    // at its cost, so the item stays worth its batches.
    addItem("DCPEN", "FIFO");
    receive("DCPEN", "HO", 5, 10, 1);
    receive("DCPEN", "B2", 5, 30, 1);
    ReduceStock part;
    ASSERT_TRUE(issue("DCPEN", "HO", 7, part));
    // The head office gives its 5 at 2, and the missing 2 come from the B2 batch at 6. Of the 40
    // received, 18 is left, which is the 3 units still open in B2 at 6.
    EXPECT_DOUBLE_EQ(part.SellingValue, 10 + 12);
    EXPECT_DOUBLE_EQ(part.RemainingQty, 2);
    // Both batches were received on day 1, so the figure covers the two together: 5 sold from one
    // and 2 from the other.
    EXPECT_DOUBLE_EQ(soldQty("DCPEN", 1), 5 + 2);
    EXPECT_DOUBLE_EQ(itemFigure("DCPEN", "Stock_Amount"), 18);

    // No batch in the branch at all.
    addItem("DCINK", "LIFO");
    receive("DCINK", "HO", 10, 40, 1);
    ReduceStock none;
    ASSERT_TRUE(issue("DCINK", "B2", 3, none));
    EXPECT_DOUBLE_EQ(none.SellingValue, 12);
    EXPECT_DOUBLE_EQ(itemFigure("DCINK", "Stock_Amount"), 28);

    // What comes back to that branch, still without a batch, joins the item's batch at its cost.
    IncreaseStock back;
    // The return is worth 4, the unit cost of the head office batch (40 / 10), and lifts the item
    // from 28 to 32.
    ASSERT_TRUE(giveBack("DCINK", "B2", 1, back)) << back.ErrDesc();
    EXPECT_DOUBLE_EQ(back.StockValue, 4);
    EXPECT_DOUBLE_EQ(itemFigure("DCINK", "Stock_Amount"), 32);
}

// The two receipts come to 60 for 20, so the average is 3 and 4 units leave for 12. Unlike batch
// costing, this path fills TotalQty and does not touch Sold_Qty.
TEST_P(StockIssueTest, AverageCostIsTheValueInHandOverItsQuantity) {
    addItem("DCAV", "AVEG");
    receive("DCAV", "HO", 10, 25, 1);
    receive("DCAV", "HO", 10, 35, 2);  // closes at 3
    ReduceStock out;
    ASSERT_TRUE(issue("DCAV", "HO", 4, out)) << out.ErrDesc();
    EXPECT_DOUBLE_EQ(out.UnitPrice, 3);
    EXPECT_DOUBLE_EQ(out.SellingValue, 12);
    EXPECT_DOUBLE_EQ(out.TotalQty, 4);
    EXPECT_DOUBLE_EQ(soldQty("DCAV", 1), 0) << "no batch changes";

    ReduceStock elsewhere;
    // An average issue needs an earlier ledger row of the item in the same branch. B2 has none, so
    // it is refused even though 16 are in hand, and the message names the item without its company
    // prefix.
    EXPECT_FALSE(issue("DCAV", "B2", 1, elsewhere));
    EXPECT_EQ(elsewhere.ErrDesc(), "No stock entries found in Stock Movement for Item - AV");
    EXPECT_DOUBLE_EQ(itemFigure("DCAV", "Stock_In_Hand"), 16);
}

// 2 bought for 13.53, given out 0.5 at a time: each leaves at its share of the value in hand, not
// at the average the purchase set (6.765), and the last takes what is left. The row, the issue and
// the card carry the value ÷ quantity each leaves behind.
TEST_P(StockIssueTest, EachAverageIssueLeavesAtItsShareOfTheValueInHandTheLastTakingTheRest) {
    addItem("DCAV", "AVEG");
    receive("DCAV", "HO", 2, 13.53, 1);
    // Each value is 0.5 × worth ÷ quantity, rounded to cents. The first is 0.5 × 13.53 / 2 =
    // 3.3825, so 3.38; the third is 0.5 × 6.77 / 1 = 3.385, so 3.39. The last takes the whole
    // 3.38, and the four add up to 13.53 with no cent left behind.
    const struct {
        double value, inHandAfter, worthAfter;
    } issues[] = {{3.38, 1.5, 10.15}, {3.38, 1, 6.77}, {3.39, 0.5, 3.38}, {3.38, 0, 0}};
    // These carry the state before the coming issue, since the unit price expected is worked out
    // from what was in hand before it, not after.
    double worthBefore = 13.53, inHandBefore = 2;
    for (const auto& i : issues) {
        SCOPED_TRACE(i.inHandAfter);
        ReduceStock out;
        ASSERT_TRUE(issue("DCAV", "HO", 0.5, out)) << out.ErrDesc();
        EXPECT_DOUBLE_EQ(out.SellingValue, i.value);
        EXPECT_DOUBLE_EQ(out.UnitPrice, worthBefore / inHandBefore);
        EXPECT_DOUBLE_EQ(itemFigure("DCAV", "Stock_Amount"), i.worthAfter);
        const Db::Recordset row = db().query(
            "SELECT Out_Price, Out_Amount, Cb_Price FROM Stock_Movement WHERE Item_Code = 'DCAV' ORDER BY ID DESC LIMIT 1");
        EXPECT_DOUBLE_EQ(row["Out_Amount"].toDouble(), i.value);
        EXPECT_DOUBLE_EQ(row["Out_Price"].toDouble(), worthBefore / inHandBefore);
        // Nothing left keeps the last average.
        const double average = i.inHandAfter != 0 ? i.worthAfter / i.inHandAfter : worthBefore / inHandBefore;
        // The row and the item must hold the same average. After the last issue there is no
        // quantity to divide by, so both stay at 3.38 / 0.5 = 6.76.
        EXPECT_DOUBLE_EQ(row["Cb_Price"].toDouble(), average);
        EXPECT_DOUBLE_EQ(itemFigure("DCAV", "Average_Cost"), average);
        worthBefore = i.worthAfter;
        inHandBefore = i.inHandAfter;
    }
}

// The average's binary noise never decides a half, and a half rounds away: 11 for 72.82, 1.25 out
// is 8.275; 16 for 58.40, 2.5 out is 9.125.
TEST_P(StockIssueTest, AnAverageIssueRoundsTheExactProduct) {
    struct Case {
        double qty, amount, out, value;
    };
    // The first and last cases land exactly on half a cent and must go up. The middle two do not:
    // 10 / 3 gives 3.33, and 0.5 × 10.5 / 4 = 1.3125 gives 1.31.
    const Case cases[] = {{11, 72.82, 1.25, 8.28}, {3, 10, 1, 3.33}, {4, 10.5, 0.5, 1.31}, {16, 58.4, 2.5, 9.13}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string item = "DCAR" + std::to_string(++n);
        SCOPED_TRACE(item);
        addItem(item, "AVEG");
        receive(item, "HO", c.qty, c.amount, 1);
        ReduceStock out;
        ASSERT_TRUE(issue(item, "HO", c.out, out)) << out.ErrDesc();
        EXPECT_DOUBLE_EQ(out.SellingValue, c.value);
    }
}

// Goods in hand that no lot holds leave at the last lot's cost, rounded as the books round: 1.5 at
// 0.83 is 1.245, which doubles hold as 1.24499...
TEST_P(StockIssueTest, WhatNoLotCoversLeavesAtTheLastLotsCostRoundedAsTheBooksRound) {
    addItem("DCNUT", "FIFO");
    receive("DCNUT", "HO", 1, 0.83, 1);
    AMBInventory::StockMovement m = ledger("DCNUT");
    // This movement adds 1.5 to the stock without opening a batch, so 2.5 are in hand while the
    // only lot holds 1. Its amount is 1.245 already rounded to 1.25, making the item worth 2.08.
    ASSERT_TRUE(move(m, "IN", 1.5, 0.83, 1.25)) << m.ErrDesc();
    ReduceStock out;
    ASSERT_TRUE(issue("DCNUT", "HO", 2.5, out)) << out.ErrDesc();
    // The lot gives 0.83 and the uncovered 1.5 give 1.25. Rounding that part down to 1.24 would
    // leave a cent on an item with nothing in hand.
    EXPECT_DOUBLE_EQ(out.SellingValue, 2.08);
    EXPECT_DOUBLE_EQ(itemFigure("DCNUT", "Stock_Amount"), 0);
}

// SellingValue runs on over both calls: 2 at 2 is 4, then 3 at 2 and 1 at 4 are 10. The item must
// fall by 14 in all; taking the running total at the second call would remove 4 + 14.
TEST_P(StockIssueTest, ReusedObjectAddsUpButTakesEachCostOnce) {
    twoBatches("DCPEN", "FIFO");
    ReduceStock out;
    ASSERT_TRUE(issue("DCPEN", "HO", 2, out));
    ASSERT_TRUE(issue("DCPEN", "HO", 4, out));
    EXPECT_DOUBLE_EQ(out.SellingValue, 4 + 10);
    EXPECT_DOUBLE_EQ(itemFigure("DCPEN", "Stock_Amount"), 22 - 14);
}

// In doubles 0.7 - 0.4 comes out just below 0.3, so an unrounded remainder would make the second
// issue look short of stock.
TEST_P(StockIssueTest, QuantitiesAreComparedAndStoredToTheCompanysDigits) {
    for (const char* costing : {"FIFO", "AVEG"}) {
        SCOPED_TRACE(costing);
        const std::string item = std::string("DCQ") + costing;
        addItem(item, costing);
        receive(item, "HO", 0.7, 7, 1);
        ReduceStock first;
        ASSERT_TRUE(issue(item, "HO", 0.4, first)) << first.ErrDesc();
        // An exact comparison on purpose: a tolerant one would accept the very noise that rounding
        // has to remove.
        EXPECT_EQ(itemFigure(item, "Stock_In_Hand"), 0.3);
        ReduceStock rest;
        ASSERT_TRUE(issue(item, "HO", 0.3, rest)) << rest.ErrDesc();
        EXPECT_EQ(rest.StockInHand, 0);
        EXPECT_EQ(itemFigure(item, "Stock_In_Hand"), 0);
        EXPECT_EQ(db().scalar("SELECT Cb_Qty FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1", {item})
                      .toDouble(),
                  0);
        ReduceStock more;
        EXPECT_FALSE(issue(item, "HO", 0.001, more));
        EXPECT_EQ(more.ErrDesc(), "Unable to Process ! \rAvailable Stock for this Item [ " + item.substr(2) + " ] is : 0");
    }
}

TEST_P(StockIssueTest, RefusalsChangeNothing) {
    addItem("DC0042", "FIFO");
    receive("DC0042", "HO", 4, 8, 1);
    addItem("DCNOTYPE", "");
    struct Case {
        const char* name;
        std::string item;
        double qty;
        bool connected;
        const char* error;
    };
    // The item without a costing type has no stock either, so its message also shows that the type
    // is checked before the quantity in hand. An unknown item gets the same message as one without
    // a type.
    const Case cases[] = {
        {"short of stock", "DC0042", 5, true, "Unable to Process ! \rAvailable Stock for this Item [ 0042 ] is : 4"},
        {"no costing type", "DCNOTYPE", 1, true, "Invalid Costing Type"},
        {"unknown item", "DCNONE", 1, true, "Invalid Costing Type"},
        {"no item", "", 1, true, "Invalid Item Code."},
        {"negative quantity", "DC0042", -1, true, "Invalid Item Quantity."},
        {"no connection", "DC0042", 1, false, "Invalid Connection Object"},
    };
    for (const Case& c : cases) {
        ReduceStock out;
        out.ItemCode = c.item;
        out.BranchPrefix = "HO";
        // The fields are set by hand here because the connection itself is one of the things left
        // out.
        out.AdoConnectionObject = c.connected ? &db() : nullptr;
        EXPECT_FALSE(out.ReduceStockInHand(c.qty)) << c.name;
        EXPECT_EQ(out.ErrDesc(), c.error) << c.name;
    }
    EXPECT_DOUBLE_EQ(itemFigure("DC0042", "Stock_In_Hand"), 4);
    EXPECT_DOUBLE_EQ(soldQty("DC0042", 1), 0);
}

TEST_P(StockIssueTest, ItemsOutsideTheCostingRulesPassThroughAndLetterCaseIsIgnored) {
    addItem("DCSERVICE", "FIFO", 2);
    ReduceStock service;
    // An item of type 2 succeeds with nothing in stock, costs 0 and keeps its figures as they
    // were.
    ASSERT_TRUE(issue("DCSERVICE", "HO", 3, service));
    EXPECT_EQ(service.ItemType, 2);
    EXPECT_EQ(service.SellingValue, 0);
    EXPECT_DOUBLE_EQ(itemFigure("DCSERVICE", "Stock_In_Hand"), 0);

    // A costing type in another letter case is costed as its return takes it back: by its lots.
    addItem("DCLOWER", "fifo");
    receive("DCLOWER", "HO", 4, 8, 1);
    ReduceStock lower;
    ASSERT_TRUE(issue("DCLOWER", "HO", 4, lower));
    EXPECT_EQ(lower.SellingValue, 8);
    EXPECT_DOUBLE_EQ(itemFigure("DCLOWER", "Stock_In_Hand"), 0);
    EXPECT_DOUBLE_EQ(itemFigure("DCLOWER", "Stock_Amount"), 0);
}

// A return walks the batches in the same order as an issue, not backwards. Six units under FIFO
// refill A with 5 at 2 and B with 1 at 4, which is 14; under LIFO they refill B with 3 at 4 and A
// with 3 at 2, which is 18.
TEST_P(StockIssueTest, ReturnGivesBackToTheBranchsSoldBatches) {
    struct Case {
        const char* code;
        const char* costing;
        double value, soldA, soldB;
    };
    for (const Case& c : {Case{"DCF", "FIFO", 14, 0, 2}, Case{"DCL", "LIFO", 18, 2, 0}, Case{"DCLOW", "fifo", 14, 0, 2}}) {
        twoBatches(c.code, c.costing);
        // Batches and ledger are brought to sold out separately: this marks the lots as used up,
        // and the OUT of 8 for 22 below takes the item to 0, so the 6 found at the end come from
        // the return alone.
        db().execute("UPDATE Purchase_Log SET Sold_Qty = Total_Purchase_Qty WHERE Item_Code = ?", {c.code});
        AMBInventory::StockMovement out = ledger(c.code);
        ASSERT_TRUE(move(out, "OUT", 8, 2.75, 22));
        IncreaseStock back;
        ASSERT_TRUE(giveBack(c.code, "HO", 6, back)) << back.ErrDesc();
        EXPECT_DOUBLE_EQ(back.StockValue, c.value) << c.code;
        EXPECT_DOUBLE_EQ(soldQty(c.code, 1), c.soldA) << c.code;
        EXPECT_DOUBLE_EQ(soldQty(c.code, 2), c.soldB) << c.code;
        EXPECT_DOUBLE_EQ(itemFigure(c.code, "Stock_In_Hand"), 6) << c.code;
    }
}

TEST_P(StockIssueTest, ReturnBeyondWhatWasSoldAndOtherBranches) {
    addItem("DCPEN", "FIFO");
    receive("DCPEN", "HO", 5, 10, 1);
    receive("DCPEN", "B2", 5, 30, 1);
    ReduceStock head, branch;
    ASSERT_TRUE(issue("DCPEN", "HO", 2, head));
    ASSERT_TRUE(issue("DCPEN", "B2", 2, branch));
    // Only the branch's batch takes back; the rest comes back at its cost.
    IncreaseStock back;
    ASSERT_TRUE(giveBack("DCPEN", "B2", 3, back));
    // Two units undo what B2 sold and the third comes in at the same batch's cost, so the value is
    // 3 × 6. The head office batch keeps its 2 sold.
    EXPECT_DOUBLE_EQ(back.StockValue, 18);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Branch_Prefix = 'HO'").toDouble(), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Sold_Qty FROM Purchase_Log WHERE Branch_Prefix = 'B2'").toDouble(), 0);

    // Nothing sold at all in the branch: at the item's average before.
    addItem("DCAV", "AVEG");
    receive("DCAV", "HO", 4, 10, 1);
    IncreaseStock average;
    ASSERT_TRUE(giveBack("DCAV", "HO", 2, average));
    // Four in hand for 10 average 2.5, so 2 returned are worth 5.
    EXPECT_DOUBLE_EQ(average.StockValue, 5);
}

TEST_P(StockIssueTest, ReturnRefusalsAndPassThrough) {
    addItem("DCNOTYPE", "");
    addItem("DCSERVICE", "FIFO", 2);
    IncreaseStock back;
    back.AdoConnectionObject = &db();
    // The same object is used throughout, so each refusal must replace the error before it. The
    // missing branch is reported ahead of the missing costing type.
    EXPECT_FALSE(back.Increase("DCNOTYPE", 1));
    EXPECT_EQ(back.ErrDesc(), "Invalid Branch Prefix.");
    back.BranchPrefix = "HO";
    EXPECT_FALSE(back.Increase("DCNOTYPE", 1));
    EXPECT_EQ(back.ErrDesc(), "Invalid Costing Type for this Item - DCNOTYPE");
    EXPECT_FALSE(back.Increase("DCNONE", 1));
    EXPECT_EQ(back.ErrDesc(), "Invalid Costing Type for this Item - DCNONE");
    EXPECT_TRUE(back.Increase("DCSERVICE", 4));
    EXPECT_DOUBLE_EQ(itemFigure("DCSERVICE", "Stock_In_Hand"), 0);
    EXPECT_EQ(back.StockValue, 0);
}

AMB_DATABASE_TEST_SUITE(StockIssueTest);

}  // namespace
