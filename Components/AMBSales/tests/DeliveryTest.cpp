// Storing a delivery, reading the order lines still to deliver, marking the order, and loading a
// stored delivery back.

#include <gtest/gtest.h>

#include <functional>

#include "Components/AMBSales/tests/DeliveryFixture.h"

namespace {

using namespace DeliveryTesting;


// Drives a Delivery against a real database through the fixture's helpers: a grid of rows is
// handed over, the delivery is stored, and the tables are read back. Other tests go the opposite
// way, from a sales order or cash memo into the grid and header, or from a stored delivery into
// the properties. Storing and marking work on the open connection object, while most of the
// reading tests give only a connection string. Here each refused save must leave both delivery
// tables empty and the temporary number counter at 41.
TEST_P(DeliveryTest, RefusalsTakeNoNumberAndStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(Delivery&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no connection", [](Delivery& d) { d.AdoDBConnectionObject = nullptr; }, "Connection not opened"},
        {"blank order", [](Delivery& d) { d.SourceNo = "  "; }, "Invalid Sales Order or Cash Memo No"},
        {"blank prefix", [](Delivery& d) { d.SourcePrefix = " "; }, "Invalid Sales Order or Cash Memo Prefix"},
    };
    for (const Case& c : cases) {
        auto g = grid({{.overallDisc = "5"}});
        Delivery d = delivery(g.get());
        c.change(d);
        EXPECT_FALSE(save(d)) << c.name;
        EXPECT_EQ(d.ErrDesc(), c.message) << c.name;
    }
    EXPECT_EQ(count("Delivery_Master"), 0);
    EXPECT_EQ(count("Delivery_Detail"), 0);
    EXPECT_EQ(figure("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Branch_Prefix = 'HO' AND Document_Prefix = 'DEL'"),
              41);
}

// The order line's 30.00 of discount over its 10 boxes, 4 delivered: each line of 2 takes 6.00 of
// it by the running total, whatever discount the delivery was handed.
TEST_P(DeliveryTest, TickedRowsUpToTheFirstBlankOneAreStoredWithTheirUnitsAndShares) {
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_Overall_Disc = 30, Sales_Ord_Overall_FC_Disc = 30 WHERE SL_No = 1");
    // Rows 1, 2 and 4 are stored, since "1", "-1" and "True" all count as ticked. The unticked row
    // 3 is passed over without ending the scan. Row 5, with neither code nor name, does end it, so
    // row 6 is not reached although it is ticked.
    auto g = grid({{.tick = "1", .unit = "Box-Monthly", .overallDisc = "5"},
                   {.tick = "-1", .unit = "Box"},
                   {.tick = "0"},
                   {.tick = "True", .unit = "Box-A-B"},
                   {.tick = "1", .code = "", .name = ""},
                   {.tick = "1"}});
    Delivery d = delivery(g.get());
    // This 10.00 must not reach the tables: the master ends up with 18.00, the sum of the three
    // lines' 6.00 shares.
    d.DeliveryDiscAmount = d.DeliveryFCDiscAmount = 10;
    d.LastUpdate = Text::DateTime::fromDateTime(2004, 3, 5, 14, 30, 0);
    // A line of another delivery holds SL_No 40, so the new lines must start at 41. Line numbers
    // run over the whole table and not from 1 within each delivery.
    db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No) VALUES ('DCHODEL9', 40)");
    ASSERT_TRUE(save(d)) << d.ErrDesc();
    EXPECT_EQ(d.DeliveryNo, "DCHODELTMP41");

