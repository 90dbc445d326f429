/*
 * Finds the read-only files by trying the environment, then the running program's own location,
 * then the source folder compiled in. An empty variable or an unreadable link just moves on to the
 * next.
 */
#include "Main/Toolkit/ProgramFolder.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace Toolkit {

fs::path InstalledProgramFolder(const fs::path& program) {
    const fs::path folder = (program.parent_path() / AMBREL_INSTALL_FOLDER_FROM_BIN).lexically_normal();
    std::error_code ec;
    // Passing ec makes a failed look-up count as no folder instead of throwing.
    return fs::is_directory(folder / "Resources", ec) ? folder : fs::path();
}

fs::path ProgramFolder() {
    if (const char* folder = std::getenv("AMBREL_PROGRAM_DIR"); folder && *folder) return folder;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (fs::path installed = InstalledProgramFolder(program); !installed.empty()) return installed;
    }
    return AMBREL_SOURCE_DIR;
}

}  // namespace Toolkit
