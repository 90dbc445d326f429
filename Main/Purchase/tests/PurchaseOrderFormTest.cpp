// The purchase order form on both engines, driven through its widgets: typed lines and their
// figures, the discount and tax, save, lookup and process, the checks before saving, typed
// numbers, printing and closing.

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Purchase/frmLPO.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"

namespace {

namespace LPOGrid = AMBPurchase::LPOGrid;
using ProgramTesting::Plain;
using PurchaseFormsTesting::Information;

// Each test is a TEST_P, run once for each parameter the suite is instantiated with at the end of
// the file. The helpers are static and take the driver as an argument, because several tests keep
// two or three forms open on one database and must say which one they act on.
class PurchaseOrderFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    // Each call gives a new form that the caller owns, so calling it twice in one test stands for
    // two windows on the same data.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmLPO"); }
    // For what no widget offers: DisplayLPO, TotalAmount, isChanged and RunReport. The cast is to
    // a reference, so a driver holding another form throws std::bad_cast instead of giving null.
    static Purchase::frmLPO& order(Testing::FormDriver& form) { return dynamic_cast<Purchase::frmLPO&>(form.form()); }

    // Enter is what makes the form take the code and fill in the vendor. A test that wants an
    // unchecked code left in the box sets the text itself, as the "GONE" case does.
    static void chooseVendor(Testing::FormDriver& form, const std::string& code) {
        form.type("txtVendorCode", code);
        form.pressEnter("txtVendorCode");
    }
    // The item typed into the row's code cell, then the quantity and price as given.
    static void typeLine(Testing::FormDriver& form, int row, const std::string& quantity, const std::string& price = {}) {
        form.typeCell("Flex", row, LPOGrid::ItemCode, "IT1");
        // Taking an item moves the current cell on to UnitQty, as the first test checks. Editing
        // is ended there before the quantity is typed into its own cell.
        flex(form).FinishEditing();
        form.typeCell("Flex", row, LPOGrid::Quantity, quantity);
        // An empty price leaves the one the item brought, 100 for IT1. "0" is not empty and is
        // typed, which the "price 0" case needs.
        if (!price.empty()) form.typeCell("Flex", row, LPOGrid::UnitPrice, price);
    }
    static void chooseTaxCode(Testing::FormDriver& form) { lookUp(form, "imgTaxCode", "P10"); }
    // Vendor, one line of 2 at 100, the 10 % tax code and 5 % discount.
    static void fillOrder(Testing::FormDriver& form) {
        chooseVendor(form, "V001");
        typeLine(form, 1, "2");
        chooseTaxCode(form);
        // 2 x 100 is 200.00; 5 % off is 10.00 and leaves 190.00; 10 % tax on that is 19.00, so the
        // net total is 209.00. Tests further down compare with these figures, so a change here
        // must be carried into them.
        form.type("txtFCDiscPercent", "5");
        form.pressEnter("txtFCDiscPercent");
    }
    static void pressDelete(Testing::FormDriver& form, int row) {
        Toolkit::GridView& view = flex(form);
        // The key acts on the current row, so the cell is set before the press is sent. A caller
        // that expects the delete question must script its answer beforehand, because sendEvent
        // handles the key before it returns.
        view.grid().setCurrentCell(row, LPOGrid::ItemCode);
        view.setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QApplication::processEvents();
    }
};

