#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/UpdateOptions.h"
#include "Main/Toolkit/UpdateService.h"
#include "Main/Utilities/UtilitiesForms.h"
#include "Platform/Ini/UpdaterIni.h"
#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;
using UpdatesTesting::ReadFile;

class UpdateOptionsForm : public ::testing::Test {
protected:
    UpdateOptionsForm() {
        Utilities::RegisterForms(Toolkit::Forms());
        std::filesystem::create_directories(Toolkit::Program().DataFolder);
        Toolkit::SetUpdateServiceHooks({[this](bool enabled) { timer = enabled; }, {}, {}});
    }
    ~UpdateOptionsForm() override { Toolkit::SetUpdateServiceHooks({}); }
    void store(const std::string& content) const { std::ofstream(Toolkit::UpdaterIniFile(), std::ios::binary) << content; }
    static std::string options(const char* mode, const char* day, const char* time) {
        return std::string("[UPDATE OPTIONS]\r\n") + mode + "\r\n[UPDATE FREQUENCY]\r\n" + day + "\r\n[UPDATE TIME]\r\n" +
               time + "\r\n";
    }
    static void click(FormDriver& form, const char* option) { form.find<QRadioButton>(option).click(); }
    static std::string enabledLists(const FormDriver& form) {
        std::string shown;
        for (const char* list : {"cboUpdateDay", "cboUpdateTime", "cboNotifyDay", "cboNotifyTime"})
            shown += form.find<QComboBox>(list).isEnabled() ? "+" : "-";
        return shown;
    }

    ProgramTesting::ProgramScope program;
    std::optional<bool> timer;
};

TEST_F(UpdateOptionsForm, NoFileGivesTheSixDefaultLinesAndTurnOff) {
    FormDriver form("frmUpdateOptions");
    EXPECT_EQ(form.form().windowTitle(), "Tolvern Updater Options");
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), Ini::DefaultUpdaterIniText);
    EXPECT_EQ(Toolkit::Program().Globals.UpdateOption, "TURN OFF");
    EXPECT_TRUE(form.find<QRadioButton>("opnTurnOff").isChecked());
    EXPECT_EQ(enabledLists(form), "----");
    EXPECT_EQ(form.text("cboNotifyDay"), "Every Day");
    EXPECT_EQ(form.text("cboUpdateTime"), "03:00 AM");
    EXPECT_EQ(Testing::ComboEntries(form.find<QComboBox>("cboNotifyTime")).join("|").toStdString(),
              "12:00 AM|01:00 AM|02:00 AM|03:00 AM|04:00 AM|05:00 AM|06:00 AM|07:00 AM|08:00 AM|09:00 AM|10:00 AM|"
              "11:00 AM|12:00 PM|01:00 PM|02:00 PM|03:00 PM|04:00 PM|05:00 PM|06:00 PM|07:00 PM|08:00 PM|09:00 PM|"
              "10:00 PM|11:00 PM");
    form.trigger("Close");
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(timer.has_value());
}

TEST_F(UpdateOptionsForm, TheDownloadFamilySelectsTheHiddenOptionWithEmptyNotifyLists) {
    store(options("TODOWNLOAD", "Every Friday", "05:00 PM"));
    FormDriver form("frmUpdateOptions");
    const auto& download = form.find<QRadioButton>("opnDownLoad");
    EXPECT_TRUE(download.isChecked());
    EXPECT_FALSE(download.isVisible());
    EXPECT_EQ(enabledLists(form), "--++");
    EXPECT_EQ(form.find<QComboBox>("cboNotifyDay").currentIndex(), -1);
    EXPECT_EQ(form.find<QComboBox>("cboNotifyTime").currentIndex(), -1);

    // Saving keeps the stored day and time that the empty lists do not show.
    form.trigger("Save");
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("DOWNLOAD", "Every Friday", "05:00 PM"));
    EXPECT_EQ(timer, true);
}

