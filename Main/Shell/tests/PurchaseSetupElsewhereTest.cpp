// The purchase documents that follow a source, across a set-up changed on another machine: the
// goods receipt of an order, the bill of that receipt and the return of a cash purchase, each
// typed on machine 2 from its source. Machine 2's save is refused once, its window rebuilt on the
// set-up the books now hold with every line and box typed kept, and after its next save and its
// processing the window shows what was stored. The goods receipt takes its code's rate as the
// books now hold it; the bill and the return keep their source's tax.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Shell/tests/SetupElsewhere.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/OtherMachine.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace {

using ProgramTesting::Information;
using ProgramTesting::OtherMachine;
using ProgramTesting::kSetupChanges;
using ProgramTesting::SetupChange;

class PurchaseSetupElsewhereTest;

// A figure the window shows beside the master row's column that stores it (none: shown only), of
// 10 pens at 3.00: 30.00 before tax.
enum class Of { SubTotal, Tax, Total };
struct Figure {
    const char* shown;
    const char* column;
    Of of;
};

// A document typed from its source, as its window is typed and as its master row stores it.
struct Follower {
    const char* formName;
    const char* master;
    const char* numberColumn;
    const char* numberBox;  // the stored number the window holds
    int tickColumn;  // none: -1
    int quantityColumn;
    const char* referenceBox;  // typed, and kept through the rebuild
    const char* reference;
    std::vector<Figure> figures;
    bool postsTax;
    bool taxedAtTheBooksRate;  // its code's rate as the books hold it, else its source's 20 %
    bool asksWithoutDebitMemo;  // processing says what a debit memo turned off leaves to settle
    // Its source made through its window, picked and its line ticked; the row ticked.
    std::function<int(PurchaseSetupElsewhereTest&, Testing::FormDriver&)> type;
};

namespace GRNCol = AMBPurchase::GRNGrid;
namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;
namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;

constexpr const char* kTaxAccount = "DCHOLI21005";

class PurchaseSetupElsewhereTest : public ShellTesting::SetupElsewhereFixture {
public:
    // 10 pens at 3.00 under P20 processed through the window: an order, or bought for cash; its number.
    std::string processedPens(const char* formName, int itemColumn, int quantityColumn, int priceColumn,
                              const char* numberBox) {
        Testing::FormDriver source(formName);
        ShellTesting::TypePensDocument(source, "txtVendorCode", "V001", itemColumn, quantityColumn, priceColumn, "10");
        chooseTaxCode(source, "P20");
        source.trigger("Process");
        EXPECT_EQ(label(source, "lblStatus"), "Processed");
        return source.text(numberBox);
    }
    std::string processedOrder() {
        namespace Col = AMBPurchase::LPOGrid;
        return processedPens("frmLPO", Col::ItemCode, Col::Quantity, Col::UnitPrice, "txtLPONo");
    }
    std::string boughtForCash() {
        namespace Col = AMBPurchase::CashPurchaseGrid;
        return processedPens("frmCashPurchase", Col::ItemCode, Col::Quantity, Col::FCUnitPrice, "txtCMNo");
    }
    // The order picked in the receipt window, its one line received whole.
    void typeReceipt(Testing::FormDriver& form, const std::string& order) {
        pick(form, "ImgOrderLookup", order);
        tickLine(form, 1, AMBPurchase::GRNGrid::Tick);
        form.type("txtRefNo", "DN-5");
    }
    // The order received whole through the receipt window, processed; the receipt's number.
    std::string receivedWhole(const std::string& order) {
        Testing::FormDriver note("frmGRN");
        typeReceipt(note, order);
        note.trigger("Process");
        EXPECT_EQ(label(note, "lblStatus"), "Processed");
        return note.text("txtGRNNo");
    }
    static void pick(Testing::FormDriver& form, const char* image, const std::string& row) {
        form.form().activateWindow();
        QApplication::processEvents();
        MastersTesting::AnswerNextLookup(row);
        QWidget& button = form.find<QWidget>(image);
        button.metaObject()->invokeMethod(&button, "click");
        QApplication::processEvents();
    }
    static void tickLine(Testing::FormDriver& form, int row, int column) {
        auto& view = form.find<Toolkit::GridView>("Flex");
        view.setFocus();
        view.grid().setCurrentCell(row, column);
        view.EditCell();
        QApplication::processEvents();
    }

protected:
    // A figure as a label or a box shows it.
    static std::string shown(Testing::FormDriver& form, const char* name) {
        if (auto* figure = form.form().findChild<QLabel*>(name)) return figure->text().toStdString();
        return form.text(name);
    }
    std::string stored(const Follower& kind, const char* column, const std::string& number, int digits) {
        return Text::FormatDecimal(db().scalar(std::string("SELECT ") + column + " FROM " + kind.master + " WHERE " +
                                                   kind.numberColumn + " = ?",
                                               {number})
                                       .toDouble(),
                                   digits);
    }
    // The figure due under the set-up (none: as machine 2 started on).
    static double due(const Follower& kind, Of of, const SetupChange* c) {
        const bool books = kind.taxedAtTheBooksRate && c;
        switch (of) {
            case Of::SubTotal: return 30;
            case Of::Tax: return books ? Text::Val(c->tax) : 6;
            case Of::Total: break;
        }
        return books ? Text::Val(c->total) : 36;
    }
    // What the window shows, at the digits the books hold, and the same stored under its number.
    void expectShows(Testing::FormDriver& form, const Follower& kind, const SetupChange* c, bool andStored) {
        const int digits = c ? c->digits : 2;
        const std::string number = form.text(kind.numberBox);
        for (const Figure& f : kind.figures) {
            SCOPED_TRACE(f.shown);
            const std::string due = Text::FormatDecimal(this->due(kind, f.of, c), digits);
            EXPECT_EQ(shown(form, f.shown), due);
            if (andStored && f.column) {
                EXPECT_EQ(stored(kind, f.column, number, digits), due);
            }
        }
    }
    std::string taxPosted(const std::string& number, int digits) {
        return Text::FormatDecimal(
            db().scalar("SELECT ABS(SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount)) FROM General_Ledger WHERE"
                        " Account_No = ? AND Document_No = ?",
                        {std::string(kTaxAccount), number})
                .toDouble(),
            digits);
    }
    // With the debit memo turned off, processing a return first says what it leaves to settle.
    static Prompt::Message debitMemoLeftUndone(const std::string& total) {
        return {"\"Generate and Print Debit Memo\" is off in the Purchase Preferences: processing takes the goods out "
                "of stock and debits \"Purchase Accruals\" with them, but does not charge the vendor the " +
                    total +
                    ". The vendor's account and \"Accounts Payable\" keep the amount, and \"Purchase Accruals\" holds "
                    "it instead. Settle it with a debit memo to the vendor against \"Purchase Accruals\", or tick the "
                    "preference before processing.\n\nProcess it all the same?",
                Toolkit::Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Question, {}};
    }

