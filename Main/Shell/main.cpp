// The program's entry: the application, the on-screen prompter, then the start.

#include <QApplication>

#include "Main/Shell/Startup.h"
#include "Main/Toolkit/MessageBoxPrompter.h"
#include "Platform/Prompt/Prompter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ambrel");
    Toolkit::MessageBoxPrompter prompter;
    Prompt::CurrentPrompterScope prompterScope(prompter);
    if (!Shell::Main()) return 0;
    return app.exec();
}
