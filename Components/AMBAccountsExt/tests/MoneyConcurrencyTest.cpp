// Two users processing the same saved receipt at the same moment, each in a process and
// connection of its own: it is numbered and posted once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"

namespace {

using namespace MoneyTesting;

class MoneyConcurrencyTest : public MoneyTest {
protected:
    // One user's processing, holding its transaction open a moment so that the other meets it;
    // an allocation is settled in the same transaction.
    bool userProcesses(const std::string& temporaryNo) {
        const std::unique_ptr<Db::Connection> cn = connect();
        Db::Transaction transaction(*cn);
        Receipt r;
        reload(r, temporaryNo);
        r.AdoConnectionObject = cn.get();
        if (!r.Process_Receipt()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
        return true;
    }
};

TEST_P(MoneyConcurrencyTest, AReceiptIsNumberedAndPostedOnce) {
    Receipt r;
    fill(r, 250, "CASH", "General");
    ASSERT_TRUE(r.Create_Receipt()) << r.ErrDesc();
    const std::string temporaryNo = r.ReceiptNo;
    const pid_t first = InChildProcess([&] { return userProcesses(temporaryNo); });
    const pid_t second = InChildProcess([&] { return userProcesses(temporaryNo); });
    EXPECT_EQ((std::multiset<int>{ExitCode(first), ExitCode(second)}), (std::multiset<int>{0, 1}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master WHERE Processed_Flag = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 2);
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'REC'"), 1002);
}

TEST_P(MoneyConcurrencyTest, AnAllocatedReceiptIsSettledOnce) {
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1");
    Receipt r;
    fill(r, 400);
    ASSERT_TRUE(r.Create_Receipt()) << r.ErrDesc();
    const std::string temporaryNo = r.ReceiptNo;
    allocateRows(true, temporaryNo, 1, {{"DCHOINV1", "Invoice", 400, 0, 0, {}}});
    const pid_t first = InChildProcess([&] { return userProcesses(temporaryNo); });
    const pid_t second = InChildProcess([&] { return userProcesses(temporaryNo); });
    EXPECT_EQ((std::multiset<int>{ExitCode(first), ExitCode(second)}), (std::multiset<int>{0, 1}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master WHERE Processed_Flag = 1"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'").toDouble(),
                     600);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Receipt_Master").toDouble(), 0);
}

TEST_P(MoneyConcurrencyTest, AnAllocatedPaymentIsNumberedAndSettledOnce) {
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
    Payment p;
    fill(p, 300);
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    const std::string temporaryNo = p.PaymentNo;
    allocateRows(false, temporaryNo, 1, {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}});
    const auto processes = [&] {
        const std::unique_ptr<Db::Connection> cn = connect();
        Db::Transaction transaction(*cn);
        Payment mine;
        reload(mine, temporaryNo);
        mine.AdoConnectionObject = cn.get();
        if (!mine.Process_Payment()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
        return true;
    };
    const pid_t first = InChildProcess(processes);
    const pid_t second = InChildProcess(processes);
    EXPECT_EQ((std::multiset<int>{ExitCode(first), ExitCode(second)}), (std::multiset<int>{0, 1}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Payment_Master WHERE Processed_Flag = 1"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN1'").toDouble(),
                     0);
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'PAY'"), 1002);
}

AMB_DATABASE_TEST_SUITE(MoneyConcurrencyTest);

}  // namespace
