// Saving a sales order with its lines, shares and quotation, and loading it back into the grid.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Components/AMBSales/tests/SalesOrderFixture.h"

namespace {

using namespace SalesOrderTesting;

// Follows one new order into the tables: the number and identity it is given, how grid text is
// split into columns, which blanks become Null, and what happens to the quotation it came from.
TEST_P(SalesOrderTest, ANewOrderTakesTheTemporaryNumberAndStoresItsLinesAndQuotation) {
    // A line of another order, numbered 40. Line numbers run across the whole table, so the new
    // lines must start at 41.
    db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No) VALUES ('DCHOSORTMP3', 40)");
    // The unit cell may carry a period after a hyphen. It is split at the first hyphen only, so
    // "Box-A-B" becomes unit Box with period A-B, and plain "Box" has no period.
    auto g = grid({{"A", "Box-Monthly"}, {"B", "Box"}, {"C", "Box-A-B"}});
    g->setText(2, G::Project, "P1");
    g->setText(2, G::ProjectNo, "DCHOPRJP1");
    g->setText(3, G::FreeOfCost, "1");
    SalesOrder o = order(g.get());
    o.SalesQuotNo = "DCHOSQT1";
    o.CustomerPONo = "PO-9";
    o.CustomerPODate = Text::DateTime::fromDate(2026, 4, 30);
    ASSERT_TRUE(save(o)) << o.ErrDesc();
    EXPECT_EQ(o.SalesOrdNo, "DCHOSORTMP17");
    EXPECT_EQ(o.SalesOrdIdentity, 17);
    EXPECT_EQ(o.CurrencySymbol, "BD");
    EXPECT_EQ(temporaryNext(), 18);

    const Db::Recordset m = master("DCHOSORTMP17");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m["Sales_Ord_Identity"].toInt(), 17);
    // The fixture hands over a rate of 3.5, but the order is not marked as foreign, so 1 is
    // stored.
    EXPECT_DOUBLE_EQ(m["Exchange_Rate"].toDouble(), 1);
    EXPECT_TRUE(m["Employee_ID"].isNull());
    EXPECT_EQ(m["Customer_PO_No"].toString(), "PO-9");
    EXPECT_EQ(m["Allow_Cancel_Flag"].toInt(), 1);
    EXPECT_EQ(m["Process_Flag"].toInt(), 0);
    EXPECT_EQ(m["Last_Update"].toDateTime(), kSaved);

    struct Expected {
        int64_t slNo;
        const char* unit;
        const char* period;  // nullptr: Null
        int foc;
    };
    const Expected expected[] = {{41, "Box", "Monthly", 0}, {42, "Box", nullptr, 0}, {43, "Box", "A-B", 1}};
    Db::Recordset l = lines("DCHOSORTMP17");
    ASSERT_EQ(l.recordCount(), 3u);
    for (const Expected& e : expected) {
        EXPECT_EQ(l["SL_No"].toInt64(), e.slNo);
        EXPECT_EQ(l["Unit_Name"].toString(), e.unit);
        if (e.period == nullptr) EXPECT_TRUE(l["Period_Type"].isNull()) << e.slNo;
        else EXPECT_EQ(l["Period_Type"].toString(), e.period);
        EXPECT_EQ(l["FOC_Flag"].toInt(), e.foc);
        EXPECT_DOUBLE_EQ(l["Sales_Quot_SL_No"].toDouble(), 4);
        l.moveNext();
    }
    l.moveFirst();
    // The grid holds "A"; the stored code has the company prefix in front. Its row had no project,
    // which is stored as Null and not as empty text.
    EXPECT_EQ(l["Item_Code"].toString(), "DCA");
    EXPECT_TRUE(l["Proj_No"].isNull());
    l.moveNext();
    EXPECT_EQ(l["Proj_No"].toString(), "DCHOPRJP1");

    const Db::Recordset quotation = db().query("SELECT * FROM Sales_Quotation_Master");
    // Taking the order from the quotation marks it processed and no longer open to cancelling, the
    // reverse of both flags as the fixture set them.
    EXPECT_EQ(quotation["process_Flag"].toInt(), 1);
    EXPECT_EQ(quotation["Allow_Cancel_Flag"].toInt(), 0);
}

