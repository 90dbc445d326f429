// The item and inventory reports of the report centre, on both engines: the job each procedure
// sends, the item checks before a card, and each template rendered on the trading book.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <functional>

#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Main/Reports/ReportDates.h"
#include "Main/Reports/tests/ReportCentreFixture.h"
#include "Main/Reports/tests/TradingBook.h"
#include "Platform/Reporting/TemplateReader.h"
#include "Platform/Reporting/TextFit.h"

namespace InventoryReportsTesting {
namespace {

using namespace ReportCentreSteps;
using Reports::frmGeneralReports;
using Testing::FormDriver;
using Formulas = std::map<int, std::string>;

// Checks the item and inventory reports in two stages: first the job a procedure sends (template,
// title, numbered formula slots, hidden sections), then the text that job renders from the trading
// book. Most tests open the centre, pick a report by category and index, set its filters and
// trigger Preview, after which the job is found in the sent list. Reports that no row offers are
// run by procedure name instead. Tables of cases feed the two broad tests, and the later ones
// cover item checks, row order, company separation, reversed periods and missing templates.
Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

class InventoryReportsTest : public BalancedCentreTest {
protected:
    InventoryReportsTest() : BalancedCentreTest(day(2025, 1, 1), day(2025, 12, 31)) {}

    // The base class sets up first because the steps after it use its database and globals. One
    // quantity digit is why stock prints as 17.0, and the fiscal year from 1 April 2024 to 31
    // March 2025 is the period that the item opening balances send in place of the chosen one.
    void SetUpCase() override {
        BalancedCentreTest::SetUpCase();
        auto& g = Toolkit::Program().Globals;
        g.QtyDigits = 1;
        g.AmountDigits = 2;
        g.FiscalStartingDate(day(2024, 4, 1));
        g.FiscalEndDate(day(2025, 3, 31));
        TradingBook::Make(db());
        ProgramTesting::WorkUnderBooksSetup();
    }

    // Picks the report before filling the filters, since picking can clear them, and empties the
    // sent list so that exactly one job counts as success. The result refers into that list: the
    // next preview invalidates it, so callers finish with one job before they ask for another.
    const Reporting::ReportJob& preview(FormDriver& f, int category, int reportIndex,
                                        const std::function<void(FormDriver&)>& filters) {
        pick(f, category, reportIndex);
        filters(f);
        sent.clear();
        f.trigger("Preview");
        EXPECT_EQ(sent.size(), 1u);
        // Stands in when nothing was sent, so that the caller's checks fail with a message and
        // nothing reads the back of an empty list.
        static const Reporting::ReportJob none;
        return sent.empty() ? none : sent.back();
    }

