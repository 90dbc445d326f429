// The cash purchase form on both engines, driven through its widgets: payment types and the bank's
// cheque number, typed lines and their figures, the grid's lookups, the footer, save and process
// by each payment type, the checks before saving, typed numbers, display, printing and closing.

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Main/Purchase/frmCashPurchase.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateTime.h"

namespace {

namespace CashPurchaseGrid = AMBPurchase::CashPurchaseGrid;
using ProgramTesting::Plain;
using PurchaseFormsTesting::Information;

// Builds the message with the critical icon; the form gives it when an item cell is opened before
// a vendor is chosen.
Prompt::Message Critical(const std::string& text) {
    return {text, "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Critical, Prompt::DefaultButton::First};
}

// The tests are parameterised, so they run again for each engine the suite line at the end
// supplies. Most helpers are static and take the driver as an argument: a test may hold several
// windows at once, and fillPurchase can be handed on as a plain function.
class CashPurchaseFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    // The base set-up has to run first: the rows added here give further units to item DCIT1 and
    // belong to company DC and branch HO, none of which this method creates.
    void SetUpCase() override {
        PurchaseFormTest::SetUpCase();
        // The account lookup is replaced by a stub under the same form name, so a test that
        // presses the account button queues no lookup answer for it.
        Toolkit::Forms().add("frmCOALookup", [] { return new MastersTesting::AccountPickerStub; });
        // A service bought by the amount, more units of the bolt, a 5 % tax code, a card and a bank.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type)"
                     " VALUES ('DCSV1', 'DC', 'Fitting', 1, 'Exempted', 'FIFO')");
        // "Sample" carries the free of charge flag. This "Box" holds 30 and has a period, beside
        // the bolt's usual "Box" of 12; the form tells the two apart by the name "Box-Monthly".
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag,"
                     " Period_Type) VALUES ('DCSV1', 1, 'Job', 1, 1, 0, NULL), ('DCIT1', 3, 'Sample', 1, 0, 1, NULL),"
                     " ('DCIT1', 5, 'Box', 30, 0, 0, 'Monthly')");
        // Codes are stored with their prefix and typed without it: P5 finds DCHOP5, as IT1 finds
        // DCIT1 and V001 finds DCV001.
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOP5', 'Five', 5, 'Purchase')");
        // One authority carries the whole rate, so the detail adds up to the 5 % of the tax code.
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOP5', 'DCHOVAT', 'VAT', 5)");
        db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (7, 'Visa')");
        // Bank_List is emptied first so that the bank below is its only row; a later test reads
        // Next_Check_No from the table without a condition.
        db().execute("DELETE FROM Bank_List");
        // The next cheque number starts at 5001, which is what the form shows for the bank and
        // what a processed cheque moves on to 5002. The date is passed as a parameter, so the
        // statement needs no date literal that both engines would have to read alike.
        db().execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Account_Name, Bank_Name, Next_Check_No,"
                     " Company_Prefix, Branch_Prefix, Bank_Account_No, Last_Update) VALUES ('Harbour Bank',"
                     " 'DCHOAS11102', 'Harbour Bank', 'Harbour Bank', 5001, 'DC', 'HO', '900-1', ?)",
                     {Text::DateTime::now()});
    }
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmCashPurchase"); }
    // The cast to a reference throws if the window is of another type, so a wrong form ends the
    // test at once instead of being used.
    static Purchase::frmCashPurchase& purchase(Testing::FormDriver& form) {
        return dynamic_cast<Purchase::frmCashPurchase&>(form.form());
    }
    // Enter makes the form check the vendor and fill in the name; typing the code alone does not.
    // Any message or lookup the code will raise has to be queued before this call.
    static void chooseVendor(Testing::FormDriver& form, const std::string& code = "V001") {
        form.type("txtVendorCode", code);
        form.pressEnter("txtVendorCode");
    }
    // An item typed into the row's code cell (the unit quantity's editor it opens closed), then
    // the quantity and price as given.
    static void typeLine(Testing::FormDriver& form, int row, const std::string& item, const std::string& quantity,
                         const std::string& price) {
        // The code comes first because completing the item writes a quantity of 1.00 into the row,
        // which the typed quantity then replaces.
        form.typeCell("Flex", row, CashPurchaseGrid::ItemCode, item);
        flex(form).FinishEditing(true);
        form.typeCell("Flex", row, CashPurchaseGrid::Quantity, quantity);
        form.typeCell("Flex", row, CashPurchaseGrid::FCUnitPrice, price);
    }
    static void chooseTaxCode(Testing::FormDriver& form, const char* code) { lookUp(form, "imgTaxCode", code); }
    // Vendor, reference, two bolt boxes at 50 and a fitting job at 30, the 5 % tax code.
    static void fillPurchase(Testing::FormDriver& form) {
        // The vendor has to come before the lines, since an item cell does not open without one.
        // The figures other tests count on: 2 * 50 + 1 * 30 = 130, and 5 % of the taxable 100 adds
        // 5, so the total is 135.00. The service is exempt.
        chooseVendor(form);
        form.type("txtRefno", "INV-55");
        typeLine(form, 1, "IT1", "2", "50");
        typeLine(form, 2, "SV1", "1", "30");
        chooseTaxCode(form, "P5");
    }
    static void pressDelete(Testing::FormDriver& form, int row) {
        Toolkit::GridView& view = flex(form);
        // The key acts on the grid's current row, so the cell is set before the key is sent. A
        // question about the deletion is answered while the key is handled and must be queued
        // before this call.
        view.grid().setCurrentCell(row, CashPurchaseGrid::ItemCode);
        view.setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QApplication::processEvents();
    }
    static void pickPayType(Testing::FormDriver& form, const std::string& type) { form.choose("cboPayType", type); }
    // A Qt widget counts as visible only while its parents are shown too, so this tells something
    // about the frame only for a form that is open.
    bool shown(Testing::FormDriver& form, const char* frame) { return form.find<QGroupBox>(frame).isVisible(); }
    // What the purchase paid: its cheque, else its cash credit.
    double paid(const std::string& number, bool byCheque) {
        // The parameter hides the base's function of the same name, hence the qualified call. A
        // credit card payment has its row in PDC_Master as well, so byCheque is also true for a
        // card.
        if (byCheque) return PurchaseFormTest::number("SELECT ChequeAmount FROM PDC_Master WHERE Source_No = ?", {number});
        // The cash account is read from the branch's preferences and not written here, so only the
        // credit on that account counts, summed in case it is posted in parts.
        return PurchaseFormTest::number("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND"
                                        " Account_No = (SELECT Cash_Memo_Account_No FROM Default_Account_Preferences"
                                        " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO')",
                                        {number});
    }
};

