/*
 * Drives GeneralLedger and PostDocument against a small account tree and compares the
 * General_Ledger rows and Chart_Of_Accounts balances they leave. GLInsert stores a line and
 * COAPosting moves the balances, so the post helper calls both, while postDocument leaves the pair
 * to PostDocument, which settles a document's lines together at its end. Two rules recur: an
 * account's balance is debit minus credit of the lines on it and below it, and a refused operation
 * leaves rows and balances as they were. Later tests add closed financial years, broken head
 * chains and parallel writers.
 */
#include "Components/AMBAccounts/GeneralLedger.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBAccounts::GeneralLedger;
using LedgerChecks::AddAccount;
using LedgerChecks::BalancesMatchLedger;

// The closed-year tests close the year on 13 March 2026, so kDate is the first open day after it.
// Moving it back by one day would make their accepted lines refused.
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);

// Fills the five fields that Validation looks at, plus the description that it puts before its
// messages. The connection, the amounts and the dates stay at their defaults; the fixture's line
// helper sets them.
GeneralLedger validLine() {
    GeneralLedger gl;
    gl.AccountNo = "DCHOAS1";
    gl.CurrencyCode = "USD";
    gl.CurrencySymbol = "$";
    gl.DocumentNo = "DCHOREC1001";
    gl.DocumentPrefix = "REC";
    gl.GLDescription = "Receipt 1001";
    return gl;
}

TEST(GeneralLedgerValidation, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        // A pointer to member lets one loop blank a different field in each case. The cases stand
        // in the order in which the checks run, and the loop below relies on that.
        std::string GeneralLedger::*field;
        std::string message;
    };
    const Case cases[] = {
        {&GeneralLedger::AccountNo, "Invalid General Ledger Account No"},
        {&GeneralLedger::CurrencyCode, "Invalid Currency Code"},
        {&GeneralLedger::CurrencySymbol, "Invalid Currency Symbol"},
        {&GeneralLedger::DocumentNo, "Invalid General Ledger Document No"},
        {&GeneralLedger::DocumentPrefix, "Invalid General Ledger Document Prefix"},
    };
    for (const Case& c : cases) {
        // This field and every later one empty: only the first failing check speaks.
        GeneralLedger gl = validLine();
        bool emptied = false;
        for (const Case& d : cases) {
            // Turns true at the case's own field and stays true for the rest. For CurrencyCode the
            // account number stays filled and the four fields from CurrencyCode on are emptied, so
            // a check running out of order would give a different message.
            emptied = emptied || d.field == c.field;
            if (emptied) gl.*d.field = "";
        }
        EXPECT_FALSE(gl.Validation());
        EXPECT_EQ(gl.ErrDesc(), "Receipt 1001\r\n" + c.message);
    }
    GeneralLedger blanks = validLine();
    blanks.AccountNo = " ";  // blanks are not trimmed
    EXPECT_TRUE(blanks.Validation());
}

