// Processing a saved delivery: numbering under the on-line and sync flags, the order's delivered
// quantities, the stock its lines issue with their ledger lines, and refusals that leave every
// touched table as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/tests/DeliveryFixture.h"

namespace {

using namespace DeliveryTesting;

// Stock of DCIT1 and DCMS1: 240 base units at 4.00 each in the head office, all at location 1.
class DeliveryProcessingTest : public DeliveryTest {
protected:
    void SetUpCase() override {
        DeliveryTest::SetUpCase();
        for (const char* item : {"DCIT1", "DCMS1"}) {
            receive(item, "HO", 240, 960, 1);
            db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                         "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', 'Item', 'Store', 'DC', "
                         "240)",
                         {std::string(item)});
        }
        db().execute("UPDATE Item_Master SET Sales_Order_Qty = 120");
    }

    // Processes in a transaction of its own, committed on success; the verb's result.
    bool process(Delivery& d, const std::string& number, Db::Connection* connection = nullptr) {
        Db::Connection& c = connection != nullptr ? *connection : db();
        Db::Transaction transaction(c);
        d.AdoDBConnectionObject = &c;
        d.ADOConnectionString = connectionString();
        d.DeliveryNo = number;
        d.StockMovementPrefix = "STM";
        d.LastUpdate = kSaved;
        const bool done = d.Process_Delivery("SalesOrder");
        if (done) transaction.commit();
        return done;
    }
    // Processed on line; the final number, or empty with the refusal in `why`.
    std::string processed(const std::string& number, std::string* why = nullptr,
                          const std::function<void(Delivery&)>& change = {}) {
        Delivery d;
        if (change) change(d);
        const bool done = process(d, number);
        if (why != nullptr) *why = d.ErrDesc();
        EXPECT_TRUE(done || why != nullptr) << d.ErrDesc();
        return done ? d.DeliveryNo : std::string();
    }

    int64_t finalNext() { return counter("HO", "DEL"); }
    double ledger(const std::string& number, const std::string& account, const char* side) {
        return figure(std::string("SELECT SUM(") + side + ") FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                      {number, account});
    }
    double locationQty(const std::string& item) {
        return figure("SELECT Location_Qty FROM LocationStock WHERE Item_Code = ?", {item});
    }

    // Every row of the tables processing touches, as text.
    std::string snapshot() {
        return SalesTesting::Snapshot(db(), {"General_Ledger", "Chart_Of_Accounts", "Stock_Movement", "Item_Master",
                                             "LocationStock", "Purchase_Log", "Document_Prefix", "Delivery_Master",
                                             "Delivery_Detail", "Sales_Order_Master", "Sales_Order_Detail"});
    }
};

// An order line of 3 at 10.00 less 10.00 and three deliveries of 1, each saved after the others
// (the last completing the line), then processed in turn: each takes its share of what the
// processed ones left and the last the rest, 10.00 of discount in all.
TEST_P(DeliveryProcessingTest, DeliveriesSavedSideBySideCarryTheirLinesDiscountOnce) {
    db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                 "Unit_Qty, FOC_Flag, Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty, Sales_Ord_Unit_Price, "
                 "Sales_Ord_FC_Unit_Price, Sales_Ord_Item_Amount, Sales_Ord_FC_Item_Amount, Sales_Ord_Overall_Disc, "
                 "Sales_Ord_Overall_FC_Disc) VALUES ('DCHOSOR5', 5, 'DCIT1', 'Bolt', 2, 'Box', 12, 0, 3, 0, 10, 10, 30, "
                 "30, 10, 10)");
    std::vector<std::string> saved;
    for (int n = 0; n < 3; ++n) {
        auto g = grid({{.qty = "1", .sourceLine = "5", .overallDisc = "10", .amount = "10"}});
        g->setText(1, G::OrderedQty, "3");
        g->setText(1, G::BalanceQty, "3");
        for (int col : {G::UnitPrice, G::FCUnitPrice}) g->setText(1, col, "10");  // the order's price
        Delivery d = delivery(g.get());
        d.DeliverySubtotal = d.DeliveryFCSubtotal = 10;
        d.DeliveryDiscAmount = d.DeliveryFCDiscAmount = 3.33;
        d.DeliveryTotalAmount = d.DeliveryFCTotalAmount = 6.67;
        ASSERT_TRUE(save(d)) << d.ErrDesc();
        saved.push_back(d.DeliveryNo);
    }
    EXPECT_NEAR(figure("SELECT SUM(Sales_Ord_Overall_Disc) FROM Delivery_Detail"), 10, 1e-9);
    for (const std::string& number : saved) ASSERT_FALSE(processed(number).empty());
    EXPECT_NEAR(figure("SELECT SUM(Sales_Ord_Overall_Disc) FROM Delivery_Detail"), 10, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Disc_Amount) FROM Delivery_Master"), 10, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Total_Amount) FROM Delivery_Master"), 20, 1e-9);
    EXPECT_DOUBLE_EQ(delivered(5), 3);
}

