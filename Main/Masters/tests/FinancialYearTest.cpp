// The first financial year of a branch, driven through its form on both engines.

#include <gtest/gtest.h>

#include "Main/Masters/tests/SetupFormTest.h"

#include <QComboBox>

#include "Platform/Text/DateText.h"

namespace {

using Prompt::Answer;

// Drives frmFinancialYear for branch HO of company DC: a month and a year are chosen, Process asks
// this question, and only Yes goes on to the head office check and the write. A successful run
// stores the year, updates the program's fiscal dates and the main window's caption, and locks the
// form. A branch that already has a year finds the form locked from the start, so tests must
// arrange the Financial_Year rows before they open it.
const Prompt::Message kProceed{"Once processed it is not possible to change the Financial Year. \nDo you want to proceed?",
                               "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information, {}};

class FinancialYearTest : public MastersTesting::SetupFormTest {
protected:
    // "start - end (start year, end year)" of each year of the branch.
    std::vector<std::string> years(const std::string& branch = "HO") {
        // Lists one branch only, so a year stored for another branch does not show up in the
        // result.
        std::vector<std::string> rows;
        for (Db::Recordset rs = db().query("SELECT Fin_Yr_Start_Date, Fin_Yr_End_Date, Fin_Yr_Start_Year, Fin_Yr_End_Year "
                                           "FROM Financial_Year WHERE Company_Prefix = 'DC' AND "
                                           "Branch_Prefix = ? ORDER BY Fin_Yr_ID",
                                           {branch});
             !rs.eof(); rs.moveNext()) {
            rows.push_back(Text::Format(rs["Fin_Yr_Start_Date"].toDateTime(), "dd/mm/yyyy") + " - " +
                           Text::Format(rs["Fin_Yr_End_Date"].toDateTime(), "dd/mm/yyyy") + " (" +
                           rs["Fin_Yr_Start_Year"].toString() + ", " + rs["Fin_Yr_End_Year"].toString() + ")");
        }
        return rows;
    }
    // Fills in the two dates but not the start and end year columns, so a row from here is not
    // meant to be compared with the full text that years() builds.
    void addYear(const std::string& branch, const char* start, const char* end) {
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date) "
                     "VALUES ('DC', ?, ?, ?)",
                     {branch, Text::CDate(start), Text::CDate(end)});
    }
    // True as soon as one of the three is enabled. A false result therefore proves that all are
    // locked, while a true one would not say which is open.
    static bool inputsEnabled(const Testing::FormDriver& form) {
        return form.find<QComboBox>("cboMonth").isEnabled() || form.find<QComboBox>("cboYear").isEnabled() ||
               form.enabled("Process");
    }
};

TEST_P(FinancialYearTest, ProcessingAddsTheTwelveMonthsFromTheChosenStart) {
    // The end is the day before the same date a year later: from 01/03/2023 that is the day before
    // 01/03/2024, which is 29/02/2024. A January start ends in its own year, so both year columns
    // hold 2024 and the caption repeats it.
    const struct {
        const char* month;
        const char* year;
        const char* stored;
        const char* captionYears;
    } cases[] = {
        {"April", "2024", "01/04/2024 - 31/03/2025 (2024, 2025)", "2024 - 2025"},
        {"January", "2024", "01/01/2024 - 31/12/2024 (2024, 2024)", "2024 - 2024"},
        {"March", "2023", "01/03/2023 - 29/02/2024 (2023, 2024)", "2023 - 2024"},
        {"March", "2099", "01/03/2099 - 28/02/2100 (2099, 2100)", "2099 - 2100"},  // 2100 is no leap year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.year);
        // The year stored by the case before would lock the form, so it has to go before the next
        // one opens.
        db().execute("DELETE FROM Financial_Year");
        ProgramTesting::WorkUnderBooksSetup();
        Testing::FormDriver form("frmFinancialYear");
        form.choose("cboMonth", c.month);
        form.choose("cboYear", c.year);
        prompter().expectMessage(kProceed, Answer::Yes);
        form.trigger("Process");
        // Stops the test on a mismatch, since the checks below take their dates from this same
        // text.
        ASSERT_EQ(years(), std::vector<std::string>{c.stored});
        const std::string stored(c.stored);
        const auto& globals = Toolkit::Program().Globals;
        // The expected dates are cut from the stored text: the start fills characters 0 to 9, " -
        // " the next three, and the end begins at 13.
        EXPECT_EQ(Text::Format(globals.FiscalStartingDate(), "dd/mm/yyyy"), stored.substr(0, 10));
        EXPECT_EQ(Text::Format(globals.FiscalEndDate(), "dd/mm/yyyy"), stored.substr(13, 10));
        // The main window's own wording, as on the next start.
        EXPECT_EQ(caption, std::string("Ambrel : Demo Company - Head Office ; Financial Year : ") + c.captionYears);
        EXPECT_FALSE(db().scalar("SELECT Last_Update FROM Financial_Year").isNull());
        EXPECT_EQ(form.text("cboMonth"), c.month);
        EXPECT_EQ(form.text("cboYear"), c.year);
        // Once stored, the year cannot be changed here: the form keeps showing the choice but
        // locks month, year and Process.
        EXPECT_FALSE(inputsEnabled(form));
    }
}

