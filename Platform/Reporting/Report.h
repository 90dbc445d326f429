#pragma once
// Running a job's report to an output. Every function returns a failure with a description for
// the caller to show; none shows a message itself. The preview window is in ReportPreview.

#include <functional>
#include <string>
#include <vector>

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/ReportJob.h"

class QPrinter;

namespace Reporting {

// The text rendering of the report (see TextSink), for tests and checks.
Result renderText(const ReportJob& job, std::vector<std::string>& lines);
// A PDF file, written page by page to a temporary file that takes the path's place only when the
// run succeeded: a failure leaves no file there, and an older file as it was.
Result writePdf(const ReportJob& job, const std::string& path);
// Straight to the job's printer (its default when the name is empty) with the job's copies,
// without a dialog.
Result printReport(const ReportJob& job);
// Every page kept, for a preview.
Result recordReport(const ReportJob& job, RecordedPages& pages);

// Pages handed to an output of the caller's own as they are laid out (the preview's, which may
// end the run by throwing from the sink).
Result layOutTo(const ReportJob& job, PageSink& sink);
using PageSource = std::function<void(PageSink&)>;
Result layOutTo(const ReportJob& job, const std::function<void(const PageSource&)>& output);

// Pages already laid out, as the preview prints and saves them.
Result writePdf(const RecordedPages& pages, const std::string& path);
Result print(const RecordedPages& pages, QPrinter& printer);

}  // namespace Reporting
