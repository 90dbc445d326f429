// The bank opening-balance dialog on both engines, opened over a stored card: the saved balance
// shown, the booking of a credit, failures that book nothing, and a bank booked only once.

#include <QLabel>

#include <map>

#include "Database/Invariants/BalancedTest.h"
#include "Main/Bank/frmBankBalance.h"
#include "Main/Bank/frmBankList.h"
#include "Main/Bank/tests/BankFormsFixture.h"
#include "Main/Toolkit/FormToolbar.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

constexpr const char* kBankNumber = "0012-345678";
constexpr const char* kBankLedger = "DCHOAS11102";

class BankBalanceTest : public BankFormsTesting::BankFormTest<Invariants::BalancedTest> {
protected:
    void SetUpCase() override {
        BankFormTest::SetUpCase();
        addBank(kBankNumber, 0);
        card_ = std::make_unique<FormDriver>("frmBankList");
        card_->type("txtBankAccountNo", kBankNumber);
        card_->pressEnter("txtBankAccountNo");
    }
    void TearDownCase() override {
        card_.reset();
        BankFormTest::TearDownCase();
    }

    void addBank(const std::string& number, double saved) {
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No, Bank_OB_Amount) VALUES ('DC', 'HO', ?,"
                     " 'Main Current', ?, 'Cash At Bank', 'First Bank', 1, ?)",
                     {number, kBankLedger, saved});
    }

    // The dialog over the card, as its O/B opens it.
    FormDriver dialog() {
        auto& card = static_cast<Bank::frmBankList&>(card_->form());
        return FormDriver(std::make_unique<Bank::frmBankBalance>(card));
    }
    static std::string status(const FormDriver& form) { return form.find<QLabel>("lblStatus").text().toStdString(); }

    double openingBalance(const std::string& account) {
        return number("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account});
    }
    double counter() {
        return number("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND"
                      " Branch_Prefix = 'HO' AND Document_Prefix = 'BOB'");
    }
    int64_t bankLines() { return db().scalar("SELECT COUNT(*) FROM Bank_Ledger").toInt64(); }

    std::unique_ptr<FormDriver> card_;
};

TEST_P(BankBalanceTest, ACreditIsSavedSignedAndBookedOnceOnTheBankAndItsOwnAccount) {
    addBank("0012-999", 0);  // a second card of the same ledger account
    const double head = openingBalance("DCHOAS111");
    const double own = openingBalance(kBankLedger);
    {
        FormDriver form = dialog();
        EXPECT_EQ(status(form), "");
        form.choose("cboType", "Credit");
        form.type("txtAmount", "1,500");  // the comma is no amount key
        EXPECT_EQ(form.text("txtAmount"), "1500");
        form.trigger("Process");
        EXPECT_EQ(status(form), "Processed");
        EXPECT_FALSE(form.enabled("Process"));
    }
    EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List WHERE Bank_Account_No = ?", {kBankNumber}), -1500);
    const Db::Recordset line = db().query("SELECT * FROM Bank_Ledger");
    ASSERT_EQ(line.recordCount(), 1u);
    EXPECT_EQ(line["Document_No"].toString(), "DCHOBOB1001");
    EXPECT_EQ(line["Document_Prefix"].toString(), "BOB");
    EXPECT_EQ(line["Account_No"].toString(), kBankLedger);
    EXPECT_EQ(line["BL_Date"].toDateTime(), Text::DateTime::fromDate(2024, 4, 1));
    EXPECT_EQ(line["BL_Description"].toString(), "Opening Balance");
    EXPECT_EQ(line["BL_Comments"].toString(), "OpeningBalance");
    EXPECT_DOUBLE_EQ(line["BL_Credit_Amount"].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(line["BL_FC_Credit_Amount"].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(line["BL_Debit_Amount"].toDouble(), 0);
    EXPECT_EQ(line["BL_Reconcil_Flag"].toInt64(), 1);  // where the first statement starts
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt64(), 0);
    EXPECT_DOUBLE_EQ(counter(), 1002);
    EXPECT_DOUBLE_EQ(openingBalance(kBankLedger), own - 1500);
    EXPECT_DOUBLE_EQ(openingBalance("DCHOAS111"), head);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List WHERE Processed_Flag = 1").toInt64(), 2);

    FormDriver again = dialog();
    EXPECT_EQ(status(again), "Processed");
    EXPECT_FALSE(again.enabled("Process"));
    EXPECT_EQ(again.text("cboType"), "Credit");
    EXPECT_EQ(again.text("txtAmount"), "1500.00");
}

TEST_P(BankBalanceTest, TheSavedBalanceIsShownByItsSide) {
    struct Case {
        double saved;
        const char* type;
        const char* amount;
        const char* status;
    };
    for (const Case& c : {Case{-250, "Credit", "250.00", "Saved"}, Case{75.5, "Debit", "75.50", "Saved"},
                          Case{0, "Debit", "0.00", ""}}) {
        SCOPED_TRACE(c.saved);
        db().execute("UPDATE Bank_List SET Bank_OB_Amount = ?", {c.saved});
        FormDriver form = dialog();
        EXPECT_EQ(form.text("cboType"), c.type);
        EXPECT_EQ(form.text("txtAmount"), c.amount);
        EXPECT_EQ(status(form), c.status);
        EXPECT_TRUE(form.enabled("Process"));
    }
}

// Process shows the process picture and Close the close picture, each on its own button.
TEST_P(BankBalanceTest, EachToolbarButtonShowsItsOwnPicture) {
    FormDriver form = dialog();
    const auto& bar = form.find<Toolkit::FormToolbar>("tBar");
    std::map<std::string, int> pictures;
    for (int index = 1; index <= bar.actions().size(); ++index)
        if (const QAction* button = bar.Button(index); button && button->isVisible() && !button->objectName().isEmpty())
            pictures[button->objectName().toStdString()] = bar.ButtonImage(index);
    EXPECT_EQ(pictures, (std::map<std::string, int>{{"Process", 2}, {"Close", 8}}));
}

TEST_P(BankBalanceTest, ABranchWhoseAccountBalancesAreProcessedIsLocked) {
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Account_No = 'DCHOEX51101'");
    FormDriver form = dialog();
    EXPECT_EQ(status(form), "Processed");
    EXPECT_FALSE(form.enabled("Process"));
}

TEST_P(BankBalanceTest, AFailedBookingKeepsOnlyTheSavedAmount) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no financial year", [] { Toolkit::Program().Globals.FiscalStartingDate({}); }, "Invalid Bank Ledger Date."},
        {"no counter",
         [this] { db().execute("DELETE FROM Document_Prefix WHERE Document_Prefix = 'BOB' AND Branch_Prefix = 'HO'"); },
         "There is no BOB document counter for company DC, branch HO."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const double own = openingBalance(kBankLedger);
        FormDriver form = dialog();
        form.type("txtAmount", "80");
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(status(form), "Saved");
        EXPECT_TRUE(form.enabled("Process"));
        EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 80);
        EXPECT_EQ(bankLines(), 0);
        EXPECT_DOUBLE_EQ(openingBalance(kBankLedger), own);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_List WHERE Processed_Flag = 1").toInt64(), 0);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Prefix WHERE Document_Prefix = 'BOB' AND"
                          " Document_Next_No <> 1001").toInt64(),
              0);
}

