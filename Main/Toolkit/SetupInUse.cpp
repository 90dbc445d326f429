/*
 * Ties each save to the set-up this program last read, kept in SetupRead, and reloads the
 * program's state when the books hold another.
 */
#include "Main/Toolkit/SetupInUse.h"

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

SetupInUse::SetupInUse(Db::Connection& db) {
    auto& g = Program().Globals;
    // WorkingUnder comes first, so that HeldSetup is made with this copy's set-up in force;
    // destruction runs in reverse, held_ before under_. A state never read has nothing to put in
    // force and takes what HeldSetup read.
    if (g.SetupRead) under_ = std::make_unique<AMBSystem::WorkingUnder>(*g.SetupRead);
    held_ = std::make_unique<AMBSystem::HeldSetup>(db, g.CompanyPrefix, g.BranchPrefix);
    if (!g.SetupRead) g.SetupRead = held_->setup();
}

// Defined here because unique_ptr needs the full types to delete them, and the header only
// declares them.
SetupInUse::~SetupInUse() = default;

bool SetupInUse::changedBySave(Db::Connection& db) const {
    if (held_->verbRan()) return false;
    const auto& g = Program().Globals;
    return AMBSystem::BooksSetup::Read(db, g.CompanyPrefix, g.BranchPrefix) != *g.SetupRead;
}

WorkingUnderCopy::WorkingUnderCopy() {
    if (const auto& g = Program().Globals; g.SetupRead) under_ = std::make_unique<AMBSystem::WorkingUnder>(*g.SetupRead);
}

WorkingUnderCopy::~WorkingUnderCopy() = default;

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
        if (AMBSystem::BooksSetup::Read(*db, g.CompanyPrefix, g.BranchPrefix) == *g.SetupRead) return false;
    } catch (const std::exception&) {
        // A failed connection or read counts as no change, so the window opens on the state
        // already held.
        return false;
    }
    ReadSetupAgain();
    return true;
}

}  // namespace Toolkit
