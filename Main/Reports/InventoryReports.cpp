// The item and inventory reports of the report centre: the item lists, the inventory cards, the
// item-wise sales and purchases, the goods a customer returned or still holds, the item opening
// balances and the monthly consumption. The templates select the rows.

#include "Main/Reports/ReportDates.h"
#include "Main/Reports/ReportFamilies.h"
#include "Main/Reports/TradingReports.h"
#include "Main/Reports/frmGeneralReports.h"
#include "Main/Toolkit/FieldLookup.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Reports {

namespace {

std::string printDate() { return DateCaption(Text::DateTime::now()); }

// ---- item lists

void itemDetails(frmGeneralReports& form, const TradingArguments&) {
    form.InitializeCrystalReport("ItemDetails.rpt", "Item Details");
    Reporting::ReportJob& job = form.job();
    const auto& g = ReportGlobals();
    job.setText(5, "TotalValue ", printDate());
    job.setNumber(6, "qtydigits", form.ReportQtyDigits);
    job.setNumber(7, "currencydigits", g.PricingDigits);
    job.setText(8, "CompanyPrefix", g.CompanyPrefix);
    job.setNumber(11, "AmtDig", form.ReportAmountDigits);
    job.setBoolean(14, "Consolidated", form.ConsolidatedFlag);
    job.setText(15, "BranchPrefix", form.HeaderBranchPrefix);
}

void physicalList(frmGeneralReports& form, const TradingArguments&) {
    form.InitializeCrystalReport("PhysicalList.rpt", "Physical Inventory List");
    Reporting::ReportJob& job = form.job();
    const auto& g = ReportGlobals();
    job.setText(5, "TotalValue ", printDate());
    job.setNumber(6, "qtydigits", form.ReportQtyDigits);
    job.setNumber(7, "currencydigits", g.PricingDigits);
    job.setText(8, "CompanyPrefix", g.CompanyPrefix);
    job.setNumber(11, "PriceDig", g.PricingDigits);
    job.setNumber(12, "AmtDig", form.ReportAmountDigits);
}

constexpr OwnHeaderSlots kListHeader{1, 3, 6, 7};

// The items on sale take the price digits the centre read as it opened, the reorder list the
// program's digits as they are now.
void itemsSubjectToSales(frmGeneralReports& form, const TradingArguments&) {
    StartSelfInitialised(form, "Itemsubjecttosales.rpt", "Items Subject To Sales", kListHeader);
    Reporting::ReportJob& job = form.job();
    job.setText(2, "TotalValue ", printDate());
    job.setNumber(4, "qtydigits", form.ReportQtyDigits);
    job.setNumber(5, "CurrencyDigits", form.ReportPriceDigits);
    job.setText(8, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    job.setNumber(9, "AmtDig", form.ReportAmountDigits);
}

void reorderLevel(frmGeneralReports& form, const TradingArguments&) {
    StartSelfInitialised(form, "ReOrderLevel.rpt", "Items ReOrder Details", kListHeader);
    Reporting::ReportJob& job = form.job();
    job.setText(2, "TotalValue ", printDate());
    job.setNumber(4, "qtydigits", form.ReportQtyDigits);
    job.setNumber(5, "currencydigits", ReportGlobals().PricingDigits);
    job.setText(8, "CompanyPrefix", ReportGlobals().CompanyPrefix);
}

// ---- inventory cards

// The item's costing type, or nothing when no item has the code. A database failure is shown and
// reads as no item.
std::optional<std::string> itemCostingType(const std::string& code) {
    try {
        const auto costing =
            Toolkit::FindFieldValue({.table = "Item_Master", .column = "Costing_Type", .keys = {{"Item_Code", code}}});
        if (!costing) return std::nullopt;
        return costing->isNull() ? std::string() : costing->toString();
    } catch (const std::exception& failure) {
        Toolkit::ShowInformation(Toolkit::FailureText(failure));
        return std::nullopt;
    }
}

// Tells the user and ends the run without a report.
[[noreturn]] void refuse(const std::string& message) {
    Toolkit::ShowInformation(message);
    throw NoReport();
}

// The item number the user sees wins: typed without the lookup, or changed after it.
std::string chosenItem(const frmGeneralReports& form) {
    const std::string typed = Text::Trim(form.boxText("txtItemNo"));
    if (!typed.empty()) return Toolkit::Program().Globals.CompanyPrefix + typed;
    return Text::Trim(form.boxText("txtItemID"));
}

constexpr OwnHeaderSlots kCardHeader{1, 3, 7, 8};

void inventoryCard(frmGeneralReports& form, const TradingArguments&) {
    const std::string item = chosenItem(form);
    if (item.empty()) refuse("Select Item ID");
    const std::optional<std::string> costing = itemCostingType(item);
    if (!costing) refuse("Invalid Item ID");
    const bool batches = *costing == "FIFO" || *costing == "LIFO";
    StartSelfInitialised(form, batches ? "stockmovementfifo.rpt" : "stockmovementavgcost.rpt", "Inventory Card",
                         kCardHeader);
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 2, "TotalValue ", form);
    SetPeriodDates(job, 4, 5, form);
    job.setText(6, "ID", item);
    job.setNumber(9, "QtyDigits", form.ReportQtyDigits);
    job.setNumber(10, "PriceDig", form.ReportPriceDigits);
    job.setNumber(11, "AmtDig", form.ReportAmountDigits);
}

// The range comes from the centre's item-range boxes; the items' costing types play no part.
void itemWiseInventoryCard(frmGeneralReports& form, const TradingArguments&) {
    const std::string first = Text::Trim(form.boxText("txtFromItemID"));
    const std::string last = Text::Trim(form.boxText("txtToItemID"));
    if (first.empty() || last.empty()) refuse("Select the Items ");
    if (!itemCostingType(first)) refuse("Invalid From Item ID");
    if (!itemCostingType(last)) refuse("Invalid To Item ID");
    StartSelfInitialised(form, "stockmovementitemwise.rpt", "Item Wise Inventory Card", {1, 3});
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 2, "TotalValue ", form);
    SetPeriodDates(job, 4, 5, form);
    job.setText(6, "ItemFrom", first);
    job.setText(7, "ItemTo", last);
    job.setBoolean(14, "Consolidated", form.ConsolidatedFlag);
    job.setText(15, "BranchPrefix", form.HeaderBranchPrefix);
}

