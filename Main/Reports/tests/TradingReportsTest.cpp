// The sales and purchase reports of the report centre, on both engines: the job each procedure
// sends for the centre's filters, and each template rendered on the small trading book.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "Components/AMBSales/Customer.h"
#include "Main/Reports/OpenItems.h"
#include "Main/Reports/tests/PartyBookDocuments.h"
#include "Main/Reports/tests/ReportCentreFixture.h"
#include "Main/Reports/tests/TradingBook.h"
#include "Platform/Grid/Grid.h"

// A namespace of its own: the helpers share the test batch with the accounting reports' ones.
namespace TradingReportsTesting {
namespace {

using namespace ReportCentreSteps;
using Reports::frmGeneralReports;
using Testing::FormDriver;
using Formulas = std::map<int, std::string>;

// Takes year, month, day, while the reports print day first: day(2005, 1, 9) is 9 January 2005,
// "09/01/2005" in a heading.
Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

// Each test opens the report centre, sets its filters and reads the jobs that land in `sent`.
// Those that render the book call TradingBook::Make first; the others only compare the job's
// fields, so they need no documents.
class TradingReportsTest : public BalancedCentreTest {
protected:
    TradingReportsTest() : BalancedCentreTest(Text::DateTime::fromDate(2025, 1, 1), Text::DateTime::fromDate(2025, 12, 31)) {}

    void SetUpCase() override {
        BalancedCentreTest::SetUpCase();
        // The caption that the with-tax cases look for, both in the job's mTaxAmountCaption slot
        // and in the rendered heading.
        db().execute("UPDATE Default_Sales_Preferences SET TaxAmountCaption = 'VAT Amount' WHERE Company_Prefix = 'DC'"
                     " AND Branch_Prefix = 'HO'");
        // The display settings below come after this call and the base set-up, so these values are
        // the ones the tests start from.
        ProgramTesting::WorkUnderBooksSetup();
        auto& g = Toolkit::Program().Globals;
        // One decimal for quantities and two for amounts, hence "10.0 | 6.0 | 4.0" and "50.00" in
        // the expected rows and QtyDig=1 in the expected jobs.
        g.QtyDigits = 1;
        g.AmountDigits = 2;
        // Only a starting value. Unlike the digits, this setting is read at each preview, so the
        // tests switch it while the centre is open.
        g.IncludeSalesTax = false;
    }

    // The job a preview of the row sends, after the filters.
    const Reporting::ReportJob& preview(FormDriver& f, int category, int reportIndex,
                                        const std::function<void(FormDriver&)>& filters) {
        // The row is picked before the filters are typed, and `sent` is emptied just before the
        // trigger, so the count of one covers this preview alone. The returned reference points
        // into `sent`: the next call of preview or runUnlisted clears that list, so finish with
        // the job first or keep a copy.
        pick(f, category, reportIndex);
        filters(f);
        sent.clear();
        f.trigger("Preview");
        EXPECT_EQ(sent.size(), 1u);
        return sent.back();
    }

    // A procedure that no row offers, run as the centre runs one.
    const Reporting::ReportJob& runUnlisted(FormDriver& f, const char* procedure, const std::vector<std::string>& args) {
        // Starts from a blank job, so that slots filled by an earlier run cannot turn up among
        // this procedure's formulas.
        centre(f).job() = {};
        sent.clear();
        // The procedure takes its period from what the form holds at that moment. Nothing is
        // picked or typed here, so the caller has to do both beforehand.
        Reports::LandedReportProcedures().at(procedure).run(centre(f), args);
        EXPECT_EQ(sent.size(), 1u);
        return sent.back();
    }
};

// The job carries the template's full path, which depends on where the program's folder lies; the
// tests compare only the last part.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// click() toggles the box, so it has to be ticked on entry, as it is after the row is picked. The
// codes go in with their company prefix, "DCC1" and not "C1"; empty ones leave a range that is on
// but blank.
void customers(const FormDriver& f, const char* from, const char* to) {
    f.find<QCheckBox>("chkAllCustomers").click();
    f.find<QLineEdit>("txtCustNoFrom").setText(from);
    f.find<QLineEdit>("txtCustNoTo").setText(to);
}

// Vendor codes are typed without the company prefix, unlike the customers': "V1" reaches the job
// as DCV1, and an empty box as plain "DC". The toggle needs a ticked box here too. Two
// neighbouring job cases both call this on one form and both expect AllFlag=False, which holds
// only because picking the row ticks the box again.
void vendors(const FormDriver& f, const char* from, const char* to) {
    f.find<QCheckBox>("chkAllVendors").click();
    f.find<QLineEdit>("txtVenIDFrom").setText(from);
    f.find<QLineEdit>("txtVenIDTo").setText(to);
}

// ------------------------------------------------------------------------------------- jobs

const Formulas kDriverHead = {{1, "CompanyName =''"}, {2, "BranchName =''"}, {3, "Address =''"}, {4, "CompanyPhone =''"}};
// The period of the job tests, 9 January to 5 March 2005. Both days are 12 or less, so a swap of
// day and month would still give a real date, 1 September or 3 May, and the comparison would catch
// it.
const char* const kCaption = "TotalValue ='From  09/01/2005  To  05/03/2005'";
// The same first day as a template formula, in year, month, day order, against the day-first order
// of the caption.
const char* const kD1 = "D1=Date(2005,1,9)";
const char* const kD2 = "D2=Date(2005,3,5)";
// The section strings expected of the sales and purchase registers. The customer wise, tax and
// open document reports expect no section strings at all.
const std::map<int, std::string> kBranchGroup1 = {{0, "GH1;F;X;X;X;X;X;X"}, {1, "GF1;F;X;X;X;X;X;X"}};
// The same pair for group 2, expected of the vendor wise purchases alone.
const std::map<int, std::string> kBranchGroup2 = {{0, "GH2;F;X;X;X;X;X;X"}, {1, "GF2;F;X;X;X;X;X;X"}};
// The open document reports get their period as procedure parameters rather than as D1 and D2. The
// end is the last second of the last day, so a document stamped 16:45 on 5 March still counts.
const std::map<int, std::string> kWholeDays = {{0, "2005-01-09 00:00:00.000"}, {1, "2005-03-05 23:59:59.000"}};

// Three states of the caption matter: no value means slot 14 is not sent at all, an empty string
// means it is sent empty, and a text is the tax caption. Plain sales without tax leaves the slot
// out, while cash, credit and card sales without tax send it empty.
Formulas salesDetail(std::optional<std::string> caption) {
    // AmtDig is 3 because the job test raises the amount digits before it opens the centre;
    // CurrencyDigits stays 2, which shows that it does not follow that setting. A test that leaves
    // the digits at 2 has to replace slot 11.
    Formulas own = {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "CompanyPrefix ='DC'"},
                    {10, "brprefix='HO'"}, {11, "AmtDig=3"}};
    if (caption) own[14] = "mTaxAmountCaption='" + *caption + "'";
    return own;
}

// A range, even one of two empty codes, turns AllFlag to False and adds slots 11 and 12; without
// one those slots are absent. The slot numbers belong to this template: the branch is at 13 here
// but at 10 in salesDetail.
Formulas customerWise(const std::string& caption, std::optional<std::pair<const char*, const char*>> range) {
    Formulas own = {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "CompanyPrefix ='DC'"},
                    {10, range ? "AllFlag=False" : "AllFlag=True"}, {13, "brprefix='HO'"},
                    {14, "mTaxAmountCaption='" + caption + "'"}, {15, "username='admin'"}, {16, "AmtDig=3"}};
    // The codes stand in the job as the test gives them, so they must already have the form the
    // procedure sends.
    if (range) {
        own[11] = std::string("IDFROM='") + range->first + "'";
        own[12] = std::string("IDTO='") + range->second + "'";
    }
    return own;
}

