// A delivery line billed in part and its rest brought back against it: nothing of it is left to
// return. 1.25 delivered, 0.42 billed and 0.83 back leave 1.25 - 0.42 - 0.83 = 5.55e-17 by the
// doubles, a trace the return must not offer (saved, it is refused at processing as an invalid
// quantity).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/AMBSales/SalesReturn.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace {

using namespace TradingWalk;

class RestOfADeliveryTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }
};

// A draw whose part of an open quantity is a third of it.
Draw aThird() {
    uint32_t seed = 0;
    for (Draw probe(seed); probe.upTo(2) != 1; probe = Draw(++seed)) {
    }
    return Draw(seed);
}

TEST_P(RestOfADeliveryTest, TheRestBroughtBackLeavesNothingToReturn) {
    Books books{db(), connectionString(), kYearStart.addDays(5)};
    const Item& item = kItems[0];
    ASSERT_EQ(CashPurchaseOf(books, item, 1.25, 10), "");
    std::string order, delivery;
    ASSERT_EQ(SalesOrderOf(books, item, 1.25, 10, order), "");
    ASSERT_EQ(DeliveryOf(books, order, delivery), "");
    Draw third = aThird();
    std::vector<std::string> invoices;
    ASSERT_EQ(BillDeliveries(books, {delivery}, true, third, invoices), "");
    ASSERT_EQ(invoices.size(), 1u);
    ASSERT_EQ(SalesReturnOf(books, "DEL", delivery, 0.83), "");

    AMBSales::SalesReturn loaded;
    loaded.ConnectionString = connectionString();
    loaded.CompanyPrefix = "DC";
    loaded.BranchPrefix = "HO";
    GridModel::Grid grid(2, AMBSales::SalesReturnGrid::Columns);
    ASSERT_TRUE(loaded.Get_Delivery(delivery, grid, false)) << loaded.ErrDesc();
    EXPECT_EQ(Text::Trim(loaded.RefNo), "") << "offered " << grid.text(1, AMBSales::SalesReturnGrid::ReturnableQty);
    EXPECT_EQ(SalesReturnOf(books, "DEL", delivery, 0.01), "nothing of " + delivery + " is open to return");
}

AMB_DATABASE_TEST_SUITE(RestOfADeliveryTest);

}  // namespace
