// The account reports: the chart of accounts, the general ledger of an account range, the
// receipts, payments and vouchers of a period, the accounts' opening balances and the expenses.
// The filters reach the templates as formulas and parameters; the templates select their rows.

#include <QWidget>

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

namespace Reports {

namespace {

using Arguments = std::vector<std::string>;

void setDigits(Reporting::ReportJob& job, int slot) { job.setNumber(slot, "CurrencyDigits", ReportGlobals().PricingDigits); }

// Failures show in a message box titled "Information", with no error record.
void coa(frmGeneralReports& form, const Arguments&) {
    try {
        form.InitializeCrystalReport("ChartOfAccounts.rpt", "Chart Of Accounts");
        Reporting::ReportJob& job = form.job();
        // The chart of the signed-in company and branch, not of every company.
        job.setText(5, "CompanyPrefix", ReportGlobals().CompanyPrefix);
        job.setText(6, "BranchPrefix", ReportGlobals().BranchPrefix);
        form.RunReport(job);
    } catch (const std::exception& failure) {
        Prompt::message(Toolkit::FailureText(failure), "Information", Prompt::Buttons::OK, Prompt::Icon::Information);
    }
}

void journalEntries(frmGeneralReports& form, const Arguments&) {
    const std::string start = form.boxText("txtStartAccount");
    const std::string end = form.boxText("txtEndAccount");
    if (Text::Trim(start).empty() || Text::Trim(end).empty()) {
        Toolkit::ShowInformation("Select the Accounts ");
        return;
    }
    const auto& g = ReportGlobals();
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport("generalledger.rpt", "General Ledger");
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", PeriodCaption(from, to));
    setDigits(job, 6);
    job.setBoolean(7, "Consolidated", form.ConsolidatedFlag);
    job.setText(8, "BRPRefix", g.BranchPrefix);
    job.setText(9, "Ac1", g.CompanyPrefix + g.BranchPrefix + start);
    job.setText(10, "Ac2", g.CompanyPrefix + g.BranchPrefix + end);
    job.formulas[11] = "Account1=" + form.boxText("txtStAccount");
    job.formulas[12] = "account2=" + form.boxText("txtEAccount");
    job.procedureParameters[0] = PeriodStartParameter(form.YearStartDate.value_or(from));
    job.procedureParameters[1] = PeriodStartParameter(from);
    job.procedureParameters[2] = PeriodEndParameter(to);
    HideBranchGroup(job, 3);
    form.RunReport(job);
}

// Receipts, payments and vouchers of the period: one shape, the places differ.
struct DocumentSlots {
    int d1, d2, company, branch, docPrefix;  // 0: not sent
};

void documentDetails(frmGeneralReports& form, const std::string& file, const std::string& title,
                     const DocumentSlots& places) {
    const auto& g = ReportGlobals();
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport(file, title);
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", SpacedPeriodCaption(from, to));
    setDigits(job, 6);
    if (places.docPrefix) job.setText(places.docPrefix, "DocPrefix", form.cboVoucherPrefix().currentText().toStdString());
    job.setDate(places.d1, "D1", from);
    job.setDate(places.d2, "D2", to);
    job.setText(places.company, "CompanyPrefix", g.CompanyPrefix);
    job.setText(places.branch, "BRPRefix", g.BranchPrefix);
    HideBranchGroup(job, 2);
    form.RunReport(job);
}

void receiptDetails(frmGeneralReports& form, const Arguments&) {
    documentDetails(form, "receiptdetails.rpt", "Receipt Details", {8, 9, 7, 10, 0});
}

void paymentDetails(frmGeneralReports& form, const Arguments&) {
    documentDetails(form, "Paymentdetails.rpt", "Payment Details", {7, 8, 9, 10, 0});
}

void voucherDetails(frmGeneralReports& form, const Arguments&) {
    documentDetails(form, "Voucherdetails.rpt", form.cboVoucher().currentText().toStdString() + " Details",
                    {8, 9, 10, 11, 7});
}

void accountOpeningBalances(frmGeneralReports& form, const Arguments&) {
    form.InitializeCrystalReport("accounts_ob.rpt", "Account Opening Balances");
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", "AS On  " + DateCaption(form.DTPFrom().value()));
    job.setText(6, "BRPREFIX", ReportGlobals().BranchPrefix);
    // The branch of the signed-in company, not every company's branch of that prefix.
    job.setText(7, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    form.RunReport(job);
}

void expensesReport(frmGeneralReports& form, const Arguments&) {
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    if (from.datePart() > to.datePart()) {
        Toolkit::ShowInformation("From Date Shoud be Less than or equal to To Date");
        form.DTPTo().widget().setFocus();
        return;
    }
    form.InitializeCrystalReport("ExpenseReport.rpt", "Expense Report");
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", PeriodCaption(from, to));
    setDigits(job, 6);
    // The expenses of the signed-in company's branch, not of every company.
    job.setText(7, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    job.setText(8, "BRPRefix", ReportGlobals().BranchPrefix);
    job.procedureParameters[0] = PeriodStartParameter(from);
    job.procedureParameters[1] = PeriodEndParameter(to);
    form.RunReport(job);
}

// Started by no report row.
void chartofAccount(frmGeneralReports& form, const Arguments&) {
    const auto& g = ReportGlobals();
    StartOwnReport(form, "ChartOfAccounts.rpt", "Chart of Accounts");
    Reporting::ReportJob& job = form.job();
    job.setText(0, "Title ", "Chart of Accounts");
    if (form.PrintHeaderFlag) job.setText(1, "CompanyName ", g.CompanyName);
    job.setText(2, "TotalValue ", DateCaption(Text::DateTime::now()));
    if (form.PrintHeaderFlag) job.setText(3, "BranchName", form.HeaderBranchName);
    job.setText(4, "CompanyPrefix", g.CompanyPrefix);
    job.setText(5, "BranchPrefix", g.BranchPrefix);
    if (form.PrintHeaderFlag) job.setText(6, "Address", form.HeaderAddress);
    if (form.PrintHeaderFlag) job.setText(7, "CompanyPhone", form.HeaderPhone);
    form.RunReport(job);
}

}  // namespace

const AMBSystem::GlobalVariables& ReportGlobals() { return Toolkit::Program().Globals; }

void HideBranchGroup(Reporting::ReportJob& job, int group) {
    job.sectionFormats[0] = "GH" + std::to_string(group) + ";F;X;X;X;X;X;X";
    job.sectionFormats[1] = "GF" + std::to_string(group) + ";F;X;X;X;X;X;X";
}

void StartOwnReport(frmGeneralReports& form, const std::string& file, const std::string& title) {
    Reporting::ReportJob& job = form.job();
    job.connectionString = ReportGlobals().ReportConnectionString;
    job.reportFile = Toolkit::GetReportFile(file);
    job.destination = Reporting::Destination::Preview;
    job.windowTitle = title;
    job.maximised = true;
}

void AddAccountReports(ReportProcedures& procedures) {
    procedures["COA"] = {"COA", coa};
    procedures["JournalEntries"] = {"JournalEntries", journalEntries};
    procedures["ReceiptDetails"] = {"ReceiptDetails", receiptDetails};
    procedures["PaymentDetails"] = {"PaymentDetails", paymentDetails};
    procedures["VoucherDetails"] = {"VoucherDetails", voucherDetails};
    procedures["AccountOpeningBalances"] = {"AccountOpeningBalance", accountOpeningBalances};
    procedures["ExpensesReport"] = {"ExpensesReport", expensesReport};
    procedures["ChartofAccount"] = {"ChartOfAccount", chartofAccount};
}

}  // namespace Reports
