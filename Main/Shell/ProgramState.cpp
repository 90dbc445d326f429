#include "Main/Shell/ProgramState.h"

#include "Components/AMBSystem/InstallationSettings.h"

namespace Shell {

ProgramState& Program() {
    static ProgramState state = [] {
        ProgramState s;
        s.DataFolder = AMBSystem::DataFolder();
        return s;
    }();
    return state;
}

}  // namespace Shell
