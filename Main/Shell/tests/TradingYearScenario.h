#pragma once
// The year of trading's scenario: its steps, each a member of its own (set-up and openings,
// purchasing, selling, money, month and year end, in files by module), and the figures they
// reach, worked out by hand.

#include "Main/Shell/tests/TradingYearFixture.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/NumberFormat.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace TradingYear {

// The figures worked out by hand for the openings (31/03/2025).
constexpr double kCafeOpening = 500.00;    // Harbour Cafe's invoice OB-C1
constexpr double kSteelOpening = 300.00;   // owed to Steel Supplies, OB-V1
constexpr double kStockOpening = 150.00;   // 10 x 4.00 + 20 x 2.50 + 5 x 12.00
constexpr double kBankOpening = 10000.00;  // Main Current
constexpr double kCashOpening = 1000.00;
// Masters: Harbour Cafe's own price of a water pump, a row of the customer price list.
constexpr double kCafesPumpPrice = 30.00;
// Purchasing in April 2025: an order of 20 copper pipes at 4.00 and 10 brass valves at 3.00,
// received 12 + 10, then the other 8.
constexpr double kOrdered = 20 * 4.00 + 10 * 3.00;  // 110.00
constexpr double kCashBought = 2 * 14.00;   // two water pumps from Paper Mill, cash
constexpr double kReturned = 2 * 3.00;      // two brass valves back to Steel Supplies
constexpr double kCapital = kCafeOpening + kStockOpening + kBankOpening + kCashOpening - kSteelOpening;  // 11,350.00
// Money and adjustments, late April 2025.
constexpr double kPettyCash = 45.00;  // sundries from the cash box, PCV
constexpr double kRebate = 20.00;     // Steel Supplies' rebate, debit memo against General Expenses
constexpr double kCashDrawn = 500.00;  // from Main Current into the cash box
constexpr double kPipesWrittenOff = 1;  // one damaged copper pipe
constexpr double kWrittenOff = kPipesWrittenOff * 4.00;  // at its first-in cost
// The reserve bank and the journal, late April 2025: a second bank account set up with no opening,
// funded by a transfer from Main Current; the cheque book's fee, paid among the petty cash
// sundries, moved from General Expenses to Bank Charges by a journal voucher.
constexpr const char* kReserveAccount = "11103";
constexpr const char* kReserveName = "Reserve Savings";
constexpr double kReserveOpening = 0.00;
constexpr double kTransferred = 1000.00;
constexpr double kReserveAfterApril = kReserveOpening + kTransferred;
constexpr double kChequeBookFee = 12.00;
// April's bank statement, every line of the month: the reconciliation ticks each by its amount.
struct StatementLine {
    const char* what;
    double debit, credit;
};
constexpr StatementLine kAprilStatement[] = {{"opening balance", kBankOpening, 0},
                                             {"cheque to Steel Supplies", 0, kOrdered},
                                             {"cash drawn", 0, kCashDrawn},
                                             {"transfer to the reserve", 0, kTransferred}};
// The bank at the end of April, every line of the month's statement: 8,390.00 before selling.
constexpr double kBankAfterApril = [] {
    double balance = 0;
    for (const StatementLine& line : kAprilStatement) balance += line.debit - line.credit;
    return balance;
}();

