// The direct delivery form on both engines, driven through its widgets from a new database: its
// states, the customer and ship-to entry, lines typed, settled and warned of, the footer's
// discount, locations chosen by name, the checks before saving, saving, updating, processing with
// its stock and cost postings, typed numbers, a failed processing and its retry by two users, and
// printing. Ledger and stock invariants are checked after every test.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

#include "Main/Testing/ProgramFixture.h"
#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/frmDirectDelivery.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Platform/Reporting/Report.h"

namespace {

namespace DirectDeliveryGrid = AMBSales::DirectDeliveryGrid;
using MastersTesting::AnswerNextLookup;
using OrderFormTesting::Plain;
using ProgramTesting::Information;

// The second button, No, is the default here, so the question is written out in full. Only the
// test that deletes a line uses it.
const Prompt::Message kDeliveryDeleteQuestion{"Do you want to Delete this Delivery Detail ? ", "Ambrel",
                                              Prompt::Buttons::YesNo, Prompt::Icon::Question,
                                              Prompt::DefaultButton::Second};

// Besides the order forms' items and customer: the customer's prices (12.50 a bolt, 50 a box),
// two delivery addresses, an inactive customer DCC002 and a second location "Store B": the 100
// bolts lie half there, half at the branch's location.
class DirectDeliveryFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    // The base case runs first because the rows below build on its item DCIT1, its customer DCC001
    // and its stock row at location 1. Unit code 1 is the single bolt and unit code 2 the box, so
    // a line priced 12.50 or 50.00 shows which row of the price list was read.
    void SetUpCase() override {
        OrderFormFixture::SetUpCase();
        db().execute("INSERT INTO Customer_Price_List (Customer_Code, Item_Code, Unit_Code, Selling_Price) VALUES"
                     " ('DCC001', 'DCIT1', 1, 12.5), ('DCC001', 'DCIT1', 2, 50)");
        db().execute("INSERT INTO Customer_Address (Customer_Code, Address_Code, Address_Desc, Company_Prefix) VALUES"
                     " ('DCC001', '1', 'Main yard', 'DC'), ('DCC001', '2', 'North gate', 'DC')");
        PartyChecks::AddCustomer(db(), "DCC002");
        db().execute("UPDATE Customer_Master SET Customer_Name = 'Dormant Ltd', Customer_InActive_Flag = 1"
                     " WHERE Customer_Code = 'DCC002'");
        // With no WHERE clause this reaches both customers, so it has to come after DCC002 is
        // added.
        db().execute("UPDATE Customer_Master SET Company_Prefix = 'DC'");
        db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name) VALUES (2, 'Store B')");
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name,"
                     " INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT1', 2, 'HO', 'Bolt', 'Store B',"
                     " 'DC', 50)");
        // The branch's row drops to 50 as Store B gets its 50, so the two locations still add up
        // to the 100 bolts of the item. Changing one figure alone would set the locations against
        // the item's stock.
        db().execute("UPDATE LocationStock SET Location_Qty = 50 WHERE Inv_Location_Code = 1");
    }
    // Casting to a reference throws std::bad_cast if the driver holds another form, so a wrong
    // form fails at once instead of yielding a null pointer.
    static Sales::frmDirectDelivery& direct(Testing::FormDriver& form) {
        return dynamic_cast<Sales::frmDirectDelivery&>(form.form());
    }
    // The caller owns the driver. Several can be open at once, which the tests use to play a
    // second window or a second user on the same database.
    std::unique_ptr<Testing::FormDriver> openDirect() { return open("frmDirectDelivery"); }
    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    // An item typed into a line, then its quantity and price where given.
    static void typeLine(Testing::FormDriver& form, int row, const std::string& item, const std::string& qty,
                         const std::string& price = {}) {
        // The item goes first because it brings its own unit, quantity 1 and price, which would
        // overwrite anything typed before it. An empty argument leaves what the item brought,
        // while "0" is not empty and really is typed.
        form.typeCell("Flex", row, DirectDeliveryGrid::ItemCode, item);
        if (!qty.empty()) form.typeCell("Flex", row, DirectDeliveryGrid::Qty, qty);
        if (!price.empty()) form.typeCell("Flex", row, DirectDeliveryGrid::FCUnitPrice, price);
    }
    // The entry of that text picked from the drop-down list of a cell, its name typed on the cell.
    static void pick(Testing::FormDriver& form, int row, int col, const std::string& entry) {
        form.typeCell("Flex", row, col, entry);
    }
    static void pressDelete(Testing::FormDriver& form) {
        // The event goes straight to the grid and is handled before sendEvent returns, so it can
        // live on the stack. It carries no row: the line deleted is the one the grid's current
        // cell is on, so callers set that cell first.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&flex(form), &press);
    }
    // The customer and 4 bolts at their price list's 12.50.
    static void fillDelivery(Testing::FormDriver& form) {
        // The customer must come before the item, since the price is the customer's own and the
        // grid refuses entry without one. The line comes to 4 x 12.50 = 50.00.
        chooseCustomer(form, "C001");
        typeLine(form, 1, "IT1", "4");
    }
    // Each call stores one more delivery and takes 4 bolts from stock. The form is closed on
    // return, so callers get only the number. The check is an EXPECT because googletest's ASSERT
    // macros cannot be used in a function that returns a value.
    std::string processedDelivery() {
        auto form = openDirect();
        fillDelivery(*form);
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return form->text("txtDeliveryNo");
    }
};

