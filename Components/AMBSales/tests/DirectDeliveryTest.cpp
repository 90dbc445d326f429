// Storing, loading and processing a direct delivery: the lines and their discount shares, the
// open balances, numbering under the on-line flag, the stock each stock line issues in base units
// and its cost posted to the item's own accounts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/tests/SalesTesting.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBSales::DirectDelivery;
namespace G = AMBSales::DirectDeliveryGrid;
using SalesTesting::kSaved;

// Puts a DirectDelivery through storing, loading and processing, and checks the rows it leaves in
// the delivery, stock and ledger tables. A Line holds the cell texts of one grid row, and its
// defaults make a valid charged row, so a test names only what differs. saved() builds the grid,
// stores the delivery and returns its number; processed() takes that number in a fresh object and
// returns the final one. Processing gives the delivery a new number, so later reads must use the
// returned value.
struct Line {
    const char* code = "IT1";
    const char* qty = "2";
    const char* fcAmount = "100";
    const char* amount = "100";
    const char* unit = "Box";
    const char* foc = "0";
    const char* name = "Bolt";
};

// Stock of DCIT1 and DCMS1: 240 base units at 4.00 each in the head office, all at location 1.
class DirectDeliveryTest : public StockTesting::StockFixture {
protected:
    void SetUpCase() override {
        // The base set-up must run first, as the items, customer and receipts below are added to
        // what it prepares.
        StockFixture::SetUpCase();
        addItem("DCIT1", "FIFO");
        addItem("DCMS1", "FIFO", 3);
        addItem("DCSV1", "FIFO", 2);
        SalesTesting::AddDinarCustomer(db());
        for (const char* item : {"DCIT1", "DCMS1"}) {
            // 240 units for 960.00 give the cost of 4.00 each on which the ledger figures below
            // rest. The location row is inserted with the same 240, so that stock in hand and
            // location stock start out equal. DCSV1 gets no stock.
            receive(item, "HO", 240, 960, 1);
            db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                         "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', 'Item', 'Store', 'DC', "
                         "240)",
                         {std::string(item)});
        }
    }

    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines, int spare = 1) {
        // One row for the heading, one for each line, and the spare ones. With no lines, the spare
        // count is the number of rows that loading can fill.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 1 + spare, G::Columns);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const Line& l = lines[i];
            // A Line with neither code nor name leaves its whole row blank, quantity and prices
            // included. One with a name alone is still written, as a text row.
            if (*l.code == 0 && *l.name == 0) continue;
            g->setText(r, G::ItemCode, l.code);
            g->setText(r, G::ItemName, l.name);
            g->setText(r, G::UnitCode, "2");
            g->setText(r, G::Unit, l.unit);
            // 12 base units to a box: the factor that turns the 2 boxes of a default line into 24
            // units of stock.
            g->setText(r, G::UnitQty, "12");
            g->setText(r, G::Qty, l.qty);
            // The price is fixed at 25, so a default line is worth 2 x 25.00 = 50.00, while its
            // amount cells say 100. The stored figures show which of the two was used.
            g->setText(r, G::FCUnitPrice, "25");
            g->setText(r, G::UnitPrice, "25");
            g->setText(r, G::FCAmount, l.fcAmount);
            g->setText(r, G::Amount, l.amount);
            g->setText(r, G::LocationName, "Store");
            g->setText(r, G::LocationCode, "1");
            g->setText(r, G::FreeOfCost, l.foc);
        }
        return g;
    }

    DirectDelivery delivery(GridModel::Grid* g) {
        DirectDelivery d;
        d.AdoDBConnectionObject = &db();
        d.ADOConnectionString = connectionString();
        d.CompanyPrefix = "DC";
        d.BranchPrefix = "HO";
        d.DocumentPrefix = "DDL";
        d.CustomerCode = "DCC001";
        d.CustomerName = "Gulf Traders";
        d.CurrencyCode = "BHD";
        d.PaymentType = "Credit";
        d.DirectDeliveryDate = Text::DateTime::fromDate(2026, 5, 4);
        // Handed totals that need not match the lines. The master's stored figures are worked out
        // from the lines instead.
        d.DirectDeliverySubtotal = d.DirectDeliveryFCSubtotal = 100;
        d.DirectDeliveryTotalAmount = d.DirectDeliveryFCTotalAmount = 100;
        d.ExchangeRate = 1;
        d.LastUpdate = kSaved;
        // The delivery keeps a plain pointer, so the grid must outlive it. Callers hold the grid
        // in a variable of their own for that reason.
        d.DeliveryGridName = g;
        return d;
    }

    bool save(DirectDelivery& d, bool create = true) {
        Db::Transaction transaction(db());
        const bool ok = create ? d.Create_Direct_Delivery() : d.Update_Direct_Delivery();
        // Only success is committed; after a refusal the transaction ends without a commit, and
        // the tests then look for rows left behind.
        if (ok) transaction.commit();
        return ok;
    }
    std::string saved(const std::vector<Line>& lines, const std::function<void(DirectDelivery&)>& change = {}) {
        auto g = grid(lines);
        DirectDelivery d = delivery(g.get());
        // The change runs after the defaults are set, so it can override any of them. An empty
        // function is skipped, since calling one would throw.
        if (change) change(d);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(save(d)) << d.ErrDesc();
        return d.DirectDeliveryNo;
    }
    bool process(DirectDelivery& d, const std::string& number) {
        Db::Transaction transaction(db());
        d.AdoDBConnectionObject = &db();
        d.ADOConnectionString = connectionString();
        // Only the connection, number, movement prefix and date are handed over, so customer,
        // lines and amounts must come from the stored delivery. On success this property holds the
        // final number.
        d.DirectDeliveryNo = number;
        d.StockMovementPrefix = "STM";
        d.LastUpdate = kSaved;
        const bool done = d.Process_Direct_Delivery();
        if (done) transaction.commit();
        return done;
    }
    std::string processed(const std::string& number) {
        DirectDelivery d;
        EXPECT_TRUE(process(d, number)) << d.ErrDesc();
        return d.DirectDeliveryNo;
    }

    Db::Recordset lines(const std::string& number) {
        return db().query("SELECT * FROM Direct_Delivery_Detail WHERE Direct_Delivery_No = ? ORDER BY SL_No", {number});
    }
    Db::Recordset master(const std::string& number) {
        return db().query("SELECT * FROM Direct_Delivery_Master WHERE Direct_Delivery_No = ?", {number});
    }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    double ledger(const std::string& number, const std::string& account, const char* side) {
        // A column name cannot be bound as a parameter, so the side is joined into the statement
        // and must be one of the ledger's column names.
        return figure(std::string("SELECT SUM(") + side + ") FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                      {number, account});
    }
};

