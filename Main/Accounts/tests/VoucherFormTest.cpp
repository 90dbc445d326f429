// The journal voucher window on both engines, driven through its widgets: a voucher typed, saved,
// saved again, processed and posted; the checks and edit rules of its lines; a typed final
// number; a refused processing; the hand-over to an open bank reconciliation; the number lookup,
// the ledger's drill-down and printing. Ledger invariants are checked after every test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <map>
#include <memory>

#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Accounts/SourceDocuments.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Accounts/tests/JournalFormFixture.h"
#include "Main/Testing/SetupElsewhere.h"
#include "Main/Accounts/frmGLPostings.h"
#include "Main/Accounts/frmVouchers.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/BankReconciliation.h"
#include "Main/Toolkit/GridView.h"

namespace {

using namespace JournalTesting;
using ProgramTesting::Information;
using VoucherTesting::kBank;
using VoucherTesting::kExpense;

// The reconciliation worksheet as the voucher window sees it: what it was handed, and the open
// bank lines of each document it reads back.
class StandInReconciliation : public Toolkit::BankReconciliationSink {
public:
    // One open Bank_Ledger row as read back; the id tells apart two lines of the same document
    // that could carry equal amounts.
    struct BankLine {
        int64_t id;
        double debit, credit;
    };
    // Registers its own address, so the object must stay alive and in place while windows process
    // vouchers; the destructor takes the same address back. The connection is kept by reference
    // and must outlive it too.
    StandInReconciliation(Db::Connection& db, std::string account) : db_(db), account_(std::move(account)) {
        Toolkit::RegisterBankReconciliation(this);
    }
    ~StandInReconciliation() override { Toolkit::UnregisterBankReconciliation(this); }

    QString bankAccountNo() const override { return QString::fromStdString(account_); }
    bool processed() const override { return done; }
    // Reads the ledger at the moment of the call, so a hand-over made before the bank rows were
    // written would add the number to handed but nothing to lines. Ordering by BL_ID gives the
    // tests a fixed sequence to index.
    void AddDocumentLines(const QString& documentNo) override {
        handed.push_back(documentNo.toStdString());
        for (Db::Recordset rs = db_.query("SELECT BL_ID, BL_Debit_Amount, BL_Credit_Amount FROM Bank_Ledger WHERE"
                                          " Document_No = ? AND Account_No = ? ORDER BY BL_ID",
                                          {documentNo.toStdString(), account_});
             !rs.eof(); rs.moveNext())
            lines.push_back({rs["BL_ID"].toInt64(), rs["BL_Debit_Amount"].toDouble(), rs["BL_Credit_Amount"].toDouble()});
    }

    // Switched by a test in mid-run to play a worksheet that has been finished while it is still
    // registered.
    bool done = false;
    // Gets one entry per call, even when the document has no line on the account, so its size
    // counts hand-overs and not bank lines.
    std::vector<std::string> handed;
    std::vector<BankLine> lines;

private:
    Db::Connection& db_;
    std::string account_;
};

class VoucherFormTest : public JournalTesting::JournalFormTest {
protected:
    // Each call makes a separate window with its own driver, which lets a test hold two copies on
    // the same voucher and play them against each other.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmVouchers"); }
    // Gives access to members that no widget reaches, such as DisplayVoucher. The cast to a
    // reference throws std::bad_cast if the driver holds another form, so a mix-up fails at once.
    static Accounts::frmVouchers& vouchers(Testing::FormDriver& form) {
        return dynamic_cast<Accounts::frmVouchers&>(form.form());
    }
    static std::string number(Testing::FormDriver& form) { return form.text("txtVoucherNo"); }

    // Expense debited, bank credited.
    static void typeRent(Testing::FormDriver& form, const std::string& amount = "100") {
        // The fields are kind, account code, debit, credit and description. Both lines carry the
        // same amount on opposite sides, so the voucher balances at whatever figure is passed.
        typeLine(form, 1, {"General", "51101", amount, "", "May rent"});
        typeLine(form, 2, {"General", "11102", "", amount, "Rent paid"});
    }

