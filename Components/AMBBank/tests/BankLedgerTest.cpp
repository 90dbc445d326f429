/*
 * Checks how a bank ledger line is written, refused and copied to the general ledger, and how
 * PostMoneyLine joins those writes to the account balances. The first suite drives BankLedger
 * directly: BL_Insert writes the Bank_Ledger row, and BL_GLPosting then writes the General_Ledger
 * row, which needs a bank line of the same document to be there already. The second suite goes
 * through PostMoneyLine in its three forms and reads back lines and balances. Cases that write
 * under a reused document number run between begin and rollback; those that keep their rows take a
 * new number each time.
 */
#include "Components/AMBBank/BankLedger.h"

#include <gtest/gtest.h>

#include "Components/AMBBank/MoneySide.h"
#include "Components/AMBBank/tests/BankFixture.h"
#include "Database/Invariants/BankChecks.h"

namespace {

using AMBBank::BankLedger;
using namespace BankTesting;

class BankLedgerTest : public BankTest {
protected:
    // Makes a 250 debit line on the fixture's connection. The made-up account name lets a test see
    // whether BL_Insert took the name from Bank_List or left the caller's alone.
    BankLedger bankLine(const std::string& accountNo, const std::string& documentNo) {
        BankLedger bl = BankLedger::Of(line(accountNo, documentNo, 250, 0), &db());
        bl.AccountName = "Caller's name";
        return bl;
    }
    Db::Recordset stored(const char* table, const std::string& documentNo) {
        return db().query(std::string("SELECT * FROM ") + table + " WHERE Document_No = ?", {documentNo});
    }
};

// Each case runs in a transaction that is rolled back, as a form's failed save would be.
TEST_P(BankLedgerTest, InsertStoresTheLineAndTheGeneralLedgerCopyFollowsIt) {
    addBank("DCHOAS11106", Db::Value(), "700-800-900");  // a bank without a stored name
    struct Case {
        const char* what;
        std::string accountNo;
        Text::DateTime chequeDate;
        double debit, credit;
        const char* storedName;
    };
    // The second and third cases reach the same result by different routes: kCash has no row in
    // Bank_List, while DCHOAS11106 has a row whose name is Null. The last case puts a negative
    // debit beside a credit, so the amounts must be stored as given, without netting or a change
    // of sign.
    const Case cases[] = {
        {"bank name replaces the caller's", kBank, {}, 250, 0, "Main Bank Account"},
        {"no Bank_List row", kCash, {}, 250, 0, "Caller's name"},
        {"Null name in Bank_List", "DCHOAS11106", {}, 250, 0, "Caller's name"},
        {"cheque date stored", kBank, Text::DateTime::fromDate(2026, 6, 1), 250, 0, "Main Bank Account"},
        {"amounts as set", kBank, {}, -40, 75.5, "Main Bank Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes DCHOBKT77. Without the rollback at the end of the loop the second case
        // would find two rows, and the recordCount checks would fail.
        db().begin();
        BankLedger bl = bankLine(c.accountNo, "DCHOBKT77");
        bl.BLChequeDate = c.chequeDate;
        bl.BLDebitAmount = c.debit;
        bl.BLCreditAmount = c.credit;
        // Three times the local credit, so that a mix-up of the two columns shows: in the last
        // case 75.5 belongs in BL_Credit_Amount and 226.5 in BL_FC_Credit_Amount.
        bl.BLFCCreditAmount = c.credit * 3;
        ASSERT_TRUE(bl.BL_Insert()) << bl.ErrDesc();
        // BL_Insert puts the name it found into the object as well as into the row, so later steps
        // with the same object work with the name from the bank list.
        EXPECT_EQ(bl.AccountName, c.storedName);
        ASSERT_TRUE(bl.BL_GLPosting()) << bl.ErrDesc();

        const Db::Recordset bank = stored("Bank_Ledger", "DCHOBKT77");
        ASSERT_EQ(bank.recordCount(), 1u);
        EXPECT_EQ(bank["Account_Name"].toString(), c.storedName);
        EXPECT_DOUBLE_EQ(bank["BL_Debit_Amount"].toDouble(), c.debit);
        EXPECT_DOUBLE_EQ(bank["BL_Credit_Amount"].toDouble(), c.credit);
        EXPECT_DOUBLE_EQ(bank["BL_FC_Credit_Amount"].toDouble(), c.credit * 3);
        EXPECT_EQ(bank["BL_Reconcil_Flag"].toInt(), 0);
        EXPECT_EQ(bank["BL_Date"].toDateTime(), kDate);
        const Db::Recordset ledger = stored("General_Ledger", "DCHOBKT77");
        ASSERT_EQ(ledger.recordCount(), 1u);
        EXPECT_EQ(ledger["Account_No"].toString(), c.accountNo);
        EXPECT_DOUBLE_EQ(ledger["GL_Credit_Amount"].toDouble(), c.credit);
        EXPECT_DOUBLE_EQ(ledger["FC_GL_Credit_Amount"].toDouble(), c.credit * 3);
        EXPECT_EQ(ledger["GL_Comments"].toString(), "Comment");
        // A zero DateTime means that there is no cheque date, and it must reach both tables as
        // Null rather than as a very early date.
        if (c.chequeDate.isZero()) {
            EXPECT_TRUE(bank["BL_Cheque_Date"].isNull());
            EXPECT_TRUE(ledger["Cheque_Date"].isNull());
        } else {
            EXPECT_EQ(bank["BL_Cheque_Date"].toDateTime(), c.chequeDate);
            EXPECT_EQ(ledger["Cheque_Date"].toDateTime(), c.chequeDate);
        }
        db().rollback();
    }
}

TEST_P(BankLedgerTest, RefusalsNameTheFirstFaultAndWriteNothing) {
    struct Case {
        const char* what;
        // Breaks a good line in place. The lambdas below capture nothing, which is what lets a
        // plain function pointer hold them.
        void (*spoil)(BankLedger&);
        const char* message;
    };
    // All cases but the last spoil two things: the one the message names and the one checked after
    // it. Clearing the account together with the date must still give the date message. This pins
    // the order of the checks: connection, date, account, document, prefix.
    const Case cases[] = {
        {"no connection", [](BankLedger& b) { b.AdoConnectionObject = nullptr; b.BLDate = {}; }, "Invalid Connection."},
        {"zero date", [](BankLedger& b) { b.BLDate = {}; b.Accountno.clear(); }, "Invalid Bank Ledger Date."},
        {"no account", [](BankLedger& b) { b.Accountno.clear(); b.DocumentNo.clear(); }, "Invalid Account Number."},
        {"no document", [](BankLedger& b) { b.DocumentNo.clear(); b.DocumentPrefix.clear(); }, "Invalid Document Number."},
        {"no prefix", [](BankLedger& b) { b.DocumentPrefix.clear(); }, "Invalid Document Prefix."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // BL_Insert and BL_GLPosting each get a fresh object with the same fault, because both
        // must refuse it with the same text.
        BankLedger insert = bankLine(kBank, "DCHOBKT1");
        c.spoil(insert);
        EXPECT_FALSE(insert.BL_Insert());
        EXPECT_EQ(insert.ErrDesc(), c.message);
        BankLedger post = bankLine(kBank, "DCHOBKT1");
        c.spoil(post);
        EXPECT_FALSE(post.BL_GLPosting());
        EXPECT_EQ(post.ErrDesc(), c.message);
    }
    // No transaction surrounds the loop, so a row written by one of the ten refused calls would
    // still be here to be counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Ledger"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
}

TEST_P(BankLedgerTest, GeneralLedgerPostingNeedsABankLineOfTheDocument) {
    db().begin();
    // No Bank_Ledger row carries DCHOBKT5 yet, so the first posting is refused. The same object is
    // posted again below, after the paying side is inserted, so a refusal must not stick to the
    // object.
    BankLedger receiving = bankLine(kSecondBank, "DCHOBKT5");
    EXPECT_FALSE(receiving.BL_GLPosting());
    EXPECT_EQ(receiving.ErrDesc(), "Document DCHOBKT5 has no Bank Ledger line to post to the General Ledger.");
    EXPECT_EQ(ledgerLines("DCHOBKT5"), 0);

    // The other side of a transfer, on another account, is a bank line of the document.
    BankLedger paying = bankLine(kBank, "DCHOBKT5");
    ASSERT_TRUE(paying.BL_Insert()) << paying.ErrDesc();
    EXPECT_TRUE(receiving.BL_GLPosting()) << receiving.ErrDesc();
    EXPECT_EQ(ledgerLines("DCHOBKT5"), 1);
    db().rollback();
}

TEST_P(BankLedgerTest, AFailingBankListReadIsReportedNotRaised) {
    db().begin();
    // The missing table makes the read of the bank list fail inside BL_Insert. The drop belongs to
    // the transaction, and the rollback is what brings the table back.
    db().execute("DROP TABLE Bank_List");
    BankLedger bl = bankLine(kBank, "DCHOBKT1");
    EXPECT_FALSE(bl.BL_Insert());
    EXPECT_FALSE(bl.ErrDesc().empty());
    db().rollback();
}

TEST_P(BankLedgerTest, TheSharedChecksSeeALineThatOnlyOneLedgerHolds) {
    db().begin();
    BankLedger opening = bankLine(kBank, "DCHOBOB1");
    opening.DocumentPrefix = "BOB";  // a bank opening balance stands in the bank ledger alone
    ASSERT_TRUE(opening.BL_Insert()) << opening.ErrDesc();
    EXPECT_TRUE(BankChecks::BankLedgerMatchesGeneralLedger(db()));
    // Unlike the BOB line above, this one has to have its general ledger line. The check is
    // therefore false between BL_Insert and BL_GLPosting, and true again after the second call.
    BankLedger alone = bankLine(kBank, "DCHOBKT1");
    ASSERT_TRUE(alone.BL_Insert()) << alone.ErrDesc();
    EXPECT_FALSE(BankChecks::BankLedgerMatchesGeneralLedger(db()));
    ASSERT_TRUE(alone.BL_GLPosting()) << alone.ErrDesc();
    EXPECT_TRUE(BankChecks::BankLedgerMatchesGeneralLedger(db()));
    EXPECT_FALSE(BankChecks::DocumentsBalance(db()));  // one side of DCHOBKT1 only
    db().rollback();
}

AMB_DATABASE_TEST_SUITE(BankLedgerTest);

// The money-side rule, in its three forms, on a bank account and on a plain one; every document
// is balanced by a plain line on the expense account.
class MoneySideTest : public BankTest {};

// Posts a debit of 120 in each form. The documents stay in place for the whole loop, so balances
// are compared as differences: kBank occurs three times and stands at 240 by the end, not at 120.
TEST_P(MoneySideTest, EachFormWritesItsLinesAndMovesItsBalances) {
    using AMBBank::MoneySide;
    struct Case {
        const char* what;
        MoneySide form;
        std::string accountNo;
        int64_t bankLines, ledgerLines;
        // Also decides whether a balancing line is posted. A line in the bank ledger alone gives
        // the general ledger no side to balance.
        bool moves;
    };
    const Case cases[] = {
        {"bank first, bank account", MoneySide::BankFirst, kBank, 1, 1, true},
        {"bank first, plain account", MoneySide::BankFirst, kCash, 0, 1, true},
        {"ledger first, bank account", MoneySide::LedgerFirst, kBank, 1, 1, true},
        {"ledger first, plain account", MoneySide::LedgerFirst, kCash, 0, 1, true},
        {"bank line alone, bank account", MoneySide::BankLineOnly, kBank, 1, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running number keeps the documents apart, as nothing is rolled back between cases:
        // the first is DCHORCT1, the last DCHOBOB5.
        const std::string documentNo = std::string("DCHO") + (c.form == MoneySide::BankLineOnly ? "BOB" : "RCT") +
                                       std::to_string(++n);
        const double before = balance(c.accountNo);
        // DCHOAS111 stands above both kBank and kCash, so a posting to either must move it by the
        // same amount, and once.
        const double parentBefore = balance("DCHOAS111");
        std::string error;
        ASSERT_TRUE(AMBBank::PostMoneyLine(line(c.accountNo, documentNo, 120, 0), &db(), error, c.form)) << error;
        if (c.moves) {
            // The balancing credit leaves the form to its default.
            ASSERT_TRUE(AMBBank::PostMoneyLine(line(kCharges, documentNo, 0, 120), &db(), error)) << error;
        }

        EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Ledger WHERE Document_No = ? AND Account_No = ?",
                        {documentNo, c.accountNo}),
                  c.bankLines);
        EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                        {documentNo, c.accountNo}),
                  c.ledgerLines);
        EXPECT_DOUBLE_EQ(balance(c.accountNo) - before, c.moves ? 120 : 0);
        EXPECT_DOUBLE_EQ(balance("DCHOAS111") - parentBefore, c.moves ? 120 : 0);
    }
    // Four of the five cases post a credit of 120 to the expense account: 4 * -120 = -480.
    EXPECT_DOUBLE_EQ(balance(kCharges), -480);
    EXPECT_TRUE(BankChecks::DocumentsBalance(db()));
}

