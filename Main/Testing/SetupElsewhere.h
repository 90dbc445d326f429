#pragma once
// Machine 2, the copy under test, has a window open while machine 1 makes each set-up change in
// turn: for each, the books as they stood before it, machine 2 started on them and its window
// typed; then machine 1's change, and machine 2's save refused once with the set-up message, the
// set-up read again. What the window shows and stores after that is the test's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/OtherMachine.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Testing/SetupChanges.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace ProgramTesting {

struct SetupElsewhereSteps {
    // Machine 2's own settings over the globals just loaded.
    std::function<void(const SetupChange&)> start;
    // Machine 2's window, typed.
    std::function<std::unique_ptr<Testing::FormDriver>(const SetupChange&)> typed;
    // The window after its refused save.
    std::function<void(const SetupChange&, Testing::FormDriver&)> refused;
};

inline void AcrossEverySetupChange(Db::Connection& db, Prompt::ScriptedPrompter& prompter,
                                   const SetupElsewhereSteps& steps) {
    for (const SetupChange& c : kSetupChanges) {
        SCOPED_TRACE(c.what);
        PutSetupBack(db);
        LoadProgramGlobals();
        if (steps.start) steps.start(c);
        OtherMachine machine1(Toolkit::Program().Globals);
        const std::unique_ptr<Testing::FormDriver> form = steps.typed(c);
        machine1.changeSetup([&c](Db::Connection& other) { MakeSetupChange(other, c); });
        prompter.expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
        form->trigger("Save");
        prompter.verifyAllAnswered();
        steps.refused(c, *form);
    }
}

}  // namespace ProgramTesting
