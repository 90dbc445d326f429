#pragma once
// The shell's own forms that the main window's menus open by name.

namespace Shell {

// Adds them to Forms(); calling it again changes nothing.
void RegisterShellForms();

}  // namespace Shell
