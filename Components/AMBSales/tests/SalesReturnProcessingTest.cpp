// Processing a saved sales return: numbering under the on-line and sync flags, the returned
// quantities on the source lines, the goods back in stock at what their batches take back, the ledger and
// sales log, the credit memo, and refusals that leave every touched table as it was.

#include <gtest/gtest.h>

#include <functional>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/TaxCodes.h"
#include "Components/AMBSales/tests/SalesReturnFixture.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using namespace SalesReturnTesting;

constexpr int kFirstMarch = 59;  // day(59) is 1 March 2026
// Four days after the first batch (59 + 4). The gap gives the batches a clear oldest and newest.
constexpr int kFifthMarch = 63;

// Two batches of DCIT1: 1 March 3 bought and 3 sold, 5 March 30 bought and 25 sold; the stock
// on hand at location 1. Credit memos of tax code DCHOT15 split over authorities of rates 10 and 5.
class SalesReturnProcessingTest : public SalesReturnTest {
protected:
    // The base set-up must run first: it creates DCIT1, which the batches need, and invoice
    // DCHOINV5, which most returns name as their source.
    void SetUpCase() override {
        SalesReturnTest::SetUpCase();
        // Leaves 33 - 28 = 5 units on hand, worth 20.00 at 4.00 each; stock figures in the tests
        // below start from there.
        soldFromTwoBatches("DCIT1");
        // The temporary and the final memo series start at different numbers, 1007 and 1001, so a
        // test can tell which of the two a memo number was drawn from.
        db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 1007 WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = 'CRM'");
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND Document_Prefix = 'CRM'");
        // A tax account of its own: the purchase accrual holds only goods received and not billed.
        LedgerChecks::AddAccount(db(), "DCHOLI21008", "DCHOLI210");
        // The rates add up to the 15 % on the fixture's invoices. Separate accounts let a test
        // read each authority's share on its own.
        addTaxCode("DCHOT15", {{"T10", "VAT 10", 10, "DCHOLI21003"}, {"T5", "VAT 5", 5, "DCHOLI21008"}});
    }

    // 3 bought on 1 March and 30 on 5 March at 4.00 each, 28 of them sold oldest first.
    void soldFromTwoBatches(const std::string& item) {
        // The third argument is the quantity and the fourth the value of the whole lot: 12 for 3
        // and 120 for 30 are both 4.00 a unit.
        receive(item, "HO", 3, 12, kFirstMarch);
        receive(item, "HO", 30, 120, kFifthMarch);
        AMBInventory::ReduceStock sale;
        // 28 sold oldest first takes all 3 of the first batch and 25 of the second. A failed
        // ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(issue(item, "HO", 28, sale)) << sale.ErrDesc();
    }

    // One authority of a tax code: its own rate and the account that its share of the tax is
    // posted to.
    struct Authority {
        const char* code;
        const char* name;
        double rate;
        const char* account;
    };
    // The code as the books hold it: its rate the sum of its authorities'.
    void addTaxCode(const std::string& code, const std::vector<Authority>& authorities) {
        // The code's rate is summed here and not passed in, so the master row cannot disagree with
        // its details: 10 + 5 gives 15, and 1 + 1 + 1 gives 3.
        double rate = 0;
        for (const Authority& a : authorities) rate += a.rate;
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate, "
                     "Tax_Type) VALUES ('DC', 'HO', ?, ?, ?, 'Sales')",
                     {code, "Tax of " + code, rate});
        for (const Authority& a : authorities) {
            // An authority takes two rows: this one holds its account, the next ties it to the
            // code. Tests break them separately, deleting one while the other stays.
            db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, "
                         "AccountNo) VALUES ('DC', 'HO', ?, ?, ?, ?)",
                         {std::string(a.code), std::string(a.name), a.rate, std::string(a.account)});
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES (?, ?, ?, ?)",
                         {code, std::string(a.code), std::string(a.name), a.rate});
        }
    }

    // A return of the lines under the tax code, saved against the source: its figures are what
    // its lines take of their source lines.
    std::string savedTaxed(const std::vector<Line>& lines, const std::string& taxCode = "DCHOT15", double taxRate = 15,
                           const std::string& refNo = "DCHOINV5", const std::string& kind = "INV") {
        // The return holds only a raw pointer to the grid, so the grid must stay alive until the
        // save is done.
        auto g = grid(lines);
        SalesReturn s = salesReturn(g.get(), refNo, kind);
        s.TaxCode = taxCode;
        // The rate is only what the form hands over; the save may store another. A return handed 9
        // % against an invoice taxed at 15 % is stored with 15.
        s.TaxRate = taxRate;
        EXPECT_TRUE(save(s)) << s.ErrDesc();
        return s.SalesRtnNo;
    }
    // An invoice like DCHOINV5 whose line 1 billed its 5 boxes for `amount` less `share` of the
    // invoice's discount.
    void billedAt(const std::string& invoice, double amount, double share) {
        // addInvoice first bills the 5 boxes at 20 * 5 - 3 = 97 with a discount share of 3; the
        // update then replaces both. The foreign amount gets the same figure because the invoice
        // is in dinars at rate 1.
        addInvoice(invoice, {{1, "DCIT1", 5}});
        db().execute("UPDATE Sales_Invoice_Detail SET Sales_Inv_Item_Amount = ?, Sales_Inv_FC_Item_Amount = ?,"
                     " Sales_Inv_Overall_Disc_Amount = ? WHERE Sales_Inv_No = ? AND SL_No = 1",
                     {amount, amount, share, invoice});
    }
    // Sets the flag on every row of the sales preferences, whatever the branch. Tests that expect
    // a memo switch it on before processing.
    void creditMemos(bool on) {
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = ?", {on ? 1 : 0});
    }

    // Units of DCIT1 still counted as sold from the batch of that day; a return lowers this
    // figure.
    double sold(int onDay) { return soldQty("DCIT1", onDay); }
    // Adds up all locations of the item, so it does not show where the goods were put.
    double locationQty(const std::string& item) {
        return figure("SELECT SUM(Location_Qty) FROM LocationStock WHERE Item_Code = ?", {item});
    }
    // Counted in the invoice line's own unit, which is boxes of 12: a return of 24 pieces shows
    // here as 2.
    double returnedOn(int invoiceLine) {
        return figure("SELECT Return_Qty FROM Sales_Invoice_Detail WHERE Sales_Inv_No = 'DCHOINV5' AND SL_No = ?",
                      {invoiceLine});
    }
    // Ordered by line number because the memo test walks the lines in step with its expected
    // figures.
    Db::Recordset memoLines(const std::string& memo) {
        return db().query("SELECT * FROM Voucher_Detail WHERE Voucher_No = ? ORDER BY Sl_No", {memo});
    }
};