    void acrossTheChange(const Follower& kind, const SetupChange& c);

    std::string order_;  // the order the receipt takes, which the bill then bills
};

const std::vector<Figure> kReturnFigures = {{"txtFCSubTotal", "Purchase_Rtn_FC_SubTotal", Of::SubTotal},
                                            {"txtTaxAmount", "PR_TaxAmount", Of::Tax},
                                            {"txtFCTotalAmt", "Purchase_Rtn_FC_Amount", Of::Total}};

const Follower kFollowers[] = {
    // Its order's code at the rate the books now hold, shown once the window is rebuilt.
    {"frmGRN", "Goods_Receive_Master", "GRN_No", "txtGRNNo", GRNCol::Tick, GRNCol::ReceivedQty, "txtRefNo", "DN-5",
     {{"lblSubTotal", "GRN_FC_SubTotal", Of::SubTotal}, {"lblFCSubTotal", nullptr, Of::Total}}, true, true, false,
     [](PurchaseSetupElsewhereTest& test, Testing::FormDriver& form) {
         test.typeReceipt(form, test.processedOrder());
         return 1;
     }},
    // A receipt's tax was posted with the receipt: the bill owes it as received.
    {"frmPurchaseInvoice", "Purchase_Invoice_Master", "Purchase_Inv_No", "txtPInvNo", InvoiceCol::Tick,
     InvoiceCol::Quantity, "txtRefNo", "INV-88",
     {{"lblFCSubTotal", "Purchase_Inv_FC_SubTotal", Of::Total}, {"lblFCNetTotal", "Purchase_Inv_FC_Amount", Of::Total}},
     false, false, false,
     [](PurchaseSetupElsewhereTest& test, Testing::FormDriver& form) {
         const std::string note = test.receivedWhole(test.processedOrder());
         PurchaseSetupElsewhereTest::pick(form, "ImgVendorLookup", "V001");
         const GridModel::Grid& g = form.find<Toolkit::GridView>("Flex").grid();
         int row = 1;
         while (row < g.rows() - 1 && g.text(row, InvoiceCol::GRNNo) != note) ++row;
         PurchaseSetupElsewhereTest::tickLine(form, row, InvoiceCol::Tick);
         form.type("txtRefNo", "INV-88");
         return row;
     }},
    {"frmPurchaseReturn", "Purchase_Return_Master", "Purchase_Rtn_No", "txtPurRetNo", ReturnCol::Tick,
     ReturnCol::Quantity, "txtComments", "Wrong colour", kReturnFigures, true, false, true,
     [](PurchaseSetupElsewhereTest& test, Testing::FormDriver& form) {
         const std::string cash = test.boughtForCash();
         form.form().activateWindow();
         form.choose("cboReference", "Cash Purchase");
         PurchaseSetupElsewhereTest::pick(form, "imgRefNo", cash.substr(7));
         form.clickCell("Flex", 1, ReturnCol::Tick);
         form.type("txtComments", "Wrong colour");
         return 1;
     }},
    // A return of no source, typed line by line.
    {"frmPurchaseReturn", "Purchase_Return_Master", "Purchase_Rtn_No", "txtPurRetNo", -1, ReturnCol::Quantity,
     "txtComments", "Wrong colour", kReturnFigures, true, true, true,
     [](PurchaseSetupElsewhereTest&, Testing::FormDriver& form) {
         form.form().activateWindow();
         form.type("txtVendorCode", "V001");
         form.pressEnter("txtVendorCode");
         form.typeCell("Flex", 1, ReturnCol::ItemCode, "IT1");
         form.find<Toolkit::GridView>("Flex").FinishEditing(true);
         form.typeCell("Flex", 1, ReturnCol::Quantity, "10");
         form.typeCell("Flex", 1, ReturnCol::FCUnitPrice, "3");
         form.type("txtComments", "Wrong colour");
         return 1;
     }},
};

