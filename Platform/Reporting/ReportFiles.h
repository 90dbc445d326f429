#pragma once
// Where report templates are found: the customised reports folder first, then the standard one.

#include <string>

namespace Reporting {

struct ReportFolders {
    std::string custom;    // the user's customised templates
    std::string standard;  // the templates that come with the program
};

// The full path of a template. File names match without regard to letter case, so
// "baNKdetails.rpt" finds "BankDetails.rpt". A name found in neither folder gives the standard
// folder's path all the same; running the report then fails with "not found".
std::string GetReportFile(const std::string& name, const ReportFolders& folders);

}  // namespace Reporting
