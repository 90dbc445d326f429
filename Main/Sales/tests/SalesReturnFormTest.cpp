// The sales return form on both engines, driven through its widgets: a new return, an invoice's
// returnable lines and their quantity checks, typed lines and their costs, the footer's discount
// and tax, the checks before saving, a return saved, updated, processed with its credit memo and
// opened again, and printing. Ledger and stock invariants are checked after every test.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/tests/SalesReturnFixture.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Sales/frmSalesReturn.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

namespace SalesReturnGrid = AMBSales::SalesReturnGrid;
using MastersTesting::AnswerNextLookup;
using ProgramTesting::Information;

// Handed to receive() in SetUpCase as the day on which the 60 pieces of DCIT1 come in, before they
// are issued again.
constexpr int kFifthMarch = 63;

// Invoice DCHOINV5 (5 boxes of DCIT1 open on line 1, 60 of cost, 10 % discount, tax code T15) of
// the branch, billed from delivery DCHODEL3; items DCIT1 and DCMS1 sold by the piece at average
// costs 2 and 3; sales tax codes T5 and T10; stock of DCIT1 to take back.
class SalesReturnFormTest : public ProgramTesting::DocumentFormTestOn<SalesReturnTesting::SalesReturnTest> {
protected:
    // The base sets up first because the rows below change or extend what it stored. Registering
    // the forms is what lets open() find "frmSalesReturn" by its name. The update of
    // Sales_Invoice_Master has no WHERE, so it reaches the invoices present now; a test that adds
    // invoices later has to give them their prefixes itself.
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Sales::RegisterForms(Toolkit::Forms());
        db().execute("UPDATE Sales_Invoice_Master SET Company_Prefix = 'DC', Branch_Prefix = 'HO'");
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Delivery_Date, Customer_Code, Customer_Name, "
                     "Currency_Code, Payment_Type, Processed_Flag, Company_Prefix, Branch_Prefix) VALUES ('DCHODEL3', "
                     "?, 'DCC001', 'Gulf Traders', 'BHD', 'Credit', 1, 'DC', 'HO')",
                     {Text::DateTime::fromDate(2026, 5, 1)});
        // 5 delivered and 5 invoiced leave nothing open on the delivery itself, so these goods can
        // come back only through invoice DCHOINV5. That is why the delivery lookup starts out
        // empty.
        db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, Delivery_Qty, Invoiced_Qty, Return_Qty, Inventory_Value, Location_ID, Location_Name) "
                     "VALUES ('DCHODEL3', 1, 'DCIT1', 'Bolt', 2, 'Box', 12, 5, 5, 0, 60, 1, 'Location1')");
        // The two average costs differ on purpose: a line costed at another item's average shows
        // at once, as 2 where 3 is due or the other way round.
        db().execute("UPDATE Item_Master SET Sales_Flag = 1, TaxType = 'Taxable', Average_Cost = 2 WHERE Item_Code = 'DCIT1'");
        db().execute("UPDATE Item_Master SET Sales_Flag = 1, TaxType = 'Taxable', Average_Cost = 3 WHERE Item_Code = 'DCMS1'");
        // Each is the default unit, so a line typed by hand counts pieces, while the lines of the
        // source documents count boxes of 12. One typed piece of DCIT1 costs 2.00; one box brought
        // back raises the stock by 12.
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag) "
                     "VALUES ('DCIT1', 1, 'Each', 1, 1, 0), ('DCIT1', 2, 'Box', 12, 0, 0), ('DCMS1', 1, 'Each', 1, 1, 0)");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate, "
                     "Tax_Type) VALUES ('DC', 'HO', 'DCHOT5', 'Five', 5, 'Sales'), ('DC', 'HO', 'DCHOT10', 'Ten', 10, "
                     "'Sales')");
        // The 5 boxes delivered on DCHODEL3 were bought and sold.
        receive("DCIT1", "HO", 60, 120, kFifthMarch);
        // The receipt has to come before this issue, which takes the same 60 pieces out again (5
        // boxes x 12). Both run through the stock routines instead of plain inserts, so that a
        // return has an earlier receipt and issue behind it.
        AMBInventory::ReduceStock delivered;
        ASSERT_TRUE(issue("DCIT1", "HO", 60, delivered)) << delivered.ErrDesc();
        // With the preference off, processing an invoice's return asks a question first. A test
        // that processes one must therefore call goesOnWithoutMemo() or switch the preference on
        // before it opens the form.
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 0");
        db().execute("UPDATE Customer_Master SET Customer_Name = 'Gulf Traders', Customer_InActive_Flag = 0, Company_Prefix = 'DC'");
    }
    // Also called by askSaveQuestion(), because loading the globals from the books fills the same
    // object again. The home currency is the one the documents are written in, so foreign and home
    // amounts of a line come out equal in the checks.
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        g.PricingDigits = 3;
        g.HomeCurrencyCode = "BHD";
        g.IncludeSalesTax = true;
    }

    // Each call opens a window of its own, owned by the caller. A test can hold two at once to
    // play two users working on the same invoice.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmSalesReturn"); }
    // With the credit memo off, processing first says what it leaves undone; the user goes on.
    void goesOnWithoutMemo(const Testing::FormDriver& f) {
        // The total is read from the form at the moment of this call and becomes part of the
        // expected text. Call it after the last change to the lines and before Process; called
        // earlier, it would expect an outdated amount and the message would not match.
        prompter().expectMessageText(
            "\"Generate and Print Credit Memo\" is off in the Sales Preferences: processing brings the goods back into "
            "stock but does not credit the customer with " +
                f.text("txtTotalAmt") +
                ". The customer's account and \"Accounts Receivable\" keep the amount, and \"Sales Returns\" and the "
                "tax accounts do not move. Settle it with a credit memo to the customer, or tick the preference before "
                "processing.\n\nProcess it all the same?",
            Prompt::Answer::Yes);
    }
    // Gives access to what the widgets do not offer: opening a stored return by number, loading a
    // source document directly and replacing RunReport. The cast to a reference throws
    // std::bad_cast if the driver holds another form.
    static Sales::frmSalesReturn& form(Testing::FormDriver& driver) {
        return dynamic_cast<Sales::frmSalesReturn&>(driver.form());
    }
    // Row 0 of the grid is the heading, so the first line of a return is row 1 and a grid of one
    // line has 2 rows.
    static GridModel::Grid& grid(Testing::FormDriver& f) { return f.find<Toolkit::GridView>("Flex").grid(); }
    // Gives the text as shown, such as "5.00", so a check made with it also covers the number of
    // decimals. Where only the number matters, the tests use grid().value().
    static std::string cell(Testing::FormDriver& f, int row, int col) { return grid(f).text(row, col); }
    static std::string label(Testing::FormDriver& f, const char* name) { return f.find<QLabel>(name).text().toStdString(); }
    // The click goes through Qt's meta-object by name, so the test need not know the button's
    // class. It runs in the same thread and returns only when the slot has finished; when the slot
    // opens a modal lookup, that means after the lookup has closed.
    static void click(Testing::FormDriver& f, const char* image) {
        QWidget& button = f.find<QWidget>(image);
        button.metaObject()->invokeMethod(&button, "click");
    }
    // The order matters. Choosing the kind enables the number button, which is off while the
    // reference is "(none)", and the answer has to be waiting before the click, because the click
    // blocks until the lookup closes. The number is the full stored one, DCHOINV5, not the 5 that
    // the form shows.
    static void chooseReference(Testing::FormDriver& f, const std::string& kind, const std::string& number) {
        f.choose("cboReference", kind);
        AnswerNextLookup(number);
        click(f, "imgRefNo");
    }
    // Customers and tax codes are answered as the user sees them, without their prefixes: C001
    // stands for the stored DCC001 and T5 for DCHOT5.
    static void chooseCustomer(Testing::FormDriver& f) {
        AnswerNextLookup("C001");
        click(f, "imgCustomerCode");
    }
    static void chooseTaxCode(Testing::FormDriver& f, const std::string& code) {
        AnswerNextLookup(code);
        click(f, "imgTaxCode");
    }
    // Discount, tax and total, in that order and as text. A typed discount therefore reads "15"
    // until the next recalculation formats it as "15.00".
    static std::vector<std::string> footer(Testing::FormDriver& f) {
        return {f.text("txtFCDiscAmt"), f.text("txtTaxAmount"), f.text("txtFCTotalAmt")};
    }
    // Call it before opening a form. The old row is deleted first so that only one value of the
    // setting remains, then the globals are loaded again to pick it up, and setGlobals() puts back
    // the values the tests depend on.
    void askSaveQuestion() {
        db().execute("DELETE FROM Default_Setting WHERE Branch_Prefix = 'HO' AND Default_Name = 'ASK_SAVE_QUESTION'");
        db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES ('HO', "
                     "'ASK_SAVE_QUESTION', 'YES')");
        auto& program = Toolkit::Program();
        AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
        setGlobals();
    }
    // Direct delivery DCHODDL8 of the branch: 4 boxes of DCIT1 open, 48 of cost.
    void addDirectDelivery() {
        db().execute("INSERT INTO Direct_Delivery_Master (Direct_Delivery_No, Direct_Delivery_Date, Customer_Code, "
                     "Customer_Name, Currency_Code, Payment_Type, Processed_Flag, Company_Prefix, Branch_Prefix) VALUES "
                     "('DCHODDL8', ?, 'DCC001', 'Gulf Traders', 'BHD', 'Cash', 1, 'DC', 'HO')",
                     {Text::DateTime::fromDate(2026, 5, 1)});
        // Nothing is invoiced or returned yet, so all 4 boxes are open. The amounts agree with
        // each other: 4 x 25 = 100, and 48 of cost makes 12 a box.
        db().execute("INSERT INTO Direct_Delivery_Detail (Direct_Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                     "Unit_Name, Unit_Qty, Direct_Delivery_Qty, Invoiced_Qty, Return_Qty, "
                     "Direct_Delivery_Dtl_FC_Unit_Price, Direct_Delivery_Dtl_Unit_Price, Direct_Delivery_FC_Item_Amount, "
                     "Direct_Delivery_Item_Amount, Inventory_Value, Location_ID, Location_Name) VALUES ('DCHODDL8', 1, "
                     "'DCIT1', 'Bolt', 2, 'Box', 12, 4, 0, 0, 25, 25, 100, 100, 48, 1, 'Location1')");
    }
    // Delivery DCHODEL4 of the branch, not billed: 2 boxes of DCIT1 open, 24 of cost.
    void addDelivery() {
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Delivery_Date, Customer_Code, Customer_Name, Currency_Code, "
                     "Payment_Type, Processed_Flag, Company_Prefix, Branch_Prefix) VALUES ('DCHODEL4', ?, 'DCC001', "
                     "'Gulf Traders', 'BHD', 'Credit', 1, 'DC', 'HO')",
                     {Text::DateTime::fromDate(2026, 5, 1)});
        // Unlike DCHODEL3 this delivery has Invoiced_Qty 0, so its 2 boxes can be returned against
        // the delivery note itself. The figures are 2 x 25 = 50 and 24 of cost, again 12 a box.
        db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                     "Delivery_Qty, Invoiced_Qty, Return_Qty, Delivery_Dtl_FC_Unit_Price, Delivery_Dtl_Unit_Price, "
                     "Delivery_FC_Item_Amount, Delivery_Item_Amount, Inventory_Value, Location_ID, Location_Name) VALUES "
                     "('DCHODEL4', 1, 'DCIT1', 'Bolt', 2, 'Box', 12, 2, 0, 0, 25, 25, 50, 50, 24, 1, 'Location1')");
    }
    // Counted in the invoice line's own unit, the box, while the item's stock counts pieces: a
    // return of 2 boxes gives 2 here and 24 in stock.
    double returnedOnInvoice() {
        return db().scalar("SELECT Return_Qty FROM Sales_Invoice_Detail WHERE Sales_Inv_No = 'DCHOINV5' AND SL_No = 1")
            .toDouble();
    }
    // Gives the first column of the first row as text, so counts and quantities are compared with
    // strings such as "0" or "2".
    std::string stored(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toString(); }
};

