/*
 * Runs a trading year's tests through the real main window: the set-up registers the forms and
 * logs on, and each step then opens a form from a menu and drives its widgets. The window is
 * shared by these methods, so a log-on must come before any menu choice or form lookup. Modal
 * windows are answered by steps queued before the click that shows them. Printing is caught at the
 * document form's report hook, so the job ends in a temporary PDF and a text to compare instead of
 * at a printer.
 */
#include "Main/Shell/tests/TradingYearFixture.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTemporaryDir>
#include <QAction>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "Main/Shell/DataFolder.h"
#include "Main/Shell/DataSources.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/MenuPath.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Platform/Reporting/Report.h"
#include "Main/Shell/ShellForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/Strings.h"

namespace TradingYear {
// The base prepares the program first, and the forms are registered before the log-on loads the
// window that opens them.
void TradingYearTest::SetUpCase() {
    ProgramDatabaseTestOn::SetUpCase();
    Shell::RegisterShellForms();
    Shell::RegisterFormLibraries(Toolkit::Forms());
    logOn();
}

void TradingYearTest::logOn() {
    // The old window goes before the globals are loaded again, so none outlives the state it was
    // loaded with. If the load reports errors, the method returns with no window.
    window.reset();
    auto& program = Toolkit::Program();
    program.Errors.ClearError();
    program.Globals.PapulateGlobalVariables(program.Errors);
    ASSERT_EQ(program.Errors.Count(), 0);
    program.Globals.LoginFlag = true;
    program.Globals.ReportConnectionString = program.Globals.ConnectionString;  // as the start-up sets it
    window = std::make_unique<Shell::MDIAccounts>();
    window->resize(1280, 900);
    ASSERT_TRUE(window->Load(nullptr));
    window->show();
    QApplication::processEvents();
}

void TradingYearTest::TearDownCase() {
    window.reset();
    ProgramDatabaseTestOn::TearDownCase();
}

void TradingYearTest::choose(std::initializer_list<std::string_view> path) {
    QAction* entry = Testing::MenuEntry(*window->menuBar(), window->Toolbar(), path);
    // The path must hold at least one caption, since the messages read its last one.
    ASSERT_NE(entry, nullptr) << "no entry " << *std::prev(path.end());
    ASSERT_TRUE(entry->isEnabled()) << "entry " << *std::prev(path.end()) << " is disabled";
    entry->trigger();
    QApplication::processEvents();
}

Testing::FormDriver TradingYearTest::opened(const std::string& formName) {
    for (QMdiSubWindow* child : window->Area().subWindowList())
        if (child->widget() && child->widget()->objectName().toStdString() == formName)
            return Testing::FormDriver::Opened(*child->widget());
    // Throws instead of recording a failure, because there is no driver to return.
    throw std::logic_error("the form " + formName + " is not open");
}

void TradingYearTest::pickAccountNext(std::vector<std::string> path) {
    // Queued, not run: the click that opens the picker blocks in the picker's own event loop, and
    // this runs there. The path is moved in because the caller has returned by then.
    QTimer::singleShot(0, [path = std::move(path)] {
        QWidget* picker = QApplication::activeModalWidget();
        ASSERT_NE(picker, nullptr) << "no account picker was shown";
        auto* flex = picker->findChild<Toolkit::GridView*>("Flex");
        ASSERT_NE(flex, nullptr);
        GridModel::Grid& grid = flex->grid();
        // Row 0 is the header. The search for each node goes on from the row after its parent:
        // with "Liabilities" at row 5, "Current Liabilities" is sought from row 6, so an equal
        // name higher up is not taken.
        int row = 0;
        for (const std::string& node : path) {
            while (++row < grid.rows() && Text::Trim(grid.text(row, 0)) != node) {
            }
            if (row >= grid.rows()) {
                std::string shown;
                for (int r = 1; r < grid.rows(); ++r) shown += " [" + grid.text(r, 0) + "]";
                // Cancelled before failing, or the picker would stay open and the click that
                // opened it would not return.
                picker->findChild<QPushButton*>("cmdCancel")->click();
                FAIL() << "no account " << node << " in the picker:" << shown;
            }
            // Compared by address, not by text, so a parent named like the last node is still
            // expanded.
            if (&node != &path.back()) grid.setCollapsed(row, false);
        }
        flex->setCurrentIndex(flex->model()->index(row, 0));
        picker->findChild<QPushButton*>("cmdOk")->click();
    });
}

void TradingYearTest::whenModalShown(std::function<void(Testing::FormDriver&)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no window was shown";
        // The steps may close and delete the window themselves; the pointer then reads null and
        // the close is skipped.
        QPointer<QWidget> guard(modal);
        {
            auto form = Testing::FormDriver::Opened(*modal);
            steps(form);
        }
        if (guard && guard->isVisible()) guard->close();
    });
}

