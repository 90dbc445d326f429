// The splash screen: its files, its countdown on a clock of the test's, the start it lets go on or
// ends, and the refresh of its page from the throwaway update server.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "Main/Shell/SplashRefresh.h"
#include "Main/Shell/frmSplash.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/UpdateService.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Updates/testing/UpdateServerFixture.h"
#include "StartupFixture.h"

namespace {

namespace fs = std::filesystem;
using UpdatesTesting::ReadFile;
using UpdatesTesting::ThrowawayFtpsServer;
using UpdatesTesting::ThrowawayPublisher;

const QString kVersion = QStringLiteral("Version %1.%2").arg(AMBREL_VERSION_MAJOR).arg(AMBREL_VERSION_MINOR);
// Each clock value in these tests is an offset from this fixed moment, so no result hangs on how
// fast the machine runs.
const QDateTime kLoaded = QDateTime::fromString("2026-12-17 08:00:00.000", "yyyy-MM-dd HH:mm:ss.zzz");

// Makes missing parent folders first and replaces an existing file. Binary mode keeps the \r\n in
// the texts exactly as written, which the byte-for-byte comparisons with ReadFile need.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The splash's clock and network, and the start's splash, as a test sets them; put back after.
class SplashSeams {
public:
    // The lambdas read the members through this, so a test that changes now or disconnected is
    // seen at the next call. The object must therefore stay in place for as long as it is
    // installed.
    SplashSeams() {
        Shell::SplashClock() = [this] { return now; };
        Shell::MachineDisconnected() = [this] { return disconnected; };
    }
    // The splash function is put back too, though the constructor leaves it alone, because
    // SplashStart sets it after making this object.
    ~SplashSeams() {
        Shell::SplashClock() = clock_;
        Shell::MachineDisconnected() = network_;
        Shell::SplashScreen() = splash_;
    }
    // A countdown run to its end: "Continue" is offered.
    void countDown(Shell::frmSplash& splash) {
        // Just past the ten seconds counted from kLoaded, with the tick called directly instead of
        // waited for. The window must have been built while now was still kLoaded, or the
        // countdown would not be over yet.
        now = kLoaded.addSecs(10).addMSecs(20);
        splash.Timer1_Timer();
    }

    QDateTime now = kLoaded;
    bool disconnected = false;

private:
    // These initialisers run before the constructor's body, so they hold what was installed before
    // the test's own functions replace it.
    std::function<QDateTime()> clock_ = Shell::SplashClock();
    std::function<bool()> network_ = Shell::MachineDisconnected();
    std::function<bool()> splash_ = Shell::SplashScreen();
};

TEST(SplashFiles, TheInstalledVersionIsTheLineAfterTheLastHeaderAndAMissingFileIsMadeFirst) {
    ProgramTesting::ProgramScope program;
    const fs::path file = Toolkit::Program().DataFolder / "Splash.ini";
    fs::create_directories(file.parent_path());
    EXPECT_EQ(Shell::InstalledSplashVersion(file), "1.000.000");
    EXPECT_EQ(ReadFile(file), "[SPLASH]\r\n1.000.000\r\n");
    // The first header is followed by the higher number, so 1.000.002 shows that position decides
    // and not the greatest version.
    writeFile(file, "[SPLASH]\r\n1.000.004\r\nnote\r\n[SPLASH]\r\n1.000.002\r\n");
    EXPECT_EQ(Shell::InstalledSplashVersion(file), "1.000.002");
    // A blank version line in a file that exists gives an empty version, not the 1.000.000 a
    // missing file starts with.
    writeFile(file, "[SPLASH]\r\n\r\n");
    EXPECT_EQ(Shell::InstalledSplashVersion(file), "");
}

TEST(SplashFiles, AnyOtherServerVersionDiffersButNoneDiffersFromAnEmptyOne) {
    // Each row sets an installed version against the whole text of a server's version file. For
    // 1.9 against [1.10] the third character decides, '1' sorting below '9', while 1.000.001 sorts
    // after 1.000 because it extends it.
    const struct {
        const char* installed;
        const char* server;
        bool differs;
    } cases[] = {
        {"1.000.000", "[SPLASH]\r\n1.000.001\r\n", true},
        {"1.000.001", "[SPLASH]\r\n1.000.000\r\n", true},  // older content is taken too
        {"1.000.000", "[SPLASH]\r\n1.000.000\r\n", false},
        {"1.000.000", "[SPLASH]\r\n1.000.003\r\n1.000.000\r\n[1.000.009]\r\n", false},  // the equal line ends it
        {"", "[SPLASH]\r\n1.000.001\r\n", false},
        {"1.9", "[1.10]\r\n", false},  // by character code, not as numbers
        {"1.000", "[1.000.001]\r\n", true},
        {"1.000.000", "", false},
        {"1.000.000", "[\r\n", false},
    };
    ProgramTesting::ProgramScope program;
    // This is where the refresh puts the server's version file. The installed version lives in
    // another file, Splash.ini directly in the data folder, and the two must not be mixed up.
    const fs::path file = Toolkit::Program().DataFolder / "Ini" / "Splash.Ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.server);
        writeFile(file, c.server);
        EXPECT_EQ(Shell::SplashVersionDiffers(file, c.installed), c.differs);
    }
    // A version file that is not there counts as no difference, so it sets off no refresh.
    EXPECT_FALSE(Shell::SplashVersionDiffers(file.parent_path() / "missing.ini", "1.000.000"));
}