TEST_P(SalesReturnProcessingTest, BatchesTakeBackByCostingType) {
    // Each return brings back 2 * 12 = 24 units. FIFO clears the 3 of the first batch and takes 21
    // off the second, leaving 25 - 21 = 4 sold. LIFO takes all 24 off the second, leaving 1, and
    // does not touch the first.
    const struct {
        const char* code;
        const char* costing;
        double firstMarch;
        double fifthMarch;
    } cases[] = {
        {"B1", "FIFO", 0, 4},  // the oldest batch first
        {"B2", "LIFO", 3, 1},  // the newest batch first
    };
    for (const auto& c : cases) {
        const std::string item = std::string("DC") + c.code;
        // Both items are sold as FIFO and get their costing type only afterwards, so each case
        // starts from the same 3 and 25 sold and differs only in how the return is handled.
        addItem(item, "FIFO");
        soldFromTwoBatches(item);
        db().execute("UPDATE Item_Master SET Costing_Type = ? WHERE Item_Code = ?", {std::string(c.costing), item});
        processed(saved({{.code = c.code, .qty = "2"}}, ""));
        EXPECT_EQ(soldQty(item, kFirstMarch), c.firstMarch) << c.costing;
        EXPECT_EQ(soldQty(item, kFifthMarch), c.fifthMarch) << c.costing;
        // 5 on hand plus 24 back is 29, at 4.00 each 116. Both batches cost the same, so the
        // costing type shows in the sold quantities and not in the value.
        EXPECT_EQ(itemFigure(item, "Stock_In_Hand"), 29) << c.costing;
        EXPECT_DOUBLE_EQ(itemFigure(item, "Stock_Amount"), 116) << c.costing;
    }
}

// 30 back where the batches sold 28: the 2 no batch sold go into the last batch at its cost.
TEST_P(SalesReturnProcessingTest, MoreThanTheBatchesSoldComesBackAtTheLastBatchsCost) {
    // 2.5 boxes of 12 are 30 units: 28 bring both batches down to nothing sold, and the other 2
    // still have to enter stock. 5 + 30 = 35 on hand, worth 140.
    processed(saved({{.qty = "2.5"}}, ""));
    EXPECT_EQ(sold(kFirstMarch), 0);
    EXPECT_EQ(sold(kFifthMarch), 0);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 35);
    EXPECT_DOUBLE_EQ(itemFigure("DCIT1", "Stock_Amount"), 140);
}

// Lots of 12 at 1.00 and 12 at 2.00; 2 boxes of 12 delivered (cost 36), 1 box returned at the
// share of that cost the form proposes (18), then 1 box delivered again. The batches that take the
// box back decide its value, so the item ends at nothing and the cost of goods at 36.
TEST_P(SalesReturnProcessingTest, ASoldBoxComesBackAtWhatItsBatchesTakeBackAndSellsOutToNothing) {
    struct Case {
        const char* costing;
        const char* kind;  // the source the return names
        double value;      // what the batches take back
    };
    // The issue of 24 costs 12 * 1.00 + 12 * 2.00 = 36. Taking 12 back gives 12 from the oldest
    // lot, 24 from the newest, and 18 at the average of 1.50. The kind of source must make no
    // difference.
    const Case cases[] = {{"FIFO", "DEL", 12}, {"LIFO", "DEL", 24}, {"AVEG", "DEL", 18},
                          {"FIFO", "CHM", 12}, {"LIFO", "CHM", 24}, {"AVEG", "CHM", 18}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.costing) + " from " + c.kind);
        // A new item for each case keeps the batches of one costing type out of the next.
        const std::string code = "R" + std::to_string(++n);
        const std::string item = "DC" + code;
        addItem(item, c.costing);
        receive(item, "HO", 12, 12, kFirstMarch);
        receive(item, "HO", 12, 24, kFifthMarch);
        AMBInventory::ReduceStock first, again;
        ASSERT_TRUE(issue(item, "HO", 24, first)) << first.ErrDesc();
        // What the first issue took out of stock, kept for the check that issue, return and second
        // issue together still cost 36.
        const double delivered = first.SellingValue;
        EXPECT_DOUBLE_EQ(delivered, 36);

        // The line says 18, which is right only for AVEG. For FIFO and LIFO the processing has to
        // replace it with what the batches give.
        const std::string number =
            processed(saved({{.code = code.c_str(), .qty = "1", .value = "18"}}, std::string("DCHO") + c.kind + "9", c.kind))
                .SalesRtnNo;
        EXPECT_DOUBLE_EQ(figure("SELECT In_Amount FROM Stock_Movement WHERE Document_No = ?", {number}), c.value);
        // Stock movement, inventory account and return line must all carry the same value; if one
        // kept the proposed 18, stock and ledger would drift apart.
        EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE "
                                "Document_No = ? AND Account_No = 'DCHOAS11002'",
                                {number}),
                         c.value);
        EXPECT_DOUBLE_EQ(figure("SELECT Inventory_Value FROM Sales_Return_Detail WHERE Sales_Rtn_No = ?", {number}),
                         c.value);

        ASSERT_TRUE(issue(item, "HO", 12, again)) << again.ErrDesc();
        // FIFO gives 36 - 12 + 12, LIFO 36 - 24 + 24 and AVEG 36 - 18 + 18. The second issue has
        // to take out exactly what the return put in.
        EXPECT_DOUBLE_EQ(delivered - c.value + again.SellingValue, 36);
        EXPECT_DOUBLE_EQ(itemFigure(item, "Stock_In_Hand"), 0);
        // Adding and taking away values in floating point can leave a tiny remainder, so the
        // amount is compared within a tolerance and not exactly.
        EXPECT_NEAR(itemFigure(item, "Stock_Amount"), 0, 1e-9);
        // Sales of a moving average item leave its lots alone.
        if (std::string(c.costing) != "AVEG") {
            EXPECT_DOUBLE_EQ(figure("SELECT SUM(Total_Purchase_Qty - Sold_Qty) FROM Purchase_Log WHERE Item_Code = ?",
                                    {item}),
                             0);
        }
    }
}

