// A cash purchase's discount spread over its lines, typed through the form on both engines: what
// the form shows (the discount, the tax on the taxable lines less their shares, the total) is what
// the lines store and what the ledger is posted, whatever the lines: a free line last, odd cents,
// half off, a single line.

#include <string>
#include <vector>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Platform/Text/Convert.h"

namespace {

namespace CashCol = AMBPurchase::CashPurchaseGrid;

class CashPurchaseSpreadFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    void SetUpCase() override {
        PurchaseFormTest::SetUpCase();
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type)"
                     " VALUES ('DCSV1', 'DC', 'Fitting', 1, 'Exempted', 'FIFO'), ('DCSV2', 'DC', 'Survey', 1, 'Taxable',"
                     " 'FIFO')");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag)"
                     " VALUES ('DCSV1', 1, 'Job', 1, 1, 0), ('DCSV2', 1, 'Job', 1, 1, 0), ('DCIT1', 3, 'Sample', 1, 0, 1)");
    }
    double stored(const std::string& number, const std::string& figure, const std::string& which = "1 = 1") {
        return PurchaseFormTest::number("SELECT COALESCE(SUM(" + figure + "), 0) FROM Cash_Purchase_Detail WHERE "
                                        "Cash_Pur_Inv_No = ? AND " + which,
                                        {number});
    }
    double posted(const std::string& number, const std::string& account, const char* side) {
        return PurchaseFormTest::number(std::string("SELECT COALESCE(SUM(GL_") + side + "_Amount), 0) FROM "
                                        "General_Ledger WHERE Document_No = ? AND Account_No = " + account,
                                        {number});
    }
};

struct TypedLine {
    std::string item, qty, price;
    bool free = false;  // the free sample unit
};

TEST_P(CashPurchaseSpreadFormTest, TheCashPurchaseShowsTheSharesItStoresAndPosts) {
    const struct {
        const char* name;
        std::vector<TypedLine> lines;
        const char* percent;  // typed, or else the amount
        const char* amount;
    } cases[] = {
        // Failed while the form took the percentage of every taxable line, the free one too (13.50 shown
        // for 14.00), and while choosing the free unit left the line in the shown sub total.
        {"a free line last", {{"SV2", "2", "50.01"}, {"SV1", "1", "99.99"}, {"IT1", "1", "50", true}}, "10", ""},
        {"odd cents", {{"IT1", "1", "3.33"}, {"SV1", "1", "3.33"}, {"SV2", "1", "3.33"}}, "", "1"},
        {"50 % off", {{"IT1", "1", "0.25"}, {"SV1", "1", "0.25"}, {"SV2", "1", "0.51"}}, "50", ""},
        {"a single line", {{"IT1", "7", "2.98"}}, "3.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<Testing::FormDriver>("frmCashPurchase");
        form->type("txtVendorCode", "V001");
        form->pressEnter("txtVendorCode");
        form->type("txtRefno", "INV-9");
        int row = 1;
        for (const TypedLine& line : c.lines) {
            form->typeCell("Flex", row, CashCol::ItemCode, line.item);
            flex(*form).FinishEditing(true);
            form->typeCell("Flex", row, CashCol::Quantity, line.qty);
            form->typeCell("Flex", row, CashCol::FCUnitPrice, line.price);
            if (line.free) form->typeCell("Flex", row, CashCol::Unit, "Sample");
            ++row;
        }
        lookUp(*form, "imgTaxCode", "P10");
        const std::string box = *c.percent != 0 ? "txtFcDiscPercent" : "txtFCDiscAmt";
        form->type(box, *c.percent != 0 ? c.percent : c.amount);
        form->pressEnter(box);
        const double discount = Text::Val(form->text("txtFCDiscAmt"));
        const double tax = Text::Val(form->text("txtTaxAmount"));
        const double total = Text::Val(label(*form, "lblFCNetTotal"));
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string number = form->text("txtCMNo");

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(stored(number, "Cash_Pur_Inv_Overall_Disc_Amount"), discount, 1e-9);
        EXPECT_EQ(stored(number, "Cash_Pur_Inv_Overall_Disc_Amount", "FOC_Flag <> 0"), 0);
        const double base = stored(number, "Cash_Pur_Inv_Item_Amount - COALESCE(Cash_Pur_Inv_Overall_Disc_Amount, 0)",
                                   "TaxType = 'Taxable'");
        EXPECT_NEAR(tax, Text::RoundHalfEven(base * 10 / 100, 2), 1e-9) << "taxed on " << base;
        EXPECT_NEAR(posted(number, "'DCHOLI21005'", "Debit"), tax, 1e-9);
        EXPECT_NEAR(posted(number,
                           "(SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = 'DC' "
                           "AND Branch_Prefix = 'HO')",
                           "Credit"),
                    total, 1e-9);
    }
}

AMB_DATABASE_TEST_SUITE(CashPurchaseSpreadFormTest);

}  // namespace