TEST_P(DirectDeliveryFormTest, StatesFollowTheDeliveryShown) {
    auto form = openDirect();
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_EQ(label(*form, "lblStatus"), "");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Save");
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_EQ(form->text("cboPayType"), "Cash");

    fillDelivery(*form);
    form->trigger("Save");
    const std::string saved = form->text("txtDeliveryNo");
    const std::string processed = processedDelivery();
    const std::string cancelled = processedDelivery();
    // The flag is set on a delivery that is already processed, so the case below also shows that
    // Cancelled takes precedence over Processed.
    db().execute("UPDATE Direct_Delivery_Master SET Cancel_Flag = 1 WHERE Direct_Delivery_No = ?", {cancelled});

    struct Case {
        std::string number, word, save;
        bool open;
    };
    // Only the saved delivery stays open. The Save button reads Update for it alone, and the other
    // two go back to the plain caption with the button disabled.
    for (const Case& c : {Case{saved, "Saved", "&Update", true}, Case{processed, "Processed", "&Save", false},
                          Case{cancelled, "Cancelled", "&Save", false}}) {
        SCOPED_TRACE(c.word);
        auto shown = openDirect();
        // The delivery is shown by method name through the general display interface, whereas the
        // later tests call the form's own method directly.
        dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayDirectDelivery", c.number);
        EXPECT_EQ(label(*shown, "lblStatus"), c.word);
        EXPECT_EQ(panels[2], c.word);
        EXPECT_EQ(shown->action("Save").text().toStdString(), c.save);
        EXPECT_EQ(shown->enabled("Save"), c.open);
        EXPECT_EQ(shown->enabled("Process"), c.open);
        EXPECT_EQ(shown->find<QLineEdit>("txtCustomerCode").isEnabled(), c.open);
        EXPECT_EQ(shown->text("txtCustomerCode"), "C001");
        // Shown with the company's digits, as the window shows what it types.
        EXPECT_EQ(shown->cellText("Flex", 1, DirectDeliveryGrid::Qty), "4.00");
        EXPECT_EQ(shown->cellText("Flex", 1, DirectDeliveryGrid::FCUnitPrice), "12.50");
        EXPECT_EQ(shown->cellText("Flex", 1, DirectDeliveryGrid::FCAmount), "50.00");
        // The same keystrokes go to all three deliveries. The open one takes 9 and shows 9.00,
        // while the closed ones must still show 4.00 after the typing, which a check of the
        // enabled state alone would not prove.
        shown->typeCell("Flex", 1, DirectDeliveryGrid::Qty, "9");
        EXPECT_EQ(cell(*shown, 1, DirectDeliveryGrid::Qty), c.open ? "9.00" : "4.00");
    }

    // The number lookup opens on the saved ones; an unknown number is told and leaves a new one.
    auto looked = openDirect();
    // The answer is set before the click, because the click itself opens the lookup and would
    // otherwise find none waiting.
    AnswerNextLookup(saved);
    looked->find<QToolButton>("imgDeliveryNo").click();
    QApplication::processEvents();
    EXPECT_EQ(looked->text("txtDeliveryNo"), saved);
    // The identity is the number without its DCHODDL prefix, so DCHODDLTMP1001 shows as TMP1001.
    // This was the first delivery saved in the new database.
    EXPECT_EQ(label(*looked, "lblIdentity"), "TMP1001");
    prompter().expectMessage(Information("Invalid Delivery No"), Prompt::Answer::OK);
    direct(*looked).DisplayDirectDelivery("DCHODDL999");
    prompter().verifyAllAnswered();
    // The form was showing the saved delivery until now, so an empty status and number prove that
    // a failed lookup clears the old one instead of leaving it on screen.
    EXPECT_EQ(label(*looked, "lblStatus"), "");
    EXPECT_EQ(looked->text("txtDeliveryNo"), "");
    EXPECT_TRUE(looked->enabled("Save"));

    // A new delivery after a processed one is a new one: changed, closing asks.
    askSaveQuestion(true);
    auto after = openDirect();
    direct(*after).DisplayDirectDelivery(processed);
    // The processed delivery had closed the form, so New must open it again before anything can be
    // typed.
    after->trigger("New");
    EXPECT_TRUE(after->enabled("Save"));
    fillDelivery(*after);
    // Answering No closes the window without saving. The question appears only because the form
    // counts the freshly typed delivery as changed.
    prompter().expectMessage(ProgramTesting::SaveQuestion("Delivery Note"), Prompt::Answer::No);
    after->form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(after->isOpen());
}

