// Goods followed from one sales document to the next through the real forms, on both engines:
// an order delivered, returned and billed; each quantity is billed or returned once and the bills
// add up to the documents they come from. Ledger and stock invariants are checked after every test.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/frmSalesReturn.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace {

namespace DeliveryGrid = AMBSales::DeliveryGrid;
namespace InvoiceGrid = AMBSales::InvoiceGrid;
namespace ReturnGrid = AMBSales::SalesReturnGrid;
using MastersTesting::AnswerNextLookup;
using ProgramTesting::Information;

// Drives the real sales forms through whole chains of documents and compares the stored amounts,
// quantities and ledger sums with figures worked out by hand. The helpers pass document numbers
// along: processedOrder yields an order number for delivered, whose delivery number can go to
// returned, while billed takes no number and works on whatever open lines the invoice form offers
// the customer. The database is the shared state, and the cases of one test build on each other's
// documents, so many checks compare sums before and after or pick the highest number. An expected
// message must be queued with the prompter before the action that raises it.
class SalesChainFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    // A click on the tick.
    static void tick(Testing::FormDriver& form, int row, int col) { form.clickCell("Flex", row, col); }
    // A return of the source's first line, saved (and processed when asked); the form.
    std::unique_ptr<Testing::FormDriver> returned(const char* kind, const std::string& sourceNo, const std::string& qty) {
        // The form comes back with the quantity typed but neither saved nor processed, so the
        // caller triggers "Save" or "Process" and can check the offered figures first. The kind
        // must match the source number: "Sales Invoice", "Delivery Note" or "Cash Memo".
        auto form = open("frmSalesReturn");
        form->choose("cboReference", kind);
        // The answer has to be waiting before the picture is clicked, because the click opens the
        // lookup that consumes it.
        AnswerNextLookup(sourceNo);
        QWidget& image = form->find<QWidget>("imgRefNo");
        // The picture is found as a plain QWidget, which has no click() to call, so the slot is
        // invoked by name through Qt's meta-object.
        image.metaObject()->invokeMethod(&image, "click");
        form->typeCell("Flex", 1, ReturnGrid::ReturnQty, qty);
        return form;
    }
    // The forms are given IT1, but the tables hold the item with its company prefix, hence DCIT1
    // here. The fixture's receipt puts it at 100.
    double stock() { return number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'"); }

    // One invoice of the customer's first open line: its quantity typed before or after the tick
    // (none: as offered). Processed; its total.
    struct Bill {
        // Applies to the first row only; further ticked rows are billed at the quantity the form
        // offers.
        std::string qty;
        // Set it only together with a quantity: with an empty one an empty text would be typed
        // into the cell.
        bool typedFirst = false;
        int lines = 1;  // the open lines ticked, from the first
    };
    // Successive calls use up the same deliveries. With 10 delivered, billed({"5"}) bills 5 and a
    // following billed({}) is offered the other 5. Rows are ticked from the first, so an open line
    // left by an earlier step would be billed instead of the one meant.
    double billed(const Bill& bill) {
        auto form = invoiceForm();
        // Typing before the tick and typing after it are two different paths through the form, and
        // both must lead to the same amounts.
        if (bill.typedFirst) form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, bill.qty);
        for (int row = 1; row <= bill.lines; ++row) tick(*form, row, InvoiceGrid::Selected);
        if (!bill.typedFirst && !bill.qty.empty()) form->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, bill.qty);
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        // The total is read back from the stored invoice, so it is the saved amount that gets
        // compared and not just what the form displays.
        return db().scalar("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                           {form->text("txtInvoiceNo")})
            .toDouble();
    }
    // The order's line typed in a unit picked from its drop-down list, processed; its number.
    std::string processedOrderIn(const QString& unit, const std::string& qty, const std::string& price,
                                 const std::string& discount) {
        // Does what processedOrder does for a single line, but picks the unit as a user would,
        // from the list inside the grid cell.
        auto form = open("frmSalesOrder");
        chooseCustomer(*form, "C001");
        // With an empty quantity typeOrderLine enters the item alone; quantity and price follow
        // once the unit is chosen.
        typeOrderLine(*form, 1, "IT1", "");
        auto& view = form->find<Toolkit::GridView>("Flex");
        view.setFocus();
        view.grid().setCurrentCell(1, AMBSales::SalesOrderGrid::Unit);
        // The combo box is looked up among the grid's children only after editing has begun on the
        // unit cell.
        view.EditCell();
        auto* list = view.findChild<QComboBox*>();
        EXPECT_NE(list, nullptr);
        // The ASSERT macros of gtest return without a value and so cannot be used in a function
        // that returns a string. The explicit return keeps the null pointer from being used.
        if (list == nullptr) return {};
        const int index = list->findText(unit);
        list->setCurrentIndex(index);
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the signal is sent by hand for the grid to notice the choice.
        emit list->activated(index);
        QApplication::processEvents();
        form->typeCell("Flex", 1, AMBSales::SalesOrderGrid::Qty, qty);
        form->typeCell("Flex", 1, AMBSales::SalesOrderGrid::UnitPrice, price);
        form->type("txtFCDiscAmt", discount);
        form->pressEnter("txtFCDiscAmt");
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return form->text("txtOrderNo");
    }
};