// Lines of 4, 8 and 12 boxes at 25.00, whatever amounts they were handed.
TEST_P(DirectDeliveryTest, TheOverallDiscountIsSharedOverTheLinesTheLastTakingTheRest) {
    // The lines are worth 100, 200 and 300. For 61.00 the first two shares round to 10.17 and
    // 20.33, and the last takes what is left, 30.50. Rounding the shares one by one need not
    // always add up to the discount; taking the rest does. The percentage is 61 / 600, rounded to
    // 10.17.
    const struct {
        double discount;
        std::vector<double> shares;
        double percent;  // of the 600.00, whatever was handed
    } cases[] = {{60, {10, 20, 30}, 10}, {61, {10.17, 20.33, 30.5}, 10.17}};
    for (const auto& c : cases) {
        const std::string number =
            saved({{.qty = "4", .fcAmount = "1"}, {.qty = "8"}, {.qty = "12", .amount = "7"}}, [&](DirectDelivery& d) {
                // The percentage of 99 and the home discount of 1.00 are both ignored. The foreign
                // currency discount alone decides, and at a rate of 1 the home figures equal it.
                d.DirectDeliveryDiscPercent = 99;
                d.DirectDeliveryFCDiscAmount = c.discount;
                d.DirectDeliveryDiscAmount = 1;
            });
        Db::Recordset row = lines(number);
        std::vector<double> fc, home, amounts;
        for (; !row.eof(); row.moveNext()) {
            fc.push_back(row["Direct_Delivery_OverAll_Fc_Disc_Amount"].toDouble());
            home.push_back(row["Direct_Delivery_OverAll_Disc_Amount"].toDouble());
            amounts.push_back(row["Direct_Delivery_Item_Amount"].toDouble());
            EXPECT_DOUBLE_EQ(row["Direct_Delivery_FC_Item_Amount"].toDouble(), amounts.back());
        }
        EXPECT_EQ(fc, c.shares);
        EXPECT_EQ(home, c.shares);
        EXPECT_EQ(amounts, (std::vector<double>{100, 200, 300}));
        const Db::Recordset m = master(number);
        EXPECT_DOUBLE_EQ(m["Direct_Delivery_SubTotal"].toDouble(), 600);
        EXPECT_DOUBLE_EQ(m["Direct_Delivery_Disc_Amount"].toDouble(), c.discount);
        EXPECT_DOUBLE_EQ(m["Direct_Delivery_Disc_Percent"].toDouble(), c.percent);
        EXPECT_DOUBLE_EQ(m["Direct_Delivery_Total_Amount"].toDouble(), 600 - c.discount);
        // A credit delivery opens with its whole total as balance.
        EXPECT_DOUBLE_EQ(m["Balance_Amount"].toDouble(), 600 - c.discount);
    }
    // A home discount without a foreign currency one counts as no discount, and the share columns
    // are then null and not 0.
    const std::string none = saved({{}}, [](DirectDelivery& d) { d.DirectDeliveryDiscAmount = 5; });
    EXPECT_TRUE(lines(none)["Direct_Delivery_OverAll_Disc_Amount"].isNull());
    EXPECT_TRUE(lines(none)["Direct_Delivery_OverAll_Fc_Disc_Amount"].isNull());
}