TEST_P(DirectDeliveryFormTest, TheCustomerIsTypedOrLookedUpAndBringsItsShipToAddresses) {
    auto form = openDirect();
    // The window is made active and the events are run so that the keys and focus changes below
    // reach a window that really has the focus.
    form->form().activateWindow();
    QApplication::processEvents();
    // The answer is queued before the unknown code is typed. The box must end up empty and not
    // keep NOBODY.
    AnswerNextLookup("");
    form->type("txtCustomerCode", "NOBODY");
    form->pressEnter("txtCustomerCode");
    EXPECT_EQ(form->text("txtCustomerCode"), "");

    // Not in the lookup, but typed it is taken.
    form->type("txtCustomerCode", "C002");
    form->pressEnter("txtCustomerCode");
    EXPECT_EQ(form->text("lblCustomerName"), "Dormant Ltd");

    // This choice replaces DCC002, which was typed just before, so the name, payment type and
    // terms checked below must be C001's and not left over. A new form starts on Cash, so Credit
    // comes from the customer.
    AnswerNextLookup("C001");
    form->find<QToolButton>("imgCustomerCode").click();
    QApplication::processEvents();
    EXPECT_EQ(form->text("txtCustomerCode"), "C001");
    EXPECT_EQ(form->text("lblCustomerName"), "O'Brien Trading");
    EXPECT_EQ(form->text("cboPayType"), "Credit");
    EXPECT_EQ(form->text("txtPaymentTerms"), "30 days");
    auto& shipTo = form->find<QComboBox>("cboShipToCode");
    // Both addresses are offered but none is preselected, so the description stays empty until a
    // code is chosen.
    EXPECT_EQ(shipTo.count(), 2);
    EXPECT_EQ(form->text("txtShipToDesc"), "");
    form->choose("cboShipToCode", "2");
    EXPECT_EQ(form->text("txtShipToDesc"), "North gate");

    typeLine(*form, 1, "IT1", "2");
    form->trigger("Save");
    const std::string number = form->text("txtDeliveryNo");
    // Only one delivery is stored at this point, so the query needs no condition. The query
    // further down, after a second save, has to name its delivery.
    EXPECT_EQ(db().scalar("SELECT Address_Code FROM Direct_Delivery_Master").toString(), "2");
    auto shown = openDirect();
    direct(*shown).DisplayDirectDelivery(number);
    EXPECT_EQ(shown->text("cboShipToCode"), "2");
    EXPECT_EQ(shown->text("txtShipToDesc"), "North gate");

    // None chosen: none stored.
    auto other = openDirect();
    fillDelivery(*other);
    other->trigger("Save");
    EXPECT_TRUE(db().scalar("SELECT Address_Code FROM Direct_Delivery_Master WHERE Direct_Delivery_No = ?",
                            {other->text("txtDeliveryNo")})
                    .isNull());
}

TEST_P(DirectDeliveryFormTest, AnItemBringsItsUnitLocationAndTheCustomersPrice) {
    // Quantities now show without decimals, so the default quantity reads 1 and not 1.00. This is
    // program-wide state and is set before the form opens.
    Toolkit::Program().Globals.QtyDigits = 0;
    auto form = openDirect();
    chooseCustomer(*form, "C001");
    // Nothing but the item code is typed, so every value checked below was filled in by the form.
    // With a quantity of 1 the price and both amounts are the same 12.50.
    form->typeCell("Flex", 1, DirectDeliveryGrid::ItemCode, "IT1");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::ItemName), "Bolt");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::Unit), "Each");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::Qty), "1");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCUnitPrice), "12.50");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCAmount), "12.50");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::Amount), "12.50");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::LocationName), "Location1");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::LocationCode), "1");
    // After the item is settled the form moves on to the quantity and opens it for editing. The
    // Escape that follows ends that edit, so the next typing starts from a closed cell.
    EXPECT_TRUE(flex(*form).IsEditing());
    EXPECT_EQ(grid(*form).currentColumn(), DirectDeliveryGrid::Qty);
    form->pressEscape();

    // A unit typed into the cell that the item has not: no price, nothing worked out.
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, Sales_Flag,"
                 " InActive_Flag) VALUES ('DCNT1', 'DC', 'Nut', 0, 'FIFO', 1, 0)");
    // The first unit has a period and the second has none, which gives the two shapes of list
    // entry: name and period joined by a hyphen, as in Box-Monthly, or the bare name, as in Each.
    db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                 " FOC_Flag, Min_Negotiation_Price) VALUES ('DCNT1', 1, 'Box', 'Monthly', 10, 1, 0, 0),"
                 " ('DCNT1', 2, 'Each', NULL, 1, 0, 0, 0)");
    form->typeCell("Flex", 2, DirectDeliveryGrid::ItemCode, "NT1");
    form->pressEscape();
    // The cell is clicked after the Escape because entering the item had left the quantity open
    // for editing.
    form->clickCell("Flex", 2, DirectDeliveryGrid::Unit);
    form->typeKeys("\n");  // Enter opens the list
    EXPECT_EQ(grid(*form).comboList(DirectDeliveryGrid::Unit), "Box-Monthly|Each");
    form->pressEscape();

    // The box from the list: its own price, base units and the branch's location again.
    pick(*form, 1, DirectDeliveryGrid::Unit, "Box-Monthly");
    // The box holds 12 base units, yet its price is the 50.00 of the customer's list and not 12 x
    // 12.50 = 150.00, so the price is looked up per unit and never multiplied up.
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::UnitQty), "12");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCUnitPrice), "50.00");

    // An unknown code stays alone.
    form->typeCell("Flex", 3, DirectDeliveryGrid::ItemCode, "NOPE");
    EXPECT_EQ(cell(*form, 3, DirectDeliveryGrid::ItemName), "");
    EXPECT_EQ(cell(*form, 3, DirectDeliveryGrid::Unit), "");
    // An unknown item is an ordinary typing slip: it leaves the name and unit blank and must not
    // be recorded as a program error.
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);

    // Picked from the item lookup, the price is still the customer's.
    db().execute("UPDATE Item_Master SET SellingPrice = 99 WHERE Item_Code = 'DCIT1'");
    auto picked = openDirect();
    chooseCustomer(*picked, "C001");
    AnswerNextLookup("IT1");
    picked->clickCellButton("Flex", 1, DirectDeliveryGrid::ItemCode);
    EXPECT_EQ(cell(*picked, 1, DirectDeliveryGrid::ItemName), "Bolt");
    // The item's own selling price was set to 99 beforehand, so that figure would show up here if
    // the lookup path used it in place of the customer's price.
    EXPECT_EQ(cell(*picked, 1, DirectDeliveryGrid::FCUnitPrice), "12.50");
}

