// The year-end window, driven through its widgets on both engines.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <map>
#include <utility>

#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Masters/tests/SetupFormTest.h"
#include "Main/Masters/tests/YearEndQuestions.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/StatusTexts.h"

namespace YearEndFormTesting {
namespace {

using Prompt::Answer;

using YearEndTesting::kOthersLoggedOut;
using YearEndTesting::kPrintsTaken;

// The fixture swaps the program's outward effects for recorders: EndProgram only sets `ended`, and
// the status writer keeps the last text written to each panel. A test can therefore run a whole
// close and afterwards see whether shutdown was requested and what progress was shown.
class YearEndForm : public MastersTesting::SetupFormTest {
protected:
    void SetUpCase() override {
        SetupFormTest::SetUpCase();
        YearEndTesting::BuildBooks(db());
        auto& globals = Toolkit::Program().Globals;
        globals.HomeCurrencyCode = "USD";
        globals.HomeCurrencySymbol = "$";
        globals.AmountDigits = 2;
        Toolkit::Program().EndProgram = [this] { ended = true; };
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        // The writer captures this fixture, so it is removed before teardown goes on; left in
        // place, a later status text would be written into a destroyed map.
        Toolkit::SetStatusWriter({});
        SetupFormTest::TearDownCase();
    }
    // Setting the check state on the item makes the list signal the change, as a click would, so
    // the form's own reaction to a tick runs too.
    static void tick(Testing::FormDriver& form, int row) {
        form.find<QListWidget>("lstYears").item(row)->setCheckState(Qt::Checked);
    }
    static std::vector<bool> ticks(Testing::FormDriver& form) {
        std::vector<bool> ticked;
        const auto& list = form.find<QListWidget>("lstYears");
        for (int i = 0; i < list.count(); ++i) ticked.push_back(list.item(i)->checkState() == Qt::Checked);
        return ticked;
    }
    // Reads the closed years from the database rather than from the window, so a close that was
    // only shown, or was rolled back, is not counted.
    std::vector<std::string> closedYears() {
        std::vector<std::string> years;
        for (Db::Recordset rs = db().query("SELECT Fin_Yr_Start_Year FROM Financial_Year WHERE Fin_Yr_End_Flag = 1");
             !rs.eof(); rs.moveNext())
            years.push_back(rs["Fin_Yr_Start_Year"].toString());
        return years;
    }
    // Taken before and after a refused close; equal counts show that no line was added or removed
    // on balance.
    int64_t ledgerLines() { return db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt64(); }

    bool ended = false;
    std::map<int, std::string> panels;
};

TEST_P(YearEndForm, ClosesTheTickedYearAndEndsTheProgram) {
    // A second open year gives the list two rows, without which neither the single-tick rule nor
    // the choice between ticked and current row could be tested.
    YearEndTesting::AddOpenYear(db(), "HO", YearEndTesting::kNextStart, Text::DateTime::fromDate(2026, 3, 31));
    // The question is asked while the form is being constructed, so its answer has to be queued
    // before the driver opens the window.
    prompter().expectMessage(kOthersLoggedOut, Answer::Yes);
    Testing::FormDriver form("frmYearEnd");
    auto& list = form.find<QListWidget>("lstYears");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text().toStdString(), "2024 - 2025");
    EXPECT_EQ(ticks(form), (std::vector<bool>{false, false}));

    // One tick at a time; the ticked year is closed, not the current one.
    tick(form, 1);
    // Ticking row 0 after row 1 must clear row 1, hence {true, false} and not {true, true}.
    tick(form, 0);
    EXPECT_EQ(ticks(form), (std::vector<bool>{true, false}));
    // The current row is moved away from the ticked one: only a close that goes by the tick gives
    // 2024 below.
    list.setCurrentRow(1);
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(ProgramTesting::Information("Year End Process completed, Application Will Shut Down.."),
                             Answer::OK);
    form.trigger("Process");
    EXPECT_TRUE(ended);
    EXPECT_EQ(form.find<QLabel>("lblPosted").text().toStdString(), "Processed");
    EXPECT_EQ(closedYears(), std::vector<std::string>{"2024"});
    EXPECT_EQ(panels[1], "Year End Process Is In Progress,Stay With Us");
    // After a successful run the panel keeps its progress text; a refused run sets it back to a
    // single space, as the next test checks.
    EXPECT_EQ(panels[2], "Processing....");
    // The closed year's lines went in the same transaction: the opening document is all there is.
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT Document_No) FROM General_Ledger").toInt64(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Stock_Movement").toInt64(), 1);

    // The year end carried the bank's and the accounts' balances; the set-up list does not take
    // them for openings the user booked.
    Testing::FormDriver steps("FrmInitialSetup");
    const GridModel::Grid& rows = steps.find<Toolkit::GridView>("Flex").grid();
    // The caption is checked first because the rows are addressed by number: if the steps moved,
    // the test on column 4 could pass on an unrelated row. A "-1" there would mark the opening as
    // booked.
    for (const auto& [row, caption] : {std::pair{16, "Bank Opening Balance"}, {17, "Account Opening Balance"}}) {
        EXPECT_TRUE(rows.text(row, 3).starts_with(caption)) << rows.text(row, 3);
        EXPECT_NE(rows.text(row, 4), "-1") << caption;
    }
}