TEST_P(DeliveryProcessingTest, TheModesNumberMarkAndPostAsTheFlagsSay) {
    const struct {
        const char* name;
        bool online;
        bool sync;
        bool numbered;
        bool posted;
    } modes[] = {{"on line", true, false, true, true}, {"off line", false, false, true, false}};
    for (const auto& m : modes) {
        const std::string temporary = saved({{}});
        const int64_t next = finalNext();
        const double delivered = this->delivered(1);
        Delivery d;
        Testing::SetOnLineFlag(db(), m.online);
        d.SyncFlag = m.sync;
        ASSERT_TRUE(process(d, temporary)) << m.name << d.ErrDesc();
        EXPECT_EQ(d.DeliveryNo, "DCHODEL" + std::to_string(next)) << m.name;
        EXPECT_EQ(finalNext(), next + 1) << m.name;
        EXPECT_EQ(master(d.DeliveryNo)["Processed_Flag"].toInt(), 1) << m.name;
        EXPECT_EQ(this->delivered(1), delivered + 2) << m.name;
        EXPECT_EQ(count("Stock_Movement WHERE Document_No = '" + d.DeliveryNo + "'"), m.posted ? 1 : 0) << m.name;
        EXPECT_EQ(count("General_Ledger WHERE Document_No = '" + d.DeliveryNo + "'"), m.posted ? 2 : 0) << m.name;
    }
    EXPECT_EQ(figure("SELECT Delivered_Flag FROM Sales_Order_Master"), 1);

    // Sync posts the delivery numbered off line, under its number, once.
    Delivery sync;
    sync.SyncFlag = true;
    ASSERT_TRUE(process(sync, "DCHODEL1002")) << sync.ErrDesc();
    EXPECT_EQ(sync.DeliveryNo, "DCHODEL1002");
    EXPECT_EQ(finalNext(), 1003);
    EXPECT_EQ(delivered(1), 8);
    EXPECT_EQ(count("Stock_Movement WHERE Document_No = 'DCHODEL1002'"), 1);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240 - 48);
    Delivery again;
    again.SyncFlag = true;
    EXPECT_FALSE(process(again, "DCHODEL1002"));
    EXPECT_EQ(again.ErrDesc(), "Delivery already processed");
}

TEST_P(DeliveryProcessingTest, TwoBoxesOfTwelveLeaveStockInBaseUnitsAtCost) {
    const std::string number = processed(saved({{}}));
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240 - 24);
    EXPECT_EQ(itemFigure("DCIT1", "Sales_Order_Qty"), 120 - 24);
    EXPECT_EQ(locationQty("DCIT1"), 240 - 24);
    EXPECT_DOUBLE_EQ(lines(number)["Inventory_Value"].toDouble(), 96);
    const Db::Recordset out = db().query("SELECT * FROM Stock_Movement WHERE Document_No = ?", {number});
    ASSERT_EQ(out.recordCount(), 1u);
    EXPECT_EQ(out["Document_Type"].toString(), "OUT");
    EXPECT_DOUBLE_EQ(out["Out_Qty"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(out["Out_Price"].toDouble(), 4);
    EXPECT_DOUBLE_EQ(out["Out_Amount"].toDouble(), 96);
    EXPECT_EQ(delivered(1), 6);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOAS11002", "GL_Credit_Amount"), 96);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOEX51001", "GL_Debit_Amount"), 96);
    EXPECT_EQ(count("General_Ledger WHERE GL_Description = 'Cost Of Goods Account : Item Code - IT1'"), 1);
}

