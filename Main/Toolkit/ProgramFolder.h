#pragma once
// The install folder: the read-only files that come with the program (Resources/Reports,
// Resources/Help, Resources/Images). $AMBREL_PROGRAM_DIR when set; else, for an installed
// program, the folder `cmake --install` put them in beside its bin folder; else the source
// folder the program was built from (scripts/run).

#include <filesystem>

namespace Toolkit {

std::filesystem::path ProgramFolder();

// The install folder of an installed program file, or empty when the program file has no
// Resources installed beside it (a program run from its build folder).
std::filesystem::path InstalledProgramFolder(const std::filesystem::path& program);

}  // namespace Toolkit