// Three boxes of 25.00 at 0.377: each line is 9.43 at home, so the delivery's home sub total is
// 28.29, not 75.00 converted whole (28.28).
TEST_P(DirectDeliveryTest, AForeignDeliverysHomeFiguresAreTheSumsOfItsLinesOwn) {
    const std::string number = saved({{.qty = "1"}, {.qty = "1"}, {.qty = "1"}}, [](DirectDelivery& d) {
        d.ForeignCurrencyFlag = true;
        d.ExchangeRate = 0.377;
    });
    // The sum of the rounded lines is compared within a small tolerance, since 9.43 has no exact
    // binary form.
    EXPECT_NEAR(figure("SELECT SUM(Direct_Delivery_Item_Amount) FROM Direct_Delivery_Detail WHERE Direct_Delivery_No = ?",
                       {number}),
                28.29, 1e-9);
    const Db::Recordset m = master(number);
    EXPECT_NEAR(m["Direct_Delivery_SubTotal"].toDouble(), 28.29, 1e-9);
    EXPECT_NEAR(m["Direct_Delivery_Total_Amount"].toDouble(), 28.29, 1e-9);
    EXPECT_NEAR(m["Direct_Delivery_FC_Total_Amount"].toDouble(), 75, 1e-9);
}

TEST_P(DirectDeliveryTest, StoringNumbersLinesOverTheTableAndWritesTheHeaderRules) {
    // Another delivery's line at 907 makes the new ones start at 908: the numbering spans the
    // whole table.
    db().execute("INSERT INTO Direct_Delivery_Detail (Direct_Delivery_No, SL_No) VALUES ('DCHODDL9', 907)");
    // The blank before "Box" is trimmed, and the part after the hyphen becomes the period. A
    // comment of blanks is stored as one blank, not as null.
    const std::string credit = saved({{.unit = " Box-Monthly"}, {}}, [](DirectDelivery& d) { d.DirectDeliveryComments = "  "; });
    Db::Recordset row = lines(credit);
    EXPECT_EQ(row["SL_No"].toInt64(), 908);
    EXPECT_EQ(row["Unit_Name"].toString(), "Box");
    EXPECT_EQ(row["Period_Type"].toString(), "Monthly");
    row.moveNext();
    EXPECT_EQ(row["SL_No"].toInt64(), 909);
    EXPECT_TRUE(row["Period_Type"].isNull());
    EXPECT_EQ(master(credit)["Direct_Delivery_Comments"].toString(), " ");
    EXPECT_DOUBLE_EQ(master(credit)["Balance_Amount"].toDouble(), 100);  // 2 lines of 2 at 25.00
    EXPECT_EQ(master(credit)["Last_Update"].toDateTime(), kSaved);

    const std::string cash = saved({{}}, [](DirectDelivery& d) { d.PaymentType = "Cash"; });
    // Cash leaves no open balance here.
    EXPECT_DOUBLE_EQ(master(cash)["Balance_Amount"].toDouble(), 0);
}