// Each reference lookup counts its own kind of document, whichever lookup the user opened before.
TEST_P(SalesReturnFormTest, EachReferenceLookupCountsItsOwnDocuments) {
    auto f = open();
    std::vector<std::string> counts;
    for (const char* kind : {"Direct Delivery Note", "Cash Memo", "Delivery Note"}) {
        f->choose("cboReference", kind);
        // The timer is set before the click because the lookup is modal and the click does not
        // return while it is open. The lookup's own event loop fires the timer, and the lambda
        // then finds it as the active modal widget. A failing ASSERT leaves only the lambda, not
        // the test.
        QTimer::singleShot(0, [&counts] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr) << "no lookup was shown";
            counts.push_back(lookup->recordCount()->text().toStdString());
            // Closing without a choice ends the modal loop and lets the click below return. The
            // form keeps its state, and the next round chooses another kind in the same window.
            lookup->reject();
        });
        click(*f, "imgRefNo");
    }
    // The captions differ by kind and stand in the order of the loop. All counts are 0 because the
    // only delivery is billed in full and there are no direct deliveries or cash memos, so a count
    // carried over from another lookup would show only in its wording.
    EXPECT_EQ(counts, (std::vector<std::string>{"No of Direct Delivery Notes : 0", "No of Cash Memos : 0",
                                                "No of Delivery Notes : 0"}));
}

// The invoice lookup lists each invoice with its customer's name under "Customer Name".
TEST_P(SalesReturnFormTest, TheInvoiceLookupShowsEachInvoicesCustomer) {
    auto f = open();
    f->choose("cboReference", "Sales Invoice");
    std::vector<std::string> shown;
    QTimer::singleShot(0, [&shown] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr) << "no lookup was shown";
        const GridModel::Grid& g = lookup->grid()->grid();
        // Hidden columns are skipped so that only what the user can read counts. The check of
        // rows() keeps an empty lookup from being read at row 1, which it does not have; the test
        // then fails on the missing name instead.
        for (int col = 0; col < g.columns(); ++col)
            if (!g.isColumnHidden(col) && g.rows() > 1)
                shown.push_back(g.text(0, col) + "=" + g.text(1, col));
        lookup->reject();
    });
    click(*f, "imgRefNo");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Customer Name=Gulf Traders"), shown.end())
        << testing::PrintToString(shown);
}

