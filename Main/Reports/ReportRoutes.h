#pragma once
// The dispatch of the report centre as data: which procedure each report row of a category starts,
// and the procedures that exist, by name. A row whose procedure is not among them is listed and
// previews nothing. A family of reports adds its procedures in a file of its own and names its
// adder in LandedReportProcedures (ReportRoutes.cpp).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Reports {

class frmGeneralReports;

struct ReportRoute {
    int category;     // Module_Index
    int reportIndex;  // Report_Index
    std::string procedure;
    std::vector<std::string> arguments;  // "Detail", "Summary"; a type and its prefix
};

// Every (category, Report_Index) that starts a procedure.
const std::vector<ReportRoute>& ReportRoutes();
// nullptr for a row the table does not list.
const ReportRoute* FindReportRoute(int category, int reportIndex);

struct ReportProcedure {
    // The operation named in the error record when a failure escapes the procedure.
    std::string operation;
    std::function<void(frmGeneralReports& form, const std::vector<std::string>& arguments)> run;
};
using ReportProcedures = std::map<std::string, ReportProcedure>;

// The procedures of the families built so far.
ReportProcedures LandedReportProcedures();

}  // namespace Reports
