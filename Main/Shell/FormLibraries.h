#pragma once
// Every form library's forms, registered by name: what the program offers, for the program and
// for the tests that walk its menus and toolbar.

namespace Toolkit {
class FormRegistry;
}

namespace Shell {

void RegisterFormLibraries(Toolkit::FormRegistry& forms);

}  // namespace Shell
