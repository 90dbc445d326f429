// The bank a cheque is drawn on and its next cheque number, on both engines.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Platform/Text/DateTime.h"

namespace {

// Delivers the key straight to the widget. sendEvent returns after the widget has handled it, so a
// test can check the result on the next line.
void press(QWidget& widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &event);
}

class BankChequeChoiceTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The table is emptied so that the lists hold exactly the banks added here. Harbour Bank
        // goes in before Central Bank to show that the list is sorted by name rather than by
        // insertion, and the bank of branch B1 must stay out of it.
        db().execute("DELETE FROM Bank_List");
        addBank("Harbour Bank", "DCHOAS11102", 5001);
        addBank("Central Bank", "DCHOAS11101", 801);
        addBank("Other Branch Bank", "DCB1AS11101", 77, "B1");
        auto form = std::make_unique<QWidget>();
        form->setObjectName("frmBankTest");
        chequeNo = new QLineEdit(form.get());
        chequeNo->setObjectName("txtChequeNo");
        choice = new Toolkit::BankChequeChoice(*form, *chequeNo, "AMB.Test");
        // The driver takes over the form, and with it the cheque box, which is the form's child.
        // The plain pointers kept in the fixture are valid only as long as the driver lives.
        driver = std::make_unique<Testing::FormDriver>(std::move(form));
    }
    void TearDownCase() override {
        // The form goes before the base class tears down its part, so no widget outlives the
        // fixture it was built on.
        driver.reset();
        ProgramDatabaseTest::TearDownCase();
    }
    // The one name fills the bank, account and display names alike, so a test can look for it in
    // whichever list it checks.
    void addBank(const char* name, const char* account, Db::Value next, const char* branch = "HO") {
        db().execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Account_Name, Bank_Name, Next_Check_No, "
                     "Company_Prefix, Branch_Prefix, Last_Update) VALUES (?, ?, ?, ?, ?, 'DC', ?, ?)",
                     {name, account, name, name, next, branch, Text::DateTime::now()});
    }
    std::string cheque() const { return chequeNo->text().toStdString(); }

    QLineEdit* chequeNo = nullptr;
    Toolkit::BankChequeChoice* choice = nullptr;
    std::unique_ptr<Testing::FormDriver> driver;
};

TEST_P(BankChequeChoiceTest, EachChoiceDrawsItsAccountsNextChequeNumber) {
    // Filling with true also chooses the first entry and draws its number: Central Bank, hence
    // 801.
    choice->fill(true);
    EXPECT_EQ(Testing::ComboEntries(choice->names()), (QStringList{"Central Bank", "Harbour Bank"}));
    EXPECT_EQ(choice->accountNo(), "DCHOAS11101");
    EXPECT_EQ(cheque(), "801");

    driver->choose("cboBankList", "Harbour Bank");
    EXPECT_EQ(choice->accountNo(), "DCHOAS11102");
    EXPECT_EQ(choice->bankName(), "Harbour Bank");
    EXPECT_EQ(cheque(), "5001");

    // An account without a next number gives none; one the list no longer has leaves the number,
    // and so does filling without a choice.
    db().execute("UPDATE Bank_List SET Next_Check_No = NULL WHERE Account_No = 'DCHOAS11101'");
    driver->choose("cboBankList", "Central Bank");
    EXPECT_EQ(choice->accountNo(), "DCHOAS11101");
    EXPECT_EQ(cheque(), "");
    // A number that belongs to no bank: if it is still there later, nothing was drawn and nothing
    // was cleared.
    chequeNo->setText("123");
    choice->showStored("Closed Bank", "DCHOAS11999");
    driver->choose("cboBankList", "Closed Bank");
    EXPECT_EQ(cheque(), "123");
    choice->clear();
    choice->fill(false);
    EXPECT_EQ(choice->names().currentIndex(), -1);
    EXPECT_EQ(cheque(), "123");
}

TEST_P(BankChequeChoiceTest, OpeningTheListReadsTheAccountsAgainFromTheFirst) {
    choice->fill(true);
    driver->choose("cboBankList", "Harbour Bank");
    // Atlas Bank sorts before the others, so reopening the list must move the choice from Harbour
    // Bank to the new first entry and draw 42 in place of 5001.
    addBank("Atlas Bank", "DCHOAS11103", 42);
    choice->names().showPopup();
    choice->names().hidePopup();
    EXPECT_EQ(Testing::ComboEntries(choice->names()), (QStringList{"Atlas Bank", "Central Bank", "Harbour Bank"}));
    // The account numbers follow the order of the names, not their own: 11103 comes first because
    // Atlas does. The two lists must stay in step for a choice in one to fit the other.
    EXPECT_EQ(Testing::ComboEntries(choice->accountNumbers()), (QStringList{"DCHOAS11103", "DCHOAS11101", "DCHOAS11102"}));
    EXPECT_EQ(choice->accountNo(), "DCHOAS11103");
    EXPECT_EQ(cheque(), "42");

    db().execute("DELETE FROM Bank_List");
    choice->names().showPopup();
    choice->names().hidePopup();
    EXPECT_EQ(choice->names().count(), 0);
    EXPECT_EQ(choice->accountNo(), "");
}

TEST_P(BankChequeChoiceTest, TypingIsRefusedWhileTheArrowsStillChoose) {
    choice->fill(true);
    choice->names().setFocus();
    // A combo box normally jumps to the entry whose start is typed, so "Harb" would reach Harbour
    // Bank. The unknown key code leaves the text as the only thing the box could act on.
    for (const char* letter : {"H", "a", "r", "b"}) press(choice->names(), Qt::Key_unknown, letter);
    EXPECT_EQ(choice->bankName(), "Central Bank");
    EXPECT_EQ(cheque(), "801");
    press(choice->names(), Qt::Key_Down);
    EXPECT_EQ(choice->bankName(), "Harbour Bank");
    EXPECT_EQ(cheque(), "5001");
}

TEST_P(BankChequeChoiceTest, AStoredChoiceShowsAsStoredWithoutDrawingANumber) {
    choice->fill(false);
    chequeNo->setText("123");
    // The stored number is given in lower case and comes back in upper case, as the list has it.
    choice->showStored("Harbour Bank", "dchoas11102");
    EXPECT_EQ(choice->bankName(), "Harbour Bank");
    EXPECT_EQ(choice->accountNo(), "DCHOAS11102");
    EXPECT_EQ(cheque(), "123");

    // An account no longer listed keeps its stored name and number for the next save.
    choice->showStored("Closed Bank", "DCHOAS11999");
    EXPECT_EQ(choice->bankName(), "Closed Bank");
    EXPECT_EQ(choice->accountNo(), "DCHOAS11999");
    EXPECT_EQ(cheque(), "123");
}

}  // namespace

AMB_DATABASE_TEST_SUITE(BankChequeChoiceTest);
