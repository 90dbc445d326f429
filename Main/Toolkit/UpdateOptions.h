#pragma once
// The update options of the program-wide state, read from "Updater.ini" in the data folder: at
// the start, and by the update options window each time it opens.

#include <filesystem>

namespace Toolkit {

std::filesystem::path UpdaterIniFile();

// Reads the update options into the update members of Program().Globals, creating the file with
// its default lines when it is missing. A failure is shown once; what was read before it stays.
bool ReadIniUpdater();

}  // namespace Toolkit