// Tree under test:  AS (top) <- ASCUR <- ASBANK, ASCASH;  LI (top) <- LIPAY;  EX (top)
class GeneralLedgerTest : public Testing::DatabaseTest {
protected:
    // Removing the first company's accounts leaves the chart to the accounts added here, which
    // matters to the tests that count rows over the whole table. A head of "0" marks a top
    // account.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        for (auto [no, head] : {std::pair{"AS", "0"}, {"ASCUR", "AS"}, {"ASBANK", "ASCUR"}, {"ASCASH", "ASCUR"},
                                {"LI", "0"}, {"LIPAY", "LI"}, {"EX", "0"}})
            AddAccount(db(), no, head);
    }

    // Builds a line on the fixture's connection but stores nothing, so a test can still change
    // fields before it calls a method.
    GeneralLedger line(const std::string& documentNo, const std::string& account, double debit, double credit,
                       const std::string& prefix = "JV") {
        GeneralLedger gl = validLine();
        gl.AdoConnectionObject = &db();
        gl.DocumentNo = documentNo;
        gl.DocumentPrefix = prefix;
        gl.AccountNo = account;
        gl.GLDebitAmount = debit;
        gl.GLCreditAmount = credit;
        gl.GLDate = kDate;
        gl.LastUpdate = kStamp;
        return gl;
    }

    // Stores the line and rolls both its sides up the tree, as a posting caller does.
    int32_t post(const std::string& documentNo, const std::string& account, double debit, double credit) {
        GeneralLedger gl = line(documentNo, account, debit, credit);
        // GLInsert stores the row without touching the chart, so COAPosting must follow or
        // BalancesMatchLedger would fail. The chart moves by the net amount: a line with 10 debit
        // and 3 credit moves it by 7. EXPECT_TRUE is used because ASSERT_TRUE cannot return from a
        // function with a result.
        EXPECT_TRUE(gl.GLInsert()) << gl.ErrDesc();
        EXPECT_TRUE(gl.COAPosting(gl.AccountNo, debit - credit)) << gl.ErrDesc();
        return gl.GLID;
    }

    // A column name cannot be bound as a parameter, so it is joined into the statement; the
    // account is bound. The raw Db::Value is returned so that callers can also test for NULL.
    Db::Value balance(const std::string& account, const char* column = "Account_Balance") {
        return db().scalar(std::string("SELECT ") + column + " FROM Chart_Of_Accounts WHERE Account_No = ?", {account});
    }
    int64_t lineCount(const std::string& documentNo) {
        return db().scalar("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ?", {documentNo}).toInt64();
    }
    std::string description(int32_t glId) {
        return db().scalar("SELECT GL_Description FROM General_Ledger WHERE GL_ID = ?", {glId}).toString();
    }

    // A line of a document's posting, and the document posted through PostDocument.
    static AMBAccounts::PostingLine posting(const char* account, double debit, double credit,
                                            const char* documentNo = "DCHOJV4") {
        // Lines built without a document number share DCHOJV4, so a list of them forms one
        // document.
        return AMBAccounts::PostingLine{.date = kDate, .accountNo = account, .documentNo = documentNo,
                                        .documentPrefix = "JV", .description = "Journal 4", .currencyCode = "USD",
                                        .currencySymbol = "$", .debit = debit, .credit = credit, .lastUpdate = kStamp};
    }
    // The lines are taken by value, so a caller can post the same vector twice, as the closed-year
    // test does after changing the dates. Each line is handed to share before it is posted. A
    // failure found only at the document's end comes back through the same errDesc.
    bool postDocument(std::vector<AMBAccounts::PostingLine> lines, std::string& errDesc) {
        return AMBAccounts::PostDocument(&db(), errDesc, [&](AMBAccounts::DocumentPosting& document) {
            for (AMBAccounts::PostingLine& line : lines) {
                document.share(line);
                if (!AMBAccounts::PostLedgerLine(line, &db(), errDesc)) return false;
            }
            return true;
        });
    }
    // Every account's balance, by account.
    std::vector<std::pair<std::string, double>> balances() {
        // Sorted by account, so that two snapshots can be compared with a plain ==.
        std::vector<std::pair<std::string, double>> all;
        for (Db::Recordset rows = db().query("SELECT Account_No, Account_Balance FROM Chart_Of_Accounts ORDER BY "
                                             "Account_No");
             !rows.eof(); rows.moveNext())
            all.emplace_back(rows.field(size_t{0}).toString(), rows.field(size_t{1}).toDouble());
        return all;
    }
};

TEST_P(GeneralLedgerTest, StoresEveryLineOfAReceipt) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 6; ++i) {
        // Six lines equal in every given field must all be kept: equal content is not a duplicate
        // to be dropped. Each insert hands back its own key in GLID, larger than the one before.
        GeneralLedger gl = line("DCHOREC1001", "ASBANK", 10, 0, "REC");
        ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
        ids.push_back(gl.GLID);
    }
    EXPECT_EQ(lineCount("DCHOREC1001"), 6);
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
}

TEST_P(GeneralLedgerTest, InsertStoresTheLineAsGivenWithNullForNoChequeDate) {
    GeneralLedger gl = line("DCHOPAY7", "LIPAY", 0, 12.5);
    gl.GLComments = "note";
    // Differs from the home credit of 12.5, so a swap of the two credit columns would show.
    gl.FCGLCreditAmount = 10;
    gl.ForeignCurrencyFlag = true;
    gl.ChequeNo = "000123";
    gl.BankName = "First Bank";
    ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
    Db::Recordset row = db().query("SELECT * FROM General_Ledger WHERE GL_ID = ?", {gl.GLID});
    ASSERT_EQ(row.recordCount(), 1u);
    EXPECT_EQ(row["GL_Date"].toDateTime(), kDate);
    EXPECT_EQ(row["Last_Update"].toDateTime(), kStamp);
    EXPECT_EQ(row["GL_Credit_Amount"].toDouble(), 12.5);
    EXPECT_EQ(row["FC_GL_Credit_Amount"].toDouble(), 10);
    EXPECT_TRUE(row["Foreign_Currency_Flag"].toBool());
    EXPECT_EQ(row["Document_Prefix"].toString(), "JV");
    EXPECT_EQ(row["Cheque_No"].toString(), "000123");
    EXPECT_EQ(row["Bank_Name"].toString(), "First Bank");
    EXPECT_TRUE(row["Cheque_Date"].isNull());

    // Inserting the same object again stores a second row with its own GLID; the object is not
    // bound to the row it stored first. That makes the count of 2 below, to which the line with an
    // empty account adds nothing.
    gl.ChequeDate = Text::DateTime::fromDate(2026, 3, 20);
    ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
    EXPECT_EQ(db().scalar("SELECT Cheque_Date FROM General_Ledger WHERE GL_ID = ?", {gl.GLID}).toDateTime(), gl.ChequeDate);

    GeneralLedger invalid = line("DCHOPAY7", "", 1, 0);
    EXPECT_FALSE(invalid.GLInsert());
    EXPECT_EQ(lineCount("DCHOPAY7"), 2);
}

