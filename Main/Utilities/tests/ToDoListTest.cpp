// The to-do list: what it lists for the branch, its lists of one kind, the documents a double
// click opens and the start-up setting of its check box, on both engines.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <fstream>
#include <map>
#include <sstream>
#include <optional>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentDisplay.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Utilities/ToDoList.h"
#include "Main/Utilities/UtilitiesForms.h"
#include "Main/Utilities/frmToDoList.h"
#include "Platform/Text/DateText.h"
#include "Platform/Grid/Grid.h"

namespace {

using Testing::FormDriver;
using Text::DateTime;
using namespace Utilities;

// Midnight of the current day. Cheque due dates are counted from it, because the form under test
// takes no date from the tests and so works from the clock.
DateTime today() { return DateTime::now().datePart(); }

// A document window that only remembers what it was asked to show.
class StandInDocument : public QWidget, public Toolkit::DocumentDisplay {
public:
    // Joins the member and the number with a space, so one string comparison checks both which
    // display call was made and which document it was given, as in "DisplayOrders DCHOSOR1002".
    void Display(std::string_view member, const std::string& documentNo) override {
        shown.push_back(std::string(member) + " " + documentNo);
    }
    // One entry per call, in call order, so a second display on the same window would show as an
    // extra element.
    std::vector<std::string> shown;
};

// Filled by position in braces, so the order of the fields is part of how the tests use it. The
// defaults describe a cheque that qualifies for a list: the branch's own company, not cleared and
// not deposited. A case then spells out just the field that keeps it off the list.
struct Cheque {
    std::string pdcNo;
    std::string type;
    std::string sourceNo;
    // Days from today, not a date. cheque() adds 15 hours to it, so 0 means this afternoon.
    int dueInDays = 0;
    double amount = 50;
    std::string company = "DC";
    std::string cleared = "No";
    // Empty is written as a database NULL, which stands for a cheque not yet deposited. Any value
    // given here takes a received cheque off the list, as R3 shows.
    std::optional<std::string> bankId = std::nullopt;
};

// Writes rows straight into the tables and then lets the form read them. The helpers insert before
// the form is opened, since the form fills its list on opening and again when an option is
// clicked.
class ToDoListTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up comes first and the globals are set on top of it. Two pricing digits are why
    // amounts are expected as "105.00" and ".50", and the company name is the one looked for in
    // the error log records.
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Toolkit::Program().Globals.PricingDigits = 2;
        Toolkit::Program().Globals.CompanyName = "Demo Company";
        Utilities::RegisterForms(Toolkit::Forms());
    }
    // The registered factories capture this fixture, so their names must leave the form registry
    // before the fixture is destroyed. Otherwise a later opening of such a form would call into a
    // dead object.
    void TearDownCase() override {
        for (const std::string& name : standIns_) Toolkit::Forms().remove(name);
        ProgramDatabaseTest::TearDownCase();
    }

    // A processed order (unless saved only) of one line per ordered/delivered pair.
    void order(const std::string& no, std::vector<std::pair<double, double>> lines, bool processed = true,
               const std::string& branch = "HO", int day = 1) {
        // The day sets both dates, with delivery one month after the order: day 3 gives 03/03/2026
        // and 03/04/2026. Tests vary the day to show that lists follow the order date and not the
        // number.
        db().execute(
            "INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Identity, Sales_Ord_Date, Delivery_Date,"
            " Sales_Ord_Total_Amount, Process_Flag, Customer_Code, Customer_Name, Employee_Name, Company_Prefix,"
            " Branch_Prefix) VALUES (?, 1, ?, ?, 250, ?, 'DC1001', 'First Customer', 'Ann', 'DC', ?)",
            {no, DateTime::fromDate(2026, 3, day), DateTime::fromDate(2026, 4, day), processed ? 1 : 0, branch});
        // Lines are numbered from 1 in the order given, which keeps the lines of one order apart.
        int sl = 1;
        for (const auto& [ordered, delivered] : lines)
            db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty)"
                         " VALUES (?, ?, ?, ?)",
                         {no, sl++, ordered, delivered});
    }
    // A processed invoice of the second customer, and what a processed cash receipt settled of it.
    void invoice(const std::string& no, double total, double paid, const std::string& company = "DC") {
        // Several invoices share this customer, so it is inserted just the first time. debitMemo()
        // uses the same code but adds no customer itself.
        if (db().query("SELECT 1 FROM Customer_Master WHERE Customer_Code = 'DC1002'").empty())
            db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name) VALUES ('DC1002', 'Second Customer')");
        // Local and foreign totals are the same figure, and the balance is worked out here as
        // total less paid. An invoice of 0.5 with 0.25 paid is stored with a balance of 0.25.
        db().execute(
            "INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Sales_Inv_Total_Amount,"
            " Sales_Inv_FC_Total_Amount, Paid_Amount, Balance_Amount, Processed_Flag, Cancel_Flag, Customer_Code,"
            " Customer_Name, Company_Prefix, Branch_Prefix, Document_Prefix) VALUES (?, 1, ?, ?, ?, ?, ?, 1, 0, 'DC1002',"
            " 'Second Customer', ?, 'HO', 'INV')",
            {no, DateTime::fromDate(2026, 5, 2), total, total, paid, total - paid, company});
        // An unpaid invoice gets no receipt and no adjustment rows at all, rather than rows of
        // zero.
        if (paid == 0) return;
        // Swaps the invoice's own prefix for the receipt's and keeps the running number. The first
        // seven characters are company, branch and document prefix, so "DCHOINV1002" gives "1002"
        // and the receipt becomes "DCHOREC1002". A number shorter than seven characters would make
        // substr throw.
        const std::string receipt = company + "HOREC" + no.substr(7);
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Date, Receipt_To, Receipt_To_Code, Receipt_Amount,"
                     " Receipt_FCAmount, Adjusted_Amount, Adjusted_FCAmount, Processed_Flag, Cancel_Flag, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Receipt_Type) VALUES (?, ?, 'Customer', 'DC1002', ?, ?, ?, ?, 1, 0, ?,"
                     " 'HO', 'REC', 'Cash')",
                     {receipt, DateTime::fromDate(2026, 5, 3), paid, paid, paid, paid, company});
        // The adjustment is what ties the receipt to the invoice: the master row carries the
        // receipt number and a rate of 1, and the detail row names the invoice. Discount and
        // write-off are zero, so the settled sum is exactly the paid amount.
        db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 1)", {receipt});
        db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, Adjustment_Amount,"
                     " Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, WriteOff_Amount, WriteOff_FCAmount,"
                     " Settlement_Date) VALUES (?, ?, 'Invoice', ?, ?, 0, 0, 0, 0, ?)",
                     {receipt, no, paid, paid, DateTime::fromDate(2026, 5, 3)});
    }
    // A processed debit memo on the second customer.
    void debitMemo(const std::string& no, double amount) {
        // No adjustment is written against the memo, so its full amount stays owed. The 40 given
        // in the book set-up comes back as a balance of "40.00".
        db().execute("INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Voucher_Date, Type, Accountno,"
                     " Voucher_Amount, Voucher_FCAmount, process_Flag, Cancel_Flag, Company_Prefix, Branch_Prefix,"
                     " Document_Prefix) VALUES (?, 1, ?, 'Customer', 'DC1002', ?, ?, 1, 0, 'DC', 'HO', 'DRM')",
                     {no, DateTime::fromDate(2026, 5, 1), amount, amount});
    }
    // The due time is 15:00 (15 * 3600 seconds) on the chosen day. A cheque due in 7 days is
    // therefore later than 7 days from midnight, and it is listed only if the window counts whole
    // days. The cheque date is fixed at 15 January 2026, so that it can be told apart from the
    // moving due date.
    void cheque(const Cheque& c) {
        db().execute(
            "INSERT INTO PDC_Master (PDCNo, Company_Prefix, Branch_Prefix, PDCDate, PDCDueDate, CustomerID, CustomerName,"
            " ChequeNo, BankName, BankID, ChequeAmount, TransactionType, Cleared, Source_No)"
            " VALUES (?, ?, 'HO', ?, ?, 'DCV007', 'Vendor Seven', ?, 'City Bank', ?, ?, ?, ?, ?)",
            {c.pdcNo, c.company, DateTime::fromDate(2026, 1, 15), today().addDays(c.dueInDays).addSeconds(15 * 3600),
             "CH-" + c.pdcNo, c.bankId ? Db::Value(*c.bankId) : Db::Value(), c.amount, c.type, c.cleared, c.sourceNo});
    }
    // Deletes before inserting, so a branch has one row per name whether or not the database
    // already came with one. Rows of other branches are left alone.
    void setting(const std::string& branch, const std::string& name, const Db::Value& value) {
        db().execute("DELETE FROM Default_Setting WHERE Branch_Prefix = ? AND Default_Name = ?", {branch, name});
        db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES (?, ?, ?)",
                     {branch, name, value});
    }
    // Keeps three states apart: no row gives nullopt, a row with a NULL value gives "(null)", and
    // otherwise the text is returned. The check box tests need the difference between a missing
    // row and an empty one.
    std::optional<std::string> stored(const std::string& branch, const std::string& name) {
        const Db::Recordset rs = db().query(
            "SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = ? AND Default_Name = ?", {branch, name});
        if (rs.empty()) return std::nullopt;
        return rs["Default_Value"].isNull() ? "(null)" : rs["Default_Value"].toString();
    }
    // The stand-in window opened under that name, or nullptr.
    StandInDocument* standIn(const std::string& name) const {
        const auto found = opened_.find(name);
        return found == opened_.end() ? nullptr : found->second;
    }
    // The factory runs when the form is opened, not here, so a registered name is absent from
    // opened_ until then. The map holds the latest window under each name, and its size counts
    // names rather than openings. The name is also noted for removal in TearDownCase().
    void registerStandIn(const std::string& name) {
        standIns_.push_back(name);
        Toolkit::Forms().add(name, [this, name] { return opened_[name] = new StandInDocument; });
    }

    static const GridModel::Grid& grid(FormDriver& form) { return form.find<Toolkit::GridView>("Flex").grid(); }
    static std::string label(FormDriver& form) { return form.find<QLabel>("lblRecords").text().toStdString(); }
    // The row whose column holds the text, or 0.
    static int rowOf(FormDriver& form, int col, const std::string& text) {
        // Row 0 is the header and is skipped, which leaves 0 free to mean that nothing was found.
        // The first match wins, so a document listed under two kinds yields its upper row.
        const GridModel::Grid& g = grid(form);
        for (int row = 1; row < g.rows(); ++row)
            if (g.text(row, col) == text) return row;
        return 0;
    }
    // Texts come in display order, so comparing the result checks the sorting as well as the
    // content. For an empty list it returns one entry and not none, because the grid keeps a row
    // below the header.
    static std::vector<std::string> column(FormDriver& form, int col) {
        std::vector<std::string> texts;
        for (int row = 1; row < grid(form).rows(); ++row) texts.push_back(grid(form).text(row, col));
        return texts;
    }

    // The pointers do not own the windows, so a test reads them while the form it opened them from
    // is still in scope.
    std::map<std::string, StandInDocument*> opened_;  // owned by the windows that opened them

