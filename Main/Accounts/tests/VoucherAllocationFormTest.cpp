// The journal voucher's party lines settled through its widgets on both engines: a customer's or
// vendor's open documents listed when its code is entered, ticked or typed against, checked
// against the party lines, saved with the voucher, applied when it is processed, and shown again
// from the voucher lookup. Ledger invariants are checked after every test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <map>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/frmVouchers.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Main/Accounts/tests/AllocationSteps.h"
#include "Main/Accounts/tests/JournalFormFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/LookupPick.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace JournalTesting;
using ProgramTesting::Information;
using VoucherTesting::kCash;
using VoucherTesting::kExpense;
using VoucherTesting::kPayable;
using YearEndTesting::kCreditSales;
using VoucherTesting::kReceivable;
namespace Alloc = AMBAccountsExt::AllocationGrid;

// Seeded documents, their ledger postings and their settlements share this one date, so no result
// here hangs on which came first.
const Text::DateTime kDated = Text::DateTime::fromDate(2026, 4, 2);

// A document as the invoicing left it.
struct OpenDocument {
    // Seven characters of prefix followed by digits: the helpers take the identity from what
    // follows the seventh, so "DCHOINV34" gives 34. With no digits there std::stoi throws.
    std::string number;
    double total;
    // What is still open. The difference from total counts as already paid, so 1500 with a balance
    // of 400 means 1100 paid.
    double balance;
    int processed = 1;
    int cancelled = 0;
    // The full party code as the tables hold it. The tests type "C001" into the voucher for DCC001
    // and "C002" for DCC002.
    std::string party = "DCC001";
};

// Both bases have a member called cell, and C++ finds such a name ambiguous even where the
// parameters differ. The using-declarations bring both sets into this class so that either can be
// called plainly.
class VoucherAllocationFormTest : public JournalFormTest, protected AllocationSteps {
protected:
    using AllocationSteps::cell;
    using JournalFormTest::cell;

