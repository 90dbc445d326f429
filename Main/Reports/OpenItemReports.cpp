// The aged receivables and payables (detail and summary) and the customer and vendor statements:
// the run's open documents are written to Cust_Stat_Tbl under the run's key, and the template
// prints that key's rows. Failures show in a message box; nothing goes to the error collection.
// Also the customers' summary statement, whose templates read the ledger themselves.

#include <QCheckBox>

#include <iterator>

#include "Main/Reports/OpenItems.h"
#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"
#include "Platform/Text/Strings.h"

namespace Reports {

namespace {

using Arguments = std::vector<std::string>;

struct PartyBoxes {
    bool vendors;
    QCheckBox& (frmGeneralReports::*allBox)() const;
    const char* from;
    const char* to;
    const char* noFrom;
    const char* noTo;
};

const PartyBoxes kCustomers{false, &frmGeneralReports::chkAllCustomers, "txtCustNoFrom", "txtCustNoTo",
                            "Select From Customer! ", "Select To Customer! "};
const PartyBoxes kVendors{true, &frmGeneralReports::chkAllVendors, "txtVenNoFrom", "txtVenNoTo",
                          "Select From Vendor! ", "Select To Vendor! "};

struct AgedReport {
    const PartyBoxes& party;
    const char* file;
    const char* title;
    const char* windowTitle;
};

// The formulas every open-document template takes; the header four only with the header flag.
void startOpenItems(frmGeneralReports& form, const std::string& file, const std::string& title,
                    const std::string& windowTitle, const std::string& runKey, const Text::DateTime& asOn) {
    const auto& g = ReportGlobals();
    StartOwnReport(form, file, windowTitle);
    Reporting::ReportJob& job = form.job();
    job.setText(0, "TotalValue", "AS ON " + DateCaption(asOn));
    job.setText(1, "RunKey", runKey);
    job.setDate(2, "ToDate", asOn);
    job.setText(3, "Title ", title);
    if (form.PrintHeaderFlag) {
        job.setText(4, "CompanyName", g.CompanyName);
        job.setText(5, "BranchName", g.BranchName());
        job.setText(6, "Address", form.HeaderAddress);
        job.setText(7, "CompanyPhone", Text::Trim(g.CompanyPhone()) + Text::Trim(g.CompanyFax()));
    }
    job.setNumber(8, "CurrencyDigits", g.PricingDigits);
    job.setNumber(9, "FcCurrencyDigits", g.PricingDigits);
    job.setText(10, "HomeCurrencyCode", g.HomeCurrencyCode);
}

// Fills the run's rows and previews them; a failure of either shows its text.
void runOpenItems(frmGeneralReports& form, OpenItemsRun run, const std::string& file, const std::string& title,
                  const std::string& windowTitle) {
    const auto& g = ReportGlobals();
    try {
        run.runKey = OpenItemsRunKey(g.UserID);
        run.companyPrefix = g.CompanyPrefix;
        run.asOn = form.dtpASOn().value();
        FillOpenItems(g.ConnectionString, run);
        startOpenItems(form, file, title, windowTitle, run.runKey, run.asOn);
        form.RunReport(form.job());
    } catch (const std::exception& failure) {
        Toolkit::ShowInformation(Toolkit::FailureText(failure));
    }
}

void aged(frmGeneralReports& form, const AgedReport& report) {
    const PartyBoxes& p = report.party;
    OpenItemsRun run;
    run.vendors = p.vendors;
    if (!(form.*p.allBox)().isChecked()) {
        const std::string from = form.boxText(p.from);
        const std::string to = form.boxText(p.to);
        if (Text::Trim(from).empty()) return Toolkit::ShowInformation(p.noFrom);
        if (Text::Trim(to).empty()) return Toolkit::ShowInformation(p.noTo);
        run.range = {from, Text::Trim(to)};
    }
    runOpenItems(form, run, report.file, report.title, report.windowTitle);
}

void statement(frmGeneralReports& form, bool vendors) {
    const std::string party = form.boxText(vendors ? "txtVendorNO" : "txtCustomer_No");
    if (Text::Trim(party).empty()) return Toolkit::ShowInformation(vendors ? "Select any Vendor! " : "Select any Customer! ");
    OpenItemsRun run;
    run.vendors = vendors;
    run.party = party;
    const char* title = vendors ? "Vendor Statement" : "Customer Statement";
    runOpenItems(form, run, vendors ? "VendorStatement.rpt" : "CustomerStatement.rpt", title, title);
}

// The customers' balances as on the whole as-on day, of every customer or of the one in
// txtCustomer_No (ID); started by no report row.
void customersSummaryStatement(frmGeneralReports& form, const Arguments&) {
    const auto& g = ReportGlobals();
    const bool all = form.chkAllCustomers().isChecked();
    StartOwnReport(form, all ? "StatementSummary.rpt" : "CustStatementSummary.rpt", "Customer Statement");
    Reporting::ReportJob& job = form.job();
    job.setText(0, "Title ", "Customer Statement");
    // The start of the as-on day, as the templates have always been sent it; they take the whole day.
    job.procedureParameters[0] = PeriodStartParameter(form.dtpASOn().value());
    if (form.PrintHeaderFlag) job.setText(1, "CompanyName ", g.CompanyName);
    job.setText(2, "TotalValue ", "As On  " + DateCaption(form.DTPTo().value()));
    if (form.PrintHeaderFlag) job.setText(3, "BranchName", form.HeaderBranchName);
    job.setText(4, "BRPrefix", g.BranchPrefix);
    HideBranchGroup(job, 3);
    if (!all) job.setText(5, "ID", form.boxText("txtCustomer_No"));
    job.setNumber(6, "CurrencyDigits", g.PricingDigits);
    form.RunReport(job);
}

const AgedReport kAgedReports[] = {
    {kCustomers, "AgedReceivables.rpt", "Aged Receivables Detail", "Aged Receivables"},
    {kCustomers, "AgedReceivablesSummary.rpt", "Aged Receivables Summary", "Aged Receivables"},
    {kVendors, "AgedPayables.rpt", "Aged Payables Detail", "Aged Payables"},
    {kVendors, "AgedPayablesSummary.rpt", "Aged Payables Summary", "Aged Payables Summary"},
};

}  // namespace

void AddOpenItemReports(ReportProcedures& procedures) {
    const char* names[] = {"AgedReceivables", "AgedReceivablesSummary", "AgedPayables", "AgedPayablesSummary"};
    for (size_t i = 0; i < std::size(kAgedReports); ++i) {
        const AgedReport& report = kAgedReports[i];
        procedures[names[i]] = {names[i], [&report](frmGeneralReports& form, const Arguments&) { aged(form, report); }};
    }
    procedures["CustomerStatement"] = {"CustomerStatement",
                                       [](frmGeneralReports& form, const Arguments&) { statement(form, false); }};
    procedures["VendorStatement"] = {"VendorStatement",
                                     [](frmGeneralReports& form, const Arguments&) { statement(form, true); }};
    procedures["Statement"] = {"Statement", customersSummaryStatement};
}

}  // namespace Reports