TEST_P(YearEndForm, NothingTickedOrAFailedRunChangesNothing) {
    prompter().expectMessage(kOthersLoggedOut, Answer::Yes);
    Testing::FormDriver form("frmYearEnd");
    // The question about prints comes before the check for a ticked year, so it has to be answered
    // even when nothing is selected.
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(ProgramTesting::Information("Select the Year to be processed"), Answer::OK);
    form.trigger("Process");
    // A panel that was never written would read as an empty string from the map, so the single
    // space proves that the form reset it.
    EXPECT_EQ(panels[2], " ");

    // One cash line of 0.01 without a counterpart puts the trial balance out by the smallest
    // amount two digits can show.
    YearEndTesting::Post(db(), "DCHOJVR9", YearEndTesting::kYearEnd, {{YearEndTesting::kCash, 0.01, 0}});
    // Counted after the unbalanced posting, so that line belongs to the expected total and only
    // the run itself could change it.
    const int64_t lines = ledgerLines();
    tick(form, 0);
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(
        ProgramTesting::Information("Trial Balance is not matching, cannot continue Year End Process.."), Answer::OK);
    form.trigger("Process");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form.isOpen());
    EXPECT_TRUE(closedYears().empty());
    EXPECT_EQ(ledgerLines(), lines);
    EXPECT_EQ(panels[1], "Year End Process Is In Progress,Stay With Us");
    EXPECT_EQ(panels[2], " ");
    EXPECT_EQ(form.find<QLabel>("lblPosted").text().toStdString(), "");

    // Declined, nothing happens at all.
    panels.clear();
    // The panels were emptied just before, so any status text at all, even the single space of a
    // reset, would make the check below fail.
    prompter().expectMessage(kPrintsTaken, Answer::No);
    form.trigger("Process");
    EXPECT_TRUE(panels.empty());
}

// The openings carry the home currency: moved to the pound on another machine while this copy's
// window is open, the close stores nothing and the copy reads the set-up again.
TEST_P(YearEndForm, ASetUpChangedElsewhereClosesNothingAndIsReadAgain) {
    // The set-up is remembered while the branch still has its first currency; the update below
    // then makes the stored set-up differ from this copy's.
    Toolkit::Program().Globals.SetupRead = AMBSystem::BooksSetup::Read(db(), "DC", "HO");
    prompter().expectMessage(kOthersLoggedOut, Answer::Yes);
    Testing::FormDriver form("frmYearEnd");
    // A connection of its own plays the other machine, so the form gets no notice of the change
    // and has to find it in the database when it closes the year.
    Db::Connection::open(connectionString())
        ->execute("UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Branch_Prefix = 'HO'");
    tick(form, 0);
    const int64_t lines = ledgerLines();
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(ProgramTesting::Information(AMBSystem::kSetupChanged), Answer::OK);
    form.trigger("Process");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(closedYears().empty());
    EXPECT_EQ(ledgerLines(), lines);
    // SetUpCase put USD here, so GBP can only come from the form reading the set-up again after
    // the refusal.
    EXPECT_EQ(Toolkit::Program().Globals.HomeCurrencyCode, "GBP");
}

TEST_P(YearEndForm, DecliningTheReminderListsNoYear) {
    prompter().expectMessage(kOthersLoggedOut, Answer::No);
    Testing::FormDriver form("frmYearEnd");
    // The window still opens after a No, but with an empty list there is no year to tick.
    EXPECT_EQ(form.find<QListWidget>("lstYears").count(), 0);
}

AMB_DATABASE_TEST_SUITE(YearEndForm);

}  // namespace
}  // namespace YearEndFormTesting
