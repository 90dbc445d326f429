#pragma once
// Where the start hands over to the main window: its load (the program-wide connection, caption,
// toolbar, ledger repair, tax captions, background), then the window is shown maximised.

namespace Shell {

// Loads and shows the main window. False when its load cannot go on (the database cannot be
// reached, which the user was told): the program then ends.
bool OpenMainWindow();

}  // namespace Shell
