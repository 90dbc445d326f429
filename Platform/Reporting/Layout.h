#pragma once
// Lays a prepared report out on pages: bands in order, groups broken on their keys, summaries
// kept, page headers and footers on every page. Pages go to the sink one at a time.

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {

// Throws ReportError when an expression of the template fails on the data.
void layOut(const ReportInput& input, PageSink& sink);

}  // namespace Reporting
