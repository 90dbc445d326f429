// The sales reports of the report centre: sales details (all, cash, credit, credit card, by
// customer, through sales orders), the open sales documents, the taxable and exempt sales by tax
// authority and the printing of a customer's pending invoices. The templates select the rows.

#include <QCheckBox>

#include "Main/Reports/OpenItems.h"
#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/TradingReports.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/Messages.h"

namespace Reports {

namespace {

// The tax column's caption: the centre's caption when prices include tax; otherwise an empty
// caption, or nothing at all where the template keeps its own.
enum class CaptionWithoutTax { Empty, None };

struct SalesDetailMember {
    const char* procedure;
    const char* operation;
    const char* plainFile;
    const char* taxFile;
    const char* title;
    CaptionWithoutTax withoutTax;
};

void setTaxCaption(Reporting::ReportJob& job, int slot, const frmGeneralReports& form, CaptionWithoutTax withoutTax) {
    if (ReportGlobals().IncludeSalesTax)
        job.setText(slot, "mTaxAmountCaption", form.TaxCaption);
    else if (withoutTax == CaptionWithoutTax::Empty)
        job.setText(slot, "mTaxAmountCaption", "");
}

const char* salesTemplate(const SalesDetailMember& member) {
    return ReportGlobals().IncludeSalesTax ? member.taxFile : member.plainFile;
}

// The period, the digits and the company every sales detail report opens with.
void salesDetailHead(frmGeneralReports& form, const SalesDetailMember& member) {
    form.InitializeCrystalReport(salesTemplate(member), member.title);
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 5, "TotalValue ", form);
    SetPeriodDates(job, 6, 7, form);
    job.setNumber(8, "CurrencyDigits", ReportGlobals().PricingDigits);
    job.setText(9, "CompanyPrefix ", ReportGlobals().CompanyPrefix);
}

// All, cash, credit and card sales, and the sales through orders: the current branch only.
void salesDetails(frmGeneralReports& form, const SalesDetailMember& member, bool taxCaption) {
    salesDetailHead(form, member);
    Reporting::ReportJob& job = form.job();
    job.setNumber(11, "AmtDig", form.ReportAmountDigits);
    if (taxCaption) setTaxCaption(job, 14, form, member.withoutTax);
    job.setText(10, "brprefix", ReportGlobals().BranchPrefix);
    HideBranchGroup(job, 1);
}

void customerSalesDetails(frmGeneralReports& form, const SalesDetailMember& member) {
    salesDetailHead(form, member);
    Reporting::ReportJob& job = form.job();
    job.setNumber(16, "AmtDig", form.ReportAmountDigits);
    job.setText(13, "brprefix", ReportGlobals().BranchPrefix);
    job.setText(15, "username", ReportGlobals().UserName);
    setTaxCaption(job, 14, form, member.withoutTax);
    const bool all = form.chkAllCustomers().isChecked();
    job.setBoolean(10, "AllFlag", all);
    if (all) return;
    job.setText(11, "IDFROM", form.boxText("txtCustNoFrom"));
    job.setText(12, "IDTO", form.boxText("txtCustNoTo"));
}

constexpr SalesDetailMember kSalesDetails[] = {
    {"SalesDetails", "SalesDetails", "salesdetails.rpt", "salesdetails_SalesTax.rpt", "Sales Details",
     CaptionWithoutTax::None},
    {"CashSalesDetails", "CashSalesDetails", "cashsalesdetails.rpt", "cashsalesdetails_SalesTax.rpt",
     "Cash Sales Details", CaptionWithoutTax::Empty},
    {"CreditSalesDetails", "CreditSalesDetails", "Creditsalesdetails.rpt", "Creditsalesdetails_SalesTax.rpt",
     "Credit Sales Details", CaptionWithoutTax::Empty},
    {"CreditCardSalesDetails", "CreditCardSalesDetails", "CreditCardsales.rpt", "CreditCardsales_SalesTax.rpt",
     "Credit Sales Details", CaptionWithoutTax::Empty},
};
constexpr SalesDetailMember kCustomerSales = {"CustSalesDetails", "CustSalesDetails", "salesdetailscustomerwise.rpt",
                                              "salesdetailscustomerwise_SalesTax.rpt", "Customer Wise Sales Details",
                                              CaptionWithoutTax::Empty};
constexpr SalesDetailMember kThroughOrders = {"SalesthroughSalesOrders", "SalesThroughSalesORder",
                                              "SalesthroughSalesOrder.rpt", "SalesthroughSalesOrder.rpt",
                                              "Sales through Sales Orders", CaptionWithoutTax::None};

struct OpenDocumentReport {
    const char* procedure;
    const char* file;
    const char* title;
};

constexpr OpenDocumentReport kOpenDocuments[] = {
    {"BackOrder", "BackOrderDetails.rpt", "Back Order Details"},
    {"DeliveryNotesNotInvoiced", "deliveriesNotInvoiced.rpt", "Deliveries Not Invoiced"},
    {"DirectDeliveryNotesNotInvoiced", "DirectdeliveriesNotInvoiced.rpt", "Direct Deliveries Not Invoiced"},
    {"UndeliveredSalesOrders", "UnDeliveredSalesOrders.rpt", "Undelivered Sales Orders"},
};

// The period as a caption and as the stored-procedure parameters, and the quantity digits; no
// company or branch: the templates list every company and branch under their own headings.
void openDocuments(frmGeneralReports& form, const OpenDocumentReport& report) {
    form.InitializeCrystalReport(report.file, report.title);
    Reporting::ReportJob& job = form.job();
    job.setText(6, "Title ", report.title);
    SetPeriodCaption(job, 5, "mPeriod ", form);
    SetPeriodParameters(job, form);
    job.setNumber(8, "QtyDig", ReportGlobals().QtyDigits);
}

void authorityWiseSales(frmGeneralReports& form, const TradingArguments& arguments) {
    const bool summary = !arguments.empty() && arguments[0] == "Summary";
    form.InitializeCrystalReport(summary ? "TaxAuthorityWiseSummary.rpt" : "TaxAuthorityWiseDetail.rpt",
                                 summary ? "Taxable/Exempt Sales Summary" : "Taxable/Exempt Sales Details");
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 5, "mPeriod", form);
    SetPeriodDates(job, 7, 8, form);
    job.setNumber(9, "AmtDig", ReportGlobals().AmountDigits);
    const bool all = form.chkAuthority().isChecked();
    if (!all) {
        job.setText(10, "FromCode", form.boxText("txtFromAuthorityCode"));
        job.setText(11, "ToCode", form.boxText("txtToAuthorityCode"));
    }
    job.setBoolean(12, "AllFlag", all);
}

