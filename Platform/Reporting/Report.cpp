/*
 * Runs a job, or pages already recorded, to an output: text lines, a PDF file, a printer, a
 * recorder or the caller's own sink. Pages travel as a PageSource, a function that pushes them
 * into the PageSink it is given, so an output need not know whether they are being laid out or
 * replayed. The helpers report trouble by throwing, and guarded turns that into a Result at the
 * public functions. Job runs other than the PDF go through layOutTo, which prepares the input and
 * keeps it alive while the output takes its pages.
 */
#include "Platform/Reporting/Report.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <functional>

#include "Platform/Reporting/Layout.h"
#include "Platform/Reporting/LayoutAhead.h"
#include "Platform/Reporting/PainterOutput.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {
namespace {

// Since the exception stops here, a sink or output callback can end a run by throwing; the
// exception's text becomes the description.
template <typename Work>
Result guarded(Work&& work) {
    try {
        work();
        return {};
    } catch (const std::exception& error) {
        return Result::failure(error.what());
    }
}

// The source holds the input by reference, so the input must outlive every call of it.
PageSource sourceOf(const ReportInput& input) {
    return [&input](PageSink& sink) { layOut(input, sink); };
}

// The pages drawn while the next ones are laid out.
PageSource aheadOf(const ReportInput& input) {
    return [&input](PageSink& sink) { layOutAhead(input, sink); };
}

PageSource sourceOf(const RecordedPages& pages) {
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
    // Reached only when the source returned normally; an exception from it skips this step.
    sink.finish();
}

// Written to a temporary file beside the destination and moved in place only when the whole
// report was written, so a failed run leaves no file and never spoils an older one.
void pdf(const PageSource& source, const std::string& path, const std::string& templateName) {
    requireGui();
    // With the name "a.rpt" the text starts "a.rpt: the report cannot be written"; recorded pages
    // pass no name and get "The report cannot be written".
    const std::string prefix = templateName.empty() ? "The report" : templateName + ": the report";
    auto refuse = [&](const QString& why) {
        throw ReportError(prefix + " cannot be written to \"" + path + "\": " + why.toStdString());
    };
    QSaveFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::WriteOnly)) refuse(path.empty() ? QString("no file was named") : file.errorString());
    {
        // The inner block destroys the writer before commit, so nothing still writes to the file
        // when it is closed and renamed. An exception from draw leaves the function without a
        // commit, and QSaveFile then discards the temporary file.
        QPdfWriter writer(&file);
        writer.setCreator("Ambrel");
        draw(source, writer);
    }
    if (!file.commit()) refuse(file.errorString());
}

void toPrinter(const PageSource& source, QPrinter& printer) {
    // Places the origin at the paper's corner instead of the corner of the printable area.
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
    // Zero or negative copies print once: max(1, 0) gives 1.
    printer.setCopyCount(std::max(1, job.copies));
}

}  // namespace

Result renderText(const ReportJob& job, std::vector<std::string>& lines) {
    return layOutTo(job, [&](const PageSource& source) {
        TextSink sink;
        source(sink);
        // Assigned only after the whole run, so a failure leaves the caller's lines as they were.
        lines = sink.lines();
    });
}

Result writePdf(const ReportJob& job, const std::string& path) {
    return guarded([&] {
        const ReportInput input = ReportInput::prepare(job);
        pdf(aheadOf(input), path, input.tpl.name);
    });
}

Result printReport(const ReportJob& job) {
    return layOutTo(job, [&](const PageSource& source) {
        // QPrinter needs the application object when it is constructed, so the check in draw would
        // come too late.
        requireGui();
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(job, printer);
        toPrinter(source, printer);
    });
}

Result recordReport(const ReportJob& job, RecordedPages& pages) {
    return layOutTo(job, [&](const PageSource& source) {
        PageRecorder recorder;
        source(recorder);
        pages = recorder.take();
    });
}

Result layOutTo(const ReportJob& job, PageSink& sink) {
    return layOutTo(job, [&](const PageSource& source) { source(sink); });
}

// The input lives only until output returns, so output must use the source at once and not keep
// it.
Result layOutTo(const ReportJob& job, const std::function<void(const PageSource&)>& output) {
    return guarded([&] {
        const ReportInput input = ReportInput::prepare(job);
        output(sourceOf(input));
    });
}

Result writePdf(const RecordedPages& pages, const std::string& path) {
    return guarded([&] { pdf(sourceOf(pages), path, {}); });
}

Result print(const RecordedPages& pages, QPrinter& printer) {
    return guarded([&] { toPrinter(sourceOf(pages), printer); });
}

}  // namespace Reporting
