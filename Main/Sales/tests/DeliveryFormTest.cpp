// The delivery note form on both engines, driven through its widgets from a processed sales
// order: the open quantities other deliveries leave, the grid's rules, the prorated order
// discount, the checks before saving, a save that finds the quantity taken meanwhile, processing
// with its stock and cost postings, a failed processing and its retry, a stored delivery shown
// again and printing. Ledger and stock invariants are checked after every test.

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <tuple>

#include "Components/AMBSales/Delivery.h"
#include "Database/Testing/RefusedUpdates.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/frmDelivery.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Platform/Database/BooksAdvice.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

namespace DeliveryGrid = AMBSales::DeliveryGrid;
using MastersTesting::AnswerNextLookup;
using OrderFormTesting::Plain;
using ProgramTesting::Information;

class DeliveryFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    static Sales::frmDelivery& delivery(Testing::FormDriver& form) { return dynamic_cast<Sales::frmDelivery&>(form.form()); }
    // A new delivery form with the order's open lines pulled through the order lookup.
    std::unique_ptr<Testing::FormDriver> pulled(const std::string& orderNo) {
        auto form = open("frmDelivery");
        AnswerNextLookup(orderNo);
        form->find<QToolButton>("imgDocumentNo").click();
        QApplication::processEvents();
        return form;
    }
    // A click on the tick.
    static void tick(Testing::FormDriver& form, int row) { form.clickCell("Flex", row, DeliveryGrid::Selected); }
    double total(const std::string& column, const std::string& deliveryNo) {
        return db().scalar("SELECT " + column + " FROM Delivery_Master WHERE Delivery_No = ?", {deliveryNo}).toDouble();
    }
};

TEST_P(DeliveryFormTest, EachDeliveryOffersWhatTheOthersLeaveAndTheGridKeepsToIt) {
    const std::string order = processedOrder({{"10", "12.5"}});
    db().execute("UPDATE Sales_Order_Detail SET Sales_Ord_Disc_Amount = 0.5, Sales_Ord_FC_Disc_Amount = 0.5,"
                 " Sales_Ord_Item_Amount = 120, Sales_Ord_FC_Item_Amount = 120");

    auto first = pulled(order);
    EXPECT_EQ(label(*first, "lblDocumentNo"), "1001");
    EXPECT_EQ(first->text("txtCustomerCode"), "C001");
    EXPECT_EQ(cell(*first, 1, DeliveryGrid::ItemCode), "IT1");
    EXPECT_EQ(cell(*first, 1, DeliveryGrid::Qty), "10");
    EXPECT_FALSE(grid(*first).isTicked(1, DeliveryGrid::Selected));
    EXPECT_EQ(cell(*first, 1, DeliveryGrid::LocationName), "Location1");
    prompter().expectMessage(Plain("Quantity is more than Ordered Qty"), Prompt::Answer::OK);
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "12");
    prompter().verifyAllAnswered();
    EXPECT_DOUBLE_EQ(grid(*first).value(1, DeliveryGrid::Qty), 10);
    EXPECT_TRUE(grid(*first).isTicked(1, DeliveryGrid::Selected));
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "0");
    EXPECT_FALSE(grid(*first).isTicked(1, DeliveryGrid::Selected));
    tick(*first, 1);  // nothing to deliver: no tick
    EXPECT_FALSE(grid(*first).isTicked(1, DeliveryGrid::Selected));
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "1.5.2");  // a second point is not taken
    EXPECT_DOUBLE_EQ(grid(*first).value(1, DeliveryGrid::Qty), 1.52);
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    EXPECT_TRUE(grid(*first).isTicked(1, DeliveryGrid::Selected));
    EXPECT_DOUBLE_EQ(grid(*first).value(1, DeliveryGrid::Amount), 48);
    EXPECT_EQ(first->text("txtSubTotal"), "48.00");
    for (int col : {DeliveryGrid::ItemCode, DeliveryGrid::ItemName, DeliveryGrid::Unit}) {
        const std::string before = cell(*first, 1, col);
        first->typeCell("Flex", 1, col, "X");
        EXPECT_EQ(cell(*first, 1, col), before) << col;
    }
    EXPECT_TRUE(delivery(*first).isChanged());

    first->trigger("Save");
    EXPECT_EQ(first->text("txtDeliveryNo"), "DCHODELTMP1001");
    EXPECT_EQ(label(*first, "lblStatus"), "Saved");
    EXPECT_EQ(number("SELECT Allow_Cancel_Flag FROM Sales_Order_Master"), 0);
    first->trigger("Process");
    EXPECT_EQ(first->text("txtDeliveryNo"), "DCHODEL1001");
    EXPECT_EQ(label(*first, "lblStatus"), "Processed");
    EXPECT_FALSE(first->enabled("Save"));
    EXPECT_FALSE(first->enabled("Process"));
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DCIT1'"), 96);
    EXPECT_DOUBLE_EQ(number("SELECT Sales_Ord_Delivered_Qty FROM Sales_Order_Detail"), 4);
    EXPECT_GT(rows("Stock_Movement WHERE Document_No = 'DCHODEL1001'"), 0);
    EXPECT_GT(rows("General_Ledger WHERE Document_No = 'DCHODEL1001'"), 0);

    auto second = pulled(order);
    EXPECT_EQ(cell(*second, 1, DeliveryGrid::Qty), "6");
    second->typeCell("Flex", 1, DeliveryGrid::Qty, "3");
    second->trigger("Save");
    ASSERT_EQ(label(*second, "lblStatus"), "Saved");

    // Ordered 10, 4 processed and 3 saved: 3 left. Two users take them; the second is refused.
    auto third = pulled(order);
    auto fourth = pulled(order);
    for (auto* form : {third.get(), fourth.get()}) {
        EXPECT_EQ(cell(*form, 1, DeliveryGrid::Qty), "3");
        EXPECT_EQ(cell(*form, 1, DeliveryGrid::BalanceQty), "3");
        EXPECT_EQ(cell(*form, 1, DeliveryGrid::OrderedQty), "10");
        form->typeCell("Flex", 1, DeliveryGrid::Qty, "3");
    }
    third->trigger("Save");
    EXPECT_EQ(label(*third, "lblStatus"), "Saved");
    prompter().expectMessage(Plain("Quantity is more than Ordered Qty : IT1 Bolt"), Prompt::Answer::OK);
    fourth->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(fourth->text("txtDeliveryNo"), "");
    EXPECT_EQ(rows("Delivery_Master"), 3);
}