TEST_P(PurchaseOrderFormTest, ATypedItemFillsItsLineAndTheFiguresFollow) {
    auto form = open();
    chooseVendor(*form, "V001");
    EXPECT_EQ(form->text("txtVendorName"), "Harbour Supplies");
    form->typeCell("Flex", 1, LPOGrid::ItemCode, "IT1");
    // A reference to the form's own grid, so the checks after later typing and after the delete
    // read the cells as they are then.
    const GridModel::Grid& g = grid(*form);
    EXPECT_EQ(g.text(1, LPOGrid::ItemName), "Bolt");
    EXPECT_EQ(g.text(1, LPOGrid::Unit), "Box");
    EXPECT_EQ(g.text(1, LPOGrid::UnitQty), "12");
    EXPECT_EQ(g.text(1, LPOGrid::Quantity), "1");
    EXPECT_EQ(g.text(1, LPOGrid::VendorItemCode), "HB-1");
    EXPECT_EQ(g.text(1, LPOGrid::UnitPrice), "100");
    // The line carries its account twice: the short number the user sees and the full number,
    // DCHOAS11002, which ends in it.
    EXPECT_EQ(g.text(1, LPOGrid::AccountShown), "11002");
    EXPECT_EQ(g.text(1, LPOGrid::AccountNo), "DCHOAS11002");
    EXPECT_TRUE(g.isTicked(1, LPOGrid::Taxable));
    EXPECT_EQ(g.currentColumn(), LPOGrid::UnitQty);
    flex(*form).FinishEditing();

    form->typeCell("Flex", 1, LPOGrid::Quantity, "5");
    form->typeCell("Flex", 1, LPOGrid::DiscountPercent, "10");
    // The discount amount is per unit, not per line: 10 % of the price 100 is 10.00, and 5 x (100
    // - 10) is 450.00. At quantity 6 it therefore stays 10.00 while the amount becomes 540.00. The
    // 12 of UnitQty takes no part.
    EXPECT_EQ(form->cellText("Flex", 1, LPOGrid::DiscountAmount), "10.00");
    EXPECT_EQ(form->cellText("Flex", 1, LPOGrid::Amount), "450.00");
    form->typeCell("Flex", 1, LPOGrid::Quantity, "6");
    EXPECT_EQ(form->cellText("Flex", 1, LPOGrid::DiscountAmount), "10.00");
    EXPECT_EQ(form->cellText("Flex", 1, LPOGrid::Amount), "540.00");

    typeLine(*form, 2, "1", "200");
    form->typeCell("Flex", 2, LPOGrid::DiscountAmount, "10");
    EXPECT_EQ(form->cellText("Flex", 2, LPOGrid::DiscountPercent), "5.00");
    EXPECT_EQ(form->cellText("Flex", 2, LPOGrid::Amount), "190.00");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "730.00");

    // Only the lookup's tax codes of purchases are offered; the rate is shown with the price digits.
    chooseTaxCode(*form);
    EXPECT_EQ(form->text("txtTaxCode"), "P10");
    EXPECT_EQ(form->text("txtTaxRate"), "10.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "73.00");

    prompter().expectMessage({"Do you want to Delete this Item ? ", "Ambrel", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question, Prompt::DefaultButton::Second},
                             Prompt::Answer::Yes);
    pressDelete(*form, 2);
    prompter().verifyAllAnswered();
    EXPECT_EQ(g.text(2, LPOGrid::ItemName), "");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "540.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "594.00");
}

