// The README's section on books on a PostgreSQL server, followed as a user does on a fresh server:
// a role and a database it owns, the two files written as the section shows them, the first start
// that makes the books and asks for the administrator password, and a second machine's copy that
// opens them with it.

#include <gtest/gtest.h>

#include <unistd.h>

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

// The test server's libpq keywords ("host=... port=... user=...").
std::map<std::string, std::string> libpqKeywords(const std::string& text) {
    std::map<std::string, std::string> keywords;
    std::istringstream in(text);
    for (std::string pair; in >> pair;)
        if (const size_t equals = pair.find('='); equals != std::string::npos)
            keywords[pair.substr(0, equals)] = pair.substr(equals + 1);
    return keywords;
}

// A README line with the test server's host, port and its own names for "ambrel", as the server's
// user runs it; the role's password typed twice on its standard input. The command runs in a
// session of its own, so it reads the password from that input and never from a terminal.
int runAsServerUser(std::string line, const std::map<std::string, std::string>& server, const std::string& name,
                    const std::string& password) {
    const std::string asServerUser = "sudo -u postgres ";
    if (line.rfind(asServerUser, 0) != 0) return -1;
    line = line.substr(asServerUser.size());
    // The names first: the server's own folder may hold the word too.
    line = std::regex_replace(line, std::regex("\\bambrel\\b"), name);
    line = std::regex_replace(line, std::regex("--host=\\S+"), "--host=" + server.at("host"));
    line = std::regex_replace(line, std::regex("--port=\\S+"), "--port=" + server.at("port"));
    line.insert(line.find(' '), " --username=" + server.at("user"));
    FILE* command = ::popen(("setsid " + line + " >/dev/null 2>&1").c_str(), "w");
    if (command == nullptr) return -1;
    std::fputs((password + "\n" + password + "\n").c_str(), command);
    return ::pclose(command);
}

class ServerBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* server = std::getenv("AMBREL_TEST_PG");
        if (server == nullptr || *server == '\0') GTEST_SKIP() << "no PostgreSQL server";
        server_ = libpqKeywords(server);
        name_ = "ambrel_readme_" + std::to_string(::getpid());
    }
    void TearDown() override {
        if (name_.empty() || server_.empty()) return;
        try {
            auto admin = superuser();
            admin->executeScript("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            admin->executeScript("DROP ROLE IF EXISTS " + name_);
        } catch (const std::exception&) {
        }
    }
    std::unique_ptr<Db::Connection> superuser() const {
        return Db::Connection::open("Driver=POSTGRESQL;Host=" + server_.at("host") + ";Port=" + server_.at("port") +
                                    ";User=" + server_.at("user") + ";Database=postgres");
    }
    // One machine: its own data folder holding the two files.
    void writeFiles(const fs::path& folder, const std::string& startupFile, const std::string& dataSources) {
        Toolkit::Program().DataFolder = folder;
        WriteStartupIni(startupFile);
        WriteDataSourceFile(dataSources);  // readable by its owner only, as the section asks
    }

    std::map<std::string, std::string> server_;
    std::string name_;
};

TEST_F(ServerBooksTest, TheReadmesStepsPutTheBooksOnTheServerAndASecondMachineOpensThem) {
    const auto blocks = sectionBlocks();
    ASSERT_EQ(blocks.size(), 4u) << "the server's commands, the data folder, Tolvern.ini, DataSources.ini";
    ASSERT_EQ(blocks[0].size(), 2u);

    // The server's user runs the two commands as they stand, on this server and with its names.
    const std::string password = "Role's-S3cret";
    for (const std::string& line : blocks[0]) EXPECT_EQ(runAsServerUser(line, server_, name_, password), 0) << line;
    {
        auto admin = superuser();
        EXPECT_EQ(admin->scalar("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?", {name_}).toString(),
                  name_);
        EXPECT_EQ(admin->scalar("SELECT COUNT(*) FROM pg_authid WHERE rolname = ? AND rolpassword IS NOT NULL", {name_})
                      .toInt(),
                  1)
            << "the password typed at the prompt";
    }
    const std::string dataSources =
        dataSourceSection(blocks[3], {{"Host", server_.at("host")},
                                      {"Port", server_.at("port")},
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

}  // namespace