TEST_P(CashPurchaseFormTest, PaymentTypesShowTheirFramesAndABankItsNextChequeNumber) {
    auto form = open();
    EXPECT_EQ(form->text("cboPayType"), "Cash");
    EXPECT_FALSE(shown(*form, "fraCheque"));
    EXPECT_FALSE(shown(*form, "fraCreditCard"));
    EXPECT_EQ(form->find<QDateEdit>("dtpCMDate").date(), QDate::currentDate());
    EXPECT_EQ(form->text("cboCurrencyCode"), "USD");
    EXPECT_EQ(label(*form, "lblStatus"), "");

    // A switch of type has to show one frame and also hide the other, so both are checked after
    // the choice.
    pickPayType(*form, "Credit Card");
    EXPECT_TRUE(shown(*form, "fraCreditCard"));
    EXPECT_FALSE(shown(*form, "fraCheque"));
    // The list shows the card without a choice here. After a visit to "Cheque" it comes back
    // empty, as checked further down.
    EXPECT_EQ(form->text("cboCreditCard"), "Visa");

    pickPayType(*form, "Cheque");
    EXPECT_TRUE(shown(*form, "fraCheque"));
    EXPECT_FALSE(shown(*form, "fraCreditCard"));
    // The only bank is not chosen by itself, and no cheque number is offered until it is. The 5001
    // and the account number then come from the bank's row.
    EXPECT_EQ(form->text("cboBankList"), "");
    EXPECT_EQ(form->text("txtChequeNo"), "");
    form->choose("cboBankList", "Harbour Bank");
    EXPECT_EQ(form->text("txtChequeNo"), "5001");
    EXPECT_EQ(form->text("cboAccountNo"), "DCHOAS11102");

    pickPayType(*form, "Credit Card");
    EXPECT_EQ(form->text("cboCreditCard"), "");  // "Cheque" emptied it

    // A branch without bank accounts offers none.
    db().execute("DELETE FROM Bank_List");
    pickPayType(*form, "Cheque");
    // The bank was deleted while the form was open, so the list must have been read again for the
    // count to fall to 0. It is opened and closed as a user would do it.
    form->find<QComboBox>("cboBankList").showPopup();
    form->find<QComboBox>("cboBankList").hidePopup();
    EXPECT_EQ(form->find<QComboBox>("cboBankList").count(), 0);
}

TEST_P(CashPurchaseFormTest, VendorsAreCheckedAndACashVendorPaysCash) {
    // V002 is inactive and V004 pays in cash; the vendor of the base set-up serves neither case.
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code,"
                 " Vendor_InActive_Flag, Vendor_Payment_Type) VALUES ('DCV002', 'DC', 'Dormant', 'USD', 1, 'Credit'),"
                 " ('DCV004', 'DC', 'Corner Shop', 'USD', 0, 'Cash')");
    auto form = open();
    // The form is put on "Cheque" first, so that the later "Cash" can only come from the vendor
    // and not from the form's starting state.
    pickPayType(*form, "Cheque");
    // The blanks around the code are part of the test: they must be dropped before the vendor is
    // looked up.
    chooseVendor(*form, " V004 ");
    EXPECT_EQ(form->text("txtVendorName"), "Corner Shop");
    EXPECT_EQ(form->text("cboPayType"), "Cash");
    EXPECT_FALSE(shown(*form, "fraCheque"));

    // Enter on an inactive vendor: the library's word, then the lookup over emptied boxes.
    form->form().activateWindow();
    // Activation reaches the window as an event, so it is let through before the steps that depend
    // on the focus.
    QApplication::processEvents();
    prompter().expectMessage(Information("Invalid Vendor Code"), Prompt::Answer::OK);
    // The lookup opens while Enter is being handled, so its answer is set beforehand. The empty
    // answer picks no vendor, which is why code and name are both empty afterwards.
    MastersTesting::AnswerNextLookup("");
    chooseVendor(*form, "V002");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtVendorCode"), "");
    EXPECT_EQ(form->text("txtVendorName"), "");

    // Leaving the box on an unknown one adds "Invalid Vendor".
    form->type("txtVendorCode", "NONE");
    prompter().expectMessage(Information("Invalid Vendor Code"), Prompt::Answer::OK);
    prompter().expectMessage(Plain("Invalid Vendor"), Prompt::Answer::OK);
    MastersTesting::AnswerNextLookup("");
    // Both messages and the lookup's answer are queued by now, because they are used up while the
    // focus leaves the box. The messages come in the order given: the library's first, then the
    // form's.
    form->leave(Testing::FormDriver::Leave::Tab);
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtVendorCode"), "");
    EXPECT_EQ(form->text("txtVendorName"), "");
}

