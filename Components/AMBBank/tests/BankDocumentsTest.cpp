// The bank reconciliation and the bank opening as documents of the bank library, without a
// window: numbered, saved, processed once, and refused with their texts leaving nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Components/AMBBank/BankOpening.h"
#include "Components/AMBBank/BankReconciliation.h"
#include "Components/AMBBank/MoneySide.h"
#include "Components/AMBBank/tests/BankFixture.h"
#include "Database/Testing/TableSnapshot.h"

namespace {

using namespace BankTesting;

// Drives the two bank documents, reconciliation and opening, through their library calls and
// checks what they leave in the tables. For a reconciliation, addLine posts open bank lines,
// statement gathers their ids into an entry, and save and process pass through run, which gives
// each step a new object and its own transaction; only the document number is carried between
// steps. For an opening, book saves and processes in one transaction. Refusals are checked by
// comparing stored() snapshots taken before and after the attempt.
class BankReconciliationDocumentTest : public BankTest {
protected:
    // An open line on the main bank, posted against the charges account.
    int64_t addLine(const std::string& documentNo, double debit, double credit) {
        // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function
        // that returns a value. The second posting swaps debit and credit, so the document
        // balances.
        std::string error;
        EXPECT_TRUE(AMBBank::PostMoneyLine(line(kBank, documentNo, debit, credit), &db(), error)) << error;
        EXPECT_TRUE(AMBBank::PostMoneyLine(line(kCharges, documentNo, credit, debit), &db(), error)) << error;
        // Takes the highest id as the line just posted, so ids must rise and no other bank line
        // may be posted in between.
        return count("SELECT MAX(BL_ID) FROM Bank_Ledger");
    }

    AMBBank::BankReconciliationEntry statement(double balance, std::vector<int64_t> lines) {
        AMBBank::BankReconciliationEntry e{.companyPrefix = "DC",
                                           .branchPrefix = "HO",
                                           .documentPrefix = "BRC",
                                           .bankAccountNo = kBank,
                                           .bankAccountName = "Main Bank Account",
                                           .date = kDate,
                                           .fromDate = Text::DateTime::fromDate(2026, 5, 1),
                                           .toDate = Text::DateTime::fromDate(2026, 5, 31),
                                           .statementBalance = balance,
                                           .lines = {}};
        // The document number given here, such as BKT7 for id 7, deliberately differs in form from
        // the posted DCHOBKT numbers, so a text naming a DCHOBKT number cannot have taken it from
        // this entry.
        for (const int64_t id : lines)
            e.lines.push_back({.ledgerLine = id, .date = kDate, .documentNo = "BKT" + std::to_string(id)});
        return e;
    }

