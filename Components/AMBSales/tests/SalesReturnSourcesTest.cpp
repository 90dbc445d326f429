// The returnable lines of the four kinds of source document: the open quantity, its amounts and
// its cost, the location the goods left from, and what each kind offers of itself.

#include <gtest/gtest.h>

#include "Components/AMBSales/tests/SalesReturnFixture.h"

namespace {

using namespace SalesReturnTesting;

// Writes source documents straight into the delivery and cash memo tables, loads them through the
// four Get_ methods of SalesReturn into a grid, and compares cells and object fields with figures
// worked out by hand. addDelivery leaves a line partly returned, and billedInFull turns it into
// one that an invoice has taken over, so it must run after addDelivery for the same number. Two
// tests carry on past the load: they save a return against a delivery, process it and then count
// what is still open.
class SalesReturnSourcesTest : public SalesReturnTest {
protected:
    // A processed delivery or direct delivery with one line: 5 boxes at 25 less 5, 3 of its
    // document's discount (a delivery's order's, a direct delivery's own), 60 of cost at location 4
    // ("Yard"), 2 returned before.
    void addDelivery(const std::string& stem, const std::string& number, double qty = 5, double value = 60,
                     int location = 4, const std::string& item = "DCIT1") {
        // A delivery line names its discount share after the order it came from, a direct delivery
        // line after itself, so the pair of columns is chosen here and joined into the INSERT
        // where the two 3s stand.
        const std::string share = stem == "Delivery"
                                      ? "Sales_Ord_Overall_FC_Disc, Sales_Ord_Overall_Disc"
                                      : stem + "_OverAll_Fc_Disc_Amount, " + stem + "_OverAll_Disc_Amount";
        // Table and column names cannot be bound as parameters, so the stem is joined into the
        // text while the number and the date are bound.
        db().execute("INSERT INTO " + stem + "_Master (" + stem + "_No, " + stem + "_Date, Customer_Code, "
                     "Customer_Name, Currency_Code, Payment_Type, Exchange_Rate, Foreign_Currency_Flag, "
                     "Processed_Flag) VALUES (?, ?, 'DCC001', 'Gulf Traders', 'BHD', 'Credit', 1, 0, 1)",
                     {number, Text::DateTime::fromDate(2026, 5, 1)});
        // Only the quantity, the cost, the item and the location follow the arguments. The amount
        // stays at 97, which is 5 × (25 - 5) - 3, so a test that passes another quantity either
        // works from 97 or updates the amount itself.
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                     "Unit_Name, Unit_Qty, " + stem + "_Qty, Return_Qty, " + stem + "_Dtl_FC_Unit_Price, " + stem +
                     "_Dtl_Unit_Price, " + stem + "_FC_Disc_Amount, " + stem + "_Disc_Amount, " + share + ", " +
                     stem + "_FC_Item_Amount, " + stem +
                     "_Item_Amount, Inventory_Value, Location_ID, Location_Name) VALUES (?, 1, ?, 'Bolt', 2, 'Box', "
                     "12, ?, 2, 25, 25, 5, 5, 3, 3, 97, 97, ?, ?, ?)",
                     {number, item, qty, value, location, location == 4 ? "Yard" : "Van"});
    }
    // A delivery an invoice bills in full has had nothing returned against it.
    void billedInFull(const std::string& stem, const std::string& number) {
        // Clears the 2 returned that addDelivery wrote and bills the whole quantity, so the line
        // has nothing open of its own and its goods come back through the invoice.
        db().execute("UPDATE " + stem + "_Detail SET Return_Qty = 0, Invoiced_Qty = " + stem + "_Qty WHERE " + stem +
                         "_No = ?",
                     {number});
    }
    // Each item becomes a line of 5 boxes with 2 returned and an amount of 100, which is 5 × 25
    // less 20 %. The memo's own discount percent is 0, so its lines have no share of an overall
    // discount.
    void addCashMemo(const std::string& number, const std::vector<const char*>& items) {
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Date, Customer_Code, Customer_Name, "
                     "Currency_Code, Payment_Type, Exchange_Rate, Foreign_Currency_Flag, TaxCode, TaxDescription, "
                     "Cash_Memo_TaxRate, Cash_Memo_Disc_Percent, Process_Flag) VALUES (?, ?, 'DCC001', "
                     "'Gulf Traders', 'BHD', 'Cash', 1, 0, 'DCHOT15', 'Tax 15', 15, 0, 1)",
                     {number, Text::DateTime::fromDate(2026, 5, 1)});
        // Incremented before use, so lines count from 1, and an item given twice gets two rows
        // told apart by SL_No.
        int sl = 0;
        for (const char* item : items)
            db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                         "Unit_Name, Unit_Qty, Cash_Memo_Qty, Return_Qty, Cash_Memo_FC_Unit_Price, "
                         "Cash_Memo_Unit_Price, Cash_Memo_Dtl_Disc_Percent, Cash_Memo_FC_Disc_Amount, "
                         "Cash_Memo_Disc_Amount, Cash_Memo_FC_Item_Amount, Cash_Memo_Item_Amount, Inventory_Value, "
                         "Location_ID, Location_Name) VALUES (?, ?, ?, 'Bolt', 2, 'Box', 12, 5, 2, 25, 25, 20, 5, 5, "
                         "100, 100, 60, 4, 'Yard')",
                         {number, ++sl, std::string(item)});
    }

    // Sets the connection string and the company prefix and nothing else, so the customer, tax and
    // discount fields checked after a load cannot come from the test itself.
    SalesReturn loader() {
        SalesReturn s;
        s.ConnectionString = connectionString();
        s.CompanyPrefix = "DC";
        return s;
    }
};