    int64_t rows(const std::string& sql, const Db::Params& params = {}) { return count(sql, params); }
};

// Follows one voucher through its whole life. The order matters: each step checks the state left
// by the one before, and the numbers expected (TMP41, then 7) assume that no other voucher was
// stored first.
TEST_P(VoucherFormTest, AVoucherIsSavedUpdatedProcessedAndPostedWithItsBankLine) {
    auto form = open();
    EXPECT_EQ(form->text("cboVoucher"), "Bank Voucher");  // the first type by name
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_TRUE(form->enabled("Save"));
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_TRUE(form->enabled("Print"));
    // The type decides the document prefix, and the prefix goes into the full number: DC, HO, JVR
    // and the identity TMP41 make DCHOJVRTMP41.
    form->choose("cboVoucher", "Journal Voucher");
    EXPECT_EQ(form->text("cboDocPrefix"), "JVR");
    typeRent(*form);
    // Only the code 51101 was typed; the name and the full account number are filled in by the
    // window's own account lookup.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Name), "Bank Charges");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::AccountNo), kExpense);
    EXPECT_EQ(cell(*form, 2, VoucherGrid::AccountNo), kBank);
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Debit), "100.00");
    EXPECT_EQ(label(*form, "lblFCDebit"), "100.00");
    // The balance is debit less credit: 100 - 100 = 0.
    EXPECT_EQ(label(*form, "lblBalance"), "0.00");
    form->type("txtComments", "May accruals");

    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    // A save gives a temporary identity. The final number is drawn only on processing, so a
    // voucher that is never processed uses up none.
    EXPECT_EQ(form->text("txtVoucherIdentity"), "TMP41");
    EXPECT_EQ(number(*form), "DCHOJVRTMP41");
    EXPECT_FALSE(form->find<QWidget>("cboVoucher").isEnabled());  // a saved voucher keeps its type
    // The second save must find the stored voucher again: same number, status Updated, and still a
    // single master row.
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    EXPECT_EQ(number(*form), "DCHOJVRTMP41");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 1);

    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    // Processing replaces the temporary identity in place, so DCHOJVRTMP41 becomes DCHOJVR7 in
    // both number boxes.
    EXPECT_EQ(number(*form), "DCHOJVR7");
    EXPECT_EQ(form->text("txtVoucherIdentity"), "7");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_TRUE(form->enabled("Print"));
    for (const char* locked : {"DTPVoucherDate", "txtComments", "cboVoucher"})
        EXPECT_FALSE(form->find<QWidget>(locked).isEnabled()) << locked;
    // The typing goes through the grid like a user's and must bounce off; the old text in the cell
    // is the proof.
    form->typeCell("Flex", 1, VoucherGrid::Description, "changed");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Description), "May rent");  // the lines are locked too

    // Each voucher line makes one general ledger row, but only the line on the bank account makes
    // a bank ledger row as well.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = 'DCHOJVR7'"), 2);
    const Db::Recordset bank = db().query("SELECT * FROM Bank_Ledger WHERE Document_No = 'DCHOJVR7'");
    ASSERT_EQ(bank.recordCount(), 1u);
    EXPECT_DOUBLE_EQ(bank["BL_Credit_Amount"].toDouble(), 100);
    // The text comes from the bank line itself, behind a fixed lead-in; neither the expense line's
    // description nor the voucher's comments are used.
    EXPECT_EQ(bank["BL_Description"].toString(), "Voucher : Rent paid");
    EXPECT_DOUBLE_EQ(balance(kExpense), 100);
}

// A company that prices without decimals keeps its amounts to the cent: the voucher shows the
// amount digits while typing and once saved.
TEST_P(VoucherFormTest, AmountsShowTheAmountDigitsWhileTypedAndOnceSaved) {
    auto& g = Toolkit::Program().Globals;
    // The two settings are made to differ so that a column formatted with the wrong one shows: 122
    // at pricing digits reads 122, at amount digits 122.00. They are set before the window opens.
    g.PricingDigits = 0;
    g.AmountDigits = 2;
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeRent(*form, "122");
    // The same checks run twice, first on the figures as typed and then after Save, since saving
    // may write the cells and totals anew.
    for (const char* step : {"typed", "Save"}) {
        SCOPED_TRACE(step);
        if (std::string(step) == "Save") form->trigger("Save");
        EXPECT_EQ(cell(*form, 1, VoucherGrid::FCDebit), "122.00");
        EXPECT_EQ(cell(*form, 1, VoucherGrid::Debit), "122.00");
        EXPECT_EQ(label(*form, "lblFCDebit"), "122.00");
        EXPECT_EQ(label(*form, "lblBalance"), "0.00");
    }
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
}

