// Two users processing the same saved receipt at the same moment, each in a process and
// connection of its own: it is numbered and posted once. A receipt and a voucher settling one
// customer at once wait for each other rather than deadlock.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace MoneyTesting;

// Runs the processing verbs of receipts, payments and vouchers in forked child processes against
// one database, then reads from the parent what they stored. Each case saves its documents first,
// so that every child finds them by temporary number, and each child reports through its exit
// code, 0 for a committed processing and 1 for a refused one. Two cases race a document against
// itself and expect one winner; a holding pause makes the two overlap. The last case sets two
// different documents against one customer, steers the order with a lock of its own and expects
// both to succeed.
class MoneyConcurrencyTest : public MoneyTest {
protected:
    // One user's processing, holding its transaction open a moment so that the other meets it;
    // an allocation is settled in the same transaction.
    bool userProcesses(const std::string& temporaryNo) {
        // Opened inside the child, because a database connection carried over a fork cannot be
        // shared by both processes.
        const std::unique_ptr<Db::Connection> cn = connect();
        Db::Transaction transaction(*cn);
        Receipt r;
        reload(r, temporaryNo);
        // Set after the reload, so that processing runs on the child's connection and inside its
        // transaction.
        r.AdoConnectionObject = cn.get();
        // Leaving here drops the transaction uncommitted, so a refused processing stores nothing.
        if (!r.Process_Receipt()) return false;
        // The pause comes after the posting and before the commit: the rows are changed but not
        // yet visible to the other child. Without it the first could finish before the second
        // starts, and the case would pass with no overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
        return true;
    }

    // A child's refusal, told before it exits.
    static bool refused(const std::string& refusal) {
        // The exit code carries only success or failure, so the reason has to go to stderr to
        // reach the test log. The result is false so that a caller can return it directly.
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return false;
    }
};

TEST_P(MoneyConcurrencyTest, AReceiptIsNumberedAndPostedOnce) {
    Receipt r;
    fill(r, 250, "CASH", "General");
    ASSERT_TRUE(r.Create_Receipt()) << r.ErrDesc();
    const std::string temporaryNo = r.ReceiptNo;
    const pid_t first = InChildProcess([&] { return userProcesses(temporaryNo); });
    const pid_t second = InChildProcess([&] { return userProcesses(temporaryNo); });
    // Either child may win, so the codes are compared without regard to order: 0 and 1 or 1 and 0
    // pass, two successes or two refusals fail.
    EXPECT_EQ((std::multiset<int>{ExitCode(first), ExitCode(second)}), (std::multiset<int>{0, 1}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master WHERE Processed_Flag = 1"), 1);
    // One posting writes two lines; a receipt posted twice would leave four.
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
    // The invoice opens at 1000 and is settled by 400 once, leaving 600; a second settlement would
    // leave 200.
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'").toDouble(),
                     600);
    // All 400 received went to the invoice, so nothing of the receipt is left to allocate. The
    // query needs no key because the case creates a single receipt.
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Receipt_Master").toDouble(), 0);
}

TEST_P(MoneyConcurrencyTest, AnAllocatedPaymentIsNumberedAndSettledOnce) {
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
    Payment p;
    fill(p, 300);
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    const std::string temporaryNo = p.PaymentNo;
    allocateRows(false, temporaryNo, 1, {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}});
    // The same steps as userProcesses, pause included, for a payment.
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
    // The allocation covers the whole 300, so settling it twice would show as -300.
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN1'").toDouble(),
                     0);
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'PAY'"), 1002);
}

// A journal voucher of the head office crediting the customer by `amount` against general
// expenses, saved with its allocation to one of the customer's invoices; its temporary number.
std::string savedVoucher(Db::Connection& db, const std::string& connectionString,
                         const std::string& invoice, double amount) {
    const std::string figure = Text::CStr(amount);
    // Both lines carry the same figure, so the voucher balances: for 300, expenses are debited 300
    // and the customer credited 300.
    const auto grid = VoucherTesting::LinesGrid({{"General", kGeneral, figure}, {"Customer", kCustomer, "0", figure}});
    AMBAccountsExt::Voucher v;
    v.AdoConnectionObject = &db;
    v.ADOConnectionString = connectionString;
    v.CompanyPrefix = "DC";
    v.BranchPrefix = "HO";
    v.DocumentPrefix = "JVR";
    v.CurrencyCode = "USD";
    v.CurrencySymbol = "$";
    v.ExchangeRate = 1;
    v.VoucherDate = kReceived;
    v.VoucherAmount = v.VoucherFCAmount = amount;
    v.LastUpdate = kStamp;
    v.DocumentName = "Journal Voucher";
    // A bare pointer: the grid has to live until Create_Voucher has read its lines.
    v.VoucherGridName = grid.get();
    // EXPECT, since a gtest ASSERT cannot be used in a function that returns a value; after a
    // failure the inserts below still run.
    EXPECT_TRUE(v.Create_Voucher()) << v.ErrDesc();
    // What the voucher's adjustment stores: the invoice's balance lowered by the credit.
    db.execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate, Customer_Code) VALUES (?, 1, ?)",
               {v.VoucherNo, kCustomer});
    // Filed under the number Create_Voucher has just given, so it can only follow that call.
    // Discount and write-off are zero, so the invoice falls by exactly the amount.
    db.execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, Document_Prefix,"
               " Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, WriteOff_Amount,"
               " WriteOff_FCAmount) VALUES (?, ?, 'Invoice', 'INV', ?, ?, 0, 0, 0, 0)",
               {v.VoucherNo, invoice, amount, amount});
    return v.VoucherNo;
}

