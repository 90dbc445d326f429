#pragma once
// The program-wide state: the state object every form reads, the error collection,
// the program's title and the start-up connection. Created once; forms reach it through Program().

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Components/AMBError/AMBErrs.h"
#include "Components/AMBSystem/GlobalVariables.h"
#include "Platform/Database/Connection.h"

namespace Toolkit {

struct ProgramState {
    AMBSystem::GlobalVariables Globals;
    AMBError::AMBErrs Errors;
    // Every caption and message box carries it: "Ambrel", or "Ambrel Pro" on the server database.
    std::string ProductTitle = "Ambrel";
    bool SetupOpenedFromMenu = false;
    // While the main window closes every window to end the program: a form closing then opens no other.
    bool ClosingWindows = false;
    // Opened by the main window as the start-up check that the database can be reached.
    std::unique_ptr<Db::Connection> DatabaseConnection;
    // Where the error log and the start-up files live.
    std::filesystem::path DataFolder;
    // Ends the program at once, without closing a form or asking anything (after a year end). Set
    // by the shell; empty, nothing happens.
    std::function<void()> EndProgram;
};

// The one state of the running program; its data folder starts as AMBSystem::DataFolder().
ProgramState& Program();

}  // namespace Toolkit