// Two copies on one saved voucher: the later update would replace the other's lines, so it is
// refused with the cards' text; its typing stays.
TEST_P(VoucherFormTest, AnUpdateOverAnotherCopysSaveIsRefusedAndKeepsTheTyping) {
    auto first = open();
    first->choose("cboVoucher", "Journal Voucher");
    typeRent(*first);
    first->trigger("Save");
    auto second = open();
    // The second window loads the voucher as first saved, so both now hold the same stored state
    // and whichever updates first makes the other stale.
    vouchers(*second).DisplayVoucher(number(*first));
    second->typeCell("Flex", 1, VoucherGrid::Description, "June rent");
    second->trigger("Save");
    EXPECT_EQ(label(*second, "lblStatus"), "Updated");

    first->typeCell("Flex", 2, VoucherGrid::Description, "Rent paid by cheque");
    // Expected prompts are queued before the click that raises them, because the answer is needed
    // while the click is still being handled.
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Save");
    // Checked here so that a save that went through silently fails at this point and not only in
    // the row counts below.
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*first, 2, VoucherGrid::Description), "Rent paid by cheque");
    // June rent and Rent paid are the two lines of the second window's save. Finding each exactly
    // once shows that the refused save neither replaced nor added a line; its own text, Rent paid
    // by cheque, would not match either query.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Detail WHERE Voucher_Description = 'June rent'"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Detail WHERE Voucher_Description = 'Rent paid'"), 1);
}

TEST_P(VoucherFormTest, TheLinesAreCheckedBeforeSavingAndNothingIsStoredOnARefusal) {
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeLine(*form, 1, {"General", "51101", "100", "", ""});
    typeLine(*form, 2, {"General", "11102", "", "90", ""});
    // Debit 100 against credit 90: both lines are complete, so the totals are the only ground for
    // refusal.
    prompter().expectMessage(Refusal("Debit amount should be equal to Credit amount"), Prompt::Answer::OK);
    form->trigger("Save");

    // A code that is not a number keeps its text and loses its account: the line is incomplete.
    prompter().expectMessage(Refusal("Invalid Account Number"), Prompt::Answer::OK);
    // This refusal comes while the cell is edited, not at Save, so its answer has to be queued
    // before the typing.
    form->typeCell("Flex", 2, VoucherGrid::Code, "12a");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Code), "12a");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Name), "");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::AccountNo), "");
    // Raises the credit from 90 to 100 so that the totals agree and the missing account is the
    // only thing left to refuse.
    form->typeCell("Flex", 2, VoucherGrid::FCCredit, "100");
    prompter().expectMessage(Refusal("Invalid Voucher entry"), Prompt::Answer::OK);
    form->trigger("Save");
    // The cursor is put on the offending line, here the second.
    EXPECT_EQ(flex(*form).grid().currentRow(), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 0);
    // The status stays empty because no save has succeeded yet; Saved or Updated here would tell
    // the user something untrue.
    EXPECT_EQ(label(*form, "lblStatus"), "");

    // An amount without a kind is a line too.
    form->typeCell("Flex", 2, VoucherGrid::Code, "11102");
    form->typeCell("Flex", 3, VoucherGrid::FCDebit, "5");
    prompter().expectMessage(Refusal("Invalid Voucher entry"), Prompt::Answer::OK);
    form->trigger("Save");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 0);

    // The voucher types come from these rows. A window opened after the delete has no type to
    // offer, and saving is refused for that before its empty lines matter.
    db().execute("DELETE FROM Document_Prefix WHERE Document_Type = 'Voucher'");
    auto empty = open();
    prompter().expectMessage(Refusal("Invalid Voucher Name"), Prompt::Answer::OK);
    empty->trigger("Save");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 0);
}

// An account typed on a line without a type takes the type General and its name; the rows the
// window shows stay, and the next line takes every key.
TEST_P(VoucherFormTest, AnAccountTypedWithoutATypeIsAGeneralLineAndTheRowsStay) {
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    Toolkit::GridView& view = flex(*form);
    // Row count and visible rows are taken before any typing, as the baseline for the comparison
    // below.
    const int lines = view.grid().rows();
    // Viewport height over row height, in whole numbers, is how many rows fit. It changes if a row
    // grows or the grid shrinks, which the row count alone would not show.
    const int shown = view.viewport()->height() / view.rowHeight(1);
    form->typeCell("Flex", 1, VoucherGrid::Code, "51101");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Kind), "General");
    EXPECT_NE(cell(*form, 1, VoucherGrid::Name), "");
    EXPECT_NE(cell(*form, 1, VoucherGrid::AccountNo), "");
    form->typeCell("Flex", 1, VoucherGrid::FCDebit, "100");
    EXPECT_EQ(view.grid().rows(), lines);
    EXPECT_EQ(view.viewport()->height() / view.rowHeight(1), shown);
    form->typeCell("Flex", 2, VoucherGrid::Code, "11102");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Code), "11102");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Kind), "General");
    form->typeCell("Flex", 2, VoucherGrid::FCCredit, "100");
    // The save proves that the filled-in type counts as a real one: the line check refuses rows
    // without a kind.
    form->trigger("Save");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 1);
}