// Shows which parts of the form depend on the reference: without one the user types the customer
// and the lines, with one the document supplies them. Choosing the kind alone switches the columns
// and the number button, before any number is chosen.
TEST_P(SalesReturnFormTest, ANewReturnIsTypedForNoReferenceWithZeroFigures) {
    auto f = open();
    EXPECT_EQ(f->form().windowTitle().toStdString(), "Sales Return");
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_EQ(label(*f, "lblStatus"), "");
    EXPECT_EQ(f->text("cboReference"), "(none)");
    for (const char* box : {"txtFCSubTotal", "txtFCDiscPercent", "txtFCDiscAmt", "txtFCTotalAmt"})
        EXPECT_EQ(f->text(box), "0.00") << box;
    // The tax box is empty rather than "0.00" as long as no tax code is chosen.
    EXPECT_EQ(f->text("txtTaxAmount"), "");
    const GridModel::Grid& g = grid(*f);
    // The heading and 24 empty lines to type into. After a document is loaded the grid has just as
    // many rows as there are open lines, plus the heading.
    EXPECT_EQ(g.rows(), 25);
    // Ticks and shares of an invoice's discount have a meaning only for lines taken from a
    // document. The inventory value goes the other way: it shows for typed lines and is hidden
    // once a kind of reference is chosen.
    EXPECT_TRUE(g.isColumnHidden(SalesReturnGrid::Selected));
    EXPECT_TRUE(g.isColumnHidden(SalesReturnGrid::FCOverallShare));
    EXPECT_FALSE(g.isColumnHidden(SalesReturnGrid::InventoryValue));
    EXPECT_TRUE(f->find<QWidget>("imgCustomerCode").isEnabled());
    EXPECT_FALSE(f->find<QWidget>("imgRefNo").isEnabled());
    EXPECT_EQ(f->action("Save").text().toStdString(), "&Save");

    f->choose("cboReference", "Sales Invoice");
    EXPECT_FALSE(g.isColumnHidden(SalesReturnGrid::Selected));
    EXPECT_TRUE(g.isColumnHidden(SalesReturnGrid::InventoryValue));
    EXPECT_TRUE(f->find<QWidget>("imgRefNo").isEnabled());
}

TEST_P(SalesReturnFormTest, AnInvoicesOpenLinesAreTickedWithinWhatIsLeftToReturn) {
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    // The labels show numbers and codes without the company and branch prefixes: DCHOINV5 becomes
    // 5, DCC001 becomes C001 and DCHOT15 becomes T15.
    EXPECT_EQ(label(*f, "lblRefIdentity"), "5");
    EXPECT_EQ(label(*f, "lblCustomerCode"), "C001");
    EXPECT_EQ(label(*f, "lblRefDate"), "02/05/2026");
    EXPECT_EQ(f->text("txtTaxCode"), "T15");
    EXPECT_EQ(f->text("txtFCDiscPercent"), "10.00");
    ASSERT_EQ(cell(*f, 1, SalesReturnGrid::ItemCode), "IT1");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ReturnQty), "5.00");
    // Both figures are kept before anything is typed, so the checks below can show that a refused
    // quantity and an unticked line come back to the open quantity.
    const std::string returnable = cell(*f, 1, SalesReturnGrid::ReturnableQty);
    const std::string value = cell(*f, 1, SalesReturnGrid::ReturnableValue);

    const struct {
        const char* typed;
        const char* message;  // nullptr: accepted
    } cases[] = {{"7", "Quantity should not exceed Invoice Quantity.."}, {"0", "Invalid Quantity.."}, {"-1", "Invalid Quantity.."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The answer is queued before the cell is typed because the message appears while the
        // typing is being handled. verifyAllAnswered() then fails if it never came.
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, c.typed);
        prompter().verifyAllAnswered();
        // A refused quantity leaves the line as if untouched: unticked, at the full open quantity
        // and at the full value. The user may thus type 7 of 5 and still find 5.00, not an empty
        // or half changed line.
        EXPECT_EQ(grid(*f).value(1, SalesReturnGrid::Selected), 0);
        EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ReturnQty), returnable);
        EXPECT_EQ(grid(*f).value(1, SalesReturnGrid::InventoryValue),
                  grid(*f).value(1, SalesReturnGrid::ReturnableValue));
    }
    // An accepted quantity ticks the line by itself; the user does not have to tick it first. At 5
    // of 5 the line carries the whole returnable value.
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "5");
    EXPECT_NE(grid(*f).value(1, SalesReturnGrid::Selected), 0);
    EXPECT_EQ(Text::Val(cell(*f, 1, SalesReturnGrid::InventoryValue)), Text::Val(value));
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "2");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::InventoryValue), "24.00");  // 2 of 5 of 60
    // 2 of the 5 boxes take 2/5 of the line's 97.00 and of its 3.00 of the invoice's discount.
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCAmount), "38.80");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCOverallShare), "1.20");
    EXPECT_EQ(f->text("txtFCSubTotal"), "38.80");
    // The footer's discount is the sum of the ticked lines' shares, not the percentage applied to
    // the subtotal: 10 % of 38.80 would give 3.88, while the line's share of the invoice's
    // discount is 3.00 x 2 / 5 = 1.20.
    EXPECT_EQ(f->text("txtFCDiscAmt"), "1.20");
    // Unticking gives the whole open quantity back, with what it would give back whole.
    f->clickCell("Flex", 1, SalesReturnGrid::Selected);
    EXPECT_EQ(grid(*f).value(1, SalesReturnGrid::Selected), 0);
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ReturnQty), returnable);
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCAmount), "97.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCOverallShare), "3.00");
    // Only ticked lines count in the subtotal, so it falls to zero although the line again shows
    // 97.00.
    EXPECT_EQ(f->text("txtFCSubTotal"), "0.00");
    // A discount typed on the line settles it as on a typed line; its share of the invoice's (3)
    // is given back in the footer.
    f->typeCell("Flex", 1, SalesReturnGrid::DiscPercent, "40");
    // 40 % of the price of 25 is 10.00 a box, in both currencies because the invoice is in home
    // currency. The line is again at all 5 boxes, so its full share of 3.00 returns to the footer.
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCUnitDiscount), "10.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::HomeUnitDiscount), "10.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCAmount), "75.00");  // (25 - 10) x 5
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::HomeAmount), "75.00");
    EXPECT_EQ(f->text("txtFCDiscAmt"), "3.00");
}

