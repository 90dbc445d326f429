// The cash flow statement: the period's net profit from the income statement build, the branch's
// cash figures worked out here, and a template that lays them out.

#include "Main/Reports/CashFlowFigures.h"
#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"

namespace Reports {

namespace {

// Runs in two stages: first the figures are gathered for the dates in the pickers, then the job is
// filled and run. An exception while gathering leaves before the job is touched.
void cashflowstatement(frmGeneralReports& form, const std::vector<std::string>&) {
    const auto& g = Toolkit::Program().Globals;
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    // The empty level keeps CallingFromBsheet false in the income statement build, unlike the
    // balance sheets, which pass "Company".
    form.NetProfit = BranchNetIncome(from, to, "");
    CashFlowFigures figures;
    {
        // The block closes the connection before the report is prepared and run.
        const std::unique_ptr<Db::Connection> db = Db::Connection::open(g.ConnectionString);
        figures = ReadCashFlowFigures(*db, g.CompanyPrefix, g.BranchPrefix, from, to);
    }

    // Comes before the formulas below, since it writes entries 0 to 4 of the same job itself, with
    // its own title and header texts.
    form.InitializeCrystalReport("Cashflow.rpt", "Cash Flow");
    Reporting::ReportJob& job = form.job();
    job.setText(0, "CompanyNAme", g.CompanyName);
    job.setText(1, "BranchName", form.HeaderBranchName);
    job.setText(2, "Address", form.HeaderAddress);
    job.setText(3, "CompanyPhone", form.HeaderPhone);
    job.setText(7, "Title", "Cash Flow Statement");
    job.setText(6, "totalvalue", SpacedPeriodCaption(from, to));
    job.setDate(8, "D1", from);
    job.setDate(9, "D2", to);
    // The net profit is not part of this total; it goes to the template separately as
    // Netlossprofit.
    job.setText(10, "Total", Text::CStr(figures.Total()) + " ");
    job.setText(11, "cashinhand", Text::CStr(figures.CashInHandMovement));
    job.setText(12, "cashatbank", Text::CStr(figures.CashAtBankMovement));
    job.setText(13, "Netlossprofit", Text::CStr(form.NetProfit));
    job.setText(14, "accnoBank", figures.CashAtBankAccount);
    job.setText(15, "Accnohand", figures.CashInHandAccount);
    job.setText(16, "username", g.UserName);
    job.setNumber(17, "CurrencyDigits", g.PricingDigits);
    job.windowTitle = "Cash Flow";
    form.RunReport(job);
}

}  // namespace

// Called at the end of AddFinancialReports, which puts this statement in the same table as the
// others.
void AddCashFlowStatement(ReportProcedures& procedures) {
    procedures["Cashflowstatement"] = {"CashFlowStatement", cashflowstatement};
}

}  // namespace Reports
