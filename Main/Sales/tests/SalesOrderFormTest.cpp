// The sales order form on both engines, driven through its widgets: lines typed and settled
// under their unit's minimum price and the stock warnings, the footer's discount, an order saved,
// processed and refused, typed numbers, a stored order shown again and printing. Ledger and stock
// invariants are checked after every test.

#include <QDateEdit>
#include <QLineEdit>

#include <functional>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Components/AMBSales/CashMemo.h"
#include "Main/Sales/frmSalesOrder.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

namespace SalesOrderGrid = AMBSales::SalesOrderGrid;
using OrderFormTesting::Plain;
using ProgramTesting::Information;

// GetParam-style suite: its cases are TEST_P bodies, so each needs the instantiation at the end of
// the file before it runs. A message box has to be announced to the prompter before the action
// that raises it, which is why expectMessage stands ahead of the typing or trigger throughout.
class SalesOrderFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    // Reaches what no widget offers, such as DisplayOrders, isChanged and RunReport. The cast is
    // to a reference, so a driver holding another kind of form throws std::bad_cast instead of
    // giving a null.
    static Sales::frmSalesOrder& order(Testing::FormDriver& form) { return dynamic_cast<Sales::frmSalesOrder&>(form.form()); }
    // Each call gives a new form owned by the caller, so a test can hold two at once over the same
    // database and play two windows against each other.
    std::unique_ptr<Testing::FormDriver> openOrder() { return open("frmSalesOrder"); }
    // The unit picked from the line's drop-down list of its item's units, its name typed on the cell.
    static void chooseUnit(Testing::FormDriver& form, int row, const std::string& unit) {
        form.typeCell("Flex", row, SalesOrderGrid::Unit, unit);
    }
    // The customer and one line of 4 bolts at 50.
    void fillOrder(Testing::FormDriver& form) {
        // The customer goes in before the line. The line comes to 4 x 50 = 200.00, and the tests
        // that use this helper count on that figure for their percentages, totals and stored
        // quantities.
        chooseCustomer(form, "C001");
        typeOrderLine(form, 1, "IT1", "4", "50");
    }
};

TEST_P(SalesOrderFormTest, LinesSettleTheirDiscountAmountAndFreeUnits) {
    auto form = openOrder();
    chooseCustomer(*form, "C001");
    EXPECT_EQ(form->text("txtCustomerName"), "O'Brien Trading");
    typeOrderLine(*form, 1, "IT1", "2", "50");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::ItemName), "Bolt");
    // The cell keeps two texts: the short name it shows and, as its data, the longer description.
    EXPECT_EQ(grid(*form).cellData(1, SalesOrderGrid::ItemName), "Steel bolt");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::Unit), "Each");
    // The discount amount is per unit: 10% of the price 50 is 5.00, and the line comes to 2 x (50
    // - 5) = 90.00. A discount worked on the whole line would show 10.00 here.
    form->typeCell("Flex", 1, SalesOrderGrid::DiscPercent, "10");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::FCDiscAmount), "5.00");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::FCAmount), "90.00");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::Amount), "90.00");
    // The percentage is cleared first, so the 10.00 read below can only have been worked back from
    // the amount: 5 / 50 = 10%.
    form->typeCell("Flex", 1, SalesOrderGrid::DiscPercent, "0");
    form->typeCell("Flex", 1, SalesOrderGrid::FCDiscAmount, "5");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::DiscPercent), "10.00");
    EXPECT_EQ(form->text("txtFCSubTotal"), "90.00");

    // A service sold by the amount: the amount gives the price.
    typeOrderLine(*form, 2, "SV1", "4");
    // No price was typed on this line, so it is worked back from the amount: 100 / 4 = 25.00.
    form->typeCell("Flex", 2, SalesOrderGrid::FCAmount, "100");
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::UnitPrice), "25.00");
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::FCAmount), "100.00");
    // ...but not on a line of no quantity: reported, price unchanged.
    form->typeCell("Flex", 2, SalesOrderGrid::Qty, "0");
    prompter().expectMessage(Information("Division by zero"), Prompt::Answer::OK);
    form->typeCell("Flex", 2, SalesOrderGrid::FCAmount, "30");
    prompter().verifyAllAnswered();
    // The 25.00 is the price worked out earlier; the refused amount of 30 must not reach it.
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::UnitPrice), "25.00");

    // A free unit zeroes the line's money and closes it.
    chooseUnit(*form, 1, "Sample");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::FreeOfCost), "1");
    // Each column is read twice: once to see that the unit's change cleared it, and again after
    // typing 7 to see that the cell takes nothing. The values are compared as numbers, so the
    // cell's format plays no part.
    for (int col : {SalesOrderGrid::UnitPrice, SalesOrderGrid::DiscPercent, SalesOrderGrid::FCDiscAmount,
                    SalesOrderGrid::FCAmount}) {
        EXPECT_DOUBLE_EQ(grid(*form).value(1, col), 0) << col;
        form->typeCell("Flex", 1, col, "7");
        EXPECT_DOUBLE_EQ(grid(*form).value(1, col), 0) << col;
    }
    // The project is only shown.
    form->typeCell("Flex", 2, SalesOrderGrid::Project, "P1");
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::Project), "");
}