private:
    std::vector<std::string> standIns_;
};

// Orders of every shape, invoices and cheques around the branch's seven-day window.
class ToDoBookTest : public ToDoListTest {
protected:
    // The rows come in pairs of listed and nearly listed documents, so that each rule for leaving
    // one out has a row that would appear if the rule were lost. The totals expected in the tests
    // depend on this exact set, and adding a row here changes them.
    void SetUpCase() override {
        ToDoListTest::SetUpCase();
        // Nothing delivered on its one line makes this an undelivered order. Its day is later than
        // that of 1004, so it sorts after it in spite of the lower number.
        order("DCHOSOR1001", {{5, 0}}, true, "HO", 3);
        // Just past the limit: 0.11 delivered of 5 counts as a back order, while the 0.1 of the
        // next order does not.
        order("DCHOSOR1002", {{5, 0.11}}, true, "HO", 2);
        order("DCHOSOR1003", {{5, 0.1}});                 // neither undelivered nor a back order
        // Lines one and three are undelivered and line two is part delivered. The order must give
        // one undelivered row, not two, and one back order row.
        order("DCHOSOR1004", {{5, 0}, {3, 1}, {2, 0}});   // once as each kind
        order("DCHOSOR1005", {{5, 0}}, false);            // saved only
        order("DCB2SOR1006", {{5, 0}}, true, "B2");       // another branch
        // Nothing paid, so the balance is the full 105 and the paid column stays empty.
        invoice("DCHOINV1001", 105, 0);
        // Part paid and below one, which also shows how amounts without whole units are written.
        invoice("DCHOINV1002", 0.5, 0.25);
        invoice("DCHOINV1003", 80, 80);                   // settled
        invoice("DCHOINV1005", 105, 105 - 7.1e-15);       // settled, a binary leftover in its balance
        invoice("XYHOINV1004", 70, 0, "XY");              // another company
        debitMemo("DCHODRM1001", 40);                     // owed as an invoice is
        // Sits on the last day of the window, and its negative amount is expected in parentheses.
        cheque({"P1", "Vendor Payment", "DCHOPAY1001", 7, -12});
        cheque({"P2", "Cash Purchase", "DCHOCAP1001", 0});
        cheque({"P3", "General Payment", "DCHOPAY1002", 8});                                    // beyond the window
        cheque({"P4", "Vendor Payment", "XYHOPAY1003", 0, 50, "XY"});                          // another company
        cheque({"P5", "Customer Payment", "DCHOPAY1004", 0, 50, "DC", "Yes"});                 // cleared
        // Due in 40 days and still expected: received cheques are not held to the window that
        // drops P3 from the issued ones.
        cheque({"R1", "Customer Receipt", "DCHOREC1001", 40});
        cheque({"R2", "Cash Memo", "DCHOCHM1001", 3});
        cheque({"R3", "Vendor Receipt", "DCHOREC1002", 0, 50, "DC", "No", std::string("DCHO1200")});  // deposited
        cheque({"R4", "General Receipt", "DCHOREC1003", 0, 50, "DC", "Yes"});                        // cleared
    }
};