    // A procedure that no row offers, run as the centre runs one; nothing when it sent no job.
    std::optional<Reporting::ReportJob> runUnlisted(FormDriver& f, const char* procedure) {
        // Starts from an empty job, so slots filled by an earlier report can't show up in this
        // one.
        centre(f).job() = {};
        sent.clear();
        Reports::LandedReportProcedures().at(procedure).run(centre(f), {});
        if (sent.empty()) return std::nullopt;
        // Returned as a copy, unlike preview()'s reference, so a test can keep one job while it
        // runs the next procedure.
        return sent.back();
    }
};

// Drops the report folder, which depends on the installation, and leaves the template's name to
// compare.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// What the lookup leaves: the full code in the hidden box, the number in the visible one.
void chooseItem(const FormDriver& f, const std::string& code) {
    f.find<QLineEdit>("txtItemID").setText(QString::fromStdString(code));
    // Cuts off the two-letter company prefix: "DCIT1" goes in as "IT1".
    f.find<QLineEdit>("txtItemNo").setText(QString::fromStdString(code.substr(2)));
}

// The names run the other way round from the item boxes: here the _No box takes the full code and
// the _ID box the code without its company prefix.
void chooseCustomer(const FormDriver& f, const std::string& code) {
    f.find<QLineEdit>("txtCustomer_No").setText(QString::fromStdString(code));
    f.find<QLineEdit>("txtCustomer_ID").setText(QString::fromStdString(code.substr(2)));
}

// A plain substring search, so a case can name just the cells it cares about, anywhere in the
// text.
bool shows(const std::string& text, const std::string& row) { return text.find(row) != std::string::npos; }

// ------------------------------------------------------------------------------------- jobs

const Formulas kDriverHead = {{1, "CompanyName =''"}, {2, "BranchName =''"}, {3, "Address =''"}, {4, "CompanyPhone =''"}};
// Captions print the day first: 05/01/2025 is 5 January, the same day that D1 gives as year,
// month, day.
const char* const kCaption = "TotalValue ='From  05/01/2025  To  28/02/2025'";
const char* const kD1 = "D1=Date(2025,1,5)";
const char* const kD2 = "D2=Date(2025,2,28)";
// Hides the header and footer of group 3: F in the second field switches the section off and each
// X leaves a setting as the template has it. The render cases for the two detail reports check the
// effect, as "Branch HO" must not appear there.
const std::map<int, std::string> kBranchGroup3 = {{0, "GH3;F;X;X;X;X;X;X"}, {1, "GF3;F;X;X;X;X;X;X"}};

// One expected job. The category and index pick the report, and the name only labels a failure.
struct JobCase {
    const char* name;
    int category;
    int reportIndex;
    const char* file;
    const char* title;
    bool driver;    // started by the template driver: its title and empty header in slots 0 to 4
    Formulas own;   // the rest; a self-initialised report's title in slot 0
    std::map<int, std::string> sections;
};

std::vector<JobCase> jobCases(const std::string& today) {
    // Reports without a period carry today's date in TotalValue, so the caller passes it in
    // already formatted. Those with a period carry kCaption there, and the opening balances carry
    // the fiscal start.
    const std::string printed = "TotalValue ='" + today + "'";
    // Slot numbers and the spelling of formula names differ from report to report (qtydigits here,
    // QtyDigits there) and are compared exactly. AmtDig is 3 while the currency and price digits
    // are 2, so a slot filled from the wrong setting shows up.
    return {
        {"item details", 7, 0, "ItemDetails.rpt", "Item Details", true,
         {{5, printed}, {6, "qtydigits=1"}, {7, "currencydigits=2"}, {8, "CompanyPrefix='DC'"}, {11, "AmtDig=3"},
          {14, "Consolidated=False"}, {15, "BranchPrefix='HO'"}},
         {}},
        {"items on sale", 7, 1, "Itemsubjecttosales.rpt", "Items Subject To Sales", false,
         {{0, "Title ='Items Subject To Sales'"}, {2, printed}, {4, "qtydigits=1"}, {5, "CurrencyDigits=2"},
          {8, "CompanyPrefix='DC'"}, {9, "AmtDig=3"}},
         {}},
        {"reorder", 7, 2, "ReOrderLevel.rpt", "Items ReOrder Details", false,
         {{0, "Title ='Items ReOrder Details'"}, {2, printed}, {4, "qtydigits=1"}, {5, "currencydigits=2"},
          {8, "CompanyPrefix='DC'"}},
         {}},
        {"physical list", 7, 3, "PhysicalList.rpt", "Physical Inventory List", true,
         {{5, printed}, {6, "qtydigits=1"}, {7, "currencydigits=2"}, {8, "CompanyPrefix='DC'"}, {11, "PriceDig=2"},
          {12, "AmtDig=3"}},
         {}},
        {"inventory card", 7, 4, "stockmovementfifo.rpt", "Inventory Card", false,
         {{0, "Title ='Inventory Card'"}, {2, kCaption}, {4, kD1}, {5, kD2}, {6, "ID='DCIT1'"}, {9, "QtyDigits=1"},
          {10, "PriceDig=2"}, {11, "AmtDig=3"}},
         {}},
        {"item opening balances", 7, 5, "itemopeningbalances.rpt", "Item Opening Balances", false,
         {{0, "Title ='Item Opening Balances'"}, {2, "TotalValue ='AS On  01/04/2024'"}, {4, "D1=Date(2024,4,1)"},
          {5, "D2=Date(2025,3,31)"}, {6, "ID='DCIT1'"}, {9, "QtyDigits=1"}, {10, "PriceDig=2"}, {11, "AmtDig=3"},
          {14, "CompanyPrefix ='DC'"}},
         {}},
        {"monthly consumption", 7, 6, "monthlyconsumption.rpt", "Monthly Consumption", true,
         {{5, kCaption}, {6, kD1}, {7, kD2}, {10, "QtyDigits=1"}, {11, "PriceDig=2"}, {12, "AmtDig=3"},
          {13, "CompanyPrefix='DC'"}, {14, "currencydigits=2"}},
         {}},
        {"item-wise sales details", 5, 5, "Productwisesalesdetails.rpt", "Item Wise Sales details", true,
         {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "QtyDigits=1"}, {10, "BRPrefix='HO'"},
          {11, "PriceDig=2"}, {12, "AmtDig=3"}},
         kBranchGroup3},
        {"item-wise sales summary", 5, 6, "ProductwisesalesSummary.rpt", "Item Wise Sales Summary", true,
         {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "QtyDigits=1"}, {10, "CompanyPrefix='DC'"},
          {11, "BRPrefix='HO'"}, {12, "PriceDig=2"}, {13, "AmtDig=3"}, {14, "username='admin'"}},
         {}},
        {"item-wise purchase details", 6, 5, "productwisepurchases.rpt", "Item Wise Purchase details", true,
         {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "QtyDigits=1"}, {10, "BRPrefix='HO'"}},
         kBranchGroup3},
        {"item-wise purchase summary", 6, 6, "prodwisepurchsummary.rpt", "Item Wise Purchase Summary", true,
         {{5, kCaption}, {6, kD1}, {7, kD2}, {8, "CurrencyDigits=2"}, {9, "QtyDigits=1"}, {10, "BRPrefix='HO'"}},
         {}},
    };
}