TEST(SplashFiles, ThePageIsTheDataFoldersElseTheOneThatComesWithTheProgram) {
    ProgramTesting::ProgramScope program;
    const fs::path data = Toolkit::Program().DataFolder;
    const fs::path shipped = Shell::SplashPageFile(data, Toolkit::ProgramFolder());
    EXPECT_EQ(shipped, Toolkit::ProgramFolder() / "Resources" / "Splash" / "Splash001.htm");
    EXPECT_TRUE(fs::is_regular_file(shipped));
    EXPECT_TRUE(fs::is_regular_file(shipped.parent_path() / "SplashScreen001.bmp"));
    // The same call with the same folders now gives the other page: the choice is made afresh each
    // time by whether the page file exists, which is how fetched content comes to be shown at a
    // later start.
    writeFile(data / "Splash" / "Splash001.htm", "<p>new</p>");
    EXPECT_EQ(Shell::SplashPageFile(data, Toolkit::ProgramFolder()), data / "Splash" / "Splash001.htm");
}

// Members are destroyed in reverse order, so the clock and network functions are put back before
// the program state goes.
class SplashWindow : public ::testing::Test {
protected:
    ProgramTesting::ProgramScope program;
    SplashSeams seams;
};

TEST_F(SplashWindow, CountsTenSecondsDownOneTickBehindThenOffersContinue) {
    auto splash = std::make_unique<Shell::frmSplash>();
    // The driver takes ownership on the next line, so the reference is taken first. It is still
    // read after the window has closed, while the driver lives.
    Shell::frmSplash& window = *splash;
    Testing::FormDriver form(std::move(splash));
    EXPECT_EQ(window.windowTitle(), "Tolvern Ambrel - " + kVersion);
    EXPECT_EQ(window.lblVersion->text(), kVersion);
    EXPECT_EQ(window.WebBrowser1->source().toLocalFile().toStdString(),
              (Toolkit::ProgramFolder() / "Resources" / "Splash" / "Splash001.htm").string());
    EXPECT_FALSE(window.WebBrowser1->toPlainText().isEmpty());
    // The folder is made even though nothing was fetched, and the page shown above is still the
    // program's own.
    EXPECT_TRUE(fs::is_directory(Toolkit::Program().DataFolder / "Splash"));
    // The flag starts true and only continuing clears it, so every other way out of the window
    // already reads as closed without code of its own.
    EXPECT_TRUE(window.ClosedSplash);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(window.Command1->text(), "");
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
    window.Timer1->stop();  // the test's clock drives the ticks

    for (int second = 1; second <= 9; ++second) {
        seams.now = kLoaded.addMSecs(second * 1000 + 15);  // ticks come a little late
        window.Timer1_Timer();
        // The first tick shows no number; after that the figure is 11 less the second, padded to
        // two digits: 09 at second 2 and 02 at second 9.
        const QString expected = second == 1 ? "Countdown .. " : QString("Countdown .. %1").arg(11 - second, 2, 10, QChar('0'));
        EXPECT_EQ(window.Command1->text(), expected) << second;
        EXPECT_FALSE(window.Command1->isEnabled()) << second;
    }
    // Started again so that the check below proves the end of the countdown stops the timer, not
    // the stop made earlier in this test.
    window.Timer1->start();
    seams.countDown(window);
    EXPECT_EQ(window.Command1->text(), "Continue");
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.ClosedSplash);

    // Nothing to refresh from: the window closes and the start goes on.
    window.Command1->click();
    EXPECT_FALSE(window.ClosedSplash);
    EXPECT_FALSE(form.isOpen());
    // Reading the installed version would have made this file, so its absence shows that the
    // version check was never reached.
    EXPECT_FALSE(fs::exists(Toolkit::Program().DataFolder / "Splash.ini"));
}

