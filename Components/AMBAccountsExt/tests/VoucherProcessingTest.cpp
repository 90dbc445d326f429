// Processing vouchers and notes: the final number, each line kind's postings, and the refusals
// that keep the ledger whole.

#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Text/Strings.h"

#include "Components/AMBAccountsExt/tests/VoucherFixture.h"
#include "Database/Testing/ChartCopy.h"
#include "Database/Testing/TableSnapshot.h"

namespace VoucherTesting {
namespace {

// Saves vouchers, processes them and checks the ledgers, balances, number counters and error texts
// that result. The fixture's created() saves grid lines under a temporary number and commits.
// process() then works on that number in a transaction of its own and commits if Process_Voucher
// returns true. Between the two steps many tests change stored rows by SQL, to reach states that a
// save refuses or that arise later. The fixture sets the next final number to 7, so expected texts
// name DCHOJVR7, and a refusal must leave that counter where it was. Two tests run on PostgreSQL
// alone, with one connection per thread.
class VoucherProcessing : public VoucherTest {};

// The lines balance at 155: debits 45 + 60 + 50, credits 100 + 5 + 20 + 30. The seventh line has
// zero on both sides, so the save drops it and six are left to post. A changed amount needs a
// matching change elsewhere, or processing refuses the voucher before any posting can be checked.
TEST_P(VoucherProcessing, PostsEachLineByItsKind) {
    const std::string number = created({{"General", kBank, "0", "100", "Cheque 12"},
                                        {"General", kExpense, "45"},
                                        {"general", kCash, "60", "5"},
                                        {"Customer", "DCC001", "0", "20"},
                                        {"Customer", "DCC002", "0", "30"},
                                        {"Vendor", "DCV001", "50"},
                                        {"Vendor", "DCV001", "0", "0"}});
    Voucher v = process(number);
    ASSERT_TRUE(v.ProcessedFlag) << v.ErrDesc();
    EXPECT_EQ(v.VoucherNo, "DCHOJVR7");
    EXPECT_EQ(counter("Document_Next_No"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Detail WHERE Voucher_No = 'DCHOJVR7'"), 6);
    EXPECT_EQ(count("SELECT process_Flag FROM Voucher_Master WHERE Voucher_No = 'DCHOJVR7'"), 1);

    // One ledger line per voucher line, the party lines on their control accounts.
    Db::Recordset gl = ledger(v.VoucherNo);
    // The rows come ordered by GL_ID, and the checks below walk them with moveNext in the order of
    // the voucher's lines. The count is an ASSERT because reading on from a shorter set would make
    // no sense.
    ASSERT_EQ(gl.recordCount(), 6u);
    EXPECT_EQ(gl["Account_No"].toString(), kBank);
    EXPECT_EQ(gl["GL_Description"].toString(), "Journal Voucher : General");
    EXPECT_EQ(gl["GL_Comments"].toString(), "Cheque 12");
    gl.moveNext();
    EXPECT_EQ(gl["GL_Comments"].toString(), "May accruals");  // no description: the voucher's comments
    gl.moveNext();
    // The kind is matched without regard to case, yet the description keeps it as it was typed.
    EXPECT_EQ(gl["GL_Description"].toString(), "Journal Voucher : general");
    // A General line may carry both sides, and they reach the ledger as 60 and 5 rather than
    // netted to 55.
    EXPECT_EQ(gl["GL_Debit_Amount"].toDouble(), 60);
    EXPECT_EQ(gl["GL_Credit_Amount"].toDouble(), 5);
    gl.moveNext();
    EXPECT_EQ(gl["Account_No"].toString(), kReceivable);
    EXPECT_EQ(gl["GL_Description"].toString(), "Journal Voucher : Customer : DCC001 - Name of DCC001");
    // Two moves: the first lands on the line of DCC002, which is not looked at, the second on the
    // vendor's.
    gl.moveNext();
    gl.moveNext();
    EXPECT_EQ(gl["Account_No"].toString(), kPayable);
    // The vendor text has "- &" before the name where the customer text has a plain "-". Both are
    // compared whole, so a change to either wording shows here.
    EXPECT_EQ(gl["GL_Description"].toString(), "Journal Voucher : Vendor : DCV001 - & Name of DCV001");

    EXPECT_EQ(balance(kCash), 55);  // debit less credit, both sides set
    // The two customers share one control account: 0 - 20 - 30 = -50. The receivable ledger,
    // counted below, still gets a row for each of them.
    EXPECT_EQ(balance(kReceivable), -50);
    // A liability account also moves by debit less credit, so the vendor's debit of 50 raises it
    // to 50.
    EXPECT_EQ(balance(kPayable), 50);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_No = 'DCHOJVR7'"), 2);

    // Only the bank account gets a bank line.
    const Db::Recordset bank = db().query("SELECT * FROM Bank_Ledger");
    // SetUpCase lists kBank in Bank_List and leaves kCash out, which is why the cash line, though
    // posted to the ledger, adds no row here.
    ASSERT_EQ(bank.recordCount(), 1u);
    EXPECT_EQ(bank["BL_Description"].toString(), "Voucher : Cheque 12");
    EXPECT_EQ(bank["BL_Credit_Amount"].toDouble(), 100);
    EXPECT_EQ(bank["Document_No"].toString(), "DCHOJVR7");

    // Processed once: never again.
    Voucher again = process("DCHOJVR7");
    EXPECT_EQ(again.ErrDesc(), "Voucher DCHOJVR7 is already processed");
}

// Each case saves a voucher, may alter it by SQL, and expects processing to post nothing, use no
// final number and leave the voucher stored under its temporary number. The cases share one
// database, so refused vouchers pile up and the SQL without a voucher number also touches those of
// earlier cases. That does no harm here, because none of them is processed again.
TEST_P(VoucherProcessing, RefusesWhatWouldPostWrongly) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string sql;  // run after saving, to make a document the save would not
        // Compared whole with ErrDesc, except in the unbalanced and bank look-up cases, which
        // search for a fragment written in the loop and do not read this text.
        std::string message;
    };
    // The save lets some of these through untouched: a party without a card, and sides that differ
    // within one branch, are refused at processing. The party line with both sides is saved as 60
    // against 55 and then given a credit of 5. Debits and credits are then both 60, so a check of
    // the totals would pass it and the row check has to catch it.
    const std::vector<Case> cases = {
        {"unknown kind", {{"General", kExpense, "10"}, {"General", kCash, "0", "10"}},
         "UPDATE Voucher_Detail SET Voucher_type = 'Misc' WHERE Sl_No = 2", "Invalid line kind \"Misc\" in line 2"},
        {"empty kind", {{"General", kExpense, "10"}, {"General", kCash, "0", "10"}},
         "UPDATE Voucher_Detail SET Voucher_type = '' WHERE Sl_No = 2", "Invalid line kind \"\" in line 2"},
        {"customer without card", {{"General", kExpense, "10"}, {"Customer", "DCC404", "0", "10"}}, "",
         "Invalid Customer : DCC404 (line 2)"},
        {"vendor without card", {{"Vendor", "DCV404", "10"}, {"General", kCash, "0", "10"}}, "",
         "Invalid Vendor : DCV404 (line 1)"},
        {"no lines", {{"General", kExpense, "10"}}, "DELETE FROM Voucher_Detail",
         "Error while Processing, Invalid Temporary Document No."},
        {"unbalanced", {{"General", kExpense, "10"}, {"General", kCash, "0", "7.5"}}, "",
         "debits and credits differ"},
        {"a cent short", {{"General", kExpense, "100"}, {"Customer", "DCC001", "0", "99.99"}}, "",
         "Document DCHOJVR7 does not balance: debits 100.00, credits 99.99"},
        {"one-sided", {{"General", kExpense, "0.01"}}, "", "Document DCHOJVR7 does not balance: debits 0.01, credits 0.00"},
        // The customer would move by the debit alone and the control account by both sides.
        {"party line with both sides", {{"Customer", "DCC001", "60"}, {"General", kCash, "0", "55"}},
         "UPDATE Voucher_Detail SET Credit_Amount = 5 WHERE Sl_No = 1", "Row 1 has both a debit and a credit."},
        {"bank look-up fails", {{"General", kExpense, "10"}, {"General", kCash, "0", "10"}},
         "ALTER TABLE Bank_List RENAME TO Bank_List_Gone", "bank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = created(c.lines);
        if (!c.sql.empty()) db().execute(c.sql);
        // Read after the save and the SQL, so that the comparison below covers the processing
        // alone.
        const int64_t nextBefore = counter("Document_Next_No");
        Voucher v = process(number);
        EXPECT_FALSE(v.ProcessedFlag);
        // The look-up fails on the renamed table. The test asks just for the table's name, in
        // lower case, so that the rest of the wording and its case do not matter.
        if (std::string(c.name) == "bank look-up fails") {
            EXPECT_NE(Text::LCase(v.ErrDesc()).find("bank_list"), std::string::npos) << v.ErrDesc();
        } else if (std::string(c.name) == "unbalanced") {
            // Finds 7.5 as well as 7.50, so the number of decimals in the message is left open.
            EXPECT_NE(v.ErrDesc().find("7.5"), std::string::npos) << v.ErrDesc();
        } else {
            EXPECT_EQ(v.ErrDesc(), c.message);
        }
        EXPECT_EQ(counter("Document_Next_No"), nextBefore);
        // Counts the whole table, so a posting left behind by an earlier case would fail here too.
        EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE Voucher_No = ?", {number}), 1);
        // Puts the table back under its name; a case added after this one would otherwise fail at
        // the same look-up.
        if (c.sql.find("Bank_List") != std::string::npos) db().execute("ALTER TABLE Bank_List_Gone RENAME TO Bank_List");
    }
}

// Lines in two branches' books that balance only together would leave each branch's books out of
// balance: refused at every save and at processing, naming the branch, and nothing stored.
TEST_P(VoucherProcessing, LinesInTwoBranchesBalanceInEachAtSaveAndAtProcessing) {
    // The name and prefix given here are the ones the refusal text quotes.
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag, default_Currency_Code)"
                 " VALUES ('DC', 'B2', 'Second Branch', 0, 'USD')");
    // Gives the second branch accounts of its own under DCB2, so that the lines below differ from
    // the head office's by branch and not by being unknown.
    Testing::CopyFirstChart(db(), "DC", "B2");
    const std::string branchExpense = "DCB2EX51101", branchCash = "DCB2AS11101";
    // The voucher as a whole balances at 10 against 10, so a check of the total alone would pass
    // it. Taken by branch, B2 has debits 10.00 and credits 0.00, and that is the side the message
    // reports.
    const std::string refusal = "The lines in the books of branch Second Branch (B2) do not balance: debits 10.00,"
                                " credits 0.00. Each branch's lines of a voucher must balance on their own.";
    // The branch's expense paid from the head office's cash.
    const std::vector<Line> outOfBalance = {{"General", branchExpense, "10"}, {"General", kCash, "0", "10"}};
    // Includes the temporary counter, so a refused new voucher that had used up number 41 would
    // show as a difference.
    const std::string before = Testing::TableSnapshot(db(), {"Voucher_Master", "Voucher_Detail", "Document_Temp_Counter"});
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "new");
        const std::string saved = update ? created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}}) : "";
        // Taken again in each round, because the update round first stores a balanced voucher and
        // moves the counter. The refused update is compared with this state, the refused new
        // voucher with the one before the loop.
        const std::string stored = Testing::TableSnapshot(db(), {"Voucher_Master", "Voucher_Detail", "Document_Temp_Counter"});
        auto g = grid(outOfBalance);
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        v.VoucherNo = saved;
        EXPECT_FALSE(update ? v.Update_Voucher() : v.Create_Voucher());
        EXPECT_EQ(v.ErrDesc(), refusal);
        // Rolled back before the snapshot, so what is compared is the state the caller leaves
        // after a refusal.
        transaction.rollback();
        EXPECT_EQ(Testing::TableSnapshot(db(), {"Voucher_Master", "Voucher_Detail", "Document_Temp_Counter"}),
                  update ? stored : before);
    }

    // Each branch's lines balancing on their own: stored and posted.
    const std::string number = created({{"General", branchExpense, "10"},
                                        {"General", branchCash, "0", "10"},
                                        {"General", kExpense, "25"},
                                        {"General", kCash, "0", "25"}});
    // Lines the save would not store, put there behind its back.
    db().execute("UPDATE Voucher_Detail SET Account_No = ? WHERE Voucher_No = ? AND Sl_No = 2", {kCash, number});
    Voucher refused = process(number);
    EXPECT_FALSE(refused.ProcessedFlag);
    EXPECT_EQ(refused.ErrDesc(), refusal);
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
    EXPECT_EQ(counter("Document_Next_No"), 7);
    db().execute("UPDATE Voucher_Detail SET Account_No = ? WHERE Voucher_No = ? AND Sl_No = 2", {branchCash, number});
    Voucher posted = process(number);
    EXPECT_TRUE(posted.ProcessedFlag) << posted.ErrDesc();
    // The vouchers stored earlier in this test were never processed, so the two balances come from
    // this one alone: 10 paid from the branch's cash and 25 from the head office's.
    EXPECT_EQ(balance(branchCash), -10);
    EXPECT_EQ(balance(kCash), -25);
}

