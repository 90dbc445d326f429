// The year of trading, money and adjustments: petty cash spent through a voucher, a rebate from a
// vendor by debit memo, cash drawn from the bank, a transfer to the reserve bank, a pipe written off
// the stock, a fee moved by a journal voucher, and April's bank lines reconciled with the statement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Main/Shell/tests/TradingYearScenario.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBInventory/InventoryAdjustmentDetails.h"
#include "Main/Bank/ReconciliationGrid.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/NumberFormat.h"

namespace TradingYear {
namespace {

namespace VoucherGrid = AMBAccountsExt::VoucherGrid;

// A line of a voucher or memo: the kind chosen in its cell's list, the account code, the amount.
void typeJournalLine(Testing::FormDriver& form, int row, const char* code, int amountColumn, double amount) {
    form.chooseCell("Flex", row, VoucherGrid::Kind, "General");
    form.typeCell("Flex", row, VoucherGrid::Code, code);
    form.typeCell("Flex", row, amountColumn, AmountText(amount));
}

// Each line stands whole in the printed text of a document.
void expectPrintedLines(const std::string& printed, std::initializer_list<std::string> lines) {
    const std::string text = "\n" + printed + "\n";
    for (const std::string& line : lines)
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << "[" << line << "] is not in:\n" << printed;
}

// A bank transaction of one line on the main account, entered as the user enters it, not yet processed.
struct BankLine {
    const char* account;  // its identity in the chart
    const char* narration;
    double amount;
};
void enterMainBankTransaction(Testing::FormDriver& form, const char* type, QDate date, const BankLine& line) {
    form.choose("cboType", type);
    form.find<QDateEdit>("dtpDate").setDate(date);
    MastersTesting::AnswerNextLookup("11102");
    form.find<QToolButton>("ImgAccountNo").click();
    form.typeCell("MSFList", 1, 0, line.account);
    form.typeCell("MSFList", 1, 2, line.narration);
    form.typeCell("MSFList", 1, 4, AmountText(line.amount));
    form.type("txtTotalAmount", AmountText(line.amount));
}

// A bank account's balance in the bank ledger, by its identity in the chart.
double bankLedgerOf(Db::Connection& db, const std::string& identity) {
    return db.scalar("SELECT COALESCE(SUM(BL_Debit_Amount - BL_Credit_Amount), 0) FROM Bank_Ledger WHERE Account_No = ?",
                     {"DCHOAS" + identity})
        .toDouble();
}

}  // namespace

// The month's sundries paid from the cash box on a petty cash voucher.
void TradingYearScenario::spendPettyCash() {
    auto voucher = open({"Accounts", "Vouchers"}, "frmVouchers");
    voucher.choose("cboVoucher", "Petty Cash");
    EXPECT_EQ(voucher.text("cboDocPrefix"), "PCV");
    voucher.find<QDateEdit>("DTPVoucherDate").setDate(QDate(2025, 4, 22));
    typeJournalLine(voucher, 1, "51105", VoucherGrid::FCDebit, kPettyCash);
    typeJournalLine(voucher, 2, "11101", VoucherGrid::FCCredit, kPettyCash);
    EXPECT_EQ(voucher.find<QLabel>("lblBalance").text().toStdString(), "0.00");
    voucher.type("txtComments", "April sundries");
    voucher.trigger("Save");
    voucher.trigger("Process");
    EXPECT_EQ(voucher.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    const std::string number = voucher.text("txtVoucherIdentity");
    EXPECT_EQ(voucher.text("txtVoucherNo"), "DCHOPCV" + number);
    const std::string amount = AmountText(kPettyCash);
    expectPrintedLines(printed(voucher), {"Petty Cash", "No. " + number + " | Date 22/04/2025",
                                          "General | DCHOEX51105 | General Expenses | " + amount,
                                          "General | DCHOAS11101 | Cash In Hand | " + amount,
                                          "Total | " + amount + " | " + amount});
    voucher.pressEscape();
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "General Expenses"), kPettyCash);
    expectBalanced("petty cash voucher");
}