// A quantity typed finer than the company's two digits is taken to them as the cell takes it; the
// line's amount and the stored delivery are worked from what the line shows.
TEST_P(DeliveryFormTest, AQuantityFinerThanTheDigitsIsTakenToThemAsTyped) {
    auto form = pulled(processedOrder({{"10", "12.5"}}));
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "2.337");
    EXPECT_EQ(cell(*form, 1, DeliveryGrid::Qty), "2.34");
    EXPECT_DOUBLE_EQ(grid(*form).value(1, DeliveryGrid::Amount), 29.25);
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_DOUBLE_EQ(number("SELECT Delivery_Qty FROM Delivery_Detail"), 2.34);
    EXPECT_DOUBLE_EQ(number("SELECT Delivery_Item_Amount FROM Delivery_Detail"), 29.25);
}

TEST_P(DeliveryFormTest, TheOrdersDiscountIsProratedToWhatEachDeliveryHolds) {
    const std::string order = processedOrder({{"10", "10"}, {"10", "10"}}, "20");
    auto first = pulled(order);
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "5");
    // Prices and amounts show with their decimals, as the order showed them.
    for (auto [col, shown] : {std::pair{DeliveryGrid::Qty, "5.00"}, {DeliveryGrid::UnitPrice, "10.00"},
                              {DeliveryGrid::Amount, "50.00"}})
        EXPECT_EQ(grid(*first).displayText(1, col), shown) << col;
    EXPECT_EQ(first->text("txtSubTotal"), "50.00");
    EXPECT_EQ(first->text("txtDiscAmt"), "5.00");
    EXPECT_EQ(first->text("txtTotalAmt"), "45.00");
    first->trigger("Process");
    const std::string one = first->text("txtDeliveryNo");

    auto rest = pulled(order);
    EXPECT_EQ(cell(*rest, 1, DeliveryGrid::Qty), "5");
    tick(*rest, 1);
    tick(*rest, 2);
    EXPECT_EQ(rest->text("txtDiscAmt"), "15.00");
    EXPECT_EQ(rest->text("txtTotalAmt"), "135.00");
    rest->trigger("Process");
    const std::string two = rest->text("txtDeliveryNo");
    EXPECT_DOUBLE_EQ(total("Delivery_Disc_Amount", one), 5);
    EXPECT_DOUBLE_EQ(total("Delivery_Total_Amount", one), 45);
    EXPECT_DOUBLE_EQ(total("Delivery_Disc_Amount", two), 15);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Sales_Ord_Overall_Disc) FROM Delivery_Detail"), 20);
    EXPECT_EQ(rows("Sales_Order_Detail WHERE Sales_Ord_Delivered_Qty < Sales_Ord_Ordered_Qty"), 0);
}

