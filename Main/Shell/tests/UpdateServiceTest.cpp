#include <QCloseEvent>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "Main/Shell/MDIAccounts.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/UpdateService.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/UpdateCheck.h"
#include "Platform/Updates/Versions.h"
#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace {

using Prompt::Answer;
using ProgramTesting::Information;
using UpdatesTesting::ReadFile;
using UpdatesTesting::ThrowawayFtpsServer;
using UpdatesTesting::ThrowawayPublisher;

const char* const kAvailable = "Updates are available for Ambrel.\r\nDo you want to download updates now.";
const char* const kShutdown = "Ambrel will now shutdown. To process the updates.\r\nDo you wish to continue.";

// A child window with unsaved entries: its closing asks, and Cancel keeps it open.
class ChangedForm : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override {
        if (Prompt::message("Do you want to save changes ?", "Ambrel", Prompt::Buttons::YesNoCancel) == Answer::Cancel)
            event->ignore();
    }
};

class UpdateService : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<ThrowawayFtpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    UpdateService() : publisher(folder().parent_path() / (folder().filename().string() + "-key")) {
        server->clear();
        std::filesystem::create_directories(folder());
        Toolkit::PublisherKeyFile() = publisher.publicKeyFile();
        window = std::make_unique<Shell::MDIAccounts>();
        window->EndProgram = [this] { ++ended; };
        window->Clock = [this] { return now; };
        window->show();
    }
    ~UpdateService() override {
        window.reset();
        std::filesystem::remove_all(publisher.publicKeyFile().parent_path());
    }
    static std::filesystem::path folder() { return Toolkit::Program().DataFolder; }
    void schedule(const char* mode, const char* day, const char* time) {
        auto& globals = Toolkit::Program().Globals;
        globals.UpdateOption = mode;
        globals.UpdateFrequency = day;
        globals.UpdateTime = time;
    }
    void tickAt(const char* when) {
        now = QDateTime::fromString(when, "yyyy-MM-dd HH:mm:ss");
        window->UpdateServiceTick();
    }
    // The program's version file offers two items, the reports one; the updater is a signed
    // script that writes the argument it was started with.
    void publishUpdates() const {
        const std::string area = Updates::kUpdateArea;
        for (const auto& category : Updates::kCategories)
            publisher.publish(*server, area + category.remoteFolder + category.versionFile, "");
        publisher.publish(*server, area + "exe/ini/AMBExe.Ini", "[1.001]\r\nAmbrel\r\nAmbrel.dat\r\n");
        publisher.publish(*server, area + "reports/ini/AMBReports.Ini", "[1.000.002]\r\nledger.rpt\r\n");
        publisher.publish(*server, area + Updates::kUpdaterProgram,
                          "#!/bin/sh\nprintf '%s' \"$1\" > '" + argumentFile().string() + ".tmp'\nmv '" +
                              argumentFile().string() + ".tmp' '" + argumentFile().string() + "'\n");
        UpdatesTesting::WriteServerSettings(folder(), server->credentials());
    }
    std::filesystem::path argumentFile() const { return folder().parent_path() / (folder().filename().string() + "-arguments"); }
    std::string waitForArgument() const {
        for (int i = 0; i < 200 && !std::filesystem::exists(argumentFile()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string argument = ReadFile(argumentFile());
        std::filesystem::remove(argumentFile());
        return argument;
    }

    static std::unique_ptr<ThrowawayFtpsServer> server;
    ProgramTesting::ProgramScope program;
    ThrowawayPublisher publisher;
    std::unique_ptr<Shell::MDIAccounts> window;
    QDateTime now;
    int ended = 0;
};
std::unique_ptr<ThrowawayFtpsServer> UpdateService::server;

TEST_F(UpdateService, TheTimerRunsFromTheStartAndTheOptionsSwitchIt) {
    EXPECT_TRUE(window->UpdateServiceTimer().isActive());
    EXPECT_EQ(window->UpdateServiceTimer().interval(), 30000);
    Toolkit::SwitchUpdateTimer(false);
    EXPECT_FALSE(window->UpdateServiceTimer().isActive());
    Toolkit::SwitchUpdateTimer(true);
    EXPECT_TRUE(window->UpdateServiceTimer().isActive());
}

TEST_F(UpdateService, OneCheckInTheScheduledMinuteAndNoneOutsideIt) {
    schedule("AUTOMATIC", "Every Day", "03:00 AM");
    const std::string refused =
        "Error: 20103 The update server settings file " + (folder() / "UpdateServer.ini").string() + " is missing.";
    program.prompter.expectMessageText(refused, Answer::OK);
    tickAt("2026-12-17 03:00:00");
    tickAt("2026-12-17 03:00:30");
    tickAt("2026-12-17 03:01:00");
    program.prompter.verifyAllAnswered();
    EXPECT_EQ(window->PanelText(1).toStdString(), "Login on to server for updates");

    schedule("NOTIFY", "Every Monday", "12:00 PM");
    tickAt("2026-12-17 12:00:00");  // a Thursday
    program.prompter.expectMessageText(refused, Answer::OK);
    tickAt("2026-12-14 12:00:10");
    program.prompter.verifyAllAnswered();
    for (const char* mode : {"automatic", "TURN OFF", "DOWNLOAD", ""}) {
        schedule(mode, "Every Day", "03:00 AM");
        tickAt("2026-12-18 03:00:00");
    }
}

TEST_F(UpdateService, NotifyAsksFetchesVerifiesAndStartsTheUpdaterOnceTheWindowsClose) {
    publishUpdates();
    schedule("NOTIFY", "Every Day", "03:00 AM");
    auto* changed = new ChangedForm;
    window->Area().addSubWindow(changed)->show();

    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessage({kShutdown, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessageText("Do you want to save changes ?", Answer::Cancel)
        .expectMessage(Information("Ambrel updates was not completed."), Answer::OK);
    tickAt("2026-12-17 03:00:00");
    program.prompter.verifyAllAnswered();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(window->PanelText(1).toStdString(), "UpdateUtility downloaded.");
    EXPECT_FALSE(std::filesystem::exists(argumentFile()));
    EXPECT_FALSE(Toolkit::UpdateCheckState().connected());  // a scheduled check logs off at its end

    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessage({kShutdown, "Ambrel", Prompt::Buttons::YesNo}, Answer::Yes)
        .expectMessageText("Do you want to save changes ?", Answer::No);
    tickAt("2026-12-18 03:00:00");
    program.prompter.verifyAllAnswered();
    EXPECT_EQ(waitForArgument(), "NOTIFY    3          EXEYDLLSNREPORTSYDATABASEUPDATESNHELPFILENAMB");
    EXPECT_EQ(ended, 1);
}

TEST_F(UpdateService, ADeclinedDownloadIsToldAndAskedAgainOnlyNextTime) {
    publishUpdates();
    schedule("NOTIFY", "Every Day", "03:00 AM");
    program.prompter.expectMessage({kAvailable, "Ambrel", Prompt::Buttons::YesNo}, Answer::No)
        .expectMessage(Information("Ambrel updates was not completed."), Answer::OK);
    tickAt("2026-12-17 03:00:00");
    tickAt("2026-12-17 03:00:30");
    program.prompter.verifyAllAnswered();
    EXPECT_EQ(window->PanelText(1).toStdString(), "Updation aborted.");
    EXPECT_FALSE(std::filesystem::exists(folder() / Updates::kUpdaterFolder / Updates::kUpdaterProgram));
    EXPECT_EQ(ended, 0);
}

}  // namespace
