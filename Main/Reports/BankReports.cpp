// The bank reports: the bank accounts, the bank ledger of every account or of one, the cheques
// issued and received, the post-dated cheques of one status and the bank transactions of one type.

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"

#include <QCheckBox>
#include <QComboBox>

namespace Reports {

namespace {

using Arguments = std::vector<std::string>;

void bankList(frmGeneralReports& form, const Arguments&) {
    form.InitializeCrystalReport("BankList.rpt", "Bank List");
    form.job().setText(5, "TotalValue ", " ");
    form.job().setText(6, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    form.RunReport(form.job());
}

void bankLedgerReport(frmGeneralReports& form, const Arguments&) {
    const bool allBanks = form.chkAllBanks().isChecked();
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport(allBanks ? "BankLedger.rpt" : "BankWiseLedger.rpt", "Bank Ledger");
    Reporting::ReportJob& job = form.job();
    job.procedureParameters[0] = PeriodStartParameter(form.YearStartDate.value_or(from));
    job.procedureParameters[1] = PeriodStartParameter(from);
    job.procedureParameters[2] = PeriodEndParameter(to);
    job.setText(5, "TotalValue ", PeriodCaption(from, to));
    job.setNumber(6, "CurrencyDigits", ReportGlobals().PricingDigits);
    job.setText(7, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    if (!allBanks) job.setText(8, "ID", form.boxText("txtBankID"));
    job.setText(9, "brprefix", ReportGlobals().BranchPrefix);
    HideBranchGroup(job, 3);
    form.RunReport(job);
}

void cheques(frmGeneralReports& form, const std::string& file, const std::string& title) {
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport(file, title);
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", SpacedPeriodCaption(from, to));
    job.setDate(6, "D1", from);
    job.setDate(7, "D2", to);
    job.setNumber(8, "CurrencyDigits", ReportGlobals().PricingDigits);
    job.setText(9, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    job.setText(10, "brprefix", ReportGlobals().BranchPrefix);
    HideBranchGroup(job, 1);
    form.RunReport(job);
}

struct ChequeStatus {
    const char* status;
    const char* title;
};
constexpr ChequeStatus kStatuses[] = {{"Cleared", "Cleared Cheques Details"},
                                      {"In Transit", "Cheques in Transit Details"},
                                      {"Returned", "Returned Cheques Details"},
                                      {"Dis Honoured", "Dis Honoured Cheques Details"}};

void pdcReport(frmGeneralReports& form, const Arguments&) {
    if (form.ReportRow < 4 || form.ReportRow > 7) return;
    const ChequeStatus& status = kStatuses[form.ReportRow - 4];
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport("PDC.rpt", status.title);
    Reporting::ReportJob& job = form.job();
    job.setText(5, "TotalValue ", "From " + DateCaption(from) + "  To  " + DateCaption(to));
    job.formulas[6] = "d1=" + LowerDateFormula(from);
    job.formulas[7] = "d2=" + LowerDateFormula(to);
    job.setText(8, "ChStatus", status.status);
    job.setText(9, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    job.setNumber(14, "currencydigits", ReportGlobals().PricingDigits);
    job.setText(10, "brprefix", ReportGlobals().BranchPrefix);
    HideBranchGroup(job, 1);
    form.RunReport(job);
}

void bankDetails(frmGeneralReports& form, const Arguments&) {
    const std::string type = form.cboBank().currentText().toStdString();
    const Text::DateTime from = form.DTPFrom().value();
    const Text::DateTime to = form.DTPTo().value();
    form.InitializeCrystalReport("baNKdetails.rpt", type + " Details");
    Reporting::ReportJob& job = form.job();
    job.reportFile = Toolkit::GetReportFile("bankDetails.rpt");
    job.setText(0, "Title ", "Bank Details");
    if (form.PrintHeaderFlag) {
        job.setText(1, "CompanyName ", ReportGlobals().CompanyName);
        job.setText(2, "BranchName", form.HeaderBranchName);
        job.setText(3, "Address", form.HeaderAddress);
        job.setText(4, "CompanyPhone", form.HeaderPhone);
    }
    job.setText(5, "TotalValue ", SpacedPeriodCaption(from, to));
    job.setNumber(6, "CurrencyDigits", ReportGlobals().PricingDigits);
    // The branch's transactions, not every company's.
    job.setText(7, "brprefix", ReportGlobals().BranchPrefix);
    job.setDate(8, "D1", from);
    job.setDate(9, "D2", to);
    job.setText(10, "TYPE", type);
    job.windowTitle = "Bank Details";
    form.RunReport(job);
}

}  // namespace

void AddBankReports(ReportProcedures& procedures) {
    procedures["BankList"] = {"BankList", bankList};
    procedures["BankLedgerReport"] = {"BankLedger", bankLedgerReport};
    procedures["ChequesIssued"] = {"ChequeIssued", [](frmGeneralReports& form, const Arguments&) {
                                       cheques(form, "chequesissued.rpt", "Cheques Issued Details");
                                   }};
    procedures["ChequesReceived"] = {"ChequeReceived", [](frmGeneralReports& form, const Arguments&) {
                                         cheques(form, "chequesreceived.rpt", "Cheques Received  Details");
                                     }};
    procedures["PDCReport"] = {"PDCReport", pdcReport};
    procedures["BankDetails"] = {"BAnkDetails", bankDetails};
}

}  // namespace Reports