TEST_P(MoneySideTest, ACreditMovesTheBalanceDownAndAFailureStopsWithItsText) {
    std::string error;
    ASSERT_TRUE(AMBBank::PostMoneyLine(line(kBank, "DCHOPAY1", 0, 80), &db(), error)) << error;
    ASSERT_TRUE(AMBBank::PostMoneyLine(line(kCharges, "DCHOPAY1", 80, 0), &db(), error)) << error;
    EXPECT_DOUBLE_EQ(balance(kBank), -80);

    // The refused line runs in a transaction that is rolled back, which is how a caller undoes
    // whatever was written before the failure.
    db().begin();
    AMBAccounts::PostingLine noSymbol = line(kBank, "DCHOPAY2", 0, 80);
    noSymbol.currencySymbol.clear();
    EXPECT_FALSE(AMBBank::PostMoneyLine(noSymbol, &db(), error));
    EXPECT_EQ(error, "Line of DCHOPAY2\r\nInvalid Currency Symbol");
    db().rollback();
    // A null connection must end in False and a text, not in a crash.
    EXPECT_FALSE(AMBBank::PostMoneyLine(line(kBank, "DCHOPAY3", 0, 80), nullptr, error));
    EXPECT_FALSE(error.empty());
    // Counts cannot be negative, so a sum of 0 means that neither document left a bank line.
    EXPECT_EQ(bankLines("DCHOPAY2") + bankLines("DCHOPAY3"), 0);
}

AMB_DATABASE_TEST_SUITE(MoneySideTest);

}  // namespace