TEST_P(SalesOrderFormTest, EachLineKeepsToItsOwnUnitsMinimumAndQuantitiesWarnOfStock) {
    auto form = openOrder();
    chooseCustomer(*form, "C001");
    typeOrderLine(*form, 1, "SV1", "1", "20");
    typeOrderLine(*form, 2, "IT1", "1", "12");  // the unit read last has a minimum of 10
    form->typeCell("Flex", 1, SalesOrderGrid::UnitPrice, "8");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::UnitPrice), "8.00");
    prompter().expectMessage(Plain("  Minimum negotiable price is 10.00"), Prompt::Answer::OK);
    form->typeCell("Flex", 2, SalesOrderGrid::UnitPrice, "8");
    prompter().verifyAllAnswered();
    // The refused price gives way to the one before it, and the amount follows: 1 x 12.00.
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::UnitPrice), "12.00");
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::FCAmount), "12.00");

    // Sets the figures for all three warnings at once. With 100 in stock and 90 on order, 10
    // remain uncommitted, and the reorder level of 5 is passed as soon as the stock falls below
    // it.
    db().execute("UPDATE Item_Master SET Reorder_Level = 5, Sales_Order_Qty = 90 WHERE Item_Code = 'DCIT1'");
    chooseUnit(*form, 2, "Box-Monthly");
    // The warnings depend on this factor: 10 boxes of 12 are 120 pieces, more than the 100 in
    // stock, while 10 single pieces would not be.
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::UnitQty), "12");
    // The three warnings come as one message, joined by carriage returns, and not as three boxes
    // to be answered in turn.
    prompter().expectMessage(Plain("You have only 100 quantities!\rStock in hand will drop below Re-order quantity\r"
                                   "Stock in hand is already committed only 10 remaining",
                                   Prompt::Icon::Information),
                             Prompt::Answer::OK);
    form->typeCell("Flex", 2, SalesOrderGrid::Qty, "10");
    prompter().verifyAllAnswered();
    // The warning only informs: the quantity stays as typed.
    EXPECT_EQ(cell(*form, 2, SalesOrderGrid::Qty), "10.00");
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
}

TEST_P(SalesOrderFormTest, TheFooterTakesTheDiscountAsAPercentageOrAnAmount) {
    auto form = openOrder();
    fillOrder(*form);
    EXPECT_EQ(form->text("txtFCSubTotal"), "200.00");
    // 5% of the 200.00 sub total is 10.00, which leaves 190.00. Both boxes of each pair must show
    // the same figure for this order.
    form->type("txtFcDiscPercent", "5");
    form->pressEnter("txtFcDiscPercent");
    for (const char* box : {"txtFCDiscAmt", "txtDiscAmt"}) EXPECT_EQ(form->text(box), "10.00") << box;
    for (const char* box : {"txtFCTotalAmt", "txtTotalAmt"}) EXPECT_EQ(form->text(box), "190.00") << box;

    // The other direction: 20 of 200 is 10%, and the total falls to 180.00.
    form->type("txtFCDiscAmt", "20");
    form->pressEnter("txtFCDiscAmt");
    EXPECT_EQ(form->text("txtFcDiscPercent"), "10.00");
    for (const char* box : {"txtFCTotalAmt", "txtTotalAmt"}) EXPECT_EQ(form->text(box), "180.00") << box;

    prompter().expectMessage(Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);
    // The letter and the second decimal point are both dropped, leaving 1.2, but only the letter
    // has a message. The text is read before the box is left, so the dropping happens during the
    // typing itself.
    form->type("txtFCDiscAmt", "1a.2.");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "1.2");
    form->leave(Testing::FormDriver::Leave::Tab);  // the letter is said once the typing is done
}