// One row per processed, uncancelled document of the branch with a line still open.
TEST_P(SalesReturnFormTest, TheReferenceListsHoldTheBranchsDocumentsWithSomethingLeftToReturn) {
    // The invoices cover one reason each to be left out or listed: returned in full, returned in
    // part, another branch, cancelled. Each entry gives the line number, the item and the
    // quantity.
    addInvoice("DCHOINV6", {{1, "DCIT1", 2}});  // returned in full below
    addInvoice("DCHOINV7", {{1, "DCIT1", 2}, {2, "DCIT1", 3}});
    // A second line on the billed delivery, 3 delivered and 3 invoiced. It too has nothing open,
    // so DCHODEL3 stays out of the delivery list with either line.
    db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                 "Delivery_Qty, Invoiced_Qty, Return_Qty, Inventory_Value, Location_ID, Location_Name) VALUES "
                 "('DCHODEL3', 2, 'DCIT1', 'Bolt', 2, 'Box', 12, 3, 3, 0, 36, 1, 'Location1')");
    addInvoice("DCBRINV8", {{1, "DCIT1", 2}});  // another branch
    addInvoice("DCHOINV9", {{1, "DCIT1", 2}});  // cancelled
    // The branch is read out of each number: characters 3 and 4 of DCBRINV8 are BR, those of
    // DCHOINV7 are HO. This has to follow the inserts, as SetUpCase gave prefixes only to the
    // invoices it found.
    db().execute("UPDATE Sales_Invoice_Master SET Company_Prefix = 'DC', Branch_Prefix = SUBSTR(Sales_Inv_No, 3, 2)");
    // Each further invoice's first line bills a delivery of its own, delivered and billed in full.
    for (const char* number : {"DCHOINV6", "DCHOINV7", "DCBRINV8"}) {
        // substr counts from 0, so (2, 2) takes the same two letters as SUBSTR(.., 3, 2) in the
        // SQL. number + 7 moves the pointer past the seven characters before the digit: DCHOINV6
        // leaves "6" and gives the delivery DCHODEL6.
        const std::string branch = std::string(number).substr(2, 2), delivery = "DC" + branch + "DEL" + (number + 7);
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Delivery_Date, Customer_Code, Customer_Name, "
                     "Currency_Code, Payment_Type, Processed_Flag, Invoiced_Flag, Company_Prefix, Branch_Prefix) VALUES "
                     "(?, ?, 'DCC001', 'Gulf Traders', 'BHD', 'Credit', 1, 1, 'DC', ?)",
                     {delivery, Text::DateTime::fromDate(2026, 5, 1), branch});
        db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "Unit_Qty, Delivery_Qty, Invoiced_Qty, Return_Qty, Inventory_Value, Location_ID, Location_Name) "
                     "VALUES (?, 1, 'DCIT1', 'Bolt', 2, 'Box', 12, 2, 2, 0, 24, 1, 'Location1')",
                     {delivery});
        db().execute("UPDATE Sales_Invoice_Detail SET Delivery_No = ? WHERE Sales_Inv_No = ? AND SL_No = 1",
                     {delivery, std::string(number)});
    }
    db().execute("UPDATE Sales_Invoice_Detail SET Return_Qty = 2 WHERE Sales_Inv_No IN ('DCHOINV6', 'DCHOINV7') AND SL_No = 1");
    db().execute("UPDATE Sales_Invoice_Master SET Cancel_Flag = 1 WHERE Sales_Inv_No = 'DCHOINV9'");
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Date, Customer_Code, Customer_Name, Payment_Type,"
                 " Process_Flag, Company_Prefix, Branch_Prefix) VALUES ('DCHOCHM4', ?, 'DCC001', 'Gulf Traders', 'Cash',"
                 " 1, 'DC', 'HO'), ('DCHOCHM5', ?, 'DCC001', 'Gulf Traders', 'Cash', 1, 'DC', 'HO')",
                 {Text::DateTime::fromDate(2026, 5, 1), Text::DateTime::fromDate(2026, 5, 1)});
    // DCHOCHM4 has 3 - 1 = 2 left and is listed; DCHOCHM5 has 3 - 3 = 0 left and is not.
    db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Cash_Memo_Qty, Return_Qty) VALUES"
                 " ('DCHOCHM4', 1, 'DCIT1', 3, 1), ('DCHOCHM5', 2, 'DCIT1', 3, 3)");
    // Each query joins its columns into one text, so one comparison covers the values of a row as
    // well as the number of rows. Every row is followed by a space, hence the space at the end of
    // the expected texts and the empty text for no rows. The invoices are sorted because they are
    // the only list with two rows.
    const struct {
        const char* sql;
        const char* expected;
    } lists[] = {
        {"SELECT \"Invoice No\" || '/' || Sales_Inv_No || '/' || Payment_Type || '/' || Type FROM"
         " QuerySalesReturnSalesInvoiceNos WHERE Branch_Prefix = 'HO' ORDER BY Sales_Inv_No",
         "5/DCHOINV5/Credit/I 7/DCHOINV7/Credit/I "},
        {"SELECT Delivery_No FROM QuerySalesReturnDeliveryNo WHERE Branch_Prefix = 'HO'", ""},
        {"SELECT \"Cash Memo No\" || '/' || Cash_Memo_No FROM QuerySalesReturnCashMemo WHERE Branch_Prefix = 'HO'",
         "4/DCHOCHM4 "},
    };
    for (const auto& list : lists) {
        std::string rows;
        const Db::Recordset r = db().query(list.sql);
        for (size_t row = 0; row < r.recordCount(); ++row) rows += r.at(row, 0).toString() + " ";
        EXPECT_EQ(rows, list.expected) << list.sql;
    }
    // The lookup offers the same documents, and a cash memo with nothing open is refused.
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV7");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::SourceLineNo), "2");
    EXPECT_EQ(grid(*f).rows(), 2);
    prompter().expectMessage(Information(" Delivery not created for this Cash Memo.."), Prompt::Answer::OK);
    // Called directly because the lookup does not offer this memo. It stands for a memo that was
    // still open when the user looked and has nothing left when it is loaded.
    form(*f).DisplayCashMemoDetails("DCHOCHM5");
    prompter().verifyAllAnswered();
    // An invoice returned in full meanwhile: nothing loads and the user is told.
    f->trigger("New");
    f->choose("cboReference", "Sales Invoice");
    // The update comes after the kind is chosen and before the invoice is loaded, as when another
    // user returns the rest in between. Loading has to go by the books at that moment, not by what
    // the lookup once listed.
    db().execute("UPDATE Sales_Invoice_Detail SET Return_Qty = Sales_Inv_Qty WHERE Sales_Inv_No = 'DCHOINV7'");
    prompter().expectMessage(Information("No item of this document can be returned"), Prompt::Answer::OK);
    EXPECT_FALSE(form(*f).DisplayInvoiceDetails("DCHOINV7"));
    prompter().verifyAllAnswered();
    // The refused load leaves no half filled return: no customer is shown, but the chosen kind
    // stays so the user can pick another invoice.
    EXPECT_EQ(label(*f, "lblCustomerCode"), "");
    EXPECT_EQ(f->text("cboReference"), "Sales Invoice");
}

TEST_P(SalesReturnFormTest, TypedLinesSettleTheirDiscountAndCostTheirOwnItem) {
    auto f = open();
    chooseCustomer(*f);
    EXPECT_EQ(label(*f, "lblCustomerName"), "Gulf Traders");
    // Whatever order the items come in, each line is costed at its own item's average cost.
    f->typeCell("Flex", 1, SalesReturnGrid::ItemCode, "MS1");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    f->typeCell("Flex", 2, SalesReturnGrid::ItemCode, "IT1");
    f->typeCell("Flex", 2, SalesReturnGrid::ReturnQty, "1");
    // MS1 was typed first and IT1 second, the reverse of their order by code. Costs taken in item
    // order instead of line order would come out as 2.00 and 3.00.
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::InventoryValue), "3.00");
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::InventoryValue), "2.00");

    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "4");
    f->typeCell("Flex", 1, SalesReturnGrid::FCUnitPrice, "10");
    f->typeCell("Flex", 1, SalesReturnGrid::FCUnitDiscount, "1.5");
    // Unit discount and percentage follow each other: 1.5 off 10 is 15 %. The amount is (10 - 1.5)
    // x 4 = 34.00, and the cost follows the quantity alone, 4 x 3 = 12.00.
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::DiscPercent), "15.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::FCAmount), "34.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::HomeAmount), "34.00");
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::InventoryValue), "12.00");
    f->typeCell("Flex", 2, SalesReturnGrid::FCUnitPrice, "10");
    f->typeCell("Flex", 2, SalesReturnGrid::DiscPercent, "20");
    // The other direction: 20 % of 10 is 2.00 a piece, which leaves 8.00 for one piece. The
    // subtotal below is 34.00 + 8.00.
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::FCUnitDiscount), "2.00");
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::FCAmount), "8.00");
    EXPECT_EQ(f->text("txtFCSubTotal"), "42.00");

    // A location is taken by its name; an unknown name is refused and the cell keeps its text.
    db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name) VALUES (7, 'Yard')");
    // Typing the name also fills the code column. After a refused name both cells must still
    // agree, name Yard with code 7; a new name beside the old code would put the goods in the
    // wrong place.
    f->typeCell("Flex", 2, SalesReturnGrid::LocationName, "Yard");
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::LocationCode), "7");
    prompter().expectMessage(Information("Invalid Location"), Prompt::Answer::OK);
    f->typeCell("Flex", 2, SalesReturnGrid::LocationName, "Nowhere");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::LocationName), "Yard");
    EXPECT_EQ(cell(*f, 2, SalesReturnGrid::LocationCode), "7");
}