    // A processed invoice is posted; what it was paid before the test came from a receipt that
    // settled it.
    void addInvoice(const OpenDocument& d) {
        // Worked out rather than passed in, so the invoice's total, paid and balance columns
        // cannot disagree. At the exchange rate of 1 the FC columns take the same figures.
        const double paid = d.total - d.balance;
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Company_Prefix,"
                     " Branch_Prefix, Customer_Code, Processed_Flag, Cancel_Flag, Currency_Code, Exchange_Rate,"
                     " Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Paid_Amount, Paid_FC_Amount, Balance_Amount,"
                     " Balance_FCAmount) VALUES (?, ?, ?, 'DC', 'HO', ?, ?, ?, 'USD', 1, ?, ?, ?, ?, ?, ?)",
                     {d.number, int64_t{std::stoi(d.number.substr(7))}, kDated, d.party, int64_t{d.processed},
                      int64_t{d.cancelled}, d.total, d.total, paid, paid, d.balance, d.balance});
        // An unprocessed or cancelled invoice stays a bare row. A ledger posting for it would put
        // a debt on the customer that no open document explains.
        if (!d.processed || d.cancelled) return;
        // The customer is debited and sales credited with the whole total. The part already paid
        // comes off through a receipt of its own, not by posting less here.
        post(d.number, {{kReceivable, d.total, 0, 'C', d.party}, {kCreditSales, 0, d.total}});
        if (paid > 0) settleByReceipt(d.number, d.party, paid);
    }
    // Writes all that a fully used receipt leaves behind: its master row with nothing left over,
    // its ledger posting, and the adjustment rows tying it to the invoice. Leaving one out would
    // make the invoice's paid amount disagree with the ledger or with the settlements.
    void settleByReceipt(const std::string& invoiceNo, const std::string& party, double amount) {
        // The counter is raised here, before the insert below reads it, so number and identity
        // agree: the first receipt is DCHOREC91 with identity 91. Starting above 90 keeps clear of
        // DCHOREC1 and DCHOREC2, which one test inserts itself.
        const std::string receiptNo = "DCHOREC" + std::to_string(90 + ++receipts_);
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Identity, Receipt_Date, Receipt_To, Receipt_To_Code,"
                     " Company_Prefix, Branch_Prefix, Currency_Code, Exchange_Rate, Processed_Flag, Cancel_Flag,"
                     " Advance_Payment_Flag, Receipt_Amount, Receipt_FCAmount, Adjusted_Amount, Adjusted_FCAmount,"
                     " Balance_Amount, Balance_FCAmount, Receipt_Status) VALUES (?, ?, ?, 'Customer', ?, 'DC', 'HO',"
                     " 'USD', 1, 1, 0, 0, ?, ?, ?, ?, 0, 0, 'Processed')",
                     {receiptNo, int64_t{90 + receipts_}, kDated, party, amount, amount, amount, amount});
        // For an invoice of 1500 with 400 open this credits the customer 1100, bringing the ledger
        // down to the same 400 as the invoice's balance.
        post(receiptNo, {{kCash, amount, 0}, {kReceivable, 0, amount, 'C', party}});
        db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Customer_Code, Company_Prefix, Branch_Prefix,"
                     " Adj_Document_Type) VALUES (?, ?, 'DC', 'HO', 'Receipt')",
                     {receiptNo, party});
        db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Customer_Code, Document_No, Document_Type,"
                     " Adjustment_Amount, Adjustment_FC_Amount, Settlement_Date) VALUES (?, ?, ?, 'Invoice', ?, ?, ?)",
                     {receiptNo, party, invoiceNo, amount, amount, kDated});
    }
    // The vendor's counterpart of addInvoice, with the sides swapped: payable is credited and
    // expense debited. It is always processed, wholly unpaid and for the one vendor DCV001.
    void addPurchaseInvoice(const std::string& number, double total) {
        db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Purchase_Inv_Date,"
                     " Company_Prefix, Branch_Prefix, Vendor_Code, Vendor_Ref_Invoice_No, Processed_Flag, Cancel_Flag,"
                     " Currency_Code, Exchange_Rate, Purchase_Inv_Amount, Purchase_Inv_FC_Amount, Balance_Amount,"
                     " Balance_FCAmount) VALUES (?, ?, ?, 'DC', 'HO', 'DCV001', 'V-9', 1, 0, 'USD', 1, ?, ?, ?, ?)",
                     {number, int64_t{std::stoi(number.substr(7))}, kDated, total, total, total, total});
        post(number, {{kPayable, 0, total, 'V', "DCV001"}, {kExpense, total, 0}});
    }
    void post(const std::string& documentNo, const std::vector<YearEndTesting::Line>& lines) {
        YearEndTesting::Post(db(), documentNo, kDated, lines);
    }
    // Reads one amount of a sales invoice. A column name cannot be a bound parameter, so it is
    // joined into the SQL and should be a literal from the test; the number is bound.
    double invoice(const char* column, const std::string& number = "DCHOINV1") {
        return db().scalar(std::string("SELECT ") + column + " FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                           {number})
            .toDouble();
    }

    // GoogleTest builds a new fixture object for each test, so the numbering starts again at
    // DCHOREC91 every time.
    int receipts_ = 0;

    // Each call makes a separate window over the same database, which lets a test hold two copies
    // of one voucher at once.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmVouchers"); }
    // Gives access to the form's own members, which the driver does not offer. The cast to a
    // reference throws std::bad_cast if the window is of another type, so a wrong form cannot pass
    // unnoticed.
    static Accounts::frmVouchers& vouchers(Testing::FormDriver& form) {
        return dynamic_cast<Accounts::frmVouchers&>(form.form());
    }
    static std::string caption(Testing::FormDriver& form, const char* tabs, int tab) {
        return form.find<QTabWidget>(tabs).tabText(tab).toStdString();
    }
    // The saved voucher of the identity in a window of its own, as the lookup shows it.
    std::unique_ptr<Testing::FormDriver> showSaved(const std::string& identity) {
        auto form = open();
        // The lookup is modal, so the click below does not return while it is open. The answer has
        // to be queued first and then runs inside the dialog's own event loop; queued after the
        // click it would come too late.
        QTimer::singleShot(0, [identity] {
            // A failed ASSERT in here leaves only this callback, not the test that called
            // showSaved.
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            // Chosen before the row is picked, because the vouchers looked for here have been
            // saved but not processed.
            lookup->findChild<QRadioButton*>("opnSaved")->click();
            ASSERT_TRUE(Testing::PickLookupRow(*lookup, identity));
        });
        form->find<QAbstractButton>("ImgVoucherNo").click();
        return form;
    }
    // A customer credited 1000 against invoices of 600 and 400, both ticked and saved.
    std::unique_ptr<Testing::FormDriver> saveBothInvoicesTicked() {
        // The invoices must be in the database before the customer's code is typed, since that is
        // when the form reads them. They become rows 1 and 2, and their 600 and 400 add up to the
        // 1000 credited.
        addInvoice({"DCHOINV1", 600, 600});
        addInvoice({"DCHOINV2", 400, 400});
        auto form = open();
        form->choose("cboVoucher", "Journal Voucher");
        typeCustomerCredit(*form, "1000");
        tick(*form, "FlexSalesInvoice", 1);
        tick(*form, "FlexSalesInvoice", 2);
        form->trigger("Save");
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not
        // compile in a function that returns the form.
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        return form;
    }
    // Bank debited, the customer credited.
    static void typeCustomerCredit(Testing::FormDriver& form, const std::string& amount) {
        typeLine(form, 1, {"General", "11102", amount, "", ""});
        typeLine(form, 2, {"Customer", "C001", "", amount, ""});
    }
};

