// The accounting, financial and bank reports of the report centre on a small posted book, on both
// engines: each report row is picked and previewed as a user does, the job its procedure sent is
// rendered with its template, and the rendered rows and totals are checked.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <fstream>
#include <functional>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/BankChecks.h"
#include "Database/Invariants/ControlChecks.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Testing/ChartCopy.h"
#include "Main/Reports/CashFlowFigures.h"
#include "Main/Reports/ReportsForms.h"
#include "Main/Reports/tests/ReportCentreFixture.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Text/Strings.h"

namespace {

using namespace ReportCentreSteps;
using Reports::frmGeneralReports;
using Testing::FormDriver;

// Midnight at the start of the day, for a date given as year, month, day.
Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

// The financial year that the fixture opens the report centre on; the expected figures below hold
// for these two dates.
const Text::DateTime kYearStart = day(2024, 4, 1);
const Text::DateTime kYearEnd = day(2025, 3, 31);

// An account number joins the company prefix, the branch prefix, the type prefix and the identity:
// DC + HO + AS + 11101. The reports print the identity alone, which is why the expected rows read
// 11101 and 11102.
constexpr const char* kCashInHand = "DCHOAS11101";
constexpr const char* kBank = "DCHOAS11102";
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kFurniture = "DCHOAS11201";
constexpr const char* kSuspense = "DCHOLI21005";
constexpr const char* kLoans = "DCHOLI21101";
constexpr const char* kCapital = "DCHOEQ31001";

// Fixture that writes a small book straight into the test database. The ledger side goes through
// post; bankTransaction and voucher add the document's own rows around it, and cheque writes its
// row without posting. A test calls makeBook for the whole book, or post for a few lines of its
// own.
class AccountingReportsTest : public ReportCentreTest {
protected:
    AccountingReportsTest() : ReportCentreTest(kYearStart, kYearEnd) {}

    // A balanced two-line entry rolled up the accounts' heads; a line on the bank account has its
    // twin in the bank ledger.
    void post(const std::string& documentNo, const char* prefix, const Text::DateTime& date, const std::string& debit,
              const std::string& credit, double amount, const std::string& description = "Posted") {
        // One object carries both lines: the document, date and currency set here are shared, and
        // the loop changes the account and the two amounts.
        AMBAccounts::GeneralLedger gl;
        gl.AdoConnectionObject = &db();
        gl.DocumentNo = documentNo;
        gl.DocumentPrefix = prefix;
        gl.CurrencyCode = "USD";
        gl.CurrencySymbol = "$";
        gl.GLDate = date;
        gl.LastUpdate = date;
        gl.GLDescription = description;
        // The debit line is written first. A failed ASSERT returns from post alone and the calling
        // test goes on, so the first failure in the output is the one to read.
        for (const bool debitSide : {true, false}) {
            gl.AccountNo = debitSide ? debit : credit;
            gl.GLDebitAmount = debitSide ? amount : 0;
            gl.GLCreditAmount = debitSide ? 0 : amount;
            ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
            // Balances are signed, debits above zero and credits below: an entry of 50 passes 50
            // for the debited account and -50 for the credited one.
            ASSERT_TRUE(gl.COAPosting(gl.AccountNo, debitSide ? amount : -amount)) << gl.ErrDesc();
            if (gl.AccountNo == kBank)
                db().execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                             " BL_Credit_Amount, Document_No, Document_Prefix, Currency_Code, Last_Update) VALUES"
                             " (?, ?, 'Cash At Bank', ?, ?, ?, ?, ?, 'USD', ?)",
                             {date, kBank, description, gl.GLDebitAmount, gl.GLCreditAmount, documentNo, prefix, date});
        }
    }

    void bankTransaction(int number, const char* type, const Text::DateTime& date, const std::string& debit,
                         const std::string& credit, double amount) {
        // The same number goes to the transaction row and to post, which ties the document to its
        // ledger entry. The type is also reused as the description of the ledger lines and, with "
        // ref" added, as the reference the bank details print ("Deposit ref").
        const std::string no = "DCHOBTR" + std::to_string(number);
        db().execute("INSERT INTO BankTransaction (BANKTRANSExtDocumentNo, Bank_Trans_Identity, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, BANKTRANSBankAcct1, BANKTRANSBankAcctName1, BANKTRANSType,"
                     " BANKTRANSDate, BANKTRANSAmount, BANKTRANSReference, BANKTRANSSavedYN, BANKTRANSPostedYN, CancelYN)"
                     " VALUES (?, ?, 'DC', 'HO', 'BTR', ?, 'Cash At Bank', ?, ?, ?, ?, 1, 1, 0)",
                     {no, number, kBank, type, date, amount, std::string(type) + " ref"});
        post(no, "BTR", date, debit, credit, amount, type);
    }

    // Posts nothing, so the cheques change no ledger balance. The kind decides between issued and
    // received: 70 + 45 = 115 for the two payments, and 60 + 55 + 65 = 180 for the two receipts
    // and the cash memo. The status picks the cheque for the reports of cleared, in transit,
    // returned and dishonoured cheques.
    void cheque(int number, const char* kind, const char* status, const Text::DateTime& date, double amount) {
        db().execute("INSERT INTO PDC_Master (PDCNo, PDC_Identity, Company_Prefix, Branch_Prefix, Document_Prefix,"
                     " PDCDate, PDCDueDate, CustomerName, ChequeNo, BankName, ChequeAmount, SavedYN, TransactionType,"
                     " Status) VALUES (?, ?, 'DC', 'HO', 'PDC', ?, ?, ?, ?, 'City Bank', ?, 1, ?, ?)",
                     {"DCHOPDC" + std::to_string(number), number, date, date.addDays(30), std::string(status) + " party",
                      "CH" + std::to_string(number), amount, kind, status});
    }