// Whatever the path from the order to the bills, they add up to the order to the cent and grant its
// discount once.
TEST_P(SalesChainFormTest, TheBillsOfAnOrderAddUpToItsTotalAndDiscount) {
    // The unit the daily cases pick; the list shows it as "Hire-Daily", its name and period
    // joined. Its minimum price of 0 leaves room for the 3.50 typed below, where the default unit
    // asks for at least 10.
    db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                 " FOC_Flag, Min_Negotiation_Price) VALUES ('DCIT1', 4, 'Hire', 'Daily', 1, 0, 0, 0)");
    struct Case {
        const char* name;
        const char* unit;  // nullptr: the default unit
        std::string qty, price, discount;
        // One inner list for each delivery note, holding the quantities row by row: {{"1"}, {"1"},
        // {"1"}} is three notes of one unit, {{"10"}} a single note of ten.
        std::vector<std::vector<std::string>> deliveries;
        // One entry for each invoice, in the order they are made. An empty entry bills the first
        // open line as offered, so {{"5"}, {}} is an invoice of 5 and then one of the rest.
        std::vector<Bill> bills;
    } const cases[] = {
        {"whole", nullptr, "10", "10", "10", {{"10"}}, {{}}},
        {"two parts, ticked first", nullptr, "10", "10", "10", {{"10"}}, {{"5"}, {}}},
        {"two parts, typed first", nullptr, "10", "10", "10", {{"10"}}, {{"5", true}, {}}},
        {"a daily line in parts", "Hire-Daily", "10", "3.50", "0", {{"10"}}, {{"4"}, {"6"}}},
        {"a daily line in parts with a discount", "Hire-Daily", "10", "3.50", "1", {{"10"}}, {{"4", true}, {}}},
        {"three deliveries", nullptr, "3", "10", "10", {{"1"}, {"1"}, {"1"}}, {{}, {}, {}}},
        {"three deliveries billed at once", nullptr, "3", "10", "10", {{"1"}, {"1"}, {"1"}}, {{"", false, 3}}},
        // 1 at 10.01 less 0.50: halves of 5.005 are 5.01 and the half that completes the line 5.00.
        {"a line billed in halves", nullptr, "1", "10.01", "0.50", {{"1"}}, {{"0.5"}, {}}},
        {"a line delivered in halves", nullptr, "1", "10.01", "0.50", {{"0.5"}, {"0.5"}}, {{}, {}}},
        {"a line delivered in halves billed at once", nullptr, "1", "10.01", "0.50", {{"0.5"}, {"0.5"}},
         {{"", false, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Invoices of earlier cases stay in the database, so the discount is measured as a
        // difference. Before the first case there are no rows and SUM gives NULL, which COALESCE
        // turns into 0.
        const double discountBefore = number("SELECT COALESCE(SUM(Sales_Inv_Disc_Amount), 0) FROM Sales_Invoice_Master");
        const std::string order = c.unit ? processedOrderIn(c.unit, c.qty, c.price, c.discount)
                                         : processedOrder({{c.qty, c.price}}, c.discount);
        // The order's stored total is the yardstick: 10 at 10.00 less 10.00 gives 90.00, which the
        // invoices have to reach however they are split.
        const double total =
            db().scalar("SELECT Sales_Ord_Total_Amount FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {order})
                .toDouble();
        // All the deliveries are processed before the first invoice, so a case with three notes
        // has three open lines waiting when billing starts.
        for (const auto& delivery : c.deliveries) delivered(order, delivery);
        double sum = 0;
        for (const Bill& bill : c.bills) sum += billed(bill);
        // The tolerance is well below a cent: it absorbs the noise of adding doubles but still
        // fails on a single cent lost in rounding. A discount of 10.00 over three units is such a
        // case, since a third of it is no whole number of cents.
        EXPECT_NEAR(sum, total, 0.001);
        EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Disc_Amount) FROM Sales_Invoice_Master") - discountBefore,
                    Text::Val(c.discount), 0.001);
        // Besides proving that everything was billed, this keeps the cases apart: a line left open
        // here would be the first one ticked in the next case.
        EXPECT_EQ(rows("DeliveriesForInvoicingBasic"), 0);
    }
}

// Followers of one line saved side by side and processed in turn: each takes its share of what the
// processed ones left and the one that completes the line the rest, so they come to it to the cent.
TEST_P(SalesChainFormTest, FollowersOfALineSavedSideBySideAddUpToIt) {
    // The parameter names the text box that holds the document's number; inside the lambda it
    // hides the fixture's method number().
    const auto processed = [&](Testing::FormDriver& form, const char* number) {
        form.trigger("Process");
        EXPECT_EQ(label(form, "lblStatus"), "Processed");
        return form.text(number);
    };
    {
        SCOPED_TRACE("two invoices of halves of 1 at 10.01 less 0.50");
        delivered(processedOrder({{"1", "10.01"}}, "0.50"), {"1"});
        // The forms stay open in the list, so both invoices exist as saved documents before either
        // is processed.
        std::vector<std::unique_ptr<Testing::FormDriver>> bills;
        for (int n = 0; n < 2; ++n) {
            bills.push_back(invoiceForm());
            tick(*bills.back(), 1, InvoiceGrid::Selected);
            bills.back()->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "0.5");
            bills.back()->trigger("Save");
            ASSERT_EQ(label(*bills.back(), "lblStatus"), "Saved");
        }
        // Processed one after the other in the order they were saved. The second completes the
        // line and has to take what is left, not a second rounded half.
        for (auto& bill : bills) processed(*bill, "txtInvoiceNo");
        // 10.01 less 0.50 is 9.51. Discount and line amounts are checked on their own below,
        // because errors in the two could cancel out in the total.
        EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Total_Amount) FROM Sales_Invoice_Master"), 9.51, 0.001);
        EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Disc_Amount) FROM Sales_Invoice_Master"), 0.50, 0.001);
        EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Item_Amount) FROM Sales_Invoice_Detail"), 10.01, 0.001);
    }
    {
        SCOPED_TRACE("three deliveries of 1 of 3 at 10.00 less 10.00");
        const std::string order = processedOrder({{"3", "10"}}, "10");
        std::vector<std::unique_ptr<Testing::FormDriver>> notes;
        // Three notes of one unit are all saved against the same order of 3 before any of them is
        // processed, so none can rely on the amounts the others end up with.
        for (int n = 0; n < 3; ++n) notes.push_back(savedDelivery(order, {"1"}));
        for (auto& note : notes) processed(*note, "txtDeliveryNo");
        // Filtering by the order's number keeps the delivery of the block above out of the sums.
        // The column name is joined into the text because SQL parameters can only stand for
        // values.
        const auto deliveries = [&](const char* column) {
            return db().scalar(std::string("SELECT SUM(") + column + ") FROM Delivery_Master WHERE Source_No = ?", {order})
                .toDouble();
        };
        EXPECT_NEAR(deliveries("Delivery_Disc_Amount"), 10, 0.001);
        // 3 at 10.00 is 30.00, less the discount of 10.00.
        EXPECT_NEAR(deliveries("Delivery_Total_Amount"), 20, 0.001);
        // The two invoices of the first block are already in this sum, so only its growth is
        // compared.
        const double before = number("SELECT SUM(Sales_Inv_Total_Amount) FROM Sales_Invoice_Master");
        EXPECT_NEAR(billed({.lines = 3}), 20, 0.001);
        EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Total_Amount) FROM Sales_Invoice_Master") - before, 20, 0.001);
    }
    EXPECT_EQ(rows("DeliveriesForInvoicingBasic"), 0);
}