// Follows one allocation of 1000 through both steps: saving only records it under the voucher's
// temporary number, and processing changes the invoice and moves the record to the final number.
TEST_P(VoucherAllocationFormTest, ATickedInvoiceIsSavedWithTheVoucherAndSettledWhenItIsProcessed) {
    addInvoice({"DCHOINV1", 1000, 1000});
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeCustomerCredit(*form, "1000");
    EXPECT_FALSE(form->find<QWidget>("fraCustAdjustment").isHidden());
    EXPECT_EQ(caption(*form, "tabSalesAdjustment", 0), "Sales Invoice (1)");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::DocumentNo), "DCHOINV1");
    tick(*form, "FlexSalesInvoice", 1);
    // The tick allocates the whole open balance. It is negative because the credit lowers what the
    // customer owes: 1000 listed plus -1000 allocated leaves 0.
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::Allocated), "-1000.00");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::Balance), "0.00");
    EXPECT_EQ(label(*form, "lblTotAdjusted"), "-1000.00");
    EXPECT_EQ(label(*form, "lblTotBalance"), "0.00");
    EXPECT_TRUE(vouchers(*form).AllocationChanged);

    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    const Db::Recordset master = db().query("SELECT * FROM AR_Adjustment_Master");
    ASSERT_EQ(master.recordCount(), 1u);
    EXPECT_EQ(master["Adj_Document_No"].toString(), "DCHOJVRTMP41");
    // The adjustment tables hold the amount without the grid's sign: -1000.00 on screen is stored
    // as 1000.
    EXPECT_DOUBLE_EQ(master["Adj_Document_Amount"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Adjustment_Amount FROM AR_Adjustment_Detail").toDouble(), 1000);
    // The invoice is still fully open after the save; nothing is settled until Process.
    EXPECT_DOUBLE_EQ(invoice("Balance_Amount"), 1000);

    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(invoice("Balance_Amount"), 0);
    // Unlike the adjustment rows, the invoice's voucher amount keeps the grid's sign.
    EXPECT_DOUBLE_EQ(invoice("Voucher_Amount"), -1000);
    // The row saved under DCHOJVRTMP41 is now found under the number given on processing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = 'DCHOJVR7'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Master WHERE Adj_Document_No = 'DCHOJVR7'"), 1);
    EXPECT_DOUBLE_EQ(balance(kReceivable), 0);  // the invoice's 1000 less the voucher's credit
    // A processed voucher's grids take no tick.
    tick(*form, "FlexSalesInvoice", 1);
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::Allocated), "-1000.00");
}

