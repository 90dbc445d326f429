// Takes the README's pictures from a data folder of books ($AMBREL_HOME, kept by the trading year's
// scenario): starts as the program does after its splash screen, then opens the forms through the
// main window's own menus as a user does and saves each window as a picture: the main window, the
// scenario's sales invoice looked up by its number, and that invoice's print preview.
//
//   AmbrelScreenshots OUTPUT_FOLDER
//
// Any message the program shows makes the run fail (after the pictures it could take), so that no
// picture shows books in a state nobody meant.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Main/Shell/FormLibraries.h"
#include "Main/Shell/MDIAccounts.h"
#include "Main/Shell/Startup.h"
#include "Main/Testing/LookupPick.h"
#include "Main/Testing/MenuPath.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Reporting/Preview/PreviewWindow.h"

namespace {

namespace fs = std::filesystem;

// The scenario's invoice to Harbour Cafe, as its number's lookup lists it.
constexpr const char* kInvoiceNo = "1001";

// Says every message on stderr and answers it as closing the box would, so that nothing changes.
class TellingPrompter : public Prompt::Prompter {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        ++shown;
        std::fprintf(stderr, "message: %s\n", message.text.c_str());
        switch (message.buttons) {
        case Prompt::Buttons::OK: return Prompt::Answer::OK;
        case Prompt::Buttons::YesNo: return Prompt::Answer::No;
        case Prompt::Buttons::AbortRetryIgnore: return Prompt::Answer::Abort;
        default: return Prompt::Answer::Cancel;
        }
    }
    Prompt::InputAnswer askInput(const Prompt::Input& input) override {
        ++shown;
        std::fprintf(stderr, "question: %s\n", input.prompt.c_str());
        return {{}, true};
    }
    int shown = 0;
};

// Lets the window lay itself out and paint, as it would in front of the user.
void settle() {
    for (int round = 0; round < 5; ++round) QApplication::processEvents();
}

bool save(QWidget& window, const fs::path& file) {
    settle();
    if (window.grab().save(QString::fromStdString(file.string()))) {
        std::printf("%s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

bool choose(Shell::MDIAccounts& window, std::initializer_list<std::string_view> path) {
    QAction* entry = Testing::MenuEntry(*window.menuBar(), window.Toolbar(), path);
    if (!entry || !entry->isEnabled()) {
        std::fprintf(stderr, "no entry %s in the menus\n", std::string(*std::prev(path.end())).c_str());
        return false;
    }
    entry->trigger();
    settle();
    return true;
}

QWidget* openedForm(Shell::MDIAccounts& window, const QString& name) {
    for (QMdiSubWindow* child : window.Area().subWindowList())
        if (child->widget() && child->widget()->objectName() == name) return child->widget();
    std::fprintf(stderr, "the form %s did not open\n", qPrintable(name));
    return nullptr;
}

// Picks the row of that text in the lookup the next step opens; `picked` says whether it was there.
void pickInNextLookup(const std::string& rowText, bool& picked) {
    QTimer::singleShot(0, [rowText, &picked] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        picked = lookup && Testing::PickLookupRow(*lookup, rowText);
        if (picked) return;
        std::fprintf(stderr, "no %s in the lookup\n", rowText.c_str());
        if (lookup) lookup->reject();
    });
}

Reporting::PreviewWindow* laidOutPreview() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<Reporting::PreviewWindow*>(top); preview && preview->isVisible()) {
            while (preview->layingOut()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            return preview;
        }
    std::fprintf(stderr, "no preview opened\n");
    return nullptr;
}

bool takePictures(Shell::MDIAccounts& window, const fs::path& folder) {
    window.showNormal();
    window.resize(1280, 800);
    // Beside the first form the program opens, the day's work: what is still open in the books.
    if (!choose(window, {"Utility", "To Do List"})) return false;
    if (!save(window, folder / "main-window.png")) return false;

    if (!choose(window, {"Sales", "Sales Invoice"})) return false;
    QWidget* invoice = openedForm(window, "frmSalesInvoice");
    auto* lookup = invoice ? invoice->findChild<QToolButton*>("ImgInvoiceNo") : nullptr;
    if (!lookup) return false;
    bool picked = false;
    pickInNextLookup(kInvoiceNo, picked);
    lookup->click();  // the lookup is modal: answered before the click returns
    if (!picked) return false;
    window.Area().activeSubWindow()->showMaximized();
    if (!save(window, folder / "sales-invoice.png")) return false;

    auto* preview = invoice->findChild<QAction*>("mnuPreview");
    if (!preview) return false;
    preview->trigger();
    Reporting::PreviewWindow* shown = laidOutPreview();
    if (!shown) return false;
    shown->showNormal();
    shown->resize(1000, 800);
    return save(*shown, folder / "invoice-preview.png");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ambrel");
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER (the books from $AMBREL_HOME)\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    TellingPrompter prompter;
    Prompt::CurrentPrompterScope prompterScope(prompter);
    Shell::RegisterFormLibraries(Toolkit::Forms());
    if (!Shell::Main() || !Shell::MainWindow()) return 1;
    fs::create_directories(folder);
    const bool taken = takePictures(*Shell::MainWindow(), folder);
    return taken && prompter.shown == 0 ? 0 : 1;
}
