#pragma once
// Where the start hands over to the main window. Until the main window is built, a stand-in does
// the load steps that exist (the program-wide connection, the ledger repair) and shows a window
// with the program's title.

namespace Shell {

// Loads and shows the main window. False when its load cannot go on (the database cannot be
// reached, which the user was told): the program then ends.
bool OpenMainWindow();

}  // namespace Shell