TEST_P(VoucherProcessing, FailureMidwayRollsBackAndTheFixedVoucherProcesses) {
    const std::string number = created({{"Customer", "DCC001", "40"},
                                        {"General", kBank, "10"},
                                        {"General", "DCHOEX59999", "0", "25"},
                                        {"Vendor", "DCV001", "0", "25"},
                                        {"General", kCash, "0", "0"}});
    // Adds up the rows of four ledgers. Counts cannot be negative, so a sum of 0 means that each
    // of them is empty.
    const std::string before =
        "SELECT (SELECT COUNT(*) FROM General_Ledger) + (SELECT COUNT(*) FROM Bank_Ledger) + "
        "(SELECT COUNT(*) FROM Accounts_Receivable_Ledger) + (SELECT COUNT(*) FROM Accounts_Payable_Ledger)";
    Voucher failed = process(number);
    EXPECT_FALSE(failed.ProcessedFlag);
    EXPECT_NE(failed.ErrDesc().find("DCHOEX59999"), std::string::npos) << failed.ErrDesc();
    EXPECT_EQ(count(before), 0);
    EXPECT_EQ(balance(kReceivable), 0);
    // Still there under its temporary number and not marked processed, which is what lets it be
    // corrected and processed again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE Voucher_No = ? AND process_Flag = 0", {number}), 1);
    EXPECT_EQ(counter("Document_Next_No"), 7);

    // Needs no voucher number, since this test stores a single voucher.
    db().execute("UPDATE Voucher_Detail SET Account_No = ? WHERE Sl_No = 3", {kExpense});
    Voucher fixed = process(number);
    EXPECT_TRUE(fixed.ProcessedFlag) << fixed.ErrDesc();
    // The failed attempt gave its final number back, so the corrected voucher gets 7 and the
    // numbering has no gap.
    EXPECT_EQ(fixed.VoucherNo, "DCHOJVR7");
}