// Of the 34 invoices seeded, the first customer's list must hold numbers 1 to 30. The other four
// each fail one condition: not processed, cancelled, no balance left, or another customer's.
TEST_P(VoucherAllocationFormTest, TheCustomersOpenDocumentsAreListedAfreshForEachCode) {
    addInvoice({"DCHOINV1", 1500, 400});
    for (int i = 2; i <= 30; ++i) addInvoice({"DCHOINV" + std::to_string(i), 10, 10});
    addInvoice({"DCHOINV31", 50, 50, 0});     // not processed
    addInvoice({"DCHOINV32", 50, 50, 1, 1});  // cancelled
    addInvoice({"DCHOINV33", 50, 50});        // settled by the second advance below
    // Seeded with its full balance and then closed by hand. Had it been added with a balance of 0,
    // addInvoice would have made a receipt for it, and the advance DCHOREC2 could not be what
    // settled it.
    db().execute("UPDATE Sales_Invoice_Master SET Paid_Amount = 50, Paid_FC_Amount = 50, Balance_Amount = 0,"
                 " Balance_FCAmount = 0 WHERE Sales_Inv_No = 'DCHOINV33'");
    addInvoice({"DCHOINV34", 70, 70, 1, 0, "DCC002"});
    // Two advances of 200 that differ only in use: DCHOREC1 is untouched, while DCHOREC2 has 50
    // used and 150 left. The list is expected to leave out the second despite its 150.
    db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Identity, Receipt_Date, Receipt_To, Receipt_To_Code,"
                 " Company_Prefix, Branch_Prefix, Currency_Code, Exchange_Rate, Processed_Flag, Cancel_Flag,"
                 " Advance_Payment_Flag, Receipt_Amount, Receipt_FCAmount, Adjusted_Amount, Adjusted_FCAmount,"
                 " Balance_Amount, Balance_FCAmount) VALUES ('DCHOREC1', 1, ?, 'Customer', 'DCC001', 'DC', 'HO', 'USD',"
                 " 1, 1, 0, 1, 200, 200, 0, 0, 200, 200), ('DCHOREC2', 2, ?, 'Customer', 'DCC001', 'DC', 'HO', 'USD', 1,"
                 " 1, 0, 1, 200, 200, 50, 50, 150, 150)",
                 {kDated, kDated});
    // The ledger takes each advance in full, whatever part has been used, since using it only ties
    // it to a document.
    for (const char* advance : {"DCHOREC1", "DCHOREC2"})
        post(advance, {{kCash, 200, 0}, {kReceivable, 0, 200, 'C', "DCC001"}});
    db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Customer_Code, Company_Prefix, Branch_Prefix,"
                 " Adj_Document_Type) VALUES ('DCHOREC2', 'DCC001', 'DC', 'HO', 'Receipt')");
    db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Customer_Code, Document_No, Document_Type,"
                 " Adjustment_Amount, Adjustment_FC_Amount, Settlement_Date) VALUES ('DCHOREC2', 'DCC001', 'DCHOINV33',"
                 " 'Invoice', 50, 50, ?)",
                 {kDated});
    db().execute("INSERT INTO Direct_Sales_Invoice_Master (Dir_Sales_Inv_No, Dir_Sales_Inv_Identity, Dir_Sales_Inv_Date,"
                 " Company_Prefix, Branch_Prefix, Customer_Code, Processed_Flag, Cancel_Flag, Currency_Code,"
                 " Exchange_Rate, Dir_Sales_Inv_Total_Amount, Dir_Sales_Inv_FC_Total_Amount, Balance_Amount,"
                 " Balance_FCAmount) VALUES ('DCHODSI5', 5, ?, 'DC', 'HO', 'DCC001', 1, 0, 'USD', 1, 90, 90, 90, 90)",
                 {kDated});
    post("DCHODSI5", {{kReceivable, 90, 0, 'C', "DCC001"}, {kCreditSales, 0, 90}});
    auto form = open();
    typeCustomerCredit(*form, "100");
    // A reference to the live grid, not a copy, so the checks after the code is changed see the
    // new list through it.
    const GridModel::Grid& invoices = view(*form, "FlexSalesInvoice").grid();
    EXPECT_EQ(caption(*form, "tabSalesAdjustment", 0), "Sales Invoice (30)");
    // The header is row 0, the 30 invoices follow, and one empty row closes the list. The two
    // checks below find that end by the branch name, filled in row 30 and empty in row 31.
    EXPECT_EQ(invoices.rows(), 32);
    EXPECT_NE(invoices.text(30, Alloc::BranchName), "");
    EXPECT_EQ(invoices.text(31, Alloc::BranchName), "");
    // An untouched row: the amount is the invoice's 1500, while the balance and the listed figure
    // are the 400 still open. The tick reads "False" here, but "1" or "0" once the row has been
    // ticked or unticked.
    const std::vector<std::pair<int, std::string>> first = {
        {Alloc::Selected, "False"}, {Alloc::DocumentAmount, "1500.00"}, {Alloc::Allocated, "0.00"},
        {Alloc::Discount, "0.00"},  {Alloc::WriteOff, "0.00"},          {Alloc::Balance, "400.00"},
        {Alloc::Listed, "400.00"},  {Alloc::Rate, "1"}};
    for (const auto& [col, text] : first) EXPECT_EQ(invoices.text(1, col), text) << "column " << col;
    EXPECT_TRUE(invoices.isColumnHidden(Alloc::Discount));
    // The hidden tab lists the advance receipts nothing has been used of.
    const GridModel::Grid& receipts = form->find<Toolkit::GridView>("FlexReceipt").grid();
    EXPECT_EQ(receipts.text(1, Alloc::DocumentNo), "DCHOREC1");
    EXPECT_EQ(receipts.text(2, Alloc::BranchName), "");
    EXPECT_FALSE(form->find<QTabWidget>("tabSalesAdjustment").isTabVisible(2));
    // Direct invoices are shown on demand only, their zeros plain.
    EXPECT_EQ(caption(*form, "tabSalesAdjustment", 1), "Direct Sales Invoice");
    vouchers(*form).Display_Direct_Sales_Invoice(1, "DCC001");
    EXPECT_EQ(cell(*form, "FlexDirSalesInvoice", 1, Alloc::Discount), "0");
    EXPECT_EQ(cell(*form, "FlexDirSalesInvoice", 1, Alloc::WriteOff), "0");
    EXPECT_EQ(caption(*form, "tabSalesAdjustment", 1), "Direct Sales Invoice (1)");

    // Another customer: only its invoice, nothing of the first list below it.
    form->typeCell("Flex", 2, VoucherGrid::Code, "C002");
    EXPECT_EQ(caption(*form, "tabSalesAdjustment", 0), "Sales Invoice (1)");
    EXPECT_EQ(invoices.text(1, Alloc::DocumentNo), "DCHOINV34");
    EXPECT_EQ(invoices.text(2, Alloc::BranchName), "");
    // The grid has shrunk from 32 rows, so none of the longer list can linger below the single
    // invoice.
    EXPECT_EQ(invoices.rows(), 25);

    // A code naming no customer: its message, and no list.
    prompter().expectMessage(Information("Invalid Customer Code"), Prompt::Answer::OK);
    form->typeCell("Flex", 2, VoucherGrid::Code, "C404");
    // The refused code leaves the grid as it was, so it still shows the invoice of C002.
    EXPECT_EQ(invoices.text(1, Alloc::DocumentNo), "DCHOINV34");

    // Only lines before the first one without a kind count.
    auto other = open();
    typeLine(*other, 1, {"General", "51101", "10", "", ""});
    // Row 2 is left without a kind, so the customer set in row 3 lies beyond the gap and must not
    // be found.
    flex(*other).grid().setText(3, VoucherGrid::Kind, "Customer");
    EXPECT_FALSE(vouchers(*other).VendorOrCustomerExists());
}

