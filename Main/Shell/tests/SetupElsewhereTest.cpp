// Two copies of the program on one set of books, each with its own program state and connections:
// machine 2 has a document window open while machine 1 changes the set-up. Machine 2's save is
// refused once, its window rebuilt on the set-up the books now hold with every line and box typed
// kept, and after its next save and its processing the window shows what was stored.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <string>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSales/CashMemo.h"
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

namespace MemoCol = AMBSales::CashMemoGrid;
using ProgramTesting::Information;
using ProgramTesting::OtherMachine;

// A document kind typed line by line with a tax code, as its window is typed and as its master row
// stores it.
struct Kind {
    const char* formName;
    const char* partyBox;
    const char* partyCode;
    int itemColumn;
    int quantityColumn;
    int priceColumn;
    const char* taxCode;  // as its lookup lists it
    const char* master;
    const char* totalColumn;
    const char* taxColumn;
    const char* rateColumn;
    const char* numberColumn;
    const char* cashSide;  // the ledger side of its cash line; none for an order
    bool followsSalesTax;  // its tax column and code open only while the books charge sales tax
};

namespace PurchaseCol = AMBPurchase::CashPurchaseGrid;

const Kind kKinds[] = {
    {"frmCashMemo", "txtCustomerCode", "C001", MemoCol::ItemCode, MemoCol::Qty, MemoCol::FCUnitPrice, "T20",
     "Cash_Memo_Master", "Cash_Memo_FC_Total_Amount", "Cash_Memo_TaxAmount", "Cash_Memo_TaxRate", "Cash_Memo_No",
     "GL_Debit_Amount", true},
    {"frmCashPurchase", "txtVendorCode", "V001", PurchaseCol::ItemCode, PurchaseCol::Quantity, PurchaseCol::FCUnitPrice,
     "P20", "Cash_Purchase_Master", "Cash_Pur_Inv_FC_Amount", "CP_TaxAmount", "CP_TaxRate", "Cash_Pur_Inv_No",
     "GL_Credit_Amount", false},
    {"frmLPO", "txtVendorCode", "V001", AMBPurchase::LPOGrid::ItemCode, AMBPurchase::LPOGrid::Quantity,
     AMBPurchase::LPOGrid::UnitPrice, "P20", "LPO_Master", "LPO_FC_Total_Amount", "LPO_TaxAmount", "LPO_TaxRate",
     "LPO_No", nullptr, false},
};

void typeDocument(Testing::FormDriver& form, const Kind& kind, const std::string& quantity) {
    ShellTesting::TypePensDocument(form, kind.partyBox, kind.partyCode, kind.itemColumn, kind.quantityColumn,
                                   kind.priceColumn, quantity);
}

using ProgramTesting::kSetupChanges;
using ProgramTesting::SetupChange;

class SetupElsewhereTest : public ShellTesting::SetupElsewhereFixture {
protected:
    std::string stored(const Kind& kind, const char* column, int digits) {
        return storedFigure(std::string("SELECT ") + column + " FROM " + kind.master, digits);
    }
    void expectShowsStored(Testing::FormDriver& form, const Kind& kind, const SetupChange& c) {
        EXPECT_EQ(label(form, "lblFCNetTotal"), c.total);
        EXPECT_EQ(form.text("txtTaxAmount"), c.tax);
        EXPECT_DOUBLE_EQ(Text::Val(form.text("txtTaxRate")), c.rate);
        EXPECT_EQ(stored(kind, kind.totalColumn, c.digits), c.total);
        EXPECT_EQ(stored(kind, kind.taxColumn, c.digits), c.tax);
        EXPECT_DOUBLE_EQ(db().scalar(std::string("SELECT ") + kind.rateColumn + " FROM " + kind.master).toDouble(),
                         c.rate);
    }
    std::string postedToCash(const Kind& kind, const SetupChange& c) {
        return Text::FormatDecimal(
            db().scalar(std::string("SELECT SUM(") + kind.cashSide + ") FROM General_Ledger WHERE Account_No = ? AND"
                            " Document_No = (SELECT " + kind.numberColumn + " FROM " + kind.master + ")",
                        {std::string(c.cashAccount)})
                .toDouble(),
            c.digits);
    }
};

