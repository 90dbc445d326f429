// The receivable and payable reports of the report centre on a small book of two parties' kinds,
// on both engines: aged reports and statements (their open documents written under the run's
// key), ledgers, trial balances, lists and opening balances. Each row is picked and previewed as a
// user does, and the job its procedure sent is rendered with its template.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <thread>

#include "Database/Invariants/BalancedTest.h"
#include "Database/Testing/ChartCopy.h"
#include "Main/Reports/OpenItems.h"
#include "Main/Reports/tests/PartyBookDocuments.h"
#include "Main/Reports/tests/ReportCentreFixture.h"
#include "Main/Toolkit/ReportHost.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace {

using namespace ReportCentreSteps;
using Testing::FormDriver;

Text::DateTime bookDay(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

const Text::DateTime kBookStart = bookDay(2024, 4, 1);
const Text::DateTime kBookEnd = bookDay(2025, 3, 31);
const Text::DateTime kBookLastEvening = Text::DateTime::fromDateTime(2025, 3, 31, 18, 0, 0);

// What tells the customers' side of the book from the vendors'.
struct Side {
    const char* party;     // "Customer", "Vendor"
    const char* letter;    // of the codes: C001, V001
    const char* invoices;  // the document table and its columns
    const char* number;
    const char* identity;
    const char* date;
    const char* amount;
    const char* fcAmount;
    const char* settlements;
    const char* account;
    const char* controlColumn;  // the party's own receivable or payable account
    bool invoiceDebits;
};

const Side kCustomers{"Customer", "C", "Sales_Invoice_Master", "Sales_Inv_No", "Sales_Inv_Identity", "Sales_Inv_Date",
                      "Sales_Inv_Total_Amount", "Sales_Inv_FC_Total_Amount", "AR_Adjustment_Detail", "AS11001",
                      "AR_Account_No", true};
const Side kVendors{"Vendor", "V", "Purchase_Invoice_Master", "Purchase_Inv_No", "Purchase_Inv_Identity",
                    "Purchase_Inv_Date", "Purchase_Inv_Amount", "Purchase_Inv_FC_Amount", "AP_Adjustment_Detail",
                    "LI21001", "AP_Account_No", false};

using BalancedCentreTest = ReportCentreTestOn<Invariants::BalancedTest>;

class PartyReportsTest : public BalancedCentreTest {
protected:
    PartyReportsTest() : BalancedCentreTest(kBookStart, kBookEnd) {}

    void SetUpCase() override {
        BalancedCentreTest::SetUpCase();
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, default_Currency_Code)"
                     " VALUES ('DC', 'B2', 'Souk', 'USD')");
        // Branch B2 keeps the head office's chart, preferences and counters.
        Testing::CopyFirstChart(db(), "DC", "B2");
        PartyBook::CopyHeadOfficeSettings(db(), "DC", "B2");
        PartyBook::AddService(db());
        // Company XC's one branch X1 keeps the same, with its own year and service.
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, default_Currency_Code)"
                     " VALUES ('XC', 'X1', 'Away', 'USD')");
        Testing::CopyFirstChart(db(), "XC", "X1");
        PartyBook::CopyHeadOfficeSettings(db(), "XC", "X1");
        PartyBook::AddService(db(), "XC");
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                     " Fin_Yr_End_Flag) SELECT 'XC', 'X1', Fin_Yr_Start_Date, Fin_Yr_End_Date, 0 FROM Financial_Year"
                     " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('BHD', 'Dinar', 'BD')");
        Toolkit::Program().Globals.HomeCurrencyCode = "BHD";
    }

    static std::string code(const Side& s, const char* company, const std::string& rest) {
        return std::string(company) + s.letter + rest;
    }

    // The party's card, naming the account of the company's first branch.
    void party(const Side& s, const std::string& stored, const char* company, const char* branch, const char* name,
               bool credit, bool inactive) {
        const PartyBook::Card card{stored, company, name, credit, inactive, std::string(company) + branch + s.account};
        s.invoiceDebits ? PartyBook::AddCustomer(connectionString(), card)
                        : PartyBook::AddVendor(connectionString(), card);
    }

    // A credit invoice of one line, made and processed by the invoice library of the side.
    std::string invoice(const Side& s, const PartyBook::Document& d) {
        return s.invoiceDebits ? PartyBook::SalesInvoice(db(), connectionString(), d)
                               : PartyBook::PurchaseInvoice(db(), connectionString(), d);
    }
    // Cash received or paid, settling the document when one is named.
    std::string money(const Side& s, const PartyBook::Document& d, const PartyBook::Allocation& settled = {}) {
        return s.invoiceDebits ? PartyBook::Receipt(db(), d, settled) : PartyBook::Payment(db(), d, settled);
    }

    // The same book for customers and vendors, year 01/04/2024 to 31/03/2025: party 001 with
    // three invoices about the year's end and a settlement in April of the first; 003 (a quote in
    // its code) with one invoice settled in full in B2, one settled in full in HO and an allowance
    // of 10.00 (credit or debit memo) left open; 002
    // (inactive) with an opening balance; X001 of company XC with one invoice. The parties and
    // every document are made by their libraries; what no library makes is written by hand (below).
    void makeBook() {
        // April's documents belong to the next year, open while they are processed; the reports
        // are of the book's own year.
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date)"
                     " VALUES ('DC', 'HO', ?, ?)",
                     {kBookEnd.addDays(1), kBookEnd.addMonths(12)});
        for (const Side* s : {&kCustomers, &kVendors}) {
            const std::string first = code(*s, "DC", "001");
            const std::string third = code(*s, "DC", "'03");
            const std::string second = code(*s, "DC", "002");
            const std::string other = code(*s, "XC", "001");
            party(*s, first, "DC", "HO", "First Trading", true, false);
            party(*s, second, "DC", "HO", "Dormant", false, true);
            party(*s, third, "DC", "HO", "O'Brien Stores", false, false);
            party(*s, other, "XC", "X1", "Elsewhere", false, false);
            const std::string january = invoice(*s, {"HO", first, "First Trading", 1000, bookDay(2025, 1, 10)});
            invoice(*s, {"HO", first, "First Trading", 500, kBookLastEvening});
            invoice(*s, {"HO", first, "First Trading", 300, bookDay(2025, 4, 1)});
            money(*s, {"HO", first, "First Trading", 400, bookDay(2025, 4, 5)}, {january});
            const std::string february = invoice(*s, {"B2", third, "O'Brien Stores", 200, bookDay(2025, 2, 1)});
            money(*s, {"B2", third, "O'Brien Stores", 200, bookDay(2025, 2, 15)}, {february});
            const std::string march = invoice(*s, {"HO", third, "O'Brien Stores", 150, bookDay(2025, 3, 1)});
            money(*s, {"HO", third, "O'Brien Stores", 150, bookDay(2025, 3, 10)}, {march});
            PartyBook::Allowance(db(), connectionString(), {"HO", third, "O'Brien Stores", 10, bookDay(2025, 3, 10)},
                                 s->invoiceDebits);
            const PartyBook::Document opening{"HO", second, "Dormant", 250, kBookStart};
            s->invoiceDebits ? PartyBook::CustomerOpening(db(), opening) : PartyBook::VendorOpening(db(), opening);
            invoice(*s, {"X1", other, "Elsewhere", 700, bookDay(2025, 1, 5), "XC"});
        }
        db().execute("DELETE FROM Financial_Year WHERE Fin_Yr_Start_Date > ?", {kBookEnd});
    }

    int64_t openItemRows() { return db().scalar("SELECT COUNT(*) FROM Cust_Stat_Tbl").toInt64(); }

    std::unique_ptr<FormDriver> openCentreAsOnTheYearEnd() {
        auto f = openCentre();
        pickDate(*f, "dtpASOn", kBookEnd);
        return f;
    }
};

