/*
 * Covers the life of a sales invoice before processing: creating it under a temporary number,
 * loading it back into a grid, updating it, and offering a customer's open delivery lines. The
 * tests save through the fixture and then read the tables or the filled grid. No delivery rows
 * exist unless a test adds them, so line amounts come from the price and quantity in the grid.
 * Refusals are checked for their message and for leaving the tables or the grid unchanged.
 */
#include "Components/AMBSales/SalesInvoice.h"

#include "Components/AMBSales/tests/SalesInvoiceFixture.h"

namespace {

using namespace SalesTesting;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SalesInvoiceTest : public SalesTesting::InvoiceTest {};

TEST_P(SalesInvoiceTest, CreatesDrawConsecutiveTemporaryNumbers) {
    EXPECT_EQ(created({{}}), "DCHOINVTMP41");
    // Without details the master is still stored and a number is still drawn, which is why the
    // counter ends at 43.
    EXPECT_EQ(created({{}}, false), "DCHOINVTMP42");
    EXPECT_EQ(tempNext(), 43);
    EXPECT_EQ(lines("DCHOINVTMP42").recordCount(), 0u);  // the caller writes those lines

    const auto master = db().query("SELECT * FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINVTMP41'");
    EXPECT_EQ(master["Sales_Inv_Identity"].toInt(), 41);
    // The fixture hands over three blanks, and a blank comment is stored as Null.
    EXPECT_TRUE(master["Sales_Inv_Comments"].isNull());
    // The rate of 2.5 handed in gives way to 1, in step with the home currency.
    EXPECT_EQ(master["Exchange_Rate"].toDouble(), 1);
    EXPECT_EQ(master["Currency_Symbol"].toString(), "$");  // the books' home currency, not the BHD handed
    EXPECT_EQ(master["Balance_Amount"].toDouble(), 23.33);  // what its line gives, less its 10.00
    EXPECT_EQ(master["Processed_Flag"].toInt(), 0);
}

TEST_P(SalesInvoiceTest, StoresTickedLinesUnderTheirRowNumbersWithDiscountShares) {
    // The second row is left unticked to leave a gap, so the stored line numbers are 1, 3 and 4.
    // The unit text is cut at its first hyphen: A-B-C becomes unit A and period B-C.
    const std::string number = created({{.unit = "Box-Monthly"},
                                        {.ticked = "0"},
                                        {.unit = "A-B-C"},
                                        {.amount = "33.34"}});
    Db::Recordset l = lines(number);
    ASSERT_EQ(l.recordCount(), 3u);
    struct Expected {
        int slNo;
        const char* unit;
        const char* period;  // "" for Null
        double share;
    };
    // The discount of 10 is spread over 100.00. The last line's own share would be 3.334, rounded
    // to 3.33, and the three would make 9.99; stored as 3.34 it brings them to exactly 10.00.
    for (const Expected& e : {Expected{1, "Box", "Monthly", 3.33}, Expected{3, "A", "B-C", 3.33},
                              Expected{4, "Box", "", 3.34}}) {
        EXPECT_EQ(l["SL_No"].toInt(), e.slNo);
        EXPECT_EQ(l["Unit_Name"].toString(), e.unit);
        EXPECT_EQ(l["Period_Type"].isNull() ? "" : l["Period_Type"].toString(), e.period);
        EXPECT_DOUBLE_EQ(l["Sales_Inv_Overall_Disc_Amount"].toDouble(), e.share);
        EXPECT_EQ(l["Item_Code"].toString(), "DCIT" + std::to_string(e.slNo));
        EXPECT_EQ(l["TaxType"].toString(), "Taxable");
        // The grid's 03/05/2026 is 3 May: the day comes before the month.
        EXPECT_EQ(l["Delivery_Date"].toDateTime(), Text::DateTime::fromDate(2026, 5, 3));
        l.moveNext();
    }
}

// The sales order saves its follow-up invoice's master alone and writes the lines itself: the
// totals the fixture hands (100.00 less 10 %) are none of the invoice's, which has none yet but the
// discount given; processing works them out from the lines then stored.
TEST_P(SalesInvoiceTest, AnInvoiceSavedBeforeItsLinesStoresNoneOfTheTotalsItWasHanded) {
    const std::string number = created({}, false);
    const Db::Recordset saved =
        db().query("SELECT * FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {number});
    // The discount is kept but not yet taken off anything, so the total is 0 and not -10.
    for (const char* column : {"Sales_Inv_SubTotal", "Sales_Inv_FC_SubTotal", "Sales_Inv_Tax_Amount",
                               "Sales_Inv_Total_Amount", "Sales_Inv_FC_Total_Amount", "Balance_Amount"})
        EXPECT_EQ(saved[column].toDouble(), 0) << column;
    EXPECT_EQ(saved["Sales_Inv_FC_Disc_Amount"].toDouble(), 10);
}

TEST_P(SalesInvoiceTest, ReloadGivesTheStoredInvoiceBackInLineOrder) {
    const std::string number = created({{.unit = "Box-Monthly"}, {.ticked = "0"}, {.amount = "33.34"}});
    // Puts Null where a number and a text are expected; loading must turn them into 0 and an empty
    // string.
    db().execute("UPDATE Sales_Invoice_Master SET Sales_Inv_Tax_Percent = NULL, TaxCode = NULL");

    // Starts with two rows, fewer than the invoice needs, so loading has to enlarge it.
    GridModel::Grid g(2, G::Columns);
    SalesInvoice shown;
    // Loading is given a connection string and no open connection, unlike saving, which refuses
    // without one.
    shown.ADOConnectionString = connectionString();
    shown.SalesInvNo = number;
    shown.CustomerCode = "DCC001";
    shown.InvoiceGridName = &g;
    ASSERT_TRUE(shown.Get_Invoice()) << shown.ErrDesc();
    EXPECT_EQ(shown.CustomerName, "Gulf Traders");
    EXPECT_EQ(shown.SalesInvTotalAmount, 56.67);  // 33.33 and 33.34 less 10.00
    EXPECT_EQ(shown.ExchangeRate, 1);
    EXPECT_EQ(shown.SalesInvTaxPercent, 0);
    // 10.00 of 66.67 is 14.999 %, which rounds to 15.
    EXPECT_EQ(shown.SalesInvDiscPercent, 15);  // what its 10.00 comes to, not the 10 % handed in
    EXPECT_EQ(shown.TaxCode, "");
    EXPECT_EQ(shown.SalesInvComments, "");
    EXPECT_FALSE(shown.ProcessFlag);

    ASSERT_EQ(g.rows(), 4);
    // Unit and period are stored apart and joined again with the hyphen.
    EXPECT_EQ(g.text(1, G::Unit), "Box-Monthly");
    EXPECT_EQ(g.text(1, G::DeliveryDate), "03/05/2026");
    EXPECT_EQ(g.text(1, G::ItemCode), "IT1");
    // Loading writes True where the fixture's grid has 1, so saving has to understand both forms.
    EXPECT_EQ(g.text(1, G::Taxable), "True");
    EXPECT_EQ(g.text(1, G::Selected), "1");
    EXPECT_EQ(g.text(2, G::HomeAmount), "33.34");
    EXPECT_EQ(g.text(2, G::ItemCode), "IT3");

    // Saved again as loaded, the lines stay taxable.
    Db::Transaction transaction(db());
    SalesInvoice again = invoice(&g);
    again.SalesInvNo = number;
    ASSERT_TRUE(again.Update_Sales_Invoice()) << again.ErrDesc();
    // Read on the same connection while the transaction is open, as it is never committed.
    for (auto stored = lines(number); !stored.eof(); stored.moveNext())
        EXPECT_EQ(stored["TaxType"].toString(), "Taxable");
}

TEST_P(SalesInvoiceTest, UpdateReplacesTheLinesOfAnUnprocessedInvoiceOnly) {
    const std::string number = created({{}, {}, {}});
    // A single line against the three stored, so lines left over from the first save would show up
    // in the count.
    auto g = grid({{.amount = "50"}});
    {
        Db::Transaction transaction(db());
        SalesInvoice again = invoice(g.get());
        again.SalesInvNo = number;
        ASSERT_TRUE(again.Update_Sales_Invoice()) << again.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(lines(number).recordCount(), 1u);
    // An update keeps the invoice's number and draws no new one: the counter stands where the
    // first create left it.
    EXPECT_EQ(tempNext(), 42);

    {
        Db::Transaction transaction(db());
        SalesInvoice unknown = invoice(g.get());
        unknown.SalesInvNo = "DCHOINVTMP99";
        // Even with an identity that fits the number, the update does not create the missing row.
        unknown.SalesInvIdentity = 99;
        // A number without a row was processed or removed: nothing is added under it.
        EXPECT_FALSE(unknown.Update_Sales_Invoice());
        EXPECT_EQ(unknown.ErrDesc(),
                  "The document DCHOINVTMP99 is no longer there: it was processed or removed by another user.");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINVTMP99'").toInt(), 0);
    }

    Db::Transaction transaction(db());  // rolled back: the invoice is marked processed without its postings
    // The balance is set to 0 as a marker: an update that went through would store 40, the line of
    // 50 less the discount of 10.
    db().execute("UPDATE Sales_Invoice_Master SET Processed_Flag = 1, Balance_Amount = 0 WHERE Sales_Inv_No = ?",
                 {number});
    SalesInvoice processed = invoice(g.get());
    processed.SalesInvNo = number;
    EXPECT_FALSE(processed.Update_Sales_Invoice());
    EXPECT_EQ(processed.ErrDesc(), "Invoice already processed");
    EXPECT_EQ(db().scalar("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {number})
                  .toDouble(), 0);
}

TEST_P(SalesInvoiceTest, OffersTheOpenDeliveryLinesOfTheCustomer) {
    // The stem picks sales-order or direct deliveries. The identity doubles as the day in April
    // 2026, and a null period is stored as Null. A unit price of 11 less a discount of 1 makes
    // each unit worth 10.
    auto delivery = [&](const std::string& stem, const std::string& no, int identity, int cancelled, double qty,
                        double invoiced, const char* period, const char* item = "DCIT1") {
        db().execute("INSERT INTO " + stem + "_Master (" + stem + "_No, " + stem + "_Identity, " + stem +
                         "_Date, Customer_Code, Company_Prefix, Branch_Prefix, Processed_Flag, Cancel_Flag) "
                         "VALUES (?, ?, ?, 'DCC001', 'DC', 'HO', 1, ?)",
                     {no, int64_t{identity}, Text::DateTime::fromDate(2026, 4, identity), int64_t{cancelled}});
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                         "Unit_Name, Period_Type, Unit_Qty, " + stem + "_Qty, Invoiced_Qty, " + stem +
                         "_Dtl_Unit_Price, " + stem + "_Dtl_FC_Unit_Price, " + stem + "_Disc_Amount, " + stem +
                         "_FC_Disc_Amount, " + stem + "_Item_Amount, " + stem + "_FC_Item_Amount) VALUES (?, 1, ?, "
                         "'Item 1', 2, 'Box', ?, 1, ?, ?, 11, 11, 1, 1, ?, ?)",
                     {no, item, period == nullptr ? Db::Value() : Db::Value(period), qty, invoiced, 10 * qty, 10 * qty});
    };
    // 4 of 10 are invoiced, so 6 are offered, worth 60.
    delivery("Delivery", "DCHODEL5", 5, 0, 10, 4, "Monthly");
    delivery("Delivery", "DCHODEL6", 6, 1, 10, 0, nullptr);         // cancelled
    delivery("Direct_Delivery", "DCHODDL7", 7, 0, 3, 3, nullptr);   // all invoiced
    delivery("Direct_Delivery", "DCHODDL8", 8, 0, 2, 0, nullptr, "DCIT9");  // an item without a card

    struct Case {
        int rowsBefore;
        int rowsAfter;
    };
    // Two offered lines need three rows with the one above them. A grid that is too small grows to
    // fit, while one of ten rows keeps its size.
    for (const Case& c : {Case{2, 3}, Case{10, 10}}) {
        GridModel::Grid g(c.rowsBefore, G::Columns);
        SalesInvoice offer;
        offer.ADOConnectionString = connectionString();
        offer.CompanyPrefix = "DC";
        offer.CustomerCode = "DCC001";
        offer.InvoiceGridName = &g;
        ASSERT_TRUE(offer.Get_Delivery_Details()) << offer.ErrDesc();
        EXPECT_EQ(g.rows(), c.rowsAfter);
        EXPECT_EQ(g.text(1, G::DeliveryNo), "DCHODEL5");
        EXPECT_EQ(g.text(1, G::InvoiceQty), "6");
        EXPECT_EQ(g.text(1, G::HomeAmount), "60");
        EXPECT_EQ(g.text(1, G::Unit), "Box-Monthly");
        EXPECT_EQ(g.text(1, G::Taxable), "1");
        EXPECT_EQ(g.text(1, G::DeliveryDate), "05/04/2026");
        // Offered lines arrive unticked, so none is saved until it is selected.
        EXPECT_EQ(g.text(1, G::Selected), "0");
        EXPECT_EQ(g.text(2, G::DeliveryNo), "DCHODDL8");
        EXPECT_EQ(g.text(2, G::DeliveryKind), "Direct");
        EXPECT_EQ(g.text(2, G::Unit), "Box");
        // DCIT9 has no item card to call it taxable, so it is offered as not taxable.
        EXPECT_EQ(g.text(2, G::Taxable), "0");
    }

    // A blank customer must be refused before the grid is cleared or resized, and the text in row
    // 1 would reveal either.
    GridModel::Grid untouched(3, G::Columns);
    untouched.setText(1, G::ItemName, "kept");
    SalesInvoice blank;
    blank.CustomerCode = "  ";
    blank.InvoiceGridName = &untouched;
    EXPECT_FALSE(blank.Get_Delivery_Details());
    EXPECT_EQ(blank.ErrDesc(), "Invalid Customer Code");
    EXPECT_EQ(untouched.text(1, G::ItemName), "kept");
}

TEST_P(SalesInvoiceTest, RefusalsChangeNothing) {
    auto g = grid({{}});
    SalesInvoice unconnected = invoice(g.get());
    // The connection string is still set; saving needs the open connection as well.
    unconnected.AdoDBConnectionObject = nullptr;
    EXPECT_FALSE(unconnected.Create_Sales_Invoice());
    EXPECT_EQ(unconnected.ErrDesc(), "Connection not opened");
    EXPECT_FALSE(unconnected.Update_Sales_Invoice());

    SalesInvoice blank;
    blank.SalesInvNo = "   ";
    EXPECT_FALSE(blank.Get_Invoice());
    EXPECT_EQ(blank.ErrDesc(), "Invalid Invoice No");

    SalesInvoice unknown;
    unknown.ADOConnectionString = connectionString();
    // A number that is not stored gives the same message as a blank one.
    unknown.SalesInvNo = "DCHOINVTMP1";
    EXPECT_FALSE(unknown.Get_Invoice());
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Invoice No");

    Db::Transaction transaction(db());
    SalesInvoice noCounter = invoice(g.get());
    // No counter row has this prefix, so no temporary number can be drawn.
    noCounter.DocumentPrefix = "XYZ";
    EXPECT_FALSE(noCounter.Create_Sales_Invoice());
    EXPECT_EQ(noCounter.ErrDesc(), "There is no XYZ document counter for company DC, branch HO.");
    // Counted before the transaction ends, so the zero shows that the create itself stored
    // nothing, not that a rollback removed it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Sales_Invoice_Master").toInt(), 0);
}

AMB_DATABASE_TEST_SUITE(SalesInvoiceTest);

}  // namespace
