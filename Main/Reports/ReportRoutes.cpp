/*
 * Builds the table that leads from a report category and row to a procedure name with its
 * arguments, and collects the procedures themselves into a map by name. The two meet only through
 * that name, which must match exactly, case included.
 */
#include "Main/Reports/ReportRoutes.h"

#include <algorithm>

#include "Main/Reports/ReportFamilies.h"

namespace Reports {

namespace {

// The position in the list is the row number, so inserting a name in the middle shifts every later
// row. A name may repeat: PDCReport takes rows 4 to 7 of the bank category.
std::vector<ReportRoute> oneEach(int category, const std::vector<std::string>& procedures) {
    std::vector<ReportRoute> routes;
    for (size_t index = 0; index < procedures.size(); ++index)
        routes.push_back({category, static_cast<int>(index), procedures[index], {}});
    return routes;
}

// Category numbers are written out, yet rows are counted from 0 within each list.
std::vector<ReportRoute> buildRoutes() {
    std::vector<ReportRoute> all;
    const auto add = [&all](std::vector<ReportRoute> routes) { all.insert(all.end(), routes.begin(), routes.end()); };
    add(oneEach(0, {"COA", "JournalEntries", "ReceiptDetails", "PaymentDetails", "VoucherDetails", "VoucherDetails",
                    "AccountOpeningBalances", "ExpensesReport"}));
    add(oneEach(1, {"TrialBalanceSummary", "BalanceSheet", "DetailedBalanceSheet", "IncomeStatement",
                    "DetailedIncomeStatement", "Cashflowstatement"}));
    add(oneEach(2, {"BankList", "BankLedgerReport", "ChequesIssued", "ChequesReceived", "PDCReport", "PDCReport",
                    "PDCReport", "PDCReport", "BankDetails"}));
    add(oneEach(3, {"CustomerDetails", "CustomerTrialBalance", "AgedReceivables", "AgedReceivablesSummary",
                    "CustomerStatement", "CustomerLedger", "CustomerOpeningBalances"}));
    add(oneEach(4, {"VendorDetails", "VendorTrialBalance", "AgedPayables", "AgedPayablesSummary", "VendorStatement",
                    "VendorLedger", "VendorOpeningBalances"}));
    add(oneEach(5, {"SalesDetails", "CashSalesDetails", "CreditSalesDetails", "CreditCardSalesDetails",
                    "CustSalesDetails", "ProductWiseSalesDetails", "ProductWiseSalesSummary", "BackOrder",
                    "DeliveryNotesNotInvoiced", "DirectDeliveryNotesNotInvoiced", "UndeliveredSalesOrders",
                    "PendingInvoices"}));
    // The twelve names above fill rows 0 to 11, so these continue at 12. They are written singly
    // because oneEach() gives no arguments, and the argument is all that separates the two.
    all.push_back({5, 12, "AuthorityWiseTaxableExemptedSales", {"Detail"}});
    all.push_back({5, 13, "AuthorityWiseTaxableExemptedSales", {"Summary"}});
    add(oneEach(6, {"PurchaseDetails", "PurchasethroughPO", "CashPurchaseDetails", "CreditPurchaseDetails",
                    "VendorPurchaseDetails", "ProductWisePurchaseDetails", "ProductWisePurchaseSummary"}));
    // Follows rows 0 to 6 above; the arguments become the report's title and document prefix.
    all.push_back({6, 7, "PendingPurchaseOrders", {"Local Purchase Order", "LPO"}});
    all.push_back({6, 8, "PendingInvoicedPurchaseOrders", {}});
    add(oneEach(7, {"ItemDetails", "ItemSubjectToSales", "ReOrderLevel", "PhysicalList", "InventoryCard",
                    "ItemOpeningBalances", "MonthlyConsumption"}));
    return all;
}

}  // namespace

// Built once and never altered, so the pointers FindReportRoute() hands out stay valid for later
// callers.
const std::vector<ReportRoute>& ReportRoutes() {
    static const std::vector<ReportRoute> routes = buildRoutes();
    return routes;
}

// A linear search that returns the first match; a second route for the same pair would never be
// reached.
const ReportRoute* FindReportRoute(int category, int reportIndex) {
    const auto& routes = ReportRoutes();
    const auto found = std::ranges::find_if(
        routes, [&](const ReportRoute& r) { return r.category == category && r.reportIndex == reportIndex; });
    return found == routes.end() ? nullptr : &*found;
}

// Makes a new map on every call. Should two families use the same name, an entry assigned later
// replaces the earlier one.
ReportProcedures LandedReportProcedures() {
    ReportProcedures procedures;
    // Each family of reports adds its procedures here, one call a family.
    AddAccountReports(procedures);
    // Brings in the cash flow statement as well, which is why that adder is not called here.
    AddFinancialReports(procedures);
    AddBankReports(procedures);
    AddOpenItemReports(procedures);
    AddPartyReports(procedures);
    AddSalesReports(procedures);
    AddPurchaseReports(procedures);
    AddInventoryReports(procedures);
    return procedures;
}

}  // namespace Reports