// A discount above the sub total would make the order a sale below nothing: refused as it is typed,
// as an amount or as a percentage, the discount given before standing.
TEST_P(SalesOrderFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    auto form = openOrder();
    fillOrder(*form);
    // Gives the discount that must survive both refusals: 20.00, which is 10% of 200.00 and leaves
    // 180.00.
    form->type("txtFCDiscAmt", "20");
    form->pressEnter("txtFCDiscAmt");
    for (const char* box : {"txtFCDiscAmt", "txtFcDiscPercent"}) {
        SCOPED_TRACE(box);
        prompter().expectMessage(Information(AMBAccounts::DiscountBeyondSubTotalText()), Prompt::Answer::OK);
        // Both values go past the sub total of 200: 250 directly, and 150% as 300. Since a refusal
        // restores both boxes, the second pass starts from the same state as the first.
        form->type(box, std::string(box) == "txtFCDiscAmt" ? "250" : "150");
        form->pressEnter(box);
        EXPECT_EQ(form->text("txtFCDiscAmt"), "20.00");
        EXPECT_EQ(form->text("txtFcDiscPercent"), "10.00");
        for (const char* total : {"txtFCTotalAmt", "txtTotalAmt"}) EXPECT_EQ(form->text(total), "180.00") << total;
    }
}

TEST_P(SalesOrderFormTest, AnOrderIsSavedUpdatedAndProcessed) {
    auto form = openOrder();
    fillOrder(*form);
    form->trigger("Save");
    // A saved order carries a temporary identity; the final number is given only by processing,
    // which turns TMP1001 into 1001 below.
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    // The button's caption changes with the order's state. The ampersand is Qt's mark for the
    // shortcut letter and is part of the text.
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    typeOrderLine(*form, 2, "SV1", "1", "5");
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    // The second save must write over the stored order: still one master row, now with both lines.
    EXPECT_EQ(rows("Sales_Order_Master"), 1);
    EXPECT_EQ(rows("Sales_Order_Detail"), 2);
    EXPECT_FALSE(order(*form).isChanged());

    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "1001");
    EXPECT_EQ(form->text("txtOrderNo"), "DCHOSOR1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_TRUE(form->enabled("Print"));
    // Processing commits the 4 bolts to the item's quantity on order. The SV1 line is a different
    // item and adds nothing to this figure.
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Order_Qty FROM Item_Master WHERE Item_Code = 'DCIT1'"), 4);
    // Its totals take no typing any more, the cash discount no more than the others.
    const std::string total = form->text("txtFCTotalAmt");
    form->keys("txtFcDiscPercent", "9");
    form->pressEnter("txtFcDiscPercent");
    EXPECT_FALSE(form->find<QLineEdit>("txtFcDiscPercent").isEnabled());
    EXPECT_EQ(form->text("txtFcDiscPercent"), "0.00");
    EXPECT_EQ(form->text("txtFCTotalAmt"), total);
}

TEST_P(SalesOrderFormTest, AnOrderProcessedInAnotherWindowIsNeitherStoredNorProcessedAgain) {
    // Both flags are set so that processing also makes the delivery, whether the order counts as
    // cash or credit. That is what moves the stock from 100 to 96 and lets the test see a second
    // delivery.
    db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Delivery_Flag = 1, Credit_SO_Delivery_Flag = 1");
    auto form = openOrder();
    fillOrder(*form);
    form->trigger("Save");
    ASSERT_EQ(form->text("txtOrderNo"), "DCHOSORTMP1001");
    // The second window processes the order while the first still holds it under its temporary
    // number, which no longer names a stored order to update.
    auto other = openOrder();
    order(*other).DisplayOrders("DCHOSORTMP1001");
    other->trigger("Process");
    ASSERT_EQ(label(*other, "lblStatus"), "Processed");
    const double stock = number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'");
    EXPECT_DOUBLE_EQ(stock, 96);

    // Refused, with the processed order offered in its place.
    const Prompt::Message offer{"The document TMP1001 was processed by another user as 1001. Show it?",
                                "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question};
    // An edit left unsaved in the first window. It must not reach the books through either button,
    // and it gives way to the stored 4 once the processed order is shown.
    typeOrderLine(*form, 1, "IT1", "5", "50");
    for (const char* button : {"Save", "Process"}) {
        SCOPED_TRACE(button);
        // Answering No leaves the window as it was, so the next button meets the same stale order.
        prompter().expectMessage(offer, Prompt::Answer::No);
        form->trigger(button);
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Sales_Order_Master"), 1);
        // The helper puts its argument after FROM, so a condition can follow the table name.
        EXPECT_EQ(rows("Sales_Order_Detail WHERE Sales_Ord_No = 'DCHOSOR1001'"), 1);
        EXPECT_EQ(rows("Delivery_Master"), 1);
        EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'"), stock);
    }
    // Answering Yes loads the processed order into this window, under its final number and with
    // its stored quantity.
    prompter().expectMessage(offer, Prompt::Answer::Yes);
    form->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtOrderNo"), "DCHOSOR1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::Qty), "4.00");
}

