// Debit and credit notes: the party header and party line around the voucher's counter-lines, and
// the memos that returns write themselves.

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Components/AMBBank/Allocation.h"
#include "Database/Testing/ChartCopy.h"

namespace VoucherTesting {
namespace {

// Exercises saving, loading, resaving and processing of credit memos against a real test database.
// note() fills an unsaved memo whose party sits in header fields while the counter-lines sit in a
// grid; createdNote() saves one and returns its temporary number. Processing then takes that
// number, checks that the counter-lines balance the party's amount, posts to the ledgers and gives
// the memo its final number. Saves run inside a transaction that must be committed, or the rows
// vanish when it goes out of scope. The tests read results back with SQL, so they depend on the
// counters and balances the fixture starts with.
class NoteTest : public VoucherTest {
protected:
    // The party's credit is given in both home and foreign amounts, and the voucher totals repeat
    // it. Nothing ties `credit` to the grid's debits, so a test can build an unbalanced memo, such
    // as 25 of expense against 30.
    DebitCreditNote note(GridModel::Grid* g, double credit) {
        DebitCreditNote n = voucher<DebitCreditNote>(g);
        n.DocumentPrefix = "CRM";
        n.DocumentName = "Credit Memo";
        n.mType = "Customer";
        n.mAccountNo = "DCC001";
        n.mAccountName = "Gulf Traders";
        n.mAmountcr = n.mAmountFCcr = credit;
        n.VoucherAmount = n.VoucherFCAmount = credit;
        return n;
    }
    // A customer credit memo of the lines, saved in a transaction of its own; its number.
    std::string createdNote(GridModel::Grid* g, double credit) {
        Db::Transaction transaction(db());
        DebitCreditNote n = note(g, credit);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed save the helper still goes on to commit and return.
        EXPECT_TRUE(n.Create_Voucher()) << n.ErrDesc();
        transaction.commit();
        return n.VoucherNo;
    }
};

// A branch whose preferences name another branch's receivable: a memo's party line posts on the
// branch's own copy, the account its receipts and cheques take; the memo is open against it.
TEST_P(NoteTest, APartyLineTakesTheBranchsOwnControlAccount) {
    Testing::CopyFirstChart(db(), "DC", "B2");
    // HO's preference now names B2's receivable account, so a party line that simply copied the
    // preference would post to the wrong branch. The checks below want HO's own account instead.
    db().execute("UPDATE Default_Account_Preferences SET AR_Account_No = 'DCB2AS11001' WHERE Branch_Prefix = 'HO'");
    auto g = grid({{"General", kExpense, "30"}});
    const std::string number = createdNote(g.get(), 30);
    const DebitCreditNote processed = process<DebitCreditNote>(number);
    ASSERT_TRUE(processed.ProcessedFlag) << processed.ErrDesc();
    std::string account, refusal;
    ASSERT_TRUE(AMBBank::BranchControlAccount(db(), "DC", "HO", true, account, refusal)) << refusal;
    EXPECT_EQ(account, kReceivable);
    EXPECT_EQ(db().scalar("SELECT Account_No FROM Accounts_Receivable_Ledger").toString(), account);
    // A credit memo stands in the aged list as a negative document: 30 credited to the customer is
    // -30 still open.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Sdocument_Amount) FROM AgedReceivables").toDouble(), -30);
}

TEST_P(NoteTest, PartyLineFollowsTheGridAndLoadsIntoTheHeader) {
    struct Case {
        int gridRows;
        int partySlNo;
    };
    // Row 0 of a grid holds no line, so 4 rows leave room for three lines, 2 rows for one and 1
    // row for none.
    for (const Case c : {Case{4, 4}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.gridRows);
        GridModel::Grid g(c.gridRows, G::Columns);
        if (c.gridRows > 1) {
            g.setText(1, G::Kind, "General");
            g.setText(1, G::Code, "51101");
            g.setText(1, G::AccountNo, kExpense);
            g.setText(1, G::Debit, "40");
        }
        Db::Transaction transaction(db());
        DebitCreditNote n = note(&g, 40);
        // Create_Voucher() stands first in the condition so that it runs in every case; with the
        // operands swapped, the one-row case would skip the call and have no refusal text to
        // check.
        ASSERT_TRUE(n.Create_Voucher() || c.gridRows == 1) << n.ErrDesc();
        if (c.gridRows == 1) {  // no first line: the gate refuses
            EXPECT_EQ(n.ErrDesc(), "Invalid Voucher details.");
            // Leaves the transaction uncommitted, so the refused case leaves nothing behind for
            // the later ones.
            continue;
        }
        const Db::Recordset party = db().query(
            "SELECT * FROM Voucher_Detail WHERE Voucher_No = ? AND Voucher_type = 'Customer'", {n.VoucherNo});
        // The party's number follows the grid's size and not the count of filled lines: with 4
        // rows only row 1 is filled, yet the party is numbered 4.
        EXPECT_EQ(party["Sl_No"].toInt64(), c.partySlNo);
        EXPECT_EQ(party["Credit_Amount"].toDouble(), 40);
        transaction.commit();
    }

    // Loading shows the counter-lines only and the party in the header.
    const std::string number = "DCHOCRMTMP41";
    GridModel::Grid shown(2, G::Columns);
    DebitCreditNote loaded;
    loaded.AdoConnectionObject = &db();
    loaded.ADOConnectionString = connectionString();
    loaded.VoucherNo = number;
    loaded.VoucherGridName = &shown;
    ASSERT_TRUE(loaded.Get_Voucher()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.mType, "Customer");
    EXPECT_EQ(loaded.mAccountNo, "DCC001");
    EXPECT_EQ(loaded.mAccountName, "Gulf Traders");
    EXPECT_EQ(loaded.mAmountcr, 40);
    // Only the credit side is filled on loading; a party amount read into both sides would cancel
    // itself out.
    EXPECT_EQ(loaded.mAmountdr, 0);
    EXPECT_EQ(shown.rows(), 2);  // holds its one line: kept; with the party line it would have grown
    EXPECT_EQ(shown.text(1, G::Kind), "General");

    // A counter-line stored in other capitals is a counter-line all the same.
    db().execute("UPDATE Voucher_Detail SET Voucher_type = 'GENERAL' WHERE Voucher_No = ? AND Voucher_type = 'General'",
                 {number});
    // A new grid, so that text left by the first load can't satisfy the checks.
    GridModel::Grid again(2, G::Columns);
    loaded.VoucherGridName = &again;
    ASSERT_TRUE(loaded.Get_Voucher()) << loaded.ErrDesc();
    EXPECT_EQ(again.text(1, G::Kind), "GENERAL");
    EXPECT_EQ(again.text(1, G::Debit), "40");
}

TEST_P(NoteTest, ResaveReplacesThePartyAndProcessingNeedsBalance) {
    // The cash line has zero on both sides. It is there to show that such a line is not stored,
    // which the row count after the resave relies on.
    auto g = grid({{"General", kExpense, "25"}, {"General", kCash, "0", "0"}});
    const std::string number = createdNote(g.get(), 30);
    // Unbalanced (25 against 30): saved, but not processed.
    DebitCreditNote refused = process<DebitCreditNote>(number);
    EXPECT_FALSE(refused.ProcessedFlag);
    // The refusal has to quote the party's amount, so the user can see what the lines should add
    // up to.
    EXPECT_NE(refused.ErrDesc().find("30"), std::string::npos) << refused.ErrDesc();

    g->setText(1, G::Debit, "30");
    {
        Db::Transaction transaction(db());
        DebitCreditNote n = note(g.get(), 30);
        n.mAccountNo = "DCC002";
        // Naming the saved memo makes this an update of it; the party code changed just above must
        // replace the old one on the master row.
        n.VoucherNo = number;
        ASSERT_TRUE(n.Update_Voucher()) << n.ErrDesc();
        transaction.commit();
    }
    // The expense line and the party line. Had the resave added rows instead of replacing them,
    // there would be 4.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Detail WHERE Voucher_No = ?", {number}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE Accountno = 'DCC002'"), 1);
    DebitCreditNote processed = process<DebitCreditNote>(number);
    ASSERT_TRUE(processed.ProcessedFlag) << processed.ErrDesc();
    // Processing swaps the temporary number for the next one of the CRM counter, which stands at 7
    // until a memo is processed.
    EXPECT_EQ(processed.VoucherNo, "DCHOCRM7");
    // Party comments: always the note's comments.
    EXPECT_EQ(db().scalar("SELECT ARL_Comments FROM Accounts_Receivable_Ledger").toString(), "May accruals");
    // The credit lands on the party named by the resave: DCC002 goes from 0 to -30.
    EXPECT_EQ(db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC002'").toDouble(), -30);
}

TEST_P(NoteTest, ANoteWithoutCounterLinesIsSavedButNotProcessed) {
    auto g = grid({{"General", kExpense, "0", "0"}});
    std::string number;
    {
        Db::Transaction transaction(db());
        DebitCreditNote n = note(g.get(), 30);
        ASSERT_TRUE(n.Create_Voucher()) << n.ErrDesc();
        number = n.VoucherNo;
        transaction.commit();
    }
    // Only the party line is stored, since the grid's single line is zero on both sides.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Detail WHERE Voucher_No = ?", {number}), 1);
    DebitCreditNote refused = process<DebitCreditNote>(number);
    EXPECT_FALSE(refused.ProcessedFlag);
    EXPECT_NE(refused.ErrDesc().find("does not balance"), std::string::npos) << refused.ErrDesc();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Accounts_Receivable_Ledger"), 0);
    // The refusal comes without using up a number, so the next memo processed still gets 7.
    EXPECT_EQ(counter("Document_Next_No", "CRM"), 7);
}

// A note stores the books' home code and symbol whatever its caller handed, a stale copy or none;
// one in a foreign currency keeps the code it names, with that currency's symbol. Books naming no
// home currency store no note.
TEST_P(NoteTest, ANoteStoresTheBooksHomeCurrencyOrTheForeignOneItNames) {
    db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
                 "('EUR', 'Euro', 'EU')");
    struct Case {
        const char* name;
        const char* booksHome;  // none: the branch names no home currency
        bool foreign;
        const char* handedCode;
        const char* handedSymbol;
        const char* storedCode;  // none: refused
        const char* storedSymbol;
    };
    const Case cases[] = {
        {"a stale home currency", "USD", false, "BHD", "BD", "USD", "$"},
        {"none, as a walk hands", "USD", false, "", "", "USD", "$"},
        {"the books' home moved to the dinar", "BHD", false, "USD", "$", "BHD", "BD"},
        {"foreign, named with a stale symbol", "USD", true, "EUR", "$", "EUR", "EU"},
        {"no home currency in the books", nullptr, false, "USD", "$", nullptr, nullptr},
        {"no home currency, foreign", nullptr, true, "EUR", "EU", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null `booksHome` is bound as SQL NULL. The update runs before the case's transaction
        // opens, so the rollback doesn't undo it; each case therefore sets the column afresh.
        db().execute("UPDATE Branch_Master SET default_Currency_Code = ? WHERE Branch_Prefix = 'HO'",
                     {c.booksHome ? Db::Value(c.booksHome) : Db::Value()});
        auto g = grid({{"General", kExpense, "30"}});
        Db::Transaction transaction(db());
        DebitCreditNote n = note(g.get(), 30);
        // These three replace whatever currency the fixture put on the memo, so the case alone
        // decides what the caller hands over.
        n.ForeignCurrencyFlag = c.foreign;
        n.CurrencyCode = c.handedCode;
        n.CurrencySymbol = c.handedSymbol;
        const bool saved = n.Create_Voucher();
        if (!c.storedCode) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(n.ErrDesc(), AMBAccounts::NoHomeCurrency("HO"));
            // Counted while the transaction is still open, so it shows that the refusal itself
            // wrote no master row. Memos of earlier cases can't disturb the count, having been
            // rolled back.
            EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);
            continue;
        }
        ASSERT_TRUE(saved) << n.ErrDesc();
        // The detail rows include the party line as well as the expense line, so both must carry
        // the same currency as the master.
        for (const char* table : {"Voucher_Master", "Voucher_Detail"})
            for (Db::Recordset row = db().query(std::string("SELECT Currency_code, Currency_Symbol, Foreign_Currency_Flag"
                                                            " FROM ") + table + " WHERE Voucher_No = ?",
                                                {n.VoucherNo});
                 !row.eof(); row.moveNext()) {
                EXPECT_EQ(row["Currency_code"].toString(), c.storedCode) << table;
                EXPECT_EQ(row["Currency_Symbol"].toString(), c.storedSymbol) << table;
                EXPECT_EQ(row["Foreign_Currency_Flag"].toBool(), c.foreign) << table;
            }
    }  // each case's note rolled back with its transaction
}

// A credit memo as a sales return writes it: party line first, no document name, currency only on
// the master row.
TEST_P(NoteTest, ReturnMemoLoadsAndProcesses) {
    const Text::DateTime day = Text::DateTime::fromDate(2026, 5, 3);
    // Written with plain SQL because Create_Voucher() would put the party line last, and this memo
    // needs it first.
    db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                 "Document_Prefix, Voucher_Date, Currency_Code, Currency_Symbol, process_Flag, Voucher_Amount, "
                 "Voucher_FCAmount, Balance_Amount, Balance_FCAmount, Voucher_For, Type, AccountNo, AccountName, "
                 "amountcr, amountfccr, amountDr, amountfcDr) VALUES ('DCHOCRMTMP5', 5, 'DC', 'HO', 'CRM', ?, 'BHD', "
                 "'BD', 0, 12, 12, 12, 12, 'Customer', 'Customer', 'DCC001', 'Gulf Traders', 12, 12, 0, 0)",
                 {day});
    const char* line = "INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Voucher_type, Account_No, Account_Name, "
                       "Voucher_Description, Debit_Amount, Credit_Amount, FC_Debit_Amount, FC_Credit_Amount) "
                       "VALUES ('DCHOCRMTMP5', ?, ?, ?, ?, 'Generated by sales return', ?, ?, ?, ?)";
    db().execute(line, {1, "Customer", "DCC001", "Gulf Traders", 0.0, 12.0, 0.0, 12.0});
    db().execute(line, {2, "General", "DCHOIN41101", "Sales Return", 12.0, 0.0, 12.0, 0.0});