TEST_P(DirectDeliveryFormTest, LinesSettleKeepTheirMinimumAndWarnOfStock) {
    auto form = openDirect();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "2", "50");
    // The discount is worked out per unit: 10 % of 50 is 5.00, and 2 x (50 - 5) gives 90.00. An
    // amount for the whole line would read 10.00 instead.
    form->typeCell("Flex", 1, DirectDeliveryGrid::DiscPercent, "10");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCDiscAmount), "5.00");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCAmount), "90.00");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::Amount), "90.00");
    // The discount goes back to 0 so that the price and amount checks that follow work with plain
    // figures.
    form->typeCell("Flex", 1, DirectDeliveryGrid::DiscPercent, "0");

    // The line's own unit's minimum, whatever unit was read last.
    typeLine(*form, 2, "SV1", "1", "20");
    form->typeCell("Flex", 1, DirectDeliveryGrid::FCUnitPrice, "12");
    prompter().expectMessage(Plain("  Minimum negotiable price is 10.00"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, DirectDeliveryGrid::FCUnitPrice, "8");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCUnitPrice), "12.00");
    form->typeCell("Flex", 2, DirectDeliveryGrid::FCUnitPrice, "8");
    EXPECT_EQ(cell(*form, 2, DirectDeliveryGrid::FCUnitPrice), "8.00");

    // A service sold by the amount: the amount gives the price, and the footer follows.
    form->typeCell("Flex", 2, DirectDeliveryGrid::Qty, "4");
    // Typing the amount works backwards: 100 / 4 gives a price of 25.00. The sub total becomes 2 x
    // 12 + 100 = 124.00.
    form->typeCell("Flex", 2, DirectDeliveryGrid::FCAmount, "100");
    EXPECT_EQ(cell(*form, 2, DirectDeliveryGrid::FCUnitPrice), "25.00");
    EXPECT_EQ(form->text("txtFCSubTotal"), "124.00");
    EXPECT_EQ(form->text("txtSubTotal"), "124.00");
    // ...but not on a line of no quantity: reported, price unchanged.
    form->typeCell("Flex", 2, DirectDeliveryGrid::Qty, "0");
    // The price would be 30 / 0 here. The form must report this and keep the 25.00 it had, not
    // store an infinite or empty price.
    prompter().expectMessage(Information("Division by zero"), Prompt::Answer::OK);
    form->typeCell("Flex", 2, DirectDeliveryGrid::FCAmount, "30");
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 2, DirectDeliveryGrid::FCUnitPrice), "25.00");
    // The amount of a stock item never opens.
    form->typeCell("Flex", 1, DirectDeliveryGrid::FCAmount, "1");
    // The bolt line keeps 2 x 12 = 24.00, because the typed 1 never reaches the cell.
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FCAmount), "24.00");

    struct StockCase {
        const char* name;
        double stock, reorder;
        int row;
        std::string qty;
        std::string warning;
    };
    // Rows 1 and 2 are the bolt and service lines entered above. An empty warning means that no
    // message is expected. In the first case the shortage and the re-order notice arrive as one
    // message, not two.
    const StockCase stockCases[] = {
        {"short and below re-order", 4, 5, 1, "10",
         "You have Only 4 Quantities !\r\rStock in Hand will drop than Re-order Quantity"},
        {"plenty", 100, 5, 1, "99", ""},
        {"a service", 0, 5, 2, "99", ""},
    };
    for (const StockCase& c : stockCases) {
        SCOPED_TRACE(c.name);
        // The stock figures are always set on the bolt. In the service case the bolt has no stock
        // at all, and a quantity of 99 on the service line must still raise nothing.
        db().execute("UPDATE Item_Master SET Stock_In_Hand = ?, ReOrder_Level = ? WHERE Item_Code = 'DCIT1'",
                     {c.stock, c.reorder});
        if (!c.warning.empty()) prompter().expectMessage(Plain(c.warning), Prompt::Answer::OK);
        form->typeCell("Flex", c.row, DirectDeliveryGrid::Qty, c.qty);
        prompter().verifyAllAnswered();
        // The warning only informs: the quantity typed stays in the cell even when it exceeds the
        // stock, as 10 does against 4.
        EXPECT_EQ(cell(*form, c.row, DirectDeliveryGrid::Qty), c.qty + ".00");
    }
    // The stock returns to 100, which again equals the 50 and 50 held at the two locations, so the
    // stock check that runs after the test finds them in agreement.
    db().execute("UPDATE Item_Master SET Stock_In_Hand = 100, ReOrder_Level = 0 WHERE Item_Code = 'DCIT1'");

    // A free unit zeroes the line's money and closes it.
    pick(*form, 1, DirectDeliveryGrid::Unit, "Sample");
    // From here the line is free of charge. The five money columns are read as numbers, so how a
    // zero is displayed does not matter.
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::FreeOfCost), "1");
    for (int col : {DirectDeliveryGrid::FCUnitPrice, DirectDeliveryGrid::DiscPercent, DirectDeliveryGrid::FCDiscAmount,
                    DirectDeliveryGrid::FCAmount, DirectDeliveryGrid::Amount})
        EXPECT_DOUBLE_EQ(grid(*form).value(1, col), 0) << col;
    // Typing 7 into each of these cells must leave 0, which shows that the cells are closed and
    // were not merely reset once when the unit changed.
    for (int col :
         {DirectDeliveryGrid::FCUnitPrice, DirectDeliveryGrid::DiscPercent, DirectDeliveryGrid::FCDiscAmount}) {
        form->typeCell("Flex", 1, col, "7");
        EXPECT_DOUBLE_EQ(grid(*form).value(1, col), 0) << col;
    }
}

