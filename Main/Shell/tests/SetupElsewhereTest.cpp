// Two copies of the program on one set of books, each with its own program state and connections:
// machine 2 has a document window open while machine 1 changes the set-up. Machine 2's save is
// refused once, its window rebuilt on the set-up the books now hold with every line and box typed
// kept, and after its next save and its processing the window shows what was stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <string>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/OtherMachine.h"
#include "Main/Toolkit/FormRegistry.h"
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

// The party, and that many pens at 3.00 (a purchase with the vendor's invoice number).
void typeDocument(Testing::FormDriver& form, const Kind& kind, const std::string& quantity) {
    form.form().activateWindow();
    QApplication::processEvents();
    form.type(kind.partyBox, kind.partyCode);
    form.pressEnter(kind.partyBox);
    if (form.form().findChild<QLineEdit*>("txtRefno")) form.type("txtRefno", "INV-55");
    form.typeCell("Flex", 1, kind.itemColumn, "IT1");
    form.typeCell("Flex", 1, kind.quantityColumn, quantity);
    form.typeCell("Flex", 1, kind.priceColumn, "3");
}

struct SetupChange {
    const char* what;
    bool taxAtStart;  // whether the books charge sales tax, and the window has its code, as machine 2 reads them
    std::function<void(Db::Connection&)> make;
    // The footer after the rebuild, and what the document then stores and posts to cash.
    double rate;
    const char* tax;
    const char* total;
    const char* cashAccount = "DCHOAS11101";
    int digits = 2;
};

const SetupChange kChanges[] = {
    {"a tax rate", true,
     [](Db::Connection& db) {
         db.execute("UPDATE TaxCodeMaster SET Tax_Rate = 17.5");
         db.execute("UPDATE TaxAuthorities SET TaxRate = 17.5");
         db.execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 17.5");
     },
     17.5, "5.25", "35.25"},
    {"Include Sales Tax", false,
     [](Db::Connection& db) {
         db.execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1 WHERE Company_Prefix = 'DC'");
     },
     20, "6.00", "36.00"},
    {"the default cash account", true,
     [](Db::Connection& db) {
         db.execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = 'DCHOAS11102'"
                    " WHERE Company_Prefix = 'DC'");
     },
     20, "6.00", "36.00", "DCHOAS11102"},
    {"a memo preference", true,
     [](Db::Connection& db) {
         db.execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0 WHERE Company_Prefix = 'DC'");
     },
     20, "6.00", "36.00"},
    {"the digits", true,
     [](Db::Connection& db) { db.execute("UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'"); },
     20, "6.000", "36.000", "DCHOAS11101", 3},
};

// A taxable stock item IT1 with 100 in stock, a customer C001 paying cash, a vendor V001 and tax
// codes of 20 % to one authority, T20 for sales and P20 for purchases.
class SetupElsewhereTest : public ProgramTesting::DocumentFormTestOn<StockTesting::StockFixture> {
protected:
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Shell::RegisterFormLibraries(Toolkit::Forms());
        PartyChecks::AddCustomer(db(), "DCC001");
        db().execute("UPDATE Customer_Master SET Customer_Name = 'Stationer', Customer_Payment_Type = 'Cash',"
                     " Currency_Code = 'USD', Customer_InActive_Flag = 0 WHERE Customer_Code = 'DCC001'");
        db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code,"
                     " Vendor_InActive_Flag, Vendor_Payment_Type) VALUES ('DCV001', 'DC', 'Harbour Supplies', 'USD', 0,"
                     " 'Cash')");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " TaxType, Sales_Flag, InActive_Flag) VALUES ('DCIT1', 'DC', 'Pen', 'Blue pen', 0, 'FIFO',"
                     " 'Taxable', 1, 0)");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                     " FOC_Flag, Min_Negotiation_Price) VALUES ('DCIT1', 1, 'Each', NULL, 1, 1, 0, 0)");
        db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Vendor_Item_Code, Vendor_Item_Description,"
                     " Last_Purchase_Price, Company_Prefix, Item_Name) VALUES ('DCV001', 'DCIT1', 'HB-1', 'Pen', 3,"
                     " 'DC', 'Pen')");
        receive("DCIT1", "HO", 100, 100, 1);
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name,"
                     " INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT1', 1, 'HO', 'Pen', 'Location1',"
                     " 'DC', 100)");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOT20', 'Standard', 20, 'Sales'), ('DC', 'HO', 'DCHOP20',"
                     " 'Standard', 20, 'Purchase')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 20, 'DCHOLI21005')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOT20', 'DCHOVAT', 'VAT', 20), ('DCHOP20', 'DCHOVAT', 'VAT', 20)");
    }

    // Machine 2 starts on the books as they stand.
    void startMachine(bool tax) {
        db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = ? WHERE Company_Prefix = 'DC'",
                     {tax ? 1 : 0});
        db().execute("UPDATE Company_Master SET QtyDigits = 2, PricingDigits = 2, AmountDigits = 2"
                     " WHERE Company_Prefix = 'DC'");
        db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 20");
        db().execute("UPDATE TaxAuthorities SET TaxRate = 20");
        db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 20");
        db().execute("UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = 'DCHOAS11101'");
        db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
        ProgramTesting::LoadProgramGlobals();
        auto& g = Toolkit::Program().Globals;
        g.LocationCode = 1;
        g.LocationName = "Location1";
        ASSERT_TRUE(g.SetupRead.has_value());
    }

    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    static void chooseTaxCode(Testing::FormDriver& form, const char* code) {
        MastersTesting::AnswerNextLookup(code);
        QWidget& lookup = form.find<QWidget>("imgTaxCode");
        lookup.metaObject()->invokeMethod(&lookup, "click");
    }
    std::string stored(const Kind& kind, const char* column, int digits) {
        return Text::FormatDecimal(
            db().scalar(std::string("SELECT ") + column + " FROM " + kind.master).toDouble(), digits);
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
        for (const SetupChange& c : kChanges) {
            SCOPED_TRACE(std::string(kind.formName) + " across " + c.what);
            db().execute(std::string("DELETE FROM ") + kind.master);
            startMachine(c.taxAtStart);
            OtherMachine machine1(Toolkit::Program().Globals);
            Testing::FormDriver form(kind.formName);
            typeDocument(form, kind, "10");
            if (c.taxAtStart) chooseTaxCode(form, kind.taxCode);
            EXPECT_EQ(label(form, "lblFCNetTotal"), c.taxAtStart ? "36.00" : "30.00");

            machine1.changeSetup(c.make);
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
            if (!c.taxAtStart) chooseTaxCode(form, kind.taxCode);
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
    OtherMachine(Toolkit::Program().Globals).changeSetup(kChanges[1].make);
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

    machine1.changeSetup(kChanges[0].make);
    prompter().expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
    memoWindow.trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_DOUBLE_EQ(Text::Val(purchaseWindow.text("txtTaxRate")), 17.5);
    EXPECT_EQ(label(purchaseWindow, "lblFCNetTotal"), "35.25");
    EXPECT_EQ(purchaseWindow.cellText("Flex", 1, purchase.quantityColumn), "10.00");
    purchaseWindow.trigger("Save");
    ASSERT_EQ(label(purchaseWindow, "lblStatus"), "Saved");
    expectShowsStored(purchaseWindow, purchase, kChanges[0]);
}

AMB_DATABASE_TEST_SUITE(SetupElsewhereTest);

}  // namespace
