// The sales invoice form on both engines, driven through its widgets: a customer's delivered line
// ticked, billed, taxed, saved, processed and posted; the checks before saving; typed numbers; a
// stored invoice shown again; printing. Ledger invariants are checked after every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Database/Invariants/BalancedTest.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Sales/frmSalesInvoice.h"
#include "Main/Sales/tests/SalesTaxFixture.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"

namespace {

namespace InvoiceGrid = AMBSales::InvoiceGrid;
using MastersTesting::AnswerNextLookup;
using ProgramTesting::Information;
using ProgramTesting::Plain;

// Fixture for the sales invoice tests: each case starts with one credit customer, one taxable
// item, one processed delivery of 10 at 12.50 and a 5 % tax code. The helpers drive the real
// widgets through a FormDriver, while number() and rows() read the tables behind them. Tests
// therefore compare what the window shows with what was stored.
class SalesInvoiceFormTest : public ProgramTesting::DocumentFormTestOn<Invariants::BalancedTest> {
protected:
    // Runs after the base class's own set-up, since the rows added here go into the database that
    // set-up prepares.
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        // open() asks for the window by its name as a string, so the sales forms have to be
        // registered before the first test opens one.
        Sales::RegisterForms(Toolkit::Forms());
        // Fixes the next invoice number, so that a test can expect the exact identity: the first
        // invoice processed becomes 7 and the counter then stands at 8.
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 7 WHERE Rights_No = '305'");
        // Codes are stored with the company prefix in front but typed without it: DCC001 is
        // entered as C001, and the item DCIT1 shows as IT1. The apostrophe in the name travels
        // through the queries, the prompts and the printed page.
        addCustomer("DCC001", "O'Brien Trading");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType) VALUES "
                     "('DCIT1', 'DC', 'Bolt', 0, 'Taxable')");
        // Delivery identity 5, quantity 10 at 12.50. The quantity expectations below rest on these
        // 10 open pieces.
        addDelivery("DCC001", "DCHODEL5", 5, 10, 12.5);
        SalesTaxFixture::AddFivePercentTax(db());
    }
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        // Set after the base class's globals so that they cannot overwrite it. With it on,
        // printing picks the tax layout; the printing test turns it off again to get the plain
        // one.
        g.IncludeSalesTax = true;
    }

    void addCustomer(const std::string& code, const std::string& name) {
        // The limit, balance and address are left unset here; the tests that need them update the
        // row themselves.
        db().execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Customer_Payment_Type)"
                     " VALUES (?, 'DC', ?, 'Credit')",
                     {code, name});
    }
    // A processed delivery of one line of the bolt.
    void addDelivery(const std::string& customer, const std::string& number, int identity, double qty, double price) {
        // The customer name stored on the delivery is 'x' on purpose of contrast: a form that
        // shows "O'Brien Trading" must have read it from the customer's card, not from the
        // delivery.
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Delivery_Identity, Company_Prefix, Branch_Prefix,"
                     " Customer_Code, Customer_Name, Delivery_Date, Payment_Type, Processed_Flag) VALUES (?, ?, 'DC',"
                     " 'HO', ?, 'x', ?, 'Credit', 1)",
                     {number, std::to_string(identity), customer, Text::DateTime::fromDate(2026, 5, 4)});
        // Invoiced_Qty starts at 0, so the whole delivered quantity is open for billing. SL_No
        // takes the delivery's identity, which gives the lines of different deliveries different
        // numbers. Local and foreign currency amounts are the same, as for a rate of 1.
        db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name,"
                     " Unit_Qty, Delivery_Qty, Invoiced_Qty, Delivery_Dtl_Unit_Price, Delivery_Dtl_FC_Unit_Price,"
                     " Delivery_Item_Amount, Delivery_FC_Item_Amount) VALUES (?, ?, 'DCIT1', 'Bolt', 1, 'Each', 1, ?,"
                     " 0, ?, ?, ?, ?)",
                     {number, int64_t{identity}, qty, price, price, qty * price, qty * price});
    }

    // Each call opens a separate window with its own driver, so a test can hold two at once and
    // play two users on the same invoice.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmSalesInvoice"); }
    // Gives access to what the widgets do not offer, such as DisplayInvoice, isChanged and
    // RunReport. The cast is to a reference, so a form of another type throws instead of yielding
    // null.
    static Sales::frmSalesInvoice& invoice(Testing::FormDriver& form) {
        return dynamic_cast<Sales::frmSalesInvoice&>(form.form());
    }
    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    // Returns the cell's text as the grid holds it, so expectations include its formatting: a
    // quantity reads "10", an amount "37.50". Invoice lines start at row 1.
    static std::string cell(Testing::FormDriver& form, int row, int col) { return flex(form).grid().text(row, col); }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // Types the code and leaves the box for the grid, which loads the customer's lines.
    // With a lookup answer, the lookup that leaving the box opens is answered so.
    static void chooseCustomer(Testing::FormDriver& form, const std::string& code,
                               const std::optional<std::string>& lookupAnswer = std::nullopt) {
        form.form().activateWindow();  // a dialog shown before may have taken the activation
        QApplication::processEvents();
        // The answer has to be arranged before the focus moves, because the lookup opens while the
        // box is being left. An empty string is still an answer; nullopt means that no lookup is
        // expected.
        if (lookupAnswer) AnswerNextLookup(*lookupAnswer);
        form.type("txtCustomerCode", code);
        // The customer is looked up on leaving the box, so the box must hold the focus first;
        // without it, moving to the grid would raise no focus-out and no lines would load.
        form.find<QLineEdit>("txtCustomerCode").setFocus();
        flex(form).setFocus();
        // Lets work queued by the focus change finish before the caller reads the grid.
        QApplication::processEvents();
    }
    // A click on the tick.
    static void tick(Testing::FormDriver& form, int row) { form.clickCell("Flex", row, InvoiceGrid::Selected); }
    static void chooseTaxCode(Testing::FormDriver& form) {
        AnswerNextLookup("T5");
        // Invoked by name through the meta-object, so the test needs no more than a QWidget and
        // not the picture's own class. The lookup answer is arranged first because the click opens
        // the lookup.
        form.find<QWidget>("imgTaxCode").metaObject()->invokeMethod(&form.find<QWidget>("imgTaxCode"), "click");
    }
    // The customer, line 1 ticked at 3 and the 5 % tax code.
    void fillInvoice(Testing::FormDriver& form) {
        chooseCustomer(form, "C001");
        tick(form, 1);
        form.typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "3");
        chooseTaxCode(form);
    }
    // Reads the first value of the query as a double, so a query over several rows needs an
    // aggregate or a single matching row.
    double number(const std::string& sql) { return db().scalar(sql).toDouble(); }
    // The argument is appended to the FROM clause as it stands, so a caller may add a condition,
    // as in "Sales_Invoice_Master WHERE Processed_Flag = 0".
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_P(SalesInvoiceFormTest, ADeliveredLineIsBilledTaxedSavedProcessedAndPosted) {
    auto form = open();
    // Read before a customer is chosen, so it is the window's own starting value and not the
    // customer's payment type.
    EXPECT_EQ(form->text("cboPayType"), "Credit");
    chooseCustomer(*form, "C001");
    EXPECT_EQ(form->text("txtCustomerName"), "O'Brien Trading");
    EXPECT_EQ(cell(*form, 1, InvoiceGrid::DeliveryQty), "10");
    tick(*form, 1);
    {
        Toolkit::GridView& v = flex(*form);
        v.setFocus();
        v.setCurrentIndex(v.model()->index(1, InvoiceGrid::InvoiceQty));
        }
        form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "3");
        // The amount follows the typed quantity: 3 x 12.50 = 37.50, not the 125.00 of the full
        // delivery.
        EXPECT_EQ(cell(*form, 1, InvoiceGrid::FCAmount), "37.50");
        EXPECT_EQ(form->text("txtFCSubTotal"), "37.50");
        chooseTaxCode(*form);
        EXPECT_EQ(form->text("txtTaxCode"), "T5");
        EXPECT_EQ(form->text("txtTaxRate"), "5.00");
        EXPECT_EQ(form->text("txtTaxAmount"), "1.88");
        EXPECT_EQ(form->text("txtFCTotalAmt"), "39.38");

        form->trigger("Save");
        // A saved invoice carries a temporary identity starting with TMP. The real number is drawn
        // at processing, so a draft uses up none.
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        // Once stored, a further save changes the same invoice, and the button's caption says so.
        EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
        EXPECT_EQ(rows("Sales_Invoice_Master"), 1);

        form->trigger("Process");
        // The temporary identity is replaced by the Document_Next_No set in SetUpCase.
        EXPECT_EQ(label(*form, "lblIdentity"), "7");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        EXPECT_EQ(panels[2], "Processed");
        EXPECT_FALSE(form->enabled("Save"));
        EXPECT_FALSE(form->enabled("Process"));
        EXPECT_TRUE(form->enabled("Print"));
        // The customer owes the total with tax. The two credits that follow, 37.50 of sales and
        // 1.88 of tax, add up to the same 39.38.
        EXPECT_DOUBLE_EQ(number("SELECT SUM(ARL_Debit_Amount) FROM Accounts_Receivable_Ledger"), 39.38);
        EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOIN41002'"),
                         37.5);
        EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOLI21005'"),
                         1.88);
        // Processing books the billed 3 on the delivery line, which leaves 7 of its 10 open.
        EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Qty FROM Delivery_Detail"), 3);
        EXPECT_EQ(number("SELECT Document_Next_No FROM Document_Prefix WHERE Rights_No = '305'"), 8);
        // Nothing of a processed invoice takes typing: its print and its postings stand.
        for (const char* box : {"txtCustomerCode", "txtRefNo", "txtFCDiscPercent", "txtFCDiscAmt", "dtpInvoiceDate",
                                "txtComments", "cboPayType"})
            EXPECT_FALSE(form->find<QWidget>(box).isEnabled()) << box;
}

