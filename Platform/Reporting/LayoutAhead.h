#pragma once
// A report laid out on a thread of its own while the caller's sink draws the pages before, so the
// layout's work (rows, formulas, text fitting) and the writer's run side by side. A few pages at
// most wait in between, so memory does not grow with the report. A failure on either side ends
// both and is thrown to the caller.

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {

void layOutAhead(const ReportInput& input, PageSink& sink);

}  // namespace Reporting
