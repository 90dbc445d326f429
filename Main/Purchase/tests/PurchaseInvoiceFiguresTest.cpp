// The purchase invoice's money without widgets: a line worked out after its price changed, the
// sub-totals of the ticked lines with each line's own tax, and the footer's discount and net
// totals in both sets of boxes.

#include <gtest/gtest.h>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Main/Purchase/PurchaseInvoiceFigures.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

#include <memory>

namespace {

namespace PurchaseInvoiceGrid = AMBPurchase::PurchaseInvoiceGrid;
using Purchase::DiscountBox;

struct Line {
    const char* tick = "1";
    const char* quantity = "4";
    double price = 12.5;
    double unitDiscount = 0.5;
    double orderShare = 0;
    double taxRate = 10;
    const char* free = "0";
};

std::unique_ptr<GridModel::Grid> linesGrid(const std::vector<Line>& lines, const Purchase::InvoiceDigits& digits) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, PurchaseInvoiceGrid::Columns);
    GridModel::Grid& g = *grid;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Line& l = lines[i];
        g.setText(r, PurchaseInvoiceGrid::Tick, l.tick);
        g.setText(r, PurchaseInvoiceGrid::Quantity, l.quantity);
        g.setText(r, PurchaseInvoiceGrid::FCUnitPrice, Text::CStr(l.price));
        g.setText(r, PurchaseInvoiceGrid::FCUnitDiscount, Text::CStr(l.unitDiscount));
        g.setText(r, PurchaseInvoiceGrid::FCOrderDiscountShare, Text::CStr(l.orderShare));
        g.setText(r, PurchaseInvoiceGrid::TaxRate, Text::CStr(l.taxRate));
        g.setText(r, PurchaseInvoiceGrid::FreeOfCharge, l.free);
        Purchase::WorkOutInvoiceLine(g, r, digits);
    }
    return grid;
}

TEST(PurchaseInvoiceFiguresTest, ALineIsWorkedOutAndFormattedWithItsDigits) {
    const Purchase::InvoiceDigits digits{.quantity = 2, .price = 3, .amount = 2};
    const auto grid = linesGrid({{.orderShare = 2.004}}, digits);
    GridModel::Grid& g = *grid;
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::UnitPrice), "12.500");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCAmount), "48.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::Amount), "48.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCNetAmount), "46.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::NetAmount), "46.00");
    Purchase::FormatInvoiceLines(g, digits);
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::Quantity), "4.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCUnitPrice), "12.500");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCOrderDiscountShare), "2.00");
    // Rows below the first without a quantity are left alone.
    g.setText(2, PurchaseInvoiceGrid::FCUnitPrice, "7");
    Purchase::FormatInvoiceLines(g, digits);
    EXPECT_EQ(g.text(2, PurchaseInvoiceGrid::FCUnitPrice), "7");
}

TEST(PurchaseInvoiceFiguresTest, SubTotalsAreTheTickedChargedLinesWithTheirOwnTax) {
    const Purchase::InvoiceDigits digits;
    struct Case {
        const char* description;
        std::vector<Line> lines;
        double expected;
    };
    for (const Case& c : std::vector<Case>{
             {"one taxable line", {{}}, 52.8},
             {"the order's share is inside the line", {{.quantity = "1", .price = 100, .unitDiscount = 0, .orderShare = 10, .taxRate = 15}}, 103.5},
             {"an exempt line and an unticked one", {{.taxRate = 0}, {.tick = "0"}}, 48},
             {"a free line adds nothing", {{.free = "1"}, {.quantity = "1", .price = 10, .unitDiscount = 0, .taxRate = 0}}, 10},
             {"each line's tax rounded once", {{.quantity = "1", .price = 0.06, .unitDiscount = 0}, {.quantity = "1", .price = 0.06, .unitDiscount = 0}}, 0.14},
             {"lines end at the first without a quantity", {{.quantity = ""}, {}}, 0}}) {
        SCOPED_TRACE(c.description);
        const Purchase::InvoiceSubTotals sums = Purchase::SumInvoiceLines(*linesGrid(c.lines, digits), digits.amount);
        EXPECT_NEAR(sums.shown, c.expected, 1e-9);
        EXPECT_NEAR(sums.home, c.expected, 1e-9);
    }
}