// A discount above the sub total would bill the customer below nothing: refused as it is typed, as
// an amount or as a percentage, the discount given before standing.
TEST_P(SalesInvoiceFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    auto form = open();
    fillInvoice(*form);
    // 7.50 of 37.50 is 20 %, so the percentage box follows the amount. Enter commits the typing,
    // as leaving the box would not be tested here.
    form->type("txtFCDiscAmt", "7.5");
    form->pressEnter("txtFCDiscAmt");
    ASSERT_EQ(form->text("txtFCDiscPercent"), "20.00");
    for (const char* box : {"txtFCDiscAmt", "txtFCDiscPercent"}) {
        SCOPED_TRACE(box);
        prompter().expectMessage(Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
        // Both entries go past the sub total of 37.50: 40 as an amount, and 120 % as a percentage.
        form->type(box, std::string(box) == "txtFCDiscAmt" ? "40" : "120");
        form->pressEnter(box);
        prompter().verifyAllAnswered();
        EXPECT_EQ(form->text("txtFCDiscAmt"), "7.50");
        EXPECT_EQ(form->text("txtFCDiscPercent"), "20.00");
        // Tax is taken after the discount: 37.50 - 7.50 = 30.00, 5 % of that is 1.50, and the
        // total is 31.50. The refused entry must leave all four figures as they were.
        EXPECT_EQ(form->text("txtTaxAmount"), "1.50");
        EXPECT_EQ(form->text("txtFCTotalAmt"), "31.50");
    }
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    // The standing discount reaches the database too, so the refusal is more than a matter of
    // display.
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Inv_FC_Total_Amount FROM Sales_Invoice_Master"), 31.5);
}

// The lines laid out afresh for the customer typed stay below the customer's boxes, not drawn
// over them until the window is resized.
TEST_P(SalesInvoiceFormTest, TheLinesOfATypedCustomerStandBelowTheCustomersBoxes) {
    auto form = open();
    QApplication::processEvents();
    // Taken after the events have run, so that the layout of the freshly opened window has settled
    // and is a fair measure for the comparison at the end.
    const QRect before = flex(*form).geometry();
    chooseCustomer(*form, "C001");
    const QWidget& code = form->find<QWidget>("txtCustomerCode");
    // Both rectangles are mapped into the form's coordinates, because geometry() is relative to
    // each widget's own parent and the two could not be compared directly.
    const QRect box(code.mapTo(&form->form(), QPoint(0, 0)), code.size());
    const QRect lines(flex(*form).mapTo(&form->form(), QPoint(0, 0)), flex(*form).size());
    EXPECT_FALSE(lines.intersects(box));
    EXPECT_EQ(flex(*form).geometry(), before);
}

TEST_P(SalesInvoiceFormTest, TheRateReadsBackTheSameUnderADecimalCommaLocale) {
    const QLocale before;
    // Set before the window opens, so that everything it formats while being filled falls under
    // the comma locale. A rate written as "5,00" and read back with a point would spoil the tax.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto form = open();
    fillInvoice(*form);
    // The default locale is shared by the whole process, so it is put back before the checks and
    // before any later test runs.
    QLocale::setDefault(before);
    EXPECT_EQ(form->text("txtTaxRate"), "5.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "1.88");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "39.38");
}

TEST_P(SalesInvoiceFormTest, QuantitiesAreHeldBetweenZeroAndTheOpenQuantity) {
    auto form = open();
    chooseCustomer(*form, "C001");
    tick(*form, 1);
    // 12 is above the open 10, so the message appears and the cell is set to 10, the most that can
    // be billed.
    prompter().expectMessage(Plain("Quantity is more than Delivery Qty"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "12");
    EXPECT_EQ(cell(*form, 1, InvoiceGrid::InvoiceQty), "10");
    // A negative quantity is turned back without a message being expected, and the cell keeps the
    // 10 from the step before.
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "-2");
    EXPECT_EQ(cell(*form, 1, InvoiceGrid::InvoiceQty), "10");
    // Letters are refused one by one and the quantity stays; they never read as 0.
    for (const char* letter : {"a", "b", "c"})
        prompter().expectMessage(ProgramTesting::Information(Toolkit::RefusedLetter(letter)), Prompt::Answer::OK);
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "abc");
    EXPECT_EQ(cell(*form, 1, InvoiceGrid::InvoiceQty), "10");
    // Zero is accepted while typing; it is the save that refuses a ticked line of 0, as
    // ChecksBeforeSavingStoreNothing shows.
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "0");
    EXPECT_EQ(cell(*form, 1, InvoiceGrid::InvoiceQty), "0");
    EXPECT_EQ(form->text("txtFCSubTotal"), "0.00");
    // A line typed to 0 can still be unticked, and then not ticked again.
    tick(*form, 1);
    EXPECT_FALSE(flex(*form).grid().isTicked(1, InvoiceGrid::Selected));
    tick(*form, 1);
    EXPECT_FALSE(flex(*form).grid().isTicked(1, InvoiceGrid::Selected));
}