TEST_P(InventoryReportsTest, EachReportSendsItsTemplateTitleAndSlotsWithTheHeaderOff) {
    Toolkit::Program().Globals.AmountDigits = 3;  // read once, as the centre opens
    untickEveryHeader();
    const auto f = openCentre();
    centre(*f).HeaderBranchPrefix = "HO";
    for (const JobCase& c : jobCases(Reports::DateCaption(Text::DateTime::now()))) {
        SCOPED_TRACE(c.name);
        // Each report gets the same period and item, whether it uses them or not. The item reaches
        // only the card and the opening balances, in slot 6.
        const Reporting::ReportJob& job = preview(*f, c.category, c.reportIndex, [](FormDriver& d) {
            period(d, day(2025, 1, 5), day(2025, 2, 28));
            chooseItem(d, TradingBook::kItemA);
        });
        EXPECT_EQ(fileName(job.reportFile), c.file);
        EXPECT_EQ(job.windowTitle, c.title);
        Formulas expected = c.own;
        if (c.driver) {
            // A driver case lists its own slots from 5 up, so adding the head in 1 to 4 and the
            // title in 0 overwrites nothing. "Item details", for one, ends up with slots 0 to 8,
            // 11, 14 and 15.
            expected.insert(kDriverHead.begin(), kDriverHead.end());
            expected[0] = std::string("Title ='") + c.title + "'";
        }
        // Compares the whole map: a slot too many fails as surely as one missing or wrong.
        EXPECT_EQ(job.formulas, expected);
        EXPECT_EQ(job.sectionFormats, c.sections);
        EXPECT_EQ(job.connectionString, connectionString());
        EXPECT_TRUE(job.maximised);
    }
}

TEST_P(InventoryReportsTest, UnofferedReportsSendTheirJobsAndTheHeaderOnlyWhenAskedFor) {
    const auto f = openCentre();
    // Neither procedure has a row of its own, so the inventory card is picked to give them a form
    // with its filters in place.
    pick(*f, 7, 4);
    period(*f, day(2025, 1, 5), day(2025, 2, 28));
    // The blanks around the code are deliberate: the job must carry ItemFrom='DCIT1' without them.
    f->find<QLineEdit>("txtFromItemID").setText(" DCIT1 ");
    f->find<QLineEdit>("txtToItemID").setText("DCIT2");
    chooseCustomer(*f, TradingBook::kCustomer1);
    frmGeneralReports& form = centre(*f);
    // The header texts are filled in while the print flag is still off, so the first two jobs must
    // leave them out even though they are there to print.
    form.HeaderBranchName = "Head Office";
    form.HeaderAddress = "Road 1";
    form.HeaderPhone = "Phone : 1";
    form.HeaderFax = " - Fax : 2";

    const auto itemWise = runUnlisted(*f, "ItemWiseInventoryCard");
    ASSERT_TRUE(itemWise);
    EXPECT_EQ(fileName(itemWise->reportFile), "stockmovementitemwise.rpt");
    EXPECT_EQ(itemWise->windowTitle, "Item Wise Inventory Card");
    EXPECT_EQ(itemWise->formulas, (Formulas{{0, "Title ='Item Wise Inventory Card'"}, {2, kCaption}, {4, kD1}, {5, kD2},
                                            {6, "ItemFrom='DCIT1'"}, {7, "ItemTo='DCIT2'"}, {14, "Consolidated=False"},
                                            {15, "BranchPrefix='HO'"}}));

    const auto returned = runUnlisted(*f, "GoodsReturned");
    ASSERT_TRUE(returned);
    EXPECT_EQ(fileName(returned->reportFile), "goodsreturn.rpt");
    // The window title and the printed title differ by design of the job: "Goods Return" on the
    // window, 'Goods Returned' in slot 0.
    EXPECT_EQ(returned->windowTitle, "Goods Return");
    EXPECT_EQ(returned->formulas, (Formulas{{0, "title='Goods Returned'"}, {5, "custfrom='C1'"}}));

    // With the header flag every self-initialised report sends the header in its own slots.
    form.PrintHeaderFlag = true;
    // Phone and fax share slot 4, joined as they stand; the separator is part of the fax text.
    const auto withCustomers = runUnlisted(*f, "GoodswithCustomers");
    ASSERT_TRUE(withCustomers);
    EXPECT_EQ(withCustomers->windowTitle, "Goods With Customers");
    EXPECT_EQ(withCustomers->formulas,
              (Formulas{{0, "Title='Goods With Customers'"}, {1, "CompanyName='Dinar Company'"},
                        {2, "BranchName='Head Office'"}, {3, "Address='Road 1'"},
                        {4, "CompanyPhone='Phone : 1 - Fax : 2'"}, {5, "custfrom='C1'"}}));
    const auto card = runUnlisted(*f, "ItemWiseInventoryCard");
    ASSERT_TRUE(card);
    // In this report slot 2 already holds the period caption, so the branch name goes to slot 3.
    // Slot 7 must still hold the end of the item range and slot 8 stay empty, which shows that the
    // header overwrites no filter.
    EXPECT_EQ(card->formulas.at(1), "CompanyName ='Dinar Company'");
    EXPECT_EQ(card->formulas.at(3), "BranchName='Head Office'");
    EXPECT_EQ(card->formulas.at(7), "ItemTo='DCIT2'");
    EXPECT_EQ(card->formulas.count(8), 0u);
}

