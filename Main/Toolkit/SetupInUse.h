#pragma once
// The set-up this copy of the program works under, held against the books' at every save: another
// machine may change the company, its digits, the home currency, the year or the preferences
// while a window is open here, and nothing is stored on what this copy read before that.

#include "Platform/Database/Connection.h"

namespace Toolkit {

// Inside a save's transaction, before its steps: throws AMBSystem::SetupChangedError when the books'
// set-up is no longer the one the program read. A state never read from the books takes it here.
void RequireSetupInUse(Db::Connection& db);
// Still inside the transaction, after the steps: whether they changed the set-up themselves (a
// set-up form's save), so that the program reads it again once they are committed.
bool SetupChangedBySave(Db::Connection& db);
// After a refusal, or a save of the set-up: the program's state and the main window's caption
// read again from the books.
void ReadSetupAgain();
// As a window opens: the program's state read again when the books' set-up is no longer the one it
// read, so that the window is built on the books as they stand; true when it was read again.
// Nothing when the state was never read from the books, or they cannot be reached (every save
// still holds the set-up against them).
bool FollowBooksSetup();

}  // namespace Toolkit
