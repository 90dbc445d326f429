/*
 * Runs UpdateCheck against a local throwaway FTPS server, from logging on through download and
 * signature check to the list of available updates. The server is shared by the suite and emptied
 * before each test, while the program folder, signing key and prompter are new each time. Tests
 * publish signed files or put raw ones, log on, then call a download or the whole check. Results
 * are read from three places: the public state of UpdateCheck, the files left in the program
 * folder, and the messages the prompter recorded.
 */
#include "Platform/Updates/UpdateCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/ServerSettings.h"
#include "Platform/Updates/Versions.h"
#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace Updates {
namespace {

using UpdatesTesting::ReadFile;
using UpdatesTesting::ThrowawayFtpsServer;
using UpdatesTesting::ThrowawayPublisher;

// Answers every message with OK and keeps them.
class RecordingPrompter : public Prompt::Prompter {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        texts.push_back(message.text);
        return Prompt::Answer::OK;
    }
    Prompt::InputAnswer askInput(const Prompt::Input&) override { return {{}, true}; }
    // Each text ends with a newline, so a comparison with one expected message must add "\n"; with
    // no messages the result is empty.
    std::string all() const {
        std::string joined;
        for (const auto& t : texts) joined += t + "\n";
        return joined;
    }
    std::vector<std::string> texts;
};

