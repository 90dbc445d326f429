// The year of trading, the first days of the new year: the program started again as the next
// log-on starts it, new lots bought and a cash memo costed from them and from the stock the year
// end carried forward, the documents brought forward settled by a receipt and a payment, and the
// new year's trial balance and aged lists.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Main/Accounts/tests/AllocationSteps.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBSales/CashMemo.h"
#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Shell/tests/TradingYearScenario.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/NumberFormat.h"

namespace TradingYear {
namespace {

// Ticks every document an allocation grid lists; how many it listed.
int tickEveryDocument(Testing::FormDriver& form, const std::string& gridName) {
    // The row count is taken once, before any tick, and row 0 is passed over as the heading.
    const int rows = form.find<Toolkit::GridView>(gridName).grid().rows();
    int ticked = 0;
    for (int row = 1; row < rows; ++row) {
        // Rows without a document number are neither ticked nor counted, so the result is the
        // number of documents and not the number of grid rows.
        if (Text::Trim(AllocationSteps::cell(form, gridName, row, AMBAccountsExt::AllocationGrid::DocumentNo)).empty())
            continue;
        AllocationSteps::tick(form, gridName, row);
        // Lets the window finish its work on one tick before the next row is read.
        QApplication::processEvents();
        ++ticked;
    }
    return ticked;
}

// What of a party stays open in the aged lists.
double openInAgedList(Db::Connection& db, const char* view, const char* party, const char* name) {
    // The party's word builds the table and column names, so "Vendor" gives Vendor_Master,
    // Vendor_Code and Vendor_Name. Identifiers cannot be bound as values; only the name sought is.
    // Callers therefore pass fixed words here.
    const std::string stem = party;
    // A document can fill several rows of the view with its amount repeated, so the amount is
    // taken once by MAX while the payments are added up. For 500.00 paid as 300.00 and 200.00 that
    // gives 0, where summing the amounts would leave 500.00. The result is a net over the party's
    // documents, and 0 if there are none.
    return db
        .scalar("SELECT COALESCE(SUM(Open_Part), 0) FROM (SELECT MAX(a.Sdocument_Amount) - SUM(a.Sdpaid_Amount) "
                "AS Open_Part FROM " + std::string(view) + " a JOIN " + stem + "_Master m ON m." + stem + "_Code = a." +
                    stem + "_Code WHERE m." + stem + "_Name = ? GROUP BY a.Sdocument_No) o",
                {std::string(name)})
        .toDouble();
}

}  // namespace

// The year end shut the program down: the next log-on loads the open year's state and a new window.
void TradingYearScenario::logOnToTheNewYear() {
    logOn();
    // Proves that the open year was loaded before anything is dated in it. Only the date part is
    // compared, so a time of day does not matter.
    EXPECT_EQ(Toolkit::Program().Globals.FinanceStDate().datePart(), Text::DateTime::fromDate(2026, 4, 1));
}

// New lots of each stocked item bought for cash from Paper Mill, dearer than the stock carried
// forward, so that each costing type shows which lot a sale takes.
void TradingYearScenario::buyNewLots() {
    // Runs before sellFromTheBroughtForwardStock(), whose expected costs and remaining stock count
    // these lots in.
    auto purchase = open({"Purchase", "Cash Purchase"}, "frmCashPurchase");
    purchase.find<QDateEdit>("dtpCMDate").setDate(QDate(2026, 4, 1));
    purchase.type("txtVendorCode", "1002");
    purchase.pressEnter("txtVendorCode");
    purchase.type("txtRefno", "PM-120");
    const struct {
        const char* item;
        double quantity, price;
    } lines[] = {{"1001", kNewYearPipesBought, kNewYearPipePrice},
                 {"1002", kNewYearValvesBought, kNewYearValvePrice},
                 {"1003", kNewYearPumpsBought, kNewYearPumpPrice}};
    int row = 1;
    for (const auto& line : lines) {
        purchase.typeCell("Flex", row, AMBPurchase::CashPurchaseGrid::ItemCode, line.item);
        // Ends the edit of the item code before the quantity is typed into the same row.
        purchase.find<Toolkit::GridView>("Flex").FinishEditing(true);
        purchase.typeCell("Flex", row, AMBPurchase::CashPurchaseGrid::Quantity, Text::FormatDecimal(line.quantity, 0));
        purchase.typeCell("Flex", row, AMBPurchase::CashPurchaseGrid::FCUnitPrice, AmountText(line.price));
        ++row;
    }
    purchase.trigger("Save");
    purchase.trigger("Process");
    EXPECT_EQ(StatusOf(purchase), "Processed");
    // The lines follow from quantity times price: 10 at 4.50, 2 at 3.20 and 2 at 14.00 give 45.00
    // + 6.40 + 28.00 = 79.40. Quantities are typed without decimals and printed with three.
    ExpectPrinted(
        printed(purchase),
        {"Date 01/04/2026", "Paid by Cash", "1 | 1001 | Copper Pipe | Each | 10.000 | 4.50 | 0.00 | 45.00",
         "2 | 1002 | Brass Valve | Each | 2.000 | 3.20 | 0.00 | 6.40",
         "3 | 1003 | Water Pump | Each | 2.000 | 14.00 | 0.00 | 28.00", "Total | " + AmountText(kNewYearBought)});
    purchase.pressEscape();
    // Fixes the stock value the next step starts from: the year's closing stock plus the 79.40
    // just bought.
    EXPECT_NEAR(LedgerBalance(db(), "Inventory"), kClosingStock + kNewYearBought, 0.005);
    expectBalanced("new year's cash purchase");
}

// Bay Hotel buys of each stocked item for cash: each line leaves at its costing type's cost, from
// the lots the year end carried forward and the new ones.
void TradingYearScenario::sellFromTheBroughtForwardStock() {
    auto memo = open({"Sales", "Cash Memo"}, "frmCashMemo");
    memo.type("txtCustomerCode", "1002");
    memo.pressEnter("txtCustomerCode");
    EXPECT_EQ(memo.text("txtCustomerName"), "Bay Hotel");
    // One day after the purchase, which lets the cost query below tell the sale from everything
    // before it by date alone.
    memo.find<QDateEdit>("dtpCMDate").setDate(QDate(2026, 4, 2));
    const struct {
        const char* item;
        double quantity, price;
    } lines[] = {{"1001", kNewYearPipesSold, 9.00},
                 {"1002", kNewYearValvesSold, 6.00},
                 {"1003", kNewYearPumpsSold, 30.00}};
    int row = 1;
    for (const auto& line : lines) {
        memo.typeCell("Flex", row, AMBSales::CashMemoGrid::ItemCode, line.item);
        memo.typeCell("Flex", row, AMBSales::CashMemoGrid::Qty, Text::FormatDecimal(line.quantity, 0));
        memo.typeCell("Flex", row, AMBSales::CashMemoGrid::FCUnitPrice, AmountText(line.price));
        ++row;
    }
    memo.choose("cboPayType", "Cash");
    // 5 at 9.00, 4 at 6.00 and 1 at 30.00 make 99.00. The total is read before Save, so it is the
    // window's own sum that is tested.
    EXPECT_EQ(memo.find<QLabel>("lblFCNetTotal").text().toStdString(), AmountText(kNewYearCashSale));
    memo.trigger("Save");
    memo.trigger("Process");
    EXPECT_EQ(StatusOf(memo), "Processed");
    ExpectPrinted(printed(memo), {"Cash Memo", "Customer 1002  Bay Hotel", "Date 02/04/2026",
                                  "1 | 1001 | Copper Pipe | Each | 5.000 | 9.00 | 0.00 | 45.00",
                                  "2 | 1002 | Brass Valve | Each | 4.000 | 6.00 | 0.00 | 24.00",
                                  "3 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00",
                                  "Total | " + AmountText(kNewYearCashSale)});
    memo.pressEscape();

    const struct {
        const char* item;
        // What is left is worked out from the year-end figures, the new lots and the sale. For the
        // pipes, 10 bought and 5 sold leave the year-end quantity plus 5, and their value is the
        // year-end value plus 45.00 less the cost of the sale.
        double cost, quantityLeft, valueLeft;
    } costs[] = {{"Copper Pipe", kNewYearPipesCost, kPipesAtYearEnd + kNewYearPipesBought - kNewYearPipesSold,
                  kPipesAtYearEndValue + kNewYearPipesBought * kNewYearPipePrice - kNewYearPipesCost},
                 {"Brass Valve", kNewYearValvesCost, kValvesAtYearEnd + kNewYearValvesBought - kNewYearValvesSold,
                  kValvesAtYearEndValue + kNewYearValvesBought * kNewYearValvePrice - kNewYearValvesCost},
                 {"Water Pump", kNewYearPumpsCost, kPumpsAtYearEnd + kNewYearPumpsBought - kNewYearPumpsSold,
                  kPumpsAtYearEndValue + kNewYearPumpsBought * kNewYearPumpPrice - kNewYearPumpsCost}};
    for (const auto& item : costs) {
        SCOPED_TRACE(item.item);
        // From 2 April on, this memo is the only document so far that takes stock out, so the sum
        // is the cost of its line. Another sale added before this point would be counted in.
        EXPECT_NEAR(db().scalar("SELECT SUM(Out_Amount) FROM Stock_Movement WHERE Item_Name = ? AND Document_Date >= ?",
                                {std::string(item.item), Text::DateTime::fromDate(2026, 4, 2)})
                        .toDouble(),
                    item.cost, 0.005);
        const Db::Recordset card = db().query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Name = ?",
                                              {std::string(item.item)});
        // Quantities are compared as equal doubles, amounts within half a cent because a costing
        // may leave fractions.
        EXPECT_DOUBLE_EQ(card["Stock_In_Hand"].toDouble(), item.quantityLeft);
        EXPECT_NEAR(card["Stock_Amount"].toDouble(), item.valueLeft, 0.005);
    }
    // The account holds the cost of this one sale alone, so the closed year's cost must no longer
    // be in its balance.
    EXPECT_NEAR(LedgerBalance(db(), "Cost of Goods Sold"), kNewYearCostOfSales, 0.005);
    EXPECT_NEAR(LedgerBalance(db(), "Inventory"), kNewYearStock, 0.005);
    // The purchase took out 79.40 and the sale brought in 99.00, so cash stands 19.60 above the
    // year's closing balance.
    EXPECT_NEAR(LedgerBalance(db(), "Cash In Hand"), kClosingCash - kNewYearBought + kNewYearCashSale, 0.005);
    expectBalanced("new year's cash memo");
}