TEST_P(SalesInvoiceFormTest, AnUnknownCustomerEmptiesTheFormAndOpensTheLookup) {
    auto form = open();
    prompter().expectMessage(Plain("Invalid Customer Code"), Prompt::Answer::OK);
    // The message comes first and the lookup after it. The empty answer closes the lookup without
    // a choice, which leaves the code box empty and the grid without rows.
    chooseCustomer(*form, "NOPE", "");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtCustomerCode"), "");
    EXPECT_EQ(flex(*form).grid().rows(), 0);
}

// A customer with nothing delivered: told what the window bills, the customer kept.
TEST_P(SalesInvoiceFormTest, ACustomerWithoutADeliveryIsToldWhatIsBilledHere) {
    addCustomer("DCC002", "Walk-in");
    auto form = open();
    const Prompt::Message told = Information("'Walk-in' has no delivery to bill.\n\nA sales invoice bills the processed"
                                             " delivery notes and direct deliveries of its customer: deliver the goods"
                                             " first, then choose the customer here.");
    // Expected a single time, while the box is left several times below: a repeated message would
    // find no answer waiting.
    prompter().expectMessage(told, Prompt::Answer::OK);
    chooseCustomer(*form, "C002");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtCustomerName"), "Walk-in");
    // Told once: the box left again by a click, by Tab, and Close say nothing more.
    form->click("txtCustomerCode");
    form->click("txtRefNo");
    form->click("txtCustomerCode");
    form->leave(Testing::FormDriver::Leave::Tab);
    form->click("txtCustomerCode");
    form->trigger("Close");
    prompter().verifyAllAnswered();
    EXPECT_FALSE(form->isOpen());

    // The window's own close button, from the box, the same.
    auto again = open();
    prompter().expectMessage(told, Prompt::Answer::OK);
    chooseCustomer(*again, "C002");
    again->click("txtCustomerCode");
    again->form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(again->isOpen());
}