// The voucher totals 1500 on each side, but only 1000 of it touches the customer. Allocating -1500
// therefore matches the voucher as a whole and must still be refused.
TEST_P(VoucherAllocationFormTest, TheAllocationMustChangeBalancesAsThePartyLinesChangeTheParty) {
    addInvoice({"DCHOINV1", 2000, 2000});
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeLine(*form, 1, {"General", "51101", "500", "", ""});
    typeLine(*form, 2, {"General", "11102", "", "500", ""});
    typeLine(*form, 3, {"General", "11102", "1000", "", ""});
    typeLine(*form, 4, {"Customer", "C001", "", "1000", ""});
    type(*form, "FlexSalesInvoice", 1, Alloc::Allocated, "-1500");
    // Typing an amount ticks the row by itself.
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::Selected), "1");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, Alloc::Balance), "500.00");
    prompter().expectMessage(Refusal("Invalid adjustment check the amounts.."), Prompt::Answer::OK);
    form->trigger("Save");
    // The refusal comes before anything is written, so not even the voucher's master row exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);

    // Corrected in the same window and processed without a save in between: 2000 less 1000 leaves
    // 1000 open.
    type(*form, "FlexSalesInvoice", 1, Alloc::Allocated, "-1000");
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(invoice("Balance_Amount"), 1000);
    EXPECT_DOUBLE_EQ(balance(kExpense), 500);
}

