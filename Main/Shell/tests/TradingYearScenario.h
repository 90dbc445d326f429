#pragma once
// The year of trading's scenario: its steps, each a member of its own (set-up and openings,
// purchasing, selling, money, month and year end, in files by module), and the figures they
// reach, worked out by hand.

#include "Main/Shell/tests/TradingYearFixture.h"
#include "Main/Toolkit/GridView.h"

namespace TradingYear {

// The figures worked out by hand for the openings (31/03/2025).
constexpr double kCafeOpening = 500.00;    // Harbour Cafe's invoice OB-C1
constexpr double kSteelOpening = 300.00;   // owed to Steel Supplies, OB-V1
constexpr double kStockOpening = 150.00;   // 10 x 4.00 + 20 x 2.50 + 5 x 12.00
constexpr double kBankOpening = 10000.00;  // Main Current
constexpr double kCashOpening = 1000.00;
// Purchasing in April 2025: an order of 20 copper pipes at 4.00 and 10 brass valves at 3.00,
// received 12 + 10, then the other 8.
constexpr double kOrdered = 20 * 4.00 + 10 * 3.00;  // 110.00
constexpr double kCashBought = 2 * 14.00;   // two water pumps from Paper Mill, cash
constexpr double kReturned = 2 * 3.00;      // two brass valves back to Steel Supplies
constexpr double kCapital = kCafeOpening + kStockOpening + kBankOpening + kCashOpening - kSteelOpening;  // 11,350.00
// Month and year end (31/03/2026): the year's figures as sums of the steps' own; selling and money
// add their sales, costs, expenses, balances and documents left to do.
constexpr double kYearsSales = 0.00;
constexpr double kYearsCostOfSales = 0.00;
constexpr double kYearsExpenses = 0.00;
constexpr double kYearsProfit = kYearsSales - kYearsCostOfSales - kYearsExpenses;
constexpr double kPipesLeft = 10 + 20;                  // FIFO: the opening 10 at 4.00, 20 received at 4.00
constexpr double kPipesValue = 10 * 4.00 + 20 * 4.00;  // 120.00
constexpr double kValvesLeft = 20 + 10 - 2;             // LIFO: the two returned were the last in, at 3.00
constexpr double kValvesValue = 20 * 2.50 + 8 * 3.00;   // 74.00
constexpr double kPumpsLeft = 5 + 2;                    // average: 5 at 12.00 and 2 at 14.00
constexpr double kPumpsValue = 5 * 12.00 + kCashBought; // 88.00
constexpr double kClosingStock = kPipesValue + kValvesValue + kPumpsValue;  // 282.00
constexpr double kClosingBank = kBankOpening - kOrdered;    // the cheque to Steel Supplies
constexpr double kClosingCash = kCashOpening - kCashBought;
constexpr double kCafeClosing = kCafeOpening;
constexpr double kHotelClosing = 0.00;
constexpr double kAtlasClosing = 0.00;
constexpr double kSteelClosing = kSteelOpening - kReturned;  // the invoice paid, the debit memo left
constexpr double kPaperMillClosing = 0.00;                   // paid in cash
constexpr double kReceivables = kCafeClosing + kHotelClosing + kAtlasClosing;
constexpr double kPayables = kSteelClosing + kPaperMillClosing;
// The aged lists and the year end's openings hold open documents; the debit memo of the return
// waits, unallocated, for a payment to take it.
constexpr double kSteelOpenItems = kSteelOpening;
constexpr double kPayablesOpenItems = kSteelOpenItems;
constexpr double kTotalAssets = kReceivables + kClosingStock + kClosingCash + kClosingBank;  // = liabilities and equity
// Before the close the trial balance's debits are the assets, the cost of sales and the expenses.
constexpr double kTrialBalanceTotal = kTotalAssets + kYearsCostOfSales + kYearsExpenses;
constexpr int kToDoDocuments = 1;  // open invoices, orders and cheques on the to-do list: Harbour Cafe's opening

class TradingYearScenario : public TradingYearTest {
protected:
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
    void lookForUnfinishedWork();
    void readTheYearsReports();
    void closeTheYear();
    void openTheNewYear();
};

}  // namespace TradingYear