// With the preferences gone, a voucher holding a customer line is refused, while one of General
// lines alone is processed. The look-up must therefore depend on a party line being present.
TEST_P(VoucherProcessing, PartyLinesNeedTheBranchPreferences) {
    db().execute("DELETE FROM Default_Account_Preferences");
    const std::string party = created({{"Customer", "DCC001", "10"}, {"General", kCash, "0", "10"}});
    Voucher refused = process(party);
    EXPECT_EQ(refused.ErrDesc(), "Invalid Company and Branch Code");
    const std::string general = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    EXPECT_TRUE(process(general).ProcessedFlag);
}

TEST_P(VoucherProcessing, ManualIdentities) {
    // Sets the next number to 15, which leaves room to try a manual number below the counter and
    // one equal to it.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 15 WHERE Document_Prefix = 'JVR'");
    const std::vector<Line> lines = {{"General", kExpense, "10"}, {"General", kCash, "0", "10"}};
    Voucher below = process(created(lines), true, 10);
    ASSERT_TRUE(below.ProcessedFlag) << below.ErrDesc();
    EXPECT_EQ(below.VoucherNo, "DCHOJVR10");
    // 10 lies below the next number, so automatic numbering will not come to it and the counter
    // stays at 15.
    EXPECT_EQ(counter("Document_Next_No"), 15);

    Voucher taken = process(created(lines), true, 10);
    EXPECT_EQ(taken.ErrDesc(), "Voucher No. 10 already exists");

    Voucher at = process(created(lines), true, 15);
    ASSERT_TRUE(at.ProcessedFlag) << at.ErrDesc();
    // A manual number equal to the counter has to move it on; left at 15, the next automatic
    // voucher would be given a number already taken.
    EXPECT_EQ(counter("Document_Next_No"), 16);
}