std::string templateName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void partyRange(const FormDriver& f, bool vendors, const std::string& from, const std::string& to) {
    f.find<QCheckBox>(vendors ? "chkAllVendors" : "chkAllCustomers").setChecked(false);
    f.find<QLineEdit>(vendors ? "txtVenNoFrom" : "txtCustNoFrom").setText(QString::fromStdString(from));
    f.find<QLineEdit>(vendors ? "txtVenNoTo" : "txtCustNoTo").setText(QString::fromStdString(to));
}

void oneParty(const FormDriver& f, bool vendors, const std::string& stored) {
    f.find<QLineEdit>(vendors ? "txtVendorNO" : "txtCustomer_No").setText(QString::fromStdString(stored));
}

struct PartyRenderCase {
    const char* name;
    int category;
    int reportIndex;
    std::function<void(FormDriver&)> filters;
    const char* file;
    std::vector<std::string> shows;
    std::vector<std::string> absent;
};

const auto kAllParties = [](FormDriver&) {};

// Figures of the book as on 31/03/2025. Party 001: 1,000.00 due 09/02/2025, 50 days late, the April
// settlement not deducted; 500.00 of the last evening not yet due; the April invoice absent.
const PartyRenderCase kPartyRenderCases[] = {
    {"aged receivables", 3, 2, kAllParties, "AgedReceivables.rpt",
     {"Aged Receivables Detail", "AS ON 31/03/2025", "C001  First Trading  (30 Days)",
      "10/01/2025 | INV1001 | 09/02/2025 | 1,000.00 | 0.00 | 1,000.00 | 1,000.00",
      "31/03/2025 | INV1002 | 30/04/2025 | 500.00 | 0.00 | 500.00 | 500.00",
      "Total of C001 | 1,500.00 | 0.00 | 1,500.00 | 500.00 | 0.00 | 1,000.00 | 0.00 | 0.00",
      "10/03/2025 | CRM1001 | 10/03/2025 | -10.00 | 0.00 | -10.00 | -10.00",
      "C002  Dormant", "Total | 1,740.00 | 0.00 | 1,740.00 | 500.00 | -10.00 | 1,000.00 | 0.00 | 250.00"},
     {"INV1003", "DCB2INV1001", "Elsewhere"}},
    {"aged receivables summary", 3, 3, kAllParties, "AgedReceivablesSummary.rpt",
     {"Aged Receivables Summary", "C001 | First Trading | 1,500.00 | 500.00 | 0.00 | 1,000.00 | 0.00 | 0.00",
      "C'03 | O'Brien Stores | -10.00 | 0.00 | -10.00", "Total | 1,740.00 | 500.00 | -10.00 | 1,000.00 | 0.00 | 250.00"},
     {"INV1001"}},
    {"aged payables", 4, 2, kAllParties, "AgedPayables.rpt",
     {"Aged Payables Detail", "10/01/2025 | PIV1001 | 09/02/2025 | 1,000.00 | 0.00 | 1,000.00 | 1,000.00",
      "Total | 1,740.00 | 0.00 | 1,740.00 | 500.00 | -10.00 | 1,000.00 | 0.00 | 250.00"},
     {"PIV1003"}},
    {"aged payables summary", 4, 3, kAllParties, "AgedPayablesSummary.rpt",
     {"Aged Payables Summary", "Total | 1,740.00 | 500.00 | -10.00 | 1,000.00 | 0.00 | 250.00"}, {}},
    {"customer statement", 3, 4, [](FormDriver& f) { oneParty(f, false, "DCC'03"); }, "CustomerStatement.rpt",
     {"Customer Statement", "C'03  O'Brien Stores", "CRM1001", "-10.00 | 0.00 | -10.00 | 21",
      "Total | -10.00 | 0.00 | -10.00"},
     {"INV1001", "First Trading"}},
    // The code typed into the ID box, as the lookup would have put it there.
    {"customer statement of a code typed", 3, 4, [](FormDriver& f) { f.type("txtCustomer_ID", "C001"); },
     "CustomerStatement.rpt", {"C001  First Trading", "Total | 1,500.00 | 0.00 | 1,500.00"}, {"O'Brien Stores"}},
    {"customer statement at the year's last evening", 3, 4, [](FormDriver& f) { oneParty(f, false, "DCC001"); },
     "CustomerStatement.rpt", {"31/03/2025 | INV1002", "Total | 1,500.00 | 0.00 | 1,500.00"}, {"INV1003"}},
    {"vendor statement", 4, 4, [](FormDriver& f) { oneParty(f, true, "DCV001"); }, "VendorStatement.rpt",
     {"Vendor Statement", "Total | 1,500.00 | 0.00 | 1,500.00"}, {"PIV1003"}},
    {"customer trial balance", 3, 1, kAllParties, "AcReceivableCustTB.rpt",
     {"Customer Trial Balance", "As On 31/03/2025", "C001 | First Trading | 1,500.00", "C'03 | O'Brien Stores | 10.00",
      "C002 | Dormant | 250.00", "Total | 1,750.00 | 10.00", "Balance | 1,740.00"},
     {"Elsewhere"}},
    {"vendor trial balance", 4, 1, kAllParties, "AcPayableVendorTB.rpt",
     {"Vendor TrialBalance", " As On 31/03/2025", "V001 | First Trading | 1,500.00", "Balance | 1,740.00"}, {}},
    {"customer ledger", 3, 5, kAllParties, "arledger.rpt",
     {"Customer Ledger", "C001  First Trading", "10/01/2025 | INV1001 | Accounts Receivable : Customer Code - | 1,000.00 | 1,000.00\nC001\n",
      "31/03/2025 | INV1002 | Accounts Receivable : Customer Code - | 500.00 | 1,500.00\nC001\n", "Closing balance of C001 | 1,500.00 | 0.00 | 1,500.00",
      "Closing balance of C002 | 250.00 | 0.00 | 250.00", "Total of the ledger | 1,740.00"},
     {"INV1003", "REC1001", "Elsewhere", "Branch B2"}},
    {"customer ledger of a range", 3, 5, [](FormDriver& f) { partyRange(f, false, "DCC001", "DCC002"); },
     "customerarledger.rpt", {"Closing balance of C001", "Closing balance of C002", "Total of the ledger | 1,750.00"},
     {"O'Brien"}},
    {"vendor ledger", 4, 5, kAllParties, "APLedger.rpt",
     {"Vendor Ledger", "10/01/2025 | PIV1001 | Accounts Payable : Vendor Code - V001 | 1,000.00 | 1,000.00", "Total of the ledger | 1,740.00"}, {}},
    {"vendor ledger of a range", 4, 5, [](FormDriver& f) { partyRange(f, true, "DCV'03", "DCV'03"); },
     "VendorAPLedger.rpt", {"Closing balance of V'03 | 160.00 | 150.00 | -10.00"}, {"First Trading"}},
    {"customer list", 3, 0, kAllParties, "CustomerList.rpt",
     {"Customer Details", "C001 | First Trading | Manama | 30 Days | 1,400.00", "C'03 | O'Brien Stores", "3 customers"},
     {"Elsewhere"}},
    {"vendor list", 4, 0, kAllParties, "vendorlist.rpt", {"Vendor Details", "3 vendors"}, {"Elsewhere"}},
    {"customer opening balances", 3, 6, kAllParties, "Customer_Oball.rpt",
     {"Customer Opening Balances", "AS On  31/03/2025", "C002  Dormant", "OB-1 | 01/04/2024 | 250.00",
      "Total | 250.00 | 0.00"},
     {}},
    {"customer opening balances of a range", 3, 6, [](FormDriver& f) { partyRange(f, false, "DCC001", "DCC001"); },
     "Customer_Ob.rpt", {"Total | 0.00 | 0.00"}, {"Dormant"}},
    {"vendor opening balances", 4, 6, kAllParties, "Vendor_oball.rpt", {"Vendor Opening Balances", "Total | 0.00 | 250.00"}, {}},
    {"vendor opening balances of a range", 4, 6, [](FormDriver& f) { partyRange(f, true, "DCV'03", "DCV002"); },
     "Vendor_ob.rpt", {"V002  Dormant", "Total | 0.00 | 250.00"}, {}},
};

