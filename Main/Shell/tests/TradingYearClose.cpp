// The year of trading, month and year end: the to-do list, nothing left unprocessed, the year's
// statements, aged balances and stock from the report centre, then the year closed once (a second
// run refused) and the new year's openings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <map>
#include <sstream>

#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Shell/tests/TradingYearScenario.h"
#include "Main/Toolkit/UnprocessedDocuments.h"
#include "Main/Masters/tests/YearEndQuestions.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Utilities/ToDoList.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Convert.h"

namespace TradingYear {
namespace {

using Prompt::Answer;

using YearEndTesting::kOthersLoggedOut;
using YearEndTesting::kPrintsTaken;

// The OK box with the information icon that the year end window answers with. Only the text
// varies, so closeTheYear uses it for both the completed and the refused run.
Prompt::Message Told(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Information, {}};
}

// Three decimals, with a comma between thousands: 19 gives "19.000" and 1234.5 gives "1,234.500".
// The stock in hand rows and the inventory cards' closing lines are both built with it.
std::string Quantity(double quantity) { return Text::Format(quantity, "#,##0.000"); }

// The income statement prints a head only when it has an amount; the net line says which it is.
std::vector<std::string> statementRows() {
    std::vector<std::string> rows;
    // A head with a zero amount is left out of the expected rows, so a scenario without expenses
    // looks for no "Total Expenses" line.
    for (const auto& [head, amount] : {std::pair{"Sales | ", kYearsSales},
                                       std::pair{"Cost of Goods Sold | ", kYearsCostOfSales},
                                       std::pair{"Total Expenses | ", kYearsExpenses}})
        if (amount != 0) rows.push_back(head + Money(amount));
    // The brackets are needed because + binds tighter than ?:. The amount keeps its own sign under
    // either head, and a result of exactly zero takes the "Net Loss" head.
    rows.push_back((kYearsProfit > 0 ? "Net Income | " : "Net Loss | ") + Money(kYearsProfit));
    return rows;
}

// One report of the centre: its category and row, the rows its rendering must hold.
struct YearReport {
    const char* name;
    int category;
    int reportIndex;
    // Each is searched for on its own anywhere in the rendered text, so their order here does not
    // matter. A row must match the rendering to the character, including the " | " between cells.
    std::vector<std::string> shows;
};

// One stocked item's inventory card of the year: the template of its costing type, its closing line.
struct StockCard {
    const char* number;
    const char* item;
    // Compared with the file name alone, so the folder the template is loaded from plays no part.
    const char* file;
    double quantity, value;
};

// The last figure of the rendered line that begins with the head ("Closing | 19.000 | 76.00": 76).
double lastFigureOf(const std::string& text, const std::string& head) {
    // The first line that begins with the head wins. The head passed here ends in " | ", so a
    // matching line has a separator for rfind to find, and + 3 steps over its three characters to
    // the figure.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(head)) return Text::CDbl(line.substr(line.rfind(" | ") + 3));
    // ADD_FAILURE marks the test failed without leaving the function, which the fatal assertions
    // cannot do here because they need a void function. The 0 lets the caller go on adding.
    ADD_FAILURE() << "no line " << head << " in\n" << text;
    return 0;
}

// Each stocked item's card of the year, the item looked up and the year's dates picked in the
// centre's filter frames: it closes at the item's quantity and value under its costing type, and
// the three values together are the ledger's stock.
void valueTheStock(ReportCentreVisit& reports) {
    Testing::FormDriver& centre = reports.centre();
    const StockCard cards[] = {{"1001", "Copper Pipe", "stockmovementfifo.rpt", kPipesAtYearEnd, kPipesAtYearEndValue},
                               {"1002", "Brass Valve", "stockmovementfifo.rpt", kValvesAtYearEnd, kValvesAtYearEndValue},
                               {"1003", "Water Pump", "stockmovementavgcost.rpt", kPumpsAtYearEnd, kPumpsAtYearEndValue}};
    // Adds up the values as printed on the cards, not the expected constants, so the last check
    // compares the reports themselves with the ledger's stock.
    double valued = 0;
    for (const StockCard& card : cards) {
        SCOPED_TRACE(card.item);
        // The inventory card is picked again for each item, before its filters are filled in.
        ReportCentreSteps::pick(centre, 7, 4);
        // The answer is put in place before the click, because the click is what opens the lookup.
        MastersTesting::AnswerNextLookup(card.item);
        centre.find<QToolButton>("imgItemID").click();
        ReportCentreSteps::pickDate(centre, "DTPFrom", Text::DateTime::fromDate(2025, 4, 1));
        ReportCentreSteps::pickDate(centre, "DTPTo", Text::DateTime::fromDate(2026, 3, 31));
        // The job belongs to the visit and is replaced by the next preview, so it is read within
        // this turn of the loop. The assertion below leaves only this function: the remaining
        // cards and the sum are skipped, and the caller still closes the centre.
        const Reporting::ReportJob* job = reports.preview();
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(std::filesystem::path(job->reportFile).filename().string(), card.file);
        const std::string text = ReportCentreSteps::rendered(*job);
        for (const std::string& row : {std::string("Inventory Card\nFrom  01/04/2025  To  31/03/2026"),
                                       "Item " + std::string(card.number) + "  " + card.item,
                                       "Closing | " + Quantity(card.quantity) + " | " + Money(card.value)})
            EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        // Read back from the text, so a closing line "Closing | 19.000 | 76.00" adds 76, the
        // value, and not the quantity before it.
        valued += lastFigureOf(text, "Closing | ");
    }
    // Half a cent of tolerance absorbs floating point error in the sum, while a difference of one
    // cent still fails.
    EXPECT_NEAR(valued, kClosingStock, 0.005);
}

}  // namespace

