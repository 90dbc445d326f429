/*
 * Saves goods received notes, processes them and checks what processing leaves in the ledger, the
 * stock tables, the purchase log, the order and the number counters. The shared set-up makes order
 * lines but no items, so each test first adds items with the costing type and stock it needs, then
 * goes through saved() and processed() and queries by the final number. In the ledger checks a
 * debit is positive and a credit negative. Refusals are judged by comparing a snapshot of the
 * figures from before with one taken after the uncommitted transaction has ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBPurchase/tests/GRNFixture.h"

namespace {

using AMBPurchase::GRN;
using PurchaseTesting::ReceiptLine;

// The same account as ReceiptLine's default, so a line that names no other is debited here.
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kAccrual = "DCHOLI21002";
// Credited in place of the accrual when a line is free of charge.
constexpr const char* kFreeGoods = "DCHOEX51004";
constexpr const char* kInvalidTemporary = "Error while Processing, Invalid Temporary Goods Receive No.";

class GRNProcessingTest : public PurchaseTesting::GRNTest {
protected:
    void SetUpCase() override {
        GRNTest::SetUpCase();
        addOrderLine(kOrder, 1, 240, 2);  // 120 a box of 12
        inBoxes(1);
        addOrderLine(kOrder, 2, 100, 10, 0, "LPO", "DCI2");
        // A last price of 1 matches none of the prices worked out in the tests, so an update of it
        // shows.
        db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', 'DCI1', 1)");
    }
    // The order line is ordered in boxes of 12, as its receipts take it.
    void inBoxes(int orderLine) {
        // addOrderLine writes no unit quantity, so it is set here, in agreement with the unitQty
        // of 12 in boxes().
        db().execute("UPDATE LPO_Detail SET Unit_Qty = 12 WHERE LPO_No = ? AND SL_No = ?", {std::string(kOrder), orderLine});
    }
    // The Part's line: 2 boxes of 12 for 240, less an order discount share of 24.
    static ReceiptLine boxes() { return {.ordered = 2, .received = 2, .unitQty = 12, .unit = "Box", .share = 24}; }

    double item(const std::string& column, const std::string& code = "DCI1") {
        // The column name is joined into the statement and has to be a fixed text from the test;
        // the item code is bound.
        return number("SELECT " + column + " FROM Item_Master WHERE Item_Code = ?", {code});
    }
    // Counted in the order's unit: a receipt of 2 boxes of 12 adds 2 here, not 24.
    double received(int line = 1) {
        return number("SELECT Received_Qty FROM LPO_Detail WHERE LPO_No = ? AND SL_No = ?", {kOrder, line});
    }
    // Rows of every table processing writes, the counters and the item's figures.
    std::vector<double> snapshot() {
        // The figures go in by a fixed order, so two snapshots can be compared as whole vectors.
        // Exact equality works for the doubles because unchanged rows give the same values again.
        std::vector<double> figures;
        for (const char* table : {"General_Ledger", "Stock_Movement", "Purchase_Log", "LocationStock", "Goods_Receive_Master"})
            figures.push_back(static_cast<double>(count(table)));
        for (const char* prefix : {"GRN", "STM", "PLG"}) figures.push_back(static_cast<double>(nextNumber(prefix)));
        // item() falls back to DCI1, so these figures follow that item; other items show up
        // through the row counts above.
        for (const char* column : {"Stock_In_Hand", "Stock_Amount", "Average_Cost", "Landed_Cost", "Purchase_Order_Qty"})
            figures.push_back(item(column));
        figures.push_back(received());
        // SUM over no rows is null, which COALESCE turns into 0.
        figures.push_back(number("SELECT COALESCE(SUM(Account_Balance), 0) FROM Chart_Of_Accounts"));
        // Relies on a single vendor item row, the one from the set-up.
        figures.push_back(number("SELECT Last_Purchase_Price FROM Vendor_Items"));
        return figures;
    }
};

TEST_P(GRNProcessingTest, TheGoodsComeIntoStockAtOneNetAmountForEveryCostingType) {
    int orderLine = 10;
    for (const std::string costing : {"FIFO", "LIFO", "AVEG"}) {
        SCOPED_TRACE(costing);
        const std::string code = "DC" + costing;
        // 100 units worth 1000 give an average of 10. The three costing types start from the same
        // figures and have to end on the same ones.
        addItem(code, costing, 0, 100, 1000);
        addOrderLine(kOrder, ++orderLine, 240, 2, 0, "LPO", code);
        inBoxes(orderLine);
        db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', ?, 1)",
                     {code});
        // The counter starts at 52, 53 and 54 in turn, so the expected final number differs from
        // round to round.
        setNextNumber("GRN", 41 + orderLine);
        ReceiptLine line = boxes();
        // The line keeps a plain pointer into costing, which lives until the end of this round.
        line.item = costing.c_str();
        line.orderLine = orderLine;
        const std::string note = processed(saved({line}));
        ASSERT_EQ(note, "DCHOGRN" + std::to_string(41 + orderLine));
        EXPECT_EQ(nextNumber("GRN"), 42 + orderLine);
        // Hides the member of the same name in order to fix the item code, which is why the body
        // has to go through this->.
        auto item = [&](const char* column) { return this->item(column, code); };

        // 2 boxes of 12 are 24 stock units, all at the line's location 1.
        EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Item_Code = ? AND Inv_Location_Code = 1 "
                                "AND Branch_Prefix = 'HO'",
                                {code}),
                         24);
        const Db::Recordset in = row("SELECT * FROM Stock_Movement WHERE Document_No = ?", {note});
        ASSERT_EQ(in.recordCount(), 1u);
        EXPECT_EQ(in["Document_Type"].toString(), "IN");
        EXPECT_DOUBLE_EQ(in["In_Qty"].toDouble(), 24);
        // 240 for the two boxes less the discount share of 24 is 216, or 9 for each of the 24
        // units.
        EXPECT_DOUBLE_EQ(in["In_Amount"].toDouble(), 216);
        EXPECT_DOUBLE_EQ(in["In_Price"].toDouble(), 9);
        EXPECT_EQ(in["Location_ID"].toInt(), 1);
        EXPECT_EQ(in["Location_Name"].toString(), "Location1");
        EXPECT_DOUBLE_EQ(item("Stock_In_Hand"), 124);
        EXPECT_DOUBLE_EQ(item("Stock_Amount"), 1216);
        // 1000 + 216 over 100 + 24 units is about 9.81. The figures from before move to the Prv_
        // columns: the average of 10 from the opening stock and the landed cost of 7 from addItem.
        EXPECT_DOUBLE_EQ(item("Average_Cost"), 1216.0 / 124);
        EXPECT_DOUBLE_EQ(item("Prv_Average_Cost"), 10);
        EXPECT_DOUBLE_EQ(item("Landed_Cost"), 9);
        EXPECT_DOUBLE_EQ(item("Prv_Landed_Cost"), 7);
        // The item's quantity on order falls in stock units, by 24, although the order line counts
        // 2 boxes.
        EXPECT_DOUBLE_EQ(item("Purchase_Order_Qty"), 100 - 24);
        const Db::Recordset batch = row("SELECT * FROM Purchase_Log WHERE Purchase_Document_No = ?", {note});
        ASSERT_EQ(batch.recordCount(), 1u);
        // The log holds both units: 2 boxes at 216 / 2 = 108 each, and 24 stock units in all.
        EXPECT_DOUBLE_EQ(batch["Purchase_Qty"].toDouble(), 2);
        EXPECT_DOUBLE_EQ(batch["Total_Purchase_Qty"].toDouble(), 24);
        EXPECT_DOUBLE_EQ(batch["Purchase_Item_Amount"].toDouble(), 216);
        EXPECT_DOUBLE_EQ(batch["Purchase_Unit_Price"].toDouble(), 108);
        // The lot names the receipt's line it came on, which a return of that line gives back first.
        EXPECT_EQ(batch["Purchase_Document_SL_No"].toInt64(),
                  row("SELECT SL_No FROM Goods_Receive_Detail WHERE GRN_No = ?", {note})["SL_No"].toInt64());
        EXPECT_DOUBLE_EQ(received(orderLine), 2);
        // The vendor's last price is kept for one stock unit, 216 / 24 = 9, and replaces the 1
        // inserted above.
        EXPECT_DOUBLE_EQ(number("SELECT Last_Purchase_Price FROM Vendor_Items WHERE Item_Code = ?", {code}), 9);
        EXPECT_DOUBLE_EQ(posted(note, kInventory), 216);
        EXPECT_DOUBLE_EQ(posted(note, kAccrual), -216);
        // One debit and one credit. The discount share has no entry of its own, since both sides
        // carry the net 216.
        EXPECT_EQ(count("General_Ledger", "Document_No = ?", {note}), 2);
        EXPECT_EQ(count("General_Ledger", "Document_No = ? AND GL_Description = ?", {note, "Purchase Accrual : Item Code - " + costing}), 1);
        EXPECT_EQ(count("General_Ledger", "Document_No = ? AND GL_Description = ?", {note, "Inventory Account : Item Code - " + costing}), 1);
        // GRN_Identity is the bare number at the end of the final document number.
        EXPECT_EQ(count("Goods_Receive_Master", "GRN_No = ? AND Processed_Flag = 1 AND GRN_Identity = ?", {note, 41 + orderLine}), 1);
        // The detail row has followed the master from the temporary to the final number.
        EXPECT_EQ(count("Goods_Receive_Detail", "GRN_No = ?", {note}), 1);
        EXPECT_EQ(count("LPO_Master", "LPO_No = ? AND Processed_Flag = 1", {kOrder}), 1);
    }
}

TEST_P(GRNProcessingTest, ATaxableLineCreditsItsOwnTaxWhichTheSplitDebits) {
    addItem("DCI1", "AVEG", 0, 100, 1000);
    addItem("DCI2", "FIFO");
    ReceiptLine taxable = boxes();
    taxable.taxType = "Taxable";
    taxable.taxRate = 5;
    const ReceiptLine free{.item = "I2", .received = 4, .orderLine = 2, .taxType = "Taxable", .taxRate = 5, .free = true};
    std::string errDesc;
    // The 999 must have no effect, because the tax is worked from the lines.
    const std::string note = processed(saved({taxable, free}), errDesc, [](GRN& n) { n.TaxAmount = 999; });
    ASSERT_FALSE(note.empty()) << errDesc;
    // The net 216 and 5 % of it, 10.80. The free line is not owed to the vendor and stays out of
    // this account.
    EXPECT_DOUBLE_EQ(posted(note, kAccrual), -226.80);
    EXPECT_DOUBLE_EQ(posted(note, kFreeGoods), -42);  // 40 and its 2.00 of tax
    // 216 and 40: free goods enter at their order value too, and the tax is kept out of the
    // inventory account.
    EXPECT_DOUBLE_EQ(posted(note, kInventory), 256);
    EXPECT_DOUBLE_EQ(posted(note, "DCHOLI21006"), 7.68);  // 12.80 split 3 : 2
    EXPECT_DOUBLE_EQ(posted(note, "DCHOLI21007"), 5.12);
    // One entry for each of the code's two authorities, covering the tax of both lines together.
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND GL_Description = 'Purchase Tax for 1001 Dated 05/03/2024'",
                    {note}),
              2);
    // The debits 256 + 7.68 + 5.12 and the credits 226.80 + 42 both come to 268.80.
    EXPECT_TRUE(balanced(note));
}

// Two notes saved side by side each take 1 of 2 of a taxable line worth 2.50 and of an exempted one
// carrying 0.25 of the order's discount; the one processed last was saved first. Each line's part
// is worked by the running total as the notes are processed: the first processed takes 1.25 and
// 0.13 (0.125 away from zero), the last the rest; each note's line is taxed 0.13 (1.25 at 10 %),
// stored, credited and split as it stands.
TEST_P(GRNProcessingTest, NotesSavedSideBySideTakeTheirPartsInTheOrderTheyAreProcessedHalvesAwayFromZero) {
    addItem("DCI3", "FIFO");
    addItem("DCI4", "FIFO");
    // 2 units for 2.50 make 1.25 a unit, and 10 % of that is 0.125, exactly half a cent over 0.12.
    addOrderLine(kOrder, 3, 2.50, 2, 0, "LPO", "DCI3");
    addOrderLine(kOrder, 4, 2.50, 2, 0, "LPO", "DCI4");
    // The order line holds the whole discount of 0.25, from which each note's part is worked;
    // addOrderLine leaves these columns out.
    db().execute("UPDATE LPO_Detail SET LPO_Overall_Disc = 0.25, LPO_Overall_FC_Disc = 0.25 WHERE LPO_No = ? AND SL_No = 4",
                 {std::string(kOrder)});
    // Each note receives 1 of 2, yet its grid carries the order line's full share of 0.25.
    // Processing brings it down to the part that belongs to the quantity received.
    const std::vector<ReceiptLine> half = {
        {.item = "I3", .ordered = 2, .received = 1, .orderLine = 3, .taxType = "Taxable", .taxRate = 10},
        {.item = "I4", .ordered = 2, .received = 1, .orderLine = 4, .share = 0.25}};
    addTaxCode("DCHOT10", {{"DCHOA1", 6}, {"DCHOA2", 4}});
    const auto atTen = [](GRN& n) { n.TaxCode = "DCHOT10"; };
    // Both notes are saved before either is processed, so at saving neither can know which part
    // the other will take.
    const std::string savedFirst = saved(half);
    const std::string savedLast = saved(half);
    std::string errDesc;
    // The note saved last goes first, so the parts follow the order of processing and not that of
    // saving.
    const std::string processedFirst = processed(savedLast, errDesc, atTen);
    ASSERT_FALSE(processedFirst.empty()) << errDesc;
    const std::string processedLast = processed(savedFirst, errDesc, atTen);
    ASSERT_FALSE(processedLast.empty()) << errDesc;

    struct Expected {
        // Refers to the two strings above, which outlive the loop.
        const std::string& note;
        double share, accrual, inventory;
    };
    // First note: 1.25 and 0.13 of tax are 1.38, and 1.25 less 0.13 of discount is 1.12, so the
    // accrual is 2.50 and the inventory 1.25 + 1.12 = 2.37. The last note has 0.25 - 0.13 = 0.12
    // of discount left, so its second line is 1.13, the accrual 2.51 and the inventory 2.38.
    for (const Expected& e : {Expected{processedFirst, 0.13, -2.50, 2.37}, Expected{processedLast, 0.12, -2.51, 2.38}}) {
        SCOPED_TRACE(e.note);
        EXPECT_DOUBLE_EQ(number("SELECT PO_Overall_FC_Disc FROM Goods_Receive_Detail WHERE GRN_No = ? AND POD_SL_NO = 4",
                                {e.note}),
                         e.share);
        const Db::Recordset m = row("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {e.note});
        // Both lines at 1.25 before the discount. The total checked below is net of the discount
        // but does not include the tax.
        EXPECT_DOUBLE_EQ(m["GRN_SubTotal"].toDouble(), 2.50);
        EXPECT_DOUBLE_EQ(m["GRN_Discount_Amount"].toDouble(), e.share);
        EXPECT_DOUBLE_EQ(m["GRN_Total_Amount"].toDouble(), 2.50 - e.share);
        EXPECT_DOUBLE_EQ(posted(e.note, kAccrual), e.accrual);  // 1.25 and its 0.13, and the net
        EXPECT_DOUBLE_EQ(posted(e.note, kInventory), e.inventory);
        // Checked as a sum, because the two authorities' parts together have to give back the 0.13
        // that was credited. The small tolerance takes up the binary addition.
        EXPECT_NEAR(posted(e.note, "DCHOLI21006") + posted(e.note, "DCHOLI21007"), 0.13, 1e-9);
        EXPECT_TRUE(balanced(e.note));
    }
}

// Two lines of 1.01 at a rate of 1.5 are 1.52 at home each: the note's home sub total is what its
// lines carry into stock and the ledger, 3.04, not 2.02 at the rate.
TEST_P(GRNProcessingTest, AForeignNotesHomeTotalsAreWhatItsLinesPost) {
    addItem("DCI3", "FIFO");
    addItem("DCI4", "FIFO");
    addOrderLine(kOrder, 3, 1.01, 1, 0, "LPO", "DCI3");
    addOrderLine(kOrder, 4, 1.01, 1, 0, "LPO", "DCI4");
    std::string errDesc;
    const std::string temporary = saved({{.item = "I3", .ordered = 1, .received = 1, .orderLine = 3},
                                         {.item = "I4", .ordered = 1, .received = 1, .orderLine = 4}},
                                        errDesc, [](GRN& n) {
                                            // The flag and the rate are given at saving. The call
                                            // to processed() below sets neither, so processing has
                                            // to work with what the saved note holds.
                                            n.ForeignCurrencyFlag = true;
                                            n.ExchangeRate = 1.5;
                                        });
    ASSERT_FALSE(temporary.empty()) << errDesc;
    const std::string note = processed(temporary, errDesc);
    ASSERT_FALSE(note.empty()) << errDesc;
    const Db::Recordset m = row("SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?", {note});
    EXPECT_DOUBLE_EQ(m["GRN_FC_SubTotal"].toDouble(), 2.02);
    // 1.01 x 1.5 = 1.515 becomes 1.52 on each line. Converting the foreign sub total instead would
    // give 2.02 x 1.5 = 3.03, a cent away from what the lines post.
    EXPECT_DOUBLE_EQ(m["GRN_SubTotal"].toDouble(), 3.04);
    EXPECT_DOUBLE_EQ(m["GRN_Total_Amount"].toDouble(), 3.04);
    EXPECT_DOUBLE_EQ(posted(note, kInventory), 3.04);
    EXPECT_TRUE(balanced(note));
}

TEST_P(GRNProcessingTest, TheSwitchesDecideWhatIsNumberedAndWhatIsPosted) {
    addItem("DCI1", "FIFO", 0, 100, 1000);
    struct Case {
        const char* name;
        // Called by processed() inside its transaction, after the note has been saved.
        std::function<void(GRN&)> set;
        int64_t nextBefore;
        const char* number;
        int64_t nextAfter;
        bool posts;
    };
    // A manual number moves the counter when it has reached or passed it: 57 against 40 sets it to
    // 58, while 58 against 60 leaves it at 60. Off line the note still takes the next number, 70,
    // but posts nothing. That switch is a setting in the database, committed with the note, so it
    // stays off after its case until it is set back further down.
    const Case cases[] = {
        {"manual below the counter", [](GRN& n) { n.DocFlag = true; n.manualDocIdentity = 57; }, 40, "DCHOGRN57", 58, true},
        {"manual above it", [](GRN& n) { n.DocFlag = true; n.manualDocIdentity = 58; }, 60, "DCHOGRN58", 60, true},
        {"off line", [this](GRN&) { Testing::SetOnLineFlag(db(), false); }, 70, "DCHOGRN70", 71, false},
    };
    double receivedBefore = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setNextNumber("GRN", k.nextBefore);
        // Taken anew in each round, because the earlier rounds have left postings of their own.
        const int64_t ledger = count("General_Ledger"), movements = count("Stock_Movement");
        std::string errDesc;
        // Half a box can be received; three rounds bring the order line to 1.5 of its 2 boxes.
        const std::string note = processed(saved({{.ordered = 2, .received = 0.5, .unitQty = 12}}), errDesc, k.set);
        ASSERT_EQ(note, k.number) << errDesc;
        EXPECT_EQ(nextNumber("GRN"), k.nextAfter);
        // The expected value is raised inside the macro, which evaluates its argument once. The
        // off line round counts as well: the order is brought up to date even when nothing is
        // posted.
        EXPECT_DOUBLE_EQ(received(), receivedBefore += 0.5);
        EXPECT_EQ(count("General_Ledger") > ledger, k.posts);
        EXPECT_EQ(count("Stock_Movement") > movements, k.posts);
    }
    // The note processed off line is posted in sync mode under its number, the order left alone.
    const int64_t next = nextNumber("GRN");
    std::string errDesc;
    // Sync mode is given the final number, not a temporary one, and makes the postings that were
    // left out off line.
    EXPECT_EQ(processed("DCHOGRN70", errDesc, [](GRN& n) { n.SyncFlag = true; }), "DCHOGRN70")
        << errDesc;
    EXPECT_EQ(nextNumber("GRN"), next);
    EXPECT_DOUBLE_EQ(received(), receivedBefore);
    EXPECT_EQ(count("Stock_Movement", "Document_No = 'DCHOGRN70'"), 1);
    EXPECT_TRUE(balanced("DCHOGRN70"));

    // Processed on line once, it is refused a second time.
    Testing::SetOnLineFlag(db(), true);
    // This receipt fills the order line, 1.5 + 0.5 = 2 boxes. The second attempt goes in under the
    // final number and is refused for the state of the note, not for its quantity.
    const std::string twice = processed(saved({{.ordered = 2, .received = 0.5, .unitQty = 12}}));
    EXPECT_EQ(processed(twice, errDesc), "");
    EXPECT_EQ(errDesc, "Already Processed");
}

TEST_P(GRNProcessingTest, FixedAssetsServicesAndImportOrders) {
    addItem("DCI1", "FIFO", 0, 100, 1000);
    addItem("DCI2", "FIFO", 2);  // a service
    const std::vector<double> stockBefore{item("Stock_In_Hand"), item("Stock_Amount")};

    // There is no WHERE clause, so this has to run before the import order is added, which is to
    // keep the type Item.
    db().execute("UPDATE LPO_Master SET Purchase_Type = 'Fixed Asset'");
    const std::string asset = processed(saved({boxes()}));
    // A fixed asset reaches the ledger, under texts that speak of an asset ID, but leaves the
    // purchase log, the movements and the item's stock untouched.
    EXPECT_EQ(count("Purchase_Log", "Purchase_Document_No = ?", {asset}), 0);
    EXPECT_EQ(count("Stock_Movement", "Document_No = ?", {asset}), 0);
    EXPECT_EQ(item("Stock_In_Hand"), stockBefore[0]);
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND GL_Description = 'Fixed Asset Account : Asset ID - I1'", {asset}), 1);
    EXPECT_EQ(count("General_Ledger", "Document_No = ? AND GL_Description = 'Purchase Accrual : Fixed Asset ID - I1'", {asset}), 1);

    // The order number and the reference prefix say OPO while the rows live in the IPO tables, so
    // the prefix of a document and the stem of its tables can differ.
    addOrder("DCHOOPO3", "IPO");
    addOrderLine("DCHOOPO3", 1, 100, 10, 0, "IPO", "DCI2");
    // The set-up has a vendor row for DCI1 alone; with this one the price update for DCI2 can be
    // seen.
    db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', 'DCI2', 1)");
    std::string errDesc;
    const std::string service = processed(saved({{.item = "I2", .received = 4}}, errDesc, [](GRN& n) {
        n.GRNRefDocumentNo = "DCHOOPO3";
        n.GRNRefDocumentPrefix = "OPO";
    }), errDesc);
    ASSERT_FALSE(service.empty()) << errDesc;
    EXPECT_DOUBLE_EQ(number("SELECT Received_Qty FROM IPO_Detail WHERE IPO_No = 'DCHOOPO3'"), 4);
    EXPECT_EQ(count("IPO_Master", "Processed_Flag = 1"), 1);
    // A service gets a lot in the purchase log and its ledger entries, but no movement and no
    // stock at a location.
    EXPECT_EQ(count("Purchase_Log", "Purchase_Document_No = ?", {service}), 1);
    EXPECT_EQ(count("Stock_Movement", "Document_No = ?", {service}), 0);
    EXPECT_EQ(count("LocationStock"), 0);
    // 100 for 10 on the order line is 10 each, and the 4 received post 40.
    EXPECT_DOUBLE_EQ(number("SELECT Last_Purchase_Price FROM Vendor_Items WHERE Item_Code = 'DCI2'"), 10);
    EXPECT_DOUBLE_EQ(posted(service, kInventory), 40);
    // Still the two rows inserted by hand: processing changed the price in place and added no row.
    EXPECT_EQ(count("Vendor_Items"), 2);
}

TEST_P(GRNProcessingTest, ARefusalLeavesEveryTableAndCounterAsTheyWere) {
    addItem("DCI1", "FIFO", 0, 100, 1000);
    addItem("DCI2", "FIFO");
    // DCHOA1 has an account and DCHOA3 has a blank one, so one usable authority in a code is not
    // enough.
    addTaxCode("DCHOT6", {{"DCHOA1", 3}, {"DCHOA3", 2}});
    db().execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES ('DCHOA3', 'Port', 2, ' ')");
    // Used behind boxes(), so the line that fails comes after a good one and the refusal must
    // leave nothing of the good line either.
    const ReceiptLine second{.item = "I2", .received = 4, .orderLine = 2};
    struct Case {
        const char* name;
        std::vector<ReceiptLine> lines;
        // Changes the database inside the processing transaction, so the change goes away with it
        // and the next case finds the order and the preferences in place.
        std::function<void()> before;
        std::function<void(GRN&)> set;
        std::string refusal;
    };
    ReceiptLine taxable = second;
    taxable.taxType = "Taxable";
    taxable.taxRate = 5;
    ReceiptLine nowhere = second;
    // Saving accepts the spoilt lines, this location and the quantity of 0 included: saved()
    // expects a number in every case, and the refusal comes from processing.
    nowhere.location = "X";
    ReceiptLine noAccount = second;
    noAccount.account = "";
    ReceiptLine nothing = second;
    nothing.received = 0;
    // In the case of more than ordered, 7 of the 10 are already received and 4 more would make 11.
    const Case cases[] = {
        {"authority without account", {boxes(), taxable}, {}, [](GRN& n) { n.TaxCode = "DCHOT6"; },
         "Invalid Account Number for Authority -'Port'"},
        {"location refused", {boxes(), nowhere}, {}, {}, "Invalid Location Code."},
        {"line without account", {boxes(), noAccount}, {}, {},
         "Invalid Default Inventory Account. Set Default Accounts in the Purchase Preferences"},
        {"stock item received at 0", {boxes(), nothing}, {}, {}, "Invalid Quantity for Item Name of I2"},
        {"more than ordered", {boxes(), second},
         [this] { db().execute("UPDATE LPO_Detail SET Received_Qty = 7 WHERE SL_No = 2"); }, {},
         "Quantity is more than the ordered quantity for Item Name of I2"},
        {"order line gone", {boxes(), second}, [this] { db().execute("DELETE FROM LPO_Detail WHERE SL_No = 2"); }, {},
         kInvalidTemporary},
        {"order gone", {boxes()}, [this] { db().execute("DELETE FROM LPO_Master"); }, {}, "Invalid Purchase Order No."},
        {"no preferences", {boxes()}, [this] { db().execute("DELETE FROM Default_Purchase_Preferences"); }, {},
         "Set the Default Purchase Accrual account in the Purchase Preferences"},
        {"no discount account", {boxes()},
         [this] { db().execute("UPDATE Default_Purchase_Preferences SET Discount_Account_No = NULL"); }, {},
         "Set the Default Discount Account in the Purchase Preferences"},
        {"tax code without authorities", {boxes(), taxable}, {}, [](GRN& n) { n.TaxCode = "DCHOT0"; },
         "Invalid Tax Code DCHOT0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string note = saved(k.lines);
        // Taken after the note is saved, because the snapshot counts Goods_Receive_Master and each
        // case adds a note that stays.
        const std::vector<double> before = snapshot();
        {
            // processed() is not used here because k.before has to run in the same transaction,
            // ahead of the processing. The block ends without a commit before the second snapshot
            // is read.
            Db::Transaction processing(db());
            if (k.before) k.before();
            GRN n;
            n.GRNNo = note;
            n.AdoConnectionObject = &db();
            n.TaxType = "GRN";
            n.TaxCode = "DCHOT5";
            n.TaxPercent = 5;
            n.PurchaseLogPrefix = "PLG";
            n.StockMovementPrefix = "STM";
            n.LastUpdate = PurchaseTesting::kReceived;
            if (k.set) k.set(n);
            EXPECT_FALSE(n.ProcessGRN());
            EXPECT_EQ(n.ErrDesc(), k.refusal);
        }
        EXPECT_EQ(snapshot(), before);
        // The note is still there under its temporary number and not marked as processed.
        EXPECT_EQ(count("Goods_Receive_Master", "GRN_No = ? AND Processed_Flag = 0", {note}), 1);
    }
}

TEST_P(GRNProcessingTest, TwoUsersProcessingOneNoteOrOneOrderBalance) {
    // The race needs two writing transactions open at the same time.
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    addItem("DCI1", "FIFO", 0, 100, 1000);
    auto twoUsers = [&](const std::array<std::string, 2>& notes) {
        // The qualified name is needed because the lambda being defined hides the inherited
        // twoUsers. Each user processes on a connection of its own, handed through to processed().
        return PurchaseTest::twoUsers(notes, [&](const std::string& note, std::string& errDesc, Db::Connection* own) {
            return processed(note, errDesc, {}, own);
        });
    };
    const std::string one = saved({{.ordered = 2, .received = 1}});
    const auto same = twoUsers({one, one});
    // rfind at position 0 tests whether the text starts with the prefix. The two results add up to
    // 1 when exactly one user got a final number.
    EXPECT_EQ((same[0].rfind("DCHOGRN", 0) == 0) + (same[1].rfind("DCHOGRN", 0) == 0), 1) << same[0] << " / " << same[1];
    // One debit and one credit, so the note was posted once.
    EXPECT_EQ(count("General_Ledger"), 2);
    // The pattern limits the count to movements made by processed receipts.
    EXPECT_EQ(count("Stock_Movement", "Document_No LIKE 'DCHOGRN%'"), 1);

    // One more unit is open on the order line; two notes take it at once.
    const auto rival = twoUsers({saved({{.ordered = 2, .received = 1}}), saved({{.ordered = 2, .received = 1}})});
    // Both notes could be saved, since saving does not reserve the quantity. Processing decides,
    // because 1 + 1 + 1 would exceed the 2 ordered.
    const int refused = (rival[0].rfind("refused: ", 0) == 0) + (rival[1].rfind("refused: ", 0) == 0);
    EXPECT_EQ(refused, 1) << rival[0] << " / " << rival[1];
    EXPECT_DOUBLE_EQ(received(), 2);
    // One movement from the first note and one from the note that won the second race.
    EXPECT_EQ(count("Stock_Movement", "Document_No LIKE 'DCHOGRN%'"), 2);
}

AMB_DATABASE_TEST_SUITE(GRNProcessingTest);

}  // namespace