TEST_P(PartyReportsTest, EachTemplateRendersTheBookFromTheJobItsProcedureSent) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    for (const PartyRenderCase& c : kPartyRenderCases) {
        SCOPED_TRACE(c.name);
        pick(*f, c.category, c.reportIndex);
        c.filters(*f);
        sent.clear();
        f->trigger("Preview");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(Text::EqualsNoCase(templateName(sent.back().reportFile), c.file)) << sent.back().reportFile;
        const std::string text = rendered(sent.back());
        for (const std::string& row : c.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        for (const std::string& row : c.absent) EXPECT_EQ(text.find(row), std::string::npos) << row << "\n" << text;
        EXPECT_EQ(cutTexts(sent.back()), std::vector<std::string>{}) << "every text whole in its box";
    }
}

// A description longer than its column wraps onto the lines below instead of being cut.
TEST_P(PartyReportsTest, TheCustomerLedgerPrintsALongDescriptionWhole) {
    makeBook();
    db().execute("UPDATE Accounts_Receivable_Ledger SET ARL_Description = 'Goods delivered against order 1001, second"
                 " part, with the balance of the fitting kits to follow next week' WHERE Document_No LIKE '%INV1001'");
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 5);
    kAllParties(*f);
    sent.clear();
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 1u);
    const std::string text = rendered(sent.back());
    for (const char* words : {"10/01/2025 | INV1001 | Goods delivered", "| 1,000.00 | 1,000.00\npart, with the balance",
                              "\nfollow next week\n"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    EXPECT_NE(text.find("Closing balance of C001 | 1,500.00 | 0.00 | 1,500.00"), std::string::npos) << text;
}

// The account-wise ledgers and the summary statement, which no report row starts.
TEST_P(PartyReportsTest, TheProceduresNoRowStartsRenderTheirTemplates) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    {
        struct Case {
            const char* procedure;
            bool allCustomers;
            const char* file;
            std::vector<std::string> shows;
        };
        const Case cases[] = {
            {"CustomerLedgerAccountwise", true, "arledgeracctwise.rpt", {"Account 11001", "Total of the ledger | 1,740.00"}},
            {"VendorLedgerAccountWise", true, "apledgeracctwise.rpt", {"Account 21001", "Total of the ledger | 1,740.00"}},
            // The whole as-on day, though the day is sent at its start: the evening's 500.00 counts.
            {"Statement", true, "StatementSummary.rpt", {"C001 | First Trading | 1,500.00 | 0.00 | 1,500.00", "Total | 1,900.00 | 160.00 | 1,740.00"}},
            {"Statement", false, "CustStatementSummary.rpt", {"C001 | First Trading | 1,500.00 | 0.00 | 1,500.00"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.procedure);
            f->find<QLineEdit>("txtStAccount").setText("11001");
            f->find<QLineEdit>("txtEAccount").setText("21001");
            f->find<QCheckBox>("chkAllCustomers").setChecked(c.allCustomers);
            oneParty(*f, false, "DCC001");
            sent.clear();
            centre(*f).job() = Reporting::ReportJob{};
            Reports::LandedReportProcedures().at(c.procedure).run(centre(*f), {});
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_TRUE(Text::EqualsNoCase(templateName(sent.back().reportFile), c.file));
            const std::string text = rendered(sent.back());
            for (const std::string& row : c.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
            EXPECT_EQ(cutTexts(sent.back()), std::vector<std::string>{}) << "every text whole in its box";
        }
    }
}

TEST_P(PartyReportsTest, TheAgedAndOpeningFormulasAreTheOnesTheTemplatesRead) {
    untickEveryHeader();
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 2);
    f->trigger("Preview");
    pick(*f, 4, 6);
    partyRange(*f, true, "DCV001", "DCV002");
    f->trigger("Preview");
    pick(*f, 3, 1);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 3u);
    const std::string key = Reports::OpenItemsRunKey("admin");
    EXPECT_EQ(sent[0].formulas, (std::map<int, std::string>{{0, "TotalValue='AS ON 31/03/2025'"},
                                                           {1, "RunKey='" + key + "'"},
                                                           {2, "ToDate=Date(2025,3,31)"},
                                                           {3, "Title ='Aged Receivables Detail'"},
                                                           {8, "CurrencyDigits=2"},
                                                           {9, "FcCurrencyDigits=2"},
                                                           {10, "HomeCurrencyCode='BHD'"}}));
    EXPECT_EQ(sent[0].windowTitle, "Aged Receivables");
    const auto& openings = sent[1].formulas;
    EXPECT_EQ(openings.at(5), "TotalValue ='AS On  31/03/2025'");
    EXPECT_EQ(openings.at(6), "VenFrom='DCV001'");
    EXPECT_EQ(openings.at(7), "VenTo='DCV002'");
    EXPECT_EQ(openings.at(8), "CompanyPrefix='DC'");
    EXPECT_EQ(openings.at(10), "CurrencyDigits='2'");
    EXPECT_EQ(openings.at(11), "BranchPrefix='HO'");
    EXPECT_EQ(openings.at(12), "Consolidated=False");
    EXPECT_EQ(openings.at(4), "CompanyPhone =''") << "the driver's header entries stay";
    EXPECT_EQ(sent[2].procedureParameters,
              (std::map<int, std::string>{{0, "1900-01-01 00:00:00.000"}, {1, "2024-04-01 00:00:00.000"},
                                          {2, "2025-03-31 23:59:59.000"}}));
    EXPECT_EQ(sent[2].formulas.at(14), "BranchPrefix='HO'");
    EXPECT_EQ(sent[2].sectionFormats.at(0), "GH3;F;X;X;X;X;X;X");
}