// The value is the number of seconds to count. Above ten it is held at ten, and a negative,
// non-numeric or empty value counts as ten.
TEST_F(SplashWindow, AScriptedStartShortensTheCountdownButNeverLengthensIt) {
    const struct {
        const char* value;
        int seconds;
    } cases[] = {{"0", 0}, {"3", 3}, {"30", 10}, {"-1", 10}, {"soon", 10}, {"", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Set before the window is built: with 0 the button must be enabled straight after
        // construction, before any tick.
        qputenv("AMBREL_SPLASH_COUNTDOWN", c.value);
        seams.now = kLoaded;
        Shell::frmSplash window;
        window.Timer1->stop();
        EXPECT_EQ(window.Command1->isEnabled(), c.seconds == 0);
        // 600 ms short of the end: for 3 seconds the clock stands at 2.4 s, and the button must
        // still be disabled.
        seams.now = kLoaded.addSecs(c.seconds).addMSecs(-600);
        window.Timer1_Timer();
        EXPECT_EQ(window.Command1->isEnabled(), c.seconds == 0);
        seams.now = kLoaded.addSecs(c.seconds);
        window.Timer1_Timer();
        EXPECT_EQ(window.Command1->text(), "Continue");
    }
    // The variable belongs to the whole process, so left set it would change the countdown of the
    // tests that follow.
    qunsetenv("AMBREL_SPLASH_COUNTDOWN");
}

TEST_F(SplashWindow, ALateFirstTickOffersContinueAtOnce) {
    Shell::frmSplash window;
    window.Timer1->stop();
    // No tick came before this one, so the end is judged by the clock and not by the number of
    // ticks.
    seams.now = kLoaded.addSecs(13);
    window.Timer1_Timer();
    EXPECT_EQ(window.Command1->text(), "Continue");
    EXPECT_TRUE(window.Command1->isEnabled());
}

TEST_F(SplashWindow, ClosingItAnyOtherWayThanContinueLeavesItClosedAndEscapeDoesNotClose) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "after the countdown" : "during the countdown");
        auto splash = std::make_unique<Shell::frmSplash>();
        Shell::frmSplash& window = *splash;
        Testing::FormDriver form(std::move(splash));
        window.Timer1->stop();
        if (counted) seams.countDown(window);
        form.pressEscape();
        EXPECT_TRUE(form.isOpen());
        // The close is accepted during the countdown as well as after it, and even once "Continue"
        // is on offer it does not count as continuing.
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(form.isOpen());
        EXPECT_TRUE(window.ClosedSplash);
    }
}

TEST_F(SplashWindow, TheServerEditionCarriesItsTitle) {
    // The edition is set before the window is built, which makes its texts from it. The label then
    // carries the product title before the version, where otherwise it has the version alone.
    Toolkit::Program().ProductTitle = "Ambrel Pro";
    Toolkit::Program().Globals.ProductCode = 1;
    Shell::frmSplash window;
    EXPECT_EQ(window.windowTitle(), "Tolvern Ambrel Pro - " + kVersion);
    EXPECT_EQ(window.lblVersion->text(), "Ambrel Pro " + kVersion);
}

// The start with the splash in it, on both engines: the user continues or closes it.
class SplashStart : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        StartupTesting::PointStartupAt(connectionString(), dialect());
        // The row holds only a verifier of the password that the tests give to LoginUser. It goes
        // in as a bound parameter, so the quote in the password plays no part in the SQL.
        db().execute("UPDATE Branch_Master SET Admin_Password = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'",
                     {Passwords::MakeVerifier("Open'Sesame")});
        // Made before the splash is set on the next line, because it saves the function in place
        // at that moment and restores it at the end.
        seams_ = std::make_unique<SplashSeams>();
        Shell::SplashScreen() = Shell::frmSplash::Show;
    }
    // The main window is closed first, while the database and the test's clock are still there,
    // and the database fixture is taken down last.
    void TearDownCase() override {
        StartupTesting::CloseMainWindow();
        seams_.reset();
        ProgramDatabaseTest::TearDownCase();
    }
    // Runs the countdown of the splash once it shows, then continues or closes it.
    void answerSplash(bool continues) {
        // Shell::Main does not return while the splash is up, so this must be called before it:
        // the timer fires inside the splash's own event loop. The cast gives null when no modal
        // window is up or when it is another one, such as the login, and the tick then does
        // nothing.
        QObject::connect(&user_, &QTimer::timeout, [this, continues] {
            auto* splash = qobject_cast<Shell::frmSplash*>(QApplication::activeModalWidget());
            if (splash == nullptr) return;
            ++splashes;
            seams_->countDown(*splash);
            if (continues)
                splash->Command1->click();
            else
                splash->close();
        });
        user_.start(5);
    }

    int splashes = 0;