TEST_P(DirectDeliveryFormTest, DeletingTheOnlyLineLeavesAnEmptyFooter) {
    auto form = openDirect();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "2");
    // A discount is entered first so that the deletion has more than the line amounts to clear:
    // the percentage and the discount amount must go as well.
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    const int rowCount = grid(*form).rows();
    grid(*form).setCurrentCell(1, DirectDeliveryGrid::ItemCode);
    prompter().expectMessage(kDeliveryDeleteQuestion, Prompt::Answer::Yes);
    pressDelete(*form);
    prompter().verifyAllAnswered();
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::ItemCode), "");
    EXPECT_EQ(grid(*form).rows(), rowCount);
    for (const char* box : {"txtFCSubTotal", "txtSubTotal", "txtFCDiscAmt", "txtFCTotalAmt"})
        EXPECT_EQ(form->text(box), "0.00") << box;
    // The percentage is reset to a bare 0, while the amount boxes show two decimals. The
    // difference in format is deliberate in this check.
    EXPECT_EQ(form->text("txtFcDiscPercent"), "0");
}

TEST_P(DirectDeliveryFormTest, TheFooterTakesTheDiscountAsAPercentageOrAnAmount) {
    auto form = openDirect();
    chooseCustomer(*form, "C001");
    // The typed price of 50 replaces the list's 12.50, so the sub total is 5 x 50 = 250.00. Ten
    // per cent of that is 25.00, which leaves 225.00.
    typeLine(*form, 1, "IT1", "5", "50");
    EXPECT_EQ(form->text("txtFCSubTotal"), "250.00");
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    for (const char* box : {"txtFCDiscAmt", "txtDiscAmt"}) EXPECT_EQ(form->text(box), "25.00") << box;
    // The two percentage boxes differ in format: the one typed into keeps the 10 as entered, and
    // the one derived from it is formatted as 10.00.
    EXPECT_EQ(form->text("txtDiscPercent"), "10.00");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "10");
    for (const char* box : {"txtFCTotalAmt", "txtTotalAmt"}) EXPECT_EQ(form->text(box), "225.00") << box;

    // Now the amount drives the percentage. An amount of 0 must clear both percentages and bring
    // the total back to the full 250.00.
    form->type("txtFCDiscAmt", "0");
    form->pressEnter("txtFCDiscAmt");
    for (const char* box : {"txtFcDiscPercent", "txtDiscPercent", "txtDiscAmt"}) EXPECT_EQ(form->text(box), "0.00") << box;
    for (const char* box : {"txtFCTotalAmt", "txtTotalAmt"}) EXPECT_EQ(form->text(box), "250.00") << box;

    for (const char* box : {"txtFcDiscPercent", "txtFCDiscAmt"}) {
        prompter().expectMessage(Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);
        // The keys are filtered one by one: the minus sign, the letter and the second point are
        // dropped, which leaves 10.5. Only the letter is reported, and not until the box is left,
        // so the message expected above is not answered before the Tab.
        form->type(box, "-1a0.5.");
        EXPECT_EQ(form->text(box), "10.5") << box;
        form->leave(Testing::FormDriver::Leave::Tab);  // the letter is said once the typing is done
    }
}