// An allocation row unticked after the save is typing like any other: closing asks, and Cancel keeps it.
TEST_P(VoucherAllocationFormTest, AnAllocationUntickedAfterTheSaveIsAskedAboutAndKeptOnCancel) {
    askSaveQuestion();
    auto form = saveBothInvoicesTicked();

    tick(*form, "FlexSalesInvoice", 2);
    const char* question = "Do you want to Save changes this Voucher ? ";
    prompter().expectMessageText(question, Prompt::Answer::Cancel);
    form->form().close();
    // Checked before looking at the window: a close that was ignored without asking would also
    // leave it open.
    prompter().verifyAllAnswered();
    ASSERT_TRUE(form->isOpen());
    // Cancel must bring the user back to the unticked row, with only the 600 of the first invoice
    // still allocated.
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 2, Alloc::Selected), "0");
    EXPECT_EQ(label(*form, "lblTotAdjusted"), "-600.00");
    prompter().expectMessageText(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
    // Answering No drops the untick, so both rows of the earlier save remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), 2);
}

// Unticking on a saved voucher shown again is a change of its allocation like a tick: the save
// stores what the user left, and processing settles that. Every row unticked leaves the party line
// on account.
struct Untick {
    // Grid rows counted from 1: row 1 is the invoice of 600 and row 2 that of 400.
    std::vector<int> rows;
    std::string amount;  // the lines' amounts typed with it
    // Adjustment rows expected after the update, one for each invoice still ticked.
    int storedRows;
    // Expected after processing. The receivable is the 1000 invoiced less the typed amount,
    // whether or not that amount is allocated.
    double balance1, balance2, receivable;
};
// A suite of its own for the shared steps below. Tests belong to the suite they name, so the base
// class's tests are not run a second time through it.
class VoucherUntickFormTest : public VoucherAllocationFormTest {
protected:
    void untickSavedThenProcess(const Untick& u) {
        // The window returned here is a temporary, gone at the end of this statement, so the
        // voucher is next read from the database and not from a form still holding it.
        const std::string identity = saveBothInvoicesTicked()->text("txtVoucherIdentity");
        auto shown = showSaved(identity);
        for (int row : u.rows) tick(*shown, "FlexSalesInvoice", row);
        // Both lines get the same amount to keep the voucher balanced. With row 2 unticked, the
        // customer's 600 then agrees with the -600 still allocated.
        shown->typeCell("Flex", 1, VoucherGrid::FCDebit, u.amount);
        shown->typeCell("Flex", 2, VoucherGrid::FCCredit, u.amount);
        shown->trigger("Save");
        ASSERT_EQ(label(*shown, "lblStatus"), "Updated");
        EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail"), u.storedRows);

        // Another new window shows what the update stored, and processing starts from that rather
        // than from the state of the window that saved it.
        auto again = showSaved(identity);
        // Compared with "1" alone, since a row that is not ticked may read "False" or "0".
        for (int row : u.rows) EXPECT_NE(cell(*again, "FlexSalesInvoice", row, Alloc::Selected), "1") << row;
        again->trigger("Process");
        ASSERT_EQ(label(*again, "lblStatus"), "Processed");
        EXPECT_DOUBLE_EQ(invoice("Balance_Amount", "DCHOINV1"), u.balance1);
        EXPECT_DOUBLE_EQ(invoice("Balance_Amount", "DCHOINV2"), u.balance2);
        EXPECT_DOUBLE_EQ(balance(kReceivable), u.receivable);
    }
};

