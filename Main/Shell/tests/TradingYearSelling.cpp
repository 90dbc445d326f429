// The year of trading, selling: an order delivered, a direct delivery, the invoice of both, a cash
// memo paid by card, a return with its credit memo, and two cheques received: one deposited and
// cleared, one dishonoured.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "Main/Shell/tests/TradingYearScenario.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Main/Bank/ChequeGrids.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DecimalText.h"

namespace TradingYear {
namespace {

// One item's expected stock. The name is a plain pointer, which suits the string literals passed
// here.
struct StockHeld {
    const char* item;
    // Value is the total for the quantity held, not a unit cost.
    double quantity, value;
};

// Each item's quantity in hand and its value under its costing type.
void expectStockIn(Db::Connection& db, std::initializer_list<StockHeld> items) {
    // The trace puts the item's name on a failure, as one call checks several items.
    for (const StockHeld& held : items) {
        SCOPED_TRACE(held.item);
        Db::Recordset item = db.query("SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Name = ?",
                                      {std::string(held.item)});
        EXPECT_DOUBLE_EQ(item["Stock_In_Hand"].toDouble(), held.quantity);
        // Allows half a cent, because pumps are issued at an average rounded to the cent while the
        // expected figure is not rounded: 88.00 - 12.57 = 75.43 in stock against 88.00 x 6 / 7 =
        // 75.4286.
        EXPECT_NEAR(item["Stock_Amount"].toDouble(), held.value, 0.005);
    }
}

// Compares the stored balance of the customers listed and of no others; the name is added to a
// failure's message. A positive balance is what the customer owes.
void expectCustomersIn(Db::Connection& db, std::initializer_list<std::pair<const char*, double>> balances) {
    for (const auto& [name, balance] : balances)
        EXPECT_DOUBLE_EQ(
            db.scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Name = ?", {std::string(name)})
                .toDouble(),
            balance)
            << name;
}

// The entries of a cell's drop-down list as the user opens it; the cell is left as it was.
std::vector<std::string> dropDownOf(Testing::FormDriver& form, int row, int column) {
    // Works on the grid named Flex, as tickCell does, so a form whose grid has another name cannot
    // use either.
    auto& flex = form.find<Toolkit::GridView>("Flex");
    flex.setFocus();
    flex.setCurrentIndex(flex.model()->index(row, column));
    flex.EditCell();
    std::vector<std::string> entries;
    // If the cell's editor is not a combo box the list stays empty, so a caller expecting entries
    // gets a failed comparison and not a bad pointer.
    if (auto* box = qobject_cast<QComboBox*>(flex.Editor()))
        for (int entry = 0; entry < box->count(); ++entry) entries.push_back(box->itemText(entry).toStdString());
    // Closes the editor that was opened just to be read, so that a following chooseCell does not
    // start with it still open.
    flex.FinishEditing(true);
    return entries;
}

// Ticks a row by making the cell current and starting an edit on it, then runs the pending events,
// so that totals and other cells that follow from the tick can be read on return.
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
    // Outlives the order's form, because the delivery note in the next block is made from this
    // number.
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
        // Pipes go to row 1 and valves to row 2; the delivery below ticks those same two rows.
        int row = 1;
        for (const auto& line : lines) {
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::ItemCode, line.item);
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::Qty, line.quantity);
            order.typeCell("Flex", row, AMBSales::SalesOrderGrid::UnitPrice, line.price);
            ++row;
        }
        // 12 x 9.00 + 10 x 6.00 = 108.00 + 60.00 = 168.00, checked before the order is saved.
        EXPECT_EQ(order.text("txtFCTotalAmt"), Text::FormatDecimal(kOrderedByCafe, 2));
        order.trigger("Save");
        order.trigger("Process");
        EXPECT_EQ(StatusOf(order), "Processed");
        // Handed to the delivery's lookup as it stands, with no prefix, unlike the purchase
        // order's number in orderAndReceiveGoods.
        orderNo = order.text("txtOrderNo");
        ExpectPrinted(printed(order), {"Sales Order No. 1001 | Date 02/05/2025", "Customer 1001  Harbour Cafe",
                                       "1 | 1001 | Copper Pipe | Each | 12.000 | 9.00 | 0.00 | 108.00",
                                       "2 | 1002 | Brass Valve | Each | 10.000 | 6.00 | 0.00 | 60.00",
                                       "Total | " + Text::FormatDecimal(kOrderedByCafe, 2)});
        order.pressEscape();
    }
    {
        auto delivery = open({"Sales", "Delivery Note"}, "frmDelivery");
        // Queued before the click that opens the lookup; the events run after it let the order's
        // lines arrive before they are ticked.
        MastersTesting::AnswerNextLookup(orderNo);
        delivery.find<QToolButton>("imgDocumentNo").click();
        QApplication::processEvents();
        delivery.find<QDateEdit>("dtpDeliveryDate").setDate(QDate(2025, 5, 3));
        // No quantity is typed: a ticked line is delivered in full, which the printed 12.000 and
        // 10.000 confirm. The fixed rows rely on the order having just these two lines.
        for (int row : {1, 2}) tickCell(delivery, row, AMBSales::DeliveryGrid::Selected);
        delivery.trigger("Save");
        delivery.trigger("Process");
        EXPECT_EQ(StatusOf(delivery), "Processed");
        ExpectPrinted(printed(delivery), {"Delivery No. 1001 | Date 03/05/2025", "Sales Order 1001",
                                          "1 | 1001 | Copper Pipe | Each | 12.000 | Location1",
                                          "2 | 1002 | Brass Valve | Each | 10.000 | Location1"});
        delivery.pressEscape();
    }
    {
        auto direct = open({"Sales", "Direct Delivery"}, "frmDirectDelivery");
        // With no order to take the customer from, the code is typed here. It also decides the
        // price: the 30.00 checked below is Harbour Cafe's own.
        direct.type("txtCustomerCode", "1001");
        direct.pressEnter("txtCustomerCode");
        direct.find<QDateEdit>("dtpDeliveryDate").setDate(QDate(2025, 5, 5));
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::ItemCode, "1003");
        // The pump's one unit is offered, and the line takes Harbour Cafe's own price: none is typed.
        EXPECT_EQ(dropDownOf(direct, 1, AMBSales::DirectDeliveryGrid::Unit), std::vector<std::string>{"Each"});
        direct.chooseCell("Flex", 1, AMBSales::DirectDeliveryGrid::Unit, "Each");
        direct.typeCell("Flex", 1, AMBSales::DirectDeliveryGrid::Qty, "1");
        // A reference to the form's live grid, so the two checks see the row as it is after the
        // quantity was typed. It must not be used once the form is gone.
        const GridModel::Grid& line = direct.find<Toolkit::GridView>("Flex").grid();
        EXPECT_EQ(line.text(1, AMBSales::DirectDeliveryGrid::FCUnitPrice), Text::FormatDecimal(kCafesPumpPrice, 2));
        // One pump at 30.00, so price and amount coincide; the amount shows that the price found
        // was also multiplied out.
        EXPECT_EQ(line.text(1, AMBSales::DirectDeliveryGrid::FCAmount), Text::FormatDecimal(kCafesPumpPrice, 2));
        direct.trigger("Save");
        direct.trigger("Process");
        EXPECT_EQ(StatusOf(direct), "Processed");
        // Number 1001 again: direct deliveries are counted apart from the delivery notes made from
        // orders.
        ExpectPrinted(printed(direct), {"Delivery No. 1001 | Date 05/05/2025", "Customer 1001  Harbour Cafe",
                                        "1 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00 | Location1",
                                        "Total | 30.00"});
        direct.pressEscape();
    }
    // Pipes: 10 + 20 - 1 - 12 = 17 at 4.00, 68.00. Valves: 20 + 10 - 2 - 10 = 18 at 2.50, 45.00.
    // Pumps: 5 + 2 - 1 = 6, about 75.43. The figures include the damaged pipe and the valves sent
    // back, so those steps must have run before this one.
    expectStockIn(db(), {{"Copper Pipe", kPipesLeft, kPipesValue},
                 {"Brass Valve", kValvesLeft, kValvesValue},
                 {"Water Pump", kPumpsLeft, kPumpsValue}});
    expectBalanced("order and deliveries");
}

