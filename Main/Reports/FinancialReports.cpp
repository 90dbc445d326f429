// The financial statements of the report centre: the trial balance, the balance sheets (with the
// year's net income from the income statement build) and the income statements.

#include "Components/AMBAccounts/IncomeStatement.h"
#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Convert.h"

namespace Reports {

namespace {

using Arguments = std::vector<std::string>;

// The dates are read from the pickers once, so the caption and the formulas d1 and d2 agree.
void trialBalanceSummary(frmGeneralReports& form, const Arguments&) {
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    StartOwnReport(form, "trialbalance.rpt", "Trial Balance");
    SetStatementFormulas(form, "Trial Balance", PeriodCaption(from, to), from, to);
    form.RunReport(form.job());
}

// The net income of the year up to the as-on date, as the balance sheets print it. A failed build
// takes the error path: no statement prints with a net income of 0.
void balanceSheet(frmGeneralReports& form, const std::string& file) {
    const Text::DateTime asOn = form.dtpASOn().value();
    // With a year starting 1 January and an as-on date of 30 June the income covers 1 January to
    // 30 June. Without a chosen year both ends are the as-on date, so it covers that day alone.
    const Text::DateTime yearStart = form.YearStartDate.value_or(asOn);
    // Built before the report is started, so an exception leaves the form's job as it was.
    const double net = BranchNetIncome(yearStart, asOn, "Company", NetIncomeAs::BalanceSheet);
    StartOwnReport(form, file, "Balance Sheet");
    SetStatementFormulas(form, "Balance Sheet", "As On " + DateCaption(asOn), yearStart, asOn);
    // Entry 12 follows on from 0 to 11, which SetStatementFormulas uses.
    form.job().setNumber(12, "mNetIncome", net);
    form.RunReport(form.job());
}

// Unlike the balance sheet, no net income is worked out here: the template gets just the dates and
// the common formulas.
void incomeStatement(frmGeneralReports& form, const std::string& file) {
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    StartOwnReport(form, file, "Income Statement");
    SetStatementFormulas(form, "Income Statement", PeriodCaption(from, to), from, to);
    form.RunReport(form.job());
}

}  // namespace

// Fills entries 0 to 11 of the job for the trial balance, balance sheets and income statements.
// The numbers are fixed: without the header, entries 4, 6, 9 and 10 are skipped and the others
// keep their places. PrintHeaderFlag must therefore be settled before the call.
void SetStatementFormulas(frmGeneralReports& form, const std::string& title, const std::string& totalValue,
                          const Text::DateTime& d1, const Text::DateTime& d2) {
    const auto& g = Toolkit::Program().Globals;
    Reporting::ReportJob& job = form.job();
    const bool header = form.PrintHeaderFlag;
    job.setText(0, "Title ", title + " ");
    job.setBoolean(1, "consolidated", form.ConsolidatedFlag);
    job.setText(2, "CompanyPrefix", g.CompanyPrefix);
    job.setText(3, "BranchPrefix", g.BranchPrefix);
    if (header) job.setText(4, "CompanyName ", g.CompanyName + " ");
    job.setText(5, "TotalValue ", totalValue);
    if (header) job.setText(6, "BranchName", form.HeaderBranchName);
    // The dates are written straight into the formula list as name=expression, not through
    // setText.
    job.formulas[7] = "d1=" + LowerDateFormula(d1);
    job.formulas[8] = "d2=" + LowerDateFormula(d2);
    if (header) job.setText(9, "Address", form.HeaderAddress);
    if (header) job.setText(10, "CompanyPhone ", form.HeaderPhone + form.HeaderFax);
    job.setNumber(11, "CurrencyDigits", g.PricingDigits);
}

// Runs the income statement build for its result alone: the grid it needs is local and dropped on
// return. The level and the kind of net income are separate choices, and the balance sheets set
// both.
double BranchNetIncome(const Text::DateTime& from, const Text::DateTime& to, const std::string& consolidationLevel,
                       NetIncomeAs as) {
    const auto& g = Toolkit::Program().Globals;
    const std::unique_ptr<Db::Connection> db = Db::Connection::open(g.ConnectionString);
    GridModel::Grid grid;
    AMBAccounts::IncomeStatement statement(grid);
    statement.CompanyPrefix = g.CompanyPrefix;
    statement.BranchPrefix = g.BranchPrefix;
    statement.FromDate = from;
    statement.ToDate = to;
    // Stays false whatever the form's ConsolidatedFlag says, so the build is asked for the one
    // branch set above.
    statement.Consolidated = false;
    statement.ConsolidationLevel = consolidationLevel;
    statement.CallingFromBsheet = consolidationLevel == "Company";
    statement.PricingDigits = g.PricingDigits;
    statement.FlexSettings({});
    const double net = statement.GenerateIncomeStatement(*db);
    // The balance sheet figure is derived from the net just built by the same statement object, so
    // the build has to run first.
    return as == NetIncomeAs::BalanceSheet ? statement.BalanceSheetNetIncome(net) : net;
}

// The summary and detailed forms of a statement share one procedure and differ in the template
// that their lambda passes on.
void AddFinancialReports(ReportProcedures& procedures) {
    procedures["TrialBalanceSummary"] = {"TrialBalanceSummary", trialBalanceSummary};
    procedures["BalanceSheet"] = {"BalanceSheet", [](frmGeneralReports& form, const Arguments&) {
                                      balanceSheet(form, "BS.rpt");
                                  }};
    procedures["DetailedBalanceSheet"] = {"DetailedBalanceSheet", [](frmGeneralReports& form, const Arguments&) {
                                              balanceSheet(form, "BalanceSheet.rpt");
                                          }};
    procedures["IncomeStatement"] = {"IncomeStatement", [](frmGeneralReports& form, const Arguments&) {
                                         incomeStatement(form, "IS.rpt");
                                     }};
    procedures["DetailedIncomeStatement"] = {"DetailedIncomeStatement",
                                             [](frmGeneralReports& form, const Arguments&) {
                                                 incomeStatement(form, "IncomeStatement.rpt");
                                             }};
    AddCashFlowStatement(procedures);
}

}  // namespace Reports
