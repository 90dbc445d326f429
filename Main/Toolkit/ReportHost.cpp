/*
 * Resolves report templates, answers for the default printer and runs report jobs. RunReport adds
 * only the failure message to RunReportJob, which sets the connection, shows the strip and hands
 * the job to the engine.
 */
#include "Main/Toolkit/ReportHost.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Printing/DefaultPrinter.h"
#include "Platform/Reporting/Preview/ReportRunner.h"
#include "Platform/Reporting/ReportFiles.h"

namespace Toolkit {
namespace {

// The borderless strip that says a report is being prepared: centred as a 1860 x 1980 twips
// window would be, then cut to 2040 x 270 twips from that corner.
class frmCrystal : public QWidget {
public:
    frmCrystal() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint) {
        setObjectName("frmCrystal");
        setWindowTitle("Crystal");
        // Keeps the focus on the window that started the report.
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto* label = new QLabel("Processing", this);
        label->setObjectName("Label1");
        label->setAlignment(Qt::AlignCenter);
        (new QVBoxLayout(this))->addWidget(label);
        layout()->setContentsMargins(0, 0, 0, 0);
        const QSize design(TwipsToPixels(1860), TwipsToPixels(1980));
        QPoint corner;
        // At 15 twips to the pixel the design size is 124 x 132, so the corner lies 62 left of and
        // 66 above the centre, and the strip drawn from there is 136 x 18. Without a screen the
        // corner stays at 0, 0.
        if (const QScreen* screen = QApplication::primaryScreen())
            corner = screen->availableGeometry().center() - QPoint(design.width() / 2, design.height() / 2);
        setGeometry(QRect(corner, QSize(TwipsToPixels(2040), TwipsToPixels(270))));
    }
};

}  // namespace

std::string GetReportFile(const std::string& name) {
    try {
        const auto& globals = Program().Globals;
        return Reporting::GetReportFile(name, {globals.CustomReportPath, globals.ReportPath});
    } catch (const std::exception& failure) {
        ShowInformation(FailureText(failure));
        return {};
    }
}

void UseSystemDefaultPrinter() {
    // Qt is asked when the source is called, not now; with no default printer the answer is
    // nullopt.
    Printing::SetDefaultPrinterSource([]() -> std::optional<Printing::PrinterSettings> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return std::nullopt;
        QPrinter printer(info);
        return Printing::PrinterSettings{info.printerName().toStdString(), printer.copyCount()};
    });
}

Reporting::Result RunReportJob(Reporting::ReportJob job, QWidget* parent) {
    job.connectionString = Program().Globals.ReportConnectionString;
    frmCrystal strip;
    strip.show();
    // Pending events run here so that the strip can be painted before runReport takes over the
    // thread. The strip lives on the stack and disappears when this function returns.
    QApplication::processEvents();
    return Reporting::runReport(job, parent);
}

bool RunReport(Reporting::ReportJob job, QWidget* parent) {
    const Reporting::Result result = RunReportJob(std::move(job), parent);
    // The stay-on-top strip is gone by now and cannot cover the message.
    if (!result) ShowInformation(result.description);
    return static_cast<bool>(result);
}

}  // namespace Toolkit