TEST_P(GeneralLedgerTest, PostingMovesTheAccountAndEveryHeadUpToTheTop) {
    GeneralLedger gl = line("DCHOJV1", "ASBANK", 25, 0);
    // Called without GLInsert, so only the chart moves. ASBANK, ASCUR and AS each gain the full 25
    // and the stamp in LastUpdate.
    ASSERT_TRUE(gl.COAPosting("ASBANK", 25)) << gl.ErrDesc();
    for (const char* moved : {"ASBANK", "ASCUR", "AS"}) {
        EXPECT_EQ(balance(moved).toDouble(), 25) << moved;
        EXPECT_EQ(balance(moved, "Last_Update").toDateTime(), kStamp) << moved;
    }
    // Exactly the three accounts of the chain: a sibling such as ASCASH, or the LI and EX trees,
    // would raise the count if the posting strayed.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_Balance <> 0").toInt(), 3);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Last_Update IS NOT NULL").toInt(), 3);
}

// Cents summed in binary carry noise (0.1 + 0.2 is 0.30000000000000004): the balance keeps the
// exact sum of what was posted, on every level, so a settled account reads 0, not 5.5e-17.
TEST_P(GeneralLedgerTest, ABalanceMovedByCentsStoresTheirExactSum) {
    post("DCHOJV1", "ASBANK", 0.1, 0);
    post("DCHOJV1", "ASBANK", 0.2, 0);
    // The comparison has to be exact. EXPECT_DOUBLE_EQ allows a few units in the last place and
    // would let 0.30000000000000004 pass for 0.3.
    for (const char* moved : {"ASBANK", "ASCUR", "AS"}) EXPECT_EQ(balance(moved).toDouble(), 0.3) << moved;
    post("DCHOJV1", "ASBANK", 0, 0.3);
    EXPECT_EQ(balance("ASBANK").toDouble(), 0);
}

TEST_P(GeneralLedgerTest, DebitAndCreditOnSiblingsLeaveTheirHeadUnchanged) {
    post("DCHOJV2", "ASBANK", 100, 0);
    // The two postings meet at ASCUR as 100 - 100 = 0, and AS above it follows.
    // BalancesMatchLedger then compares the whole tree with the stored lines.
    post("DCHOJV2", "ASCASH", 0, 100);
    EXPECT_EQ(balance("ASBANK").toDouble(), 100);
    EXPECT_EQ(balance("ASCASH").toDouble(), -100);
    EXPECT_EQ(balance("ASCUR").toDouble(), 0);
    EXPECT_EQ(balance("AS").toDouble(), 0);
    EXPECT_TRUE(BalancesMatchLedger(db()));
}

TEST_P(GeneralLedgerTest, PostingFailsClearlyOnABrokenChainAndUndoesEveryLevelItMoved) {
    // Three kinds of broken chain: LOOPA and LOOPB name each other as head, SELF names itself in
    // lower case, and LEAF reaches MID, whose head GONE does not exist. The SELF case shows that a
    // loop is recognised whatever the case of the letters.
    AddAccount(db(), "LOOPA", "LOOPB");
    AddAccount(db(), "LOOPB", "LOOPA");
    AddAccount(db(), "SELF", "self");
    AddAccount(db(), "MID", "GONE");
    AddAccount(db(), "LEAF", "MID");
    const struct {
        const char* account;
        const char* message;
    } cases[] = {
        {"", "Invalid Account No"},
        {"NOSUCH", "Account NOSUCH not found in the Chart of Accounts"},
        {"LEAF", "Account GONE, the head account of MID, not found in the Chart of Accounts"},
        {"LOOPA", "The Chart of Accounts loops back to account LOOPA above account LOOPA"},
        {"SELF", "The Chart of Accounts loops back to account self above account SELF"},
    };
    // Counts the accounts still at balance 0 and without a stamp. If posting to LEAF moved LEAF
    // and MID before finding GONE missing and left them so, the count would drop by two.
    const auto untouched = [&] {
        return db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_Balance = 0 AND Last_Update IS NULL").toInt();
    };
    const int accounts = untouched();
    for (const auto& c : cases) {
        GeneralLedger gl = line("DCHOJV3", c.account, 5, 0);
        EXPECT_FALSE(gl.COAPosting(c.account, 5)) << c.account;
        EXPECT_EQ(gl.ErrDesc(), c.message);
        EXPECT_EQ(untouched(), accounts) << c.account;
    }

    // Inside the caller's transaction the failed posting takes back only its own moves.
    Db::Transaction transaction(db());
    // A good posting, a failing one and another good one share a transaction. The commit must keep
    // the 7 and the -7, so the failure may neither roll back the whole transaction nor leave it
    // unusable.
    post("DCHOJV3", "ASBANK", 7, 0);
    GeneralLedger gl = line("DCHOJV3", "LEAF", 5, 0);
    EXPECT_FALSE(gl.COAPosting("LEAF", 5));
    post("DCHOJV3", "ASCASH", 0, 7);
    transaction.commit();
    EXPECT_EQ(balance("ASBANK").toDouble(), 7);
    EXPECT_EQ(balance("ASCASH").toDouble(), -7);
    EXPECT_EQ(balance("MID").toDouble(), 0);
    EXPECT_TRUE(balance("LEAF", "Last_Update").isNull());
}

