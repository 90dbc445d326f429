// The purchase reports of the report centre: purchase details (all, through orders, cash, credit,
// by vendor) and the purchase orders still to receive as on a date. The templates select the rows.

#include <QCheckBox>

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/TradingReports.h"
#include "Main/Reports/frmGeneralReports.h"

namespace Reports {

namespace {

// One purchase detail report as data: the name it is registered under, its operation, its template
// and title, and the failure handling handed on to AddTradingReport.
struct PurchaseDetailMember {
    const char* procedure;
    const char* operation;
    const char* file;
    const char* title;
    TradingFailure failure;
};

// Each of these reports differs from the others only in its row. The array has static storage,
// which the closures made in AddPurchaseReports rely on.
constexpr PurchaseDetailMember kPurchaseDetails[] = {
    {"PurchaseDetails", "PurchaseDetails", "Purchasedetails.rpt", "Purchase Details", TradingFailure::ErrorRecord},
    {"PurchasethroughPO", "PurchaseThroughPO", "PurchasesThroughPO.rpt", "Purchases through PO", TradingFailure::ErrorRecord},
    {"CashPurchaseDetails", "CashPurchaseDetails", "cashPurchases.rpt", "Cash Purchase Details",
     TradingFailure::InformationBox},
    {"CreditPurchaseDetails", "CreditPurchaseDetails", "CreditPurchases.rpt", "Credit Purchase Details",
     TradingFailure::ErrorRecord},
};

// Fills positions 5 to 8, which all purchase detail templates share; callers place their own
// formulas from 9 upwards. The template is initialised before the job is taken and filled, an
// order the other procedures keep too.
void purchaseHead(frmGeneralReports& form, const char* file, const char* title) {
    form.InitializeCrystalReport(file, title);
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 5, "TotalValue ", form);
    SetPeriodDates(job, 6, 7, form);
    job.setNumber(8, "CurrencyDigits", ReportGlobals().PricingDigits);
}

// Fills the job and returns without calling RunReport, unlike the ledgers and party lists.
void purchaseDetails(frmGeneralReports& form, const PurchaseDetailMember& member) {
    purchaseHead(form, member.file, member.title);
    form.job().setText(9, "brprefix", ReportGlobals().BranchPrefix);
    HideBranchGroup(form.job(), 1);
}

// The vendor range is the company's prefix before each box as it stands: an empty box gives the
// prefix alone.
void vendorPurchaseDetails(frmGeneralReports& form, const TradingArguments&) {
    purchaseHead(form, "purchasesVendorwise.rpt", "Vendor Wise Purchase Details");
    Reporting::ReportJob& job = form.job();
    const auto& g = ReportGlobals();
    // The branch sits at 12 here, not at 9 as in purchaseDetails(), because 9 to 11 carry the all
    // flag and the vendor range; the branch group is likewise 2 instead of 1.
    job.setText(12, "brprefix", g.BranchPrefix);
    HideBranchGroup(job, 2);
    const bool all = form.chkAllVendors().isChecked();
    job.setBoolean(9, "AllFlag", all);
    // With every vendor chosen the range formulas are not sent at all; AllFlag, already set, tells
    // the template so.
    if (all) return;
    // With company prefix "A" and "12" in the box, the bound becomes "A12".
    job.setText(10, "IDFrom", g.CompanyPrefix + form.boxText("txtVenIDFrom"));
    job.setText(11, "IDTo", g.CompanyPrefix + form.boxText("txtVenIDTo"));
}

// The header takes positions 1, 3, 4 and 5, so pendingOrders() keeps its own formulas to 2, 7, 8
// and 14.
constexpr OwnHeaderSlots kPendingOrderHeader{1, 3, 4, 5};

// Orders still to receive as on the date; the invoiced report names no prefix.
void pendingOrders(frmGeneralReports& form, const std::string& file, const std::string& title,
                   const std::string& documentPrefix) {
    StartSelfInitialised(form, file, title, kPendingOrderHeader);
    Reporting::ReportJob& job = form.job();
    // One reading of the picker serves both the printed caption and the D2 date, so the two agree.
    const Text::DateTime asOn = form.dtpASOn().value();
    job.setText(2, "TotalValue ", "As On  " + DateCaption(asOn));
    job.setDate(7, "D2", asOn);
    // An empty prefix leaves formula 8 unset instead of sending an empty text.
    if (!documentPrefix.empty()) job.setText(8, "DocPrefix", documentPrefix);
    job.setNumber(14, "QtyDig", form.ReportQtyDigits);
}

}  // namespace

void AddPurchaseReports(ReportProcedures& procedures) {
    // The loop variable must stay a reference: the closure captures it and runs long after the
    // loop, so it has to refer to the static array element and not to a copy that ends with the
    // iteration.
    for (const PurchaseDetailMember& member : kPurchaseDetails)
        AddTradingReport(procedures, {member.procedure, member.operation,
                                      [&member](frmGeneralReports& form, const TradingArguments&) {
                                          purchaseDetails(form, member);
                                      },
                                      member.failure});
    AddTradingReport(procedures, {"VendorPurchaseDetails", "VendorPurchaseDetails", vendorPurchaseDetails,
                                  TradingFailure::InformationBox});
    // Called with the order type's name and its document prefix.
    AddTradingReport(procedures, {"PendingPurchaseOrders", "PendingPurchaseOrders",
                                  [](frmGeneralReports& form, const TradingArguments& arguments) {
                                      // The route's arguments "Local Purchase Order" and "LPO"
                                      // give the title "Pending Local Purchase Order Details" and
                                      // the prefix "LPO". Both reads are guarded, so a call with
                                      // fewer arguments yields empty texts and, without a second
                                      // one, no prefix formula.
                                      const std::string type = arguments.empty() ? std::string() : arguments[0];
                                      const std::string prefix = arguments.size() > 1 ? arguments[1] : std::string();
                                      pendingOrders(form, "stocktoberecd.rpt", "Pending " + type + " Details", prefix);
                                  }});
    AddTradingReport(procedures, {"PendingInvoicedPurchaseOrders", "PendingInvoicedPurchaseOrders",
                                  [](frmGeneralReports& form, const TradingArguments&) {
                                      // The empty last argument is what keeps DocPrefix from being
                                      // sent.
                                      pendingOrders(form, "stockinvdtoberecd.rpt",
                                                    "Pending Invoiced Purchase Order Details", "");
                                  }});
}

}  // namespace Reports