// No D1, D2 or prefixes here: the period appears as heading text only, and the dates that choose
// the rows are the parameters in kWholeDays. These reports show quantities, so they get QtyDig and
// no amount digits.
Formulas openDocument(const std::string& title) {
    return {{5, "mPeriod ='From  09/01/2005  To  05/03/2005'"}, {6, "Title ='" + title + "'"}, {8, "QtyDig=1"}};
}

// The AllFlag slot is sent either way. Slots 10 and 11 come only when the authority box is
// unticked, and they are empty because the job case types no codes.
Formulas authorities(bool all) {
    Formulas own = {{5, "mPeriod='From  09/01/2005  To  05/03/2005'"}, {7, kD1}, {8, kD2}, {9, "AmtDig=3"},
                    {12, all ? "AllFlag=True" : "AllFlag=False"}};
    if (!all) {
        own[10] = "FromCode=''";
        own[11] = "ToCode=''";
    }
    return own;
}

// Shorter than the sales version: no company prefix, amount digits or tax caption, and the branch
// moves to slot 9.
Formulas purchaseDetail() {
    return {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "brprefix='HO'"}};
}

// Built like customerWise but with other slots and spellings: IDFrom and IDTo here, IDFROM and
// IDTO there. The tests compare whole strings, so the case of the letters counts.
Formulas vendorWise(std::optional<std::pair<const char*, const char*>> range) {
    Formulas own = {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"},
                    {9, range ? "AllFlag=False" : "AllFlag=True"}, {12, "brprefix='HO'"}};
    if (range) {
        own[10] = std::string("IDFrom='") + range->first + "'";
        own[11] = std::string("IDTo='") + range->second + "'";
    }
    return own;
}

// One preview and the whole job it should send. The driver's own slots 0 to 4 are added by the
// test, so `own` starts at slot 5.
struct JobCase {
    const char* name;
    int category;
    int reportIndex;
    // Becomes the IncludeSalesTax setting just before the preview. For most sales registers it
    // changes the template's name and fills the caption.
    bool tax;
    // Runs after the common period and as-on date have been set, so a case can change either of
    // them.
    std::function<void(FormDriver&)> filters;
    const char* file;
    const char* title;
    Formulas own;  // beyond the driver's title and empty header
    std::map<int, std::string> sections;
    std::map<int, std::string> parameters;
};

// For cases that leave the row as picking it sets it up, with its "all" boxes ticked.
const auto kAsFound = [](FormDriver&) {};

// The cases run in this order on one open form, so each also shows that nothing of the case before
// leaks into its job. Category 5 holds the sales rows and 6 the purchase rows. Card sales carry
// the window title of credit sales and differ by template only. Direct deliveries run with tax on
// and still expect the plain template.
std::vector<JobCase> jobCases() {
    // Unticks "all" and leaves both codes blank: the job then has AllFlag=False with IDFROM='' and
    // IDTO=''.
    const auto noCustomers = [](FormDriver& f) { customers(f, "", ""); };
    const auto noAuthorities = [](FormDriver& f) { f.find<QCheckBox>("chkAuthority").click(); };
    // The vendor counterpart gives 'DC' to 'DC' rather than two empty codes, because the prefix is
    // put before whatever was typed.
    const auto noVendors = [](FormDriver& f) { vendors(f, "", ""); };
    return {
        {"sales", 5, 0, false, kAsFound, "salesdetails.rpt", "Sales Details", salesDetail({}), kBranchGroup1, {}},
        {"sales with tax", 5, 0, true, kAsFound, "salesdetails_SalesTax.rpt", "Sales Details", salesDetail("VAT Amount"),
         kBranchGroup1, {}},
        {"cash sales", 5, 1, false, kAsFound, "cashsalesdetails.rpt", "Cash Sales Details", salesDetail(""), kBranchGroup1, {}},
        {"cash sales with tax", 5, 1, true, kAsFound, "cashsalesdetails_SalesTax.rpt", "Cash Sales Details",
         salesDetail("VAT Amount"), kBranchGroup1, {}},
        {"credit sales", 5, 2, false, kAsFound, "Creditsalesdetails.rpt", "Credit Sales Details", salesDetail(""),
         kBranchGroup1, {}},
        {"credit sales with tax", 5, 2, true, kAsFound, "Creditsalesdetails_SalesTax.rpt", "Credit Sales Details",
         salesDetail("VAT Amount"), kBranchGroup1, {}},
        {"card sales", 5, 3, false, kAsFound, "CreditCardsales.rpt", "Credit Sales Details", salesDetail(""), kBranchGroup1, {}},
        {"card sales with tax", 5, 3, true, kAsFound, "CreditCardsales_SalesTax.rpt", "Credit Sales Details",
         salesDetail("VAT Amount"), kBranchGroup1, {}},
        {"every customer", 5, 4, false, kAsFound, "salesdetailscustomerwise.rpt", "Customer Wise Sales Details",
         customerWise("", {}), {}, {}},
        {"no customer chosen, with tax", 5, 4, true, noCustomers, "salesdetailscustomerwise_SalesTax.rpt",
         "Customer Wise Sales Details", customerWise("VAT Amount", std::pair{"", ""}), {}, {}},
        {"back orders", 5, 7, false, kAsFound, "BackOrderDetails.rpt", "Back Order Details",
         openDocument("Back Order Details"), {}, kWholeDays},
        {"deliveries", 5, 8, false, kAsFound, "deliveriesNotInvoiced.rpt", "Deliveries Not Invoiced",
         openDocument("Deliveries Not Invoiced"), {}, kWholeDays},
        {"direct deliveries", 5, 9, true, kAsFound, "DirectdeliveriesNotInvoiced.rpt", "Direct Deliveries Not Invoiced",
         openDocument("Direct Deliveries Not Invoiced"), {}, kWholeDays},
        {"undelivered orders", 5, 10, false, kAsFound, "UnDeliveredSalesOrders.rpt", "Undelivered Sales Orders",
         openDocument("Undelivered Sales Orders"), {}, kWholeDays},
        {"pending invoices of no customer", 5, 11, false, kAsFound, "SalesInvoiceMassPrinting.rpt", "Sales Invoice",
         {{5, "CustCode=''"}, {6, "qtydigits=1"}, {7, "NoFlag=True"}, {8, "PriceDig=2"}, {9, "AmtDig=3"},
          {10, "mAsonDate=date(2005,3,5)"}, {11, "RunKey='" + Reports::OpenItemsRunKey("admin") + "'"}},
         {}, {}},
        {"every authority, detail", 5, 12, false, kAsFound, "TaxAuthorityWiseDetail.rpt", "Taxable/Exempt Sales Details",
         authorities(true), {}, {}},
        {"no authority chosen, summary", 5, 13, false, noAuthorities, "TaxAuthorityWiseSummary.rpt",
         "Taxable/Exempt Sales Summary", authorities(false), {}, {}},
        {"purchases", 6, 0, false, kAsFound, "Purchasedetails.rpt", "Purchase Details", purchaseDetail(), kBranchGroup1, {}},
        {"through orders", 6, 1, false, kAsFound, "PurchasesThroughPO.rpt", "Purchases through PO", purchaseDetail(),
         kBranchGroup1, {}},
        {"cash purchases", 6, 2, false, kAsFound, "cashPurchases.rpt", "Cash Purchase Details", purchaseDetail(),
         kBranchGroup1, {}},
        {"credit purchases", 6, 3, false, kAsFound, "CreditPurchases.rpt", "Credit Purchase Details", purchaseDetail(),
         kBranchGroup1, {}},
        {"every vendor", 6, 4, false, kAsFound, "purchasesVendorwise.rpt", "Vendor Wise Purchase Details", vendorWise({}),
         kBranchGroup2, {}},
        {"no vendor chosen", 6, 4, false, noVendors, "purchasesVendorwise.rpt", "Vendor Wise Purchase Details",
         vendorWise(std::pair{"DC", "DC"}), kBranchGroup2, {}},
        {"vendors V1 to V2", 6, 4, false, [](FormDriver& f) { vendors(f, "V1", "V2"); }, "purchasesVendorwise.rpt",
         "Vendor Wise Purchase Details", vendorWise(std::pair{"DCV1", "DCV2"}), kBranchGroup2, {}},
    };
}