TEST_P(DirectDeliveryFormTest, ALineTakesItsStockFromTheLocationChosenByName) {
    auto form = openDirect();
    chooseCustomer(*form, "C001");
    typeLine(*form, 1, "IT1", "3");
    pick(*form, 1, DirectDeliveryGrid::LocationName, "Store B");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::LocationName), "Store B");
    // The name is what the user picks, and the code follows from it. The code is the value that
    // later decides which location's stock is reduced.
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::LocationCode), "2");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::ProjectNo), "");
    form->trigger("Save");
    EXPECT_DOUBLE_EQ(number("SELECT Location_ID FROM Direct_Delivery_Detail"), 2);
    EXPECT_EQ(db().scalar("SELECT Location_Name FROM Direct_Delivery_Detail").toString(), "Store B");
    // COALESCE lets a missing project number pass whether it is stored as NULL or as an empty
    // text.
    EXPECT_EQ(db().scalar("SELECT COALESCE(Proj_No, '') FROM Direct_Delivery_Detail").toString(), "");

    form->trigger("Process");
    // This is an ASSERT because the stock figures below mean nothing if processing failed.
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    // Store B gives up the 3 bolts, 50 - 3 = 47, and the branch's own location keeps its 50.
    // Taking the stock from the default location would show up in both lines.
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Inv_Location_Code = 2"), 47);
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Inv_Location_Code = 1"), 50);
}

TEST_P(DirectDeliveryFormTest, ChecksBeforeSavingStoreNothing) {
    // An empty cell means that the cursor position is not checked. Otherwise it is the row and
    // column where the form must place the user after refusing to save.
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> fill;
        std::string message;
        std::optional<std::pair<int, int>> cell;
    };
    // Each entry fills a fresh form up to a single failing point, so the message shows which check
    // stopped the save. The message and the cell are tested together, as several checks share the
    // same wording.
    const Case cases[] = {
        {"no customer", [](Testing::FormDriver&) {}, "Invalid Customer Details", {}},
        {"no line", [](Testing::FormDriver& f) { chooseCustomer(f, "C001"); }, "Invalid Item Details",
         std::pair{1, DirectDeliveryGrid::ItemCode}},
        {"an unknown item",
         [](Testing::FormDriver& f) {
             fillDelivery(f);
             typeLine(f, 2, "IT1", "1");
             f.typeCell("Flex", 2, DirectDeliveryGrid::ItemCode, "NOPE");  // typed over: the line keeps its figures
         },
         "Invalid Item Details", std::pair{2, DirectDeliveryGrid::ItemCode}},
        {"quantity 0",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             // The 0 has to be typed, because an item brings a quantity of 1 by itself and the
             // line would otherwise pass.
             typeLine(f, 1, "IT1", "0");
         },
         "Invalid Delivery quantity", std::pair{1, DirectDeliveryGrid::Qty}},
        {"a charged line of price 0",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             // No price is passed, so the line keeps what the service brings, which the check
             // treats as no price on a charged line.
             typeLine(f, 1, "SV1", "2");
         },
         "Invalid Price", std::pair{1, DirectDeliveryGrid::FCUnitPrice}},
        {"a location renamed since it was picked",
         [this](Testing::FormDriver& f) {
             fillDelivery(f);
             pick(f, 1, DirectDeliveryGrid::LocationName, "Store B");
             // The rename comes after the pick, so the line still holds Store B, a name that no
             // location has any more. The save must check the name again and not rely on the
             // earlier choice.
             db().execute("UPDATE Inventory_Location SET INV_Location_Name = 'Store C' WHERE INV_Location_Code = 2");
         },
         "Invalid Location", std::pair{1, DirectDeliveryGrid::LocationName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so the name is put back before each of them. A renamed
        // location cannot then affect a case that runs later.
        db().execute("UPDATE Inventory_Location SET INV_Location_Name = 'Store B' WHERE INV_Location_Code = 2");
        auto form = openDirect();
        c.fill(*form);
        prompter().expectMessage(Plain(c.message), Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        // No case may leave a record behind, so the count stays at 0 through the whole loop and
        // not only after the first case.
        EXPECT_EQ(rows("Direct_Delivery_Master"), 0);
        EXPECT_EQ(label(*form, "lblStatus"), "");
        if (c.cell) {
            // The extra parentheses keep the commas inside the braces from being read by the
            // preprocessor as further macro arguments.
            EXPECT_EQ((std::pair{grid(*form).currentRow(), grid(*form).currentColumn()}), *c.cell);
        }
    }
    // The library's own refusal comes through the error form: a delivery of free goods alone has
    // no sub total.
    auto free = openDirect();
    chooseCustomer(*free, "C001");
    typeLine(*free, 1, "IT1", "1");
    // The Sample unit makes the only line free, so the line itself is valid and the refusal comes
    // from the total of 0.
    pick(*free, 1, DirectDeliveryGrid::Unit, "Sample");
    prompter().expectMessage(Information("Invalid Sub Total"), Prompt::Answer::OK);
    free->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Direct_Delivery_Master"), 0);
    EXPECT_EQ(free->text("txtDeliveryNo"), "");

    // The grid wants a customer first.
    auto form = openDirect();
    prompter().expectMessage(Plain("Invalid Customer Details"), Prompt::Answer::OK);
    // The window has to be active, or setting the focus would not deliver the focus event that
    // triggers the check. The form answers it by sending the user back to the customer box.
    form->form().activateWindow();
    flex(*form).setFocus();
    QApplication::processEvents();
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->focused(), "txtCustomerCode");
}