// Shares are rounded to two decimals, and the last line takes what is left so that they add up.
// For 10 over 33.33, 33.33 and 33.34 the first two get 3.33 and the last 10 - 6.66 = 3.34;
// rounding all three would give only 9.99. With no discount the share is Null, not 0.
TEST_P(SalesOrderTest, TheOverallDiscountIsSharedOverTheLinesTheLastTakingTheRest) {
    struct Case {
        std::vector<const char*> amounts;
        double discount;
        std::vector<double> shares;
    };
    const Case cases[] = {{{"100", "200", "300"}, 60, {10, 20, 30}},
                          {{"33.33", "33.33", "33.34"}, 10, {3.33, 3.33, 3.34}},
                          {{"100", "200"}, 0, {}}};
    for (const Case& c : cases) {
        std::vector<Line> rows;
        // A quantity of 1 with the price equal to the amount, so the amount worked out from the
        // line is the one listed in the case.
        for (const char* amount : c.amounts) rows.push_back({"A", "Box", "12", "1", amount, amount});
        auto g = grid(rows);
        SalesOrder o = order(g.get());
        o.SalesOrdDiscAmount = o.SalesOrdFCDiscAmount = c.discount;
        ASSERT_TRUE(save(o)) << o.ErrDesc();
        Db::Recordset l = lines(o.SalesOrdNo);
        // The record moves on in the loop header, so the `continue` for an order without discount
        // still reaches the next line.
        for (size_t i = 0; i < c.amounts.size(); ++i, l.moveNext()) {
            if (c.shares.empty()) {
                EXPECT_TRUE(l["Sales_Ord_Overall_Disc"].isNull());
                continue;
            }
            EXPECT_DOUBLE_EQ(l["Sales_Ord_Overall_Disc"].toDouble(), c.shares[i]) << c.discount << " line " << i;
            EXPECT_DOUBLE_EQ(l["Sales_Ord_Overall_FC_Disc"].toDouble(), c.shares[i]) << c.discount << " line " << i;
        }
    }
}

// 2 boxes at 60.00 and 3 at 10.00 less 15.00, handed totals and amounts that are not theirs: a new
// order and a resave alike store what the lines give.
TEST_P(SalesOrderTest, AnOrderStoresTheFiguresItsLinesGiveWhateverItWasHanded) {
    for (const bool create : {true, false}) {
        SCOPED_TRACE(create ? "new" : "saved again");
        auto g = grid(kTwoItems);
        for (int r = 1; r <= 2; ++r)
            for (const int col : {G::FCAmount, G::Amount}) g->setText(r, col, "1");
        SalesOrder o = order(g.get());
        // A resave needs a stored order, so it is saved once first; the same object then carries
        // its number into Update_Order.
        if (!create) {
            ASSERT_TRUE(save(o)) << o.ErrDesc();
        }
        // The discount amount is left at 15, since it is an input and not a result. The percentage
        // is worked back from it, 15 of 150 being 10, whatever was handed over.
        o.SalesOrdSubTotal = o.SalesOrdFCSubTotal = o.SalesOrdTotalAmount = o.SalesOrdFCTotalAmount = 999;
        o.SalesOrdDiscPercent = 99;
        ASSERT_TRUE(save(o, create)) << o.ErrDesc();
        const Db::Recordset m = master(o.SalesOrdNo);
        EXPECT_DOUBLE_EQ(m["Sales_Ord_Disc_Percent"].toDouble(), 10);
        for (const char* column : {"Sales_Ord_SubTotal", "Sales_Ord_FC_SubTotal"}) EXPECT_DOUBLE_EQ(m[column].toDouble(), 150);
        for (const char* column : {"Sales_Ord_Disc_Amount", "Sales_Ord_FC_Disc_Amount"})
            EXPECT_DOUBLE_EQ(m[column].toDouble(), 15);
        for (const char* column : {"Sales_Ord_Total_Amount", "Sales_Ord_FC_Total_Amount"})
            EXPECT_DOUBLE_EQ(m[column].toDouble(), 135);
        const double amounts[] = {120, 30};
        const double shares[] = {12, 3};
        Db::Recordset l = lines(o.SalesOrdNo);
        ASSERT_EQ(l.recordCount(), 2u);
        for (int i = 0; i < 2; ++i, l.moveNext()) {
            EXPECT_DOUBLE_EQ(l["Sales_Ord_FC_Item_Amount"].toDouble(), amounts[i]) << i;
            EXPECT_DOUBLE_EQ(l["Sales_Ord_Item_Amount"].toDouble(), amounts[i]) << i;
            EXPECT_DOUBLE_EQ(l["Sales_Ord_Overall_FC_Disc"].toDouble(), shares[i]) << i;
            EXPECT_DOUBLE_EQ(l["Sales_Ord_Overall_Disc"].toDouble(), shares[i]) << i;
        }
    }
}