    // The book of HO of "DC" in the year 01/04/2024 to 31/03/2025; sales of 100.00 in March 2024
    // stand in the year before, which is not closed.
    void makeBook() {
        // A second company with the same branch prefix HO. A report that filtered by the branch
        // alone would take in its accounts as well.
        Testing::CopyFirstChart(db(), "XY", "HO");
        post("DCHOAOB1001", "AOB", kYearStart, kBank, kCapital, 10000, "Opening Balance");
        // The opening stands in two places: in the entry posted above and in the Opening_Balance
        // column, written here by hand. The column is signed like the balances, so the credit on
        // capital is -10000, while the opening balances report prints both sides as 10,000.00.
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 10000 WHERE Account_No = ?", {kBank});
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = -10000 WHERE Account_No = ?", {kCapital});
        // The income statement of the year: net 200.00.
        const Text::DateTime june = day(2024, 6, 1);
        // Sales 1,000 less returns 50 plus other income 30 less the cost of 580 (600 - 20) give
        // the gross profit 400; the expense of 200 leaves 200 net.
        post("DCHOJV1", "JV", june, kCashInHand, "DCHOIN41001", 1000);
        post("DCHOJV2", "JV", june, "DCHOIN41101", kCashInHand, 50);
        post("DCHOJV3", "JV", june, kCashInHand, "DCHOIN41301", 30);
        post("DCHOJV4", "JV", june, "DCHOEX51001", kInventory, 600);
        post("DCHOJV5", "JV", june, kInventory, "DCHOEX51004", 20);
        // In the evening of the year's last day. A period cut off at the start of 31/03/2025 would
        // lose this expense, and the net income would read 400 instead of 200.
        post("DCHOJV6", "JV", Text::DateTime::fromDateTime(2025, 3, 31, 18, 0, 0), "DCHOEX51101", kCashInHand, 200);
        // Lies before the year. It is the 100.00 brought forward in the cash ledger and the profit
        // brought forward on the balance sheet, and it must stay out of the year's income
        // statement.
        post("DCHOJV7", "JV", day(2024, 3, 15), kCashInHand, "DCHOIN41001", 100);

        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Identity, Receipt_Date, Document_Prefix,"
                     " Receipt_To, Receipt_To_Name, Receipt_Type, Receipt_Amount, Processed_Flag, Company_Prefix,"
                     " Branch_Prefix) VALUES ('DCHOREC1001', 1001, ?, 'REC', 'General', 'Walk-in Customer', 'Cash', 150,"
                     " 1, 'DC', 'HO')",
                     {day(2024, 7, 10)});
        // Suspense ends 80 in credit: 150 here, less 80 for the payment and 25 for the debit
        // order, plus 35 for the credit note. With loans of 540 and equity of 10,300 that makes
        // the 10,920 which the balance sheet must show on both sides.
        post("DCHOREC1001", "REC", day(2024, 7, 10), kCashInHand, kSuspense, 150);
        db().execute("INSERT INTO Payment_Master (Payment_No, Payment_Identity, Payment_Date, Document_Prefix,"
                     " Payment_To, Payment_To_Name, Payment_Type, Payment_Cheque_No, Payment_Amount, Processed_Flag,"
                     " Company_Prefix, Branch_Prefix) VALUES ('DCHOPAY1001', 1001, ?, 'PAY', 'General', 'Stationers',"
                     " 'Cheque', '000123', 80, 1, 'DC', 'HO')",
                     {day(2024, 8, 5)});
        post("DCHOPAY1001", "PAY", day(2024, 8, 5), kSuspense, kBank, 80);
        voucher("DCHOJVR1001", "JVR", day(2024, 9, 1), kFurniture, "Furniture and Equipment", kLoans, 500);
        // Same accounts as the voucher above but another prefix, so each voucher report must pick
        // out its own: 500 for journal vouchers, 40 for debit memos. Together they are the 540 of
        // fixed assets.
        voucher("DCHODRM1001", "DRM", day(2024, 9, 15), kFurniture, "Furniture and Equipment", kLoans, 40);

        // These five settle the cash figures. Cash in hand stands at 780 after the JV entries of
        // the year and 930 after the receipt; then -300, +120 and -50 leave 700. The bank goes
        // 10,000 - 80 + 300 - 120 + 50 - 25 + 35 = 10,160.
        bankTransaction(1001, "Deposit", day(2024, 10, 1), kBank, kCashInHand, 300);
        bankTransaction(1002, "Withdrawal", day(2024, 10, 2), kCashInHand, kBank, 120);
        bankTransaction(1003, "Transfer", day(2024, 10, 3), kBank, kCashInHand, 50);
        bankTransaction(1004, "Debit Order", day(2024, 10, 4), kSuspense, kBank, 25);
        bankTransaction(1005, "Credit Note", day(2024, 10, 5), kBank, kSuspense, 35);
        db().execute("INSERT INTO Bank_List (Bank_Account_No, Bank_Account_Name, Account_No, Account_Name, Bank_Name,"
                     " Company_Prefix, Branch_Prefix, Bank_OB_Amount) VALUES ('0011223344', 'Cash At Bank', ?,"
                     " 'Cash At Bank', 'First Bank', 'DC', 'HO', 10000)",
                     {kBank});

        // Five cheques with five statuses and five amounts, so a report's total tells which
        // cheques it took.
        cheque(1, "VENDOR PAYMENT", "Cleared", day(2024, 11, 1), 70);
        cheque(2, "CUSTOMER RECEIPT", "In Transit", day(2024, 11, 2), 60);
        cheque(3, "GENERAL PAYMENT", "Returned", day(2024, 11, 3), 45);
        cheque(4, "CUSTOMER RECEIPT", "Dis Honoured", day(2024, 11, 4), 55);
        cheque(5, "CASH MEMO", "Outstanding", day(2024, 11, 5), 65);