// Two copies of the program on one saved order: the later update is refused with the cards' text
// and keeps its typing, the other's lines stay; shown again, the order updates over both.
TEST_P(SalesOrderFormTest, AnUpdateOverAnotherCopysSaveIsRefusedUntilTheOrderIsShownAgain) {
    auto first = openOrder();
    fillOrder(*first);
    first->trigger("Save");
    const std::string orderNo = first->text("txtOrderNo");
    auto second = openOrder();
    order(*second).DisplayOrders(orderNo);
    // The second copy adds a line the first has never seen. Were the first allowed to save its
    // single line over the order, this one would be lost.
    typeOrderLine(*second, 2, "SV1", "1", "5");
    second->trigger("Save");
    ASSERT_EQ(label(*second, "lblStatus"), "Updated");

    typeOrderLine(*first, 1, "IT1", "6", "50");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Save");
    prompter().verifyAllAnswered();
    // The status is still the one from the first window's own save, and isChanged stays true, so
    // the 6 typed there is kept as work not yet stored.
    EXPECT_EQ(label(*first, "lblStatus"), "Saved");
    EXPECT_EQ(cell(*first, 1, SalesOrderGrid::Qty), "6.00");
    EXPECT_TRUE(order(*first).isChanged());
    EXPECT_EQ(rows("Sales_Order_Detail"), 2);
    // The stored quantity is still 4: the refused update wrote nothing, not even the line it
    // shared with the other copy.
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Ord_Ordered_Qty FROM Sales_Order_Detail WHERE Item_Code = 'DCIT1'"), 4);
    // Processing saves first: refused alike, nothing processed.
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Sales_Order_Master WHERE Process_Flag = 1"), 0);

    // Showing the order again brings in the other copy's line and replaces the typing, so the 6
    // has to be typed once more. The update then keeps both lines.
    order(*first).DisplayOrders(orderNo);
    typeOrderLine(*first, 1, "IT1", "6", "50");
    first->trigger("Save");
    EXPECT_EQ(label(*first, "lblStatus"), "Updated");
    EXPECT_EQ(rows("Sales_Order_Detail"), 2);
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Ord_Ordered_Qty FROM Sales_Order_Detail WHERE Item_Code = 'DCIT1'"), 6);
}

TEST_P(SalesOrderFormTest, ACancelledOrderShownAgainIsLocked) {
    auto form = openOrder();
    fillOrder(*form);
    form->trigger("Save");
    // The flag is set in the database directly, so the lock tested here comes from loading the
    // order and not from a cancel made in the window.
    db().execute("UPDATE Sales_Order_Master SET Cancel_Flag = 1");
    auto shown = openOrder();
    order(*shown).DisplayOrders("DCHOSORTMP1001");
    EXPECT_EQ(label(*shown, "lblStatus"), "Cancelled");
    EXPECT_FALSE(shown->enabled("Save"));
    EXPECT_FALSE(shown->enabled("Process"));
    shown->typeCell("Flex", 1, SalesOrderGrid::Qty, "9");
    EXPECT_EQ(cell(*shown, 1, SalesOrderGrid::Qty), "4.00");
}

