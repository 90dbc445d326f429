#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/UpdateService.h"
#include "Main/Utilities/UtilitiesForms.h"
#include "Platform/Updates/UpdateCheck.h"
#include "Platform/Updates/Versions.h"
#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace {

using Prompt::Answer;
using ProgramTesting::Information;
using Testing::FormDriver;
using UpdatesTesting::ThrowawayFtpsServer;
using UpdatesTesting::ThrowawayPublisher;

const char* const kAvailable = "Updates are available for Ambrel.\r\nDo you want to download updates now.";
const char* const kShutdown = "Ambrel will now shutdown. To process the updates.\r\nDo you wish to continue.";

class CheckforUpdatesForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<ThrowawayFtpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    CheckforUpdatesForm() : publisher(Toolkit::Program().DataFolder.parent_path() / (Toolkit::Program().DataFolder.filename().string() + "-key")) {
        Utilities::RegisterForms(Toolkit::Forms());
        server->clear();
        std::filesystem::create_directories(folder());
        Toolkit::PublisherKeyFile() = publisher.publicKeyFile();
        Toolkit::SetUpdateServiceHooks({{}, [] { return true; }, [this] { ++ended; }});
        Toolkit::UpdaterStarter() = [this](const std::filesystem::path& program, const std::string& argument) {
            started.push_back(program.filename().string() + " " + argument);
            return true;
        };
    }
    ~CheckforUpdatesForm() override {
        Toolkit::DiscardUpdateCheckState();
        Toolkit::SetUpdateServiceHooks({});
        std::filesystem::remove_all(publisher.publicKeyFile().parent_path());
    }
    static std::filesystem::path folder() { return Toolkit::Program().DataFolder; }
    void connectToServer() const { UpdatesTesting::WriteServerSettings(folder(), server->credentials()); }
    // The program's version file offers one newer item; the others offer nothing newer.
    void publishUpdates(bool programNewer) const {
        for (const auto& category : Updates::kCategories)
            publisher.publish(*server, std::string(Updates::kUpdateArea) + category.remoteFolder + category.versionFile,
                              "[1.000.000]\r\nold\r\n");
        if (programNewer)
            publisher.publish(*server, std::string(Updates::kUpdateArea) + "exe/ini/AMBExe.Ini", "[1.001]\r\nAmbrel\r\n");
        publisher.publish(*server, std::string(Updates::kUpdateArea) + Updates::kUpdaterProgram, "#!/bin/sh\n");
    }
    static std::string label(const FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }

    static std::unique_ptr<ThrowawayFtpsServer> server;
    ProgramTesting::ProgramScope program;
    ThrowawayPublisher publisher;
    std::vector<std::string> started;
    int ended = 0;
};
std::unique_ptr<ThrowawayFtpsServer> CheckforUpdatesForm::server;

TEST_F(CheckforUpdatesForm, ARefusedLogOnKeepsTheFirstTextsUntilClosed) {
    program.prompter.expectMessageText(
        "Error: 20103 The update server settings file " + (folder() / "UpdateServer.ini").string() + " is missing.",
        Answer::OK);
    FormDriver form("frmCheckforUpdates");
    EXPECT_EQ(form.form().windowTitle(), "Tolvern Updater");
    EXPECT_EQ(label(form, "lblMessage"), "Tolvern Updater is checking for any new updates.");
    EXPECT_EQ(label(form, "lblCheckForUpdates"), "This may take a few minutes please wait.");
    EXPECT_FALSE(form.find<QProgressBar>("ProgressBar").isVisible());
    EXPECT_TRUE(form.isOpen());
    form.trigger("Close");
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(Toolkit::HasUpdateCheckState());
}

TEST_F(CheckforUpdatesForm, NothingNewerOrADeclinedDownloadClosesTheWindow) {
    connectToServer();
    publishUpdates(false);
    program.prompter.expectMessage(Information("Updates not found for Ambrel."), Answer::OK);
    {
        FormDriver form("frmCheckforUpdates");
        EXPECT_FALSE(form.isOpen());
    }
    publishUpdates(true);
    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::No)
        .expectMessage(Information("Updates are available for Ambrel.\r\nTo do updates use check for updates. In help menu."),
                       Answer::OK);
    FormDriver form("frmCheckforUpdates");
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(Toolkit::HasUpdateCheckState());
    EXPECT_TRUE(started.empty());
}

TEST_F(CheckforUpdatesForm, ADeclinedShutdownStaysOpenAndAnAcceptedOneStartsTheUpdaterAutomatic) {
    connectToServer();
    publishUpdates(true);
    Toolkit::Program().Globals.UpdateOption = "NOTIFY";
    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessage({kShutdown, "Ambrel", Prompt::Buttons::YesNo}, Answer::No);
    {
        FormDriver form("frmCheckforUpdates");
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(label(form, "lblMessage"), "Update process not completed. Press close to exit from this form");
        EXPECT_FALSE(form.find<QLabel>("lblCheckForUpdates").isVisible());
        EXPECT_FALSE(form.find<QProgressBar>("ProgressBar").isVisible());
        EXPECT_TRUE(std::filesystem::exists(folder() / Updates::kUpdaterFolder / Updates::kUpdaterProgram));
        form.trigger("Close");
    }
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(ended, 0);

    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessage({kShutdown, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes);
    FormDriver form("frmCheckforUpdates");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "AMBUpdateUtility.exe AUTOMATIC 1          EXEYDLLSNREPORTSNDATABASEUPDATESNHELPFILENAMB");
    EXPECT_EQ(ended, 1);
}

}  // namespace