TEST_P(SalesReturnFormTest, TheTaxFollowsEveryChangeOfLinesDiscountAndCode) {
    auto f = open();
    chooseCustomer(*f);
    f->typeCell("Flex", 1, SalesReturnGrid::ItemCode, "IT1");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    f->typeCell("Flex", 1, SalesReturnGrid::FCUnitPrice, "100");
    f->type("txtFCDiscPercent", "10");
    // Typing alone only fills the box; Enter commits the entry, and the footer is recalculated
    // from it.
    f->pressEnter("txtFCDiscPercent");
    chooseTaxCode(*f, "T5");
    // The discount is taken before the tax: 10 % of 100 is 10.00, 5 % of the remaining 90 is 4.50,
    // and 90 + 4.50 = 94.50.
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"10.00", "4.50", "94.50"}));

    f->typeCell("Flex", 2, SalesReturnGrid::ItemCode, "MS1");
    f->typeCell("Flex", 2, SalesReturnGrid::ReturnQty, "1");
    f->typeCell("Flex", 2, SalesReturnGrid::FCUnitPrice, "50");
    // A new line changes all three figures without the footer being touched: 10 % of 150 is 15.00,
    // 5 % of 135 is 6.75, together 141.75. The code T10 below then taxes the same 135 at 10 %,
    // which is 13.50.
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"15.00", "6.75", "141.75"}));
    chooseTaxCode(*f, "T10");
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"15.00", "13.50", "148.50"}));

    // Back on 100 at 5 %: a typed amount gives the percentage, and the next recalculation keeps it.
    f->typeCell("Flex", 2, SalesReturnGrid::FCUnitPrice, "0");
    // With the second line at price 0 the subtotal is 100 again. Choosing the code once more puts
    // the rate back to 5 % for the amounts that follow.
    chooseTaxCode(*f, "T5");
    f->type("txtFCDiscAmt", "15");
    f->pressEnter("txtFCDiscAmt");
    EXPECT_EQ(f->text("txtFCDiscPercent"), "15.00");
    // 15 off 100 gives 15 %, and 5 % of 85 is 4.25. The discount still reads "15", just as it was
    // typed.
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"15", "4.25", "89.25"}));
    // The quantity does not change; typing it again only sets off a recalculation. The discount
    // must survive it and now shows as "15.00", which proves that the percentage derived from the
    // amount was kept.
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"15.00", "4.25", "89.25"}));
}

// A return without a source is taxed at its code's rate in the books: moved from 5 % to 8 % after
// the window showed 5.00, the saved return shows the 8.00 it stored.
TEST_P(SalesReturnFormTest, ASavedReturnShowsTheTaxItStoredAtItsCodesRateInTheBooks) {
    auto f = open();
    chooseCustomer(*f);
    f->typeCell("Flex", 1, SalesReturnGrid::ItemCode, "IT1");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    f->typeCell("Flex", 1, SalesReturnGrid::FCUnitPrice, "100");
    chooseTaxCode(*f, "T5");
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"0.00", "5.00", "105.00"}));
    // The form already holds the old rate of 5 when the books change, so only a save that reads
    // the rate again can store 8.
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 8 WHERE Tax_Code = 'DCHOT5'");
    f->trigger("Save");
    const Db::Recordset stored =
        db().query("SELECT TaxRate, TaxAmount, Sales_Rtn_Total_Amount FROM Sales_Return_Master WHERE Sales_Rtn_No = ?",
                   {f->text("txtReturnNo")});
    ASSERT_FALSE(stored.empty());
    // Stored row and window are both checked: 8 % of 100 makes 8.00 of tax and 108.00 in total,
    // and the form has to show these figures after saving instead of the 105.00 it had worked out
    // before.
    EXPECT_DOUBLE_EQ(stored["TaxRate"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(stored["Sales_Rtn_Total_Amount"].toDouble(), 108);
    EXPECT_EQ(f->text("txtTaxRate"), "8.00");
    EXPECT_EQ(footer(*f), (std::vector<std::string>{"0.00", "8.00", "108.00"}));
}

// The refusals come in the order of the checks: first the customer, then whether a line is ticked
// at all, then the items on the ticked lines. Each step here satisfies the check before it in
// order to reach the next.
TEST_P(SalesReturnFormTest, SavingRefusesWhatCannotBeReturnedAndWritesNothing) {
    auto f = open();
    prompter().expectMessage(Information("Select the Customer"), Prompt::Answer::OK);
    f->trigger("Save");
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    prompter().expectMessage(Information("No Item selected.."), Prompt::Answer::OK);
    f->trigger("Save");
    // The item becomes a service item only after the invoice was loaded. Typing a quantity still
    // goes through; the refusal comes at Save.
    db().execute("UPDATE Item_Master SET Item_Type = 2 WHERE Item_Code = 'DCIT1'");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    prompter().expectMessage(Information("Cannot return IT1 - Bolt, because it is a service item"), Prompt::Answer::OK);
    f->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Sales_Return_Master"), "0");
    // No number is given out for a refused save, not even a temporary one.
    EXPECT_EQ(f->text("txtReturnNo"), "");

    // Without a reference: a customer alone, or a line of no quantity, is no return.
    auto typed = open();
    chooseCustomer(*typed);
    prompter().expectMessage(Information("No Item selected.."), Prompt::Answer::OK);
    typed->trigger("Save");
    typed->typeCell("Flex", 1, SalesReturnGrid::ItemCode, "MS1");
    typed->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "2");
    prompter().expectMessage(Information("Invalid Quantity.."), Prompt::Answer::OK);
    typed->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "-1");
    prompter().verifyAllAnswered();
    // A refused entry on a typed line keeps the quantity it had, 2. A document's line behaves
    // differently: it goes back to the open quantity.
    EXPECT_EQ(grid(*typed).value(1, SalesReturnGrid::ReturnQty), 2);
    // Written straight into the grid, past the check that typing a cell runs, so that the line
    // reaches Save with quantity 0 and the check made there is the one that refuses it.
    grid(*typed).setText(1, SalesReturnGrid::ReturnQty, "0");
    prompter().expectMessage(Information("Invalid Quantity.."), Prompt::Answer::OK);
    typed->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Sales_Return_Master"), "0");
}

