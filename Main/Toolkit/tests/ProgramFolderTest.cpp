#include "Main/Toolkit/ProgramFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The layout `cmake --install` makes (the same folders as the install rules), with the
// program file standing where an installed program or a build-folder program stands.
TEST(ProgramFolder, AnInstalledProgramFindsItsResourcesAndABuiltOneDoesNot) {
    const fs::path prefix = fs::temp_directory_path() / ("ambrel-install-" + std::to_string(::getpid()));
    fs::create_directories(prefix / AMBREL_INSTALL_BIN);
    fs::create_directories(prefix / AMBREL_INSTALL_FOLDER / "Resources" / "Help");
    std::ofstream(prefix / AMBREL_INSTALL_BIN / "Ambrel") << "program";
    fs::create_directories(prefix / "build" / "Main");

    EXPECT_EQ(Toolkit::InstalledProgramFolder(prefix / AMBREL_INSTALL_BIN / "Ambrel"), prefix / AMBREL_INSTALL_FOLDER);
    EXPECT_EQ(Toolkit::InstalledProgramFolder(prefix / "build" / "Main" / "Ambrel"), fs::path());
    fs::remove_all(prefix);
}

}  // namespace
