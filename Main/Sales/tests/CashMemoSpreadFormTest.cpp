// A cash memo's discount spread over its lines, typed through the form on both engines: what the
// form shows (the discount and the tax on the taxable lines less their shares) is what the lines
// store and what the ledger is posted, whatever the lines: a free line last, odd cents, half off,
// a single line.

#include <QWidget>

#include <string>
#include <vector>

#include "Components/AMBSales/CashMemo.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Sales/tests/OrderFormFixture.h"
#include "Platform/Text/Convert.h"

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;

class CashMemoSpreadFormTest : public OrderFormTesting::OrderFormFixture {
protected:
    void SetUpCase() override {
        OrderFormFixture::SetUpCase();
        db().execute("UPDATE Customer_Master SET Customer_Payment_Type = 'Cash', Currency_Code = 'usd'");
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " Sales_Flag, InActive_Flag) VALUES ('DCSV2', 'DC', 'Survey', 'On site', 2, 'FIFO', 1, 0)");
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Period_Type, Unit_Qty, Default_Unit_Flag,"
                     " FOC_Flag, Min_Negotiation_Price) VALUES ('DCSV2', 1, 'Each', NULL, 1, 1, 0, 0),"
                     " ('DCSV2', 2, 'Sample', NULL, 1, 0, 1, 0)");
        db().execute("UPDATE Item_Master SET TaxType = 'Taxable'");
        db().execute("UPDATE Item_Detail SET Min_Negotiation_Price = 0");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOT5', 'Five', 5, 'Sales')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, 'DCHOLI21005')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOT5', 'DCHOVAT', 'VAT', 5)");
    }
    void setGlobals() override {
        OrderFormFixture::setGlobals();
        Toolkit::Program().Globals.IncludeSalesTax = true;
    }
    double posted(const std::string& memo, const char* account, const char* side) {
        return db().scalar(std::string("SELECT COALESCE(SUM(GL_") + side + "_Amount), 0) FROM General_Ledger WHERE "
                           "Document_No = ? AND Account_No = ?",
                           {memo, std::string(account)})
            .toDouble();
    }
    double stored(const std::string& memo, const std::string& figure, const std::string& which = "1 = 1") {
        return db().scalar("SELECT COALESCE(SUM(" + figure + "), 0) FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? AND " +
                               which,
                           {memo})
            .toDouble();
    }
};

struct TypedLine {
    std::string item, qty, price;
    bool taxable = true;
    bool free = false;  // the free sample unit
};

TEST_P(CashMemoSpreadFormTest, TheMemoShowsTheSharesItStoresAndPosts) {
    const struct {
        const char* name;
        std::vector<TypedLine> lines;
        const char* percent;  // typed, or else the amount
        const char* amount;
    } cases[] = {
        {"a free line last",
         {{"IT1", "3", "10.01"}, {"SV1", "1", "9.99", false}, {"SV2", "1", "", true, true}},
         "10",
         ""},
        {"odd cents", {{"IT1", "1", "3.33"}, {"SV1", "1", "3.33", false}, {"SV2", "1", "3.33"}}, "", "1"},
        {"50 % off", {{"IT1", "1", "0.25"}, {"SV1", "1", "0.25", false}, {"SV2", "1", "0.51"}}, "50", ""},
        {"a single line", {{"IT1", "7", "2.98"}}, "3.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open("frmCashMemo");
        chooseCustomer(*form, "C001");
        int row = 1;
        for (const TypedLine& line : c.lines) {
            form->typeCell("Flex", row, MemoCol::ItemCode, line.item);
            if (line.free) form->typeCell("Flex", row, MemoCol::Unit, "Sample");
            form->typeCell("Flex", row, MemoCol::Qty, line.qty);
            if (!line.price.empty()) form->typeCell("Flex", row, MemoCol::FCUnitPrice, line.price);
            if (line.taxable) form->clickCell("Flex", row, MemoCol::Taxable);
            ++row;
        }
        MastersTesting::AnswerNextLookup("T5");
        QWidget& image = form->find<QWidget>("imgTaxCode");
        image.metaObject()->invokeMethod(&image, "click");
        const std::string box = *c.percent != 0 ? "txtFcDiscPercent" : "txtFCDiscAmt";
        form->type(box, *c.percent != 0 ? c.percent : c.amount);
        form->pressEnter(box);
        const double discount = Text::Val(form->text("txtFCDiscAmt"));
        const double tax = Text::Val(form->text("txtTaxAmount"));
        form->trigger("Process");
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
        const std::string memo = form->text("txtCMNo");

        EXPECT_GT(discount, 0);
        EXPECT_NEAR(stored(memo, "Cash_Memo_OverAll_Disc_Amount"), discount, 1e-9);
        EXPECT_NEAR(posted(memo, "DCHOIN41102", "Debit"), discount, 1e-9);
        EXPECT_EQ(stored(memo, "Cash_Memo_OverAll_Disc_Amount", "FOC_Flag <> 0"), 0);
        const double base =
            stored(memo, "Cash_Memo_Item_Amount - COALESCE(Cash_Memo_OverAll_Disc_Amount, 0)", "TaxType = 'Taxable'");
        EXPECT_NEAR(tax, Text::RoundHalfEven(base * 5 / 100, 2), 1e-9) << "taxed on " << base;
        EXPECT_NEAR(posted(memo, "DCHOLI21005", "Credit"), tax, 1e-9);
    }
}

AMB_DATABASE_TEST_SUITE(CashMemoSpreadFormTest);

}  // namespace