TEST_P(InventoryReportsTest, TheCardTemplateFollowsTheCostingTypeAsWritten) {
    const auto f = openCentre();
    // Only the exact strings FIFO and LIFO choose the batch card. Any other value here, the empty
    // one and lower-case "fifo" included, falls to the average-cost card.
    for (const auto& [costing, file] : {std::pair{"FIFO", "stockmovementfifo.rpt"}, {"LIFO", "stockmovementfifo.rpt"},
                                        {"AVEG", "stockmovementavgcost.rpt"}, {"", "stockmovementavgcost.rpt"},
                                        {"fifo", "stockmovementavgcost.rpt"}}) {
        SCOPED_TRACE(costing);
        // Changed while the form stays open, so the test also shows that the costing type is read
        // afresh for each preview.
        db().execute("UPDATE Item_Master SET Costing_Type = ? WHERE Item_Code = 'DCIT1'", {std::string(costing)});
        const auto& job = preview(*f, 7, 4, [](FormDriver& d) { chooseItem(d, TradingBook::kItemA); });
        EXPECT_EQ(fileName(job.reportFile), file);
    }
}

TEST_P(InventoryReportsTest, AMissingOrUnknownItemIsRefusedWithItsMessageAndNoReport) {
    const auto f = openCentre();
    // The from value goes into both the single item box and the start of the range, so one struct
    // serves both procedures; the inventory card ignores the to value.
    struct Refusal {
        const char* procedure;
        const char* from;
        const char* to;
        const char* message;
    };
    // Each row has one thing wrong, so the message tells which check refused it. DCIT9 isn't in
    // the book, a lone blank counts as no item, and the blank that ends "Select the Items "
    // belongs to the message.
    const Refusal refusals[] = {
        {"InventoryCard", "", "", "Select Item ID"},
        {"InventoryCard", "DCIT9", "", "Invalid Item ID"},
        {"ItemWiseInventoryCard", "DCIT1", " ", "Select the Items "},
        {"ItemWiseInventoryCard", "DCIT9", "DCIT1", "Invalid From Item ID"},
        {"ItemWiseInventoryCard", "DCIT1", "DCIT9", "Invalid To Item ID"},
    };
    pick(*f, 7, 4);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        f->find<QLineEdit>("txtItemID").setText(r.from);
        f->find<QLineEdit>("txtFromItemID").setText(r.from);
        f->find<QLineEdit>("txtToItemID").setText(r.to);
        prompter().expectMessage(ProgramTesting::Information(r.message), Prompt::Answer::OK);
        // An empty result means that no job was sent: the refusal comes before the report is
        // started.
        EXPECT_FALSE(runUnlisted(*f, r.procedure));
        prompter().verifyAllAnswered();
    }
    // A number typed into the visible box without the lookup chooses that item of the company, over
    // one the lookup chose before.
    f->find<QLineEdit>("txtItemID").setText("DCIT2");
    // DCIT2 in the hidden box is a valid item and would print a card, so the refusal proves that
    // the typed number replaced it.
    f->type("txtItemNo", "IT9");
    prompter().expectMessage(ProgramTesting::Information("Invalid Item ID"), Prompt::Answer::OK);
    EXPECT_FALSE(runUnlisted(*f, "InventoryCard"));
    prompter().verifyAllAnswered();
    // The typed number gets the company prefix in front: IT1 becomes DCIT1 in the job.
    f->type("txtItemNo", "IT1");
    const auto card = runUnlisted(*f, "InventoryCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->formulas.at(6), "ID='DCIT1'");
}

// ------------------------------------------------------------------------------ the book

struct RenderCase {
    const char* name;
    int category;
    int reportIndex;
    Text::DateTime from;
    Text::DateTime to;
    // Runs after the period is set, and fills in whatever else the report needs.
    std::function<void(FormDriver&)> filters;
    // Pieces of rendered rows that must appear, with cells joined by " | ".
    std::vector<std::string> shows;
    // Pieces that must not appear, such as another item's name or a date outside the period.
    std::vector<std::string> never;
};

const auto kNoFilter = [](FormDriver&) {};