TEST_P(GeneralLedgerTest, ANullBalanceCountsAsZero) {
    // The NULLs sit in the middle of the chain, so the climb has to pass through them. NULL plus
    // 10 is NULL in SQL; without handling, ASCUR would stay NULL instead of reading 10, and its
    // opening balance NULL instead of 4.
    db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = NULL, Opening_Balance = NULL WHERE Account_No = 'ASCUR'");
    GeneralLedger gl = line("DCHOJV3", "ASBANK", 10, 0);
    EXPECT_TRUE(gl.COAPosting("asbank", 10)) << gl.ErrDesc();  // numbers compare without regard to case
    EXPECT_TRUE(gl.Save_OpeningBalance("ASBANK", 4)) << gl.ErrDesc();
    for (const char* moved : {"ASBANK", "ASCUR", "AS"}) {
        EXPECT_EQ(balance(moved).toDouble(), 10) << moved;
        EXPECT_EQ(balance(moved, "Opening_Balance").toDouble(), 4) << moved;
    }
}

TEST_P(GeneralLedgerTest, UpdateOverwritesTheLineItsKeyNames) {
    const int32_t first = post("DCHOJV4", "ASBANK", 30, 0);
    const int32_t second = post("DCHOJV4", "LIPAY", 0, 30);
    post("DCHOJV5", "EX", 8, 0);

    // The object is built afresh and linked to its row by GLID alone. GLUpdate must then change
    // the second line and leave the first with its old description.
    GeneralLedger gl = line("DCHOJV4", "LIPAY", 0, 30);
    gl.GLDescription = "corrected";
    gl.GLID = second;
    ASSERT_TRUE(gl.GLUpdate()) << gl.ErrDesc();
    EXPECT_EQ(description(second), "corrected");
    EXPECT_EQ(description(first), "Receipt 1001");
    EXPECT_TRUE(db().scalar("SELECT Cheque_Date FROM General_Ledger WHERE GL_ID = ?", {second}).isNull());

    // With GLID 0 the document number alone has to pick the line, and DCHOJV4 has two. The update
    // is refused, since choosing one could overwrite the wrong side of the entry.
    gl.GLID = 0;  // which of two lines? none is guessed
    gl.GLDescription = "guess";
    EXPECT_FALSE(gl.GLUpdate());
    EXPECT_EQ(gl.ErrDesc(), "Document DCHOJV4 has 2 General Ledger lines: set GLID to the line to update");

    // DCHOJV5 has a single line, but a GLID that is set must belong to the document. The call is
    // refused instead of falling back to that one line.
    gl.GLID = first;
    gl.DocumentNo = "DCHOJV5";  // a key of another document
    EXPECT_FALSE(gl.GLUpdate());
    EXPECT_EQ(gl.ErrDesc(), "General Ledger line " + std::to_string(first) + " is not a line of document DCHOJV5");

    // GLID still names an existing line here, yet the message is about the document: one without
    // lines is reported before the key is compared.
    gl.DocumentNo = "DCHOJV404";
    EXPECT_FALSE(gl.GLUpdate());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Document No");
    // The three refused calls all carried the description "guess", so one count shows that none of
    // them wrote a row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger WHERE GL_Description = 'guess'").toInt(), 0);

    GeneralLedger single = line("DCHOJV5", "EX", 9, 0);  // one line: no key needed
    single.GLDescription = "single";
    ASSERT_TRUE(single.GLUpdate()) << single.ErrDesc();
    EXPECT_EQ(db().scalar("SELECT GL_Description FROM General_Ledger WHERE Document_No = ?", {"DCHOJV5"}).toString(),
              "single");
}

TEST_P(GeneralLedgerTest, GetLoadsTheFirstLineOfTheDocumentThroughItsOwnConnection) {
    const int32_t first = post("DCHOJV6", "ASBANK", 30, 0);
    post("DCHOJV6", "LIPAY", 0, 30);
    // An empty stored description prepares the last check of the loaded fields: the object keeps
    // its "kept" instead of being blanked.
    db().execute("UPDATE General_Ledger SET GL_Description = '' WHERE GL_ID = ?", {first});

    // No AdoConnectionObject is set. GetGLTransaction connects through ADOConnectionString, and
    // the two refusals show that it checks the document number before the connection string.
    GeneralLedger gl;
    gl.GLDescription = "kept";
    EXPECT_FALSE(gl.GetGLTransaction());
    EXPECT_EQ(gl.ErrDesc(), "Invlaid Document No");
    gl.DocumentNo = "DCHOJV6";
    EXPECT_FALSE(gl.GetGLTransaction());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Connection String");
    gl.ADOConnectionString = connectionString();
    ASSERT_TRUE(gl.GetGLTransaction()) << gl.ErrDesc();
    // The document has two lines; the one stored first is loaded, with its debit of 30, and not
    // the LIPAY credit.
    EXPECT_EQ(gl.GLID, first);
    EXPECT_EQ(gl.AccountNo, "ASBANK");
    EXPECT_EQ(gl.GLDebitAmount, 30);
    EXPECT_EQ(gl.GLDate, kDate);
    EXPECT_EQ(gl.LastUpdate, kStamp);
    EXPECT_EQ(gl.DocumentPrefix, "JV");
    EXPECT_EQ(gl.GLDescription, "kept");

    gl.DocumentNo = "DCHOJV404";
    EXPECT_FALSE(gl.GetGLTransaction());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Document No");
}