TEST_P(VoucherFormTest, AmountsAreMirroredOnOneSideOfALineFromTheTopAndTotalled) {
    auto form = open();
    chooseKind(*form, 1, "General");
    // A letter is refused as it is typed; the figures around it stay.
    prompter().expectMessage(ProgramTesting::Information(Toolkit::RefusedLetter("o")), Prompt::Answer::OK);
    // The keys are 1, o, 0, 0. Only the letter is dropped, so the cell ends at 100 and not at 1 or
    // empty.
    form->typeCell("Flex", 1, VoucherGrid::FCDebit, "1o00");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::FCDebit), "100.00");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Debit), "100.00");
    // The other side of a line with an amount is closed.
    form->typeCell("Flex", 1, VoucherGrid::FCCredit, "50");
    // The refused 50 leaves a formatted zero behind, and the debit of the line stays as it was.
    // The second line tries the same the other way round.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::FCCredit), "0.00");
    chooseKind(*form, 2, "General");
    form->typeCell("Flex", 2, VoucherGrid::FCCredit, "40.5");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Credit), "40.50");
    form->typeCell("Flex", 2, VoucherGrid::FCDebit, "50");
    EXPECT_EQ(cell(*form, 2, VoucherGrid::FCDebit), "0.00");
    EXPECT_EQ(label(*form, "lblFCDebit"), "100.00");
    EXPECT_EQ(label(*form, "lblFCCredit"), "40.50");
    // 100 - 40.50 = 59.50. An unbalanced voucher may be typed freely; the difference stops it only
    // at Save.
    EXPECT_EQ(label(*form, "lblBalance"), "59.50");
    // These two totals are shown without padding decimals, unlike the lblFC pair, so 40.5 is
    // expected here and 40.50 above.
    EXPECT_EQ(label(*form, "lblDebit"), "100");
    EXPECT_EQ(label(*form, "lblCredit"), "40.5");
    // Nothing is typed below an empty line: the cursor goes up to it.
    EXPECT_FALSE(edits(*form, 5, VoucherGrid::Description));
    // The cursor moves to the row directly above the refused one, although row 3 is empty as well.
    EXPECT_EQ(flex(*form).grid().currentRow(), 4);

    // Delete asks; the grid keeps its rows; the totals follow.
    const int before = flex(*form).grid().rows();
    form->typeCell("Flex", 1, VoucherGrid::Description, "first");
    prompter().expectMessage({"Do you want to Delete this Account ? ", "Ambrel", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question, Prompt::DefaultButton::Second},
                             Prompt::Answer::Yes);
    int key = Qt::Key_Delete;
    flex(*form).KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(flex(*form).grid().rows(), before);
    // The former second line has moved up with its credit of 40.50. The debit total drops from 100
    // to 0 because the only debit went with the deleted line.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::FCCredit), "40.50");
    EXPECT_EQ(label(*form, "lblFCDebit"), "0.00");
}

TEST_P(VoucherFormTest, ClosingAChangedVoucherAsksWithCancelAndAFailedSaveKeepsItOpen) {
    const Prompt::Message question = ProgramTesting::SaveQuestion("Voucher");
    // Comes before the first window is opened; the cases below depend on the close question being
    // asked.
    askSaveQuestion();
    auto untouched = open();
    // No prompt is queued, so a window without changes has to close without asking.
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto form = open();
    typeLine(*form, 1, {"General", "51101", "100", "", ""});
    // Two prompts in a row: Yes starts the save, the save refuses the unbalanced 100, and the
    // close must then be called off or the typing would be lost.
    prompter().expectMessage(question, Prompt::Answer::Yes);
    prompter().expectMessage(Refusal("Debit amount should be equal to Credit amount"), Prompt::Answer::OK);
    form->form().close();
    EXPECT_TRUE(form->isOpen());
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    form->form().close();
    EXPECT_TRUE(form->isOpen());
    // No closes the window and drops the typing, so the table is still empty below.
    prompter().expectMessage(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 0);

    auto processed = open();
    typeRent(*processed);
    // Process is used straight on a voucher that was never saved; it stores the voucher on the
    // way.
    processed->trigger("Process");
    ASSERT_EQ(label(*processed, "lblStatus"), "Processed");
    processed->form().close();  // a processed voucher never asks
    EXPECT_FALSE(processed->isOpen());
}

