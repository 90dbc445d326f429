// The cash memo form on both engines, driven through its widgets: a new memo and its payment
// types, item lines typed with their units, prices, warnings and checks, the footer's figures,
// a memo saved, processed and posted for each payment type, the checks before saving, typed
// numbers, a stored memo shown again, and printing. Ledger and stock invariants are checked after
// every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QKeyEvent>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Sales/frmCashMemo.h"
#include "Main/Sales/tests/SalesTaxFixture.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

namespace CashMemoGrid = AMBSales::CashMemoGrid;
using MastersTesting::AnswerNextLookup;
using ProgramTesting::Information;
using ProgramTesting::Plain;

// The event is sent straight to the grid and handled before the call returns, so the answer to the
// delete question has to be queued with expectMessage beforehand. The line that goes is the one
// holding the grid's current cell, which the caller sets first.
void pressDelete(QWidget& view) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
}

// Second makes No the default button, so a careless Enter on the question keeps the line. The
// blanks in the text belong to the message as the form words it.
const Prompt::Message kDeleteQuestion{"Do you want to Delete this Cash Memo Detail ? ", "Ambrel",
                                      Prompt::Buttons::YesNo, Prompt::Icon::Question, Prompt::DefaultButton::Second};

// A stock item DCIT1 (each, a monthly box of 12, a free sample) with 100 in stock at the branch's
// location, a service DCSV1, a customer DCC001 paying cash and a 5 % sales tax code T5.
class CashMemoFormTest : public ProgramTesting::DocumentFormTestOn<StockTesting::StockFixture> {
protected:
    // The base class sets up first, because the rows added here stand on its company and branch.
    // The forms are registered before any test calls open(), which finds the form by its name.
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Sales::RegisterForms(Toolkit::Forms());
        // The next memo to be processed in this branch gets number 7, the identity that the
        // posting and printing tests look for.
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 7 WHERE Rights_No = '307'");
        PartyChecks::AddCustomer(db(), "DCC001");
        // The doubled quote stores one apostrophe, so each test that shows or prints this name
        // also carries a quote through the form. The currency is stored in small letters on
        // purpose: the form's list has USD, and the two must still match.
        db().execute("UPDATE Customer_Master SET Customer_Name = 'O''Brien Trading', Customer_Payment_Type = 'Cash',"
                     " Currency_Code = 'usd', Customer_InActive_Flag = 0 WHERE Customer_Code = 'DCC001'");
        // Name and description differ so that a test can tell them apart: the item cell shows Bolt
        // and keeps Steel bolt as its data. Both items start as Taxable; the tests that need an
        // exempt item change the card themselves.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " TaxType, Sales_Flag, InActive_Flag) VALUES ('DCIT1', 'DC', 'Bolt', 'Steel bolt', 0, 'FIFO',"
                     " 'Taxable', 1, 0), ('DCSV1', 'DC', 'Fitting', 'On site', 2, 'FIFO', 'Taxable', 1, 0)");
        // Only the box has a period type, which is why it is typed as Box-Monthly while the others
        // go by name alone. Its Unit_Qty of 12 turns boxes into pieces for the stock warnings.
        // FOC_Flag marks the samples as free, and no unit has a minimum price until a test sets
        // one.
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                     " FOC_Flag, Min_Negotiation_Price) VALUES ('DCIT1', 1, 'Each', NULL, 1, 1, 0, 0),"
                     " ('DCIT1', 2, 'Box', 'Monthly', 12, 0, 0, 0), ('DCIT1', 3, 'Sample', NULL, 1, 0, 1, 0),"
                     " ('DCSV1', 1, 'Each', NULL, 1, 1, 0, 0), ('DCSV1', 2, 'Sample', NULL, 1, 0, 1, 0)");
        receive("DCIT1", "HO", 100, 500, 1);
        // The location row repeats the 100 pieces received above, and the two must agree. Selling
        // 3 pieces later takes this row to 97, so a change to one quantity needs the same change
        // in the other and in the expected figures.
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name,"
                     " INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT1', 1, 'HO', 'Bolt', 'Location1',"
                     " 'DC', 100)");
        SalesTaxFixture::AddFivePercentTax(db());
        // The rate has three decimals so that rounding it to the two shown makes a difference of a
        // cent in the footer test.
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOT12', 'Odd', 12.126, 'Sales')");
    }
    // Prices get three decimals here while amounts keep two, hence 10.000 beside 30.00 in the
    // expectations. The location is the one stocked in SetUpCase, and new lines take it by
    // default. Sales tax is on, which also selects the tax template until the printing test turns
    // it off.
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        g.PricingDigits = 3;
        g.IncludeSalesTax = true;
        g.LocationCode = 1;
        g.LocationName = "Location1";
    }

    // Each call gives a separate window that the caller owns, so one test can hold several at
    // once, such as two copies open on the same memo.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmCashMemo"); }
    // The cast is to a reference, so a form of another class under this name throws std::bad_cast
    // and does not go on with a null pointer.
    static Sales::frmCashMemo& memo(Testing::FormDriver& form) { return dynamic_cast<Sales::frmCashMemo&>(form.form()); }
    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    static GridModel::Grid& grid(Testing::FormDriver& form) { return flex(form).grid(); }
    static std::string cell(Testing::FormDriver& form, int row, int col) { return grid(form).text(row, col); }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // The window is activated and pending events are run first, because a lookup or a second form
    // may have taken the activation and the typed keys need it back. The code is typed without its
    // company prefix: C001 finds DCC001. Enter is what makes the form look the customer up.
    static void chooseCustomer(Testing::FormDriver& form, const std::string& code) {
        form.form().activateWindow();
        QApplication::processEvents();
        form.type("txtCustomerCode", code);
        form.pressEnter("txtCustomerCode");
    }
    // A line of the item at that quantity and, when given, price.
    static void typeLine(Testing::FormDriver& form, int row, const std::string& item, const std::string& qty,
                         const std::string& price = {}) {
        // The item goes first because it fills the rest of the line: unit, a quantity of 1, price
        // and location. Quantity and price typed afterwards replace those values; typed before,
        // they would be overwritten. An empty argument leaves what the item filled in.
        form.typeCell("Flex", row, CashMemoGrid::ItemCode, item);
        if (!qty.empty()) form.typeCell("Flex", row, CashMemoGrid::Qty, qty);
        if (!price.empty()) form.typeCell("Flex", row, CashMemoGrid::FCUnitPrice, price);
    }
    static void chooseTaxCode(Testing::FormDriver& form, const std::string& code = "T5") {
        // The answer is queued before the click, since the click opens the lookup and does not
        // return until it is answered. The click is invoked by name through the meta-object, so
        // the button's class need not be known here. The code leaves out the company and branch
        // prefix, T12 standing for DCHOT12.
        AnswerNextLookup(code);
        form.find<QWidget>("imgTaxCode").metaObject()->invokeMethod(&form.find<QWidget>("imgTaxCode"), "click");
    }
    // The customer, 3 bolts at 10 and the 5 % tax code.
    static void fillMemo(Testing::FormDriver& form) {
        // The customer has to come before the line, because the grid refuses lines without one.
        // The figures that many tests build on are 3 x 10 = 30.00, tax 1.50 and a total of 31.50,
        // so a change here moves expectations throughout the file.
        chooseCustomer(form, "C001");
        typeLine(form, 1, "IT1", "3", "10");
        chooseTaxCode(form);
    }
    double number(const std::string& sql) { return db().scalar(sql).toDouble(); }
    // The argument is appended after FROM as it stands, so callers can add a WHERE clause to the
    // table name and count only some rows.
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_P(CashMemoFormTest, ANewMemoIsCashForTheHomeCurrencyAndThePaymentTypeShowsItsFrame) {
    auto form = open();
    EXPECT_EQ(form->text("cboPayType"), "Cash");
    EXPECT_EQ(form->text("cboSelection"), "None");
    EXPECT_EQ(form->text("cboCurrencyCode"), "USD");
    EXPECT_EQ(form->text("txtTaxRate"), "");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Save");
    for (const char* action : {"Save", "Process", "Print"}) EXPECT_TRUE(form->enabled(action)) << action;
    QGroupBox& cheque = form->find<QGroupBox>("fraCheque");
    QGroupBox& card = form->find<QGroupBox>("fraCreditCard");
    // isHidden() tells whether the frame itself was hidden, whatever the state of its parents.
    // isVisible() would also be false for a shown frame inside a window that is not on screen.
    EXPECT_TRUE(cheque.isHidden());
    EXPECT_TRUE(card.isHidden());

    form->choose("cboPayType", "Cheque");  // the number typed while its box is open
    form->type("txtChequeNo", "000123");
    struct Case {
        const char* type;
        bool chequeShown, cardShown;
    };
    // The frame's visibility and its box's enabled state have to change together. Cheque comes
    // first although it is already chosen, so choosing the same type again is covered too, and
    // Cash at the end must close both frames.
    for (const Case& c : {Case{"Cheque", true, false}, Case{"Credit Card", false, true}, Case{"Cash", false, false}}) {
        SCOPED_TRACE(c.type);
        form->choose("cboPayType", c.type);
        EXPECT_EQ(!cheque.isHidden(), c.chequeShown);
        EXPECT_EQ(!card.isHidden(), c.cardShown);
        EXPECT_EQ(form->find<QLineEdit>("txtChequeNo").isEnabled(), c.chequeShown);
        EXPECT_EQ(form->find<QLineEdit>("txtCreditCardNo").isEnabled(), c.cardShown);
        EXPECT_EQ(form->text("txtChequeNo"), "000123");  // never cleared
    }

    // The customer's payment type and its currency, whatever its letter case.
    db().execute("UPDATE Customer_Master SET Customer_Payment_Type = 'Cheque'");
    // With nothing selected in the list, the USD expected below can only come from the customer's
    // card, where it is stored as usd. The payment type was changed after the form opened, so it
    // must be read when the customer is entered.
    form->find<QComboBox>("cboCurrencyCode").setCurrentIndex(-1);  // a hidden list: no user empties it
    chooseCustomer(*form, "C001");
    EXPECT_EQ(form->text("txtCustomerName"), "O'Brien Trading");
    EXPECT_EQ(form->text("cboPayType"), "Cheque");
    EXPECT_FALSE(cheque.isHidden());
    EXPECT_EQ(form->text("cboCurrencyCode"), "USD");
}

