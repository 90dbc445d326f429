// New books as a new user leaves their preferences: every kind of return settles with its party
// through its memo, an adjustment posts what it moves, and the shared checks hold after each.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

constexpr const char* kInventoryAccount = "DCHOAS11002";  // the purchase preferences' inventory account

class NewBooksTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteNewBooks(db()); }

    Books books(int day) { return {db(), connectionString(), kYearStart.addDays(day)}; }
    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    double owedBy() { return figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}); }
    double owedTo() { return figure("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}); }
    double inventoryInLedger() {
        return figure("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE Account_No = ?",
                      {kInventoryAccount});
    }
    double inventoryOnCards() { return figure("SELECT COALESCE(SUM(Stock_Amount), 0) FROM Item_Master"); }
};

TEST_P(NewBooksTest, ShipWithBothMemosAndTheAdjustmentsPostingOn) {
    for (const char* sql : {"SELECT Generate_Credit_Memo FROM Default_Sales_Preferences",
                            "SELECT Generate_Debit_Memo FROM Default_Purchase_Preferences",
                            "SELECT Adjustment_Posting_Flag FROM Default_Inventory_Preferences"})
        EXPECT_EQ(figure(sql + std::string(" WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'")), 1) << sql;
}

// 10 at 12.00 bought in cash, then each kind of return and adjustment: the party's balance moves
// by what the return gives back, the ledger's inventory follows the item cards, the books balance.
TEST_P(NewBooksTest, EveryReturnSettlesWithItsPartyAndEveryAdjustmentPosts) {
    const Item& item = kItems[0];
    Books start = books(1);
    ASSERT_EQ(CashPurchaseOf(start, item, 10, 12), "");
    std::string order, delivery, invoice, memo, purchaseOrder;
    Books sale = books(2);
    ASSERT_EQ(SalesOrderOf(sale, item, 4, 24, order), "");
    ASSERT_EQ(DeliveryOf(sale, order, delivery), "");
    ASSERT_EQ(BillDeliveryPart(sale, delivery, 4, invoice), "");
    ASSERT_EQ(CashMemoOf(sale, item, 2, 24, {.number = &memo}), "");
    Books purchase = books(3);
    ASSERT_EQ(PurchaseOrderOf(purchase, item, 5, 10, purchaseOrder), "");
    ASSERT_EQ(ReceiptOf(purchase, item, 5, 10, purchaseOrder), "");
    ASSERT_EQ(ReceiptBillOf(purchase, purchaseOrder), "");
    const std::string bill =
        db().scalar("SELECT Purchase_Inv_No FROM Purchase_Invoice_Master WHERE Processed_Flag <> 0").toString();
    ASSERT_TRUE(Invariants::Balanced(db()));

    const struct {
        const char* name;
        std::function<std::string(Books&)> step;
        double customerMoves;  // what the customer's balance moves by
        double vendorMoves;
    } cases[] = {
        {"sales return against the invoice",
         [&](Books& b) {
             std::string creditMemo;
             std::string refused = SalesReturnOf(b, "INV", invoice, 2, &creditMemo);
             return refused.empty() && creditMemo.empty() ? "no credit memo" : refused;
         },
         -48, 0},
        {"sales return against the cash memo", [&](Books& b) { return SalesReturnOf(b, "CHM", memo, 1); }, -24, 0},
        {"purchase return against the bill", [&](Books& b) { return PurchaseReturnOf(b, "INV", bill, 1); }, 0, -10},
        {"purchase return against the cash purchase", [&](Books& b) { return CashPurchaseReturnOf(b, 1, &item); }, 0,
         -12},
        {"adjustment found", [&](Books& b) { return AdjustmentOf(b, "Increase", item, 5, 2); }, 0, 0},
        {"adjustment lost", [&](Books& b) { return AdjustmentOf(b, "Decrease", item, 1, 12); }, 0, 0},
    };
    int day = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double customer = owedBy(), vendor = owedTo();
        Books b = books(day++);
        ASSERT_EQ(c.step(b), "");
        EXPECT_NEAR(owedBy() - customer, c.customerMoves, 0.001);
        EXPECT_NEAR(owedTo() - vendor, c.vendorMoves, 0.001);
        EXPECT_NEAR(inventoryInLedger(), inventoryOnCards(), 0.001);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

// The walk's documents pass the guard a window's do: typed under a set-up another machine has
// changed since, saving is refused and stores nothing; typed under the books' own, it goes through.
TEST_P(NewBooksTest, DocumentsTypedUnderASetUpChangedSinceAreRefused) {
    const AMBSystem::BooksSetup typed = AMBSystem::BooksSetup::Read(db(), "DC", "HO");
    Db::Connection::open(connectionString())
        ->execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = ? WHERE Branch_Prefix = 'HO'", {kTill});
    Books stale = books(1);
    stale.typedUnder = &typed;
    EXPECT_EQ(CashPurchaseOf(stale, kItems[0], 10, 12), std::string("save: ") + AMBSystem::kSetupChanged);
    EXPECT_EQ(figure("SELECT COUNT(*) FROM Cash_Purchase_Master"), 0);
    Books current = books(1);
    EXPECT_EQ(CashPurchaseOf(current, kItems[0], 10, 12), "");
}

AMB_DATABASE_TEST_SUITE(NewBooksTest);

}  // namespace
