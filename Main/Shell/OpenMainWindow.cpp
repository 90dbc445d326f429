#include "Main/Shell/OpenMainWindow.h"

#include "Main/Shell/LedgerDifferenceRepair.h"
#include "Main/Shell/MDIAccounts.h"
#include "Main/Shell/ShellForms.h"

namespace Shell {

bool OpenMainWindow() {
    RegisterShellForms();
    auto* window = new MDIAccounts;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->Load(BalanceLedgerDifferences)) {
        delete window;
        return false;
    }
    window->showMaximized();
    return true;
}

}  // namespace Shell
