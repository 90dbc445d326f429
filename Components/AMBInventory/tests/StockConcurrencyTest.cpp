// Several users issuing one item at once: no batch unit is sold twice and the ledger stays one chain.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using StockTesting::StockFixture;

class StockConcurrencyTest : public StockFixture {};

TEST_P(StockConcurrencyTest, ConcurrentIssuesNeverSellAUnitTwice) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    addItem("DCPEN", "FIFO");
    for (int d = 0; d < 10; ++d) receive("DCPEN", "HO", 5, 5.0 * (d + 1), d);  // 50 units
    constexpr int kThreads = 4;
    constexpr int kIssues = 15;  // 60 asked for: some find the stock gone
    std::atomic<int> issued = 0;
    std::atomic<int> shortOfStock = 0;
    auto user = [&] {
        auto own = connect();
        for (int i = 0; i < kIssues; ++i) {
            Db::Transaction transaction(*own);
            AMBInventory::ReduceStock out;
            out.AdoConnectionObject = own.get();
            out.ItemCode = "DCPEN";
            out.BranchPrefix = "HO";
            out.LastUpdate = StockTesting::kStamp;
            if (!out.ReduceStockInHand(1)) {
                ++shortOfStock;
                continue;
            }
            AMBInventory::StockMovement m;
            m.AdoConnectionObject = own.get();
            m.CompanyPrefix = "DC";
            m.BranchPrefix = "HO";
            m.DocumentPrefix = "STM";
            m.ItemCode = "DCPEN";
            m.DocumentType = "OUT";
            m.OutQty = 1;
            m.OutAmount = m.OutPrice = out.SellingValue;
            ASSERT_TRUE(m.Movement()) << m.ErrDesc();
            transaction.commit();
            ++issued;
        }
    };
    std::vector<std::thread> users;
    for (int t = 0; t < kThreads; ++t) users.emplace_back(user);
    for (std::thread& t : users) t.join();

    EXPECT_EQ(issued, 50);
    EXPECT_EQ(shortOfStock, kThreads * kIssues - 50);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Sold_Qty) FROM Purchase_Log").toDouble(), 50);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Purchase_Log WHERE Sold_Qty > Total_Purchase_Qty").toInt(), 0);
    EXPECT_DOUBLE_EQ(itemFigure("DCPEN", "Stock_In_Hand"), 0);
    // Sold oldest first, each unit at its batch's cost: 5 × (1 + 2 + ... + 10).
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Out_Amount) FROM Stock_Movement").toDouble(), 275);
    // No two rows open at the same close (the replay check walks the rest of the chain).
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT Ob_Qty) FROM Stock_Movement WHERE Document_Type = 'OUT'").toInt(), 50);
}

AMB_DATABASE_TEST_SUITE(StockConcurrencyTest);

}  // namespace