TEST_F(UpdateOptionsForm, SavingWritesTheListsOfTheChosenOptionAndSwitchesTheTimer) {
    store(options("NOTIFY", "Every Monday", "05:00 PM"));
    {
        FormDriver form("frmUpdateOptions");
        EXPECT_EQ(enabledLists(form), "--++");
        click(form, "opnTurnOff");
        EXPECT_EQ(enabledLists(form), "----");
        form.trigger("Save");
        EXPECT_FALSE(form.isOpen());
    }
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("TURN OFF", "Every Monday", "05:00 PM"));
    EXPECT_EQ(timer, false);
    {
        FormDriver form("frmUpdateOptions");
        click(form, "opnNotify");
        form.choose("cboNotifyDay", "Every Friday");
        form.find<QPushButton>("cmdOK").click();
    }
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("NOTIFY", "Every Friday", "05:00 PM"));
    EXPECT_EQ(timer, true);
    {
        FormDriver form("frmUpdateOptions");
        click(form, "OpnAutomatic");
        EXPECT_EQ(enabledLists(form), "++--");
        form.choose("cboUpdateDay", "Every Sunday");
        form.choose("cboUpdateTime", "11:00 PM");
        form.choose("cboNotifyTime", "01:00 AM");
        form.trigger("Save");
    }
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("AUTOMATIC", "Every Sunday", "11:00 PM"));
    const auto& globals = Toolkit::Program().Globals;
    EXPECT_EQ(globals.UpdateOption + "|" + globals.UpdateFrequency + "|" + globals.UpdateTime,
              "AUTOMATIC|Every Sunday|11:00 PM");
}

TEST_F(UpdateOptionsForm, HeadersOutOfOrderAreReadForTheModeOnlyAndAllReplacedOnSaving) {
    store("[UPDATE OPTIONS]\r\nNOTIFY\r\n[UPDATE TIME]\r\n05:00 PM\r\n[UPDATE FREQUENCY]\r\nEvery Friday\r\nnote\r\n");
    FormDriver form("frmUpdateOptions");
    const auto& globals = Toolkit::Program().Globals;
    EXPECT_EQ(globals.UpdateOption + "|" + globals.UpdateFrequency + "|" + globals.UpdateTime, "NOTIFY||");
    form.choose("cboNotifyDay", "Every Tuesday");
    form.choose("cboNotifyTime", "12:00 PM");
    form.trigger("Save");
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()),
              "[UPDATE OPTIONS]\r\nNOTIFY\r\n[UPDATE TIME]\r\n12:00 PM\r\n[UPDATE FREQUENCY]\r\nEvery Tuesday\r\nnote\r\n");
}

TEST_F(UpdateOptionsForm, FaultyFilesAreToldAndLeftAsTheyWere) {
    store("[UPDATE OPTIONS]\r\n");
    program.prompter.expectMessage(Information("Input past end of file"), Prompt::Answer::OK);
    EXPECT_FALSE(Toolkit::ReadIniUpdater());
    program.prompter.verifyAllAnswered();

    store(options("NOTIFY", "Every Someday", "05:00 PM"));
    FormDriver form("frmUpdateOptions");
    EXPECT_EQ(form.find<QComboBox>("cboNotifyDay").currentIndex(), -1);
    // A file that cannot be replaced: the temporary file's place is taken.
    const auto temporary = Toolkit::Program().DataFolder / "Updater-temp.ini";
    std::filesystem::create_directories(temporary / "taken");
    click(form, "opnTurnOff");
    program.prompter.expectMessageText("Cannot write the file " + temporary.string(), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("NOTIFY", "Every Someday", "05:00 PM"));
    EXPECT_EQ(Toolkit::Program().Globals.UpdateOption, "NOTIFY");
    EXPECT_FALSE(timer.has_value());

    std::filesystem::remove_all(temporary);
    form.trigger("Save");
    EXPECT_EQ(ReadFile(Toolkit::UpdaterIniFile()), options("TURN OFF", "Every Someday", "05:00 PM"));
}

}  // namespace