// The aged lists set their own header: the company and the address line with its country, until
// the print set-up takes the header off.
TEST_P(PartyReportsTest, AnAgedListNobodySetUpPrintsTheCompanyAndItsAddress) {
    db().execute("UPDATE Company_Master SET Company_Address = 'Harbour Road', Company_City = 'Manama',"
                 " Country_ID = 2 WHERE Company_Prefix = 'DC'");
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 2);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formulas.at(4), "CompanyName='Dinar Company'");
    EXPECT_EQ(sent[0].formulas.at(6), "Address='Harbour Road, Manama, United Kingdom'");
    EXPECT_NE(rendered(sent[0]).find("Harbour Road, Manama, United Kingdom\n"), std::string::npos) << rendered(sent[0]);

    untickEveryHeader();
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].formulas.count(4), 0u);
    EXPECT_EQ(rendered(sent[1]).find("Dinar Company"), std::string::npos) << rendered(sent[1]);
}

TEST_P(PartyReportsTest, MissingBoundsAreRefusedAndLeaveTheRunsRows) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 2);
    f->trigger("Preview");
    const int64_t before = openItemRows();
    ASSERT_GT(before, 0);
    struct Refusal {
        int category, reportIndex;
        std::function<void(FormDriver&)> filters;
        const char* message;
    };
    const Refusal refusals[] = {
        {3, 2, [](FormDriver& d) { partyRange(d, false, "  ", "DCC001"); }, "Select From Customer! "},
        {3, 3, [](FormDriver& d) { partyRange(d, false, "DCC001", ""); }, "Select To Customer! "},
        {4, 2, [](FormDriver& d) { partyRange(d, true, "", ""); }, "Select From Vendor! "},
        {4, 3, [](FormDriver& d) { partyRange(d, true, "DCV001", " "); }, "Select To Vendor! "},
        {3, 4, [](FormDriver& d) { oneParty(d, false, " "); }, "Select any Customer! "},
        {4, 4, [](FormDriver& d) { oneParty(d, true, ""); }, "Select any Vendor! "},
    };
    sent.clear();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        pick(*f, r.category, r.reportIndex);
        r.filters(*f);
        prompter().expectMessage(ProgramTesting::Information(r.message), Prompt::Answer::OK);
        f->trigger("Preview");
        prompter().verifyAllAnswered();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(openItemRows(), before);

    // From above To: the run's rows go, and the report prints none.
    pick(*f, 3, 2);
    partyRange(*f, false, "DCC002", "DCC001");
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(openItemRows(), 0);
    EXPECT_EQ(rendered(sent[0]).find("SIN"), std::string::npos);
}