TEST_P(SalesOrderFormTest, ADateTypedWholeIsTakenAndOneThatIsNoDateIsRefusedWithAMessage) {
    auto form = openOrder();
    fillOrder(*form);
    // Reads the date the widget holds, not the text in its box; the two can differ while something
    // is being typed.
    const auto shown = [&] { return form->find<QDateEdit>("dtpOrderDate").date().toString("dd/MM/yyyy").toStdString(); };
    form->type("dtpOrderDate", "10/12/2026");
    form->pressEnter("dtpOrderDate");
    EXPECT_EQ(shown(), "10/12/2026");
    // Eight digits without separators are read as day, month and year: 15032027 gives 15/03/2027.
    form->type("dtpOrderDate", "15032027");
    form->pressEnter("dtpOrderDate");
    EXPECT_EQ(shown(), "15/03/2027");
    // Three ways to fail: a complete date that the calendar lacks, one without its year, and text
    // that is no date at all.
    for (const char* typed : {"31/02/2027", "15/3", "x3.2y"}) {
        prompter().expectMessage(Information("\"" + std::string(typed) + "\" is not a date. Type the date as dd/mm/yyyy."),
                                 Prompt::Answer::OK);
        form->type("dtpOrderDate", typed);
        form->pressEnter("dtpOrderDate");
        EXPECT_EQ(shown(), "15/03/2027") << typed;
        // QDateEdit keeps its text in an inner QLineEdit. The date alone could be right while the
        // refused text still stood in the box, so the text is checked as well.
        EXPECT_EQ(form->find<QDateEdit>("dtpOrderDate").findChild<QLineEdit*>()->text().toStdString(), "15/03/2027");
    }
    form->trigger("Save");
    // Only the date part is compared, so a time stored with it makes no difference.
    EXPECT_EQ(db().scalar("SELECT Sales_Ord_Date FROM Sales_Order_Master").toDateTime().datePart(),
              Text::DateTime::fromDate(2027, 3, 15));
}

TEST_P(SalesOrderFormTest, LettersTypedIntoAFigureAreRefusedWithAMessageNotReadAsNought) {
    auto form = openOrder();
    chooseCustomer(*form, "C001");
    typeOrderLine(*form, 1, "SV1", "2");
    // One message for each refused letter, in the order typed. The digits and the point between
    // them stay, so the price is 3.20 and the amount 2 x 3.20 = 6.40.
    for (const char* letter : {"x", "y"})
        prompter().expectMessage(Information(Toolkit::RefusedLetter(letter)), Prompt::Answer::OK);
    form->typeCell("Flex", 1, SalesOrderGrid::UnitPrice, "x3.2y");
    EXPECT_EQ(form->cellText("Flex", 1, SalesOrderGrid::UnitPrice), "3.20");
    EXPECT_EQ(form->cellText("Flex", 1, SalesOrderGrid::FCAmount), "6.40");
}

// The Selling Price typed on a new item's card reaches a line typed by the item's code, on an order
// (the credit price) and on a cash memo (the cash price), for a customer with no price of their own.
TEST_P(SalesOrderFormTest, AnItemTypedByCodeTakesTheSellingPriceTypedOnItsCard) {
    Testing::FormDriver card("frmItemMaster");
    card.type("txtName", "Washer");
    card.choose("cboCostingType", "FIFO");
    card.type("txtSellingPrice", "7.25");
    card.trigger("Save");
    // The code was never typed; it is read from the card after the save. The check that follows
    // stops the test if it is empty, since the lines below would then name no item.
    const std::string code = card.text("txtItemCode");
    ASSERT_FALSE(code.empty());

    // The two forms hold the price in different columns, so each form is paired with its own.
    const std::pair<const char*, int> lines[] = {{"frmSalesOrder", SalesOrderGrid::UnitPrice},
                                                 {"frmCashMemo", AMBSales::CashMemoGrid::FCUnitPrice}};
    for (const auto& [name, priceColumn] : lines) {
        SCOPED_TRACE(name);
        auto form = open(name);
        chooseCustomer(*form, "C001");
        form->typeCell("Flex", 1, SalesOrderGrid::ItemCode, code);
        EXPECT_EQ(cell(*form, 1, SalesOrderGrid::ItemName), "Washer");
        EXPECT_DOUBLE_EQ(Text::Val(cell(*form, 1, priceColumn)), 7.25);
    }
}

