// A bill of a whole delivery saved and deleted gives its take back: the delivery (3 at 0.35 less
// 10 %, 0.94) is then billed in three parts, which come to its total to the cent.

#include <gtest/gtest.h>

#include <string>

#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class DeletedBillTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }
};

TEST_P(DeletedBillTest, ADeletedBillGivesItsTakeBackAndThePartsComeToTheDeliverysTotal) {
    const Item& item = kItems[0];
    Books day{db(), connectionString(), kYearStart.addDays(10)};
    ASSERT_EQ(CashPurchaseOf(day, item, 3, 0.2), "");
    std::string delivery;
    // 3 at 0.35 is 1.05, and 10 percent of it, 0.105, rounds to 0.11, which leaves 0.94.
    ASSERT_EQ(DirectDeliveryOf(day,
                               {.item = item, .quantity = 3, .price = 0.35, .percent = 0, .footerPercent = 10,
                                .billed = false},
                               delivery),
              "");
    SavedDocument whole;
    // This bill takes all 3 units, so until it is deleted there is nothing left to bill in parts.
    ASSERT_EQ(SavedBillOf(day, delivery, whole), "");
    {
        // The deletion is committed and its transaction closed before the parts are billed.
        Db::Transaction transaction(db());
        std::string refusal;
        ASSERT_TRUE(AMBSystem::DeleteSavedDocument(db(), AMBSales::SalesInvoiceTables, whole.number,
                                                   "Invoice already processed", refusal))
            << refusal;
        transaction.commit();
    }
    double billed = 0;
    // Rounded alone, each part would be 0.35 less 0.04, or 0.31, and three of them 0.93. The sum
    // reaches 0.94 only if the parts share out the delivery's own total.
    for (int part = 0; part < 3; ++part) {
        std::string invoice;
        ASSERT_EQ(BillDeliveryPart(day, delivery, 1, invoice), "") << part;
        billed += db().scalar("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                              {invoice})
                      .toDouble();
    }
    EXPECT_NEAR(billed, 0.94, 1e-9);
    std::string invoice;
    // The three parts used up the delivery, so a fourth finds nothing, which shows the deleted
    // bill's take was given back once and not twice.
    EXPECT_EQ(BillDeliveryPart(day, delivery, 1, invoice), kNothingToDo);
    EXPECT_TRUE(Invariants::Balanced(db()));
}

AMB_DATABASE_TEST_SUITE(DeletedBillTest);

}  // namespace