        // The book is checked against itself before a report reads it. A slip in one of the
        // helpers then shows here and not as a puzzling total on a rendered page.
        EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
        EXPECT_TRUE(BankChecks::BankLedgerMatchesGeneralLedger(db()));
        EXPECT_TRUE(BankChecks::DocumentsBalance(db()));
        EXPECT_TRUE(ControlChecks::BankAccountsMatchBankLedger(db()));
    }

    // Writes the voucher's head and its two detail lines, then posts the same amount under the
    // same number. The name of the credited account is fixed in the detail rows, so callers credit
    // kLoans.
    void voucher(const std::string& no, const char* prefix, const Text::DateTime& date, const std::string& debit,
                 const char* debitName, const std::string& credit, double amount) {
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix,"
                     " Document_Prefix, Voucher_Date, Voucher_Comments, process_Flag, Voucher_Amount) VALUES"
                     " (?, 1001, 'DC', 'HO', ?, ?, 'Furniture bought on loan', 1, ?)",
                     {no, prefix, date, amount});
        for (const int line : {1, 2})
            db().execute("INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Account_No, Account_Name, Voucher_Description,"
                         " Debit_Amount, Credit_Amount) VALUES (?, ?, ?, ?, 'Desk', ?, ?)",
                         {no, line, line == 1 ? debit : credit, line == 1 ? debitName : "Long Term Loans",
                          line == 1 ? amount : 0.0, line == 1 ? 0.0 : amount});
        post(no, prefix, date, debit, credit, amount);
    }

    // What the database says of the statement groups' table once it is gone.
    std::string missingGroupsText() const {
        // The engines word a missing table differently, and the second one shows the unquoted name
        // folded to lower case.
        return engine() == Testing::Engine::SQLite ? "no such table: Account_Group_Types"
                                                   : "relation \"account_group_types\" does not exist";
    }
};

// Drops the folder, because the expected values name the template alone.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// One report to preview: its place in the two lists, the filters to set, the template its job must
// name and the texts the rendered page must contain. A text joins neighbouring cells with " | ",
// so it checks their order and that they share a row, not the figures alone.
struct RenderCase {
    const char* name;
    int category;
    int reportIndex;
    std::function<void(FormDriver&)> filters;  // beyond the year the row's set-up shows
    const char* file;
    std::vector<std::string> shows;
};

// Fills both pairs of account boxes with the same range, so a case need not know which pair its
// report reads.
void accountRange(const FormDriver& f, const char* from, const char* to) {
    for (const auto& [box, text] : {std::pair{"txtStartAccount", from}, {"txtStAccount", from},
                                    {"txtEndAccount", to}, {"txtEAccount", to}})
        f.find<QLineEdit>(box).setText(text);
}

// The year's period and its end as the as-on date, typed again over what an earlier case typed.
const auto kYear = [](FormDriver& f) {
    // Both the period and the as-on date are set, so one filter function serves reports of either
    // sort.
    period(f, kYearStart, kYearEnd);
    pickDate(f, "dtpASOn", kYearEnd);
};