int TradingYearTest::rowOf(const Testing::FormDriver& form, const std::string& grid, int column,
                           const std::string& text) {
    // A miss records a failure and gives 0, the header row, so the caller carries on.
    const GridModel::Grid& rows = form.find<Toolkit::GridView>(grid).grid();
    for (int row = 1; row < rows.rows(); ++row)
        if (Text::Trim(rows.text(row, column)) == text) return row;
    ADD_FAILURE() << "no row " << text << " in " << grid;
    return 0;
}

void TradingYearTest::click(const Testing::FormDriver& form, const std::string& grid, int row, int column) {
    auto& view = form.find<QAbstractItemView>(grid);
    // The cell's rectangle is in viewport coordinates, so the events go to the viewport and not to
    // the view.
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is what is still held after the event: left on the press, none
        // on the release.
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    QApplication::processEvents();
}

void TradingYearTest::expectBalanced(const char* step) {
    // Puts the step's name on any failure the shared checks record.
    SCOPED_TRACE(step);
    Invariants::ExpectBalanced(db());
}

std::string TradingYearTest::printed(const Testing::FormDriver& form) {
    return printed(form, [&form] { form.action("mnuPrint").trigger(); });
}

std::string TradingYearTest::printed(const Testing::FormDriver& form, const std::function<void()>& steps) {
    auto* document = qobject_cast<Toolkit::DocumentEntryForm*>(&form.form());
    if (!document) {
        ADD_FAILURE() << form.form().objectName().toStdString() << " prints no document";
        return {};
    }
    std::optional<Reporting::ReportJob> sent;
    // The form's own report runner is kept aside while this one stores the job and reports
    // success. It refers to a local, so the original is put back before the method returns. If the
    // steps print twice, the last job counts.
    auto running = std::exchange(document->RunReport, [&sent](Reporting::ReportJob job) {
        sent = std::move(job);
        return true;
    });
    steps();
    // Lets queued work reach the hook while it is still in place.
    QApplication::processEvents();
    document->RunReport = std::move(running);
    if (!sent) {
        ADD_FAILURE() << form.form().objectName().toStdString() << " sent nothing to print";
        return {};
    }
    EXPECT_EQ(sent->destination, Reporting::Destination::Printer);
    QTemporaryDir folder;
    const std::string path = folder.filePath("printed.pdf").toStdString();
    const Reporting::Result written = Reporting::writePdf(*sent, path);
    EXPECT_TRUE(written) << written.description;
    QFile pdf(QString::fromStdString(path));
    EXPECT_TRUE(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-") << path;
    return written ? ProgramTesting::RenderedText(*sent) : std::string();
}

void TradingYearTest::keepTheBooks() {
    const char* folder = std::getenv("AMBREL_SCENARIO_DATA");
    // Other engines are skipped, as the copy below is an SQLite statement.
    if (!folder || !*folder || engine() != Testing::Engine::SQLite) return;
    Shell::MakeDataFolder(folder);
    const std::filesystem::path books = std::filesystem::path(folder) / Shell::EmbeddedDatabaseFile;
    // Books kept by an earlier run, and what a program left beside them: the copy overwrites none.
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(books.string() + end);
    // Writes one complete file, including changes still in the write-ahead log. SQLite refuses it
    // inside an open transaction.
    db().execute("VACUUM INTO ?", {books.string()});
    std::printf("the books kept in %s\n", books.c_str());
}

}  // namespace TradingYear