    // A step on its own transaction, committed when it succeeds; its refusal, or "".
    std::string run(const std::function<bool(AMBBank::BankReconciliation&)>& step, std::string& number) {
        // A refusal returns before the commit, so the step's writes are not kept and the caller's
        // number stays as it was.
        Db::Transaction transaction(db());
        AMBBank::BankReconciliation r;
        r.AdoConnectionObject = &db();
        // An empty number asks for a new document; a filled one addresses the document already
        // stored under it.
        r.Number = number;
        r.LastUpdate = kStamp;
        if (!step(r)) return r.ErrDesc();
        transaction.commit();
        number = r.Number;
        return "";
    }
    std::string save(std::string& number, const AMBBank::BankReconciliationEntry& e) {
        return run([&](AMBBank::BankReconciliation& r) { return r.Save(e); }, number);
    }
    std::string process(std::string& number) {
        return run([](AMBBank::BankReconciliation& r) { return r.Process(); }, number);
    }
    int64_t flagged() { return count("SELECT COUNT(*) FROM Bank_Ledger WHERE BL_Reconcil_Flag = 1"); }
    // Includes Document_Prefix, so a refused step that still drew a number would show as a
    // difference.
    std::string stored() {
        return Testing::TableSnapshot(db(), {"Bank_Reconcil_Master", "Bank_Reconcil_Detail", "Bank_Ledger",
                                             "Document_Prefix"});
    }
};

TEST_P(BankReconciliationDocumentTest, NumberedAtItsFirstSaveItFlagsExactlyItsStoredLinesOnce) {
    const int64_t deposit = addLine("DCHOBKT1", 500, 0);
    const int64_t cheque = addLine("DCHOBKT2", 0, 120);
    const int64_t charge = addLine("DCHOBKT3", 0, 15);
    std::string number;
    // Deposit less charge is 500 - 15 = 485, not the 380 stated, yet the save is accepted. The
    // second save holds deposit and cheque, 500 - 120 = 380, the figure later found in
    // Reconciled_Balance.
    ASSERT_EQ(save(number, statement(380, {deposit, charge})), "");
    EXPECT_EQ(number, "DCHOBRC1001");
    // Saved again before processing: its lines replaced under the same number, no counter drawn.
    ASSERT_EQ(save(number, statement(380, {deposit, cheque})), "");
    EXPECT_EQ(number, "DCHOBRC1001");
    // The first save drew 1001 and left 1002 as the next number; a second draw would have left
    // 1003.
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'BRC'"), 1002);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Reconcil_Detail WHERE Bank_Reconcil_No = ?", {number}), 2);

    ASSERT_EQ(process(number), "");
    // Two checks together: this one finds both stored lines flagged, and the total of 2 below
    // leaves no room for a third.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_Ledger WHERE BL_Reconcil_Flag = 1 AND BL_ID IN (?, ?)",
                    {deposit, cheque}),
              2);
    EXPECT_EQ(flagged(), 2);  // the charge it no longer holds stays open
    const Db::Recordset master = db().query("SELECT * FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = ?", {number});
    EXPECT_EQ(master["Processed_Flag"].toInt64(), 1);
    EXPECT_DOUBLE_EQ(master["Reconciled_Balance"].toDouble(), 380);

    const std::string before = stored();
    const std::string processedText = "Bank Reconciliation DCHOBRC1001 has already been processed.";
    EXPECT_EQ(process(number), processedText);
    // Tries to replace the lines of a processed document; had it got through, the detail rows
    // would differ in the snapshot.
    EXPECT_EQ(save(number, statement(0, {charge})), processedText);
    EXPECT_EQ(stored(), before);
}

TEST_P(BankReconciliationDocumentTest, ALineAnotherReconciliationTookMeanwhileRefusesTheWholeProcessing) {
    const int64_t deposit = addLine("DCHOBKT1", 500, 0);
    const int64_t charge = addLine("DCHOBKT3", 0, 15);
    std::string first, second;
    ASSERT_EQ(save(first, statement(485, {deposit, charge})), "");
    // Both documents may hold the charge while it is open: saving does not reserve a line, and the
    // conflict appears only when the second is processed.
    ASSERT_EQ(save(second, statement(-15, {charge})), "");
    ASSERT_EQ(process(first), "");
    const std::string before = stored();
    EXPECT_EQ(process(second), "The bank line of DCHOBKT3 has already been reconciled.");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(count("SELECT Processed_Flag FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = ?", {second}), 0);
}

class BankOpeningDocumentTest : public BankTest {
protected:
    // Two banks on one ledger account let the tests see that an opening belongs to the account:
    // processing it from one bank marks both.
    void SetUpCase() override {
        BankTest::SetUpCase();
        addBank(kBank, "Main Bank Account", "700-800-900");  // a second bank of the same ledger account
    }
    // The sign carries the side: a negative amount is a credit. The overload without an argument
    // is something else, the opening stored on the ledger account.
    AMBBank::BankOpening opening(double amount) {
        return {.companyPrefix = "DC",
                .branchPrefix = "HO",
                .bankAccountNo = "100-200-300",
                .accountNo = kBank,
                .accountName = "Main Bank Account",
                .yearStart = Text::DateTime::fromDate(2026, 4, 1),
                .amount = amount};
    }
    std::string book(const AMBBank::BankOpening& o, std::string& number) {
        Db::Transaction transaction(db());
        // Saved and processed in one transaction, so a refused processing also takes back the
        // amount just saved on the bank.
        AMBBank::SaveBankOpening(db(), o);
        std::string refusal;
        if (!AMBBank::ProcessBankOpening(db(), o, kStamp, number, refusal)) return refusal;
        transaction.commit();
        return "";
    }
    double opening() {
        return db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kBank}).toDouble();
    }
    std::string stored() {
        return Testing::TableSnapshot(db(), {"Bank_List", "Bank_Ledger", "Chart_Of_Accounts", "Document_Prefix"});
    }
};