TEST_P(FinancialYearTest, NoToTheQuestionWritesNothingAndKeepsProcessing) {
    Testing::FormDriver form("frmFinancialYear");
    form.choose("cboMonth", "July");
    prompter().expectMessage(kProceed, Answer::No);
    form.trigger("Process");
    EXPECT_TRUE(years().empty());
    EXPECT_TRUE(form.enabled("Process"));
    // The caption changes only along with a stored year, so after No it has not been set at all.
    EXPECT_TRUE(caption.empty());
}

TEST_P(FinancialYearTest, ABranchYearMustStartInTheHeadOfficesMonth) {
    // The head office is the branch flagged so, whatever its prefix.
    db().execute("UPDATE Branch_Master SET HO_Flag = 0 WHERE Branch_Prefix = 'HO'");
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag) VALUES "
                 "('DC', 'MN', 'Main Office', 1)");
    // Gives the head office an April start; this is where the month named in the message below
    // comes from.
    addYear("MN", "01/04/2024", "31/03/2025");
    Testing::FormDriver form("frmFinancialYear");
    form.choose("cboMonth", "May");
    form.choose("cboYear", "2024");
    // Two messages are queued because the question comes first and the month is checked only after
    // Yes.
    prompter().expectMessage(kProceed, Answer::Yes);
    prompter().expectMessage({"Invalid entry. Financial year should start on April", "Ambrel", Prompt::Buttons::OK,
                              Prompt::Icon::Critical, {}},
                             Answer::OK);
    form.trigger("Process");
    EXPECT_TRUE(years().empty());
    // The choices survive the refusal, so only the month needs correcting; 2024 is still chosen
    // for the second attempt.
    EXPECT_EQ(form.text("cboMonth"), "May");
    EXPECT_TRUE(form.enabled("Process"));

    form.choose("cboMonth", "April");
    prompter().expectMessage(kProceed, Answer::Yes);
    form.trigger("Process");
    // Only the branch's own year is listed, not the one of MN with the same dates.
    EXPECT_EQ(years(), std::vector<std::string>{"01/04/2024 - 31/03/2025 (2024, 2025)"});
}

TEST_P(FinancialYearTest, ABranchWithAYearShowsItsStartAndTakesNoInput) {
    // Has to be stored before the form opens, because that is when the form looks for an existing
    // year.
    addYear("HO", "01/10/2023", "30/09/2024");
    Testing::FormDriver form("frmFinancialYear");
    EXPECT_EQ(form.text("cboMonth"), "October");
    EXPECT_EQ(form.text("cboYear"), "2023");
    EXPECT_FALSE(inputsEnabled(form));
    EXPECT_FALSE(form.find<QWidget>("cmdSetUp").isEnabled());
    form.trigger("Process");  // nothing is asked
    // The one row is the year stored above; Process added none. Escape still has to work on the
    // locked form, as tested next.
    EXPECT_EQ(years().size(), 1u);

    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
}

AMB_DATABASE_TEST_SUITE(FinancialYearTest);

}  // namespace