    Db::Recordset stored = lines(d.DeliveryNo);
    ASSERT_EQ(stored.recordCount(), 3u);
    const struct {
        int64_t slNo;
        const char* unit;
        const char* period;  // nullptr: none written
        double share;
    } expected[] = {{41, "Box", "Monthly", 6}, {42, "Box", nullptr, 6}, {43, "Box", "A-B", 6}};
    // The unit text is split at its first hyphen only: "Box-Monthly" gives Box and Monthly,
    // "Box-A-B" gives Box and A-B, and plain "Box" leaves the period null. The recordset is moved
    // on by hand, so the expected rows must stand in SL_No order.
    for (const auto& e : expected) {
        EXPECT_EQ(stored["SL_No"].toInt64(), e.slNo);
        EXPECT_EQ(stored["Item_Code"].toString(), "DCIT1");
        EXPECT_EQ(stored["Unit_Name"].toString(), e.unit);
        EXPECT_EQ(stored["Period_Type"].isNull(), e.period == nullptr) << e.slNo;
        if (e.period != nullptr) {
            EXPECT_EQ(stored["Period_Type"].toString(), e.period);
        }
        EXPECT_DOUBLE_EQ(stored["Sales_Ord_Overall_Disc"].toDouble(), e.share);
        EXPECT_DOUBLE_EQ(stored["Delivery_Qty"].toDouble(), 2);
        EXPECT_DOUBLE_EQ(stored["Delivery_Item_Amount"].toDouble(), 50);
        EXPECT_DOUBLE_EQ(stored["Sales_Ord_Dtl_SL_No"].toDouble(), 1);
        // The handed time of 14:30 is dropped, and only the day is stored, in the lines as in the
        // master.
        EXPECT_EQ(stored["Last_Update"].toDateTime(), Text::DateTime::fromDate(2004, 3, 5));
        stored.moveNext();
    }
    const Db::Recordset row = master(d.DeliveryNo);
    // Three lines of 2 boxes at 25.00 make 3 x 50.00 = 150.00. Less the 18.00 of shares, that
    // leaves 132.00.
    EXPECT_DOUBLE_EQ(row["Delivery_SubTotal"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(row["Delivery_Disc_Amount"].toDouble(), 18);
    EXPECT_DOUBLE_EQ(row["Delivery_Total_Amount"].toDouble(), 132);
    EXPECT_EQ(row["Last_Update"].toDateTime(), Text::DateTime::fromDate(2004, 3, 5));
    EXPECT_DOUBLE_EQ(row["Exchange_Rate"].toDouble(), 1);
    EXPECT_EQ(row["Delivery_Ref_No"].toString(), "  ");
    EXPECT_TRUE(row["Delivery_Comments"].isNull());
    EXPECT_TRUE(row["Employee_ID"].isNull());
    EXPECT_TRUE(row["Address_Code"].isNull());
    EXPECT_EQ(row["Currency_Symbol"].toString(), "$");  // the books' home currency, not the BHD handed
    EXPECT_EQ(row["Allow_Cancel_Flag"].toInt(), 0);

    // Saved again: the lines are replaced and take the table's top number again.
    ASSERT_TRUE(save(d, false)) << d.ErrDesc();
    // The first save took 41 to 43. The numbers can start at 41 again only because the old lines
    // are deleted before the highest number is read, which leaves the seeded 40 on top. Read
    // earlier, it would give 44.
    EXPECT_EQ(figure("SELECT MIN(SL_No) FROM Delivery_Detail WHERE Delivery_No = 'DCHODELTMP41'"), 41);
    // Three replaced lines and the seeded one. Seven would mean that the second save had added
    // lines without removing the first ones.
    EXPECT_EQ(count("Delivery_Detail"), 4);
}

// The sales order saves a delivery's master alone and writes its lines itself: the totals it hands
// are none of the delivery's, which has none until processing works them out from its lines.
TEST_P(DeliveryTest, WithoutItsLinesOnlyTheMasterIsStoredAndTheCounterStillRises) {
    auto g = grid({{}});
    Delivery d = delivery(g.get());
    Db::Transaction transaction(db());
    // The false argument leaves the lines out. The call still takes a number, so the counter goes
    // from 41 to 42 as it does for a full save.
    ASSERT_TRUE(d.Create_Delivery(false)) << d.ErrDesc();
    transaction.commit();
    EXPECT_EQ(count("Delivery_Master"), 1);
    EXPECT_EQ(count("Delivery_Detail"), 0);
    const Db::Recordset saved = master(d.DeliveryNo);
    for (const char* column : {"Delivery_SubTotal", "Delivery_FC_SubTotal", "Delivery_Total_Amount",
                               "Delivery_FC_Total_Amount"})
        EXPECT_EQ(saved[column].toDouble(), 0) << column;
    EXPECT_EQ(figure("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Branch_Prefix = 'HO' AND Document_Prefix = 'DEL'"),
              42);
}

TEST_P(DeliveryTest, OpenBalancesAreWrittenForAnUnpaidCashDeliveryOnly) {
    // The payment type is compared without regard to case, so "cASH" counts as cash. A credit
    // delivery and a paid cash one both show a balance of 0.
    const struct {
        const char* type;
        bool paid;
        bool written;
    } cases[] = {{"Cash", false, true}, {"cASH", false, true}, {"Credit", false, false}, {"Cash", true, false}};
    for (const auto& c : cases) {
        // Each pass builds a new grid and a new delivery, so every case is stored under its own
        // number and no balance carries over from the case before.
        auto g = grid({{.qty = "1"}});
        Delivery d = delivery(g.get());
        d.PaymentType = c.type;
        d.PaidFlag = c.paid;
        ASSERT_TRUE(save(d)) << d.ErrDesc();
        // 1 of the order line's 10 boxes at 250.00.
        const Db::Recordset row = master(d.DeliveryNo);
        EXPECT_DOUBLE_EQ(row["Balance_Amount"].toDouble(), c.written ? 25 : 0) << c.type << c.paid;
        EXPECT_DOUBLE_EQ(row["Balance_FCAmount"].toDouble(), c.written ? 25 : 0) << c.type << c.paid;
    }
}

TEST_P(DeliveryTest, OrderLinesStillToDeliverFillTheGridAndTheHeader) {
    addOrderLine(5, "DCIT1", 2, 0, 1);
    // Row 0 is not filled, so five rows hold four order lines, exactly as many as are open at
    // first.
    GridModel::Grid g(5, G::Columns);
    // A text put in beforehand shows that filling a row leaves the project number cell as it was.
    g.setText(2, G::ProjectNo, "kept");
    Delivery d;
    d.ADOConnectionString = connectionString();
    d.DeliveryGridName = &g;
    d.SourceNo = "DCHOSOR5";
    ASSERT_TRUE(d.Get_Order_Details()) << d.ErrDesc();
    EXPECT_EQ(d.CustomerCode, "DCC001");
    EXPECT_EQ(d.SourcePrefix, "SOR");
    EXPECT_EQ(d.CurrencySymbol, "BD");
    EXPECT_EQ(d.SourceDate, Text::DateTime::fromDate(2026, 5, 1));
    // Lines 1, 2, 3 and 5 are open; line 4 is delivered.
    EXPECT_EQ(g.text(1, G::ItemCode), "IT1");
    EXPECT_EQ(g.text(1, G::Selected), "0");
    // Ordered 10 less 4 delivered leaves 6. The quantity to deliver starts out equal to the
    // balance, so a user who only ticks the row delivers all that is left.
    EXPECT_EQ(g.text(1, G::Qty), "6");
    EXPECT_EQ(g.text(1, G::BalanceQty), "6");
    EXPECT_EQ(g.text(2, G::ProjectNo), "kept");
    EXPECT_EQ(g.text(4, G::SourceLineNo), "5");
    EXPECT_EQ(g.text(4, G::FreeOfCost), "1");
    EXPECT_EQ(g.text(1, G::FreeOfCost), "0");

    // One more open line than the grid has rows for.
    addOrderLine(6, "DCIT1", 1, 0);
    EXPECT_FALSE(d.Get_Order_Details());
    EXPECT_EQ(d.ErrDesc(), "The delivery grid has no row for line 5");

    d.SourceNo = " ";
    EXPECT_FALSE(d.Get_Order_Details());
    EXPECT_EQ(d.ErrDesc(), "Invalid Sales Order NO");
}

TEST_P(DeliveryTest, AnOrderWithNothingLeftToDeliverFillsTheHeaderOnly) {
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_Delivered_Qty = Sales_Ord_Ordered_Qty");
    GridModel::Grid g(3, G::Columns);
    Delivery d;
    d.ADOConnectionString = connectionString();
    d.DeliveryGridName = &g;
    d.SourceNo = "DCHOSOR5";
    // False does not mean untouched here. The header properties are set before the lines are found
    // wanting, so a caller sees the customer and terms next to the error, while the grid stays
    // empty.
    EXPECT_FALSE(d.Get_Order_Details());
    EXPECT_EQ(d.ErrDesc(), "Invalid Item Details");
    EXPECT_EQ(d.CustomerName, "Gulf Traders");
    EXPECT_EQ(d.PaymentTerms, "30 days");
    EXPECT_EQ(g.text(1, G::ItemCode), "");
}

TEST_P(DeliveryTest, MarkingTheOrderMakesItProcessedAndNoLongerCancellable) {
    Delivery d;
    d.AdoDBConnectionObject = &db();
    d.SourceNo = "DCHOSOR5";
    d.SourcePrefix = "SOR";
    d.LastUpdate = Text::DateTime::fromDateTime(2004, 3, 5, 14, 30, 0);
    ASSERT_TRUE(d.Update_Sales_Order()) << d.ErrDesc();
    const Db::Recordset order = db().query("SELECT * FROM Sales_Order_Master");
    EXPECT_EQ(order["Process_Flag"].toInt(), 1);
    EXPECT_EQ(order["Allow_Cancel_Flag"].toInt(), 0);
    EXPECT_EQ(order["Last_Update"].toDateTime(), Text::DateTime::fromDate(2004, 3, 5));

    // A blank number and one that matches no order are refused with the same message, so an update
    // that finds no row does not pass for success.
    for (const char* number : {" ", "DCHOSOR99"}) {
        d.SourceNo = number;
        EXPECT_FALSE(d.Update_Sales_Order());
        EXPECT_EQ(d.ErrDesc(), "Invalid Sales Order No");
    }
}

// A cash memo is read and marked by the same rules over its own columns: its rate comes with it,
// and its number's texts are its own.
TEST_P(DeliveryTest, ACashMemoSourceFillsTheGridAndIsMarkedByItsOwnColumns) {
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Date, Document_Prefix, Customer_Code, "
                 "Customer_Name, Payment_Type, Foreign_Currency_Flag, Exchange_Rate, Currency_Code, Currency_Symbol, "
                 "Process_Flag, Allow_Cancel_Flag) VALUES ('DCHOCSM7', ?, 'CSM', 'DCC001', 'Gulf Traders', 'Cash', 1, "
                 "2.5, 'USD', '$', 0, 1)",
                 {Text::DateTime::fromDate(2026, 5, 2)});
    // The memo's stored amounts cover the full quantity, 25.00 and 10.00 a box, whatever part has
    // been delivered. The checks on the 3 boxes left depend on that difference.
    auto memoLine = [&](int sl, const char* item, double qty, double delivered, int foc) {
        db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, Cash_Memo_Qty, Cash_Memo_Delivered_Qty, Cash_Memo_Unit_Price, Cash_Memo_FC_Unit_Price, "
                     "Cash_Memo_Item_Amount, Cash_Memo_FC_Item_Amount, FOC_Flag) VALUES ('DCHOCSM7', ?, ?, 'Bolt', 2, "
                     "'Box', 12, ?, ?, 25, 10, ?, ?, ?)",
                     {sl, item, qty, delivered, 25 * qty, 10 * qty, foc});
    };
    memoLine(1, "DCIT1", 5, 2, 0);
    memoLine(2, "DCSV1", 1, 1, 0);
    memoLine(3, "DCMS1", 3, 0, 1);
    GridModel::Grid g(4, G::Columns);
    Delivery d = delivery(&g);
    d.SourceNo = "DCHOCSM7";
    // The memo supplies no payment terms, so the text already on the delivery must survive the
    // reading. An order does bring its terms.
    d.PaymentTerms = "kept";
    ASSERT_TRUE(d.Get_CashMemo_Details()) << d.ErrDesc();
    EXPECT_EQ(d.SourcePrefix, "CSM");
    EXPECT_EQ(d.PaymentType, "Cash");
    EXPECT_EQ(d.PaymentTerms, "kept");
    EXPECT_DOUBLE_EQ(d.ExchangeRate, 2.5);
    EXPECT_EQ(d.SourceDate, Text::DateTime::fromDate(2026, 5, 2));
    // Line 2 is delivered: lines 1 and 3 fill rows 1 and 2 with what is still to deliver.
    EXPECT_EQ(g.text(1, G::Qty), "3");
    EXPECT_EQ(g.text(1, G::BalanceQty), "3");
    EXPECT_EQ(g.text(1, G::FCUnitPrice), "10");
    EXPECT_EQ(g.text(2, G::ItemCode), "MS1");
    EXPECT_EQ(g.text(2, G::SourceLineNo), "3");
    EXPECT_EQ(g.text(2, G::FreeOfCost), "1");
    EXPECT_EQ(g.text(3, G::ItemCode), "");