TEST_P(PartyReportsTest, TwoUsersFillingAtOnceEachReadTheirOwnRows) {
    makeBook();
    const auto fill = [this](const std::string& key, const std::string& from, const std::string& to) {
        Reports::OpenItemsRun run;
        run.runKey = key;
        run.companyPrefix = "DC";
        run.asOn = kBookEnd;
        run.range = {from, to};
        Reports::FillOpenItems(connectionString(), run);
    };
    // On the server the two fills run at once; one SQLite file takes one writer at a time.
    if (engine() == Testing::Engine::PostgreSQL) {
        std::thread first([&] { fill("ana@desk1", "DCC001", "DCC001"); });
        std::thread second([&] { fill("ben@desk2", "DCC'03", "DCC'03"); });
        first.join();
        second.join();
    } else {
        fill("ana@desk1", "DCC001", "DCC001");
        fill("ben@desk2", "DCC'03", "DCC'03");
    }
    const auto documents = [&](const std::string& key) {
        const Db::Recordset r =
            db().query("SELECT Sdocument_No FROM Cust_Stat_Tbl WHERE Run_Key = ? ORDER BY Sdocument_No", {key});
        std::vector<std::string> out;
        for (size_t i = 0; i < r.recordCount(); ++i) out.push_back(r.at(i, "Sdocument_No").toString());
        return out;
    };
    EXPECT_EQ(documents("ana@desk1"), (std::vector<std::string>{"DCHOINV1001", "DCHOINV1002"}));
    EXPECT_EQ(documents("ben@desk2"), (std::vector<std::string>{"DCHOCRM1001"}));
    // Each user's report prints that user's rows only.
    Reporting::ReportJob job;
    job.connectionString = connectionString();
    job.reportFile = Toolkit::GetReportFile("AgedReceivables.rpt");
    job.setDate(2, "ToDate", kBookEnd);
    job.setText(1, "RunKey", "ben@desk2");
    const std::string bens = rendered(job);
    EXPECT_NE(bens.find("CRM1001"), std::string::npos) << bens;
    EXPECT_EQ(bens.find("INV1001"), std::string::npos) << bens;
    fill("ana@desk1", "DCC002", "DCC002");
    const std::string openingInvoice =
        db().scalar("SELECT OB_Inv_No FROM Customer_OB WHERE Customer_Code = 'DCC002'").toString();
    EXPECT_EQ(documents("ana@desk1"), (std::vector<std::string>{openingInvoice}));
    EXPECT_EQ(documents("ben@desk2"), (std::vector<std::string>{"DCHOCRM1001"})) << "another run's rows stay";
}