// Harbour Cafe pays in cash its balance, the dishonoured opening invoice less the return's credit
// memo; Steel Supplies is paid in cash its balance, the opening invoice less both debit memos.
void TradingYearScenario::settleTheBroughtForwardDocuments() {
    {
        auto receipt = open({"Accounts", "Receipt"}, "frmReceipt");
        receipt.find<QDateEdit>("DTPReceiptDate").setDate(QDate(2026, 4, 6));
        receipt.type("txtCodeIdentity", "1001");
        receipt.pressEnter("txtCodeIdentity");
        EXPECT_EQ(receipt.text("txtName"), "Harbour Cafe");
        receipt.choose("cboReceiptType", "Cash");
        // The counts are part of the test: exactly one invoice and one credit memo must have come
        // through the year end. A missing or doubled document shows here before the amounts are
        // compared.
        EXPECT_EQ(tickEveryDocument(receipt, "FlexSalesInvoice"), 1);
        EXPECT_EQ(tickEveryDocument(receipt, "FlexCreditMemo"), 1);
        // The amount was not typed; the window nets the ticked documents, the invoice less the
        // credit memo.
        EXPECT_EQ(receipt.text("txtFCAmount"), AmountText(kCafeClosing));
        receipt.trigger("Save");
        receipt.trigger("Process");
        EXPECT_EQ(StatusOf(receipt), "Processed");
        // The settled documents are printed with their dates from the earlier years, such as the
        // opening invoice's 31/03/2025, and not with the date of the year end that carried them
        // over.
        ExpectPrinted(printed(receipt),
                      {"Date 06/04/2026", "Received from Harbour Cafe", "Cash | " + AmountText(kCafeClosing),
                       "Credit Memo | 1001 | 10/05/2025 | " + AmountText(kTakenBack),
                       "Invoice | 1001 | 31/03/2025 | " + AmountText(kCafeOpening),
                       "Total Received | " + AmountText(kCafeClosing)});
        receipt.pressEscape();
    }
    {
        auto payment = open({"Accounts", "Payment"}, "frmPayment");
        payment.find<QDateEdit>("DTPPaymentDate").setDate(QDate(2026, 4, 7));
        payment.type("txtCodeIdentity", "1001");
        payment.pressEnter("txtCodeIdentity");
        EXPECT_EQ(payment.text("txtName"), "Steel Supplies");
        payment.choose("cboPaymentType", "Cash");
        EXPECT_EQ(tickEveryDocument(payment, "FlexPurchaseInvoice"), 1);
        // Both debit memos, the return's and the rebate's, have to be ticked; with either one left
        // out the amount would exceed the balance owed.
        EXPECT_EQ(tickEveryDocument(payment, "FlexDebitMemo"), 2);
        EXPECT_EQ(payment.text("txtFCAmount"), AmountText(kSteelClosing));
        payment.trigger("Save");
        payment.trigger("Process");
        EXPECT_EQ(StatusOf(payment), "Processed");
        ExpectPrinted(printed(payment),
                      {"Date 07/04/2026", "Paid to Steel Supplies", "Cash | " + AmountText(kSteelClosing),
                       "Debit Memo | 1001 | 15/04/2025 | " + AmountText(kReturned),
                       "Debit Memo | 1002 | 24/04/2025 | " + AmountText(kRebate),
                       "Purchase Invoice | 1001 | 31/03/2025 | " + AmountText(kSteelOpening),
                       "Total Paid | " + AmountText(kSteelClosing)});
        payment.pressEscape();
    }
    // The balance on the party's card is kept apart from the documents, so it is checked by
    // itself; the aged views below then reach zero from the documents.
    for (const auto& [party, name] : {std::pair{"Customer", "Harbour Cafe"}, std::pair{"Vendor", "Steel Supplies"}}) {
        SCOPED_TRACE(name);
        const std::string stem = party;
        EXPECT_DOUBLE_EQ(db().scalar("SELECT " + stem + "_Balance FROM " + stem + "_Master WHERE " + stem + "_Name = ?",
                                     {std::string(name)})
                             .toDouble(),
                         0);
    }
    EXPECT_NEAR(openInAgedList(db(), "AgedReceivables", "Customer", "Harbour Cafe"), 0, 0.005);
    EXPECT_NEAR(openInAgedList(db(), "AgedPayables", "Vendor", "Steel Supplies"), 0, 0.005);
    EXPECT_NEAR(LedgerBalance(db(), "Cash In Hand"), kNewYearCash, 0.005);
    expectBalanced("brought-forward documents settled");
}

