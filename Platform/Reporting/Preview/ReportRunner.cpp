#include "Platform/Reporting/Preview/ReportRunner.h"

#include "Platform/Reporting/Preview/PreviewWindow.h"
#include "Platform/Reporting/Report.h"

namespace Reporting {

Result runReport(const ReportJob& job, QWidget* parent, PreviewWindow** preview) {
    if (job.destination == Destination::Printer) return printReport(job);
    std::vector<RecordedPage> pages;
    if (Result result = recordReport(job, pages); !result) return result;
    auto* window = new PreviewWindow(std::move(pages), QString::fromStdString(job.windowTitle), parent);
    if (parent) window->setWindowFlag(Qt::Window);
    if (job.maximised) window->showMaximized();
    else window->show();
    if (preview) *preview = window;
    return {};
}

}  // namespace Reporting