TEST_P(DeliveryProcessingTest, EachKindOfLinePostsWhatItMoves) {
    // DCIT2: a box at 4.00 each, then a box at 5.00 each.
    addItem("DCIT2", "FIFO");
    receive("DCIT2", "HO", 12, 48, 1);
    receive("DCIT2", "HO", 12, 60, 2);
    db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                 "INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT2', 1, 'HO', 'Item', 'Store', 'DC', 24)");
    addOrderLine(8, "DCIT2", 2, 0);
    const std::string number = processed(saved({{.qty = "1", .foc = "1"},
                                                {.code = "MS1", .qty = "1", .sourceLine = "3"},
                                                {.code = "SV1", .qty = "1", .sourceLine = "2", .amount = "25"},
                                                {.code = "IT2", .qty = "1", .sourceLine = "8", .amount = "25"},
                                                {.code = "IT2", .qty = "1", .sourceLine = "8", .amount = "25"}}));
    Db::Recordset stored = lines(number);
    std::vector<double> values;
    for (; !stored.eof(); stored.moveNext()) values.push_back(stored["Inventory_Value"].toDouble());
    const std::vector<double> expected = {48, 48, 25, 48, 60};  // the older box first, then the newer
    EXPECT_EQ(values, expected);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOEX51003", "GL_Debit_Amount"), 48);
    EXPECT_EQ(count("General_Ledger WHERE GL_Description = 'Free Of Cost Account : Item Code - IT1'"), 1);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOAS11002", "GL_Credit_Amount"), 48 + 48 + 48 + 60);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOEX51001", "GL_Debit_Amount"), 48 + 48 + 60);
    EXPECT_EQ(count("Stock_Movement WHERE Document_No = '" + number + "'"), 4);
    EXPECT_EQ(locationQty("DCMS1"), 240 - 12);
    EXPECT_EQ(itemFigure("DCMS1", "Stock_In_Hand"), 240 - 12);
    EXPECT_EQ(itemFigure("DCIT2", "Stock_In_Hand"), 0);
    EXPECT_EQ(delivered(2), 1);
    EXPECT_EQ(delivered(8), 2);
}

TEST_P(DeliveryProcessingTest, AManualNumberMovesTheCounterPastIt) {
    const struct {
        int next;
        int after;
    } cases[] = {{40, 58}, {60, 60}, {57, 58}};
    for (const auto& c : cases) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Branch_Prefix = 'HO' AND "
                     "Document_Prefix = 'DEL'",
                     {c.next});
        db().execute("DELETE FROM Delivery_Master WHERE Delivery_No = 'DCHODEL57'");
        db().execute("DELETE FROM Delivery_Detail WHERE Delivery_No = 'DCHODEL57'");
        const std::string number = processed(saved({{.qty = "0.5"}}), nullptr, [](Delivery& d) {
            d.DocManualFlag = true;
            d.ManualDeliveryIdentity = 57;
        });
        EXPECT_EQ(number, "DCHODEL57");
        EXPECT_EQ(finalNext(), c.after) << c.next;
    }
}