TEST_P(TradingReportsTest, EachReportSendsItsTemplateTitleSlotsAndSectionsForTheCentresFilters) {
    // The centre reads its digits once, as it opens.
    Toolkit::Program().Globals.AmountDigits = 3;
    // With the header boxes unticked the company, branch, address and phone slots are sent as
    // empty strings, which is what kDriverHead lists. Left ticked, they would hold the company's
    // details.
    untickEveryHeader();
    const auto f = openCentre();
    for (const JobCase& c : jobCases()) {
        SCOPED_TRACE(c.name);
        // Set with the centre already open: each preview has to take up the current value.
        Toolkit::Program().Globals.IncludeSalesTax = c.tax;
        const Reporting::ReportJob& job = preview(*f, c.category, c.reportIndex, [&c](FormDriver& d) {
            // The common dates go in first and the case's own filters last. Both the period and
            // the as-on date are set for each row, whichever of them its report uses.
            period(d, day(2005, 1, 9), day(2005, 3, 5));
            pickDate(d, "dtpASOn", day(2005, 3, 5));
            c.filters(d);
        });
        EXPECT_EQ(fileName(job.reportFile), c.file);
        EXPECT_EQ(job.windowTitle, c.title);
        // insert() keeps a key that is already there, so a case that listed a slot from 1 to 4
        // would win over the empty header. The title is assigned, so it always takes slot 0.
        Formulas expected = c.own;
        expected.insert(kDriverHead.begin(), kDriverHead.end());
        expected[0] = std::string("Title ='") + c.title + "'";
        // Whole maps are compared, so a slot too many fails as surely as a missing or wrong one.
        EXPECT_EQ(job.formulas, expected);
        EXPECT_EQ(job.sectionFormats, c.sections);
        EXPECT_EQ(job.procedureParameters, c.parameters);
        EXPECT_EQ(job.connectionString, connectionString());
        EXPECT_TRUE(job.maximised);
    }
}

TEST_P(TradingReportsTest, PendingOrdersSetTheirOwnJobWithTheHeaderByTheirPrintSettings) {
    const auto f = openCentre();
    // Only the as-on date is set, since these reports look at the orders as they stand on one day;
    // the job accordingly has D2 but no D1.
    const auto asOn = [](FormDriver& d) { pickDate(d, "dtpASOn", day(2005, 3, 5)); };
    // The slots sent whatever the print settings say. The numbering is the report's own, with the
    // as-on caption at 2, where the other reports keep the branch name.
    const Formulas pending = {{0, "Title ='Pending Local Purchase Order Details'"},
                              {2, "TotalValue ='As On  05/03/2005'"},
                              {7, "D2=Date(2005,3,5)"},
                              {8, "DocPrefix='LPO'"},
                              {14, "QtyDig=1"}};
    // Nobody has set the report up: it prints the company.
    frmGeneralReports& form = centre(*f);
    // The header texts are put straight on the form, so the expected slots do not depend on how
    // the branch's record is filled.
    form.HeaderBranchName = "Head Office";
    form.HeaderAddress = "Road 1, P.O.Box : 12";
    form.HeaderPhone = "Phone : 17000000";
    form.HeaderFax = " - Fax : 17000001";
    Formulas withHeader = pending;
    // The header goes to slots 1, 3, 4 and 5, stepping over the caption at 2. Slot 5 joins phone
    // and fax as they stand, so the separator " - " has to come with the fax text.
    withHeader[1] = "CompanyName ='Dinar Company'";
    withHeader[3] = "BranchName='Head Office'";
    withHeader[4] = "Address='Road 1, P.O.Box : 12'";
    withHeader[5] = "CompanyPhone='Phone : 17000000 - Fax : 17000001'";
    EXPECT_EQ(preview(*f, 6, 7, asOn).formulas, withHeader);

    // Unticked, the four header slots are missing altogether, whereas the reports of the common
    // driver send them empty. The boxes are changed with the centre open and count from the next
    // preview on.
    untickEveryHeader();
    const Reporting::ReportJob& job = preview(*f, 6, 7, asOn);
    EXPECT_EQ(fileName(job.reportFile), "stocktoberecd.rpt");
    EXPECT_EQ(job.windowTitle, "Pending Local Purchase Order Details");
    EXPECT_EQ(job.formulas, pending);
    EXPECT_TRUE(job.sectionFormats.empty());
    EXPECT_TRUE(job.maximised);

    // This preview empties `sent`, so `job` above must not be read after it. The invoiced variant
    // has its own template and sends no DocPrefix slot.
    const Reporting::ReportJob& invoiced = preview(*f, 6, 8, asOn);
    EXPECT_EQ(fileName(invoiced.reportFile), "stockinvdtoberecd.rpt");
    EXPECT_EQ(invoiced.formulas, (Formulas{{0, "Title ='Pending Invoiced Purchase Order Details'"},
                                           {2, "TotalValue ='As On  05/03/2005'"},
                                           {7, "D2=Date(2005,3,5)"},
                                           {14, "QtyDig=1"}}));
}

