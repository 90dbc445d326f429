// The year of trading, selling: an order delivered, a direct delivery, the invoice of both, a cash
// memo paid by card, a return with its credit memo, and two cheques received: one deposited and
// cleared, one dishonoured.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

#include "Main/Shell/tests/TradingYearScenario.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DecimalText.h"

namespace TradingYear {
namespace {

std::string status(const Testing::FormDriver& form) { return form.find<QLabel>("lblStatus").text().toStdString(); }

void tickCell(Testing::FormDriver& form, int row, int column) {
    auto& flex = form.find<Toolkit::GridView>("Flex");
    flex.setFocus();
    flex.grid().setCurrentCell(row, column);
    flex.EditCell();
    QApplication::processEvents();
}

}  // namespace

// Harbour Cafe's order of pipes and valves, delivered whole, and a water pump delivered without one.
void TradingYearScenario::orderAndDeliverGoods() {
    std::string orderNo;
    {
        auto order = open({"Sales", "Sales Order"}, "frmSalesOrder");
        order.type("txtCustomerCode", "1001");
        order.pressEnter("txtCustomerCode");
        EXPECT_EQ(order.text("txtCustomerName"), "Harbour Cafe");
        order.find<QDateEdit>("dtpOrderDate").setDate(QDate(2025, 5, 2));
        const struct {
            const char* item;
            const char* quantity;
            const char* price;
        } lines[] = {{"1001", "12", "9"}, {"1002", "10", "6"}};
        int row = 1;
        for (const auto& line : lines) {
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::ItemCode, line.item);
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::Qty, line.quantity);
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::UnitPrice, line.price);
            ++row;
        }
        EXPECT_EQ(order.text("txtFCTotalAmt"), Text::FormatDecimal(kOrderedByCafe, 2));
        order.trigger("Save");
        order.trigger("Process");
        EXPECT_EQ(status(order), "Processed");
        orderNo = order.text("txtOrderNo");
        ExpectPrinted(printed(order), {"Sales Order No. 1001 | Date 02/05/2025", "Customer 1001  Harbour Cafe",
                                       "1 | 1001 | Copper Pipe | Each | 12.000 | 9.00 | 0.00 | 108.00",
                                       "2 | 1002 | Brass Valve | Each | 10.000 | 6.00 | 0.00 | 60.00",
                                       "Total | " + Text::FormatDecimal(kOrderedByCafe, 2)});
        order.pressEscape();
    }
    {
        auto delivery = open({"Sales", "Delivery Note"}, "frmDelivery");
        MastersTesting::AnswerNextLookup(orderNo);
        delivery.find<QToolButton>("imgDocumentNo").click();
        QApplication::processEvents();
        delivery.find<QDateEdit>("dtpDeliveryDate").setDate(QDate(2025, 5, 3));
        for (int row : {1, 2}) tickCell(delivery, row, AMBSales::DeliveryGrid::Selected);
        delivery.trigger("Save");
        delivery.trigger("Process");
        EXPECT_EQ(status(delivery), "Processed");
        ExpectPrinted(printed(delivery), {"Delivery No. 1001 | Date 03/05/2025", "Sales Order 1001",
                                          "1 | 1001 | Copper Pipe | Each | 12.000 | Location1",
                                          "2 | 1002 | Brass Valve | Each | 10.000 | Location1"});
        delivery.pressEscape();
    }
    {
        auto direct = open({"Sales", "Direct Delivery"}, "frmDirectDelivery");
        direct.type("txtCustomerCode", "1001");
        direct.pressEnter("txtCustomerCode");
        direct.find<QDateEdit>("dtpDeliveryDate").setDate(QDate(2025, 5, 5));
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::ItemCode, "1003");
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::Qty, "1");
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::FCUnitPrice, "30");
        direct.trigger("Save");
        direct.trigger("Process");
        EXPECT_EQ(status(direct), "Processed");
        ExpectPrinted(printed(direct), {"Delivery No. 1001 | Date 05/05/2025", "Customer 1001  Harbour Cafe",
                                        "1 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00 | Location1",
                                        "Total | 30.00"});
        direct.pressEscape();
    }
    for (const auto& [name, quantity, value] : {std::tuple{"Copper Pipe", kPipesLeft, kPipesValue},
                                                 std::tuple{"Brass Valve", kValvesLeft, kValvesValue},
                                                 std::tuple{"Water Pump", kPumpsLeft, kPumpsValue}}) {
        SCOPED_TRACE(name);
        Db::Recordset item = db().query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Name = ?",
                                        {std::string(name)});
        EXPECT_DOUBLE_EQ(item["Stock_In_Hand"].toDouble(), quantity);
        EXPECT_NEAR(item["Stock_Amount"].toDouble(), value, 0.005);
    }
    expectBalanced("order and deliveries");
}

// One invoice of both deliveries.
void TradingYearScenario::invoiceTheDeliveries() {
    auto invoice = open({"Sales", "Sales Invoice"}, "frmSalesInvoice");
    invoice.type("txtCustomerCode", "1001");
    invoice.find<QLineEdit>("txtCustomerCode").setFocus();
    invoice.find<Toolkit::GridView>("Flex").setFocus();
    QApplication::processEvents();
    invoice.find<QDateEdit>("dtpInvoiceDate").setDate(QDate(2025, 5, 6));
    auto& flex = invoice.find<Toolkit::GridView>("Flex");
    int lines = 0;
    for (int row = 1; row < flex.grid().rows() && !flex.grid().text(row, AMBSales::InvoiceGrid::ItemCode).empty();
         ++row, ++lines)
        tickCell(invoice, row, AMBSales::InvoiceGrid::Selected);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(invoice.text("txtFCTotalAmt"), Text::FormatDecimal(kInvoicedToCafe, 2));
    const Prompt::Message overLimit{"'Harbour Cafe'  Has exceeded Credit Limit.Do you wish to continue? ", "Ambrel",
                                    Prompt::Buttons::YesNo, Prompt::Icon::Question, Prompt::DefaultButton::First};
    prompter().expectMessage(overLimit, Prompt::Answer::Yes);  // no limit was set: 0
    invoice.trigger("Save");
    prompter().expectMessage(overLimit, Prompt::Answer::Yes);
    invoice.trigger("Process");
    EXPECT_EQ(status(invoice), "Processed");
    ExpectPrinted(printed(invoice), {"Invoice No. 1001 | Date 06/05/2025", "Customer 1001  Harbour Cafe",
                                     "1 | 1001 | 1001 | Copper Pipe | Each | 12.000 | 9.00 | 0.00 | 108.00",
                                     "2 | 1001 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00",
                                     "3 | 1001 | 1002 | Brass Valve | Each | 10.000 | 6.00 | 0.00 | 60.00",
                                     "Total | " + Text::FormatDecimal(kInvoicedToCafe, 2)});
    invoice.pressEscape();
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Name = 'Harbour Cafe'").toDouble(),
        kCafeOpening + kInvoicedToCafe);
    expectBalanced("sales invoice");
}

}  // namespace TradingYear
