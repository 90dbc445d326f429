/*
 * Posts the lines of one journal document and then asks SettleDocumentBalance or
 * SettleComputedDocumentBalance whether its debits and credits agree. The first accepts equal sums
 * only, the second may correct a line of an account it is given to absorb one unit of rounding.
 * Each case compares the sums before and after, the refusal text and the chart balance of the
 * sales account, inside a transaction that is rolled back.
 */
#include "Components/AMBAccounts/DocumentBalance.h"

#include <gtest/gtest.h>

#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

constexpr const char* kDocument = "DCHOJV1";
constexpr const char* kSales = "DCHOIN41002";  // the first company's accounts
constexpr const char* kExpense = "DCHOEX51101";
constexpr const char* kCash = "DCHOAS11101";

struct Line {
    const char* account;
    double debit, credit;
};

class DocumentBalanceTest : public Invariants::BalancedTest {
protected:
    // Every line goes to the same document, with foreign and home amounts equal. A failed
    // ASSERT_TRUE returns from this helper only; the calling test runs on with the lines posted so
    // far.
    void post(const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            AMBAccounts::PostingLine p;
            p.date = Text::DateTime::fromDate(2026, 5, 4);
            p.accountNo = l.account;
            p.documentNo = kDocument;
            p.documentPrefix = "JV";
            p.currencyCode = "USD";
            p.currencySymbol = "$";
            p.description = "Line";
            p.debit = p.fcDebit = l.debit;
            p.credit = p.fcCredit = l.credit;
            std::string why;
            ASSERT_TRUE(AMBAccounts::PostLedgerLine(p, &db(), why)) << why;
        }
    }
    // COALESCE turns the NULL that SUM gives over no rows into 0, as for the sales account in the
    // cases that have no sales line.
    double sum(const char* column, const char* account = nullptr) {
        const std::string where = account == nullptr ? "" : " AND Account_No = '" + std::string(account) + "'";
        return db().scalar(std::string("SELECT COALESCE(SUM(") + column + "), 0) FROM General_Ledger WHERE Document_No = '" +
                           kDocument + "'" + where)
            .toDouble();
    }
    double balance(const char* account) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
};

// Typed documents balance exactly; computed ones may lose one unit of rounding, on a line that may
// take it only. Every refusal names both sums and changes no line.
TEST_P(DocumentBalanceTest, TypedDocumentsBalanceExactlyComputedOnesWithinOneUnit) {
    enum Kind { Typed, Computed };
    struct Case {
        const char* name;
        Kind kind;
        // With 0 digits a half unit is not rounded away: 100 against 99.5 typed and 10.5 against
        // 10 computed are both refused, and the message still shows two decimals.
        int digits;
        std::vector<Line> lines;
        const char* refusal;  // nullptr: accepted
        // Credit minus debit over all sales lines. When a cent short, 11.11 + 22.22 = 33.33 rises
        // to 33.34 to meet the cash debit; when a cent over, 33.33 falls to 33.32. In a refused
        // case it is the amount as posted.
        double salesCredit;   // the sales line's credit afterwards
    };
    const Case cases[] = {
        {"typed, balanced", Typed, 2, {{kExpense, 60, 0}, {kExpense, 40, 0}, {kCash, 0, 100}}, nullptr, 0},
        {"typed, a cent short", Typed, 2, {{kExpense, 100, 0}, {kSales, 0, 99.99}}, "debits 100.00, credits 99.99", 99.99},
        {"typed, one-sided", Typed, 2, {{kExpense, 0.01, 0}}, "debits 0.01, credits 0.00", 0},
        {"typed, company digits", Typed, 0, {{kExpense, 100, 0}, {kCash, 0, 99.5}}, "debits 100.00, credits 99.50", 0},
        {"computed, a cent short", Computed, 2, {{kCash, 33.34, 0}, {kSales, 0, 11.11}, {kSales, 0, 22.22}}, nullptr, 33.34},
        {"computed, a cent over", Computed, 2, {{kCash, 33.32, 0}, {kSales, 0, 33.33}}, nullptr, 33.32},
        {"computed, no line to take it", Computed, 2, {{kExpense, 33.34, 0}, {kCash, 0, 33.33}}, "debits 33.34, credits 33.33", 0},
        {"computed, two cents", Computed, 2, {{kCash, 33.35, 0}, {kSales, 0, 33.33}}, "debits 33.35, credits 33.33", 33.33},
        {"computed, company digits", Computed, 0, {{kCash, 10.5, 0}, {kSales, 0, 10}}, "debits 10.50, credits 10.00", 10},
        {"computed, one-sided", Computed, 2, {{kSales, 0, 0.01}}, "debits 0.00, credits 0.01", 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db::Transaction transaction(db());  // rolled back: each case starts from clean books
        post(c.lines);
        // Taken before settling, so that a refusal can be shown to leave both sums untouched.
        const double debits = sum("GL_Debit_Amount"), credits = sum("GL_Credit_Amount");
        std::string why;
        // The computed call also receives the accounts whose lines may take the difference, here
        // the sales account alone. That is why 33.34 against 33.33 is refused when only expense
        // and cash lines exist.
        const bool accepted = c.kind == Typed
                                  ? AMBAccounts::SettleDocumentBalance(db(), kDocument, c.digits, why)
                                  : AMBAccounts::SettleComputedDocumentBalance(db(), kDocument, c.digits, {kSales}, why);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(accepted) << why;
            EXPECT_NEAR(sum("GL_Debit_Amount"), sum("GL_Credit_Amount"), 1e-9);
        } else {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(why, std::string("Document ") + kDocument + " does not balance: " + c.refusal);
            EXPECT_DOUBLE_EQ(sum("GL_Debit_Amount"), debits);
            EXPECT_DOUBLE_EQ(sum("GL_Credit_Amount"), credits);
        }
        EXPECT_NEAR(sum("GL_Credit_Amount", kSales) - sum("GL_Debit_Amount", kSales), c.salesCredit, 1e-9);
        // The account's balance moves with its corrected line.
        EXPECT_NEAR(balance(kSales), -c.salesCredit, 1e-9);
    }
}

AMB_DATABASE_TEST_SUITE(DocumentBalanceTest);

}  // namespace