// A line of a partly delivered order shows what its open quantity is worth as soon as it is
// listed, before it is ticked, and stores that.
TEST_P(DeliveryFormTest, AnOpenLineShowsWhatItsOpenQuantityIsWorthBeforeItIsTicked) {
    const std::string order = processedOrder({{"15", "20"}, {"4", "15"}});
    auto first = pulled(order);
    EXPECT_DOUBLE_EQ(grid(*first).value(1, DeliveryGrid::Amount), 300);
    first->typeCell("Flex", 1, DeliveryGrid::Qty, "10");
    first->typeCell("Flex", 2, DeliveryGrid::Qty, "1");
    first->trigger("Process");
    ASSERT_EQ(label(*first, "lblStatus"), "Processed");

    auto rest = pulled(order);
    for (auto [row, qty, amount] : {std::tuple{1, "5", 100.0}, {2, "3", 45.0}}) {
        EXPECT_EQ(cell(*rest, row, DeliveryGrid::Qty), qty);
        EXPECT_FALSE(grid(*rest).isTicked(row, DeliveryGrid::Selected));
        EXPECT_DOUBLE_EQ(grid(*rest).value(row, DeliveryGrid::Amount), amount) << row;
    }
    tick(*rest, 1);
    tick(*rest, 2);
    EXPECT_DOUBLE_EQ(grid(*rest).value(1, DeliveryGrid::Amount), 100);
    EXPECT_EQ(rest->text("txtSubTotal"), "145.00");
    rest->trigger("Process");
    EXPECT_DOUBLE_EQ(total("Delivery_SubTotal", rest->text("txtDeliveryNo")), 145);
}

TEST_P(DeliveryFormTest, ASavedDeliveryMovedToAnotherOrderGivesTheFirstItsCancelBack) {
    const std::string first = processedOrder({{"4", "20"}});
    const std::string second = processedOrder({{"5", "20"}});
    const auto cancellable = [this](const std::string& order) {
        return number("SELECT Allow_Cancel_Flag FROM Sales_Order_Master WHERE Sales_Ord_No = '" + order + "'");
    };
    auto form = pulled(first);
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(cancellable(first), 0);

    AnswerNextLookup(second);
    form->find<QToolButton>("imgDocumentNo").click();
    QApplication::processEvents();
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "5");
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Updated");
    EXPECT_EQ(cancellable(first), 1);
    EXPECT_EQ(cancellable(second), 0);
}