// Lines are a customer's. An item code typed before the customer stays on its line, the window
// says what it needs and the keyboard goes to the customer's box; the line fills once the customer
// is given. Any other cell says so before it takes a key.
TEST_P(CashMemoFormTest, AnItemCodeTypedBeforeTheCustomerStaysAndItsLineFillsOnceTheCustomerIsGiven) {
    auto form = open();
    // The message appears while the cell is being left, so its answer has to be queued before the
    // typing starts. Unanswered expectations are caught by verifyAllAnswered afterwards.
    prompter().expectMessage(Information("Invalid Customer details"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, CashMemoGrid::ItemCode, "IT1", Testing::FormDriver::Leave::Tab);
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->cellText("Flex", 1, CashMemoGrid::ItemCode), "IT1");
    EXPECT_EQ(form->focused(), "txtCustomerCode");

    // These keys go to whatever has the focus, so the step also proves that the keyboard really
    // moved to the customer's box. chooseCustomer would hide that by finding the box itself.
    form->typeKeys("C001");
    form->leave(Testing::FormDriver::Leave::Enter);
    EXPECT_EQ(form->text("txtCustomerName"), "O'Brien Trading");
    // Nothing was typed in the grid since the customer was given: the waiting item code is looked
    // up by the customer's entry and fills its own line.
    EXPECT_EQ(form->cellText("Flex", 1, CashMemoGrid::ItemName), "Bolt");
    EXPECT_EQ(form->cellText("Flex", 1, CashMemoGrid::Unit), "Each");
}