TEST_P(DirectDeliveryFormTest, ADeliveryIsSavedUpdatedAndProcessedWithItsPostings) {
    auto form = openDirect();
    fillDelivery(*form);
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    form->trigger("Save");
    // The number is made of company DC, branch HO, document prefix DDL and a temporary identity.
    // The final identity is given only on processing, so a delivery that is merely saved uses up
    // no final number.
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODDLTMP1001");
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(db().scalar("SELECT Payment_Type FROM Direct_Delivery_Master").toString(), "Credit");
    // The stored total is after the footer discount: 4 x 12.50 = 50, less 10 %, gives 45.
    EXPECT_DOUBLE_EQ(number("SELECT Direct_Delivery_Total_Amount FROM Direct_Delivery_Master"), 45);

    // A new line's unit brings the customer's own discount (none) into the footer.
    typeLine(*form, 2, "SV1", "1", "5");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "0.00");
    // Adding the second line reset the percentage, so it is typed again before the update.
    form->type("txtFcDiscPercent", "10");
    form->pressEnter("txtFcDiscPercent");
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODDLTMP1001");
    // The second save rewrites the same delivery: one master row under the same number, now with
    // two detail rows.
    EXPECT_EQ(rows("Direct_Delivery_Master"), 1);
    EXPECT_EQ(rows("Direct_Delivery_Detail"), 2);
    // Stored as the lines show them: 55 less 10 %.
    EXPECT_DOUBLE_EQ(number("SELECT Direct_Delivery_SubTotal FROM Direct_Delivery_Master"), 55);
    // The lines add up to 50 + 5 = 55, and 10 % off gives 49.5.
    EXPECT_DOUBLE_EQ(number("SELECT Direct_Delivery_Total_Amount FROM Direct_Delivery_Master"), 49.5);
    EXPECT_FALSE(direct(*form).isChanged());

    form->trigger("Process");
    // Processing replaces the temporary number with the final one, and the box, the identity and
    // the stored documents follow it.
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODDL1001");
    EXPECT_EQ(label(*form, "lblIdentity"), "1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_TRUE(form->enabled("Print"));
    // The 4 bolts leave both records: 100 - 4 = 96 for the item and 50 - 4 = 46 at its location.
    // There is one movement for two lines, because the service moves no stock.
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'"), 96);
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Inv_Location_Code = 1"), 46);
    EXPECT_EQ(rows("Stock_Movement WHERE Document_No = 'DCHODDL1001'"), 1);
    // 4 bolts at 5 each leave the inventory for the cost of goods.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Document_No = 'DCHODDL1001'"), 20);
    form->typeCell("Flex", 1, DirectDeliveryGrid::Qty, "9");
    EXPECT_EQ(cell(*form, 1, DirectDeliveryGrid::Qty), "4.00");

    // Off line: numbered, nothing posted.
    Testing::SetOnLineFlag(db(), false);
    ProgramTesting::WorkUnderBooksSetup();
    auto offline = openDirect();
    fillDelivery(*offline);
    offline->trigger("Process");
    // The number sequence runs on from 1001 even though nothing is posted, so going off line
    // leaves no gap and repeats no number.
    EXPECT_EQ(offline->text("txtDeliveryNo"), "DCHODDL1002");
    EXPECT_EQ(rows("Stock_Movement WHERE Document_No = 'DCHODDL1002'"), 0);
    EXPECT_EQ(rows("General_Ledger WHERE Document_No = 'DCHODDL1002'"), 0);
}

TEST_P(DirectDeliveryFormTest, TypedNumbersAreWholeFreeAndAboveZero) {
    // Manual numbering makes the form ask for a number on processing. The next automatic number is
    // set to 40, away from the two numbers stored below.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1, Document_Next_No = 40 WHERE Rights_No = '304'");
    // Number 77 is taken in this company and branch, while 57 exists only under company XY and
    // branch B2. A check that looks at the identity alone would wrongly treat the two alike.
    db().execute("INSERT INTO Direct_Delivery_Master (Direct_Delivery_No, Direct_Delivery_Identity, Company_Prefix,"
                 " Branch_Prefix, Document_Prefix, Processed_Flag, Cancel_Flag) VALUES ('DCHODDL77', 77, 'DC', 'HO',"
                 " 'DDL', 1, 0), ('XYB2DDL57', 57, 'XY', 'B2', 'DDL', 1, 0)");
    // The shared check gets the form's own texts and its table, with fillDelivery to enter a valid
    // delivery. The trailing spaces belong to the messages and must stay.
    checkTypedNumbers({.formName = "frmDirectDelivery",
                       .right = "304",
                       .question = "Please Enter Direct Delivery No",
                       .invalid = "Please Enter Valid Numeric Direct Delivery No ",
                       .exists = "Direct Delivery No Already Exists ",
                       .unprocessed = "Direct_Delivery_Master WHERE Processed_Flag = 0",
                       .numberBox = "txtDeliveryNo",
                       .numbered = "DCHODDL"},
                      fillDelivery);
}