TEST_P(VoucherFormTest, AReferenceIsUniqueOverAllVouchersAndKeptOnASecondSave) {
    auto form = open();
    typeRent(*form);
    form->type("txtRefNo", "R-17");
    form->trigger("Save");
    // The voucher's own row already holds R-17 by now, so the uniqueness check has to leave out
    // the voucher being saved.
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");

    auto other = open();
    typeRent(*other);
    other->type("txtRefNo", "R-17");
    // The second voucher is otherwise valid, and a refused reference must keep it from being
    // stored at all: the count stays at 1.
    prompter().expectMessage(Information("Reference No. already exists.."), Prompt::Answer::OK);
    other->trigger("Save");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 1);
}

TEST_P(VoucherFormTest, ATypedNumberIsAWholeFreeNumberAndARefusedProcessingLeavesTheVoucherSaved) {
    // With the manual flag set, processing asks for the number. BKV is the prefix of Bank Voucher,
    // the type a new window opens on, so no type has to be chosen.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'BKV'");
    // Occupies number 12, to be typed later as a valid number that is already taken.
    db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, process_Flag, Cancel_Flag) VALUES ('DCHOBKV12', 12, 'DC', 'HO', 'BKV', 1, 0)");
    auto form = open();
    ASSERT_EQ(form->text("cboVoucher"), "Bank Voucher");
    typeRent(*form);
    const Prompt::Input question{"Please Enter  Voucher No", "Ambrel", "0"};
    // Empty, zero, letters and a fraction: each must be refused with the same text, and the
    // voucher must stay ready for another attempt.
    const Prompt::InputAnswer refused[] = {{"", true}, {"", false}, {"0", false}, {"abc", false}, {"1.5", false}};
    for (const Prompt::InputAnswer& answer : refused) {
        SCOPED_TRACE(answer.text);
        prompter().expectInput(question, answer);
        prompter().expectMessage(Information("Please Enter Valid Numeric Voucher No "), Prompt::Answer::OK);
        form->trigger("Process");
        // The identity already starts with TMP, so the voucher was saved before the number was
        // asked for, and the refusals leave it under its temporary number.
        EXPECT_EQ(form->text("txtVoucherIdentity").substr(0, 3), "TMP");
    }
    prompter().expectInput(question, {"12", false});
    prompter().expectMessage(Information("Voucher No Already Exists "), Prompt::Answer::OK);
    form->trigger("Process");
    // A free whole number is accepted as it stands: 15 gives DCHOBKV15.
    prompter().expectInput(question, {"15", false});
    form->trigger("Process");
    EXPECT_EQ(number(*form), "DCHOBKV15");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");

    // A customer line without the branch's control accounts: the library refuses.
    db().execute("DELETE FROM Default_Account_Preferences");
    ProgramTesting::WorkUnderBooksSetup();
    // Puts a foreign mark on the prefix row, so that finding lockedby empty after the refused
    // processing means it was really cleared and not merely never set.
    db().execute("UPDATE Document_Prefix SET lockedby = 'someone' WHERE Document_Prefix = 'JVR'");
    auto refused2 = open();
    refused2->choose("cboVoucher", "Journal Voucher");
    typeLine(*refused2, 1, {"Customer", "C001", "100", "", ""});
    typeLine(*refused2, 2, {"General", "11102", "", "100", ""});
    // The party kind comes from the Customer line and stays when a General line follows; it
    // decides which of the two adjustment frames is shown.
    EXPECT_EQ(vouchers(*refused2).PartyKind, "Customer");
    EXPECT_FALSE(refused2->find<QWidget>("fraCustAdjustment").isHidden());
    EXPECT_TRUE(refused2->find<QWidget>("fraVendorAdjustment").isHidden());
    prompter().expectMessage(Information("Invalid Company and Branch Code"), Prompt::Answer::OK);
    refused2->trigger("Process");
    // The voucher was never saved by hand, yet after the refusal it is stored under its temporary
    // number with Process still open, so the user can try again.
    EXPECT_EQ(label(*refused2, "lblStatus"), "Updated");
    EXPECT_EQ(number(*refused2), "DCHOJVRTMP41");
    EXPECT_EQ(db().scalar("SELECT lockedby FROM Document_Prefix WHERE Document_Prefix = 'JVR'").toString(), "");
    // The pattern covers temporary and final numbers alike, so ledger rows left behind under
    // either would be found.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM General_Ledger WHERE Document_No LIKE 'DCHOJVR%'"), 0);
    EXPECT_TRUE(refused2->enabled("Process"));
}