// One invoice of both deliveries.
void TradingYearScenario::invoiceTheDeliveries() {
    auto invoice = open({"Sales", "Sales Invoice"}, "frmSalesInvoice");
    invoice.type("txtCustomerCode", "1001");
    // Here the customer is taken by leaving the box, not by Enter: the box is given the focus so
    // that moving to the grid takes it away. The events run next let the deliveries' lines load
    // before the grid is read.
    invoice.find<QLineEdit>("txtCustomerCode").setFocus();
    invoice.find<Toolkit::GridView>("Flex").setFocus();
    QApplication::processEvents();
    invoice.find<QDateEdit>("dtpInvoiceDate").setDate(QDate(2025, 5, 6));
    auto& flex = invoice.find<Toolkit::GridView>("Flex");
    int lines = 0;
    // Goes down the filled rows until an item code is blank or the grid ends, ticking each; the
    // count rises with the row.
    for (int row = 1; row < flex.grid().rows() && !flex.grid().text(row, AMBSales::InvoiceGrid::ItemCode).empty();
         ++row, ++lines)
        tickCell(invoice, row, AMBSales::InvoiceGrid::Selected);
    // Two lines from the order's delivery and one from the direct delivery: a single invoice
    // gathers both kinds.
    EXPECT_EQ(lines, 3);
    // 168.00 + 30.00 = 198.00.
    EXPECT_EQ(invoice.text("txtFCTotalAmt"), Text::FormatDecimal(kInvoicedToCafe, 2));
    // No credit limit was set: a blank limit is no limit, so nothing asks.
    invoice.trigger("Save");
    invoice.trigger("Process");
    EXPECT_EQ(StatusOf(invoice), "Processed");
    // The pump is printed between the pipes and the valves, so the lines do not follow the order
    // in which the goods were delivered. The line numbers in these texts depend on that.
    ExpectPrinted(printed(invoice), {"Invoice No. 1001 | Date 06/05/2025", "Customer 1001  Harbour Cafe",
                                     "1 | 1001 | 1001 | Copper Pipe | Each | 12.000 | 9.00 | 0.00 | 108.00",
                                     "2 | 1001 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00",
                                     "3 | 1001 | 1002 | Brass Valve | Each | 10.000 | 6.00 | 0.00 | 60.00",
                                     "Total | " + Text::FormatDecimal(kInvoicedToCafe, 2)});
    invoice.pressEscape();
    // 500.00 from the opening + 198.00 = 698.00. The deliveries alone had not been billed; the
    // invoice is what the customer owes.
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Name = 'Harbour Cafe'").toDouble(),
        kCafeOpening + kInvoicedToCafe);
    expectBalanced("sales invoice");
}