// Each case fills a fresh window up to one missing or wrong entry, then saves. The message must be
// the one for that entry, and neither a row nor a status may appear.
TEST_P(SalesInvoiceFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> fill;
        Prompt::Message message;
    };
    const Case cases[] = {
        {"no customer", [](Testing::FormDriver&) {}, Plain("Invalid Customer Details")},
        {"no line ticked", [](Testing::FormDriver& f) { chooseCustomer(f, "C001"); }, Plain("Invalid  Selection")},
        {"a ticked line of 0",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             tick(f, 1);
             // No tax code is chosen here either, yet the quantity is what the save complains
             // about.
             f.typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "0");
         },
         Plain("Invalid Invoice Quantity")},
        {"a taxable line without tax code (loaded taxable, never ticked by hand)",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             // The tick alone gives the line a quantity above 0, so this case gets past the
             // quantity check and reaches the tax code.
             tick(f, 1);
         },
         Plain("Invalid Tax Code")},
        {"a tax code that gives no tax (the item exempted on its card)",
         [this](Testing::FormDriver& f) {
             // The change stays in the database for the rest of the test, so this case stands
             // last. Ahead of the case before it, it would leave no taxable line to ask a tax code
             // for.
             db().execute("UPDATE Item_Master SET TaxType = 'Exempted'");
             chooseCustomer(f, "C001");
             tick(f, 1);
             chooseTaxCode(f);
         },
         Information("Invalid Tax Rate")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        c.fill(*form);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Sales_Invoice_Master"), 0);
        EXPECT_EQ(label(*form, "lblStatus"), "");
    }
}