TEST_P(SalesOrderTest, RefusalsTakeNoNumberAndStoreNothing) {
    struct Case {
        const char* why;
        std::function<void(SalesOrder&, GridModel::Grid&)> change;
        const char* text;
    };
    // The first case clears two fields at once to show that the company is checked before the
    // customer. Row 0 of the grid is its heading, so setRows(1) leaves no lines, and with 5 rows a
    // line in row 4 follows the blank row 3. Texts are compared exactly, including the blank at
    // the end of the quotation's.
    const Case cases[] = {
        {"no company, no customer",
         [](SalesOrder& o, GridModel::Grid&) { o.CompanyPrefix.clear(), o.CustomerCode.clear(); },
         "Invalid Comapny Prefix"},
        {"no branch", [](SalesOrder& o, GridModel::Grid&) { o.BranchPrefix.clear(); }, "Invalid Branch Prefix"},
        {"no document", [](SalesOrder& o, GridModel::Grid&) { o.DocumentPrefix.clear(); }, "Invalid Document Prefix"},
        {"customer of blanks", [](SalesOrder& o, GridModel::Grid&) { o.CustomerCode = "  "; },
         "Invalid Customer Details"},
        {"payment of blanks", [](SalesOrder& o, GridModel::Grid&) { o.PaymentType = " "; }, "Invalid Payment Type"},
        {"no lines", [](SalesOrder&, GridModel::Grid& g) { g.setRows(1); }, "Invalid Item Details"},
        {"a gap", [](SalesOrder&, GridModel::Grid& g) { g.setRows(5), fill(g, 4, {}); }, "Row 4 follows a blank row"},
        {"unknown quotation", [](SalesOrder& o, GridModel::Grid&) { o.SalesQuotNo = "DCHOSQT9"; },
         "Invalid Quotation No "},
        // 0.5 at 3.10 less 2.50 would be a sale of -0.95.
        {"a discount above the sub total",
         [](SalesOrder& o, GridModel::Grid& g) {
             g.setRows(2), fill(g, 1, {"A", "Box", "1", "0.5", "3.10", "1.55"});
             o.SalesOrdDiscAmount = o.SalesOrdFCDiscAmount = 2.5;
         },
         "Discount Amount cannot be more than the Sub Total."},
    };
    for (const Case& c : cases) {
        // A new grid and order for each case, so that one case's change cannot cause the next
        // one's refusal.
        auto g = grid(kTwoItems);
        SalesOrder o = order(g.get());
        c.change(o, *g);
        EXPECT_FALSE(save(o)) << c.why;
        EXPECT_EQ(o.ErrDesc(), c.text) << c.why;
    }
    // The temporary counter still stands at the fixture's 17, so a refused order leaves no gap in
    // the numbers.
    EXPECT_EQ(temporaryNext(), 17);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Order_Master").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Order_Detail").toInt(), 0);

    // A blank prefix passes the gate as it is; a quotation number of blanks is none.
    const std::string stored = saved(kTwoItems);
    auto g = grid(kTwoItems);
    SalesOrder o = order(g.get());
    // Two blanks are not the same as an empty prefix, which is refused above. A resave is used
    // because it keeps the stored number and draws none from a branch's counter.
    o.BranchPrefix = "  ";
    o.SalesOrdNo = stored;
    o.SalesQuotNo = "  ";
    EXPECT_TRUE(save(o, false)) << o.ErrDesc();
    EXPECT_EQ(master(stored)["Branch_Prefix"].toString(), "  ");
}