TEST_P(ToDoBookTest, TheCombinedListShowsWhatWaitsForTheBranch) {
    FormDriver form("frmToDoList");
    EXPECT_EQ(form.form().windowTitle(), "To Do List");
    // The 11 are 2 undelivered orders, 2 back orders, 3 invoices including the debit memo, 2
    // cheques issued and 2 received.
    EXPECT_EQ(label(form), "Total No. Documents 11");
    EXPECT_EQ(column(form, ToDoCol::Type),
              (std::vector<std::string>{"Undelivered Sales Orders", "Undelivered Sales Orders", "Back Orders", "Back Orders",
                                        "Pending Invoices", "Pending Invoices", "Pending Invoices", "Cheque Issued",
                                        "Cheque Issued", "Cheque Received", "Cheque Received"}));
    // The order within a kind is by date, not by number: 1004 of 1 March precedes 1001 of 3 March,
    // the memo of 1 May precedes the invoices of 2 May, and the cash purchase due today precedes
    // the payment due in 7 days. DCHOSOR1004 appears twice, once under each order kind.
    EXPECT_EQ(column(form, ToDoCol::WholeNo),
              (std::vector<std::string>{"DCHOSOR1004", "DCHOSOR1001", "DCHOSOR1004", "DCHOSOR1002", "DCHODRM1001",
                                        "DCHOINV1001", "DCHOINV1002", "DCHOCAP1001", "DCHOPAY1001", "DCHOCHM1001",
                                        "DCHOREC1001"}));

    const int row = rowOf(form, ToDoCol::WholeNo, "DCHOINV1001");
    const GridModel::Grid& g = grid(form);
    // The combined list drops company and branch but keeps the document prefix, since it mixes
    // document types. The customer code loses just its company: "DC1002" becomes "1002".
    EXPECT_EQ(g.text(row, ToDoCol::DocumentNo), "INV1001");
    EXPECT_EQ(g.text(row, ToDoCol::Date), "02/05/2026");
    EXPECT_EQ(g.text(row, ToDoCol::Customer), "1002");
    EXPECT_EQ(g.text(row, ToDoCol::CustomerName), "Second Customer");
    EXPECT_EQ(g.text(row, ToDoCol::Amount), "105.00");
    EXPECT_EQ(g.text(rowOf(form, ToDoCol::WholeNo, "DCHOINV1002"), ToDoCol::Amount), ".50");
    EXPECT_EQ(g.text(rowOf(form, ToDoCol::WholeNo, "DCHOPAY1001"), ToDoCol::Amount), "(12.00)");
    // The combined list shows the date of the cheque, not the day it falls due. The due date
    // appears in the list of one kind.
    EXPECT_EQ(g.text(rowOf(form, ToDoCol::WholeNo, "DCHOPAY1001"), ToDoCol::Date), "15/01/2026");
    EXPECT_EQ(g.text(rowOf(form, ToDoCol::WholeNo, "DCHOPAY1001"), ToDoCol::Customer), "V007");
    EXPECT_EQ(g.editMode(), GridModel::EditMode::None);
}