TEST_P(PartyReportsTest, AFailedFillShowsItsTextAndKeepsTheRunsEarlierRows) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 2);
    f->trigger("Preview");
    const int64_t before = openItemRows();
    // The payment terms the fill reads are put back at the end: the books' checks read them too.
    db().execute("ALTER TABLE Payment_Terms RENAME TO Payment_Terms_Away");
    pick(*f, 3, 3);
    prompter().expectMessageText(engine() == Testing::Engine::SQLite ? "no such table: Payment_Terms"
                                                                     : "relation \"payment_terms\" does not exist",
                                 Prompt::Answer::OK);
    f->trigger("Preview");
    prompter().verifyAllAnswered();
    EXPECT_EQ(sent.size(), 1u) << "no preview of the failed run";
    EXPECT_EQ(openItemRows(), before);
    db().execute("ALTER TABLE Payment_Terms_Away RENAME TO Payment_Terms");
}

// Lines before the year's start come as one brought-forward line; with the lines after it they
// make the closing balance, which the trial balance shows too.
TEST_P(PartyReportsTest, TheLedgerBringsForwardWhatCameBeforeTheYearAndClosesAtTheTrialBalance) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    pick(*f, 3, 5);
    centre(*f).YearStartDate = bookDay(2025, 2, 1);
    f->trigger("Preview");
    pick(*f, 3, 1);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].procedureParameters.at(1), "2025-02-01 00:00:00.000");
    const std::string ledger = rendered(sent[0]);
    for (const char* row : {"01/02/2025 | Balance brought forward | 1,000.00", "31/03/2025 | INV1002 | Accounts Receivable : Customer Code - | 500.00 | 1,500.00\nC001\n",
                            "Closing balance of C001 | 500.00 | 0.00 | 1,500.00"})
        EXPECT_NE(ledger.find(row), std::string::npos) << row << "\n" << ledger;
    EXPECT_NE(rendered(sent[1]).find("C001 | First Trading | 1,500.00"), std::string::npos);
}