TEST_P(DeliveryFormTest, ChecksBeforeSavingStoreNothing) {
    const std::string order = processedOrder({{"10", "20"}, {"2", "30", "SV1"}});
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> edit;
        std::string message;
        std::optional<std::pair<int, int>> cell;
    };
    const Case cases[] = {
        {"nothing ticked", [](Testing::FormDriver&) {}, "No Item Selected", {}},
        {"a ticked line of 0",
         [](Testing::FormDriver& f) {
             grid(f).setText(1, DeliveryGrid::Selected, "True");
             grid(f).setText(1, DeliveryGrid::Qty, "0");
         },
         "Invalid Delivery Quantity", std::pair{1, DeliveryGrid::Qty}},
        {"a stock line without location",
         [](Testing::FormDriver& f) {
             f.typeCell("Flex", 1, DeliveryGrid::Qty, "2");
             grid(f).setText(1, DeliveryGrid::LocationName, "");
         },
         "Invalid Location No", std::pair{1, DeliveryGrid::LocationName}},
        {"a location no one knows",
         [](Testing::FormDriver& f) {
             f.typeCell("Flex", 1, DeliveryGrid::Qty, "2");
             f.typeCell("Flex", 1, DeliveryGrid::LocationName, "Nowhere");
         },
         "Invalid Location No", std::pair{1, DeliveryGrid::LocationName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = pulled(order);
        c.edit(*form);
        prompter().expectMessage(Plain(c.message), Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Delivery_Master"), 0);
        if (c.cell) {
            EXPECT_EQ((std::pair{grid(*form).currentRow(), grid(*form).currentColumn()}), *c.cell);
        }
    }
    // A known name finds its code; a service needs no location.
    auto form = pulled(order);
    form->typeCell("Flex", 1, DeliveryGrid::LocationName, "Location1");
    EXPECT_EQ(cell(*form, 1, DeliveryGrid::LocationCode), "1");
    form->typeCell("Flex", 2, DeliveryGrid::Qty, "2");
    grid(*form).setText(2, DeliveryGrid::LocationName, "");
    grid(*form).setText(2, DeliveryGrid::LocationCode, "");
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
}

// The branch's account preferences gone since the delivery was saved: its processing says where
// to set them and posts nothing.
TEST_P(DeliveryFormTest, ProcessingWithoutTheAccountPreferencesSaysWhereToSetThem) {
    const std::string order = processedOrder({{"10", "20"}});
    auto form = pulled(order);
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    form->trigger("Save");
    db().execute("DELETE FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'");
    ProgramTesting::WorkUnderBooksSetup();
    prompter().expectMessage(Information("Set the Default settings in the Account Preferences"), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Delivery_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_EQ(rows("General_Ledger"), 0);
}

TEST_P(DeliveryFormTest, AFailedProcessingKeepsTheSavedDeliveryAndARetryAsksItsNumberAgain) {
    const std::string order = processedOrder({{"10", "20"}});
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '303'");
    auto form = pulled(order);
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    form->trigger("Save");
    db().execute("UPDATE Item_Master SET Stock_In_Hand = 2 WHERE Item_Code = 'DCIT1'");
    const Prompt::Input question{"Please Enter Delivery No", "Ambrel", "0"};
    prompter().expectInput(question, {"70", false});
    prompter().expectMessage(Information("Unable to Process ! \rAvailable Stock for this Item [ IT1 ] is : 2"),
                             Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODELTMP1001");
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_EQ(rows("Delivery_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_EQ(rows("Delivery_Detail"), 1);
    EXPECT_EQ(rows("General_Ledger"), 0);

    db().execute("UPDATE Item_Master SET Stock_In_Hand = 100 WHERE Item_Code = 'DCIT1'");
    // A second user has the same saved delivery on screen.
    auto other = open("frmDelivery");
    delivery(*other).DisplayDelivery("DCHODELTMP1001");
    ASSERT_EQ(label(*other, "lblStatus"), "Saved");
    prompter().expectInput(question, {"70", false});
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtDeliveryNo"), "DCHODEL70");

    // Processing it there too gives no second number and no second postings.
    const int movements = rows("Stock_Movement");
    const int ledger = rows("General_Ledger");
    prompter().expectMessage({"The document TMP1001 was processed by another user as 70. Show it?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                             Prompt::Answer::No);
    other->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Delivery_Master"), 1);
    EXPECT_EQ(rows("Stock_Movement"), movements);
    EXPECT_EQ(rows("General_Ledger"), ledger);
}

// Books that fail between the save and the processing (their disk filled): the message says what
// stands stored.
TEST_P(DeliveryFormTest, BooksFailingAfterTheSaveSayTheDeliveryStandsSaved) {
    auto form = pulled(processedOrder({{"10", "20"}}));
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    const std::string full = Db::FullDiskText("database or disk is full");
    const int movements = rows("Stock_Movement");
    Testing::RefuseWrites(db(), "INSERT", "Stock_Movement", "1 = 1", full);
    {
        ProgramTesting::AnyMessage told;
        Prompt::CurrentPrompterScope scope(told);
        form->trigger("Process");
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_NE(told.texts[0].find(full + " The Delivery is saved as TMP1001, not processed: press Process again once"
                                            " this is put right."),
                  std::string::npos)
            << told.texts[0];
    }
    EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
    EXPECT_EQ(rows("Delivery_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_EQ(rows("Stock_Movement"), movements);
}

TEST_P(DeliveryFormTest, AStoredDeliveryShowsAsSavedOrProcessed) {
    const std::string order = processedOrder({{"10", "20"}, {"5", "20"}, {"5", "20"}});
    auto form = pulled(order);
    for (int row : {1, 2, 3}) form->typeCell("Flex", row, DeliveryGrid::Qty, "2");
    form->trigger("Process");
    const std::string processed = form->text("txtDeliveryNo");
    auto saved = pulled(order);
    saved->typeCell("Flex", 2, DeliveryGrid::Qty, "1");
    saved->type("txtDeliveryRefNo", "R-7");
    saved->trigger("Save");
    const std::string temporary = saved->text("txtDeliveryNo");

    auto shown = open("frmDelivery");
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayDelivery", temporary);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(shown->text("txtDeliveryRefNo"), "R-7");
    EXPECT_FALSE(grid(*shown).isTicked(1, DeliveryGrid::Selected));
    EXPECT_EQ(cell(*shown, 1, DeliveryGrid::Qty), "8");
    EXPECT_TRUE(grid(*shown).isTicked(2, DeliveryGrid::Selected));
    EXPECT_EQ(cell(*shown, 2, DeliveryGrid::Qty), "1");
    EXPECT_FALSE(delivery(*shown).isChanged());
    shown->typeCell("Flex", 2, DeliveryGrid::Qty, "2");
    EXPECT_TRUE(delivery(*shown).isChanged());

    delivery(*shown).DisplayDelivery(processed);
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_EQ(grid(*shown).rows(), 5);
    EXPECT_TRUE(grid(*shown).isColumnHidden(DeliveryGrid::Selected));
    EXPECT_EQ(cell(*shown, 3, DeliveryGrid::ItemName), "Bolt");
    EXPECT_EQ(cell(*shown, 3, DeliveryGrid::LocationName), "Location1");
    shown->typeCell("Flex", 1, DeliveryGrid::Qty, "9");
    EXPECT_EQ(cell(*shown, 1, DeliveryGrid::Qty), "2");
    EXPECT_FALSE(shown->enabled("Save"));

    shown->trigger("New");
    EXPECT_EQ(label(*shown, "lblStatus"), "");
    EXPECT_TRUE(shown->enabled("Save"));

    // A grid edit alone makes closing ask.
    askSaveQuestion(true);
    auto edited = open("frmDelivery");
    delivery(*edited).DisplayDelivery(temporary);
    edited->typeCell("Flex", 1, DeliveryGrid::Qty, "3");
    prompter().expectMessage(ProgramTesting::SaveQuestion("Delivery Note"), Prompt::Answer::No);
    edited->form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(edited->isOpen());
}

TEST_P(DeliveryFormTest, PrintingRendersTheNoteWithOrWithoutTheHeader) {
    const std::string order = processedOrder({{"10", "20"}});
    auto form = open("frmDelivery");
    Reporting::ReportJob printed;
    delivery(*form).RunReport = [&](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid Delivery No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier note's lines hold the first stored line numbers: this note's still print from 1.
    db().execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No) VALUES ('DCHODEL1', 1), ('DCHODEL1', 2)");
    AnswerNextLookup(order);
    form->find<QToolButton>("imgDocumentNo").click();
    form->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    form->trigger("Process");
    const auto render = [&printed] { return ProgramTesting::RenderedText(printed); };
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Delivery Note");
    EXPECT_EQ(printed.formulas.size(), 8u);  // no set-up row: the header, slots 4 to 6, the customer's address
    std::string text = render();
    for (const char* expected : {"O'Neil Traders", "Delivery No. 1001", "O'Brien Trading", "\n1 | IT1 | Bolt", "4.00", "Location1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('DELIVERY-NOTE', 1, 0, 0)");
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(printed.formulas.count(slot), 0u) << slot;
    text = render();
    EXPECT_EQ(text.find("O'Neil Traders"), std::string::npos) << text;
}

AMB_DATABASE_TEST_SUITE(DeliveryFormTest);

}  // namespace