TEST_P(SalesReturnSourcesTest, EachKindOffersTheOpenQuantityItsAmountsAndItsCost) {
    addDelivery("Delivery", "DCHODEL3");  // the invoice's
    billedInFull("Delivery", "DCHODEL3");
    // Gives the invoice line the same 2 returned as the other kinds, so 3 of 5 are open on each of
    // the four documents.
    db().execute("UPDATE Sales_Invoice_Detail SET Return_Qty = 2");
    addDelivery("Delivery", "DCHODEL7");
    addDelivery("Direct_Delivery", "DCHODDL8");
    addCashMemo("DCHOCHM9", {"DCIT1"});
    const struct {
        const char* number;
        // A pointer to member carries no default arguments, so the third argument has to be
        // written out in the loop, though direct calls further down leave it off.
        bool (SalesReturn::*load)(const std::string&, GridModel::Grid&, bool);
        // The open 3 of 5: 3/5 of the line's 97 and of its 3 of discount, once; an invoice's line
        // gross, its share given back in the footer, a delivery's (either kind) net.
        const char* homeAmount;
        // The line's own discount as a percentage of its price: 5 of 25 is 20. The load of a
        // direct delivery reports 0 here.
        const char* discPercent;
        const char* overall;
        const char* value;  // 60 of cost for 5: 36 for the open 3
    } kinds[] = {
        {"DCHOINV5", &SalesReturn::Get_Sales_Invoice, "58.2", "20", "1.8", "36"},
        {"DCHODEL7", &SalesReturn::Get_Delivery, "56.4", "20", "1.8", "36"},
        {"DCHOCHM9", &SalesReturn::Get_CashMemo, "60", "20", "0", "36"},
        {"DCHODDL8", &SalesReturn::Get_Direct_Delivery, "56.4", "0", "1.8", "36"},
    };
    for (const auto& k : kinds) {
        // Starts with four rows for a document of one line, so the count of 2 below, a heading and
        // the line, shows that the load also shrinks the grid.
        GridModel::Grid g(4, G::Columns);
        SalesReturn s = loader();
        ASSERT_TRUE((s.*k.load)(k.number, g, false)) << k.number << s.ErrDesc();
        ASSERT_EQ(g.rows(), 2) << k.number;
        EXPECT_EQ(s.RefNo, k.number);
        EXPECT_EQ(s.CustomerCode.str(), "DCC001");
        EXPECT_EQ(g.text(1, G::Selected), "0") << k.number;
        EXPECT_EQ(g.text(1, G::ItemCode), "IT1") << k.number;
        // 5 less the 2 returned. The quantity is proposed at its upper limit, and ReturnableQty
        // holds that limit beside it.
        EXPECT_EQ(g.text(1, G::ReturnQty), "3") << k.number;
        EXPECT_EQ(g.text(1, G::ReturnableQty), "3") << k.number;
        EXPECT_EQ(g.text(1, G::HomeAmount), k.homeAmount) << k.number;
        EXPECT_EQ(g.text(1, G::FCAmount), k.homeAmount) << k.number;
        EXPECT_EQ(g.text(1, G::DiscPercent), k.discPercent) << k.number;
        EXPECT_EQ(g.text(1, G::HomeOverallShare), k.overall) << k.number;
        EXPECT_EQ(g.text(1, G::InventoryValue), k.value) << k.number;
        EXPECT_EQ(g.text(1, G::ReturnableValue), k.value) << k.number;
        EXPECT_EQ(g.text(1, G::LocationCode), "4") << k.number;
        EXPECT_EQ(g.text(1, G::LocationName), "Yard") << k.number;
        EXPECT_EQ(g.text(1, G::SourceLineNo), "1") << k.number;
    }
    // The document's terms reach the object as well, seen here on the invoice's tax and discount.
    // This grid starts with the heading row alone, so the load has to grow it.
    SalesReturn invoice = loader();
    GridModel::Grid g(1, G::Columns);
    ASSERT_TRUE(invoice.Get_Sales_Invoice("DCHOINV5", g));
    EXPECT_EQ(invoice.TaxCode, "T15");
    EXPECT_DOUBLE_EQ(invoice.TaxRate, 15);
    EXPECT_DOUBLE_EQ(invoice.DiscPercent, 10);
    EXPECT_EQ(g.text(1, G::TaxType), "Taxable");
}

