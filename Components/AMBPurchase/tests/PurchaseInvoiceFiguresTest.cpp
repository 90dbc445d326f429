// A purchase invoice's figures from the lines of its grid, by tables: a line worked out after its
// price changed, the sub total of the ticked lines charged for with each line's own tax, and the
// invoice's own discount as a percentage of that or an amount, halves away from zero.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

namespace BillCol = AMBPurchase::PurchaseInvoiceGrid;
using AMBAccounts::DiscountBy;

// By default 4 at 12.5 less 0.5 each, so 48, and with 10 % tax 52.8. A case names only the fields
// it changes, in the order declared here, as designated initializers require.
struct BillLine {
    const char* tick = "1";
    double quantity = 4;
    double price = 12.5;
    double unitDiscount = 0.5;
    // For the whole line, not for each unit.
    double orderShare = 0;
    double taxRate = 10;
    const char* free = "0";
};

// Row 0 is left blank and line i goes to row i + 1, with one spare row at the end, so the grid has
// two rows more than there are lines.
std::unique_ptr<GridModel::Grid> linesGrid(const std::vector<BillLine>& lines) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, BillCol::Columns);
    GridModel::Grid& g = *grid;
    for (int r = 1; const BillLine& l : lines) {
        g.setText(r, BillCol::Tick, l.tick);
        g.setText(r, BillCol::ItemCode, "I" + std::to_string(r));
        g.setText(r, BillCol::Quantity, Text::CStr(l.quantity));
        g.setText(r, BillCol::FCUnitPrice, Text::CStr(l.price));
        g.setText(r, BillCol::FCUnitDiscount, Text::CStr(l.unitDiscount));
        g.setText(r, BillCol::FCOrderDiscountShare, Text::CStr(l.orderShare));
        g.setText(r, BillCol::TaxRate, Text::CStr(l.taxRate));
        g.setText(r, BillCol::FreeOfCharge, l.free);
        // Comes after the line's input cells are set, because it works out the amounts from them.
        // It also moves r on to the next row.
        AMBPurchase::WorkOutInvoiceLine(g, r++, 2);
    }
    return grid;
}

TEST(PurchaseInvoiceFiguresTest, ALineIsItsAmountLessTheOrdersShareRoundedOnce) {
    const auto grid = linesGrid({{.orderShare = 2.004}, {.quantity = 3, .price = 0.125, .unitDiscount = 0}});
    const GridModel::Grid& g = *grid;
    for (int col : {BillCol::FCAmount, BillCol::Amount}) EXPECT_DOUBLE_EQ(g.value(1, col), 48);
    for (int col : {BillCol::FCNetAmount, BillCol::NetAmount}) EXPECT_DOUBLE_EQ(g.value(1, col), 46);
    // 0.375 rounds away from zero.
    EXPECT_DOUBLE_EQ(g.value(2, BillCol::FCAmount), 0.38);
}

TEST(PurchaseInvoiceFiguresTest, TheTickedChargedLinesWithTheirOwnTaxLessTheInvoicesDiscount) {
    struct Case {
        const char* description;
        std::vector<BillLine> lines;
        AMBAccounts::FooterDiscount discount;
        double subTotal, percent, discountAmount, total;
        // One for each ticked line. A free line keeps its place with 0, while an unticked line has
        // no entry.
        std::vector<double> shares;
    };
    // The sub total includes tax: 100 less a share of 10 is 90, and 15 % on it makes 103.5. Tax is
    // rounded by line: two lines of 0.05 carry 0.005 each, rounded to 0.01, so 0.12, where tax on
    // their sum would give 0.11. A discount of 250 on 200 is not capped: it shows 125 % and a
    // total of -50. With no line charged, the amount of 5 is dropped and the percentage is 0.
    const std::vector<Case> cases = {
        {"one taxable line", {{}}, {}, 52.8, 0, 0, 52.8, {0}},
        {"the order's share is inside the line",
         {{.quantity = 1, .price = 100, .unitDiscount = 0, .orderShare = 10, .taxRate = 15}}, {}, 103.5, 0, 0, 103.5, {0}},
        {"an exempt line and an unticked one", {{.taxRate = 0}, {.tick = "0"}}, {}, 48, 0, 0, 48, {0}},
        {"a free line adds nothing and takes no share",
         {{.free = "1"}, {.quantity = 1, .price = 10, .unitDiscount = 0, .taxRate = 0}}, {DiscountBy::Amount, 1}, 10, 10,
         1, 9, {0, 1}},
        {"each line's tax rounded once, halves away",
         {{.quantity = 1, .price = 0.05, .unitDiscount = 0}, {.quantity = 1, .price = 0.05, .unitDiscount = 0}}, {}, 0.12,
         0, 0, 0.12, {0, 0}},
        // 10 % of 200 with its 20 of tax; the tax stays, the lines share the 22 by their amounts.
        {"a percentage of the total with its tax",
         {{.quantity = 1, .price = 150, .unitDiscount = 0}, {.quantity = 1, .price = 50, .unitDiscount = 0}},
         {DiscountBy::Percent, 10}, 220, 10, 22, 198, {16.5, 5.5}},
        {"an amount gives its percentage, rounded as shown", {{.quantity = 1, .price = 3, .unitDiscount = 0, .taxRate = 0}},
         {DiscountBy::Amount, 1}, 3, 33.33, 1, 2, {1}},
        {"an amount above the sub total", {{.quantity = 2, .price = 100, .unitDiscount = 0, .taxRate = 0}},
         {DiscountBy::Amount, 250}, 200, 125, 250, -50, {250}},
        {"nothing to take a discount from", {{.tick = "0"}}, {DiscountBy::Amount, 5}, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The grid is a temporary that lives until the end of this statement, long enough for the
        // call to read it.
        const AMBAccounts::DocumentFigures f = AMBPurchase::PurchaseInvoiceFigures(*linesGrid(c.lines), c.discount, 2);
        EXPECT_NEAR(AMBPurchase::InvoiceSubTotal(f, 2), c.subTotal, 1e-9);
        EXPECT_NEAR(f.discountPercent, c.percent, 1e-9);
        EXPECT_NEAR(f.discount, c.discountAmount, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
        // Stops the test before the loop below could index past the expected shares.
        ASSERT_EQ(f.lines.size(), c.shares.size());
        for (size_t i = 0; i < f.lines.size(); ++i) EXPECT_NEAR(f.lines[i].discountShare, c.shares[i], 1e-9) << i;
    }
}

}  // namespace
