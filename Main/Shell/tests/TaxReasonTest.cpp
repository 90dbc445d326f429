// Every document window with a tax box, typed as a user types it: a line of an item that is not
// taxable on its card under a tax code with a rate charges no tax, and the tax box carries a mark
// that says why and where to set it; the same line of a taxable item is taxed and the mark goes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <string>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"

namespace {

struct TaxedWindow {
    const char* form;
    const char* partyBox;       // the party's code box, typed and left by Enter
    const char* partyLookup;    // or, where the box only shows, the picture whose lookup names it
    const char* party;
    int itemCol, quantityCol, priceCol;
    const char* taxCode;  // picked in the window's tax code lookup; none: the branch's own code
};

const std::vector<TaxedWindow> kTaxedWindows = {
    {"frmLPO", "txtVendorCode", nullptr, "V001", AMBPurchase::LPOGrid::ItemCode, AMBPurchase::LPOGrid::Quantity,
     AMBPurchase::LPOGrid::UnitPrice, "P10"},
    {"frmCashPurchase", "txtVendorCode", nullptr, "V001", AMBPurchase::CashPurchaseGrid::ItemCode,
     AMBPurchase::CashPurchaseGrid::Quantity, AMBPurchase::CashPurchaseGrid::FCUnitPrice, "P10"},
    {"frmPurchaseReturn", "txtVendorCode", nullptr, "V001", AMBPurchase::PurchaseReturnGrid::ItemCode,
     AMBPurchase::PurchaseReturnGrid::Quantity, AMBPurchase::PurchaseReturnGrid::FCUnitPrice, nullptr},
    {"frmCashMemo", "txtCustomerCode", nullptr, "C001", AMBSales::CashMemoGrid::ItemCode, AMBSales::CashMemoGrid::Qty,
     AMBSales::CashMemoGrid::FCUnitPrice, "S10"},
    {"frmSalesReturn", nullptr, "imgCustomerCode", "C001", AMBSales::SalesReturnGrid::ItemCode,
     AMBSales::SalesReturnGrid::ReturnQty, AMBSales::SalesReturnGrid::FCUnitPrice, "S10"},
};

const char* const kNotTaxableOnTheCard =
    "No line is taxed: the items are not taxable on their cards. Set \"Tax Type\" to \"Taxable\" on the items' cards "
    "(Item Master).";

// A vendor and a customer of the home currency, the bolt (each) in stock at the branch's location,
// a 10 % purchase code and a 10 % sales code, each to one authority.
class TaxReasonTest : public ProgramTesting::DocumentFormTestOn<StockTesting::StockFixture> {
protected:
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Shell::RegisterFormLibraries(Toolkit::Forms());
        db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code,"
                     " Vendor_InActive_Flag, Vendor_Payment_Type) VALUES ('DCV001', 'DC', 'Harbour Supplies', 'USD', 0,"
                     " 'Credit')");
        PartyChecks::AddCustomer(db(), "DCC001");
        db().execute("UPDATE Customer_Master SET Customer_Name = 'Gulf Traders', Customer_Payment_Type = 'Cash',"
                     " Currency_Code = 'USD', Customer_InActive_Flag = 0, Company_Prefix = 'DC' WHERE Customer_Code = 'DCC001'");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type,"
                     " Sales_Flag, InActive_Flag) VALUES ('DCIT1', 'DC', 'Bolt', 0, 'Exempted', 'FIFO', 1, 0)");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag,"
                     " Min_Negotiation_Price) VALUES ('DCIT1', 1, 'Each', 1, 1, 0, 0)");
        receive("DCIT1", "HO", 100, 500, 1);
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name,"
                     " INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT1', 1, 'HO', 'Bolt', 'Location1',"
                     " 'DC', 100)");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOP10', 'Ten', 10, 'Purchase'), ('DC', 'HO', 'DCHOS10', 'Ten',"
                     " 10, 'Sales')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 10, 'DCHOLI21005')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOP10', 'DCHOVAT', 'VAT', 10), ('DCHOS10', 'DCHOVAT', 'VAT', 10)");
    }
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        g.IncludeSalesTax = true;
        g.LocationCode = 1;
        g.LocationName = "Location1";
    }

    // The lookup behind the picture, answered with the row that holds the text.
    static void lookUp(Testing::FormDriver& form, const char* picture, const std::string& row) {
        form.form().activateWindow();
        QApplication::processEvents();
        MastersTesting::AnswerNextLookup(row);
        QWidget& button = form.find<QWidget>(picture);
        button.metaObject()->invokeMethod(&button, "click");
    }
    // The party, a line of 2 bolts at 50 and the tax code, as the user gives them.
    static void typeDocument(Testing::FormDriver& form, const TaxedWindow& w) {
        if (w.partyLookup) {
            lookUp(form, w.partyLookup, w.party);
        } else {
            form.type(w.partyBox, w.party);
            form.pressEnter(w.partyBox);
        }
        auto& flex = form.find<Toolkit::GridView>("Flex");
        form.typeCell("Flex", 1, w.itemCol, "IT1");
        if (flex.IsEditing()) flex.FinishEditing(true);
        form.typeCell("Flex", 1, w.quantityCol, "2");
        form.typeCell("Flex", 1, w.priceCol, "50");
        if (w.taxCode) {
            lookUp(form, "imgTaxCode", w.taxCode);
        }
    }
    static const QAction* reasonMark(Testing::FormDriver& form) {
        return form.find<QLineEdit>("txtTaxAmount").findChild<QAction*>("actTaxReason");
    }
};

TEST_P(TaxReasonTest, TheTaxBoxSaysWhyACodeWithARateTaxesNoLineAndIsQuietWhenOneIsTaxed) {
    for (const char* taxType : {"Exempted", "Taxable"}) {
        db().execute("UPDATE Item_Master SET TaxType = ? WHERE Item_Code = 'DCIT1'", {std::string(taxType)});
        const bool taxed = std::string(taxType) == "Taxable";
        for (const TaxedWindow& w : kTaxedWindows) {
            SCOPED_TRACE(std::string(w.form) + ", the item " + taxType);
            Testing::FormDriver form(w.form);
            typeDocument(form, w);
            EXPECT_EQ(form.text("txtTaxRate").substr(0, 2), "10");
            EXPECT_EQ(form.text("txtTaxAmount"), taxed ? "10.00" : "0.00");
            const QAction* mark = reasonMark(form);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->isVisible(), !taxed);
            EXPECT_EQ(mark->toolTip().toStdString(), taxed ? "" : kNotTaxableOnTheCard);
            form.form().close();
        }
    }
}

AMB_DATABASE_TEST_SUITE(TaxReasonTest);

}  // namespace