// An order of 60 reams and a line of 142.59 less 3.5 %, delivered and billed in two parts: the
// first invoice bills 30 reams and the line. Five reams returned against it give back their share
// of the line's amount and of its discount once, never the line's whole share and the invoice's
// percentage again: at 5.29 a ream (459.99 less 16.10) 26.45 less 0.93, not 20.17; at 10.58
// (777.39 less 27.21) 52.90 less 1.85, not 41.79 less 1.46.
TEST_P(SalesChainFormTest, PartOfADiscountedInvoiceLineReturnedCreditsItsShareOnce) {
    // Both prices used here, or at least the 5.29, lie under the default unit's minimum of 10, so
    // the minimum is taken away.
    db().execute("UPDATE Item_Detail SET Min_Negotiation_Price = 0");
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1");
    // Each case delivers 61 units and gets 5 back, so the 100 of the fixture would run out during
    // the second.
    receive("DCIT1", "HO", 100, 500, 2);
    // The quantity at the location stands in a table of its own, which the fixture also fills by
    // hand next to its receipt; the two are kept in step here.
    db().execute("UPDATE LocationStock SET Location_Qty = Location_Qty + 100 WHERE Item_Code = 'DCIT1'");
    // What the credit memo posts: the returns debited, the discount and the customer credited.
    struct Ledger {
        double returns, discount, customer;
    };
    // Adds up the whole ledger, so a single reading means little: the test takes one before and
    // one after the return and compares the differences.
    const auto ledger = [&] {
        const auto sum = [&](const std::string& sql) { return db().scalar(sql).toDouble(); };
        return Ledger{.returns = sum("SELECT COALESCE(SUM(GL_Debit_Amount), 0) FROM General_Ledger WHERE Account_No = "
                                     "'DCHOIN41101'"),
                      .discount = sum("SELECT COALESCE(SUM(GL_Credit_Amount), 0) FROM General_Ledger WHERE Account_No "
                                      "= 'DCHOIN41102'"),
                      .customer = sum("SELECT COALESCE(SUM(ARL_Credit_Amount), 0) FROM Accounts_Receivable_Ledger")};
    };
    const struct {
        const char* price;
        const char* discount;
        // The amount is 5 units at the price, the share 3.5 % of that, and the credit what
        // remains: 26.45 - 0.93 = 25.52 and 52.90 - 1.85 = 51.05.
        double amount, share, credit;
    } cases[] = {
        {"5.29", "16.10", 26.45, 0.93, 25.52},
        {"10.58", "27.21", 52.90, 1.85, 51.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const std::string order = processedOrder({{"60", c.price}, {"1", "142.59"}}, c.discount);
        delivered(order, {"30", "1"});
        billed({.lines = 2});
        // Read before the second invoice is made, while the highest number is still that of the
        // first one, against which the goods are returned.
        const std::string first = db().scalar("SELECT MAX(Sales_Inv_No) FROM Sales_Invoice_Master").toString();
        // Only the first row is typed: the single unit at 142.59 went out with the first delivery
        // and 30 of the 60 are left.
        delivered(order, {"30"});
        billed({});
        // Taken after both invoices, so that their own postings to the discount and customer
        // accounts do not count as part of the credit.
        const Ledger before = ledger();
        auto back = returned("Sales Invoice", first, "5");
        // The form must show the right figures before anything is processed; the stored return and
        // the ledger are then checked against the same three numbers.
        EXPECT_EQ(grid(*back).value(1, ReturnGrid::HomeAmount), c.amount);
        EXPECT_EQ(Text::Val(back->text("txtFCDiscAmt")), c.share);
        EXPECT_EQ(Text::Val(back->text("txtFCTotalAmt")), c.credit);
        // With credit memos switched on, processing a return against an invoice ends with this
        // question. It has to be queued first, and No avoids printing.
        prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                                 Prompt::Answer::No);
        back->trigger("Process");
        ASSERT_EQ(label(*back, "lblStatus"), "Processed");
        const std::string number = back->text("txtReturnNo");
        const Db::Recordset credit = db().query("SELECT Sales_Rtn_SubTotal, Sales_Rtn_Disc_Amount, Sales_Rtn_Total_Amount "
                                                "FROM Sales_Return_Master WHERE Sales_Rtn_No = ?",
                                                {number});
        EXPECT_NEAR(credit["Sales_Rtn_SubTotal"].toDouble(), c.amount, 1e-9);
        EXPECT_NEAR(credit["Sales_Rtn_Disc_Amount"].toDouble(), c.share, 1e-9);
        EXPECT_NEAR(credit["Sales_Rtn_Total_Amount"].toDouble(), c.credit, 1e-9);
        const Ledger after = ledger();
        EXPECT_NEAR(after.returns - before.returns, c.amount, 1e-9);
        EXPECT_NEAR(after.discount - before.discount, c.share, 1e-9);
        EXPECT_NEAR(after.customer - before.customer, c.credit, 1e-9);
    }
}

