// The start: the start-up file, the data source and its database, the login decision, the main
// window and the first form.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "Components/AMBSystem/InstallationSettings.h"
#include "Main/Shell/DataFolder.h"
#include "Main/Shell/FirstForm.h"
#include "Main/Shell/frmNewPassword.h"
#include "Main/Toolkit/UpdateOptions.h"
#include "Platform/Ini/StartupIni.h"
#include "Platform/Passwords/Verifier.h"
#include "StartupFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace StartupTesting;

// The stream is binary, so line ends and NUL bytes come back as they lie on disk and whole files
// can be compared byte for byte. A file that cannot be opened gives an empty string, which shows
// as a failed comparison and not as an exception.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rights must equal 0600 exactly: 0640 fails, and so does 0400. A missing file gives false
// too, since its status carries no such rights.
bool ownerOnly(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::mask) == (fs::perms::owner_read | fs::perms::owner_write);
}

// The title is a parameter because it depends on how far the start came: blank while no database
// kind is known, the product's title afterwards.
Prompt::Message Critical(std::string text, std::string title) {
    return {std::move(text), std::move(title), Prompt::Buttons::OK, Prompt::Icon::Critical, {}};
}

// No file is written beforehand, so what is checked after the first Main was made by that one
// call. The second Main then runs over those same files and must not stumble on them.
TEST(Startup, TheFirstStartWritesItsFilesCreatesTheDatabaseAndOpensTheMainWindow) {
    ProgramTesting::ProgramScope program;
    ASSERT_TRUE(Shell::Main());

    const fs::path folder = Toolkit::Program().DataFolder;
    EXPECT_EQ(fileText(folder / "Tolvern.ini"), "[Database]\nSQLITE\n[Data Source]\nAMBD\n");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
    // SQLite normally removes the -wal and -shm files when the last connection closes, so this
    // check has to come before CloseMainWindow, which resets the connection.
    for (const char* book : {"AMBD.db", "AMBD.db-wal", "AMBD.db-shm"})  // the journals while the books are open
        EXPECT_TRUE(fs::exists(folder / book) && ownerOnly(folder / book)) << book;
    EXPECT_TRUE(ownerOnly(folder / "DataSources.ini"));
    // The name is stored without a folder. That lets the books be opened after the whole data
    // folder has been moved, which a test further down relies on.
    EXPECT_NE(fileText(folder / "DataSources.ini").find("Database=AMBD.db\n"), std::string::npos);
    const auto& globals = Toolkit::Program().Globals;
    EXPECT_TRUE(globals.LoginFlag);
    EXPECT_EQ(globals.UserID, "");  // nobody logged in: the new head office has no password
    EXPECT_EQ(Toolkit::Program().ProductTitle, "Ambrel");
    EXPECT_EQ(globals.ProductCode, 3);
    EXPECT_EQ(globals.ReportConnectionString, globals.ConnectionString);
    EXPECT_FALSE(globals.CompanyName.empty());  // the state was loaded from the new database
    QWidget* window = TopLevel("MDIAccounts");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("Ambrel : " + QString::fromStdString(globals.CompanyName)));
    EXPECT_TRUE(CloseMainWindow());

    // The next start opens the same database.
    ASSERT_TRUE(Shell::Main());
    EXPECT_TRUE(CloseMainWindow());
}

// A folder restored from a copy comes with the rights the copy gave it.
TEST(Startup, ARestoredDataFolderAndItsBooksAreMadeReadableByTheirOwnerOnly) {
    // The first start makes real books, the rights are then widened by hand, and the second start
    // has to narrow them again.
    ProgramTesting::ProgramScope program;
    const fs::path folder = Toolkit::Program().DataFolder;
    ASSERT_TRUE(Shell::Main());
    ASSERT_TRUE(CloseMainWindow());
    std::ofstream(folder / "Errors.log") << "an earlier failure\n";
    // These are 0755 for the folder and 0644 for the files: others may look but not write. The
    // owner keeps full access, so the start itself has no trouble reaching the books.
    const fs::perms folderShared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    const fs::perms fileShared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read;
    const char* files[] = {"AMBD.db", "AMBD.db-wal", "AMBD.db-shm", "Errors.log"};
    fs::permissions(folder, folderShared, fs::perm_options::replace);
    for (const char* file : files) {
        // Closing the books may have taken the journals away. Empty ones are put in their place,
        // opening the stream being enough to create them, so that the rights of all four names can
        // be widened and checked.
        if (!fs::exists(folder / file)) std::ofstream(folder / file).flush();
        fs::permissions(folder / file, fileShared, fs::perm_options::replace);
    }
    ASSERT_TRUE(Shell::Main());  // nothing is said
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
    // Checked while the main window is still open, because the journals may vanish with the last
    // connection.
    for (const char* file : files) EXPECT_TRUE(ownerOnly(folder / file)) << file;
    EXPECT_TRUE(CloseMainWindow());
}

