#pragma once
// The form the start opens after the main window: the set-up check list while the branch's
// "Initial Setup" setting is "Yes", otherwise the to-do list when "Show To Do List" is "Yes".

#include <string>

#include "Platform/Database/Connection.h"

namespace Shell {

enum class FirstForm { None, InitialSetup, ToDoList };

// Reads the branch's settings. The values are compared exactly ("YES" is not "Yes"), though the
// database compares texts without regard to letter case. Throws Db::DatabaseError.
FirstForm ChooseFirstForm(Db::Connection& db, const std::string& branchPrefix);

// Opens the chosen form in the main window without waiting; nothing for a form that is not built.
void OpenFirstForm(FirstForm form);

}  // namespace Shell