// One form is carried through the whole test and the steps build on each other's figures: row 1
// stays at 22.50 while row 2 is worked out, and the last step deletes row 1. A new step belongs
// where it does not disturb these.
TEST_P(CashPurchaseFormTest, LinesAreCompletedAndWorkedOut) {
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    // Without a vendor the cell refuses to open: the message comes as Enter is pressed and no
    // editor is left behind.
    prompter().expectMessage(Critical("Invalid Vendor ID"), Prompt::Answer::OK);
    form->clickCell("Flex", 1, CashPurchaseGrid::ItemCode);
    form->typeKeys("\n");  // Enter opens the cell's editor
    prompter().verifyAllAnswered();
    EXPECT_FALSE(flex(*form).IsEditing());

    chooseVendor(*form);
    // The discount is set only after the vendor was chosen. The 4.00 in the footer further down
    // thus shows that it is read when an item is completed, not when the vendor is entered.
    db().execute("UPDATE Vendor_Master SET Vendor_Discount = 4 WHERE Vendor_Code = 'DCV001'");
    form->typeCell("Flex", 1, CashPurchaseGrid::ItemCode, "IT1");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::ItemName), "Bolt");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::VendorItemCode), "HB-1");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::Unit), "Box");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::UnitQty), "12");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::LocationName), "Location1");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::LocationCode), "1");
    // Only the company and branch prefix of the account is checked here, not which account the
    // item brings.
    EXPECT_EQ(g.text(1, CashPurchaseGrid::AccountNo).substr(0, 4), "DCHO");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::Quantity), "1.00");
    // A typed code leaves the cursor in the unit quantity with its editor open; an item picked
    // from the lookup goes to the quantity instead. The editor has to be closed before the next
    // cell is typed.
    EXPECT_EQ(g.currentColumn(), CashPurchaseGrid::UnitQty);
    EXPECT_TRUE(flex(*form).IsEditing());
    EXPECT_EQ(form->text("txtFcDiscPercent"), "4.00");  // the vendor's discount
    flex(*form).FinishEditing(true);

    struct Step {
        int col;
        const char* text;
        std::vector<std::pair<int, const char*>> expected;
    };
    // The steps run in order on row 1, and those with nothing expected only prepare the next. With
    // quantity 3 and price 10, 5 % gives 0.50 per unit and 3 * 9.50 = 28.50. A percentage of 0
    // leaves the 0.50 standing. At price 8 a discount of 2 gives 25 %; back at price 10 that is
    // 2.50, and 3 * 7.50 = 22.50.
    const Step steps[] = {
        {CashPurchaseGrid::Quantity, "3", {}},
        {CashPurchaseGrid::FCUnitPrice, "10", {}},
        {CashPurchaseGrid::DiscountPercent,
         "5",
         {{CashPurchaseGrid::FCUnitDiscount, "0.50"},
          {CashPurchaseGrid::FCAmount, "28.50"},
          {CashPurchaseGrid::UnitPrice, "10.00"},
          {CashPurchaseGrid::UnitDiscount, "0.50"},
          {CashPurchaseGrid::Amount, "28.50"}}},
        {CashPurchaseGrid::DiscountPercent, "0", {{CashPurchaseGrid::FCUnitDiscount, "0.50"}}},
        {CashPurchaseGrid::FCUnitPrice, "8", {}},
        {CashPurchaseGrid::FCUnitDiscount, "2", {{CashPurchaseGrid::DiscountPercent, "25.00"}}},
        {CashPurchaseGrid::FCUnitPrice,
         "10",
         {{CashPurchaseGrid::FCUnitDiscount, "2.50"}, {CashPurchaseGrid::FCAmount, "22.50"}}},
    };
    for (const Step& step : steps) {
        form->typeCell("Flex", 1, step.col, step.text);
        for (const auto& [col, text] : step.expected) EXPECT_EQ(g.text(1, col), text) << step.col << " " << step.text;
    }
    // The sub total holds the lines alone: the vendor's 4 % in the footer is not taken off it.
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "22.50");

    // A stock item's amount is not typed; a service's gives its price.
    form->typeCell("Flex", 1, CashPurchaseGrid::FCAmount, "99");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::FCAmount), "22.50");
    form->typeCell("Flex", 2, CashPurchaseGrid::ItemCode, "SV1");
    flex(*form).FinishEditing(true);
    form->typeCell("Flex", 2, CashPurchaseGrid::Quantity, "4");
    // The price is worked back from the amount: 100 / 4 = 25.00. This works only for a service.
    form->typeCell("Flex", 2, CashPurchaseGrid::FCAmount, "100");
    EXPECT_EQ(g.text(2, CashPurchaseGrid::FCUnitPrice), "25.00");
    EXPECT_EQ(g.text(2, CashPurchaseGrid::FCAmount), "100.00");
    form->typeCell("Flex", 2, CashPurchaseGrid::DiscountPercent, "10");
    // With a discount on the line the typed amount counts as the one before discount. The price is
    // again 100 / 4 = 25.00, and the amount then becomes 4 * (25 - 2.50) = 90.00, not the 100 that
    // was typed.
    form->typeCell("Flex", 2, CashPurchaseGrid::FCAmount, "100");
    EXPECT_EQ(g.text(2, CashPurchaseGrid::FCUnitPrice), "25.00");
    EXPECT_EQ(g.text(2, CashPurchaseGrid::FCAmount), "90.00");

    // A service holds no stock: its location is grey and opens nothing.
    form->typeCell("Flex", 2, CashPurchaseGrid::LocationName, "x");
    EXPECT_FALSE(flex(*form).IsEditing());
    EXPECT_EQ(g.cellFormat(2, CashPurchaseGrid::LocationName).foreColour, GridModel::GreyText);

    // Units: a free one makes the line bold and locks its discounts; a period unit is found.
    form->typeCell("Flex", 1, CashPurchaseGrid::Unit, "Sample");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::FreeOfCharge), "1");
    EXPECT_TRUE(g.cellFormat(1, CashPurchaseGrid::ItemName).bold);
    for (int col :
         {CashPurchaseGrid::DiscountPercent, CashPurchaseGrid::UnitDiscount, CashPurchaseGrid::FCUnitDiscount})
        EXPECT_EQ(g.value(1, col), 0) << col;
    // The cell is locked, so the typed 5 is dropped without a message.
    form->typeCell("Flex", 1, CashPurchaseGrid::DiscountPercent, "5");
    EXPECT_EQ(g.value(1, CashPurchaseGrid::DiscountPercent), 0);
    // The name with its period finds unit 5 with 30 pieces and not the usual box of 12. That unit
    // is charged for, so the line also loses its bold type.
    form->typeCell("Flex", 1, CashPurchaseGrid::Unit, "Box-Monthly");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::UnitCode), "5");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::UnitQty), "30");
    EXPECT_FALSE(g.cellFormat(1, CashPurchaseGrid::ItemName).bold);

    // Lines are typed from the top.
    form->typeCell("Flex", 4, CashPurchaseGrid::ItemName, "Freight");
    EXPECT_EQ(g.text(4, CashPurchaseGrid::ItemName), "");
    EXPECT_EQ(g.currentRow(), 3);

    // The second button is the default, so a careless Enter keeps the line.
    prompter().expectMessage({"Do you want to Delete this Item ? ", "Ambrel", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question, Prompt::DefaultButton::Second},
                             Prompt::Answer::Yes);
    pressDelete(*form, 1);
    prompter().verifyAllAnswered();
    // The service moves up from row 2 into the gap, and the sub total falls to its 90.00 alone.
    EXPECT_EQ(g.text(1, CashPurchaseGrid::ItemName), "Fitting");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "90.00");
}