// Saving reserves nothing: the first return holds 2 of the 5 boxes unprocessed, and the second may
// still take all 5. Only processing raises the invoice's returned quantity, so the saved return
// has to be checked against it again later.
TEST_P(SalesReturnFormTest, ASavedLineAnotherReturnTookBackMeanwhileIsKeptShownAndRefused) {
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "2");
    f->trigger("Save");
    const std::string number = f->text("txtReturnNo");
    auto other = open();
    chooseReference(*other, "Sales Invoice", "DCHOINV5");
    // Accepted in full although 2 are already on the saved return, because the invoice still has
    // Return_Qty 0.
    other->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "5");
    goesOnWithoutMemo(*other);
    other->trigger("Process");
    ASSERT_EQ(label(*other, "lblStatus"), "Processed");

    f->trigger("New");
    form(*f).DisplaySalesReturn(number);
    // A line with nothing open is normally not loaded. This one has to appear because the return
    // stored it: ticked, at its saved 2.00 and with 0 returnable, so that the user sees what can
    // no longer be returned.
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ItemCode), "IT1");
    EXPECT_NE(grid(*f).value(1, SalesReturnGrid::Selected), 0);
    EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ReturnQty), "2.00");
    EXPECT_EQ(grid(*f).value(1, SalesReturnGrid::ReturnableQty), 0);
    prompter().expectMessage(Information("Only 0.00 of IT1 is left to return."), Prompt::Answer::OK);
    f->trigger("Save");
    prompter().verifyAllAnswered();
    // The refused update leaves the stored line as it was, at 2.
    EXPECT_EQ(stored("SELECT Sales_Rtn_Qty FROM Sales_Return_Detail WHERE Sales_Rtn_No = ?", {number}), "2");
}

TEST_P(SalesReturnFormTest, EachKindOfReferenceIsStoredAndComesBackWithItsLines) {
    addDirectDelivery();
    addDelivery();
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Date, Customer_Code, Customer_Name, Currency_Code,"
                 " Payment_Type, Exchange_Rate, Foreign_Currency_Flag, TaxCode, TaxDescription, Cash_Memo_TaxRate, "
                 "Cash_Memo_Disc_Percent, Process_Flag, Company_Prefix, Branch_Prefix) VALUES ('DCHOCHM4', ?, 'DCC001', "
                 "'Gulf Traders', 'BHD', 'Cash', 1, 0, 'DCHOT15', 'Tax 15', 15, 0, 1, 'DC', 'HO')",
                 {Text::DateTime::fromDate(2026, 5, 1)});
    // Three boxes at 25 make 75, with 36 of cost, or 12 a box. None is returned yet, so all 3 are
    // open.
    db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                 "Cash_Memo_Qty, Return_Qty, Cash_Memo_FC_Unit_Price, Cash_Memo_Unit_Price, Cash_Memo_Dtl_Disc_Percent, "
                 "Cash_Memo_FC_Disc_Amount, Cash_Memo_Disc_Amount, Cash_Memo_FC_Item_Amount, Cash_Memo_Item_Amount, "
                 "Inventory_Value, Location_ID, Location_Name) VALUES ('DCHOCHM4', 1, 'DCIT1', 'Bolt', 2, 'Box', 12, 3, 0, "
                 "25, 25, 0, 0, 0, 75, 75, 36, 1, 'Location1')");
    // The kind as shown in the combo box, the document, the short code stored for the kind and the
    // quantity that must still be open once the return is saved.
    const struct {
        const char* kind;
        const char* number;
        const char* stored;
        double returnable;
    } cases[] = {{"Sales Invoice", "DCHOINV5", "INV", 5},
                 {"Delivery Note", "DCHODEL4", "DEL", 2},
                 {"Direct Delivery Note", "DCHODDL8", "DDL", 4},
                 {"Cash Memo", "DCHOCHM4", "CHM", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = open();
        chooseReference(*f, c.kind, c.number);
        f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
        f->trigger("Save");
        const std::string number = f->text("txtReturnNo");
        EXPECT_EQ(stored("SELECT Ref_Doc_Type FROM Sales_Return_Master WHERE Sales_Rtn_No = ?", {number}), c.stored);

        // Opened after New: the kind, every open line, the saved one ticked at its quantity.
        f->trigger("New");
        // New has cleared the form, so everything checked below can come only from the stored
        // return and its source document, not from what was left in the window.
        form(*f).DisplaySalesReturn(number);
        EXPECT_EQ(f->text("cboReference"), c.kind);
        EXPECT_EQ(panels[2], "Saved");
        EXPECT_NE(grid(*f).value(1, SalesReturnGrid::Selected), 0);
        EXPECT_EQ(cell(*f, 1, SalesReturnGrid::ReturnQty), "1.00");
        // Still the whole open quantity, 5 for the invoice and not 4: the saved box counts against
        // the document only once the return is processed.
        EXPECT_EQ(grid(*f).value(1, SalesReturnGrid::ReturnableQty), c.returnable);
        EXPECT_TRUE(f->enabled("Process"));
    }
    // Without a reference nothing is stored as its kind.
    auto f = open();
    chooseCustomer(*f);
    f->typeCell("Flex", 1, SalesReturnGrid::ItemCode, "IT1");
    f->trigger("Save");
    // COALESCE makes NULL and an empty text the same here, so the test accepts either way of
    // storing no kind.
    EXPECT_EQ(stored("SELECT COALESCE(Ref_Doc_Type, '') FROM Sales_Return_Master WHERE Sales_Rtn_No = ?",
                     {f->text("txtReturnNo")}),
              "");
}

// A date typed before the delivery is chosen stays the return's date, as one typed after it does.
TEST_P(SalesReturnFormTest, ATypedDateStaysThroughTheChoiceOfTheDelivery) {
    addDelivery();
    auto f = open();
    const auto date = [&] { return f->find<QDateEdit>("dtpReturnDate").text().toStdString(); };
    f->type("dtpReturnDate", "17/12/2026");
    // Leaving the box with Tab ends the entry as a user would, before the lookup takes over.
    f->leave(Testing::FormDriver::Leave::Tab);
    chooseReference(*f, "Delivery Note", "DCHODEL4");
    ASSERT_EQ(cell(*f, 1, SalesReturnGrid::ItemCode), "IT1");
    EXPECT_EQ(date(), "17/12/2026");
    f->type("dtpReturnDate", "18/12/2026");
    f->leave(Testing::FormDriver::Leave::Tab);
    // The same delivery again, now with another date typed after the first choice. Loading a
    // document may fill the customer and the lines but must leave the date alone both times.
    chooseReference(*f, "Delivery Note", "DCHODEL4");  // chosen again
    EXPECT_EQ(date(), "18/12/2026");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    f->trigger("Save");
    // Only the date part is compared, so a stored time of day does not matter. The test saves a
    // single return, which is why the query needs no number.
    EXPECT_EQ(db().scalar("SELECT Sales_Rtn_Date FROM Sales_Return_Master").toDateTime().datePart(),
              Text::DateTime::fromDate(2026, 12, 18));
}

