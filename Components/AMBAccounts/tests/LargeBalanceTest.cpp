// A balance a posting moves is kept at the company's amount digits: 12,000 postings of the largest
// figure kept take the accounts, the customer and the vendor past 10^13, and each still equals its
// lines to the cent; so does an opening balance that many openings move.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/PartyChecks.h"

namespace {

constexpr double kLargestKept = 999'999'999.99;
constexpr int kPostings = 12'000;
const Text::DateTime kDay = Text::DateTime::fromDate(2026, 4, 2);

class LargeBalanceTest : public Invariants::LineWriterTest {
protected:
    void SetUpCase() override {
        for (const auto& [account, head] : {std::pair<const char*, const char*>{"DCHOAS", "0"}, {"DCHOAR", "DCHOAS"},
                                            {"DCHOLI", "0"}, {"DCHOAP", "DCHOLI"}})
            LedgerChecks::AddAccount(db(), account, head);
        PartyChecks::AddCustomer(db(), "DCC001");
        PartyChecks::AddVendor(db(), "DCV001");
        for (const char* table : {"Chart_Of_Accounts", "Customer_Master", "Vendor_Master"})
            db().execute(std::string("UPDATE ") + table + " SET Company_Prefix = 'DC'");
        db().execute("UPDATE Company_Master SET AmountDigits = 2 WHERE Company_Prefix = 'DC'");
    }

    // The figures the query lists, summed in whole cents: a sum of doubles drifts at this size.
    int64_t cents(const std::string& sql, const Db::Params& params) {
        int64_t sum = 0;
        for (Db::Recordset rows = db().query(sql, params); !rows.eof(); rows.moveNext())
            sum += std::llround(rows.field(size_t{0}).toDouble() * 100);
        return sum;
    }

    // The customer's money paid straight to the vendor, one document.
    void post(const std::string& number) {
        AMBAccounts::AccountsReceivable paid;
        paid.AccountNo = "DCHOAR";
        paid.CustomerCode = "DCC001";
        paid.ARLCreditAmount = paid.FCARLCreditAmount = kLargestKept;
        AMBAccounts::AccountsPayable paying;
        paying.AccountNo = "DCHOAP";
        paying.VendorCode = "DCV001";
        paying.APLDebitAmount = paying.FCAPLDebitAmount = kLargestKept;
        paid.AdoConnectionObject = paying.AdoConnectionObject = &db();
        paid.DocumentNo = paying.DocumentNo = number;
        paid.DocumentPrefix = paying.DocumentPrefix = "JRV";
        paid.ARLDate = paying.APLDate = paid.LastUpdate = paying.LastUpdate = kDay;
        paid.CurrencyCode = paying.CurrencyCode = "USD";
        paid.CurrencySymbol = paying.CurrencySymbol = "$";
        ASSERT_TRUE(paid.AR_Insert_Transaction()) << paid.ErrDesc();
        ASSERT_TRUE(paying.AP_Insert_Transaction()) << paying.ErrDesc();
        AMBAccounts::DocumentPosting document;
        for (const auto& [account, sign] : {std::pair<const char*, double>{"DCHOAR", -1}, {"DCHOAP", 1}}) {
            AMBAccounts::GeneralLedger line;
            line.AdoConnectionObject = &db();
            line.Document = &document;
            line.AccountNo = account;
            line.DocumentNo = number;
            line.DocumentPrefix = "JRV";
            line.GLDate = line.LastUpdate = kDay;
            line.CurrencyCode = "USD";
            line.CurrencySymbol = "$";
            (sign > 0 ? line.GLDebitAmount : line.GLCreditAmount) = kLargestKept;
            (sign > 0 ? line.FCGLDebitAmount : line.FCGLCreditAmount) = kLargestKept;
            ASSERT_TRUE(line.GLInsert() && line.COAPosting(account, sign * kLargestKept)) << line.ErrDesc();
        }
        std::string errDesc;
        ASSERT_TRUE(document.store(db(), errDesc)) << errDesc;
    }