// The credit of 600 closes the first invoice; the second keeps its 400, which is also all the
// customer still owes in the ledger.
TEST_P(VoucherUntickFormTest, AnInvoiceUntickedOnASavedVoucherShownAgainIsStoredAndProcessedAsLeft) {
    untickSavedThenProcess({.rows = {2}, .amount = "600", .storedRows = 1, .balance1 = 0, .balance2 = 400, .receivable = 400});
}

// With nothing allocated the two invoices stay open at 600 and 400, yet the ledger shows 0,
// because the credit of 1000 is posted to the customer all the same.
TEST_P(VoucherUntickFormTest, EveryInvoiceUntickedOnASavedVoucherLeavesItsPartyLineOnAccount) {
    untickSavedThenProcess(
        {.rows = {1, 2}, .amount = "1000", .storedRows = 0, .balance1 = 600, .balance2 = 400, .receivable = 0});
}

TEST_P(VoucherAllocationFormTest, AStoredAllocationIsShownRowByRowFromTheLookup) {
    addInvoice({"DCHOINV1", 1000, 1000});
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    typeCustomerCredit(*form, "300");
    type(*form, "FlexSalesInvoice", 1, Alloc::Allocated, "-300");
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(invoice("Balance_Amount"), 700);
    EXPECT_DOUBLE_EQ(invoice("Voucher_Amount"), -300);

    auto shown = open();
    // Set up before the click, for the same reason as in showSaved. The 7 is the identity behind
    // the processed number DCHOJVR7.
    MastersTesting::AnswerNextLookup("7");
    shown->find<QAbstractButton>("ImgVoucherNo").click();
    ASSERT_EQ(shown->text("txtVoucherNo"), "DCHOJVR7");
    EXPECT_FALSE(shown->find<QWidget>("fraCustAdjustment").isHidden());
    const GridModel::Grid& invoices = shown->find<Toolkit::GridView>("FlexSalesInvoice").grid();
    EXPECT_EQ(invoices.text(1, Alloc::Selected), "1");
    EXPECT_DOUBLE_EQ(Text::Val(invoices.text(1, Alloc::Allocated)), -300);
    // The invoice itself already stands at 700, so the 1000 in the listed column is not its
    // current balance: the voucher's own 300 has to be counted back in.
    EXPECT_EQ(invoices.text(1, Alloc::Balance), "700.00");
    EXPECT_EQ(invoices.text(1, Alloc::Listed), "1000.00");  // before this voucher
    EXPECT_EQ(caption(*shown, "tabSalesAdjustment", 0), "Sales Invoice (1)");
    // Showing a stored voucher fills this tab too, so its caption has a count even when empty; on
    // a new entry it stays without one until asked for.
    EXPECT_EQ(caption(*shown, "tabSalesAdjustment", 1), "Direct Sales Invoice (0)");
    EXPECT_EQ(label(*shown, "lblTotAdjusted"), "-300.00");
    // Filling the grids from the database must not count as the user's change.
    EXPECT_FALSE(vouchers(*shown).AllocationChanged);
    tick(*shown, "FlexSalesInvoice", 1);  // processed: no edits
    EXPECT_EQ(invoices.text(1, Alloc::Selected), "1");
}

