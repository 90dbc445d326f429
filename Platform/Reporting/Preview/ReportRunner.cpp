/*
 * Sends a job straight to the printer, or starts its layout in the background and opens a window
 * on it once the first page or the end is there.
 */
#include "Platform/Reporting/Preview/ReportRunner.h"

#include "Platform/Reporting/Preview/PreviewWindow.h"
#include "Platform/Reporting/Report.h"

namespace Reporting {

Result runReport(const ReportJob& job, QWidget* parent, PreviewWindow** preview) {
    if (job.destination == Destination::Printer) return printReport(job);
    auto layout = std::make_unique<BackgroundLayout>(job);
    layout->start();
    layout->waitForFirstPage();
    // A run that fails before its first page opens no window.
    if (layout->pageCount() == 0 && layout->finished() && !layout->result()) return layout->result();
    auto* window = new PreviewWindow(std::move(layout), QString::fromStdString(job.windowTitle), parent);
    if (!job.pdfName.empty()) window->setPdfName(QString::fromStdString(job.pdfName));
    if (parent) window->setWindowFlag(Qt::Window);
    if (job.maximised) window->showMaximized();
    else window->show();
    // The caller's pointer holds only until the window is closed.
    if (preview) *preview = window;
    return {};
}

}  // namespace Reporting
