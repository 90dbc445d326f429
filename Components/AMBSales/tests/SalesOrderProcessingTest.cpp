// Processing a saved sales order: its final number under the on-line flag and manual numbering,
// the ordered quantities, refusals, and the follow-ups the branch's sales preferences ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/tests/SalesOrderFixture.h"

namespace {

using namespace SalesOrderTesting;

// Drives Process_Order over orders saved through the base fixture and compares the order, stock,
// ledger and follow-up tables with what they held before. The helper process() runs the verb in
// one transaction on a chosen connection, and processed() adds the on-line flag and turns a
// refusal into an empty number. The small readers return running totals, so a test takes a reading
// first and checks the difference. Follow-up preferences start switched off, so a test that wants
// a delivery, memo or invoice must set them before it processes.
class SalesOrderProcessingTest : public SalesOrderTest {
protected:
    void SetUpCase() override {
        SalesOrderTest::SetUpCase();
        setPreferences(false, false, false, false);
    }

    // This is an UPDATE, so it works only while the DC head office row exists; a test that deletes
    // the row or moves it to another company gets nothing from these flags. The account numbers in
    // the same row are left alone.
    void setPreferences(bool cashDelivery, bool cashMemo, bool creditDelivery, bool creditInvoice) {
        db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Delivery_Flag = ?, Cash_SO_Cash_Memo_Flag = ?, "
                     "Credit_SO_Delivery_Flag = ?, Credit_SO_Invoice_Flag = ? WHERE Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO'",
                     {cashDelivery, cashMemo, creditDelivery, creditInvoice});
    }

    // Processes in a transaction of its own, committed on success; the verb's result.
    bool process(SalesOrder& o, const std::string& number, Db::Connection* connection = nullptr) {
        Db::Connection& c = connection != nullptr ? *connection : db();
        Db::Transaction transaction(c);
        // The order must work on the connection that holds the transaction. Otherwise its writes
        // would fall outside it, and a refusal could not undo them.
        o.AdoConnectionObject = &c;
        o.ADOConnectionString = connectionString();
        o.SalesOrdNo = number;
        o.DeliveryPrefix = "DEL";
        o.CashMemoPrefix = "CHM";
        o.InvoicePrefix = "INV";
        o.SalesLogPrefix = "SLG";
        o.StockMovementPrefix = "STM";
        o.LastUpdate = kSaved;
        const bool done = o.Process_Order();
        if (done) transaction.commit();
        return done;
    }
    // Processed on line; the final number, or empty with the refusal in `why`.
    std::string processed(const std::string& number, std::string* why = nullptr, bool online = true) {
        // A fresh order with no grid, customer or totals: everything processing needs to know
        // about the order has to come from its stored rows.
        SalesOrder o;
        // Set before process() opens its transaction, so a refusal does not put the flag back and
        // it stays as set for later calls.
        Testing::SetOnLineFlag(db(), online);
        const bool done = process(o, number);
        if (why != nullptr) *why = o.ErrDesc();
        // Without `why` the caller counts on success and a refusal fails the test here. With it
        // either outcome passes, and the caller has to check the result.
        EXPECT_TRUE(done || why != nullptr) << o.ErrDesc();
        // Process_Order replaces the temporary number in SalesOrdNo with the final one, so the
        // order is read back under this value from now on.
        return done ? o.SalesOrdNo : std::string();
    }

    int64_t finalNext(const char* prefix = "SOR") { return counter("HO", prefix); }
    double locationQty(const char* item) {
        return figure("SELECT Location_Qty FROM LocationStock WHERE Item_Code = ? AND Inv_Location_Code = 1",
                      {std::string(item)});
    }
    // Table and column names cannot be bound as parameters, so they are joined into the SQL; pass
    // literals only.
    std::string preference(const char* table, const char* column) {
        return db()
            .scalar(std::string("SELECT ") + column + " FROM " + table +
                    " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'")
            .toString();
    }
    // `side` is the ledger column to add up, debit or credit. COALESCE turns the Null sum of an
    // account without lines into 0. The sum covers all documents so far, hence the before and
    // after readings in the tests.
    double posted(const std::string& account, const char* side) {
        return figure(std::string("SELECT COALESCE(SUM(") + side + "), 0) FROM General_Ledger WHERE Account_No = ?",
                      {account});
    }
    // Each document's ledger lines balance under its own number.
    void expectEveryDocumentBalances() {
        // Grouping by document keeps an excess in one from being hidden by a shortage in another.
        // An empty ledger passes, as there is no row to compare.
        Db::Recordset doc = db().query("SELECT Document_No, SUM(GL_Debit_Amount) AS D, SUM(GL_Credit_Amount) AS C "
                                       "FROM General_Ledger GROUP BY Document_No");
        for (; !doc.eof(); doc.moveNext())
            EXPECT_NEAR(doc["D"].toDouble(), doc["C"].toDouble(), 1e-9) << doc["Document_No"].toString();
    }

