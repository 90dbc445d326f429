// The ledger check at start: rounding differences corrected with their roll-up, larger ones
// listed and left alone, on both engines.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Main/Shell/LedgerDifferenceRepair.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Platform/Text/DecimalText.h"

namespace {

// Each test posts journal documents into an emptied ledger, runs the repair and then compares
// three things: the stored lines, the account balances and what was reported. Accounts T100 and
// T110 form a parent and its child, so a correction on T110 has somewhere to roll up to, while
// T200 stands apart and takes credits. The first test goes through the program's own entry point
// with its message and log; the others build the repair themselves and read its outcome.
class LedgerDifferenceRepairTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The seeded lines go first, so that the counts and lists below speak of the test's own
        // documents.
        db().execute("DELETE FROM General_Ledger");
        LedgerChecks::AddAccount(db(), "T100", "0");
        LedgerChecks::AddAccount(db(), "T110", "T100");
        LedgerChecks::AddAccount(db(), "T200", "0");
        // BalanceLedgerDifferences takes no arguments, so the decimals are set in the program
        // state; the tests that build LedgerDifferenceRepair pass the digits instead.
        Toolkit::Program().Globals.AmountDigits = 2;
    }

    // A line as a document posts it: stored, and rolled into the balances.
    void post(const std::string& documentNo, const std::string& accountNo, double debit, double credit) {
        db().execute("INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount, "
                     "GL_Description) VALUES (?, ?, ?, ?, 'posted')",
                     {documentNo, accountNo, debit, credit});
        AMBAccounts::GeneralLedger ledger;
        ledger.AdoConnectionObject = &db();
        // The balance takes debit minus credit, so a credit of 99.999 goes in as -99.999. A failed
        // ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(ledger.COAPosting(accountNo, debit - credit)) << ledger.ErrDesc();
    }

    // Lines come in the order they were inserted, as "debit/credit". Four decimals are needed
    // because a correction of 0.001 would not show with two.
    std::vector<std::string> amounts(const std::string& documentNo) {
        std::vector<std::string> lines;
        Db::Recordset rs = db().query(
            "SELECT GL_Debit_Amount, GL_Credit_Amount FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {documentNo});
        for (; !rs.eof(); rs.moveNext())
            lines.push_back(Text::FormatDecimal(rs["GL_Debit_Amount"].toDouble(), 4) + "/" +
                            Text::FormatDecimal(rs["GL_Credit_Amount"].toDouble(), 4));
        return lines;
    }
    double balance(const char* accountNo) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toDouble();
    }
    // Puts the lines of the three documents and the balances into one text, so that a single
    // comparison shows whether a second run touched them.
    std::string snapshot() {
        std::string text;
        for (const char* doc : {"JV-1", "JV-2", "JV-3"})
            for (const std::string& line : amounts(doc)) text += line + " ";
        for (const char* account : {"T100", "T110", "T200"}) text += Text::FormatDecimal(balance(account), 6) + " ";
        return text;
    }
    // If no log has been written the file does not open, the first read fails and the list is
    // empty.
    std::vector<std::string> logLines() {
        std::ifstream in(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_P(LedgerDifferenceRepairTest, RoundingIsCorrectedAndRolledUpLargerDifferencesAreListedAndLeft) {
    // More debit by 0.001: the first credit above 0 takes it.
    post("JV-1", "T100", 0, 0);
    post("JV-1", "T110", 100, 0);
    // 100 - 99.999 leaves 0.001, so this credit becomes 100. The 0/0 line posted first shows that
    // a line is not chosen merely for standing first.
    post("JV-1", "T200", 0, 99.999);
    // More credit by 10: a real fault.
    post("JV-2", "T110", 50, 0);
    post("JV-2", "T100", 40, 0);
    // Debits of 50 + 40 = 90 stand against 100.
    post("JV-2", "T200", 0, 100);
    // More credit by 0.004: the first debit takes it.
    post("JV-3", "T200", 0, 15.002);
    // The debit stands between two credits of 15.002, which sum to 30.004, so it must be found by
    // its side and rise from 30 to 30.004.
    post("JV-3", "T110", 30, 0);
    post("JV-3", "T200", 0, 15.002);
    const std::string listed =
        "The debits and credits of these ledger documents differ:\n\n"
        "Document JV-2: debits 90.00, credits 100.00; the difference is more than rounding and was left unchanged.\n\n"
        "They are listed in " + Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file().string() + ".";
    const Prompt::Message warning{listed, "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Warning, {}};
    // The answer has to be queued before the run, because the message is shown inside the call.
    prompter().expectMessage(warning, Prompt::Answer::OK);

    Shell::BalanceLedgerDifferences();

    EXPECT_EQ(amounts("JV-1"), (std::vector<std::string>{"0.0000/0.0000", "100.0000/0.0000", "0.0000/100.0000"}));
    EXPECT_EQ(amounts("JV-2"), (std::vector<std::string>{"50.0000/0.0000", "40.0000/0.0000", "0.0000/100.0000"}));
    EXPECT_EQ(amounts("JV-3"), (std::vector<std::string>{"0.0000/15.0020", "30.0040/0.0000", "0.0000/15.0020"}));
    // Corrected lines alone would leave the balances behind: T200 must fall by a further 0.001 for
    // JV-1, and T110 with its parent T100 must rise by 0.004 for JV-3.
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
    // The difference goes into an existing line, not into a new one with a text of its own. A line
    // with a Null description would not be counted here, but the line lists above would show it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger WHERE GL_Description <> 'posted'").toInt(), 0);
    const auto log = logLines();
    // Two corrections and one document left alone. This must be an ASSERT, as log[2] is read
    // below.
    ASSERT_EQ(log.size(), 3u);
    auto logged = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("JV-1: the rounding difference of 0.001 was corrected."));
    // The sign is that of debits minus credits: 30 - 30.004 = -0.004.
    EXPECT_TRUE(logged("JV-3: the rounding difference of -0.004 was corrected."));
    // JV-2 is logged last although JV-3 follows it by number, so the corrections are written
    // before the list of what remains.
    EXPECT_NE(log[2].find("\tAMB.MDIAccounts\tBalanceLedgerDifferences\t\tDocument JV-2: debits 90.00"), std::string::npos);

    // The next start changes nothing and lists the same document again.
    const std::string before = snapshot();
    prompter().expectMessage(warning, Prompt::Answer::OK);
    Shell::BalanceLedgerDifferences();
    EXPECT_EQ(snapshot(), before);
    // One line is added to the three: the corrected documents balance now and are not logged
    // again.
    EXPECT_EQ(logLines().size(), 4u);
}

TEST_P(LedgerDifferenceRepairTest, ACorrectionThatCannotBeRolledUpIsUndoneAndListed) {
    // Inserted directly, without post(), because GONE is not in the chart of accounts. The
    // difference 10 - 9.995 = 0.005 still counts as rounding, and the one credit that could take
    // it is on GONE, so the correction starts and then fails at the roll-up.
    db().execute("INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount) "
                 "VALUES ('JV-9', 'T110', 10, 0), ('JV-9', 'GONE', 0, 9.995)");
    // Only debits: no line can take a rounding difference, so nothing happens.
    db().execute("INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount) "
                 "VALUES ('JV-8', 'T110', 0.003, 0)");

    auto connection = connect();
    const Shell::LedgerRepairOutcome outcome = Shell::LedgerDifferenceRepair(*connection, 2).Run();

    // JV-8 appears in none of the three lists, though its 0.003 stays in the ledger.
    EXPECT_TRUE(outcome.Corrected.empty());
    EXPECT_TRUE(outcome.LeftUnchanged.empty());
    ASSERT_EQ(outcome.Failed.size(), 1u);
    EXPECT_EQ(outcome.Failed[0].first.DocumentNo, "JV-9");
    // The second half of the pair is the reason, and it must name the account that stopped the
    // roll-up.
    EXPECT_NE(outcome.Failed[0].second.find("GONE"), std::string::npos);
    EXPECT_EQ(amounts("JV-9"), (std::vector<std::string>{"10.0000/0.0000", "0.0000/9.9950"}));
    EXPECT_EQ(amounts("JV-8"), (std::vector<std::string>{"0.0030/0.0000"}));
    // The 10 was inserted without being rolled up, so any other value would come from the failed
    // correction.
    EXPECT_EQ(balance("T110"), 0);
}

TEST_P(LedgerDifferenceRepairTest, OneWholeUnitOfTheLastDigitIsMoreThanRounding) {
    post("JV-1", "T110", 100.01, 0);
    post("JV-1", "T200", 0, 100);
    auto connection = connect();
    // The difference is 0.01. With two digits that is one whole unit, and with three digits it is
    // ten units of 0.001, so both runs leave it.
    EXPECT_EQ(Shell::LedgerDifferenceRepair(*connection, 2).Run().LeftUnchanged.size(), 1u);
    EXPECT_EQ(Shell::LedgerDifferenceRepair(*connection, 3).Run().LeftUnchanged.size(), 1u);
    // With one digit the unit is 0.1 and 0.01 is a tenth of it, so it is corrected. This run has
    // to come last, since it changes the ledger the other two need.
    EXPECT_EQ(Shell::LedgerDifferenceRepair(*connection, 1).Run().Corrected.size(), 1u);
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

// A TEST_P runs only through an instantiation of its suite, so this line is what puts the tests on
// the engines.
AMB_DATABASE_TEST_SUITE(LedgerDifferenceRepairTest);

}  // namespace