// The April receipt and payment, settled by their libraries on their day, count in an aged run
// from that day on and not before.
TEST_P(PartyReportsTest, TheAprilSettlementCountsFromItsOwnDay) {
    makeBook();
    for (const Side* s : {&kCustomers, &kVendors}) {
        SCOPED_TRACE(s->party);
        const std::string first = code(*s, "DC", "001");
        for (const auto& [day, paid] : {std::pair{bookDay(2025, 4, 4), 0.0}, std::pair{bookDay(2025, 4, 5), 400.0}}) {
            Reports::OpenItemsRun run;
            run.vendors = !s->invoiceDebits;
            run.runKey = "ana@desk1";
            run.companyPrefix = "DC";
            run.asOn = day;
            run.party = first;
            Reports::FillOpenItems(connectionString(), run);
            const Db::Recordset row = db().query(
                "SELECT Paid_Amount, Balance FROM Cust_Stat_Tbl WHERE Run_Key = 'ana@desk1' AND Sdocument_No = ?",
                {std::string("DCHO") + (s->invoiceDebits ? "INV" : "PIV") + "1001"});
            ASSERT_EQ(row.recordCount(), 1u);
            EXPECT_DOUBLE_EQ(row["Paid_Amount"].toDouble(), paid);
            EXPECT_DOUBLE_EQ(row["Balance"].toDouble(), 1000 - paid);
        }
    }
}

// Money that flows the other way settles the allowance of party 003: a refund paid to the customer
// against its credit memo, a vendor's refund received against its debit memo. The party's statement
// then lists nothing open, as its card reads nothing.
TEST_P(PartyReportsTest, ARefundOfTheAllowanceLeavesTheStatementEmpty) {
    makeBook();
    for (const Side* s : {&kCustomers, &kVendors}) {
        SCOPED_TRACE(s->party);
        const bool customer = s->invoiceDebits;
        const std::string third = code(*s, "DC", "'03");
        const PartyBook::Document refund{"HO", third, "O'Brien Stores", 10, bookDay(2025, 3, 20)};
        const PartyBook::Allocation memo{
            .parts = {{customer ? "DCHOCRM1001" : "DCHODRM1001", customer ? "Credit Memo" : "Debit Memo", 10}}};
        customer ? PartyBook::Payment(db(), refund, memo, "Customer") : PartyBook::Receipt(db(), refund, memo, "Vendor");
        Reports::OpenItemsRun run;
        run.vendors = !customer;
        run.runKey = "ana@desk1";
        run.companyPrefix = "DC";
        run.asOn = kBookEnd;
        run.party = third;
        Reports::FillOpenItems(connectionString(), run);
        EXPECT_EQ(openItemRows(), 0);
    }
}

