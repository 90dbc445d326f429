/*
 * Takes bank transactions from temporary rows to posted documents. save writes a header and its
 * detail lines under a temporary number, process hands that number to BT_Process inside a
 * transaction, and the tests then read the ledgers, balances, document counter and header. On
 * success the rows move to a final number such as DCHOBKT1001 and the header is marked as posted;
 * on a refusal everything must stay as it was saved. Two tests leave this path: one sets SyncFlag,
 * where number and counter stay put, and one lets two processes compete for the same transaction.
 */
#include "Components/AMBBank/BankTransaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Components/AMBBank/tests/BankFixture.h"
#include "Database/Invariants/BankChecks.h"

namespace {

using AMBBank::BankTransaction;
using namespace BankTesting;

// One detail line to save. The default narration is a single blank, which is not the same as an
// empty one: the blank reaches the ledger comments as it is.
struct Detail {
    std::string accountNo;
    double amount;
    std::string narration = " ";
};

class BankTransactionTest : public BankTest {
protected:
    // Adds a check to every test of the suite, those about refusals included: whatever was posted
    // must leave documents whose debits and credits agree.
    void TearDownCase() override { EXPECT_TRUE(BankChecks::DocumentsBalance(db())); }

    // Saves a transaction as the bank transaction form does; its temporary number.
    std::string save(int temporaryId, const std::string& type, const std::vector<Detail>& lines,
                     double amount = std::nan("")) {
        // NaN means that no amount was passed, and the header then gets the sum of its lines. Zero
        // could not serve as the mark, because it is an amount a caller might pass. Tests of a
        // wrong total give their own value.
        if (std::isnan(amount)) {
            amount = 0;
            for (const Detail& line : lines) amount += line.amount;
        }
        const std::string number = "DCHOBKTTMP" + std::to_string(temporaryId);
        // Two values here matter to later checks. The currency symbol has blanks around it, and
        // the bank ledger must hold it trimmed. The header carries cheque number CHQ9 while the
        // detail lines carry 0, and the posted lines must show CHQ9.
        db().execute(
            "INSERT INTO BankTransaction (BANKTRANSExtDocumentNo, Bank_Trans_Identity, Company_Prefix, Branch_Prefix,"
            " Document_Prefix, Currency_Code, Currency_Symbol, BANKTRANSBankAcct1, BANKTRANSBankAcctName1,"
            " BANKTRANSType, BANKTRANSDate, BANKTRANSAmount, BANKTRANSReference, ChequeNo, BankTransactionYN,"
            " BANKTRANSSavedYN, BankFlag, Clear, Last_Update)"
            " VALUES (?, ?, 'DC', 'HO', 'BKT', 'USD', ' $ ', ?, 'Main Bank Account', ?, ?, ?, 'Ref 7', 'CHQ9', 1, 1,"
            " 'Bank Transaction', 'No', ?)",
            {number, temporaryId, kBank, type, kDate, amount, kStamp});
        for (const Detail& line : lines)
            db().execute("INSERT INTO BankTransactionDetail (BANKTRANSDDocumentNo, BANKTRANSDGLAcctNo,"
                         " BANKTRANSDGLAcctName, BANKTRANSDNarration, BANKTRANSDAmount, ChequeNo, Last_Update)"
                         " VALUES (?, ?, 'Line account', ?, ?, '0', ?)",
                         {number, line.accountNo, line.narration, line.amount, kStamp});
        return number;
    }

    // Processes as the form does: in a transaction of its own, committed on success.
    BankTransaction process(Db::Connection& connection, const std::string& number, bool docFlag = false,
                            double manual = 0) {
        BankTransaction bt;
        bt.AdoConnectionObject = &connection;
        bt.BTNo = number;
        bt.DocFlag = docFlag;
        bt.ManualDocIdentity = manual;
        bt.LastUpdate = kProcessed;
        // Without the commit the transaction is rolled back when it goes out of scope, so a
        // refusal leaves no rows behind. bt is declared before it and outlives it, so the caller
        // can still read ErrDesc and BTNo.
        Db::Transaction transaction(connection);
        if (bt.BT_Process()) transaction.commit();
        return bt;
    }
    BankTransaction process(const std::string& number, bool docFlag = false, double manual = 0) {
        return process(db(), number, docFlag, manual);
    }