// The cost follows the delivery line that each invoice line names: 100 / 10 × 4 = 40 for the first
// and 48 / 4 × 4 = 48 for the second. Unit costs of 10 and 12 and locations 4 and 6 differ so that
// a mix-up between the two would show.
TEST_P(SalesReturnSourcesTest, AnInvoiceLineCostsWhatItsOwnDeliveryLineCostPerUnit) {
    // 10 delivered at 100 of cost, 4 of them invoiced: 40. The second line billed a direct delivery.
    addDelivery("Delivery", "DCHODEL3", 10, 100);
    // Its 10 boxes priced as its 5 are (97): 25 less 5 each, 3 off; what its invoices bill of it.
    db().execute("UPDATE Delivery_Detail SET Delivery_Item_Amount = 197, Delivery_FC_Item_Amount = 197 WHERE "
                 "Delivery_No = 'DCHODEL3'");
    billedInFull("Delivery", "DCHODEL3");
    addDelivery("Direct_Delivery", "DCHODDL8", 4, 48, 6);
    billedInFull("Direct_Delivery", "DCHODDL8");
    addInvoice("DCHOINV6", {{1, "DCIT1", 4}, {2, "DCIT1", 4}});
    // Delivery_No on an invoice line can hold either kind of number, so the load has to find the
    // cost and location of this line among the direct deliveries.
    db().execute("UPDATE Sales_Invoice_Detail SET Delivery_No = 'DCHODDL8', Delivery_Dtl_SL_No = 1 WHERE "
                 "Sales_Inv_No = 'DCHOINV6' AND SL_No = 2");
    GridModel::Grid g(1, G::Columns);
    SalesReturn s = loader();
    ASSERT_TRUE(s.Get_Sales_Invoice("DCHOINV6", g)) << s.ErrDesc();
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, G::InventoryValue), "40");
    EXPECT_EQ(g.text(1, G::LocationCode), "4");
    EXPECT_EQ(g.text(2, G::InventoryValue), "48");
    EXPECT_EQ(g.text(2, G::LocationCode), "6");
    EXPECT_EQ(g.text(2, G::LocationName), "Van");
}

