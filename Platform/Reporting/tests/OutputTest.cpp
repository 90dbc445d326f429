// Paint outputs: PDF written page by page, the printer refused cleanly on a machine without it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>

#include "Platform/Reporting/LayoutAhead.h"
#include "Platform/Reporting/PainterOutput.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Reporting/tests/LedgerFixture.h"

namespace ReportingTests {
namespace {

class OutputTest : public LedgerTest {
protected:
    std::string tempPdf() const {
        return (std::filesystem::temp_directory_path() / ("ambrel-report-" + std::to_string(::getpid()) + ".pdf")).string();
    }
};

int pageCount(const QByteArray& pdf) { return static_cast<int>(pdf.count("/Type /Page\n")); }

TEST_P(OutputTest, WritesOnePdfPagePerLaidOutPage) {
    const std::string path = tempPdf();
    const Reporting::Result result = Reporting::writePdf(job(testTemplate("paging.rpt")), path);
    ASSERT_TRUE(result.ok) << result.description;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 2);
    std::filesystem::remove(path);
}

// The picture in the engine's README is made from this run: set AMBREL_REPORT_EXAMPLE_PDF to keep it.
TEST_P(OutputTest, WritesTheExampleLedgerListing) {
    const char* keep = std::getenv("AMBREL_REPORT_EXAMPLE_PDF");
    const bool kept = keep && *keep && engine() == Testing::Engine::SQLite;
    const std::string path = kept ? std::string(keep) : tempPdf();
    auto job = ledgerJob();
    job.setText(1, "CompanyName", "O'Neil Trading");
    job.setDate(5, "D1", Text::DateTime::fromDate(2024, 4, 1));
    job.setDate(6, "D2", Text::DateTime::fromDate(2024, 4, 30));
    const Reporting::Result result = Reporting::writePdf(job, path);
    ASSERT_TRUE(result.ok) << result.description;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pageCount(file.readAll()), 1);
    if (!kept) std::filesystem::remove(path);
}

// A drawing that fails mid-run (a full disk, a printer gone) ends the layout running ahead of it,
// which may be waiting for room, and the failure reaches the caller.
TEST_P(OutputTest, ADrawingThatFailsEndsTheLayoutRunningAheadOfIt) {
    for (int doubled = 0; doubled < 7; ++doubled)  // pages enough to fill the room ahead
        db().execute("INSERT INTO Report_Ledger (Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration,"
                     " Debit, Credit) SELECT Branch_Prefix, Account_Code, Account_Name, Doc_Date, Doc_No, Narration,"
                     " Debit, Credit FROM Report_Ledger");
    const Reporting::ReportInput input = Reporting::ReportInput::prepare(ledgerJob());
    struct FailingOnThirdPage : Reporting::PageSink {
        int pages = 0;
        void beginPage(const Reporting::PageSetup&, int) override {
            if (++pages == 3) throw Reporting::ReportError("out of paper");
        }
        void band(const Reporting::PrintedBand&) override {}
        void endPage() override {}
    } sink;
    EXPECT_THROW(Reporting::layOutAhead(input, sink), Reporting::ReportError);
    EXPECT_EQ(sink.pages, 3);

    Reporting::PageRecorder all;
    Reporting::layOutAhead(input, all);
    EXPECT_GT(all.take().size(), 12u);
}

TEST_P(OutputTest, RecordedPagesDrawTheirText) {
    Reporting::RecordedPages pages;
    ASSERT_TRUE(Reporting::recordReport(ledgerJob(), pages).ok);
    ASSERT_EQ(pages.size(), 1u);
    QImage image(210, 297, QImage::Format_RGB32);  // one dot to the millimetre is enough to see ink
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Reporting::BandPainter bands(painter, 1.0);
        for (const auto& band : pages[0].bands) bands.draw(band);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 500);
}

TEST_P(OutputTest, PrintingToAMissingPrinterGivesADescription) {
    auto job = ledgerJob();
    job.destination = Reporting::Destination::Printer;
    job.printerName = "No Such Printer";
    job.copies = 2;
    const Reporting::Result result = Reporting::printReport(job);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.description, "The printer \"No Such Printer\" is not available.");
}

AMB_DATABASE_TEST_SUITE(OutputTest);

}  // namespace
}  // namespace ReportingTests
