// The preview window: opened non-modal for a good run, never for a failing one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>

#include "Platform/Reporting/Preview/PdfFileName.h"
#include "Platform/Reporting/Preview/PreviewWindow.h"
#include "Platform/Reporting/Preview/ReportRunner.h"
#include "Platform/Reporting/tests/LedgerFixture.h"

namespace ReportingTests {
namespace {

// Windows stay open after the run that made them, so each test has to clear them away.
// AFailingRunOpensNoWindow counts on this: it expects no top-level widget at all, and a window
// left by an earlier test would fail it.
class PreviewTest : public LedgerTest {
protected:
    void TearDownCase() override {
        // The windows go before the base fixture is torn down, because a test may end while a
        // window still holds an unfinished report over that fixture's database.
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        LedgerTest::TearDownCase();
    }

    // Runs the event loop until the window has laid out every page it will.
    static void waitForLayout(const Reporting::PreviewWindow& window) {
        // Layout goes forward only while events are processed, so this pumps them in slices of up
        // to 20 ms. After a minute it gives up without failing, and the caller's own checks then
        // show what is missing. The last round handles events still queued when layout ended.
        QElapsedTimer timer;
        timer.start();
        while (window.layingOut() && timer.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }
    // Compares the whole caption with the actions of the window's tool bar and gives null when
    // none matches. Callers use the result directly, so a renamed action has to be renamed in the
    // tests as well.
    static QAction* action(const Reporting::PreviewWindow& window, const QString& text) {
        for (QAction* a : window.findChild<QToolBar*>()->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

TEST_P(PreviewTest, APreviewOpensWithoutWaitingAndPages) {
    // The local variable hides the method of the same name even in its own initialiser, hence the
    // explicit this.
    auto job = this->job(testTemplate("paging.rpt"));
    job.windowTitle = "General Ledger";
    job.maximised = true;
    Reporting::PreviewWindow* window = nullptr;
    const Reporting::Result result = Reporting::runReport(job, nullptr, &window);
    ASSERT_TRUE(result.ok) << result.description;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->windowTitle(), "General Ledger");
    // The checks above hold as soon as runReport returns. The page count and the Print action are
    // final only once layout has ended.
    waitForLayout(*window);
    EXPECT_EQ(window->pageCount(), 2);
    EXPECT_TRUE(action(*window, "Print")->isEnabled());
    EXPECT_FALSE(window->findChild<QProgressBar*>()->isVisible());
    // Pages are numbered from zero, and a number past the end stops at the last page: with two
    // pages, 5 becomes 1.
    window->showPage(5);
    EXPECT_EQ(window->currentPage(), 1);
    // Zoom is held to an upper limit in the same way, so 100 ends up as 4.0.
    window->setZoom(100);
    EXPECT_EQ(window->zoom(), 4.0);
}

TEST_P(PreviewTest, SaveAsPdfOffersTheDocumentsNameInTheDocumentsFolderThenTheLastFolderUsed) {
    auto job = this->job(testTemplate("paging.rpt"));
    // Title and file name differ here, so a name taken from the title would be noticed.
    job.windowTitle = "Purchase Order ";
    job.pdfName = "Purchase Order 1001";
    Reporting::PreviewWindow* window = nullptr;
    ASSERT_TRUE(Reporting::runReport(job, nullptr, &window).ok);
    EXPECT_EQ(window->pdfName(), "Purchase Order 1001");

    // Qt returns an empty string where the system has no such folder, so the folder is compared
    // only when there is one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString unsaved = Reporting::SuggestedPdfPath(window->pdfName());
    if (!documents.isEmpty()) {
        EXPECT_EQ(QFileInfo(unsaved).absolutePath(), QDir(documents).absolutePath());
    }
    EXPECT_EQ(QFileInfo(unsaved).fileName(), "Purchase Order 1001.pdf");
    EXPECT_NE(QFileInfo(unsaved).absolutePath(), QDir::currentPath());

    // Takes the path of a saved file and keeps its folder: the file name "Sales Order 7" appears
    // in none of the offers below.
    Reporting::RememberPdfFolder("/srv/letters/Sales Order 7.pdf");
    // Both kinds of slash turn into hyphens, so a document name cannot lead into another folder:
    // "Invoice 12/26" is offered as "Invoice 12-26.pdf". A name of blanks alone falls back to
    // "Report.pdf".
    const struct {
        const char* name;
        const char* offered;
    } cases[] = {
        {"Purchase Order 1001", "/srv/letters/Purchase Order 1001.pdf"},
        {"Invoice 12/26", "/srv/letters/Invoice 12-26.pdf"},
        {"../..\\x", "/srv/letters/..-..-x.pdf"},
        {"  ", "/srv/letters/Report.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(Reporting::SuggestedPdfPath(c.name).toStdString(), c.offered) << c.name;
    // The folder is remembered for the whole run: the next test of this process (the other engine's
    // run of this one) starts from what a new start offers.
    Reporting::RememberPdfFolder(QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath("Report.pdf"));
}

TEST_P(PreviewTest, AFailingRunOpensNoWindow) {
    auto job = ledgerJob();
    job.formulas[0] = "Colour='red'";
    const Reporting::Result result = Reporting::runReport(job);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.description, ::testing::HasSubstr("no formula named Colour"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());

    // A template that cannot be found fails the same way as a wrong formula, before any window is
    // made.
    auto missing = this->job("/no/such/folder/x.rpt");
    EXPECT_FALSE(Reporting::runReport(missing).ok);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_P(PreviewTest, AFailureAfterTheFirstPageKeepsThePagesAndSaysWhy) {
    Reporting::PreviewWindow* window = nullptr;
    // The run counts as good because its first page could be shown. The later failure reaches the
    // user through the window alone.
    ASSERT_TRUE(Reporting::runReport(job(testTemplate("failsonrowfive.rpt")), nullptr, &window).ok);
    waitForLayout(*window);
    EXPECT_EQ(window->pageCount(), 1);  // rows 1 and 2; the page of rows 3 and 4 was not finished
    // Printing stays off, since the pages at hand are not the whole report.
    EXPECT_FALSE(action(*window, "Print")->isEnabled());
    bool told = false;
    // The window may have several labels in its status bar, and it is enough that one of them
    // names the template, the line and the cause.
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
        told = told || (label->text().contains("failsonrowfive.rpt, line 6, details band, field") &&
                        label->text().endsWith("division by zero"));
    EXPECT_TRUE(told);
}

TEST_P(PreviewTest, ALongReportShowsItsFirstPageAtOnceAndCanBeCancelled) {
    // Each pass copies the table into itself, so 7 lines become 7 x 4,096 = 28,672.
    for (int i = 0; i < 12; ++i)  // 7 lines doubled twelve times: about 700 pages
        db().execute("INSERT INTO Report_Ledger (Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration, "
                     "Debit, Credit) SELECT Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration, Debit, "
                     "Credit FROM Report_Ledger");
    Reporting::PreviewWindow* window = nullptr;
    ASSERT_TRUE(Reporting::runReport(ledgerJob(), nullptr, &window).ok);
    // If layout were already over, there would be nothing left to cancel and the checks below
    // would prove nothing.
    ASSERT_TRUE(window->layingOut());
    EXPECT_GE(window->pageCount(), 1);
    EXPECT_FALSE(action(*window, "Print")->isEnabled());  // printing waits for the whole report
    QPushButton* cancel = window->findChild<QPushButton*>("cancelLayout");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(window->findChild<QProgressBar*>()->isVisible());
    cancel->click();
    waitForLayout(*window);
    const int shown = window->pageCount();
    EXPECT_GE(shown, 1);
    // Well below the 700 or so pages of the full report, so the click really stopped the layout
    // early.
    EXPECT_LT(shown, 600);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(action(*window, "Print")->isEnabled());
    bool told = false;
    for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) told = told || label->text().startsWith("Cancelled");
    EXPECT_TRUE(told);
    // The pages finished before the cancel stay open to reading, up to the last one.
    window->showPage(shown - 1);
    EXPECT_EQ(window->currentPage(), shown - 1);
}

// The page sits on a dark surround, whose palette gives a widget's painter a light pen: the texts
// must still be inked black, even on a page with no line to set the pen first.
TEST_P(PreviewTest, ThePageShowsItsTextInBlack) {
    Reporting::PreviewWindow* window = nullptr;
    ASSERT_TRUE(Reporting::runReport(job(testTemplate("paging.rpt")), nullptr, &window).ok);
    waitForLayout(*window);
    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QImage page = area->widget()->grab().toImage();
    // Each pixel darker than 96 on the grey scale of 0 to 255 adds one. Text drawn with a light
    // pen would not be counted.
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) inked += qGray(page.pixel(x, y)) < 96;
    EXPECT_GT(inked, 20);  // "Document", the rows and "Page 1"
}

AMB_DATABASE_TEST_SUITE(PreviewTest);

}  // namespace
}  // namespace ReportingTests