// The cases run in this order on one open form, and typed dates stay from one report to the next.
// A case that sets no period, such as the ledger or the vouchers, relies on the case before it
// having left the whole year in place. After a case that narrows the period, the next one must
// therefore use kYear.
const RenderCase kRenderCases[] = {
    {"chart", 0, 0, kYear, "ChartOfAccounts.rpt",
     {"Chart Of Accounts", "Assets", "11101 | Cash In Hand | Current Assets | Debit | 111", "Expenses"}},
    {"ledger", 0, 1, [](FormDriver& f) { accountRange(f, "11101", "11102"); }, "generalledger.rpt",
     {"From 01/04/2024 to 31/03/2025", "11101  Cash In Hand", "01/04/2024 | Balance brought forward | 100.00",
      "01/06/2024 | JV1 | Posted | 1,000.00 | 1,100.00", "Closing balance of 11101 | 1,300.00 | 600.00 | 800.00",
      "Closing balance of 11102 | 10,385.00 | 225.00 | 10,160.00"}},
    {"ledger of an income account from the year start", 0, 1,
     [](FormDriver& f) {
         // An income account brings forward from the start of the year and not from its first
         // line. The June sale of 1,000 falls before July and gives -1,000.00; counting the sale
         // of March 2024 as well would give -1,100.00. The cash account in the case above does
         // carry its 100.00 over from March.
         accountRange(f, "41001", "41001");
         period(f, day(2024, 7, 1), kYearEnd);
     },
     "generalledger.rpt", {"01/07/2024 | Balance brought forward | -1,000.00", "Closing balance of 41001 | 0.00 | 0.00 | -1,000.00"}},
    {"receipts", 0, 2, kYear, "receiptdetails.rpt",
     {"From  01/04/2024  To  31/03/2025", "10/07/2024 | 1001 | Walk-in Customer | Cash | 150.00", "Total of 1 documents | 150.00"}},
    {"payments", 0, 3, kYear, "Paymentdetails.rpt",
     {"05/08/2024 | 1001 | Stationers | Cheque | 000123 | 80.00", "Total of 1 documents | 80.00"}},
    {"journal vouchers", 0, 4, [](FormDriver& f) { f.choose("cboVoucher", "Journal Voucher"); }, "Voucherdetails.rpt",
     {"Journal Voucher Details", "1001 | 01/09/2024 | Furniture bought on loan", "11201 | Furniture and Equipment | Desk | 500.00",
      "Total | 500.00 | 500.00"}},
    {"debit memos", 0, 5, [](FormDriver& f) { f.choose("cboVoucher", "Debit Memo"); }, "Voucherdetails.rpt",
     {"Debit Memo Details", "Total | 40.00 | 40.00"}},
    {"opening balances", 0, 6, kYear, "accounts_ob.rpt",
     {"AS On  01/04/2024", "11102 | Cash At Bank | 10,000.00", "31001 | Capital | 10,000.00", "Total | 10,000.00 | 10,000.00"}},
    {"expenses", 0, 7, kYear, "ExpenseReport.rpt",
     {"51004  Free Goods Received", "31/03/2025 | JV6 | Posted | 200.00", "Total Expenses | 780.00"}},
    {"trial balance", 1, 0, kYear, "trialbalance.rpt",
     {"Trial Balance", "11101 | Cash In Hand | 700.00", "41001 | Cash Sales | 1,000.00", "Total | 12,250.00 | 12,250.00"}},
    {"balance sheet", 1, 1, kYear, "BS.rpt",
     {"As On 31/03/2025", "Current Assets | 10,380.00", "Fixed Assets | 540.00", "Total Assets | 10,920.00",
      "Capital | 10,000.00", "Net income for the period | 200.00", "Profit or loss brought forward | 100.00",
      "Total Equity | 10,300.00", "Total Liabilities and Equity | 10,920.00"}},
    {"detailed balance sheet", 1, 2, kYear, "BalanceSheet.rpt",
     {"11101 | Cash In Hand | 800.00", "11002 | Inventory | -580.00", "Total Current Assets | 10,380.00",
      "Net income for the period | 200.00", "Total Liabilities and Equity | 10,920.00"}},
    {"income statement", 1, 3, kYear, "IS.rpt",
     {"Sales | 1,000.00", "Sales Return | 50.00", "Other Income | 30.00", "Cost of Goods Sold | 580.00",
      "Gross Profit | 400.00", "Total Expenses | 200.00", "Net Income | 200.00"}},
    {"detailed income statement", 1, 4, kYear, "IncomeStatement.rpt",
     {"51004 | Free Goods Received | -20.00", "Total Cost of Goods Sold | 580.00", "Net Income | 200.00"}},
    {"cash flow", 1, 5, kYear, "Cashflow.rpt",
     {"Cash Flow Statement", "Net profit for the period | 200.00", "Adjustments | -10,660.00",
      "Cash In Hand 11101 | 700.00", "Cash At Bank 11102 | 10,160.00", "Net change in cash | 10,860.00"}},
    {"bank list", 2, 0, kYear, "BankList.rpt", {"0011223344 | Cash At Bank | First Bank | 11102 | 10,000.00", "1 bank accounts"}},
    {"bank ledger", 2, 1, kYear, "BankLedger.rpt",
     {"First Bank", "01/04/2024 | AOB1001 | Opening Balance | 10,000.00 | 10,000.00",
      "Closing balance of Cash At Bank | 10,160.00"}},
    {"one bank's ledger", 2, 1,
     [](FormDriver& f) {
         // The click clears the all-banks tick, so the bank typed next applies and the job must
         // name another template, BankWiseLedger.rpt instead of BankLedger.rpt.
         f.find<QCheckBox>("chkAllBanks").click();
         f.find<QLineEdit>("txtBankID").setText("11102");
         // From October the opening 10,000 less the August payment of 80 is brought forward as
         // 9,920.00; the five bank transactions add 240 and close at 10,160.00.
         period(f, day(2024, 10, 1), kYearEnd);
     },
     "BankWiseLedger.rpt",
     {"01/10/2024 | Balance brought forward | 9,920.00", "Closing balance of Cash At Bank | 10,160.00"}},
    {"cheques issued", 2, 2, kYear, "chequesissued.rpt", {"Cheques Issued Details", "Total of 2 cheques | 115.00"}},
    {"cheques received", 2, 3, kYear, "chequesreceived.rpt", {"Cheques Received  Details", "Total of 3 cheques | 180.00"}},
    // The party and its kind wrap within the party's column.
    {"cleared cheques", 2, 4, kYear, "PDC.rpt",
     {"Cleared Cheques Details", "| CH1 | Cleared party (VENDOR | City Bank | 70.00\nPAYMENT)\n", "Total of 1 cheques | 70.00"}},
    {"cheques in transit", 2, 5, kYear, "PDC.rpt", {"Cheques in Transit Details", "Total of 1 cheques | 60.00"}},
    {"returned cheques", 2, 6, kYear, "PDC.rpt", {"Returned Cheques Details", "Total of 1 cheques | 45.00"}},
    {"dishonoured cheques", 2, 7, kYear, "PDC.rpt", {"Dis Honoured Cheques Details", "Total of 1 cheques | 55.00"}},
    {"deposits", 2, 8, [](FormDriver& f) { f.choose("cboBank", "Deposit"); }, "bankDetails.rpt",
     {"Bank Details", "Type: Deposit", "01/10/2024 | 1001 | Cash At Bank | Deposit ref | 300.00", "Total of 1 transactions | 300.00"}},
    {"debit orders", 2, 8, [](FormDriver& f) { f.choose("cboBank", "Debit Order"); }, "bankDetails.rpt",
     {"Type: Debit Order", "Total of 1 transactions | 25.00"}},
};