// All the lists share one grid, and each click refills it with another layout. A column constant
// is therefore valid only for the option clicked last: OrderCol for 1 and 2, InvoiceCol for 3,
// ChequeCol for 4 and 5.
TEST_P(ToDoBookTest, EachOptionListsOneKindWithItsOwnColumns) {
    FormDriver form("frmToDoList");
    form.find<QRadioButton>("OpnType(1)").click();
    EXPECT_EQ(label(form), "Total No. of Orders : 3");  // the saved order too, each order once
    // DCHOSOR1005 is not processed, so it is missing from the combined list but present here. It
    // shares its date with 1004 and follows it.
    EXPECT_EQ(column(form, OrderCol::WholeNo), (std::vector<std::string>{"DCHOSOR1004", "DCHOSOR1005", "DCHOSOR1001"}));
    const int first = rowOf(form, OrderCol::WholeNo, "DCHOSOR1001");
    // Here the document prefix is dropped too, leaving "1001" where the combined list would show
    // "SOR1001".
    EXPECT_EQ(grid(form).text(first, OrderCol::OrderNo), "1001");
    EXPECT_EQ(grid(form).text(first, OrderCol::OrderDate), "03/03/2026");
    EXPECT_EQ(grid(form).text(first, OrderCol::DeliveryDate), "03/04/2026");
    EXPECT_EQ(grid(form).text(first, OrderCol::Customer), "1001");
    EXPECT_EQ(grid(form).text(first, OrderCol::Employee), "Ann");
    EXPECT_EQ(grid(form).text(first, OrderCol::Amount), "250.00");

    form.find<QRadioButton>("OpnType(2)").click();
    EXPECT_EQ(label(form), "Total No. of Back Orders : 2");
    EXPECT_EQ(column(form, OrderCol::WholeNo), (std::vector<std::string>{"DCHOSOR1004", "DCHOSOR1002"}));
    // The back order list leaves the employee empty, although the order was stored with one.
    EXPECT_EQ(grid(form).text(1, OrderCol::Employee), "");

    form.find<QRadioButton>("OpnType(3)").click();
    EXPECT_EQ(label(form), "Total No. of Invoices : 3");
    EXPECT_EQ(column(form, InvoiceCol::WholeNo),
              (std::vector<std::string>{"DCHODRM1001", "DCHOINV1001", "DCHOINV1002"}));
    // The memo comes first because it is a day older. With the prefix cut from the number, this
    // column is what tells a memo from an invoice.
    EXPECT_EQ(grid(form).text(1, InvoiceCol::Kind), "DRM");
    EXPECT_EQ(grid(form).text(1, InvoiceCol::Balance), "40.00");
    const int unpaid = rowOf(form, InvoiceCol::WholeNo, "DCHOINV1001");
    const int part = rowOf(form, InvoiceCol::WholeNo, "DCHOINV1002");
    EXPECT_EQ(grid(form).text(unpaid, InvoiceCol::InvoiceNo), "1001");
    EXPECT_EQ(grid(form).text(unpaid, InvoiceCol::Kind), "INV");
    EXPECT_EQ(grid(form).text(unpaid, InvoiceCol::Paid), "");  // nothing paid: empty, not a zero
    EXPECT_EQ(grid(form).text(unpaid, InvoiceCol::Balance), "105.00");
    EXPECT_EQ(grid(form).text(part, InvoiceCol::Total), ".50");
    EXPECT_EQ(grid(form).text(part, InvoiceCol::Paid), ".25");

    form.find<QRadioButton>("OpnType(4)").click();
    EXPECT_EQ(label(form), "Total No. of Issued Cheques : 2");
    const int issued = rowOf(form, ChequeCol::PDCNo, "P1");
    EXPECT_EQ(grid(form).text(issued, ChequeCol::ChequeNo), "CH-P1");
    // The due date follows the clock, so the expected text is computed and not written out. The
    // 15:00 stored with it does not show.
    EXPECT_EQ(grid(form).text(issued, ChequeCol::DueDate), Text::Format(today().addDays(7), "dd/mm/yyyy"));
    EXPECT_EQ(grid(form).text(issued, ChequeCol::Party), "V007");
    EXPECT_EQ(grid(form).text(issued, ChequeCol::Bank), "City Bank");
    EXPECT_EQ(grid(form).text(issued, ChequeCol::Amount), "(12.00)");
    // The source number stays whole, unlike the numbers cut short in the order and invoice lists.
    EXPECT_EQ(grid(form).text(issued, ChequeCol::SourceNo), "DCHOPAY1001");

    form.find<QRadioButton>("OpnType(5)").click();
    EXPECT_EQ(label(form), "Total No. of Received Cheques : 2");
    // By due date: R2 in 3 days, then R1 in 40. R3 has a bank and R4 is cleared, so neither is
    // listed.
    EXPECT_EQ(column(form, ChequeCol::PDCNo), (std::vector<std::string>{"R2", "R1"}));
    EXPECT_EQ(grid(form).editMode(), GridModel::EditMode::None);
}