// Steel Supplies' rebate on April's goods, taken off what is owed with a debit memo.
void TradingYearScenario::takeTheVendorsRebate() {
    auto memo = open({"Accounts", "Debit Memo / Credit Memo"}, "frmDebitCreditNote");
    memo.choose("cboVoucher", "Debit Memo");
    memo.choose("cboType", "Vendor");
    memo.find<QDateEdit>("DTPVoucherDate").setDate(QDate(2025, 4, 24));
    memo.type("txtCode", "1001");
    typeJournalLine(memo, 1, "51105", VoucherGrid::FCCredit, kRebate);
    memo.trigger("Save");
    EXPECT_EQ(memo.text("txtName"), "Steel Supplies");
    memo.trigger("Process");
    EXPECT_EQ(memo.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    const std::string rebate = AmountText(kRebate);
    expectPrintedLines(printed(memo), {"Debit Memo",
                                       "No. " + memo.find<QLabel>("lblVoucherIdentity").text().toStdString() +
                                           " | Date 24/04/2025",
                                       "Vendor : Steel Supplies", "General | DCHOEX51105 | General Expenses | " + rebate,
                                       "Vendor | DC1001 | Steel Supplies | " + rebate,
                                       "Total | " + rebate + " | " + rebate});
    memo.pressEscape();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Name = 'Steel Supplies'")
                         .toDouble(),
                     kSteelOpening - kReturned - kRebate);
    expectBalanced("debit memo");
}

// Cash drawn from the main account into the cash box.
void TradingYearScenario::drawCashFromTheBank() {
    auto transaction = open({"Bank", "Bank Transaction"}, "frmBankTransaction");
    enterMainBankTransaction(transaction, "Withdrawal", QDate(2025, 4, 25),
                             {"11101", "Float for the cash box", kCashDrawn});
    transaction.trigger("Process");
    EXPECT_EQ(transaction.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    cashDrawnNo = transaction.find<QLineEdit>("txtTransactionNo").text().toStdString();
    expectPrintedLines(printed(transaction),
                       {"Transaction No. " + transaction.text("txtTransactionIdentity") + " | Date 25/04/2025",
                        "Type Withdrawal | Ref/Chq No. 100002", "Bank Account 11102  Cash At Bank",
                        "11101 | Cash In Hand | Float for the cash box | " + AmountText(kCashDrawn),
                        "Total | " + AmountText(kCashDrawn)});
    transaction.pressEscape();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger").toDouble(),
                     kBankOpening - kOrdered - kCashDrawn);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Cash In Hand"), kCashOpening - kCashBought + kCashDrawn - kPettyCash);
    expectBalanced("bank transaction");
}

// A thousand moved from the main account to the reserve: a transfer, its one line the receiving
// bank account; both banks' ledgers move as well as their ledger accounts.
void TradingYearScenario::transferToTheReserve() {
    auto transaction = open({"Bank", "Bank Transaction"}, "frmBankTransaction");
    enterMainBankTransaction(transaction, "Transfer", QDate(2025, 4, 26),
                             {kReserveAccount, "To the reserve", kTransferred});
    EXPECT_EQ(transaction.text("txtChequeNo"), "");  // a transfer writes no cheque
    EXPECT_EQ(transaction.cellText("MSFList", 1, 1), kReserveName);
    transaction.trigger("Process");
    EXPECT_EQ(transaction.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    transferNo = transaction.find<QLineEdit>("txtTransactionNo").text().toStdString();
    expectPrintedLines(
        printed(transaction),
        {"Transaction No. " + transaction.text("txtTransactionIdentity") + " | Date 26/04/2025",
         "Type Transfer | Ref/Chq No. ", "Bank Account 11102  Cash At Bank",
         std::string(kReserveAccount) + " | " + kReserveName + " | To the reserve | " + Money(kTransferred),
         "Total | " + Money(kTransferred)});
    transaction.pressEscape();
    const double mainBank = kBankOpening - kOrdered - kCashDrawn - kTransferred;
    EXPECT_DOUBLE_EQ(bankLedgerOf(db(), "11102"), mainBank);
    EXPECT_DOUBLE_EQ(bankLedgerOf(db(), kReserveAccount), kReserveAfterApril);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Cash At Bank"), mainBank);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), kReserveName), kReserveAfterApril);
    expectBalanced("bank transfer");
}

// A copper pipe found damaged, written off the stock at its first-in cost and, now that the
// preferences say so, off the inventory account.
void TradingYearScenario::writeOffADamagedPipe() {
    namespace Col = AMBInventory::AdjustmentColumn;
    {
        auto preferences = open({"Options", "Preferences", "Inventory"}, "frmInventoryPreferences");
        preferences.tick("ChkAdjustment", true);
        preferences.trigger("Save");
        preferences.pressEscape();
    }
    auto adjustment = open({"Inventory", "Inventory Adjustment"}, "frmInventoryAdjustment");
    adjustment.trigger("New");
    adjustment.find<QDateEdit>("dtpADJDate").setDate(QDate(2025, 4, 28));
    adjustment.chooseCell("Flex", 1, Col::Type, "Decrease");
    adjustment.typeCell("Flex", 1, Col::ItemId, "1001");
    adjustment.typeCell("Flex", 1, Col::Quantity, "1");
    EXPECT_EQ(adjustment.cellText("Flex", 1, Col::ItemName), "Copper Pipe");
    adjustment.trigger("Save");
    adjustment.trigger("Process");
    EXPECT_EQ(adjustment.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    expectPrintedLines(printed(adjustment), {"No. " + adjustment.text("txtADJIdentity") + " | Date 28/04/2025",
                                             "1 | Decrease | 1001 | Copper Pipe | Location1 | Each | 1.000 | 4.00 | " +
                                                 AmountText(kWrittenOff),
                                             "Total | " + AmountText(kWrittenOff)});
    adjustment.pressEscape();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Name = 'Copper Pipe'").toDouble(),
                     10 + 20 - kPipesWrittenOff);  // the opening, the order, the damaged one
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Stock_Amount) FROM Item_Master").toDouble(),
                     kStockOpening + kOrdered + kCashBought - kReturned - kWrittenOff);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Suspense"), kWrittenOff);  // the preferences' adjustment account
    expectBalanced("inventory adjustment");
}