TEST_P(CashPurchaseFormTest, TheGridsLookupsFillTheLine) {
    db().execute("INSERT INTO Project_Master (Proj_No, Proj_Name, Proj_Status, Company_Prefix) VALUES"
                 " ('DCHOPRJ7', 'Quay', 'Started', 'DC')");
    auto form = open();
    chooseVendor(*form);
    const GridModel::Grid& g = grid(*form);
    Toolkit::GridView& view = flex(*form);
    // The item comes first, as the account and project are then chosen for a line that exists.
    // After the project the cursor moves to the code cell of the next row, which is checked after
    // the loop.
    for (int col : {CashPurchaseGrid::ItemCode, CashPurchaseGrid::AccountShown, CashPurchaseGrid::ProjectShown}) {
        SCOPED_TRACE(col);
        // The account button opens the stub registered in SetUpCase, so an answer queued for it
        // would be left for the project's lookup.
        if (col != CashPurchaseGrid::AccountShown)
            MastersTesting::AnswerNextLookup(col == CashPurchaseGrid::ItemCode ? "IT1" : "Quay");
        form->clickCellButton("Flex", 1, col);
        if (col == CashPurchaseGrid::ItemCode) {
            EXPECT_EQ(g.text(1, CashPurchaseGrid::ItemName), "Bolt");
            EXPECT_EQ(g.text(1, CashPurchaseGrid::VendorItemCode), "HB-1");
            EXPECT_EQ(g.text(1, CashPurchaseGrid::TaxType), "Taxable");
            EXPECT_TRUE(g.isTicked(1, CashPurchaseGrid::Taxable));
            EXPECT_EQ(g.text(1, CashPurchaseGrid::Quantity), "1.00");
            // A picked item puts the cursor in the quantity with its editor open. The editor is
            // closed before the next button is pressed.
            EXPECT_EQ(g.currentColumn(), CashPurchaseGrid::Quantity);
            EXPECT_TRUE(view.IsEditing());
            view.FinishEditing(true);
        }
    }
    EXPECT_EQ(g.text(1, CashPurchaseGrid::AccountNo), "DCHOLI21003");
    // The row keeps the full project number and shows it without its prefix: DCHOPRJ7 appears as
    // 7.
    EXPECT_EQ(g.text(1, CashPurchaseGrid::ProjectNo), "DCHOPRJ7");
    EXPECT_EQ(g.text(1, CashPurchaseGrid::ProjectShown), "7");
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), CashPurchaseGrid::ItemCode);
}

