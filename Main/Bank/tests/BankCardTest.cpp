// The bank account card on both engines, through its widgets: a new card stored from a new
// database, the checks before a save, display by number, O/B, and the update's guard against
// another user's change.

#include <QLabel>
#include <QToolButton>
#include <QLineEdit>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/Bank.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Database/Invariants/BalancedTest.h"
#include "Main/Bank/tests/BankFormsFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"

namespace {

using BankFormsTesting::WhenModalShown;
using ProgramTesting::Information;
using Testing::FormDriver;

// The leading zeros and the dash survive only as text, so the queries below bind the number as a
// string.
constexpr const char* kCardNumber = "0012-345678";

// Each test drives the card through named widgets, and most then read Bank_List back by SQL, so
// what the screen shows and what was stored are checked separately. Rows seeded by SQL and the
// picker's next answer must be in place before the widget that reads them is used.
class BankCardTest : public BankFormsTesting::BankFormTest<Invariants::BalancedTest> {
protected:
    static std::string label(const FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    static bool boxEnabled(const FormDriver& form, const char* name) { return form.find<QLineEdit>(name).isEnabled(); }

    // Types the card of kCardNumber as the user does, the ledger account from the picker.
    static void typeCard(FormDriver& form, const std::string& number = kCardNumber) {
        // No number check has run yet when the remaining boxes are filled: a test may pass another
        // number here and meet the refusal only at Save.
        form.type("txtBankAccountNo", number);
        form.type("txtBankAccountName", "Main Current");
        form.type("txtBankName", "First Bank");
        // The click runs the account picker stub, which answers with whatever NextPick() holds at
        // that moment. A test that wants another account must set it before calling typeCard.
        form.find<QToolButton>("ImgAccountNo").click();
        // The letters after the digits are part of the case: only the leading number is stored, so
        // "100245abc" is expected back as 100245.
        form.type("txtChequeNo", "100245abc");
    }

    // Counts the number over all branches, so the same number stored for HO and BR gives 2. Use
    // row() to look at one branch's card.
    int64_t rows(const std::string& number = kCardNumber) {
        return this->db().scalar("SELECT COUNT(*) FROM Bank_List WHERE Bank_Account_No = ?", {number}).toInt64();
    }
    Db::Recordset row(const std::string& branch = "HO") {
        return db().query("SELECT * FROM Bank_List WHERE Bank_Account_No = ? AND Branch_Prefix = ?", {kCardNumber, branch});
    }
    // Writes the row by SQL, past the form's own checks. The next cheque number is fixed at 7,
    // which the display and update tests rely on, and the number is always kCardNumber.
    void addBank(const std::string& branch, const Db::Value& accountNo, const std::string& bankName = "Old Bank") {
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', ?, ?, 'Stored', ?,"
                     " 'Cash At Bank', ?, 7)",
                     {branch, kCardNumber, accountNo, bankName});
    }
    // Money taken into the account as a memo posted there does, before any bank names it.
    void postTo(const std::string& accountNo, const std::string& documentNo) {
        AMBAccounts::GeneralLedger gl;
        gl.AdoConnectionObject = &db();
        gl.DocumentNo = documentNo;
        gl.DocumentPrefix = "CM";
        gl.CurrencyCode = "USD";
        gl.CurrencySymbol = "$";
        gl.GLDate = gl.LastUpdate = Text::DateTime::fromDate(2024, 5, 2);
        // Two legs that cancel out: 12.5 on the given account and -12.5 on DCHOIN41101, so debits
        // and credits stay equal.
        for (const auto& [account, amount] : {std::pair{accountNo, 12.5}, std::pair{std::string("DCHOIN41101"), -12.5}}) {
            gl.AccountNo = account;
            // The sign picks the side: 12.5 becomes debit 12.5 and credit 0, -12.5 becomes debit 0
            // and credit 12.5. The chart posting below takes the signed amount instead.
            gl.GLDebitAmount = amount > 0 ? amount : 0;
            gl.GLCreditAmount = amount < 0 ? -amount : 0;
            // A failed ASSERT leaves only this helper, not the test that called it, and it
            // compiles only because the helper returns void.
            ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
            ASSERT_TRUE(gl.COAPosting(account, amount)) << gl.ErrDesc();
        }
    }
};

// The message names the account by its picked name, not its number, so a test passes the same name
// that the picker answers with.
std::string PostedOutsideABank(const std::string& accountName) {
    return "The account " + accountName +
           " already has postings that no bank's ledger holds. Choose an account with no postings for the bank.";
}

// Its earlier lines would never reach the bank's ledger, and the reconciliation would part from the
// ledger without a word.
TEST_P(BankCardTest, AnAccountPostedToBeforeABankNamedItIsRefusedWhereItIsChosenAndAtTheSave) {
    postTo("DCHOAS11101", "CM-1");
    // The name is set along with the numbers because the refusal quotes it.
    BankFormsTesting::NextPick() = {.identity = "11101", .accountNo = "DCHOAS11101", .name = "Cash In Hand"};
    FormDriver form = FormDriver::ForRight(105);
    form.type("txtBankAccountNo", kCardNumber);
    form.type("txtBankAccountName", "Main Current");
    form.type("txtBankName", "First Bank");
    // The expectation is queued before the click, since the message comes up while the click is
    // still running.
    prompter().expectMessage(Information(PostedOutsideABank("Cash In Hand")), Prompt::Answer::OK);
    form.find<QToolButton>("ImgAccountNo").click();
    // A refused pick must leave nothing behind. That is why the save further down stops at the
    // missing ledger account instead of repeating the postings message.
    EXPECT_EQ(form.text("txtBankIdentity"), "");
    EXPECT_EQ(label(form, "lblBankName"), "");
    prompter().expectMessage(Information("Invalid GL Account No"), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(rows(), 0);

    // Picked while it had no postings, posted to by another machine before the save.
    BankFormsTesting::NextPick() = {};
    FormDriver second = FormDriver::ForRight(105);
    typeCard(second);
    EXPECT_EQ(label(second, "lblBankName"), "Cash At Bank");
    // The posting falls between the accepted pick and the save, so only a second check at the save
    // can catch it.
    postTo("DCHOAS11102", "CM-2");
    prompter().expectMessage(Information(PostedOutsideABank("Cash At Bank")), Prompt::Answer::OK);
    second.trigger("Save");
    EXPECT_EQ(rows(), 0);
}

TEST_P(BankCardTest, ANewCardIsStoredOnceWithItsChequeNumberAndNoAddress) {
    FormDriver form = FormDriver::ForRight(105);
    // The opening balance needs a stored card, so Options stays off until the first save succeeds.
    EXPECT_FALSE(form.enabled("Options"));
    typeCard(form);
    EXPECT_EQ(label(form, "lblBankName"), "Cash At Bank");
    EXPECT_EQ(form.text("txtBankIdentity"), "11102");
    form.trigger("Save");

    // ASSERT rather than EXPECT, because the field checks below read this row.
    ASSERT_EQ(rows(), 1);
    const Db::Recordset stored = row();
    EXPECT_EQ(stored["Bank_Account_Name"].toString(), "Main Current");
    EXPECT_EQ(stored["Bank_Name"].toString(), "First Bank");
    EXPECT_EQ(stored["Account_No"].toString(), "DCHOAS11102");
    EXPECT_EQ(stored["Account_Name"].toString(), "Cash At Bank");
    EXPECT_EQ(stored["Next_Check_No"].toInt64(), 100245);
    // An address never typed is stored as NULL, not as an empty string.
    EXPECT_TRUE(stored["Bank_Address"].isNull());
    EXPECT_DOUBLE_EQ(stored["Bank_OB_Amount"].toDouble(), 0);
    EXPECT_EQ(stored["Processed_Flag"].toInt64(), 0);
    EXPECT_EQ(label(form, "lblStatus"), "Updated");
    EXPECT_TRUE(form.enabled("Options"));
    // Once stored, the number identifies the row, so its box is locked and a later save updates
    // that same row.
    EXPECT_FALSE(boxEnabled(form, "txtBankAccountNo"));

    // Saved again it is updated, not doubled; a cheque number without a leading number is 0.
    form.type("txtChequeNo", "x12");
    form.trigger("Save");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row()["Next_Check_No"].toInt64(), 0);
}

// The card's next cheque number keeps its digits: stored, offered to a payment and shown again as
// typed.
TEST_P(BankCardTest, TheNextChequeNumberKeepsTheDigitsTyped) {
    FormDriver form = FormDriver::ForRight(105);
    typeCard(form);
    form.type("txtChequeNo", "000101");
    form.trigger("Save");
    // Compared as text on purpose of the case: as an integer "000101" would read 101 and the lost
    // zeros would go unnoticed.
    EXPECT_EQ(row()["Next_Check_No"].toString(), "000101");
    AMBBank::Bank offered;
    offered.ConnectionString = connectionString();
    // The component finds the bank by its ledger account, not by the card number typed on the
    // form.
    offered.Accountno = "DCHOAS11102";
    ASSERT_TRUE(offered.Get_Bank()) << offered.ErrDesc();
    EXPECT_EQ(offered.NextCheckNo, "000101");

    // A second form has no typed text of its own, so the digits it shows must come from the
    // database.
    FormDriver again = FormDriver::ForRight(105);
    MastersTesting::AnswerNextLookup(kCardNumber);
    again.find<QToolButton>("Image1").click();
    EXPECT_EQ(again.text("txtChequeNo"), "000101");
}

TEST_P(BankCardTest, EachMissingEntryIsToldInOrderAndNothingIsStored) {
    struct Case {
        const char* name;
        const char* number;
        const char* accountName;
        const char* bankName;
        bool ledger;
        const char* message;
    };
    // The rows also fix the order of the checks: those without an account name or a bank name lack
    // the ledger account too, yet the name's message is the one expected.
    const Case cases[] = {
        {"no number", "  ", "Main Current", "First Bank", true, "Invalid Bank Account No"},
        {"no account name", kCardNumber, " ", "First Bank", false, "Invalid Bank Account Name"},
        {"no bank name", kCardNumber, "Main Current", "", false, "Invalid Bank Name"},
        {"no ledger account", kCardNumber, "Main Current", "First Bank", false, "Invalid GL Account No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no entry of the case before can fill the gap under test.
        FormDriver form("frmBankList");
        form.type("txtBankAccountNo", c.number);
        form.type("txtBankAccountName", c.accountName);
        form.type("txtBankName", c.bankName);
        if (c.ledger) form.find<QToolButton>("ImgAccountNo").click();
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form.trigger("Save");
        // Counts the whole table, because the first case has only blanks for a number and could
        // not be found by it.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List").toInt64(), 0);
    }
}

TEST_P(BankCardTest, AWaitingErrorRecordIsShownInsteadOfSaving) {
    FormDriver form("frmBankList");
    typeCard(form);
    // Added after the card is complete, so the save has no other reason to stop. The checks below
    // expect the record to be used up by being shown.
    Toolkit::Program().Errors.Add("Delta Traders", "Head Office", "AMB.Other", "Earlier", "An earlier failure");
    prompter().expectMessage(Information("An earlier failure"), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

TEST_P(BankCardTest, TheNumberBoxRefusesAnApostrophe) {
    FormDriver form("frmBankList");
    form.type("txtBankAccountNo", "O'12");
    // Only the apostrophe is dropped; the characters around it stay.
    EXPECT_EQ(form.text("txtBankAccountNo"), "O12");
}

TEST_P(BankCardTest, EnterShowsAStoredNumberOfTheBranchAndLeavesAnUnknownOneAsTyped) {
    addBank("HO", "DCHOAS11102");
    // Both branches hold the same card number and both accounts end in 11102, so the bank name is
    // what tells whether the right branch was read.
    addBank("BR", "DCBRAS11102", "Branch Bank");
    FormDriver form("frmBankList");
    form.type("txtBankAccountNo", "9999");
    form.pressEnter("txtBankAccountNo");
    EXPECT_EQ(form.text("txtBankAccountNo"), "9999");
    EXPECT_TRUE(boxEnabled(form, "txtBankAccountNo"));
    // An unknown number is no error: no message is expected, the status stays empty and the box
    // stays open for a new card.
    EXPECT_EQ(label(form, "lblStatus"), "");

    form.type("txtBankAccountNo", kCardNumber);
    form.pressEnter("txtBankAccountNo");
    EXPECT_EQ(form.text("txtBankName"), "Old Bank");  // this branch's, not the other's
    EXPECT_EQ(form.text("txtBankIdentity"), "11102");
    EXPECT_EQ(form.text("txtChequeNo"), "7");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    // The action keeps its name "Save" while its caption changes, so code must go on finding it by
    // that name.
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Update");
    EXPECT_FALSE(boxEnabled(form, "txtBankAccountNo"));
}

TEST_P(BankCardTest, TheBankLookupShowsTheChosenCardAndOpensOBOnlyInTheHeadOffice) {
    addBank("HO", "DCHOAS11102");
    for (bool headOffice : {true, false}) {
        SCOPED_TRACE(headOffice);
        // Set before the form is created, so that the form sees the flag from its start.
        Toolkit::Program().Globals.HOBranchFlag = headOffice;
        FormDriver form("frmBankList");
        MastersTesting::AnswerNextLookup(kCardNumber);
        form.find<QToolButton>("Image1").click();
        EXPECT_EQ(form.text("txtBankName"), "Old Bank");
        EXPECT_FALSE(boxEnabled(form, "txtBankAccountNo"));
        EXPECT_EQ(form.enabled("Options"), headOffice);
    }
}

TEST_P(BankCardTest, AnotherBranchsNumberIsAnotherCard) {
    addBank("BR", "DCBRAS11102");
    FormDriver form("frmBankList");
    typeCard(form);
    form.trigger("Save");
    // The number is unique only within a branch: the save adds a second row for HO and leaves BR's
    // row as it was.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(row("BR")["Bank_Name"].toString(), "Old Bank");
}

TEST_P(BankCardTest, OpeningBalanceOfAnUnstoredCardAsksToSaveItFirst) {
    FormDriver form("frmBankList");
    typeCard(form);
    form.trigger("Save");
    // The form still believes its card is stored, so Options stays available and has to look in
    // the table again.
    db().execute("DELETE FROM Bank_List");  // another user removed it meanwhile
    const Prompt::Message question{"You should save this bank first. Do you want to save this bank ?", "Ambrel",
                                   Prompt::Buttons::YesNo, Prompt::Icon::Question, {}};
    prompter().expectMessage(question, Prompt::Answer::No);
    form.trigger("Options");
    EXPECT_EQ(rows(), 0);

    prompter().expectMessage(question, Prompt::Answer::Yes);
    std::string opened;
    // Queued before the trigger, which does not return while the dialog is open. The steps must
    // close the dialog, or the test would hang there.
    WhenModalShown([&](QDialog& dialog) {
        opened = dialog.objectName().toStdString();
        dialog.reject();
    });
    form.trigger("Options");
    EXPECT_EQ(opened, "frmBankBalance");
    EXPECT_EQ(rows(), 1);
}

TEST_P(BankCardTest, OpeningBalanceOfACardWithoutLedgerAccountIsRefused) {
    FormDriver form("frmBankList");
    typeCard(form);
    form.trigger("Save");
    // The form still holds the account picked earlier, so the refusal has to come from the stored
    // row.
    db().execute("UPDATE Bank_List SET Account_No = NULL");
    prompter().expectMessage(Information("Invalid General Ledger account no."), Prompt::Answer::OK);
    form.trigger("Options");
}

TEST_P(BankCardTest, AnUpdateOverAnotherUsersChangeIsRefused) {
    addBank("HO", "DCHOAS11102");
    FormDriver form("frmBankList");
    form.type("txtBankAccountNo", kCardNumber);
    form.pressEnter("txtBankAccountNo");
    // Changed after the form read the row with cheque 7. Saving without the guard could put 7 back
    // and offer a used cheque again.
    db().execute("UPDATE Bank_List SET Next_Check_No = 8");  // a payment issued cheque 7 meanwhile
    form.type("txtBankName", "Renamed Bank");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    form.trigger("Save");
    // Neither half of the save may get through: the bank name stays old and the other user's 8
    // stays.
    EXPECT_EQ(row()["Bank_Name"].toString(), "Old Bank");
    EXPECT_EQ(row()["Next_Check_No"].toInt64(), 8);
}

TEST_P(BankCardTest, TwoCardsSavingOneNewNumberLeaveOneRow) {
    // Both cards are typed before either is saved, so both begin as new. The second save must find
    // the first one's row and update it, leaving one row with the later bank name.
    FormDriver first("frmBankList");
    FormDriver second("frmBankList");
    typeCard(first);
    typeCard(second);
    second.type("txtBankName", "Second Bank");
    first.trigger("Save");
    second.trigger("Save");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row()["Bank_Name"].toString(), "Second Bank");
}

}  // namespace

AMB_DATABASE_TEST_SUITE(BankCardTest);