// The cheque book's fee, paid from the cash box among April's sundries, moved to Bank Charges on a
// journal voucher: the year's expenses keep their total.
void TradingYearScenario::moveTheChequeBookFee() {
    auto voucher = open({"Accounts", "Vouchers"}, "frmVouchers");
    voucher.choose("cboVoucher", "Journal Voucher");
    EXPECT_EQ(voucher.text("cboDocPrefix"), "JVR");
    voucher.find<QDateEdit>("DTPVoucherDate").setDate(QDate(2025, 4, 29));
    voucher.type("txtRefNo", "FEE-APR");
    typeJournalLine(voucher, 1, "51101", VoucherGrid::FCDebit, kChequeBookFee);
    typeJournalLine(voucher, 2, "51105", VoucherGrid::FCCredit, kChequeBookFee);
    const std::string fee = AmountText(kChequeBookFee);
    EXPECT_EQ(voucher.find<QLabel>("lblFCDebit").text().toStdString(), fee);
    EXPECT_EQ(voucher.find<QLabel>("lblBalance").text().toStdString(), "0.00");
    voucher.type("txtComments", "Cheque book fee out of the sundries");
    voucher.trigger("Save");
    voucher.trigger("Process");
    EXPECT_EQ(voucher.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    const std::string number = voucher.text("txtVoucherIdentity");
    EXPECT_EQ(voucher.text("txtVoucherNo"), "DCHOJVR" + number);
    expectPrintedLines(printed(voucher), {"Journal Voucher", "No. " + number + " | Date 29/04/2025", "Ref. No. FEE-APR",
                                          "Cheque book fee out of the sundries",
                                          "General | DCHOEX51101 | Bank Charges | " + fee,
                                          "General | DCHOEX51105 | General Expenses | " + fee,
                                          "Total | " + fee + " | " + fee});
    voucher.pressEscape();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ?", {"DCHOJVR" + number}).toInt(),
              2);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Bank Charges"), kYearsBankCharges);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "General Expenses"), kYearsGeneralExpenses);
    expectBalanced("journal voucher");
}

