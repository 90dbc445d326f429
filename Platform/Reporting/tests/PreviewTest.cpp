// The preview window: opened non-modal for a good run, never for a failing one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "Platform/Reporting/Preview/PreviewWindow.h"
#include "Platform/Reporting/Preview/ReportRunner.h"
#include "Platform/Reporting/tests/LedgerFixture.h"

namespace ReportingTests {
namespace {

class PreviewTest : public LedgerTest {
protected:
    void TearDownCase() override {
        for (QWidget* w : QApplication::topLevelWidgets()) delete w;
        LedgerTest::TearDownCase();
    }
};

TEST_P(PreviewTest, APreviewOpensWithoutWaitingAndPages) {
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
    EXPECT_EQ(window->pageCount(), 2);
    window->showPage(5);
    EXPECT_EQ(window->currentPage(), 1);
    window->setZoom(100);
    EXPECT_EQ(window->zoom(), 4.0);
}

TEST_P(PreviewTest, AFailingRunOpensNoWindow) {
    auto job = ledgerJob();
    job.formulas[0] = "Colour='red'";
    const Reporting::Result result = Reporting::runReport(job);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.description, ::testing::HasSubstr("no formula named Colour"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());

    auto missing = this->job("/no/such/folder/x.rpt");
    EXPECT_FALSE(Reporting::runReport(missing).ok);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

AMB_DATABASE_TEST_SUITE(PreviewTest);

}  // namespace
}  // namespace ReportingTests
