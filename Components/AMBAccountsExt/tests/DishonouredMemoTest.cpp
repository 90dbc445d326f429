// A cash memo whose cheque or card was dishonoured is still owed: across a real year end the memo stays an
// open item of its customer, the ledger, the card and the aged list agree before and after, and a
// receipt of the new year settles it.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace DishonouredMemoTesting {
namespace {

using namespace MoneyTesting;

const Text::DateTime kYearStart = Text::DateTime::fromDate(2025, 4, 1);
const Text::DateTime kYearEnd = Text::DateTime::fromDate(2026, 3, 31);
constexpr const char* kMemo = "DCHOCHM0002";

class DishonouredMemoTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date)"
                     " VALUES ('DC', 'HO', ?, ?)",
                     {kYearStart, kYearEnd});
        registerDay = Text::DateTime::fromDate(2026, 3, 20);
    }
    // What the customer owes by its card, its ledger lines and the aged list.
    struct Owed {
        double card, ledger, aged;
    };
    Owed owed() {
        return {value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}).toDouble(),
                value("SELECT COALESCE(SUM(ARL_Debit_Amount - ARL_Credit_Amount), 0) FROM Accounts_Receivable_Ledger"
                      " WHERE Customer_Code = ?",
                      {kCustomer})
                    .toDouble(),
                value("SELECT COALESCE(SUM(Open_Part), 0) FROM (SELECT MAX(Sdocument_Amount) - SUM(Sdpaid_Amount) AS"
                      " Open_Part FROM AgedReceivables WHERE Customer_Code = ? GROUP BY Sdocument_No) o",
                      {kCustomer})
                    .toDouble()};
    }
    void expectOwed(double amount) {
        const Owed o = owed();
        EXPECT_DOUBLE_EQ(o.card, amount);
        EXPECT_DOUBLE_EQ(o.ledger, amount);
        EXPECT_DOUBLE_EQ(o.aged, amount);
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
    }
};

// A memo paid by card is saved with nothing outstanding, one paid by cheque with its total; once
// the register dishonours its cheque or card, each is owed alike.
TEST_P(DishonouredMemoTest, StaysOwedAcrossTheYearEndUntilAReceiptSettlesIt) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "cheque");
        Cheque cheque;
        cheque.pdcNo = card ? "DCHOPDC1002" : "DCHOPDC1001";
        cheque.type = "Cash Memo";
        cheque.sourceNo = card ? "DCHOCHM0003" : kMemo;
        cheque.status = "In Transit";
        if (card) {
            cheque.chequeNo = Db::Value();
            cheque.cardNo = "XXXXXXXXXXXX1111";
        }
        addCheque(cheque);
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Balance_Amount, Balance_FCAmount) VALUES (?, 100, 100)",
                     {cheque.sourceNo});
        postOpen("Cash_Memo_Master", "Cash_Memo_No", cheque.sourceNo);
        if (card)
            db().execute("UPDATE Cash_Memo_Master SET Payment_Type = 'Credit Card', CreditCard_No = ?,"
                         " Balance_Amount = 0, Balance_FCAmount = 0 WHERE Cash_Memo_No = ?",
                         {cheque.cardNo, cheque.sourceNo});
        ASSERT_TRUE(receive(cheque.pdcNo, "Dis Honoured")) << error;
        expectOwed(card ? 200 : 100);
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db(), kYearEnd));
    }

    {
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess close;
        ASSERT_TRUE(close.Process_YearEnd(db(), "SQLITE", "DC", "HO", kYearStart, kYearEnd))
            << close.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM Cash_Memo_Master").toInt64(), 2);
    expectOwed(200);

    Receipt receipt;
    fill(receipt, 200);
    std::string number;
    ASSERT_TRUE(saveAndProcess(receipt, number, {{kMemo, "Cash Memo", 100}, {"DCHOCHM0003", "Cash Memo", 100}}))
        << error;
    expectOwed(0);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(ABS(Balance_Amount)) FROM Cash_Memo_Master").toDouble(), 0);
}

AMB_DATABASE_TEST_SUITE(DishonouredMemoTest);

}  // namespace
}  // namespace DishonouredMemoTesting