// The expected rows all come from one book, so reports can be checked against each other. Nut, for
// example, has 9.0 going out in January on the card and in the consumption, but 6.0 in the
// item-wise sales, which leave out the goods that are with customers.
std::vector<RenderCase> renderCases() {
    const Text::DateTime jan1 = day(2025, 1, 1);
    const Text::DateTime jan31 = day(2025, 1, 31);
    // Makes a filter for a given item, so that a case can name the item in its own row.
    const auto item = [](const char* code) { return [code](FormDriver& f) { chooseItem(f, code); }; };
    // The cards show batch costing. Bolt opens with 20 at 2.00 = 40.00, takes in 6 at 3.00 = 18.00
    // and gives out 11 from the old batch at 2.00 = 22.00, which leaves 15 worth 36.00. Nut opens
    // with 10 at 25.00 and takes in 5 at 20.00; after 9 go out at 25.00, 1 x 25.00 + 5 x 20.00 =
    // 125.00 remains.
    return {
        {"item details", 7, 0, jan1, jan31, kNoFilter,
         {"Item Details", "IT1  Bolt | 17.0", "Piece | 1.0 | 5.00 | 5.00", "IT2  Nut | 6.0", "IT3  Fitting", "3 units"},
         {}},
        {"items on sale", 7, 1, jan1, jan31, kNoFilter, {"Box | 1.0 | 30.00 | 30.00", "3 units"}, {}},
        {"reorder", 7, 2, jan1, jan31, kNoFilter, {"IT1 | Bolt | 20.0 | 17.0 | 10.0 | 2.0", "1 items to reorder"}, {"Nut"}},
        {"physical list", 7, 3, jan1, jan31, kNoFilter, {"IT1 | Bolt | 17.0", "IT2 | Nut | 6.0", "2 items"}, {"Fitting"}},
        {"card of A", 7, 4, jan1, jan31, item(TradingBook::kItemA),
         {"From  01/01/2025  To  31/01/2025", "04/01/2025 | 1001 | IN | 6.0 | 3.00 | 18.00 | 0.0 | 0.00 | 0.00 | 26.0 | 58.00",
          "05/01/2025 | 1001 | OUT | 0.0 | 0.00 | 0.00 | 10.0 | 2.00 | 20.00 | 16.0 | 38.00",
          "07/01/2025 | 1003 | OUT | 0.0 | 0.00 | 0.00 | 1.0 | 2.00 | 2.00 | 15.0 | 36.00", "Opening | 20.0 | 40.00",
          "In | 6.0 | 18.00", "Out | 11.0 | 22.00", "Closing | 15.0 | 36.00"},
         {"Nut", "01/02/2025 |", "01/04/2024 |"}},
        {"card of B", 7, 4, jan1, jan31, item(TradingBook::kItemB),
         {"Opening | 10.0 | 250.00", "In | 5.0 | 100.00", "Out | 9.0 | 225.00", "Closing | 6.0 | 125.00"}, {"Bolt"}},
        {"opening balances", 7, 5, jan1, jan31, kNoFilter,
         {"AS On  01/04/2024", "HO | IT1 | Bolt | Store | 20.0 | 2.00 | 40.00", "HO | IT2 | Nut | Store | 10.0 | 25.00 | 250.00",
          "Total | 290.00"},
         {}},
        {"consumption", 7, 6, jan1, day(2025, 2, 28), kNoFilter,
         {"IT1  Bolt", "January 2025 | 11.0 | 22.00", "February 2025 | 1.0 | 2.00", "Total of IT1 | 12.0 | 24.00",
          "IT2  Nut", "January 2025 | 9.0 | 225.00", "February 2025 | 0.0 | 0.00", "Total of IT2 | 9.0 | 225.00"},
         {}},
        {"item-wise sales", 5, 5, jan1, jan31, kNoFilter,
         {"IT1  Bolt", "Total of IT1 | 11.0 | 55.00", "IT2  Nut", "Total of IT2 | 6.0 | 160.00", "Total | 17.0 | 215.00"},
         {"08/01/2025 |", "09/01/2025 |", "/02/2025 |", "Branch HO"}},
        {"item-wise sales summary", 5, 6, jan1, jan31, kNoFilter,
         {"IT1 | Bolt | 11.0 | 55.00", "IT2 | Nut | 6.0 | 160.00", "Total | 17.0 | 215.00"}, {}},
        {"item-wise purchases", 6, 5, jan1, jan31, kNoFilter,
         {"Total of IT1 | 6.0 | 18.00", "Total of IT2 | 5.0 | 100.00", "Total | 11.0 | 118.00"}, {"Branch HO"}},
        {"item-wise purchase summary", 6, 6, jan1, jan31, kNoFilter,
         {"IT1 | Bolt | 6.0 | 18.00", "IT2 | Nut | 5.0 | 100.00", "Total | 11.0 | 118.00"}, {}},
    };
}

TEST_P(InventoryReportsTest, EachTemplateRendersTheBookFromTheJobItsProcedureSent) {
    const auto f = openCentre();
    for (const RenderCase& c : renderCases()) {
        SCOPED_TRACE(c.name);
        // The filters run inside the call, so holding the case by reference is enough.
        const Reporting::ReportJob& job = preview(*f, c.category, c.reportIndex, [&c](FormDriver& d) {
            period(d, c.from, c.to);
            c.filters(d);
        });
        const std::string text = rendered(job);
        // A failure prints the missing row and the whole rendered text, as the row alone would not
        // show what came out instead.
        for (const std::string& row : c.shows) EXPECT_TRUE(shows(text, row)) << row << "\n" << text;
        for (const std::string& row : c.never) EXPECT_FALSE(shows(text, row)) << row << "\n" << text;
    }
}