// An order of 10 at 10.00 less 10.00 (90.00) whose processing makes its delivery, and its invoice
// when asked: a bill of part of that delivery, a return against the bill and the rest of the goods
// billed or brought back each take their quantity's share of the order's discount, 1.00 a unit.
TEST_P(SalesChainFormTest, TheDeliveryAnOrderMakesItselfBillsAndCreditsItsDiscount) {
    db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1");
    // The account numbers are read from the sales preferences of the company and branch, so the
    // check follows the accounts configured there.
    const auto preference = [&](const char* column) {
        return db().scalar(std::string("SELECT ") + column + " FROM Default_Sales_Preferences WHERE Company_Prefix = "
                           "'DC' AND Branch_Prefix = 'HO'").toString();
    };
    // Net of each side: what the customer owes, the discount allowed, sales and returns.
    struct Books {
        double customer, discount, sales, returns;
    };
    // These are running balances since the start of the test, not changes: each expectation below
    // contains everything posted before it.
    const auto books = [&] {
        // The flag chooses the side on which the account normally stands: discounts and returns
        // count as debit less credit, sales as credit less debit, so that all figures come out
        // positive.
        const auto net = [&](const char* column, bool debit) {
            const std::string sum = debit ? "SUM(GL_Debit_Amount - GL_Credit_Amount)" : "SUM(GL_Credit_Amount - GL_Debit_Amount)";
            return db().scalar("SELECT COALESCE(" + sum + ", 0) FROM General_Ledger WHERE Account_No = ?",
                               {preference(column)}).toDouble();
        };
        return Books{
            .customer = number("SELECT COALESCE(SUM(ARL_Debit_Amount - ARL_Credit_Amount), 0) FROM "
                               "Accounts_Receivable_Ledger"),
            .discount = net("Sales_Disc_Account_No", true),
            .sales = net("Credit_Sales_Account_No", false),
            .returns = net("Sales_Return_Account_No", true)};
    };
    const auto expectBooks = [&](const Books& want) {
        const Books have = books();
        EXPECT_NEAR(have.customer, want.customer, 1e-9);
        EXPECT_NEAR(have.discount, want.discount, 1e-9);
        EXPECT_NEAR(have.sales, want.sales, 1e-9);
        EXPECT_NEAR(have.returns, want.returns, 1e-9);
    };
    // For returns that lead to a credit memo. It takes over the form and closes it when done. A
    // failed ASSERT leaves only this lambda, not the test around it.
    const auto creditedBack = [&](std::unique_ptr<Testing::FormDriver> back) {
        prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                                 Prompt::Answer::No);
        back->trigger("Process");
        ASSERT_EQ(label(*back, "lblStatus"), "Processed");
    };
    {
        SCOPED_TRACE("the delivery billed in part by the invoice form");
        // With this flag processing the order also makes and processes its delivery, so no
        // delivery form is opened in this block.
        db().execute("UPDATE Default_Sales_Preferences SET Credit_SO_Delivery_Flag = 1");
        ProgramTesting::WorkUnderBooksSetup();
        processedOrder({{"10", "10"}}, "10");
        // Works without a filter because this is the only delivery in the database so far.
        const std::string delivery = db().scalar("SELECT Delivery_No FROM Delivery_Master").toString();
        // 4 units at 10.00 are 40.00, less 1.00 of discount each: 36.00.
        EXPECT_NEAR(billed({"4"}), 36, 1e-9);
        expectBooks({.customer = 36, .discount = 4, .sales = 40, .returns = 0});
        creditedBack(returned("Sales Invoice", db().scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Master").toString(), "1"));
        // The unit returned credits the customer 9.00 and takes 1.00 of discount back: 36 - 9 = 27
        // and 4 - 1 = 3. Sales stay at 40 because returns have their own account.
        expectBooks({.customer = 27, .discount = 3, .sales = 40, .returns = 10});
        // Returned against the delivery, these 2 units were never billed. There is no credit memo
        // question to answer and nothing changes in the books.
        auto back = returned("Delivery Note", delivery, "2");
        back->trigger("Process");
        ASSERT_EQ(label(*back, "lblStatus"), "Processed");
        // Of the 10 delivered, 4 are billed and 2 came back, so the last 4 are offered. The unit
        // returned against the invoice is not offered again.
        EXPECT_NEAR(billed({}), 36, 1e-9);
        // 7 kept of the 90.00 order: 63.00.
        expectBooks({.customer = 63, .discount = 7, .sales = 80, .returns = 10});
        EXPECT_EQ(rows("DeliveriesForInvoicingBasic"), 0);
    }
    {
        SCOPED_TRACE("the order's own invoice, part returned against it");
        // The delivery flag set above stays on, so this order makes its delivery and its invoice
        // in one go.
        db().execute("UPDATE Default_Sales_Preferences SET Credit_SO_Invoice_Flag = 1");
        ProgramTesting::WorkUnderBooksSetup();
        processedOrder({{"10", "10"}}, "10");
        const std::string invoice =
            db().scalar("SELECT MAX(Sales_Inv_No) FROM Sales_Invoice_Master WHERE Processed_Flag <> 0").toString();
        EXPECT_NEAR(db().scalar("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                {invoice}).toDouble(), 90, 1e-9);
        // Added to the balances of the first block: 63 + 90 = 153 owed, 7 + 10 = 17 discount, 80 +
        // 100 = 180 sales, returns unchanged.
        expectBooks({.customer = 153, .discount = 17, .sales = 180, .returns = 10});
        creditedBack(returned("Sales Invoice", invoice, "3"));
        // 3 units at 10.00 less 1.00 each credit 27.00: 153 - 27 = 126, 17 - 3 = 14, and returns
        // rise from 10 to 40.
        expectBooks({.customer = 126, .discount = 14, .sales = 180, .returns = 40});
    }
}

// A second invoice of a delivery line is offered only what an invoice saved before it left, and
// nothing once that one holds the rest; two invoices offered the same quantity before either was
// saved still bill it once: processing checks again under the line's lock.
TEST_P(SalesChainFormTest, AnInvoiceIsOfferedOnlyWhatInvoicesSavedBeforeItLeft) {
    delivered(processedOrder({{"10", "10"}}), {"10"});
    auto first = invoiceForm();
    tick(*first, 1, InvoiceGrid::Selected);
    first->typeCell("Flex", 1, InvoiceGrid::InvoiceQty, "4");
    first->trigger("Save");
    ASSERT_EQ(label(*first, "lblStatus"), "Saved");

    auto second = invoiceForm();
    // A saved invoice already reserves its quantity, although it is not processed yet: 10
    // delivered less 4 leaves 6.
    EXPECT_EQ(Text::CDbl(second->cellText("Flex", 1, InvoiceGrid::InvoiceQty)), 6);
    tick(*second, 1, InvoiceGrid::Selected);
    second->trigger("Save");
    ASSERT_EQ(label(*second, "lblStatus"), "Saved");
    // The two saved invoices now hold all 10 units, so choosing the customer in a third form
    // brings this message and an empty grid.
    prompter().expectMessage(Information("'O'Brien Trading' has no delivery to bill.\n\nA sales invoice bills"
                                         " the processed delivery notes and direct deliveries of its customer:"
                                         " deliver the goods first, then choose the customer here."),
                             Prompt::Answer::OK);
    EXPECT_EQ(Text::Trim(invoiceForm()->cellText("Flex", 1, InvoiceGrid::ItemCode)), "");
    prompter().verifyAllAnswered();

    first->trigger("Process");
    second->trigger("Process");
    EXPECT_EQ(label(*second, "lblStatus"), "Processed");
    EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Total_Amount) FROM Sales_Invoice_Master"), 100, 0.001);

    delivered(processedOrder({{"2", "10"}}), {"2"});
    auto one = invoiceForm();
    // Opened before the other one is saved, so both forms offer the full 2 units. Both can still
    // be saved; the conflict only comes up in processing.
    auto other = invoiceForm();
    for (auto* bill : {one.get(), other.get()}) {
        tick(*bill, 1, InvoiceGrid::Selected);
        bill->trigger("Save");
        ASSERT_EQ(label(*bill, "lblStatus"), "Saved");
    }
    one->trigger("Process");
    ASSERT_EQ(label(*one, "lblStatus"), "Processed");
    prompter().expectMessage(Information("Quantity is more than Delivery Qty : IT1"), Prompt::Answer::OK);
    other->trigger("Process");
    prompter().verifyAllAnswered();
    // 10 from the first order and 2 from the second. The refused invoice must not have raised the
    // quantity to 14.
    EXPECT_EQ(number("SELECT SUM(Invoiced_Qty) FROM Delivery_Detail"), 12);
    // The refused invoice is still stored as a saved document, so only processed ones are added:
    // 100 + 20.
    EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Total_Amount) FROM Sales_Invoice_Master WHERE Processed_Flag <> 0"), 120,
                0.001);
}

