#include "Main/Testing/QtTestApp.h"

#include <QApplication>

namespace Testing {

void EnsureQtApplication() {
    if (QApplication::instance()) return;
    // Run directly, outside CTest, the tests still need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "AmbrelTests";
    static char* argv[] = {name, nullptr};
    // Never deleted: tearing Qt down during static destruction is not safe.
    new QApplication(argc, argv);
}

}  // namespace Testing