TEST_P(VoucherFormTest, AProcessedVoucherOnTheReconciledAccountHandsItsBankLinesOverOnce) {
    StandInReconciliation worksheet(db(), kBank);
    // The flag is read while the worksheet is registered; the vouchers below are processed in that
    // state.
    EXPECT_TRUE(Toolkit::Program().Globals.BankReconcilFlag);
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    // Two lines on the same bank account, one on each side, and an expense line that balances
    // them: 500 = 200 + 300.
    typeLine(*form, 1, {"General", "11102", "500", "", "Deposit"});
    typeLine(*form, 2, {"General", "11102", "", "200", "Charges"});
    typeLine(*form, 3, {"General", "51101", "", "300", ""});
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(worksheet.handed, std::vector<std::string>{"DCHOJVR7"});
    // The expense line must not be handed over, which leaves the 500 debit and the 200 credit in
    // ledger order.
    ASSERT_EQ(worksheet.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(worksheet.lines[0].debit, 500);
    EXPECT_DOUBLE_EQ(worksheet.lines[0].credit, 0);
    EXPECT_DOUBLE_EQ(worksheet.lines[1].debit, 0);
    EXPECT_DOUBLE_EQ(worksheet.lines[1].credit, 200);
    EXPECT_NE(worksheet.lines[0].id, worksheet.lines[1].id);

    // A processed worksheet takes nothing more; nor does one on another account.
    worksheet.done = true;
    auto second = open();
    second->choose("cboVoucher", "Journal Voucher");
    typeLine(*second, 1, {"General", "11102", "10", "", ""});
    typeLine(*second, 2, {"General", "51101", "", "10", ""});
    second->trigger("Process");
    // The second voucher does have a line on the reconciled account, so only the worksheet's
    // processed state can have kept it out.
    EXPECT_EQ(worksheet.handed.size(), 1u);

    // The worksheet's Adjust starts a voucher on its account.
    auto adjusting = open();
    vouchers(*adjusting).StartBankAdjustment(QDate(2026, 5, 31), "11102", "Cash At Bank", QString::fromStdString(kBank));
    EXPECT_EQ(adjusting->find<QDateEdit>("DTPVoucherDate").date(), QDate(2026, 5, 31));
    EXPECT_EQ(cell(*adjusting, 1, VoucherGrid::Kind), "General");
    EXPECT_EQ(cell(*adjusting, 1, VoucherGrid::Code), "11102");
    EXPECT_EQ(cell(*adjusting, 1, VoucherGrid::Name), "Cash At Bank");
    EXPECT_EQ(cell(*adjusting, 1, VoucherGrid::AccountNo), kBank);
}

TEST_P(VoucherFormTest, TheLookupListsTheBranchsVouchersAndTheLedgerOpensOne) {
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeRent(*form, "70");
    form->type("txtRefNo", "R-9");
    // Leaves one processed voucher, number 7, while the next one is only saved. The temporary
    // identity TMP41 was used up on the way, hence TMP42 for the second.
    form->trigger("Process");
    form->trigger("New");
    typeRent(*form, "30");
    form->trigger("Save");
    ASSERT_EQ(form->text("txtVoucherIdentity"), "TMP42");

    // The lookup opens on the processed vouchers, and counts them.
    auto shown = open();
    std::string saved, processed, count;
    // The click further down does not return until the lookup is closed, so the dialog can only be
    // inspected from inside its event loop. The zero timer runs there; it is queued ahead of the
    // answer so that the lookup is still open.
    QTimer::singleShot(0, [&] {
        saved = Toolkit::Program().Globals.LookupSql1;
        processed = Toolkit::Program().Globals.LookupSql2;
        if (QWidget* lookup = QApplication::activeModalWidget())
            count = lookup->findChild<QLabel*>("lblRecordCount")->text().toStdString();
    });
    // Picks the processed voucher by its identity, not by its full number.
    MastersTesting::AnswerNextLookup("7");
    shown->find<QAbstractButton>("ImgVoucherNo").click();
    EXPECT_EQ(shown->text("txtVoucherNo"), "DCHOJVR7");
    EXPECT_EQ(shown->text("txtRefNo"), "R-9");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_EQ(label(*shown, "lblFCDebit"), "70.00");
    EXPECT_FALSE(shown->enabled("Save"));
    // Filling the widgets from the database must not count as editing, or closing the window would
    // ask to save.
    EXPECT_FALSE(vouchers(*shown).isChanged());
    // Runs the two captured queries: the first lists only the saved voucher, the second only the
    // processed one.
    EXPECT_EQ(firstColumn(saved), std::vector<std::string>{"TMP42"});
    EXPECT_EQ(firstColumn(processed), std::vector<std::string>{"7"});
    EXPECT_EQ(count, "No of Vouchers :1");

    // The ledger's drill-down opens the processed voucher, locked.
    Testing::FormDriver postings("frmGLPostings");
    auto& ledger = static_cast<Accounts::frmGLPostings&>(postings.form());
    ledger.ShowDocument("DCHOJVR7", "Journal Voucher");
    // The voucher window opens as a child of the ledger window, which is why it can be found there
    // by its object name.
    postings.find<Toolkit::GridView>("Flex").DblClick();
    auto* opened = postings.form().findChild<Accounts::frmVouchers*>("frmVouchers");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->findChild<QLineEdit*>("txtVoucherNo")->text().toStdString(), "DCHOJVR7");
    EXPECT_TRUE(opened->IsProcessed);
    EXPECT_FALSE(opened->action(Toolkit::FormAction::Save)->isEnabled());
    // An unknown number changes nothing.
    vouchers(*shown).DisplayVoucher("DCHOJVR99");
    // The window keeps the voucher it had and is not emptied by the failed load.
    EXPECT_EQ(shown->text("txtVoucherNo"), "DCHOJVR7");
}