TEST_P(CashMemoFormTest, AnUnknownCustomerIsToldKeptToBePutRightAndTheGridWantsOne) {
    auto form = open();
    prompter().expectMessage(Information("Invalid Customer details"), Prompt::Answer::OK);
    form->clickCell("Flex", 1, CashMemoGrid::Qty);
    // Unlike the item code in the test above, a quantity typed without a customer is not kept. The
    // first key brings the message, the cell stays empty and the focus goes to the customer's box.
    form->typeKeys("2");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->focused(), "txtCustomerCode");
    EXPECT_EQ(form->cellText("Flex", 1, CashMemoGrid::Qty), "");

    // Enter on an unknown code first gives the message and then opens the lookup, both before
    // pressEnter returns, so both answers are queued ahead. The wrong code stays in its box to be
    // corrected, and no name is filled in.
    prompter().expectMessage(Information("Invalid Customer Code"), Prompt::Answer::OK);
    AnswerNextLookup("");
    form->type("txtCustomerCode", "NOPE");
    form->pressEnter("txtCustomerCode");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtCustomerCode"), "NOPE");
    EXPECT_EQ(form->text("txtCustomerName"), "");

    // A walk-in customer's name typed as the ID, then another box: kept, and told what to do.
    prompter().expectMessage(Information("Invalid Customer Code"), Prompt::Answer::OK);
    // Leaving the box by clicking another one brings this second message after the first, where
    // Enter above brought only one. The typed name stays in the code box and is not moved to the
    // name box.
    prompter().expectMessage(Plain("Invalid Customer\n\nA cash memo is made out to a customer card. For a walk-in"
                                   " customer, pick the card kept for walk-in sales with the lookup (or add one under"
                                   " Customers) and type the buyer's name in Name."),
                             Prompt::Answer::OK);
    form->form().activateWindow();  // the lookup took the activation
    QApplication::processEvents();
    AnswerNextLookup("");
    form->type("txtCustomerCode", "Mr Walker");
    form->click("txtCustomerName");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtCustomerCode"), "Mr Walker");
    EXPECT_EQ(form->text("txtCustomerName"), "");
}

TEST_P(CashMemoFormTest, ItemLinesTakeTheirUnitPriceAndLocation) {
    auto form = open();
    chooseCustomer(*form, "C001");
    // Without a quantity or price the line shows what the item alone fills in: the default unit, a
    // quantity of 1, the program's location and a price of zero.
    typeLine(*form, 1, "IT1", "");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::ItemName), "Bolt");
    EXPECT_EQ(grid(*form).cellData(1, CashMemoGrid::ItemName), "Steel bolt");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::Unit), "Each");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::Qty), "1.00");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCUnitPrice), "0.000");  // no price list row
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::LocationName), "Location1");

    // The unit text names a unit, or a unit and its period type.
    form->typeCell("Flex", 1, CashMemoGrid::Unit, "Box-Monthly");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::UnitCode), "2");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::UnitQty), "12");

    // A free unit gives nothing to pay and takes no price, discount or amount, unless sold by amount.
    form->typeCell("Flex", 1, CashMemoGrid::Unit, "Sample");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FreeOfCharge), "1");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCUnitPrice), "0.000");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCAmount), "0.00");
    for (int col :
         {CashMemoGrid::FCUnitPrice, CashMemoGrid::DiscPercent, CashMemoGrid::FCUnitDiscount, CashMemoGrid::FCAmount}) {
        // The 7 is typed into each price, discount and amount column in turn, and each one must
        // still read 0. Reading the value and not the text keeps the check independent of how many
        // decimals the column shows.
        form->typeCell("Flex", 1, col, "7");
        EXPECT_EQ(grid(*form).value(1, col), 0) << col;
    }

    // The same item twice is refused; the line is emptied.
    prompter().expectMessage(Plain("Item Replication is not Allowed", Prompt::Icon::Warning), Prompt::Answer::OK);
    form->typeCell("Flex", 2, CashMemoGrid::ItemCode, "IT1");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 2, CashMemoGrid::ItemCode), "");

    // A service's location stays grey and shut; its amount gives the price.
    typeLine(*form, 2, "SV1", "3");
    EXPECT_EQ(grid(*form).cellFormat(2, CashMemoGrid::LocationName).foreColour, GridModel::GreyText);
    // The cell is closed for a service, so the typed name is dropped and the default location
    // remains.
    form->typeCell("Flex", 2, CashMemoGrid::LocationName, "Yard");
    EXPECT_EQ(cell(*form, 2, CashMemoGrid::LocationName), "Location1");
    form->typeCell("Flex", 2, CashMemoGrid::FCAmount, "45");
    EXPECT_DOUBLE_EQ(grid(*form).value(2, CashMemoGrid::FCUnitPrice), 15);
    EXPECT_EQ(cell(*form, 2, CashMemoGrid::FCAmount), "45.00");

    // An amount on a line of no quantity is reported and changes no price.
    form->typeCell("Flex", 2, CashMemoGrid::Qty, "0");
    prompter().expectMessage(Information("Division by zero"), Prompt::Answer::OK);
    form->typeCell("Flex", 2, CashMemoGrid::FCAmount, "30");
    prompter().verifyAllAnswered();
    EXPECT_DOUBLE_EQ(grid(*form).value(2, CashMemoGrid::FCUnitPrice), 15);

    // Lines are typed from the top.
    form->typeCell("Flex", 4, CashMemoGrid::ItemCode, "IT1");
    EXPECT_EQ(cell(*form, 4, CashMemoGrid::ItemCode), "");
    EXPECT_EQ(grid(*form).currentRow(), 3);
}

TEST_P(CashMemoFormTest, TheItemCellsButtonPicksAnItemWithItsTaxableMark) {
    auto form = open();
    chooseCustomer(*form, "C001");
    // The lookup opens inside the button's click, so its answer must be waiting. An item picked
    // this way must fill the line just as a typed code does, the taxable mark included.
    AnswerNextLookup("IT1");
    form->clickCellButton("Flex", 1, CashMemoGrid::ItemCode);  // the item cell shows its lookup button while edited
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::ItemCode), "IT1");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::ItemName), "Bolt");
    EXPECT_TRUE(grid(*form).isTicked(1, CashMemoGrid::Taxable));
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::Unit), "Each");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::LocationName), "Location1");
}