// The member order matters: folder comes first because the publisher's key lies in it, and check
// comes after the publisher because it takes the public key file. The scope follows the prompter,
// so it ends before the prompter is destroyed.
class UpdateCheckOnServer : public ::testing::Test {
protected:
    // Started once for the suite, since the tests only need different files on it; a test that
    // must stop its server makes its own.
    static void SetUpTestSuite() { server = std::make_unique<ThrowawayFtpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    UpdateCheckOnServer()
        : folder(std::filesystem::temp_directory_path() / ("ambrel-updates-" + std::to_string(std::random_device()()))),
          publisher(folder / "key"),
          check(folder / "program", publisher.publicKeyFile(), "Ambrel") {
        // Files published by the previous test would otherwise still be offered in this one.
        server->clear();
        std::filesystem::create_directories(folder / "program");
        check.session().timeouts = {10, 10, 10};
    }
    ~UpdateCheckOnServer() override { std::filesystem::remove_all(folder); }
    std::filesystem::path program(const std::string& name) const { return folder / "program" / name; }
    // Publishes the same signed content as the version file of the first upTo categories. upTo
    // indexes kCategories directly, so it must not exceed its length.
    void publishVersionFiles(int upTo, const std::string& content) const {
        for (int i = 0; i < upTo; ++i)
            publisher.publish(*server, std::string(kUpdateArea) + kCategories[i].remoteFolder + kCategories[i].versionFile,
                              content);
    }

    static std::unique_ptr<ThrowawayFtpsServer> server;
    std::filesystem::path folder;
    ThrowawayPublisher publisher;
    RecordingPrompter prompter;
    Prompt::CurrentPrompterScope scope{prompter};
    UpdateCheck check;
};
// A static member that is not inline needs this one definition outside the class; it stays null
// until SetUpTestSuite runs.
std::unique_ptr<ThrowawayFtpsServer> UpdateCheckOnServer::server;

TEST_F(UpdateCheckOnServer, TheSixCategoriesListWhatIsNewerAndCountItsItems) {
    // Only the second section is above the default installed version, so each category offers the
    // two items new.a and new.b, and "old" is not counted.
    publishVersionFiles(6, "[1.000.000]\r\nold\r\n[1.000.001]\r\nnew.a\r\nnew.b\r\n");
    std::vector<std::string> progressTexts;
    // Changed may fire repeatedly with the same label, so only a text that differs from the last
    // one is kept.
    check.Changed = [&] {
        if (progressTexts.empty() || progressTexts.back() != check.lblCheckForUpdates)
            progressTexts.push_back(check.lblCheckForUpdates);
    };
    // The logon without arguments gets no credentials from the test, so the settings must be in
    // the program folder before it is called.
    UpdatesTesting::WriteServerSettings(folder / "program", server->credentials());
    ASSERT_TRUE(check.blnLogin()) << prompter.all();
    // Logging on again while connected must succeed as well.
    ASSERT_TRUE(check.blnLogin());

    EXPECT_TRUE(check.CheckForDownloads());
    // "1.000" of the program is older than 1.000.001 too; every default section is compared.
    EXPECT_EQ(check.lstAvailable.size(), 6u);
    // Six categories with two items each.
    EXPECT_EQ(check.gUpdateCount, 12);
    // One text for each of the six categories and the empty one that clears the label at the end.
    EXPECT_EQ(progressTexts.size(), 7u);
    EXPECT_EQ(progressTexts.front(), "Checking for Exe Updates 1 of 6");
    EXPECT_EQ(progressTexts.back(), "");
    EXPECT_TRUE(prompter.texts.empty()) << prompter.all();
    // The test never wrote Ambrel.ini; the check created it with the default versions.
    EXPECT_EQ(ReadFile(program("Ambrel.ini")), DefaultInstalledVersionsText);
    EXPECT_FALSE(std::filesystem::exists(program("Ini/AMBExe.Ini.part")));

    // A second run starts from an empty list and a zero count; the reports file is missing now.
    std::filesystem::remove(server->home() / kUpdateArea / "reports/ini/AMBReports.Ini");
    // The run stops at the missing third file but still returns true. EXE and DLLS were compared
    // before it, giving 2 x 2 = 4 items, and a count not reset would show 16. The label keeps the
    // step that failed.
    EXPECT_TRUE(check.CheckForDownloads());
    EXPECT_EQ(check.lstAvailable, (std::vector<std::string>{"Updates for EXE Available", "Updates for DLLS Available"}));
    EXPECT_EQ(check.gUpdateCount, 4);
    EXPECT_EQ(check.lblCheckForUpdates, "Checking for Reports Updates 3 of 6");
    // One failure shows two messages, a general line and then the details.
    ASSERT_EQ(prompter.texts.size(), 2u);
    EXPECT_EQ(prompter.texts[0], "FTP protocol error. The error message contains the server reply.");
}

TEST_F(UpdateCheckOnServer, TheUpdaterIsListedShownInBytesAndBecomesExecutableOnlyVerified) {
    // The body is 17 + 150000 = 150017 bytes, which the byte label and the progress bar must both
    // end on.
    const std::string updater = "#!/bin/sh\nexit 0\n" + std::string(150000, '#');
    publisher.publish(*server, std::string(kUpdateArea) + kUpdaterProgram, updater);
    std::filesystem::create_directories(server->home() / kUpdateArea / "ambupdateutility.exe");  // a folder
    std::vector<std::string> bytes;
    check.Changed = [&] { bytes.push_back(check.lblBytesTransfered); };
    ASSERT_TRUE(check.blnLogin(server->credentials()));

    // Downloading twice shows that an existing target is replaced and that the listing is added to
    // lstfiles again instead of replacing it, hence the counts of two below.
    ASSERT_TRUE(check.DownloadUpdateFile("", kUpdaterProgram, kUpdaterFolder)) << prompter.all();
    ASSERT_TRUE(check.DownloadUpdateFile("", kUpdaterProgram, kUpdaterFolder)) << prompter.all();
    const auto target = program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram);
    EXPECT_EQ(ReadFile(target), updater);
    // The word struct is needed because stat is also the name of the function called on the next
    // line.
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);
    EXPECT_EQ(bytes.back(), std::to_string(updater.size()) + " Bytes Transferred");
    EXPECT_TRUE(check.progress.visible);
    EXPECT_EQ(check.progress.maximum, updater.size());
    EXPECT_EQ(check.progress.value, updater.size());
    int files = 0, folders = 0;
    for (const ListedFile& listed : check.lstfiles) {
        // The comparison adds 1 for a match and 0 otherwise. Folders are listed with a "<Dir> "
        // prefix, so the folder cannot be counted as the program.
        files += listed.text == kUpdaterProgram;
        folders += listed.text == "<Dir> ambupdateutility.exe";
    }
    EXPECT_EQ(files, 2);
    EXPECT_EQ(folders, 2);

    // A version file leaves the bar's maximum; its bytes above it leave the bar where it was.
    check.progress.maximum = 10;
    check.progress.value = 3;
    // The content is no valid version list, yet the download succeeds: it checks the signature and
    // does not parse the text.
    publisher.publish(*server, std::string(kUpdateArea) + "exe/ini/AMBExe.Ini", std::string(100, 'v'));
    ASSERT_TRUE(check.DownloadUpdateFile("exe/ini/", "AMBExe.Ini", "Ini"));
    EXPECT_EQ(check.progress.maximum, 10u);
    EXPECT_EQ(check.progress.value, 0u);  // the transfer's first report; 100 is above the maximum
    EXPECT_EQ(check.lblBytesTransfered, "100 Bytes Transferred");
}