TEST_P(DirectDeliveryTest, BadInputIsRefusedBeforeAnythingIsStored) {
    // A free line adds nothing to the sub total, so a delivery of free lines alone is refused at
    // 0. A discount of 50.00 on a single 50.00 line leaves a total of 0, which is refused too. A
    // filled row below a blank one is an error and is not silently dropped.
    const struct {
        const char* name;
        std::vector<Line> lines;
        std::function<void(DirectDelivery&)> change;
        const char* message;
    } cases[] = {
        {"no customer", {{}}, [](DirectDelivery& d) { d.CustomerName = " "; }, "Invalid Customer Details"},
        {"no payment type", {{}}, [](DirectDelivery& d) { d.PaymentType = ""; }, "Invalid Payment Type"},
        {"nothing charged", {{.foc = "1"}}, {}, "Invalid Sub Total"},
        {"nothing left to charge", {{}}, [](DirectDelivery& d) { d.DirectDeliveryFCDiscAmount = 50; },
         "Invalid Total Amount"},
        {"row after a blank one", {{}, {.code = "", .name = ""}, {}}, {}, "Row 3 follows a blank row"},
    };
    for (const auto& c : cases) {
        auto g = grid(c.lines);
        DirectDelivery d = delivery(g.get());
        if (c.change) c.change(d);
        EXPECT_FALSE(save(d)) << c.name;
        EXPECT_EQ(d.ErrDesc(), c.message) << c.name;
    }
    // Checked after the loop, so one look covers every refused case.
    EXPECT_EQ(count("Direct_Delivery_Master"), 0);
    EXPECT_EQ(count("Direct_Delivery_Detail"), 0);
}

TEST_P(DirectDeliveryTest, LoadingFillsTheGridAndSetsTheRateToOne) {
    const std::string number = saved({{.unit = "Box-Monthly"}, {.foc = "1"}});
    db().execute("UPDATE Direct_Delivery_Master SET Exchange_Rate = 3.5");
    // No lines and two spare rows: room for exactly the two stored lines.
    auto g = grid({}, 2);
    DirectDelivery d;
    d.ADOConnectionString = connectionString();
    d.DeliveryGridName = g.get();
    d.DirectDeliveryNo = number;
    ASSERT_TRUE(d.Get_Direct_Delivery()) << d.ErrDesc();
    EXPECT_EQ(d.ExchangeRate, 1);
    EXPECT_EQ(d.DirectDeliveryComments, " ");
    EXPECT_EQ(g->text(1, G::ItemCode), "IT1");
    // Loading joins the unit and period, stored in two columns, back into the one text that was
    // typed.
    EXPECT_EQ(g->text(1, G::Unit), "Box-Monthly");
    EXPECT_EQ(g->text(1, G::Qty), "2");
    EXPECT_EQ(g->text(2, G::FreeOfCost), "1");

    // With a single free row the second line has no place, and loading fails rather than leave it
    // out.
    auto small = grid({}, 1);
    d.DeliveryGridName = small.get();
    EXPECT_FALSE(d.Get_Direct_Delivery());
    EXPECT_EQ(d.ErrDesc(), "The delivery grid has no row for line 2");
}

TEST_P(DirectDeliveryTest, OffLineOnlyNumbersIt) {
    const std::string temporary = saved({{}});
    // The flag is cleared after storing, so it is processing that reads it. Off line, the delivery
    // gets its final number and processed flag, but no stock movement or ledger entry is written.
    Testing::SetOnLineFlag(db(), false);
    DirectDelivery d;
    ASSERT_TRUE(process(d, temporary)) << d.ErrDesc();
    EXPECT_EQ(d.DirectDeliveryNo, "DCHODDL1001");
    EXPECT_EQ(counter("HO", "DDL"), 1002);
    EXPECT_EQ(master(d.DirectDeliveryNo)["Processed_Flag"].toInt(), 1);
    // count() puts its text after FROM, so a condition can follow the table name.
    EXPECT_EQ(count("Stock_Movement WHERE Document_No = 'DCHODDL1001'"), 0);
    EXPECT_EQ(count("General_Ledger"), 0);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240);
}