// A memo of 20 December entered after January's documents, and a miscellaneous item that holds stock.
TEST_P(InventoryReportsTest, TheCardReadsItsRowsInDateOrderAndTheCountSheetListsMiscellaneousItems) {
    {
        // The block commits and ends the transaction before the centre opens, so the reports read
        // finished data.
        Db::Transaction late(db());
        AMBInventory::ReduceStock sale;
        sale.AdoConnectionObject = &db();
        sale.ItemCode = TradingBook::kItemA;
        sale.BranchPrefix = "HO";
        // Has to come before the movement row is filled in, because it works out SellingValue, the
        // cost of the unit taken from stock.
        ASSERT_TRUE(sale.ReduceStockInHand(1)) << sale.ErrDesc();
        AMBInventory::StockMovement row;
        row.AdoConnectionObject = &db();
        row.CompanyPrefix = "DC";
        row.BranchPrefix = "HO";
        row.DocumentPrefix = "STM";
        row.ItemCode = TradingBook::kItemA;
        row.ItemName = "Bolt";
        row.UnitQty = 1;
        row.DocumentNo = "DCHOCHM1009";
        // Entered last but dated before January's documents: a card that went by order of entry
        // would put it in the wrong place.
        row.DocumentDate = day(2024, 12, 20);
        row.DocumentType = "OUT";
        row.OutQty = 1;
        // With a quantity of 1 the amount and the unit price are the same figure, so SellingValue
        // serves for both.
        row.OutAmount = sale.SellingValue;
        row.OutPrice = sale.SellingValue;
        ASSERT_TRUE(row.Movement()) << row.ErrDesc();
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, Stock_In_Hand,"
                     " Stock_Amount, ReOrder_Level) VALUES ('DCIT9', 'DC', 'Gasket', 3, 'FIFO', 0, 0, 5)");
        late.commit();
    }
    const auto f = openCentre();
    // Runs a new preview at each call and returns its text, so the two results can be compared
    // after the costing type has changed.
    const auto card = [&] {
        return rendered(preview(*f, 7, 4, [](FormDriver& d) {
            period(d, day(2025, 1, 1), day(2025, 1, 31));
            chooseItem(d, TradingBook::kItemA);
        }));
    };
    const std::string batches = card();
    // The December unit, cost 2.00, lowers the opening from 20.0 and 40.00 to 19.0 and 38.00, and
    // each January balance with it: 26.0 and 58.00 become 25.0 and 56.00, and the closing becomes
    // 14.0 and 34.00.
    for (const char* row : {"04/01/2025 | 1001 | IN | 6.0 | 3.00 | 18.00 | 0.0 | 0.00 | 0.00 | 25.0 | 56.00",
                            "07/01/2025 | 1003 | OUT | 0.0 | 0.00 | 0.00 | 1.0 | 2.00 | 2.00 | 14.0 | 34.00",
                            "Opening | 19.0 | 38.00", "In | 6.0 | 18.00", "Out | 11.0 | 22.00", "Closing | 14.0 | 34.00"})
        EXPECT_TRUE(shows(batches, row)) << row << "\n" << batches;
    // The December memo counts in the opening but lies before the period, so it gets no line of
    // its own.
    EXPECT_FALSE(shows(batches, "20/12/2024 |")) << batches;
    // The average-cost card reads the same rows in the same order (the costing shown for it, then
    // given back: the item's rows were costed by its batches).
    db().execute("UPDATE Item_Master SET Costing_Type = 'AVEG' WHERE Item_Code = ?", {std::string(TradingBook::kItemA)});
    const std::string average = card();
    for (const char* row : {"Opening | 19.0 | 38.00", "In | 6.0 | 18.00", "Out | 11.0 | 22.00", "Closing | 14.0 | 34.00"})
        EXPECT_TRUE(shows(average, row)) << row << "\n" << average;
    db().execute("UPDATE Item_Master SET Costing_Type = 'FIFO' WHERE Item_Code = ?", {std::string(TradingBook::kItemA)});
    // Gasket has no stock and a reorder level of 5, so it belongs on this list.
    const std::string reorder = rendered(preview(*f, 7, 2, kNoFilter));
    EXPECT_TRUE(shows(reorder, "IT9 | Gasket")) << reorder;
    // The item heads the card, above its lines, and every column head shows whole.
    EXPECT_LT(batches.find("Item IT1  Bolt"), batches.find("04/01/2025")) << batches;
    EXPECT_TRUE(shows(batches, "Date | Document | Type | In | Price | In Amount | Out | Price | Out Amount | Balance | Value"))
        << batches;
    // The count sheet lists Gasket even with a quantity of 0.0, while Fitting stays off it.
    const std::string sheet = rendered(preview(*f, 7, 3, kNoFilter));
    EXPECT_TRUE(shows(sheet, "IT9 | Gasket | 0.0")) << sheet;
    EXPECT_FALSE(shows(sheet, "Fitting")) << sheet;
}

// Printed column heads are cut at their boxes: each must fit its box on one line.
TEST_P(InventoryReportsTest, EachColumnHeadOfTheCardFitsItsBox) {
    Reporting::TextFit fit;
    // Both templates are measured, as the item's costing type decides which of them prints.
    for (const char* file : {"stockmovementfifo.rpt", "stockmovementavgcost.rpt"}) {
        const auto tpl = Reporting::readTemplate((Toolkit::ProgramFolder() / "Resources" / "Reports" / file).string());
        for (const Reporting::ReportObject& head : tpl.pageHeader.objects) {
            // Only fixed text is measured here; other kinds of object in the page header are
            // passed over.
            if (head.kind != Reporting::ReportObject::Kind::Text) continue;
            EXPECT_EQ(fit.wrap(head.text, head.font, head.w, 3).size(), 1u) << file << ": " << head.text;
        }
    }
}