// April's statement from the bank: each of its lines ticked where the worksheet lists it by its
// amount, the statement's balance typed, the month processed.
void TradingYearScenario::reconcileApril() {
    namespace Col = Bank::ReconciliationColumn;
    auto sheet = open({"Bank", "Bank Reconciliation"}, "frmBankReconciliation");
    sheet.find<QDateEdit>("dtpReconcilDate").setDate(QDate(2025, 4, 30));
    sheet.find<QDateEdit>("dtpFromDate").setDate(QDate(2025, 4, 1));
    sheet.find<QDateEdit>("dtpToDate").setDate(QDate(2025, 4, 30));
    MastersTesting::AnswerNextLookup("11102");
    sheet.find<QToolButton>("ImgAccountNo").click();
    auto& flex = sheet.find<Toolkit::GridView>("Flex");
    std::vector<bool> ticked(size_t(flex.grid().rows()), false);
    for (const StatementLine& line : kAprilStatement) {
        // The bank's opening was reconciled when it was booked: the statement starts from it.
        if (std::string_view(line.what) == "opening balance") continue;
        SCOPED_TRACE(line.what);
        int row = 1;
        while (row < flex.grid().rows() &&
               (ticked[size_t(row)] || flex.grid().text(row, Col::Date).empty() ||
                Text::Val(flex.grid().text(row, Col::Debit)) != line.debit ||
                Text::Val(flex.grid().text(row, Col::Credit)) != line.credit))
            ++row;
        ASSERT_LT(row, flex.grid().rows()) << "the worksheet lists no such line";
        flex.setFocus();
        flex.setCurrentIndex(flex.model()->index(row, Col::Tick));
        flex.EditCell();
        QApplication::processEvents();
        ticked[size_t(row)] = true;
    }
    EXPECT_EQ(sheet.cellText("Flex", rowOf(sheet, "Flex", Col::FullDocument, cashDrawnNo), Col::Tick), "-1");
    EXPECT_EQ(sheet.find<QLabel>("lblEndBalance").text().toStdString(), AmountText(kBankAfterApril));
    EXPECT_EQ(sheet.find<QLabel>("lblUnreconcilAmount").text().toStdString(), "0.00");
    sheet.type("txtStatementBalance", AmountText(kBankAfterApril));
    sheet.trigger("Process");
    EXPECT_EQ(sheet.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    const std::string balance = Money(kBankAfterApril);
    expectPrintedLines(
        printed(sheet),
        {"Reconciliation No. " + sheet.text("txtReconcilIdentity") + " | Date 30/04/2025",
         "Statement from 01/04/2025 to 30/04/2025",
         // A description longer than its box goes on under itself, not cut.
         "25/04/2025 | Bank Account : Transaction Type - | Bank Transaction | " + cashDrawnNo.substr(4) +
             " | 100002 | 0.00 | " + AmountText(kCashDrawn),
         "Withdrawal",
         "26/04/2025 | Bank Account : Transaction Type - | Bank Transaction | " + transferNo.substr(4) +
             " | 0.00 | " + Money(kTransferred),
         "Transfer",
         "Ending Balance | " + balance, "Statement Balance | " + balance, "Un-reconciled Amount | 0.00"});
    sheet.pressEscape();
    // The main account's lines all reconciled; the reserve's waits for its own statement.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_Ledger WHERE BL_Reconcil_Flag = 0 AND Account_No = 'DCHOAS11102'")
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_Ledger WHERE BL_Reconcil_Flag = 0").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_Reconcil_Master WHERE Processed_Flag = 1").toInt(), 1);
    expectBalanced("bank reconciliation");
}

// The books after the month's money and adjustments.
void TradingYearScenario::checkTheMoney() {
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Cash At Bank"), kBankAfterApril);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Cash In Hand"), kCashOpening - kCashBought + kCashDrawn - kPettyCash);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "General Expenses"), kYearsGeneralExpenses);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Bank Charges"), kYearsBankCharges);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), kReserveName), kReserveAfterApril);
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Accounts Payable"), -(kSteelOpening - kReturned - kRebate));
    EXPECT_DOUBLE_EQ(LedgerBalance(db(), "Inventory"),
                     kStockOpening + kOrdered + kCashBought - kReturned - kWrittenOff);
}

// Both banks open the new year at their closing balances: the card's opening, and the bank
// ledger's lines brought forward (the reconciled balance on the first day and each line no
// statement has shown, on its own day).
void TradingYearScenario::openBothBanksInTheNewYear() {
    const struct {
        const char* identity;
        double balance;
    } banks[] = {{"11102", kClosingBank}, {kReserveAccount, kClosingReserve}};
    for (const auto& bank : banks) {
        SCOPED_TRACE(bank.identity);
        const std::string account = std::string("DCHOAS") + bank.identity;
        EXPECT_DOUBLE_EQ(db().scalar("SELECT Bank_OB_Amount FROM Bank_List WHERE Account_No = ?", {account}).toDouble(),
                         bank.balance);
        const Db::Value brought =
            db().scalar("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger WHERE Account_No = ? AND"
                        " BL_Date < ? AND Document_Prefix = 'BOB'",
                        {account, Text::DateTime::fromDate(2026, 4, 2)});
        ASSERT_FALSE(brought.isNull());
        EXPECT_NEAR(brought.toDouble(), bank.balance, 1e-6);
    }
}

}  // namespace TradingYear
