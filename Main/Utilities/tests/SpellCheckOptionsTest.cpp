// The spelling and thesaurus options of the head office, shown, saved and applied to the program's
// options and to the main window's checker and thesaurus, on both engines.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "Database/Testing/RefusedUpdates.h"
#include "Database/Testing/TableSnapshot.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Utilities/UtilitiesForms.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

Prompt::Message Plain(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}};
}
Prompt::Message Critical(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Critical, {}};
}

const char* const kOtherOptions[] = {"chkSuggest",         "chkTypingErrorAction",  "chkAutoDialog",
                                     "chkIgnoreUpperCase", "chkIgnoreWordsWithNos", "chkDontCorrectText"};

class SpellCheckOptionsTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Utilities::RegisterForms(Toolkit::Forms());
        mainWindow = std::make_unique<QWidget>();
        popups = new Toolkit::SpellPopups(*mainWindow);
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        mainWindow.reset();
        ProgramDatabaseTest::TearDownCase();
    }

    void store(const std::string& assignments) {
        db().execute("UPDATE Default_SpellCheck_Preferences SET " + assignments +
                     " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
    }
    Db::Recordset row() {
        return db().query("SELECT * FROM Default_SpellCheck_Preferences WHERE Company_Prefix = 'DC' AND "
                          "Branch_Prefix = 'HO'");
    }
    std::string stored() { return Testing::TableSnapshot(db(), {"Default_SpellCheck_Preferences"}); }
    static bool ticked(const FormDriver& form, const char* box) { return form.find<QCheckBox>(box).isChecked(); }
    static bool enabled(const FormDriver& form, const char* box) { return form.find<QWidget>(box).isEnabled(); }
    static std::string checkerFile(const Toolkit::SpellPopups& p) {
        const std::filesystem::path file(p.VSSpell.CustomDictionaryFile);
        return file.lexically_relative(Toolkit::ProgramFolder()).string();
    }
    static std::string lastLoggedError() {
        std::ifstream log(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
        std::string line, last;
        while (std::getline(log, line)) last = line;
        return last;
    }

    std::unique_ptr<QWidget> mainWindow;
    Toolkit::SpellPopups* popups = nullptr;
    std::map<int, std::string> panels;
};

TEST_P(SpellCheckOptionsTest, ShowsTheStoredOptionsAndAppliesThemToTheProgramAndTheChecker) {
    const struct {
        int customDictionary, automaticDialog;
        const char* dictionaryShown;
        const char* dialogShown;
    } cases[] = {
        {3, 0, "Dictionary3", "Thes No Dialog"},
        {5, 4, "Dictionary5", "Thes French"},
        {0, 5, "Dictionary1", "Thes No Dialog"},  // outside the lists: their first entries
        {6, -1, "Dictionary1", "Thes No Dialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dictionaryShown);
        store("CustomDictionary = " + std::to_string(c.customDictionary) +
              ", AutomaticDialog = " + std::to_string(c.automaticDialog) + ", IgnoreUpperCase = 1, Suggest = 0");
        FormDriver form("FrmSpellCheckOptions");
        EXPECT_EQ(form.text("cboCustomDictionary"), c.dictionaryShown);
        EXPECT_EQ(form.text("cboAutomaticDialog"), c.dialogShown);
        EXPECT_TRUE(ticked(form, "chkIgnoreUpperCase"));
        EXPECT_FALSE(ticked(form, "chkSuggest"));
        const auto& g = Toolkit::Program().Globals;
        EXPECT_EQ(g.CustomDictionary, c.customDictionary);
        EXPECT_EQ(g.AutomaticDialog, c.automaticDialog);
        EXPECT_TRUE(g.IgnoreInUpperCase);
        EXPECT_FALSE(g.Suggest);
        EXPECT_EQ(g.MainDictFile, "VSSP_AE");
        EXPECT_EQ(popups->VSSpell.CustomDictionary, c.customDictionary);
        EXPECT_EQ(checkerFile(*popups), "dictionary/dictionary" + std::to_string(c.customDictionary) + ".dct");
        EXPECT_EQ(popups->VSThesaurus.DialogMode, c.automaticDialog);
    }
}

TEST_P(SpellCheckOptionsTest, ASaveStoresWhatIsShownWithTrimmedNamesAndAppliesIt) {
    store("MainDictFile = ' VSSP_AE ', MainThesFile = 'VSTH_AE  '");
    FormDriver form("FrmSpellCheckOptions");
    form.choose("cboCustomDictionary", "Dictionary5");
    form.choose("cboAutomaticDialog", "Thes French");
    form.tick("chkIgnoreWordsWithNos", true);
    form.trigger("Save");
    Db::Recordset rs = row();
    EXPECT_EQ(rs["CustomDictionary"].toInt(), 5);
    EXPECT_EQ(rs["AutomaticDialog"].toInt(), 4);
    EXPECT_TRUE(rs["IgnoreWordsWithNos"].toBool());
    EXPECT_EQ(rs["MainDictFile"].toString(), "VSSP_AE");
    EXPECT_EQ(rs["MainThesFile"].toString(), "VSTH_AE");
    const auto& g = Toolkit::Program().Globals;
    EXPECT_EQ(g.CustomDictionary, 5);
    EXPECT_EQ(g.AutomaticDialog, 4);
    EXPECT_TRUE(g.IgnoreWithNumbers);
    EXPECT_EQ(checkerFile(*popups), "dictionary/dictionary5.dct");
    EXPECT_EQ(popups->VSThesaurus.DialogMode, 4);
    EXPECT_TRUE(form.isOpen());

    FormDriver reopened("FrmSpellCheckOptions");
    EXPECT_EQ(reopened.text("cboCustomDictionary"), "Dictionary5");
    EXPECT_EQ(reopened.text("cboAutomaticDialog"), "Thes French");
}

TEST_P(SpellCheckOptionsTest, CheckSpellingOffDisablesTheOtherSpellingOptionsWhichKeepTheirValues) {
    store("IgnoreUpperCase = 1");
    FormDriver form("FrmSpellCheckOptions");
    form.tick("chkCheckSpelling", false);
    for (const char* box : kOtherOptions) EXPECT_FALSE(enabled(form, box)) << box;
    EXPECT_FALSE(enabled(form, "cboCustomDictionary"));
    EXPECT_TRUE(enabled(form, "cboAutomaticDialog"));
    form.trigger("Save");
    EXPECT_FALSE(row()["CheckSpelling"].toBool());
    EXPECT_TRUE(row()["IgnoreUpperCase"].toBool());
    EXPECT_FALSE(Toolkit::Program().Globals.SpellCheck);
    form.tick("chkCheckSpelling", true);
    for (const char* box : kOtherOptions) EXPECT_TRUE(enabled(form, box)) << box;
}

TEST_P(SpellCheckOptionsTest, EscapeStoresNothingThoughTheCheckerTookTheCustomDictionaryOnLeavingTheList) {
    const std::string before = stored();
    FormDriver form("FrmSpellCheckOptions");
    form.find<QComboBox>("cboCustomDictionary").setFocus();
    form.choose("cboCustomDictionary", "Dictionary2");
    form.tick("chkSuggest", false);
    form.find<QCheckBox>("chkSuggest").setFocus();
    EXPECT_EQ(popups->VSSpell.CustomDictionary, 2);
    EXPECT_EQ(checkerFile(*popups), "dictionary/dictionary2.dct");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(stored(), before);
}

TEST_P(SpellCheckOptionsTest, ABranchWithoutARowShowsANewBranchsOptionsAndItsSaveAddsTheRow) {
    db().execute("DELETE FROM Default_SpellCheck_Preferences");
    Toolkit::Program().Globals.CustomDictionary = 2;
    FormDriver form("FrmSpellCheckOptions");
    EXPECT_EQ(form.text("cboCustomDictionary"), "Dictionary4");
    EXPECT_EQ(form.text("cboAutomaticDialog"), "Thes English Dialog");
    EXPECT_TRUE(ticked(form, "chkCheckSpelling"));
    EXPECT_TRUE(ticked(form, "chkSuggest"));
    EXPECT_TRUE(ticked(form, "chkAutoDialog"));
    EXPECT_FALSE(ticked(form, "chkIgnoreUpperCase"));
    EXPECT_EQ(Toolkit::Program().Globals.CustomDictionary, 2);  // nothing stored yet
    form.trigger("Save");
    Db::Recordset rs = row();
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs["CustomDictionary"].toInt(), 4);
    EXPECT_EQ(rs["MainDictFile"].toString(), "VSSP_AE");
    EXPECT_EQ(rs["MainThesFile"].toString(), "VSTH_AE");
    EXPECT_EQ(Toolkit::Program().Globals.CustomDictionary, 4);
}

TEST_P(SpellCheckOptionsTest, AnEmptyHiddenFileNameRefusesTheSave) {
    const struct {
        const char* assignment;
        const char* componentMessage;
        const char* refusal;
    } cases[] = {
        {"MainDictFile = '  '", "ERR_MAINDICTFILENOTFOUND\r\n VSSpell could not find the main dictionary file.",
         "Please enter a valid dictionary file name"},
        {"MainThesFile = ''",
         "MAIN_THES_FILE_NOT_FOUND\r\nMain Thesaurus File specified was not found.\r\n"
         "Specify a valid main thesaurus file",
         "Please enter a valid thesaurus file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        store(std::string(c.assignment) + ", CustomDictionary = 3");
        prompter().expectMessage(Critical(c.componentMessage), Prompt::Answer::OK);
        FormDriver form("FrmSpellCheckOptions");
        form.choose("cboCustomDictionary", "Dictionary5");
        const std::string before = stored();
        prompter().expectMessage(Plain(c.refusal), Prompt::Answer::OK);
        form.trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(stored(), before);
        store("MainDictFile = 'VSSP_AE', MainThesFile = 'VSTH_AE'");
    }
}

TEST_P(SpellCheckOptionsTest, AFailedSaveShowsItsReasonIsRecordedAndShowsWhatIsStored) {
    FormDriver form("FrmSpellCheckOptions");
    Testing::RefuseUpdates(db(), "Default_SpellCheck_Preferences", "1 = 1", "spelling locked");
    const std::string before = stored();
    form.choose("cboCustomDictionary", "Dictionary5");
    ProgramTesting::AnyMessage shown;
    {
        Prompt::CurrentPrompterScope scope(shown);
        form.trigger("Save");
    }
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_NE(shown.texts[0].find("spelling locked"), std::string::npos) << shown.texts[0];
    EXPECT_NE(lastLoggedError().find("\tAMB.SpellCheckOptions\tSave Preferences\t"), std::string::npos);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(form.text("cboCustomDictionary"), "Dictionary4");
    EXPECT_EQ(panels[2], "");
}

TEST_P(SpellCheckOptionsTest, AFailedReadIsRecordedAndChangesNothing) {
    store("MainDictFile = NULL");
    Toolkit::Program().Globals.CustomDictionary = 2;
    ProgramTesting::AnyMessage shown;
    {
        Prompt::CurrentPrompterScope scope(shown);
        FormDriver form("FrmSpellCheckOptions");
    }
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_NE(lastLoggedError().find("\tAMB.SpellCheckOptions\tLoad Preferences\t"), std::string::npos);
    EXPECT_EQ(Toolkit::Program().Globals.CustomDictionary, 2);
}

AMB_DATABASE_TEST_SUITE(SpellCheckOptionsTest);

}  // namespace