TEST_P(SalesReturnProcessingTest, StockComesBackInBaseUnitsAtItsBatchesCostAndServicesOnlyInTheLog) {
    const double stock = itemFigure("DCIT1", "Stock_In_Hand"), value = itemFigure("DCIT1", "Stock_Amount");
    // The counter is read before processing, because the expected numbers are counted from it and
    // the test should not depend on how many the set-up used.
    const char* movementCounter = "SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                                  "Branch_Prefix = 'HO' AND Document_Prefix = 'STM'";
    const auto firstMovement = static_cast<int64_t>(figure(movementCounter, {}));
    // Three kinds of line in one return: 2 boxes of 12 of a stock item, one service, and 3 single
    // pieces of an item that was never received or sold.
    const SalesReturn s = processed(saved({{.code = "IT1", .value = "96"},
                                           {.code = "SV1", .qty = "1", .unitQty = "1", .amount = "40", .value = "0"},
                                           {.code = "MS1", .qty = "3", .unitQty = "1", .amount = "30", .value = "21"}},
                                          ""));
    const std::string number = s.SalesRtnNo;
    EXPECT_EQ(number, "DCHOSRT1001");
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), stock + 24);
    // The 24 units go back into batches bought at 4.00, so the value rises by 96, which is also
    // what the line says.
    EXPECT_DOUBLE_EQ(itemFigure("DCIT1", "Stock_Amount"), value + 96);
    EXPECT_EQ(itemFigure("DCMS1", "Stock_In_Hand"), 3);
    EXPECT_EQ(itemFigure("DCSV1", "Stock_In_Hand"), 0);
    EXPECT_EQ(locationQty("DCIT1"), 24);
    EXPECT_EQ(locationQty("DCMS1"), 3);
    EXPECT_EQ(locationQty("DCSV1"), 0);
    const Db::Recordset in =
        db().query("SELECT * FROM Stock_Movement WHERE Document_No = ? ORDER BY Item_Code", {number});
    // Two movements for three lines: the service has nothing to put back in stock.
    ASSERT_EQ(in.recordCount(), 2u);
    EXPECT_EQ(in["Item_Code"].toString(), "DCIT1");
    EXPECT_EQ(in["Document_Type"].toString(), "IN");
    EXPECT_DOUBLE_EQ(in["In_Qty"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(in["In_Amount"].toDouble(), 96);
    // The price is per base unit and not per box: 96 / 24 = 4.
    EXPECT_DOUBLE_EQ(in["In_Price"].toDouble(), 4);
    // The two stock lines' rows take the series' next two numbers in line order; the service none.
    const Db::Recordset numbers =
        db().query("SELECT Stock_Movement_No, Stock_Movement_Identity FROM Stock_Movement WHERE Document_No = ? "
                   "ORDER BY ID", {number});
    for (size_t r = 0; r < numbers.recordCount(); ++r) {
        EXPECT_EQ(numbers.at(r, 0).toString(), "DCHOSTM" + std::to_string(firstMovement + static_cast<int64_t>(r)));
        EXPECT_EQ(numbers.at(r, 1).toInt64(), firstMovement + static_cast<int64_t>(r));
    }
    EXPECT_EQ(static_cast<int64_t>(figure(movementCounter, {})), firstMovement + 2);
    // DCMS1 was never sold from a batch: its 3 come back at the 21 the line says, in a batch of their own.
    EXPECT_DOUBLE_EQ(itemFigure("DCMS1", "Stock_Amount"), 21);
    // The return acts as the purchase document of this batch, with nothing sold from it yet, so a
    // later sale can draw the 3 pieces from it.
    EXPECT_EQ(count("Purchase_Log WHERE Item_Code = 'DCMS1' AND Total_Purchase_Qty = 3 AND Sold_Qty = 0 AND "
                    "Purchase_Item_Amount = 21 AND Purchase_Document_No = '" + number + "'"),
              1);
    // The service does appear in the sales log, because the log follows what was sold and not what
    // was in stock.
    EXPECT_EQ(count("Sales_Log WHERE Sales_Document_No = '" + number + "'"), 3);
    EXPECT_DOUBLE_EQ(figure("SELECT Sales_Qty FROM Sales_Log WHERE Item_Code = 'DCIT1' AND Sales_Document_No = ?",
                            {number}),
                     24);
    // Two ledger lines for each of the two stock lines, and none for the service.
    EXPECT_EQ(count("General_Ledger WHERE Document_No = '" + number + "'"), 4);
}

// What a line says its goods left at is money: rounded once, a half away. DCMS1's 3 come back at
// 21.125 said, in a batch of their own worth 21.13, and the ledger moves that.
TEST_P(SalesReturnProcessingTest, WhatALineSaysItsGoodsLeftAtIsRoundedOnceAHalfAway) {
    // 21.125 is an exact half in binary. Rounding half to even would store 21.12, so 21.13 shows
    // which rule applied.
    const std::string number =
        processed(saved({{.code = "MS1", .qty = "3", .unitQty = "1", .amount = "30", .value = "21.125"}}, ""))
            .SalesRtnNo;
    EXPECT_DOUBLE_EQ(itemFigure("DCMS1", "Stock_Amount"), 21.13);
    EXPECT_DOUBLE_EQ(figure("SELECT Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = 'DCMS1'"), 21.13);
    // The saved line is brought to the rounded figure too, so item, batch, return line and ledger
    // agree to the cent.
    EXPECT_DOUBLE_EQ(figure("SELECT Inventory_Value FROM Sales_Return_Detail WHERE Sales_Rtn_No = ?", {number}), 21.13);
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Document_No = ?", {number}), 21.13);
}

TEST_P(SalesReturnProcessingTest, EachStockLineMovesItsCostFromTheCostOfGoodsBackIntoInventory) {
    addItem("DCA100", "FIFO");
    // 5 pieces for 12.50 are all sold again, so bringing back 5 restores the whole batch and its
    // whole cost.
    receive("DCA100", "HO", 5, 12.5, kFirstMarch);
    AMBInventory::ReduceStock sale;
    ASSERT_TRUE(issue("DCA100", "HO", 5, sale)) << sale.ErrDesc();
    const std::string number =
        processed(saved({{.code = "A100", .qty = "5", .unitQty = "1", .value = "12.50"}, {.value = "96"}}, ""))
            .SalesRtnNo;
    // Ordering by ledger id gives the order of posting: each line writes its inventory debit and
    // then its cost of goods credit before the next line begins.
    const Db::Recordset gl = db().query("SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {number});
    ASSERT_EQ(gl.recordCount(), 4u);
    const struct {
        const char* account;
        double debit;
        double credit;
    } expected[] = {{"DCHOAS11002", 12.5, 0}, {"DCHOEX51001", 0, 12.5}, {"DCHOAS11002", 96, 0}, {"DCHOEX51001", 0, 96}};
    for (size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(gl.at(r, "Account_No").toString(), expected[r].account) << r;
        EXPECT_DOUBLE_EQ(gl.at(r, "GL_Debit_Amount").toDouble(), expected[r].debit) << r;
        EXPECT_DOUBLE_EQ(gl.at(r, "GL_Credit_Amount").toDouble(), expected[r].credit) << r;
        // The return is in dinars, so the foreign currency columns must repeat the home figures
        // and not stay at 0.
        EXPECT_DOUBLE_EQ(gl.at(r, "FC_GL_Debit_Amount").toDouble(), expected[r].debit) << r;
    }
    // As on invoices, the description names the item without its company prefix: DCA100 becomes
    // A100.
    EXPECT_EQ(gl.at(0, "GL_Description").toString(), "Inventory Account : Item Code - A100");
    EXPECT_EQ(gl.at(1, "GL_Description").toString(), "Cost Of Goods Account : ItemCode - A100");
}

// Numbering a return and posting it are separate steps. Every mode takes a final number and counts
// the goods on the invoice, but the stock movement and the sales log are written only on line or
// under sync.
TEST_P(SalesReturnProcessingTest, TheModesNumberUpdateAndPostAsTheFlagsSay) {
    const struct {
        const char* name;
        bool online;
        bool sync;
        bool posted;
    } modes[] = {{"on line", true, false, true}, {"off line", false, false, false}, {"both", true, true, true}};
    // Runs on across the modes, since all three returns count against the same invoice line.
    double returned = 0;
    for (const auto& m : modes) {
        const std::string temporary = saved({{.qty = "1"}});
        const int64_t next = series("Document_Next_No", "SRT");
        SalesReturn s;
        // The on-line flag lives in the database and the sync flag on the object, so each pass has
        // to set both.
        Testing::SetOnLineFlag(db(), m.online);
        s.SyncFlag = m.sync;
        ASSERT_TRUE(process(s, temporary)) << m.name << s.ErrDesc();
        EXPECT_EQ(s.SalesRtnNo.str(), "DCHOSRT" + std::to_string(next)) << m.name;
        EXPECT_EQ(series("Document_Next_No", "SRT"), next + 1) << m.name;
        const Db::Recordset stored = master(s.SalesRtnNo);
        EXPECT_EQ(stored["Processed_Flag"].toInt(), 1) << m.name;
        // Once processed, a return may no longer be cancelled, even when its posting is still to
        // come.
        EXPECT_EQ(stored["Allow_Cancel_Flag"].toInt(), 0) << m.name;
        // The increment happens inside the check: gtest evaluates the argument once, so the
        // expected count goes 1, 2, 3.
        EXPECT_EQ(returnedOn(1), returned += 1) << m.name;
        EXPECT_EQ(count("Stock_Movement WHERE Document_No = '" + s.SalesRtnNo.str() + "'"), m.posted ? 1 : 0) << m.name;
        EXPECT_EQ(count("Sales_Log WHERE Sales_Document_No = '" + s.SalesRtnNo.str() + "'"), m.posted ? 1 : 0) << m.name;
    }
    // 3 * 12 = 36: the location stock already includes the off-line return, though its movement
    // has not been written yet.
    EXPECT_EQ(locationQty("DCIT1"), 36);

    // Sync posts the return numbered off line under its number, once, and touches its source no more.
    Testing::SetOnLineFlag(db(), false);
    SalesReturn sync;
    sync.SyncFlag = true;
    // 1002 is the number the off-line pass took, second of three starting at 1001. Sync is given
    // this final number, not a temporary one.
    ASSERT_TRUE(process(sync, "DCHOSRT1002")) << sync.ErrDesc();
    EXPECT_EQ(sync.SalesRtnNo.str(), "DCHOSRT1002");
    // The counter stays at 1004, the invoice at 3 boxes and the location at 36. Doing any of these
    // steps again at sync would count the same goods twice.
    EXPECT_EQ(series("Document_Next_No", "SRT"), 1004);
    EXPECT_EQ(returnedOn(1), 3);
    EXPECT_EQ(locationQty("DCIT1"), 36);
    EXPECT_EQ(count("Stock_Movement WHERE Document_No = 'DCHOSRT1002'"), 1);
    SalesReturn again;
    again.SyncFlag = true;
    // With the stock movement written, a second sync finds nothing left to post and is refused.
    EXPECT_FALSE(process(again, "DCHOSRT1002"));
    EXPECT_EQ(again.ErrDesc(), "Already Processed");
}

// Manual number 57 with the counter at 50 moves it to 58, the next free number. Number 58 with the
// counter at 60 leaves it there; setting it back to 59 would hand out numbers again that may be in
// use.
TEST_P(SalesReturnProcessingTest, AManualNumberMovesTheCounterPastItOnlyWhenItIsBehind) {
    const struct {
        int64_t next;
        int64_t after;
    } cases[] = {{50, 58}, {60, 60}};
    for (const auto& c : cases) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix = "
                     "'HO' AND Document_Prefix = 'SRT'",
                     {c.next});
        const std::string temporary = saved({{.qty = "1"}}, "");
        SalesReturn s;
        s.DocFlag = true;
        // Gives 57 in the first case and 58 in the second, so that the second return does not
        // collide with the first.
        s.manualDocIdentity = 57 + (c.next == 60 ? 1 : 0);
        ASSERT_TRUE(process(s, temporary)) << s.ErrDesc();
        EXPECT_EQ(s.SalesRtnNo.str(), "DCHOSRT" + std::to_string(static_cast<int>(s.manualDocIdentity)));
        EXPECT_EQ(series("Document_Next_No", "SRT"), c.after);
    }
}

