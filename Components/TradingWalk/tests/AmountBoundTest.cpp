// A figure the books cannot keep to the cent is refused wherever it comes in, with the bound in
// its message and nothing stored: a voucher's amount, a cash memo's line, an account's opening.
// Below the bound every balance equals its ledger lines to the cent.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Components/AMBAccounts/Account.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace TradingWalk;

// The figures the message states, written out: the bound moved is a change these tests see.
constexpr double kBound = 1'000'000'000;
constexpr const char* kBeyondBound =
    "Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to the cent.";
constexpr double kLargestKept = 999'999'999.99;
constexpr const char* kLiability = "DCHOLI21001";  // what the expense's opening stands against

class AmountBoundTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }

    Books on(int day) { return {db(), connectionString(), kYearStart.addDays(day)}; }
    int64_t count(const std::string& sql) { return db().scalar(sql).toInt64(); }

    // What the books hold of money, documents and lines, in one text to compare before and after.
    std::string stored() {
        std::string all;
        for (const char* sql :
             {"SELECT COUNT(*) FROM General_Ledger", "SELECT COUNT(*) FROM Voucher_Master",
              "SELECT COUNT(*) FROM Voucher_Detail", "SELECT COUNT(*) FROM Cash_Memo_Master",
              "SELECT COUNT(*) FROM Cash_Memo_Detail", "SELECT COUNT(*) FROM Stock_Movement",
              "SELECT COALESCE(SUM(Account_Balance), 0) FROM Chart_Of_Accounts",
              "SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Processed_Flag = 1"})
            all += Text::CStr(db().scalar(sql).toDouble()) + " ";
        return all;
    }

    // The account's balance less its ledger lines, to the cent.
    double offBy(const char* account) {
        const double balance =
            db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {std::string(account)})
                .toDouble();
        const double lines = db().scalar("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM "
                                         "General_Ledger WHERE Account_No = ?",
                                         {std::string(account)})
                                 .toDouble();
        return Text::RoundHalfAway(balance - lines, 2);
    }

    // The expense's and a liability's typed openings, processed.
    std::string opening(double amount) {
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ?, Opening_Balance_Flag = 1 WHERE Account_No = ?",
                     {amount, std::string(kExpense)});
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ?, Opening_Balance_Flag = 1 WHERE Account_No = ?",
                     {-amount, std::string(kLiability)});
        AMBAccounts::Account account;
        account.ADOConnectionString = connectionString();
        account.CompanyPrefix = "DC";
        account.BranchPrefix = "HO";
        account.OpeningDate = kYearStart;
        account.LastUpdate = kYearStart;
        const bool processed = account.Process_Opening_Balance();
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 0, Opening_Balance_Flag = 0 WHERE Processed_Flag = 0");
        return processed ? std::string() : account.ErrDesc();
    }
};

TEST_P(AmountBoundTest, AFigureAtOrBeyondTheBoundIsRefusedAndNothingIsStored) {
    const Item item = kItems[0];
    Books books = on(1);
    ASSERT_EQ(CashPurchaseOf(books, item, 4, 2), "");
    const std::string before = stored();
    for (const double amount : {kBound, 1e15, -kBound}) {
        const struct {
            const char* through;
            std::string refused;
        } cases[] = {
            {"a voucher", JournalOf(books, amount)},
            {"a cash memo's line", CashMemoOf(books, item, 1, amount)},
            {"a cash memo's quantity", CashMemoOf(books, item, std::fabs(amount), 10 / std::fabs(amount))},
            {"an opening", opening(amount)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.through) + " of " + Text::CStr(amount));
            EXPECT_NE(c.refused.find(kBeyondBound), std::string::npos) << c.refused;
        }
    }
    EXPECT_EQ(stored(), before);  // nothing of any refusal stayed
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cash_Memo_Master"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Processed_Flag = 1"), 0);
}

// The largest figure kept, then small ones after it: the balances stay their lines to the cent.
TEST_P(AmountBoundTest, BelowTheBoundBalancesEqualTheirLinesToTheCent) {
    const Item item = kItems[0];
    Books books = on(1);
    ASSERT_EQ(opening(kLargestKept), "");
    ASSERT_EQ(JournalOf(books, kLargestKept), "");
    ASSERT_EQ(CashPurchaseOf(books, item, 4, 2), "");
    ASSERT_EQ(CashMemoOf(books, item, 1, kLargestKept), "");
    for (const double small : {0.7, 0.61, 1.1, 0.3, 0.05, 0.9, 0.7}) ASSERT_EQ(JournalOf(books, small), "");
    for (const char* account : {kExpense, kBank, kLiability}) EXPECT_DOUBLE_EQ(offBy(account), 0) << account;
}

AMB_DATABASE_TEST_SUITE(AmountBoundTest);

}  // namespace