TEST_P(VoucherProcessing, AProcessedVoucherNeitherComesBackNorPostsTwice) {
    const std::vector<Line> rows = {{"General", kExpense, "10"}, {"General", kCash, "0", "10"}};
    const std::string number = created(rows);
    ASSERT_TRUE(process(number).ProcessedFlag);
    auto g = grid(rows);
    Voucher stale = voucher(g.get());  // the first user's form still shows the temporary number
    stale.VoucherNo = number;
    EXPECT_FALSE(stale.Update_Voucher());
    // Processing renamed the voucher to its final number, so the temporary one finds no row. The
    // update must refuse here and not insert, or the same voucher would be stored a second time
    // and could be posted again.
    EXPECT_EQ(stale.ErrDesc(), "The document " + number + " is no longer there: it was processed or removed by another user.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 2);

    // Sync mode keeps the number and posts it once.
    const std::string synced = created(rows);
    // Written out because process() has no way to set SyncFlag. The first run posts and commits.
    // The second finds the same number already marked and must refuse, since in this mode no new
    // number stands between the two runs.
    for (int run = 0; run < 2; ++run) {
        Db::Transaction transaction(db());
        Voucher v;
        v.AdoConnectionObject = &db();
        v.ADOConnectionString = connectionString();
        v.VoucherNo = synced;
        v.SyncFlag = true;
        v.LastUpdate = kSaved;
        v.DocumentName = "Journal Voucher";
        const bool posted = v.Process_Voucher(synced);
        EXPECT_EQ(posted, run == 0) << v.ErrDesc();
        if (run == 1) {
            EXPECT_EQ(v.ErrDesc(), "Voucher " + synced + " is already processed");
        }
        if (posted) transaction.commit();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ?", {synced}), 2);
}

TEST_P(VoucherProcessing, TwoUsersProcessingOneVoucherPostItOnce) {
    // The race needs two transactions writing at once, so it is run on PostgreSQL alone.
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite has one writer at a time";
    const std::string number = created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}});
    auto run = [&](bool& processed, std::string& error) {
        // Each thread opens its own connection, because two transactions on one connection could
        // not compete. The results go out through the references and are checked after the join,
        // on the main thread.
        auto own = connect();
        Db::Transaction transaction(*own);
        Voucher v;
        v.AdoConnectionObject = own.get();
        v.ADOConnectionString = connectionString();
        v.VoucherNo = number;
        v.LastUpdate = kSaved;
        processed = v.Process_Voucher(number);
        error = v.ErrDesc();
        if (processed) transaction.commit();
    };
    bool first = false, second = false;
    std::string firstError, secondError;
    std::thread a([&] { run(first, firstError); });
    std::thread b([&] { run(second, secondError); });
    a.join();
    b.join();
    // Which user wins is left open, since nothing orders the threads; exactly one of the two must
    // succeed.
    EXPECT_NE(first, second) << firstError << " / " << secondError;
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 2);
    // One step from 7 to 8: the user who was refused used up no final number.
    EXPECT_EQ(counter("Document_Next_No"), 8);
}