// The trial balance's figure against the general ledger: what the receivable (payable) accounts
// the parties name carry in every branch of the company, their openings and their lines up to the
// end of the as-on day.
TEST_P(PartyReportsTest, EachTrialBalanceEqualsTheLedgerBalanceOfTheAccountsItsPartiesName) {
    makeBook();
    const auto f = openCentreAsOnTheYearEnd();
    for (const Side* s : {&kCustomers, &kVendors}) {
        SCOPED_TRACE(s->party);
        const std::string named = "SELECT b.Company_Prefix || b.Branch_Prefix || SUBSTR(m." +
                                  std::string(s->controlColumn) + ", 5) FROM " + s->party +
                                  "_Master m JOIN Branch_Master b ON b.Company_Prefix = m.Company_Prefix WHERE "
                                  "m.Company_Prefix = 'DC'";
        const double debitLessCredit =
            db().scalar("SELECT SUM(Opening_Balance) FROM Chart_Of_Accounts WHERE Account_No IN (" + named + ")")
                .toDouble() +
            db().scalar("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE GL_Date <= ? AND "
                        "Account_No IN (" + named + ")",
                        {Text::DateTime::fromDateTime(2025, 3, 31, 23, 59, 59)})
                .toDouble();
        const double ledger = s->invoiceDebits ? debitLessCredit : -debitLessCredit;
        EXPECT_NEAR(ledger, 1740, 0.005);
        pick(*f, s->invoiceDebits ? 3 : 4, 1);
        sent.clear();
        f->trigger("Preview");
        ASSERT_EQ(sent.size(), 1u);
        const std::string text = rendered(sent.back());
        const std::string balance = "Balance | " + Text::Format(ledger, "#,##0.00");
        EXPECT_NE(text.find(balance), std::string::npos) << balance << "\n" << text;
    }
}

// The engine's own run without the templates: each report says the file is missing, once, in its
// own way (a message, an error record for the ledgers), and previews nothing. The aged report's
// fill stands whole.
TEST_P(PartyReportsTest, AMissingTemplateGivesTheCentresMessageAndNothingElse) {
    makeBook();
    Toolkit::Program().Globals.ReportPath = (Toolkit::ProgramFolder() / "no-standard-reports").string() + "/";
    FormDriver f("frmGeneralReports");
    pickDate(f, "dtpASOn", kBookEnd);
    struct Case {
        int category, reportIndex;
        std::function<void(FormDriver&)> filters;
        const char* file;
        const char* errorRecord;  // empty: the report keeps no record
        int64_t openItems;        // the run's rows the fill left; -1: no fill
    };
    const Case cases[] = {
        {3, 2, kAllParties, "AgedReceivables.rpt", "", 4},
        {4, 4, [](FormDriver& d) { oneParty(d, true, "DCV001"); }, "VendorStatement.rpt", "", 2},
        {3, 6, kAllParties, "Customer_Oball.rpt", "", -1},
        {3, 5, kAllParties, "arledger.rpt", "AMB.GeneralReports\tCustomerLedger", -1},
        {4, 1, kAllParties, "AcPayableVendorTB.rpt", "AMB.GeneralReports\tVendorLedger", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t logged = errorLog().size();
        pick(f, c.category, c.reportIndex);
        c.filters(f);
        prompter().expectMessage(ProgramTesting::Information("The report template \"" +
                                                             Toolkit::Program().Globals.ReportPath + c.file +
                                                             "\" was not found."),
                                 Prompt::Answer::OK);
        f.trigger("Preview");
        prompter().verifyAllAnswered();
        const std::string added = errorLog().substr(logged);
        if (*c.errorRecord == '\0')
            EXPECT_TRUE(added.empty()) << added;
        else
            EXPECT_NE(added.find(c.errorRecord), std::string::npos) << added;
        if (c.openItems >= 0) {
            EXPECT_EQ(openItemRows(), c.openItems);
        }
    }
}

AMB_DATABASE_TEST_SUITE(PartyReportsTest);

}  // namespace