// A discount above the sub total would make the purchase one below nothing: refused as it is
// typed, the discount given before standing.
TEST_P(CashPurchaseFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    auto form = open();
    fillPurchase(*form);
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    // Amount, percentage and total are checked together, since a refusal has to bring all three
    // back to where they were.
    const auto expectFooter = [&](const char* amount, const char* percent, const char* total) {
        EXPECT_EQ(form->text("txtFCDiscAmt"), amount);
        EXPECT_EQ(form->text("txtFcDiscPercent"), percent);
        EXPECT_EQ(label(*form, "lblFCNetTotal"), total);
    };
    // 10 % of 130 is 13.00, which leaves 117. The tax is taken after the discount, on the bolts'
    // 90 only: 4.50, so the total is 121.50.
    expectFooter("13.00", "10.00", "121.50");
    // The text is taken from the library, so the test follows it if the wording changes.
    prompter().expectMessage(Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
    form->type("txtFcDiscPercent", "150");
    form->pressEnter("txtFcDiscPercent");
    prompter().verifyAllAnswered();
    expectFooter("13.00", "10.00", "121.50");

    // An amount counts where no percentage is given.
    form->type("txtFcDiscPercent", "0");
    form->pressEnter("txtFcDiscPercent");
    prompter().expectMessage(Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
    form->type("txtFCDiscAmt", "200");
    form->pressEnter("txtFCDiscAmt");
    prompter().verifyAllAnswered();
    // Clearing the percentage also cleared the amount, so the discount that stands is none and the
    // total is 130 + 5 = 135.00. The save shows that the refused 200 did not reach the table
    // either.
    expectFooter("0.00", "0.00", "135.00");
    form->trigger("Save");
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Pur_Inv_FC_Amount FROM Cash_Purchase_Master"), 135);
}

TEST_P(CashPurchaseFormTest, TheFooterGivesOneTaxWhicheverRoutineRanLast) {
    auto form = open();
    chooseVendor(*form);
    form->type("txtRefno", "INV-55");
    typeLine(*form, 1, "IT1", "10", "100");
    chooseTaxCode(*form, "P5");
    EXPECT_EQ(form->text("txtTaxRate"), "5.00");
    // 10 * 100 = 1000 less 10 % is 900; 5 % of that is 45.00, so the total is 945.00. The same
    // three figures must come out after each of the routines called below.
    const auto expectFooter = [&](const char* after) {
        EXPECT_EQ(form->text("txtFCDiscAmt"), "100.00") << after;
        EXPECT_EQ(form->text("txtTaxAmount"), "45.00") << after;
        EXPECT_EQ(label(*form, "lblFCNetTotal"), "945.00") << after;
    };
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    expectFooter("the percentage");
    // The quantity is already 10. Typing it again changes no figure but runs the calculation that
    // a line edit starts.
    form->typeCell("Flex", 1, CashPurchaseGrid::Quantity, "10");
    expectFooter("a line edit");
    form->type("txtFCDiscAmt", "70");
    // The routine is called directly, with the percentage still at 10. The percentage wins: the
    // typed 70 is put back to 100.00.
    purchase(*form).FCDiscountAmtCalc();
    expectFooter("an amount typed under a percentage");

    form->trigger("Save");
    // The stored figures are compared with the ones on the form, in the purchase's currency and in
    // the other amount column, which agree here.
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Pur_Inv_Amount FROM Cash_Purchase_Master"), 945);
    EXPECT_DOUBLE_EQ(number("SELECT Cash_Pur_Inv_FC_Amount FROM Cash_Purchase_Master"), 945);
    EXPECT_DOUBLE_EQ(number("SELECT CP_TaxAmount FROM Cash_Purchase_Master"), 45);
}

TEST_P(CashPurchaseFormTest, EachPaymentTypeIsSavedAndProcessed) {
    struct Case {
        const char* payType;
        const char* status;
        int cheques;
    };
    // The three purchases go into the same database one after the other, so stock adds up. This
    // counts how many have been processed.
    int done = 0;
    for (const Case& c : {Case{"Cash", "Processed", 0}, Case{"Cheque", "In Transit", 1}, Case{"Credit Card", "In Transit", 1}}) {
        SCOPED_TRACE(c.payType);
        auto form = open();
        fillPurchase(*form);
        pickPayType(*form, c.payType);
        // Cheque and card need their details before the save, which is refused without them; cash
        // needs nothing more.
        if (std::string(c.payType) == "Cheque") form->choose("cboBankList", "Harbour Bank");
        if (std::string(c.payType) == "Credit Card") {
            form->choose("cboCreditCard", "Visa");
            form->type("txtCreditCardNo", "4111");
        }
        EXPECT_EQ(label(*form, "lblFCNetTotal"), "135.00");  // 130 and 5 % of the taxable 100
        form->trigger("Save");
        // Saving gives a temporary number only. The final one is given by processing, which is why
        // txtCMNo is read again after it.
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");

        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), c.status);
        // Processing closes the document: neither action can be repeated and its boxes no longer
        // take input.
        EXPECT_FALSE(form->enabled("Save"));
        EXPECT_FALSE(form->enabled("Process"));
        EXPECT_FALSE(form->find<QLineEdit>("txtRefno").isEnabled());
        EXPECT_FALSE(form->find<QLineEdit>("txtTaxCode").isEnabled());
        const std::string number = form->text("txtCMNo");
        EXPECT_EQ(number.find("TMP"), std::string::npos);
        ++done;
        // Two boxes of 12 bolts are received each time, so 24, 48 and then 72 are in stock. The
        // service adds nothing.
        EXPECT_DOUBLE_EQ(PurchaseFormTest::number("SELECT SUM(Location_Qty) FROM LocationStock WHERE Item_Code = 'DCIT1'"),
                         24.0 * done);
        // Cash leaves no row here, while a cheque and a card leave one each, and the 135 is then
        // looked for in that row.
        EXPECT_EQ(rows("PDC_Master WHERE Source_No = '" + number + "'"), c.cheques);
        EXPECT_DOUBLE_EQ(paid(number, c.cheques != 0), 135);
    }
    // One of the three purchases was paid by cheque, so the bank's number moves from 5001 to 5002
    // once. The card payment uses no cheque number although it has a row in PDC_Master.
    EXPECT_DOUBLE_EQ(number("SELECT Next_Check_No FROM Bank_List"), 5002);
}

