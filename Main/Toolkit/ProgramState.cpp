/*
 * Builds the shared state on the first call, its data folder already filled, and returns that same
 * object afterwards.
 */
#include "Main/Toolkit/ProgramState.h"

#include "Components/AMBSystem/InstallationSettings.h"

namespace Toolkit {

ProgramState& Program() {
    static ProgramState state = [] {
        ProgramState s;
        s.DataFolder = AMBSystem::DataFolder();
        return s;
    }();
    return state;
}

}  // namespace Toolkit
