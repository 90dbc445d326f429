/*
 * Tests the FTP session against a throwaway TLS server that is started once for the suite and
 * cleared before each test. The tests put files on the server, log on, list and download, and
 * compare the local copies, the entries and the error numbers. Failing operations go through a
 * helper that turns the thrown error into a value, so its code and its text can both be checked.
 * The last test needs no server and covers the free functions alone.
 */
#include "Platform/Ftp/Session.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <map>
#include <memory>

#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace Ftp {
namespace {

using UpdatesTesting::ReadFile;
using UpdatesTesting::ThrowawayFtpsServer;

class FtpSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<ThrowawayFtpsServer>(); }
    // Stops the server when the suite ends and does not leave that to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        server->clear();
        // Beside the server's home folder and not in it, so downloaded files never appear in a
        // listing.
        local = server->home().parent_path() / "local";
        std::filesystem::create_directories(local);
        // Shorter than the defaults, so that a server that hangs fails the test sooner.
        session.timeouts = {10, 10, 10};
    }
    // The code and reason of a failed log-on or download.
    static Error failureOf(const std::function<void()>& operation) {
        // Code 0 is none of the control's numbers, so an operation that wrongly succeeds fails the
        // comparison in the caller. Exceptions of other types pass through.
        try {
            operation();
        } catch (const Error& error) {
            return error;
        }
        return Error(0, "no failure");
    }

    static std::unique_ptr<ThrowawayFtpsServer> server;
    std::filesystem::path local;
    Session session;
};
std::unique_ptr<ThrowawayFtpsServer> FtpSession::server;

TEST_F(FtpSession, LogsOnOnceListsAndDownloadsWithProgressOverOneConnection) {
    const std::string content(200000, 'x');
    server->put("www/updates/amb/AMBUpdateUtility.exe", content);
    server->put("www/updates/amb/exe/ini/AMBExe.Ini", "[1.000]\r\n");
    session.logOn(server->credentials());
    // These credentials could not log on, so any real attempt would throw.
    session.logOn({"unused", "unused", "unused"});  // open already: nothing happens
    EXPECT_TRUE(session.connected());

    const auto entries = session.list("www/updates/amb/");
    // The file and the folder "exe"; the Ini file deeper down is not listed, nor are the entries
    // for the folder itself and its parent.
    ASSERT_EQ(entries.size(), 2u);
    // Looked up by name, since the order of a listing is the server's choice.
    std::map<std::string, std::pair<bool, uint64_t>> byName;
    for (const auto& e : entries) byName[e.name] = {e.isFolder, e.size};
    EXPECT_EQ(byName["AMBUpdateUtility.exe"], std::make_pair(false, uint64_t{200000}));
    EXPECT_TRUE(byName["exe"].first);

    uint64_t last = 0;
    int calls = 0;
    session.download("www/updates/amb/AMBUpdateUtility.exe", local / "u.exe", [&](uint64_t bytes) {
        // The count is a running total, so it may repeat but never fall, and it ends at the file's
        // size.
        EXPECT_GE(bytes, last);
        last = bytes;
        ++calls;
        return true;
    });
    EXPECT_EQ(ReadFile(local / "u.exe"), content);
    EXPECT_EQ(last, content.size());
    EXPECT_GT(calls, 0);
    // No progress function is given here, which must not cancel the transfer.
    session.download("www/updates/amb/exe/ini/AMBExe.Ini", local / "v.ini");
    EXPECT_EQ(ReadFile(local / "v.ini"), "[1.000]\r\n");

    session.logOff();
    EXPECT_FALSE(session.connected());
    // After logOff the host is checked again; an open session would have returned early and thrown
    // nothing.
    EXPECT_THROW(session.logOn({"", "", ""}), Error);
}