TEST_P(DirectDeliveryTest, TwoBoxesOfTwelveLeaveStockInBaseUnitsOnTheItemsAccounts) {
    // DCIT1 keeps its inventory account in branch B2; DCMS1 has none of its own.
    db().execute("UPDATE Item_Master SET Inventory_Account_No = 'DCB2AS11002' WHERE Item_Code = 'DCIT1'");
    // One line of each kind: a charged stock item, a free one, an item without stock and a text
    // row. Only the first two may issue stock or carry a cost.
    const std::string number =
        processed(saved({{}, {.code = "MS1", .foc = "1"}, {.code = "SV1"}, {.code = "", .qty = "0", .name = "Packing"}}));
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 240 - 24);
    EXPECT_EQ(figure("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DCIT1'"), 240 - 24);
    const Db::Recordset out =
        db().query("SELECT * FROM Stock_Movement WHERE Document_No = ? AND Item_Code = 'DCIT1'", {number});
    ASSERT_EQ(out.recordCount(), 1u);
    // 2 boxes of 12 leave as 24 base units at 960 / 240 = 4.00 each, a cost of 96.00.
    EXPECT_DOUBLE_EQ(out["Out_Qty"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(out["Unit_Qty"].toDouble(), 12);
    EXPECT_DOUBLE_EQ(out["Out_Price"].toDouble(), 4);
    // Both items' costs land on the head office account. DCIT1's own account belongs to branch B2,
    // yet the posting takes the delivery's branch in its place. The matching debits go to two
    // accounts, 96.00 on each.
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOAS11002", "GL_Credit_Amount"), 96 + 96);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOEX51001", "GL_Debit_Amount"), 96);
    EXPECT_DOUBLE_EQ(ledger(number, "DCHOEX51003", "GL_Debit_Amount"), 96);
    EXPECT_EQ(count("General_Ledger WHERE GL_Description = 'Free of Cost Account : Item Code - MS1'"), 1);
    Db::Recordset row = lines(number);
    // In line order: 2 x 12 x 4.00 for each of the two stock items, then nothing for the item
    // without stock and the text row.
    for (const double value : {96.0, 96.0, 0.0, 0.0}) {
        EXPECT_DOUBLE_EQ(row["Inventory_Value"].toDouble(), value);
        row.moveNext();
    }
    EXPECT_EQ(master(number)["Allow_Cancel_Flag"].toInt(), 0);
}

TEST_P(DirectDeliveryTest, ProcessingRefusalsWriteNothing) {
    const std::string removed = saved({{}});
    db().execute("DELETE FROM Currency_Master");
    DirectDelivery d;
    EXPECT_FALSE(process(d, removed));
    EXPECT_EQ(d.ErrDesc(), "Invalid Currency Code");
    EXPECT_EQ(count("Direct_Delivery_Master WHERE Processed_Flag = 1"), 0);
    // A refusal must not use up a number, or the final sequence would have a gap.
    EXPECT_EQ(counter("HO", "DDL"), 1001);
    // This row is enough for the refused delivery to be processed further down, which shows that
    // the refusal left it fit for another try.
    db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Symbol) VALUES ('USD', '$')");

    const std::string zero = saved({{}});
    // The quantity is set to 0 after storing, so processing has to check the stored lines itself
    // and cannot rely on the checks made when saving.
    db().execute("UPDATE Direct_Delivery_Detail SET Direct_Delivery_Qty = 0 WHERE Direct_Delivery_No = ?", {zero});
    DirectDelivery z;
    EXPECT_FALSE(process(z, zero));
    EXPECT_EQ(z.ErrDesc(), "Invalid quantity for item IT1");

    const std::string number = processed(removed);
    DirectDelivery again;
    // The delivery is looked up by its final number, and its processed flag stops a second issue
    // of the same stock.
    EXPECT_FALSE(process(again, number));
    EXPECT_EQ(again.ErrDesc(), "Delivery already processed");
}

TEST_P(DirectDeliveryTest, ADeliveryWithoutLinesIsNumberedAndTheCounterRaised) {
    // Storing needs a charged line, since a sub total of 0 is refused. That is why the lines are
    // deleted only afterwards.
    auto g = grid({{}});
    DirectDelivery d = delivery(g.get());
    ASSERT_TRUE(save(d)) << d.ErrDesc();
    // Its lines gone since: it is numbered all the same.
    db().execute("DELETE FROM Direct_Delivery_Detail");
    const std::string number = processed(d.DirectDeliveryNo);
    EXPECT_EQ(number, "DCHODDL1001");
    EXPECT_EQ(counter("HO", "DDL"), 1002);
}

AMB_DATABASE_TEST_SUITE(DirectDeliveryTest);

}  // namespace