// Runs the whole table over one book. A case passes when Preview sends exactly one job, the job
// names the expected template, the listed texts occur in the rendered page and no text is cut off
// by its box.
TEST_P(AccountingReportsTest, EachTemplateRendersTheBookFromTheJobItsProcedureSent) {
    makeBook();
    const auto f = openCentre();
    for (const RenderCase& c : kRenderCases) {
        SCOPED_TRACE(c.name);
        pick(*f, c.category, c.reportIndex);
        // After pick, since choosing a report sets up its filter boxes and could overwrite values
        // entered earlier.
        c.filters(*f);
        // Emptied for each case, so that the count below speaks of this Preview alone.
        sent.clear();
        f->trigger("Preview");
        // Fatal, because the checks after it read the last job sent and there would be none.
        ASSERT_EQ(sent.size(), 1u);
        // Compared without regard to case, and without the folder in front.
        EXPECT_TRUE(Text::EqualsNoCase(fileName(sent.back().reportFile), c.file)) << sent.back().reportFile;
        const std::string text = rendered(sent.back());
        for (const std::string& row : c.shows) EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        EXPECT_EQ(cutTexts(sent.back()), std::vector<std::string>{}) << "every text whole in its box";
    }
    // Another company's chart of the same branch prefix does not print.
    pick(*f, 0, 0);
    sent.clear();
    f->trigger("Preview");
    // Counted from the database and not written as a number, so the test holds when the standard
    // chart changes. The copy made under XY would raise the printed count above this one.
    const int accounts =
        db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'").toInt64();
    EXPECT_NE(rendered(sent.at(0)).find(std::to_string(accounts) + " accounts"), std::string::npos);
}

// A cheque not presented by a year's end is carried on its own day before the new year, marked as
// part of the opening: both bank books count it brought forward beside the reconciled opening.
TEST_P(AccountingReportsTest, TheBankBooksBringForwardALineAYearEndCarriedOnItsOwnDay) {
    // Built from bank ledger lines alone, without makeBook, so the three lines below are the whole
    // of the bank's book.
    db().execute("INSERT INTO Bank_List (Bank_Account_No, Bank_Account_Name, Account_No, Account_Name, Bank_Name,"
                 " Company_Prefix, Branch_Prefix) VALUES ('0011223344', 'Cash At Bank', ?, 'Cash At Bank',"
                 " 'First Bank', 'DC', 'HO')",
                 {kBank});
    // Writes a bank ledger line with no entry in the general ledger. The prefix is passed apart
    // from the number because the carried cheque has a PAY number under the BOB prefix.
    const auto line = [&](const Text::DateTime& date, const char* documentNo, const char* prefix, double debit,
                          double credit, int reconciled) {
        db().execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                     " BL_Credit_Amount, Document_No, Document_Prefix, BL_Reconcil_Flag) VALUES (?, ?, 'Cash At Bank',"
                     " 'Line', ?, ?, ?, ?, ?)",
                     {date, kBank, debit, credit, std::string(documentNo), std::string(prefix), reconciled});
    };
    // The reconciled opening of 1,000, on the first day of the year.
    line(kYearStart, "DCHOBOB1001", "BOB", 1000, 0, 1);
    // The cheque not yet presented: dated 20/03/2024, before the year, not reconciled, and
    // carrying the opening's prefix BOB. Both books must count its -300.
    line(day(2024, 3, 20), "DCHOPAY0901", "BOB", 0, 300, 0);
    line(day(2024, 5, 10), "DCHOBKT1001", "BKT", 50, 0, 0);
    const auto f = openCentre();
    pick(*f, 2, 1);
    // The first run covers all banks for the period the form offers on its own. It must come
    // before the click below, which narrows the report to one bank.
    f->trigger("Preview");
    f->find<QCheckBox>("chkAllBanks").click();
    f->find<QLineEdit>("txtBankID").setText("11102");
    period(*f, day(2024, 5, 1), kYearEnd);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 2u);
    const std::string all = rendered(sent[0]), one = rendered(sent[1]);
    // Over the whole year only the cheque lies before the period, so -300 is brought forward; the
    // opening of 1,000 and the 50 of May then lead to 750.
    for (const char* row : {"Balance brought forward | -300.00", "Closing balance of Cash At Bank | 750.00"})
        EXPECT_NE(all.find(row), std::string::npos) << row << "\n" << all;
    // From 1 May the opening lies before the period too: 1,000 - 300 = 700 is brought forward, and
    // the 50 of 10 May closes at the same 750.
    for (const char* row : {"01/05/2024 | Balance brought forward | 700.00", "Closing balance of Cash At Bank | 750.00"})
        EXPECT_NE(one.find(row), std::string::npos) << row << "\n" << one;
}

// The trial balance has two sources for its rows: the balances kept on the accounts when the
// period covers every ledger line, and the lines themselves otherwise. The test renders the same
// book by both ways and compares the whole text.
TEST_P(AccountingReportsTest, TheTrialBalanceOfEveryLineReadsTheRolledUpBalancesAndGivesTheLinesRows) {
    makeBook();
    const auto f = openCentre();
    pick(*f, 1, 0);
    // From before the sale of March 2024 up to the present, so that no line is left out. This
    // needs a clock past the book's last line, on 31/03/2025 at 18:00.
    period(*f, day(2024, 3, 1), Text::DateTime::now());
    f->trigger("Preview");
    const std::string fromBalances = rendered(sent.at(0));
    // Cash is 700 for the year plus the 100 of March. The same sale lifts the total from the
    // year's 12,250 to 12,350.
    EXPECT_NE(fromBalances.find("11101 | Cash In Hand | 800.00"), std::string::npos) << fromBalances;
    EXPECT_NE(fromBalances.find("Total | 12,350.00 | 12,350.00"), std::string::npos) << fromBalances;

    // A line outside the period, of no amount: the rows now come from the lines, and are the same.
    db().execute("INSERT INTO General_Ledger (GL_Date, GL_Debit_Amount, GL_Credit_Amount, Account_No, Document_No)"
                 " VALUES (?, 0, 0, ?, 'DCHOJV99')",
                 {day(2099, 1, 1), kCashInHand});
    // The form is left as it was, with the same report and the same dates, so the added line of
    // 2099 is the one difference between the two runs.
    f->trigger("Preview");
    EXPECT_EQ(rendered(sent.at(1)), fromBalances);
}