    GridModel::Grid shown(2, G::Columns);
    DebitCreditNote loaded;
    loaded.AdoConnectionObject = &db();
    loaded.ADOConnectionString = connectionString();
    loaded.VoucherNo = "DCHOCRMTMP5";
    loaded.VoucherGridName = &shown;
    ASSERT_TRUE(loaded.Get_Voucher()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.mType, "Customer");
    // The counter-line is stored second but shown in row 1: the party line is left out by what it
    // is, not by where it stands.
    EXPECT_EQ(shown.text(1, G::AccountNo), "DCHOIN41101");

    Db::Transaction transaction(db());
    // A fresh object given just the connection, number and time stamp, so the party and lines that
    // get posted must come from the stored rows, not from the load above.
    DebitCreditNote memo;
    memo.AdoConnectionObject = &db();
    memo.ADOConnectionString = connectionString();
    memo.VoucherNo = "DCHOCRMTMP5";
    memo.LastUpdate = kSaved;
    ASSERT_TRUE(memo.Process_Voucher("DCHOCRMTMP5")) << memo.ErrDesc();
    transaction.commit();
    EXPECT_EQ(memo.VoucherNo, "DCHOCRM7");
    Db::Recordset gl = ledger("DCHOCRM7");
    ASSERT_EQ(gl.recordCount(), 2u);
    // The master row has no document name, yet the description starts with "Credit Memo", so
    // processing must find the name elsewhere. The party's entry also carries its code and name;
    // the counter-line's below does not.
    EXPECT_EQ(gl["GL_Description"].toString(), "Credit Memo : Customer : DCC001 - Gulf Traders");
    // The detail rows were inserted without a currency, so BHD can only have come from the master
    // row.
    EXPECT_EQ(gl["Currency_Code"].toString(), "BHD");
    gl.moveNext();
    EXPECT_EQ(gl["GL_Description"].toString(), "Credit Memo : General");
    EXPECT_EQ(gl["GL_Comments"].toString(), "Generated by sales return");
}

// TEST_P bodies run only once their suite is instantiated with parameters, so a new fixture class
// needs a line like this of its own.
AMB_DATABASE_TEST_SUITE(NoteTest);

}  // namespace
}  // namespace VoucherTesting