TEST_P(TradingReportsTest, UnlistedModesAndProceduresAndARepeatedRunGiveTheirJobs) {
    untickEveryHeader();
    const auto f = openCentre();
    // runUnlisted neither picks a row nor types a period, so both are done by hand. The row picked
    // here is also the one that the two previews at the end of the test send.
    pick(*f, 5, 0);
    period(*f, day(2005, 1, 9), day(2005, 3, 5));
    // Of the modes tried, "Summary" alone gives the summary template; an unknown or empty mode
    // falls back to the detail instead of failing.
    for (const char* mode : {"Detail", "x", ""}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(fileName(runUnlisted(*f, "AuthorityWiseTaxableExemptedSales", {mode}).reportFile),
                  "TaxAuthorityWiseDetail.rpt");
    }
    EXPECT_EQ(fileName(runUnlisted(*f, "AuthorityWiseTaxableExemptedSales", {"Summary"}).reportFile),
              "TaxAuthorityWiseSummary.rpt");

    // Through orders: one template with tax or without, and no caption.
    Toolkit::Program().Globals.IncludeSalesTax = true;
    const Reporting::ReportJob through = runUnlisted(*f, "SalesthroughSalesOrders", {});
    EXPECT_EQ(fileName(through.reportFile), "SalesthroughSalesOrder.rpt");
    EXPECT_EQ(through.windowTitle, "Sales through Sales Orders");
    // The empty braces mean no caption slot, although tax is switched on. The helper's AmtDig=3 is
    // replaced because this test leaves the amount digits at 2.
    Formulas expected = salesDetail({});
    expected[11] = "AmtDig=2";
    expected.insert(kDriverHead.begin(), kDriverHead.end());
    expected[0] = "Title ='Sales through Sales Orders'";
    EXPECT_EQ(through.formulas, expected);
    EXPECT_EQ(through.sectionFormats, kBranchGroup1);

    // `sent` is not cleared between the runs: it holds the job of SalesthroughSalesOrders at 0 and
    // the two previews at 1 and 2. The equal jobs show that a second preview starts afresh and
    // does not add to what the first one set.
    f->trigger("Preview");
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].formulas, sent[2].formulas);
    EXPECT_EQ(sent[1].sectionFormats, sent[2].sectionFormats);
    EXPECT_EQ(sent[1].reportFile, sent[2].reportFile);
}

TEST_P(TradingReportsTest, AnApostropheInAFilterReachesTheTemplateAsTyped) {
    TradingBook::Make(db());
    {
        // C1 becomes O'N in every table, as the customer code change does.
        GridModel::Grid grid(3, 4);
        // Row 1 holds the name, the old code and the new code in columns 1 to 3. The codes go
        // without the prefix, which comes from CompanyPrefix: DCC1 becomes DCO'N.
        grid.setText(1, 1, "O'Neil Traders");
        grid.setText(1, 2, "C1");
        grid.setText(1, 3, "O'N");
        AMBSales::Customer customer;
        customer.CompanyPrefix = "DC";
        customer.AdoConnectionObject = &db();
        customer.GridName = &grid;
        // The change touches many tables, so it runs in one transaction. A failed change leaves
        // the test at the ASSERT, before the commit is reached.
        Db::Transaction transaction(db());
        ASSERT_TRUE(customer.Change_Customer_Code()) << customer.ErrDesc();
        transaction.commit();
    }
    const auto f = openCentre();
    const Reporting::ReportJob& job = preview(*f, 5, 4, [](FormDriver& d) {
        period(d, day(2025, 1, 1), day(2025, 1, 31));
        // The same code at both ends, so the range holds this one customer.
        customers(d, "DCO'N", "DCO'N");
    });
    // Within a quoted formula text an apostrophe is written twice: DCO'N becomes 'DCO''N'. Written
    // once it would end the text after DCO and leave the N outside.
    EXPECT_EQ(job.formulas.at(11), "IDFROM='DCO''N'");
    const std::string text = rendered(job);
    // The rendered report shows the code without its company prefix and with a single apostrophe,
    // so the doubling does not reach the paper.
    EXPECT_NE(text.find("O'N  O'Neil Traders"), std::string::npos) << text;
    // The customer keeps both January sales under the new code: 5.00 of CHM1003 and 105.00 of
    // INV1001.
    EXPECT_NE(text.find("Total | 110.00"), std::string::npos) << text;
}

// ------------------------------------------------------------------------------ the book

struct RenderCase {
    // Shown by SCOPED_TRACE when an expectation fails, so it should tell the case apart from its
    // neighbours.
    const char* name;
    int category;
    int reportIndex;
    bool tax;
    std::function<void(FormDriver&)> filters;  // beyond January 2025
    // Pieces of the rendered text, with the cells of a row parted by " | ". Each is looked for
    // anywhere in the text, so the order of the rows is not checked.
    std::vector<std::string> shows;
    std::vector<std::string> never;
};

// The other branch's memo, the unprocessed memo and anything of February. The bar after the date
// ties the search to a cell of a row, so a date in the "From ... To ..." heading cannot match.
const std::vector<std::string> kOtherSales = {"08/01/2025 |", "09/01/2025 |", "/02/2025 |"};