// Bay Hotel pays a cash memo by the Harbour Card; Harbour Cafe sends two pipes back.
void TradingYearScenario::sellByCardAndTakeBack() {
    {
        auto memo = open({"Sales", "Cash Memo"}, "frmCashMemo");
        memo.type("txtCustomerCode", "1002");
        memo.pressEnter("txtCustomerCode");
        EXPECT_EQ(memo.text("txtCustomerName"), "Bay Hotel");
        memo.find<QDateEdit>("dtpCMDate").setDate(QDate(2025, 5, 8));
        // Item 1004 is a fitting service, so of these two lines the pump is the one the stock
        // checks at the end look for.
        const struct {
            const char* item;
            const char* quantity;
            const char* price;
        } lines[] = {{"1004", "2", "25"}, {"1003", "1", "30"}};
        int row = 1;
        for (const auto& line : lines) {
            memo.typeCell("Flex", row, AMBSales::CashMemoGrid::ItemCode, line.item);
            memo.typeCell("Flex", row, AMBSales::CashMemoGrid::Qty, line.quantity);
            memo.typeCell("Flex", row, AMBSales::CashMemoGrid::FCUnitPrice, line.price);
            ++row;
        }
        // The payment type comes first, then the card and its number, which belong to that type.
        memo.choose("cboPayType", "Credit Card");
        memo.choose("cboCreditCard", "Harbour Card");
        memo.type("txtCreditCardNo", "4111111111111111");
        // 2 x 25.00 + 1 x 30.00 = 80.00.
        EXPECT_EQ(memo.find<QLabel>("lblFCNetTotal").text().toStdString(), Text::FormatDecimal(kSoldByCard, 2));
        memo.trigger("Save");
        memo.trigger("Process");
        EXPECT_EQ(StatusOf(memo), "Processed");
        // The card's number is printed masked: twelve asterisks and the last four digits of the
        // one typed above.
        ExpectPrinted(printed(memo), {"Cash Memo No. 1001 | Date 08/05/2025", "Customer 1002  Bay Hotel",
                                      "Paid by Credit Card | Harbour Card ************1111",
                                      "1 | 1004 | Fitting Service | Each | 2.000 | 25.00 | 0.00 | 50.00",
                                      "2 | 1003 | Water Pump | Each | 1.000 | 30.00 | 0.00 | 30.00",
                                      "Total | " + Text::FormatDecimal(kSoldByCard, 2)});
        memo.pressEscape();
    }
    {
        auto goodsBack = open({"Sales", "Sales Return"}, "frmSalesReturn");
        goodsBack.choose("cboReference", "Sales Invoice");
        // This lookup is answered with the invoice's full number, where the purchase return's
        // takes the bare 1001.
        MastersTesting::AnswerNextLookup("DCHOINV1001");
        goodsBack.find<QToolButton>("imgRefNo").click();
        goodsBack.find<QDateEdit>("dtpReturnDate").setDate(QDate(2025, 5, 10));
        const int row = rowOf(goodsBack, "Flex", AMBSales::SalesReturnGrid::ItemName, "Copper Pipe");
        // The quantity alone brings the line into the return; no tick is set, as the purchase
        // return needs one.
        goodsBack.typeCell("Flex", row, AMBSales::SalesReturnGrid::ReturnQty, "2");
        EXPECT_EQ(goodsBack.text("txtFCTotalAmt"), Text::FormatDecimal(kTakenBack, 2));
        goodsBack.trigger("Save");
        // Processing asks this question, so the answer has to be registered before Process is
        // triggered below.
        prompter().expectMessage({"Print Credit Memo ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::None, {}},
                                 Prompt::Answer::Yes);
        const std::string taken = Text::FormatDecimal(kTakenBack, 2);
        // Process runs inside the call, so the text checked is what processing itself prints, the
        // credit memo. The plain call further down prints the return. The memo's total appears
        // twice, 18.00 on both sides of the entry.
        ExpectPrinted(printed(goodsBack, [&goodsBack] { goodsBack.trigger("Process"); }),
                      {"Credit Memo", "No. 1001 | Date 10/05/2025", "Customer | DC1001 | Harbour Cafe",
                       "General | DCHOIN41101 | Sales Returns", "Total | " + taken + " | " + taken});
        EXPECT_EQ(StatusOf(goodsBack), "Processed");
        ExpectPrinted(printed(goodsBack), {"Return No. 1001 | Date 10/05/2025", "Ref. No. 1001",
                                           "1 | 1001 | Copper Pipe | Each | 2.000 | 9.00 | 0.00 | 18.00",
                                           "Total | " + taken});
        goodsBack.pressEscape();
    }
    // The card is owed until it clears in the register.
    expectCustomersIn(db(), {{"Harbour Cafe", kCafeOpening + kInvoicedToCafe - kTakenBack}, {"Bay Hotel", kSoldByCard}});
    // The pipes come back at their cost, not their selling price: 17 + 2 = 19, worth 68.00 + 2 x
    // 4.00 = 76.00. The card sale took one pump of 6, leaving 5 worth about 62.86.
    expectStockIn(db(), {{"Copper Pipe", kPipesLeft + 2, kPipesValue + 2 * 4.00},
                 {"Brass Valve", kValvesLeft, kValvesValue},
                 {"Water Pump", kPumpsLeft - 1, kPumpsValue * 5 / 6}});
    expectBalanced("card memo and return");
}

// Harbour Cafe pays by two cheques: one post-dated for the invoice, deposited and cleared; one for
// the opening invoice, deposited and dishonoured. The card of Bay Hotel's memo clears with them.
void TradingYearScenario::receiveChequesAndClearThem() {
    // One row per cheque, in the order they are received, which gives the receipts their numbers
    // 1001 and 1002.
    const struct {
        QDate date;
        const char* chequeNo;
        // May lie after the receipt's own date: the first cheque is received on 15 May and dated
        // 31 May.
        QDate chequeDate;
        const char* settles;  // the invoice's full number
        double amount;
        // Not the bare number but the printed heading, number and date together.
        const char* receiptNo;
        const char* invoiceLine;  // as printed
    } receipts[] = {{QDate(2025, 5, 15), "300101", QDate(2025, 5, 31), "DCHOINV1001", kChequeCleared,
                     "Receipt No. 1001 | Date 15/05/2025", "Invoice | 1001 | 06/05/2025 | 198.00 | 0.00 | 0.00"},
                    {QDate(2025, 5, 20), "300102", QDate(2025, 5, 20), "DCHOCOB1001", kChequeDishonoured,
                     "Receipt No. 1002 | Date 20/05/2025", "Invoice | 1001 | 31/03/2025 | 500.00 | 0.00 | 0.00"}};
    for (const auto& paid : receipts) {
        SCOPED_TRACE(paid.chequeNo);
        auto receipt = open({"Accounts", "Receipt"}, "frmReceipt");
        receipt.find<QDateEdit>("DTPReceiptDate").setDate(paid.date);
        receipt.type("txtCodeIdentity", "1001");
        receipt.pressEnter("txtCodeIdentity");
        EXPECT_EQ(receipt.text("txtName"), "Harbour Cafe");
        receipt.choose("cboReceiptType", "Cheque");
        receipt.type("txtBank", "Cafe Savings Bank");
        receipt.type("txtChequeNo", paid.chequeNo);
        receipt.find<QDateEdit>("DTPChequeDate").setDate(paid.chequeDate);
        auto& invoices = receipt.find<Toolkit::GridView>("FlexSalesInvoice");
        // The full number is needed to tell the two invoices apart: DCHOINV1001 and DCHOCOB1001
        // are both printed as 1001.
        const int row = rowOf(receipt, "FlexSalesInvoice", AMBAccountsExt::AllocationGrid::DocumentNo, paid.settles);
        invoices.setFocus();
        invoices.grid().setCurrentCell(row, AMBAccountsExt::AllocationGrid::Selected);
        invoices.EditCell();
        QApplication::processEvents();
        // Filled by the tick, not typed: 198.00 for the first cheque and 500.00 for the second.
        EXPECT_EQ(receipt.text("txtFCAmount"), Text::FormatDecimal(paid.amount, 2));
        receipt.trigger("Save");
        receipt.trigger("Process");
        // A cheque received stays in transit when its receipt is processed; the deposit and the
        // register move it on.
        EXPECT_EQ(StatusOf(receipt), "In Transit");
        const std::string amount = Text::FormatDecimal(paid.amount, 2);
        // The strings joined here are temporaries seen through string views. They last until the
        // call ends, which is long enough, but the list could not be stored for later.
        ExpectPrinted(printed(receipt), {paid.receiptNo, "Received from Harbour Cafe",
                                         "Cheque  No. " + std::string(paid.chequeNo) + "  Cafe Savings Bank | " + amount,
                                         paid.invoiceLine, "Total Received | " + amount});
        receipt.pressEscape();
    }
    // Cheques in hand settle nothing until they clear.
    expectCustomersIn(db(), {{"Harbour Cafe", kCafeOpening + kInvoicedToCafe - kTakenBack}});
    {
        auto deposit = open({"Bank", "Bank Deposit"}, "frmChequeDeposit");
        // The deposit is made on the day the post-dated cheque falls due, so one deposit can take
        // both cheques and the card.
        deposit.find<QDateEdit>("DTPDate").setDate(QDate(2025, 5, 31));
        auto& flex = deposit.find<Toolkit::GridView>("Flex");
        // The cheques are sought by number and the card payment by its card's name, so each entry
        // says which column to search.
        for (const auto& [column, text] : {std::pair{Bank::DepositColumn::ChequeNo, "300101"},
                                           std::pair{Bank::DepositColumn::ChequeNo, "300102"},
                                           std::pair{Bank::DepositColumn::CardName, "Harbour Card"}}) {
            const int row = rowOf(deposit, "Flex", column, text);
            flex.setFocus();
            // The row is ticked and the events run before the bank is chosen for it.
            flex.grid().setCurrentCell(row, Bank::DepositColumn::Tick);
            flex.EditCell();
            QApplication::processEvents();
            deposit.chooseCell("Flex", row, Bank::DepositColumn::DepositBank,
                              "First Harbour Bank - 0012-345678");  // two accounts at the bank
        }
        // There is no Save on the way: all three rows go through in this one Process.
        deposit.trigger("Process");
        EXPECT_EQ(StatusOf(deposit), "Processed");
        deposit.pressEscape();
    }
    {
        auto chequeRegister = open({"Bank", "Cheque/Credit Card Register"}, "frmChequeRegister");
        // Turns the register to what was received before any row is sought; the purchasing side's
        // own cheque was found without this.
        chequeRegister.find<QRadioButton>("opnReceived").click();
        // Three statuses are chosen first and processed together afterwards. The row is looked up
        // anew for each choice.
        chequeRegister.chooseCell("Flex", rowOf(chequeRegister, "Flex", Bank::RegisterColumn::ChequeNo, "300101"),
                                  Bank::RegisterColumn::Status, "Cleared");
        // The spelling, with its space, is the entry's own and is also what the receipt's status
        // is checked against below.
        chequeRegister.chooseCell("Flex", rowOf(chequeRegister, "Flex", Bank::RegisterColumn::ChequeNo, "300102"),
                                  Bank::RegisterColumn::Status, "Dis Honoured");
        chequeRegister.chooseCell("Flex", rowOf(chequeRegister, "Flex", Bank::RegisterColumn::CardName, "Harbour Card"),
                                  Bank::RegisterColumn::Status, "Cleared");
        chequeRegister.trigger("Process");
        EXPECT_EQ(StatusOf(chequeRegister), "Processed");
        chequeRegister.pressEscape();
    }
    // The cleared cheque settles the invoice; the dishonoured one puts the opening invoice back.
    expectCustomersIn(db(), {{"Harbour Cafe", kCafeOpening + kInvoicedToCafe - kTakenBack - kChequeCleared},
                             {"Bay Hotel", kSoldByCard - kSoldByCard}});
    // What remains to be paid on one invoice, by its full number. The customer's balance alone
    // could not show which invoice was settled.
    const auto stillOpen = [this](const char* invoice) {
        return db().scalar("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {std::string(invoice)})
            .toDouble();
    };
    // 198.00 - 198.00 = 0.00 here, and the opening invoice has its whole 500.00 open again. The
    // customer owes 482.00, since the return's 18.00 credit lowers the balance but neither
    // invoice.
    EXPECT_DOUBLE_EQ(stillOpen("DCHOINV1001"), kInvoicedToCafe - kChequeCleared);
    EXPECT_DOUBLE_EQ(stillOpen("DCHOCOB1001"), kCafeOpening);
    // The second receipt, the one whose cheque was dishonoured, keeps that outcome as its status.
    EXPECT_EQ(db().scalar("SELECT Receipt_Status FROM Receipt_Master WHERE Receipt_No = 'DCHOREC1002'").toString(),
              "Dis Honoured");
    // 8,390.00 at April's end + 198.00 + 80.00 + 1,000.00 in the reserve = 9,668.00. The
    // dishonoured 500.00 leaves no trace in the sum, and April's bank steps must all have been run
    // by now.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(BL_Debit_Amount - BL_Credit_Amount) FROM Bank_Ledger").toDouble(),
                     kBankAfterApril + kChequeCleared + kSoldByCard + kReserveAfterApril);  // both banks
    expectBalanced("cheques received");
}

}  // namespace TradingYear