// An account added directly under the head of a class must be listed and summed with the class's
// other groups, and must not open a second total.
TEST_P(AccountingReportsTest, AGroupAddedUnderIncomeTotalsWithTheRestOfItsClass) {
    makeBook();
    // As the account card adds one: the group takes its head's type.
    AMBAccounts::Account group;
    group.ADOConnectionString = connectionString();
    group.CompanyPrefix = "DC";
    group.BranchPrefix = "HO";
    group.TypePrefix = "IN";
    // Built like the other numbers, DC + HO + IN + 414, with the head one level up at DCHOIN4. The
    // prefixes set above must agree with it.
    group.AccountNo = "DCHOIN414";
    group.AccountIdentity = "414";
    group.AccountName = "Commission";
    group.HeadAccountNumber = "DCHOIN4";
    group.BalanceType = "Credit";
    group.GroupTypeName = "Other Income";
    group.LastUpdate = day(2024, 6, 1);
    // Fatal, since the entry posted next needs the account to exist.
    ASSERT_TRUE(group.Create_Account()) << group.ErrDesc();
    // Posted to the group itself, with no account below it. The amount of 74 occurs nowhere else
    // in the book, so it can be recognised in the rendered text.
    post("DCHOJV8", "JV", day(2024, 6, 2), kCashInHand, "DCHOIN414", 74);

    const auto f = openCentre();
    pick(*f, 1, 0);
    period(*f, day(2024, 3, 1), Text::DateTime::now());
    f->trigger("Preview");
    const std::string text = rendered(sent.at(0));
    EXPECT_NE(text.find("414 | Commission | 74.00"), std::string::npos) << text;
    // The first total must be there and a search from just behind it must find no other. A group
    // set apart from its class would show up as a second "Total Income".
    const size_t total = text.find("Total Income");
    ASSERT_NE(total, std::string::npos) << text;
    EXPECT_EQ(text.find("Total Income", total + 1), std::string::npos) << text;
    // The debit is the sales return of 50. The credit is 1,100 of sales, with March inside the
    // period, plus 30 of other income and the new 74: 1,204.
    EXPECT_NE(text.find("Total Income | 50.00 | 1,204.00"), std::string::npos) << text;
}

// Checks the job's formulas more than the page: the rounded net income, the full set of formulas
// with the company header switched off, and the header's return for a report without print
// settings.
TEST_P(AccountingReportsTest, TheBalanceSheetSendsTheYearsNetRoundedHalfAwayAndItsHeaderByThePrintSetUp) {
    const auto f = openCentre();
    // Header_Flag 0 for this document name is what keeps the company out of the balance sheet; the
    // income statement further down has no such row.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('Balance Sheet', 1, 0, 0)");
    // An amount above zero is income credited to the account, one below zero an expense debited to
    // it. The formula is the complete text expected in the job.
    struct NetCase {
        const char* account;
        double amount;
        const char* formula;
    };
    // 0.125 is held exactly in binary, so it is a true half: away from zero it gives 0.13, while
    // rounding to even would give 0.12. The expense case shows that the sign is kept and that no
    // zero is added behind -1250.5.
    for (const NetCase& c : {NetCase{"DCHOIN41001", 1234.5678, "mNetIncome=1234.57"},
                             NetCase{"DCHOIN41001", 0.125, "mNetIncome=0.13"},
                             NetCase{"DCHOEX51101", -1250.5, "mNetIncome=-1250.5"}}) {
        SCOPED_TRACE(c.formula);
        // Leaves each case with its own two lines as the whole ledger, so the net equals the
        // amount of the case.
        db().execute("DELETE FROM General_Ledger");
        // Writes the account's line first and the cash line second, on opposite sides. For 0.125
        // the first line has income true and "below zero" false, so the amount goes to its credit
        // and the cash line takes the debit; for -1250.5 the sides change over.
        for (const bool income : {true, false})
            db().execute("INSERT INTO General_Ledger (GL_Date, GL_Debit_Amount, GL_Credit_Amount, Account_No,"
                         " Document_No) VALUES (?, ?, ?, ?, 'DCHOJV1')",
                         {day(2024, 5, 1), income == (c.amount < 0) ? std::abs(c.amount) : 0.0,
                          income == (c.amount < 0) ? 0.0 : std::abs(c.amount), income ? c.account : kCashInHand});
        pick(*f, 1, 1);
        sent.clear();
        f->trigger("Preview");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].formulas.at(12), c.formula);
    }
    // The loop empties sent in each round, so this is the job of the last case, and formula 12
    // below reads -1250.5. It refers into sent and is last read before the next Preview adds a
    // job.
    const Reporting::ReportJob& sheet = sent.at(0);
    EXPECT_EQ(sheet.windowTitle, "Balance Sheet");
    // The whole map is compared, so a formula too many fails as well as one missing. Number 4, the
    // company name, is absent because the header flag is off.
    EXPECT_EQ(sheet.formulas, (std::map<int, std::string>{{0, "Title ='Balance Sheet '"},
                                                          {1, "consolidated=False"},
                                                          {2, "CompanyPrefix='DC'"},
                                                          {3, "BranchPrefix='HO'"},
                                                          {5, "TotalValue ='As On 31/03/2025'"},
                                                          {7, "d1=date(2024,4,1)"},
                                                          {8, "d2=date(2025,3,31)"},
                                                          {11, "CurrencyDigits=2"},
                                                          {12, "mNetIncome=-1250.5"}}));
    EXPECT_EQ(rendered(sheet).find("Dinar Company"), std::string::npos);

    // A report nobody has set up prints the company.
    pick(*f, 1, 3);
    // sent is not emptied here, so the income statement is the second job, at index 1.
    f->trigger("Preview");
    const Reporting::ReportJob& statement = sent.at(1);
    EXPECT_EQ(statement.formulas.at(4), "CompanyName ='Dinar Company '");
    EXPECT_EQ(statement.formulas.at(5), "TotalValue ='From 01/04/2024 to 31/03/2025'");
    // The net income formula belongs to the balance sheet's job and must not turn up in this one.
    EXPECT_EQ(statement.formulas.count(12), 0u);
    EXPECT_NE(rendered(statement).find("Dinar Company"), std::string::npos);
}