// Follows a delivery of 2 of which one unit comes back before billing and the other after it, so
// that each unit is accounted for exactly once.
TEST_P(SalesChainFormTest, WhatCameBackOfADeliveryIsNeitherBilledNorReturnedAgain) {
    const std::string order = processedOrder({{"2", "10"}});
    const std::string delivery = delivered(order, {"2"});
    auto back = returned("Delivery Note", delivery, "1");
    back->trigger("Process");
    ASSERT_EQ(label(*back, "lblStatus"), "Processed");

    // Only the box kept is offered, and only it is billed.
    auto bill = invoiceForm();
    EXPECT_EQ(grid(*bill).value(1, InvoiceGrid::InvoiceQty), 1);
    EXPECT_EQ(grid(*bill).value(1, InvoiceGrid::DeliveryQty), 1);
    tick(*bill, 1, InvoiceGrid::Selected);
    bill->trigger("Process");
    ASSERT_EQ(label(*bill, "lblStatus"), "Processed");
    // One unit at 10.00, not the two that were delivered.
    EXPECT_EQ(number("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master"), 10);
    EXPECT_EQ(rows("DeliveriesForInvoicingBasic"), 0);

    // The invoice gives back no more than it billed.
    auto again = returned("Sales Invoice", bill->text("txtInvoiceNo"), "1");
    EXPECT_EQ(grid(*again).value(1, ReturnGrid::ReturnableQty), 1);
    prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                             Prompt::Answer::No);
    again->trigger("Process");
    ASSERT_EQ(label(*again, "lblStatus"), "Processed");
    // 100 less the 2 delivered, plus 1 returned against the delivery and 1 against the invoice.
    EXPECT_DOUBLE_EQ(stock(), 100);
}