private:
    std::unique_ptr<SplashSeams> seams_;
    QTimer user_;
};

TEST_P(SplashStart, ContinuingGoesOnToTheLoginAndTheMainWindow) {
    answerSplash(true);
    StartupTesting::LoginUser user({"Open'Sesame"});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(user.typed(), 1u);
    EXPECT_NE(StartupTesting::TopLevel("MDIAccounts"), nullptr);
}

TEST_P(SplashStart, ClosingTheSplashEndsTheStartWithNoWindow) {
    answerSplash(false);
    // A user stands ready to log in, so the count of 0 below shows that no login was offered, not
    // that nobody answered it.
    StartupTesting::LoginUser user({"Open'Sesame"});
    EXPECT_FALSE(Shell::Main());
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(user.typed(), 0u);
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_EQ(StartupTesting::TopLevel("MDIAccounts"), nullptr);
}

AMB_DATABASE_TEST_SUITE(SplashStart);

// The refresh against the throwaway update server: its version file and content, signed.
class SplashContentRefresh : public ::testing::Test {
protected:
    // One server serves the whole suite, and the constructor empties it before each test so that
    // nothing published earlier is found.
    static void SetUpTestSuite() { server = std::make_unique<ThrowawayFtpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    // The key folder stands beside the data folder, with "-key" added to its name. folder() reads
    // the program state, so program must stay declared before publisher, or the path would be
    // taken before the test's data folder is set.
    SplashContentRefresh() : publisher(folder().parent_path() / (folder().filename().string() + "-key")) {
        server->clear();
        fs::create_directories(folder());
        // The program checks what it fetches against this key, so files signed by this test's
        // publisher are accepted.
        Toolkit::PublisherKeyFile() = publisher.publicKeyFile();
        UpdatesTesting::WriteServerSettings(folder(), server->credentials());
    }
    // The key folder lies outside the data folder, so it is removed here by itself.
    ~SplashContentRefresh() override { fs::remove_all(publisher.publicKeyFile().parent_path()); }

    static fs::path folder() { return Toolkit::Program().DataFolder; }
    // The version is written into all three files, so a test can tell from the content which
    // version arrived.
    void serve(const std::string& version) const {
        publisher.publish(*server, "www/updates/amb/splash/ini/Splash.Ini", "[SPLASH]\r\n" + version + "\r\n");
        publisher.publish(*server, "www/updates/amb/splash/source/Splash001.htm", "<p>" + version + "</p>");
        publisher.publish(*server, "www/updates/amb/splash/source/SplashScreen001.bmp", "BM" + version);
    }
    // Installs a page but no picture, so a picture found later can only have been fetched.
    void install(const std::string& version) const {
        writeFile(folder() / "Splash.ini", "[SPLASH]\r\n" + version + "\r\n");
        writeFile(folder() / "Splash" / "Splash001.htm", "<p>installed</p>");
    }
    // Runs the splash to its end and continues; the button's last text.
    QString continueSplash() {
        // An earlier call in the same test leaves the clock ten seconds on, so it is set back
        // before the window takes its starting time.
        seams.now = kLoaded;
        Shell::frmSplash window;
        window.show();
        window.Timer1->stop();
        seams.countDown(window);
        // The refresh runs within the click, so the files can be checked as soon as this method
        // returns. The text is "Continue" if no check was made, "Please wait..." after a refresh,
        // or the error number of a refused log-on.
        window.Command1->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.ClosedSplash);
        return window.Command1->text();
    }
    std::string page() const { return ReadFile(folder() / "Splash" / "Splash001.htm"); }
    std::string installed() const { return ReadFile(folder() / "Splash.ini"); }

    static std::unique_ptr<ThrowawayFtpsServer> server;
    ProgramTesting::ProgramScope program;
    SplashSeams seams;
    ThrowawayPublisher publisher;
};
std::unique_ptr<ThrowawayFtpsServer> SplashContentRefresh::server;

