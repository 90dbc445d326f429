#pragma once
// What the sales order and delivery form tests start from: a new database with a stock item
// DCIT1 (each with a minimum price of 10, a monthly box of 12, a free sample) of which 100 lie at
// the branch's location, a service DCSV1, a customer DCC001, sales preferences that make no
// follow-up documents, and the program state of the head office with two digits everywhere.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"

namespace OrderFormTesting {

using ProgramTesting::Plain;

class OrderFormFixture : public ProgramTesting::DocumentFormTestOn<StockTesting::StockFixture> {
protected:
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        Sales::RegisterForms(Toolkit::Forms());
        Masters::RegisterForms(Toolkit::Forms());
        PartyChecks::AddCustomer(db(), "DCC001");
        db().execute("UPDATE Customer_Master SET Customer_Name = 'O''Brien Trading', Customer_Payment_Terms = '30 days',"
                     " Customer_InActive_Flag = 0 WHERE Customer_Code = 'DCC001'");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " Sales_Flag, InActive_Flag) VALUES ('DCIT1', 'DC', 'Bolt', 'Steel bolt', 0, 'FIFO', 1, 0),"
                     " ('DCSV1', 'DC', 'Fitting', 'On site', 2, 'FIFO', 1, 0)");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                     " FOC_Flag, Min_Negotiation_Price) VALUES ('DCIT1', 1, 'Each', NULL, 1, 1, 0, 10),"
                     " ('DCIT1', 2, 'Box', 'Monthly', 12, 0, 0, 0), ('DCIT1', 3, 'Sample', NULL, 1, 0, 1, 0),"
                     " ('DCSV1', 1, 'Each', NULL, 1, 1, 0, 0)");
        receive("DCIT1", "HO", 100, 500, 1);
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name,"
                     " INV_Location_Name, Company_Prefix, Location_Qty) VALUES ('DCIT1', 1, 'HO', 'Bolt', 'Location1',"
                     " 'DC', 100)");
        db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Delivery_Flag = 0, Cash_SO_Cash_Memo_Flag = 0,"
                     " Credit_SO_Delivery_Flag = 0, Credit_SO_Invoice_Flag = 0");
    }
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        g.HomeCurrencyName = "US Dollar";
        g.LocationCode = 1;
        g.LocationName = "Location1";
    }

    static std::unique_ptr<Testing::FormDriver> open(const char* name) { return std::make_unique<Testing::FormDriver>(name); }
    static GridModel::Grid& grid(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex").grid(); }
    static std::string cell(Testing::FormDriver& form, int row, int col) { return grid(form).text(row, col); }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    static void chooseCustomer(Testing::FormDriver& form, const std::string& code) {
        form.form().activateWindow();
        QApplication::processEvents();
        form.type("txtCustomerCode", code);
        form.pressEnter("txtCustomerCode");
    }
    // An order line: the item, then its quantity and price where given (columns of the order grid).
    static void typeOrderLine(Testing::FormDriver& form, int row, const std::string& item, const std::string& qty,
                              const std::string& price = {}) {
        namespace Col = AMBSales::SalesOrderGrid;
        form.typeCell("Flex", row, Col::ItemCode, item);
        if (!qty.empty()) form.typeCell("Flex", row, Col::Qty, qty);
        if (!price.empty()) form.typeCell("Flex", row, Col::UnitPrice, price);
    }
    // An order of the customer typed, saved and processed through the form; its full number.
    struct OrderLine {
        std::string qty, price;
        std::string item = "IT1";
    };
    std::string processedOrder(const std::vector<OrderLine>& lines, const std::string& discount = {}) {
        auto form = open("frmSalesOrder");
        chooseCustomer(*form, "C001");
        int row = 1;
        for (const OrderLine& line : lines) typeOrderLine(*form, row++, line.item, line.qty, line.price);
        if (!discount.empty()) {
            form->type("txtFCDiscAmt", discount);
            form->pressEnter("txtFCDiscAmt");
        }
        form->trigger("Process");
        EXPECT_EQ(label(*form, "lblStatus"), "Processed");
        return form->text("txtOrderNo");
    }

    // A delivery of the order's lines at the quantities given (row by row), saved; its form.
    std::unique_ptr<Testing::FormDriver> savedDelivery(const std::string& orderNo,
                                                       const std::vector<std::string>& quantities) {
        auto form = open("frmDelivery");
        MastersTesting::AnswerNextLookup(orderNo);
        form->find<QToolButton>("imgDocumentNo").click();
        QApplication::processEvents();
        for (size_t row = 0; row < quantities.size(); ++row)
            form->typeCell("Flex", static_cast<int>(row) + 1, AMBSales::DeliveryGrid::Qty, quantities[row]);
        form->trigger("Save");
        EXPECT_EQ(label(*form, "lblStatus"), "Saved");
        return form;
    }
    // The same, processed; its number.
    std::string delivered(const std::string& orderNo, const std::vector<std::string>& quantities) {
        auto form = savedDelivery(orderNo, quantities);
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
    // A document numbered by hand (its right's manual flag on, the counter at 40) whose number 77
    // a document of this company and branch carries, and 57 only another company's: a blank,
    // cancelled, non-numeric, zero, fractional or taken answer is refused with the form's texts and
    // leaves one unprocessed document; 57 is taken and moves the counter to 58; 60 typed under a
    // counter of 1001 leaves the counter alone.
    struct TypedNumbers {
        const char* formName;
        const char* right;
        std::string question, invalid, exists;
        const char* unprocessed;  // the rows still unprocessed
        const char* numberBox;
        const char* numbered;  // the processed number without its identity
    };
    void checkTypedNumbers(const TypedNumbers& t, const std::function<void(Testing::FormDriver&)>& fill) {
        const std::string counter =
            std::string("SELECT Document_Next_No FROM Document_Prefix WHERE Rights_No = '") + t.right + "'";
        auto form = open(t.formName);
        fill(*form);
        const Prompt::Input question{t.question, "Ambrel", "0"};
        struct Case {
            Prompt::InputAnswer answer;
            std::string message;
        };
        for (const Case& c :
             {Case{{"", false}, t.invalid}, Case{{"", true}, t.invalid}, Case{{"abc", false}, t.invalid},
              Case{{"0", false}, t.invalid}, Case{{"2.5", false}, t.invalid}, Case{{"77", false}, t.exists}}) {
            SCOPED_TRACE(c.answer.text);
            prompter().expectInput(question, c.answer);
            prompter().expectMessage(ProgramTesting::Information(c.message), Prompt::Answer::OK);
            form->trigger("Process");
            prompter().verifyAllAnswered();
            EXPECT_EQ(label(*form, "lblIdentity"), "TMP1001");
            EXPECT_EQ(rows(t.unprocessed), 1);
        }
        prompter().expectInput(question, {"57", false});
        form->trigger("Process");
        EXPECT_EQ(form->text(t.numberBox), std::string(t.numbered) + "57");
        EXPECT_DOUBLE_EQ(number(counter), 58);

        db().execute(std::string("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Rights_No = '") + t.right +
                     "'");
        auto next = open(t.formName);
        fill(*next);
        prompter().expectInput(question, {"60", false});
        next->trigger("Process");
        EXPECT_EQ(next->text(t.numberBox), std::string(t.numbered) + "60");
        EXPECT_DOUBLE_EQ(number(counter), 1001);
    }

    double number(const std::string& sql) { return db().scalar(sql).toDouble(); }
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

}  // namespace OrderFormTesting