// The invoice is saved for 2 units while both are still with the customer. Once 1 has come back,
// processing refuses the whole invoice; it does not cut the quantity down to 1.
TEST_P(SalesChainFormTest, AnInvoiceSavedBeforeAReturnOfItsDeliveryBillsNoMoreThanIsLeft) {
    const std::string order = processedOrder({{"2", "10"}});
    const std::string delivery = delivered(order, {"2"});
    auto bill = invoiceForm();
    tick(*bill, 1, InvoiceGrid::Selected);
    bill->trigger("Save");
    ASSERT_EQ(label(*bill, "lblStatus"), "Saved");
    auto back = returned("Delivery Note", delivery, "1");
    back->trigger("Process");
    ASSERT_EQ(label(*back, "lblStatus"), "Processed");

    prompter().expectMessage(Information("Quantity is more than Delivery Qty : IT1"), Prompt::Answer::OK);
    bill->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(number("SELECT Invoiced_Qty FROM Delivery_Detail"), 0);
    // rows() puts its argument straight after FROM, so a condition can be passed along with the
    // table. No ledger entry may carry an invoice number.
    EXPECT_EQ(rows("General_Ledger WHERE Document_No LIKE 'DCHOINV%'"), 0);
}

// The opposite order of events: the return is saved first, the whole delivery is billed, and only
// then is the return processed.
TEST_P(SalesChainFormTest, AReturnOfADeliveryBilledMeanwhileIsRefused) {
    const std::string order = processedOrder({{"2", "10"}});
    const std::string delivery = delivered(order, {"2"});
    auto back = returned("Delivery Note", delivery, "1");
    back->trigger("Save");
    ASSERT_EQ(label(*back, "lblStatus"), "Saved");

    auto bill = invoiceForm();
    // A return that is only saved does not reduce what can be billed; both units are still
    // offered.
    EXPECT_EQ(grid(*bill).value(1, InvoiceGrid::InvoiceQty), 2);
    tick(*bill, 1, InvoiceGrid::Selected);
    bill->trigger("Process");
    ASSERT_EQ(label(*bill, "lblStatus"), "Processed");

    // No credit memo follows a delivery's return: the box would come back and stay billed.
    const double before = stock();
    prompter().expectMessage(Information("The line of IT1 has been invoiced since: return it against the invoice."),
                             Prompt::Answer::OK);
    back->trigger("Process");
    prompter().verifyAllAnswered();
    // The number still contains TMP, the mark of a document that has not been processed.
    EXPECT_EQ(back->text("txtReturnNo"), "DCHOSRTTMP1001");
    EXPECT_DOUBLE_EQ(stock(), before);
    EXPECT_EQ(number("SELECT Return_Qty FROM Delivery_Detail"), 0);
}

// Each line is rounded before adding: 0.33 at 10.01 is 3.3033, stored as 3.30, and three of them
// make 9.90. Adding first and rounding afterwards would give 9.91.
TEST_P(SalesChainFormTest, FractionalLinesCarryTheirRoundedAmountsFromOrderToBill) {
    const std::string order = processedOrder({{"0.33", "10.01"}, {"0.33", "10.01"}, {"0.33", "10.01"}});
    EXPECT_EQ(number("SELECT Sales_Ord_Total_Amount FROM Sales_Order_Master"), 9.9);
    const std::string delivery = delivered(order, {"0.33", "0.33", "0.33"});
    EXPECT_EQ(number("SELECT Delivery_Total_Amount FROM Delivery_Master"), 9.9);
    EXPECT_NEAR(billed({.lines = 3}), 9.9, 0.001);
}

// 5 at 10.00 less 10 % makes a note of 45.00 with 5.00 of discount. Direct deliveries have no
// order behind them, so the invoices must take the discount from the note itself.
TEST_P(SalesChainFormTest, ADiscountedDirectDeliveryIsBilledAsItsNoteSays) {
    auto note = open("frmDirectDelivery");
    chooseCustomer(*note, "C001");
    note->choose("cboPayType", "Credit");
    note->typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::ItemCode, "IT1");
    note->typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::Qty, "5");
    note->typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::FCUnitPrice, "10");
    note->type("txtFcDiscPercent", "10");
    note->pressEnter("txtFcDiscPercent");
    note->trigger("Process");
    ASSERT_EQ(label(*note, "lblStatus"), "Processed");
    EXPECT_EQ(number("SELECT Direct_Delivery_Total_Amount FROM Direct_Delivery_Master"), 45);

    EXPECT_NEAR(billed({"2"}) + billed({}), 45, 0.001);
    EXPECT_NEAR(number("SELECT SUM(Sales_Inv_Disc_Amount) FROM Sales_Invoice_Master"), 5, 0.001);
}

