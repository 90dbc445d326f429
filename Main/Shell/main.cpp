// The program's entry: the application, the on-screen prompter, every form library's forms, then
// the start.

#include <QApplication>

#include <cstdlib>

#include "Main/Shell/FormLibraries.h"
#include "Main/Shell/Startup.h"
#include "Main/Shell/frmSplash.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/MessageBoxPrompter.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Platform/Prompt/Prompter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ambrel");
    Toolkit::MessageBoxPrompter prompter;
    // Declared after the prompter, so the scope ends before the prompter it refers to is
    // destroyed.
    Prompt::CurrentPrompterScope prompterScope(prompter);
    Shell::RegisterFormLibraries(Toolkit::Forms());
    Toolkit::UseSystemDefaultPrinter();
    Shell::SplashScreen() = Shell::frmSplash::Show;
    // A start that does not go through ends with exit code 0, before the event loop runs.
    if (!Shell::Main()) return 0;
    // Ends the process from wherever it is called, without returning to app.exec() or destroying
    // the locals of main.
    Toolkit::Program().EndProgram = [] { std::exit(0); };
    return app.exec();
}