// An item typed by its code is taxable as its card says, under its column's heading, and the memo
// stores and posts the tax it shows; the user may still untick a line.
TEST_P(CashMemoFormTest, ATypedItemTakesItsCardsTaxableMarkAndIsTaxed) {
    auto form = open();
    chooseCustomer(*form, "C001");
    // 7 x 12.29 = 86.03, and the service's 20 makes 106.03. Five per cent of that is 5.3015,
    // rounded to 5.30, and the total is 111.33. The odd price is there to make the tax need
    // rounding.
    typeLine(*form, 1, "IT1", "7", "12.29");
    typeLine(*form, 2, "SV1", "1", "20");
    chooseTaxCode(*form);
    // Row 0 is the heading row, so this reads the column's title and not a line.
    EXPECT_EQ(cell(*form, 0, CashMemoGrid::Taxable), "Tax");
    EXPECT_TRUE(grid(*form).isTicked(1, CashMemoGrid::Taxable));
    EXPECT_TRUE(grid(*form).isTicked(2, CashMemoGrid::Taxable));
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "106.03");
    EXPECT_EQ(form->text("txtTaxAmount"), "5.30");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "111.33");
    form->trigger("Process");
    // An assertion that ends the test, because the queries below would only report confusing
    // figures for a memo that was never posted.
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    // The number is read only now, since processing replaces the temporary number that a saved
    // memo carries. The quotes make it ready to paste into the SQL texts.
    const std::string memo = "'" + form->text("txtCMNo") + "'";
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_TaxAmount FROM Cash_Memo_Master WHERE Cash_Memo_No = " + memo), 5.30);
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_Total_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = " + memo),
                     111.33);
    // The tax credited in the ledger must equal the tax stored with the memo. COALESCE turns a
    // missing posting into 0, so that case fails as a plain wrong amount.
    EXPECT_DOUBLE_EQ(number("SELECT COALESCE(SUM(GL_Credit_Amount), 0) FROM General_Ledger WHERE Account_No ="
                            " 'DCHOLI21005' AND Document_No = " + memo),
                     5.30);

    // The exemption is set before the second window enters the item. The service's 20 is then left
    // out of the tax, and only the bolt's 10 counts: 5 % of 10 is 0.50, where taxing both lines
    // would give 1.50.
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted' WHERE Item_Code = 'DCSV1'");
    auto exempt = open();
    chooseCustomer(*exempt, "C001");
    typeLine(*exempt, 1, "SV1", "1", "20");
    typeLine(*exempt, 2, "IT1", "1", "10");
    chooseTaxCode(*exempt);
    EXPECT_FALSE(grid(*exempt).isTicked(1, CashMemoGrid::Taxable));
    EXPECT_EQ(exempt->text("txtTaxAmount"), "0.50");
    // The mark is the card's: a click on it changes nothing.
    exempt->clickCell("Flex", 2, CashMemoGrid::Taxable);
    EXPECT_TRUE(grid(*exempt).isTicked(2, CashMemoGrid::Taxable));
    EXPECT_EQ(exempt->text("txtTaxAmount"), "0.50");
}

TEST_P(CashMemoFormTest, QuantitiesWarnOfStockAndKeepTheirValue) {
    db().execute("UPDATE Item_Master SET Reorder_Level = 0");
    auto form = open();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "");
    // The box is chosen while the quantity is still 1, which needs 12 pieces and brings no
    // warning. From here each quantity typed counts twelvefold against the stock.
    form->typeCell("Flex", 1, CashMemoGrid::Unit, "Box-Monthly");
    prompter().expectMessage(
        Plain("You have only 100 quantities!\rStock in hand will drop below Re-order quantity", Prompt::Icon::Critical),
        Prompt::Answer::OK);
    // 10 boxes are 120 pieces against 100 in stock, which falls below even a re-order level of 0.
    // The message only warns: after OK the quantity stays as typed.
    form->typeCell("Flex", 1, CashMemoGrid::Qty, "10");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::Qty), "10.00");

    // With 95 of the 100 pieces on order, 5 remain, which adds the third line to the message. 9
    // boxes are 108 pieces, so the re-order line appears as well, and both come in one message,
    // not two.
    db().execute("UPDATE Item_Master SET Reorder_Level = 50, Sales_Order_Qty = 95");
    prompter().expectMessage(Plain("You have only 100 quantities!\rStock in hand will drop below Re-order quantity\r"
                                   "Stock in hand is already committed only 5 remaining",
                                   Prompt::Icon::Critical),
                             Prompt::Answer::OK);
    form->typeCell("Flex", 1, CashMemoGrid::Qty, "9");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::Qty), "9.00");
    // Puts the committed quantity back to 0 before the checks that follow the test, because no
    // sales order stands behind the 95.
    db().execute("UPDATE Item_Master SET Sales_Order_Qty = 0");
}

TEST_P(CashMemoFormTest, EachLineKeepsToTheMinimumPriceOfItsOwnUnit) {
    // Only the single bolt gets a minimum; its box and sample and the service stay at 0.
    db().execute("UPDATE Item_Detail SET Min_Negotiation_Price = 8 WHERE Item_Code = 'DCIT1' AND Unit_Code = 1");
    auto form = open();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "2", "9");
    typeLine(*form, 2, "SV1", "1", "4");  // the service has no minimum
    form->typeCell("Flex", 2, CashMemoGrid::FCUnitPrice, "3");
    EXPECT_EQ(cell(*form, 2, CashMemoGrid::FCUnitPrice), "3.000");
    prompter().expectMessage(Plain("  Minimum negotiable price is 8.000"), Prompt::Answer::OK);
    // Going back to the first line must bring its own minimum back into force. 7 is below 8, so
    // the price is set to 0 and not returned to the earlier 9, and the amount follows it.
    form->typeCell("Flex", 1, CashMemoGrid::FCUnitPrice, "7");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCUnitPrice), "0.000");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCAmount), "0.00");
}