TEST_P(VoucherFormTest, ASecondWindowCannotProcessOrRewriteAVoucherProcessedMeanwhile) {
    auto first = open();
    first->choose("cboVoucher", "Journal Voucher");
    typeRent(*first);
    first->trigger("Save");
    auto second = open();
    // Loaded while the voucher is still temporary; the processing in the first window then makes
    // this copy stale.
    vouchers(*second).DisplayVoucher("DCHOJVRTMP41");
    first->trigger("Process");
    ASSERT_EQ(number(*first), "DCHOJVR7");
    prompter().expectMessage({"The document TMP41 was processed by another user as 7. Show it?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                             Prompt::Answer::No);
    // The answer No leaves the window on its old number and must not process the voucher a second
    // time.
    second->trigger("Process");
    EXPECT_EQ(number(*second), "DCHOJVRTMP41");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 1);
    // Two rows for the two lines of the one processing; a second posting would make four.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM General_Ledger"), 2);
}

// A voucher or memo saved in one window and processed in another, then saved again in the first:
// refused, with the processed document offered and shown.
TEST_P(VoucherFormTest, ADocumentProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    const auto memo = [](const std::string& name, const std::string& party, const std::string& code, int column) {
        // The returned function outlives this call, so it captures by value: the strings are
        // copied and do not refer to arguments that are gone by then.
        return [=](Testing::FormDriver& form) {
            // Chooses the type only when it differs from the one already shown.
            if (form.text("cboVoucher") != name) form.choose("cboVoucher", name);
            form.choose("cboType", party);
            form.type("txtCode", code);
            form.typeCell("Flex", 1, VoucherGrid::Code, "51101");
            form.typeCell("Flex", 1, column, "80");
        };
    };
    // Each case pairs a window, its number box and its load method with the function that fills
    // it. The credit memo is typed on the debit side and the debit memo on the credit side.
    const std::vector<std::pair<ProgramTesting::ProcessedElsewhere, std::function<void(Testing::FormDriver&)>>> cases{
        {{"frmVouchers", "txtVoucherNo", "DisplayVoucher"},
         [](Testing::FormDriver& form) {
             form.choose("cboVoucher", "Journal Voucher");
             typeRent(form);
         }},
        {{"frmDebitCreditNote", "txtVoucherNo", "DisplayVoucher"},
         memo("Credit Memo", "Customer", "C001", VoucherGrid::FCDebit)},
        {{"frmDebitCreditNote", "txtVoucherNo", "DisplayVoucher"},
         memo("Debit Memo", "Vendor", "V001", VoucherGrid::FCCredit)},
    };
    for (const auto& [form, fill] : cases) ProgramTesting::CheckProcessedElsewhereIsOffered(prompter(), form, fill);
    // One processed document per case, and the same total without the filter: no temporary copy
    // was stored beside them.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master WHERE process_Flag = 1"), 3);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Voucher_Master"), 3);
}

TEST_P(VoucherFormTest, PrintingRefusesWhatIsNotStoredAndRendersTheVoucher) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the job instead of printing it and reports success. It is held by reference, so each
    // accepted run replaces the last one.
    vouchers(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // A new window has no stored voucher, so the request is refused before a report is built.
    prompter().expectMessage(Information("Invalid Voucher No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    form->choose("cboVoucher", "Journal Voucher");
    typeRent(*form);
    form->type("txtComments", "May accruals");
    form->trigger("Process");
    form->action("mnuPreview").trigger();
    EXPECT_NE(printed.reportFile.find("Vouchers.rpt"), std::string::npos);
    EXPECT_EQ(printed.windowTitle, "Vouchers");
    ASSERT_EQ(printed.formulas.size(), 7u);  // no set-up row: the header and slots 4 to 6
    // The job is rendered to text, so the checks cover what reaches the page: type, number, line
    // text, comments, amount and account.
    const std::string text = rendered(printed);
    for (const char* shownText : {"Journal Voucher", "No. 7", "Rent paid", "May accruals", "100.00", kExpense.c_str()})
        EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;
    // The apostrophe has to come through whole; it is the character that would end a quoted text
    // early.
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;

    // Changes only the number shown, without loading a voucher. Printing looks the number up
    // again, so a number that is not stored is refused even though a processed voucher is still in
    // the window.
    form->find<QLineEdit>("txtVoucherNo").setText("DCHOJVR99");
    prompter().expectMessage(Information("Document No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// Another copy of the program changes the set-up while a voucher is typed here: the save is
// refused once and keeps the typing, the totals at the books' digits; processed, the window shows
// the voucher as stored.
TEST_P(VoucherFormTest, AnOpenVoucherFollowsASetUpChangedOnAnotherMachine) {
    ProgramTesting::AddChangeableSetup(db());
    // Three steps for each kind of change: start prepares the books, typed returns the filled
    // window so that it stays open across the change, and refused checks it after the rejected
    // save.
    ProgramTesting::AcrossEverySetupChange(
        db(), prompter(),
        {.start = [this](const ProgramTesting::SetupChange&) { useDollars(); },
         .typed =
             [this](const ProgramTesting::SetupChange&) {
                 auto form = open();
                 form->choose("cboVoucher", "Journal Voucher");
                 typeRent(*form);
                 form->type("txtComments", "May accruals");
                 return form;
             },
         .refused =
             [this](const ProgramTesting::SetupChange& c, Testing::FormDriver& form) {
                 // The expected text follows the digits of the change at hand: 100 at two digits
                 // is 100.00, at none 100.
                 const std::string total = Text::FormatDecimal(100, c.digits);
                 EXPECT_EQ(form.text("txtComments"), "May accruals");
                 EXPECT_EQ(cell(form, 2, VoucherGrid::AccountNo), kBank);
                 EXPECT_EQ(cell(form, 1, VoucherGrid::Debit), total);
                 EXPECT_EQ(label(form, "lblFCDebit"), total);

                 // The refusal comes only once, so processing the same window again must now go
                 // through with no new typing.
                 form.trigger("Process");
                 ASSERT_EQ(label(form, "lblStatus"), "Processed");
                 const double stored =
                     db().scalar("SELECT Voucher_Amount FROM Voucher_Master WHERE Voucher_No = ?", {number(form)})
                         .toDouble();
                 // Both sides are compared as text at the books' digits, so a tiny difference in
                 // the stored floating-point value does not matter.
                 EXPECT_EQ(Text::FormatDecimal(stored, c.digits), total);
                 EXPECT_EQ(label(form, "lblFCDebit"), total);
             }});
}

// The TEST_P bodies above are only patterns until the suite is instantiated with its parameters,
// which happens here.
AMB_DATABASE_TEST_SUITE(VoucherFormTest);

}  // namespace