TEST_P(SalesReturnSourcesTest, LocationsOfItemsWithoutStockAreGreyedOnInvoicesAndDeliveries) {
    addDelivery("Delivery", "DCHODEL3", 5, 60, 4, "DCSV1");
    billedInFull("Delivery", "DCHODEL3");
    db().execute("UPDATE Sales_Invoice_Detail SET Item_Code = 'DCSV1'");
    addCashMemo("DCHOCHM9", {"DCSV1"});
    GridModel::Grid invoiceGrid(1, G::Columns), memoGrid(1, G::Columns);
    SalesReturn s = loader();
    ASSERT_TRUE(s.Get_Sales_Invoice("DCHOINV5", invoiceGrid));
    ASSERT_TRUE(s.Get_CashMemo("DCHOCHM9", memoGrid));
    // For the same item the cash memo's cells are not grey, so the greying depends on the kind of
    // document as well as on the item.
    for (int col : {G::LocationName, G::LocationCode}) {
        EXPECT_EQ(invoiceGrid.cellFormat(1, col).foreColour, GridModel::GreyText);
        EXPECT_NE(memoGrid.cellFormat(1, col).foreColour, GridModel::GreyText);
    }
}

TEST_P(SalesReturnSourcesTest, NothingToReturnChangesNothingAndACashMemoSaysSo) {
    addCashMemo("DCHOCHM9", {"DCIT1", "DCIT1"});
    addDelivery("Delivery", "DCHODEL7");
    // 3 billed and the 2 already returned make up the 5 delivered, so nothing is open although
    // neither figure alone covers the line.
    db().execute("UPDATE Delivery_Detail SET Invoiced_Qty = 3");
    GridModel::Grid g(3, G::Columns);
    g.setText(1, G::ItemCode, "kept");
    SalesReturn s = loader();
    // Marks the object, as the grid was marked above, before three loads that find nothing. Both
    // marks must survive, which a load that cleared its targets first would not allow.
    s.RefNo = "kept";
    // Deliveries and invoices report success even when they find nothing, so a caller cannot tell
    // an empty result from the return value. A cash memo returns false with a message, and the
    // blank at its start is part of the text.
    EXPECT_TRUE(s.Get_Delivery("DCHODEL7", g));
    EXPECT_TRUE(s.Get_Sales_Invoice("DCHOINV404", g));
    EXPECT_FALSE(s.Get_CashMemo("DCHOCHM404", g));
    EXPECT_EQ(s.ErrDesc(), " Delivery not created for this Cash Memo..");
    EXPECT_EQ(g.text(1, G::ItemCode), "kept");
    EXPECT_EQ(s.RefNo, "kept");

    // Two lines of one item are two lines to return.
    ASSERT_TRUE(s.Get_CashMemo("DCHOCHM9", g));
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(2, G::ItemCode), "IT1");
    // The source line number is what ties each of the two equal items to its own row of the memo.
    EXPECT_EQ(g.text(2, G::SourceLineNo), "2");
    EXPECT_EQ(g.text(2, G::TaxType), "Exempted");
}