TEST_P(GeneralLedgerTest, DeleteReversesBothSidesOfEveryLineAndDeletesTheLines) {
    post("DCHOJV7", "ASBANK", 40, 0);
    post("DCHOJV7", "LIPAY", 0, 40);
    // This line moved ASCASH by 10 - 3 = 7, so the deletion must take back 7. Undoing the debit
    // alone would leave ASCASH at -1 instead of the 2 that DCHOJV8 posted.
    post("DCHOJV7", "ASCASH", 10, 3);  // both sides
    post("DCHOJV7", "EX", 0, 0);
    post("DCHOJV8", "ASCASH", 2, 0);

    // The account is left empty because GLDelete works from the document number; the accounts and
    // amounts to reverse come from the stored lines.
    GeneralLedger gl = line("DCHOJV7", "", 0, 0);
    ASSERT_TRUE(gl.GLDelete()) << gl.ErrDesc();
    EXPECT_EQ(lineCount("DCHOJV7"), 0);
    EXPECT_EQ(balance("ASBANK").toDouble(), 0);
    EXPECT_EQ(balance("LIPAY").toDouble(), 0);
    EXPECT_EQ(balance("ASCASH").toDouble(), 2);
    EXPECT_EQ(balance("AS").toDouble(), 2);
    EXPECT_TRUE(BalancesMatchLedger(db()));
}

TEST_P(GeneralLedgerTest, DeleteRefusesWithoutConnectionDocumentOrLines) {
    GeneralLedger gl = line("DCHOJV9", "", 0, 0);
    gl.AdoConnectionObject = nullptr;
    EXPECT_FALSE(gl.GLDelete());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Connection Object");
    gl.AdoConnectionObject = &db();
    // Two blanks count as no document number here, whereas Validation accepts a blank account
    // number.
    gl.DocumentNo = "  ";
    EXPECT_FALSE(gl.GLDelete());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Document NO");
    // A well-formed number without lines is a failure too, not a deletion of nothing. Its message
    // differs from the one for an empty number only in the spelling of "No".
    gl.DocumentNo = "DCHOJV9";
    EXPECT_FALSE(gl.GLDelete());
    EXPECT_EQ(gl.ErrDesc(), "Invalid Document No");
}

TEST_P(GeneralLedgerTest, BalancesEqualTheLinesAfterAnySequenceOfPostsAndDeletes) {
    const std::vector<std::string> accounts = {"AS", "ASCUR", "ASBANK", "ASCASH", "LI", "LIPAY", "EX"};
    // The seed is fixed and the standard defines the engine's output, so a failing run repeats
    // with the same documents and amounts. Adding or removing a call to random() changes every
    // later step.
    std::mt19937 random(20260314);
    // Documents stored and not yet deleted. GLDelete refuses a document without lines, so a
    // deleted one has to leave the list before it could be drawn again.
    std::vector<std::string> open;
    for (int step = 0; step < 40; ++step) {
        // About one step in four deletes, once there is something to delete. Such a step moves on
        // without comparing balances; the comparison after the next posting covers it.
        if (!open.empty() && random() % 4 == 0) {
            const size_t victim = random() % open.size();
            GeneralLedger gl = line(open[victim], "", 0, 0);
            ASSERT_TRUE(gl.GLDelete()) << gl.ErrDesc();
            open.erase(open.begin() + static_cast<long>(victim));
            continue;
        }
        // The step number makes each document number unique, so deleting one document cannot take
        // another's lines with it.
        const std::string documentNo = "DCHOJV" + std::to_string(2000 + step);
        const int lines = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < lines; ++i) {
            // 0 gives a debit only, 1 a credit only and 2 both. Amounts are whole cents from 0 to
            // 999.99, and a document need not balance, because the rule tested holds line by line.
            const unsigned sides = random() % 3;  // debit, credit or both
            const double debit = sides != 1 ? static_cast<double>(random() % 100000) / 100 : 0;
            const double credit = sides != 0 ? static_cast<double>(random() % 100000) / 100 : 0;
            // Heads such as AS and ASCUR are drawn as well as leaves, so an account's balance can
            // mix its own lines with those rolled up from below.
            post(documentNo, accounts[random() % accounts.size()], debit, credit);
        }
        open.push_back(documentNo);
        // Compared after each posting step, so a failure points to the step at which the tree and
        // the lines parted.
        ASSERT_TRUE(BalancesMatchLedger(db())) << "after step " << step;
    }
}