    // `postings` documents, then each balance against its lines in whole cents.
    void expectBalancesEqualTheirLinesAfter(int postings) {
        {
            Db::Transaction transaction(db());
            for (int n = 1; n <= postings; ++n) {
                post("DCHOJRV" + std::to_string(n));
                if (HasFatalFailure()) return;
            }
            transaction.commit();
        }
        const int64_t all = std::llround(postings * kLargestKept * 100);
        // Each account and the head above it.
        for (const auto& [account, posted, moved] :
             {std::tuple<const char*, const char*, int64_t>{"DCHOAR", "DCHOAR", -all},
              {"DCHOAS", "DCHOAR", -all},
              {"DCHOAP", "DCHOAP", all},
              {"DCHOLI", "DCHOAP", all}}) {
            SCOPED_TRACE(account);
            EXPECT_EQ(cents("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}), moved);
            EXPECT_EQ(cents("SELECT GL_Debit_Amount - GL_Credit_Amount FROM General_Ledger WHERE Account_No = ?", {posted}),
                      moved);
        }
        for (const auto& [card, code, balance] :
             {std::tuple<const char*, const char*, const char*>{"Customer_Master", "Customer_Code", "Customer_Balance"},
              {"Customer_Master", "Customer_Code", "Customer_FC_Balance"},
              {"Vendor_Master", "Vendor_Code", "Vendor_Balance"},
              {"Vendor_Master", "Vendor_Code", "Vendor_FC_Balance"}}) {
            SCOPED_TRACE(balance);
            EXPECT_EQ(cents(std::string("SELECT ") + balance + " FROM " + card, {}), -all);
        }
        EXPECT_EQ(cents("SELECT ARL_Debit_Amount - ARL_Credit_Amount FROM Accounts_Receivable_Ledger", {}), -all);
        EXPECT_EQ(cents("SELECT APL_Credit_Amount - APL_Debit_Amount FROM Accounts_Payable_Ledger", {}), -all);
    }
};

TEST_P(LargeBalanceTest, TwelveThousandPostingsOfTheLargestFigureKeepEveryBalanceEqualToItsLinesToTheCent) {
    expectBalancesEqualTheirLinesAfter(kPostings);
}

// A company that stores no amount digits keeps its balances at the two its documents round to:
// kept at six, 1,200 such postings already lose 0.0088.
TEST_P(LargeBalanceTest, ACompanyWithNoDigitsStoredKeepsItsBalancesAtTheDigitsItsDocumentsRoundTo) {
    db().execute("UPDATE Company_Master SET AmountDigits = NULL WHERE Company_Prefix = 'DC'");
    expectBalancesEqualTheirLinesAfter(1'200);
}

// A hundred openings of a cent each way onto accounts that open at nine trillion, through the adder
// every opening goes through and through the chart's posting: each opening balance ends at its
// lines to the cent, where a raw sum of doubles of that size loses a quarter of a thousandth with
// each cent; the heads above stay as they were.
TEST_P(LargeBalanceTest, ManyOpeningsOnALargeOpeningBalanceKeepItEqualToItsLinesToTheCent) {
    const std::function<void(const char*, double)> adders[] = {
        [&](const char* account, double amount) { AMBAccounts::MoveOpeningBalance(db(), account, amount, kDay); },
        [&](const char* account, double amount) {
            AMBAccounts::ChartOfAccounts chart;
            chart.LastUpdate = kDay;
            ASSERT_TRUE(chart.COAOBPosting(&db(), account, amount)) << chart.ErrDesc();
        },
    };
    constexpr int kOpenings = 100;
    constexpr int64_t kLarge = 900'000'000'000'000;  // in cents
    for (const auto& add : adders) {
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 0");
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 9000000000000 WHERE Account_No = 'DCHOAR'");
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = -9000000000000 WHERE Account_No = 'DCHOAP'");
        for (int n = 0; n < kOpenings; ++n) {
            add("DCHOAR", 0.01);
            add("DCHOAP", -0.01);
            if (HasFatalFailure()) return;
        }
        for (const auto& [account, opening] : {std::pair<const char*, int64_t>{"DCHOAR", kLarge + kOpenings},
                                               {"DCHOAP", -kLarge - kOpenings}, {"DCHOAS", 0}, {"DCHOLI", 0}}) {
            SCOPED_TRACE(account);
            EXPECT_EQ(cents("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}), opening);
        }
    }
}

AMB_DATABASE_TEST_SUITE(LargeBalanceTest);

}  // namespace
