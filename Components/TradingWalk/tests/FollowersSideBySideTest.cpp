// Two windows each load the same source line's followers before either saves: 3 at 33.33 ordered
// less 12.5 %, two deliveries of the order line, two bills of the delivery line, two returns of
// the bill's line. A pair that fits goes through and its money shares come to the line's to the
// cent; a pair past what is left has its second refused, at its save or at its processing, and
// nothing moves.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

using Loader = std::string (*)(Books&, const std::string&, double, LoadedFollower&);

// A follower kind and how its processed lines' money is summed over one source line's, beside the
// source line's own.
struct FollowerKind {
    const char* name;
    Loader load;
    const char* takenSql;   // the processed followers' amount and discount share of source ? line 1
    const char* sourceSql;  // the source line's
};

const FollowerKind kDeliveries{
    "deliveries of an order line", LoadedDeliveryOf,
    "SELECT COALESCE(SUM(d.Delivery_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_Disc), 0) FROM Delivery_Detail d"
    " JOIN Delivery_Master m ON m.Delivery_No = d.Delivery_No WHERE m.Source_No = ? AND m.Processed_Flag <> 0",
    "SELECT Sales_Ord_Item_Amount, Sales_Ord_Overall_Disc FROM Sales_Order_Detail WHERE Sales_Ord_No = ?"};
const FollowerKind kBills{
    "bills of a delivery line", LoadedBillOf,
    "SELECT COALESCE(SUM(d.Sales_Inv_Item_Amount), 0), COALESCE(SUM(d.Sales_Ord_Overall_Disc), 0) FROM"
    " Sales_Invoice_Detail d JOIN Sales_Invoice_Master m ON m.Sales_Inv_No = d.Sales_Inv_No WHERE d.Delivery_No = ?"
    " AND m.Processed_Flag <> 0",
    "SELECT Delivery_Item_Amount, Sales_Ord_Overall_Disc FROM Delivery_Detail WHERE Delivery_No = ?"};
const FollowerKind kReturns{
    "returns of a bill's line", LoadedReturnOf,
    "SELECT COALESCE(SUM(d.Sales_Rtn_Item_Amount), 0), COALESCE(SUM(d.Invoice_OverAll_Disc), 0) FROM"
    " Sales_Return_Detail d JOIN Sales_Return_Master m ON m.Sales_Rtn_No = d.Sales_Rtn_No WHERE m.Ref_No = ? AND"
    " m.Processed_Flag <> 0",
    "SELECT Sales_Inv_Item_Amount, Sales_Ord_Overall_Disc FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ?"};

class FollowersSideBySideTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
    }

    // What moves when a follower is saved or processed.
    std::string footprint() {
        std::string rows;
        for (const char* sql :
             {"SELECT COUNT(*) FROM General_Ledger", "SELECT COUNT(*) FROM Stock_Movement",
              "SELECT COALESCE(SUM(Stock_In_Hand), 0) FROM Item_Master", "SELECT Customer_Balance FROM Customer_Master",
              "SELECT COUNT(*) FROM Delivery_Master WHERE Processed_Flag <> 0",
              "SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Processed_Flag <> 0",
              "SELECT COUNT(*) FROM Sales_Return_Master WHERE Processed_Flag <> 0",
              "SELECT COALESCE(SUM(Sales_Ord_Delivered_Qty), 0) FROM Sales_Order_Detail",
              "SELECT COALESCE(SUM(Invoiced_Qty), 0) + COALESCE(SUM(Return_Qty), 0) FROM Delivery_Detail",
              "SELECT COALESCE(SUM(Return_Qty), 0) FROM Sales_Invoice_Detail"})
            rows += db().scalar(sql).toString() + " ";
        return rows;
    }
};

TEST_P(FollowersSideBySideTest, TwoWindowsTakeNoMoreThanTheLineAndTheirSharesComeToItsMoney) {
    struct Case {
        const FollowerKind* kind;
        double first, second;
    };
    const Case cases[] = {{&kDeliveries, 1, 2}, {&kDeliveries, 2, 2}, {&kBills, 2, 1}, {&kBills, 1.5, 2},
                          {&kReturns, 1, 2},    {&kReturns, 2, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + " " + std::to_string(c.first) + " + " + std::to_string(c.second));
        Books day{db(), connectionString(), kYearStart.addDays(10)};
        ASSERT_EQ(CashPurchaseOf(day, kItems[0], 3, 7.13), "");
        std::string source, delivery, invoice;
        ASSERT_EQ(SalesOrderOf(day, kItems[0], 3, 33.33, source, 12.5), "");
        if (c.kind != &kDeliveries) {
            ASSERT_EQ(DeliveryOf(day, source, delivery), "");
            source = delivery;
        }
        if (c.kind == &kReturns) {
            ASSERT_EQ(BillDeliveryPart(day, delivery, 3, invoice), "");
            source = invoice;
        }
        LoadedFollower windows[2];
        ASSERT_EQ(c.kind->load(day, source, c.first, windows[0]), "");
        ASSERT_EQ(c.kind->load(day, source, c.second, windows[1]), "");
        const bool fits = c.first + c.second <= 3;
        ASSERT_EQ(windows[0].save(), "");
        const std::string secondSaved = windows[1].save();
        if (fits) {
            ASSERT_EQ(secondSaved, "");
        }
        ASSERT_EQ(windows[0].process(), "");
        const std::string before = footprint();
        const std::string secondProcessed = secondSaved.empty() ? windows[1].process() : secondSaved;
        if (!fits) {
            EXPECT_NE(secondProcessed, "");
            EXPECT_EQ(footprint(), before);
        } else {
            ASSERT_EQ(secondProcessed, "");
            const Db::Recordset taken = db().query(c.kind->takenSql, {source});
            const Db::Recordset line = db().query(c.kind->sourceSql, {source});
            EXPECT_NEAR(taken.field(size_t{0}).toDouble(), line.field(size_t{0}).toDouble(), 1e-9);
            EXPECT_NEAR(taken.field(size_t{1}).toDouble(), line.field(size_t{1}).toDouble(), 1e-9);
        }
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

AMB_DATABASE_TEST_SUITE(FollowersSideBySideTest);

}  // namespace