// ---- item-wise sales and purchases

struct ItemAnalysis {
    const char* procedure;
    const char* operation;
    const char* file;
    const char* title;
    bool branchGroup;  // the detail templates group by branch as group 3
    bool company;      // the company before the branch, the user after the digits
    bool digits;       // the centre's price and amount digits after the branch
};

constexpr ItemAnalysis kItemAnalyses[] = {
    {"ProductWiseSalesDetails", "ProductwiseSalesDetails", "Productwisesalesdetails.rpt", "Item Wise Sales details", true,
     false, true},
    {"ProductWiseSalesSummary", "ProductwiseSalesSummary", "ProductwisesalesSummary.rpt", "Item Wise Sales Summary",
     false, true, true},
    {"ProductWisePurchaseDetails", "ProductwisePurchaseDetails", "productwisepurchases.rpt", "Item Wise Purchase details",
     true, false, false},
    {"ProductWisePurchaseSummary", "ProductwisePurchaseSummary", "prodwisepurchsummary.rpt",
     "Item Wise Purchase Summary", false, false, false},
};

void itemAnalysis(frmGeneralReports& form, const ItemAnalysis& report) {
    form.InitializeCrystalReport(report.file, report.title);
    Reporting::ReportJob& job = form.job();
    const auto& g = ReportGlobals();
    SetPeriodCaption(job, 5, "TotalValue ", form);
    SetPeriodDates(job, 6, 7, form);
    job.setNumber(8, "CurrencyDigits", g.PricingDigits);
    job.setNumber(9, "QtyDigits", g.QtyDigits);
    if (report.branchGroup) HideBranchGroup(job, 3);
    int slot = 10;
    if (report.company) job.setText(slot++, "CompanyPrefix", g.CompanyPrefix);
    job.setText(slot++, "BRPrefix", g.BranchPrefix);
    if (report.digits) {
        job.setNumber(slot++, "PriceDig", form.ReportPriceDigits);
        job.setNumber(slot++, "AmtDig", form.ReportAmountDigits);
    }
    if (report.company) job.setText(slot, "username", g.UserName);
}

// ---- goods returned and goods with customers

struct CustomerGoods {
    const char* procedure;
    const char* operation;
    const char* file;
    const char* titleFormula;
    const char* title;
    const char* windowTitle;
    const char* companyFormula;
};