// Walks along the edge of the limit: 900 + 4 x 25 = 1000 equals the limit and is saved unasked,
// while 900.01 + 100 = 1000.01 goes beyond it and asks.
TEST_P(SalesInvoiceFormTest, TheCreditLimitAsksOnlyBeyondIt) {
    db().execute("UPDATE Customer_Master SET Customer_Credit_limit = 1000, Customer_Balance = 900");
    db().execute("UPDATE Delivery_Detail SET Delivery_Dtl_Unit_Price = 25, Delivery_Dtl_FC_Unit_Price = 25,"
                 " Delivery_Item_Amount = Delivery_Qty * 25, Delivery_FC_Item_Amount = Delivery_Qty * 25");
    // Without tax the invoice comes to exactly 100.00, and it can be saved without a tax code.
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted'");
    const Prompt::Message question{"'O'Brien Trading'  Has exceeded Credit Limit.Do you wish to continue? ", "Ambrel",
                                   Prompt::Buttons::YesNo, Prompt::Icon::Question, Prompt::DefaultButton::First};
    auto form = open();
    chooseCustomer(*form, "C001");
    tick(*form, 1);
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "4");  // 100.00: within the limit
    form->trigger("Save");
    EXPECT_EQ(rows("Sales_Invoice_Master"), 1);

    auto beyond = open();
    db().execute("UPDATE Customer_Master SET Customer_Balance = 900.01");
    chooseCustomer(*beyond, "C001");
    tick(*beyond, 1);
    beyond->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "4");
    // Answering No drops the save, so the count of invoices stays at 1.
    prompter().expectMessage(question, Prompt::Answer::No);
    beyond->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Sales_Invoice_Master"), 1);

    // A limit left blank on the card (stored as 0) is no limit: nothing is asked.
    db().execute("UPDATE Customer_Master SET Customer_Credit_limit = 0");
    // The same window saves again without choosing the customer anew, so the limit must be read at
    // the time of saving and not kept from when the customer was loaded.
    beyond->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Sales_Invoice_Master"), 2);
    // The balance stood in for ledger lines this test does not make.
    db().execute("UPDATE Customer_Master SET Customer_Balance = 0");
}