// A letter typed into a figure cell of any sales document's lines is refused with a message and
// the figures typed around it are kept, never read as 0.
TEST_P(SalesChainFormTest, ALetterTypedIntoAFigureCellOfEverySalesGridIsRefusedWithAMessage) {
    // The invoice and return forms need goods already delivered, while the delivery form needs an
    // order with something left to deliver, so one of each is prepared.
    const std::string billable = delivered(processedOrder({{"5", "12"}}), {"5"});
    const std::string deliverable = processedOrder({{"5", "12"}});
    const auto withCustomer = [this](const char* name) {
        auto form = open(name);
        chooseCustomer(*form, "C001");
        return form;
    };
    const auto withItem = [withCustomer](const char* name, int itemCol) {
        auto form = withCustomer(name);
        form->typeCell("Flex", 1, itemCol, "IT1");
        // Closes the editor of the item cell so that the item is entered before a figure is typed
        // beside it.
        form->find<Toolkit::GridView>("Flex").FinishEditing(true);
        return form;
    };
    struct Case {
        const char* form;
        // A function and not a finished form, so that each window is opened in its own turn of the
        // loop and not while the table is being built.
        std::function<std::unique_ptr<Testing::FormDriver>()> opened;  // with line 1 ready for its figures
        int col;
    } const cases[] = {
        {"frmSalesOrder", [&] { return withItem("frmSalesOrder", AMBSales::SalesOrderGrid::ItemCode); },
         AMBSales::SalesOrderGrid::Qty},
        {"frmCashMemo", [&] { return withItem("frmCashMemo", AMBSales::CashMemoGrid::ItemCode); },
         AMBSales::CashMemoGrid::Qty},
        {"frmDirectDelivery", [&] { return withItem("frmDirectDelivery", AMBSales::DirectDeliveryGrid::ItemCode); },
         AMBSales::DirectDeliveryGrid::Qty},
        {"frmDelivery",
         [&] {
             auto form = open("frmDelivery");
             AnswerNextLookup(deliverable);
             form->find<QToolButton>("imgDocumentNo").click();
             QApplication::processEvents();
             return form;
         },
         DeliveryGrid::Qty},
        {"frmSalesInvoice",
         [&] {
             auto form = invoiceForm();
             tick(*form, 1, InvoiceGrid::Selected);
             return form;
         },
         InvoiceGrid::InvoiceQty},
        {"frmSalesReturn", [&] { return returned("Delivery Note", billable, "1"); }, ReturnGrid::ReturnQty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The form lives only until the end of this statement, so it is closed before the next
        // case opens its own.
        typeLettersIntoFigureCell(*c.opened(), 1, c.col);
    }
}

// A refusal puts the caret where the user mends it: the box it names, or the grid's line.
TEST_P(SalesChainFormTest, ARefusalFocusesTheBoxOrTheLineItNames) {
    struct Case {
        const char* form;
        // When set, the customer is chosen first, so that the refusal concerns the missing lines
        // and not the customer.
        bool withCustomer;
        std::string message;
        const char* focused;
    } const cases[] = {
        {"frmSalesOrder", false, "Invalid Customer Details", "txtCustomerCode"},
        {"frmCashMemo", false, "Invalid Customer Details", "txtCustomerCode"},
        {"frmDirectDelivery", false, "Invalid Customer Details", "txtCustomerCode"},
        {"frmSalesInvoice", false, "Invalid Customer Details", "txtCustomerCode"},
        {"frmSalesInvoice", true, "Invalid  Selection", "Flex"},
        {"frmDelivery", false, "Invalid Sales Order or Cash Memo No", "imgDocumentNo"},  // the box is hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.message);
        auto form = open(c.form);
        if (c.withCustomer) {
            // Nothing delivered yet: the window first says what it bills.
            prompter().expectMessage(Information("'O'Brien Trading' has no delivery to bill.\n\nA sales invoice bills"
                                                 " the processed delivery notes and direct deliveries of its customer:"
                                                 " deliver the goods first, then choose the customer here."),
                                     Prompt::Answer::OK);
            chooseCustomer(*form, "C001");
        }
        expectSaveRefusedAt(*form, Plain(c.message), c.focused);
    }
}

// A document saved in one window and processed in another: saving it again in the first is
// refused, and the processed document offered and, on Yes, shown there. Every sales form.
TEST_P(SalesChainFormTest, ADocumentProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    // Delivering 2 of 4 leaves an open quantity for the delivery case and gives the return and
    // invoice cases goods to work on.
    const std::string order = processedOrder({{"4", "10"}});
    const std::string delivery = delivered(order, {"2"});
    const auto lineOf = [](Testing::FormDriver& form, int item, int qty, int price) {
        form.typeCell("Flex", 1, item, "IT1");
        form.typeCell("Flex", 1, qty, "1");
        form.typeCell("Flex", 1, price, "10");
    };
    const std::pair<ProcessedElsewhere, std::function<void(Testing::FormDriver&)>> cases[] = {
        {{"frmSalesOrder", "txtOrderNo", "DisplayOrders"},
         [&](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             typeOrderLine(f, 1, "IT1", "1", "10");
         }},
        {{"frmDelivery", "txtDeliveryNo", "DisplayDelivery"},
         [&](Testing::FormDriver& f) {
             AnswerNextLookup(order);
             f.find<QToolButton>("imgDocumentNo").click();
             QApplication::processEvents();
             f.typeCell("Flex", 1, DeliveryGrid::Qty, "1");
         }},
        {{"frmDirectDelivery", "txtDeliveryNo", "DisplayDirectDelivery"},
         [&](Testing::FormDriver& f) {
             chooseCustomer(f, "C001");
             namespace G = AMBSales::DirectDeliveryGrid;
             lineOf(f, G::ItemCode, G::Qty, G::FCUnitPrice);
         }},
        {{"frmCashMemo", "txtCMNo", "DisplayCashMemo"},
         [&](Testing::FormDriver& f) {
             // Runs as part of this case, so the cases before it work without this currency and
             // those after it with it.
             db().execute("UPDATE Customer_Master SET Currency_Code = 'USD' WHERE Customer_Code = 'DCC001'");
             chooseCustomer(f, "C001");
             namespace G = AMBSales::CashMemoGrid;
             lineOf(f, G::ItemCode, G::Qty, G::FCUnitPrice);
         }},
        {{"frmSalesReturn", "txtReturnNo", "DisplaySalesReturn"},
         [&](Testing::FormDriver& f) {
             // Stands before the invoice case on purpose: a delivery line that has been invoiced
             // can no longer be returned against its note.
             f.choose("cboReference", "Delivery Note");
             AnswerNextLookup(delivery);
             QWidget& image = f.find<QWidget>("imgRefNo");
             image.metaObject()->invokeMethod(&image, "click");
             f.typeCell("Flex", 1, ReturnGrid::ReturnQty, "1");
         }},
        {{"frmSalesInvoice", "txtInvoiceNo", "DisplayInvoice"},
         [&](Testing::FormDriver& f) {
             // The steps of invoiceForm, repeated on a form that is already open. Qt gives the
             // keyboard focus only within the active window, and moving it from the customer box
             // to the grid is what loads the open lines.
             f.form().activateWindow();
             QApplication::processEvents();
             f.type("txtCustomerCode", "C001");
             f.find<QLineEdit>("txtCustomerCode").setFocus();
             f.find<Toolkit::GridView>("Flex").setFocus();
             QApplication::processEvents();
             tick(f, 1, InvoiceGrid::Selected);
         }},
    };
    for (const auto& [form, fill] : cases) checkProcessedElsewhereIsOffered(form, fill);
}

// A cash order of 10 at 10.00 less 10.00 (90.00) processed on line into its cash memo: 3 brought
// back against the memo are credited 30.00 less their 10 % (27.00). The form saves every order on
// credit; a cash one comes from another caller of the library.
TEST_P(SalesChainFormTest, TheCashMemoAnOrderMakesCreditsAReturnLessItsDiscount) {
    db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Cash_Memo_Flag = 1");
    // Declared outside the block because the form is closed at its end and only the number is
    // needed afterwards.
    std::string saved;
    {
        auto form = open("frmSalesOrder");
        chooseCustomer(*form, "C001");
        typeOrderLine(*form, 1, "IT1", "10", "10");
        form->type("txtFCDiscAmt", "10");
        form->pressEnter("txtFCDiscAmt");
        // Only saved: the payment type must be changed in the table before the order is processed.
        form->trigger("Save");
        saved = form->text("txtOrderNo");
    }
    db().execute("UPDATE Sales_Order_Master SET Payment_Type = 'Cash' WHERE Sales_Ord_No = ?", {saved});
    {
        AMBSales::SalesOrder order;
        // The library works inside this transaction. If processing fails, the ASSERT leaves the
        // test before commit is reached.
        Db::Transaction transaction(db());
        order.AdoConnectionObject = &db();
        order.ADOConnectionString = Toolkit::Program().Globals.ConnectionString;
        order.SalesOrdNo = saved;
        // Called directly, the library has no form to supply the number prefixes, so they are set
        // here for the cash memo, the sales log and the stock movement.
        order.CashMemoPrefix = Toolkit::GetDocumentPrefix("307", "HO");
        order.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, "HO");
        order.StockMovementPrefix = Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, "HO");
        ASSERT_TRUE(order.Process_Order()) << order.ErrDesc();
        transaction.commit();
    }
    const std::string memo = db().scalar("SELECT Cash_Memo_No FROM Cash_Memo_Master").toString();
    // Without a memo the lookup below would have nothing to find, so the test stops here with a
    // clear failure.
    ASSERT_FALSE(memo.empty());
    auto back = returned("Cash Memo", memo, "3");
    prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                             Prompt::Answer::No);
    back->trigger("Process");
    ASSERT_EQ(label(*back, "lblStatus"), "Processed");
    const Db::Recordset credit = db().query("SELECT Sales_Rtn_SubTotal, Sales_Rtn_Disc_Amount, Sales_Rtn_Total_Amount "
                                            "FROM Sales_Return_Master WHERE Ref_No = ?", {memo});
    // Guards the reads below: on an empty result there would be no row to take the fields from.
    ASSERT_FALSE(credit.eof());
    EXPECT_NEAR(credit["Sales_Rtn_SubTotal"].toDouble(), 30, 1e-9);
    EXPECT_NEAR(credit["Sales_Rtn_Disc_Amount"].toDouble(), 3, 1e-9);
    EXPECT_NEAR(credit["Sales_Rtn_Total_Amount"].toDouble(), 27, 1e-9);
}

