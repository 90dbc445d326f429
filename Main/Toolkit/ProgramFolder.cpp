#include "Main/Toolkit/ProgramFolder.h"

#include <cstdlib>

namespace Toolkit {

std::filesystem::path ProgramFolder() {
    if (const char* folder = std::getenv("AMBREL_PROGRAM_DIR"); folder && *folder) return folder;
    return AMBREL_SOURCE_DIR;
}

}  // namespace Toolkit