// Selling in May 2025: Harbour Cafe orders 12 copper pipes at 9.00 and 10 brass valves at 6.00,
// delivered whole, and takes a water pump at 30.00 by direct delivery; one invoice of all three.
constexpr double kOrderedByCafe = 12 * 9.00 + 10 * 6.00;  // 168.00
constexpr double kInvoicedToCafe = kOrderedByCafe + kCafesPumpPrice;
// Stock after the deliveries: pipes all cost 4.00; valves go last in, first out (the 8 left of the
// 3.00 lot, then 2 of the opening's 2.50); pumps at their average, (5 x 12.00 + 2 x 14.00) / 7.
constexpr double kPipesLeft = 10 + 20 - kPipesWrittenOff - 12;
constexpr double kPipesValue = kPipesLeft * 4.00;
constexpr double kValvesLeft = 20 + 10 - 2 - 10;
constexpr double kValvesValue = 18 * 2.50;
constexpr double kPumpsLeft = 5 + 2 - 1;
constexpr double kPumpsValue = (5 * 12.00 + 2 * 14.00) * 6 / 7;
// Bay Hotel's cash memo by card: two fittings at 25.00 and a pump at 30.00; Harbour Cafe returns
// two pipes of the invoice, credited at 9.00.
constexpr double kSoldByCard = 2 * 25.00 + 30.00;
constexpr double kTakenBack = 2 * 9.00;
// Harbour Cafe's cheques: the invoice's, post-dated, clears; the opening invoice's is dishonoured.
constexpr double kChequeCleared = kInvoicedToCafe;
constexpr double kChequeDishonoured = kCafeOpening;

// Month and year end (31/03/2026): the year's figures, each a sum of the steps' own.
// A water pump leaves at its average cost rounded to the cent on each issue: 88.00 / 7 = 12.57.
constexpr double kPumpCost = 12.57;
constexpr double kYearsSales = kInvoicedToCafe + kSoldByCard;  // credit and cash sales, 278.00
constexpr double kYearsSalesReturns = kTakenBack;
constexpr double kYearsCostOfSales = 12 * 4.00 + (8 * 3.00 + 2 * 2.50) + 2 * kPumpCost - 2 * 4.00;  // 94.14
constexpr double kYearsExpenses = kPettyCash - kRebate;  // general expenses, 25.00
constexpr double kYearsProfit = kYearsSales - kYearsSalesReturns - kYearsCostOfSales - kYearsExpenses;  // 140.86
constexpr double kPipesAtYearEnd = kPipesLeft + 2;  // FIFO, all at 4.00: the two taken back
constexpr double kPipesAtYearEndValue = kPipesAtYearEnd * 4.00;
constexpr double kValvesAtYearEnd = kValvesLeft;  // LIFO: the opening's 2.50 lot
constexpr double kValvesAtYearEndValue = kValvesValue;
constexpr double kPumpsAtYearEnd = kPumpsLeft - 1;  // average: one more sold by card
constexpr double kPumpsAtYearEndValue = 5 * 12.00 + kCashBought - 2 * kPumpCost;  // 62.86
constexpr double kClosingStock = kPipesAtYearEndValue + kValvesAtYearEndValue + kPumpsAtYearEndValue;  // 183.86
// The stock valuation, each item's inventory card of the year (01/04/2025 - 31/03/2026):
// - copper pipes, FIFO: in the opening's 10, the order's 12 + 8 and the 2 taken back, all at 4.00;
//   out the damaged one and the 12 delivered: 19 remain at 4.00, 76.00;
// - brass valves, LIFO: in the opening's 20 at 2.50 and the order's 10 at 3.00; out 2 of the 3.00 lot
//   back to Steel Supplies, then the 10 delivered from the last in, the 8 left at 3.00 and 2 at 2.50:
//   18 of the opening's lot remain at 2.50, 45.00;
// - water pumps, average: 5 at 12.00 and 2 at 14.00 average 88.00 / 7 = 12.57; the delivered and the
//   card-sold one leave at 12.57 each: 5 remain at 88.00 - 25.14 = 62.86.
// The three cards' closing values together are the trial balance's inventory line, kClosingStock.
constexpr double kClosingBank = kBankAfterApril + kChequeCleared + kSoldByCard;  // the card cleared with the cheque
constexpr double kClosingCash = kCashOpening - kCashBought - kPettyCash + kCashDrawn;
constexpr double kCafeClosing = kCafeOpening + kInvoicedToCafe - kTakenBack - kChequeCleared;  // the dishonoured 500 open
constexpr double kHotelClosing = kSoldByCard - kSoldByCard;  // the card cleared
constexpr double kAtlasClosing = 0.00;
constexpr double kSteelClosing = kSteelOpening - kReturned - kRebate;  // the invoice paid, both debit memos left
constexpr double kPaperMillClosing = 0.00;  // paid in cash
constexpr double kReceivables = kCafeClosing + kHotelClosing + kAtlasClosing;
constexpr double kPayables = kSteelClosing + kPaperMillClosing;
// The aged lists and the year end's openings hold open documents, each with its sign, so they come
// to each party's balance: Harbour Cafe's dishonoured opening invoice less the return's credit memo,
// Steel Supplies' opening invoice less the two debit memos, the memos waiting, unallocated, for a
// receipt or payment to take them.
constexpr double kCafeOpenItems = kCafeClosing;
constexpr double kSteelOpenItems = kSteelClosing;
constexpr double kPayablesOpenItems = kSteelOpenItems;
constexpr double kClosingReserve = kReserveAfterApril;  // untouched after the transfer
constexpr double kClosingBanks = kClosingBank + kClosingReserve;
constexpr double kTotalAssets = kReceivables + kClosingStock + kClosingCash + kClosingBanks;
// The year's expenses by account: the journal moved the fee, not their total.
constexpr double kYearsGeneralExpenses = kPettyCash - kRebate - kChequeBookFee;  // 13.00
constexpr double kYearsBankCharges = kChequeBookFee;
static_assert(kYearsGeneralExpenses + kYearsBankCharges == kYearsExpenses);
// The written-off pipe waits in Suspense; the trial balance's debits before the close are the
// assets, that, the cost of sales, the expenses and the returns.
constexpr double kSuspense = kWrittenOff;
constexpr double kTrialBalanceTotal = kTotalAssets + kSuspense + kYearsCostOfSales + kYearsExpenses + kYearsSalesReturns;
constexpr int kToDoDocuments = 1;  // open invoices, orders and cheques on the to-do list: Harbour Cafe's opening