TEST_P(SalesOrderTest, AResaveReplacesOnlyItsOwnLinesAndAProcessedGoneOrCancelledOrderIsRefused) {
    const std::string first = saved(kTwoItems);
    const std::string other = saved(kTwoItems);
    auto g = grid({{"B", "Each", "1", "5", "10", "50"}});
    SalesOrder o = order(g.get());
    o.SalesOrdNo = first;
    o.SalesOrdIdentity = 17;
    o.PaymentTerms = "cash on delivery";
    ASSERT_TRUE(save(o, false)) << o.ErrDesc();
    // Two new orders took 17 and 18; the resave drew no number.
    EXPECT_EQ(temporaryNext(), 19);
    Db::Recordset l = lines(first);
    ASSERT_EQ(l.recordCount(), 1u);
    EXPECT_EQ(l["SL_No"].toInt64(), 5);
    EXPECT_EQ(l["Item_Code"].toString(), "DCB");
    EXPECT_EQ(lines(other).recordCount(), 2u);
    EXPECT_EQ(master(first)["Payment_Terms"].toString(), "cash on delivery");
    EXPECT_EQ(master(first)["Sales_Ord_Identity"].toInt(), 17);

    // A number without a row was processed or removed by another user: storing it again would make
    // a second order of the same lines.
    o.SalesOrdNo = "DCHOSORTMP90";
    o.SalesOrdIdentity = 90;
    EXPECT_FALSE(save(o, false));
    EXPECT_EQ(o.ErrDesc(), AMBSystem::DocumentGoneText("DCHOSORTMP90"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Order_Master").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Order_Detail WHERE Sales_Ord_No = 'DCHOSORTMP90'").toInt(), 0);

    // A cancelled order stays cancelled.
    db().execute("UPDATE Sales_Order_Master SET Cancel_Flag = 1 WHERE Sales_Ord_No = ?", {other});
    // The order object is used again with another number, so everything but the stored order's
    // state is the same as in the resave that succeeded.
    o.SalesOrdNo = other;
    EXPECT_FALSE(save(o, false));
    EXPECT_EQ(o.ErrDesc(), "Sales Order cancelled");
    EXPECT_EQ(lines(other).recordCount(), 2u);

    db().execute("UPDATE Sales_Order_Master SET Process_Flag = 1 WHERE Sales_Ord_No = ?", {first});
    o.SalesOrdNo = first;
    EXPECT_FALSE(save(o, false));
    EXPECT_EQ(o.ErrDesc(), "Sales Order already processed");
    EXPECT_EQ(master(first)["Payment_Terms"].toString(), "cash on delivery");
}

