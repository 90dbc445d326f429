// Two users saving the same cheque at the same moment, each in a process and connection of its
// own: the cheque is posted once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "Components/AMBBank/tests/ChequeFixture.h"

namespace {

using namespace ChequeTesting;
using AMBBank::ChequeRegister;

class ChequeConcurrencyTest : public ChequeTest {
protected:
    // One user's save, holding its transaction open a moment after the status change so that the
    // other user's save meets it.
    bool userSaves(const std::string& pdcNo, const std::string& status) {
        const std::unique_ptr<Db::Connection> cn = connect();
        Db::Transaction transaction(*cn);
        ChequeRegister r = registerOf(pdcNo, *cn);
        if (!r.ChangeStatus(status)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
        return true;
    }
    // The two users' results, 0 for a success and 1 for a refusal, in either order.
    std::multiset<int> bothSave(const std::string& pdcNo, const std::string& status) {
        const pid_t first = InChildProcess([&] { return userSaves(pdcNo, status); });
        const pid_t second = InChildProcess([&] { return userSaves(pdcNo, status); });
        return {ExitCode(first), ExitCode(second)};
    }
};

TEST_P(ChequeConcurrencyTest, AReceivedChequeIsClearedOnce) {
    Cheque cheque;
    addCheque(cheque);
    addReceipt(cheque.sourceNo, 100);
    addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 200);
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
    allocate(true, cheque.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100, 5, 1}});

    EXPECT_EQ(bothSave(cheque.pdcNo, "Cleared"), (std::multiset<int>{0, 1}));
    EXPECT_EQ(lines(cheque.sourceNo).size(), 4u);
    EXPECT_FALSE(receive(cheque.pdcNo, "Cleared"));
    EXPECT_EQ(error, "PDC Number DCHOPDC1001 is already Cleared: its status cannot change.");
}

TEST_P(ChequeConcurrencyTest, AnIssuedChequeIsPostedOnce) {
    Cheque cheque;
    cheque.type = "Vendor Payment";
    cheque.status = "In Transit";
    cheque.sourceNo = "DCHOPAY0003";
    cheque.party = kVendor;
    addCheque(cheque);
    addPayment(cheque.sourceNo, 100);
    addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 200);
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001");
    allocate(false, cheque.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 100}});

    // "Outstanding" is no final status: both moves succeed, the second finds the payment posted.
    EXPECT_EQ(bothSave(cheque.pdcNo, "Outstanding"), (std::multiset<int>{0, 0}));
    EXPECT_EQ(lines(cheque.sourceNo).size(), 2u);
    EXPECT_EQ(value("SELECT PDC_Processed_Flag FROM Payment_Master").toInt(), 1);
}

AMB_DATABASE_TEST_SUITE(ChequeConcurrencyTest);

}  // namespace
