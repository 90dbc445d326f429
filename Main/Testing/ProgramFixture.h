#pragma once
// Tests of the program start from a fresh program state: the scripted prompter answers, the data
// folder is a temporary one, and (for database tests) the program's connection string names the
// test's database.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Database/Testing/TestDatabase.h"
#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace ProgramTesting {

// A set-up row the test changed in the books itself is the set-up the program works under from
// here, as in the copy that made the change (a copy that missed it is refused its next save).
inline void WorkUnderBooksSetup() { Toolkit::Program().Globals.SetupRead.reset(); }

inline Prompt::Message Information(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Information, {}};
}

// The question a form asks before unsaved typing is dropped: Cancel, the default, keeps it.
inline Prompt::Message SaveQuestion(const std::string& document) {
    return {"Do you want to Save changes this " + document + " ? ", "Ambrel", Prompt::Buttons::YesNoCancel,
            Prompt::Icon::Question, Prompt::DefaultButton::Third};
}

// Answers every message with OK (and every input box with Cancel) and keeps the messages' texts:
// for failures whose wording is the database engine's.
class AnyMessage : public Prompt::Prompter {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        texts.push_back(message.text);
        return Prompt::Answer::OK;
    }
    Prompt::InputAnswer askInput(const Prompt::Input&) override { return {{}, true}; }
    std::vector<std::string> texts;
};

// Resets the program state and scripts the prompts for one test.
class ProgramScope {
public:
    ProgramScope() : scope_(prompter) {
        Testing::EnsureQtApplication();
        Passwords::UseLeastWorkForTests();
        Toolkit::Program() = Toolkit::ProgramState{};
        // One folder, not a folder per engine inside one that nothing removes: the names of the
        // tests run on each engine end in "/SQLite" or "/PostgreSQL".
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        folder_ = std::filesystem::temp_directory_path() / ("ambrel-shell-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(folder_);
        Toolkit::Program().DataFolder = folder_;
    }
    ~ProgramScope() { std::filesystem::remove_all(folder_); }

    Prompt::ScriptedPrompter prompter{[](const std::string& failure) { ADD_FAILURE() << failure; }};

private:
    Prompt::CurrentPrompterScope scope_;
    std::filesystem::path folder_;
};

// Database is the database fixture underneath: Testing::DatabaseTest, or one that checks the
// book after every test (Invariants::BalancedTest).
template <class Database>
class ProgramDatabaseTestOn : public Database {
protected:
    void SetUpCase() override {
        program_ = std::make_unique<ProgramScope>();
        Toolkit::Program().Globals.ConnectionString = this->connectionString();
        Toolkit::Program().Globals.CompanyPrefix = "DC";
        Toolkit::Program().Globals.BranchPrefix = "HO";
    }
    void TearDownCase() override {
        program_.reset();
    }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }

private:
    std::unique_ptr<ProgramScope> program_;
};

class ProgramDatabaseTest : public ProgramDatabaseTestOn<Testing::DatabaseTest> {};

}  // namespace ProgramTesting
