// The customer and vendor ledgers and trial balances, the ledgers by receivable or payable
// account, the party lists and the parties' opening balances. The templates read the sub-ledgers
// and the masters themselves from the dates, the company, the branch and the ranges sent here.

#include <QCheckBox>

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"

namespace Reports {

namespace {

using Arguments = std::vector<std::string>;

// Where a ledger member puts its formulas; 0: not sent.
struct LedgerSlots {
    // Positions in the job's formulas, which differ from template to template. ledger() tests only
    // consolidated and branchAgain for 0, so digits, company and branch need a real position in
    // every row, and the range places need one wherever range boxes are named.
    int consolidated, digits, company, rangeFrom, rangeTo, branch, branchAgain;
};

// The rows below fill this by position, so reordering the members means reordering every row.
struct LedgerReport {
    const char* file;       // the all-parties template, or the only one
    const char* rangeFile;  // with the all-box cleared; nullptr: no party range
    const char* title;
    const char* caption;    // "As On " or " As On "
    // Null where the report has no all-box; if such a row names range boxes, its range is sent on
    // every run.
    QCheckBox& (frmGeneralReports::*allBox)() const;
    // Null here switches the range off as a whole: ledger() then looks at neither the all-box nor
    // the range places.
    const char* rangeFrom;  // the boxes or account boxes of the range; nullptr: none
    const char* rangeTo;
    const char* fromFormula;
    const char* toFormula;
    LedgerSlots places;
};

// Shared by the six LedgerReport rows below, so a change here reaches the customer and the vendor
// side, ledgers and trial balances alike.
void ledger(frmGeneralReports& form, const LedgerReport& r) {
    const auto& g = ReportGlobals();
    // The null tests come first, so a missing all-box member is never called. Customer ledger with
    // the box cleared: ranged. Account ledger, which has no box: ranged. Trial balance, which
    // names no boxes: not ranged.
    const bool ranged = r.rangeFrom && (!r.allBox || !(form.*r.allBox)().isChecked());
    const Text::DateTime asOn = form.dtpASOn().value();
    // A ranged report without a range template, such as the account ledgers, stays on its only
    // file.
    form.InitializeCrystalReport(ranged && r.rangeFile ? r.rangeFile : r.file, r.title);
    Reporting::ReportJob& job = form.job();
    job.procedureParameters[0] = PeriodStartParameter(Text::DateTime::fromDate(1900, 1, 1));
    // Without a year start the as-on day stands in. For 5 April 2024 this parameter is then
    // "2024-04-05 00:00:00.000" and the next "2024-04-05 23:59:59.000", so the two span just that
    // day.
    job.procedureParameters[1] = PeriodStartParameter(form.YearStartDate.value_or(asOn));
    job.procedureParameters[2] = PeriodEndParameter(asOn);
    job.setText(5, "TotalValue ", std::string(r.caption) + DateCaption(asOn));
    const LedgerSlots& s = r.places;
    // Position 0 means the template is not sent this formula, so 0 cannot serve as a real position
    // here.
    if (s.consolidated) job.setBoolean(s.consolidated, "consolidated", false);
    job.setNumber(s.digits, "CurrencyDigits", g.PricingDigits);
    job.setText(s.company, "CompanyPrefix", g.CompanyPrefix);
    if (ranged) {
        job.setText(s.rangeFrom, r.fromFormula, form.boxText(r.rangeFrom));
        job.setText(s.rangeTo, r.toFormula, form.boxText(r.rangeTo));
    }
    // The same prefix as brprefix below, under a second formula name; only the customer trial
    // balance row asks for it, at 14.
    if (s.branchAgain) job.setText(s.branchAgain, "BranchPrefix", g.BranchPrefix);
    job.setText(s.branch, "brprefix", g.BranchPrefix);
    HideBranchGroup(job, 3);
    form.RunReport(job);
}

const LedgerReport kCustomerLedger{"arledger.rpt", "customerarledger.rpt", "Customer Ledger", "As On ",
                                   &frmGeneralReports::chkAllCustomers, "txtCustNoFrom", "txtCustNoTo", "IDFrom", "IDTo",
                                   {6, 7, 8, 9, 10, 11, 0}};
// Read against LedgerSlots: no consolidated flag, digits at 8, company at 9, the range at 6 and 7,
// the branch at 10 and no second branch formula.
const LedgerReport kVendorLedger{"APLedger.rpt", "VendorAPLedger.rpt", "Vendor Ledger", " As On ",
                                 &frmGeneralReports::chkAllVendors, "txtVenNoFrom", "txtVenNoTo", "IDFrom", "IDTo",
                                 {0, 8, 9, 6, 7, 10, 0}};
// The zeros in the range places are never used, because the null box names keep ledger() from
// sending a range.
const LedgerReport kCustomerTrialBalance{"AcReceivableCustTB.rpt", nullptr, "Customer Trial Balance", "As On ",
                                         nullptr, nullptr, nullptr, nullptr, nullptr, {6, 7, 8, 0, 0, 11, 14}};
const LedgerReport kVendorTrialBalance{"AcPayableVendorTB.rpt", nullptr, "Vendor TrialBalance", " As On ",
                                       nullptr, nullptr, nullptr, nullptr, nullptr, {0, 8, 9, 0, 0, 10, 0}};
const LedgerReport kCustomerAccountLedger{"arledgeracctwise.rpt", nullptr, "Customer Ledger", "As On ", nullptr,
                                          "txtStAccount", "txtEAccount", "Fromaccount", "ToAccount",
                                          {6, 7, 8, 9, 10, 11, 0}};
const LedgerReport kVendorAccountLedger{"apledgeracctwise.rpt", nullptr, "Vendor Ledger", "As On ", nullptr,
                                        "txtStAccount", "txtEAccount", "Fromaccount", "ToAccount",
                                        {6, 7, 8, 9, 10, 11, 0}};

// Neither list takes a date or a range, so the company prefix is the one value that narrows it.
void partyList(frmGeneralReports& form, const char* file, const char* title) {
    form.InitializeCrystalReport(file, title);
    // A single blank takes the place of the as-on caption the other party reports send at 5.
    form.job().setText(5, "TotalValue ", " ");
    form.job().setText(6, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    form.RunReport(form.job());
}

// Where an opening-balance member puts its formulas.
struct OpeningReport {
    const char* allFile;
    const char* rangeFile;
    const char* title;
    QCheckBox& (frmGeneralReports::*allBox)() const;
    const char* from;
    const char* to;
    const char* fromFormula;
    const char* toFormula;
    // The two templates spell these formula names differently, in case and in a trailing blank
    // ("TotalValue" against "TotalValue "), so each row carries its own spelling.
    const char* totalValueName;
    const char* consolidatedName;
    const char* branchName;
    // The order differs from LedgerSlots and 0 has no special meaning: openingBalances() sends
    // company, digits, branch and consolidated on every run, and the range places whenever the
    // all-box is cleared.
    int rangeFrom, rangeTo, company, digits, branch, consolidated;
};

// The closing numbers read: range at 7 and 8, company at 6, digits at 14, branch at 16,
// consolidated at 15.
const OpeningReport kCustomerOpenings{"Customer_Oball.rpt", "Customer_Ob.rpt", "Customer Opening Balances",
                                      &frmGeneralReports::chkAllCustomers, "txtCustNoFrom", "txtCustNoTo", "CustFrom",
                                      "CustTo", "TotalValue", "consolidated", "branchPrefix", 7, 8, 6, 14, 16, 15};
const OpeningReport kVendorOpenings{"Vendor_oball.rpt", "Vendor_ob.rpt", "Vendor Opening Balances",
                                    &frmGeneralReports::chkAllVendors, "txtVenNoFrom", "txtVenNoTo", "VenFrom", "VenTo",
                                    "TotalValue ", "Consolidated", "BranchPrefix", 6, 7, 8, 10, 11, 12};

// Failures show in a message box; nothing goes to the error collection. The as-on date is the
// as-on picker's, which these rows show.
void openingBalances(frmGeneralReports& form, const OpeningReport& r) {
    try {
        // Read once, so that the template chosen and the decision to send the range cannot
        // disagree.
        const bool all = (form.*r.allBox)().isChecked();
        form.InitializeCrystalReport(all ? r.allFile : r.rangeFile, r.title);
        Reporting::ReportJob& job = form.job();
        if (!all) {
            job.setText(r.rangeFrom, r.fromFormula, form.boxText(r.from));
            job.setText(r.rangeTo, r.toFormula, form.boxText(r.to));
        }
        job.setText(5, r.totalValueName, "AS On  " + DateCaption(form.dtpASOn().value()));
        job.setText(r.company, "CompanyPrefix", ReportGlobals().CompanyPrefix);
        // Sent as text, where ledger() sends the same figure as a number.
        job.setText(r.digits, "CurrencyDigits", std::to_string(ReportGlobals().PricingDigits));
        // This flag and the header branch prefix come from the form, while the ledgers send a
        // fixed false and the global branch prefix.
        job.setBoolean(r.consolidated, r.consolidatedName, form.ConsolidatedFlag);
        job.setText(r.branch, r.branchName, form.HeaderBranchPrefix);
        form.RunReport(job);
    } catch (const std::exception& failure) {
        Toolkit::ShowInformation(Toolkit::FailureText(failure));
    }
}

}  // namespace

void AddPartyReports(ReportProcedures& procedures) {
    const auto ledgerOf = [](const LedgerReport& report) {
        // The closure keeps a reference to the row, not a copy. That holds because the rows are
        // constants at namespace scope and outlive every procedure map; a local LedgerReport
        // passed here would be left dangling.
        return [&report](frmGeneralReports& form, const Arguments&) { ledger(form, report); };
    };
    // The map key is the name a report route looks up; the first member is the operation named in
    // an error record, so the two may differ, as for the trial balances and account ledgers below.
    procedures["CustomerLedger"] = {"CustomerLedger", ledgerOf(kCustomerLedger)};
    procedures["VendorLedger"] = {"VendorLedger", ledgerOf(kVendorLedger)};
    procedures["CustomerTrialBalance"] = {"CustomerLedger", ledgerOf(kCustomerTrialBalance)};
    procedures["VendorTrialBalance"] = {"VendorLedger", ledgerOf(kVendorTrialBalance)};
    procedures["CustomerLedgerAccountwise"] = {"CustomerLedger", ledgerOf(kCustomerAccountLedger)};
    procedures["VendorLedgerAccountWise"] = {"VendorLedger", ledgerOf(kVendorAccountLedger)};
    procedures["CustomerDetails"] = {"CustomerDetails", [](frmGeneralReports& form, const Arguments&) {
                                         partyList(form, "CustomerList.rpt", "Customer Details");
                                     }};
    procedures["VendorDetails"] = {"VedorDetails", [](frmGeneralReports& form, const Arguments&) {
                                       partyList(form, "vendorlist.rpt", "Vendor Details");
                                   }};
    // A std::exception is already shown and swallowed inside openingBalances(), so for these two
    // entries the operation name matters only for failures of another type.
    procedures["CustomerOpeningBalances"] = {"CustomerOpeningBalances", [](frmGeneralReports& form, const Arguments&) {
                                                 openingBalances(form, kCustomerOpenings);
                                             }};
    procedures["VendorOpeningBalances"] = {"VendorOpeningBalances", [](frmGeneralReports& form, const Arguments&) {
                                               openingBalances(form, kVendorOpenings);
                                           }};
}

}  // namespace Reports