// A line is taxed as its item's card says, typed or picked. An item not taxable on its card under
// the 10 % code charges nothing, and the tax box says why and where to set it; once the card is
// taxable, a line typed and one picked are taxed alike and the box says nothing.
TEST_P(PurchaseOrderFormTest, TheTaxBoxSaysWhyACodeWithARateTaxesNothing) {
    // The mark is an action looked up by name inside the tax box. The return type is written out
    // because a deduced one would be a copy, and a QAction cannot be copied.
    const auto reasonMark = [](Testing::FormDriver& form) -> const QAction& {
        const auto* mark = form.find<QLineEdit>("txtTaxAmount").findChild<QAction*>("actTaxReason");
        EXPECT_NE(mark, nullptr);
        return *mark;
    };
    // Changed before the form is opened and the line typed, since the line takes its tax setting
    // from the card when the item is entered. IT1 is stored with its company prefix, as DCIT1.
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted' WHERE Item_Code = 'DCIT1'");
    // The card is exempt in both cases. With the preference off as well, the text must name both
    // settings to change; with it on, the card alone.
    const struct {
        bool includeSalesTax;
        const char* reason;
    } cases[] = {
        {false, "No line is taxed: tax is off in the preferences. Tick \"Include Sales Tax\" in the Sales Preferences, "
                "then set \"Tax Type\" to \"Taxable\" on the items' cards (Item Master)."},
        {true, "No line is taxed: the items are not taxable on their cards. Set \"Tax Type\" to \"Taxable\" on the "
               "items' cards (Item Master)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.includeSalesTax ? "sales tax on" : "sales tax off");
        // A setting of the whole program, not of the form, so it is set before the form opens. The
        // last case leaves it on, and the second half of the test relies on that: keep the true
        // case last.
        Toolkit::Program().Globals.IncludeSalesTax = c.includeSalesTax;
        auto form = open();
        chooseVendor(*form, "V001");
        typeLine(*form, 1, "2");
        chooseTaxCode(*form);
        // The rate is shown although the tax is 0.00, so the code was accepted and the zero comes
        // from the lines.
        EXPECT_EQ(form->text("txtTaxRate"), "10.00");
        EXPECT_EQ(form->text("txtTaxAmount"), "0.00");
        EXPECT_TRUE(reasonMark(*form).isVisible());
        EXPECT_EQ(reasonMark(*form).toolTip().toStdString(), c.reason);
    }

    db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCIT1'");
    auto form = open();
    chooseVendor(*form, "V001");
    typeLine(*form, 1, "1", "100");
    // The answer is set before the click, because the click is what opens the lookup. Row 1 was
    // typed and row 2 is picked, so both ways of entering an item are covered.
    MastersTesting::AnswerNextLookup("IT1");
    flex(*form).CellButtonClick(2, LPOGrid::ItemCode);
    QApplication::processEvents();
    form->typeCell("Flex", 2, LPOGrid::UnitPrice, "100");
    chooseTaxCode(*form);
    for (int row : {1, 2}) EXPECT_TRUE(grid(*form).isTicked(row, LPOGrid::Taxable)) << row;
    // Two lines of 1 x 100 at 10 %. If one of them were left untaxed, this would be 10.00.
    EXPECT_EQ(form->text("txtTaxAmount"), "20.00");
    EXPECT_FALSE(reasonMark(*form).isVisible());
}

// A discount above the sub total would make the order a purchase below nothing: refused as it is
// typed, as a percentage or as an amount, the discount given before standing.
TEST_P(PurchaseOrderFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    auto form = open();
    fillOrder(*form);  // 5 % of 200.00
    const auto expectFooter = [&](const char* amount, const char* percent, const char* total) {
        EXPECT_EQ(form->text("txtFCDiscAmt"), amount);
        EXPECT_EQ(form->text("txtFCDiscPercent"), percent);
        EXPECT_EQ(label(*form, "lblFCNetTotal"), total);
    };
    prompter().expectMessage(ProgramTesting::Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
    // 150 % of 200.00 would be 300.00, more than the sub total. After the refusal the box must
    // show the 5.00 from before, not the 150 typed, and the total must still be 209.00.
    form->type("txtFCDiscPercent", "150");
    form->pressEnter("txtFCDiscPercent");
    prompter().verifyAllAnswered();
    expectFooter("10.00", "5.00", "209.00");

    // An amount counts where no percentage is given.
    form->type("txtFCDiscPercent", "0");
    form->pressEnter("txtFCDiscPercent");
    prompter().expectMessage(ProgramTesting::Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
    // 250 is above the sub total of 200.00. The discount before it was nothing, so the footer
    // returns to 0.00 and the total is 200.00 plus 20.00 tax.
    form->type("txtFCDiscAmt", "250");
    form->pressEnter("txtFCDiscAmt");
    prompter().verifyAllAnswered();
    expectFooter("0.00", "0.00", "220.00");
    // Saving shows that the refused 250 is gone from the stored order too, not just from the
    // boxes.
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_DOUBLE_EQ(number("SELECT LPO_FC_Total_Amount FROM LPO_Master"), 220);
}

TEST_P(PurchaseOrderFormTest, AnOrderIsSavedLoadedWithItsTaxAndProcessed) {
    auto form = open();
    fillOrder(*form);
    EXPECT_EQ(form->text("txtFCDiscAmt"), "10.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "19.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "209.00");

    form->trigger("Save");
    // Until it is processed, an order goes by a temporary identity beginning with TMP. Its number
    // in txtLPONo is already enough to show it again.
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    const std::string saved = form->text("txtLPONo");
    // The tax code is stored with its prefix: P10 in the box is DCHOP10 in the table.
    EXPECT_EQ(db().scalar("SELECT TaxCode FROM LPO_Master").toString(), "DCHOP10");
    EXPECT_DOUBLE_EQ(number("SELECT LPO_TaxAmount FROM LPO_Master"), 19);

    // As the ledger's drill-down reaches it: the vendor of a saved order stays.
    auto shown = open();
    // Called through the DocumentDisplay interface, with the display named by text, and not
    // through frmLPO itself.
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayLPO", saved);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(shown->action("Save").text().toStdString(), "&Update");
    EXPECT_FALSE(shown->find<QLineEdit>("txtVendorCode").isEnabled());
    EXPECT_EQ(shown->text("txtTaxAmount"), "19.00");
    order(*shown).TotalAmount();  // the loaded lines keep their tax
    EXPECT_EQ(shown->text("txtTaxAmount"), "19.00");
    // Adding up the figures again must not count as a change, or closing an order that was merely
    // looked at would ask to save it.
    EXPECT_FALSE(order(*shown).isChanged());

    // Fixes the next number, so the processed order is known in advance: identity 31, stored as
    // DCHOLPO31.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 31 WHERE Rights_No = '402'");
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblIdentity"), "31");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_FALSE(shown->enabled("Save"));
    EXPECT_FALSE(shown->enabled("Process"));
    EXPECT_EQ(rows("LPO_Master WHERE Processed_Flag = 1 AND LPO_No = 'DCHOLPO31'"), 1);

    // Through the number lookup: nothing of a processed order is edited or removed.
    auto processed = open();
    lookUp(*processed, "ImgLPONo", "DCHOLPO31");
    EXPECT_EQ(label(*processed, "lblStatus"), "Processed");
    EXPECT_FALSE(processed->enabled("Save"));
    pressDelete(*processed, 1);
    processed->typeCell("Flex", 1, LPOGrid::Quantity, "9");
    EXPECT_EQ(grid(*processed).text(1, LPOGrid::ItemName), "Bolt");
    // The 2 comes from fillOrder; the 9 typed above must not have reached the cell.
    EXPECT_EQ(grid(*processed).text(1, LPOGrid::Quantity), "2");
}

// Two copies of the program on one saved order: the later update is refused with the cards' text
// and keeps its typing, the other's quantity stays; shown again, the order updates over it.
TEST_P(PurchaseOrderFormTest, AnUpdateOverAnotherCopysSaveIsRefusedUntilTheOrderIsShownAgain) {
    auto first = open();
    fillOrder(*first);
    first->trigger("Save");
    const std::string orderNo = first->text("txtLPONo");
    auto second = open();
    order(*second).DisplayLPO(orderNo);
    second->typeCell("Flex", 1, LPOGrid::Quantity, "3");
    second->trigger("Save");
    // An assertion that stops the test: without this second save the first form would not be out
    // of date, and the refusal below would have no cause.
    ASSERT_EQ(label(*second, "lblStatus"), "Updated");

    first->typeCell("Flex", 1, LPOGrid::Quantity, "4");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Save");
    prompter().verifyAllAnswered();
    // "Saved" is left from the first save; a successful update would read "Updated". The form
    // stays changed, so the typed 4 is not lost without a question, while the table keeps the 3 of
    // the other form.
    EXPECT_EQ(label(*first, "lblStatus"), "Saved");
    EXPECT_EQ(grid(*first).text(1, LPOGrid::Quantity), "4");
    EXPECT_TRUE(order(*first).isChanged());
    EXPECT_DOUBLE_EQ(number("SELECT LPO_Qty FROM LPO_Detail"), 3);

    // Showing the order again replaces the typed 4 with the stored 3, so the 4 has to be typed
    // once more before the update.
    order(*first).DisplayLPO(orderNo);
    first->typeCell("Flex", 1, LPOGrid::Quantity, "4");
    first->trigger("Save");
    EXPECT_EQ(label(*first, "lblStatus"), "Updated");
    EXPECT_DOUBLE_EQ(number("SELECT LPO_Qty FROM LPO_Detail"), 4);
}

TEST_P(PurchaseOrderFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        // Runs on a newly opened form, so each case builds its order from nothing and has one
        // thing wrong with it.
        std::function<void(Testing::FormDriver&)> fill;
        Prompt::Message message;
    };
    // "GONE" is set without pressing Enter, so the form has not looked it up and the unknown code
    // is still in the box when saving checks it. The missing vendor is reported with an
    // Information message, the others with a Plain one.
    const Case cases[] = {
        {"no vendor", [](Testing::FormDriver&) {}, Information("Invalid Vendor Code")},
        {"a vendor that is not there",
         [](Testing::FormDriver& f) { f.find<QLineEdit>("txtVendorCode").setText("GONE"); },
         Plain("Invalid Vendor Code")},
        {"quantity 0", [](Testing::FormDriver& f) { chooseVendor(f, "V001"), typeLine(f, 1, "0"); },
         Plain("Invalid Quantity")},
        {"price 0", [](Testing::FormDriver& f) { chooseVendor(f, "V001"), typeLine(f, 1, "1", "0"); },
         Plain("Invalid Price")},
        {"no account",
         [](Testing::FormDriver& f) {
             chooseVendor(f, "V001");
             typeLine(f, 1, "1");
             // Written into the grid after typeLine, because entering the item fills the account;
             // emptied earlier, it would be filled again.
             grid(f).setText(1, LPOGrid::AccountShown, "");
         },
         Plain("Invalid Account No")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        c.fill(*form);
        flex(*form).FinishEditing();
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        flex(*form).FinishEditing(true);
        // The cases share one database, so a row stored by an earlier case would show here as
        // well.
        EXPECT_EQ(rows("LPO_Master"), 0);
        EXPECT_EQ(label(*form, "lblStatus"), "");
    }
}

TEST_P(PurchaseOrderFormTest, AnOrderWithoutLinesIsRefusedByTheLibraryAndStaysChanged) {
    auto form = open();
    chooseVendor(*form, "V001");
    prompter().expectMessage(Information("Invalid Details"), Prompt::Answer::OK);
    form->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("LPO_Master"), 0);
    // A refused save must leave the order marked as changed, so that closing still asks about it.
    EXPECT_TRUE(order(*form).isChanged());
    EXPECT_EQ(label(*form, "lblStatus"), "");
}

TEST_P(PurchaseOrderFormTest, AVendorTheListHidesIsTreatedAsUnknown) {
    // V002 is inactive and V003 is active but in EUR, while NONE has no row at all. All three must
    // end the same way, with code and name emptied.
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code, Vendor_InActive_Flag)"
                 " VALUES ('DCV002', 'DC', 'Dormant', 'USD', 1), ('DCV003', 'DC', 'Abroad', 'EUR', 0)");
    auto form = open();
    for (const char* code : {"V002", "V003", "NONE"}) {
        SCOPED_TRACE(code);
        form->form().activateWindow();
        QApplication::processEvents();
        // Set before Enter is pressed, since a code the form does not accept leads to the vendor
        // lookup, which would otherwise have no answer waiting.
        MastersTesting::AnswerNextLookup("");
        chooseVendor(*form, code);
        EXPECT_EQ(form->text("txtVendorCode"), "");
        EXPECT_EQ(form->text("txtVendorName"), "");
    }
}

