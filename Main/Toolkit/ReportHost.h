#pragma once
// Where every printing routine ends: the report folders, the default printer of the system, and
// the one entry point that runs a report job with the small "Processing" strip on screen.

#include <string>

#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/ReportJob.h"

class QWidget;

namespace Toolkit {

// The full path of a template: the customised reports folder when it holds the file (letter case
// ignored), else the standard folder, whether or not the file is there. A failure is shown and
// gives "".
std::string GetReportFile(const std::string& name);

// Lets the print settings ask Qt for the system's default printer (the program calls it once).
void UseSystemDefaultPrinter();

// Runs a report that the caller has filled (template path, formulas, destination, printer and
// copies): the connection is the program's ReportConnectionString, and the "Processing" strip
// shows while the engine starts. A failure is shown once (information icon, program title) and no
// window opens; false then.
bool RunReport(Reporting::ReportJob job, QWidget* parent = nullptr);
// The same, the failure handed back unshown, for callers that report it their own way.
Reporting::Result RunReportJob(Reporting::ReportJob job, QWidget* parent = nullptr);

}  // namespace Toolkit