// The cases share one book and one form. Each gives only what it adds to the January period, and a
// case about what is pending must set the as-on date itself.
std::vector<RenderCase> renderCases() {
    // The date is captured by value because the filter runs long after this call has returned.
    const auto asOn = [](const Text::DateTime& date) { return [date](FormDriver& f) { pickDate(f, "dtpASOn", date); }; };
    // The customer is needed as well as the date: with none typed the report prints no invoice.
    // The code goes in with its prefix.
    const auto pendingOf = [](const Text::DateTime& date) {
        return [date](FormDriver& f) {
            f.find<QLineEdit>("txtCustomer_No").setText(TradingBook::kCustomer1);
            pickDate(f, "dtpASOn", date);
        };
    };
    // The totals follow from the book. Sales are 50.00 + 60.00 + 5.00 + 105.00 = 220.00, and cash
    // sales take in the cheque, 50.00 + 5.00 = 55.00. The exempt 115.00 is the three memos, and
    // the 105.00 invoice splits into 100.00 taxable and 5.00 tax. Pending orders as on 31/01 show
    // 10 - 6 = 4 Bolt, because the 2 received on 03/02 do not count yet.
    return {
        {"sales", 5, 0, false, kAsFound,
         {"Sales Details", "From  01/01/2025  To  31/01/2025", "05/01/2025 | 1001 | Gulf Traders | Cash | 50.00",
          "06/01/2025 | 1002 | Gulf Traders | Credit Card | 60.00", "07/01/2025 | 1003 | O'Neil Traders | Cheque | 5.00",
          "10/01/2025 | 1001 | O'Neil Traders | Credit | 105.00", "Total of 4 documents | 220.00"},
         kOtherSales},
        {"sales with tax", 5, 0, true, kAsFound,
         {"VAT Amount", "10/01/2025 | 1001 | O'Neil Traders | Credit | 5.00 | 105.00", "Total of 4 documents | 5.00 | 220.00"},
         kOtherSales},
        {"cash sales", 5, 1, false, kAsFound, {"Cash Sales Details", "Total of 2 documents | 55.00"}, {"06/01/2025 |", "10/01/2025 |"}},
        {"cash sales with tax", 5, 1, true, kAsFound, {"VAT Amount", "Total of 2 documents | 0.00 | 55.00"}, {"06/01/2025 |"}},
        {"card sales", 5, 3, false, kAsFound, {"Credit Sales Details", "Total of 1 documents | 60.00"}, {"05/01/2025 |"}},
        {"card sales with tax", 5, 3, true, kAsFound, {"VAT Amount", "Total of 1 documents | 0.00 | 60.00"}, {"05/01/2025 |"}},
        {"credit sales", 5, 2, false, kAsFound, {"Total of 1 documents | 105.00"}, {"05/01/2025 |", "06/01/2025 |", "07/01/2025 |"}},
        {"credit sales with tax", 5, 2, true, kAsFound, {"VAT Amount", "Total of 1 documents | 5.00 | 105.00"}, {}},
        {"sales by customer", 5, 4, false, kAsFound,
         {"C1  O'Neil Traders", "Total of C1 | 110.00", "C2  Gulf Traders", "Total of C2 | 110.00", "Total | 220.00"},
         kOtherSales},
        {"sales by customer with tax", 5, 4, true, kAsFound,
         {"VAT Amount", "Total of C1 | 5.00 | 110.00", "Total of C2 | 0.00 | 110.00", "Total | 5.00 | 220.00"}, kOtherSales},
        {"sales of C1", 5, 4, false, [](FormDriver& f) { customers(f, "DCC1", "DCC1"); },
         {"Total of C1 | 110.00", "Total | 110.00"}, {"Gulf Traders"}},
        {"back orders", 5, 7, false, kAsFound,
         {"Back Order Details", "Company DC", "Branch HO", "02/01/2025 | 1001 | O'Neil Traders | Nut | 10.0 | 6.0 | 4.0",
          "Branch BR", "03/01/2025 | 3 | Gulf Traders | Bolt | 2.0 | 1.0 | 1.0", "2 lines"},
         {"03/01/2025 | 1002 |"}},
        {"deliveries not invoiced", 5, 8, false, kAsFound,
         {"12/01/2025 | 1002 | O'Neil Traders | Nut | 2.0 | 0.0 | 2.0", "1 lines"}, {"04/01/2025 |"}},
        {"direct deliveries not invoiced", 5, 9, false, kAsFound,
         {"13/01/2025 | 1001 | Gulf Traders | Nut | 1.0 | 0.0 | 1.0", "1 lines"}, {}},
        {"undelivered orders", 5, 10, false, kAsFound,
         {"03/01/2025 | 1002 | Gulf Traders | Nut | 3.0 | 0.0 | 3.0", "1 lines"}, {"02/01/2025 |", "03/01/2025 | 3 |"}},
        {"pending invoices as on 31/01", 5, 11, false, pendingOf(day(2025, 1, 31)),
         {"Invoice No. 1001", "Customer C1  O'Neil Traders", "\n1 | 1001 | IT2 | Nut | Box | 4.0 | 25.00 | 0.00 | 100.00", "Tax | 5.00",
          "Total | 105.00", "Page 1 of 1"},
         {"Invoice No. 1002"}},
        {"pending invoices as on 28/02: a settled invoice is not pending", 5, 11, false, pendingOf(day(2025, 2, 28)),
         {"Invoice No. 1001"}, {"Invoice No. 1002"}},
        {"tax by authority", 5, 12, false, kAsFound,
         {"STATE", "10/01/2025 | 1001 | O'Neil Traders | Nut | 100.00 | 5.00 | 0.00", "Total of STATE | 100.00 | 5.00 | 0.00",
          "Total of Exempt | 0.00 | 0.00 | 115.00", "Total of branch HO | 100.00 | 5.00 | 115.00", "Total of branch BR | 0.00 | 0.00 | 7.00"},
         {"01/02/2025 |", "09/01/2025 |"}},
        {"tax summary", 5, 13, false, kAsFound,
         {"STATE | 100.00 | 5.00 | 0.00", "Exempt | 0.00 | 0.00 | 115.00"}, {"10/01/2025 |"}},
        {"tax of authorities after STATE", 5, 12, false,
         [](FormDriver& f) {
             f.find<QCheckBox>("chkAuthority").click();
             // STATF sorts just after STATE, so the range leaves the book's only authority out.
             // The exempt sales belong to no authority and still print, which is why the branch
             // total keeps its 115.00.
             f.find<QLineEdit>("txtFromAuthorityCode").setText("STATF");
             f.find<QLineEdit>("txtToAuthorityCode").setText("ZZZ");
         },
         {"Total of branch HO | 0.00 | 0.00 | 115.00"}, {"STATE"}},
        {"purchases", 6, 0, false, kAsFound,
         {"Purchase Details", "05/01/2025 | 1001 | Acme Supplies | Credit | 18.00",
          "06/01/2025 | 1001 | Bahrain Timber | Cash | 100.00", "Total of 2 documents | 118.00"},
         {}},
        {"purchases through orders", 6, 1, false, kAsFound, {"Total of 1 documents | 18.00"}, {"06/01/2025 |"}},
        {"cash purchases", 6, 2, false, kAsFound, {"Total of 1 documents | 100.00"}, {"05/01/2025 |"}},
        {"credit purchases", 6, 3, false, kAsFound, {"Total of 1 documents | 18.00"}, {"06/01/2025 |"}},
        {"purchases of V1", 6, 4, false, [](FormDriver& f) { vendors(f, "V1", "V1"); },
         {"V1  Acme Supplies", "Total of V1 | 18.00", "Total of 1 documents | 18.00"}, {"Bahrain Timber"}},
        {"pending orders as on 31/01", 6, 7, false, asOn(day(2025, 1, 31)),
         {"As On  31/01/2025", "03/01/2025 | 1001 | Acme Supplies | Bolt | 10.0 | 6.0 | 4.0",
          "05/01/2025 | 1002 | Bahrain Timber | Nut | 4.0 | 0.0 | 4.0", "2 lines"},
         {}},
        {"pending orders as on 02/01", 6, 7, false, asOn(day(2025, 1, 2)), {"0 lines"}, {"03/01/2025 |"}},
    };
}