TEST_P(BankOpeningDocumentTest, ACreditIsBookedOnceOnTheBankLedgerAndTheAccountsOwnOpening) {
    // Read first because the account may already carry an opening; the booking is measured as a
    // change to it.
    const double own = opening();
    std::string number;
    ASSERT_EQ(book(opening(-1500), number), "");
    EXPECT_EQ(number, "DCHOBOB1001");
    const Db::Recordset line = db().query("SELECT * FROM Bank_Ledger WHERE Document_No = ?", {number});
    ASSERT_EQ(line.recordCount(), 1u);
    // Dated on the first day of the year passed in yearStart, not on the day of booking.
    EXPECT_EQ(line["BL_Date"].toDateTime(), Text::DateTime::fromDate(2026, 4, 1));
    EXPECT_DOUBLE_EQ(line["BL_Credit_Amount"].toDouble(), 1500);
    // The opening line is stored as already reconciled.
    EXPECT_EQ(line["BL_Reconcil_Flag"].toInt64(), 1);
    // Nothing goes to General_Ledger: the ledger side of the opening is the account's own
    // Opening_Balance, lowered by 1500 below.
    EXPECT_EQ(ledgerLines(number), 0);
    EXPECT_DOUBLE_EQ(opening(), own - 1500);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Bank_OB_Amount FROM Bank_List WHERE Bank_Account_No = '100-200-300'")
                         .toDouble(),
                     -1500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bank_List WHERE Account_No = ? AND Processed_Flag = 1", {kBank}), 2);
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'BOB'"), 1002);

    // Booked once: the figure it was booked with stays, from either bank of the account.
    const std::string before = stored();
    // Another amount from the other bank: a save that outlived the refusal would leave 900 in
    // Bank_List and break the comparison.
    AMBBank::BankOpening again = opening(900);
    again.bankAccountNo = "700-800-900";
    EXPECT_EQ(book(again, number), "Bank Opening Balance Already Processed");
    EXPECT_EQ(stored(), before);
}

// The window passes the balance as typed; the books keep it at the company's amount digits,
// rounded once half away from zero (half to even would keep 0.12).
TEST_P(BankOpeningDocumentTest, ATypedBalanceIsKeptAndBookedAtTheAmountDigits) {
    const double own = opening();
    std::string number;
    // 0.125 is exact in binary, so this is a true tie and tests the rounding rule itself. The
    // bank, the bank line and the account must all show 0.13.
    ASSERT_EQ(book(opening(-0.125), number), "");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Bank_OB_Amount FROM Bank_List WHERE Bank_Account_No = '100-200-300'")
                         .toDouble(),
                     -0.13);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT BL_Credit_Amount FROM Bank_Ledger WHERE Document_No = ?", {number}).toDouble(),
                     0.13);
    EXPECT_DOUBLE_EQ(opening(), own - 0.13);
}

TEST_P(BankOpeningDocumentTest, RefusalsBookNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* undo;  // after the case; empty: nothing
        const char* refusal;
    };
    // The order matters, since the cases share one database: the last deletes the banks of the
    // account and has no undo, so a case placed after it would find none. In the second case one
    // processed account, not even the bank's own, is enough to refuse the opening.
    const Case cases[] = {
        {"a day in a closed year",
         [this] {
             // The year runs from 1 April 2026 to 31 March 2027, and the opening's date is its
             // first day, so the boundary day counts as inside.
             db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date,"
                          " Fin_Yr_End_Date, Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                          {Text::DateTime::fromDate(2026, 4, 1), Text::DateTime::fromDate(2027, 3, 31)});
         },
         "DELETE FROM Financial_Year", "The financial year of 01/04/2026 is closed."},
        {"the branch's account openings processed",
         [this] { db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Account_No = ?", {kCharges}); },
         "UPDATE Chart_Of_Accounts SET Processed_Flag = 0", "Bank Opening Balance Already Processed"},
        // Booked without a bank to mark, it could be booked again and again.
        {"a bank no longer stored", [this] { db().execute("DELETE FROM Bank_List WHERE Account_No = ?", {kBank}); }, "",
         "Invalid Bank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Taken after arrange, so the prepared change is part of the expected state and only what
        // book leaves behind can differ.
        const std::string before = stored();
        std::string number;
        EXPECT_EQ(book(opening(250), number), c.refusal);
        EXPECT_EQ(stored(), before);
        // The arranged change lies outside the transaction in book, so the refusal does not take
        // it back.
        if (*c.undo != '\0') db().execute(c.undo);
    }
}

}  // namespace

AMB_DATABASE_TEST_SUITE(BankReconciliationDocumentTest);
AMB_DATABASE_TEST_SUITE(BankOpeningDocumentTest);