TEST_P(CashMemoFormTest, DeleteRemovesTheHighlightedLineAndKeepsTheRows) {
    auto form = open();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "3", "10");
    typeLine(*form, 2, "SV1", "1", "5");
    // The discount is given so that the second half of the test can show it is cleared once the
    // last line is gone.
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    // Kept to show that deleting a line does not shorten the grid: the lines below move up and the
    // number of rows stays the same.
    const int rowsBefore = grid(*form).rows();
    Toolkit::GridView& view = flex(*form);
    view.setFocus();
    view.grid().setCurrentCell(1, CashMemoGrid::ItemName);  // highlighted; the last edit was on row 2
    prompter().expectMessage(kDeleteQuestion, Prompt::Answer::Yes);
    pressDelete(view);
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::ItemCode), "SV1");
    EXPECT_EQ(grid(*form).rows(), rowsBefore);
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "5.00");

    view.grid().setCurrentCell(1, CashMemoGrid::ItemName);
    prompter().expectMessage(kDeleteQuestion, Prompt::Answer::Yes);
    pressDelete(view);
    // With no line left, the discount and total must read zero. Text::Val compares them as
    // numbers, so the way a zero is written does not matter.
    EXPECT_DOUBLE_EQ(Text::Val(form->text("txtFcDiscPercent")), 0);
    EXPECT_DOUBLE_EQ(Text::Val(form->text("txtFCDiscAmt")), 0);
    EXPECT_DOUBLE_EQ(Text::Val(label(*form, "lblFCNetTotal")), 0);
}

// A discount above the sub total would be a sale below nothing: refused as it is typed, the
// discount given before standing.
TEST_P(CashMemoFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    auto form = open();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "3", "10");
    // 3 off a sub total of 30 is 10 %, the discount that has to survive the refusal.
    form->type("txtFCDiscAmt", "3");
    form->pressEnter("txtFCDiscAmt");
    // The wording comes from the accounts library, so the form and this test share one text.
    prompter().expectMessage(Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
    form->type("txtFCDiscAmt", "40");
    form->pressEnter("txtFCDiscAmt");
    // 40 is more than the 30 of the sub total, so the earlier discount returns, now written with
    // two decimals. The total is 30 - 3 = 27.00: no tax code was chosen, so nothing is taxed
    // although the line is taxable.
    EXPECT_EQ(form->text("txtFCDiscAmt"), "3.00");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "10.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "27.00");
}

TEST_P(CashMemoFormTest, TheFooterWorksOutDiscountTaxAndTotal) {
    auto form = open();
    chooseCustomer(*form, "C001");
    // An empty grid takes no discount, whatever is typed.
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "0.00");
    // Clears the percentage so that the figures below start without a discount.
    form->type("txtFcDiscPercent", "");

    typeLine(*form, 1, "IT1", "3", "10");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::FCAmount), "30.00");
    // The memo is in the home currency, so the home columns must equal the foreign ones. The unit
    // price shows three decimals and the amounts two.
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::HomeAmount), "30.00");
    EXPECT_EQ(cell(*form, 1, CashMemoGrid::HomeUnitPrice), "10.000");
    chooseTaxCode(*form);
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "30.00");
    EXPECT_EQ(label(*form, "lblSubTotal"), "30.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "1.50");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "31.50");
    EXPECT_EQ(label(*form, "lblNetTotal"), "31.50");

    // 10 % of 30 is 3, and the tax is taken after the discount: 5 % of 27 is 1.35, giving 28.35.
    // The typed box keeps its text as 10, while the percentage worked out for the home currency is
    // written as 10.00.
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "10");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "3.00");
    EXPECT_EQ(form->text("txtDiscAmt"), "3.00");
    EXPECT_EQ(form->text("txtDiscPercent"), "10.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "1.35");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "28.35");
    EXPECT_EQ(label(*form, "lblNetTotal"), "28.35");

    // The same discount from the other side: an amount of 3 on 30 must give back 10.00 % and the
    // same total. The box that was typed in keeps its text, and the other is worked out and
    // formatted.
    form->type("txtFcDiscPercent", "");
    form->type("txtFCDiscAmt", "3");
    form->pressEnter("txtFCDiscAmt");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "10.00");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "3");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "28.35");

    // A rate of more digits than the amounts is applied as shown.
    chooseTaxCode(*form, "T12");
    EXPECT_EQ(form->text("txtTaxRate"), "12.13");
    EXPECT_EQ(form->text("txtTaxAmount"), "3.28");  // 12.13 % of 27
}

TEST_P(CashMemoFormTest, AMemoIsSavedProcessedAndPostedForEachPaymentType) {
    auto form = open();
    fillMemo(*form);
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    form->trigger("Save");
    // A saved memo carries a temporary identity beginning with TMP. It takes a real number from
    // the branch's sequence only when it is processed, and the Save button turns into Update
    // meanwhile.
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_FALSE(memo(*form).isChanged());

    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "7");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_TRUE(form->enabled("Print"));
    EXPECT_FALSE(form->find<QLineEdit>("txtCustomerCode").isEnabled());
    // Adds up the whole ledger with no filter on the document. That works only because this memo
    // is the first thing posted in the test, so the checks using it must stay ahead of the cheque
    // and card memos.
    const auto posted = [this](const std::string& account, const char* side) {
        return number(std::string("SELECT SUM(GL_") + side + "_Amount) FROM General_Ledger WHERE Account_No = '" +
                      account + "'");
    };
    // The entry balances: cash 28.35 and discount 3 make 31.35 in debit, sales 30 and tax 1.35
    // make 31.35 in credit. Sales are posted before the discount, which has an account of its own.
    EXPECT_DOUBLE_EQ(posted("DCHOAS11101", "Debit"), 28.35);
    EXPECT_DOUBLE_EQ(posted("DCHOIN41102", "Debit"), 3);
    EXPECT_DOUBLE_EQ(posted("DCHOIN41001", "Credit"), 30);
    EXPECT_DOUBLE_EQ(posted("DCHOLI21005", "Credit"), 1.35);
    // The 3 bolts sold leave the 100 set up at the location.
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DCIT1'"), 97);
    EXPECT_GT(rows("Stock_Movement WHERE Item_Code = 'DCIT1'"), 0);

    struct Case {
        const char* type;
        std::function<void(Testing::FormDriver&)> details;
    };
    const Case others[] = {{"Cheque",
                            [](Testing::FormDriver& f) {
                                f.type("txtBank", "Gulf Bank");
                                f.type("txtChequeNo", "000451");
                            }},
                           {"Credit Card", [](Testing::FormDriver& f) {
                                f.type("txtCreditCardNo", "4111111111111111");
                            }}};
    db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (1, 'Visa')");
    for (const Case& c : others) {
        SCOPED_TRACE(c.type);
        // Counted anew in each pass, because the memo of the pass before has already added rows.
        // Only the growth is checked.
        const int receivables = rows("Accounts_Receivable_Ledger");
        const int cheques = rows("PDC_Master");
        auto other = open();
        fillMemo(*other);
        other->choose("cboPayType", c.type);
        c.details(*other);
        // Process is triggered without a Save before it, so it has to store the memo itself.
        other->trigger("Process");
        ASSERT_EQ(label(*other, "lblStatus"), "Processed");
        EXPECT_GT(rows("Accounts_Receivable_Ledger"), receivables);
        // Both the cheque and the card payment add one row here, not only the cheque.
        EXPECT_EQ(rows("PDC_Master"), cheques + 1);
    }
}