TEST_P(GeneralLedgerTest, OpeningBalanceRollsUpTheTreeAndRefusesZero) {
    GeneralLedger gl = line("", "", 0, 0);
    EXPECT_FALSE(gl.Save_OpeningBalance("", 5));
    EXPECT_EQ(gl.ErrDesc(), "Invalid Account No");
    // A zero amount is an error here, while ChartOfAccounts::COAOBPosting accepts it and does
    // nothing. The account is checked for being empty before the amount is looked at.
    EXPECT_FALSE(gl.Save_OpeningBalance("ASBANK", 0));
    EXPECT_EQ(gl.ErrDesc(), "Invalid Amount");
    EXPECT_FALSE(gl.Save_OpeningBalance("NOSUCH", 5));
    EXPECT_EQ(gl.ErrDesc(), "Account NOSUCH not found in the Chart of Accounts");

    ASSERT_TRUE(gl.Save_OpeningBalance("ASBANK", -7.5)) << gl.ErrDesc();
    for (const char* moved : {"ASBANK", "ASCUR", "AS"}) EXPECT_EQ(balance(moved, "Opening_Balance").toDouble(), -7.5);
    // Opening balances live in a column of their own: the -7.5 rolled up through Opening_Balance
    // leaves Account_Balance at 0.
    EXPECT_EQ(balance("ASBANK").toDouble(), 0);
}

TEST_P(GeneralLedgerTest, ConcurrentPostingsLoseNoAmount) {
    if (dialect() == Db::Dialect::SQLite) GTEST_SKIP() << "SQLite takes one writer at a time";
    // Four threads post 25 times 1 to the same account, so ASBANK and its heads must end at 100.
    // If two postings both read 10 and both wrote 11, one amount would be lost and the total would
    // fall short.
    constexpr int kThreads = 4, kPosts = 25;
    std::vector<std::thread> threads;
    // Sized before the threads start, one slot for each, so every thread writes its own string
    // without a lock. The slots are read after the joins.
    std::vector<std::string> failures(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // An exception that left the thread function would end the whole program through
            // std::terminate, so its text is kept for the main thread to report.
            try {
                // Each thread opens its own connection; sharing one would put the postings into a
                // single session and not let their transactions compete.
                auto connection = connect();
                for (int i = 0; i < kPosts; ++i) {
                    Db::Transaction transaction(*connection);
                    GeneralLedger gl;
                    gl.AdoConnectionObject = connection.get();
                    if (!gl.COAPosting("ASBANK", 1)) throw std::runtime_error(gl.ErrDesc());
                    transaction.commit();
                }
            } catch (const std::exception& e) {
                failures[static_cast<size_t>(t)] = e.what();
            }
        });
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) EXPECT_EQ(failure, "");
    EXPECT_EQ(balance("ASBANK").toDouble(), kThreads * kPosts);
    // The top account is shared by every posting as well, so an update lost higher up the chain
    // would show here even if ASBANK were right.
    EXPECT_EQ(balance("AS").toDouble(), kThreads * kPosts);
}

// A document that posts many lines reads each account's last closed day once: what it keeps is the
// day, not the first line's verdict, and each account its own branch's.
TEST_P(GeneralLedgerTest, LinesThatShareTheClosedDaysOfTheirAccountsStillRefuseAClosedYear) {
    // EX goes to branch BR and the other accounts to HO. The closed year below is entered for HO
    // only, so the same day is closed for ASCASH and open for EX.
    db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = CASE WHEN Account_No = 'EX' "
                 "THEN 'BR' ELSE 'HO' END");
    const Text::DateTime closedDay = Text::DateTime::fromDate(2026, 3, 13);
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
                 "Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                 {Text::DateTime::fromDate(2025, 3, 14), closedDay});
    const std::string closed = "The financial year of 13/03/2026 is closed.";
    struct Case {
        const char* account;
        Text::DateTime day;
        std::string refusal;  // empty: posted
    };
    // The order matters. ASCASH is accepted on 14 March first and must then be refused on 13
    // March; if the first verdict were kept instead of the closed day, the second line would slip
    // through. EX and LIPAY show the same day judged by each account's own branch.
    const Case cases[] = {
        {"ASCASH", kDate, ""},         // the day after the close
        {"ASCASH", closedDay, closed},  // the same account on the closed day
        {"EX", closedDay, ""},          // a branch that keeps no years
        {"LIPAY", closedDay, closed},
        {"EX", kDate, ""},
    };
    // Lines stored one by one, and lines held to be stored together, meet the same refusal.
    for (const bool held : {false, true}) {
        const std::string documentNo = held ? "DCHOJV2" : "DCHOJV1";
        // One object serves the lines of one pass and is made anew for the next, so the held lines
        // do not profit from days read by the others. The lines hold a pointer to it, so it must
        // outlive them.
        AMBSystem::ClosedLedgerDays closedDays;
        Db::RowInserter rows = AMBAccounts::LedgerRows(db());
        for (const Case& c : cases) {
            GeneralLedger gl = line(documentNo, c.account, 10, 0);
            gl.GLDate = c.day;
            gl.ClosedDays = &closedDays;
            // GLInsertInto gives its verdict at once, with the same text as GLInsert, although the
            // row may not be stored until the flush.
            EXPECT_EQ(held ? gl.GLInsertInto(rows) : gl.GLInsert(), c.refusal.empty()) << documentNo << " " << c.account;
            EXPECT_EQ(gl.ErrDesc(), c.refusal) << documentNo << " " << c.account << " " << c.day.toIso();
        }
        // Held rows have to be written out before they can be counted. Three of the five cases
        // have no refusal, so either way of storing leaves 3 lines.
        rows.flush();
        EXPECT_EQ(lineCount(documentNo), 3);
    }
    // Both store the same lines.
    const char* stored = "SELECT GL_Date, Account_No, GL_Debit_Amount, GL_Description, Currency_Code FROM General_Ledger "
                         "WHERE Document_No = ? ORDER BY GL_ID";
    // GL_ID and the document number are left out of the columns because they differ by design.
    // Ordering by GL_ID pairs the lines in the order in which they were given.
    const Db::Recordset one = db().query(stored, {"DCHOJV1"}), held = db().query(stored, {"DCHOJV2"});
    for (size_t r = 0; r < one.recordCount(); ++r)
        for (size_t c = 0; c < 5; ++c) EXPECT_EQ(one.at(r, c).toString(), held.at(r, c).toString()) << r << " " << c;
}