// 10 delivered, 4 of them billed: the 6 never billed come back against the delivery, at their
// share of the line's amount (97.00) and of its document's discount (3.00: the order's, or a direct
// delivery's own), and their cost; processed as loaded, the return credits that share.
TEST_P(SalesReturnSourcesTest, TheUnbilledRestOfADeliveryLineComesBackAgainstIt) {
    const struct {
        const char* stem;
        const char* number;
        const char* kind;
        bool (SalesReturn::*load)(const std::string&, GridModel::Grid&, bool);
        const char* homeAmount;
        const char* overall;
    } kinds[] = {{"Delivery", "DCHODEL7", "DEL", &SalesReturn::Get_Delivery, "56.4", "1.8"},
                 {"Direct_Delivery", "DCHODDL8", "DDL", &SalesReturn::Get_Direct_Delivery, "56.4", "1.8"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.number);
        addDelivery(k.stem, k.number, 10, 120);
        // Open is 10 less 4 billed less 0 returned. The 2 that addDelivery puts into Return_Qty
        // must go, or 4 would be left instead of 6.
        db().execute(std::string("UPDATE ") + k.stem + "_Detail SET Return_Qty = 0, Invoiced_Qty = 4 WHERE " + k.stem +
                         "_No = ?",
                     {std::string(k.number)});
        GridModel::Grid g(2, G::Columns);
        SalesReturn s = loader();
        ASSERT_TRUE((s.*k.load)(k.number, g, false)) << s.ErrDesc();
        ASSERT_EQ(g.rows(), 2);
        EXPECT_EQ(g.text(1, G::ReturnQty), "6");
        EXPECT_EQ(g.text(1, G::ReturnableQty), "6");
        // 6 / 10 of 97 is 58.2 and 6 / 10 of 3 is 1.8, which leaves 56.4 net. The cost goes the
        // same way: 6 / 10 of 120 is 72.
        EXPECT_EQ(g.text(1, G::HomeAmount), k.homeAmount);
        EXPECT_EQ(g.text(1, G::HomeOverallShare), k.overall);
        EXPECT_EQ(g.text(1, G::InventoryValue), "72");
        // A return against a source saves its ticked rows and the load leaves them unticked, so
        // without this the return would have no line.
        g.setText(1, G::Selected, "1");
        SalesReturn back = salesReturn(&g, k.number, k.kind);
        back.SalesRtnSubTotal = back.SalesRtnFCSubTotal = back.SalesRtnTotalAmount = back.SalesRtnFCTotalAmount =
            g.value(1, G::HomeAmount);
        ASSERT_TRUE(save(back)) << back.ErrDesc();
        processed(back.SalesRtnNo);
    }
    // 4 billed and 6 returned make 10, so the processed return has used the delivery up and it is
    // no longer offered.
    EXPECT_EQ(count("QuerySalesReturnDeliveryNo WHERE Delivery_No = 'DCHODEL7'"), 0);
}

// The return of the unbilled 6 saved; an invoice bills 1 more before it is processed: the return is
// refused and changes nothing; 5 come back, and nothing of the line is left to bill or return.
TEST_P(SalesReturnSourcesTest, AReturnOfADeliveryRefusesOnlyWhatWasBilledMeanwhile) {
    addDelivery("Delivery", "DCHODEL7", 10, 120);
    db().execute("UPDATE Delivery_Detail SET Return_Qty = 0, Invoiced_Qty = 4");
    // 72 is 6 boxes at 120 / 10 = 12 each; the 60 for the later 5 follows from the same rate.
    const std::string six = saved({{.qty = "6", .value = "72"}}, "DCHODEL7", "DEL");
    // One more billed leaves 10 - 5 = 5 open against the 6 saved, so processing has to check again
    // and cannot rest on what held at the save.
    db().execute("UPDATE Delivery_Detail SET Invoiced_Qty = 5");
    // Taken after the billing change, so a difference found later can only come from the refused
    // processing.
    const std::string before = snapshot();
    SalesReturn refused;
    EXPECT_FALSE(process(refused, six));
    EXPECT_EQ(refused.ErrDesc(), "The line of IT1 has been invoiced since: return it against the invoice.");
    EXPECT_EQ(snapshot(), before);

    processed(saved({{.qty = "5", .value = "60"}}, "DCHODEL7", "DEL"));
    // 5 and not 11: the refused return is still stored, but it is processing and not saving that
    // adds to Return_Qty.
    EXPECT_DOUBLE_EQ(figure("SELECT Return_Qty FROM Delivery_Detail WHERE Delivery_No = 'DCHODEL7'"), 5);
    // 5 billed and 5 returned use up the 10, so the delivery drops out of invoicing as well as out
    // of returns.
    EXPECT_EQ(count("DeliveriesForInvoicingBasic WHERE Delivery_No = 'DCHODEL7'"), 0);
    EXPECT_EQ(count("QuerySalesReturnDeliveryNo WHERE Delivery_No = 'DCHODEL7'"), 0);
}

AMB_DATABASE_TEST_SUITE(SalesReturnSourcesTest);

}  // namespace