// Two users each processing a run of vouchers of their own type, whose lines cross the same two
// accounts in opposite orders: every voucher is processed, none refused for a deadlock.
TEST_P(VoucherProcessing, CrossingVouchersOfTwoUsersAreAllProcessed) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite has one writer at a time";
    constexpr int kEach = 20;
    std::vector<std::string> journals, bankVouchers;
    for (int i = 0; i < kEach; ++i) {
        // Journals name the expense account first and cash second, the bank vouchers below the
        // reverse. If each transaction locked the accounts in the order of its lines, each could
        // hold the account the other waits for.
        journals.push_back(created({{"General", kExpense, "10"}, {"General", kCash, "0", "10"}}));
        auto g = grid({{"General", kCash, "10"}, {"General", kExpense, "0", "10"}});
        Db::Transaction transaction(db());
        Voucher v = voucher(g.get());
        // created() uses JVR throughout, so these are saved by hand. With a prefix of their own
        // they do not draw from the same number counter, which could make the users wait for each
        // other before they reach the accounts.
        v.DocumentPrefix = "BKV";
        ASSERT_TRUE(v.Create_Voucher()) << v.ErrDesc();
        transaction.commit();
        bankVouchers.push_back(v.VoucherNo);
    }
    std::vector<std::string> refusals;
    std::mutex refusalsLock;
    // One connection per user and one transaction per voucher, so locks are released between
    // vouchers and the two runs can interleave many times.
    const auto user = [&](const std::vector<std::string>& numbers) {
        auto own = connect();
        for (const std::string& number : numbers) {
            Db::Transaction transaction(*own);
            Voucher v;
            v.AdoConnectionObject = own.get();
            v.ADOConnectionString = connectionString();
            v.VoucherNo = number;
            v.LastUpdate = kSaved;
            if (v.Process_Voucher(number)) {
                transaction.commit();
            } else {
                // Both threads append to the same vector, so the push needs the lock.
                const std::lock_guard<std::mutex> hold(refusalsLock);
                refusals.push_back(number + ": " + v.ErrDesc());
            }
        }
    };
    std::thread a([&] { user(journals); });
    std::thread b([&] { user(bankVouchers); });
    a.join();
    b.join();
    // Compared with an empty list rather than by size, so that a failure prints each number with
    // its error.
    EXPECT_EQ(refusals, std::vector<std::string>{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE process_Flag = 1"), 2 * kEach);
    // Twenty credits of 10 and twenty debits of 10 cancel out. An update lost between the two
    // users would leave a remainder.
    EXPECT_EQ(balance(kCash), 0);
}

// A closed year's books are carried forward: nothing dated in it is processed any more.
TEST_P(VoucherProcessing, NothingIsProcessedIntoAClosedYear) {
    // Saved before the year is entered, since the save itself refuses a date in a closed year.
    const std::string number = created({{"General", kBank, "0", "100"}, {"General", kExpense, "100"}});
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                 " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                 {Text::DateTime::fromDate(2025, 6, 1), Text::DateTime::fromDate(2026, 5, 31)});
    Voucher refused = process(number);
    EXPECT_EQ(refused.ErrDesc(), "The financial year of 03/05/2026 is closed.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
    // The closed year now ends on 2 May, one day before the voucher's date of 3 May, so the
    // refusal changes from a closed year to no open year.
    db().execute("UPDATE Financial_Year SET Fin_Yr_End_Date = ?", {Text::DateTime::fromDate(2026, 5, 2)});
    // The year end opens the next year; a date in no open year is refused as well.
    Voucher outside = process(number);
    EXPECT_EQ(outside.ErrDesc(), "The date 03/05/2026 lies in no open financial year.");
    // The open year starts on the voucher's own date, which shows that the first day counts as
    // inside it.
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date)"
                 " VALUES ('DC', 'HO', ?, ?)",
                 {Text::DateTime::fromDate(2026, 5, 3), Text::DateTime::fromDate(2027, 5, 2)});
    Voucher processed = process(number);
    EXPECT_TRUE(processed.ProcessedFlag) << processed.ErrDesc();
}

AMB_DATABASE_TEST_SUITE(VoucherProcessing);

}  // namespace
}  // namespace VoucherTesting
