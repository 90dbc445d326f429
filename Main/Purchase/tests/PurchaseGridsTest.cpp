// What every purchase document's lines share, through the real forms on both engines.

#include <functional>
#include <memory>
#include <string>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"

namespace {

using ProgramTesting::Information;
using ProgramTesting::Plain;

class PurchaseGridsTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    // The form with the vendor chosen and the bolt typed into line 1.
    static std::unique_ptr<Testing::FormDriver> withItem(const char* name, int itemCol) {
        auto form = std::make_unique<Testing::FormDriver>(name);
        form->type("txtVendorCode", "V001");
        form->pressEnter("txtVendorCode");
        form->typeCell("Flex", 1, itemCol, "IT1");
        flex(*form).FinishEditing(true);
        return form;
    }
};

// A letter typed into a figure cell is refused with a message and the figures typed around it are
// kept, never read as 0.
TEST_P(PurchaseGridsTest, ALetterTypedIntoAFigureCellIsRefusedWithAMessage) {
    namespace Order = AMBPurchase::LPOGrid;
    namespace Cash = AMBPurchase::CashPurchaseGrid;
    namespace Return = AMBPurchase::PurchaseReturnGrid;
    struct Case {
        const char* form;
        int itemCol, col;
    } const cases[] = {
        {"frmLPO", Order::ItemCode, Order::Quantity},           {"frmLPO", Order::ItemCode, Order::UnitPrice},
        {"frmCashPurchase", Cash::ItemCode, Cash::Quantity},    {"frmCashPurchase", Cash::ItemCode, Cash::FCUnitPrice},
        {"frmPurchaseReturn", Return::ItemCode, Return::FCUnitPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " column " + std::to_string(c.col));
        auto form = withItem(c.form, c.itemCol);
        typeLettersIntoFigureCell(*form, 1, c.col);
    }
}

// A refusal puts the caret on the box it names.
TEST_P(PurchaseGridsTest, ARefusalFocusesTheBoxItNames) {
    struct Case {
        const char* form;
        bool withVendor;
        Prompt::Message message;
        const char* focused;
    } const cases[] = {
        {"frmLPO", false, Information("Invalid Vendor Code"), "txtVendorCode"},
        {"frmCashPurchase", false, Plain("Invalid Vendor Details"), "txtVendorCode"},
        {"frmCashPurchase", true, Information("Invalid Vendor Reference No."), "txtRefno"},
        {"frmPurchaseInvoice", false, Plain("Invalid Vendor Details"), "txtVendorCode"},
        {"frmPurchaseReturn", false, Plain("Invalid Vendor Details"), "txtVendorCode"},
        {"frmGRN", false, Information("Invalid Order No."), "ImgOrderLookup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.message.text);
        Testing::FormDriver form(c.form);
        if (c.withVendor) {
            form.type("txtVendorCode", "V001");
            form.pressEnter("txtVendorCode");
        }
        expectSaveRefusedAt(form, c.message, c.focused);
    }
}

AMB_DATABASE_TEST_SUITE(PurchaseGridsTest);

}  // namespace
