// A taxed memo line brought back in parts gives back the tax it was charged, to the cent: each
// part its share of the line's tax by the running total, the last the rest. Taxed afresh, three
// thirds of 0.30 at 15 % gave back 0.06 of the 0.05 charged, and two halves of 0.70 0.10 of 0.11.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class ReturnedTaxTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }
    double figure(const std::string& sql, const Db::Params& params = {}) {
        const Db::Value value = db().scalar(sql, params);
        return value.isNull() ? 0 : value.toDouble();
    }
};

TEST_P(ReturnedTaxTest, PartsOfATaxedLineGiveBackTheTaxItWasCharged) {
    const struct {
        double quantity, price, amount;
        std::vector<double> parts;
        double tax;
    } cases[] = {{3, 0.10, 0.30, {1, 1, 1}, 0.05}, {2, 0.35, 0.70, {1, 1}, 0.11}, {4, 2.5025, 10.01, {1.5, 0.5, 2}, 1.50}};
    Books books{db(), connectionString(), kYearStart.addDays(5)};
    const Item& item = kItems[0];
    for (const auto& c : cases) {
        ASSERT_EQ(CashPurchaseOf(books, item, c.quantity, c.price), "");
        std::string memo;
        ASSERT_EQ(CashMemoOfLines(books, {{&item, c.quantity, c.price, true}}, {.number = &memo}), "");
        ASSERT_DOUBLE_EQ(figure("SELECT Cash_Memo_TaxAmount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {memo}),
                         c.tax);
        for (double part : c.parts) ASSERT_EQ(SalesReturnOf(books, "CHM", memo, part), "") << memo;
        EXPECT_NEAR(figure("SELECT SUM(TaxAmount) FROM Sales_Return_Master WHERE Ref_No = ?", {memo}), c.tax, 1e-9)
            << c.amount;
        EXPECT_NEAR(figure("SELECT SUM(Sales_Rtn_Total_Amount) FROM Sales_Return_Master WHERE Ref_No = ?", {memo}),
                    c.amount + c.tax, 1e-9)
            << c.amount;
    }
}

AMB_DATABASE_TEST_SUITE(ReturnedTaxTest);

}  // namespace