    // Every row of the tables processing touches, as text.
    std::string snapshot() {
        // Document_Prefix is in the list so that a final number drawn by a refused order shows up
        // as a difference. Take the snapshot after the test's own edits, or those would count as
        // changes too.
        return SalesTesting::Snapshot(db(), {"General_Ledger", "Chart_Of_Accounts", "Stock_Movement", "Item_Master",
                                             "LocationStock", "Purchase_Log", "Document_Prefix", "Sales_Order_Master",
                                             "Sales_Order_Detail", "Delivery_Master", "Delivery_Detail",
                                             "Cash_Memo_Master", "Cash_Memo_Detail", "Sales_Invoice_Master",
                                             "Sales_Invoice_Detail", "Sales_Log"});
    }
};

// Processing moves the order from its temporary number to the final one, lines included, and
// raises the ordered quantity by base units, not by the boxes entered.
TEST_P(SalesOrderProcessingTest, OnAndOffLineTheOrderIsNumberedAndItsItemsOrdered) {
    // No preferences row: off line never reads it, on line makes no follow-up for a credit order
    // whose flags are off.
    for (const bool online : {true, false}) {
        const std::string temporary = saved(kTwoItems);
        const int64_t next = finalNext();
        const double orderedA = itemFigure("DCA", "Sales_Order_Qty");
        // Only the second, off-line round may lose the row: the on-line round needs it, so the
        // order of the two rounds matters.
        if (!online) db().execute("DELETE FROM Default_Sales_Preferences");
        const std::string number = processed(temporary, nullptr, online);
        EXPECT_EQ(number, "DCHOSOR" + std::to_string(next)) << online;
        EXPECT_EQ(finalNext(), next + 1) << online;
        EXPECT_EQ(master(number)["Process_Flag"].toInt(), 1) << online;
        EXPECT_EQ(master(number)["Sales_Ord_Identity"].toInt(), next) << online;
        EXPECT_EQ(lines(number).recordCount(), 2u) << online;
        // The lines are carried over rather than copied, so none remain under the temporary
        // number.
        EXPECT_EQ(lines(temporary).recordCount(), 0u) << online;
        // 2 boxes of 12.
        EXPECT_DOUBLE_EQ(itemFigure("DCA", "Sales_Order_Qty"), orderedA + 24) << online;
    }
    EXPECT_EQ(count("Delivery_Master"), 0);
    EXPECT_EQ(count("General_Ledger"), 0);
}

// The manual number is 120. A counter at 100 is behind and moves to 121, one at 150 is already
// past it and stays, and one at exactly 120 must also move to 121, or the next order would be
// given 120 again.
TEST_P(SalesOrderProcessingTest, AManualNumberMovesTheCounterPastItOnlyWhenBehind) {
    for (const auto& [next, after] : {std::pair{100, 121}, std::pair{150, 150}, std::pair{120, 121}}) {
        // Each round ends with an order numbered DCHOSOR120. Renaming the stored orders frees that
        // number for the next round.
        db().execute("UPDATE Sales_Order_Master SET Sales_Ord_No = Sales_Ord_No || 'X'");
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix "
                     "= 'HO' AND Document_Prefix = 'SOR'",
                     {next});
        // Calls process() directly because processed() builds an order of its own, which would not
        // carry the manual number.
        SalesOrder o;
        o.DocManualFlag = true;
        o.DocIdentity = 120;
        ASSERT_TRUE(process(o, saved(kTwoItems))) << o.ErrDesc();
        EXPECT_EQ(o.SalesOrdNo, "DCHOSOR120");
        EXPECT_EQ(finalNext(), after) << next;
    }
}