// The new year's trial balance from the report centre: it balances, the closed year's profit in
// retained earnings; the aged lists hold nothing of the parties that settled.
void TradingYearScenario::readTheNewYearsReports() {
    ReportCentreVisit reports(openReportCentre());
    // The account is found through the preferences instead of by a fixed name, so the check
    // follows whichever account is set to receive the profit.
    const std::string retainedEarnings =
        db().scalar("SELECT c.Account_Name FROM Chart_Of_Accounts c JOIN Default_Account_Preferences p"
                    " ON c.Account_No = p.Retained_Earnings_Account_No")
            .toString();
    const std::string total = Money(kNewYearTrialBalanceTotal);
    const std::string trialBalance = reports.rendered(1, 0);
    // The closed year's profit must sit in retained earnings, and equity must be the capital plus
    // that profit, on the credit side with 0.00 as debit. Cost of Goods Sold shows the new year's
    // sale only.
    for (const std::string& row :
         {std::string("Trial Balance\nFrom 01/04/2026 to 31/03/2027"), retainedEarnings + " | " + Money(kYearsProfit),
          "Total Equity | 0.00 | " + Money(kCapital + kYearsProfit), "Inventory | " + Money(kNewYearStock),
          "Cash In Hand | " + Money(kNewYearCash), "Cost of Goods Sold | " + Money(kNewYearCostOfSales),
          "Total | " + total + " | " + total})
        EXPECT_NE(trialBalance.find(row), std::string::npos) << row << "\n" << trialBalance;
    // Category 3 holds the customers' list and 4 the vendors'. A total of 0.00 could also come
    // from entries that cancel out, so the party's name must be absent as well.
    for (const auto& [category, party] : {std::pair{3, "Harbour Cafe"}, std::pair{4, "Steel Supplies"}}) {
        const std::string aged = reports.rendered(category, 3);
        EXPECT_NE(aged.find("Total | 0.00"), std::string::npos) << aged;
        EXPECT_EQ(aged.find(party), std::string::npos) << aged;
    }
    reports.centre().pressEscape();
}

}  // namespace TradingYear