TEST_P(CashPurchaseFormTest, AFreeLineTakesNoShareOfTheDiscountAndThePaymentIsTheShownTotal) {
    struct Line {
        const char* item;
        const char* price;
        bool free;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* discountPercent;
        const char* payType;
        const char* total;
    };
    // No tax code is chosen, so totals are lines less discount. In the first two cases only the
    // service counts: 100 less 10 % is 90.00. In the last, 20.50 less 50 % is 10.25; half of one
    // line is 5.125, which is no whole number of cents, and the free line at the end must not be
    // given the difference.
    const std::vector<Case> cases = {
        {"a free sample first, by cash", {{"IT1", "50", true}, {"SV1", "100", false}}, "10", "Cash", "90.00"},
        {"a free sample first, by cheque", {{"IT1", "50", true}, {"SV1", "100", false}}, "10", "Cheque", "90.00"},
        {"a free line last", {{"SV1", "10.25", false}, {"SV1", "10.25", false}, {"IT1", "0", true}}, "50", "Cash",
         "10.25"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto form = open();
        GridModel::Grid& g = grid(*form);
        chooseVendor(*form);
        form->type("txtRefno", "INV-77");
        for (size_t i = 0; i < k.lines.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            // The price is typed while the line is still charged for; once the unit is "Sample"
            // the cell is locked and keeps this price.
            typeLine(*form, row, k.lines[i].item, "1", k.lines[i].price);
            if (!k.lines[i].free) continue;
            form->typeCell("Flex", row, CashPurchaseGrid::Unit, "Sample");
            // A free line's price is locked as its discounts are.
            form->typeCell("Flex", row, CashPurchaseGrid::FCUnitPrice, "70");
            EXPECT_FALSE(flex(*form).IsEditing());
            EXPECT_DOUBLE_EQ(g.value(row, CashPurchaseGrid::FCUnitPrice), Text::Val(k.lines[i].price));
        }
        form->type("txtFcDiscPercent", k.discountPercent);
        form->pressEnter("txtFcDiscPercent");
        EXPECT_EQ(label(*form, "lblFCNetTotal"), k.total);
        pickPayType(*form, k.payType);
        if (std::string(k.payType) == "Cheque") form->choose("cboBankList", "Harbour Bank");
        // Process is pressed without a save before it, so the form has to store the purchase
        // itself.
        form->trigger("Process");
        const std::string number = form->text("txtCMNo");
        // With a temporary number the purchase was not processed and the queries below would say
        // nothing, so the test stops here.
        ASSERT_EQ(number.find("TMP"), std::string::npos);
        // What was posted is held against the total the user saw, so a difference of a cent
        // between footer and posting fails.
        EXPECT_DOUBLE_EQ(paid(number, std::string(k.payType) == "Cheque"), Text::Val(k.total));
        // The free line keeps its own value: no share of the discount.
        EXPECT_DOUBLE_EQ(PurchaseFormTest::number("SELECT SUM(Cash_Pur_Inv_Overall_FC_Disc_Amount) FROM"
                                                  " Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? AND FOC_Flag <> 0",
                                                  {number}),
                         0);
    }
}

TEST_P(CashPurchaseFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        // Makes one thing wrong in a purchase that is otherwise complete, so the message that
        // follows belongs to that one check.
        std::function<void(Testing::FormDriver&)> spoil;
        Prompt::Message message;
        // Where the user is left after the refusal: the name of a box, a grid cell as
        // "row:column", or empty where the case does not check it.
        const char* focusedOrCell;
    };
    const Case cases[] = {
        {"no vendor", [](Testing::FormDriver& f) { f.type("txtVendorCode", ""); },
         Plain("Invalid Vendor Details"), "txtVendorCode"},
        {"no reference", [](Testing::FormDriver& f) { f.type("txtRefno", " "); },
         Information("Invalid Vendor Reference No."), "txtRefno"},
        // A hidden list: no user empties it.
        {"no currency", [](Testing::FormDriver& f) { f.find<QComboBox>("cboCurrency").setCurrentIndex(-1); },
         Plain("Invalid Currency"), ""},
        {"a card without number", [](Testing::FormDriver& f) { pickPayType(f, "Credit Card"); },
         Plain("Invalid Credit Card Details"), ""},
        {"a cheque without bank", [](Testing::FormDriver& f) { pickPayType(f, "Cheque"); },
         Plain("Invalid Cheque Details"), ""},
        {"an empty first row",
         [this](Testing::FormDriver& f) {
             f.typeCell("Flex", 1, CashPurchaseGrid::ItemCode, "\n\b");  // Enter opens the code, Backspace empties it
             // Emptying the name as well raises a message at once, before any save, so it is
             // queued inside this step. The save then refuses the row with its own message.
             prompter().expectMessage(Plain("Enter either Item Code or Item Name"), Prompt::Answer::OK);
             f.typeCell("Flex", 1, CashPurchaseGrid::ItemName, "\n\b");
         },
         Plain("Invalid Item Details"), "1:1"},
        {"quantity 0", [](Testing::FormDriver& f) { f.typeCell("Flex", 2, CashPurchaseGrid::Quantity, "0"); },
         Plain("Invalid Quantity"), "2:7"},
        {"a charged line of price 0", [](Testing::FormDriver& f) { f.typeCell("Flex", 2, CashPurchaseGrid::FCUnitPrice, "0"); },
         Plain("Invalid Price"), "2:8"},
        {"a location that is none",
         [](Testing::FormDriver& f) { f.typeCell("Flex", 1, CashPurchaseGrid::LocationName, "Attic"); },
         Plain("Invalid Location Name"), "1:16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        fillPurchase(*form);
        c.spoil(*form);
        // Ends an edit that is still open, so that the spoiled value is in the grid when the save
        // checks it.
        flex(*form).FinishEditing(true);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        // The cases share one database, so a purchase stored by one of them would also fail those
        // after it.
        EXPECT_EQ(rows("Cash_Purchase_Master"), 0);
        const std::string where = c.focusedOrCell;
        if (where.find(':') != std::string::npos) {
            EXPECT_EQ(std::to_string(grid(*form).currentRow()) + ":" + std::to_string(grid(*form).currentColumn()), where);
            // Only the wrong location has its editor opened again for correction; in the other
            // cell cases the cursor is just put on the cell.
            EXPECT_EQ(flex(*form).IsEditing(), where == "1:16");
        } else if (!where.empty()) {
            EXPECT_EQ(form->focused(), where);
        }
    }
}

TEST_P(CashPurchaseFormTest, TypedNumbersAndARefusedProcessingLeaveThePurchaseSaved) {
    // With this flag set, Process asks the user for the number instead of giving the next one
    // itself.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '411'");
    // 77 is taken in company DC and branch HO. 500 is taken too, but by company XY, so it must
    // still be free for the purchase tested here.
    db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Company_Prefix,"
                 " Branch_Prefix, Document_Prefix) VALUES ('DCHOCAP77', 77, 'DC', 'HO', 'CAP'),"
                 " ('XYHOCAP500', 500, 'XY', 'HO', 'CAP')");
    auto form = open();
    fillPurchase(*form);
    const Prompt::Input question{"Please Enter Cash Purchase No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric Cash Purchase No ";
    // Empty, not a number, zero and already taken. The same form goes through all four, so a
    // refusal must leave it fit for the next try.
    for (const auto& [answer, message] : {std::pair{Prompt::InputAnswer{"", true}, invalid},
                                          {Prompt::InputAnswer{"abc", false}, invalid},
                                          {Prompt::InputAnswer{"0", false}, invalid},
                                          {Prompt::InputAnswer{"77", false}, std::string("Cash Purchase No Already Exists ")}}) {
        SCOPED_TRACE(answer.text);
        prompter().expectInput(question, answer);
        prompter().expectMessage(Information(message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        // No save was pressed, yet the purchase has a temporary number: Process stores it before
        // asking, and a refused number leaves it stored but not processed.
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(rows("Cash_Purchase_Master WHERE process_Flag = 1"), 0);
    }

    // Without a cash purchase account the library refuses: its text, the purchase stays saved.
    db().execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = ''");
    ProgramTesting::WorkUnderBooksSetup();
    // The number 500 passes, as the other company's purchase does not count, so the refusal that
    // follows comes from the missing account.
    prompter().expectInput(question, {"500", false});
    prompter().expectMessage(Information("Invalid Default Cash Purchase Account"), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    // The purchase was already stored by the tries above, so this one stored it again and the
    // status reads "Updated" rather than "Saved".
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    // The user can set the account right and process the same purchase again.
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_EQ(rows("Cash_Purchase_Master WHERE process_Flag = 1"), 0);
}

TEST_P(CashPurchaseFormTest, AStoredPurchaseIsShownAsStored) {
    auto form = open();
    fillPurchase(*form);
    // A line without an item code: the name and the unit are free text and have to come back from
    // the database just as typed. Row 3 is the first free row after fillPurchase.
    form->typeCell("Flex", 3, CashPurchaseGrid::ItemName, "Freight");
    form->typeCell("Flex", 3, CashPurchaseGrid::Unit, "Trip");
    form->typeCell("Flex", 3, CashPurchaseGrid::Quantity, "1");
    form->typeCell("Flex", 3, CashPurchaseGrid::FCUnitPrice, "5");
    pickPayType(*form, "Cheque");
    form->choose("cboBankList", "Harbour Bank");
    form->type("txtChequePayTo", "Harbour Supplies");
    form->trigger("Save");
    EXPECT_EQ(db().scalar("SELECT Unit_Name FROM Cash_Purchase_Detail WHERE Item_Name = 'Freight'").toString(), "Trip");
    form->trigger("Process");
    // Read after processing, because the number given by the save was a temporary one.
    const std::string processed = form->text("txtCMNo");

    // A second purchase with a single line, saved but not processed. Shown after the three-line
    // one, it reveals rows that were not cleared.
    auto shortOne = open();
    chooseVendor(*shortOne);
    shortOne->type("txtRefno", "R2");
    typeLine(*shortOne, 1, "SV1", "1", "10");
    shortOne->trigger("Save");
    const std::string saved = shortOne->text("txtCMNo");

    auto shown = open();
    // The display is reached through the interface and not the form's own class; the cast throws
    // if the form does not offer it.
    auto& display = dynamic_cast<Toolkit::DocumentDisplay&>(shown->form());
    display.Display("DisplayCashPurchase", processed);
    EXPECT_EQ(label(*shown, "lblStatus"), "In Transit");
    // The panel says what happened to the document, the label how far its payment is: a processed
    // cheque purchase is still "In Transit".
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_EQ(shown->text("cboBankList"), "Harbour Bank");
    EXPECT_EQ(shown->text("cboAccountNo"), "DCHOAS11102");
    // The cheque number must come from the stored purchase: the bank's next number is 5002 by now.
    EXPECT_EQ(shown->text("txtChequeNo"), "5001");
    EXPECT_EQ(shown->text("txtChequePayTo"), "Harbour Supplies");
    EXPECT_EQ(grid(*shown).text(3, CashPurchaseGrid::ItemName), "Freight");
    EXPECT_FALSE(shown->find<QLineEdit>("txtVendorCode").isEnabled());
    EXPECT_TRUE(shown->enabled("Print"));

    // A short purchase after a long one leaves no line of it; an unknown number changes nothing.
    display.Display("DisplayCashPurchase", saved);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(shown->action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(grid(*shown).text(1, CashPurchaseGrid::ItemName), "Fitting");
    EXPECT_EQ(grid(*shown).text(2, CashPurchaseGrid::ItemName), "");
    EXPECT_EQ(grid(*shown).text(3, CashPurchaseGrid::ItemName), "");
    // The number is not found, so the purchase shown before stays on the form with its number.
    display.Display("DisplayCashPurchase", "DCHOCAP999");
    EXPECT_EQ(shown->text("txtCMNo"), saved);

    // Only a purchase never processed is cancelled: nothing of it was posted.
    db().execute("UPDATE Cash_Purchase_Master SET Cancel_Flag = 1 WHERE Cash_Pur_Inv_No = ?", {saved});
    display.Display("DisplayCashPurchase", saved);
    EXPECT_EQ(panels[2], "Cancelled");
    EXPECT_FALSE(shown->enabled("Print"));
    prompter().expectMessage(Information("Cash Purchase Cancelled"), Prompt::Answer::OK);
    // The action is disabled and triggering it would do nothing, so the routine behind it is
    // called directly to see its own refusal.
    purchase(*shown).Printing("Print");
    prompter().verifyAllAnswered();
}

TEST_P(CashPurchaseFormTest, PrintingRefusesWhatIsNotStoredAndPrintsThePurchase) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of the real report run: the job is kept for the checks below and true is
    // returned as if it had been printed. Only the last job is kept.
    purchase(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // The form is still empty and has no number, so the preview is refused before a job is made.
    prompter().expectMessage(Information("Invalid Cash Purchase No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier purchase's lines hold the first stored line numbers: this one's still print from 1.
    db().execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No) VALUES ('DCHOCAP1', 1), ('DCHOCAP1', 2)");
    db().execute("UPDATE Vendor_Master SET Vendor_Address = '3 Dock Lane', Vendor_City = 'Cobh'");
    fillPurchase(*form);
    pickPayType(*form, "Cheque");
    form->choose("cboBankList", "Harbour Bank");
    form->trigger("Save");
    // An error already waiting in the program's list is shown by the next preview. That uses it
    // up, so the second preview below goes through to the report.
    Toolkit::Program().Errors.Add("DC", "HO", "AMB.Test", "Earlier", "Waiting error");
    prompter().expectMessage(Information("Waiting error"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Cash Purchase");
    EXPECT_NE(printed.reportFile.find("CashPurchase.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);  // no set-up row: the header, slots 4 to 8, the vendor's address
    const std::string text = ProgramTesting::RenderedText(printed);
    // The leading line breaks tie a text to the start of a printed line, so "1 | IT1" cannot be
    // found inside a larger line number. The totals are those of fillPurchase.
    for (const std::string& shownText : {"Cash Purchase No. " + label(*form, "lblIdentity"), std::string("Harbour Supplies"),
                                         std::string("O'Neil Traders"), std::string("\n3 Dock Lane, Cobh\n"),
                                         std::string("Paid by Cheque"), std::string("Harbour Bank, Cheque 5001"),
                                         std::string("\n1 | IT1 | Bolt"), std::string("\n2 | SV1 | Fitting"),
                                         std::string("130.00"), std::string("5.00"), std::string("135.00")})
        EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;

    // The number is put into the box directly, naming a purchase that is not stored. The check
    // goes through the print action this time, where the ones above used the preview.
    form->find<QLineEdit>("txtCMNo").setText("DCHOCAP999");
    prompter().expectMessage(Information("Cash Purchase Not found."), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
    prompter().verifyAllAnswered();
}

TEST_P(CashPurchaseFormTest, ClosingAsksOnlyForAChangedPurchaseAndAFailedSaveKeepsItOpen) {
    const Prompt::Message question = ProgramTesting::SaveQuestion("Cash Purchase");
    // Turns the save question on for this test, so a silent close means that the form found
    // nothing changed.
    askSaveQuestion(true);
    auto untouched = open();
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto form = open();
    // Choosing the vendor is enough to make the purchase a changed one, and without a reference it
    // cannot be saved.
    chooseVendor(*form);
    prompter().expectMessage(question, Prompt::Answer::Yes);
    // The answer Yes starts a save, which fails on the missing reference. Closing has to stop
    // there, or the user's entries would be lost.
    prompter().expectMessage(Information("Invalid Vendor Reference No."), Prompt::Answer::OK);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_TRUE(form->isOpen());
    // The same form is closed again: it still counts as changed, so the question comes back, and
    // No closes it without saving.
    prompter().expectMessage(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
}

// Saved in one window, processed in another, saved again in the first: refused, with the processed
// document offered and shown.
TEST_P(CashPurchaseFormTest, APurchaseProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    // The check itself is shared by the purchase forms. This one supplies its form name, the box
    // with the number, the display command and the function that fills in a purchase.
    checkProcessedElsewhereIsOffered({"frmCashPurchase", "txtCMNo", "DisplayCashPurchase"}, fillPurchase);
}

// Gives the parameterised tests their engines. Without an instantiation the tests above would be
// compiled but not run.
AMB_DATABASE_TEST_SUITE(CashPurchaseFormTest);

}  // namespace
