#include "Main/Shell/Startup.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "Main/Shell/DataFolder.h"
#include "Main/Shell/DataSources.h"
#include "Main/Shell/FirstForm.h"
#include "Main/Shell/MDIAccounts.h"
#include "Main/Shell/OpenMainWindow.h"
#include "Main/Shell/frmLogin.h"
#include "Main/Shell/frmNewPassword.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/UpdateOptions.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Ini/IniError.h"
#include "Platform/Ini/StartupIni.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

using Toolkit::FailureText;
using Toolkit::frmErrors;
using Toolkit::Program;
using Toolkit::ProgramState;
using Toolkit::ReportError;
using Toolkit::ShowInformation;

namespace Shell {
namespace {

constexpr const char* FirstCompanyPrefix = "DC";
constexpr const char* HeadOfficePrefix = "HO";

struct DatabaseKind {
    const char* name;
    const char* productTitle;
    int32_t productCode;
};
constexpr DatabaseKind Kinds[] = {{"SQLITE", "Ambrel", 3}, {"POSTGRESQL", "Ambrel Pro", 1}};

const DatabaseKind* findKind(const std::string& name) {
    for (const DatabaseKind& kind : Kinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// A new user's first start: the embedded database through its data source.
void writeFirstStartupIni(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << "[Database]\nSQLITE\n[Data Source]\n" << EmbeddedDataSourceName << "\n";
    out.close();
    if (out) return;
    if (::access(file.parent_path().c_str(), W_OK) != 0)
        throw Ini::Error("The data folder " + file.parent_path().string() +
                         " cannot be written to, so the start-up file cannot be made in it.");
    throw Ini::Error("Cannot write the file " + file.string());
}

void showCritical(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Critical);
}

// A start-up file that names no usable database: what is wrong, and how the user mends it.
std::string startupFileFault(const std::string& fault) {
    const std::string file = StartupIniFile().string();
    return fault + " in the start-up file " + file + ".\nTo use the embedded database, delete the file and start " +
           "the program again: it is then written anew. Otherwise the file must hold the four lines [Database], " +
           "SQLITE or POSTGRESQL, [Data Source] and the name of the data source.";
}

// The books, their journals and the log, wherever the books lie; a server's books are its own.
std::vector<std::filesystem::path> booksFiles() {
    const Db::ConnectionString cs = Db::ConnectionString::parse(Program().Globals.ConnectionString);
    std::vector<std::filesystem::path> files{Program().DataFolder / "Errors.log"};
    if (Db::dialectOfKind(cs.value("Driver")) == Db::Dialect::SQLite)
        for (const char* suffix : {"", "-wal", "-shm"}) files.emplace_back(cs.value("Database") + suffix);
    return files;
}

// At every start, since a folder restored or copied in keeps the rights it came with.
void makeBooksPrivate() {
    const std::vector<std::filesystem::path> refused = MakeOwnerOnly(Program().DataFolder, booksFiles());
    if (!refused.empty()) ShowInformation(NotOwnerOnlyText(refused));
}

void selectFirstCompany() {
    Program().Globals.CompanyPrefix = FirstCompanyPrefix;
    Program().Globals.BranchPrefix = HeadOfficePrefix;
}

// How the user comes in: straight in, through the login, or by setting the first password of books
// on a server, which are never open without one.
enum class Entry { Open, Login, FirstPassword };

bool onServer() {
    const auto driver = Db::ConnectionString::parse(Program().Globals.ConnectionString).value("Driver");
    return Db::dialectOfKind(driver) != Db::Dialect::SQLite;
}

// Creates or updates the database and reads how the user comes in; nothing when the database
// cannot be opened, which is shown with the data source named. Books that cannot be written are
// opened for reading: said once here, not at the first save.
std::optional<Entry> openDatabase(const std::string& dataSourceName) {
    auto& globals = Program().Globals;
    try {
        if (const std::string readOnly = ReadOnlyBooks(globals.ConnectionString); !readOnly.empty()) {
            ShowInformation(readOnly);
            globals.ConnectionString = ReadOnlyConnectionString(globals.ConnectionString);
            globals.ReportConnectionString = globals.ConnectionString;
        } else {
            PrepareDatabase(globals.ConnectionString);
        }
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        if (LoginNeeded(*db)) return Entry::Login;
        return onServer() ? Entry::FirstPassword : Entry::Open;
    } catch (const std::exception& error) {
        showCritical("The database of the data source " + Text::QuotedHead(dataSourceName) + " cannot be opened.\n" +
                     FailureText(error) + (onServer() ? SeeServerSetup : ""));
        return std::nullopt;
    }
}

bool logIn(bool loginNeeded) {
    if (!loginNeeded) {
        Program().Globals.LoginFlag = true;
        return true;
    }
    frmLogin login;
    login.exec();
    return Program().Globals.LoginFlag;
}

// The one copy that may set the first password; nothing, said, when another copy is setting it.
std::unique_ptr<FirstPasswordClaim> claimFirstPassword() {
    try {
        auto claim = FirstPasswordClaim::take(Program().Globals.ConnectionString);
        if (!claim) showCritical(PasswordBeingSetText());
        return claim;
    } catch (const std::exception& error) {
        showCritical(FailureText(error));
        return nullptr;
    }
}

// The first password, unless another copy set it while this one waited for its claim.
bool setFirstPassword(FirstPasswordClaim& claim) {
    try {
        if (LoginNeeded(claim.db())) return logIn(true);
    } catch (const std::exception& error) {
        showCritical(FailureText(error));
        return false;
    }
    frmNewPassword password;
    password.exec();
    return Program().Globals.LoginFlag;
}

void loadProgramState() {
    selectFirstCompany();
    Program().Globals.PapulateGlobalVariables(Program().Errors);
    if (Program().Errors.Count() > 0) frmErrors::Show();
}

void openFirstForm() {
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        OpenFirstForm(ChooseFirstForm(*db, Program().Globals.BranchPrefix));
    } catch (const std::exception& error) {
        ReportError("AMB.General", "Main", FailureText(error));
    }
}

}  // namespace

std::filesystem::path StartupIniFile() { return Program().DataFolder / "Tolvern.ini"; }

bool ReadDatabaseIni(std::string& dataSourceName) {
    const std::filesystem::path file = StartupIniFile();
    try {
        if (!std::filesystem::exists(file)) writeFirstStartupIni(file);
        const Ini::StartupSettings settings = Ini::ReadStartupIni(file);
        Program().Globals.Database = Text::Trim(settings.databaseKind);
        dataSourceName = settings.dataSourceName;
        return true;
    } catch (const std::exception& error) {
        ShowInformation(error.what());
        return false;
    }
}

bool BuildConnectionStrings(const std::string& dataSourceName) {
    ProgramState& program = Program();
    const DatabaseKind* kind = findKind(program.Globals.Database);
    if (kind == nullptr) {
        program.ProductTitle.clear();
        showCritical(startupFileFault(program.Globals.Database.empty()
                                          ? "No database kind is named"
                                          : "The database kind " + Text::QuotedHead(program.Globals.Database) +
                                                " is not known"));
        return false;
    }
    // The title first, so that a message about the data source carries the edition's title.
    program.ProductTitle = kind->productTitle;
    program.Globals.ProductCode = kind->productCode;
    if (dataSourceName.empty()) {
        showCritical(startupFileFault("No data source is named"));
        return false;
    }
    try {
        program.Globals.ConnectionString = DataSourceConnectionString(dataSourceName, kind->name);
    } catch (const DataSourceError& error) {
        showCritical(error.what());
        return false;
    }
    program.Globals.ReportConnectionString = program.Globals.ConnectionString;
    return true;
}

bool LoginNeeded(Db::Connection& db) {
    Db::Recordset rs = db.query("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = ? AND Company_Prefix = ?",
                                {Program().Globals.BranchPrefix, Program().Globals.CompanyPrefix});
    return !rs.eof() && !Text::Trim(rs["Admin_Password"].toString()).empty();
}

// Reads the start-up files and prepares the database under the data folder's lock, so that copies
// started at once on a new folder make its files and database once. Nothing when the start ends.
std::optional<Entry> prepareStart() {
    DataFolderLock lock(Program().DataFolder);
    if (!lock.acquired()) {
        showCritical("Another copy of the program is still setting up the data folder " +
                     Program().DataFolder.string() + ". Start the program again when it has finished.");
        return std::nullopt;
    }
    std::string dataSourceName;
    if (!ReadDatabaseIni(dataSourceName)) return std::nullopt;
    Toolkit::ReadIniUpdater();
    CheckDataSource();
    if (!BuildConnectionStrings(dataSourceName)) return std::nullopt;
    makeBooksPrivate();
    selectFirstCompany();
    return openDatabase(dataSourceName);
}

// Marks the books open, and says once when another copy has them open too.
std::unique_ptr<BooksOpenMark> markBooksOpen() {
    auto mark = std::make_unique<BooksOpenMark>(Program().DataFolder);
    if (mark->othersOpen())
        Prompt::message("Another copy of the program has the books of " + Program().DataFolder.string() +
                            " open. Both can work on them, as several users do on a server.",
                        Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
    return mark;
}

std::function<bool()>& SplashScreen() {
    static std::function<bool()> splash;
    return splash;
}

bool Main() {
    const std::optional<Entry> entry = prepareStart();
    if (!entry) return false;
    std::unique_ptr<FirstPasswordClaim> claim;
    if (*entry == Entry::FirstPassword && !(claim = claimFirstPassword())) return false;
    std::unique_ptr<BooksOpenMark> mark = markBooksOpen();
    if (SplashScreen() && !SplashScreen()()) return false;
    if (!(claim ? setFirstPassword(*claim) : logIn(*entry == Entry::Login))) return false;
    claim.reset();
    loadProgramState();
    if (!OpenMainWindow()) return false;
    // The books stay marked open while the main window has them, and no longer.
    QObject::connect(MainWindow(), &QObject::destroyed, [held = mark.release()] { delete held; });
    openFirstForm();
    return true;
}

}  // namespace Shell