TEST_F(FtpSession, RefusedServersAndAccountsGiveTheControlsNumbersWithoutThePassword) {
    const Credentials good = server->credentials();
    Credentials wrongPassword = good;
    // The wrong password contains the right one, so the search for the right one below also finds
    // a message that reveals what was sent.
    wrongPassword.password = "not-" + good.password;
    Credentials otherCa = good;
    otherCa.caFile = server->otherCa();
    Credentials plain = good;
    plain.host = server->plainHost();
    const struct {
        const char* name;
        Credentials credentials;
        int code;
    } cases[] = {
        {"wrong password", wrongPassword, ProtocolError},
        {"certificate of another authority", otherCa, CommunicationError},
        {"server without TLS", plain, CommunicationError},
        {"no host", {"", good.user, good.password}, InvalidHost},
        {"malformed host", {"host/../x", good.user, good.password}, InvalidHost},
    };
    for (const auto& c : cases) {
        // A new session for each case, so that no connection or state carries over from the one
        // before.
        Session refused;
        refused.timeouts = {10, 10, 10};
        const Error error = failureOf([&] { refused.logOn(c.credentials); });
        EXPECT_EQ(error.code(), c.code) << c.name << ": " << error.what();
        EXPECT_EQ(std::string(error.what()).find(good.password), std::string::npos) << c.name;
        EXPECT_FALSE(refused.connected()) << c.name;
    }
}

// Three causes, three numbers: the server has no such file, the local file cannot be created, and
// the caller cancels.
TEST_F(FtpSession, DownloadFailuresByCause) {
    server->put("www/updates/amb/big.bin", std::string(300000, 'b'));
    session.logOn(server->credentials());
    EXPECT_EQ(failureOf([&] { session.download("www/updates/amb/missing.ini", local / "m"); }).code(), ProtocolError);
    // The missing folder makes fopen fail before the server is asked for anything.
    EXPECT_EQ(failureOf([&] { session.download("www/updates/amb/big.bin", local / "no-folder" / "b"); }).code(),
              CannotOpenLocalFile);
    EXPECT_EQ(failureOf([&] {
                  // Goes on while nothing has arrived and cancels at the first bytes, so the
                  // transfer is stopped midway.
                  session.download("www/updates/amb/big.bin", local / "b", [](uint64_t bytes) { return bytes == 0; });
              }).code(),
              Interrupted);
    // The session goes on after a failure.
    session.download("www/updates/amb/big.bin", local / "b");
    // The cancelled attempt used the same local file; the full size shows that it was replaced and
    // not appended to.
    EXPECT_EQ(ReadFile(local / "b").size(), 300000u);
}

TEST(FtpSessionParts, CurlResultsHostsAndPaths) {
    const std::pair<CURLcode, int> codes[] = {
        {CURLE_COULDNT_RESOLVE_HOST, InvalidHost},     {CURLE_COULDNT_RESOLVE_PROXY, Firewall},
        {CURLE_LOGIN_DENIED, ProtocolError},           {CURLE_REMOTE_FILE_NOT_FOUND, ProtocolError},
        {CURLE_PEER_FAILED_VERIFICATION, CommunicationError}, {CURLE_USE_SSL_FAILED, CommunicationError},
        {CURLE_OPERATION_TIMEDOUT, CommunicationError}, {CURLE_WRITE_ERROR, LocalFileError},
        {CURLE_ABORTED_BY_CALLBACK, Interrupted},
    };
    // The three codes expected as CommunicationError have no case of their own in the switch and
    // check its default.
    for (const auto& [curl, code] : codes) EXPECT_EQ(CodeOfCurlResult(curl), code) << curl;

    for (const char* host : {"updates.example.com", "127.0.0.1:2121", "[::1]:21", "a-b.c"}) EXPECT_TRUE(IsValidHost(host)) << host;
    for (const char* host : {"", "0.0.0.0", "user@host", "host/path", "host:", "host:abc", "a b"})
        EXPECT_FALSE(IsValidHost(host)) << host;
    // The slashes stay, while the space, 0x20, and the hash, 0x23, are escaped.
    EXPECT_EQ(EscapePath("www/updates/amb/Help/ini/My File#1.Ini"), "www/updates/amb/Help/ini/My%20File%231.Ini");
}

}  // namespace
}  // namespace Ftp