// Two copies on one saved voucher: the second moves the allocation to another invoice within the
// same second as the first's save, so the voucher's own rows stay as they were and only its
// allocation tells. The first copy's update is refused with the cards' text and keeps its typing.
TEST_P(VoucherAllocationFormTest, AnUpdateOverAnotherCopysAllocationIsRefused) {
    addInvoice({"DCHOINV1", 1000, 1000});
    addInvoice({"DCHOINV2", 1000, 1000});
    auto first = open();
    first->choose("cboVoucher", "Journal Voucher");
    typeCustomerCredit(*first, "300");
    type(*first, "FlexSalesInvoice", 1, Alloc::Allocated, "-300");
    first->trigger("Save");
    // The tables hold just this voucher, so the highest stamp is its own. These are the values the
    // first copy has seen.
    std::map<std::string, Db::Value> stamps;
    for (const char* table : {"Voucher_Master", "Voucher_Detail"})
        stamps[table] = db().scalar(std::string("SELECT MAX(Last_Update) FROM ") + table);

    auto second = showSaved(first->text("txtVoucherIdentity"));
    ASSERT_EQ(second->text("txtVoucherNo"), first->text("txtVoucherNo"));
    typeLine(*second, 2, {"Customer", "C001", "", "300", ""});  // the same line: its documents listed afresh
    type(*second, "FlexSalesInvoice", 2, Alloc::Allocated, "-300");
    second->trigger("Save");
    ASSERT_EQ(db().scalar("SELECT Document_No FROM AR_Adjustment_Detail").toString(), "DCHOINV2");
    // Puts back the stamps that the second save may have moved on, which imitates two saves within
    // one second without relying on the clock.
    for (const auto& [table, stamp] : stamps) db().execute("UPDATE " + table + " SET Last_Update = ?", {stamp});

    // A change that has nothing to do with the allocation, so the refusal can only come from what
    // the other copy stored.
    first->type("txtComments", "Part of May");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(first->text("txtComments"), "Part of May");
    // The other copy's allocation stands, and nothing of the refused update reached the voucher.
    EXPECT_EQ(db().scalar("SELECT Document_No FROM AR_Adjustment_Detail").toString(), "DCHOINV2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master WHERE Voucher_Comments = 'Part of May'"), 0);
}

TEST_P(VoucherAllocationFormTest, AVendorLineListsItsInvoicesAndClearsTheTickedOne) {
    // Only the first invoice matches the 400 on the vendor's line; the others, at 5 each, are
    // there to fill the grid.
    for (int i = 1; i <= 24; ++i) addPurchaseInvoice("DCHOPIV" + std::to_string(i), i == 1 ? 400 : 5);
    auto form = open();
    form->choose("cboVoucher", "Journal Voucher");
    // A vendor is debited to lower what is owed to him, yet the allocation below is negative as it
    // is for a customer's credit: the sign says that the document's balance falls.
    typeLine(*form, 1, {"Vendor", "V001", "400", "", ""});
    typeLine(*form, 2, {"General", "11102", "", "400", ""});
    EXPECT_FALSE(form->find<QWidget>("fraVendorAdjustment").isHidden());
    EXPECT_TRUE(form->find<QWidget>("fraCustAdjustment").isHidden());
    const GridModel::Grid& invoices = view(*form, "FlexPurchaseInvoice").grid();
    EXPECT_EQ(caption(*form, "tabPurchaseAdjustment", 0), "Purchase Invoice (24)");
    EXPECT_EQ(invoices.rows(), 26);  // the 24th grew the grid: one empty row below it
    EXPECT_EQ(invoices.text(1, Alloc::Comments), "V-9");
    EXPECT_TRUE(invoices.isColumnHidden(Alloc::Discount));
    tick(*form, "FlexPurchaseInvoice", 1);
    EXPECT_EQ(invoices.text(1, Alloc::Allocated), "-400.00");
    EXPECT_EQ(invoices.text(1, 12), "0.00");
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No ="
                                 " 'DCHOPIV1'")
                         .toDouble(),
                     0);
    // A vendor's settlement goes to the AP tables, under the full code and not the V001 that was
    // typed.
    EXPECT_EQ(db().scalar("SELECT Vendor_Code FROM AP_Adjustment_Master").toString(), "DCV001");
}

// A TEST_P suite runs only where it is instantiated, and the base's instantiation does not cover
// the derived suite, so each needs its own line.
AMB_DATABASE_TEST_SUITE(VoucherAllocationFormTest);
AMB_DATABASE_TEST_SUITE(VoucherUntickFormTest);

}  // namespace
