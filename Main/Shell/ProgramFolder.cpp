#include "Main/Shell/ProgramFolder.h"

#include <cstdlib>

namespace Shell {

std::filesystem::path ProgramFolder() {
    if (const char* folder = std::getenv("AMBREL_PROGRAM_DIR"); folder && *folder) return folder;
    return AMBREL_SOURCE_DIR;
}

}  // namespace Shell
