// The year of trading, purchasing: an order received in two notes, the vendor's invoice, a cash
// purchase, a return with its debit memo, and a cheque payment cleared in the register.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

#include "Main/Shell/tests/TradingYearScenario.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DecimalText.h"

namespace TradingYear {

// A purchase order to Steel Supplies, received in two notes.
void TradingYearScenario::orderAndReceiveGoods() {
    // Kept outside the block because the receipts below need the order's number after its form has
    // gone out of scope.
    std::string orderNo;
    {
        auto order = open({"Purchase", "Purchase Order"}, "frmLPO");
        order.find<QDateEdit>("DTPLPODate").setDate(QDate(2025, 4, 2));
        order.type("txtVendorCode", "1001");
        // The code is typed, then entered: the vendor's name is expected to follow from the code,
        // as the test never types it.
        order.pressEnter("txtVendorCode");
        EXPECT_EQ(order.text("txtVendorName"), "Steel Supplies");
        const struct {
            const char* item;
            const char* quantity;
            const char* price;
        } lines[] = {{"1001", "20", "4"}, {"1002", "10", "3"}};
        // Lines are typed from row 1; row and the table advance together, so the order's line
        // numbers are 1 for pipes and 2 for valves. The receipts below refer to the lines by those
        // numbers.
        int row = 1;
        for (const auto& line : lines) {
            order.typeCell("Flex", row, AMBPurchase::LPOGrid::ItemCode, line.item);
            // Ends the item code's edit before the quantity and price are typed into the same row.
            order.find<Toolkit::GridView>("Flex").FinishEditing();
            order.typeCell("Flex", row, AMBPurchase::LPOGrid::Quantity, line.quantity);
            order.typeCell("Flex", row, AMBPurchase::LPOGrid::UnitPrice, line.price);
            ++row;
        }
        // 20 x 4.00 + 10 x 3.00 = 110.00, read before saving, so it checks the form's own running
        // total and not a stored one.
        EXPECT_EQ(order.find<QLabel>("lblFCNetTotal").text().toStdString(), Text::FormatDecimal(kOrdered, 2));
        order.trigger("Save");
        order.trigger("Process");
        EXPECT_EQ(order.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        // Read once the order is processed. The lookup further down needs it behind a prefix: 1001
        // becomes DCHOLPO1001.
        orderNo = order.find<QLabel>("lblIdentity").text().toStdString();
        ExpectPrinted(printed(order), {"Order No. 1001 | Date 02/04/2025", "Vendor 1001  Steel Supplies",
                                       "1 | 1001 | Copper Pipe | Each | 20.000 | 4.00 | 0.00 | 80.00",
                                       "2 | 1002 | Brass Valve | Each | 10.000 | 3.00 | 0.00 | 30.00",
                                       "Net Total | " + Text::FormatDecimal(kOrdered, 2)});
        order.pressEscape();
    }
    // One row per goods received note. Together they fill the order exactly: pipes 12 + 8 = 20,
    // valves 10 in the first note. An initializer_list does not own its elements; those of printed
    // live as long as notes does, so a row must not be copied out to something that outlives the
    // array.
    const struct {
        QDate date;
        const char* reference;
        std::vector<std::pair<int, const char*>> received;  // order line, quantity
        std::initializer_list<std::string_view> printed;
    } notes[] = {{QDate(2025, 4, 5),
                  "DN-101",
                  {{1, "12"}, {2, "10"}},
                  {"GRN No. 1001 | Date 05/04/2025", "Ref. No. DN-101", "1 | 1001 | Copper Pipe | Each | 12.000",
                   "2 | 1002 | Brass Valve | Each | 10.000"}},
                 {QDate(2025, 4, 8),
                  "DN-102",
                  {{1, "8"}},
                  {"GRN No. 1002 | Date 08/04/2025", "Ref. No. DN-102", "1 | 1001 | Copper Pipe | Each | 8.000"}}};
    for (const auto& note : notes) {
        SCOPED_TRACE(note.reference);
        auto receipt = open({"Purchase", "Purchase Receive"}, "frmGRN");
        // The answer has to be waiting before the click, because the click is what opens the
        // lookup.
        MastersTesting::AnswerNextLookup("DCHOLPO" + orderNo);
        receipt.find<QToolButton>("ImgOrderLookup").click();
        receipt.find<QDateEdit>("DTPGRNDate").setDate(note.date);  // the order, once chosen, dates the note today
        auto& flex = receipt.find<Toolkit::GridView>("Flex");
        for (const auto& [line, quantity] : note.received) {
            int row = 1;
            // Finds the grid row by the order line it carries instead of assuming that row and
            // line number agree. The bound is tested first, so no text is read past the last row.
            while (row < flex.grid().rows() && flex.grid().text(row, AMBPurchase::GRNGrid::OrderLine) != std::to_string(line))
                ++row;
            // If the line is not offered, this leaves the whole function, not just the loop:
            // typing a quantity past the grid's end would make no sense, and the stock checks
            // below could not hold either.
            ASSERT_LT(row, flex.grid().rows()) << "order line " << line;
            // The tick is set by making its cell current and starting an edit on it; the pending
            // events are then run before the quantity goes into the row.
            flex.grid().setCurrentCell(row, AMBPurchase::GRNGrid::Tick);
            flex.EditCell();
            QApplication::processEvents();
            // Typed for both notes, since the first takes 12 of the 20 pipes ordered and so must
            // differ from the full quantity.
            receipt.typeCell("Flex", row, AMBPurchase::GRNGrid::ReceivedQty, quantity);
        }
        receipt.type("txtRefNo", note.reference);
        receipt.trigger("Save");
        receipt.trigger("Process");
        EXPECT_EQ(receipt.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        ExpectPrinted(printed(receipt), note.printed);
        receipt.pressEscape();
    }
    // Pipes: 10 from the opening + 12 + 8 = 30. Valves: 20 from the opening + 10 = 30. The equal
    // results are a coincidence of the figures.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Name = 'Copper Pipe'").toDouble(), 30);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Name = 'Brass Valve'").toDouble(), 30);
    // 150.00 + 110.00 = 260.00: the goods enter stock at the order's prices on receipt, before the
    // vendor's invoice exists.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Stock_Amount) FROM Item_Master").toDouble(), kStockOpening + kOrdered);
    expectBalanced("order and receipts");
}

// Steel Supplies' invoice for everything received, from the notes.
void TradingYearScenario::billTheReceipts() {
    auto invoice = open({"Purchase", "Purchase Invoice"}, "frmPurchaseInvoice");
    invoice.find<QDateEdit>("dtpPInvDate").setDate(QDate(2025, 4, 10));
    // The vendor is picked through the lookup here, where the order typed the code; the answer is
    // again queued ahead of the click.
    MastersTesting::AnswerNextLookup("1001");
    invoice.find<QToolButton>("ImgVendorLookup").click();
    auto& flex = invoice.find<Toolkit::GridView>("Flex");
    int lines = 0;
    // Ticks the filled rows from the top and stops at the first one without an item code or at the
    // grid's end. The counter moves with the row, so it ends as the number of lines ticked.
    for (int row = 1; row < flex.grid().rows() && !flex.grid().text(row, AMBPurchase::PurchaseInvoiceGrid::ItemCode).empty();
         ++row, ++lines) {
        flex.setFocus();
        flex.grid().setCurrentCell(row, AMBPurchase::PurchaseInvoiceGrid::Tick);
        flex.EditCell();
        QApplication::processEvents();
    }
    // Three and not two: the lines come per receipt, so the pipes appear twice, 12 from the first
    // note and 8 from the second.
    EXPECT_EQ(lines, 3);
    // The vendor's own reference. payByChequeAndClearIt finds this invoice by the same text, so
    // the two must change together.
    invoice.type("txtRefNo", "SS-4471");
    // 12 x 4.00 + 10 x 3.00 + 8 x 4.00 = 48.00 + 30.00 + 32.00 = 110.00, the order's total again.
    EXPECT_EQ(invoice.find<QLabel>("lblFCNetTotal").text().toStdString(), Text::FormatDecimal(kOrdered, 2));
    invoice.trigger("Save");
    invoice.trigger("Process");
    EXPECT_EQ(invoice.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    ExpectPrinted(printed(invoice), {"Invoice No. 1001 | Date | 10/04/2025", "Ref. No. SS-4471",
                                     "1 | 1001 | Copper Pipe | Each | 12.000 | 4.00 | 0.00 | 48.00",
                                     "2 | 1002 | Brass Valve | Each | 10.000 | 3.00 | 0.00 | 30.00",
                                     "3 | 1001 | Copper Pipe | Each | 8.000 | 4.00 | 0.00 | 32.00",
                                     "Net Total | " + Text::FormatDecimal(kOrdered, 2)});
    invoice.pressEscape();
    // 300.00 + 110.00 = 410.00: what is owed rises with the invoice.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Name = 'Steel Supplies'")
                         .toDouble(),
                     kSteelOpening + kOrdered);
    expectBalanced("purchase invoice");
}

// Two water pumps bought for cash, then two brass valves of the invoice returned with a debit memo.
void TradingYearScenario::buyForCashAndReturn() {
    {
        auto purchase = open({"Purchase", "Cash Purchase"}, "frmCashPurchase");
        purchase.find<QDateEdit>("dtpCMDate").setDate(QDate(2025, 4, 12));
        purchase.type("txtVendorCode", "1002");
        purchase.pressEnter("txtVendorCode");
        purchase.type("txtRefno", "PM-88");
        purchase.typeCell("Flex", 1, AMBPurchase::CashPurchaseGrid::ItemCode, "1003");
        purchase.find<Toolkit::GridView>("Flex").FinishEditing(true);
        purchase.typeCell("Flex", 1, AMBPurchase::CashPurchaseGrid::Quantity, "2");
        // 2 x 14.00 = 28.00, above the 12.00 of the opening's pumps, which gives the later average
        // cost two lots to work on.
        purchase.typeCell("Flex", 1, AMBPurchase::CashPurchaseGrid::FCUnitPrice, "14");
        purchase.trigger("Save");
        purchase.trigger("Process");
        EXPECT_EQ(purchase.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        ExpectPrinted(printed(purchase), {"Cash Purchase No. 1001 | Date 12/04/2025", "Paid by Cash",
                                          "1 | 1003 | Water Pump | Each | 2.000 | 14.00 | 0.00 | 28.00",
                                          "Total | " + Text::FormatDecimal(kCashBought, 2)});
        purchase.pressEscape();
    }
    {
        auto goodsBack = open({"Purchase", "Purchase Return"}, "frmPurchaseReturn");
        // The kind of document is chosen before the lookup is opened, so that 1001 is sought among
        // the purchase invoices.
        goodsBack.choose("cboReference", "Purchase Invoice");
        MastersTesting::AnswerNextLookup("1001");
        goodsBack.find<QToolButton>("imgRefNo").click();
        goodsBack.find<QDateEdit>("dtpReturnDate").setDate(QDate(2025, 4, 15));
        auto& flex = goodsBack.find<Toolkit::GridView>("Flex");
        // Sought by name because the invoice has three lines; valves stand on one of them, so the
        // match is unambiguous, which it would not be for pipes.
        const int row = rowOf(goodsBack, "Flex", AMBPurchase::PurchaseReturnGrid::ItemName, "Brass Valve");
        goodsBack.typeCell("Flex", row, AMBPurchase::PurchaseReturnGrid::Quantity, "2");
        flex.setFocus();
        flex.grid().setCurrentCell(row, AMBPurchase::PurchaseReturnGrid::Tick);
        flex.EditCell();
        QApplication::processEvents();
        // 2 x 3.00 = 6.00, the price billed for the valves. It is read after the tick's events
        // have run.
        EXPECT_EQ(goodsBack.text("txtFCTotalAmt"), Text::FormatDecimal(kReturned, 2));
        goodsBack.trigger("Save");
        goodsBack.trigger("Process");
        EXPECT_EQ(goodsBack.find<QLabel>("lblStatus").text().toStdString(), "Processed");
        ExpectPrinted(printed(goodsBack), {"Purchase Return No. 1001 | Date 15/04/2025", "Ref. INV 1001",
                                           "1 | 1002 | Brass Valve | Each | 2.000 | 3.00 | 0.00 | 6.00",
                                           "Total | " + Text::FormatDecimal(kReturned, 2)});
        goodsBack.pressEscape();
    }
    // Counts over the whole table, so this step has to come before any other that makes a debit
    // memo, such as the vendor's rebate.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Voucher_Master WHERE Document_Prefix = 'DRM'").toInt(), 1);
    // 300.00 + 110.00 - 6.00 = 404.00. The cash purchase is from another vendor and leaves this
    // balance alone.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Name = 'Steel Supplies'")
                         .toDouble(),
                     kSteelOpening + kOrdered - kReturned);
    // 5 from the opening + 2 bought = 7 pumps; below, 30 valves - 2 returned = 28.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Name = 'Water Pump'").toDouble(), 7);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Name = 'Brass Valve'").toDouble(), 28);
    expectBalanced("cash purchase and return");
}

// The vendor's invoice paid by a cheque on the main account, the cheque then cleared in the register.
void TradingYearScenario::payByChequeAndClearIt() {
    {
        auto payment = open({"Accounts", "Payment"}, "frmPayment");
        payment.find<QDateEdit>("DTPPaymentDate").setDate(QDate(2025, 4, 20));
        payment.type("txtCodeIdentity", "1001");
        payment.pressEnter("txtCodeIdentity");
        EXPECT_EQ(payment.text("txtName"), "Steel Supplies");
        payment.choose("cboPaymentType", "Cheque");
        payment.choose("cboBankList", "Main Current");
        // The number is not typed: it is expected to be there once the bank is chosen. The
        // register below finds the cheque by it.
        EXPECT_EQ(payment.text("txtChequeNo"), "100001");
        payment.find<QDateEdit>("DTPChequeDate").setDate(QDate(2025, 4, 20));
        auto& invoices = payment.find<Toolkit::GridView>("FlexPurchaseInvoice");
        // The row is found by the vendor's reference typed in billTheReceipts, which the grid
        // shows among its comments.
        const int row = rowOf(payment, "FlexPurchaseInvoice", AMBAccountsExt::AllocationGrid::Comments, "SS-4471");
        invoices.grid().setCurrentCell(row, AMBAccountsExt::AllocationGrid::Selected);
        invoices.EditCell();
        // Ticking the invoice is enough to fill the amount with its full 110.00; the 6.00 debit
        // memo is not taken off.
        EXPECT_EQ(payment.text("txtFCAmount"), Text::FormatDecimal(kOrdered, 2));
        payment.trigger("Save");
        payment.trigger("Process");
        // A processed cheque payment stays outstanding until the register clears it, unlike the
        // documents above, which end as processed.
        EXPECT_EQ(payment.find<QLabel>("lblStatus").text().toStdString(), "Outstanding");
        ExpectPrinted(printed(payment), {"Payment No. 1001 | Date 20/04/2025", "Paid to Steel Supplies",
                                         "Cheque  No. 100001  Main Current",
                                         "Purchase Invoice | 1001 | 10/04/2025 | 110.00 | 0.00",
                                         "Total Paid | " + Text::FormatDecimal(kOrdered, 2)});
        payment.pressEscape();
    }
    auto chequeRegister = open({"Bank", "Cheque/Credit Card Register"}, "frmChequeRegister");
    chequeRegister.type("DTPDate", "25/04/2025");  // the day the bank paid it
    const int row = rowOf(chequeRegister, "Flex", Bank::RegisterColumn::ChequeNo, "100001");
    // Choosing the status changes the row; the Process that follows is what posts it.
    chequeRegister.chooseCell("Flex", row, Bank::RegisterColumn::Status, "Cleared");
    chequeRegister.trigger("Process");
    EXPECT_EQ(chequeRegister.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    chequeRegister.pressEscape();
    // 300.00 + 110.00 - 6.00 - 110.00 = 294.00: the opening invoice less the debit memo still
    // waiting.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Name = 'Steel Supplies'")
                         .toDouble(),
                     kSteelOpening - kReturned);
    // 10,000.00 - 110.00 = 9,890.00, summed over the whole bank ledger. The step must therefore
    // run before cash is drawn or money moved to the reserve.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger").toDouble(),
                     kBankOpening - kOrdered);
    expectBalanced("payment");
}

}  // namespace TradingYear