// Takes over the driver and puts its own handler in place of the centre's RunReport, so a report
// that is run lands in sent_, where the test can inspect it. The handler keeps a pointer to this
// visit, so the visit must stay at its address for as long as the centre can run reports.
ReportCentreVisit::ReportCentreVisit(Testing::FormDriver centre) : centre_(std::move(centre)) {
    ReportCentreSteps::centre(centre_).RunReport = [this](Reporting::ReportJob job) {
        sent_.push_back(std::move(job));
        return true;
    };
}

// Empties the list first, so the job returned comes from this click and not an earlier one. The
// pointer leads into sent_ and is good only until the next preview. No job, or more than one,
// fails the test and gives null, which callers must check.
const Reporting::ReportJob* ReportCentreVisit::preview() {
    sent_.clear();
    centre_.trigger("Preview");
    EXPECT_EQ(sent_.size(), 1u);
    return sent_.size() == 1 ? &sent_.back() : nullptr;
}

// Picks the report, previews it and renders the job. Without a job the text is empty, so the
// caller's searches for rows fail as well instead of reading through a null pointer.
std::string ReportCentreVisit::rendered(int category, int reportIndex) {
    ReportCentreSteps::pick(centre_, category, reportIndex);
    const Reporting::ReportJob* job = preview();
    return job ? ReportCentreSteps::rendered(*job) : std::string();
}

Testing::FormDriver TradingYearScenario::openReportCentre() {
    // The button is found by its caption, with the & of its keyboard shortcut and outer spaces
    // removed, so "&Reports" matches "Reports".
    for (QToolButton* button : window->Toolbar().findChildren<QToolButton*>())
        if (button->text().remove('&').trimmed() == "Reports") button->click();
    // Lets events queued by the click run before the new window is looked for.
    QApplication::processEvents();
    return opened("frmGeneralReports");
}