TEST_P(DeliveryProcessingTest, RefusalsLeaveEveryTableAsItWas) {
    const struct {
        const char* name;
        std::vector<Line> lines;
        const char* damage;
        const char* repair;
        const char* message;  // nullptr: the stock library's
    } cases[] = {
        {"order line removed", {{}}, "DELETE FROM Sales_Order_Detail WHERE SL_No = 1",
         "INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Qty, Sales_Ord_Ordered_Qty, "
         "Sales_Ord_Delivered_Qty) VALUES ('DCHOSOR5', 1, 'DCIT1', 'Bolt', 12, 10, 4)",
         "Invalid Item Details"},
        {"delivered meanwhile", {{.qty = "6"}}, "UPDATE Sales_Order_Detail SET Sales_Ord_Delivered_Qty = 5 WHERE SL_No = 1",
         "UPDATE Sales_Order_Detail SET Sales_Ord_Delivered_Qty = 4 WHERE SL_No = 1",
         "Quantity is more than Ordered Qty : IT1 Bolt"},
        {"quantity 0", {{}, {.qty = "0"}}, "", "", "Invalid quantity for item IT1"},
        {"unknown item", {{.code = "XX9"}}, "", "", "Item XX9 is not in the item master"},
        {"too little stock", {{.qty = "5"}, {.code = "MS1", .qty = "5", .sourceLine = "3"}},
         "UPDATE Item_Master SET Stock_In_Hand = 12 WHERE Item_Code = 'DCMS1'",
         "UPDATE Item_Master SET Stock_In_Hand = 240 WHERE Item_Code = 'DCMS1'", nullptr},
    };
    for (const auto& c : cases) {
        const std::string temporary = saved(c.lines);
        if (*c.damage != 0) db().execute(c.damage);
        const std::string before = snapshot();
        std::string why;
        EXPECT_TRUE(processed(temporary, &why).empty()) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(why, c.message) << c.name;
        }
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        if (*c.repair != 0) db().execute(c.repair);
        db().execute("DELETE FROM Delivery_Detail WHERE Delivery_No = ?", {temporary});
        db().execute("DELETE FROM Delivery_Master WHERE Delivery_No = ?", {temporary});
    }
    EXPECT_FALSE(processed(saved({{}})).empty());
}

TEST_P(DeliveryProcessingTest, AProcessedDeliveryIsNeitherProcessedNorSavedAgain) {
    const std::string temporary = saved({{}});
    const std::string number = processed(temporary);
    std::string why;
    EXPECT_TRUE(processed(number, &why).empty());
    EXPECT_EQ(why, "Delivery already processed");
    auto g = grid({{}});
    Delivery d = delivery(g.get());
    d.DeliveryNo = number;
    EXPECT_FALSE(save(d, false));
    EXPECT_EQ(d.ErrDesc(), "Delivery already processed");
    EXPECT_EQ(delivered(1), 6);
}

TEST_P(DeliveryProcessingTest, AnOrderTextLineIsDeliveredWithoutMovingStock) {
    db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                 "Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty) VALUES ('DCHOSOR5', 7, 'DC', 'Packing', 12, 1, 0)");
    const std::string number = processed(saved({{.code = "", .qty = "1", .sourceLine = "7", .name = "Packing"}}));
    EXPECT_DOUBLE_EQ(lines(number)["Inventory_Value"].toDouble(), 25);
    EXPECT_EQ(delivered(7), 1);
    EXPECT_EQ(count("General_Ledger"), 0);
}

TEST_P(DeliveryProcessingTest, TwoUsersProcessingOneDeliveryNumberItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    const std::string temporary = saved({{}});
    const auto results = SalesTesting::TwoUsersAtOnce([&] {
        auto own = connect();
        Delivery d;
        return process(d, temporary, own.get());
    });
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(count("Delivery_Master WHERE Processed_Flag = 1"), 1);
    EXPECT_EQ(finalNext(), 1002);
    EXPECT_EQ(delivered(1), 6);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240 - 24);
}

// The line's last 6 boxes in two deliveries of 3 processed at once: each takes its part under the
// line's lock, and the two carry the line's amount between them.
TEST_P(DeliveryProcessingTest, TwoDeliveriesOfAnOrderLinesLastQuantityProcessedAtOnceTakeItBetweenThem) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    const std::string numbers[2] = {saved({{.qty = "3"}}), saved({{.qty = "3"}})};
    int user = 0;
    std::mutex pick;
    const auto results = SalesTesting::TwoUsersAtOnce([&] {
        std::string number;
        {
            std::lock_guard<std::mutex> lock(pick);
            number = numbers[user++];
        }
        auto own = connect();
        Delivery d;
        return process(d, number, own.get());
    });
    EXPECT_TRUE(results[0] && results[1]);
    EXPECT_EQ(delivered(1), 10);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Item_Amount) FROM Delivery_Detail"), 150, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Total_Amount) FROM Delivery_Master"), 150, 1e-9);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240 - 72);
}

