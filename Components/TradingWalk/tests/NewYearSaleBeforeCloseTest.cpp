// A sale of the new year entered while the old year is still open, then a purchase of the old
// year's last days: the year end opens each item at what it held on the year's last day, the sale
// follows the opening, and what is left sells out to nothing at the opening's value.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class NewYearSaleBeforeCloseTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        // The next year set up, so that its documents can be entered before the close.
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
                     " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', 'HO', ?, ?, ?, ?)",
                     {kYearEnd.year(), kYearEnd.year() + 1, kYearEnd.addDays(1), kYearEnd.addDays(365)});
    }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toDouble(); }
};

TEST_P(NewYearSaleBeforeCloseTest, TheOpeningIsTheLastDaysStockAndTheSaleFollowsIt) {
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.costing);
        Books entry = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(entry, item, 10, 10), "");
        entry.day = kYearEnd.addDays(2);
        ASSERT_EQ(CashMemoOf(entry, item, 2, 15), "");
        entry.day = kYearEnd.addDays(-11);
        ASSERT_EQ(CashPurchaseOf(entry, item, 3, 20), "");
    }
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");
    EXPECT_TRUE(Invariants::Balanced(db()));

    for (const Item& item : kItems) {
        SCOPED_TRACE(item.costing);
        const std::string code = std::string("DC") + item.code;
        // 31 March held the 13 bought for 160.00; the sale of 2 April leaves 11.
        const Db::Recordset opening = db().query(
            "SELECT In_Qty, In_Amount FROM Stock_Movement WHERE Item_Code = ? AND Document_Date = ?",
            {code, kYearEnd.addDays(1)});
        ASSERT_EQ(opening.recordCount(), 1u);
        EXPECT_DOUBLE_EQ(opening["In_Qty"].toDouble(), 13);
        EXPECT_NEAR(opening["In_Amount"].toDouble(), 160, 1e-9);
        EXPECT_DOUBLE_EQ(InHand(db(), item), 11);

        Books newYear = books(kYearEnd.addDays(6));
        ASSERT_EQ(CashMemoOf(newYear, item, 11, 15), "");
        EXPECT_DOUBLE_EQ(InHand(db(), item), 0);
        EXPECT_NEAR(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {code}), 0, 1e-9);
        // The 13 left the new year at what the opening carried.
        EXPECT_NEAR(figure("SELECT SUM(Out_Amount) FROM Stock_Movement WHERE Item_Code = ? AND Document_Date > ?",
                           {code, kYearEnd}),
                    160, 1e-9);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

// A lot the old year bought and the new year's sale sold out before the close: the sale is of the
// open year, so its lot stays for the return of it to come back into, at the lot's cost.
TEST_P(NewYearSaleBeforeCloseTest, ALotTheNewYearSoldOutStaysForItsReturn) {
    const Item& item = kItems[0];
    const std::string code = std::string("DC") + item.code;
    Books entry = books(kYearStart.addDays(10));
    ASSERT_EQ(CashPurchaseOf(entry, item, 2, 10), "");
    std::string memo;
    entry.day = kYearEnd.addDays(2);
    ASSERT_EQ(CashMemoOf(entry, item, 2, 15, {.number = &memo}), "");
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");

    Books newYear = books(kYearEnd.addDays(6));
    ASSERT_EQ(SalesReturnOf(newYear, "CHM", memo, 1), "");
    EXPECT_DOUBLE_EQ(InHand(db(), item), 1);
    EXPECT_NEAR(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {code}), 10, 1e-9);
    const Db::Recordset lot = db().query(
        "SELECT Total_Purchase_Qty - COALESCE(Sold_Qty, 0) AS Open_Qty, Purchase_Document_No FROM Purchase_Log"
        " WHERE Item_Code = ? AND"
        " ABS(Total_Purchase_Qty - COALESCE(Sold_Qty, 0)) > 0.0005",
        {code});
    ASSERT_EQ(lot.recordCount(), 1u);
    EXPECT_DOUBLE_EQ(lot["Open_Qty"].toDouble(), 1);
    EXPECT_EQ(lot["Purchase_Document_No"].toString().substr(4, 3), "CAP");
    EXPECT_TRUE(Invariants::Balanced(db()));
}

AMB_DATABASE_TEST_SUITE(NewYearSaleBeforeCloseTest);

}  // namespace