// Processed, a delivery and a return show the lines they stored, not the other lines their source
// offered them.
TEST_P(SalesChainFormTest, AProcessedDeliveryOrReturnShowsTheLinesItStored) {
    const std::string order = processedOrder({{"10", "12.5"}, {"5", "20"}});
    auto delivery = open("frmDelivery");
    AnswerNextLookup(order);
    delivery->find<QToolButton>("imgDocumentNo").click();
    QApplication::processEvents();
    delivery->typeCell("Flex", 1, DeliveryGrid::Qty, "4");
    // Shows that the second line was on offer, so that finding it gone after processing means
    // something. Its quantity is never typed, and such a line is not stored.
    ASSERT_EQ(cell(*delivery, 2, DeliveryGrid::ItemCode), "IT1");
    delivery->trigger("Process");
    ASSERT_EQ(label(*delivery, "lblStatus"), "Processed");
    EXPECT_EQ(cell(*delivery, 1, DeliveryGrid::Qty), "4");
    EXPECT_EQ(cell(*delivery, 2, DeliveryGrid::ItemCode), "");
    EXPECT_TRUE(grid(*delivery).isColumnHidden(DeliveryGrid::Selected));

    // Delivers the rest: 6 of the first line after the 4 above, and all 5 of the second.
    delivered(order, {"6", "5"});
    // Three open delivery lines, of 4, 6 and 5 units, go onto one invoice, so the return below is
    // offered more lines than it uses.
    billed({.lines = 3});
    auto back = returned("Sales Invoice", db().scalar("SELECT MAX(Sales_Inv_No) FROM Sales_Invoice_Master").toString(), "2");
    ASSERT_EQ(cell(*back, 2, ReturnGrid::ItemCode), "IT1");
    prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                             Prompt::Answer::No);
    back->trigger("Process");
    ASSERT_EQ(label(*back, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(grid(*back).value(1, ReturnGrid::ReturnQty), 2);
    EXPECT_EQ(cell(*back, 2, ReturnGrid::ItemCode), "");
}

// A TEST_P is only a pattern to gtest: it runs for the parameters its suite is instantiated with,
// so the tests above depend on this line.
AMB_DATABASE_TEST_SUITE(SalesChainFormTest);

}  // namespace