// The books keep figures below 1,000,000,000 to the cent: a balance that rounds to it is refused
// before anything is stored, one below it is booked.
TEST_P(BankBalanceTest, ABalanceAtTheBoundIsRefusedBeforeAnythingIsStored) {
    const Prompt::Message beyond = Information(
        "Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to the cent.");
    {
        FormDriver form = dialog();
        form.type("txtAmount", "999999999.995");
        prompter().expectMessage(beyond, Prompt::Answer::OK);
        form.trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 0);
        EXPECT_EQ(bankLines(), 0);
        EXPECT_EQ(status(form), "");
    }
    FormDriver form = dialog();
    form.type("txtAmount", "999999999.99");
    form.trigger("Process");
    EXPECT_EQ(status(form), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 999999999.99);
}

// A figure past the bound typed just before Process is told, and nothing is stored of the
// shorter amount the box kept.
TEST_P(BankBalanceTest, AFigurePastTheBoundTypedBeforeProcessIsToldAndNothingIsStored) {
    FormDriver form = dialog();
    form.click("txtAmount");
    form.typeKeys("1000000000");
    prompter().expectMessage(
        Information("Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to "
                    "the cent."),
        Prompt::Answer::OK);
    form.trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form.text("txtAmount"), "100000000");
    EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 0);
    EXPECT_EQ(status(form), "");
}

TEST_P(BankBalanceTest, ASecondDialogOnTheSameBankIsRefused) {
    FormDriver first = dialog();
    FormDriver second = dialog();
    first.type("txtAmount", "100");
    second.type("txtAmount", "900");
    first.trigger("Process");
    prompter().expectMessage(Information("Bank Opening Balance Already Processed"), Prompt::Answer::OK);
    second.trigger("Process");
    EXPECT_EQ(bankLines(), 1);
    EXPECT_DOUBLE_EQ(number("SELECT BL_Debit_Amount FROM Bank_Ledger"), 100);
    EXPECT_DOUBLE_EQ(number("SELECT Bank_OB_Amount FROM Bank_List"), 100);  // the booked figure stays
    EXPECT_DOUBLE_EQ(counter(), 1002);
    EXPECT_EQ(status(second), "Saved");
}

// Booked with no bank to mark processed, it could be booked again and again.
TEST_P(BankBalanceTest, ABankRemovedMeanwhileIsNotBooked) {
    FormDriver form = dialog();
    form.type("txtAmount", "100");
    db().execute("DELETE FROM Bank_List");
    prompter().expectMessage(Information("Invalid Bank"), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(status(form), "Saved");
    EXPECT_EQ(bankLines(), 0);
    EXPECT_DOUBLE_EQ(counter(), 1001);
}

}  // namespace

AMB_DATABASE_TEST_SUITE(BankBalanceTest);
