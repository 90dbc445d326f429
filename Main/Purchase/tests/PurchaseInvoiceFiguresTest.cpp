// The purchase invoice grid's numbers written out with their digits; the money itself is the
// invoice's figures (the library's own test).

#include <gtest/gtest.h>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Main/Purchase/PurchaseInvoiceFigures.h"
#include "Platform/Grid/Grid.h"

namespace {

namespace PurchaseInvoiceGrid = AMBPurchase::PurchaseInvoiceGrid;

TEST(PurchaseInvoiceFiguresTest, TheLinesAreFormattedWithTheirDigitsToTheFirstWithoutAQuantity) {
    const Purchase::InvoiceDigits digits{.quantity = 2, .price = 3, .amount = 2};
    GridModel::Grid g(4, PurchaseInvoiceGrid::Columns);
    g.setText(1, PurchaseInvoiceGrid::Quantity, "4");
    g.setText(1, PurchaseInvoiceGrid::FCUnitPrice, "12.5");
    g.setText(1, PurchaseInvoiceGrid::FCOrderDiscountShare, "2");
    g.setText(1, PurchaseInvoiceGrid::FCNetAmount, "46");
    Purchase::FormatInvoiceLines(g, digits);
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::Quantity), "4.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCUnitPrice), "12.500");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCOrderDiscountShare), "2.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCNetAmount), "46.00");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::Amount), "0.00");
    // Rows below the first without a quantity are left alone.
    g.setText(3, PurchaseInvoiceGrid::Quantity, "1");
    g.setText(3, PurchaseInvoiceGrid::FCUnitPrice, "7");
    Purchase::FormatInvoiceLines(g, digits);
    EXPECT_EQ(g.text(3, PurchaseInvoiceGrid::FCUnitPrice), "7");
}

}  // namespace