TEST_F(SplashContentRefresh, ANewerVersionFetchesBothFilesForTheNextStart) {
    serve("1.000.001");
    EXPECT_EQ(continueSplash(), "Please wait...");
    EXPECT_EQ(installed(), "[SPLASH]\r\n1.000.001\r\n");  // made with 1.000.000 first, then raised
    EXPECT_EQ(page(), "<p>1.000.001</p>");
    EXPECT_EQ(ReadFile(folder() / "Splash" / "SplashScreen001.bmp"), "BM1.000.001");
    EXPECT_EQ(ReadFile(folder() / "Ini" / "Splash.Ini"), "[SPLASH]\r\n1.000.001\r\n");
    // The folder used while downloading is gone once both files are in place.
    EXPECT_FALSE(fs::exists(folder() / "Splash" / "Download"));

    Shell::frmSplash next;
    EXPECT_EQ(next.WebBrowser1->toPlainText(), "1.000.001");
}

TEST_F(SplashContentRefresh, TheSameVersionFetchesOnlyTheVersionFileAndAnOlderOneRefreshes) {
    install("1.000.001");
    serve("1.000.001");
    continueSplash();
    EXPECT_TRUE(fs::exists(folder() / "Ini" / "Splash.Ini"));
    EXPECT_EQ(page(), "<p>installed</p>");
    EXPECT_FALSE(fs::exists(folder() / "Splash" / "SplashScreen001.bmp"));
    EXPECT_EQ(installed(), "[SPLASH]\r\n1.000.001\r\n");

    // The installed version is now 1.000.001, and the lower number still replaces the page and the
    // version: what the server holds wins, whichever is newer.
    serve("1.000.000");
    continueSplash();
    EXPECT_EQ(page(), "<p>1.000.000</p>");
    EXPECT_EQ(installed(), "[SPLASH]\r\n1.000.000\r\n");
}

TEST_F(SplashContentRefresh, APictureThatFailsVerificationLeavesThePageAndTheVersionAsTheyWere) {
    install("1.000.000");
    serve("1.000.001");
    // Only the picture is replaced after publishing, so the page still verifies. That the page
    // stays as installed shows the two files are taken together or not at all.
    server->put("www/updates/amb/splash/source/SplashScreen001.bmp", "BM tampered");
    program.prompter.expectMessage(
        ProgramTesting::Information("The file SplashScreen001.bmp from the update server failed verification and was not used."),
        Prompt::Answer::OK);
    continueSplash();
    EXPECT_EQ(page(), "<p>installed</p>");
    // The old version stays on record, so the next start finds a difference and tries again.
    EXPECT_EQ(installed(), "[SPLASH]\r\n1.000.000\r\n");
    EXPECT_FALSE(fs::exists(folder() / "Splash" / "SplashScreen001.bmp"));
    EXPECT_FALSE(fs::exists(folder() / "Splash" / "Download"));
}

TEST_F(SplashContentRefresh, AVersionFileThatCannotBeFetchedIsToldAndChangesNothing) {
    // Nothing is served in this test, so the log-on succeeds and it is the fetch of the version
    // file that fails.
    install("1.000.000");
    ProgramTesting::AnyMessage messages;
    Prompt::CurrentPrompterScope answered(messages);
    continueSplash();
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.front(), "FTP protocol error. The error message contains the server reply.");
    EXPECT_FALSE(fs::exists(folder() / "Ini" / "Splash.Ini"));
    EXPECT_EQ(installed(), "[SPLASH]\r\n1.000.000\r\n");
}

TEST_F(SplashContentRefresh, ARefusedLogOnShowsItsNumberOnTheButtonAndWritesNothing) {
    serve("1.000.001");
    Ftp::Credentials wrong = server->credentials();
    wrong.password += "x";
    UpdatesTesting::WriteServerSettings(folder(), wrong);
    EXPECT_EQ(continueSplash(), "20142");
    EXPECT_FALSE(fs::exists(folder() / "Ini"));
    // The installed version has not been read either, as that would have made this file: the
    // log-on comes first.
    EXPECT_FALSE(fs::exists(folder() / "Splash.ini"));
}

TEST_F(SplashContentRefresh, OffLineOrWithoutAServerNoCheckIsMade) {
    serve("1.000.001");
    // The two reasons are tried apart: first off line with the server's settings present, then on
    // line with them removed. A newer version is served throughout, so a check would have left
    // files behind.
    seams.disconnected = true;
    EXPECT_EQ(continueSplash(), "Continue");
    seams.disconnected = false;
    fs::remove(folder() / "UpdateServer.ini");
    EXPECT_EQ(continueSplash(), "Continue");
    EXPECT_FALSE(fs::exists(folder() / "Ini"));
    EXPECT_FALSE(fs::exists(folder() / "Splash.ini"));
}

}  // namespace