TEST_P(TradingReportsTest, EachTemplateRendersTheBookFromTheJobItsProcedureSent) {
    // Made once for all the cases, which only read it.
    TradingBook::Make(db());
    const auto f = openCentre();
    for (const RenderCase& c : renderCases()) {
        SCOPED_TRACE(c.name);
        Toolkit::Program().Globals.IncludeSalesTax = c.tax;
        const Reporting::ReportJob& job = preview(*f, c.category, c.reportIndex, [&c](FormDriver& d) {
            // The as-on date is not set here, so a case without its own keeps whatever the form
            // holds.
            period(d, day(2025, 1, 1), day(2025, 1, 31));
            c.filters(d);
        });
        const std::string text = rendered(job);
        // The whole text goes into the failure message, since a missing row can rarely be
        // explained without seeing the others.
        for (const std::string& row : c.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        for (const std::string& row : c.never) EXPECT_EQ(text.find(row), std::string::npos) << row << "\n" << text;
        // cutTexts lists the texts that do not fit their box. A cut amount could still pass the
        // searches above, so the layout is checked apart.
        EXPECT_EQ(cutTexts(job), std::vector<std::string>{}) << "every text whole in its box";
    }
    // Sales through orders, offered by no row: the invoice delivered from SO1.
    const std::string through = rendered(runUnlisted(*f, "SalesthroughSalesOrders", {}));
    // The form still holds January from the last case. INV1001 alone comes from an order, by way
    // of DEL1001 and SOR1001; the memos were sold without one and stay out.
    EXPECT_NE(through.find("Total of 1 documents | 105.00"), std::string::npos) << through;
}

// A quarter typed while one sales report is picked stays when another is picked: the heading and
// the rows are the quarter's, not the year's.
TEST_P(TradingReportsTest, AQuarterTypedStaysForTheNextReportPicked) {
    TradingBook::Make(db());
    const auto f = openCentre();
    // The period is typed here and nowhere in the loop, so what the later previews print can only
    // come from the form having kept it.
    pick(*f, 5, 0);
    period(*f, day(2025, 2, 1), day(2025, 4, 30));
    // Cash sales come first because sales is already picked: this way each pass really changes the
    // row. February gives 9.00 + 40.00 - 5.00 = 44.00, where the return counts as a third document
    // and takes its amount off.
    const struct {
        int reportIndex;
        std::vector<std::string> shows;
    } cases[] = {
        {1, {"Cash Sales Details", "01/02/2025 | 1004 | Gulf Traders | Cash | 9.00", "Total of 1 documents | 9.00"}},
        {0,
         {"Sales Details", "01/02/2025 | 1004 | Gulf Traders | Cash | 9.00",
          "01/02/2025 | 1002 | O'Neil Traders | Credit | 40.00", "02/02/2025 | 1001 | O'Neil Traders | Sales Return | -5.00",
          "Total of 3 documents | 44.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reportIndex);
        pick(*f, 5, c.reportIndex);
        // Emptied by hand, because this loop does not go through preview(): that helper would hide
        // that no period is typed.
        sent.clear();
        f->trigger("Preview");
        ASSERT_EQ(sent.size(), 1u);
        const std::string text = rendered(sent.back());
        EXPECT_NE(text.find("From  01/02/2025  To  30/04/2025"), std::string::npos) << text;
        for (const std::string& row : c.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        // Had the period gone back to the year, the January sales would appear among the rows.
        EXPECT_EQ(text.find("/01/2025 |"), std::string::npos) << text;
    }
}

TEST_P(TradingReportsTest, AnOrderIsAmongThePendingInvoicedOrdersOnceBilledInFull) {
    TradingBook::Make(db());
    const auto f = openCentre();
    // Runs the report afresh at each call and returns its text by value, so the result before the
    // billing outlives the second preview.
    const auto invoicedOrders = [&] {
        return rendered(preview(*f, 6, 8, [](FormDriver& d) { pickDate(d, "dtpASOn", day(2025, 1, 31)); }));
    };
    const std::string partlyBilled = invoicedOrders();  // 6 of LPO1's 10
    // An order billed in part is not listed: 6 of 10 are invoiced, so the report has no line.
    EXPECT_NE(partlyBilled.find("0 lines"), std::string::npos) << partlyBilled;
    EXPECT_EQ(partlyBilled.find("03/01/2025 |"), std::string::npos) << partlyBilled;

    // Dated 20/01, so the remaining 4 count as billed on the as-on day of 31/01.
    TradingBook::BillRestOfFirstOrder(db());
    const std::string billed = invoicedOrders();
    // The three quantities are ordered, received and still to come. Billing in full does not
    // change them: GRN1001 brought 6 by 31/01, the 2 of GRN1002 came later, and 4 are outstanding.
    EXPECT_NE(billed.find("03/01/2025 | 1001 | Acme Supplies | Bolt | 10.0 | 6.0 | 4.0"), std::string::npos)
        << billed;
    EXPECT_NE(billed.find("1 lines"), std::string::npos) << billed;
    // LPO1002 has no invoice at all, so it stays out on both runs.
    EXPECT_EQ(billed.find("05/01/2025 |"), std::string::npos) << billed;
}

// The pending invoices as on a day print what each invoice owed that day: INV1001's 105.00 as on
// 31/01 though 100.00 of it came on 15/02, and the 5.00 left as on 20/02.
TEST_P(TradingReportsTest, PendingInvoicesPrintWhatEachOwedOnTheDay) {
    TradingBook::Make(db());
    // The part names the invoice by its full number, company, branch and document together:
    // DCHOINV1001. It settles 100.00 of the 105.00.
    PartyBook::Receipt(db(), {"HO", TradingBook::kCustomer1, "O'Neil Traders", 100, day(2025, 2, 15)},
                       {.document = "", .parts = {{"DCHOINV1001", "Invoice", 100}}});
    const auto f = openCentre();
    // One day on either side of the receipt of 15/02: before it the full 105.00 is owed, after it
    // 105.00 - 100.00 = 5.00. The invoice is listed on both days, since a part payment does not
    // settle it.
    for (const auto& [asOn, balance] : {std::pair{day(2025, 1, 31), "Balance | 105.00"}, {day(2025, 2, 20), "Balance | 5.00"}}) {
        SCOPED_TRACE(asOn.toIsoDate());
        const std::string text = rendered(preview(*f, 5, 11, [asOn](FormDriver& d) {
            d.find<QLineEdit>("txtCustomer_No").setText(TradingBook::kCustomer1);
            pickDate(d, "dtpASOn", asOn);
        }));
        EXPECT_NE(text.find("Invoice No. 1001"), std::string::npos) << text;
        EXPECT_NE(text.find(balance), std::string::npos) << text;
    }
}

// The sales register of February: the memo and the invoice less the return, and not the opening
// balance a customer brought in (no sale of the period).
TEST_P(TradingReportsTest, TheSalesRegisterTakesOffReturnsAndLeavesOutOpeningBalances) {
    TradingBook::Make(db());
    // Settled already: the books need no lines of it.
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Company_Prefix,"
                 " Branch_Prefix, Document_Prefix, Customer_Code, Customer_Name, Processed_Flag, Cancel_Flag,"
                 " Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Paid_Amount, Paid_FC_Amount) VALUES"
                 " ('DCHOCOB1001', 1001, ?, 'DC', 'HO', 'COB', 'DCC1', 'O''Neil Traders', 1, 0, 300, 300, 300, 300)",
                 {day(2025, 2, 3)});
    const auto f = openCentre();
    // Both templates are run, because each could choose its rows in its own way; the same three
    // documents have to appear in both.
    for (const bool tax : {false, true}) {
        SCOPED_TRACE(tax ? "with tax" : "without tax");
        Toolkit::Program().Globals.IncludeSalesTax = tax;
        const std::string text =
            rendered(preview(*f, 5, 0, [](FormDriver& d) { period(d, day(2025, 2, 1), day(2025, 2, 28)); }));
        // The search stops after the document type, since the tax column that may follow differs
        // between the two templates. The amount is looked for by itself for the same reason.
        EXPECT_NE(text.find("02/02/2025 | 1001 | O'Neil Traders | Sales Return |"), std::string::npos) << text;
        EXPECT_NE(text.find("-5.00"), std::string::npos) << text;
        // Memo CHM1004, invoice INV1002 and return SRT1001: 9.00 + 40.00 - 5.00 = 44.00. Counting
        // the opening balance would make four documents and 344.00.
        EXPECT_NE(text.find("Total of 3 documents |"), std::string::npos) << text;
        EXPECT_NE(text.find("44.00"), std::string::npos) << text;
        EXPECT_EQ(text.find("03/02/2025 |"), std::string::npos) << text;
    }
    // The row stood in for an opening invoice settled long ago, with none of its books or its
    // settlement: it goes before the shared checks read the open items.
    db().execute("DELETE FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOCOB1001'");
}

// What the ledger's lines of the period on the accounts the query names come to, credits less
// debits; `documents` limits the lines to those documents' numbers.
double ledgerCredit(Db::Connection& db, const std::string& accounts, const Text::DateTime& from,
                         const Text::DateTime& to, const std::string& documents = {}) {
    // `accounts` and `documents` are pieces of SQL that become part of the query's text, while the
    // dates are bound. The upper limit is the day after `to`, exclusive, so a posting at 16:45 on
    // the last day counts. COALESCE turns a period without lines into 0. Sales and payables grow
    // by credits, so they come out positive and a return lowers them.
    return db.scalar("SELECT COALESCE(SUM(GL_Credit_Amount - GL_Debit_Amount), 0) FROM General_Ledger WHERE GL_Date >= ?"
                     " AND GL_Date < ? AND Account_No IN (" + accounts + ")" +
                         (documents.empty() ? std::string() : " AND Document_No IN (" + documents + ")"),
                     {from, to.addDays(1)})
        .toDouble();
}

// Two decimals with no thousands separator, the form in which the expected totals are written, so
// the two can be compared as text.
std::string money(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// A delivery's return, never invoiced, credits no sale; a return against the invoice credits it
// and one against a goods receipt never billed bought nothing; a vendor's opening bill is no
// purchase of the period. Each register's total is what the ledger's sales accounts, or the payable
// and the cash the purchases credited, show for the period.
TEST_P(TradingReportsTest, TheRegistersCountOnlyReturnsThatCreditABillAndAgreeWithTheLedger) {
    TradingBook::Make(db());
    // Needs the book in place: it returns goods of DEL1002, PIV1001 and GRN1002, which Make
    // creates.
    TradingBook::BringBackUnbilledAndBilledGoods(db());
    // A stand-in for the opening bill, without its books; it leaves before the shared checks.
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Purchase_Inv_Date,"
                 " Company_Prefix, Branch_Prefix, Document_Prefix, Vendor_Code, Vendor_name, Processed_Flag, Cancel_Flag,"
                 " Purchase_Inv_Amount, Purchase_Inv_FC_Amount) VALUES"
                 " ('DCHOVOB1001', 1001, ?, 'DC', 'HO', 'VOB', 'DCV2', 'Bahrain Timber', 1, 0, 40, 40)",
                 {day(2025, 1, 15)});
    // The register's amounts include tax, so the tax accounts have to be counted with the sales:
    // INV1001 is 100.00 on sales and 5.00 on tax. UNION keeps an account used for two purposes
    // from being listed twice.
    const std::string salesAccounts =
        "SELECT Cash_Sales_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT Credit_Sales_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT Sales_Return_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT Sales_Disc_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT AccountNo FROM TaxAuthorities";
    const std::string payable = "SELECT AP_Account_No FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'";
    const std::string cashPaid = "SELECT Cash_Purchase_Account_No FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'";
    // The cash account can also move for documents that are no purchases, so its lines are limited
    // to those of cash purchases.
    const std::string cashPurchases = "SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master";
    const Text::DateTime from = day(2025, 1, 1);
    const Text::DateTime to = day(2025, 2, 28);
    // January alone, to match the period of the two sales cases; the purchase cases run to the end
    // of February.
    const double januarySales = ledgerCredit(db(), salesAccounts, from, day(2025, 1, 31));
    // The payable holds 18.00 of PIV1001 less the 3.00 returned against it, and the cash purchase
    // adds 100.00: 115.00 in all.
    const double purchases = ledgerCredit(db(), payable, from, to) + ledgerCredit(db(), cashPaid, from, to, cashPurchases);
    // Each case states its total twice, as the text the report prints and as a figure from the
    // ledger, so an error common to the report and the expected text still shows.
    const struct {
        const char* name;
        int category;
        int reportIndex;
        bool tax;
        Text::DateTime to;
        std::string total;   // the register's last line
        double ledger;       // what the ledger holds for the period
        std::vector<std::string> never;
    } cases[] = {
        {"sales", 5, 0, false, day(2025, 1, 31), "Total of 4 documents | 220.00", januarySales, {"Sales Return"}},
        {"sales with tax", 5, 0, true, day(2025, 1, 31), "Total of 4 documents | 5.00 | 220.00", januarySales, {"Sales Return"}},
        {"purchases", 6, 0, false, to, "Total of 3 documents | 115.00", purchases, {"15/01/2025 |", "06/02/2025", "10/02/2025"}},
        {"credit purchases", 6, 3, false, to, "Total of 2 documents | 15.00", ledgerCredit(db(), payable, from, to),
         {"15/01/2025 |", "10/02/2025", "06/01/2025 |"}},
    };
    const auto f = openCentre();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Toolkit::Program().Globals.IncludeSalesTax = c.tax;
        const Reporting::ReportJob& job = preview(*f, c.category, c.reportIndex, [&](FormDriver& d) { period(d, from, c.to); });
        const std::string text = rendered(job);
        EXPECT_NE(text.find(c.total), std::string::npos) << text;
        EXPECT_EQ(cutTexts(job), std::vector<std::string>{}) << "every text whole in its box";
        // Takes what follows the last space of the total: "Total of 4 documents | 5.00 | 220.00"
        // gives "220.00". The grand total must therefore remain the last cell.
        EXPECT_EQ(c.total.substr(c.total.rfind(' ') + 1), money(c.ledger)) << "the ledger";
        for (const std::string& row : c.never) EXPECT_EQ(text.find(row), std::string::npos) << row << "\n" << text;
    }
    // The return against the bill is a row of its own with a negative amount, 1 Bolt at 3.00. It
    // is the third document of the 115.00.
    EXPECT_NE(rendered(preview(*f, 6, 0, [&](FormDriver& d) { period(d, from, to); }))
                  .find("25/01/2025 | 1001 | Acme Supplies | Purchase Return | -3.00"),
              std::string::npos);
    db().execute("DELETE FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOVOB1001'");
}

// With the memos off a return moves its stock and nothing of the party's money: neither the
// credit nor the charge reaches the ledger, so the registers leave the return out and still come
// to what the ledger's sales accounts, or the payable and the cash the purchases credited, show.
TEST_P(TradingReportsTest, AReturnProcessedWithoutItsMemoStaysOutOfTheRegisters) {
    // The memos are switched off before the book is made, because Make already processes a return,
    // SRT1001; changed later, that one would still have raised its credit memo.
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 0");
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0");
    TradingBook::Make(db());
    TradingBook::BringBackUnbilledAndBilledGoods(db());
    // The goods sent back against the bill sit on the purchase accrual until a debit memo settles them.
    DocumentsStoredWithoutPostings();
    const std::string salesAccounts =
        "SELECT Cash_Sales_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT Credit_Sales_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT Sales_Return_Account_No FROM Default_Sales_Preferences WHERE Branch_Prefix = 'HO' UNION "
        "SELECT AccountNo FROM TaxAuthorities";
    const std::string payable = "SELECT AP_Account_No FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'";
    const std::string cashPaid = "SELECT Cash_Purchase_Account_No FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'";
    const Text::DateTime from = day(2025, 1, 1);
    const Text::DateTime to = day(2025, 2, 28);
    // No debit memo reduces the payable here, so it is 18.00 + 100.00 = 118.00, against 115.00
    // when the return is charged to the vendor.
    const double purchases = ledgerCredit(db(), payable, from, to) +
                             ledgerCredit(db(), cashPaid, from, to, "SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master");
    // February's sales are 9.00 + 40.00 = 49.00 in two documents: SRT1001 neither takes off its
    // 5.00 nor adds to the count.
    const struct {
        const char* name;
        int category;
        std::string total;
        double ledger;
        const char* returned;
    } cases[] = {
        {"sales", 5, "Total of 2 documents | 49.00", ledgerCredit(db(), salesAccounts, day(2025, 2, 1), to), "DCHOSRT1001"},
        {"purchases", 6, "Total of 2 documents | 118.00", purchases, "DCHOPRT1001"},
    };
    const auto f = openCentre();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sales start in February, the month of the customer's return against CHM1003; purchases
        // start in January, when both bills and the return against PIV1001 are dated.
        const Text::DateTime start = c.category == 5 ? day(2025, 2, 1) : from;
        const std::string text = rendered(preview(*f, c.category, 0, [&](FormDriver& d) { period(d, start, to); }));
        EXPECT_NE(text.find(c.total), std::string::npos) << text;
        EXPECT_EQ(c.total.substr(c.total.rfind(' ') + 1), money(c.ledger)) << "the ledger";
        EXPECT_EQ(text.find(c.returned), std::string::npos) << text;
    }
}

TEST_P(TradingReportsTest, AReversedPeriodOrAMissingCustomerPrintsAnEmptyReport) {
    TradingBook::Make(db());
    const auto f = openCentre();
    // The start lies after the end, so no date can satisfy both limits. The report is expected to
    // open empty rather than stop with an error.
    const auto reversed = [](FormDriver& d) { period(d, day(2025, 1, 31), day(2025, 1, 1)); };
    // Category and row: the sales register, back orders, tax by authority, the purchase register
    // and vendor wise purchases.
    for (const auto& [category, index] : {std::pair{5, 0}, {5, 7}, {5, 12}, {6, 0}, {6, 4}}) {
        SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(index));
        const std::string text = rendered(preview(*f, category, index, reversed));
        EXPECT_EQ(text.find("DCHO"), std::string::npos) << text;
    }
    // Here the date is good but the customer is left blank. No customer means no invoice, not the
    // invoices of everyone.
    const std::string noCustomer = rendered(preview(*f, 5, 11, [](FormDriver& d) { pickDate(d, "dtpASOn", day(2025, 1, 31)); }));
    EXPECT_EQ(noCustomer.find("Invoice No."), std::string::npos) << noCustomer;
}