// The to-do list of the year's last day, and the saved sales documents nobody processed: none.
void TradingYearScenario::lookForUnfinishedWork() {
    {
        auto toDo = open({"Utility", "To Do List"}, "frmToDoList");
        EXPECT_EQ(toDo.find<QLabel>("lblRecords").text().toStdString(),
                  Utilities::ToDoCountText(Utilities::ToDoKind::Combined, kToDoDocuments));
        // The row is found by customer name, so the check does not depend on how the list is
        // sorted.
        const int cafe = rowOf(toDo, "Flex", Utilities::ToDoCol::CustomerName, "Harbour Cafe");
        EXPECT_EQ(toDo.find<Toolkit::GridView>("Flex").grid().text(cafe, Utilities::ToDoCol::Type), "Pending Invoices");
        toDo.pressEscape();
    }
    // One grid serves all the kinds and starts with just the rows above kFirstRow. Rows added for
    // any kind and left there show up in the row count checked after the loop.
    GridModel::Grid report;
    report.setRows(Toolkit::UnprocessedDocuments::kFirstRow);
    report.setColumns(8);
    for (const char* kind : {"Sales Orders", "Delivery Notes", "Direct Delivery Notes", "Sales Invoices",
                             "Direct Sales Invoices", "Cash Memos", "Sales Returns"}) {
        // A new object for each kind, so nothing set or counted for one carries over to the next.
        Toolkit::UnprocessedDocuments unprocessed;
        unprocessed.SourceType = kind;
        unprocessed.GridName = &report;
        unprocessed.CompanyPrefix = Toolkit::Program().Globals.CompanyPrefix;
        unprocessed.BranchPrefix = Toolkit::Program().Globals.BranchPrefix;
        unprocessed.FromDate(Text::DateTime::fromDate(2025, 4, 1));
        unprocessed.ToDate(Text::DateTime::fromDate(2026, 3, 31));
        // False is the answer for nothing found. The kind is added to the message because the loop
        // has no trace of its own.
        EXPECT_FALSE(unprocessed.DisplayReport(Toolkit::UnprocessedDocuments::kFirstRow)) << kind;
    }
    EXPECT_EQ(report.rows(), Toolkit::UnprocessedDocuments::kFirstRow);
}