TEST_P(CashMemoFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> fill;
        Prompt::Message message;
        // The line and column where the form must leave the user, set when the fault lies in the
        // grid. Empty when it lies elsewhere, and then the position is not checked.
        std::optional<std::pair<int, int>> cell;
    };
    const Case cases[] = {
        {"no customer", [](Testing::FormDriver&) {}, Plain("Invalid Customer Details"), {}},
        {"no line", [](Testing::FormDriver& f) { chooseCustomer(f, "C001"); }, Plain("Invalid Item Details"),
         std::pair{1, CashMemoGrid::ItemCode}},
        {"a source kind without its number",
         [](Testing::FormDriver& f) {
             // Most cases start from a complete memo and spoil one thing, so that the check under
             // test is the one that answers.
             fillMemo(f);
             f.choose("cboSelection", "Sales Order");
         },
         Plain("Invalid Sales Order No."),
         {}},
        {"a cheque without number",
         [](Testing::FormDriver& f) {
             fillMemo(f);
             f.choose("cboPayType", "Cheque");
             // The bank is filled in so that the number is the only detail lacking.
             f.type("txtBank", "Gulf Bank");
         },
         Plain("Invalid Cheque Details"),
         {}},
        {"a line of 0",
         [](Testing::FormDriver& f) {
             fillMemo(f);
             f.typeCell("Flex", 1, CashMemoGrid::Qty, "0");
         },
         Plain("Invalid Quantity"), std::pair{1, CashMemoGrid::Qty}},
        {"a till's return only at the till",
         [](Testing::FormDriver& f) {
             fillMemo(f);
             f.typeCell("Flex", 1, CashMemoGrid::Qty, "-1");
         },
         Plain("Invalid Quantity"), std::pair{1, CashMemoGrid::Qty}},
        {"a chargeable line of price 0",
         [](Testing::FormDriver& f) {
             fillMemo(f);
             f.typeCell("Flex", 1, CashMemoGrid::FCUnitPrice, "0");
         },
         Plain("Invalid Price"), std::pair{1, CashMemoGrid::FCUnitPrice}},
        {"a taxable line without tax code",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             // The item's card makes the line taxable, and the memo is complete except for the tax
             // code, which fillMemo would have added.
             typeLine(f, 1, "IT1", "3", "10");
         },
         Plain("Invalid tax code", Prompt::Icon::Information),
         {}},
        {"a name of blanks, refused by the library",
         [](Testing::FormDriver& f) {
             fillMemo(f);
             f.type("txtCustomerName", "   ");
         },
         Information("Invalid Customer Details"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so nothing typed in one case can carry over to the next.
        auto form = open();
        c.fill(*form);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        // The count covers the cases before this one as well: if any of them had stored a memo,
        // this would no longer be 0.
        EXPECT_EQ(rows("Cash_Memo_Master"), 0);
        EXPECT_EQ(label(*form, "lblStatus"), "");
        if (c.cell) {
            // The pair is in its own parentheses because the macro would otherwise take the comma
            // inside the braces as the end of its first argument.
            EXPECT_EQ((std::pair{grid(*form).currentRow(), grid(*form).currentColumn()}), *c.cell);
        }
    }

    // A till's memo takes a return; a free line needs no price.
    auto till = open();
    fillMemo(*till);
    // With this prefix the quantity of -1, refused in the cases above, passes the same check.
    till->find<QLineEdit>("txtDocumentPrefix").setText("POS");  // hidden: a till's memo is pulled, never typed
    till->typeCell("Flex", 1, CashMemoGrid::Qty, "-1");
    typeLine(*till, 2, "SV1", "");
    till->typeCell("Flex", 2, CashMemoGrid::Unit, "Sample");
    // Validation is called by itself, so the rules are tested without storing anything. No message
    // is queued because none may appear, neither for the returned bolt nor for the sample's price
    // of 0.
    EXPECT_TRUE(memo(*till).Validation());
}

