// A new user's late bookkeeping from the screen: the days a verb happens on a processed document
// are typed into the windows weeks after the events, and every posting falls on the day typed. A
// dishonoured cheque receipt processed again in cash in March, an advance received in March and
// adjusted in April after the year is closed, an April cheque dishonoured in the register.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Main/Accounts/tests/AllocationSteps.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Reports/tests/ReportCentreSteps.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Shell/tests/TradingYearScenario.h"
#include "Main/Toolkit/GridView.h"

namespace TradingYear {
namespace {

namespace AllocationGrid = AMBAccountsExt::AllocationGrid;

// The four amounts the year is built on; the month-end figures below are derived from them and
// from the opening balances, so a change here carries through to the ledger and report checks. The
// printed days typed in the test do not follow them and must be changed by hand.
constexpr double kReprocessed = 509.60;      // Bay Hotel's invoice, its cheque dishonoured, paid again in cash
constexpr double kAdvance = 350.00;          // Atlas Imports' advance in March
constexpr double kAprilInvoice = 1190.00;    // Atlas Imports' April invoice, the advance adjusted against it
constexpr double kAprilDishonoured = kCafeOpening;  // Harbour Cafe's April cheque for its opening invoice

// Cash starts at 1,000.00 and takes in only the two cash receipts: 1,000.00 + 509.60 + 350.00. The
// dishonoured cheque adds nothing, neither here nor to the bank.
constexpr double kCashAtMarchEnd = kCashOpening + kReprocessed + kAdvance;  // 1,859.60
constexpr double kReceivablesAtMarchEnd = kCafeOpening;                      // Bay Hotel paid
constexpr double kMarchTotal = kCafeOpening + kStockOpening + kCashAtMarchEnd + kBankOpening;  // 12,509.60
// The advance comes off the invoice and not off cash: 1,190.00 less 350.00 leaves 840.00 open,
// which with Harbour Cafe's 500.00 makes the 1,340.00 of April's receivables.
constexpr double kAprilOpenOfAtlas = kAprilInvoice - kAdvance;               // 840.00
constexpr double kReceivablesAtAprilEnd = kCafeOpening + kAprilOpenOfAtlas;  // 1,340.00
constexpr double kAprilTotal = kReceivablesAtAprilEnd + kStockOpening + kCashAtMarchEnd + kBankOpening;  // 13,349.60
static_assert(kMarchTotal == kSteelOpening + kCapital + kReprocessed + kAdvance);
static_assert(kAprilTotal == kSteelOpening + kCapital + kReprocessed + kAprilInvoice);

// Day first, with leading zeros, so 20 March 2026 gives "20/03/2026". The same text is typed into
// date boxes and compared with bank ledger days, so a change of pattern touches both.
std::string DayTyped(QDate day) { return day.toString("dd/MM/yyyy").toStdString(); }

// Ticks a cell by the grid's own editing: the grid takes the focus, the cell becomes current, then
// its edit starts. The order matters because EditCell is given no row or column. Events are run
// before returning so that callers read totals the window has already updated.
void tickAt(Testing::FormDriver& form, const std::string& grid, int row, int column) {
    auto& flex = form.find<Toolkit::GridView>(grid);
    flex.setFocus();
    flex.grid().setCurrentCell(row, column);
    flex.EditCell();
    QApplication::processEvents();
}

class NewUsersYear : public TradingYearScenario {
protected:
    // The fitting service sold to a customer at a price typed: a direct delivery, then its invoice.
    std::string invoiceTheService(const char* customer, QDate delivered, QDate invoiced, double price);
    // A receipt typed in its window; the invoice ticked, or an advance of the amount.
    std::string receive(const char* customer, QDate day, const char* chequeNo, const std::string& invoiceNo,
                        double advance = 0);
    // Expects a cheque that receive() has already taken in, and comes before dishonour() for the
    // same cheque number; both find their row by that number.
    void deposit(QDate day, const char* chequeNo);
    void dishonour(QDate day, const char* chequeNo);
    // A processed receipt shown again through its number's lookup.
    Testing::FormDriver showReceipt(const std::string& receiptNo);
    // The day typed key by key into the window's date box and left by Tab.
    static void typeDay(Testing::FormDriver& form, const char* box, QDate day) {
        // The click puts the keys into the right box, and leaving by Tab ends the entry as a user
        // would. The other dates in these steps are set directly with setDate; this path is kept
        // for the days on which a verb happens.
        form.click(box);
        form.typeKeys(DayTyped(day));
        form.leave(Testing::FormDriver::Leave::Tab);
    }
    // Debits less credits of all postings up to and including the day, so an account in credit
    // comes out negative: the advance of 350.00 reads as -350.00. There is no lower date, so the
    // sum runs across the year end. An account without postings gives 0.
    double ledgerUpTo(const std::string& accountName, QDate day) {
        return db()
            .scalar("SELECT COALESCE(SUM(g.GL_Debit_Amount - g.GL_Credit_Amount), 0) FROM General_Ledger g JOIN"
                    " Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE c.Account_Name = ? AND g.GL_Date <= ?",
                    {accountName, Text::DateTime::fromDate(day.year(), day.month(), day.day())})
            .toDouble();
    }
    // The lines a document posted on the day, each "account D|C amount", sorted.
    std::vector<std::string> postedOn(const std::string& documentNo, QDate day) {
        // The lines are sorted because the order of posting is not what is tested. Expected lists
        // must therefore be written in sorted order too, where "Accounts Receivable C 500.00"
        // comes before "Accounts Receivable D 500.00".
        std::vector<std::string> lines;
        for (Db::Recordset rs = db().query(
                 "SELECT c.Account_Name, g.GL_Debit_Amount, g.GL_Credit_Amount FROM General_Ledger g JOIN"
                 " Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE g.Document_No = ? AND g.GL_Date = ?",
                 {documentNo, Text::DateTime::fromDate(day.year(), day.month(), day.day())});
             !rs.eof(); rs.moveNext()) {
            // One side of a line is taken to be zero: a nonzero debit makes it a D line, anything
            // else a C line with the credit amount. A posting of 509.60 to the credit of
            // receivables reads "Accounts Receivable C 509.60".
            const double debit = rs["GL_Debit_Amount"].toDouble();
            lines.push_back(rs["Account_Name"].toString() + (debit != 0 ? " D " : " C ") +
                            AmountText(debit != 0 ? debit : rs["GL_Credit_Amount"].toDouble()));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The bank ledger's lines of a cheque, each "day D|C amount", in the order written.
    std::vector<std::string> bankLinesOf(const std::string& chequeNo) {
        // Unlike postedOn() this list is not sorted. BL_ID gives the order of writing, so the
        // checks also prove that the collection was written before its reversal.
        std::vector<std::string> lines;
        for (Db::Recordset rs = db().query("SELECT BL_Date, BL_Debit_Amount, BL_Credit_Amount FROM Bank_Ledger"
                                           " WHERE BL_Cheque_No = ? ORDER BY BL_ID",
                                           {chequeNo});
             !rs.eof(); rs.moveNext()) {
            const double debit = rs["BL_Debit_Amount"].toDouble();
            const Text::DateTime day = rs["BL_Date"].toDateTime();
            lines.push_back(DayTyped(QDate(day.year(), day.month(), day.day())) + (debit != 0 ? " D " : " C ") +
                            AmountText(debit != 0 ? debit : rs["BL_Credit_Amount"].toDouble()));
        }
        return lines;
    }
    // Postings of a document dated outside the days given.
    int postedOutside(const std::string& documentNo, std::initializer_list<QDate> days) {
        // Each day adds one more "GL_Date <> ?", and a posting counts only if it differs from them
        // all. The days are bound as values in the same order as the marks. With no days given,
        // every posting of the document counts.
        std::string sql = "SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ?";
        std::vector<Db::Value> values{documentNo};
        for (QDate day : days) {
            sql += " AND GL_Date <> ?";
            values.push_back(Text::DateTime::fromDate(day.year(), day.month(), day.day()));
        }
        // Zero also comes back for a document that posted nothing, so this check says something
        // only beside one that finds the expected lines, as the test does with postedOn().
        return db().scalar(sql, values).toInt();
    }
};

std::string NewUsersYear::invoiceTheService(const char* customer, QDate delivered, QDate invoiced, double price) {
    {
        // The block ends the delivery's driver before the invoice window is opened. The delivery
        // has to be processed first, since the invoice is made by ticking it.
        auto direct = open({"Sales", "Direct Delivery"}, "frmDirectDelivery");
        direct.type("txtCustomerCode", customer);
        direct.pressEnter("txtCustomerCode");
        direct.find<QDateEdit>("dtpDeliveryDate").setDate(delivered);
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::ItemCode, "1004");
        direct.chooseCell("Flex", 1, AMBSales::DirectDeliveryGrid::Unit, "Each");
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::Qty, "1");
        // With a quantity of 1 the unit price is also the document's total, which is why the
        // invoice's total can be compared with the price directly.
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::FCUnitPrice, AmountText(price));
        direct.trigger("Save");
        direct.trigger("Process");
        EXPECT_EQ(StatusOf(direct), "Processed");
        direct.pressEscape();
    }
    auto invoice = open({"Sales", "Sales Invoice"}, "frmSalesInvoice");
    invoice.type("txtCustomerCode", customer);
    // The focus is put into the customer box and then moved to the grid, so the window sees the
    // code being left; the events are run before the grid is used.
    invoice.find<QLineEdit>("txtCustomerCode").setFocus();
    invoice.find<Toolkit::GridView>("Flex").setFocus();
    QApplication::processEvents();
    invoice.find<QDateEdit>("dtpInvoiceDate").setDate(invoiced);
    // Row 1 is taken to be the delivery just processed, which holds while the customer has no
    // other delivery waiting for an invoice. The total checked next would show a wrong row by its
    // amount.
    tickAt(invoice, "Flex", 1, AMBSales::InvoiceGrid::Selected);
    EXPECT_EQ(invoice.text("txtFCTotalAmt"), AmountText(price));
    invoice.trigger("Save");
    invoice.trigger("Process");
    EXPECT_EQ(StatusOf(invoice), "Processed");
    // The highest number is this invoice's as long as numbers rise and nothing else writes
    // invoices in between. Compared as text, INV1002 does follow INV1001.
    const std::string invoiceNo = db().scalar("SELECT MAX(Sales_Inv_No) FROM Sales_Invoice_Master").toString();
    invoice.pressEscape();
    return invoiceNo;
}

std::string NewUsersYear::receive(const char* customer, QDate day, const char* chequeNo, const std::string& invoiceNo,
                                  double advance) {
    // Two choices steer the receipt: a null chequeNo makes it cash, and a nonzero advance makes it
    // an advance, in which case invoiceNo is not read and may be empty.
    auto receipt = open({"Accounts", "Receipt"}, "frmReceipt");
    receipt.find<QDateEdit>("DTPReceiptDate").setDate(day);
    receipt.type("txtCodeIdentity", customer);
    receipt.pressEnter("txtCodeIdentity");
    if (chequeNo) {
        receipt.choose("cboReceiptType", "Cheque");
        receipt.type("txtBank", "Customer's Bank");
        receipt.type("txtChequeNo", chequeNo);
        // The cheque bears the day of the receipt, so every date on the document is known to the
        // checks that count postings outside the given days.
        receipt.find<QDateEdit>("DTPChequeDate").setDate(day);
    } else {
        receipt.choose("cboReceiptType", "Cash");
    }
    if (advance != 0) {
        receipt.tick("chkAdvPayment", true);
        receipt.type("txtFCAmount", AmountText(advance));
    } else {
        tickAt(receipt, "FlexSalesInvoice", rowOf(receipt, "FlexSalesInvoice", AllocationGrid::DocumentNo, invoiceNo),
                 AllocationGrid::Selected);
    }
    receipt.trigger("Save");
    receipt.trigger("Process");
    // Processing a cheque does not finish it: it stays "In Transit" until the bank's side is
    // entered through deposit() and the register. Cash is "Processed" at once.
    EXPECT_EQ(StatusOf(receipt), chequeNo ? "In Transit" : "Processed");
    // The number is read from the window while it is still open; callers need it to show the
    // receipt again and to find its postings.
    const std::string receiptNo = receipt.find<QLineEdit>("txtReceiptNo").text().toStdString();
    receipt.pressEscape();
    return receiptNo;
}

void NewUsersYear::deposit(QDate day, const char* chequeNo) {
    auto deposit = open({"Bank", "Bank Deposit"}, "frmChequeDeposit");
    deposit.find<QDateEdit>("DTPDate").setDate(day);
    // The row is looked up by cheque number and used for both the tick and the bank, so other
    // cheques waiting in the grid do not disturb the step.
    const int row = rowOf(deposit, "Flex", Bank::DepositColumn::ChequeNo, chequeNo);
    tickAt(deposit, "Flex", row, Bank::DepositColumn::Tick);
    deposit.chooseCell("Flex", row, Bank::DepositColumn::DepositBank, "First Harbour Bank - 0012-345678");
    deposit.trigger("Process");
    EXPECT_EQ(StatusOf(deposit), "Processed");
    deposit.pressEscape();
}

void NewUsersYear::dishonour(QDate day, const char* chequeNo) {
    auto chequeRegister = open({"Bank", "Cheque/Credit Card Register"}, "frmChequeRegister");
    // The register is switched to received cheques before the row is looked up, and the day is
    // typed before the status is processed, because this is the day the postings are expected to
    // bear.
    chequeRegister.find<QRadioButton>("opnReceived").click();
    typeDay(chequeRegister, "DTPDate", day);
    chequeRegister.chooseCell("Flex", rowOf(chequeRegister, "Flex", Bank::RegisterColumn::ChequeNo, chequeNo),
                              Bank::RegisterColumn::Status, "Dis Honoured");
    chequeRegister.trigger("Process");
    EXPECT_EQ(StatusOf(chequeRegister), "Processed");
    chequeRegister.pressEscape();
}

Testing::FormDriver NewUsersYear::showReceipt(const std::string& receiptNo) {
    auto receipt = open({"Accounts", "Receipt"}, "frmReceipt");
    // The answer has to be waiting before the click that opens the lookup. It is the last four
    // characters, so REC1002 is sought as 1002. The number must have at least four characters:
    // with fewer, size() - 4 wraps round and substr throws.
    MastersTesting::AnswerNextLookup(receiptNo.substr(receiptNo.size() - 4));
    receipt.find<QToolButton>("ImgReceiptNo").click();
    QApplication::processEvents();
    EXPECT_EQ(receipt.text("txtReceiptNo"), receiptNo);
    return receipt;
}

TEST_P(NewUsersYear, DaysTypedForVerbsOnProcessedDocumentsDateTheirPostingsAndOpenItems) {
    setUpTheCompany();
    setUpTaxesAndMoney();
    addTheReserveBank();
    addPartiesWithTheirOpenings();
    addItemsWithTheirOpenings();
    openTheAccounts();

    // March: Bay Hotel's cheque for its invoice is deposited and dishonoured, then paid in cash.
    const std::string hotelInvoice = invoiceTheService("1002", QDate(2026, 3, 5), QDate(2026, 3, 6), kReprocessed);
    // The 509.60 goes through all stages of a failed cheque: received on the 9th, deposited on the
    // 10th, dishonoured on the 12th. Each stage has a day of its own so that a posting on the
    // wrong day can be told from the others.
    const std::string chequeReceipt = receive("1002", QDate(2026, 3, 9), "400201", hotelInvoice);
    deposit(QDate(2026, 3, 10), "400201");
    dishonour(QDate(2026, 3, 12), "400201");
    {
        auto receipt = showReceipt(chequeReceipt);
        EXPECT_EQ(StatusOf(receipt), "Dis Honoured");
        // The invoice is ticked anew on the dishonoured receipt, as the failed cheque left it
        // unpaid. Finding it in the grid depends on the dishonour having opened it again.
        tickAt(receipt, "FlexSalesInvoice", rowOf(receipt, "FlexSalesInvoice", AllocationGrid::DocumentNo, hotelInvoice),
                 AllocationGrid::Selected);
        receipt.choose("cboReceiptType", "Cash");
        // DTPDayDone holds the day of the second processing. The receipt itself is dated 9 March,
        // so lines found on the 20th can only have taken their date from this box.
        typeDay(receipt, "DTPDayDone", QDate(2026, 3, 20));
        receipt.trigger("Process");
        EXPECT_EQ(StatusOf(receipt), "Processed");
        receipt.pressEscape();
    }
    // The four days are those of the receipt, the deposit, the dishonour and the cash payment; a
    // posting dated by the computer's clock would be counted here.
    EXPECT_EQ(postedOutside(chequeReceipt, {QDate(2026, 3, 9), QDate(2026, 3, 10), QDate(2026, 3, 12),
                                            QDate(2026, 3, 20)}),
              0);
    // As in April below: the deposit moved no money, the answer's day holds both lines.
    EXPECT_EQ(bankLinesOf("400201"), (std::vector<std::string>{"12/03/2026 D 509.60", "12/03/2026 C 509.60"}));
    EXPECT_EQ(postedOn(chequeReceipt, QDate(2026, 3, 20)),
              (std::vector<std::string>{"Accounts Receivable C 509.60", "Cash In Hand D 509.60"}));
    const std::string advanceReceipt = receive("1003", QDate(2026, 3, 25), nullptr, {}, kAdvance);
    // The name is read now, while the advance's account holds the receipt's only credit. After the
    // adjustment the same receipt also credits Accounts Receivable, and the query could return
    // either.
    const std::string advanceAccount =
        db().scalar("SELECT c.Account_Name FROM General_Ledger g JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
                    " WHERE g.Document_No = ? AND g.GL_Credit_Amount > 0",
                    {advanceReceipt})
            .toString();
    const QDate marchEnd(2026, 3, 31);
    EXPECT_NEAR(ledgerUpTo("Cash In Hand", marchEnd), kCashAtMarchEnd, 0.005);
    EXPECT_NEAR(ledgerUpTo("Accounts Receivable", marchEnd), kReceivablesAtMarchEnd, 0.005);
    // The bank is back at its opening balance because the cheque's debit and credit of 509.60 on
    // 12 March cancel each other.
    EXPECT_NEAR(ledgerUpTo("Cash At Bank", marchEnd), kBankOpening, 0.005);
    EXPECT_NEAR(ledgerUpTo(advanceAccount, marchEnd), -kAdvance, 0.005);
    {
        // The visit is kept in a block so that the report centre is closed before the year end is
        // run.
        ReportCentreVisit reports(openReportCentre());
        const std::string total = Money(kMarchTotal);
        const std::string trialBalance = reports.rendered(1, 0);
        for (const std::string& row : {"Cash In Hand | " + Money(kCashAtMarchEnd),
                                       "Accounts Receivable | " + Money(kReceivablesAtMarchEnd),
                                       "Total | " + total + " | " + total})
            EXPECT_NE(trialBalance.find(row), std::string::npos) << row << "\n" << trialBalance;
        const std::string balanceSheet = reports.rendered(1, 1);
        for (const std::string& row : {std::string("As On 31/03/2026"), "Total Assets | " + total,
                                       "Total Liabilities and Equity | " + total})
            EXPECT_NE(balanceSheet.find(row), std::string::npos) << row << "\n" << balanceSheet;
        reports.centre().pressEscape();
    }
    expectBalanced("March");

    // The year closed, then April: the advance adjusted against Atlas Imports' invoice, and Harbour
    // Cafe's cheque for its brought-forward invoice dishonoured.
    closeTheYear();
    // Has to follow the closing directly: the windows opened from here on belong to the year that
    // starts on 1 April 2026, while the advance receipt shown below was written in the closed one.
    logOnToTheNewYear();
    const std::string atlasInvoice = invoiceTheService("1003", QDate(2026, 4, 6), QDate(2026, 4, 7), kAprilInvoice);
    {
        auto receipt = showReceipt(advanceReceipt);
        // The advance outlives the closing: its receipt still offers Adjust in the new year
        // because none of the 350.00 has been used.
        EXPECT_TRUE(receipt.enabled("Adjust"));
        // The amount is typed instead of ticking the row, since only part of the invoice is
        // covered: 350.00 of 1,190.00.
        AllocationSteps::type(receipt, "FlexSalesInvoice",
                              rowOf(receipt, "FlexSalesInvoice", AllocationGrid::DocumentNo, atlasInvoice),
                              AllocationGrid::Allocated, AmountText(kAdvance));
        typeDay(receipt, "DTPDayDone", QDate(2026, 4, 10));
        receipt.trigger("Adjust");
        EXPECT_EQ(StatusOf(receipt), "Adjusted");
        receipt.pressEscape();
    }
    EXPECT_EQ(postedOutside(advanceReceipt, {QDate(2026, 3, 25), QDate(2026, 4, 10)}), 0);
    // The adjustment moves 350.00 from the advance's account to the receivable and touches no
    // cash. The expected order relies on the advance account's name sorting after "Accounts
    // Receivable".
    EXPECT_EQ(postedOn(advanceReceipt, QDate(2026, 4, 10)),
              (std::vector<std::string>{"Accounts Receivable C 350.00", advanceAccount + " D 350.00"}));
    // The receipt lists a brought-forward invoice by its first number, the opening's.
    const std::string cafeOpening = "DCHOCOB1001";
    const std::string cafeReceipt = receive("1001", QDate(2026, 4, 14), "400301", cafeOpening);
    deposit(QDate(2026, 4, 15), "400301");
    dishonour(QDate(2026, 4, 20), "400301");
    EXPECT_EQ(postedOutside(cafeReceipt, {QDate(2026, 4, 14), QDate(2026, 4, 15), QDate(2026, 4, 20)}), 0);
    // A cheque that never cleared: its collection and its reversal, in the ledger and in the bank's,
    // both fall on the day of the bank's answer; the deposit moved no money.
    EXPECT_EQ(postedOn(cafeReceipt, QDate(2026, 4, 20)),
              (std::vector<std::string>{"Accounts Receivable C 500.00", "Accounts Receivable D 500.00",
                                        "Cash At Bank C 500.00", "Cash At Bank D 500.00"}));
    EXPECT_EQ(bankLinesOf("400301"), (std::vector<std::string>{"20/04/2026 D 500.00", "20/04/2026 C 500.00"}));

    const QDate aprilEnd(2026, 4, 30);
    EXPECT_NEAR(ledgerUpTo("Accounts Receivable", aprilEnd), kReceivablesAtAprilEnd, 0.005);
    // The -350.00 of March meets the debit of 350.00 on 10 April, so nothing of the advance
    // remains.
    EXPECT_NEAR(ledgerUpTo(advanceAccount, aprilEnd), 0, 0.005);
    EXPECT_NEAR(ledgerUpTo("Cash In Hand", aprilEnd), kCashAtMarchEnd, 0.005);
    EXPECT_NEAR(ledgerUpTo("Cash At Bank", aprilEnd), kBankOpening, 0.005);
    {
        ReportCentreVisit reports(openReportCentre());
        Testing::FormDriver& centre = reports.centre();
        const std::string total = Money(kAprilTotal);
        const std::string trialBalance = reports.rendered(1, 0);
        EXPECT_NE(trialBalance.find("Total | " + total + " | " + total), std::string::npos) << trialBalance;
        const std::string balanceSheet = reports.rendered(1, 1);
        for (const std::string& row : {"Total Assets | " + total, "Total Liabilities and Equity | " + total})
            EXPECT_NE(balanceSheet.find(row), std::string::npos) << row << "\n" << balanceSheet;
        // The aged list as on each month end: the advance open in March and the April invoice at
        // what the advance left of it; Bay Hotel's paid invoice in neither.
        const struct {
            // Both lists are read in April, after the advance was used. March must still show it
            // as -350.00, with a total of 500.00 - 350.00 = 150.00, so the report has to go by the
            // dates of the postings and not by the documents' present state.
            QDate asOn;
            std::vector<std::string> shows;
        } agedLists[] = {{marchEnd, {"Harbour Cafe | " + Money(kCafeOpening), "Atlas Imports | " + Money(-kAdvance),
                                     "Total | " + Money(kCafeOpening - kAdvance)}},
                         {aprilEnd, {"Harbour Cafe | " + Money(kAprilDishonoured),
                                     "Atlas Imports | " + Money(kAprilOpenOfAtlas),
                                     "Total | " + Money(kReceivablesAtAprilEnd)}}};
        for (const auto& list : agedLists) {
            SCOPED_TRACE(DayTyped(list.asOn));
            ReportCentreSteps::pick(centre, 3, 3);
            ReportCentreSteps::pickDate(centre, "dtpASOn",
                                        Text::DateTime::fromDate(list.asOn.year(), list.asOn.month(), list.asOn.day()));
            const Reporting::ReportJob* job = reports.preview();
            // A fatal check, because the job is dereferenced on the next line.
            ASSERT_NE(job, nullptr);
            const std::string aged = ReportCentreSteps::rendered(*job);
            for (const std::string& row : list.shows) EXPECT_NE(aged.find(row), std::string::npos) << row << "\n" << aged;
            // Bay Hotel is missing even from March's list because its cash payment is dated 20
            // March, before the month end.
            EXPECT_EQ(aged.find("Bay Hotel"), std::string::npos) << aged;
        }
        // The statements: Bay Hotel's paid invoice is no open item; Atlas Imports' April invoice
        // is open at what the advance left of it, the used advance gone.
        const struct {
            // Each statement names one text that must be absent: the paid invoice for Bay Hotel,
            // the used advance's receipt for Atlas Imports. The last column of the Atlas line is
            // the invoice's age, 23 days from 7 to 30 April.
            const char* customer;
            QDate asOn;
            std::vector<std::string> shows;
            const char* notShown;
        } statements[] = {{"Bay Hotel", marchEnd, {"AS ON 31/03/2026"}, "INV1001"},
                          {"Atlas Imports", aprilEnd,
                           {"07/04/2026 | INV1002 | Head Office | " + Money(kAprilInvoice) + " | " + Money(kAdvance) +
                                " | " + Money(kAprilOpenOfAtlas) + " | 23",
                            "Total | " + Money(kAprilInvoice) + " | " + Money(kAdvance) + " | " +
                                Money(kAprilOpenOfAtlas)},
                           "REC1002"}};
        for (const auto& statement : statements) {
            SCOPED_TRACE(statement.customer);
            ReportCentreSteps::pick(centre, 3, 4);
            // As in showReceipt(), the answer is set before the button is clicked, here with the
            // customer's name.
            MastersTesting::AnswerNextLookup(statement.customer);
            centre.find<QToolButton>("imgCustomer_No").click();
            ReportCentreSteps::pickDate(
                centre, "dtpASOn",
                Text::DateTime::fromDate(statement.asOn.year(), statement.asOn.month(), statement.asOn.day()));
            const Reporting::ReportJob* job = reports.preview();
            ASSERT_NE(job, nullptr);
            const std::string text = ReportCentreSteps::rendered(*job);
            for (const std::string& row : statement.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
            EXPECT_EQ(text.find(statement.notShown), std::string::npos) << text;
        }
        centre.pressEscape();
    }
    expectBalanced("April");
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the fixture has to
// be named here.
AMB_DATABASE_TEST_SUITE(NewUsersYear);

}  // namespace
}  // namespace TradingYear