// A document posted before its year closed keeps its lines once the year is closed: its year's
// closing balances were carried forward with them.
TEST_P(GeneralLedgerTest, DeletionRefusesALineOfAClosedYear) {
    db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = 'HO'");
    const Text::DateTime closedDay = Text::DateTime::fromDate(2026, 3, 13);
    // The year is entered with its end flag at 0, so the two lines dated on its last day can still
    // be posted. Setting the flag afterwards closes the year over lines that already exist.
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
                 "Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 0)",
                 {Text::DateTime::fromDate(2025, 3, 14), closedDay});
    for (const char* account : {"ASCASH", "LIPAY"}) {
        // The first letter picks the side: ASCASH gets a debit of 10 and LIPAY a credit of 10.
        GeneralLedger gl = line("DCHOJV2", account, account[0] == 'A' ? 10 : 0, account[0] == 'A' ? 0 : 10);
        gl.GLDate = closedDay;
        ASSERT_TRUE(gl.GLInsert() && gl.COAPosting(account, gl.GLDebitAmount - gl.GLCreditAmount)) << gl.ErrDesc();
    }
    db().execute("UPDATE Financial_Year SET Fin_Yr_End_Flag = 1");
    GeneralLedger gl = line("DCHOJV2", "", 0, 0);
    // The refusal must come before anything is reversed: both lines remain and ASCASH keeps its
    // 10.
    EXPECT_FALSE(gl.GLDelete());
    EXPECT_EQ(gl.ErrDesc(), "The financial year of 13/03/2026 is closed.");
    EXPECT_EQ(lineCount("DCHOJV2"), 2);
    EXPECT_EQ(balance("ASCASH").toDouble(), 10);
}

// A document's lines roll up at its end: each account and head moves once by what the lines below
// it post, two lines of one account and lines that cancel on a head included, as if each line had
// rolled up its own amount. A broken chain found then moves nothing and fails the document.
TEST_P(GeneralLedgerTest, ADocumentsLinesRolledUpAtItsEndMoveEachAccountByTheirSum) {
    AddAccount(db(), "MID", "GONE");
    AddAccount(db(), "LEAF", "MID");
    std::string errDesc;
    // ASBANK gets 10 + 5.5 = 15.5 and ASCASH -15.5, so ASCUR and AS end at 0. LIPAY gets 0.1 +
    // 0.2, which must be stored as exactly -0.3, and LI above it the same.
    ASSERT_TRUE(postDocument({posting("ASBANK", 10, 0), posting("ASBANK", 5.5, 0), posting("ASCASH", 0, 15.5),
                              posting("LIPAY", 0, 0.1), posting("LIPAY", 0, 0.2), posting("EX", 0.3, 0)},
                             errDesc))
        << errDesc;
    const struct {
        const char* account;
        double balance;
    } moved[] = {{"ASBANK", 15.5}, {"ASCASH", -15.5}, {"ASCUR", 0}, {"AS", 0}, {"LIPAY", -0.3}, {"LI", -0.3}, {"EX", 0.3}};
    for (const auto& m : moved) EXPECT_EQ(balance(m.account).toDouble(), m.balance) << m.account;
    EXPECT_EQ(balance("ASBANK", "Last_Update").toDateTime(), kStamp);
    EXPECT_TRUE(BalancesMatchLedger(db()));

    // The failing document runs inside a transaction of the caller. The balances are read before
    // that transaction ends, so it is the posting itself that must have taken back its moves, not
    // the rollback at the end of the test.
    Db::Transaction transaction(db());
    EXPECT_FALSE(postDocument({posting("ASBANK", 7, 0), posting("LEAF", 0, 7)}, errDesc));
    EXPECT_EQ(errDesc, "Account GONE, the head account of MID, not found in the Chart of Accounts");
    for (const auto& m : moved) EXPECT_EQ(balance(m.account).toDouble(), m.balance) << m.account;
    EXPECT_TRUE(balance("LEAF", "Last_Update").isNull());
}

