// Goods followed from one sales document to the next through the real forms, on both engines:
// an order delivered, returned and billed; each quantity is billed or returned once and the bills
// add up to the documents they come from. Ledger and stock invariants are checked after every test.

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include <string>
#include <vector>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/frmSalesReturn.h"
#include "Main/Sales/tests/OrderFormFixture.h"

namespace {

namespace DeliveryGrid = AMBSales::DeliveryGrid;
namespace InvoiceGrid = AMBSales::InvoiceGrid;
namespace ReturnGrid = AMBSales::SalesReturnGrid;
using MastersTesting::AnswerNextLookup;
using ProgramTesting::Information;

class SalesChainFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    // A delivery of the order's lines at the quantities given (row by row), processed; its number.
    std::string delivered(const std::string& orderNo, const std::vector<std::string>& quantities) {
        auto form = open("frmDelivery");
        AnswerNextLookup(orderNo);
        form->find<QToolButton>("imgDocumentNo").click();
        QApplication::processEvents();
        for (size_t row = 0; row < quantities.size(); ++row)
            form->typeCell("Flex", static_cast<int>(row) + 1, DeliveryGrid::Qty, quantities[row]);
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return form->text("txtDeliveryNo");
    }
    // The invoice form with the customer's open delivery lines loaded.
    std::unique_ptr<Testing::FormDriver> invoiceForm() {
        auto form = open("frmSalesInvoice");
        form->form().activateWindow();
        QApplication::processEvents();
        form->type("txtCustomerCode", "C001");
        form->find<QLineEdit>("txtCustomerCode").setFocus();
        form->find<Toolkit::GridView>("Flex").setFocus();
        QApplication::processEvents();
        return form;
    }
    static void tick(Testing::FormDriver& form, int row, int col) {
        Toolkit::GridView& view = form.find<Toolkit::GridView>("Flex");
        view.grid().setCurrentCell(row, col);
        view.EditCell();
    }
    // A return of the source's first line, saved (and processed when asked); the form.
    std::unique_ptr<Testing::FormDriver> returned(const char* kind, const std::string& sourceNo, const std::string& qty) {
        auto form = open("frmSalesReturn");
        form->choose("cboReference", kind);
        AnswerNextLookup(sourceNo);
        QWidget& image = form->find<QWidget>("imgRefNo");
        image.metaObject()->invokeMethod(&image, "click");
        form->typeCell("Flex", 1, ReturnGrid::ReturnQty, qty);
        return form;
    }
    double stock() { return number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'"); }
};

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
    EXPECT_EQ(number("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master"), 10);
    EXPECT_EQ(rows("DeliveriesForInvoicingBasic"), 0);

    // The invoice gives back no more than it billed.
    auto again = returned("Sales Invoice", bill->text("txtInvoiceNo"), "1");
    EXPECT_EQ(grid(*again).value(1, ReturnGrid::ReturnableQty), 1);
    again->trigger("Process");
    ASSERT_EQ(label(*again, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(stock(), 100);
}

TEST_P(SalesChainFormTest, AReturnOfADeliveryBilledMeanwhileIsRefused) {
    const std::string order = processedOrder({{"2", "10"}});
    const std::string delivery = delivered(order, {"2"});
    auto back = returned("Delivery Note", delivery, "1");
    back->trigger("Save");
    ASSERT_EQ(label(*back, "lblStatus"), "Saved");

    auto bill = invoiceForm();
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
    EXPECT_EQ(back->text("txtReturnNo"), "DCHOSRTTMP1001");
    EXPECT_DOUBLE_EQ(stock(), before);
    EXPECT_EQ(number("SELECT Return_Qty FROM Delivery_Detail"), 0);
}

AMB_DATABASE_TEST_SUITE(SalesChainFormTest);

}  // namespace