TEST_P(PurchaseOrderFormTest, TypedNumbersAreCheckedAndARefusedOneLeavesTheOrderSaved) {
    // With this flag on, Process asks the user for the number instead of taking the next one.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '402'");
    // Typing 77 would make DCHOLPO77, which is taken. Typing 500 makes DCHOLPO500, which is free
    // although XYHOLPO500 exists.
    db().execute("INSERT INTO LPO_Master (LPO_No, LPO_Identity, Company_Prefix, Branch_Prefix, Document_Prefix)"
                 " VALUES ('DCHOLPO77', 77, 'DC', 'HO', 'LPO'), ('XYHOLPO500', 500, 'XY', 'HO', 'LPO')");
    auto form = open();
    fillOrder(*form);
    const Prompt::Input question{"Please Enter Local Purchase Order No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric LPO No ";
    struct Case {
        Prompt::InputAnswer answer;
        std::string message;
    };
    // Text, zero and a fraction are refused alike, so a number must be whole and not 0. Case is
    // written out on each entry because a range-for over a bare braced list needs it to know the
    // element type.
    for (const Case& c : {Case{{"", false}, invalid}, Case{{"", true}, invalid}, Case{{"abc", false}, invalid},
                          Case{{"0", false}, invalid}, Case{{"2.5", false}, invalid},
                          Case{{"77", false}, "LPO No Already Exists "}}) {
        SCOPED_TRACE(c.answer.text);
        prompter().expectInput(question, c.answer);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        // The test never presses Save: Process stores the order itself. A refused number stops
        // only the processing, so the order remains stored under its temporary identity and the
        // next answer can be tried on the same form.
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(panels[2], "Updated");
        EXPECT_EQ(rows("LPO_Master WHERE Processed_Flag = 1"), 0);
    }
    // Another company's order of the same identity takes nothing from this one.
    prompter().expectInput(question, {"500", false});
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "500");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
}