    // No order line gives the 3 left of line 1: they are worth their quantity at their prices, not
    // the whole line the memo stored.
    g.setText(1, G::Selected, "1");
    {
        // Storing the delivery and marking the memo share one transaction, so the two are
        // committed together.
        Db::Transaction transaction(db());
        ASSERT_TRUE(d.Create_Delivery()) << d.ErrDesc();
        ASSERT_TRUE(d.Update_Cash_Memo()) << d.ErrDesc();
        transaction.commit();
    }
    const Db::Recordset stored = lines(d.DeliveryNo);
    ASSERT_EQ(stored.recordCount(), 1u);
    // 3 boxes at 25.00 are 75.00, and at 10.00 in the foreign currency 30.00. The memo's own line
    // amounts are 125.00 and 50.00, for all 5 boxes.
    EXPECT_DOUBLE_EQ(stored["Delivery_Item_Amount"].toDouble(), 75);
    EXPECT_DOUBLE_EQ(stored["Delivery_FC_Item_Amount"].toDouble(), 30);
    EXPECT_DOUBLE_EQ(master(d.DeliveryNo)["Delivery_FC_Total_Amount"].toDouble(), 30);
    const Db::Recordset memo = db().query("SELECT * FROM Cash_Memo_Master");
    EXPECT_EQ(memo["Process_Flag"].toInt(), 1);
    EXPECT_EQ(memo["Allow_Cancel_Flag"].toInt(), 0);
    // The fixture's sales order must stay unprocessed: marking a memo touches only the memo's
    // table.
    EXPECT_EQ(db().scalar("SELECT Process_Flag FROM Sales_Order_Master").toInt(), 0);

