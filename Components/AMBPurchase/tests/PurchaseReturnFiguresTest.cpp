// A purchase return's figures from the lines of its grid, by tables: a line less its shares of its
// source's discounts, rounded once; the sub total of the lines returned, the tax of the taxable ones
// at the rate, and the return's own discount, which leaves the tax alone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/tests/PurchaseReturnFixture.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;

// The first table fills this by position, so the order of the fields is part of its meaning: {3,
// 10, 1, 0.3333} is a quantity of 3 at 10 with 1 off a unit and an order share of 0.3333 a unit. A
// field added anywhere but at the end shifts those cases without a compile error.
struct ReturnRow {
    double quantity = 1;
    double price = 0;
    double unitDiscount = 0;
    double orderPerUnit = 0;
    double invoicePerUnit = 0;
    bool taxable = false;
    const char* tick = "1";
};

// The caller owns the grid. Lines start at row 1, so the two extra rows are row 0 and a blank one
// after the last line; an empty list still gives a valid grid.
std::unique_ptr<GridModel::Grid> figuresGrid(const std::vector<ReturnRow>& rows) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(rows.size()) + 2, ReturnCol::Columns);
    GridModel::Grid& g = *grid;
    for (int r = 1; const ReturnRow& l : rows) {
        g.setText(r, ReturnCol::Tick, l.tick);
        g.setText(r, ReturnCol::ItemCode, "I" + std::to_string(r));
        g.setText(r, ReturnCol::Quantity, Text::CStr(l.quantity));
        g.setText(r, ReturnCol::FCUnitPrice, Text::CStr(l.price));
        g.setText(r, ReturnCol::FCUnitDiscount, Text::CStr(l.unitDiscount));
        g.setText(r, ReturnCol::FCOverallDiscountPerUnit, Text::CStr(l.orderPerUnit));
        g.setText(r, ReturnCol::FCInvoiceDiscountPerUnit, Text::CStr(l.invoicePerUnit));
        g.setText(r, ReturnCol::TaxType, l.taxable ? "Taxable" : "Exempted");
        // Runs after the row's inputs are written, since it works the amounts out from them. The
        // increment sits here, so each setText above still sees the current row.
        AMBPurchase::WorkOutReturnLine(g, r++, 2);
    }
    return grid;
}

TEST(PurchaseReturnFiguresTest, ALineLessTheSharesOfItsSourcesDiscountsIsRoundedOnce) {
    struct Case {
        const char* what;
        ReturnRow line;
        double orderShare, invoiceShare, amount;
    };
    // The second case traces as 3 x 0.3333 = 0.9999, a share of 1.00, then 30 - 3 - 1.00 = 26.00.
    // A tie is tested with 0.125 because a double holds it exactly; rounding half to even would
    // give 0.12.
    const Case cases[] = {
        {"no discounts", {2, 50}, 0, 0, 100},
        {"a line discount and an order share", {3, 10, 1, 0.3333}, 1.00, 0, 26.00},
        {"a fraction of a cent per unit", {1, 10, 0.1 / 3}, 0, 0, 9.97},
        {"both shares", {4, 25, 0, 0.125, 0.5}, 0.5, 2, 97.5},
        {"a half cent rounds away from zero", {1, 0.125}, 0, 0, 0.13},
        {"nothing returned", {0, 25, 1, 0.5, 0.5}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto grid = figuresGrid({c.line});
        EXPECT_DOUBLE_EQ(grid->value(1, ReturnCol::FCOverallDiscount), c.orderShare);
        EXPECT_DOUBLE_EQ(grid->value(1, ReturnCol::FCInvoiceDiscount), c.invoiceShare);
        EXPECT_NEAR(grid->value(1, ReturnCol::FCAmount), c.amount, 1e-9);
        EXPECT_NEAR(grid->value(1, ReturnCol::Amount), c.amount, 1e-9);
    }
}

// The return's figures as the library works them from its grid, the lines of its source named by
// none (their parts are worked out in the processing tests).
class PurchaseReturnFooterTest : public PurchaseTesting::PurchaseReturnTest {};

TEST_P(PurchaseReturnFooterTest, TheSubTotalLeavesTheTaxOutAndTheTotalTakesItInLessTheDiscount) {
    struct Case {
        const char* what;
        std::vector<ReturnRow> lines;
        double rate, discount;
        double subTotal, tax, total;
    };
    // Tax comes from the taxable lines before the discount: 100 at 5 % is 5, and 100 - 10 + 5 =
    // 95, where taxing the discounted 90 would give 94.50. With no sub total, a discount of 10 or
    // 3 must not turn the total negative.
    const Case cases[] = {
        {"one taxable line", {{.price = 100, .taxable = true}}, 5, 0, 100, 5, 105},
        {"taxable and exempt", {{.price = 100, .taxable = true}, {.price = 26.0001}}, 5, 0, 126, 5, 131},
        {"nothing counted", {}, 5, 10, 0, 0, 0},
        {"the discount leaves the tax alone", {{.price = 100, .taxable = true}}, 5, 10, 100, 5, 95},
        {"an unticked line of a source is not returned", {{.price = 100}, {.price = 7, .tick = "0"}}, 5, 0, 100, 0, 100},
        {"a half cent of tax rounds away from zero", {{.price = 2.5, .taxable = true}}, 5, 0, 2.5, 0.13, 2.63},
        {"a sub total rounding to 0 clears the discount", {{.price = 0.004}}, 0, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto grid = figuresGrid(c.lines);
        // The return keeps a plain pointer to the grid, so the grid has to outlive it.
        AMBPurchase::PurchaseReturn r = PurchaseTesting::PurchaseReturnOn(db(), connectionString(), grid.get());
        r.Ref_Doc_Type = "INV";
        r.TaxPercent = c.rate;
        // The rate and the discount are inputs to GridFigures and must be set before it is called.
        r.PurchaseRtnFCDiscAmount = c.discount;
        const AMBAccounts::DocumentFigures f = r.GridFigures(db());
        EXPECT_DOUBLE_EQ(f.subTotal, c.subTotal);
        EXPECT_DOUBLE_EQ(f.tax, c.tax);
        EXPECT_DOUBLE_EQ(f.total, c.total);
    }
}

AMB_DATABASE_TEST_SUITE(PurchaseReturnFooterTest);

}  // namespace
