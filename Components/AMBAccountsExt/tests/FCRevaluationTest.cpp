// The exchange variance of foreign-currency receipts, on both engines.

#include <gtest/gtest.h>
#include <iterator>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/FCRevaluation.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace RevaluationTesting {
namespace {

using namespace MoneyTesting;
using AMBAccountsExt::FCRevaluation;

const std::string kVariance = "DCHOEX51104";

class FCRevaluationTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('EUR', 'Euro', 'E')");
    }
    // A foreign invoice of `fcAmount` stored at `stored` at home, and a processed receipt of the
    // month at `rate` allocating all of it, through the libraries as the forms use them: the
    // allocation settles the invoice's stored value and the receipt keeps its home remainder. By
    // cheque, the register clears it.
    std::string receipt(const std::string& invoice, int month, double fcAmount, double rate, double stored,
                        double received, bool cheque = false) {
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", invoice, stored, fcAmount);
        postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
        db().execute("UPDATE Sales_Invoice_Master SET Foreign_Currency_Flag = 1, Currency_Code = 'EUR',"
                     " Currency_Symbol = 'E', Sales_Inv_Date = ? WHERE Sales_Inv_No = ?",
                     {Text::DateTime::fromDate(2025, month, 1), invoice});
        Receipt r;
        fill(r, fcAmount, cheque ? "CHEQUE" : "CASH");
        r.ReceiptDate = Text::DateTime::fromDate(2025, month, 10);
        r.CurrencyCode = "EUR";
        r.CurrencySymbol = "E";
        r.ForeignCurrencyFlag = true;
        r.ExchangeRate = rate;
        r.ReceiptFCAmount = fcAmount;
        r.ReceiptAmount = received;
        r.ReceiptComments = " Wire ";
        EXPECT_TRUE(create(r)) << error;
        // The invoice ticked whole in the receipt's grid, at its own rate, as the form stores it.
        namespace Col = AMBAccountsExt::AllocationGrid;
        const AMBAccountsExt::AllocationColumns& c = AMBAccountsExt::kReceiptColumns;
        GridModel::Grid grid(3, Col::Columns);
        grid.setText(1, Col::Selected, "-1");
        grid.setText(1, Col::BranchName, "Head Office");
        grid.setText(1, Col::DocumentNo, invoice);
        grid.setText(1, Col::Currency, "EUR");
        grid.setText(1, Col::DocumentAmount, Text::CStr(fcAmount));
        grid.setText(1, c.allocated, Text::CStr(fcAmount));
        grid.setText(1, c.rate, Text::CStr(stored / fcAmount));
        AMBAccountsExt::AllocationOwner owner;
        owner.documentNo = r.ReceiptNo;
        owner.companyPrefix = "DC";
        owner.branchPrefix = "HO";
        owner.documentPrefix = "REC";
        owner.date = r.ReceiptDate;
        owner.amount = received;
        owner.fcAmount = fcAmount;
        owner.currencyCode = "EUR";
        owner.partyCode = kCustomer;
        owner.partyName = "Alpha Traders";
        owner.homeCurrency = "USD";
        owner.lastUpdate = r.ReceiptDate;
        owner.foreignCurrency = true;
        owner.exchangeRate = rate;
        AMBAccountsExt::StoreAllocation(db(), owner, {{&grid, "Invoice", "Customer"}});
        Receipt fresh;
        reload(fresh, r.ReceiptNo);
        EXPECT_TRUE(fresh.Process_Receipt()) << fresh.ErrDesc();
        if (cheque) {
            EXPECT_TRUE(receive(deposit(fresh.ReceiptNo), "Cleared")) << error;
        }
        return fresh.ReceiptNo;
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
    // The branch's year end, in a transaction of its own committed when it succeeds.
    bool closeYear(const Text::DateTime& start, const Text::DateTime& end) {
        return YearEndTesting::CloseYear(db(), start, end, error);
    }
};