TEST_P(TradingReportsTest, ThroughTheWidgetsTheCustomerRangeLimitsTheCustomerWiseSales) {
    TradingBook::Make(db());
    const auto f = openCentre();
    pick(*f, 5, 4);
    // Picking the row sets the report's name and ticks "all customers"; the helper below relies on
    // that tick, since its click has to clear it.
    EXPECT_EQ(centre(*f).ReportName, "Customer Wise Sales Details");
    EXPECT_TRUE(f->find<QCheckBox>("chkAllCustomers").isChecked());
    period(*f, day(2025, 1, 1), day(2025, 1, 31));
    customers(*f, "DCC1", "DCC1");
    f->trigger("Preview");
    // Nothing was previewed before, so the list needs no clearing, and the ASSERT guards the
    // reading of its first job.
    ASSERT_EQ(sent.size(), 1u);
    const std::string text = rendered(sent[0]);
    // C1 alone: 5.00 + 105.00. The other customer's sales come to 110.00 as well, so the total
    // could not tell the two apart; the missing name below does.
    EXPECT_NE(text.find("Total | 110.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Gulf Traders"), std::string::npos) << text;
}

TEST_P(TradingReportsTest, AMissingTemplateTakesEachReportsErrorPathAndOpensNoPreview) {
    // Points the centre at a folder with no templates. The closing slash is needed because the
    // file name is simply put after this path, as the expected message shows.
    Toolkit::Program().Globals.ReportPath = (Toolkit::ProgramFolder() / "no-standard-reports").string() + "/";
    FormDriver f("frmGeneralReports");
    const auto missing = [](const char* file) {
        return "The report template \"" + Toolkit::Program().Globals.ReportPath + file + "\" was not found.";
    };
    pick(f, 6, 0);
    // The expected message and its answer are registered before the trigger, because the prompt
    // comes up while Preview is still running.
    prompter().expectMessage(ProgramTesting::Information(missing("Purchasedetails.rpt")), Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    // This report also writes to the error log, under the module and procedure named here with a
    // tab between them.
    EXPECT_NE(errorLog().find("AMB.GeneralReports\tPurchaseDetails"), std::string::npos) << errorLog();

    // The log's length is kept so that the next report can be shown to add nothing to it: cash
    // purchases give the message but leave no entry.
    const size_t logged = errorLog().size();
    pick(f, 6, 2);
    prompter().expectMessage({missing("cashPurchases.rpt"), "Information", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    EXPECT_EQ(errorLog().size(), logged) << errorLog();

    pick(f, 5, 11);
    prompter().expectMessage(ProgramTesting::Information(missing("SalesInvoiceMassPrinting.rpt")), Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    // Pending invoices log under the sales module and a name with a space, not under the report
    // centre like the purchase details.
    EXPECT_NE(errorLog().find("AMB.Sales\tPending Invoices"), std::string::npos) << errorLog();
}

// A TEST_P body runs only for the parameters its suite is given; this line supplies them, one run
// for each database engine.
AMB_DATABASE_TEST_SUITE(TradingReportsTest);

}  // namespace
}  // namespace TradingReportsTesting