// Saved with no window, a delivery is held to what its order line's other deliveries, saved or
// processed, leave of it: one over it is refused at its save and stores nothing, a new one or a
// saved one changed alike. Two that fit, saved side by side, are processed in either order: the
// first processed takes its part, the other the rest, 10.00 and 1.00 of discount between them.
TEST_P(DeliveryProcessingTest, AnOverTakingDeliveryIsRefusedAtItsSaveAndStoresNothing) {
    for (int sl : {5, 6})
        db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, FOC_Flag, Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty, Sales_Ord_Unit_Price, "
                     "Sales_Ord_FC_Unit_Price, Sales_Ord_Item_Amount, Sales_Ord_FC_Item_Amount, Sales_Ord_Overall_Disc, "
                     "Sales_Ord_Overall_FC_Disc) VALUES ('DCHOSOR5', ?, 'DCIT1', 'Bolt', 2, 'Box', 12, 0, 3, 0, 3.33, "
                     "3.33, 10, 10, 1, 1)",
                     {sl});
    const auto lineOf = [](int sl, const char* qty) {
        static const char* const lines[] = {"5", "6"};
        return Line{.qty = qty, .sourceLine = lines[sl - 5]};
    };
    const auto refused = [&](Delivery& d, bool create) {
        const std::string before = snapshot();
        const bool stored = save(d, create);
        EXPECT_FALSE(stored);
        EXPECT_EQ(d.ErrDesc(), "Quantity is more than Ordered Qty : IT1 Bolt");
        EXPECT_EQ(snapshot(), before);
    };
    {
        SCOPED_TRACE("alone over what is open");
        auto g = grid({{.qty = "7"}});
        Delivery d = delivery(g.get());
        refused(d, true);
    }
    for (const int sl : {5, 6}) {
        SCOPED_TRACE(sl);
        const std::string first = saved({lineOf(sl, "2")});
        {
            SCOPED_TRACE("beside one that holds 2 of 3");
            auto g = grid({lineOf(sl, "2")});
            Delivery d = delivery(g.get());
            refused(d, true);
        }
        const std::string second = saved({lineOf(sl, "1")});
        {
            SCOPED_TRACE("the first saved again for more");
            auto g = grid({lineOf(sl, "3")});
            Delivery d = delivery(g.get());
            d.DeliveryNo = first;
            refused(d, false);
        }
        // Line 5 processes its deliveries as saved, line 6 the other way round.
        for (const std::string& number : sl == 5 ? std::vector{first, second} : std::vector{second, first})
            ASSERT_FALSE(processed(number).empty());
        const auto summed = [&](const char* column) {
            return figure(std::string("SELECT SUM(") + column + ") FROM Delivery_Detail WHERE Sales_Ord_Dtl_SL_No = ?",
                          {sl});
        };
        EXPECT_NEAR(summed("Delivery_Item_Amount"), 10, 1e-9);
        EXPECT_NEAR(summed("Sales_Ord_Overall_Disc"), 1, 1e-9);
        EXPECT_DOUBLE_EQ(delivered(sl), 3);
    }
    // The footers are their lines': 2 x (10.00 less 1.00).
    EXPECT_NEAR(figure("SELECT SUM(Delivery_SubTotal) FROM Delivery_Master"), 20, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Total_Amount) FROM Delivery_Master"), 18, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(Delivery_Disc_Amount) FROM Delivery_Master"), 2, 1e-9);
    EXPECT_EQ(count("Delivery_Master"), 4);
}

AMB_DATABASE_TEST_SUITE(DeliveryProcessingTest);

}  // namespace
