/*
 * Wraps each trading report's builder in a procedure for the centre's dispatch table and gives
 * builders helpers for headers and periods. When the centre runs the procedure, the builder writes
 * into form.job() and that job then goes to RunReport, so whatever a helper sets must be set
 * before the builder returns. Exceptions from either step are handled here, in the way the report
 * chose.
 */
#include "Main/Reports/TradingReports.h"

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"

namespace Reports {

void AddTradingReport(ReportProcedures& procedures, TradingReport report) {
    // Both strings are copied first because report is moved into the lambda below, after which its
    // members could no longer be relied on.
    const std::string name = report.procedure;
    const std::string operation = report.operation;
    procedures[name] = {operation, [report = std::move(report)](frmGeneralReports& form, const TradingArguments& arguments) {
                            try {
                                report.build(form, arguments);
                                form.RunReport(form.job());
                            } catch (const NoReport&) {
                            } catch (const std::exception& failure) {
                                // NoReport derives from std::exception, so it is caught ahead of
                                // this handler; the other way round, a user who had already been
                                // told would get a second message.
                                if (report.failure == TradingFailure::ProgramMessage)
                                    Toolkit::ShowInformation(Toolkit::FailureText(failure));
                                else if (report.failure == TradingFailure::InformationBox)
                                    Prompt::message(Toolkit::FailureText(failure), "Information", Prompt::Buttons::OK,
                                                    Prompt::Icon::Information);
                                else
                                    Toolkit::ReportFailure(report.module, report.operation, failure, false);
                            }
                        }};
}

void StartSelfInitialised(frmGeneralReports& form, const std::string& file, const std::string& title,
                          const OwnHeaderSlots& header) {
    StartOwnReport(form, file, title);
    Reporting::ReportJob& job = form.job();
    job.setText(0, "Title ", title);
    SetOwnHeader(form, header);
}

void SetOwnHeader(frmGeneralReports& form, const OwnHeaderSlots& header) {
    if (!form.PrintHeaderFlag) return;
    Reporting::ReportJob& job = form.job();
    job.setText(header.companyName, header.companyFormula, ReportGlobals().CompanyName);
    job.setText(header.branchName, "BranchName", form.HeaderBranchName);
    // Address and phone are optional: with slots {3, 4} both stay at -1 and just the company and
    // branch formulas are sent. The first two slots have no such test and must be real ones.
    if (header.address >= 0) job.setText(header.address, "Address", form.HeaderAddress);
    if (header.phone >= 0) job.setText(header.phone, "CompanyPhone", form.HeaderPhone + form.HeaderFax);
}

Text::DateTime PeriodStart(const frmGeneralReports& form) { return form.DTPFrom().value(); }

Text::DateTime PeriodEnd(const frmGeneralReports& form) { return form.DTPTo().value(); }

void SetPeriodCaption(Reporting::ReportJob& job, int slot, const char* name, const frmGeneralReports& form) {
    job.setText(slot, name, SpacedPeriodCaption(PeriodStart(form), PeriodEnd(form)));
}

void SetPeriodDates(Reporting::ReportJob& job, int d1Slot, int d2Slot, const frmGeneralReports& form) {
    job.setDate(d1Slot, "D1", PeriodStart(form));
    job.setDate(d2Slot, "D2", PeriodEnd(form));
}

void SetPeriodParameters(Reporting::ReportJob& job, const frmGeneralReports& form) {
    // The pickers are read when the builder runs, so the parameters follow what they show at
    // Preview.
    job.procedureParameters[0] = PeriodStartParameter(PeriodStart(form));
    job.procedureParameters[1] = PeriodEndParameter(PeriodEnd(form));
}

}  // namespace Reports