    // Gives 0 when the branch has no BKT row, which the last of the typed-number cases relies on.
    int64_t counter() {
        return count("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"
                     " AND Document_Prefix = 'BKT'");
    }
    void setCounter(int next) {
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Document_Prefix = 'BKT'", {next});
    }
    // Nothing of the temporary transaction moved: still saved, nothing posted.
    void expectUntouched(const std::string& number) {
        const Db::Recordset header =
            db().query("SELECT * FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {number});
        // A missing header would mean that the transaction had been renumbered or lost, and the
        // read below needs a row.
        ASSERT_FALSE(header.empty());
        EXPECT_EQ(header["BANKTRANSPostedYN"].toInt(), 0);
        // Counts the whole table, so this helper fits just those tests that have nothing else
        // posted at that point.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Ledger"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
        EXPECT_DOUBLE_EQ(balance(kBank), 0);
    }

    // The processing time handed to BT_Process. Posted lines must carry it as their Last_Update,
    // not the stamp of the saved rows.
    static inline const Text::DateTime kProcessed = Text::DateTime::fromDateTime(2026, 5, 5, 8, 0, 0);
};

TEST_P(BankTransactionTest, TheTypeDecidesTheSides) {
    struct Case {
        const char* type;
        std::string lineAccount;
        // True when money comes into kBank. The accounts of the detail lines then take the credit
        // side.
        bool bankDebited;
        // The counts for a document with one detail line. The loop saves two lines and adds the
        // second to the expectation.
        int64_t bankLines, ledgerLines;
    };
    // DEPOSIT must act like Deposit, so the type is matched without regard to case. In a transfer
    // the detail account is itself a bank, so its lines go to the bank ledger too.
    const Case cases[] = {
        {"Deposit", kCash, true, 1, 2},         {"DEPOSIT", kCash, true, 1, 2},
        {"Credit Note", kCharges, true, 1, 2},  {"Withdrawal", kCash, false, 1, 2},
        {"Transfer", kSecondBank, false, 2, 2}, {"Debit Order", kCharges, false, 1, 2},
        {"Standing Order", kCash, false, 1, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const double bankBefore = balance(kBank);
        const double lineBefore = balance(c.lineAccount);
        // Both lines go to the same account, 40 + 60 = 100. A deposit moves kBank by +100 and the
        // line account by -100; a withdrawal does the reverse.
        BankTransaction bt = process(save(++n, c.type, {{c.lineAccount, 40}, {c.lineAccount, 60}}, 100));
        ASSERT_TRUE(bt.ErrDesc().empty()) << bt.ErrDesc();
        // The counter starts at 1001, so the first case becomes DCHOBKT1001 and leaves the counter
        // at 1002.
        const std::string number = "DCHOBKT" + std::to_string(1000 + n);
        EXPECT_EQ(bt.BTNo, number);
        EXPECT_EQ(bt.CurrencyCode, "USD");
        // A transfer gives 2 + 1 = 3 bank lines, one for kBank and two for the second bank. The
        // other types give one, since their detail lines are on plain accounts. The general ledger
        // gets 2 + 1 = 3 lines for every type.
        EXPECT_EQ(bankLines(number), c.bankLines + (c.lineAccount == kSecondBank ? 1 : 0));
        EXPECT_EQ(ledgerLines(number), c.ledgerLines + 1);
        const double sign = c.bankDebited ? 1 : -1;
        EXPECT_DOUBLE_EQ(balance(kBank) - bankBefore, 100 * sign);
        EXPECT_DOUBLE_EQ(balance(c.lineAccount) - lineBefore, -100 * sign);

        const Db::Recordset bank =
            db().query("SELECT * FROM Bank_Ledger WHERE Document_No = ? AND Account_No = ?", {number, kBank});
        // The description repeats the type as it was typed, so DEPOSIT stays in capitals even
        // though it is treated as a deposit.
        EXPECT_EQ(bank["BL_Description"].toString(), std::string("Bank Account : Transaction Type - ") + c.type);
        EXPECT_DOUBLE_EQ(bank[c.bankDebited ? "BL_Debit_Amount" : "BL_Credit_Amount"].toDouble(), 100);
        EXPECT_EQ(bank["BL_Comments"].toString(), "Ref 7");
        EXPECT_EQ(bank["Currency_Symbol"].toString(), "$");
        EXPECT_EQ(bank["BL_Cheque_No"].toString(), "CHQ9");
        EXPECT_EQ(bank["BL_Cheque_Date"].toDateTime(), kDate);
        const Db::Recordset line =
            db().query("SELECT * FROM General_Ledger WHERE Document_No = ? AND Account_No = ? ORDER BY GL_ID",
                       {number, c.lineAccount});
        EXPECT_EQ(line["GL_Description"].toString(), std::string("Bank Transaction : ") + c.type);
        // The detail lines stand on the side opposite to the bank. Ordered by GL_ID, the row read
        // first is the 40 line, which was saved first.
        EXPECT_DOUBLE_EQ(line[c.bankDebited ? "GL_Credit_Amount" : "GL_Debit_Amount"].toDouble(), 40);
        EXPECT_EQ(line["Cheque_No"].toString(), "CHQ9");
        EXPECT_EQ(line["Bank_Name"].toString(), "Main Bank Account");
        EXPECT_EQ(line["Last_Update"].toDateTime(), kProcessed);

        const Db::Recordset header = db().query("SELECT * FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {number});
        ASSERT_FALSE(header.empty());
        EXPECT_EQ(header["BANKTRANSPostedYN"].toInt(), 1);
        // The identity changes along with the number: temporary transaction 1 becomes 1001.
        EXPECT_EQ(header["Bank_Trans_Identity"].toInt(), 1000 + n);
        EXPECT_EQ(count("SELECT COUNT(*) FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = ?", {number}), 2);
        EXPECT_EQ(counter(), 1001 + n);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM BankTransaction WHERE BANKTRANSExtDocumentNo LIKE '%TMP%'"), 0);
}

TEST_P(BankTransactionTest, AnEmptyNarrationLeavesTheCommentsEmptyAndABlankPassesOn) {
    BankTransaction bt = process(save(1, "Deposit", {{kCash, 10, ""}, {kCharges, 5, " "}}));
    ASSERT_TRUE(bt.ErrDesc().empty()) << bt.ErrDesc();
    const Db::Recordset lines = db().query(
        "SELECT Account_No, GL_Comments FROM General_Ledger WHERE Document_No = 'DCHOBKT1001' AND Account_No <> ?"
        " ORDER BY GL_ID",
        {kBank});
    ASSERT_EQ(lines.recordCount(), 2u);
    EXPECT_EQ(lines.at(0, 1).toString(), "");
    EXPECT_EQ(lines.at(1, 1).toString(), " ");
}

// Amounts typed past the company's digits are posted at its digits, each once, and still balance.
// A half rounds away from zero, as every amount of money does.
TEST_P(BankTransactionTest, TypedAmountsArePostedAtTheCompanysDigits) {
    // In the first two cases the typed lines add up to 15.003, against headers of 15.004 and
    // 15.00, so the totals agree only once rounded to two digits. 15.125 and 10.125 are exact in
    // binary and therefore true halves: they become 15.13 and 10.13, and 10.13 + 5 is still 15.13.
    const struct {
        double header, charges, cash;
        double posted[3];  // header, charges, cash
    } cases[] = {
        {15.004, 10.004, 4.999, {15, 10, 5}},
        {15.0, 10.004, 4.999, {15, 10, 5}},
        {15.125, 10.125, 5, {15.13, 10.13, 5}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        BankTransaction bt = process(save(++n, "Withdrawal", {{kCharges, c.charges}, {kCash, c.cash}}, c.header));
        ASSERT_TRUE(bt.ErrDesc().empty()) << bt.ErrDesc();
        // A posted line has its amount on one side and zero on the other, so the sum gives the
        // amount whichever side was used.
        const Db::Recordset lines =
            db().query("SELECT GL_Credit_Amount + GL_Debit_Amount AS Amount FROM General_Ledger WHERE Document_No = ?"
                       " ORDER BY GL_ID",
                       {bt.BTNo});
        // The bank side is posted first and the detail lines follow in the order they were saved,
        // which is the order of the posted array.
        ASSERT_EQ(lines.recordCount(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lines.at(i, 0).toDouble(), c.posted[i], 1e-9) << i;
    }
}

TEST_P(BankTransactionTest, ATypedNumberNamesTheDocumentAndMovesTheCounterOnlyForward) {
    struct Case {
        const char* what;
        int counterBefore;  // 0: the branch has no counter row
        double manual;
        const char* number;  // empty: refused
        int counterAfter;
    };
    // Typing 7 moves a counter at 5 or 7 to 8, one past the number used, but a counter at 9 stays,
    // since going back would offer used numbers again. 7.5 is rounded to 8, while 0.4 rounds to 0
    // and is refused. 2147483648 is one above the largest signed 32-bit number. Without a counter
    // row the typed number still works, and no row is created.
    const Case cases[] = {
        {"behind", 5, 7, "DCHOBKT7", 8},
        {"at the number", 7, 7, "DCHOBKT7", 8},
        {"ahead", 9, 7, "DCHOBKT7", 9},
        {"a fraction", 5, 7.5, "DCHOBKT8", 9},
        {"beyond 32 bits", 5, 2147483648.0, "", 5},
        {"below one", 5, 0.4, "", 5},
        {"no counter row", 0, 7, "DCHOBKT7", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases end as DCHOBKT7, so the rows of the case before must go first. The
        // balances are reset with the ledgers because expectUntouched expects 0 on the bank
        // account.
        db().execute("DELETE FROM BankTransaction");
        db().execute("DELETE FROM BankTransactionDetail");
        db().execute("DELETE FROM Bank_Ledger");
        db().execute("DELETE FROM General_Ledger");
        db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
        // The case without a counter row has to stand last: setCounter is an UPDATE and could not
        // bring the deleted row back for a case after it.
        if (c.counterBefore == 0) db().execute("DELETE FROM Document_Prefix WHERE Document_Prefix = 'BKT'");
        else setCounter(c.counterBefore);
        BankTransaction bt = process(save(++n, "Withdrawal", {{kCharges, 25}}), true, c.manual);
        if (*c.number == 0) {
            EXPECT_EQ(bt.ErrDesc(), "Invalid Document No: a typed number must be a whole number from 1 to 2147483647.");
            expectUntouched("DCHOBKTTMP" + std::to_string(n));
        } else {
            EXPECT_TRUE(bt.ErrDesc().empty()) << bt.ErrDesc();
            EXPECT_EQ(bt.BTNo, c.number);
            EXPECT_EQ(ledgerLines(c.number), 2);
        }
        EXPECT_EQ(counter(), c.counterAfter);
    }
}

TEST_P(BankTransactionTest, AFailureLeavesNothingAfterTheRollback) {
    struct Case {
        const char* what;
        std::vector<Detail> lines;
        double amount;
        const char* message;
    };
    // 1 + 2 + 3 + 4 + 5 = 15 matches the header, so the first case passes the check of the total
    // and fails on the empty account during posting. 500 - 150 = 350 also adds up, which is why
    // negative amounts need a refusal of their own.
    const Case cases[] = {
        {"third line of five fails",
         {{kCash, 1}, {kCharges, 2}, {"", 3}, {kCash, 4}, {kSecondBank, 5}},
         15,
         "Bank Transaction : Deposit\r\nInvalid General Ledger Account No"},
        {"no lines", {}, 15, "Error while Processing, Invalid Temporary Transaction No."},
        {"lines miss the amount", {{kCash, 10}, {kCharges, 4.99}}, 15,
         "The lines of Bank Transaction DCHOBKTTMP1 add up to 14.99, not the transaction amount 15.00. Nothing was "
         "processed."},
        {"a negative line", {{kCash, 500}, {kCharges, -150}}, 350,
         "The amounts of Bank Transaction DCHOBKTTMP1 must not be negative: its type gives the direction. Nothing was"
         " processed."},
        {"a negative transaction", {{kCash, -350}}, -350,
         "The amounts of Bank Transaction DCHOBKTTMP1 must not be negative: its type gives the direction. Nothing was"
         " processed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Temporary number 1 is used again, and the rows of the case before are still there,
        // because a refusal leaves them saved.
        db().execute("DELETE FROM BankTransaction");
        db().execute("DELETE FROM BankTransactionDetail");
        BankTransaction bt = process(save(1, "Deposit", c.lines, c.amount));
        EXPECT_EQ(bt.ErrDesc(), c.message);
        expectUntouched("DCHOBKTTMP1");
        EXPECT_EQ(count("SELECT COUNT(*) FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = 'DCHOBKTTMP1'"),
                  static_cast<int64_t>(c.lines.size()));
        // A refusal must not use up a document number either.
        EXPECT_EQ(counter(), 1001);
    }
}

TEST_P(BankTransactionTest, ATransactionIsProcessedOnce) {
    const std::string first = save(1, "Deposit", {{kCash, 50}});
    ASSERT_TRUE(process(first).ErrDesc().empty());
    // The first run moved the rows to DCHOBKT1001, so the temporary number is no longer found. A
    // header that is found but already marked as posted gets a different text, as the next checks
    // show.
    EXPECT_EQ(process(first).ErrDesc(), "Invalid Bank Trasaction No");

    // save runs while the arguments are being built, before the UPDATE is executed, so the row to
    // be marked is there in time.
    db().execute("UPDATE BankTransaction SET BANKTRANSPostedYN = 1 WHERE BANKTRANSExtDocumentNo = ?",
                 {save(2, "Deposit", {{kCash, 50}})});
    EXPECT_EQ(process("DCHOBKTTMP2").ErrDesc(), "Bank Transaction DCHOBKTTMP2 has already been processed.");
    EXPECT_EQ(process("DCHOBKT1001").ErrDesc(), "Bank Transaction DCHOBKT1001 has already been processed.");

    // A typed number that another transaction already carries.
    EXPECT_EQ(process(save(3, "Deposit", {{kCash, 50}}), true, 1001).ErrDesc(),
              "Bank Transaction No 1001 already exists");
    setCounter(1001);  // a counter set back behind its rows
    // The refusal above left DCHOBKTTMP3 in place, so it can be tried again without a new save.
    // This time the taken number 1001 comes from the counter, not from the user.
    EXPECT_EQ(process("DCHOBKTTMP3").ErrDesc(), "Bank Transaction No 1001 already exists");
    EXPECT_EQ(bankLines("DCHOBKT1001"), 1);
    // After five refusals the first deposit is still the sole bank line, and its 50 is the whole
    // balance.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Ledger"), 1);
    EXPECT_DOUBLE_EQ(balance(kBank), 50);

    // The missing number is tried on a good connection, and the missing connection with a number
    // set, so each message has a single cause.
    BankTransaction unnamed;
    unnamed.AdoConnectionObject = &db();
    EXPECT_FALSE(unnamed.BT_Process());
    EXPECT_EQ(unnamed.ErrDesc(), "Invalid Bank Transaction No");
    unnamed.AdoConnectionObject = nullptr;
    unnamed.BTNo = "DCHOBKTTMP3";
    EXPECT_FALSE(unnamed.BT_Process());
    EXPECT_EQ(unnamed.ErrDesc(), "Invalid Connection");
}

TEST_P(BankTransactionTest, SynchronisingPostsUnderTheNumberItHoldsAndDrawsNoCounter) {
    BankTransaction bt;
    bt.AdoConnectionObject = &db();
    bt.BTNo = save(1, "Deposit", {{kCash, 12}});
    // The process helper does not set this flag, so BT_Process is called directly here. The
    // temporary number then stays as the document's number and both ledger lines are posted under
    // it.
    bt.SyncFlag = true;
    ASSERT_TRUE(bt.BT_Process()) << bt.ErrDesc();
    EXPECT_EQ(bt.BTNo, "DCHOBKTTMP1");
    EXPECT_EQ(ledgerLines("DCHOBKTTMP1"), 2);
    EXPECT_EQ(counter(), 1001);
}

// Both users hold the same temporary number. Whoever comes second must find it gone instead of
// posting the document again.
TEST_P(BankTransactionTest, TwoUsersProcessingOneTransactionPostItOnce) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::string number = save(round, "Deposit", {{kCash, 30}, {kCharges, 20}});
        const pid_t child = InChildProcess([&] {
            // The child opens its own connection. One inherited through the fork would have two
            // processes talking over the same session.
            auto connection = connect();
            return process(*connection, number).ErrDesc().empty();
        });
        auto connection = connect();
        const BankTransaction here = process(*connection, number);
        const int other = ExitCode(child);
        ASSERT_TRUE(other == 0 || other == 1) << "the other user's processing did not run";
        // Exit code 0 says that the child processed the transaction, so the two results must
        // differ: one winner, not two and not none.
        EXPECT_NE(here.ErrDesc().empty(), other == 0);
        // The parent's text can be checked when the child won. In the opposite case the child's
        // text stays in its own process and just the exit code comes back.
        if (other == 0) {
            EXPECT_EQ(here.ErrDesc(), "Invalid Bank Trasaction No");
        }
        const std::string finalNo = "DCHOBKT" + std::to_string(1000 + round);
        EXPECT_EQ(bankLines(finalNo), 1);
        // The bank, the cash and the charge line make 3; a double posting would show as more.
        EXPECT_EQ(ledgerLines(finalNo), 3);
        // The loser must not draw a number, so the counter moves by one in a round and stands at
        // 1004 after the third.
        EXPECT_EQ(counter(), 1001 + round);
    }
    // Three rounds of 30 + 20, each posted once, make 150.
    EXPECT_DOUBLE_EQ(balance(kBank), 150);
}

AMB_DATABASE_TEST_SUITE(BankTransactionTest);

}  // namespace
