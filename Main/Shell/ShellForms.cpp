#include "Main/Shell/ShellForms.h"

#include "Main/Shell/frmChangePassword.h"
#include "Main/Toolkit/FormRegistry.h"

using Toolkit::Forms;

namespace Shell {

void RegisterShellForms() {
    Forms().add("frmChangePassword", [] { return new frmChangePassword; });
}

}  // namespace Shell