TEST_P(SetupElsewhereTest, AnOpenWindowFollowsTheSetUpChangedOnAnotherMachineAndShowsWhatItStored) {
    for (const Kind& kind : kKinds)
        for (const SetupChange& c : kSetupChanges) {
            SCOPED_TRACE(std::string(kind.formName) + " across " + c.what);
            db().execute(std::string("DELETE FROM ") + kind.master);
            startMachine(!c.turnsSalesTaxOn);
            OtherMachine machine1(Toolkit::Program().Globals);
            Testing::FormDriver form(kind.formName);
            typeDocument(form, kind, "10");
            if (!c.turnsSalesTaxOn) chooseTaxCode(form, kind.taxCode);
            EXPECT_EQ(label(form, "lblFCNetTotal"), c.turnsSalesTaxOn ? "30.00" : "36.00");

            machine1.changeSetup([&c](Db::Connection& other) { ProgramTesting::MakeSetupChange(other, c); });
            prompter().expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
            form.trigger("Save");
            prompter().verifyAllAnswered();
            EXPECT_EQ(db().scalar(std::string("SELECT COUNT(*) FROM ") + kind.master).toInt(), 0);
            // Rebuilt on the books' set-up, the typing kept.
            EXPECT_EQ(form.cellText("Flex", 1, kind.itemColumn), "IT1");
            EXPECT_EQ(form.cellText("Flex", 1, kind.quantityColumn), "10.00");
            if (kind.followsSalesTax) {
                EXPECT_FALSE(form.find<Toolkit::GridView>("Flex").grid().isColumnHidden(MemoCol::Taxable));
                EXPECT_TRUE(form.find<QLineEdit>("txtTaxCode").isEnabled());
            }
            if (c.turnsSalesTaxOn) chooseTaxCode(form, kind.taxCode);
            EXPECT_DOUBLE_EQ(Text::Val(form.text("txtTaxRate")), c.rate);
            EXPECT_EQ(label(form, "lblFCNetTotal"), c.total);

            form.trigger("Save");
            ASSERT_EQ(label(form, "lblStatus"), "Saved");
            expectShowsStored(form, kind, c);
            form.trigger("Process");
            ASSERT_NE(label(form, "lblStatus"), "Saved");
            expectShowsStored(form, kind, c);
            if (kind.cashSide) {
                EXPECT_EQ(postedToCash(kind, c), c.total);
            }
            form.form().close();
        }
}

// Machine 2 read the books before machine 1 began charging sales tax; a memo it opens after that is
// built on the books as they stand, and is saved at once.
TEST_P(SetupElsewhereTest, AWindowOpenedAfterAChangeElsewhereIsBuiltOnTheBooksAsTheyStand) {
    startMachine(false);
    OtherMachine(Toolkit::Program().Globals).changeSetup(
        [](Db::Connection& other) { ProgramTesting::MakeSetupChange(other, kSetupChanges[1]); });
    const Kind& memo = kKinds[0];
    Testing::FormDriver form(memo.formName);
    EXPECT_FALSE(form.find<Toolkit::GridView>("Flex").grid().isColumnHidden(MemoCol::Taxable));
    ASSERT_TRUE(form.find<QLineEdit>("txtTaxCode").isEnabled());
    typeDocument(form, memo, "5");
    chooseTaxCode(form, memo.taxCode);
    EXPECT_EQ(form.text("txtTaxAmount"), "3.00");
    EXPECT_EQ(label(form, "lblFCNetTotal"), "18.00");
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_EQ(stored(memo, memo.totalColumn, 2), "18.00");
}

// Machine 2 has a memo and a purchase open when machine 1 changes the rate. The memo's save is
// refused and the set-up read again: the purchase follows it too, so its own save, no longer
// refused, stores what it shows.
TEST_P(SetupElsewhereTest, EveryOpenWindowFollowsTheSetUpReadAgain) {
    startMachine(true);
    OtherMachine machine1(Toolkit::Program().Globals);
    const Kind& memo = kKinds[0];
    const Kind& purchase = kKinds[1];
    Testing::FormDriver memoWindow(memo.formName);
    typeDocument(memoWindow, memo, "10");
    chooseTaxCode(memoWindow, memo.taxCode);
    Testing::FormDriver purchaseWindow(purchase.formName);
    typeDocument(purchaseWindow, purchase, "10");
    chooseTaxCode(purchaseWindow, purchase.taxCode);
    ASSERT_EQ(label(purchaseWindow, "lblFCNetTotal"), "36.00");

    machine1.changeSetup(
        [](Db::Connection& other) { ProgramTesting::MakeSetupChange(other, kSetupChanges[0]); });
    prompter().expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
    memoWindow.trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_DOUBLE_EQ(Text::Val(purchaseWindow.text("txtTaxRate")), 17.5);
    EXPECT_EQ(label(purchaseWindow, "lblFCNetTotal"), "35.25");
    EXPECT_EQ(purchaseWindow.cellText("Flex", 1, purchase.quantityColumn), "10.00");
    purchaseWindow.trigger("Save");
    ASSERT_EQ(label(purchaseWindow, "lblStatus"), "Saved");
    expectShowsStored(purchaseWindow, purchase, kSetupChanges[0]);
}

AMB_DATABASE_TEST_SUITE(SetupElsewhereTest);

}  // namespace
