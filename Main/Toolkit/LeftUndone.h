#pragma once
// Processing that a branch's preferences leave part-done: the window says before it processes what
// will be left and where the user settles it.

#include <string>

namespace Db {
class Connection;
}

namespace Toolkit {

// The undone work and where to settle it, asked as a question; true when the user goes on.
bool GoOnLeavingUndone(const std::string& undone);
// The name of the account a preference column of the current branch holds (its number when it
// has none); the empty text when none is set.
std::string BranchAccountCaption(Db::Connection& db, const char* preferenceTable, const char* accountColumn);

}  // namespace Toolkit
