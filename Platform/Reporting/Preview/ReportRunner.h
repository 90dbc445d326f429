#pragma once
// Runs a job to its destination as callers ask: a non-modal preview window, or the printer.

#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/ReportJob.h"

class QWidget;

namespace Reporting {

class PreviewWindow;

// Preview: the window is shown as soon as the first page is laid out and the call returns; the
// rest is laid out in the background (the window deletes itself when closed); preview, when given,
// receives it. Printer: prints without a dialog. On failure no
// window is opened and the description is returned.
Result runReport(const ReportJob& job, QWidget* parent = nullptr, PreviewWindow** preview = nullptr);

}  // namespace Reporting