TEST_P(SalesReturnFormTest, AnInvoiceReturnIsSavedUpdatedAndProcessedIntoTheInvoiceAndStock) {
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "2");
    f->trigger("Save");
    // A saved return carries a temporary number, DCHOSRTTMP1001. The final DCHOSRT1001 is given
    // out at processing, so a return that is never processed uses up no final number.
    EXPECT_EQ(label(*f, "lblIdentity"), "TMP1001");
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRTTMP1001");
    EXPECT_EQ(panels[2], "Saved");
    // The caption tells the user that the next Save changes the stored return instead of adding
    // one.
    EXPECT_EQ(f->action("Save").text().toStdString(), "&Update");
    f->trigger("Save");
    EXPECT_EQ(panels[2], "Updated");

    // Opened after New and processed: the kind comes from the stored return, so the invoice's
    // returned quantity rises and the goods cannot be returned twice.
    f->trigger("New");
    form(*f).DisplaySalesReturn("DCHOSRTTMP1001");
    // Taken just before processing, so the difference is the return's alone. It is 24 because
    // stock counts pieces: 2 boxes x 12.
    const double stockBefore = itemFigure("DCIT1", "Stock_In_Hand");
    goesOnWithoutMemo(*f);
    f->trigger("Process");
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRT1001");
    EXPECT_EQ(label(*f, "lblStatus"), "Processed");
    EXPECT_FALSE(f->enabled("Save"));
    EXPECT_FALSE(f->enabled("Process"));
    EXPECT_DOUBLE_EQ(returnedOnInvoice(), 2);
    EXPECT_DOUBLE_EQ(itemFigure("DCIT1", "Stock_In_Hand"), stockBefore + 24);
    // Processing posts to the ledger even though no credit memo is raised.
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = 'DCHOSRT1001'").toInt(), 0);

    // Opened again: locked, Save and Process off.
    f->trigger("New");
    form(*f).DisplaySalesReturn("DCHOSRT1001");
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_FALSE(f->enabled("Save"));
    EXPECT_FALSE(f->enabled("Process"));
    EXPECT_FALSE(f->find<QComboBox>("cboReference").isEnabled());
}

TEST_P(SalesReturnFormTest, AFailingProcessLeavesTheReturnSavedAndNothingPosted) {
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    const int ledgerRows = db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt();
    // The missing costing type makes the processing fail only after it has begun, when the goods
    // are to be taken into stock, so the test shows that what was done up to then is undone.
    db().execute("UPDATE Item_Master SET Costing_Type = '' WHERE Item_Code = 'DCIT1'");
    goesOnWithoutMemo(*f);
    // Queued after the memo question because the user is asked first and the failure appears
    // later. The order of the expectations is the order on the screen.
    prompter().expectMessage(Information("Invalid Costing Type"), Prompt::Answer::OK);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    // Put back before the test ends, so the invariant checks that follow find the item with a
    // costing type again.
    db().execute("UPDATE Item_Master SET Costing_Type = 'FIFO' WHERE Item_Code = 'DCIT1'");
    // Process on a new return saves it first. That save stands although the processing failed: the
    // return has its temporary number, and Process stays available for another try.
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRTTMP1001");
    EXPECT_EQ(panels[2], "");
    EXPECT_TRUE(f->enabled("Process"));
    EXPECT_DOUBLE_EQ(returnedOnInvoice(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt(), ledgerRows);
    EXPECT_EQ(stored("SELECT Processed_Flag FROM Sales_Return_Master"), "0");
}

// With the credit memo off (as this book keeps it), processing first says what it leaves undone:
// No processes nothing; Yes brings the goods back, credits no one and keeps the return's money out
// of the registers.
TEST_P(SalesReturnFormTest, WithTheCreditMemoOffProcessingFirstSaysWhatItLeavesToSettle) {
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    const int ledgerRows = db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt();
    // The whole message is given here, with title, buttons and icon, while goesOnWithoutMemo()
    // expects only the text and the answer.
    prompter().expectMessage({"\"Generate and Print Credit Memo\" is off in the Sales Preferences: processing brings the "
                              "goods back into stock but does not credit the customer with " +
                                  f->text("txtTotalAmt") +
                                  ". The customer's account and \"Accounts Receivable\" keep the amount, and \"Sales "
                                  "Returns\" and the tax accounts do not move. Settle it with a credit memo to the "
                                  "customer, or tick the preference before processing.\n\nProcess it all the same?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question, {}},
                             Prompt::Answer::No);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_NE(label(*f, "lblStatus"), "Processed");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt(), ledgerRows);

    // The question comes again at the second Process; the earlier No is not remembered.
    goesOnWithoutMemo(*f);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*f, "lblStatus"), "Processed");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Voucher_Master"), "0");
    // The return itself records that its memo was left out, so it can be told from one whose memo
    // was raised.
    EXPECT_EQ(stored("SELECT Memo_Skipped_Flag FROM Sales_Return_Master"), "1");
}

TEST_P(SalesReturnFormTest, TheCreditMemoIsOfferedOnlyWhenOneWasRaisedAndGoesToThePrinter) {
    // This is the one test that raises memos. The preference has to be on before the form opens,
    // and the tax authority set up below stands behind T15, the tax code that the invoice brings
    // along.
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1");
    // The temporary and the final counter are set apart, 1007 and 1001, so the printed DCHOCRM1001
    // can only be the final number.
    db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 1007 WHERE Document_Prefix = 'CRM'");
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Document_Prefix = 'CRM'");
    db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                 "VALUES ('DC', 'HO', 'A15', 'VAT', 15, 'DCHOLI21003')");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                 "('DCHOT15', 'A15', 'VAT', 15)");
    auto f = open();
    std::vector<Reporting::ReportJob> printed;
    // Takes the place of the real printing: each job is moved into the list and reported as done.
    // The size of the list then tells whether a memo was printed at all.
    form(*f).RunReport = [&](Reporting::ReportJob job) {
        printed.push_back(std::move(job));
        return true;
    };
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                             Prompt::Answer::Yes);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].destination, Reporting::Destination::Printer);
    // The memo's number reaches the report as formula 4. Rendering the job afterwards shows that
    // it can really be produced, not only that it was handed over.
    EXPECT_EQ(printed[0].formulas[4], "No='DCHOCRM1001'");
    EXPECT_NE(printed[0].reportFile.find("Vouchers.rpt"), std::string::npos);
    std::vector<std::string> lines;
    EXPECT_TRUE(Reporting::renderText(printed[0], lines));

    // Off line no memo is raised, and none is offered.
    Testing::SetOnLineFlag(db(), false);
    ProgramTesting::WorkUnderBooksSetup();
    // The flag is set in the books and in the running globals. Off line neither the print question
    // nor the question about the missing memo appears, so no answer is queued for the Process
    // below.
    Toolkit::Program().Globals.OnLineFlag = false;
    f->trigger("New");
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    f->trigger("Process");
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRT1002");
    EXPECT_EQ(printed.size(), 1u);

    // Goods not invoiced owe nothing: a direct delivery's return raises no memo and asks nothing.
    Testing::SetOnLineFlag(db(), true);
    ProgramTesting::WorkUnderBooksSetup();
    Toolkit::Program().Globals.OnLineFlag = true;
    addDirectDelivery();
    f->trigger("New");
    chooseReference(*f, "Direct Delivery Note", "DCHODDL8");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    // No answer is queued here either: the preference is on and the program on line, yet goods
    // that were never billed have no amount to credit. The number of printed jobs stays at 1.
    f->trigger("Process");
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRT1003");
    EXPECT_EQ(printed.size(), 1u);

    // A memo numbered by hand is asked for before anything is written; a refusal leaves the return saved.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'CRM'");
    // The same question is expected twice, first answered with the refused 0 and then with 25.
    const Prompt::Input memoNumber{"Please Enter  Credit Memo No", "Ambrel", "0"};
    f->trigger("New");
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    prompter().expectInput(memoNumber, {"0", false});
    prompter().expectMessage(Information("Please Enter Valid Numeric  Credit Memo No "), Prompt::Answer::OK);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    // The fourth return of this test is saved but not processed. Because the memo's number is
    // asked for before anything is posted, the refusal leaves the invoice and the final numbers
    // untouched.
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRTTMP1004");
    // One box from the return made on line and one from the return made off line. The direct
    // delivery's return does not count against the invoice.
    EXPECT_DOUBLE_EQ(returnedOnInvoice(), 2);  // the two processed before
    prompter().expectInput(memoNumber, {"25", false});
    prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                             Prompt::Answer::Yes);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRT1004");
    // Only the second attempt got as far as a memo, and its number is the one typed, 25, after the
    // usual prefix.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].formulas[4], "No='DCHOCRM25'");
}