TEST_F(UpdateCheckOnServer, ATamperedOrUnsignedFileLeavesTheEarlierOneAndNoPartFile) {
    ASSERT_TRUE(check.blnLogin(server->credentials()));
    std::filesystem::create_directories(program(kUpdaterFolder));
    // The temporary stream closes at the end of the statement, so the earlier content is on disk
    // before the download starts.
    std::ofstream(program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram)) << "earlier";
    std::filesystem::create_directories(program("Ini"));
    std::ofstream(program("Ini/AMBExe.Ini")) << "[1.000]";

    const std::string area = kUpdateArea;
    server->put(area + kUpdaterProgram, "tampered");
    // A genuine signature by the right key, but made over "original", so it does not fit the bytes
    // being served.
    server->put(area + kUpdaterProgram + ".sig", publisher.sign(kUpdaterProgram, "original"));
    server->put(area + "exe/ini/AMBExe.Ini", "[9.999]\r\nx\r\n");  // no signature at all
    EXPECT_FALSE(check.DownloadUpdateFile("", kUpdaterProgram, kUpdaterFolder));
    EXPECT_FALSE(check.DownloadUpdateFile("exe/ini/", "AMBExe.Ini", "Ini"));
    // The stranger signs with its own key, so the signature matches the file but not the public
    // key that check was given.
    ThrowawayPublisher stranger(folder / "stranger");
    stranger.publish(*server, area + "exe/ini/AMBExe.Ini", "[9.999]\r\nx\r\n");
    EXPECT_FALSE(check.DownloadUpdateFile("exe/ini/", "AMBExe.Ini", "Ini"));

    EXPECT_EQ(ReadFile(program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram)), "earlier");
    EXPECT_EQ(ReadFile(program("Ini/AMBExe.Ini")), "[1.000]");
    // Walks only the program folder; the key folders lie beside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "program"))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    // Three refusals give at least four messages. Only the first and the last are compared, and
    // the size check keeps those accesses valid.
    ASSERT_GE(prompter.texts.size(), 4u);
    EXPECT_EQ(prompter.texts[0], "The update program failed verification and was not started.");
    EXPECT_EQ(prompter.texts.back(), "The file AMBExe.Ini from the update server failed verification and was not used.");
}

// A signature holds for one file under one name and version: an older updater signed in its day
// and served under the current name is refused, so is a signed file under another name, and so is
// a file above the limit, stopped before it is read whole; the current updater is taken.
TEST_F(UpdateCheckOnServer, OnlyTheCurrentSignedUpdaterUnderItsOwnNameIsTaken) {
    // This is the installed version that served updaters are measured against: 1.000.001 is
    // refused as older, while the equal 1.000.002 is taken.
    std::ofstream(program("Ambrel.ini")) << "[TOLVERN UPDATER]\r\n1.000.002\r\n";
    ASSERT_TRUE(check.blnLogin(server->credentials()));
    const std::string area = kUpdateArea;
    const auto target = program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram);
    struct Case {
        const char* name;
        // Run inside the loop, not when the table is built, so each case changes the server just
        // before its own download.
        std::function<void()> serve;
        const char* told;  // empty: taken
        // The content expected at the target afterwards. It is empty until the third case installs
        // an updater, and the fourth must leave that one in place, so the order of the cases
        // matters.
        const char* kept;
    };
    const Case cases[] = {
        {"an older signed updater under the current name",
         [&] { publisher.publish(*server, area + kUpdaterProgram, "old updater", "1.000.001"); },
         "The update program 1.000.001 is older than the installed version 1.000.002 and was not started.", ""},
        {"a signed version file renamed as the updater",
         [&] {
             // Content and version agree with the signature; only the signed name, AMBUpdater.Ini,
             // differs from the name it is served under.
             server->put(area + kUpdaterProgram, "[1.000.002]\r\n");
             server->put(area + kUpdaterProgram + ".sig", publisher.sign("AMBUpdater.Ini", "[1.000.002]\r\n", "1.000.002"));
         },
         "The update program failed verification and was not started.", ""},
        {"the current updater",
         [&] { publisher.publish(*server, area + kUpdaterProgram, "current updater", "1.000.002"); }, "",
         "current updater"},
        {"an updater above the limit",
         [&] {
             // The file has 1 << 20 = 1048576 bytes against a limit of 1000, and its version is
             // newer, so size is the only ground for refusal. The limit stays set on check, so a
             // case added after this one would be bound by it.
             check.downloadLimit = 1000;
             publisher.publish(*server, area + kUpdaterProgram, std::string(1 << 20, 'u'), "1.000.003");
         },
         "The file AMBUpdateUtility.exe from the update server is larger than 1000 bytes and was not used.",
         "current updater"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.texts.clear();
        c.serve();
        // An empty told text starts with the terminating zero, so !*c.told is true exactly when
        // the download should succeed.
        EXPECT_EQ(check.DownloadUpdateFile("", kUpdaterProgram, kUpdaterFolder), !*c.told);
        // Comparing the whole joined text also proves that a refusal shows one message and a
        // success none.
        EXPECT_EQ(prompter.all(), *c.told ? std::string(c.told) + "\n" : "");
        EXPECT_EQ(ReadFile(target), c.kept);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "program"))
            EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

