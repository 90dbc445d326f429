#pragma once
// Two copies of the program on one set of books, each with its own program state and connections:
// machine 2 has a document window open while machine 1 changes the set-up. The books both start
// on (the changes machine 1 makes are ProgramTesting::kSetupChanges), and what machine 2's windows
// are typed with.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <string>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Shell/FormLibraries.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/SetupChanges.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/DecimalText.h"

namespace ShellTesting {

// The party, and that many pens at 3.00 on the first line (a purchase with the vendor's invoice
// number).
inline void TypePensDocument(Testing::FormDriver& form, const char* partyBox, const char* partyCode, int itemColumn,
                             int quantityColumn, int priceColumn, const std::string& quantity) {
    form.form().activateWindow();
    QApplication::processEvents();
    form.type(partyBox, partyCode);
    form.pressEnter(partyBox);
    if (form.form().findChild<QLineEdit*>("txtRefno")) form.type("txtRefno", "INV-55");
    form.typeCell("Flex", 1, itemColumn, "IT1");
    form.typeCell("Flex", 1, quantityColumn, quantity);
    form.typeCell("Flex", 1, priceColumn, "3");
}

// A taxable stock item IT1 with 100 in stock, a customer C001 paying cash, a vendor V001 and tax
// codes of 20 % to one authority, T20 for sales and P20 for purchases.
class SetupElsewhereFixture : public ProgramTesting::DocumentFormTestOn<StockTesting::StockFixture> {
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
        ProgramTesting::AddChangeableSetup(db());
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOP20', 'Standard', 20, 'Purchase')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOP20', 'DCHOVAT', 'VAT', 20)");
    }

    // Machine 2 starts on the books as they stood before the change, charging sales tax or not.
    void startMachine(bool tax) {
        ProgramTesting::PutSetupBack(db());
        db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = ? WHERE Company_Prefix = 'DC'",
                     {tax ? 1 : 0});
        db().execute("UPDATE Company_Master SET QtyDigits = 2 WHERE Company_Prefix = 'DC'");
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
    // The one figure the query reads, as a window shows it at the digits.
    std::string storedFigure(const std::string& sql, int digits) {
        return Text::FormatDecimal(db().scalar(sql).toDouble(), digits);
    }
};

}  // namespace ShellTesting