// Two statements, the balance sheet and the cash flow, build the net income before they send a
// job. When that build fails, the user must see the database's text, the log must name the
// operation and no report may go out.
TEST_P(AccountingReportsTest, AFailedNetBuildIsRecordedAndNoStatementPrints) {
    const auto f = openCentre();
    // Renaming the table makes the build fail on either engine, without a change to the program or
    // to the connection.
    db().execute("ALTER TABLE Account_Group_Types RENAME TO Account_Group_Types_Gone");
    for (const auto& [row, operation] : {std::pair{1, "BalanceSheet"}, {5, "CashFlowStatement"}}) {
        pick(*f, 1, row);
        // Registered before Preview, because the message appears while Preview is still running.
        prompter().expectMessageText(missingGroupsText(), Prompt::Answer::OK);
        f->trigger("Preview");
        prompter().verifyAllAnswered();
        // A log entry gives the module, a tab and then the operation, so the search proves which
        // of the two statements recorded the failure.
        EXPECT_NE(errorLog().find(std::string("AMB.GeneralReports\t") + operation), std::string::npos) << errorLog();
    }
    // Checked once for both rows, as nothing empties sent in between.
    EXPECT_TRUE(sent.empty());
}

// Follows one form through a missing account, a reversed period and a valid run, then opens a
// second form for a template that cannot be found.
TEST_P(AccountingReportsTest, FiltersTheProceduresCheckRefuseTheRunAndAMissingTemplateIsRecorded) {
    auto f = openCentre();
    pick(*f, 0, 1);
    // The end account stays empty, and half a range is enough to refuse the run.
    f->find<QLineEdit>("txtStartAccount").setText("11101");
    prompter().expectMessage(ProgramTesting::Information("Select the Accounts "), Prompt::Answer::OK);
    f->trigger("Preview");

    pick(*f, 0, 7);
    // Reversed by a single day, the smallest case the check must catch. The message below is
    // compared as a whole, so it follows the program's own wording and spelling.
    period(*f, day(2024, 5, 2), day(2024, 5, 1));
    prompter().expectMessage(ProgramTesting::Information("From Date Shoud be Less than or equal to To Date"),
                             Prompt::Answer::OK);
    f->trigger("Preview");
    prompter().verifyAllAnswered();
    // After the refusal the cursor stands in the To date, ready to be corrected.
    EXPECT_EQ(f->focused(), "DTPTo");
    // Equal dates are a valid period of one day: the check is "less than or equal".
    period(*f, day(2024, 5, 1), day(2024, 5, 1));
    f->trigger("Preview");
    // One job for three Previews: the two refused ones sent nothing.
    EXPECT_EQ(sent.size(), 1u);

    // The engine's own run: the template is in neither folder.
    f = std::make_unique<FormDriver>("frmGeneralReports");
    // Points the report folder at a place that holds no templates. The path ends in a slash
    // because the expected message joins the file name straight onto it.
    Toolkit::Program().Globals.ReportPath = (Toolkit::ProgramFolder() / "no-standard-reports").string() + "/";
    pick(*f, 2, 0);
    prompter().expectMessage(ProgramTesting::Information("The report template \"" +
                                                         Toolkit::Program().Globals.ReportPath +
                                                         "BankList.rpt\" was not found."),
                             Prompt::Answer::OK);
    f->trigger("Preview");
    prompter().verifyAllAnswered();
    EXPECT_NE(errorLog().find("AMB.GeneralReports\tBankList"), std::string::npos) << errorLog();
}

// A small book and the figures it must give: total counts the opening balances and the movements,
// openingBalances the opening part alone, and cashInHand the movement on the cash account.
struct CashFlowCase {
    const char* name;
    std::function<void()> book;
    double total;
    double openingBalances;
    double cashInHand;
};