void PurchaseSetupElsewhereTest::acrossTheChange(const Follower& kind, const SetupChange& c) {
    startMachine(!c.turnsSalesTaxOn);
    OtherMachine machine1(Toolkit::Program().Globals);
    Testing::FormDriver form(kind.formName);
    const int row = kind.type(*this, form);
    expectShows(form, kind, nullptr, false);

    const std::string countStored = std::string("SELECT COUNT(*) FROM ") + kind.master;
    const int64_t before = db().scalar(countStored).toInt64();
    machine1.changeSetup([&c](Db::Connection& other) { ProgramTesting::MakeSetupChange(other, c); });
    prompter().expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
    form.trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(db().scalar(countStored).toInt64(), before);
    // Rebuilt on the books' set-up, the typing kept.
    const GridModel::Grid& g = form.find<Toolkit::GridView>("Flex").grid();
    if (kind.tickColumn >= 0) {
        EXPECT_TRUE(g.isTicked(row, kind.tickColumn));
    }
    EXPECT_DOUBLE_EQ(Text::Val(g.text(row, kind.quantityColumn)), 10);
    EXPECT_EQ(form.text(kind.referenceBox), kind.reference);
    expectShows(form, kind, &c, false);

    form.trigger("Save");
    ASSERT_EQ(label(form, "lblStatus"), "Saved");
    expectShows(form, kind, &c, true);
    const bool memoOff = db().scalar("SELECT Generate_Debit_Memo FROM Default_Purchase_Preferences").toInt() == 0;
    if (kind.asksWithoutDebitMemo && memoOff)
        prompter().expectMessage(debitMemoLeftUndone(form.text("txtFCTotalAmt")), Prompt::Answer::Yes);
    form.trigger("Process");
    prompter().verifyAllAnswered();
    ASSERT_EQ(label(form, "lblStatus"), "Processed");
    expectShows(form, kind, &c, true);
    if (kind.postsTax) {
        EXPECT_EQ(taxPosted(form.text(kind.numberBox), c.digits), Text::FormatDecimal(due(kind, Of::Tax, &c), c.digits));
    }
    form.form().close();
}

TEST_P(PurchaseSetupElsewhereTest, AnOpenWindowOfAFollowerKeepsItsTypingAndShowsWhatItStored) {
    for (const SetupChange& c : kSetupChanges)
        for (const Follower& kind : kFollowers) {
            SCOPED_TRACE(std::string(kind.formName) + " across " + c.what);
            acrossTheChange(kind, c);
        }
}

AMB_DATABASE_TEST_SUITE(PurchaseSetupElsewhereTest);

}  // namespace