// Uses the fixture without the book, so no documents have been inserted.
TEST_P(ToDoListTest, AnEmptyBranchCountsNothingAndKeepsTheLayoutRows) {
    FormDriver form("frmToDoList");
    // The wording for an empty list differs from that of a filled one, which reads "Total No.
    // Documents 11". Both texts are checked literally.
    EXPECT_EQ(label(form), "Total No. of Documents : 0");
    // The header and one row below it remain, so code that counts documents cannot simply take the
    // rows less one.
    EXPECT_EQ(grid(form).rows(), 2);
    EXPECT_EQ(grid(form).text(0, ToDoCol::Type), "Document Type");
    // Changing the option must replace the headings even when there is nothing to list.
    form.find<QRadioButton>("OpnType(2)").click();
    EXPECT_EQ(label(form), "Total No. of Back Orders : 0");
    EXPECT_EQ(grid(form).rows(), 2);
    EXPECT_EQ(grid(form).text(0, OrderCol::OrderNo), "Order No");
}

// P1 is due on day 7 and P2 on day 8. With the branch's own 7 days just P1 is listed; if the 30
// days of B2 were picked up, both would be.
TEST_P(ToDoListTest, TheCheckDaysAreTheBranchsOwn) {
    setting("B2", "CHEQUE_ISSUE_DAYS", "30");  // stored after the head office's 7
    cheque({"P1", "Vendor Payment", "DCHOPAY1001", 7});
    cheque({"P2", "Vendor Payment", "DCHOPAY1002", 8});
    FormDriver form("frmToDoList");
    // The cast is unchecked, so it relies on the registered name creating this very class.
    EXPECT_EQ(static_cast<frmToDoList&>(form.form()).days().ChequeIssueDays, 7);
    EXPECT_EQ(column(form, ToDoCol::WholeNo), (std::vector<std::string>{"DCHOPAY1001"}));
    EXPECT_EQ(ReadToDoDays(db(), "B2").ChequeIssueDays, 30);
}