// Covers the checks in turn: the number, the lines, the items, the preferences and an order
// already processed. Each refusal has its own text, except that a blank number and an unknown one
// share theirs.
TEST_P(SalesOrderProcessingTest, RefusalsLeaveTheOrderAsItWas) {
    std::string why;
    EXPECT_EQ(processed(" ", &why), "");
    EXPECT_EQ(why, "Invalid Sales Order No");
    EXPECT_EQ(processed("DCHOSORTMP99", &why), "");
    EXPECT_EQ(why, "Invalid Sales Order No");

    const std::string temporary = saved(kTwoItems);
    // The order's header stays while its lines go, which gives a different text from a number that
    // does not exist at all.
    db().execute("DELETE FROM Sales_Order_Detail");
    const std::string before = snapshot();
    EXPECT_EQ(processed(temporary, &why), "");
    EXPECT_EQ(why, "Error while Processing, Invalid Temporary Sales Order No.");
    EXPECT_EQ(snapshot(), before);

    // Saving accepts an item that is not in stock records; it is processing that refuses it. The
    // text names the code as typed, without the company prefix.
    const std::string unknown = saved({{"Z"}});
    EXPECT_EQ(processed(unknown, &why), "");
    EXPECT_EQ(why, "Invalid Item Code Z");

    // Company B's head office has preferences; company DC's has none.
    db().execute("UPDATE Default_Sales_Preferences SET Company_Prefix = 'XB', Credit_SO_Delivery_Flag = 1");
    const std::string order = saved(kTwoItems);
    EXPECT_EQ(processed(order, &why), "");
    EXPECT_EQ(why, "Set the default sales preferences.");
    // Once the row is back, the very order that was just refused goes through below, so the
    // refusal left it ready to be processed.
    db().execute("UPDATE Default_Sales_Preferences SET Company_Prefix = 'DC', Credit_SO_Delivery_Flag = 0");

    const std::string number = processed(order);
    ASSERT_FALSE(number.empty());
    // Here the final number is passed in. The order is found under it, and its process flag is
    // what causes the refusal.
    EXPECT_EQ(processed(number, &why), "");
    EXPECT_EQ(why, "Sales Order already processed");
}