TEST_P(FCRevaluationTest, PostsTheReceiptsVarianceOnceAgainstTheCustomer) {
    const struct {
        const char* invoice;
        double fcAmount, rate, stored;
        double received;  // at home, as the receipt rounds it
        double variance;  // credit on the exchange-variance account when positive
        bool cheque = false;
    } cases[] = {
        {"DCHOINV5", 1000, 3.6725, 3670, 3672.5, 2.5},
        // 0.125 rounds away from zero, as the receipt rounds it: the customer is left with nothing.
        {"DCHOINV7", 1, 0.125, 0.10, 0.13, 0.03},
        // A loss: the euro was dearer when the invoice was booked.
        {"DCHOINV9", 1000, 3.6725, 3700, 3672.5, -27.5},
        // By cheque, the clearing leaves the variance to the revaluation as a cash receipt does.
        {"DCHOINV11", 1000, 3.6725, 3670, 3672.5, 2.5, true},
    };
    int month = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        const std::string receiptNo = receipt(c.invoice, month, c.fcAmount, c.rate, c.stored, c.received, c.cheque);
        const double customer = number("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?",
                                       {kCustomer});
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
        // The variance moves the customer, and the aged lists read it as the ledger and the card do.
        EXPECT_NEAR(number("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}),
                    customer + c.variance, 1e-9);
        EXPECT_NEAR(customer + c.variance, 0, 1e-9) << "the customer's invoice was settled whole";
        EXPECT_EQ(number("SELECT Customer_FC_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}), 0);
        EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
        EXPECT_NEAR(number("SELECT SUM(Sdocument_Amount - Sdpaid_Amount) FROM AgedReceivables WHERE Sdocument_No = ?",
                           {documentNo}),
                    c.variance, 1e-9);
        EXPECT_EQ(number("SELECT FC_Revaluation_Flag FROM AR_Adjustment_Master WHERE Adj_Document_No = ?",
                         {receiptNo}),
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
    EXPECT_NEAR(number("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kReceivable}),
                number("SELECT SUM(Customer_Balance) FROM Customer_Master"), 1e-9);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_Prefix = 'FCR'"),
              static_cast<double>(std::size(cases)));
}

TEST_P(FCRevaluationTest, WithoutAVarianceAccountNothingIsPosted) {
    receipt("DCHOINV5", 1, 1000, 3.6725, 3670, 3672.5);
    db().execute("UPDATE Default_Sales_Preferences SET Exch_Variance_Account_No = '  '");
    FCRevaluation r = run(1);
    EXPECT_EQ(r.ErrDesc(), "Set the Exchange Variance Account in Default Sales Preferences");
    EXPECT_EQ(number("SELECT COUNT(*) FROM General_Ledger WHERE Document_Prefix = 'FCR'"), 0);
    EXPECT_EQ(number("SELECT FC_Revaluation_Flag FROM AR_Adjustment_Master"), 0);
}

// The closed year's books are carried and purged: a variance dated in it would unbalance the next
// close. The run is refused and leaves nothing, and the next year closes.
TEST_P(FCRevaluationTest, AReceiptInAClosedYearIsNotRevaluedAndTheNextYearCloses) {
    using namespace YearEndTesting;
    AddOpenYear(db(), "HO", kYearStart, kYearEnd);
    receipt("DCHOINV5", 1, 1000, 3.6725, 3670, 3672.5);
    ASSERT_TRUE(closeYear(kYearStart, kYearEnd)) << error;
    const double counter = number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR'"
                                  " AND Branch_Prefix = 'HO'");
    FCRevaluation r = run(1);
    EXPECT_EQ(r.ErrDesc(), "The financial year of 10/01/2025 is closed.");
    EXPECT_EQ(number("SELECT COUNT(*) FROM General_Ledger WHERE Document_Prefix = 'FCR'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_Prefix = 'FCR'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE FC_Revaluation_Flag = 1"), 0);
    EXPECT_EQ(number("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'FCR' AND"
                     " Branch_Prefix = 'HO'"),
              counter);
    EXPECT_TRUE(closeYear(kNextStart, Text::DateTime::fromDate(2026, 3, 31))) << error;
}

AMB_DATABASE_TEST_SUITE(FCRevaluationTest);

}  // namespace
}  // namespace RevaluationTesting