TEST_P(SalesReturnFormTest, ClosingAsksOnlyForAChangedUnprocessedReturnAndCancelledOnesStayLocked) {
    // Before the first form opens, so that every window in this test works with the setting on.
    askSaveQuestion();
    const Prompt::Message question = ProgramTesting::SaveQuestion("Sales Return");
    auto untouched = open();
    auto& date = untouched->find<QDateEdit>("dtpReturnDate");
    // No question is queued, so the form has to close without asking.
    date.setDate(date.date().addDays(-1));  // the date alone changes nothing
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    // Unticked through the grid after a quantity was typed: the return counts as changed but holds
    // nothing that can be saved. Answering Yes therefore leads into a save that refuses.
    grid(*f).setText(1, SalesReturnGrid::Selected, "0");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    prompter().expectMessage(Information("No Item selected.."), Prompt::Answer::OK);
    f->form().close();
    // A save that fails must not close the window, or the entry would be lost. Cancel keeps it
    // open too; only No closes it, and then nothing is stored.
    EXPECT_TRUE(f->isOpen());
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    f->form().close();
    EXPECT_TRUE(f->isOpen());
    prompter().expectMessage(question, Prompt::Answer::No);
    f->form().close();
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Sales_Return_Master"), "0");

    auto processed = open();
    chooseReference(*processed, "Sales Invoice", "DCHOINV5");
    processed->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    goesOnWithoutMemo(*processed);
    processed->trigger("Process");
    ASSERT_EQ(label(*processed, "lblStatus"), "Processed");
    processed->form().close();  // a processed return never asks
    EXPECT_FALSE(processed->isOpen());

    auto cancelled = open();
    chooseReference(*cancelled, "Sales Invoice", "DCHOINV5");
    cancelled->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    cancelled->trigger("Save");
    const std::string number = cancelled->text("txtReturnNo");
    // Cancelled directly in the books, then opened again after New so that the form reads the flag
    // from the stored return.
    db().execute("UPDATE Sales_Return_Master SET Cancel_Flag = 1 WHERE Sales_Rtn_No = ?", {number});
    cancelled->trigger("New");
    form(*cancelled).DisplaySalesReturn(number);
    EXPECT_EQ(label(*cancelled, "lblStatus"), "Cancelled");
    EXPECT_FALSE(cancelled->enabled("Save"));
    EXPECT_FALSE(cancelled->enabled("Process"));
    // Nothing can be saved on a cancelled return, so closing it asks nothing although the setting
    // is on.
    cancelled->form().close();
    EXPECT_FALSE(cancelled->isOpen());
}

TEST_P(SalesReturnFormTest, TypedNumbersAreAskedBeforeAnythingIsWritten) {
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'SRT'");
    auto f = open();
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "1");
    const Prompt::Input ask{"Please Enter Sales Return No", "Ambrel", "0"};
    // Zero, a text and a fraction: each is refused as a document number, with the same message.
    for (const char* answer : {"0", "abc", "2.5"}) {
        SCOPED_TRACE(answer);
        prompter().expectInput(ask, {answer, false});
        prompter().expectMessage(Information("Please Enter Valid Numeric  Sales Return No "), Prompt::Answer::OK);
        f->trigger("Process");
        prompter().verifyAllAnswered();
        // The first try saves the return under its temporary number, and the later ones work on
        // that same return instead of adding another.
        EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRTTMP1001");
    }
    prompter().expectInput(ask, {"42", false});
    // Queued after the number because the number is asked for first. In the refused tries above
    // the memo question never comes up, so it is not expected there.
    goesOnWithoutMemo(*f);
    f->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(f->text("txtReturnNo"), "DCHOSRT42");
}

TEST_P(SalesReturnFormTest, PrintingNeedsAStoredReturnAndPreviewsItsTemplate) {
    auto f = open();
    Reporting::ReportJob printed;
    int runs = 0;
    form(*f).RunReport = [&](Reporting::ReportJob job) {
        printed = std::move(job);
        ++runs;
        return true;
    };
    prompter().expectMessage(Information("Invalid Sales Return No"), Prompt::Answer::OK);
    // Nothing is saved yet, so there is no number to print; the form reports this and never
    // reaches RunReport.
    f->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();
    EXPECT_EQ(runs, 0);

    // An earlier return's lines hold the first stored line numbers: this return's still print from 1.
    db().execute("INSERT INTO Sales_Return_Detail (Sales_Rtn_No, SL_No) VALUES ('DCHOSRT1', 1), ('DCHOSRT1', 2)");
    chooseReference(*f, "Sales Invoice", "DCHOINV5");
    f->typeCell("Flex", 1, SalesReturnGrid::ReturnQty, "2");
    f->trigger("Save");
    f->action("mnuPreview").trigger();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(printed.formulas[4], "No='DCHOSRTTMP1001'");
    // An apostrophe inside a formula's text is doubled, so O'Neil appears as O''Neil here and as
    // O'Neil again in the rendered page.
    EXPECT_EQ(printed.formulas[0], "CompanyName='O''Neil Traders'");  // the header without a set-up row
    EXPECT_EQ(printed.formulas.size(), 10u);
    EXPECT_FALSE(printed.maximised);
    EXPECT_EQ(printed.windowTitle, "Sales Return");
    std::string text = ProgramTesting::RenderedText(printed);
    // The line's text starts after a line break, so "1 | IT1" cannot be the tail of a higher
    // number such as 11. TMP1001 is the return's number without the prefixes.
    for (const char* expected :
         {"O'Neil Traders", "Sales Return", "Return No. TMP1001", "Gulf Traders", "\n1 | IT1 | Bolt", "2.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The form stays open while the row is added; the next preview has to read the setup again to
    // find the header off.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag) VALUES "
                 "('SALES-RETURN', 1, 0, 0)");
    f->action("mnuPreview").trigger();
    ASSERT_EQ(runs, 2);
    // The formulas are kept by index, and the ones that remain keep theirs: without the header 0
    // is absent and the total falls from 10 to 6. Code reading formula 4 therefore works with and
    // without a header.
    EXPECT_EQ(printed.formulas.count(0), 0u);  // the header ticked off
    EXPECT_EQ(printed.formulas.size(), 6u);
    text = ProgramTesting::RenderedText(printed);
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
}

// The tests above are parameterised by database engine, and a TEST_P runs only once its suite is
// instantiated. A new test in this class is picked up here without further registration.
AMB_DATABASE_TEST_SUITE(SalesReturnFormTest);

}  // namespace