    db().execute("UPDATE Cash_Memo_Detail SET Cash_Memo_Delivered_Qty = Cash_Memo_Qty");
    EXPECT_FALSE(d.Get_CashMemo_Details());
    EXPECT_EQ(d.ErrDesc(), "Invalid Item Details");
    // DCHOSOR5 exists, but as a sales order. It is refused like an unknown number because only
    // cash memos are searched.
    for (const char* number : {" ", "DCHOCSM99", "DCHOSOR5"}) {
        d.SourceNo = number;
        EXPECT_FALSE(d.Get_CashMemo_Details());
        EXPECT_EQ(d.ErrDesc(), "Invalid Cash Memo No") << number;
        EXPECT_FALSE(d.Update_Cash_Memo());
        EXPECT_EQ(d.ErrDesc(), "Invalid Cash Memo No") << number;
    }
}

TEST_P(DeliveryTest, LoadingKeepsThePropertiesOfNullColumnsAndSetsTheRateToOne) {
    const std::string number = saved({{}});
    // The stored rate is 3.5 and the property is set to 7 below, so the 1 found after loading can
    // come from neither of them.
    db().execute("UPDATE Delivery_Master SET Payment_Terms = NULL, Delivery_Ref_No = NULL, source_Name = NULL, "
                 "Exchange_Rate = 3.5");
    Delivery d;
    d.ADOConnectionString = connectionString();
    d.DeliveryNo = number;
    // These values stand in for leftovers of earlier use. A null column does not clear its
    // property, so an object reused for a second delivery can carry over texts of the first.
    d.PaymentTerms = "before";
    d.DeliveryRefNo = "ref";
    d.SourceName = "name";
    d.EmployeeID = "E1";
    d.ExchangeRate = 7;
    ASSERT_TRUE(d.Get_Delivery()) << d.ErrDesc();
    EXPECT_EQ(d.PaymentTerms, "before");
    EXPECT_EQ(d.DeliveryRefNo, "ref");
    EXPECT_EQ(d.SourceName, "name");
    EXPECT_EQ(d.EmployeeID, "E1");
    EXPECT_EQ(d.ExchangeRate, 1);
    EXPECT_EQ(d.SourceNo, "DCHOSOR5");
    EXPECT_FALSE(d.ProcessFlag);
    // One default line of 2 boxes at 25.00.
    EXPECT_DOUBLE_EQ(d.DeliveryTotalAmount, 50);

    d.DeliveryNo = "DCHODELTMP99";
    EXPECT_FALSE(d.Get_Delivery());
    EXPECT_EQ(d.ErrDesc(), "Invalid Delivery No");
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
AMB_DATABASE_TEST_SUITE(DeliveryTest);

}  // namespace