// The statements, the aged balances and the stock of the year from the report centre the Reports
// button opens, each rendered with its template.
void TradingYearScenario::readTheYearsReports() {
    ReportCentreVisit reports(openReportCentre());
    // Used for both sides of the balance sheet, so the report passes only if assets equal
    // liabilities and equity. The trial balance does the same with its total, expected once for
    // debit and once for credit.
    const std::string totalAssets = Money(kTotalAssets);
    // The two numbers are the category and the row within it, as rendered() takes them. The aged
    // receivables total equals the cafe's own amount, so an open amount of another customer would
    // break it, while the payables total covers more than Steel Supplies.
    const YearReport yearReports[] = {
        {"income statement", 1, 3, statementRows()},
        {"balance sheet", 1, 1, {"As On 31/03/2026", "Total Assets | " + totalAssets, "Capital | " + Money(kCapital),
                                 "Net income for the period | " + Money(kYearsProfit),
                                 "Total Liabilities and Equity | " + totalAssets}},
        {"trial balance", 1, 0,
         {"Trial Balance", "Inventory | " + Money(kClosingStock), "Cash At Bank | " + Money(kClosingBank),
          "Cash In Hand | " + Money(kClosingCash),
          std::string(kReserveName) + " | " + Money(kClosingReserve), "Bank Charges | " + Money(kYearsBankCharges),
          "General Expenses | " + Money(kYearsGeneralExpenses),
          "Total | " + Money(kTrialBalanceTotal) + " | " + Money(kTrialBalanceTotal)}},
        {"aged receivables", 3, 3, {"Harbour Cafe | " + Money(kCafeOpenItems), "Total | " + Money(kCafeOpenItems)}},
        {"aged payables", 4, 3, {"Steel Supplies | " + Money(kSteelOpenItems), "Total | " + Money(kPayablesOpenItems)}},
        // The stock in hand; its value is each item's inventory card's, below.
        {"stock in hand", 7, 0, {"Copper Pipe | " + Quantity(kPipesAtYearEnd), "Brass Valve | " + Quantity(kValvesAtYearEnd),
                                 "Water Pump | " + Quantity(kPumpsAtYearEnd)}},
    };
    for (const YearReport& report : yearReports) {
        SCOPED_TRACE(report.name);
        const std::string text = reports.rendered(report.category, report.reportIndex);
        for (const std::string& row : report.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    }
    // Comes last because it sets the centre's item and date filters, which the reports above are
    // run without.
    valueTheStock(reports);
    reports.centre().pressEscape();
}

// The year closed from its window: the profit moves to retained earnings; the same year again is refused.
void TradingYearScenario::closeTheYear() {
    bool ended = false;
    // Ending the program is replaced by a flag, so the test can see that the close asked for a
    // shutdown and still carry on.
    Toolkit::Program().EndProgram = [&ended] { ended = true; };
    // Expected before the menu is chosen, since the question comes up while the window is being
    // opened.
    prompter().expectMessage(kOthersLoggedOut, Answer::Yes);
    choose({"Utility", "Year End Process"});
    auto yearEnd = opened("frmYearEnd");
    auto& years = yearEnd.find<QListWidget>("lstYears");
    ASSERT_EQ(years.count(), 1);
    EXPECT_EQ(years.item(0)->text().toStdString(), "2025 - 2026");
    years.item(0)->setCheckState(Qt::Checked);
    // Both messages are lined up before Process is triggered, in the order they appear: the
    // question about the prints, then the outcome.
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(Told("Year End Process completed, Application Will Shut Down.."), Answer::OK);
    yearEnd.trigger("Process");
    EXPECT_TRUE(ended);
    EXPECT_EQ(yearEnd.find<QLabel>("lblPosted").text().toStdString(), "Processed");

    // Reset so that the flag speaks for the second run alone. That run asks the same question but
    // must end in the refusal, without a shutdown.
    ended = false;
    prompter().expectMessage(kPrintsTaken, Answer::Yes);
    prompter().expectMessage(Told("Financial Year already closed.."), Answer::OK);
    yearEnd.trigger("Process");
    EXPECT_FALSE(ended);
    yearEnd.pressEscape();
    // The handler refers to the local flag, so it is removed before the flag goes out of scope.
    Toolkit::Program().EndProgram = {};

    std::vector<std::string> open;
    for (Db::Recordset rs = db().query("SELECT Fin_Yr_Start_Year FROM Financial_Year WHERE Fin_Yr_End_Flag = 0");
         !rs.eof(); rs.moveNext())
        open.push_back(rs["Fin_Yr_Start_Year"].toString());
    // One open year starting in 2026 shows two things at once: 2025 is closed, and its successor
    // exists and is open.
    EXPECT_EQ(open, std::vector<std::string>{"2026"});
    expectBalanced("year end");
}

// The new year opens with the closing balances: the year's profit in retained earnings, each
// party's and item's balance brought forward.
void TradingYearScenario::openTheNewYear() {
    // Net balance by account name, debit less credit, so assets are positive and liabilities and
    // equity negative. Accounts that net to zero are dropped by the HAVING clause.
    std::map<std::string, double> ledger;
    for (Db::Recordset rs = db().query("SELECT c.Account_Name, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount) AS Amount"
                                       " FROM General_Ledger g JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
                                       " GROUP BY c.Account_Name HAVING SUM(g.GL_Debit_Amount - g.GL_Credit_Amount) <> 0");
         !rs.eof(); rs.moveNext())
        ledger[rs["Account_Name"].toString()] = rs["Amount"].toDouble();
    // The maps are compared whole, so an account missing here but still carrying a balance, such
    // as an income or expense account not cleared by the close, fails the test. These entries are
    // unconditional, so their constants must not be zero: the query would leave such an account
    // out.
    std::map<std::string, double> expected{{"Accounts Receivable", kReceivables},
                                           {"Inventory", kClosingStock},
                                           {"Cash In Hand", kClosingCash},
                                           {"Cash At Bank", kClosingBank},
                                           {"Accounts Payable", -kPayables},
                                           {"Suspense", kSuspense},
                                           {"Capital", -kCapital}};
    const std::string retainedEarnings = "SELECT c.Account_Name FROM Chart_Of_Accounts c JOIN Default_Account_Preferences p"
                                         " ON c.Account_No = p.Retained_Earnings_Account_No";
    // The account's name comes from the preferences, not from a fixed text. Profit is a credit,
    // hence the minus: a profit of 500 is expected as -500. A zero result adds no entry, to match
    // the query.
    if (kYearsProfit != 0) expected[db().scalar(retainedEarnings).toString()] = -kYearsProfit;
    expected[kReserveName] = kClosingReserve;
    EXPECT_EQ(ledger, expected);
    // Checks the same account by its number, this time credit less debit, so a profit is positive.
    // COALESCE turns a ledger without such entries into 0.
    EXPECT_NEAR(db().scalar("SELECT COALESCE(SUM(g.GL_Credit_Amount - g.GL_Debit_Amount), 0) FROM General_Ledger g"
                            " JOIN Default_Account_Preferences p ON g.Account_No = p.Retained_Earnings_Account_No")
                    .toDouble(),
                kYearsProfit, 0.005);

    // Each party's open documents brought forward, and its balance kept.
    const struct {
        const char* name;
        // Compared with the balance on the party's master record, whereas openItems is compared
        // with the sum of its opening documents. The two are separate constants for Harbour Cafe
        // and Steel Supplies, and the same one for the others.
        double balance;
        const char* party;  // the master table's stem
        const char* openings;
        const char* prefix;
        double openItems;  // the documents left open, brought forward one by one
    } parties[] = {{"Harbour Cafe", kCafeClosing, "Customer", "Customer_OB", "COB", kCafeOpenItems},
                   {"Bay Hotel", kHotelClosing, "Customer", "Customer_OB", "COB", kHotelClosing},
                   {"Atlas Imports", kAtlasClosing, "Customer", "Customer_OB", "COB", kAtlasClosing},
                   {"Steel Supplies", kSteelClosing, "Vendor", "Vendor_OB", "VOB", kSteelOpenItems},
                   {"Paper Mill", kPaperMillClosing, "Vendor", "Vendor_OB", "VOB", kPaperMillClosing}};
    for (const auto& party : parties) {
        SCOPED_TRACE(party.name);
        // Table and column names cannot be bound as parameters, so they are built from the stem:
        // "Vendor" gives Vendor_Balance, Vendor_Master and Vendor_Name. The party's name is bound.
        const std::string stem = party.party;
        EXPECT_DOUBLE_EQ(db().scalar("SELECT " + stem + "_Balance FROM " + stem + "_Master WHERE " + stem + "_Name = ?",
                                     {party.name})
                             .toDouble(),
                         party.balance);
        // Only opening documents whose number contains the prefix are counted, COB for customers
        // and VOB for vendors. A party with none sums to 0 through COALESCE.
        EXPECT_DOUBLE_EQ(db().scalar("SELECT COALESCE(SUM(o.Balance_Amount), 0) FROM " + std::string(party.openings) +
                                         " o JOIN " + stem + "_Master m ON m." + stem + "_Code = o." + stem +
                                         "_Code WHERE m." + stem + "_Name = ? AND o.OB_Inv_No LIKE ?",
                                     {party.name, std::string("%") + party.prefix + "%"})
                             .toDouble(),
                         party.openItems);
    }
    const struct {
        const char* name;
        double quantity;
        double value;
    } items[] = {{"Copper Pipe", kPipesAtYearEnd, kPipesAtYearEndValue}, {"Brass Valve", kValvesAtYearEnd, kValvesAtYearEndValue},
                 {"Water Pump", kPumpsAtYearEnd, kPumpsAtYearEndValue}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        // The opening is looked up on 1 April 2026, the day after the closed year ends, so an
        // older opening of the same item cannot stand in for it.
        const Db::Recordset opening = db().query("SELECT Opening_Qty, Opening_Amount FROM Item_OB WHERE Item_Name = ?"
                                                 " AND OB_Date = ?",
                                                 {item.name, Text::DateTime::fromDate(2026, 4, 1)});
        // Stops here if there is no row, before its fields are read.
        ASSERT_FALSE(opening.empty());
        EXPECT_DOUBLE_EQ(opening["Opening_Qty"].toDouble(), item.quantity);
        EXPECT_NEAR(opening["Opening_Amount"].toDouble(), item.value, 0.005);
    }
    expectBalanced("new year");
}

}  // namespace TradingYear
