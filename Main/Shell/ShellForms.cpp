#include "Main/Shell/ShellForms.h"

#include "Main/Shell/FormRegistry.h"
#include "Main/Shell/frmChangePassword.h"

namespace Shell {

void RegisterShellForms() {
    Forms().add("frmChangePassword", [] { return new frmChangePassword; });
}

}  // namespace Shell
