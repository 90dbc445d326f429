#pragma once
// The frame of the trading reports (sales, purchase and inventory) of the report centre. A trading
// report is a builder, which fills the run's job from the centre's state and filters, and the one
// run the frame adds: the job goes to the engine, and a failure reaches the user the way the
// report asks for. Builders start the job through the centre's template driver or initialise it
// themselves; the period texts come from the centre's date helpers
// (ReportDates.h) and a branch-grouped template's group is hidden with HideBranchGroup.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "Main/Reports/ReportRoutes.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Text/DateTime.h"

namespace Reports {

class frmGeneralReports;

using TradingArguments = std::vector<std::string>;
using TradingBuilder = std::function<void(frmGeneralReports& form, const TradingArguments& arguments)>;

// How a failed run reaches the user.
enum class TradingFailure {
    ErrorRecord,     // one error record under the report's module and operation, the error form
    InformationBox,  // the failure's text in a message box titled "Information", no record
    ProgramMessage,  // the failure's text in a message box titled with the program's title, no record
};

// Thrown by a builder that has told the user why no report runs (an item not chosen): the run
// ends without a report and without a further message.
struct NoReport : std::exception {
    const char* what() const noexcept override { return "no report"; }
};

struct TradingReport {
    std::string procedure;  // its name in the dispatch table
    std::string operation;  // the method text of its error record
    TradingBuilder build;
    TradingFailure failure = TradingFailure::ErrorRecord;
    std::string module = "AMB.GeneralReports";
};

// Adds the report's procedure: the builder, then the run of the job it filled.
void AddTradingReport(ReportProcedures& procedures, TradingReport report);

// The header entries of a self-initialised report: their slots, set only while the centre's header
// flag is on, so that the template's own header shows otherwise.
struct OwnHeaderSlots {
    int companyName;
    int branchName;
    int address = -1;  // -1: a report that sends no address
    int phone = -1;    // telephone and fax; -1: none
    const char* companyFormula = "CompanyName ";  // the name the template knows the company by
};

// The header entries of a self-initialised report in their slots, while the header flag is on.
void SetOwnHeader(frmGeneralReports& form, const OwnHeaderSlots& header);

// Starts a report that sets the job itself rather than through the template driver: connection,
// template, "Title" in slot 0, the header entries in their slots, a maximised preview.
void StartSelfInitialised(frmGeneralReports& form, const std::string& file, const std::string& title,
                          const OwnHeaderSlots& header);

// The centre's period: the Starting and Ending pickers.
Text::DateTime PeriodStart(const frmGeneralReports& form);
Text::DateTime PeriodEnd(const frmGeneralReports& form);

// "<name>='From  d1  To  d2'" in the slot, under the name the template knows the caption by.
void SetPeriodCaption(Reporting::ReportJob& job, int slot, const char* name, const frmGeneralReports& form);
// D1 and D2 of the period in their slots.
void SetPeriodDates(Reporting::ReportJob& job, int d1Slot, int d2Slot, const frmGeneralReports& form);
// The stored-procedure parameters 0 and 1: the period's first moment and its last second.
void SetPeriodParameters(Reporting::ReportJob& job, const frmGeneralReports& form);

}  // namespace Reports