// The lines of a document are judged when it ends: one dated in a closed year, the third here, and
// the document stores none of its lines and moves no balance.
TEST_P(GeneralLedgerTest, ADocumentWithALineInAClosedYearStoresNoneOfItsLines) {
    // Only LIPAY belongs to HO, the branch whose year is closed. The first two lines are therefore
    // acceptable on the same day, and the third alone must bring the document down.
    db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = CASE WHEN Account_No = 'LIPAY' "
                 "THEN 'HO' ELSE 'BR' END");
    const Text::DateTime closedDay = Text::DateTime::fromDate(2026, 3, 13);
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
                 "Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                 {Text::DateTime::fromDate(2025, 3, 14), closedDay});
    // A snapshot of the whole chart, so a head moved by the two acceptable lines would be noticed
    // as well as their own accounts.
    const auto before = balances();
    std::vector<AMBAccounts::PostingLine> lines = {posting("ASBANK", 10, 0), posting("ASCASH", 5, 0),
                                                   posting("LIPAY", 0, 15)};
    for (AMBAccounts::PostingLine& line : lines) line.date = closedDay;
    std::string errDesc;
    EXPECT_FALSE(postDocument(lines, errDesc));
    EXPECT_EQ(errDesc, "The financial year of 13/03/2026 is closed.");
    EXPECT_EQ(lineCount("DCHOJV4"), 0);
    EXPECT_EQ(balances(), before);
    // The same lines a day later are posted whole.
    for (AMBAccounts::PostingLine& line : lines) line.date = kDate;
    // The document number can be used again because the refused attempt stored nothing; a leftover
    // line would make the count below exceed 3.
    ASSERT_TRUE(postDocument(lines, errDesc)) << errDesc;
    EXPECT_EQ(lineCount("DCHOJV4"), 3);
    EXPECT_TRUE(BalancesMatchLedger(db()));
}

// Two accounts under one head: the head moves by what both post, the top above it too.
TEST_P(GeneralLedgerTest, ADocumentsAccountsUnderOneHeadMoveItByTheirSum) {
    std::string errDesc;
    // The LIPAY line stands between the two accounts of ASCUR, so the sum for a head cannot depend
    // on its lines being neighbours: 10.25 + 4.25 = 14.5 at ASCUR and again at AS.
    ASSERT_TRUE(postDocument({posting("ASBANK", 10.25, 0), posting("LIPAY", 0, 14.5), posting("ASCASH", 4.25, 0)},
                             errDesc))
        << errDesc;
    const struct {
        const char* account;
        double balance;
    } moved[] = {{"ASBANK", 10.25}, {"ASCASH", 4.25}, {"ASCUR", 14.5}, {"AS", 14.5}, {"LIPAY", -14.5}, {"LI", -14.5}};
    for (const auto& m : moved) EXPECT_EQ(balance(m.account).toDouble(), m.balance) << m.account;
    EXPECT_EQ(lineCount("DCHOJV4"), 3);
    EXPECT_TRUE(BalancesMatchLedger(db()));
}

// The chains of every account a document moves are read before anything is written: a broken one
// among them, wherever it is, stores no line and moves no balance, with the tree's own text.
TEST_P(GeneralLedgerTest, ABrokenChainAmongADocumentsAccountsStoresAndMovesNothing) {
    AddAccount(db(), "MID", "GONE");
    AddAccount(db(), "LEAF", "MID");
    AddAccount(db(), "UP", "DOWN");
    AddAccount(db(), "DOWN", "UP");
    // LOW climbs to DOWN, then UP, then DOWN again. The loop does not contain LOW itself, so
    // looking only for a return to the starting account would never end; the message names DOWN as
    // the point of return.
    AddAccount(db(), "LOW", "DOWN");
    const struct {
        const char* broken;
        const char* text;
    } cases[] = {
        {"NOPE", "Account NOPE not found in the Chart of Accounts"},
        {"LEAF", "Account GONE, the head account of MID, not found in the Chart of Accounts"},
        {"LOW", "The Chart of Accounts loops back to account DOWN above account LOW"},
    };
    const auto before = balances();
    for (const auto& c : cases) {
        std::string errDesc;
        // The broken account comes third, after two good lines and before a line of zero on both
        // sides. Good lines around it must not be stored or moved either.
        EXPECT_FALSE(postDocument({posting("ASBANK", 7, 0), posting("LIPAY", 0, 3), posting(c.broken, 0, 4),
                                   posting("ASCASH", 0, 0)},
                                  errDesc));
        EXPECT_EQ(errDesc, c.text);
        EXPECT_EQ(lineCount("DCHOJV4"), 0) << c.broken;
        // The snapshot from before the loop serves all three cases, since each of them has to
        // leave the chart as it found it.
        EXPECT_EQ(balances(), before) << c.broken;
    }
}

AMB_DATABASE_TEST_SUITE(GeneralLedgerTest);

}  // namespace