// Another company's washers moved in January: the signed-in company's consumption leaves them out.
TEST_P(InventoryReportsTest, TheConsumptionIsTheSignedInCompanysOwn) {
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, Stock_In_Hand,"
                 " Stock_Amount) VALUES ('XXIT7', 'XX', 'Washer', 0, 'AVEG', 2, 4)");
    // The two rows follow on from each other: 5 in for 10, then 3 out for 6, which leaves 2 worth
    // 4, the same as the item's stock above.
    for (const Db::Params& row : {Db::Params{"XXHOGRN1", "IN", 0.0, 0.0, 0.0, 5.0, 0.0, 10.0, 0.0, 5.0, 10.0},
                                  Db::Params{"XXHOCHM1", "OUT", 5.0, 2.0, 10.0, 0.0, 3.0, 0.0, 6.0, 2.0, 4.0}}) {
        // The date goes in front because the first placeholder of the insert is Document_Date; the
        // eleven values of the row follow in column order.
        Db::Params values{day(2025, 1, 10)};
        values.insert(values.end(), row.begin(), row.end());
        // Branch HO and the January date match the signed-in company's own rows, so the company
        // prefix is what has to keep these out.
        db().execute("INSERT INTO Stock_Movement (Company_Prefix, Branch_Prefix, Item_Code, Item_Name, Document_Date,"
                     " Document_No, Document_Type, Ob_Qty, Ob_Price, Ob_Amount, In_Qty, Out_Qty, In_Amount, Out_Amount,"
                     " Cb_Qty, Cb_Amount, In_Price, Out_Price, Cb_Price) VALUES ('XX', 'HO', 'XXIT7', 'Washer', ?, ?, ?,"
                     " ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 2, 2)",
                     values);
    }
    const auto f = openCentre();
    const std::string text = rendered(preview(*f, 7, 6, [](FormDriver& d) { period(d, day(2025, 1, 1), day(2025, 1, 31)); }));
    // Shows that the report has rows at all; without it an empty report would pass the check for
    // Washer.
    EXPECT_TRUE(shows(text, "IT1  Bolt")) << text;
    EXPECT_FALSE(shows(text, "Washer")) << text;
}

TEST_P(InventoryReportsTest, AReversedPeriodPrintsNoMovements) {
    const auto f = openCentre();
    // The item is set for every report in the list, though only the card needs it to get past its
    // item check.
    const auto reversed = [](FormDriver& d) {
        period(d, day(2025, 1, 31), day(2025, 1, 1));
        chooseItem(d, TradingBook::kItemA);
    };
    // Each pair is a category and a report index.
    for (const auto& [category, index] : {std::pair{7, 4}, {7, 6}, {5, 5}, {5, 6}, {6, 5}}) {
        SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(index));
        const std::string text = rendered(preview(*f, category, index, reversed));
        // DCHO begins the document numbers. The second check looks for the year with a cell
        // separator after it, which finds dated rows and month rows but not the period caption,
        // where 2025 also appears.
        EXPECT_FALSE(shows(text, "DCHO")) << text;
        EXPECT_FALSE(shows(text, "2025 |")) << text;
    }
}

TEST_P(InventoryReportsTest, TheUnofferedReportsRenderTheirCustomersGoodsAndTheItemRange) {
    const auto f = openCentre();
    pick(*f, 7, 4);
    period(*f, day(2025, 1, 1), day(2025, 1, 31));
    // Gives an empty text when no job was sent, so the checks that follow fail instead of reading
    // a job that isn't there.
    const auto render = [&](const char* procedure) {
        const auto job = runUnlisted(*f, procedure);
        return job ? rendered(*job) : std::string();
    };
    chooseCustomer(*f, TradingBook::kCustomer1);
    const std::string withC1 = render("GoodswithCustomers");
    EXPECT_TRUE(shows(withC1, "Company DC")) << withC1;
    // The apostrophe in the customer's name has to come through the report unharmed.
    EXPECT_TRUE(shows(withC1, "12/01/2025 | 1002 | O'Neil Traders | IT2 | Nut | 2.00")) << withC1;
    EXPECT_TRUE(shows(withC1, "1 lines")) << withC1;
    const std::string returnedByC1 = render("GoodsReturned");
    EXPECT_TRUE(shows(returnedByC1, "02/02/2025 | 1001 | O'Neil Traders | IT1 | Bolt | 1.00")) << returnedByC1;
    chooseCustomer(*f, TradingBook::kCustomer2);
    const std::string withC2 = render("GoodswithCustomers");
    EXPECT_TRUE(shows(withC2, "13/01/2025 | 1001 | Gulf Traders | IT2 | Nut | 1.00")) << withC2;
    EXPECT_TRUE(shows(withC2, "1 lines")) << withC2;
    // This customer returned nothing, and the report still renders, with a count of zero.
    EXPECT_TRUE(shows(render("GoodsReturned"), "0 lines"));

    f->find<QLineEdit>("txtFromItemID").setText("DCIT1");
    f->find<QLineEdit>("txtToItemID").setText("DCIT2");
    const std::string range = render("ItemWiseInventoryCard");
    // This job sends no digit settings, so quantities print as 20.00 where the single card, which
    // is sent QtyDigits=1, prints 20.0.
    EXPECT_TRUE(shows(range, "IT1  Bolt | Opening 20.00 | 40.00")) << range;
    // The same totals as the single card for Bolt: 6 in, 11 out and 15 left, worth 36.00.
    EXPECT_TRUE(shows(range, "Closing of IT1 | 6.00 | 18.00 | 11.00 | 22.00 | 15.00 | 36.00")) << range;
    EXPECT_TRUE(shows(range, "Closing of IT2 | 5.00 | 100.00 | 9.00 | 225.00 | 6.00 | 125.00")) << range;
}