TEST(Startup, AStartupFileThatCannotBeReadEndsTheProgramWithOneMessage) {
    // Both texts end in a [Database] header with no line after it, so reading the kind runs past
    // the end. In the second text a complete [Data Source] section comes first and does not help.
    for (const char* text : {"[Database]", "[Data Source]\nAMBD\n[Database]\n"}) {
        SCOPED_TRACE(text);
        ProgramTesting::ProgramScope program;
        WriteStartupIni(text);
        program.prompter.expectMessage(ProgramTesting::Information("Input past end of file"), Prompt::Answer::OK);
        EXPECT_FALSE(Shell::Main());
        // The start gives up before it reaches the data source, so no books may have been made on
        // the way.
        EXPECT_FALSE(fs::exists(Toolkit::Program().DataFolder / "AMBD.db"));
    }
}

// Builds the whole expected text from the fault that opens it; the advice after it is the same for
// every fault. The path belongs to the current program state, so call this inside the ProgramScope
// of the case.
std::string StartupFileFault(const std::string& fault) {
    return fault + " in the start-up file " + Shell::StartupIniFile().string() +
           ".\nTo use the embedded database, delete the file and start the program again: it is then written anew. "
           "Otherwise the file must hold the four lines [Database], SQLITE or POSTGRESQL, [Data Source] and the name "
           "of the data source.";
}

