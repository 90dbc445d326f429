#include "Main/Shell/OpenMainWindow.h"

#include <QLabel>
#include <QMainWindow>

#include "Main/Shell/DatabaseConnection.h"
#include "Main/Shell/LedgerDifferenceRepair.h"
#include "Main/Shell/ProgramState.h"

namespace Shell {

bool OpenMainWindow() {
    if (!OpenDatabaseConnection()) return false;
    BalanceLedgerDifferences();

    ProgramState& program = Program();
    auto* window = new QMainWindow;
    window->setObjectName("MDIAccounts");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromStdString(program.ProductTitle + " : " + program.Globals.CompanyName + " - " +
                                                  program.Globals.BranchName()));
    auto* label = new QLabel(QString::fromStdString(program.Globals.CompanyName + "\n" + program.Globals.BranchName()));
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->resize(800, 600);
    window->show();
    return true;
}

}  // namespace Shell
