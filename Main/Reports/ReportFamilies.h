#pragma once
// The families of report procedures of the report centre, each in a file of its own, and the few
// pieces two families share.

#include <string>

#include "Components/AMBSystem/GlobalVariables.h"
#include "Main/Reports/ReportRoutes.h"
#include "Platform/Reporting/ReportJob.h"
#include "Platform/Text/DateTime.h"

namespace Reports {

class frmGeneralReports;

// Chart, journal, receipt, payment, voucher, opening balance and expense reports.
void AddAccountReports(ReportProcedures& procedures);
// Trial balance, balance sheets, income statements and the cash flow statement.
void AddFinancialReports(ReportProcedures& procedures);
// The cash flow statement, added by AddFinancialReports.
void AddCashFlowStatement(ReportProcedures& procedures);
// Bank list, bank ledgers, cheques, post-dated cheques and bank transactions.
void AddBankReports(ReportProcedures& procedures);
// Aged receivables and payables, customer and vendor statements, the customers' summary statement.
void AddOpenItemReports(ReportProcedures& procedures);
// Customer and vendor ledgers and trial balances, party lists and opening balances.
void AddPartyReports(ReportProcedures& procedures);
// Sales details, open sales documents, taxable and exempt sales, pending invoices.
void AddSalesReports(ReportProcedures& procedures);
// Purchase details and pending purchase orders.
void AddPurchaseReports(ReportProcedures& procedures);
// Item lists, inventory cards, item-wise sales and purchases, goods with customers, item opening
// balances and monthly consumption.
void AddInventoryReports(ReportProcedures& procedures);

const AMBSystem::GlobalVariables& ReportGlobals();

// Hides the header and footer of the branch group: the reports cover the current branch.
void HideBranchGroup(Reporting::ReportJob& job, int group);

// A report that sets the report control itself rather than through the template driver: the
// template, the window title, a maximised preview.
void StartOwnReport(frmGeneralReports& form, const std::string& file, const std::string& title);

// The statement formulas 0 to 11 that the trial balance, the balance sheets and the income
// statements send; the header entries 4, 6, 9 and 10 only while the report's header flag is on.
void SetStatementFormulas(frmGeneralReports& form, const std::string& title, const std::string& totalValue,
                          const Text::DateTime& d1, const Text::DateTime& d2);

// The net figure of the period's income statement of the current branch, built on a connection of
// its own, unrounded or as the balance sheets print it; a failure of the build is thrown.
enum class NetIncomeAs { Unrounded, BalanceSheet };
double BranchNetIncome(const Text::DateTime& from, const Text::DateTime& to, const std::string& consolidationLevel,
                       NetIncomeAs as = NetIncomeAs::Unrounded);

}  // namespace Reports