TEST_P(PurchaseOrderFormTest, PrintingRefusesWhatIsNotStoredAndPrintsTheOrder) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of running the report: the job is kept for the checks and reported as done.
    // Each later job overwrites the one before, so a job is checked before the next is asked for.
    order(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid Order No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // The three fields must come out joined by commas on one line; the line breaks in the search
    // text below make sure nothing else stands on it.
    db().execute("UPDATE Vendor_Master SET Vendor_Address = '3 Dock Lane', Vendor_City = 'Cobh', Vendor_Postal = 'P24'");
    fillOrder(*form);
    form->trigger("Save");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Purchase Order ");
    EXPECT_EQ(printed.destination, Reporting::Destination::Preview);
    EXPECT_NE(printed.reportFile.find("Lpo.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);  // no set-up row: the header, slots 4 to 8, the vendor's address
    std::string text = ProgramTesting::RenderedText(printed);
    EXPECT_NE(text.find("\n3 Dock Lane, Cobh, P24\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Order No. " + label(*form, "lblIdentity")), std::string::npos) << text;
    EXPECT_NE(text.find("Harbour Supplies"), std::string::npos) << text;
    EXPECT_NE(text.find("Bolt"), std::string::npos) << text;
    EXPECT_NE(text.find("19.00"), std::string::npos) << text;
    EXPECT_NE(text.find("209.00"), std::string::npos) << text;
    // The company's name is part of the header. Its apostrophe must pass through the report's
    // formulas unharmed.
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;

    // Zero copies in the set-up row still prints one. Header_Flag 0 drops the header's four
    // formulas, leaving 6 of the 10, but the vendor's address stays.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('LOCAL-PURCHASE-ORDER', 0, 0, 0)");
    // The customised copy must be there before printing, as it is then used in place of the
    // standard Lpo.rpt.
    const std::string custom = customisedCopy("Lpo.rpt");
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 1);
    EXPECT_EQ(printed.formulas.size(), 6u);  // the header ticked off
    EXPECT_EQ(printed.reportFile, custom);
    text = ProgramTesting::RenderedText(printed);
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_NE(text.find("\n3 Dock Lane, Cobh, P24\n"), std::string::npos) << text;

    // A number with no stored order behind it gets a different message from the order that was
    // never saved, above.
    form->find<QLineEdit>("txtLPONo").setText("DCHOLPO999");
    prompter().expectMessage(Information("Order No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

TEST_P(PurchaseOrderFormTest, ClosingAsksOnlyForAChangedOrderAndAFailedSaveKeepsItOpen) {
    const Prompt::Message question = ProgramTesting::SaveQuestion("LPO");
    // Turns the question on before any form opens, so that the untouched form closing in silence
    // means something.
    askSaveQuestion(true);
    auto untouched = open();
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto form = open();
    chooseVendor(*form, "V001");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    // Yes leads to a save, which fails because the order has a vendor but no lines. The two
    // messages are scripted in the order they appear, and the failed save must call off the
    // closing.
    prompter().expectMessage(Information("Invalid Details"), Prompt::Answer::OK);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_TRUE(form->isOpen());
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    form->form().close();
    EXPECT_TRUE(form->isOpen());
    // No gives up the changes and closes the form without trying to save.
    prompter().expectMessage(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
}

// A line's name typed after the save is typing like a box's: closing asks, Cancel keeps it and Yes
// stores it.
TEST_P(PurchaseOrderFormTest, ALineTypedAfterTheSaveIsAskedAboutKeptOnCancelAndStoredOnYes) {
    const char* question = "Do you want to Save changes this LPO ? ";
    askSaveQuestion(true);
    auto form = open();
    fillOrder(*form);
    form->trigger("Save");
    // The order must be stored first, or the question below could be about the unsaved order and
    // not about the name typed afterwards.
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    form->typeCell("Flex", 1, LPOGrid::ItemName, "Bolt, zinc plated");
    prompter().expectMessageText(question, Prompt::Answer::Cancel);
    form->form().close();
    prompter().verifyAllAnswered();
    ASSERT_TRUE(form->isOpen());
    EXPECT_EQ(form->cellText("Flex", 1, LPOGrid::ItemName), "Bolt, zinc plated");
    prompter().expectMessageText(question, Prompt::Answer::Yes);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(form->isOpen());
    // The order has one line, so the query needs no condition. The line keeps its own name, apart
    // from the "Bolt" that came with the item.
    EXPECT_EQ(db().scalar("SELECT Item_Name FROM LPO_Detail").toString(), "Bolt, zinc plated");
}

// Saved in one window, processed in another, saved again in the first: refused, with the processed
// document offered and shown.
TEST_P(PurchaseOrderFormTest, AnOrderProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    // The fixture runs the steps, given the form, its number box and its display name. fillOrder
    // is passed as a plain function, which works because it is static.
    checkProcessedElsewhereIsOffered({"frmLPO", "txtLPONo", "DisplayLPO"}, fillOrder);
}

// GoogleTest runs a TEST_P only when its suite is instantiated, so without this line none of the
// tests above would run.
AMB_DATABASE_TEST_SUITE(PurchaseOrderFormTest);

}  // namespace