TEST_P(SalesInvoiceFormTest, TypedNumbersAreCheckedAndARefusedOneLeavesItSaved) {
    // With this flag on, processing asks for the invoice number instead of drawing the next one.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '305'");
    // Two processed invoices stand in the way: 77 belongs to this company and blocks its number,
    // 500 belongs to company XY and must not.
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Processed_Flag, Cancel_Flag) VALUES ('DCHOINV77', '77', 'DC', 'HO', 'INV', 1, 0)");
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Processed_Flag, Cancel_Flag) VALUES ('XYHOINV500', '500', 'XY', 'HO', 'INV', 1, 0)");
    auto form = open();
    fillInvoice(*form);
    const Prompt::Input question{"Please Enter Sales Invoice No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric  Sales Invoice No ";
    struct Case {
        Prompt::InputAnswer answer;
        std::string message;
    };
    // Zero, letters, a fraction and an empty entry are refused as numbers. 4294967296 is one more
    // than an unsigned 32-bit integer holds and would wrap to 0 if cut down. 77 is a valid number
    // that is already taken.
    for (const Case& c : {Case{{"0", false}, invalid}, Case{{"abc", false}, invalid}, Case{{"1.5", false}, invalid},
                          Case{{"4294967296", false}, invalid}, Case{{"", true}, invalid},
                          Case{{"77", false}, "Sales Invoice No Already Exists "}}) {
        SCOPED_TRACE(c.answer.text);
        prompter().expectInput(question, c.answer);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        // The invoice was not saved beforehand: processing stores it first, then asks for the
        // number. Each refusal thus leaves the same draft behind, ready for the next attempt.
        form->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
        EXPECT_EQ(rows("General_Ledger"), 0);
    }
    // Another company's invoice of the same identity takes nothing from this one.
    prompter().expectInput(question, {"500", false});
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "500");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
}