// A line of 5 boxes, an invoice's or a direct sales invoice's, takes back 2 and then 3 in its own
// unit, never a sixth; a line no longer stored is passed over.
TEST_P(SalesReturnProcessingTest, ReturnedQuantitiesReachTheSourceLineInItsOwnUnitAndNeverExceedIt) {
    // The fixture has no direct sales invoice, so one line of 5 boxes is put in by hand with
    // nothing returned yet.
    db().execute("INSERT INTO Direct_Sales_Invoice_Detail (Dir_Sales_Inv_No, SL_No, Item_Code, Dir_Sales_Inv_Qty, "
                 "Return_Qty) VALUES ('DCHODSI4', 1, 'DCIT1', 5, 0)");
    const struct {
        const char* refNo;
        const char* kind;
        const char* returned;
    } sources[] = {
        {"DCHOINV5", "INV", "SELECT Return_Qty FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? AND SL_No = 1"},
        {"DCHODSI4", "DSI", "SELECT Return_Qty FROM Direct_Sales_Invoice_Detail WHERE Dir_Sales_Inv_No = ? AND SL_No = 1"},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.kind);
        // Reads the count again at each call, through the query of the source being tested.
        const auto returned = [&] { return figure(source.returned, {std::string(source.refNo)}); };
        processed(saved({{.qty = "2"}}, source.refNo, source.kind));
        EXPECT_EQ(returned(), 2);
        processed(saved({{.qty = "3"}}, source.refNo, source.kind));
        EXPECT_EQ(returned(), 5);

        // The sixth box can still be saved; the limit is enforced when the return is processed.
        // That is why the snapshot is taken after the save and before the processing.
        const std::string over = saved({{.qty = "1"}}, source.refNo, source.kind);
        const std::string before = snapshot();
        SalesReturn s;
        EXPECT_FALSE(process(s, over));
        EXPECT_EQ(s.ErrDesc(), "Quantity should not exceed Invoice Quantity.. IT1");
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(returned(), 5);

        processed(saved({{.qty = "1", .sourceLine = "9"}}, source.refNo, source.kind));
        EXPECT_EQ(returned(), 5);
    }
}

