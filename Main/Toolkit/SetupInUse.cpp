#include "Main/Toolkit/SetupInUse.h"

#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {
namespace {

AMBSystem::BooksSetup ReadBooks(Db::Connection& db) {
    const auto& g = Program().Globals;
    return AMBSystem::BooksSetup::Read(db, g.CompanyPrefix, g.BranchPrefix);
}

}  // namespace

void RequireSetupInUse(Db::Connection& db) {
    auto& g = Program().Globals;
    if (!g.SetupRead) {
        g.SetupRead = ReadBooks(db);
        return;
    }
    g.SetupRead->requireCurrent(db);
}

bool SetupChangedBySave(Db::Connection& db) {
    const auto& g = Program().Globals;
    return g.SetupRead && ReadBooks(db) != *g.SetupRead;
}

void ReadSetupAgain() {
    auto& program = Program();
    program.Globals.PapulateGlobalVariables(program.Errors);
    SetMainWindowCaption(MainWindowCaption());
}

bool FollowBooksSetup() {
    const auto& g = Program().Globals;
    if (!g.SetupRead || g.ConnectionString.empty()) return false;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        if (ReadBooks(*db) == *g.SetupRead) return false;
    } catch (const std::exception&) {
        return false;
    }
    ReadSetupAgain();
    return true;
}

}  // namespace Toolkit