// One order of item A (2 boxes of 12 at 60.00, cost 4.00 a base unit) and item B (3 at 10.00,
// cost 2.00), 10 % off (15.00), total 135.00, under each set of follow-up flags; the cases run one
// after another in one database, so each reads what it changed.
TEST_P(SalesOrderProcessingTest, TheFollowUpsPostAsTheirOwnLibrariesDo) {
    // One payment type and set of flags, with the number of documents a single order should then
    // produce.
    struct Case {
        const char* name;
        const char* paymentType;
        bool flags[4];  // cash delivery, cash memo, credit delivery, credit invoice
        int deliveries, memos, invoices;
    };
    // The invoice flag alone produces nothing: an invoice appears only together with a delivery. A
    // cheque order ignores all four flags, and so does "cash" in small letters, because the
    // payment type is matched by exact case. The three cases that issue stock take 72 of DCA's 240
    // and 9 of DCB's 30, so none runs short.
    const Case cases[] = {
        {"credit: delivery and invoice", "Credit", {false, false, true, true}, 1, 0, 1},
        {"cash: delivery and memo", "Cash", {true, true, false, false}, 1, 1, 0},
        {"cash: memo only", "Cash", {false, true, false, false}, 0, 1, 0},
        {"credit: invoice only", "Credit", {false, false, false, true}, 0, 0, 0},
        {"cheque", "Cheque", {true, true, true, true}, 0, 0, 0},
        {"cash in small letters", "cash", {true, true, true, true}, 0, 0, 0},
    };
    // High line numbers are planted in the three detail tables, a different one in each, so that
    // numbering from 1 or from another table's maximum would show in the checks on SL_No.
    db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No) VALUES ('DCHODELX', 57)");
    db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No) VALUES ('DCHOCHMX', 212)");
    db().execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No) VALUES ('DCHOINVX', 900)");
    // The accounts are read from the preferences rather than written out, so the checks follow
    // whatever accounts the database is set up with.
    const std::string inventory = preference("Default_Account_Preferences", "Inventory_Account_No");
    const std::string cost = preference("Default_Sales_Preferences", "COG_Account_No");
    const std::string cashMemo = preference("Default_Account_Preferences", "Cash_Memo_Account_No");
    const std::string receivable = preference("Default_Account_Preferences", "AR_Account_No");
    const std::string sales = preference("Default_Sales_Preferences", "Credit_Sales_Account_No");
    const std::string discount = preference("Default_Sales_Preferences", "Sales_Disc_Account_No");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPreferences(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
        auto top = [&](const char* table) { return db().scalar(std::string("SELECT MAX(SL_No) FROM ") + table).toInt64(); };
        const int64_t deliveryTop = top("Delivery_Detail"), memoTop = top("Cash_Memo_Detail"),
                      invoiceTop = top("Sales_Invoice_Detail");
        const double stockA = itemFigure("DCA", "Stock_In_Hand"), stockB = itemFigure("DCB", "Stock_In_Hand");
        const double placedA = locationQty("DCA");
        const double orderedA = itemFigure("DCA", "Sales_Order_Qty"), orderedB = itemFigure("DCB", "Sales_Order_Qty");
        const double inventoryOut = posted(inventory, "GL_Credit_Amount"), costIn = posted(cost, "GL_Debit_Amount");
        const double cashIn = posted(cashMemo, "GL_Debit_Amount"), billed = posted(receivable, "GL_Debit_Amount");
        const double sold = posted(sales, "GL_Credit_Amount"), allowed = posted(discount, "GL_Debit_Amount");
        const int64_t movements = count("Stock_Movement WHERE Document_Type = 'OUT'");

        const std::string number = processed(saved(kTwoItems, c.paymentType));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(master(number)["Process_Flag"].toInt(), 1);
        // A delivery refers to the order by Source_No and a memo by Reference_No, both holding the
        // final number.
        const Db::Recordset delivery = db().query("SELECT * FROM Delivery_Master WHERE Source_No = ?", {number});
        const Db::Recordset memo = db().query("SELECT * FROM Cash_Memo_Master WHERE Reference_No = ?", {number});
        EXPECT_EQ(static_cast<int>(delivery.recordCount()), c.deliveries);
        EXPECT_EQ(static_cast<int>(memo.recordCount()), c.memos);
        // Invoices are counted by their lines: the order has two items, so one invoice moves the
        // highest line number up by 2.
        EXPECT_EQ(top("Sales_Invoice_Detail") - invoiceTop, c.invoices * 2);
        // Either a delivery or a memo takes the goods out. When both are made the expected
        // quantities stay the same, so the memo must not issue a second time.
        const bool issued = c.deliveries + c.memos > 0;
        // The stock leaves once, whoever issues it, and the order's commitment goes with it.
        EXPECT_DOUBLE_EQ(stockA - itemFigure("DCA", "Stock_In_Hand"), issued ? 24 : 0);
        EXPECT_DOUBLE_EQ(stockB - itemFigure("DCB", "Stock_In_Hand"), issued ? 3 : 0);
        // Follow-up lines carry no location: their goods leave location 1.
        EXPECT_DOUBLE_EQ(placedA - locationQty("DCA"), issued ? 24 : 0);
        // Processing adds 24 to the ordered quantity and the issue takes 24 off again, leaving no
        // net change; without an issue the 24 stays.
        EXPECT_DOUBLE_EQ(itemFigure("DCA", "Sales_Order_Qty") - orderedA, issued ? 0 : 24);
        EXPECT_DOUBLE_EQ(itemFigure("DCB", "Sales_Order_Qty") - orderedB, issued ? 0 : 3);
        // Cost of the goods: 24 at 4.00 is 96 and 3 at 2.00 is 6, together 102, credited to
        // inventory and debited to cost of goods.
        EXPECT_DOUBLE_EQ(posted(inventory, "GL_Credit_Amount") - inventoryOut, issued ? 102 : 0);
        EXPECT_DOUBLE_EQ(posted(cost, "GL_Debit_Amount") - costIn, issued ? 102 : 0);
        EXPECT_EQ(count("Stock_Movement WHERE Document_Type = 'OUT'") - movements, issued ? 2 : 0);
        EXPECT_DOUBLE_EQ(posted(cashMemo, "GL_Debit_Amount") - cashIn, c.memos * 135.0);
        EXPECT_DOUBLE_EQ(posted(receivable, "GL_Debit_Amount") - billed, c.invoices * 135.0);
        // An invoice debits 135 to receivables and 15 to discount against 150 of sales. A memo
        // also posts its 15 of discount, but its sales do not go to the credit sales account.
        EXPECT_DOUBLE_EQ(posted(sales, "GL_Credit_Amount") - sold, c.invoices * 150.0);
        EXPECT_DOUBLE_EQ(posted(discount, "GL_Debit_Amount") - allowed, c.invoices * 15.0 + c.memos * 15.0);
        expectEveryDocumentBalances();

        if (c.deliveries > 0) {
            EXPECT_EQ(delivery["Processed_Flag"].toInt(), 1);
            // A delivery counts as paid when a cash memo settles the same order.
            EXPECT_EQ(delivery["Paid_Flag"].toInt(), c.memos > 0 ? 1 : 0);
            Db::Recordset l = db().query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No",
                                         {delivery["Delivery_No"].toString()});
            ASSERT_EQ(l.recordCount(), 2u);
            EXPECT_EQ(l["SL_No"].toInt64(), deliveryTop + 1);
            // Document lines keep the quantity in the unit sold, 2 boxes, while stock moved by 24
            // base units.
            EXPECT_DOUBLE_EQ(l["Delivery_Qty"].toDouble(), 2);
            EXPECT_DOUBLE_EQ(l["Invoiced_Qty"].toDouble(), c.invoices > 0 ? 2 : 0);
            Db::Recordset ordered = lines(number);
            EXPECT_DOUBLE_EQ(ordered["Sales_Ord_Delivered_Qty"].toDouble(), 2);
            ordered.moveNext();
            EXPECT_DOUBLE_EQ(ordered["Sales_Ord_Delivered_Qty"].toDouble(), 3);
        }
        if (c.memos > 0) {
            EXPECT_EQ(master(number)["Paid_Flag"].toInt(), 1);
            Db::Recordset l = db().query("SELECT * FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No",
                                         {memo["Cash_Memo_No"].toString()});
            ASSERT_EQ(l.recordCount(), 2u);
            EXPECT_EQ(l["SL_No"].toInt64(), memoTop + 1);
            // With a delivery the memo line records 2 as already delivered; when the memo issues
            // the goods itself, this stays 0.
            EXPECT_DOUBLE_EQ(l["Cash_Memo_Delivered_Qty"].toDouble(), c.deliveries > 0 ? 2 : 0);
        }
        if (c.invoices > 0) {
            // Lines above the earlier maximum are the ones this case added, which finds the
            // invoice without knowing its number.
            Db::Recordset l = db().query("SELECT * FROM Sales_Invoice_Detail WHERE SL_No > ? ORDER BY SL_No",
                                         {invoiceTop});
            EXPECT_EQ(l["SL_No"].toInt64(), invoiceTop + 1);
            EXPECT_EQ(l["Delivery_Flag"].toString(), "SalesOrder");
            EXPECT_EQ(l["Delivery_No"].toString(), delivery["Delivery_No"].toString());
        }
    }
    // The first of each kind numbered its lines after the ones already stored.
    EXPECT_EQ(count("Delivery_Detail WHERE SL_No = 58"), 1);
    EXPECT_EQ(count("Cash_Memo_Detail WHERE SL_No = 213"), 1);
    // Only the first case makes an invoice, so its two lines are the only ones numbered after 900.
    EXPECT_EQ(count("Sales_Invoice_Detail WHERE SL_No IN (901, 902)"), 2);
}

