// The README's section on books on a PostgreSQL server, followed as a user does on a fresh server
// as initdb makes it, with only the README's lines in its pg_hba.conf:
// a role and a database it owns, the two files written as the section shows them, the first start
// that makes the books and asks for the administrator password, and a second machine's copy that
// opens them with it.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "StartupFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace StartupTesting;

constexpr const char* kSection = "## Books on a PostgreSQL server";

// The indented blocks of the README's section, each block's lines without their indent.
std::vector<std::vector<std::string>> sectionBlocks() {
    std::ifstream readme(AMBREL_README);
    std::vector<std::vector<std::string>> blocks;
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == kSection;
        if (!inSection) continue;
        const bool code = line.rfind("    ", 0) == 0;
        if (code && !inBlock) blocks.emplace_back();
        if (code) blocks.back().push_back(line.substr(4));
        inBlock = code;
    }
    return blocks;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The data source's section with the keys the README names set to this server's.
std::string dataSourceSection(const std::vector<std::string>& shown, const std::map<std::string, std::string>& values) {
    std::string text;
    for (const std::string& line : shown) {
        const std::string key = line.substr(0, line.find('='));
        const auto value = values.find(key);
        text += (value == values.end() ? line : key + "=" + value->second) + "\n";
    }
    return text;
}

// The README's line of pg_hba.conf, for this machine's loopback address and the test's names.
std::string hbaLine(const std::string& name) {
    std::ifstream readme(AMBREL_README);
    const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
    std::smatch line;
    if (!std::regex_search(text, line, std::regex("`(host ambrel ambrel \\S+ scram-sha-256)`"))) return {};
    std::string mine = std::regex_replace(line[1].str(), std::regex("\\bambrel\\b"), name);
    return std::regex_replace(mine, std::regex("\\S+ scram-sha-256$"), "127.0.0.1/32 scram-sha-256");
}

int freeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// A server as initdb makes it on a packaged install: the server's own user is its superuser,
// with no password, let in over the server's socket by its system user (peer); over TCP only
// what pg_hba.conf names, by password. Its lines over TCP are the README's alone.
class ClusterAsInitdbMakesIt {
public:
    ClusterAsInitdbMakesIt(const fs::path& folder, const std::string& hba) : folder_(folder) {
        bin_ = serverPrograms();
        if (bin_.empty()) return;
        fs::create_directories(folder_);
        asServerUser_ = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        if (!asServerUser_.empty() && std::system(("chown postgres " + folder_.string()).c_str()) != 0) return;
        fs::permissions(folder_, fs::perms::owner_all);
        port_ = freeLoopbackPort();
        if (run("initdb -D " + data() + " --auth-local=peer --auth-host=scram-sha-256 --encoding=UTF8 "
                "--locale=C.UTF-8") != 0)
            return;
        keepLocalLinesAnd(hba);
        started_ = run("pg_ctl -D " + data() + " -l " + (folder_ / "server.log").string() + " -w -t 60 start -o \"" +
                       "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port_) +
                       " -c unix_socket_directories=" + folder_.string() + " -c fsync=off\"") == 0;
    }
    ~ClusterAsInitdbMakesIt() {
        if (started_) run("pg_ctl -D " + data() + " -m immediate stop");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    bool started() const { return started_; }
    int port() const { return port_; }

    // A README line as the server's system user runs it on the server (its socket the default),
    // the new role's password typed twice on its standard input. The command runs in a session
    // of its own, so it reads the password from that input and never from a terminal.
    int runReadmeLine(std::string line, const std::string& name, const std::string& password) const {
        const std::string asServerUser = "sudo -u postgres ";
        if (line.rfind(asServerUser, 0) != 0) return -1;
        line = std::regex_replace(line.substr(asServerUser.size()), std::regex("\\bambrel\\b"), name);
        FILE* command = ::popen(("setsid " + environment() + line + " >/dev/null 2>&1").c_str(), "w");
        if (command == nullptr) return -1;
        std::fputs((password + "\n" + password + "\n").c_str(), command);
        return ::pclose(command);
    }

private:
    static std::string serverPrograms() {
        std::vector<fs::path> found;
        std::error_code ignored;
        for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ignored))
            if (fs::exists(version.path() / "bin" / "initdb")) found.push_back(version.path() / "bin");
        std::sort(found.begin(), found.end());
        return found.empty() ? std::string() : found.back().string();
    }
    std::string data() const { return (folder_ / "data").string(); }
    std::string environment() const {
        return asServerUser_ + "env PATH=" + bin_ + ":/usr/bin:/bin PGHOST=" + folder_.string() +
               " PGPORT=" + std::to_string(port_) + " ";
    }
    int run(const std::string& command) const { return std::system((environment() + command + " >/dev/null 2>&1").c_str()); }
    void keepLocalLinesAnd(const std::string& hba) const {
        const fs::path file = folder_ / "data" / "pg_hba.conf";
        std::ifstream in(file);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("local", 0) == 0) kept += line + "\n";
        in.close();
        std::ofstream(file, std::ios::trunc) << kept << hba << "\n";
    }

    fs::path folder_;
    std::string bin_, asServerUser_;
    int port_ = 0;
    bool started_ = false;
};

class ServerBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* server = std::getenv("AMBREL_TEST_PG");
        if (server == nullptr || *server == '\0') GTEST_SKIP() << "no PostgreSQL server";
        name_ = "ambrel_readme_" + std::to_string(::getpid());
        hba_ = hbaLine(name_);
        ASSERT_FALSE(hba_.empty()) << "the README's pg_hba.conf line";
        cluster_ = std::make_unique<ClusterAsInitdbMakesIt>(fs::temp_directory_path() / (name_ + "_server"), hba_);
        ASSERT_TRUE(cluster_->started()) << "a server of its own";
    }
    // The books' database as its role reaches it over TCP, by password.
    std::unique_ptr<Db::Connection> asTheRole(const std::string& password) const {
        return Db::Connection::open("Driver=POSTGRESQL;Host=127.0.0.1;Port=" + std::to_string(cluster_->port()) +
                                    ";User=" + name_ + ";Database=" + name_ + ";Password=" + password);
    }
    // One machine: its own data folder holding the two files.
    void writeFiles(const fs::path& folder, const std::string& startupFile, const std::string& dataSources) {
        Toolkit::Program().DataFolder = folder;
        WriteStartupIni(startupFile);
        WriteDataSourceFile(dataSources);  // readable by its owner only, as the section asks
    }

    std::string name_, hba_;
    std::unique_ptr<ClusterAsInitdbMakesIt> cluster_;
};

TEST_F(ServerBooksTest, TheReadmesStepsPutTheBooksOnTheServerAndASecondMachineOpensThem) {
    const auto blocks = sectionBlocks();
    ASSERT_EQ(blocks.size(), 4u) << "the server's commands, the data folder, Tolvern.ini, DataSources.ini";
    ASSERT_EQ(blocks[0].size(), 2u);

    // The server's user runs the two commands as they stand, on this server and with its names.
    const std::string password = "Role's-S3cret";
    for (const std::string& line : blocks[0])
        EXPECT_EQ(cluster_->runReadmeLine(line, name_, password), 0) << line;
    {
        auto role = asTheRole(password);  // the password typed at the prompt lets the role in
        EXPECT_EQ(role->scalar("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()")
                      .toString(),
                  name_);
    }
    const std::string dataSources =
        dataSourceSection(blocks[3], {{"Host", "127.0.0.1"},
                                      {"Port", std::to_string(cluster_->port())},
                                      {"Database", name_},
                                      {"User", name_}}) +
        "Password=" + password + "\n";
    for (const char* key : {"Driver=POSTGRESQL", "Host=", "Port=", "Database=", "User="})
        EXPECT_NE(dataSources.find(std::string("\n") + key), std::string::npos) << key;
    ASSERT_EQ(blocks[1], (std::vector<std::string>{"mkdir -p ~/.local/share/Ambrel", "chmod 700 ~/.local/share/Ambrel"}));

    ProgramTesting::ProgramScope program;
    const fs::path machines = fs::temp_directory_path() / name_;
    // The first machine's first start makes the books and asks for the administrator password.
    writeFiles(machines / "first", joined(blocks[2]), dataSources);
    NewPasswordUser first({{"Harbour-Admin", "Harbour-Admin"}});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(first.typed(), 1u);
    EXPECT_EQ(Toolkit::Program().ProductTitle, "Ambrel Pro");
    EXPECT_EQ(Toolkit::Program().Globals.CompanyName, "Demo Company");
    ASSERT_TRUE(CloseMainWindow());

    // The second machine: the same two files, its own folder; its start logs in.
    writeFiles(machines / "second", joined(blocks[2]), dataSources);
    LoginUser second({"harbour-admin"});
    ASSERT_TRUE(Shell::Main());
    EXPECT_EQ(second.typed(), 1u);
    EXPECT_EQ(Toolkit::Program().Globals.UserID, "vostk");
    EXPECT_EQ(Toolkit::Program().Globals.CompanyName, "Demo Company");
    ASSERT_TRUE(CloseMainWindow());
    program.prompter.verifyAllAnswered();
    fs::remove_all(machines);
}

// A database the server does not hold is said plainly, and none is made: the program reaches no
// database but the books' own.
TEST_F(ServerBooksTest, BooksNotMadeOnTheServerAreSaidAndNotMade) {
    const std::string password = "Role's-S3cret";
    EXPECT_EQ(cluster_->runReadmeLine(sectionBlocks()[0][0], name_, password), 0);

    ProgramTesting::ProgramScope program;
    const fs::path machine = fs::temp_directory_path() / name_;
    writeFiles(machine, "[Database]\nPOSTGRESQL\n[Data Source]\nAMBP\n",
               "[AMBP]\nDriver=POSTGRESQL\nHost=127.0.0.1\nPort=" + std::to_string(cluster_->port()) +
                   "\nDatabase=" + name_ + "\nUser=" + name_ + "\nPassword=" + password + "\n");
    Prompt::ScriptedPrompter anyText([](const std::string&) {});
    {
        Prompt::CurrentPrompterScope scope(anyText);
        EXPECT_FALSE(Shell::Main());
    }
    ASSERT_EQ(anyText.asked().size(), 1u);
    EXPECT_NE(anyText.asked()[0].find("The database \"" + name_ + "\" is not on the server."), std::string::npos)
        << anyText.asked()[0];
    fs::remove_all(machine);
}

}  // namespace