constexpr CustomerGoods kCustomerGoods[] = {
    {"GoodsReturned", "GoodsReturn", "goodsreturn.rpt", "title", "Goods Returned", "Goods Return", "companyName"},
    {"GoodswithCustomers", "Goodswithcustomer", "goodswithcustomers.rpt", "Title", "Goods With Customers",
     "Goods With Customers", "CompanyName"},
};

// The customer's code without the company prefix, as the lookup left it: the templates match it
// against every company's codes.
void customerGoods(frmGeneralReports& form, const CustomerGoods& report) {
    StartOwnReport(form, report.file, report.windowTitle);
    Reporting::ReportJob& job = form.job();
    job.setText(0, report.titleFormula, report.title);
    SetOwnHeader(form, {1, 2, 3, 4, report.companyFormula});
    job.setText(5, "custfrom", form.boxText("txtCustomer_ID"));
}

// ---- opening balances and consumption

// The open year's opening balances, of the chosen item or of every item while none is chosen.
void itemOpeningBalances(frmGeneralReports& form, const TradingArguments&) {
    StartSelfInitialised(form, "itemopeningbalances.rpt", "Item Opening Balances", kCardHeader);
    Reporting::ReportJob& job = form.job();
    const auto& g = ReportGlobals();
    const Text::DateTime start = g.FiscalStartingDate();
    job.setText(2, "TotalValue ", "AS On  " + DateCaption(start));
    job.setDate(4, "D1", start);
    job.setDate(5, "D2", g.FiscalEndDate());
    job.setText(6, "ID", chosenItem(form));
    job.setNumber(9, "QtyDigits", form.ReportQtyDigits);
    job.setNumber(10, "PriceDig", form.ReportPriceDigits);
    job.setNumber(11, "AmtDig", form.ReportAmountDigits);
    job.setText(14, "CompanyPrefix ", g.CompanyPrefix);
}

void monthlyConsumption(frmGeneralReports& form, const TradingArguments&) {
    form.InitializeCrystalReport("monthlyconsumption.rpt", "Monthly Consumption");
    Reporting::ReportJob& job = form.job();
    SetPeriodCaption(job, 5, "TotalValue ", form);
    SetPeriodDates(job, 6, 7, form);
    job.setNumber(10, "QtyDigits", form.ReportQtyDigits);
    job.setNumber(11, "PriceDig", form.ReportPriceDigits);
    job.setNumber(12, "AmtDig", form.ReportAmountDigits);
    // The ledger holds every company's movements: the signed-in company's alone are its consumption.
    job.setText(13, "CompanyPrefix", ReportGlobals().CompanyPrefix);
    job.setNumber(14, "currencydigits", ReportGlobals().PricingDigits);
}

void add(ReportProcedures& procedures, const char* procedure, TradingBuilder build,
         TradingFailure failure = TradingFailure::ErrorRecord) {
    AddTradingReport(procedures, {procedure, procedure, std::move(build), failure});
}

}  // namespace

void AddInventoryReports(ReportProcedures& procedures) {
    add(procedures, "ItemDetails", itemDetails);
    add(procedures, "ItemSubjectToSales", itemsSubjectToSales);
    add(procedures, "ReOrderLevel", reorderLevel);
    add(procedures, "PhysicalList", physicalList);
    add(procedures, "InventoryCard", inventoryCard);
    // Offered by no report row.
    AddTradingReport(procedures, {"ItemWiseInventoryCard", "ItemwiseInventoryCard", itemWiseInventoryCard});
    add(procedures, "ItemOpeningBalances", itemOpeningBalances, TradingFailure::ProgramMessage);
    add(procedures, "MonthlyConsumption", monthlyConsumption);
    for (const ItemAnalysis& report : kItemAnalyses)
        AddTradingReport(procedures, {report.procedure, report.operation,
                                      [&report](frmGeneralReports& form, const TradingArguments&) {
                                          itemAnalysis(form, report);
                                      }});
    // Offered by no report row; their module is written with a small g.
    for (const CustomerGoods& report : kCustomerGoods)
        AddTradingReport(procedures, {report.procedure, report.operation,
                                      [&report](frmGeneralReports& form, const TradingArguments&) {
                                          customerGoods(form, report);
                                      },
                                      TradingFailure::ErrorRecord, "AMB.generalReports"});
}

}  // namespace Reports