// A source kind without its number counts nothing, so it is refused rather than reported done;
// with neither the return names no source and passes.
TEST_P(SalesReturnProcessingTest, ASourceKindWithoutItsNumberIsRefusedAndCountsNothing) {
    // One saved return serves every kind, because each pass is rolled back and it is never
    // processed.
    const std::string number = saved({{.qty = "2"}});
    for (const char* kind : {"INV", "DEL", "DDL", "CHM", ""}) {
        SCOPED_TRACE(kind);
        const std::string before = snapshot();
        SalesReturn s;
        s.AdoConnectionObject = &db();
        s.SalesRtnNo = number;
        // Only the kind is set and RefNo is left blank, which is the mismatch under test.
        // UpdateReturnSource is called directly, so no other step of the processing can be the one
        // that refuses.
        s.RefDocType = kind;
        s.LastUpdate = kSaved;
        Db::Transaction transaction(db());
        if (*kind != 0) {
            EXPECT_FALSE(s.UpdateReturnSource());
            EXPECT_EQ(s.ErrDesc(), "Invalid Reference No");
        } else {
            EXPECT_TRUE(s.UpdateReturnSource()) << s.ErrDesc();
        }
        // The rollback comes before the comparison, so this check also covers the last pass, where
        // the call succeeds.
        transaction.rollback();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(returnedOn(1), 0);
}

// A direct delivery of 1.5 @ 8.40 less 0.63 on the line (11.97), never invoiced, brought back in
// parts: each part takes its share of the line's net by the running total when saved and again
// when processed, whatever it was handed (the whole discount off the first part), and the parts
// add up to the line.
TEST_P(SalesReturnProcessingTest, PartsOfADiscountedDirectDeliveryComeBackAtTheirShareOfIt) {
    db().execute("INSERT INTO Direct_Delivery_Master (Direct_Delivery_No, Customer_Code, Foreign_Currency_Flag, "
                 "Processed_Flag, Cancel_Flag) VALUES ('DCHODDL1', 'DCC001', 0, 1, 0)");
    // 1.5 * 8.40 = 12.60 is stored as the item amount, and the 0.63 stands beside it as the line's
    // share of the overall discount, giving 11.97 net.
    db().execute("INSERT INTO Direct_Delivery_Detail (Direct_Delivery_No, SL_No, Item_Code, Unit_Qty, "
                 "Direct_Delivery_Qty, Direct_Delivery_Dtl_FC_Unit_Price, Direct_Delivery_Dtl_Unit_Price, "
                 "Direct_Delivery_FC_Disc_Amount, Direct_Delivery_Disc_Amount, Direct_Delivery_OverAll_Disc_Amount, "
                 "Direct_Delivery_FC_Item_Amount, Direct_Delivery_Item_Amount, Invoiced_Qty, Return_Qty) VALUES "
                 "('DCHODDL1', 1, 'DCSV1', 1, 1.5, 8.4, 8.4, 0, 0, 0.63, 12.6, 12.6, 0, 0)");
    // The form's figures for a part: what it showed, the discount share it carried.
    const auto returned = [&](const char* qty, const char* shown, double total, double share) {
        // The form takes the full 0.63 off every part: 0.5 * 8.40 - 0.63 = 3.57 and 8.40 - 0.63 =
        // 7.77. Together that is 11.34, which is 0.63 short of the line.
        auto g = grid({{.code = "SV1", .qty = qty, .unitQty = "1", .unit = "Each", .amount = shown, .value = "0",
                        .overall = "0.63", .unitDiscount = "0"}});
        // The fixture's grid prices every row at 25, so row 1 is set to the delivery's 8.40.
        for (int col : {G::FCUnitPrice, G::HomeUnitPrice}) g->setText(1, col, "8.4");
        SalesReturn s = salesReturn(g.get(), "DCHODDL1", "DDL");
        s.SalesRtnSubTotal = s.SalesRtnFCSubTotal = s.SalesRtnTotalAmount = s.SalesRtnFCTotalAmount = total;
        EXPECT_TRUE(save(s)) << s.ErrDesc();
        // The right share is 11.97 * 0.5 / 1.5 = 3.99. It must be stored at the save already,
        // because the customer's document shows it before processing.
        EXPECT_DOUBLE_EQ(lines(s.SalesRtnNo)["Sales_Rtn_Item_Amount"].toDouble(), share) << "saved";
        EXPECT_DOUBLE_EQ(master(s.SalesRtnNo)["Sales_Rtn_Total_Amount"].toDouble(), share) << "saved";
        return processed(s.SalesRtnNo).SalesRtnNo;
    };
    // The order matters: the first part is processed before the second is saved, so the second
    // takes what is left of the running total, 11.97 - 3.99 = 7.98.
    const std::string first = returned("0.5", "3.57", 3.57, 3.99);
    const std::string rest = returned("1", "7.77", 7.77, 7.98);
    for (const auto& [number, amount] : {std::pair{first, 3.99}, std::pair{rest, 7.98}}) {
        SCOPED_TRACE(number);
        EXPECT_DOUBLE_EQ(lines(number)["Sales_Rtn_Item_Amount"].toDouble(), amount);
        EXPECT_DOUBLE_EQ(master(number)["Sales_Rtn_Total_Amount"].toDouble(), amount);
    }
    EXPECT_NEAR(figure("SELECT SUM(Sales_Rtn_Item_Amount) FROM Sales_Return_Detail"), 11.97, 1e-9);
    // The returned quantity reaches the delivery line as 0.5 + 1 = 1.5, the whole of it.
    EXPECT_EQ(figure("SELECT Return_Qty FROM Direct_Delivery_Detail"), 1.5);
}

TEST_P(SalesReturnProcessingTest, RefusalsNameTheirCauseAndChangeNothing) {
    const std::string number = saved({{}});
    // A case either changes the object before the call or spoils the data with its SQL. A null
    // reason means that only some message is required, not a certain text.
    const struct {
        const char* name;
        std::function<void(SalesReturn&)> change;
        const char* setup;
        const char* why;
    } cases[] = {
        {"blank number", [](SalesReturn& s) { s.SalesRtnNo = " "; }, nullptr, "Invalid Sales Return"},
        {"unknown number", [](SalesReturn& s) { s.SalesRtnNo = "DCHOSRTTMP9"; }, nullptr, "Invalid Sales Return"},
        {"no costing type", {}, "UPDATE Item_Master SET Costing_Type = ''", "Invalid Costing Type"},
        {"quantity 0", {}, "UPDATE Sales_Return_Detail SET Sales_Rtn_Qty = 0", "Invalid Quantity : IT1"},
        {"no cost of goods account", {}, "UPDATE Default_Sales_Preferences SET COG_Account_No = NULL", nullptr},
    };
    for (const auto& c : cases) {
        if (c.setup != nullptr) db().execute(c.setup);
        const std::string before = snapshot();
        // The object is filled in by hand because process() sets the number itself, which would
        // overwrite the blank and the unknown one.
        SalesReturn s;
        // The valid number goes in first, so a case without a change of its own runs against the
        // saved return.
        s.SalesRtnNo = number;
        if (c.change) c.change(s);
        Db::Transaction transaction(db());
        s.AdoConnectionObject = &db();
        s.ConnectionString = connectionString();
        s.StockMovementPrefix = "STM";
        s.SalesLogPrefix = "SLG";
        s.LastUpdate = kSaved;
        EXPECT_FALSE(s.Return_Process()) << c.name;
        if (c.why != nullptr) {
            EXPECT_EQ(s.ErrDesc(), c.why) << c.name;
        }
        EXPECT_FALSE(s.ErrDesc().empty()) << c.name;
        transaction.rollback();
        EXPECT_EQ(snapshot(), before) << c.name;
        // Undoes what the cases spoiled in the items and the return lines. The cost of goods
        // account is removed by the last case only and is put back after the loop.
        db().execute("UPDATE Item_Master SET Costing_Type = 'FIFO'");
        db().execute("UPDATE Sales_Return_Detail SET Sales_Rtn_Qty = 2");
    }
    // An empty object shows the order of the checks: the number is looked at first, and only once
    // there is one is the missing connection reported.
    SalesReturn none;
    EXPECT_FALSE(none.Return_Process());
    EXPECT_EQ(none.ErrDesc(), "Invalid Sales Return");
    none.SalesRtnNo = number;
    EXPECT_FALSE(none.Return_Process());
    EXPECT_EQ(none.ErrDesc(), "Invalid Connection Object");

    db().execute("UPDATE Default_Sales_Preferences SET COG_Account_No = 'DCHOEX51001'");
    // The refused attempts used up nothing: the same temporary number still processes and gets
    // 1001, the first of the series.
    processed(number);
    SalesReturn twice;
    EXPECT_FALSE(process(twice, "DCHOSRT1001"));
    EXPECT_EQ(twice.ErrDesc(), "Already Processed");
}

// A box of the five billed returned under each case: the memo credits the customer what the
// return's lines give and splits its tax over the code's authorities to the cent.
TEST_P(SalesReturnProcessingTest, TheCreditMemoCreditsTheCustomerAndSplitsTheTaxToTheCent) {
    // With memos on, processing goes one step further and writes a voucher crediting the customer,
    // with lines for sales, discount and each tax authority.
    creditMemos(true);
    // Three equal authorities cannot share 10.00 evenly, which forces a cent to be left over.
    addTaxCode("DCHOT3", {{"A1", "One", 1, "DCHOLI21003"}, {"A2", "Two", 1, "DCHOLI21008"}, {"A3", "Three", 1, "DCHOLI21004"}});
    // The billed amount covers five boxes and one comes back. In the first case that is 100 less
    // 10, plus 13.50 tax on 90, so 103.50. The memo balances: debits 100 + 9 + 4.50 equal credits
    // 103.50 + 10.
    const struct {
        const char* name;
        const char* invoice;
        double billed, billedShare;  // of the five boxes
        double total;
        const char* taxCode;
        double taxRate;
        std::vector<std::pair<int, double>> debits;  // line, amount; line 1 credits the total
        double discountLine;
    } cases[] = {
        // 100.00 less 10.00, taxed 15 % on 90.00: 9.00 and 4.50.
        {"discount and two authorities", "DCHOINV6", 500, 50, 103.5, "DCHOT15", 15, {{2, 100}, {4, 9}, {5, 4.5}}, 10},
        {"no discount", "DCHOINV7", 500, 0, 115, "DCHOT15", 15, {{2, 100}, {4, 10}, {5, 5}}, 0},
        // 3 % of 333.33 is 10.00, a third to each authority and the cent left to the last.
        {"10.00 over three", "DCHOINV8", 1666.65, 0, 343.33, "DCHOT3", 3, {{2, 333.33}, {4, 3.33}, {5, 3.33}, {6, 3.34}}, 0},
    };
    // The expected numbers of both series are counted along, since each case must use exactly one
    // of each.
    int64_t memoNo = 1001, temporaryNo = 1007;
    for (const auto& c : cases) {
        billedAt(c.invoice, c.billed, c.billedShare);
        // The invoice gets the same tax code and rate as the return, because a return against an
        // invoice is taxed as the invoice was.
        db().execute("UPDATE Sales_Invoice_Master SET TaxCode = ?, Sales_Inv_Tax_Percent = ? WHERE Sales_Inv_No = ?",
                     {std::string(c.taxCode), c.taxRate, std::string(c.invoice)});
        const std::string number = savedTaxed({{.qty = "1", .value = "48"}}, c.taxCode, c.taxRate, c.invoice);
        const SalesReturn s = processed(number);
        // After processing, VoucherNo still holds the temporary number the memo was first saved
        // under; CreditMemoNo() gives the final one.
        EXPECT_EQ(s.VoucherNo, "DCHOCRMTMP" + std::to_string(temporaryNo++)) << c.name;
        const std::string memo = "DCHOCRM" + std::to_string(memoNo++);
        ASSERT_EQ(s.CreditMemoNo(), memo) << c.name;
        Db::Recordset line = memoLines(memo);
        // One customer line, the listed debits, and one more line when there is a discount.
        ASSERT_EQ(line.recordCount(), c.debits.size() + (c.discountLine > 0 ? 2 : 1)) << c.name;
        EXPECT_EQ(line["Voucher_type"].toString(), "Customer");
        EXPECT_DOUBLE_EQ(line["Credit_Amount"].toDouble(), c.total) << c.name;
        line.moveNext();
        for (const auto& [sl, amount] : c.debits) {
            if (sl == 4 && c.discountLine > 0) {
                EXPECT_EQ(line["Sl_No"].toInt(), 3) << c.name;
                EXPECT_DOUBLE_EQ(line["Credit_Amount"].toDouble(), c.discountLine) << c.name;
                line.moveNext();
            }
            EXPECT_EQ(line["Sl_No"].toInt(), sl) << c.name;
            EXPECT_DOUBLE_EQ(line["Debit_Amount"].toDouble(), amount) << c.name;
            line.moveNext();
        }
        // The memo is processed together with the return, so nobody has to post it separately.
        EXPECT_EQ(figure("SELECT process_Flag FROM Voucher_Master WHERE Voucher_No = ?", {memo}), 1) << c.name;
        for (Db::Recordset gl = db().query("SELECT GL_Description FROM General_Ledger WHERE Document_No = ?", {memo});
             !gl.eof(); gl.moveNext())
            EXPECT_TRUE(gl["GL_Description"].toString().starts_with("Credit Memo : ")) << gl["GL_Description"].toString();
    }
    // Three memos take three numbers from each series: 1007 to 1010 and 1001 to 1004. A gap or a
    // repeat would show here.
    EXPECT_EQ(series("Temp_Next_No", "CRM"), 1010);
    EXPECT_EQ(series("Document_Next_No", "CRM"), 1004);
    // The customer owed nothing before, so the credits leave the balance at -561.83.
    EXPECT_NEAR(figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC001'"),
                -(103.5 + 115 + 343.33), 1e-9);

    // A return of goods never invoiced owes the customer nothing.
    const SalesReturn delivery = processed(savedTaxed({{.qty = "1", .value = "48"}}, "DCHOT15", 15, "DCHODEL3", "DEL"));
    EXPECT_EQ(delivery.VoucherNo, "");
    EXPECT_EQ(count("Voucher_Master"), 3);
}

// A return is taxed as its invoice charged it, whatever rate it is handed: a box of the five billed
// for 500.00 less 50.00 under 15 % (10 + 5) gives back 13.50 as 9.00 and 4.50, also once the code
// has lost its 5 %; without a source it takes its code's rate in the books at its save and its
// processing: 3.00 on a box typed at 20.00, as 2.00 and 1.00.
TEST_P(SalesReturnProcessingTest, AReturnIsTaxedAsItsSourceWasOrAtItsCodesRateInTheBooks) {
    creditMemos(true);
    // The fixture's invoice lines are marked taxable themselves. The item is marked as well, for
    // the return that has no invoice line to go by.
    db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCIT1'");
    billedAt("DCHOINV6", 500, 50);
    {
        // The invoice's processing charged each authority its share of 67.50.
        Db::Transaction charging(db());
        // The fixture only inserts the invoice's rows, so its tax is charged here: 15 % of 500 -
        // 50 is 67.50, of which 45.00 goes to the first authority and 22.50 to the second.
        AMBSales::TaxCodes sale;
        sale.AdoDBConnectionObject = &db();
        sale.DocumentNo = "DCHOINV6";
        sale.DocumentDate = Text::DateTime::fromDate(2026, 5, 2);
        sale.CurrencyCode = "BHD";
        sale.CurrencySymbol = "BD";
        sale.TaxCode = "DCHOT15";
        sale.TaxRate = 15;
        sale.TaxAmount = 67.5;
        sale.AmtDig = 2;
        ASSERT_TRUE(sale.ProcessTax()) << sale.ErrDesc();
        // Committed, so that the returns below, each processed in a transaction of its own, find
        // the tax that the invoice was charged.
        charging.commit();
    }
    // One box of five gives back 67.50 / 5 = 13.50, as 9.00 and 4.50. Without a source it is 15 %
    // of 20.00, so 3.00 as 2.00 and 1.00. The 9 % handed over would give 8.10 and 1.80.
    const struct {
        const char* name;
        const char* refNo;
        bool codeLosesItsFive;  // between the save and the processing
        double tax, ten, five;
    } cases[] = {
        {"of the invoice, handed 9 %", "DCHOINV6", false, 13.5, 9, 4.5},
        {"of the invoice, its code changed since", "DCHOINV6", true, 13.5, 9, 4.5},
        {"without a source, handed 9 %", "", false, 3, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number =
            savedTaxed({{.qty = "1", .value = "48"}}, "DCHOT15", 9, c.refNo, *c.refNo != 0 ? "INV" : "");
        // The save already replaces the 9 % with the right rate and stores the tax that follows
        // from it.
        EXPECT_DOUBLE_EQ(master(number)["TaxRate"].toDouble(), 15);
        EXPECT_DOUBLE_EQ(master(number)["TaxAmount"].toDouble(), c.tax);
        // Between save and processing the code loses an authority. The 4.50 can then no longer
        // come from the code and has to come from what the invoice was charged.
        if (c.codeLosesItsFive) db().execute("DELETE FROM TaxCodeDetails WHERE TaxCode = 'DCHOT15' AND TaxAuthorityCode = 'T5'");
        SalesReturn s;
        // The wrong rate is handed over a second time, because processing works the tax out again
        // and must not trust it either.
        s.TaxRate = 9;
        ASSERT_TRUE(process(s, number)) << s.ErrDesc();
        EXPECT_DOUBLE_EQ(master(s.SalesRtnNo)["TaxAmount"].toDouble(), c.tax);
        // Net debit of the memo on one tax account, which takes back what the invoice had credited
        // there.
        const auto debited = [&](const char* account) {
            return figure("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? "
                          "AND Account_No = ?",
                          {s.CreditMemoNo(), std::string(account)});
        };
        EXPECT_DOUBLE_EQ(debited("DCHOLI21003"), c.ten);
        EXPECT_DOUBLE_EQ(debited("DCHOLI21008"), c.five);
        // The next case has no source and relies on the code's full 15 %, so the authority is put
        // back.
        if (c.codeLosesItsFive)
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES ('DCHOT15', 'T5', 'VAT 5', 5)");
    }
}

TEST_P(SalesReturnProcessingTest, AManualMemoNumberIsGivenByTheCallerAndCheckedInTheTransaction) {
    creditMemos(true);
    // With the flag set, the memo number is no longer drawn from the counter but has to come from
    // CreditMemoIdentity.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'CRM'");
    const struct {
        double identity;
        const char* why;  // nullptr: memo DCHOCRM25
    } cases[] = {{25, nullptr}, {25, "Credit Memo No Already Exists "}, {0, "Please Enter Valid Numeric Credit Memo No "},
                 {2.5, "Please Enter Valid Numeric Credit Memo No "}};
    for (const auto& c : cases) {
        // Each case saves a return of its own, since the first one is processed and could not be
        // used again.
        const std::string number = savedTaxed({{.qty = "1", .value = "48"}});
        const std::string before = snapshot();
        SalesReturn s;
        s.CreditMemoIdentity = c.identity;
        const bool done = process(s, number);
        EXPECT_EQ(done, c.why == nullptr) << c.identity;
        if (c.why != nullptr) {
            EXPECT_EQ(s.ErrDesc(), c.why) << c.identity;
            // The memo's refusal undoes the whole return, including its number, its stock and the
            // count on the invoice.
            EXPECT_EQ(snapshot(), before) << c.identity;
        } else {
            // The temporary number is built from the manual one as well, so the temporary counter
            // stays at 1007, as checked after the loop.
            EXPECT_EQ(s.VoucherNo, "DCHOCRMTMP25");
            EXPECT_EQ(s.CreditMemoNo(), "DCHOCRM25");
        }
    }
    EXPECT_EQ(series("Temp_Next_No", "CRM"), 1007);
}

TEST_P(SalesReturnProcessingTest, AFailingMemoLeavesEveryTableAsItWas) {
    creditMemos(true);
    // Each case carries the SQL that breaks the set-up and the SQL that mends it, so one saved
    // return can go through all of them. For the missing counter only some message is required.
    const struct {
        const char* name;
        const char* setup;
        const char* undo;
        const char* why;
    } cases[] = {
        {"authority without account", "UPDATE TaxAuthorities SET AccountNo = '' WHERE Code = 'T5'",
         "UPDATE TaxAuthorities SET AccountNo = 'DCHOLI21008' WHERE Code = 'T5'",
         "Invalid Account Number for Authority -'VAT 5'"},
        {"authority missing", "DELETE FROM TaxAuthorities WHERE Code = 'T5'",
         "INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) VALUES "
         "('DC', 'HO', 'T5', 'VAT 5', 5, 'DCHOLI21008')",
         "Invalid Account Number for Authority -'VAT 5'"},
        {"memo counter missing", "UPDATE Document_Prefix SET Document_Prefix = 'CRX' WHERE Document_Prefix = 'CRM'",
         "UPDATE Document_Prefix SET Document_Prefix = 'CRM' WHERE Document_Prefix = 'CRX'", nullptr},
    };
    const std::string number = savedTaxed({{.qty = "1", .value = "48"}});
    for (const auto& c : cases) {
        db().execute(c.setup);
        // Taken after the set-up has been spoiled, so the comparison shows only what the failed
        // processing left behind.
        const std::string before = snapshot();
        SalesReturn s;
        EXPECT_FALSE(process(s, number)) << c.name;
        if (c.why != nullptr) {
            EXPECT_EQ(s.ErrDesc(), c.why) << c.name;
        }
        EXPECT_FALSE(s.ErrDesc().empty()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        db().execute(c.undo);
    }
    // With everything mended the same return goes through, so the failures neither marked it
    // processed nor lost it.
    processed(number);
}

TEST_P(SalesReturnProcessingTest, TwoUsersProcessingOneReturnNumberAndPostItOnce) {
    // The test needs two transactions open at once that both want to write, which SQLite does not
    // allow.
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    creditMemos(true);
    const std::string temporary = savedTaxed({{.qty = "1", .value = "48"}});
    const auto results = SalesTesting::TwoUsersAtOnce([&] {
        // Each user needs a connection of their own, as two transactions cannot share one. It is
        // declared before the return, so it outlives the object that points to it.
        auto own = connect();
        SalesReturn s;
        return process(s, temporary, own.get());
    });
    // Exactly one of the two succeeds: equal results would mean that both processed the return or
    // that neither did.
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(count("Sales_Return_Master WHERE Processed_Flag = 1"), 1);
    // The loser must not use up a number either, or the series would have a gap: it moves from
    // 1001 to 1002 once.
    EXPECT_EQ(series("Document_Next_No", "SRT"), 1002);
    EXPECT_EQ(count("Voucher_Master"), 1);
    EXPECT_EQ(count("Stock_Movement WHERE Document_No = 'DCHOSRT1001'"), 1);
    // The invoice line counts the box once, although both users set out to return it.
    EXPECT_EQ(returnedOn(1), 1);
}

AMB_DATABASE_TEST_SUITE(SalesReturnProcessingTest);

}  // namespace
