// The exchange variance of foreign-currency receipts, on both engines.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/FCRevaluation.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/PartyChecks.h"

namespace RevaluationTesting {
namespace {

using AMBAccountsExt::FCRevaluation;

const std::string kVariance = "DCHOEX51104";
const std::string kReceivable = "DCHOAS11001";

class FCRevaluationTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { PartyChecks::AddCustomer(db(), "DC0001"); }

    // A processed receipt of the month allocating `fcAmount` at `rate` against a document whose
    // home value was stored as `stored`.
    void receipt(const std::string& number, int month, double fcAmount, double rate, double stored) {
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Date, Document_Prefix, Receipt_To,"
                     " Receipt_To_Code, Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Exchange_Rate,"
                     " Processed_Flag, Receipt_Comments, Company_Prefix, Branch_Prefix) VALUES (?, ?, 'REC',"
                     " 'Customer', 'DC0001', 1, 'EUR', 'E', ?, 1, ' Wire ', 'DC', 'HO')",
                     {number, Text::DateTime::fromDate(2025, month, 10), rate});
        db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Adj_Document_Prefix, Customer_Code,"
                     " Customer_Name, Company_Prefix, Branch_Prefix) VALUES (?, 'REC', 'DC0001', 'Acme', 'DC', 'HO')",
                     {number});
        db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Adjustment_FC_Amount,"
                     " Adjustment_Amount) VALUES (?, 'DCHOINV9', ?, ?)",
                     {number, fcAmount, stored});
    }
    FCRevaluation run(int month) {
        Db::Transaction transaction(db());
        FCRevaluation r;
        r.AdoConnectionObject = &db();
        r.CompanyPrefix = " DC ";
        r.BranchPrefix = "HO";
        r.DocumentPrefix = "FCR";
        r.FromDate = Text::DateTime::fromDate(2025, month, 1);
        r.CutOffDate = Text::DateTime::fromDate(2025, month, 10);
        if (r.Adjustment_Posting()) transaction.commit();
        return r;
    }
    double number(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
};

TEST_P(FCRevaluationTest, PostsTheReceiptsVarianceOnceAgainstTheCustomer) {
    const struct {
        const char* receipt;
        double fcAmount, rate, stored;
        double variance;  // credit on the exchange-variance account when positive
    } cases[] = {
        {"DCHOREC5", 1000, 3.6725, 3670, 2.5},
        {"DCHOREC6", 1000, 3.6725, 3675, -2.5},
        {"DCHOREC7", 1, 0.125, 0.10, 0.02},  // 0.125 rounds to the even 0.12
    };
    int month = 1;
    double customer = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receipt);
        receipt(c.receipt, month, c.fcAmount, c.rate, c.stored);
        const double counter = number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR'"
                                      " AND Branch_Prefix = 'HO'");
        FCRevaluation r = run(month);
        ASSERT_EQ(r.ErrDesc(), "");
        const std::string documentNo = "DCHOFCR" + Db::doubleToText(counter);
        EXPECT_EQ(r.DocumentNo(), documentNo);
        const Db::Recordset lines = db().query(
            "SELECT Account_No, GL_Debit_Amount, GL_Credit_Amount, FC_GL_Debit_Amount + FC_GL_Credit_Amount AS FC,"
            " GL_Comments FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID",
            {documentNo});
        ASSERT_EQ(lines.recordCount(), 2u);
        EXPECT_EQ(lines.at(0, "Account_No").toString(), kVariance);
        EXPECT_NEAR(lines.at(0, "GL_Credit_Amount").toDouble() - lines.at(0, "GL_Debit_Amount").toDouble(), c.variance,
                    1e-9);
        EXPECT_EQ(lines.at(1, "Account_No").toString(), kReceivable);
        EXPECT_NEAR(lines.at(1, "GL_Debit_Amount").toDouble() - lines.at(1, "GL_Credit_Amount").toDouble(), c.variance,
                    1e-9);
        EXPECT_EQ(lines.at(0, "FC").toDouble() + lines.at(1, "FC").toDouble(), 0);
        EXPECT_EQ(lines.at(0, "GL_Comments").toString(), "Wire");
        customer += c.variance;
        EXPECT_NEAR(number("SELECT Customer_Balance FROM Customer_Master"), customer, 1e-9);
        EXPECT_EQ(number("SELECT Customer_FC_Balance FROM Customer_Master"), 0);
        EXPECT_EQ(number("SELECT FC_Revaluation_Flag FROM AR_Adjustment_Master WHERE Adj_Document_No = ?",
                         {c.receipt}),
                  1);
        EXPECT_EQ(number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR' AND"
                         " Branch_Prefix = 'HO'"),
                  counter + 1);

        // Revalued once: a second run finds nothing and draws no number.
        FCRevaluation again = run(month);
        EXPECT_EQ(again.ErrDesc(), "Adjustment details not found...");
        EXPECT_EQ(number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR' AND"
                         " Branch_Prefix = 'HO'"),
                  counter + 1);
        ++month;
    }
    EXPECT_NEAR(number("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kReceivable}), customer,
                1e-9);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Accounts_Receivable_Ledger"), 3);
}

TEST_P(FCRevaluationTest, WithoutAVarianceAccountNothingIsPosted) {
    receipt("DCHOREC5", 1, 1000, 3.6725, 3670);
    db().execute("UPDATE Default_Sales_Preferences SET Exch_Variance_Account_No = '  '");
    FCRevaluation r = run(1);
    EXPECT_EQ(r.ErrDesc(), "Set the Exchange Variance Account in Default Sales Preferences");
    EXPECT_EQ(number("SELECT COUNT(*) FROM General_Ledger"), 0);
    EXPECT_EQ(number("SELECT FC_Revaluation_Flag FROM AR_Adjustment_Master"), 0);
}

// The closed year's books are carried and purged: a variance dated in it would unbalance the next
// close. The run is refused and leaves nothing.
TEST_P(FCRevaluationTest, AReceiptInAClosedYearIsNotRevalued) {
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                 " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1), ('DC', 'HO', ?, ?, 0)",
                 {Text::DateTime::fromDate(2024, 4, 1), Text::DateTime::fromDate(2025, 3, 31),
                  Text::DateTime::fromDate(2025, 4, 1), Text::DateTime::fromDate(2026, 3, 31)});
    receipt("DCHOREC5", 1, 1000, 3.6725, 3670);
    const double counter = number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR'"
                                  " AND Branch_Prefix = 'HO'");
    FCRevaluation r = run(1);
    EXPECT_EQ(r.ErrDesc(), "The financial year of 10/01/2025 is closed.");
    EXPECT_EQ(number("SELECT COUNT(*) FROM General_Ledger"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Accounts_Receivable_Ledger"), 0);
    EXPECT_EQ(number("SELECT FC_Revaluation_Flag FROM AR_Adjustment_Master"), 0);
    EXPECT_EQ(number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR' AND"
                     " Branch_Prefix = 'HO'"),
              counter);
}

AMB_DATABASE_TEST_SUITE(FCRevaluationTest);

}  // namespace
}  // namespace RevaluationTesting
