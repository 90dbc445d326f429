/*
 * Plants one inconsistency at a time in a small set of consistent books and expects the matching
 * ControlChecks function to report it. A case stores kBooks inside a transaction, expects its
 * check to pass, runs its planting statements and expects the same check to fail with a given
 * text. Since the transaction is not committed, the next case can insert the same rows again.
 */
#include "Database/Invariants/ControlChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Database/Invariants/BalancedTest.h"

namespace {

// Consistent rows of four documents, written by hand: a credit invoice, a purchase, a bank
// transaction and a cash memo paid by cheque (the first company's receivable, payable and bank
// accounts).
const std::vector<const char*> kBooks = {
    "INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount) VALUES "
    "('DCHOINV1', 'DCHOAS11001', 100, 0), ('DCHOINV1', 'DCHOIN41002', 0, 100), "
    "('DCHOPUR1', 'DCHOEX51002', 50, 0), ('DCHOPUR1', 'DCHOLI21001', 0, 50), "
    "('DCHOBT1', 'DCHOAS11102', 20, 0), ('DCHOBT1', 'DCHOIN41301', 0, 20), "
    "('DCHOBT2', 'DCHOAS11102', 5, 0), ('DCHOBT2', 'DCHOIN41301', 0, 5), "
    "('DCHOCM1', 'DCHOAS11001', 30, 0), ('DCHOCM1', 'DCHOIN41001', 0, 30)",
    "INSERT INTO Accounts_Receivable_Ledger (Document_No, Account_No, Customer_Code, ARL_Debit_Amount, "
    "ARL_Credit_Amount) VALUES ('DCHOINV1', 'DCHOAS11001', 'DCC001', 100, 0), "
    "('DCHOCM1', 'DCHOAS11001', 'DCC001', 30, 0)",
    "INSERT INTO Accounts_Payable_Ledger (Document_No, Account_No, Vendor_Code, APL_Debit_Amount, APL_Credit_Amount) "
    "VALUES ('DCHOPUR1', 'DCHOLI21001', 'DCV001', 0, 50)",
    "INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No) VALUES "
    "('DC', 'HO', '0042', 'DCHOAS11102')",
    "INSERT INTO Bank_Ledger (Document_No, Document_Prefix, Account_No, BL_Debit_Amount, BL_Credit_Amount) VALUES "
    "('DCHOBT1', 'BT', 'DCHOAS11102', 20, 0), ('DCHOBT2', 'BT', 'DCHOAS11102', 5, 0), "
    "('DCHOBOB1', 'BOB', 'DCHOAS11102', 1000, 0)",
    "INSERT INTO PDC_Master (PDCNo, Source_No, CustomerID, TransactionType, ChequeAmount) VALUES "
    "('DCHOPDC1', 'DCHOCM1', 'DCC001', 'Cash Memo', 30)",
};

class ControlChecksTest : public Invariants::BalancedTest {};

TEST_P(ControlChecksTest, EachCheckFailsOnAPlantedFaultAndPassesWithout) {
    using Check = std::function<::testing::AssertionResult(Db::Connection&)>;
    // The three checks share one signature, a connection in and an AssertionResult out, so a case
    // can carry its check as a plain value.
    const Check controls = ControlChecks::ControlAccountsMatchSubLedgers;
    const Check banks = ControlChecks::BankAccountsMatchBankLedger;
    const Check cheques = ControlChecks::ChequesMatchPartyLines;
    struct Case {
        std::vector<const char*> plant;
        Check check;
        // Searched for inside the failure message, so the text around it may change. Amounts read
        // as debit minus credit, which is why the payable account credited with 49.99 shows as
        // -49.99.
        const char* names;  // what the failure names
    };
    const Case cases[] = {
        {{"UPDATE Accounts_Receivable_Ledger SET ARL_Debit_Amount = 99.99 WHERE Document_No = 'DCHOINV1'"}, controls,
         "document DCHOINV1, account DCHOAS11001: ledger moves 100.00, receivable lines 99.99"},
        {{"UPDATE General_Ledger SET GL_Credit_Amount = 49.99 WHERE Account_No = 'DCHOLI21001'"}, controls,
         "document DCHOPUR1, account DCHOLI21001: ledger moves -49.99, payable lines -50.00"},
        // The control account moved by a line of its own, with no customer behind it.
        {{"INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount) VALUES ('DCHOJV1', 'DCHOAS11001', 5)"},
         controls, "document DCHOJV1, account DCHOAS11001: ledger moves 5.00, receivable lines 0.00"},
        // The account's totals still agree: only the documents differ.
        {{"UPDATE Bank_Ledger SET BL_Debit_Amount = 25 WHERE Document_No = 'DCHOBT1'",
          "UPDATE Bank_Ledger SET BL_Debit_Amount = 0 WHERE Document_No = 'DCHOBT2'"},
         banks, "document DCHOBT2, account DCHOAS11102: ledger moves 5.00, bank lines 0.00"},
        {{"UPDATE PDC_Master SET ChequeAmount = 30.01"}, cheques, "cheque DCHOPDC1 of DCHOCM1: 30.01, party line 30.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Db::Transaction transaction(db());  // rolled back: each case plants one fault in clean books
        for (const char* sql : kBooks) db().execute(sql);
        // Passing here ties the failure below to the planted statements alone. It also shows that
        // the bank check accepts the BOB line of 1000, which has no General_Ledger line behind it.
        EXPECT_TRUE(c.check(db()));
        // The bank case needs both of its statements: 20 + 5 becomes 25 + 0, the same total for
        // the account, so a check that compared totals alone would still pass.
        for (const char* sql : c.plant) db().execute(sql);
        const ::testing::AssertionResult planted = c.check(db());
        EXPECT_FALSE(planted);
        // Without the text a check could fail for an unrelated reason and still satisfy the case.
        EXPECT_NE(std::string(planted.message()).find(c.names), std::string::npos) << planted.message();
    }
}

AMB_DATABASE_TEST_SUITE(ControlChecksTest);

}  // namespace