// Reads the figures directly for six small books, each aimed at one way of counting wrongly, and
// then previews the statement once to check what reaches the job.
TEST_P(AccountingReportsTest, TheCashFlowFiguresTakeEachAccountOnceAndWholeDays) {
    // Sets the opening balance of the account it is given; the cases use it for 11003.
    const auto advances = [this](const char* account, double opening) {
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ? WHERE Account_No = ?", {opening, account});
    };
    // The new account starts with an opening balance of 500, which matters for the expected sums
    // of the cases that use it.
    const auto addAccount = [this](const char* identity, const char* name, const char* head) {
        db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number,"
                       " Company_Prefix, Branch_Prefix, Type_Prefix, Opening_Balance) VALUES (?, ?, ?, ?, 'DC', 'HO',"
                       " 'AS', 500)",
                       {std::string("DCHOAS") + identity, name, identity, head});
    };
    const Text::DateTime may = day(2024, 5, 1);
    const CashFlowCase cases[] = {
        {"an expense under 511 lowers the total",
         [&] { post("DCHOJV1", "JV", may, "DCHOEX51101", kCashInHand, 100); }, -100, 0, -100},
        {"an asset under 110 raises it",
         [&] { post("DCHOJV1", "JV", may, "DCHOAS11003", kCashInHand, 100); }, 100, 0, -100},
        {"an opening balance counts once for two lines",
         [&] {
             // 500 once plus two lines of 10 make 520. Adding the opening balance for each line
             // would give 1,020.
             advances("DCHOAS11003", 500);
             post("DCHOJV1", "JV", may, "DCHOAS11003", kCashInHand, 10);
             post("DCHOJV2", "JV", may.addDays(1), "DCHOAS11003", kCashInHand, 10);
         },
         520, 500, -20},
        {"two accounts of one name count twice",
         [&] {
             advances("DCHOAS11003", 500);
             // Two accounts of 500 + 10 each make 1,020. Grouping the accounts by name instead of
             // number would run them together and lose one opening balance.
             addAccount("11004", "Advances to Vendors", "DCHOAS110");
             post("DCHOJV1", "JV", may, "DCHOAS11003", kCashInHand, 10);
             post("DCHOJV2", "JV", may, "DCHOAS11004", kCashInHand, 10);
         },
         1020, 1000, -20},
        {"a line under 113 counts once",
         [&] {
             // The account comes with 500 of opening balance, yet the expected opening sum is 0:
             // under head 113 the movement of 100 counts and the opening does not. Taking the line
             // twice would give 200. The credit goes to the bank, so cash in hand does not move.
             addAccount("11301", "Shares", "DCHOAS113");
             post("DCHOJV1", "JV", may, "DCHOAS11301", kBank, 100);
         },
         100, 0, 0},
        {"the last day counts to its end",
         [&] {
             // 18:00 on the last day is still inside the period, and the 999 of the next day is
             // outside it. The amounts differ widely, so a wrong bound is plain in the total.
             post("DCHOJV1", "JV", Text::DateTime::fromDateTime(2025, 3, 31, 18, 0, 0), "DCHOEX51101", kCashInHand, 100);
             post("DCHOJV2", "JV", day(2025, 4, 1), "DCHOEX51101", kCashInHand, 999);
         },
         -100, 0, -100},
    };
    for (const CashFlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to an empty book: no ledger lines, none of the accounts the cases add, and zero
        // balances, which post had rolled up. Without this the figures of one case would leak into
        // the next.
        db().execute("DELETE FROM General_Ledger");
        db().execute("DELETE FROM Bank_Ledger");
        db().execute("DELETE FROM Chart_Of_Accounts WHERE Account_No IN ('DCHOAS11004', 'DCHOAS11301')");
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 0, Account_Balance = 0");
        c.book();
        const Reports::CashFlowFigures figures = Reports::ReadCashFlowFigures(db(), "DC", "HO", kYearStart, kYearEnd);
        // Checked in each case, because the movements mean something only if the right two
        // accounts were recognised as cash and bank.
        EXPECT_EQ(figures.CashInHandAccount, kCashInHand);
        EXPECT_EQ(figures.CashAtBankAccount, kBank);
        EXPECT_DOUBLE_EQ(figures.Total(), c.total);
        EXPECT_DOUBLE_EQ(figures.OpeningBalanceSum, c.openingBalances);
        EXPECT_DOUBLE_EQ(figures.CashInHandMovement, c.cashInHand);
    }

    // Another company's branch of the same prefix has a cash account of the same name: not taken.
    Testing::CopyFirstChart(db(), "XY", "HO");
    // Comes after the copy, so company XY still has accounts with the old names while DC has none.
    // The reader looks for cash and bank by name, and it must come back empty instead of taking
    // those of XY.
    db().execute("UPDATE Chart_Of_Accounts SET Account_Name = 'Petty Cash' WHERE Account_No IN (?, ?)", {kCashInHand, kBank});
    const auto f = openCentre();
    pick(*f, 1, 5);
    f->trigger("Preview");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].windowTitle, "Cash Flow");
    // The book is still that of the last case: an expense of 100 paid from cash inside the year.
    // The net is -100. Since the cash account is no longer recognised, its own -100 joins the
    // other assets, which makes the total -200 and leaves both cash figures 0 and both account
    // numbers empty.
    EXPECT_EQ(sent[0].formulas, (std::map<int, std::string>{{0, "CompanyNAme='Dinar Company'"},
                                                            {1, "BranchName='" + centre(*f).HeaderBranchName + "'"},
                                                            {2, "Address='" + centre(*f).HeaderAddress + "'"},
                                                            {3, "CompanyPhone='" + centre(*f).HeaderPhone + "'"},
                                                            {4, "CompanyPhone =''"},
                                                            {6, "totalvalue='From  01/04/2024  To  31/03/2025'"},
                                                            {7, "Title='Cash Flow Statement'"},
                                                            {8, "D1=Date(2024,4,1)"},
                                                            {9, "D2=Date(2025,3,31)"},
                                                            {10, "Total='-200 '"},  // the renamed cash account's line counts too
                                                            {11, "cashinhand='0'"},
                                                            {12, "cashatbank='0'"},
                                                            {13, "Netlossprofit='-100'"},
                                                            {14, "accnoBank=''"},
                                                            {15, "Accnohand=''"},
                                                            {16, "username='admin'"},
                                                            {17, "CurrencyDigits=2"}}));
}

// The tests above take their engine as a parameter, so they need this line to be run at all; it
// stands after the last of them.
AMB_DATABASE_TEST_SUITE(AccountingReportsTest);

}  // namespace
