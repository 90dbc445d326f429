// The common start of every report of the report centre: the template, the title and the company
// header of the run's job, from the chosen report's print settings.

#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"

namespace Reports {

namespace {

// Whether the report prints the company header, by the rule of printed documents; nothing after
// the reason a read failed was shown.
std::optional<bool> readHeaderFlag(const std::string& reportName) {
    const auto& g = Toolkit::Program().Globals;
    AMBDocument::DocumentPrintSetup settings;
    settings.ConnectionString = g.ConnectionString;
    settings.DocumentName = reportName;
    settings.UserID = g.UserID;
    if (!settings.DisplayPrinterSetup()) {
        Toolkit::ShowInformation(settings.ErrDesc());
        return std::nullopt;
    }
    return Toolkit::DocumentPrintsHeader(settings);
}

}  // namespace

void frmGeneralReports::get_Header_Val() {
    if (const std::optional<bool> header = readHeaderFlag(chosenReportName())) PrintHeaderFlag = *header;
}

// A failed read of the print settings was shown: the report runs without its header.
void frmGeneralReports::InitializeCrystalReport(const std::string& file, const std::string& title) {
    const auto& g = Toolkit::Program().Globals;
    job_.connectionString = g.ReportConnectionString;
    job_.reportFile = Toolkit::GetReportFile(file);
    job_.windowTitle = title;
    job_.setText(0, "Title ", title);
    PrintHeaderFlag = readHeaderFlag(chosenReportName()).value_or(false);
    const auto header = [this](const std::string& text) { return PrintHeaderFlag ? text : std::string(); };
    job_.setText(1, "CompanyName ", header(g.CompanyName));
    job_.setText(2, "BranchName ", header(HeaderBranchName));
    job_.setText(3, "Address ", header(HeaderAddress));
    job_.setText(4, "CompanyPhone ", header(HeaderPhone + HeaderFax));
    job_.destination = Reporting::Destination::Preview;
    job_.maximised = true;
}

}  // namespace Reports
