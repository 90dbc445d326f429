/*
 * Checks how a purchase invoice fills its grid from the database: from its own saved lines, from a
 * vendor's receipts not yet invoiced, and from an order. Each test stores rows through the fixture
 * or by direct SQL, points a PurchaseInvoice at a grid, calls one of its reading methods and
 * compares cells, row counts and error texts. The saved lines also go back through an update, to
 * show that loading and saving lose nothing. Later steps in a test build on rows stored earlier in
 * it, so their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Components/AMBPurchase/tests/PurchaseInvoiceFixture.h"

namespace {

using AMBPurchase::PurchaseInvoice;
using PurchaseTesting::InvoiceLine;
namespace G = AMBPurchase::PurchaseInvoiceGrid;

class PurchaseInvoiceLinesTest : public PurchaseTesting::PurchaseInvoiceTest {
protected:
    // Only the connection string is set, not a connection object as the fixture's invoice() does.
    // The grid is held by address, so it must outlive the returned object.
    PurchaseInvoice reader(GridModel::Grid& g) {
        PurchaseInvoice inv;
        inv.ConnectionString = connectionString();
        inv.PInvoiceGridName = &g;
        return inv;
    }
};

TEST_P(PurchaseInvoiceLinesTest, SavedLinesComeBackAsStoredAndSizeTheGrid) {
    const std::vector<InvoiceLine> lines = {
        {.price = 11, .amount = 60, .net = 55, .share = 5, .sourceAmount = 60, .taxRate = 5, .receipt = "DCHOGRN4",
         .receiptLine = 3, .order = "DCHOLPO7"},
        {.item = "I2", .free = true},
        {.item = "I3", .unit = "Box-Monthly"},
    };
    const std::string number = savedInvoice(lines);
    struct Case {
        bool processed;
        int rowsBefore;
        int rowsAfter;
    };
    // With three stored lines, a processed invoice cuts the grid to 5 rows: the heading, the lines
    // and a spare one. An unprocessed invoice keeps a grid that already has room, even the exact
    // fit of 4, and only a smaller one grows to 5.
    for (const Case& k : std::vector<Case>{{true, 20, 5}, {false, 10, 10}, {false, 4, 4}, {false, 3, 5}}) {
        SCOPED_TRACE(std::to_string(k.processed) + " " + std::to_string(k.rowsBefore));
        // Sets the flag directly instead of processing the invoice, so the same stored lines serve
        // all four cases.
        db().execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = ?", {k.processed ? 1 : 0});
        GridModel::Grid g(k.rowsBefore, G::Columns);
        // Marks the last row, to show whether rows beyond the stored lines are left alone.
        g.setText(k.rowsBefore - 1, G::ItemName, "kept");
        PurchaseInvoice inv = reader(g);
        inv.PurchaseInvNo = number;
        ASSERT_TRUE(inv.Get_Purchase_Invoice()) << inv.ErrDesc();
        EXPECT_EQ(g.rows(), k.rowsAfter);
        // True only for the grid of 10 rows. In the grid of 4 the marked row 3 is taken by the
        // third line, so its mark cannot survive.
        if (k.rowsAfter == k.rowsBefore && k.rowsBefore > 4) {
            EXPECT_EQ(g.text(k.rowsBefore - 1, G::ItemName), "kept");
        }
    }
    db().execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 0");
    GridModel::Grid g(2, G::Columns);
    PurchaseInvoice inv = reader(g);
    inv.PurchaseInvNo = number;
    ASSERT_TRUE(inv.Get_Purchase_Invoice()) << inv.ErrDesc();
    EXPECT_EQ(g.text(1, G::Tick), "1");
    // Saved as DCHOLPO7 and read back without the company, branch and document prefixes.
    EXPECT_EQ(g.text(1, G::OrderNo), "7");
    EXPECT_EQ(g.text(1, G::GRNNo), "DCHOGRN4");
    EXPECT_EQ(g.text(1, G::SourceLine), "3");
    EXPECT_EQ(g.text(1, G::GRNDate), "05/03/2024");
    EXPECT_EQ(g.text(1, G::NetAmount), "55");
    EXPECT_EQ(g.text(1, G::OrderDiscountShare), "5");
    EXPECT_EQ(g.text(1, G::TaxRate), "5");
    EXPECT_EQ(g.text(1, G::UnitPrice), "11");
    // Bold marks a free line, here the second; the third is charged and stays plain.
    EXPECT_TRUE(g.cellFormat(2, 0).bold);
    EXPECT_TRUE(g.cellFormat(2, G::FreeOfCharge).bold);
    EXPECT_EQ(g.text(2, G::FreeOfCharge), "1");
    EXPECT_FALSE(g.cellFormat(3, 0).bold);
    EXPECT_EQ(g.text(3, G::TaxRate), "0");
    EXPECT_EQ(g.text(3, G::Unit), "Box-Monthly");

    // Saving the loaded grid again keeps every amount the invoice billed.
    const Db::Recordset before = row("SELECT * FROM Purchase_Invoice_Detail ORDER BY SL_No");
    {
        Db::Transaction transaction(db());
        // The header totals come from the original lines but the detail comes from the loaded
        // grid, so a difference found below was brought in by loading or saving that grid.
        PurchaseInvoice again = invoice(&g, lines);
        again.PurchaseInvNo = number;
        ASSERT_TRUE(again.Update_Purchase_Invoice()) << again.ErrDesc();
        transaction.commit();
    }
    Db::Recordset after = row("SELECT * FROM Purchase_Invoice_Detail ORDER BY SL_No");
    // The loop below ends with the old rows and steps the new ones alongside, so both sets must
    // have three. Sorting by SL_No pairs them.
    ASSERT_EQ(after.recordCount(), 3u);
    for (Db::Recordset was = before; !was.eof(); was.moveNext(), after.moveNext())
        for (const char* column : {"Purchase_Inv_Item_Amount", "PO_Disc_Amount", "TaxPercent", "Purchase_Inv_Qty",
                                   "GRN_Item_Amount", "GRN_SL_NO", "GRN_No", "GRN_Date", "Order_No", "FOC_Flag"})
            EXPECT_EQ(after[column].toString(), was[column].toString()) << column;

    // The master row stays, so this shows that an invoice without lines is refused as if its
    // number were unknown.
    db().execute("DELETE FROM Purchase_Invoice_Detail");
    EXPECT_FALSE(inv.Get_Purchase_Invoice());
    EXPECT_EQ(inv.ErrDesc(), "Invalid Purchase Invoice No");
}

TEST_P(PurchaseInvoiceLinesTest, TheVendorsUninvoicedReceiptLinesAreOfferedNetBeforeTax) {
    addReceiptLine("DCHOGRN1", 1, "DCI1", 100, 10, "Taxable", 5);
    addReceiptLine("DCHOGRN1", 2, "DCI2", 40, 0, "Taxable", 5, true);
    addReceiptLine("DCHOGRN1", 3, "DCI3");
    db().execute("UPDATE Goods_Receive_Detail SET Invoiced_Flag = 1 WHERE SL_No = 3");
    // Gives the free line figures that agree: 10 x (10 - 1) = 90, and 1 off a price of 10 is 10 %.
    db().execute("UPDATE Goods_Receive_Detail SET GRN_FC_Item_Amount = 90, grn_qty = 10, GRN_FC_Item_Disc_Amount = 1, "
                 "GRN_Item_Disc_Amount = 1, TaxPercent = NULL WHERE SL_No = 2");
    addReceiptLine("DCHOGRN2", 1, "DCI4");  // not processed yet
    db().execute("UPDATE Goods_Receive_Master SET Processed_Flag = 0 WHERE GRN_No = 'DCHOGRN2'");
    addReceiptLine("DCHOGRN3", 1, "DCI5");
    db().execute("UPDATE Goods_Receive_Master SET Purchase_Type = 'Fixed Asset' WHERE GRN_No = 'DCHOGRN3'");
    // Direct receipts have tables of their own. This one names no order, so its order number is
    // expected blank below.
    db().execute("INSERT INTO Direct_Goods_Receive_Master (Direct_GRN_No, Company_Prefix, Vendor_Code, Direct_GRN_Date, "
                 "Processed_Flag) VALUES ('DCHODGR1', 'DC', 'DCV0001', ?, 1)",
                 {PurchaseTesting::kReceived.datePart()});
    db().execute("INSERT INTO Direct_Goods_Receive_Detail (Direct_GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, "
                 "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, TaxType) VALUES ('DCHODGR1', 1, 'DCI6', 'Six', 1, "
                 "2, 4, 8, 8, 'Exempted')");

    GridModel::Grid g(2, G::Columns);
    g.setText(1, G::OrderNo, "left");
    PurchaseInvoice inv = reader(g);
    inv.VendorCode = "DCV0001";
    // Stored as "Item"; the case of the letters must not matter.
    inv.Purchase_Type = "item";
    ASSERT_TRUE(inv.Get_GRN_details()) << inv.ErrDesc();
    // The heading and three lines, with no spare row, unlike a loaded invoice. The invoiced line,
    // the unprocessed receipt and the fixed asset are left out.
    ASSERT_EQ(g.rows(), 4);
    // Ordered by receipt number: the direct receipt first.
    EXPECT_EQ(g.text(2, G::Tick), "0");
    // Receipt lines carry the order number twice: shortened here and in full in FullOrderNo.
    EXPECT_EQ(g.text(2, G::OrderNo), "7");
    EXPECT_EQ(g.text(2, G::FullOrderNo), "DCHOLPO7");
    EXPECT_EQ(g.text(2, G::OrderDate), "05/03/2024");
    // 100 less the order's share of 10; the 5 % tax is given only as a rate.
    EXPECT_EQ(g.text(2, G::NetAmount), "90");
    EXPECT_EQ(g.text(2, G::TaxRate), "5");
    EXPECT_EQ(g.text(2, G::ReceiptKind), "GRN");
    EXPECT_FALSE(g.cellFormat(2, 0).bold);
    EXPECT_EQ(g.text(3, G::FCUnitPrice), "10");
    EXPECT_EQ(g.text(3, G::DiscountPercent), "10");
    EXPECT_EQ(g.text(3, G::TaxRate), "0");  // taxable without a rate
    EXPECT_TRUE(g.cellFormat(3, 0).bold);
    EXPECT_TRUE(g.cellFormat(3, G::FreeOfCharge).bold);
    EXPECT_FALSE(g.cellFormat(3, G::FreeOfCharge + 1).bold);
    EXPECT_EQ(g.text(1, G::GRNNo), "DCHODGR1");
    EXPECT_EQ(g.text(1, G::ReceiptKind), "DGR");
    EXPECT_EQ(g.text(1, G::FullOrderNo), "");
    EXPECT_EQ(g.text(1, G::ItemCode), "I6");

    GridModel::Grid assets(2, G::Columns);
    PurchaseInvoice fixed = reader(assets);
    fixed.VendorCode = "DCV0001";
    fixed.Purchase_Type = "Fixed Asset";
    ASSERT_TRUE(fixed.Get_GRN_details()) << fixed.ErrDesc();
    ASSERT_EQ(assets.rows(), 2);
    EXPECT_EQ(assets.text(1, G::ItemCode), "I5");

    // With the company and branch given, another branch's receipts stay out.
    addReceiptLine("DCB2GRN4", 1, "DCI7");
    GridModel::Grid branch(2, G::Columns);
    PurchaseInvoice ours = reader(branch);
    ours.VendorCode = "DCV0001";
    ours.CompanyPrefix = "DC";
    ours.BranchPrefix = "HO";
    ASSERT_TRUE(ours.Get_GRN_details()) << ours.ErrDesc();
    // addReceiptLine writes branch HO into the master row whatever the note's number, so only the
    // number DCB2GRN4 tells this receipt apart. Letting it in would make 5 rows.
    ASSERT_EQ(branch.rows(), 4);
    for (int r = 1; r < branch.rows(); ++r) EXPECT_EQ(branch.text(r, G::GRNNo).substr(0, 4), "DCHO");

    GridModel::Grid none(7, G::Columns);
    PurchaseInvoice nobody = reader(none);
    nobody.VendorCode = "DCV0999";
    // A vendor with nothing to offer is no error, and the grid keeps its size. A blank vendor code
    // is refused.
    EXPECT_TRUE(nobody.Get_GRN_details());
    EXPECT_EQ(none.rows(), 7);
    nobody.VendorCode = " ";
    EXPECT_FALSE(nobody.Get_GRN_details());
    EXPECT_EQ(nobody.ErrDesc(), "Invalid Vendor Code");
}

TEST_P(PurchaseInvoiceLinesTest, AnOrdersLinesComeTickedWithItsVendorAndTax) {
    db().execute("UPDATE LPO_Master SET Vendor_name = 'Harbour', Currency_Code = 'USD', LPO_FC_Discount_Amount = 4, "
                 "LPO_Discount_Percent = 2, LPO_TaxAmount = 12, LPO_TaxRate = NULL");
    db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Name, Period_Type, Unit_Qty, LPO_Qty, "
                 "LPO_Unit_Price, LPO_Item_Discount_amount, LPO_Item_Amount, LPO_FCItem_Amount, LPO_Overall_Disc, "
                 "LPO_Overall_FC_Disc, TaxType, FOC_Flag) VALUES (?, 1, 'DCI1', 'One', 'Box', 'Monthly', 1, 10, 10, 1, "
                 "90, 90, 3, 3, 'Taxable', 0), (?, 2, 'DCI2', 'Two', '', NULL, 1, 4, 5, 0, 20, 20, 1, 1, NULL, 0)",
                 {kOrder, kOrder});
    GridModel::Grid g(3, G::Columns);
    g.setText(2, G::TaxRate, "kept");
    PurchaseInvoice inv = reader(g);
    inv.PONo = kOrder;
    inv.InvoiceType = inv.RefInvoiceType = "LPO";
    ASSERT_TRUE(inv.Get_PO_details()) << inv.ErrDesc();
    EXPECT_EQ(inv.VendorName, "Harbour");
    EXPECT_DOUBLE_EQ(inv.POTaxAmount, 12);
    EXPECT_DOUBLE_EQ(inv.DiscountPercent, 2);
    // After reading an order this field holds the order's discount amount, not an invoice total.
    EXPECT_DOUBLE_EQ(inv.PurchaseInvFCAmount, 4);
    ASSERT_EQ(g.rows(), 3);
    // Order lines come ticked as "-1", while saved lines come back as "1" and receipt lines are
    // offered as "0".
    EXPECT_EQ(g.text(1, G::Tick), "-1");
    // The full number, where receipt lines have the short one in this column. The fixture's
    // invoiceGrid makes the same distinction through fromOrder.
    EXPECT_EQ(g.text(1, G::OrderNo), kOrder);
    EXPECT_EQ(g.text(1, G::Unit), "Box-Monthly");
    EXPECT_EQ(g.text(1, G::DiscountPercent), "10");
    EXPECT_EQ(g.text(1, G::NetAmount), "87");
    // A taxable line of an order without a rate gets "0", while a line without a tax type leaves
    // its cell as it was.
    EXPECT_EQ(g.text(1, G::TaxRate), "0");
    EXPECT_EQ(g.text(2, G::TaxRate), "kept");

    // An import order: no tax, the order's tax and discount left alone.
    db().execute("INSERT INTO IPO_Master (IPO_No, Vendor_Code, Vendor_Name, Currency_Code, IPO_FC_Discount_Amount, "
                 "IPO_Discount_Percent, Exchange_Rate, IPO_Date) VALUES ('DCHOOPO1', 'DCV0001', 'Far', 'EUR', 0, 0, 1, ?)",
                 {PurchaseTesting::kReceived});
    db().execute("INSERT INTO IPO_Detail (IPO_No, SL_No, Item_Code, Unit_Qty, IPO_Qty, IPO_Unit_Price, IPO_Item_Amount, "
                 "IPO_FCItem_Amount) VALUES ('DCHOOPO1', 1, 'DCI1', 1, 2, 10, 20, 20)");
    GridModel::Grid imported(2, G::Columns);
    PurchaseInvoice far = reader(imported);
    far.PONo = "DCHOOPO1";
    far.InvoiceType = far.RefInvoiceType = "OPO";
    // A marker: an import order must not overwrite it.
    far.POTaxAmount = 99;
    ASSERT_TRUE(far.Get_PO_details()) << far.ErrDesc();
    EXPECT_EQ(far.CurrencyCode, "EUR");
    EXPECT_DOUBLE_EQ(far.POTaxAmount, 99);
    EXPECT_EQ(imported.text(1, G::NetAmount), "20");
    EXPECT_EQ(imported.text(1, G::TaxRate), "");

    // A unit price of 0 cannot give the discount percent; a blank order number reads nothing.
    db().execute("UPDATE LPO_Detail SET LPO_Unit_Price = 0 WHERE SL_No = 2");
    // The second line alone makes the whole read fail, and the failure arrives as false with an
    // error text, not as an exception.
    EXPECT_FALSE(inv.Get_PO_details());
    EXPECT_EQ(inv.ErrDesc(), "Division by zero");
    inv.PONo = " ";
    EXPECT_FALSE(inv.Get_PO_details());
    EXPECT_EQ(inv.ErrDesc(), "Invalid LPO No.");
}

AMB_DATABASE_TEST_SUITE(PurchaseInvoiceLinesTest);

}  // namespace