TEST_P(CashMemoFormTest, AFailedProcessingLeavesTheMemoSavedAndPostsNothing) {
    // The account is removed while the memo is otherwise complete, so the failure comes in
    // processing, after the checks and the save have passed.
    db().execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = NULL");
    auto form = open();
    fillMemo(*form);
    prompter().expectMessage(Information("Invalid Default Cash Memo Account"), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_TRUE(form->enabled("Process"));
    // The memo stays stored as not processed and keeps its temporary identity, and Process remains
    // enabled, so the user can try again once the account is set up. The empty ledger shows that
    // no part of the posting was left behind.
    EXPECT_EQ(rows("Cash_Memo_Master WHERE Process_Flag = 0"), 1);
    EXPECT_EQ(rows("General_Ledger"), 0);
}

TEST_P(CashMemoFormTest, TypedNumbersAreCheckedInThisBranchAndARefusedOneLeavesItSaved) {
    // With this flag set, processing asks the user for the number and does not take the next one
    // from the sequence.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '307'");
    // One memo holds 77 in this company and branch, the other holds 500 in another company. The
    // first must block its number here and the second must not.
    db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Process_Flag, Cancel_Flag) VALUES ('DCHOCHM77', 77, 'DC', 'HO', 'CHM', 1, 0),"
                 " ('XYB2CHM500', 500, 'XY', 'B2', 'CHM', 1, 0)");
    auto form = open();
    fillMemo(*form);
    const Prompt::Input question{"Please Enter Cash Memo No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric Cash Memo No ";
    struct Case {
        Prompt::InputAnswer answer;
        std::string message;
    };
    // Zero, letters and an empty answer are refused as not numeric, and 77 because it is taken.
    // The question and the message are queued together, since one Process brings up both.
    for (const Case& c : {Case{{"0", false}, invalid}, Case{{"abc", false}, invalid}, Case{{"", true}, invalid},
                          Case{{"77", false}, "CashMemo No Already Exists "}}) {
        SCOPED_TRACE(c.answer.text);
        prompter().expectInput(question, c.answer);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        // Stays at 1 through all four passes: each attempt saves the same memo again and adds no
        // new one. The company filter and the flag leave out the two memos inserted above, which
        // are already processed.
        EXPECT_EQ(rows("Cash_Memo_Master WHERE Company_Prefix = 'DC' AND Process_Flag = 0"), 1);
        EXPECT_EQ(rows("General_Ledger"), 0);
    }
    // Another company's memo of the same identity takes nothing from this one.
    prompter().expectInput(question, {"500", false});
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "500");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
}

TEST_P(CashMemoFormTest, AStoredMemoShowsItsStateAndOnlyItsOwnLines) {
    auto form = open();
    fillMemo(*form);
    // The second line makes this memo longer than the next one, which is what the check for
    // left-over lines needs.
    typeLine(*form, 2, "SV1", "1", "4");
    form->trigger("Save");
    const std::string longOne = form->text("txtCMNo");
    form->trigger("New");
    form->find<QLineEdit>("txtCustomerCode").setFocus();
    fillMemo(*form);
    form->trigger("Save");
    const std::string shortOne = form->text("txtCMNo");

    auto shown = open();
    // Opened by name through the DocumentDisplay interface, as a window that knows nothing of the
    // memo's class would do. The later calls go to DisplayCashMemo directly.
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayCashMemo", longOne);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(label(*shown, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(shown->action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(cell(*shown, 2, CashMemoGrid::ItemCode), "SV1");
    memo(*shown).DisplayCashMemo(shortOne);
    EXPECT_EQ(cell(*shown, 1, CashMemoGrid::ItemCode), "IT1");
    EXPECT_EQ(cell(*shown, 2, CashMemoGrid::ItemCode), "");
    EXPECT_EQ(label(*shown, "lblFCNetTotal"), "31.50");
    // Filling the window from the database must not count as the user's change.
    EXPECT_FALSE(memo(*shown).isChanged());

    // An unknown number is told and changes nothing.
    prompter().expectMessage(Information("Invlaid Cash Memo No"), Prompt::Answer::OK);
    memo(*shown).DisplayCashMemo("DCHOCHM999");
    prompter().verifyAllAnswered();
    // The window must still hold the memo shown before, number and lines alike, so the number is
    // checked before anything is cleared.
    EXPECT_EQ(shown->text("txtCMNo"), shortOne);
    EXPECT_EQ(cell(*shown, 1, CashMemoGrid::ItemCode), "IT1");

    shown->trigger("Process");
    // Read again after processing, because the memo no longer goes by its temporary number, and
    // shortOne would not name it any more.
    const std::string processed = shown->text("txtCMNo");
    askSaveQuestion(true);
    auto drilled = open();
    dynamic_cast<Toolkit::DocumentDisplay&>(drilled->form()).Display("DisplayCashMemo", processed);
    EXPECT_EQ(label(*drilled, "lblStatus"), "Processed");
    EXPECT_FALSE(drilled->enabled("Save"));
    EXPECT_FALSE(drilled->enabled("Process"));
    EXPECT_TRUE(drilled->enabled("Print"));
    // Save and Process are off for a processed memo, and its grid must be shut as well, or the
    // screen could differ from what was posted.
    drilled->typeCell("Flex", 1, CashMemoGrid::Qty, "2");  // refused: nothing changes
    EXPECT_EQ(cell(*drilled, 1, CashMemoGrid::Qty), "3.00");
    drilled->form().close();
    EXPECT_FALSE(drilled->isOpen());

    // The second pass has both flags set. Cancelled must win over Processed, so the status and the
    // buttons are the same in both passes.
    for (const char* flags : {"Cancel_Flag = 1", "Cancel_Flag = 1, Process_Flag = 1"}) {
        SCOPED_TRACE(flags);
        // The flags are SQL text and are joined in, while the memo number is a bound parameter.
        db().execute(std::string("UPDATE Cash_Memo_Master SET ") + flags + " WHERE Cash_Memo_No = ?", {longOne});
        auto cancelled = open();
        memo(*cancelled).DisplayCashMemo(longOne);
        EXPECT_EQ(label(*cancelled, "lblStatus"), "Cancelled");
        EXPECT_FALSE(cancelled->enabled("Print"));
        EXPECT_FALSE(cancelled->enabled("Save"));
        cancelled->form().close();
        EXPECT_FALSE(cancelled->isOpen());
    }
    // This memo was only saved and never posted. The processed flag set by hand above is taken off
    // again so that the checks after the test do not look for ledger entries that were never made.
    db().execute("UPDATE Cash_Memo_Master SET Process_Flag = 0 WHERE Cash_Memo_No = ?", {longOne});
}

