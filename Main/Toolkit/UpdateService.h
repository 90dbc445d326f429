#pragma once
// What the main window and the check-for-updates window share of the update service: the one
// check state of the program, the hooks the main window lends (its update timer, closing the open
// windows, ending the program) and starting the updater program.

#include <filesystem>
#include <functional>
#include <string>

namespace Updates {
class UpdateCheck;
}

namespace Toolkit {

// The check state, created by the first check that needs it; the data folder is its program
// folder and every message is titled with the program's title.
Updates::UpdateCheck& UpdateCheckState();
bool HasUpdateCheckState();
// Logs off and forgets the state; the next check starts from a new one.
void DiscardUpdateCheckState();

// One check at a time: a run holds the state while it lives, unless another run holds it.
class UpdateCheckRun {
public:
    UpdateCheckRun();
    ~UpdateCheckRun();
    UpdateCheckRun(const UpdateCheckRun&) = delete;
    UpdateCheckRun& operator=(const UpdateCheckRun&) = delete;
    bool acquired() const { return acquired_; }

private:
    Updates::UpdateCheck* state_;
    bool acquired_;
};

// The publisher's public key that downloads are verified with; tests point it elsewhere.
std::filesystem::path& PublisherKeyFile();

struct UpdateServiceHooks {
    std::function<void(bool enabled)> switchTimer;
    // Closes the open windows as the main window's close does; false when one stays open.
    std::function<bool()> closeWindows;
    // Ends the program at once, without the closing dialog.
    std::function<void()> endProgram;
};
// The main window sets them while it exists; empty hooks do nothing.
void SetUpdateServiceHooks(UpdateServiceHooks hooks);
void SwitchUpdateTimer(bool enabled);

// "Ambrel will now shutdown. ..." with Yes and No; true for Yes.
bool AskShutdownForUpdates();

// Starts a program detached with its one argument; false when it could not be started.
using ProgramStarter = std::function<bool(const std::filesystem::path& program, const std::string& argument)>;
ProgramStarter& UpdaterStarter();

// Closes the open windows, starts the downloaded updater with the argument string of `mode` and
// the state's count and categories, and ends the program. Returns false, having told the user,
// when a window stayed open or the updater could not be started; the program then runs on.
bool StartUpdaterAndEnd(const std::string& mode);

}  // namespace Toolkit
