#pragma once
// The install folder: the read-only files that come with the program (Resources/Reports,
// Resources/Help). $AMBREL_PROGRAM_DIR when set, else the folder the program was built from.

#include <filesystem>

namespace Toolkit {

std::filesystem::path ProgramFolder();

}  // namespace Toolkit