// Two copies of the program on one saved memo: the later update would replace the other's lines
// without a word, so it is refused with the cards' text and keeps what its user typed; shown again,
// the memo updates over the other's change.
TEST_P(CashMemoFormTest, AnUpdateOverAnotherCopysSaveIsRefusedUntilTheMemoIsShownAgain) {
    auto first = open();
    fillMemo(*first);
    first->trigger("Save");
    const std::string memoNo = first->text("txtCMNo");

    auto second = open();
    // The second window reads the memo after the first one's save, so it holds the current state
    // and may update it. The first window falls behind as soon as the second saves.
    memo(*second).DisplayCashMemo(memoNo);
    typeLine(*second, 2, "SV1", "1", "4");
    second->trigger("Save");
    EXPECT_EQ(label(*second, "lblStatus"), "Updated");

    // This window still holds the memo as it was before the second one's update, so its save is
    // refused whole. The stored quantity stays 3, both lines remain, and the typed 5 stays on the
    // screen as an unsaved change.
    first->typeCell("Flex", 1, CashMemoGrid::Qty, "5");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*first, "lblStatus"), "Saved");
    EXPECT_EQ(cell(*first, 1, CashMemoGrid::Qty), "5.00");
    EXPECT_TRUE(memo(*first).isChanged());
    EXPECT_EQ(rows("Cash_Memo_Detail"), 2);
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_Qty FROM Cash_Memo_Detail WHERE Item_Code = 'DCIT1'"), 3);

    // The second copy goes on updating over its own save; the first, shown again, over both.
    second->typeCell("Flex", 2, CashMemoGrid::Qty, "2");
    second->trigger("Save");
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_Qty FROM Cash_Memo_Detail WHERE Item_Code = 'DCSV1'"), 2);
    // Showing the memo again replaces the typed 5 with the stored 3, so it has to be typed once
    // more. The window now also holds the service line with quantity 2, and its update must keep
    // that line.
    memo(*first).DisplayCashMemo(memoNo);
    first->typeCell("Flex", 1, CashMemoGrid::Qty, "5");
    first->trigger("Save");
    EXPECT_EQ(label(*first, "lblStatus"), "Updated");
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_Qty FROM Cash_Memo_Detail WHERE Item_Code = 'DCIT1'"), 5);
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Memo_Qty FROM Cash_Memo_Detail WHERE Item_Code = 'DCSV1'"), 2);
}

TEST_P(CashMemoFormTest, PrintingRefusesWhatCannotPrintAndRendersBothTemplates) {
    auto form = open();
    Reporting::ReportJob printed;
    int runs = 0;
    // Takes the place of the real report run and keeps the job for inspection. It returns true, as
    // a run that succeeded. It refers to the local variables above, so it may be called only while
    // they exist.
    memo(*form).RunReport = [&](Reporting::ReportJob job) {
        printed = std::move(job);
        ++runs;
        return true;
    };
    // Nothing is saved yet, so there is no memo to print and the report is never reached.
    prompter().expectMessage(Information("Invalid Cash Memo No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier memo's lines hold the first stored line numbers: this memo's still print from 1.
    db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No) VALUES ('DCHOCM1', 1), ('DCHOCM1', 2)");
    fillMemo(*form);
    form->choose("cboPayType", "Cheque");
    form->type("txtBank", "Gulf Bank");
    form->type("txtChequeNo", "000451");
    form->trigger("Process");

    // A waiting error record is shown first, and nothing prints.
    Toolkit::Program().Errors.Add("O'Neil Traders", "Head Office", "AMB.CashMemo", "Earlier", "Still waiting");
    prompter().expectMessage(Information("Still waiting"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();
    // The waiting record used up this attempt. Once it has been shown, the same action prints
    // further down.
    EXPECT_EQ(runs, 0);

    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('CASH-MEMO', 2, 0, 1)");
    db().execute("UPDATE Company_Master SET Company_Phone = '17 000 111', Company_Fax = '17 000 222'");
    db().execute("UPDATE Customer_Master SET Customer_Address = '12 Quay Street', Customer_Country = 'Ireland'");
    askSaveQuestion(true);
    form->action("mnuPreview").trigger();
    ASSERT_EQ(runs, 1);
    // Phone and fax are joined into one formula, found here by its position, so the order of the
    // formulas matters.
    EXPECT_NE(printed.formulas[3].find("Phone : 17 000 111- Fax : 17 000 222"), std::string::npos) << printed.formulas[3];
    EXPECT_EQ(printed.windowTitle, "Cash Memo");
    EXPECT_NE(printed.reportFile.find("CashMemo_Tax.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);
    // Holds the job by reference, so each call renders the latest one captured, and the same
    // function serves both templates.
    const auto render = [&printed] { return ProgramTesting::RenderedText(printed); };
    std::string text = render();
    // The line breaks in the expected texts tie them to whole lines. The address must stand alone
    // on its line, and the 1 must open the item line, which would fail if the stored line number
    // were printed in its place.
    for (const char* expected : {"O'Neil Traders", "Cash Memo No. 7", "O'Brien Trading", "\n12 Quay Street, Ireland\n", "\n1 | IT1 | Bolt",
                                 "Cheque 000451", "Gulf Bank", "1.50", "31.50"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The setting is read when printing, so the open window switches to the template without tax.
    // The memo itself does not change and its total is still 31.50, the tax included.
    Toolkit::Program().Globals.IncludeSalesTax = false;
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 2);
    EXPECT_NE(printed.reportFile.find("CashMemo.rpt"), std::string::npos);
    text = render();
    for (const char* expected : {"\n12 Quay Street, Ireland\n", "\n1 | IT1 | Bolt", "31.50"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // No template in either folder: an error record of the printing.
    Toolkit::Program().Globals.ReportPath = Toolkit::Program().Globals.CustomReportPath;
    prompter().expectMessageText("The report template \"" + Toolkit::Program().Globals.ReportPath + "CashMemo.rpt\" was not found.",
                                 Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
    prompter().verifyAllAnswered();
    // Still 2 from the earlier preview and print, so the missing template was noticed before the
    // report was started. The error record is gone once it has been shown.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

// Runs each test above once for each database engine. A suite written with TEST_P has no tests to
// run until it is instantiated.
AMB_DATABASE_TEST_SUITE(CashMemoFormTest);

}  // namespace