// New year (April 2026): a cash purchase from Paper Mill of new lots, 10 pipes at 4.50, 2 valves at
// 3.20 and 2 pumps at 14.00; then Bay Hotel's cash memo of 5 pipes at 9.00, 4 valves at 6.00 and a
// pump at 30.00. Pipes go first in, first out: the 4.00 lot brought forward; valves last in, first
// out: the 2 new at 3.20, then 2 of the 2.50 lot brought forward; the pump at the average of the
// 62.86 brought forward and the new lot, 90.86 / 7 = 12.98.
constexpr double kNewYearPipesBought = 10;
constexpr double kNewYearValvesBought = 2;
constexpr double kNewYearPumpsBought = 2;
constexpr double kNewYearPipePrice = 4.50, kNewYearValvePrice = 3.20, kNewYearPumpPrice = 14.00;
constexpr double kNewYearBought = kNewYearPipesBought * kNewYearPipePrice + kNewYearValvesBought * kNewYearValvePrice +
                                  kNewYearPumpsBought * kNewYearPumpPrice;  // 79.40
constexpr double kNewYearPipesSold = 5;
constexpr double kNewYearValvesSold = 4;
constexpr double kNewYearPumpsSold = 1;
constexpr double kNewYearPipesCost = kNewYearPipesSold * 4.00;
constexpr double kNewYearValvesCost =
    kNewYearValvesBought * kNewYearValvePrice + (kNewYearValvesSold - kNewYearValvesBought) * 2.50;
constexpr double kNewYearPumpCost = 12.98;
constexpr double kNewYearPumpsCost = kNewYearPumpsSold * kNewYearPumpCost;
constexpr double kNewYearCashSale = kNewYearPipesSold * 9.00 + kNewYearValvesSold * 6.00 + kNewYearPumpsSold * 30.00;
constexpr double kNewYearCostOfSales = kNewYearPipesCost + kNewYearValvesCost + kNewYearPumpsCost;  // 44.38
constexpr double kNewYearStock = kClosingStock + kNewYearBought - kNewYearCostOfSales;
// Harbour Cafe pays its balance in cash, the opening invoice less the credit memo of the return;
// Steel Supplies is paid in cash its balance, the opening invoice less both debit memos.
constexpr double kNewYearCash = kClosingCash - kNewYearBought + kNewYearCashSale + kCafeClosing - kSteelClosing;
// The new year's trial balance: the debits are the stock, the cash, both banks, the suspense and
// the cost of sales; the credits the capital, the retained profit and the sales.
constexpr double kNewYearTrialBalanceTotal =
    kNewYearStock + kNewYearCash + kClosingBanks + kSuspense + kNewYearCostOfSales;