// A value may carry text after its number, and halves go to the even neighbour: "12.5 days" gives
// 12 and "13.5" gives 14. Text with no leading number and a NULL both give 0, a negative number is
// kept, and a setting without a row is 0.
TEST_P(ToDoListTest, DaySettingsReadTheLeadingNumberOfTheirNames) {
    const struct {
        std::vector<std::pair<const char*, Db::Value>> rows;
        ToDoDays days;
    } cases[] = {
        {{{"QUOTATION_DAYS", "12.5 days"}, {"ORDER_DAYS", "13.5"}, {"CHEQUE_ISSUE_DAYS", "soon"}}, {12, 14, 0}},
        {{{" order_days ", "3"}, {"Cheque_Issue_Days", "-2"}}, {0, 3, -2}},  // names trimmed, any letter case
        {{{"CHEQUE_ISSUE_DAYS", Db::Value()}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // setting() replaces only the name it is given, so names left by the previous case would
        // otherwise leak into this one.
        db().execute("DELETE FROM Default_Setting WHERE Branch_Prefix = 'B3'");
        for (const auto& [name, value] : c.rows) setting("B3", name, value);
        const ToDoDays days = ReadToDoDays(db(), "B3");
        EXPECT_EQ(days.QuotationDays, c.days.QuotationDays);
        EXPECT_EQ(days.OrderDays, c.days.OrderDays);
        EXPECT_EQ(days.ChequeIssueDays, c.days.ChequeIssueDays);
    }
}

// Calls the list code directly with a fixed moment instead of opening the form, so that the window
// can cross the end of a month and of a year whatever day the test runs.
TEST_P(ToDoListTest, IssuedChequesAreDueWithinWholeDays) {
    // Fills only the columns given here. The bank and the amount stay NULL, and the cheque must
    // still be listed.
    const auto due = [this](const DateTime& when, const std::string& no) {
        db().execute("INSERT INTO PDC_Master (PDCNo, Company_Prefix, Branch_Prefix, PDCDueDate, TransactionType, Cleared,"
                     " Source_No) VALUES (?, 'DC', 'HO', ?, 'Vendor Payment', 'No', ?)",
                     {no, when, "DCHOPAY" + no});
    };
    due(DateTime::fromDateTime(2026, 12, 30, 23, 59, 59), "1");
    due(DateTime::fromDate(2026, 12, 31), "2");
    due(DateTime::fromDate(2027, 1, 5), "3");  // a later month, an earlier day
    due(DateTime::fromDateTime(2026, 12, 20, 18, 0, 0), "4");
    const auto listed = [this](int days) {
        GridModel::Grid grid(2, 11);
        // The moment has a time of day, 09:30, which must not shorten or lengthen the window at
        // either end.
        const ToDoScope scope{"DC", "HO", 2, DateTime::fromDateTime(2026, 12, 20, 9, 30, 0), days};
        FillToDoList(db(), scope, ToDoKind::ChequeIssues, grid);
        std::vector<std::string> numbers;
        for (int row = 1; row < grid.rows(); ++row) numbers.push_back(grid.text(row, ChequeCol::PDCNo));
        return numbers;
    };
    // Ten days from 20 December end with 30 December as a whole: cheque 1 at 23:59:59 is in,
    // cheque 2 at midnight of the 31st is out.
    EXPECT_EQ(listed(10), (std::vector<std::string>{"4", "1"}));
    // Zero days still cover all of today, so cheque 4 at 18:00 is listed although the moment is
    // 09:30.
    EXPECT_EQ(listed(0), (std::vector<std::string>{"4"}));
    // Sixteen days reach 5 January 2027 inclusive. Comparing days of the month or months alone
    // would misplace cheque 3, which must come last.
    EXPECT_EQ(listed(16), (std::vector<std::string>{"4", "1", "2", "3"}));
}

TEST_P(ToDoBookTest, DoubleClickOpensTheDocumentOfACombinedLine) {
    for (const char* name :
         {"frmSalesOrder", "frmSalesInvoice", "frmDebitCreditNote", "frmPayment", "frmCashPurchase", "frmReceipt"})
        registerStandIn(name);  // the cash memo's window not registered: its line opens nothing
    // Inserted before the form opens, since the form reads its list then. It is a listed cheque,
    // so the line exists to be clicked.
    cheque({"P6", "Vendor Payment", "DCHOXYZ1001", 1});  // a prefix that names no window
    FormDriver form("frmToDoList");
    form.doubleClickCell("Flex", 0, ToDoCol::Type);  // the header row
    EXPECT_TRUE(opened_.empty());

    const struct {
        const char* number;
        const char* window;
        const char* shown;
    } cases[] = {
        {"DCHOSOR1002", "frmSalesOrder", "DisplayOrders DCHOSOR1002"},
        {"DCHOINV1001", "frmSalesInvoice", "DisplayInvoice DCHOINV1001"},
        {"DCHODRM1001", "frmDebitCreditNote", "DisplayVoucher DCHODRM1001"},
        {"DCHOPAY1001", "frmPayment", "DisplayPayment DCHOPAY1001"},
        {"DCHOCAP1001", "frmCashPurchase", "DisplayCashPurchase DCHOCAP1001"},
        {"DCHOREC1001", "frmReceipt", "DisplayFromGLPosting DCHOREC1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The row is looked up by the whole number, and the window must receive that whole number
        // too, not the shortened one on display.
        form.doubleClickCell("Flex", rowOf(form, ToDoCol::WholeNo, c.number), ToDoCol::Type);
        StandInDocument* opened = standIn(c.window);
        // Stops the test here if no window was opened, because the next line dereferences the
        // pointer.
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->shown, std::vector<std::string>{c.shown});
    }
    const size_t windows = opened_.size();
    form.doubleClickCell("Flex", rowOf(form, ToDoCol::WholeNo, "DCHOXYZ1001"), ToDoCol::Type);
    form.doubleClickCell("Flex", rowOf(form, ToDoCol::WholeNo, "DCHOCHM1001"), ToDoCol::Type);
    EXPECT_EQ(opened_.size(), windows);

    // Registered while the form is already open: the name is looked up at the moment of the click,
    // so the line that opened nothing before now works. The click is also on another column, as
    // any cell of the row will do here.
    registerStandIn("frmCashMemo");
    form.doubleClickCell("Flex", rowOf(form, ToDoCol::WholeNo, "DCHOCHM1001"), ToDoCol::Customer);
    ASSERT_NE(standIn("frmCashMemo"), nullptr);
    EXPECT_EQ(standIn("frmCashMemo")->shown, std::vector<std::string>{"DisplayCashMemo DCHOCHM1001"});

    form.find<QRadioButton>("OpnType(1)").click();  // a list of one kind opens nothing
    form.doubleClickCell("Flex", 1, OrderCol::OrderNo);
    EXPECT_EQ(standIn("frmSalesOrder")->shown.size(), 1u);
}

// The box is ticked when the list should not be shown at start-up, so it runs opposite to the
// setting: ticked stores "No", cleared stores "Yes". On reading, the exact text "No" ticks it,
// while "no" and NULL do not. A branch with no row at all is shown as ticked.
TEST_P(ToDoListTest, TheCheckBoxKeepsTheBranchsStartUpSetting) {
    const struct {
        std::optional<Db::Value> stored;
        bool ticked;
    } cases[] = {{Db::Value("No"), true}, {Db::Value("no"), false}, {Db::Value("Yes"), false},
                 {Db::Value(), false}, {std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? (c.stored->isNull() ? "null" : c.stored->toString()) : "no row");
        // Clears the setting for all branches, so the case without a value really starts from no
        // row.
        db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'Show To Do List'");
        if (c.stored) setting("HO", "Show To Do List", *c.stored);
        // Taken before the form opens. Setting the box from the stored value must not count as the
        // user ticking it, or a missing row or a NULL would be overwritten.
        const auto before = stored("HO", "Show To Do List");
        FormDriver form("frmToDoList");
        EXPECT_EQ(form.find<QCheckBox>("chkShow").isChecked(), c.ticked);
        EXPECT_EQ(stored("HO", "Show To Do List"), before);  // opening writes nothing
    }

    setting("HO", "Show To Do List", "Yes");
    // A second branch with the same setting shows that the write is limited to the current branch.
    setting("B2", "Show To Do List", "Yes");
    FormDriver form("frmToDoList");
    form.tick("chkShow", true);
    EXPECT_EQ(stored("HO", "Show To Do List"), "No");
    form.tick("chkShow", false);
    EXPECT_EQ(stored("HO", "Show To Do List"), "Yes");
    EXPECT_EQ(stored("B2", "Show To Do List"), "Yes");

    db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'Show To Do List'");
    FormDriver withoutRow("frmToDoList");
    // Saving changes an existing row but does not create one, so the choice is not kept for such a
    // branch.
    withoutRow.tick("chkShow", false);
    EXPECT_EQ(stored("HO", "Show To Do List"), std::nullopt);  // a branch without the row keeps none
}

// Each way of closing needs a driver of its own, as the first window is gone after Escape.
TEST_P(ToDoListTest, EscapeAndCloseCloseTheWindow) {
    FormDriver form("frmToDoList");
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
    FormDriver other("frmToDoList");
    other.trigger("Close");
    EXPECT_FALSE(other.isOpen());
}

TEST_P(ToDoListTest, AListThatCannotBeReadIsRecordedUnderItsOperation) {
    // Renaming the table makes the cheque queries fail on a real engine error while the order
    // tables stay readable.
    db().execute("ALTER TABLE PDC_Master RENAME TO PDC_Gone");
    ProgramTesting::AnyMessage engineText;  // the engine's own words for the missing table
    // Must be in place before the form is opened, because opening already fills the combined list
    // and raises the first message.
    Prompt::CurrentPrompterScope scope(engineText);
    FormDriver form("frmToDoList");
    form.find<QRadioButton>("OpnType(5)").click();
    form.find<QRadioButton>("OpnType(2)").click();
    // One message from opening and one from option 5. Option 2 does not read the cheque table, so
    // it adds none and still shows its own count, which proves the form goes on working after a
    // failure.
    EXPECT_EQ(engineText.texts.size(), 2u);
    EXPECT_EQ(label(form), "Total No. of Back Orders : 0");

    // time, company, branch, module, operation, number, message
    std::ifstream log(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
    std::vector<std::string> records;
    for (std::string line; std::getline(log, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        // Splits the record at its tabs. Positions 1, 3 and 4 are company, module and operation;
        // the time, which changes from run to run, is left out of the comparison.
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        // Guards the indexing below, which reads up to position 4, and shows the offending record.
        ASSERT_GE(fields.size(), 5u) << line;
        records.push_back(fields[1] + "/" + fields[3] + "/" + fields[4]);
    }
    // The combined list is recorded under "Orders" even though it was a cheque table that failed,
    // and the single list under its own operation. The records stand in the order the failures
    // happened.
    EXPECT_EQ(records, (std::vector<std::string>{"Demo Company/AMB.ToDoList/Orders",
                                                 "Demo Company/AMB.ToDoList/ChequeReceives"}));
    // Gives the table its name back before the fixture is torn down.
    db().execute("ALTER TABLE PDC_Gone RENAME TO PDC_Master");
}

TEST(ToDoListText, AmountsShowThePricingDigitsWithNegativesInParentheses) {
    const struct {
        double amount;
        int digits;
        const char* text;
    } cases[] = {{0.5, 2, ".50"}, {-12, 2, "(12.00)"}, {1234567.5, 2, "1234567.50"}, {-0.25, 2, "(.25)"},
                 {0.1235, 3, ".124"}};
    for (const auto& c : cases) EXPECT_EQ(ToDoAmount(c.amount, c.digits), c.text) << c.amount;
}

// For the two order kinds the type alone decides, so "DCHOXXX12" still opens the order window. For
// the others the three letters after company and branch choose among the windows of that type: PAY
// opens one for an issued cheque but none for a received one. Blanks around the number are
// ignored, and "DCHO" has no prefix left to read. A type of "1001" is what the first cell of a
// single-kind list could hold, and it opens nothing.
TEST(ToDoListText, ALineOpensTheWindowOfItsTypeAndPrefix) {
    const struct {
        const char* type;
        const char* number;
        const char* window;  // nullptr: none
        const char* member;
    } cases[] = {
        {"Undelivered Sales Orders", "DCHOSOR12", "frmSalesOrder", "DisplayOrders"},
        {"Back Orders", "DCHOXXX12", "frmSalesOrder", "DisplayOrders"},
        {"Pending Invoices", "DCHOINV3", "frmSalesInvoice", "DisplayInvoice"},
        {"Pending Invoices", "DCHODRM3", "frmDebitCreditNote", "DisplayVoucher"},
        {"Pending Invoices", "DCHOCHM3", "frmCashMemo", "DisplayCashMemo"},
        {"Cheque Issued", " DCHOPAY7 ", "frmPayment", "DisplayPayment"},
        {"Cheque Issued", "DCHOCAP7", "frmCashPurchase", "DisplayCashPurchase"},
        {"Cheque Issued", "DCHOREC7", nullptr, nullptr},
        {"Cheque Received", "DCHOREC7", "frmReceipt", "DisplayFromGLPosting"},
        {"Cheque Received", "DCHOCHM7", "frmCashMemo", "DisplayCashMemo"},
        {"Cheque Received", "DCHOPAY7", nullptr, nullptr},
        {"Cheque Received", "DCHO", nullptr, nullptr},
        {"1001", "DCHOSOR1001", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.number);
        const std::optional<ToDoDocument> document = DocumentOfLine(c.type, c.number);
        // Both sides must agree on whether there is a window. The test stops on a mismatch, so the
        // comparisons below have both a document and an expected name.
        ASSERT_EQ(document.has_value(), c.window != nullptr);
        if (!document) continue;
        // Compares the characters, since both sides are C strings and plain equality would compare
        // their addresses.
        EXPECT_STREQ(document->formName, c.window);
        EXPECT_STREQ(document->member, c.member);
    }
}

AMB_DATABASE_TEST_SUITE(ToDoListTest);
AMB_DATABASE_TEST_SUITE(ToDoBookTest);

}  // namespace