// The customer has no price of their own: an item picked from the lookup brings the selling price
// of its card, never a price of 0.00 to be noticed or not.
TEST_P(SalesOrderFormTest, AnItemPickedFromTheLookupBringsItsSellingPrice) {
    db().execute("UPDATE Item_Master SET SellingPrice = 3.2 WHERE Item_Code = 'DCIT1'");
    auto form = openOrder();
    chooseCustomer(*form, "C001");
    // The answer has to be ready before the click, because the click is what opens the lookup.
    MastersTesting::AnswerNextLookup("IT1");
    form->clickCellButton("Flex", 1, SalesOrderGrid::ItemCode);
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::ItemName), "Bolt");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::UnitPrice), "3.20");
}

TEST_P(SalesOrderFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> fill;
        std::string message;
        // The grid's row and column where the cursor must land, so the user is taken to the cell
        // at fault. Left empty for the missing customer, which is not in the grid.
        std::optional<std::pair<int, int>> cell;
    };
    const Case cases[] = {
        {"no customer", [](Testing::FormDriver&) {}, "Invalid Customer Details", {}},
        {"no line", [](Testing::FormDriver& f) { chooseCustomer(f, "C001"); }, "Invalid Item Details",
         std::pair{1, SalesOrderGrid::ItemCode}},
        {"quantity 0",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             typeOrderLine(f, 1, "IT1", "0", "50");
         },
         "Invalid Quantity", std::pair{1, SalesOrderGrid::Qty}},
        {"a charged line of price 0",
         [](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             typeOrderLine(f, 1, "SV1", "2");
         },
         "Invalid Price", std::pair{1, SalesOrderGrid::UnitPrice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so nothing typed for one can satisfy a check in the next.
        auto form = openOrder();
        c.fill(*form);
        prompter().expectMessage(Plain(c.message), Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Sales_Order_Master"), 0);
        EXPECT_EQ(label(*form, "lblStatus"), "");
        if (c.cell) {
            // The extra parentheses keep the macro from splitting the braced pair at its comma.
            EXPECT_EQ((std::pair{grid(*form).currentRow(), grid(*form).currentColumn()}), *c.cell);
        }
    }
}

TEST_P(SalesOrderFormTest, TypedNumbersAreWholeFreeAndAboveZero) {
    // Turns on numbers typed by the user for this document; the counter at 40 is the one that
    // would otherwise serve.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1, Document_Next_No = 40 WHERE Rights_No = '302'");
    // Two processed orders are already stored: 77 under this company and branch, and 57 under
    // another company and branch, whose full number begins differently and so does not clash with
    // DCHOSOR57.
    db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Process_Flag, Cancel_Flag) VALUES ('DCHOSOR77', 77, 'DC', 'HO', 'SOR', 1, 0),"
                 " ('XYB2SOR57', 57, 'XY', 'B2', 'SOR', 1, 0)");
    checkTypedNumbers({.formName = "frmSalesOrder",
                       .right = "302",
                       .question = "Please Enter Sales Order No",
                       .invalid = "Please Enter Valid Numeric  Sales Order No ",
                       .exists = "Sales Order No Already Exists ",
                       .unprocessed = "Sales_Order_Master WHERE Process_Flag = 0",
                       .numberBox = "txtOrderNo",
                       .numbered = "DCHOSOR"},
                      [this](Testing::FormDriver& form) { fillOrder(form); });
}

TEST_P(SalesOrderFormTest, AFailedProcessingLeavesTheOrderSavedAndTheCounterFree) {
    // Without this row processing has no preferences to work from and stops with the message
    // expected below.
    db().execute("DELETE FROM Default_Sales_Preferences");
    // The lock starts out filled, so finding it empty at the end shows that the run released it
    // and not merely that nobody ever took it.
    db().execute("UPDATE Document_Prefix SET lockedby = 'someone' WHERE Rights_No = '302'");
    auto form = openOrder();
    fillOrder(*form);
    prompter().expectMessage(Information("Set the default sales preferences."), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    // Processing an order that was never saved saves it first. The failure comes after that, so
    // the order stays under its temporary number and can be processed again.
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_EQ(rows("Sales_Order_Master WHERE Process_Flag = 0"), 1);
    EXPECT_EQ(db().scalar("SELECT lockedby FROM Document_Prefix WHERE Rights_No = '302' AND Branch_Prefix = 'HO'").toString(),
              "");
}

// Processed into its delivery, the order shows what the books now hold of it.
TEST_P(SalesOrderFormTest, AnOrderProcessedIntoItsDeliveryShowsItDelivered) {
    db().execute("UPDATE Default_Sales_Preferences SET Credit_SO_Delivery_Flag = 1");
    ProgramTesting::WorkUnderBooksSetup();
    auto form = openOrder();
    fillOrder(*form);
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    ASSERT_EQ(rows("Delivery_Master"), 1);
    // The panel's text is compared whole, with the spaces that follow each word.
    EXPECT_EQ(panels[1], "Delivered   ");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "200.00");
}

