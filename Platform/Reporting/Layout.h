#pragma once
// Lays a prepared report out on pages while its rows are read: bands in order, groups broken on
// their keys, summaries kept, page headers and footers on every page, bands that grow with
// wrapped text, sub-lists under their bands. Pages go to the sink one at a time.

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/ReportInput.h"

namespace Reporting {

// Reads the rows once more ahead of the layout where a sum or count shows before its group
// ends, and lays out once without output first where the template shows the page count.
// Throws ReportError when an expression of the template fails on the data.
void layOut(const ReportInput& input, PageSink& sink);

}  // namespace Reporting