TEST_P(SalesInvoiceFormTest, AFailedProcessLeavesTheInvoiceSavedAndPostsNothing) {
    // Takes away the account that credit sales are posted to, so processing fails at the postings,
    // after the invoice itself has been saved.
    db().execute("UPDATE Default_Sales_Preferences SET Credit_Sales_Account_No = NULL");
    auto form = open();
    fillInvoice(*form);
    prompter().expectMessage(Information("Sales Account : ItemCode - IT1\r\nInvalid General Ledger Account No"),
                             Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_EQ(rows("Sales_Invoice_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_EQ(rows("General_Ledger"), 0);
    // The delivery line must not count as billed either, or its 3 pieces could no longer be billed
    // once the account is set.
    EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Qty FROM Delivery_Detail"), 0);
}

TEST_P(SalesInvoiceFormTest, AnInvoiceProcessedElsewhereIsRefusedHereAndPostedOnce) {
    auto form = open();
    fillInvoice(*form);
    form->trigger("Save");
    // The number of the draft, which the second window needs to open the same invoice. Processing
    // there gives it a new number, so the first window is left holding one that is out of date.
    const std::string number = form->text("txtInvoiceNo");
    auto other = open();
    invoice(*other).DisplayInvoice(number);
    other->trigger("Process");
    ASSERT_EQ(label(*other, "lblStatus"), "Processed");
    // Counted after the first processing, so that any posting added by the second attempt would
    // show.
    const int posted = rows("General_Ledger");
    // Refused, the invoice processed meanwhile offered in its place.
    // Named as the number boxes show them, without the branch's and the document's prefixes.
    prompter().expectMessage({"The document " + number.substr(7) + " was processed by another user as " +
                                  other->text("txtInvoiceNo").substr(7) + ". Show it?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                             Prompt::Answer::No);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("General_Ledger"), posted);
    EXPECT_NE(label(*form, "lblStatus"), "Processed");
}

TEST_P(SalesInvoiceFormTest, AStoredInvoiceShowsItsStateAndOnlyItsOwnLines) {
    addDelivery("DCC001", "DCHODEL6", 6, 4, 10);
    auto form = open();
    chooseCustomer(*form, "C001");
    // Ticks both deliveries, 5 and 6, so this invoice has two lines; the next one gets a single
    // line.
    form->find<QCheckBox>("chkSelectAll").click();
    chooseTaxCode(*form);
    form->type("txtRefNo", "PO-17");
    form->trigger("Save");
    const std::string longOne = form->text("txtInvoiceNo");

    form->trigger("New");
    EXPECT_EQ(form->text("txtRefNo"), "");
    // Added after the first invoice took all the open lines, so that the customer has something
    // left to bill.
    addDelivery("DCC001", "DCHODEL7", 7, 1, 10);
    chooseCustomer(*form, "C001");
    // The lines the first invoice holds are not offered again.
    ASSERT_EQ(cell(*form, 1, InvoiceGrid::DeliveryIdentity), "7");
    tick(*form, 1);
    chooseTaxCode(*form);
    form->trigger("Save");
    const std::string shortOne = form->text("txtInvoiceNo");

    auto shown = open();
    // As the ledger's drill-down reaches it.
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayInvoice", longOne);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(shown->text("txtRefNo"), "PO-17");
    EXPECT_EQ(shown->action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(cell(*shown, 2, InvoiceGrid::DeliveryIdentity), "6");
    // Shown in the same window right after the two-line invoice: row 2 must come out empty, or a
    // line of the previous invoice would seem to belong to this one.
    invoice(*shown).DisplayInvoice(shortOne);
    EXPECT_EQ(cell(*shown, 1, InvoiceGrid::DeliveryIdentity), "7");
    EXPECT_EQ(cell(*shown, 2, InvoiceGrid::DeliveryIdentity), "");
    EXPECT_EQ(shown->text("txtRefNo"), "");
    // Filling the boxes from the database must not count as typing, or closing an invoice that was
    // merely looked at would ask to save it.
    EXPECT_FALSE(invoice(*shown).isChanged());

    shown->trigger("Process");
    // Processing replaced the temporary number, so the new one is read from the box before the
    // invoice is shown again.
    const std::string processed = shown->text("txtInvoiceNo");
    invoice(*shown).DisplayInvoice(processed);
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_FALSE(shown->enabled("Save"));
    EXPECT_TRUE(shown->enabled("Print"));
    EXPECT_FALSE(shown->find<QLineEdit>("txtCustomerCode").isEnabled());

    db().execute("UPDATE Sales_Invoice_Master SET Cancel_Flag = 1 WHERE Sales_Inv_No = ?", {longOne});
    // Cancelling is done behind the window's back in the table, so the state has to come from the
    // stored row when the invoice is displayed.
    invoice(*shown).DisplayInvoice(longOne);
    EXPECT_EQ(label(*shown, "lblStatus"), "Cancelled");
    EXPECT_FALSE(shown->enabled("Print"));

    // Another company's invoice of this branch is never shown here.
    db().execute("UPDATE Sales_Invoice_Master SET Company_Prefix = 'XY' WHERE Sales_Inv_No = ?", {longOne});
    prompter().expectMessage(Information("Invalid Invoice No"), Prompt::Answer::OK);
    invoice(*shown).DisplayInvoice(longOne);
    prompter().verifyAllAnswered();
    EXPECT_EQ(shown->text("txtInvoiceNo"), "");
}

TEST_P(SalesInvoiceFormTest, ClosingAsksOnlyForAChangedInvoiceThatCanStillBeSaved) {
    const Prompt::Message question = ProgramTesting::SaveQuestion("Sales Invoice");
    auto form = open();
    chooseCustomer(*form, "C001");
    // With the question switched off, a changed invoice closes without asking.
    askSaveQuestion(false);
    form->form().close();
    EXPECT_FALSE(form->isOpen());

    askSaveQuestion(true);
    auto asked = open();
    chooseCustomer(*asked, "C001");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    // Yes starts a save, which fails because no line is ticked. The window then has to stay open,
    // or the typing would be lost.
    prompter().expectMessage(Plain("Invalid  Selection"), Prompt::Answer::OK);
    asked->form().close();
    prompter().verifyAllAnswered();
    EXPECT_TRUE(asked->isOpen());
    prompter().expectMessage(question, Prompt::Answer::No);
    asked->form().close();
    EXPECT_FALSE(asked->isOpen());
}

// The lines billed are typing like the boxes: a quantity typed after the save alone is asked about
// before closing, and Yes stores it.
TEST_P(SalesInvoiceFormTest, AQuantityTypedAfterTheSaveIsAskedAboutBeforeClosingAndStoredOnYes) {
    askSaveQuestion(true);
    auto form = open();
    fillInvoice(*form);
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "5");
    prompter().expectMessageText("Do you want to Save changes this Sales Invoice ? ", Prompt::Answer::Yes);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(form->isOpen());
    // Was 3 at the first save, so 5 proves that the Yes stored the later typing.
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Inv_Qty FROM Sales_Invoice_Detail"), 5);
}

TEST_P(SalesInvoiceFormTest, PrintingRefusesWhatIsNotStoredAndPrintsWhatIsAsTyped) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of the real preview and printer: it keeps the job for inspection and reports
    // success.
    invoice(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid Sales Invoice No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // Set before the invoice is filled, so that the address is there to print, whenever it is
    // read.
    db().execute("UPDATE Customer_Master SET Customer_Address = '12 Quay Street', Customer_Postal = 'T12'");
    fillInvoice(*form);
    form->trigger("Process");
    // An invoice made from orders numbers its stored lines after every invoice's: it prints them from 1.
    db().execute("UPDATE Sales_Invoice_Detail SET SL_No = SL_No + 4");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Sales Invoice");
    EXPECT_EQ(printed.destination, Reporting::Destination::Preview);
    EXPECT_NE(printed.reportFile.find("SalesInvoice_Tax.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);  // the header, slots 4 to 8 and the customer's address
    std::string text = ProgramTesting::RenderedText(printed);
    EXPECT_NE(text.find("O'Brien Trading"), std::string::npos) << text;
    EXPECT_NE(text.find("Invoice No. 7"), std::string::npos) << text;
    // The row starts with 1 although SL_No was just raised by 4, so the printed number is counted
    // per invoice and not taken from the table.
    EXPECT_NE(text.find("\n1 | 5 | IT1 | Bolt"), std::string::npos) << text;  // the line, its delivery, its item
    EXPECT_NE(text.find("39.38"), std::string::npos) << text;
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << "no print set-up: the header";
    const std::string first = text;

    // A set-up row that asks for 0 copies and no header. One copy is still printed, and the
    // header's four formulas fall away, 10 becoming 6.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('SALES-INVOICE', 0, 0, 0)");
    // Changed while the window is open, so the choice between the tax and the plain layout is made
    // when printing.
    Toolkit::Program().Globals.IncludeSalesTax = false;
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 1);
    EXPECT_EQ(printed.formulas.size(), 6u);  // the header ticked off
    EXPECT_NE(printed.reportFile.find("SalesInvoice.rpt"), std::string::npos);
    text = ProgramTesting::RenderedText(printed);
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 | 5 | IT1 | Bolt"), std::string::npos) << text;
    EXPECT_NE(text.find("37.50"), std::string::npos) << text;
    for (const std::string& rendered : {first, text})
        EXPECT_NE(rendered.find("\n12 Quay Street, T12\n"), std::string::npos) << rendered;

    // Printing goes by the number in the box, and one that matches no stored invoice is refused.
    form->find<QLineEdit>("txtInvoiceNo").setText("DCHOINV999");
    prompter().expectMessage(Information("Sales Invoice No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// Tests written with TEST_P have no parameters of their own; the suite has to be instantiated for
// them to run.
AMB_DATABASE_TEST_SUITE(SalesInvoiceFormTest);

}  // namespace
