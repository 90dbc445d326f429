/*
 * Seeds the purchase tables, sets the program's globals and offers helpers that drive a form's
 * widgets and read the database afterwards. Set-up goes from the base fixture to this one and then
 * to the derived suite, each adding rows that refer to those stored before. A test then opens a
 * form by name, acts on it through the static helpers, and checks the outcome on the form or
 * through rows and number. Lookups are modal, so their answer is always arranged before the click
 * that opens them.
 */
#pragma once
// The purchase forms on a new database of company DC, head office HO: a vendor of the home
// currency with its own code for the bolt, the bolt (a taxable stock item sold in boxes of 12), a
// purchase tax code of 10 % with its authority, and the program state the forms read. Ledger
// invariants are checked after every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Database/Invariants/BalancedTest.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Purchase/PurchaseForms.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentEntryForm.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"

namespace PurchaseFormsTesting {

using ProgramTesting::Information;
using ProgramTesting::Plain;

// A suite that overrides SetUpCase has to call this one first, as its own rows build on the
// vendor, item and tax code stored here. Helpers that need only the form are static, so they can
// be used from lambdas and passed as functions; rows and number need the test's database.
class PurchaseFormTest : public ProgramTesting::DocumentFormTestOn<Invariants::BalancedTest> {
protected:
    void SetUpCase() override {
        DocumentFormTestOn::SetUpCase();
        // Tests open forms by name, so the purchase forms have to be in the registry before the
        // first driver is made.
        Purchase::RegisterForms(Toolkit::Forms());
        // Codes are stored with their prefix but typed and shown without it: DCV001 is V001 on the
        // form, DCIT1 is IT1 and DCHOP10 is P10.
        db().execute("INSERT INTO Vendor_Master (Vendor_Code, Company_Prefix, Vendor_Name, Currency_Code,"
                     " Vendor_InActive_Flag, Vendor_Payment_Type) VALUES ('DCV001', 'DC', 'Harbour Supplies', 'USD', 0,"
                     " 'Credit')");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type)"
                     " VALUES ('DCIT1', 'DC', 'Bolt', 0, 'Taxable', 'FIFO')");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag)"
                     " VALUES ('DCIT1', 2, 'Box', 12, 1, 0)");
        db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Vendor_Item_Code, Vendor_Item_Description,"
                     " Last_Purchase_Price, Company_Prefix, Item_Name) VALUES ('DCV001', 'DCIT1', 'HB-1', 'Bolt box', 100,"
                     " 'DC', 'Bolt')");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOP10', 'Ten', 10, 'Purchase'), ('DC', 'HO', 'DCHOS5', 'Five', 5,"
                     " 'Sales')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 10, 'DCHOLI21005')");
        // Links the tax code to its authority, and through it to the account DCHOLI21005, where
        // the tests look for the tax posted.
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOP10', 'DCHOVAT', 'VAT', 10)");
    }
    // Runs after the base has set its own values, so these win. The location here is the one an
    // order's lines start with in the goods received note.
    void setGlobals() override {
        DocumentFormTestOn::setGlobals();
        auto& g = Toolkit::Program().Globals;
        g.HomeCurrencySymbol = "$";
        g.LocationCode = 1;
        g.LocationName = "Location1";
    }

    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    static GridModel::Grid& grid(Testing::FormDriver& form) { return flex(form).grid(); }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // Calls click by name, so the helper need not know the class of the image button; the method
    // must be a slot or invokable. The call is direct on the same thread, so a modal dialog it
    // opens runs inside it.
    static void click(Testing::FormDriver& form, const char* image) {
        QWidget& button = form.find<QWidget>(image);
        button.metaObject()->invokeMethod(&button, "click");
        QApplication::processEvents();
    }
    static void lookUp(Testing::FormDriver& form, const char* image, const std::string& row) {
        form.form().activateWindow();
        QApplication::processEvents();
        MastersTesting::AnswerNextLookup(row);
        click(form, image);
    }
    // Picks the order in the open-order lookup and keeps the numbers the lookup listed.
    static std::vector<std::string> pickOrder(Testing::FormDriver& form, const std::string& number) {
        std::vector<std::string> listed;
        form.form().activateWindow();
        QApplication::processEvents();
        // Queued before the answer, so the list is read while the lookup is still open. The
        // reference to listed holds because the timer fires while click is running, before this
        // function returns.
        QTimer::singleShot(0, [&listed] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            // Searches the columns for LPO instead of relying on where the number stands. Row 0 is
            // the heading and is skipped.
            const GridModel::Grid& g = lookup->grid()->grid();
            for (int row = 1; row < g.rows(); ++row)
                for (int col = 0; col < g.columns(); ++col)
                    if (g.text(row, col).find("LPO") != std::string::npos) listed.push_back(g.text(row, col));
        });
        MastersTesting::AnswerNextLookup(number);
        click(form, "ImgOrderLookup");
        return listed;
    }
    // Starting to edit the Tick column is what ticks the line, and the form then fills in its
    // received quantity. The row must already exist, so an order has to be picked first.
    static void tick(Testing::FormDriver& form, int row) {
        Toolkit::GridView& view = flex(form);
        view.grid().setCurrentCell(row, AMBPurchase::GRNGrid::Tick);
        view.EditCell();
        QApplication::processEvents();
    }
    // The table name is joined into the text because SQL parameters can stand for values but not
    // for names.
    int rows(const std::string& table) { return static_cast<int>(db().scalar("SELECT COUNT(*) FROM " + table).toInt64()); }
    // Reads one figure, so the query should return a single value, such as a sum or a column of
    // one row.
    double number(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }

    // A customised-reports folder holding a copy of the template.
    std::string customisedCopy(const std::string& templateName) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ambrel-custom-" + templateName);
        std::filesystem::create_directories(folder);
        // The folder in the temporary directory outlives a test, so a copy from an earlier run is
        // overwritten; without that option copy_file would fail on the existing file.
        std::filesystem::copy_file(Toolkit::ProgramFolder() / "Resources" / "Reports" / templateName, folder / templateName,
                                   std::filesystem::copy_options::overwrite_existing);
        // Setting the global is what makes the program look in this folder, so call this only when
        // the customised template is wanted. The path returned is the one to compare with the
        // report file of the job.
        Toolkit::Program().Globals.CustomReportPath = folder.string() + "/";
        return (folder / templateName).string();
    }
};

}  // namespace PurchaseFormsTesting