// Each settling document waits for its counter while it holds the customer and its invoice (the
// other user holds the counter a moment); the other document, settling another invoice of the
// customer, comes meanwhile. A verb taking the ledger before the customer would deadlock with it.
TEST_P(MoneyConcurrencyTest, AReceiptAndAVoucherSettlingOneCustomerWaitForEachOther) {
    if (dialect() != Db::Dialect::PostgreSQL) GTEST_SKIP() << "SQLite has one writer: no two verbs hold rows at once";
    // Separate invoices leave the customer as what the two documents contend for.
    for (const char* invoice : {"DCHOINV1", "DCHOINV2"}) postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
    // Both orders are tried on the same books; the invoices are not posted again, so their
    // balances carry over into the second round.
    for (const bool receiptFirst : {true, false}) {
        SCOPED_TRACE(receiptFirst ? "the receipt waits for its counter" : "the voucher waits for its counter");
        Receipt r;
        fill(r, 400);
        ASSERT_TRUE(r.Create_Receipt()) << r.ErrDesc();
        const std::string receiptNo = r.ReceiptNo;
        allocateRows(true, receiptNo, 1, {{"DCHOINV1", "Invoice", 400, 0, 0, {}}});
        const std::string voucherNo = savedVoucher(db(), connectionString(), "DCHOINV2", 300);
        const auto receives = [&] {
            const std::unique_ptr<Db::Connection> cn = connect();
            Db::Transaction transaction(*cn);
            Receipt mine;
            reload(mine, receiptNo);
            mine.AdoConnectionObject = cn.get();
            if (!mine.Process_Receipt()) return refused(mine.ErrDesc());
            transaction.commit();
            return true;
        };
        const auto posts = [&] {
            const std::unique_ptr<Db::Connection> cn = connect();
            Db::Transaction transaction(*cn);
            AMBAccountsExt::Voucher mine;
            mine.AdoConnectionObject = cn.get();
            mine.ADOConnectionString = connectionString();
            mine.VoucherNo = voucherNo;
            mine.LastUpdate = kStamp;
            mine.DocumentName = "Journal Voucher";
            if (!mine.Process_Voucher(voucherNo)) return refused(mine.ErrDesc());
            transaction.commit();
            return true;
        };
        // A third connection holds the counter, leaving db() free to watch for lock waits.
        const std::unique_ptr<Db::Connection> gate = connect();
        Db::Transaction holding(*gate);
        // Locks only the first document's counter, REC or JVR, so the second is not stopped by
        // this lock.
        gate->queryForUpdate("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND"
                             " Branch_Prefix = 'HO' AND Document_Prefix = ?",
                             {receiptFirst ? "REC" : "JVR"});
        // The two lambdas have different types; wrapping one in std::function gives the
        // conditional a common type.
        const pid_t first = InChildProcess(receiptFirst ? std::function<bool()>(receives) : posts);
        // The second child starts only once the first is seen waiting; otherwise chance would
        // decide which reached the customer first.
        WaitForLockWaits(db(), 1);
        const pid_t second = InChildProcess(receiptFirst ? std::function<bool()>(posts) : receives);
        WaitForLockWaits(db(), 2);
        // Has to precede the exit codes, as the first child cannot end while the counter is held.
        // Once freed, it commits and lets the second go on.
        holding.rollback();
        // Unlike the cases above, both must succeed; PostgreSQL breaks a deadlock by aborting one
        // transaction, which would show here as a failed child.
        EXPECT_EQ(ExitCode(first), 0);
        EXPECT_EQ(ExitCode(second), 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master WHERE Processed_Flag = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE process_Flag = 1 AND Document_Prefix = 'JVR'"), 2);
    // Two rounds of 400 off 1000 leave 200; on the other invoice two of 300 leave 400.
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'").toDouble(),
                     200);
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV2'").toDouble(),
                     400);
}

AMB_DATABASE_TEST_SUITE(MoneyConcurrencyTest);

}  // namespace