// Loads one stored order of three lines into grids of different sizes, then as a foreign order,
// and finally checks the loads that must fail.
TEST_P(SalesOrderTest, LoadingFillsTheGridByTheOrdersState) {
    auto saveWithProject = grid({{"A", "Box-Monthly"}, {}, {}});
    saveWithProject->setText(2, G::Project, "P1");
    saveWithProject->setText(2, G::ProjectNo, "DCHOPRJP1");
    SalesOrder stored = order(saveWithProject.get());
    stored.CustomerPONo = "PO-9";
    ASSERT_TRUE(save(stored)) << stored.ErrDesc();
    // The stored order has a purchase order date but no number. The load then leaves the date
    // already in the object alone, which is why 2025-12-31 is expected further down.
    db().execute("UPDATE Sales_Order_Master SET Customer_PO_No = NULL, Customer_PO_Date = ?",
                 {Text::DateTime::fromDate(2026, 1, 2)});

    // Processed or not, and the grid's rows before and after.
    struct Case {
        bool processed;
        int rowsBefore;
        int rowsAfter;
    };
    // Three lines need 5 rows: the heading, the lines and a spare one. A processed order's grid is
    // cut down to that, an open order keeps its 20 rows, and a grid of 2 grows to 5.
    for (const Case& c : {Case{true, 20, 5}, Case{false, 20, 20}, Case{false, 2, 5}}) {
        db().execute("UPDATE Sales_Order_Master SET Process_Flag = ?", {c.processed ? 1 : 0});
        GridModel::Grid g(c.rowsBefore, G::Columns);
        SalesOrder o;
        // Unlike saving, loading is given only the connection string and no open connection.
        o.ADOConnectionString = connectionString();
        o.OrderGridName = &g;
        o.SalesOrdNo = stored.SalesOrdNo;
        o.CustomerPODate = Text::DateTime::fromDate(2025, 12, 31);
        ASSERT_TRUE(o.Get_Order()) << o.ErrDesc();
        EXPECT_EQ(g.rows(), c.rowsAfter) << c.processed << c.rowsBefore;
        EXPECT_EQ(o.ProcessFlag, c.processed);
        EXPECT_EQ(o.CustomerPODate, Text::DateTime::fromDate(2025, 12, 31));
        EXPECT_EQ(o.ExchangeRate, 1);
        EXPECT_EQ(g.text(1, G::ItemCode), "A");
        // The stored unit and period are joined with the hyphen again, so the cell reads as it was
        // entered and can be saved once more.
        EXPECT_EQ(g.text(1, G::Unit), "Box-Monthly");
        EXPECT_EQ(g.text(1, G::Qty), "2");
        EXPECT_EQ(g.text(1, G::UnitPrice), "60");
        EXPECT_EQ(g.text(1, G::Amount), "120");
        EXPECT_EQ(g.text(1, G::FreeOfCost), "0");
        EXPECT_EQ(g.text(2, G::Project), "P1");
        EXPECT_EQ(g.text(2, G::ProjectNo), "DCHOPRJP1");
        EXPECT_EQ(g.text(3, G::Project), "");
    }

    // A foreign order shows its own price and keeps its rate.
    db().execute("UPDATE Sales_Order_Master SET Foreign_Currency_Flag = 1, Exchange_Rate = 2.5");
    // 24 at the rate of 2.5 is the home price of 60 already on the lines, so the two price columns
    // must show different figures.
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_FC_Unit_Price = 24");
    GridModel::Grid g(5, G::Columns);
    SalesOrder o;
    o.ADOConnectionString = connectionString();
    o.OrderGridName = &g;
    o.SalesOrdNo = stored.SalesOrdNo;
    ASSERT_TRUE(o.Get_Order()) << o.ErrDesc();
    EXPECT_DOUBLE_EQ(o.ExchangeRate, 2.5);
    EXPECT_EQ(g.text(1, G::UnitPrice), "24");
    EXPECT_EQ(g.text(1, G::HomeUnitPrice), "60");

    // An empty number and one that is not stored are refused with different texts.
    for (const auto& [number, text] : {std::pair{"", "Invalid Order No."}, std::pair{"DCHOSORTMP99", "Invlaid Order No"}}) {
        o.SalesOrdNo = number;
        EXPECT_FALSE(o.Get_Order());
        EXPECT_EQ(o.ErrDesc(), text);
    }
    // Without a grid the load fails, with its reason.
    o.SalesOrdNo = stored.SalesOrdNo;
    // The number is valid again here, so the absent grid is the only cause of the failure.
    o.OrderGridName = nullptr;
    EXPECT_FALSE(o.Get_Order());
    EXPECT_FALSE(o.ErrDesc().empty());
}

// Another suite derives from this fixture, but gtest instantiates suites by name, so this one
// needs its own line.
AMB_DATABASE_TEST_SUITE(SalesOrderTest);

}  // namespace
