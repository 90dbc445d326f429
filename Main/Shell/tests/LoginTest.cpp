// The administrator's login and password change, on both engines.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include "Main/Shell/frmChangePassword.h"
#include "Main/Shell/ShellForms.h"
#include "Main/Shell/frmLogin.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Testing/ProgramFixture.h"
#include "Platform/Passwords/Verifier.h"

namespace {

using namespace std::chrono_literals;

// Every wrong password in the login test brings this same text, the fourth included.
const Prompt::Message CheckYourPassword{"Check your Password.", "Warning", Prompt::Buttons::OK,
                                        Prompt::Icon::Information, {}};

// Sets the administrator's password straight in the head office row, then works the dialogs
// through their boxes and buttons, found by object name. The dialogs are shown and not executed,
// so a click returns to the test and the result can be read at once. The password-change fixtures
// below derive from this one and use the same helpers, which lets them finish with a real login.
class LoginTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // Takes a database value and not a string, so a test can store a verifier, a clear text or
    // Null.
    void setAdminPassword(const Db::Value& value) {
        db().execute("UPDATE Branch_Master SET Admin_Password = ? WHERE Branch_Prefix = 'HO'", {value});
    }
    std::string storedPassword() {
        return db().scalar("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = 'HO'").toString();
    }

    void type(QWidget& form, const char* box, const std::string& text) {
        // findChild returns null for an unknown name, so the boxes must keep their object names.
        // The text is set at once, without key events.
        form.findChild<QLineEdit*>(box)->setText(QString::fromStdString(text));
    }
    QPushButton& ok(QWidget& login) { return *login.findChild<QPushButton*>("cmdOK"); }
    // click() does nothing on a disabled button, so a try made while OK rests never reaches the
    // password check.
    void tryPassword(Shell::frmLogin& login, const std::string& password) {
        type(login, "txtPassword", password);
        ok(login).click();
    }
    // Lets the event loop run until OK takes clicks again; how long that took.
    std::chrono::milliseconds waitForOK(QWidget& login) {
        // The pause can end only while events are processed, hence the loop. It gives up after
        // 5000 ms, so a button that stays disabled cannot hang the test.
        QElapsedTimer clock;
        clock.start();
        while (!ok(login).isEnabled() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        return std::chrono::milliseconds(clock.elapsed());
    }
};

TEST_P(LoginTest, TheRightPasswordInAnyLetterCaseAndWithinBlanksLogsIn) {
    for (const char* password : {"Open'Sesame", "  open'sesame "}) {
        SCOPED_TRACE(password);
        setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
        // Without this the second pass would find the flag already set by the first.
        Toolkit::Program().Globals.LoginFlag = false;
        Shell::frmLogin login;
        login.show();
        tryPassword(login, password);
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
        // Only a password was typed, so the user ID must come from the login itself.
        EXPECT_EQ(Toolkit::Program().Globals.UserID, "vostk");
    }
}

TEST_P(LoginTest, APasswordKeptInTheClearStillLogsIn) {
    // The text is stored as it stands, without MakeVerifier. The letter case is still ignored:
    // LEGACY opens Legacy.
    setAdminPassword("Legacy");
    Shell::frmLogin login;
    login.show();
    tryPassword(login, "LEGACY");
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
}

TEST_P(LoginTest, WrongPasswordsRestTheOKButtonAndTheFourthClosesTheDialog) {
    setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    // One message for each of the four wrong tries. The try made while OK is disabled must bring
    // none, so there is no fifth.
    for (int i = 0; i < 4; ++i) prompter().expectMessage(CheckYourPassword, Prompt::Answer::OK);
    Shell::frmLogin login;
    // Short pauses keep the test quick: the first value is the rest after the second failure, the
    // other the rest after the third.
    login.setFailurePauses(100ms, 200ms);
    login.show();

    tryPassword(login, "one");
    EXPECT_TRUE(ok(login).isEnabled());  // no rest after the first
    tryPassword(login, "two");
    EXPECT_FALSE(ok(login).isEnabled());
    tryPassword(login, "Open'Sesame");  // not even the right one counts while OK rests
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
    // The bound lies below the 100 ms set, because part of the pause has passed before the clock
    // starts.
    EXPECT_GE(waitForOK(login), 50ms);
    tryPassword(login, "three");
    // 150 ms is more than the whole first pause of 100 ms, so this shows that the longer one was
    // used.
    EXPECT_GE(waitForOK(login), 150ms);
    EXPECT_TRUE(login.isVisible());
    tryPassword(login, "four");
    // The dialog closes by itself here, with the same result as a rejected one and the user still
    // logged out.
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
}

TEST_P(LoginTest, CancelLeavesTheUserLoggedOut) {
    setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    // Set beforehand, so the check below shows that Cancel clears the flag and does not merely
    // leave it.
    Toolkit::Program().Globals.LoginFlag = true;
    Shell::frmLogin login;
    login.show();
    login.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_FALSE(login.isVisible());
}

// Builds the form directly and triggers its Save action. The registry and the keyboard are left to
// ChangePasswordFormTest below.
class ChangePasswordTest : public LoginTest {
protected:
    void save(Shell::frmChangePassword& form, const std::string& oldPassword, const std::string& newPassword,
              const std::string& confirmation) {
        type(form, "txtOldPassword", oldPassword);
        type(form, "txtNewPassword", newPassword);
        type(form, "txtConfirm", confirmation);
        form.findChild<QAction*>("Save")->trigger();
    }
};

TEST_P(ChangePasswordTest, TheNewPasswordIsStoredAsAVerifier) {
    setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    prompter().expectMessage(ProgramTesting::Information("Your password is successfully changed"), Prompt::Answer::OK);
    Shell::frmChangePassword form;
    form.show();
    // The old password matches despite its blanks and small letters. The new one is typed with
    // blanks around it and confirmed without, which still counts as equal.
    save(form, " open'sesame ", " It's Mine ", "It's Mine");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::string stored = storedPassword();
    // The column must not hold the typed text itself. Matching it in capitals shows that the
    // letter case does not count for the new password either.
    EXPECT_TRUE(Passwords::IsVerifier(stored));
    EXPECT_TRUE(Passwords::Matches("IT'S MINE", stored));

    // The next login takes it.
    Shell::frmLogin login;
    login.show();
    tryPassword(login, "it's mine");
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
}

TEST_P(ChangePasswordTest, AWrongOldPasswordOrADifferentConfirmationWritesNothing) {
    struct Case {
        const char* oldPassword;
        const char* confirmation;
        // Null stands for a case that saves; the checks at the end of the loop turn on it.
        const char* message;
    };
    // The third case differs from Newer just in letter case: the confirmation is compared exactly,
    // although a login would accept either spelling.
    const Case cases[] = {
        {"Sesame", "Newer", "The Old Password is wrong."},
        {"Open'Sesame", "Newer ", nullptr},  // blanks around do not count
        {"Open'Sesame", "newer", "The New Password and the Confirm New Password differ."},
        {"Open'Sesame", "", "The New Password and the Confirm New Password differ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldPassword) + " / " + c.confirmation);
        // Stored anew in each pass, because the second case replaces it.
        setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
        const std::string before = storedPassword();
        prompter().expectMessage(ProgramTesting::Information(c.message ? c.message : "Your password is successfully changed"),
                                 Prompt::Answer::OK);
        Shell::frmChangePassword form;
        form.show();
        save(form, c.oldPassword, "Newer", c.confirmation);
        // A refused save leaves both the stored value and the open form as they were; a successful
        // one changes the first and closes the second.
        EXPECT_EQ(storedPassword() == before, c.message != nullptr);
        EXPECT_EQ(form.isVisible(), c.message != nullptr);
    }
}

TEST_P(ChangePasswordTest, ANewPasswordOfBlanksRemovesTheLogin) {
    setAdminPassword(Db::Value());  // Null: only an empty old password matches
    prompter().expectMessage(ProgramTesting::Information("Your password is successfully changed"), Prompt::Answer::OK);
    Shell::frmChangePassword form;
    form.show();
    save(form, "", "   ", "");
    EXPECT_EQ(storedPassword(), "");
    // storedPassword returns a string and cannot show this difference: the save writes a text into
    // the column that held Null.
    EXPECT_FALSE(db().scalar("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = 'HO'").isNull());
}

// Through the registry, as the menu opens it.
class ChangePasswordFormTest : public LoginTest {
protected:
    // The base class sets up the database first, as the password is written into it. The forms are
    // registered so that FormDriver can open frmChangePassword by name.
    void SetUpCase() override {
        LoginTest::SetUpCase();
        Shell::RegisterShellForms();
        setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    }
    // The confirmation repeats the new password, so a refusal can come only from the old password
    // or from the new one itself.
    void fill(Testing::FormDriver& form, const std::string& oldPassword, const std::string& newPassword) {
        form.type("txtOldPassword", oldPassword);
        form.type("txtNewPassword", newPassword);
        form.type("txtConfirm", newPassword);
    }
};

TEST_P(ChangePasswordFormTest, APasswordLongerThanTheLoginTakesIsRefusedAndTheLongestLogsIn) {
    const std::string before = storedPassword();
    Testing::FormDriver form("frmChangePassword");
    const auto& toolbar = form.find<Toolkit::FormToolbar>("Toolbar1");  // Save second, Close fourth
    EXPECT_EQ(toolbar.Button(2), &form.action("Save"));
    EXPECT_EQ(toolbar.ButtonImage(4), 8);
    // Twenty characters against a limit of 15. The box takes them all and Save refuses, because
    // cutting the text would store a password other than the one typed.
    fill(form, "Open'Sesame", std::string(20, 'x'));
    EXPECT_EQ(form.text("txtNewPassword"), std::string(20, 'x'));  // typed whole, not cut
    prompter().expectMessage(ProgramTesting::Information("The New Password can have at most 15 characters."),
                             Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(storedPassword(), before);
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.focused(), "txtNewPassword");
    // With the text selected, the next typing replaces it.
    EXPECT_TRUE(form.focusedTextSelected());

    const std::string longest = "Fifteen chars!!";
    // Guards the literal, since one character more or less would no longer test the limit itself.
    ASSERT_EQ(longest.size(), 15u);
    // The old password still stands in its box after the refusal, so two boxes are enough.
    form.type("txtNewPassword", longest);
    form.type("txtConfirm", longest);
    prompter().expectMessage(ProgramTesting::Information("Your password is successfully changed"), Prompt::Answer::OK);
    // Enter in the last box saves, as the Save action does.
    form.pressEnter("txtConfirm");
    EXPECT_FALSE(form.isOpen());

    // The login box must take the full 15 characters too, or the password just saved could not be
    // used.
    Testing::FormDriver login(std::make_unique<Shell::frmLogin>());
    login.type("txtPassword", longest);
    login.find<QPushButton>("cmdOK").click();
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
}

TEST_P(ChangePasswordFormTest, AWrongOldPasswordShowsOneMessageWritesNothingAndFocusesIt) {
    const std::string before = storedPassword();
    Testing::FormDriver form("frmChangePassword");
    fill(form, "Sesame", "Newer");
    // The focus is moved away first, so finding it on the old password later is the work of the
    // refusal.
    form.find<QLineEdit>("txtNewPassword").setFocus();
    prompter().expectMessage(ProgramTesting::Information("The Old Password is wrong."), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(storedPassword(), before);
    EXPECT_EQ(form.focused(), "txtOldPassword");
    EXPECT_TRUE(form.focusedTextSelected());
    // Escape closes without saving and without a question, changed or not.
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(storedPassword(), before);
}

// The derived fixtures are suites of their own, so each needs its own line here.
AMB_DATABASE_TEST_SUITE(LoginTest);
AMB_DATABASE_TEST_SUITE(ChangePasswordFormTest);
AMB_DATABASE_TEST_SUITE(ChangePasswordTest);

}  // namespace