TEST(PurchaseInvoiceFiguresTest, TheDiscountBoxesFollowTheOneChangedAndTheNetTotalsAlwaysRun) {
    struct Case {
        const char* description;
        double subTotal;
        DiscountBox changed;
        double typed;
        double percent, amount, net;
        Purchase::RewrittenBoxes rewritten;
    };
    for (const Case& c : std::vector<Case>{
             {"shown percent", 200, DiscountBox::ShownPercent, 10, 10, 20, 180, {.discPercent = true, .discAmount = true, .fcDiscAmount = true}},
             {"shown amount", 200, DiscountBox::ShownAmount, 20, 10, 20, 180, {.discPercent = true, .discAmount = true, .fcDiscPercent = true}},
             {"home percent", 200, DiscountBox::HomePercent, 10, 10, 20, 180, {.discAmount = true, .fcDiscPercent = true, .fcDiscAmount = true}},
             {"home amount", 200, DiscountBox::HomeAmount, 20, 10, 20, 180, {.discPercent = true, .fcDiscPercent = true, .fcDiscAmount = true}},
             {"an amount above the sub-total", 200, DiscountBox::ShownAmount, 250, 125, 250, -50, {.discPercent = true, .discAmount = true, .fcDiscPercent = true}},
             {"a percentage rounded as shown", 3, DiscountBox::ShownAmount, 1, 33.33, 1, 2, {.discPercent = true, .discAmount = true, .fcDiscPercent = true}}}) {
        SCOPED_TRACE(c.description);
        Toolkit::TotalsBoxes b{.subTotal = c.subTotal, .fcSubTotal = c.subTotal};
        const bool home = c.changed == DiscountBox::HomePercent || c.changed == DiscountBox::HomeAmount;
        const bool percent = c.changed == DiscountBox::HomePercent || c.changed == DiscountBox::ShownPercent;
        (home ? (percent ? b.discPercent : b.discAmount) : (percent ? b.fcDiscPercent : b.fcDiscAmount)) = c.typed;
        const Purchase::RewrittenBoxes rewritten = Purchase::InvoiceNetTotal(b, c.changed, 2);
        EXPECT_NEAR(b.discPercent, c.percent, 1e-9);
        EXPECT_NEAR(b.fcDiscPercent, c.percent, 1e-9);
        EXPECT_NEAR(b.discAmount, c.amount, 1e-9);
        EXPECT_NEAR(b.fcDiscAmount, c.amount, 1e-9);
        EXPECT_NEAR(b.total, c.net, 1e-9);
        EXPECT_NEAR(b.fcTotal, c.net, 1e-9);
        EXPECT_EQ(rewritten.discPercent, c.rewritten.discPercent);
        EXPECT_EQ(rewritten.discAmount, c.rewritten.discAmount);
        EXPECT_EQ(rewritten.fcDiscPercent, c.rewritten.fcDiscPercent);
        EXPECT_EQ(rewritten.fcDiscAmount, c.rewritten.fcDiscAmount);
    }

    // Without a sub-total the partners stay as they are and the nets still follow the boxes.
    Toolkit::TotalsBoxes empty{.discAmount = 5};
    const Purchase::RewrittenBoxes rewritten = Purchase::InvoiceNetTotal(empty, DiscountBox::HomeAmount, 2);
    EXPECT_FALSE(rewritten.discPercent || rewritten.discAmount || rewritten.fcDiscPercent || rewritten.fcDiscAmount);
    EXPECT_DOUBLE_EQ(empty.total, -5);
    EXPECT_DOUBLE_EQ(empty.fcTotal, 0);
}

}  // namespace