TEST_P(DirectDeliveryFormTest, AFailedProcessingKeepsTheSavedDeliveryAndTwoUsersGetOneNumber) {
    auto form = openDirect();
    fillDelivery(*form);
    form->trigger("Save");
    // The stock is cut after the save, so the quantity was accepted when typed and only processing
    // meets the shortage: 4 wanted, 2 left.
    db().execute("UPDATE Item_Master SET Stock_In_Hand = 2 WHERE Item_Code = 'DCIT1'");
    prompter().expectMessage(Information("Unable to Process ! \rAvailable Stock for this Item [ IT1 ] is : 2"),
                             Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODDLTMP1001");
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_TRUE(form->enabled("Process"));
    // The failed attempt must undo everything it began: the delivery is still unprocessed, its one
    // line is kept and no ledger entry remains.
    EXPECT_EQ(rows("Direct_Delivery_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_EQ(rows("Direct_Delivery_Detail"), 1);
    EXPECT_EQ(rows("General_Ledger"), 0);

    db().execute("UPDATE Item_Master SET Stock_In_Hand = 100 WHERE Item_Code = 'DCIT1'");
    // A second user has the same saved delivery on screen.
    auto other = openDirect();
    // The second window loads the delivery before the first one processes it, so it goes on
    // holding a temporary number that soon no longer exists.
    direct(*other).DisplayDirectDelivery("DCHODDLTMP1001");
    ASSERT_EQ(label(*other, "lblStatus"), "Saved");
    form->trigger("Process");
    // The retry gets 1001, the first final number, so the failed attempt used none up.
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODDL1001");
    // The counts are taken between the two attempts, so any posting made by the second user's
    // attempt would show as a difference.
    const int movements = rows("Stock_Movement");
    const int ledger = rows("General_Ledger");
    prompter().expectMessage({"The document TMP1001 was processed by another user as 1001. Show it?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                             Prompt::Answer::No);
    other->trigger("Process");
    prompter().verifyAllAnswered();
    // Still one master row: processing turns the saved delivery into the final one and adds no
    // copy, and the late attempt creates none either.
    EXPECT_EQ(rows("Direct_Delivery_Master"), 1);
    EXPECT_EQ(rows("Stock_Movement"), movements);
    EXPECT_EQ(rows("General_Ledger"), ledger);
}

TEST_P(DirectDeliveryFormTest, PrintingRendersTheNoteWithOrWithoutTheHeader) {
    auto form = openDirect();
    Reporting::ReportJob printed;
    // The replacement keeps the finished job instead of opening a viewer or a printer, and returns
    // true so the form goes on as if the report had run.
    direct(*form).RunReport = [&](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // No delivery has been saved or shown yet, so there is nothing to print and the form refuses.
    prompter().expectMessage(Information("Invalid Delivery No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier note's lines hold the first stored line numbers: this note's still print from 1.
    db().execute("INSERT INTO Direct_Delivery_Detail (Direct_Delivery_No, SL_No) VALUES ('DCHODDL1', 1), ('DCHODDL1', 2)");
    fillDelivery(*form);
    form->trigger("Process");
    // The helper reads the captured job by reference, so the same call renders whichever report
    // was run last.
    const auto render = [&printed] { return ProgramTesting::RenderedText(printed); };
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Delivery Note");
    EXPECT_TRUE(printed.maximised);
    EXPECT_NE(printed.reportFile.find("DirectDeliveryNote.rpt"), std::string::npos);
    // Without any print setup all nine formula slots are filled, the header's 0 to 3 and the
    // remaining 4 to 8.
    for (int slot = 0; slot <= 8; ++slot) EXPECT_EQ(printed.formulas.count(slot), 1u) << slot;
    std::string text = render();
    // The newline before the 1 ties it to the start of a row, so a 1 inside another number cannot
    // satisfy the check.
    for (const char* expected : {"O'Neil Traders", "Delivery No. 1001", "O'Brien Trading", "\n1 | IT1 | Bolt", "12.50", "50.00", "Location1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The setup row is added only after the preview, so the first rendering shows the defaults. It
    // asks for 2 copies and no header.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('DIRECT-DELIVERY-NOTE', 2, 0, 0)");
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 2);
    // Without the header, slots 0 to 3 must be missing altogether and not merely blank, while
    // slots 4 to 8 are still filled.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(printed.formulas.count(slot), 0u) << slot;
    for (int slot = 4; slot <= 8; ++slot) EXPECT_EQ(printed.formulas.count(slot), 1u) << slot;
    text = render();
    // The preview contained this name, so its absence now comes from the header setting.
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
}

// Tests written with TEST_P run only when their suite is instantiated with parameters. Without
// this line none of the bodies above would be executed.
AMB_DATABASE_TEST_SUITE(DirectDeliveryFormTest);

}  // namespace