TEST_P(InventoryReportsTest, ThroughTheWidgetsTheCardShowsTheLookedUpItemAndTheOpeningsForgetIt) {
    const auto f = openCentre();
    pick(*f, 7, 4);
    EXPECT_EQ(centre(*f).ReportName, "Inventory Card");
    EXPECT_TRUE(f->find<QWidget>("fraItem").isVisible());
    period(*f, day(2025, 1, 1), day(2025, 1, 31));
    chooseItem(*f, TradingBook::kItemA);
    f->trigger("Preview");
    // This test triggers Preview directly, so the list isn't emptied between steps and its size
    // counts the reports sent so far. The assertion stops the test before a missing entry is read.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(shows(rendered(sent[0]), "Closing | 15.0 | 36.00"));

    pick(*f, 7, 5);
    EXPECT_TRUE(f->find<QWidget>("fraItem").isVisible());
    // Picking another report clears both boxes; a code left in the hidden one would narrow the
    // list without the user seeing it.
    EXPECT_EQ(f->find<QLineEdit>("txtItemID").text(), "");
    EXPECT_EQ(f->find<QLineEdit>("txtItemNo").text(), "");
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 2u);
    // An empty ID takes in all items: 40.00 for Bolt and 250.00 for Nut make 290.00. With Bolt
    // chosen below, 40.00 remains.
    EXPECT_EQ(sent[1].formulas.at(6), "ID=''");
    EXPECT_TRUE(shows(rendered(sent[1]), "Total | 290.00"));
    chooseItem(*f, TradingBook::kItemA);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 3u);
    const std::string one = rendered(sent[2]);
    EXPECT_TRUE(shows(one, "Total | 40.00")) << one;
    EXPECT_FALSE(shows(one, "Nut")) << one;

    // The card afterwards asks for an item again until one is looked up.
    pick(*f, 7, 5);
    pick(*f, 7, 4);
    prompter().expectMessage(ProgramTesting::Information("Select Item ID"), Prompt::Answer::OK);
    f->trigger("Preview");
    prompter().verifyAllAnswered();
    // Still three: the refused card sent nothing.
    EXPECT_EQ(sent.size(), 3u);
}

TEST_P(InventoryReportsTest, AMissingTemplateTakesEachReportsErrorPath) {
    // Ends in a slash because the file name is appended to it directly, as the expected message
    // does too.
    Toolkit::Program().Globals.ReportPath = (Toolkit::ProgramFolder() / "no-standard-reports").string() + "/";
    FormDriver f("frmGeneralReports");  // the engine's own run, which meets the missing file
    const auto missing = [](const char* file) {
        return "The report template \"" + Toolkit::Program().Globals.ReportPath + file + "\" was not found.";
    };
    pick(f, 7, 6);
    prompter().expectMessage(ProgramTesting::Information(missing("monthlyconsumption.rpt")), Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    // The log entry has the source and the procedure separated by a tab, and is checked in
    // addition to the message.
    EXPECT_TRUE(shows(errorLog(), "AMB.GeneralReports\tMonthlyConsumption")) << errorLog();

    // The opening balances show the same message but write nothing to the log, so its length must
    // stay as it was.
    const size_t logged = errorLog().size();
    pick(f, 7, 5);
    prompter().expectMessage(ProgramTesting::Information(missing("itemopeningbalances.rpt")), Prompt::Answer::OK);
    f.trigger("Preview");
    prompter().verifyAllAnswered();
    EXPECT_EQ(errorLog().size(), logged) << errorLog();

    prompter().expectMessage(ProgramTesting::Information(missing("goodsreturn.rpt")), Prompt::Answer::OK);
    Reports::LandedReportProcedures().at("GoodsReturned").run(centre(f), {});
    prompter().verifyAllAnswered();
    // The goods return logs under its own spelling: a small g in the source, and GoodsReturn where
    // the procedure is called GoodsReturned.
    EXPECT_TRUE(shows(errorLog(), "AMB.generalReports\tGoodsReturn")) << errorLog();
}

AMB_DATABASE_TEST_SUITE(InventoryReportsTest);

}  // namespace
}  // namespace InventoryReportsTesting