// Stored figures that no longer follow the lines (150.00 less 15.00) are worked again when the
// order is processed: it stores what its lines give, and its delivery and invoice take that.
TEST_P(SalesOrderProcessingTest, AnOrderWhoseFiguresNoLongerFollowItsLinesIsWorkedAgainWhenProcessed) {
    setPreferences(false, false, true, true);
    const std::string temporary = saved(kTwoItems);
    // Quantity, price and the order's discount of 15.00 are left intact; only figures worked out
    // from them are spoiled. That is enough to restore them: 2 at 60 is 120, 3 at 10 is 30, and 15
    // splits into 12 and 3.
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_FC_Item_Amount = 1, Sales_Ord_Item_Amount = 1,"
                 " Sales_Ord_Overall_FC_Disc = 7, Sales_Ord_Overall_Disc = 7 WHERE Sales_Ord_No = ?",
                 {temporary});
    db().execute("UPDATE Sales_Order_Master SET Sales_Ord_SubTotal = 999, Sales_Ord_FC_SubTotal = 999,"
                 " Sales_Ord_Total_Amount = 999, Sales_Ord_FC_Total_Amount = 999 WHERE Sales_Ord_No = ?",
                 {temporary});
    const std::string number = processed(temporary);
    ASSERT_FALSE(number.empty());
    const Db::Recordset m = master(number);
    EXPECT_DOUBLE_EQ(m["Sales_Ord_SubTotal"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(m["Sales_Ord_FC_SubTotal"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(m["Sales_Ord_Total_Amount"].toDouble(), 135);
    EXPECT_DOUBLE_EQ(m["Sales_Ord_FC_Total_Amount"].toDouble(), 135);
    const double amounts[] = {120, 30};
    const double shares[] = {12, 3};
    Db::Recordset ordered = lines(number);
    Db::Recordset delivered =
        db().query("SELECT d.* FROM Delivery_Detail d JOIN Delivery_Master m ON m.Delivery_No = d.Delivery_No"
                   " WHERE m.Source_No = ? ORDER BY d.SL_No",
                   {number});
    ASSERT_EQ(ordered.recordCount(), 2u);
    ASSERT_EQ(delivered.recordCount(), 2u);
    // Both sets are sorted by SL_No and moved on together, so delivery line i is compared with
    // order line i.
    for (int i = 0; i < 2; ++i, ordered.moveNext(), delivered.moveNext()) {
        EXPECT_DOUBLE_EQ(ordered["Sales_Ord_Item_Amount"].toDouble(), amounts[i]) << i;
        EXPECT_DOUBLE_EQ(ordered["Sales_Ord_FC_Item_Amount"].toDouble(), amounts[i]) << i;
        EXPECT_DOUBLE_EQ(ordered["Sales_Ord_Overall_Disc"].toDouble(), shares[i]) << i;
        EXPECT_DOUBLE_EQ(ordered["Sales_Ord_Overall_FC_Disc"].toDouble(), shares[i]) << i;
        EXPECT_DOUBLE_EQ(delivered["Delivery_Item_Amount"].toDouble(), amounts[i]) << i;
        EXPECT_DOUBLE_EQ(delivered["Sales_Ord_Overall_Disc"].toDouble(), shares[i]) << i;
    }
    // The join gives one row for each invoice line, and the GROUP BY folds them into the single
    // total of their shared invoice.
    EXPECT_DOUBLE_EQ(figure("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master m JOIN Sales_Invoice_Detail d"
                            " ON d.Sales_Inv_No = m.Sales_Inv_No JOIN Delivery_Master dm ON dm.Delivery_No ="
                            " d.Delivery_No WHERE dm.Source_No = ? GROUP BY m.Sales_Inv_Total_Amount",
                            {number}),
                     135);
    expectEveryDocumentBalances();
}

// Three lines of 10.01 less 10 % at 0.377, and one given free: each line charged for is 3.77 at
// home and its share 0.38, so the order's home columns are 11.31 less 1.14, not 30.03 and 3.00
// converted (11.32 and 1.13).
TEST_P(SalesOrderProcessingTest, AForeignOrdersHomeFiguresAreTheSumsOfItsLinesOwn) {
    const SalesOrderTesting::Line line{"A", "Each", "1", "1", "10.01", "10.01"};
    auto g = grid({line, line, {"B", "Each", "1", "1", "10.01", "10.01"}, {"B", "Each", "1", "1", "5", "5"}});
    // Row 4 is the free one. It keeps its amount of 5.00 on the line but is left out of the
    // order's sub total and takes no share of the discount.
    g->setText(4, AMBSales::SalesOrderGrid::FreeOfCost, "1");
    SalesOrder o = order(g.get());
    // The flag is what makes the rate count; an order in home currency is stored at rate 1. The
    // home totals and line amounts handed over are not converted ones, so the right figures can
    // come only from the rate.
    o.ForeignCurrencyFlag = true;
    o.ExchangeRate = 0.377;
    o.SalesOrdFCSubTotal = 30.03;
    o.SalesOrdFCDiscAmount = 3;
    o.SalesOrdFCTotalAmount = 27.03;
    ASSERT_TRUE(save(o)) << o.ErrDesc();
    const std::string number = processed(o.SalesOrdNo);
    ASSERT_FALSE(number.empty());
    const Db::Recordset m = master(number);
    const auto sum = [&](const char* column) {
        return figure(std::string("SELECT SUM(") + column + ") FROM Sales_Order_Detail WHERE Sales_Ord_No = ?",
                      {number});
    };
    // The free line's 5.00 converts to 1.89 and is part of the sum over the lines, but not of the
    // header's 11.31 checked next.
    EXPECT_NEAR(sum("Sales_Ord_Item_Amount"), 11.31 + 1.89, 1e-9);
    EXPECT_NEAR(m["Sales_Ord_SubTotal"].toDouble(), 11.31, 1e-9);
    EXPECT_NEAR(sum("Sales_Ord_Overall_Disc"), 1.14, 1e-9);
    EXPECT_NEAR(m["Sales_Ord_Disc_Amount"].toDouble(), 1.14, 1e-9);
    // 11.31 less 1.14, taken from the home columns themselves; 27.03 converted directly would give
    // 10.19.
    EXPECT_NEAR(m["Sales_Ord_Total_Amount"].toDouble(), 10.17, 1e-9);
    EXPECT_NEAR(m["Sales_Ord_FC_SubTotal"].toDouble(), 30.03, 1e-9);
    EXPECT_NEAR(m["Sales_Ord_FC_Total_Amount"].toDouble(), 27.03, 1e-9);
}

TEST_P(SalesOrderProcessingTest, AFollowUpsFailureRollsTheWholeProcessingBack) {
    setPreferences(false, false, true, true);
    const std::string temporary = saved(kTwoItems);
    // Without a cost account the delivery cannot post. The preferences table is not part of the
    // snapshot, so this edit does not disturb the comparison.
    db().execute("UPDATE Default_Sales_Preferences SET COG_Account_No = NULL");
    const std::string before = snapshot();
    std::string why;
    EXPECT_EQ(processed(temporary, &why), "");
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(snapshot(), before);

    // A Null price on an order line fails its follow-up with the column's name.
    db().execute("UPDATE Default_Sales_Preferences SET COG_Account_No = ?",
                 {preference("Default_Account_Preferences", "Inventory_Account_No")});
    // The rollback left the order under its temporary number, so it can be tried again. The cost
    // account is filled in once more, which leaves the price as the cause of this failure.
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_Unit_Price = NULL");
    EXPECT_EQ(processed(temporary, &why), "");
    EXPECT_NE(why.find("Sales_Ord_Unit_Price"), std::string::npos) << why;
}

// Both users may find the order unprocessed at the same moment. One must win and the other be
// refused, with one number drawn and one set of follow-ups made.
TEST_P(SalesOrderProcessingTest, TwoUsersProcessingOneOrderNumberItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    setPreferences(false, false, true, true);
    const std::string temporary = saved(kTwoItems);
    const int64_t next = finalNext();
    const auto results = SalesTesting::TwoUsersAtOnce([&] {
        // Each user needs a connection, and so a transaction, of their own. It is declared before
        // the order, which keeps a pointer to it, and therefore outlives it.
        auto own = connect();
        SalesOrder o;
        return process(o, temporary, own.get());
    });
    // The two results differ only when exactly one call succeeded.
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(finalNext(), next + 1);
    EXPECT_EQ(count("Sales_Order_Master WHERE Process_Flag = 1"), 1);
    EXPECT_EQ(count("Delivery_Master"), 1);
    EXPECT_EQ(count("Sales_Invoice_Master"), 1);
    EXPECT_DOUBLE_EQ(itemFigure("DCA", "Stock_In_Hand"), 240 - 24);
}

// TEST_P cases run only for the parameters their suite is instantiated with, so without this line
// none of the tests above would run.
AMB_DATABASE_TEST_SUITE(SalesOrderProcessingTest);

}  // namespace