// A document form's status as its label shows it ("Saved", "Processed").
inline std::string StatusOf(const Testing::FormDriver& form) {
    return form.find<QLabel>("lblStatus").text().toStdString();
}

// An amount as the documents' boxes and lines write it, and as the reports write it, thousands grouped.
inline std::string AmountText(double amount) { return Text::FormatDecimal(amount, 2); }
inline std::string Money(double amount) { return Text::Format(amount, "#,##0.00"); }

// The balance of the ledger account of that name, debit positive, over every line posted.
inline double LedgerBalance(Db::Connection& db, const std::string& accountName) {
    return db
        .scalar(
            "SELECT COALESCE(SUM(g.GL_Debit_Amount - g.GL_Credit_Amount), 0) FROM General_Ledger g JOIN"
            " Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE c.Account_Name = ?",
            {accountName})
        .toDouble();
}

// A printed document's text holds each part: its number, whole lines, its total.
inline void ExpectPrinted(const std::string& text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

// The report centre the toolbar's Reports button opened: each report previewed is kept as the job
// the centre sent, to be rendered through its template instead of shown.
class ReportCentreVisit {
public:
    explicit ReportCentreVisit(Testing::FormDriver centre);
    ReportCentreVisit(const ReportCentreVisit&) = delete;
    ReportCentreVisit& operator=(const ReportCentreVisit&) = delete;

    Testing::FormDriver& centre() { return centre_; }
    // Preview pressed on the report picked: the one job it sent, or nullptr (a test failure).
    const Reporting::ReportJob* preview();
    // The report of that category's row picked and previewed: its rendered text, "" when none was sent.
    std::string rendered(int category, int reportIndex);

private:
    Testing::FormDriver centre_;
    std::vector<Reporting::ReportJob> sent_;
};

class TradingYearScenario : public TradingYearTest {
protected:
    // The report centre, from the toolbar's Reports button.
    Testing::FormDriver openReportCentre();
    // The check list's step of that row is done.
    static bool stepDone(const Testing::FormDriver& checkList, int row) {
        return checkList.find<Toolkit::GridView>("Flex").grid().text(row, 4) == "-1";
    }
    void setUpTheCompany();
    void setUpTaxesAndMoney();
    void addPartiesWithTheirOpenings();
    void addItemsWithTheirOpenings();
    void openTheAccounts();
    void orderAndReceiveGoods();
    void billTheReceipts();
    void buyForCashAndReturn();
    void payByChequeAndClearIt();
    void orderAndDeliverGoods();
    void invoiceTheDeliveries();
    void sellByCardAndTakeBack();
    void receiveChequesAndClearThem();
    void spendPettyCash();
    void takeTheVendorsRebate();
    void drawCashFromTheBank();
    void writeOffADamagedPipe();
    void reconcileApril();
    void checkTheMoney();
    std::string cashDrawnNo;  // the bank transaction's number
    void lookForUnfinishedWork();
    void readTheYearsReports();
    void closeTheYear();
    void openTheNewYear();
    // The reserve bank: set up, funded in April, carried into the new year; the journal's fee.
    void addTheReserveBank();
    void transferToTheReserve();
    void moveTheChequeBookFee();
    void openBothBanksInTheNewYear();
    std::string transferNo;  // the transfer's bank transaction number
    void logOnToTheNewYear();
    void buyNewLots();
    void sellFromTheBroughtForwardStock();
    void settleTheBroughtForwardDocuments();
    void readTheNewYearsReports();
};

}  // namespace TradingYear