TEST(Startup, AStartupFileWithoutAUsableKindEndsTheProgramWithOneMessageThatSaysHowToMendIt) {
    // Fifty million characters in one line, built once for all the cases. The message may quote
    // just the first 40 of them, followed by three dots.
    const std::string huge(50'000'000, 'Q');
    // Each fault is the opening of the expected message. The garbled text is given its length, 21,
    // because it has a NUL as its third byte: built from the bare literal it would end after two
    // bytes. "msaccess" and "sqlite" are both unknown kinds, as upper and lower case count.
    const struct {
        const char* name;
        std::string text;
        std::string fault;
    } cases[] = {
        {"Empty", "", "No database kind is named"},
        {"Garbled", std::string("\x01\xff\x00PK\x03\x04[Data Source]", 21), "No database kind is named"},
        {"OldKind", "[Database]\nmsaccess\n[Data Source]\nAMBD\n", "The database kind \"msaccess\" is not known"},
        {"OtherCase", "[Database]\nsqlite\n[Data Source]\nAMBD\n", "The database kind \"sqlite\" is not known"},
        {"NoDataSource", "[Database]\nSQLITE\n", "No data source is named"},
        {"HugeKind", "[Database]\n" + huge + "\n[Data Source]\nAMBD\n",
         "The database kind \"" + huge.substr(0, 40) + "...\" is not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramTesting::ProgramScope program;
        WriteStartupIni(c.text);
        // NoDataSource is the one case whose kind, SQLITE, is good, so the product's title is
        // already set when its message appears. In the other cases the start ends before that and
        // the title is blank.
        const std::string title = std::string(c.name) == "NoDataSource" ? "Ambrel" : "";
        program.prompter.expectMessage(Critical(StartupFileFault(c.fault), title), Prompt::Answer::OK);
        EXPECT_FALSE(Shell::Main());
        // A huge line is refused from its head: the start never holds it whole.
        EXPECT_LE(Toolkit::Program().Globals.Database.size(), Ini::LongestStartupLine);
        // An empty connection string shows that the start stopped before it turned the data source
        // into a database to open.
        EXPECT_EQ(Toolkit::Program().Globals.ConnectionString, "");
        EXPECT_EQ(TopLevel("MDIAccounts"), nullptr);
    }
}

// Blanks around the kind are dropped before it is compared and stored, so "  SQLITE " becomes
// "SQLITE". Its case is not adjusted, as the OtherCase entry above shows.
TEST(Startup, AKindWithSurroundingBlanksIsReadTrimmed) {
    ProgramTesting::ProgramScope program;
    WriteStartupIni("[Database]\n  SQLITE \n[Data Source]\nAMBD\n");
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(Toolkit::Program().Globals.Database, "SQLITE");
    EXPECT_TRUE(CloseMainWindow());
}

// Two starts fail at different steps: in the first, SHOP has no entry in the data-source file; in
// the second, it has one, but the database it names cannot be opened.
TEST(Startup, ADataSourceThatCannotBeUsedEndsTheProgramWithItsNameShown) {
    ProgramTesting::ProgramScope program;
    WriteStartupIni("[Database]\nSQLITE\n[Data Source]\nSHOP\n");
    program.prompter.expectMessage(
        Critical("The data source \"SHOP\" is not in " + Shell::DataSourceFile().string() +
                     ".\nSee \"Books on a PostgreSQL server\" in the README.",
                 "Ambrel"),
        Prompt::Answer::OK);
    EXPECT_FALSE(Shell::Main());

    // A database that cannot be opened: said once, no login asked against nothing.
    WriteDataSourceFile("[SHOP]\nDriver=SQLITE\nDatabase=/proc/no-such-folder/shop.db\n");
    // The full wording of this message is not fixed here. This prompter is given a function that
    // does nothing with the text, and what it recorded is examined afterwards.
    Prompt::ScriptedPrompter anyText([](const std::string&) {});
    {
        // The other prompter takes over for this block alone; the one of the ProgramScope holds no
        // expectation for this message.
        Prompt::CurrentPrompterScope scope(anyText);
        EXPECT_FALSE(Shell::Main());
    }
    ASSERT_EQ(anyText.asked().size(), 1u);
    // Searching backwards from position 0 can match at the start only, so this tests how the
    // record begins. The inner quotes around SHOP are part of the message.
    EXPECT_EQ(anyText.asked()[0].rfind("message \"The database of the data source \"SHOP\" cannot be opened.", 0), 0u);
    EXPECT_NE(anyText.asked()[0].find("icon Critical"), std::string::npos);
}

TEST(Startup, ADataSourceNameWithAControlCharacterIsRefusedAndMakesNoBooks) {
    ProgramTesting::ProgramScope program;
    WriteStartupIni("[Database]\nSQLITE\n[Data Source]\nAMBD\n");
    using namespace std::string_literals;
    // The s suffix keeps the NUL and what follows it. Without it the text would stop at
    // "Database=AM", which has no control character at all.
    WriteDataSourceFile("[AMBD]\nDriver=SQLITE\nDatabase=AM\0BD.db\n"s);
    program.prompter.expectMessage(Critical("The data source \"AMBD\" in " + Shell::DataSourceFile().string() +
                                                " has a control character in its Database. Nothing was opened.",
                                            "Ambrel"),
                                   Prompt::Answer::OK);
    EXPECT_FALSE(Shell::Main());
    program.prompter.verifyAllAnswered();
    // Passed on as a C string, the name would end at the NUL and books called "AM" would appear in
    // the data folder. Their absence shows that the name was refused before it was used.
    EXPECT_FALSE(fs::exists(Toolkit::Program().DataFolder / "AM"));
}

TEST(Startup, UpdateOptionsFillTheUpdateMembersAndAFaultyFileIsSaidOnce) {
    // The last case has a header with nothing after it. The option read before the fault is kept,
    // AUTOMATIC, while the frequency and the time stay empty and do not fall back to the values of
    // the NoFile case.
    const struct {
        const char* name;
        const char* file;     // nullptr: no file
        const char* message;  // "" when nothing is said
        const char* option;
        const char* frequency;
        const char* time;
    } cases[] = {
        {"NoFile", nullptr, "", "TURN OFF", "Every Day", "03:00 AM"},
        {"GoodFile", "[UPDATE OPTIONS]\r\nNOTIFY\r\n[UPDATE FREQUENCY]\r\nEvery Monday\r\n[UPDATE TIME]\r\n05:00 PM\r\n",
         "", "NOTIFY", "Every Monday", "05:00 PM"},
        {"HeaderOnTheLastLine", "[UPDATE OPTIONS]\r\nAUTOMATIC\r\n[UPDATE FREQUENCY]\r\n", "Input past end of file",
         "AUTOMATIC", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramTesting::ProgramScope program;
        // A null pointer means that no file is written, which differs from writing an empty one.
        if (c.file) {
            fs::create_directories(Toolkit::Program().DataFolder);
            std::ofstream(Toolkit::UpdaterIniFile(), std::ios::binary) << c.file;
        }
        if (*c.message) program.prompter.expectMessage(ProgramTesting::Information(c.message), Prompt::Answer::OK);
        ASSERT_TRUE(Shell::Main());  // the start goes on either way
        const auto& globals = Toolkit::Program().Globals;
        EXPECT_EQ(globals.UpdateOption, c.option);
        EXPECT_EQ(globals.UpdateFrequency, c.frequency);
        EXPECT_EQ(globals.UpdateTime, c.time);
        // This holds for the NoFile case as well: there the start itself has written the file.
        EXPECT_TRUE(fs::exists(Toolkit::UpdaterIniFile()));
        EXPECT_TRUE(CloseMainWindow());
    }
}

TEST(Startup, AMovedDataFolderOpensItsOwnBooksAndAMissingNamedFileIsNeverMadeElsewhere) {
    ProgramTesting::ProgramScope program;
    const fs::path first = Toolkit::Program().DataFolder;
    const fs::path moved = first.string() + "-moved";
    // This folder lies beside the one of the ProgramScope. What a broken-off earlier run left
    // there would get in the way of the rename below, so it is cleared first.
    fs::remove_all(moved);
    ASSERT_TRUE(Shell::Main());
    ASSERT_TRUE(CloseMainWindow());
    // The changed name marks these books: had a later start made new ones, another name would be
    // read. The connection is a temporary and closes at the end of the statement, before the
    // folder is renamed.
    Db::Connection::open(Toolkit::Program().Globals.ConnectionString)
        ->execute("UPDATE Company_Master SET Company_Name = 'Moved Books'");
    fs::rename(first, moved);

    ::setenv("AMBREL_HOME", moved.c_str(), 1);
    // The state still holds a connection string to the old folder. Replacing all of it makes the
    // next start work out its paths anew. The variable is needed just while DataFolder() runs and
    // is removed at once, so that it does not reach later tests.
    Toolkit::Program() = Toolkit::ProgramState{};
    Toolkit::Program().DataFolder = AMBSystem::DataFolder();  // as a new run of the program finds it
    ::unsetenv("AMBREL_HOME");
    ASSERT_EQ(Toolkit::Program().DataFolder, moved);
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(Toolkit::Program().Globals.CompanyName, "Moved Books");
    // A start that still followed the old path would have made this folder again.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(CloseMainWindow());

    // A data source that names a file outside the data folder that is not there: said, not made.
    const fs::path astray = first / "AMBD.db";
    WriteDataSourceFile("[AMBD]\nDriver=SQLITE\nDatabase=" + astray.string() + "\n");
    program.prompter.expectMessage(
        Critical("The database of the data source \"AMBD\" cannot be opened.\nThe database file " + astray.string() +
                     " does not exist. The data folder is " + moved.string() +
                     ". If the books were moved, set AMBREL_HOME to the folder that holds them, or name their file in " +
                     Shell::DataSourceFile().string() + ".",
                 "Ambrel"),
        Prompt::Answer::OK);
    EXPECT_FALSE(Shell::Main());
    EXPECT_FALSE(fs::exists(first));
    // The moved folder does not carry the name the ProgramScope knows, so the test removes it
    // itself.
    fs::remove_all(moved);
}

// Starts this test program again, running only the tests of `filter`, with AMBREL_HOME naming
// the folder and the further variables set; as the user nobody when asked (a test run as root
// must give up root for the rights of files to count). Returns the copy's process.
pid_t StartCopy(const std::string& filter, const fs::path& folder, std::vector<std::string> variables,
                bool asNobody = false) {
    variables.push_back("AMBREL_HOME=" + folder.string());
    // An inherited AMBREL_HOME is left out, so the copy finds the new value alone. The variables
    // given by the caller stand before the inherited ones.
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("AMBREL_HOME=", 0) != 0) variables.emplace_back(*variable);
    // The pointers lead into the strings of `variables`, so they are gathered after the last
    // string is added; growing the vector later could move the text. execve needs the null pointer
    // at the end.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string filterOption = "--gtest_filter=" + filter;
    char name[] = "copy";
    char* argv[] = {name, filterOption.data(), nullptr};
    // Everything that allocates memory is done before the fork. The child makes plain system calls
    // only, since a lock held by another thread of the parent would stay locked in it for good.
    const pid_t copy = fork();
    if (copy == 0) {
        // The copy's test report goes to /dev/null so that it does not mix with this run's; its
        // error output is left alone.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        // The group is changed first, because once the user is no longer root the group cannot be
        // changed.
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(126);
        ::execve("/proc/self/exe", argv, envp.data());
        // Reached only when execve failed. _exit leaves without running the parent's exit handlers
        // or writing its buffered output a second time, and the code 127 makes CopySucceeded
        // false.
        _exit(127);
    }
    return copy;
}

// True when the copy ended with every one of its tests passed.
bool CopySucceeded(pid_t copy) {
    int status = 0;
    // A copy ended by a signal has no exit code and counts as failed, as do the codes 126 and 127
    // from StartCopy. Waiting also clears the ended process away, so call this once for each copy.
    return waitpid(copy, &status, 0) == copy && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One copy of the program's start in a process of its own, on the data folder named by
// AMBREL_HOME; started only by the test below. The one word it may say is that another copy has
// the books open too.
TEST(StartupCopy, OpensTheBooksOfItsDataFolderWithoutAMessage) {
    // In an ordinary run of all the tests the variable is not set and this one steps aside.
    if (std::getenv("AMBREL_START_COPY") == nullptr) GTEST_SKIP() << "a copy started by FourCopiesStartedAtOnce";
    ProgramTesting::ProgramScope program;
    ProgramTesting::AnyMessage said;
    Prompt::CurrentPrompterScope scope(said);
    // The folder of this ProgramScope is replaced by the shared one before the start; otherwise
    // each copy would work on books of its own and nothing would be tested.
    Toolkit::Program().DataFolder = AMBSystem::DataFolder();
    ASSERT_TRUE(Shell::Main());
    EXPECT_TRUE(CloseMainWindow());
    // Whether a copy meets another one depends on timing, so none or one message is right, and its
    // wording is checked when there is one.
    EXPECT_LE(said.texts.size(), 1u);
    for (const std::string& text : said.texts) EXPECT_EQ(text.rfind("Another copy of the program has the books", 0), 0u);
}

TEST(Startup, ASecondCopyOnOpenBooksSaysSoOnceAndStillOpensThem) {
    ProgramTesting::ProgramScope program;
    const fs::path folder = Toolkit::Program().DataFolder;
    ASSERT_TRUE(Shell::Main());  // alone: nothing is said
    ASSERT_TRUE(CloseMainWindow());
    {
        // The mark is held until the end of the block, so the start inside it finds the books in
        // use and the start after it does not.
        Shell::BooksOpenMark other(folder);  // as another copy holds it
        EXPECT_FALSE(other.othersOpen());    // the closed main window let its mark go
        program.prompter.expectMessage(
            ProgramTesting::Information("Another copy of the program has the books of " + folder.string() +
                                        " open. Both can work on them, as several users do on a server."),
            Prompt::Answer::OK);
        ASSERT_TRUE(Shell::Main());
        ASSERT_TRUE(CloseMainWindow());
    }
    // Makes sure that the message was really shown in the block, before the last start, for which
    // none is expected.
    program.prompter.verifyAllAnswered();
    ASSERT_TRUE(Shell::Main());  // the other copy ended: nothing is said
    EXPECT_TRUE(CloseMainWindow());
}

TEST(Startup, FourCopiesStartedAtOnceOnANewFolderAllOpenTheOneNewDatabase) {
    ProgramTesting::ProgramScope program;
    const fs::path folder = Toolkit::Program().DataFolder;
    std::vector<pid_t> copies;
    // All four are started before the first is waited for, so that their starts overlap. The
    // variable is essential: without it the copy's test skips itself and still exits with 0, which
    // would count as a success.
    for (int i = 0; i < 4; ++i) copies.push_back(StartCopy("StartupCopy.*", folder, {"AMBREL_START_COPY=1"}));
    for (pid_t copy : copies) EXPECT_TRUE(CopySucceeded(copy));

    // The exact text shows that the entry was written once, though four copies may have found it
    // missing.
    EXPECT_EQ(fileText(folder / "DataSources.ini"), "[AMBD]\nDriver=SQLITE\nDatabase=AMBD.db\n");
    // This process has not run Main, so its own connection string is not filled in and the path is
    // put together by hand.
    auto books = Db::Connection::open("Driver=SQLITE;Database=" + (folder / "AMBD.db").string());
    // One row means that the new database was filled once and not once per copy.
    EXPECT_EQ(books->scalar("SELECT COUNT(*) FROM Company_Master").toInt(), 1);
    // A name such as "DataSources.ini.x" would be caught by the second dot, while
    // "DataSources.ini" itself passes.
    for (const auto& entry : fs::directory_iterator(folder))  // no temporary file left behind
        EXPECT_EQ(entry.path().filename().string().find(".ini."), std::string::npos) << entry.path();
}

// A start on books that cannot be written, run by the test below in a copy whose user cannot
// write them: said once, the books are read, and a save is refused in plain words.
TEST(StartupReadOnlyCopy, ReadsTheBooksAndSaysOnceThatNothingCanBeSaved) {
    // The variable does two jobs: its presence lets the test run, and its value is the message to
    // expect, which the parent words because it knows which case it has prepared.
    const char* expected = std::getenv("AMBREL_START_READ_ONLY");
    if (expected == nullptr) GTEST_SKIP() << "a copy started by ReadOnlyBooksAreSaidOnce";
    ProgramTesting::ProgramScope program;
    Toolkit::Program().DataFolder = AMBSystem::DataFolder();
    // Books of another user cannot be made its owner's only by this one: said first.
    if (const char* notPrivate = std::getenv("AMBREL_START_NOT_PRIVATE"))
        program.prompter.expectMessage(ProgramTesting::Information(notPrivate), Prompt::Answer::OK);
    program.prompter.expectMessage(ProgramTesting::Information(expected), Prompt::Answer::OK);
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(Toolkit::Program().Globals.CompanyName, "Demo Company");
    // A connection of its own, so the refusal is shown to come with the database layer and not
    // just with the main window.
    auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    try {
        db->execute("UPDATE Company_Master SET Company_Name = 'Changed'");
        // Reached only when the update went through; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "read-only books were written";
    } catch (const Db::DatabaseError& error) {
        EXPECT_EQ(error.description().rfind("The books are read-only: nothing can be saved.", 0), 0u)
            << error.description();
    }
    EXPECT_TRUE(CloseMainWindow());
}

TEST(Startup, ReadOnlyBooksAreSaidOnceNamingTheFolderWhenTheFolderIsTheProblem) {
    // The rights of files do not hold root back, so under root the copy runs as another user.
    // Otherwise it runs as the same user, and the owner's own rights have to be taken away.
    const bool root = ::geteuid() == 0;
    for (const bool folderIsTheProblem : {true, false}) {
        SCOPED_TRACE(folderIsTheProblem ? "folder" : "file");
        ProgramTesting::ProgramScope program;
        const fs::path folder = Toolkit::Program().DataFolder;
        ASSERT_TRUE(Shell::Main());
        ASSERT_TRUE(CloseMainWindow());
        // The checkpoint moves what is still in the journal into AMBD.db and empties the journal,
        // so deleting the two files below loses nothing. Removing a file that is already gone is
        // no error.
        Db::Connection::open(Toolkit::Program().Globals.ConnectionString)->execute("PRAGMA wal_checkpoint(TRUNCATE)");
        for (const char* journal : {"AMBD.db-wal", "AMBD.db-shm"}) fs::remove(folder / journal);

        // The copy's user may read everything but write only what the case allows.
        const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        // Under root the files become 0644 and the copy reads them as one of the others; without
        // root they become 0444, so that not even their owner may write.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::permissions(entry.path(), root ? readable | fs::perms::owner_write : readable,
                            fs::perm_options::replace);
        const auto openFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
        // For the folder case this gives 0755 under root and 0555 otherwise, which the copy cannot
        // write to in either event. For the file case it gives 0777, so the rights of the file
        // alone stand in the way.
        fs::permissions(folder, folderIsTheProblem ? (root ? openFolder : openFolder & ~fs::perms::owner_write)
                                                   : fs::perms::all,
                        fs::perm_options::replace);
        // In the folder case the file cannot be written either, yet the message has to name the
        // folder.
        const std::string expected =
            folderIsTheProblem
                ? "The folder " + folder.string() + " cannot be written to: the books in it can be read, but nothing "
                                                    "can be saved."
                : "The database file " + (folder / "AMBD.db").string() +
                      " is read-only: the books can be read, but nothing can be saved.";
        std::vector<std::string> variables{"AMBREL_START_READ_ONLY=" + expected};
        // Only the owner or root may change a file's rights, so a copy running as another user
        // cannot narrow them and has one more message to show.
        if (root)  // the copy runs as another user
            variables.push_back("AMBREL_START_NOT_PRIVATE=" + Shell::NotOwnerOnlyText({folder, folder / "AMBD.db"}));
        EXPECT_TRUE(CopySucceeded(StartCopy("StartupReadOnlyCopy.*", folder, variables, root)));
        // An owner without the write right on a folder cannot delete the files in it, so the right
        // is given back before the case ends.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
}

TEST(DataSources, TheEmbeddedEntryIsAddedWithoutWideningTheFilesRights) {
    ProgramTesting::ProgramScope program;
    WriteDataSourceFile("[AMBP]\nDriver=POSTGRESQL\nHost=db1\nDatabase=AMBP\nUser=shop\nPassword=s3cret\n");
    Shell::CheckDataSource();
    EXPECT_TRUE(ownerOnly(Shell::DataSourceFile()));
    // The stored name is AMBD.db alone; the connection string carries it with the data folder in
    // front.
    EXPECT_EQ(Shell::DataSourceConnectionString("AMBD", "SQLITE"),
              "Driver=SQLITE;Database=" + (Toolkit::Program().DataFolder / "AMBD.db").string());
    // The server's entry has to come through the rewriting of the file unchanged, its password
    // included.
    EXPECT_EQ(Shell::DataSourceConnectionString("AMBP", "POSTGRESQL"),
              "Driver=POSTGRESQL;Host=db1;Database=AMBP;User=shop;Password=s3cret");

    // An entry that exists is left as it stands, even when it names another file.
    WriteDataSourceFile("[AMBD]\nDriver=SQLITE\nDatabase=/srv/shared/AMBD.db\n");
    Shell::CheckDataSource();
    EXPECT_EQ(Shell::DataSourceConnectionString("AMBD", "SQLITE"), "Driver=SQLITE;Database=/srv/shared/AMBD.db");
    // The kind asked for must agree with the Driver of the entry: AMBD is an SQLITE entry, so
    // asking for it as POSTGRESQL throws.
    EXPECT_THROW(Shell::DataSourceConnectionString("AMBD", "POSTGRESQL"), Shell::DataSourceError);
}

TEST(DataSources, AServerPasswordComesFromTheEnvironmentOrAFileOnlyItsOwnerReads) {
    ProgramTesting::ProgramScope program;
    WriteDataSourceFile("[AMBP]\nDriver=POSTGRESQL\nHost=db1\nDatabase=AMBP\nUser=shop\nPassword=s3cret\n");
    // Adds reading for group and others to the 0600 that WriteDataSourceFile sets, which gives
    // 0644.
    fs::permissions(Shell::DataSourceFile(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    try {
        Shell::DataSourceConnectionString("AMBP", "POSTGRESQL");
        ADD_FAILURE() << "a password in a file others can read was used";
    } catch (const Shell::DataSourceError& error) {
        EXPECT_NE(std::string(error.what()).find("chmod 600"), std::string::npos);
        // The error tells the user how to mend the rights but must not repeat the password, since
        // its text may end up on the screen.
        EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos);
    }

    // The same with no embedded entry yet: the file is not made private behind the user's back.
    WriteDataSourceFile("[AMBP]\nDriver=POSTGRESQL\nHost=db1\nDatabase=AMBP\nUser=shop\nPassword=s3cret\n");
    fs::permissions(Shell::DataSourceFile(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    Shell::CheckDataSource();
    // Had the rights been narrowed here, the next line would accept a password that others had
    // been able to read.
    EXPECT_FALSE(ownerOnly(Shell::DataSourceFile()));
    EXPECT_THROW(Shell::DataSourceConnectionString("AMBP", "POSTGRESQL"), Shell::DataSourceError);

    ::setenv("AMBREL_DB_PASSWORD", "fromenv", 1);
    // The file still has a password and is still readable by others, yet nothing is thrown: the
    // value from the environment takes the place of the one in the file.
    EXPECT_EQ(Shell::DataSourceConnectionString("AMBP", "POSTGRESQL"),
              "Driver=POSTGRESQL;Host=db1;Database=AMBP;User=shop;Password=fromenv");
    ::unsetenv("AMBREL_DB_PASSWORD");
}

class StartupDatabaseTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The connection string belongs to the database made by the base class, so the base has to
        // be set up first.
        PointStartupAt(connectionString(), dialect());
    }
    void TearDownCase() override {
        // The window and the program's connection go before the base class cleans up its database.
        // When a test opened no window, the false returned here does not matter.
        CloseMainWindow();
        ProgramDatabaseTest::TearDownCase();
    }
    // Stores the value just as given. A test that wants a working password passes the result of
    // Passwords::MakeVerifier, not the password itself; blanks stand for no password.
    void setAdminPassword(const std::string& value) {
        db().execute("UPDATE Branch_Master SET Admin_Password = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'",
                     {value});
    }
};

// The embedded books lie in a folder that is their owner's alone; books on a server never open
// without a password (below).
TEST_P(StartupDatabaseTest, APasswordOfBlanksAsksForNoLoginOnTheEmbeddedBooks) {
    if (dialect() != Db::Dialect::SQLite) GTEST_SKIP() << "books on a server ask for their first password";
    setAdminPassword("   ");
    ASSERT_TRUE(Shell::Main());
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_EQ(Toolkit::Program().ProductTitle, "Ambrel");
    EXPECT_EQ(Toolkit::Program().Globals.ProductCode, 3);
    EXPECT_NE(TopLevel("MDIAccounts"), nullptr);
}

TEST_P(StartupDatabaseTest, BooksOnAServerAreNeverOpenWithoutAnAdministratorPassword) {
    if (dialect() != Db::Dialect::PostgreSQL) GTEST_SKIP() << "books on a server";
    setAdminPassword("   ");
    {  // another copy is asked for the password: this one is refused
        // The claim lives until the end of the block, as if another copy were showing its dialog.
        // Once it is let go, the next start can take it and ask for the password itself.
        auto other = Shell::FirstPasswordClaim::take(connectionString());
        ASSERT_NE(other, nullptr);
        prompter().expectMessage(Critical(Shell::PasswordBeingSetText(), "Ambrel Pro"), Prompt::Answer::OK);
        // This user is ready to type a good pair, so the count of 0 below shows that the dialog
        // did not appear at all.
        NewPasswordUser nobody({{"Open'Sesame", "Open'Sesame"}});
        EXPECT_FALSE(Shell::Main());
        EXPECT_EQ(nobody.typed(), 0u);
        EXPECT_EQ(TopLevel("MDIAccounts"), nullptr);
    }
    // The first copy: asked before the main window, by the password change's rules.
    prompter().expectMessageText(Shell::PasswordsDiffer, Prompt::Answer::OK);
    prompter().expectMessageText(Shell::PasswordLengthFault(std::string(16, 'x')), Prompt::Answer::OK);
    prompter().expectMessageText("Type the administrator password: the books are not opened without one.",
                                 Prompt::Answer::OK);
    // The pairs meet the three expected messages in turn: the first two words differ, 16
    // characters are refused for their length, and blanks count as nothing typed. The fourth pair
    // differs in outer blanks only and is accepted. The user must exist before Main, because its
    // timer works while the dialog waits inside that call.
    NewPasswordUser first(
        {{"Open'Sesame", "Open'Sesam"}, {std::string(16, 'x'), std::string(16, 'x')}, {"  ", "  "},
         {" Open'Sesame", "Open'Sesame "}});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(first.typed(), 4u);
    // Setting the first password also logs its user in, so no login dialog follows in this start.
    EXPECT_EQ(Toolkit::Program().Globals.UserID, "vostk");
    EXPECT_EQ(Toolkit::Program().ProductTitle, "Ambrel Pro");
    EXPECT_EQ(Toolkit::Program().Globals.ProductCode, 1);
    ASSERT_TRUE(CloseMainWindow());
    const std::string stored = db().scalar("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = 'HO'").toString();
    // Matching with small letters shows that upper and lower case do not count in a password.
    EXPECT_TRUE(Passwords::Matches("open'sesame", stored));
    EXPECT_EQ(stored.find("Sesame"), std::string::npos);  // a verifier, never the password

    // Every start after it logs in: a wrong password refused, the right one let in.
    prompter().expectMessageText("Check your Password.", Prompt::Answer::OK);
    LoginUser user({"sesame", "Open'Sesame"});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(user.typed(), 2u);
    EXPECT_NE(TopLevel("MDIAccounts"), nullptr);
    prompter().verifyAllAnswered();
}

TEST_P(StartupDatabaseTest, TheRightPasswordOpensTheMainWindow) {
    setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    prompter().expectMessage({"Check your Password.", "Warning", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    // The second try has outer blanks and capitals that the stored password lacks, and is still
    // let in.
    LoginUser user({"sesame", "  OPEN'SESAME "});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(user.typed(), 2u);
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_EQ(Toolkit::Program().Globals.UserID, "vostk");
    EXPECT_EQ(Toolkit::Program().Globals.UserName, "vostk");
    EXPECT_NE(TopLevel("MDIAccounts"), nullptr);
}

TEST_P(StartupDatabaseTest, TheFourthWrongPasswordEndsTheProgram) {
    setAdminPassword(Passwords::MakeVerifier("Open'Sesame"));
    for (int i = 0; i < 4; ++i)
        prompter().expectMessageText("Check your Password.", Prompt::Answer::OK);
    // The right password stands fifth and must stay untyped: a count of 4 shows that the dialog
    // was gone after the fourth failure.
    LoginUser user({"a", "b", "c", "d", "Open'Sesame"});
    EXPECT_FALSE(Shell::Main());
    EXPECT_EQ(user.typed(), 4u);
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_EQ(TopLevel("MDIAccounts"), nullptr);
}

TEST_P(StartupDatabaseTest, TheFirstFormFollowsTheBranchsSettingsExactly) {
    struct Case {
        const char* initialSetup;
        const char* toDoList;
        Shell::FirstForm expected;
    };
    // With both set to "Yes" the initial setup goes first. "YES" is not "Yes", so the second case
    // falls through to the to-do list, and "yes" in the third opens nothing.
    const Case cases[] = {
        {"Yes", "Yes", Shell::FirstForm::InitialSetup},
        {"YES", "Yes", Shell::FirstForm::ToDoList},
        {"No", "yes", Shell::FirstForm::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.initialSetup) + " / " + c.toDoList);
        // Both settings are written in each round, so no value from the case before is left over.
        db().execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = 'Initial Setup'", {c.initialSetup});
        db().execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = 'Show To Do List'", {c.toDoList});
        EXPECT_EQ(Shell::ChooseFirstForm(db(), "HO"), c.expected);
    }
    // With the rows gone altogether the choice is no form, and not an error.
    db().execute("DELETE FROM Default_Setting");
    EXPECT_EQ(Shell::ChooseFirstForm(db(), "HO"), Shell::FirstForm::None);
}

// The TEST_P bodies above run only through this line, which supplies their databases; the tests
// that suit one engine skip themselves on the other.
AMB_DATABASE_TEST_SUITE(StartupDatabaseTest);

}  // namespace