TEST_P(SalesOrderFormTest, AStoredOrderShowsItsStateAndFlags) {
    // One line of 3 at 20, which gives the 60.00 checked below.
    const std::string number = processedOrder({{"3", "20"}});
    db().execute("UPDATE Sales_Order_Master SET Delivered_Flag = 1, Invoiced_Flag = 1");
    auto form = openOrder();
    // Goes through the general display interface, which takes the method by name, where the other
    // tests call DisplayOrders on the form directly.
    dynamic_cast<Toolkit::DocumentDisplay&>(form->form()).Display("DisplayOrders", number);
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(panels[1], "Delivered   Invoiced  ");
    EXPECT_EQ(form->text("txtCustomerCode"), "C001");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::FCAmount), "60.00");
    EXPECT_FALSE(form->find<QLineEdit>("txtCustomerCode").isEnabled());
    EXPECT_FALSE(form->enabled("Save"));
    form->typeCell("Flex", 1, SalesOrderGrid::Qty, "5");
    EXPECT_EQ(cell(*form, 1, SalesOrderGrid::Qty), "3.00");

    prompter().expectMessage(Information("Invlaid Order No"), Prompt::Answer::OK);
    // An unknown number must also undo the lock of the order shown before: the form is emptied and
    // Save is enabled again.
    order(*form).DisplayOrders("DCHOSOR999");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblStatus"), "");
    EXPECT_EQ(form->text("txtOrderNo"), "");
    EXPECT_TRUE(form->enabled("Save"));
}

TEST_P(SalesOrderFormTest, PrintingCarriesTheCompanyUntilThePrintSetUpTakesTheHeaderOff) {
    auto form = openOrder();
    Reporting::ReportJob printed;
    // Takes the place of the real report run: the job is kept for inspection, and true tells the
    // form that it went through.
    order(*form).RunReport = [&](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid Sales Order No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier order's lines hold the first stored line numbers: this order's still print from 1.
    db().execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No) VALUES ('DCHOSOR1', 1), ('DCHOSOR1', 2)");
    db().execute("UPDATE Customer_Master SET Customer_Address = '12 Quay Street', Customer_City = 'Cork'");
    db().execute("UPDATE Company_Master SET Company_Address = 'Harbour Road', Company_Postal = '44', "
                 "Company_City = 'Galway', Country_ID = 2 WHERE Company_Prefix = 'DC'");
    loadGlobals();
    fillOrder(*form);
    form->trigger("Process");
    // Holds the job by reference, so the same call renders the preview first and the printed job
    // later.
    const auto render = [&printed] { return ProgramTesting::RenderedText(printed); };
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Sales Order");
    EXPECT_EQ(printed.pdfName, "Sales Order 1001");
    EXPECT_NE(printed.reportFile.find("SalesOrder.rpt"), std::string::npos);
    // Nobody has set the order's printing up: it carries the company it comes from.
    std::string text = render();
    // The addresses are put together from separate columns. The line break at the end of each
    // expected text shows that nothing follows the last part.
    for (const char* expected : {"O'Neil Traders", "Harbour Road, P.O.Box : 44, Galway, United Kingdom\n", "Sales Order No. 1001",
                                 "O'Brien Trading", "12 Quay Street, Cork\n", "\n1 | IT1 | Bolt", "200.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // The print set-up's header tick rules once it is stored.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('SALES-ORDER', 2, 0, 0)");
    // The same order is printed again with only the set-up row added, so the copies and the
    // missing header can come from nowhere else.
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 2);
    // With the header off, these four slots are absent from the job, not merely set to empty text.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(printed.formulas.count(slot), 0u) << slot;
    text = render();
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_EQ(text.find("Harbour Road"), std::string::npos) << text;
    // The tick governs the company's header only; the customer's address still prints.
    EXPECT_NE(text.find("12 Quay Street, Cork\n"), std::string::npos) << text;
}

AMB_DATABASE_TEST_SUITE(SalesOrderFormTest);

}  // namespace
