#include "Main/Toolkit/UpdateOptions.h"

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Ini/UpdaterIni.h"

namespace Toolkit {

std::filesystem::path UpdaterIniFile() { return Program().DataFolder / "Updater.ini"; }

bool ReadIniUpdater() {
    Ini::UpdateOptions options;
    bool done = true;
    try {
        Ini::ReadUpdaterIni(UpdaterIniFile(), options);
    } catch (const std::exception& error) {
        ShowInformation(error.what());
        done = false;
    }
    auto& globals = Program().Globals;
    if (options.option) globals.UpdateOption = *options.option;
    if (options.frequency) globals.UpdateFrequency = *options.frequency;
    if (options.time) globals.UpdateTime = *options.time;
    return done;
}

}  // namespace Toolkit
