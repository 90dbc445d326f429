#pragma once
// Another copy of the program on the same books, in the same test: its own program state, swapped
// in while it works, and its own connection. The copy under test keeps its state and its windows.

#include <functional>
#include <utility>

#include "Components/AMBSystem/GlobalVariables.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"

namespace ProgramTesting {

class OtherMachine {
public:
    // Started on the state the copy under test holds now.
    explicit OtherMachine(const AMBSystem::GlobalVariables& started) { state_.Globals = started; }
    // The set-up changed as a set-up window saves it: in one transaction of its own connection,
    // then read again by this copy.
    void changeSetup(const std::function<void(Db::Connection&)>& change) {
        std::swap(Toolkit::Program(), state_);
        auto& program = Toolkit::Program();
        {
            auto db = Db::Connection::open(program.Globals.ConnectionString);
            Db::Transaction transaction(*db);
            change(*db);
            transaction.commit();
        }
        program.Globals.PapulateGlobalVariables(program.Errors);
        std::swap(Toolkit::Program(), state_);
    }

private:
    Toolkit::ProgramState state_;
};

}  // namespace ProgramTesting