TEST_F(UpdateCheckOnServer, ATransferCutHalfWayLeavesTheEarlierFile) {
    // A server of its own, because the test destroys it midway and the shared one must survive for
    // the other tests.
    auto cut = std::make_unique<ThrowawayFtpsServer>();
    // 16 MiB, large enough for progress to be reported while most of the file is still to come.
    publisher.publish(*cut, std::string(kUpdateArea) + kUpdaterProgram, std::string(16 << 20, 'u'));
    std::filesystem::create_directories(program(kUpdaterFolder));
    std::ofstream(program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram)) << "earlier";
    // The callback runs during the download, and waiting for a value above zero makes sure that
    // bytes have already arrived when the server is removed.
    check.Changed = [&] {
        if (cut && check.progress.value > 0) cut.reset();  // the server goes away mid-transfer
    };
    check.session().timeouts.stalledSeconds = 3;  // however the cut shows, the transfer ends
    ASSERT_TRUE(check.blnLogin(cut->credentials()));
    EXPECT_FALSE(check.DownloadUpdateFile("", kUpdaterProgram, kUpdaterFolder));
    EXPECT_EQ(ReadFile(program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram)), "earlier");
    EXPECT_FALSE(std::filesystem::exists(program(std::string(kUpdaterFolder) + "/" + kUpdaterProgram + ".part")));
    ASSERT_FALSE(prompter.texts.empty());
    // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(prompter.texts[0].rfind("Communication error.\r\n", 0), 0u) << prompter.all();
}

TEST_F(UpdateCheckOnServer, RefusedLogOnsTellTheNumberAndNeverThePassword) {
    Ftp::Credentials wrong = server->credentials();
    wrong.password = "wrong-password";
    EXPECT_FALSE(check.blnLogin(wrong));
    // Account and password are right here; only the trusted certificate authority differs, so the
    // logon must fail with another number than the wrong password does.
    Ftp::Credentials otherCa = server->credentials();
    otherCa.caFile = server->otherCa();
    EXPECT_FALSE(check.blnLogin(otherCa));
    EXPECT_FALSE(check.connected());
    // Two messages for each refusal: 0 and 1 belong to the wrong password, 2 and 3 to the wrong
    // authority.
    ASSERT_EQ(prompter.texts.size(), 4u) << prompter.all();
    EXPECT_EQ(prompter.texts[0], "FTP protocol error. The error message contains the server reply.");
    EXPECT_EQ(prompter.texts[1].rfind("Error: 20142 ", 0), 0u) << prompter.texts[1];
    EXPECT_EQ(prompter.texts[3].rfind("Error: 20143 ", 0), 0u) << prompter.texts[3];
    EXPECT_EQ(prompter.all().find("wrong-password"), std::string::npos);
    // The real password was sent in the second attempt's credentials, so it is searched for as
    // well as the wrong one.
    EXPECT_EQ(prompter.all().find(server->credentials().password), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(program("Ini")));
}

TEST(UpdateServerSettings, MissingOrOpenFilesAreRefusedBeforeAnyConnection) {
    const auto folder = std::filesystem::temp_directory_path() / ("ambrel-settings-" + std::to_string(std::random_device()()));
    const auto file = folder / kServerSettingsFile;
    // Turns each outcome into one text, the code and message of the error or "read". Every return
    // must have the type std::string, because a lambda deduces a single return type.
    auto failure = [&] {
        try {
            ReadServerSettings(file);
        } catch (const Ftp::Error& error) {
            return std::to_string(error.code()) + " " + error.what();
        }
        return std::string("read");
    };
    EXPECT_EQ(failure(), "20103 The update server settings file " + file.string() + " is missing.");
    UpdatesTesting::WriteServerSettings(folder, {"updates.example.com:2121", "account", "secret", "/etc/ca.pem"});
    const Ftp::Credentials read = ReadServerSettings(file);
    EXPECT_EQ(read.host + "|" + read.user + "|" + read.password + "|" + read.caFile.string(),
              "updates.example.com:2121|account|secret|/etc/ca.pem");
    // The same file was read successfully just before, so the added group permission alone causes
    // the refusal.
    std::filesystem::permissions(file, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    EXPECT_EQ(failure(), "20103 The update server settings file " + file.string() + " must be readable by its owner only.");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Updates
