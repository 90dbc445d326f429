#include "Platform/Reporting/Report.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <functional>

#include "Platform/Reporting/Layout.h"
#include "Platform/Reporting/PainterOutput.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {
namespace {

using PageSource = std::function<void(PageSink&)>;

template <typename Work>
Result guarded(Work&& work) {
    try {
        work();
        return {};
    } catch (const std::exception& error) {
        return Result::failure(error.what());
    }
}

PageSource sourceOf(const ReportJob& job) {
    auto input = std::make_shared<ReportInput>(ReportInput::prepare(job));
    return [input](PageSink& sink) { layOut(*input, sink); };
}

PageSource sourceOf(const std::vector<RecordedPage>& pages) {
    return [&pages](PageSink& sink) { replay(pages, sink); };
}

// Fonts and painters need the program's graphics session; without one, say so instead of crashing.
void requireGui() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError("Reports can be drawn only while the program's windows are running.");
}

void draw(const PageSource& source, QPagedPaintDevice& device) {
    requireGui();
    DeviceSink sink(device);
    source(sink);
    sink.finish();
}

void pdf(const PageSource& source, const std::string& path) {
    requireGui();
    QPdfWriter writer(QString::fromStdString(path));
    writer.setCreator("Ambrel");
    draw(source, writer);
}

void toPrinter(const PageSource& source, QPrinter& printer) {
    printer.setFullPage(true);
    draw(source, printer);
}

void setUpPrinter(const ReportJob& job, QPrinter& printer) {
    if (!job.printerName.empty()) {
        const QString name = QString::fromStdString(job.printerName);
        if (!QPrinterInfo::availablePrinterNames().contains(name))
            throw ReportError("The printer \"" + job.printerName + "\" is not available.");
        printer.setPrinterName(name);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw ReportError("No printer is set up on this computer.");
    }
    printer.setCopyCount(std::max(1, job.copies));
}

}  // namespace

Result renderText(const ReportJob& job, std::vector<std::string>& lines) {
    return guarded([&] {
        TextSink sink;
        sourceOf(job)(sink);
        lines = sink.lines();
    });
}

Result writePdf(const ReportJob& job, const std::string& path) {
    return guarded([&] { pdf(sourceOf(job), path); });
}

Result printReport(const ReportJob& job) {
    return guarded([&] {
        requireGui();
        const PageSource source = sourceOf(job);
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(job, printer);
        toPrinter(source, printer);
    });
}

Result recordReport(const ReportJob& job, std::vector<RecordedPage>& pages) {
    return guarded([&] {
        PageRecorder recorder;
        sourceOf(job)(recorder);
        pages = recorder.take();
    });
}

Result writePdf(const std::vector<RecordedPage>& pages, const std::string& path) {
    return guarded([&] { pdf(sourceOf(pages), path); });
}

Result print(const std::vector<RecordedPage>& pages, QPrinter& printer) {
    return guarded([&] { toPrinter(sourceOf(pages), printer); });
}

}  // namespace Reporting
