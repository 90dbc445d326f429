#include "Main/Toolkit/UpdateService.h"

#include <QProcess>

#include <memory>

#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/Schedule.h"
#include "Platform/Updates/UpdateCheck.h"

namespace Toolkit {

namespace {

std::unique_ptr<Updates::UpdateCheck>& checkState() {
    static std::unique_ptr<Updates::UpdateCheck> state;
    return state;
}

UpdateServiceHooks& hooks() {
    static UpdateServiceHooks current;
    return current;
}

bool startDetached(const std::filesystem::path& program, const std::string& argument) {
    return QProcess::startDetached(ToQt(program.string()), {ToQt(argument)},
                                   ToQt(program.parent_path().string()));
}

}  // namespace

Updates::UpdateCheck& UpdateCheckState() {
    if (!checkState())
        checkState() = std::make_unique<Updates::UpdateCheck>(Program().DataFolder, PublisherKeyFile(),
                                                              Program().ProductTitle);
    return *checkState();
}

bool HasUpdateCheckState() { return checkState() != nullptr; }

void DiscardUpdateCheckState() {
    if (checkState()) checkState()->LogOff();
    checkState().reset();
}

UpdateCheckRun::UpdateCheckRun() : state_(&UpdateCheckState()), acquired_(!state_->running) { state_->running = true; }

// The state may be gone by now: starting the updater or closing the window discards it.
UpdateCheckRun::~UpdateCheckRun() {
    if (acquired_ && HasUpdateCheckState() && &UpdateCheckState() == state_) state_->running = false;
}

std::filesystem::path& PublisherKeyFile() {
    static std::filesystem::path file = ProgramFolder() / "Resources" / "Update" / "publisher.key";
    return file;
}

void SetUpdateServiceHooks(UpdateServiceHooks newHooks) { hooks() = std::move(newHooks); }

void SwitchUpdateTimer(bool enabled) {
    if (hooks().switchTimer) hooks().switchTimer(enabled);
}

bool AskShutdownForUpdates() {
    return Prompt::message("Ambrel will now shutdown. To process the updates.\r\nDo you wish to continue.",
                           Program().ProductTitle, Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
}

ProgramStarter& UpdaterStarter() {
    static ProgramStarter starter = startDetached;
    return starter;
}

bool StartUpdaterAndEnd(const std::string& mode) {
    const std::string& title = Program().ProductTitle;
    if (hooks().closeWindows && !hooks().closeWindows()) {
        Prompt::message("Ambrel updates was not completed.", title, Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    Updates::UpdateCheck& state = UpdateCheckState();
    const std::string argument = Updates::UpdaterArguments(mode, state.gUpdateCount, state.lstAvailable);
    const auto program = state.programFolder() / Updates::kUpdaterFolder / Updates::kUpdaterProgram;
    if (!UpdaterStarter()(program, argument)) {
        Prompt::message("The update program " + program.string() + " could not be started.", title,
                        Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    DiscardUpdateCheckState();
    if (hooks().endProgram) hooks().endProgram();
    return true;
}

}  // namespace Toolkit
