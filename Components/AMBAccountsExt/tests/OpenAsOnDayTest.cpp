// What each document owes as on a day, for both party kinds: money counts from the day it came, a
// cheque's from its clearing (or the day a dishonoured one is taken again), cash from its own
// day. On every day the open documents of a party add up to its sub-ledger lines of that day, and
// the aged list's rows are the answer's.

#include <gtest/gtest.h>

#include <map>

#include "Components/AMBAccountsExt/tests/OpenItemsFixture.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace {

using namespace OpenItemsTesting;

const Text::DateTime kTakenAgain = Text::DateTime::fromDate(2026, 5, 6);

class OpenAsOnDayTest : public OpenItemsTest {
protected:
    void SetUpCase() override {
        OpenItemsTest::SetUpCase();
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV3", 30);
        for (const char* invoice : {"DCHOINV1", "DCHOINV2", "DCHOINV3"})
            postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
        postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
        postMemo("DCHOCRM1", true, 25.90);
        db().execute("DELETE FROM Voucher_Master WHERE Voucher_No = 'DCHODRM1'");
        postMemo("DCHODRM1", false, 9.99);
        postMemo("DCHODRM2", false, 9.99);
    }
};

// The fixture's documents are of 10/03, the money of 20/04: a customer's cheque on account, our
// refund cheque against a customer's credit memo, a vendor's refund cheques against its debit
// memos (one dishonoured and taken again in cash), a customer's cheque settling an invoice, our
// cheque settling a purchase invoice, and cash settling an invoice in part.
TEST_P(OpenAsOnDayTest, MoneyIsOpenFromTheDayItCame) {
    const std::string onAccount = receipt(21.45, "CHEQUE", "Customer", {});
    const std::string refund = payment(18.13, "CHEQUE", "Customer", {{"DCHOCRM1", "Credit Memo", 18.13, 0, 0, {}}});
    const std::string vendorRefund = receipt(9.99, "CHEQUE", "Vendor", {{"DCHODRM1", "Debit Memo", 9.99, 0, 0, {}}});
    const std::string bounced = receipt(9.99, "CHEQUE", "Vendor", {{"DCHODRM2", "Debit Memo", 9.99, 0, 0, {}}});
    const std::string settling = receipt(30, "CHEQUE", "Customer", {{"DCHOINV3", "Invoice", 30, 0, 0, {}}});
    const std::string paid = payment(300, "CHEQUE", "Vendor", {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}});
    const std::string cash = receipt(400, "CASH", "Customer", {{"DCHOINV1", "Invoice", 400, 0, 0, {}}});
    for (const std::string& received : {onAccount, vendorRefund, bounced, settling}) deposit(received);

    registerOn(kDishonoured, chequeOf(bounced), "Dis Honoured");
    for (const std::string& received : {onAccount, vendorRefund, settling}) registerOn(kCleared, chequeOf(received), "Cleared");
    for (const std::string& issued : {refund, paid}) registerOn(kCleared, chequeOf(issued), "Cleared");
    {
        Db::Transaction again(db());
        allocateRows(true, bounced, 1, {{"DCHODRM2", "Debit Memo", 9.99, 0, 0, {}}});
        Receipt inCash;
        reload(inCash, bounced);
        inCash.DayDone = kTakenAgain;
        ASSERT_TRUE(inCash.Re_Process("CASH", false)) << inCash.ErrDesc();
        again.commit();
    }

    expectOpen(kBetween, {{onAccount, 0}, {"DCHOCRM1", -25.90}, {"DCHODRM1", -9.99}, {"DCHODRM2", -9.99},
                          {"DCHOINV3", 30}, {"DCHOPIN1", 300}, {"DCHOINV1", 600}, {cash, 0}});
    expectOpen(kCleared, {{onAccount, -21.45}, {"DCHOCRM1", -7.77}, {refund, 0}, {"DCHODRM1", 0},
                          {"DCHODRM2", -9.99}, {"DCHOINV3", 0}, {"DCHOPIN1", 0}});
    expectOpen(kTakenAgain, {{"DCHODRM2", 0}, {bounced, 0}});
    for (const Text::DateTime& day : {kChequeDate, kReceived, kBetween, kDishonoured, kCleared, kTakenAgain}) {
        SCOPED_TRACE(day.toIsoDate());
        expectTheLedgerOn(day);
    }
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
}

AMB_DATABASE_TEST_SUITE(OpenAsOnDayTest);

}  // namespace