// The customer's invoices still owing as on the date, each printed as its invoice: what each owed
// then is the bank library's answer, filled for the run as the aged lists' is.
void pendingInvoices(frmGeneralReports& form, const TradingArguments&) {
    const auto& g = ReportGlobals();
    OpenItemsRun run;
    run.runKey = OpenItemsRunKey(g.UserID);
    run.companyPrefix = g.CompanyPrefix;
    run.asOn = form.dtpASOn().value();
    run.party = form.boxText("txtCustomer_No");
    try {
        FillOpenItems(g.ConnectionString, run);
    } catch (const std::exception& failure) {
        return Toolkit::ShowInformation(Toolkit::FailureText(failure));
    }
    form.InitializeCrystalReport("SalesInvoiceMassPrinting.rpt", "Sales Invoice");
    Reporting::ReportJob& job = form.job();
    job.setText(5, "CustCode", form.boxText("txtCustomer_No"));
    job.setNumber(6, "qtydigits", form.ReportQtyDigits);
    job.setBoolean(7, "NoFlag", true);
    job.setNumber(8, "PriceDig", form.ReportPriceDigits);
    job.setNumber(9, "AmtDig", form.ReportAmountDigits);
    job.formulas[10] = "mAsonDate=" + LowerDateFormula(form.dtpASOn().value());
    job.setText(11, "RunKey", run.runKey);
}

}  // namespace

void AddSalesReports(ReportProcedures& procedures) {
    for (const SalesDetailMember& member : kSalesDetails)
        AddTradingReport(procedures, {member.procedure, member.operation, [&member](frmGeneralReports& form, const TradingArguments&) {
                                          salesDetails(form, member, true);
                                      }});
    AddTradingReport(procedures, {kCustomerSales.procedure, kCustomerSales.operation,
                                  [](frmGeneralReports& form, const TradingArguments&) {
                                      customerSalesDetails(form, kCustomerSales);
                                  }});
    // Offered by no report row.
    AddTradingReport(procedures, {kThroughOrders.procedure, kThroughOrders.operation,
                                  [](frmGeneralReports& form, const TradingArguments&) {
                                      salesDetails(form, kThroughOrders, false);
                                  }});
    for (const OpenDocumentReport& report : kOpenDocuments)
        AddTradingReport(procedures, {report.procedure, report.procedure, [&report](frmGeneralReports& form, const TradingArguments&) {
                                          openDocuments(form, report);
                                      }});
    AddTradingReport(procedures, {"AuthorityWiseTaxableExemptedSales", "AuthorityWiseTaxableExemptedSales",
                                  authorityWiseSales});
    AddTradingReport(procedures, {"PendingInvoices", "Pending Invoices", pendingInvoices,
                                  TradingFailure::ErrorRecord, "AMB.Sales"});
}

}  // namespace Reports
