// The purchase return form on both engines, driven through its widgets: the reference types, the
// open lines of a source with their limit, a free return typed line by line, the checks before
// saving, save and process with the quantities counted once on the source and the debit memo's
// typed number, a stored return shown again, and printing.

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <tuple>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Purchase/frmPurchaseReturn.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Main/Toolkit/LookupImage.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/DateTime.h"

namespace {

namespace PurchaseReturnGrid = AMBPurchase::PurchaseReturnGrid;
namespace CashCol = AMBPurchase::CashPurchaseGrid;
using ProgramTesting::Plain;
using PurchaseFormsTesting::Information;

// Holds the source documents and the window gestures that the tests share. A test first builds its
// source, either as plain rows or through the cash purchase form, then works a return window and
// compares the boxes, the grid and the tables. Stored codes and numbers carry prefixes that the
// windows leave out: item DCIT1 is typed as IT1, and invoice DCHOPIV41 is chosen as 41.
class PurchaseReturnFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    void SetUpCase() override {
        // The base set-up comes first because the inserts below already use its database. The
        // bolt, the vendor and the tax code that the tests use are not inserted in this class
        // either.
        PurchaseFormTest::SetUpCase();
        // A nut kept in "Each", in stock, and the branch's stock location of it.
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type,"
                     " Description, Stock_In_Hand, ReOrder_Level) VALUES ('DCNT1', 'DC', 'Nut', 0, 'Exempted', 'FIFO',"
                     " 'Steel nut M8', 6, 0)");
        // The unit holds 1 base unit, so a quantity of nuts is compared with the 6 in stock as it
        // stands, while a box of bolts counts for 12.
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, FOC_Flag)"
                     " VALUES ('DCNT1', 1, 'Each', 1, 1, 0)");
    }
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmPurchaseReturn"); }
    // Reaches what no widget offers: DisplayPurchaseReturn, sourceKind and RunReport. The cast is
    // to a reference, so a window of another class throws std::bad_cast here and does not go on as
    // a null pointer.
    static Purchase::frmPurchaseReturn& returnForm(Testing::FormDriver& form) {
        return dynamic_cast<Purchase::frmPurchaseReturn&>(form.form());
    }
    // Qt reports a widget as disabled when one of its parents is, so this tells whether the user
    // could reach the widget, not just how its own flag was set.
    static bool shownEnabled(Testing::FormDriver& form, const char* name) { return form.find<QWidget>(name).isEnabled(); }

    // A processed invoice of 5 boxes of the bolt at 50, its order holding the bolt twice.
    void invoiced() {
        db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix,"
                     " Branch_Prefix, Document_Prefix, Vendor_Code, Vendor_name, Purchase_Inv_Date, Processed_Flag,"
                     " Exchange_Rate) VALUES ('DCHOPIV41', 41, 'DC', 'HO', 'PIV', 'DCV001', 'Harbour Supplies', ?, 1, 1)",
                     {Text::DateTime::fromDate(2024, 3, 1)});
        // The line is worth 5 x 50 = 250 before tax, at 12 pieces to a box. It sets no Return_Qty:
        // what is sent back is counted there later, by the returns that the tests save.
        db().execute("INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, SL_No, Order_No, Item_Code, Item_Name,"
                     " Unit_Code, Unit_Name, Unit_Qty, Purchase_Inv_Qty, grn_qty, Purchase_Inv_Unit_Price,"
                     " Purchase_Inv_Item_Amount, Purchase_Inv_FC_Item_Amount, TaxType, TaxPercent) VALUES ('DCHOPIV41', 1,"
                     " 'DCHOLPO7', 'DCIT1', 'Bolt', 2, 'Box', 12, 5, 5, 50, 250, 250, 'Taxable', 10)");
        db().execute("INSERT INTO LPO_Master (LPO_No, Company_Prefix, Branch_Prefix, TaxCode, LPO_TaxRate) VALUES"
                     " ('DCHOLPO7', 'DC', 'HO', 'DCHOP10', 10)");
        // Two order lines with the same item are a trap for the lookup of the source: matching the
        // invoice line to its order by item alone finds two rows and would offer the 5 boxes
        // twice.
        db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code) VALUES ('DCHOLPO7', 1, 'DCIT1'),"
                     " ('DCHOLPO7', 2, 'DCIT1')");
    }
    // An earlier return of `quantity` boxes against the invoice, through the library.
    void returnedEarlier(double quantity) {
        GridModel::Grid lines(2, PurchaseReturnGrid::Columns);
        // A ticked line holds "-1" in the tick column and an unticked one "0". The item code goes
        // in without the company prefix, which the library gets on its own through CompanyPrefix.
        const std::pair<int, std::string> cells[] = {{PurchaseReturnGrid::Tick, "-1"},
                                                     {PurchaseReturnGrid::ItemCode, "IT1"},
                                                     {PurchaseReturnGrid::ItemName, "Bolt"},
                                                     {PurchaseReturnGrid::UnitCode, "2"},
                                                     {PurchaseReturnGrid::Unit, "Box"},
                                                     {PurchaseReturnGrid::UnitQty, "12"},
                                                     {PurchaseReturnGrid::Quantity, Text::CStr(quantity)},
                                                     {PurchaseReturnGrid::FCUnitPrice, "50"},
                                                     {PurchaseReturnGrid::LocationName, "Location1"},
                                                     {PurchaseReturnGrid::LocationCode, "1"}};
        for (const auto& [col, text] : cells) lines.setText(1, col, text);
        // The commit comes after both library calls have succeeded. A failed ASSERT_TRUE leaves
        // this helper before it, but ends the helper alone: the calling test runs on, and its
        // later checks then fail as well.
        Db::Transaction transaction(db());
        AMBPurchase::PurchaseReturn r;
        r.AdoConnectionObject = &db();
        r.ConnectionString = connectionString();
        r.CompanyPrefix = "DC";
        r.BranchPrefix = "HO";
        r.DocumentPrefix = "PRT";
        r.CurrencyCode = "USD";
        r.VendorCode = "DCV001";
        r.VendorName = "Harbour Supplies";
        r.PurchaseRtnDate = Text::DateTime::fromDate(2024, 3, 2);
        // The object works on the grid through this pointer, so the grid is declared before it and
        // outlives it.
        r.PurRetGridName = &lines;
        r.Ref_Doc_Type = "INV";
        // The reference is the number as the windows show it, 41, and not the stored DCHOPIV41.
        r.PurchaseRtnRefNo = r.Refno = "41";
        ASSERT_TRUE(r.Create_Purchase_Rtn()) << r.ErrDesc();
        ASSERT_TRUE(r.UpdateReturnSource()) << r.ErrDesc();
        transaction.commit();
    }
    // Reads the first line of the document, whatever else it holds. The table also chooses the key
    // column, and each table but the invoice's is read by Cash_Pur_Inv_No. A table name can't be a
    // bound value, so it is joined into the text while the document is bound.
    double returnedQty(const std::string& table, const std::string& document) {
        return number("SELECT Return_Qty FROM " + table + " WHERE SL_No = 1 AND " +
                          (table == "Purchase_Invoice_Detail" ? "Purchase_Inv_No" : "Cash_Pur_Inv_No") + " = ?",
                      {document});
    }
    // Five boxes of the bolt bought for cash at 50, through the cash purchase form, under the tax
    // code picked if any; its number.
    std::string boughtForCash(const std::string& taxCode = "") {
        // Buying through the real form also makes the stock and the postings that later checks
        // count on: 5 boxes of 12 are 60 pieces. The window closes when this function returns.
        Testing::FormDriver cash("frmCashPurchase");
        cash.type("txtVendorCode", "V001");
        cash.pressEnter("txtVendorCode");
        cash.type("txtRefno", "INV-9");
        cash.typeCell("Flex", 1, CashCol::ItemCode, "IT1");
        // Ends the editing that may still be open after the item code, so that the quantity typed
        // next starts in its own cell.
        flex(cash).FinishEditing(true);
        cash.typeCell("Flex", 1, CashCol::Quantity, "5");
        cash.typeCell("Flex", 1, CashCol::FCUnitPrice, "50");
        // Picked once the line is complete and before processing. With P10 the purchase of 5 x 50
        // = 250 carries 25 of tax, which the tax test starts from.
        if (!taxCode.empty()) lookUp(cash, "imgTaxCode", taxCode);
        cash.trigger("Process");
        // EXPECT and not ASSERT, because a GoogleTest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_EQ(label(cash, "lblStatus"), "Processed");
        // This is the stored number. Callers cut its first 7 characters, as in DCHOCAP, to get
        // what the source lookup shows.
        return cash.text("txtCMNo");
    }
    // Receipt 8 of 4 boxes of the bolt into the back store, and cash purchase 9 of the bolt (returned
    // in full) and of 6 nuts (1 returned).
    void receivedAndBoughtForCash() {
        db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Vendor_Code,"
                     " Vendor_name, GRN_Date, Processed_Flag) VALUES ('DCHOGRN8', 8, 'DC', 'HO', 'DCV001', 'Harbour Supplies',"
                     " ?, 1)",
                     {Text::DateTime::fromDate(2024, 3, 1)});
        // Location 7 differs from Location1, which a free line gets, so a test can see whether a
        // return kept the receipt's own location. The period beside the unit is what a receipt
        // shows as "Box-Monthly".
        db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name,"
                     " Period_Type, Unit_Qty, grn_qty, GRN_Unit_Price, Location_Name, location_ID, TaxType) VALUES"
                     " ('DCHOGRN8', 1, 'DCIT1', 'Bolt', 2, 'Box', 'Monthly', 12, 4, 40, 'Back Store', '7', 'Taxable')");
        db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Company_Prefix, Branch_Prefix,"
                     " Vendor_Code, Vendor_name, Cash_Pur_Inv_Date, process_Flag) VALUES ('DCHOCAP9', 9, 'DC', 'HO', 'DCV001',"
                     " 'Harbour Supplies', ?, 1)",
                     {Text::DateTime::fromDate(2024, 3, 1)});
        db().execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name,"
                     " Period_Type, Unit_Qty, Cash_Pur_Inv_Qty, Return_Qty, Cash_Pur_Inv_Unit_Price, Location_Name,"
                     " location_ID, TaxType) VALUES ('DCHOCAP9', 1, 'DCIT1', 'Bolt', 2, 'Box', 'Monthly', 12, 3, 3, 40,"
                     " 'Back Store', '7', 'Taxable'), ('DCHOCAP9', 2, 'DCNT1', 'Nut', 1, 'Each', 'Monthly', 1, 6, 1, 2,"
                     " 'Back Store', '7', 'Exempted')");
    }
    // The bolts in stock and invoice 41; a window that saved the return of 2 of its boxes.
    std::unique_ptr<Testing::FormDriver> savedReturnOfTwoInvoiced() {
        // The stock has to be there before the return, and the invoice is inserted as rows that
        // bring none. The window is handed back open so that a test can read the number it was
        // saved under.
        boughtForCash();
        invoiced();
        auto form = open();
        chooseSource(*form, "Purchase Invoice", "41");
        // Two boxes at 50 make 100, and the 10 % tax makes 110. The line enters the totals with
        // its tick, so typing the quantity alone would leave them at 0.00.
        form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
        tick(*form, 1);
        form->trigger("Save");
        return form;
    }
    static void chooseSource(Testing::FormDriver& form, const std::string& type, const std::string& shown) {
        // The type comes first because it enables the lookup of the source number. Choosing
        // another type while a source is loaded puts the box back on "(none)", so a second source
        // in the same window needs the first one cleared beforehand.
        form.choose("cboReference", type);
        lookUp(form, "imgRefNo", shown);
    }
    // A click on the tick.
    static void tick(Testing::FormDriver& form, int row) { form.clickCell("Flex", row, PurchaseReturnGrid::Tick); }
    static void chooseVendor(Testing::FormDriver& form) {
        // A free line can't be edited before this: opening an item cell without a vendor brings a
        // message and moves the focus to the vendor box. Enter makes the window look the typed
        // code up.
        form.type("txtVendorCode", "V001");
        form.pressEnter("txtVendorCode");
    }
    // A free return of 2 nuts at 10.
    static void freeReturn(Testing::FormDriver& form) {
        chooseVendor(form);
        form.typeCell("Flex", 1, PurchaseReturnGrid::ItemCode, "NT1");
        // The item code moves the cursor on to the unit and opens its editor, which has to be
        // closed before another cell is typed.
        flex(form).FinishEditing(true);
        form.typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
        // The nut is exempt, so the return comes to 2 x 10 = 20.00 with no tax added.
        form.typeCell("Flex", 1, PurchaseReturnGrid::FCUnitPrice, "10");
    }
};

TEST_P(PurchaseReturnFormTest, ANewReturnAndTheReferenceTypes) {
    auto form = open();
    // A reference to the window's own grid, so each later read sees what the last step changed.
    const GridModel::Grid& g = grid(*form);
    EXPECT_EQ(form->text("cboReference"), "(none)");
    for (const char* box : {"txtFCSubTotal", "txtTaxRate", "txtTaxAmount", "txtFCTotalAmt"}) EXPECT_EQ(form->text(box), "0.00");
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_TRUE(g.isColumnHidden(PurchaseReturnGrid::Tick));
    EXPECT_FALSE(shownEnabled(*form, "imgRefNo"));
    EXPECT_TRUE(shownEnabled(*form, "imgVendorCode"));
    EXPECT_TRUE(form->enabled("Save"));
    EXPECT_TRUE(form->enabled("Process"));

    struct Step {
        const char* type;
        bool tickShown, sourceLookup;
    };
    // The last step goes back to "(none)" to show that the switch works both ways. The two lookups
    // exclude each other: with a source the vendor comes from the document, and without one it is
    // picked by hand.
    for (const Step& s : {Step{"Purchase Invoice", true, true}, Step{"Cash Purchase", true, true}, Step{"(none)", false, false}}) {
        form->choose("cboReference", s.type);
        EXPECT_EQ(!g.isColumnHidden(PurchaseReturnGrid::Tick), s.tickShown) << s.type;
        EXPECT_EQ(shownEnabled(*form, "imgRefNo"), s.sourceLookup) << s.type;
        EXPECT_EQ(shownEnabled(*form, "imgVendorCode"), !s.sourceLookup) << s.type;
    }

    // After a load another type starts anew.
    invoiced();
    // The types changed freely above because nothing was loaded. With lines in the grid the same
    // choice clears the vendor and the lines and lands on "(none)", not on the type just chosen.
    chooseSource(*form, "Purchase Invoice", "41");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Bolt");
    form->choose("cboReference", "Cash Purchase");
    EXPECT_EQ(form->text("cboReference"), "(none)");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "");
    EXPECT_EQ(form->text("txtVendorName"), "");
}

// A source's lines open with the grid at its left edge, the tick column in view.
TEST_P(PurchaseReturnFormTest, TheSourcesLinesOpenWithTheTickColumnInView) {
    invoiced();
    auto form = open();
    // Scroll positions and cell rectangles need a window that has been laid out, so it is shown
    // before the source is chosen and the pending events are run before anything is measured.
    form->form().show();
    chooseSource(*form, "Purchase Invoice", "41");
    QApplication::processEvents();
    auto& view = form->find<Toolkit::GridView>("Flex");
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    const QRect tick = view.visualRect(view.model()->index(1, PurchaseReturnGrid::Tick));
    EXPECT_TRUE(view.viewport()->rect().contains(tick));
    // The first line's box is drawn as the second's is.
    const QImage shown = view.viewport()->grab().toImage();
    // The invoice has a single line, so row 2 is an empty row. Two pixels are cut from each side
    // of both cells, so the comparison covers their insides and leaves their borders out.
    const QRect second = view.visualRect(view.model()->index(2, PurchaseReturnGrid::Tick));
    EXPECT_EQ(shown.copy(tick.adjusted(2, 2, -2, -2)), shown.copy(second.adjusted(2, 2, -2, -2)));
}

TEST_P(PurchaseReturnFormTest, AnInvoiceOffersWhatIsLeftOfItsLinesAndCountsTheReturnOnce) {
    boughtForCash();  // the bolts in stock
    invoiced();
    // Of the 5 boxes this leaves 3, which the window must offer both as the quantity and as its
    // limit.
    returnedEarlier(2);
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    chooseSource(*form, "Purchase Invoice", "41");
    EXPECT_EQ(label(*form, "lblRefIdentity"), "41");
    EXPECT_EQ(form->text("txtVendorCode"), "V001");
    EXPECT_EQ(form->text("txtVendorName"), "Harbour Supplies");
    EXPECT_EQ(form->text("txtTaxRate"), "10.00");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "3");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::MaxQuantity), "3");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Tick), "0");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::LocationName), "Location1");
    EXPECT_EQ(g.text(2, PurchaseReturnGrid::ItemCode), "");  // the order's two lines of the bolt offer it once
    // No line is ticked yet, so the 3 boxes offered add nothing to the total.
    EXPECT_EQ(form->text("txtFCTotalAmt"), "0.00");
    EXPECT_FALSE(shownEnabled(*form, "txtVendorCode"));

    // The answer is lined up before the step that asks, since the message appears while the cell
    // is being typed. The refused 4 is over the limit of 3, and the cell falls back to 3 without
    // the line being ticked.
    prompter().expectMessage(Information("Quantity should not exceed Invoice Quantity.."), Prompt::Answer::OK);
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "4");
    prompter().verifyAllAnswered();
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "3");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Tick), "0");

    // A quantity under the limit is taken: 2 x 50 = 100, and with 10 % tax 110 in both currencies,
    // as the exchange rate is 1.
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    tick(*form, 1);
    EXPECT_TRUE(g.isTicked(1, PurchaseReturnGrid::Tick));
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::FCAmount), "100");
    EXPECT_EQ(form->text("txtFCSubTotal"), "100.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "10.00");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "110.00");
    EXPECT_EQ(form->text("txtTotalAmt"), "110.00");

    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    // The 2 boxes of the earlier return and the 2 of this one.
    EXPECT_DOUBLE_EQ(returnedQty("Purchase_Invoice_Detail", "DCHOPIV41"), 4);
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    // The second save takes back the return's own 2 before counting them again, so the invoice
    // stays at 4. Adding them on each save would make it 6, more than the 5 that were bought.
    EXPECT_DOUBLE_EQ(returnedQty("Purchase_Invoice_Detail", "DCHOPIV41"), 4);
    EXPECT_DOUBLE_EQ(number("SELECT PR_TaxAmount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
                            {form->text("txtPurRetNo")}),
                     10);

    // The rest returned by another user meanwhile: the library's refusal, nothing saved.
    db().execute("UPDATE Purchase_Invoice_Detail SET Return_Qty = 5");
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "3");
    prompter().expectMessage(Information("Return Quantity is more than the Purchased Quantity for Item Bolt"),
                             Prompt::Answer::OK);
    form->trigger("Save");
    prompter().verifyAllAnswered();
    // Both figures are the ones from before the attempt: the count on the invoice and the 2 boxes
    // in the stored return. A save that failed halfway would have changed one of them.
    EXPECT_DOUBLE_EQ(returnedQty("Purchase_Invoice_Detail", "DCHOPIV41"), 5);
    EXPECT_DOUBLE_EQ(number("SELECT pur_rtn_qty FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ?",
                            {form->text("txtPurRetNo")}),
                     2);
    EXPECT_EQ(panels[2], "");
}

// A cash purchase holding the nut on two lines, the second free: the window stores the line it
// shows, so the nut ticked on the second row goes back against the free line.
TEST_P(PurchaseReturnFormTest, TheLineTickedIsTheSourceLineStored) {
    receivedAndBoughtForCash();
    // The second nut line costs the same and has the same unit and location as the first. The line
    // number and the free flag are what set them apart, so matching by item would hit the wrong
    // one unnoticed.
    db().execute("INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name,"
                 " Unit_Qty, Cash_Pur_Inv_Qty, Cash_Pur_Inv_Unit_Price, Location_Name, location_ID, TaxType, FOC_Flag)"
                 " VALUES ('DCHOCAP9', 3, 'DCNT1', 'Nut', 1, 'Each', 1, 4, 2, 'Back Store', '7', 'Exempted', 1)");
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    chooseSource(*form, "Cash Purchase", "9");
    ASSERT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Nut");
    ASSERT_EQ(g.text(2, PurchaseReturnGrid::ItemName), "Nut");
    form->typeCell("Flex", 2, PurchaseReturnGrid::Quantity, "1");
    tick(*form, 2);
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    const Db::Recordset stored = db().query("SELECT Ref_Doc_No, Ref_SL_No, FOC_Flag FROM Purchase_Return_Detail WHERE "
                                            "Purchase_Rtn_No = ?",
                                            {form->text("txtPurRetNo")});
    // One record, since the unticked first row is not stored. The test stops here if that fails,
    // as the fields below are read from that record.
    ASSERT_EQ(stored.recordCount(), 1u);
    EXPECT_EQ(stored["Ref_Doc_No"].toString(), "DCHOCAP9");
    EXPECT_EQ(stored["Ref_SL_No"].toInt(), 3);
    EXPECT_EQ(stored["FOC_Flag"].toInt(), 1);
    // The line number is enough to find the row, because purchase 9 is the only cash purchase in
    // this test.
    EXPECT_DOUBLE_EQ(number("SELECT Return_Qty FROM Cash_Purchase_Detail WHERE SL_No = 3"), 1);
}

// Three nuts bought for 30 less a share of 1.00 of the purchase's discount, one of them sent back
// before: the next one takes 0.34 of it, the running total's, and the window shows it as it is
// typed, before the save stores it and as a second save keeps it; the last one takes the rest.
TEST_P(PurchaseReturnFormTest, APartOfALineShowsTheShareItStores) {
    receivedAndBoughtForCash();
    // The purchase's discount of 1.00 falls on this line as a whole, and 1.00 over three nuts does
    // not divide into cents. That is what makes the share depend on how many went back before.
    db().execute("UPDATE Cash_Purchase_Detail SET Cash_Pur_Inv_Qty = 3, Return_Qty = 1, Cash_Pur_Inv_Unit_Price = 10,"
                 " Cash_Pur_Inv_FC_Item_Amount = 30, Cash_Pur_Inv_Item_Amount = 30, Cash_Pur_Inv_Overall_FC_Disc_Amount"
                 " = 1, Cash_Pur_Inv_Overall_Disc_Amount = 1 WHERE Item_Code = 'DCNT1'");
    // The share is the difference of two rounded running totals. With 1 nut back it is 0.67 - 0.33
    // = 0.34 and leaves 10 - 0.34 = 9.66; with 2 back it is 1.00 - 0.67 = 0.33 and leaves 9.67.
    // The three shares add up to exactly 1.00, which three times 0.33 would not.
    for (const auto& [returned, share, amount] :
         {std::tuple{1.0, "0.34", "9.66"}, std::tuple{2.0, "0.33", "9.67"}}) {
        SCOPED_TRACE(share);
        db().execute("UPDATE Cash_Purchase_Detail SET Return_Qty = ? WHERE Item_Code = 'DCNT1'", {returned});
        auto form = open();
        const GridModel::Grid& g = grid(*form);
        chooseSource(*form, "Cash Purchase", "9");
        ASSERT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Nut");
        form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "1");
        tick(*form, 1);
        // Shown as it is typed what the save stores, and again after it and after a second save.
        const std::vector<const char*> whens{"before the save", "after it", "after it is saved again"};
        // Each round checks the boxes first and then saves, apart from the last, which has nothing
        // left to save. The status therefore reads "Saved" after the first round and "Updated"
        // after the other two.
        for (size_t i = 0; i < whens.size(); ++i) {
            SCOPED_TRACE(whens[i]);
            EXPECT_EQ(g.text(1, PurchaseReturnGrid::FCOverallDiscount), share);
            EXPECT_EQ(g.text(1, PurchaseReturnGrid::FCAmount), amount);
            EXPECT_EQ(form->text("txtFCSubTotal"), amount);
            EXPECT_EQ(form->text("txtTotalAmt"), amount);
            if (i + 1 < whens.size()) form->trigger("Save");
            ASSERT_EQ(label(*form, "lblStatus"), i == 0 ? "Saved" : "Updated");
        }
        const std::string number = form->text("txtPurRetNo");
        // The local string above hides the fixture's number(), so the lambda calls it through
        // this. The stored figure is turned into text with two decimals to compare it with what
        // the window shows.
        const auto storedFigure = [&](const char* sql) { return Text::FormatDecimal(this->number(sql, {number}), 2); };
        EXPECT_EQ(storedFigure("SELECT Purchase_Rtn_Overall_FC_Disc_Amount FROM Purchase_Return_Detail WHERE "
                               "Purchase_Rtn_No = ?"),
                  share);
        EXPECT_EQ(storedFigure("SELECT Purchase_Rtn_FC_SubTotal FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?"),
                  amount);
        // The next part as if this one had been processed before it.
        db().execute("DELETE FROM Purchase_Return_Detail");
        db().execute("DELETE FROM Purchase_Return_Master");
    }
}

// Three nuts bought at 0.377 for 10.01 each less 1.00 a unit (10.19 at home, what the purchase put
// into stock): the return is kept at home, so it offers the line's home discount and charges back
// the 10.19, not the foreign discount off the home price (8.32).
TEST_P(PurchaseReturnFormTest, AForeignPurchaseGoesBackAtItsHomeFigures) {
    receivedAndBoughtForCash();
    db().execute("UPDATE Cash_Purchase_Master SET Foreign_Currency_Flag = 1, Exchange_Rate = 0.377");
    // The home price is 10.01 x 0.377 = 3.77377. With the home discount of 0.377 the line gives 3
    // x 3.39677 = 10.19, and with the foreign discount of 1 it would give 3 x 2.77377 = 8.32. The
    // foreign amount is 3 x 9.01 = 27.03.
    db().execute("UPDATE Cash_Purchase_Detail SET Cash_Pur_Inv_Qty = 3, Return_Qty = 0, Cash_Pur_Inv_Unit_Price ="
                 " 3.77377, Cash_Pur_Inv_Item_FC_Disc_Amount = 1, Cash_Pur_Inv_Item_Disc_Amount = 0.377,"
                 " Cash_Pur_Inv_FC_Item_Amount = 27.03, Cash_Pur_Inv_Item_Amount = 10.19 WHERE Item_Code = 'DCNT1'");
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    chooseSource(*form, "Cash Purchase", "9");
    ASSERT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Nut");
    // No quantity is typed: nothing was sent back yet, so the window offers all three nuts.
    tick(*form, 1);
    for (const char* when : {"before the save", "after it"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(g.text(1, PurchaseReturnGrid::FCAmount), "10.19");
        EXPECT_EQ(form->text("txtTotalAmt"), "10.19");
        // The return has no number until it is saved, so the first round saves it and the second
        // round reads the same boxes again.
        if (form->text("txtPurRetNo").empty()) form->trigger("Save");
        ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    }
    EXPECT_NEAR(number("SELECT Purchase_Rtn_Amount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
                       {form->text("txtPurRetNo")}),
                10.19, 1e-9);
}

TEST_P(PurchaseReturnFormTest, ReceiptLinesKeepTheirLocationAndCashPurchasesShowThePlainUnit) {
    receivedAndBoughtForCash();
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    chooseSource(*form, "Purchase Receive", "8");
    EXPECT_EQ(returnForm(*form).sourceKind(), "R");
    // The receipt's unit shows its period. The nut further down has the same period stored and
    // still reads "Each", so the difference comes from the kind of source and not from the data.
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Unit), "Box-Monthly");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::LocationName), "Back Store");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::LocationCode), "7");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "4");

    form->choose("cboReference", "Cash Purchase");  // starts anew on "(none)"
    chooseSource(*form, "Cash Purchase", "9");
    EXPECT_EQ(returnForm(*form).sourceKind(), "C");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Nut");  // the bolt's line was returned in full
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Unit), "Each");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "5");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::LocationName), "Back Store");
    // The cell shows the item's name and carries the description from the item's record as data
    // behind it. The source line itself stores no description here.
    EXPECT_EQ(g.cellData(1, PurchaseReturnGrid::ItemName), "Steel nut M8");
}

// A date typed before the source is chosen stays the return's date, and one typed after stays when
// another type starts the return anew.
TEST_P(PurchaseReturnFormTest, ATypedDateStaysThroughTheChoiceOfTheSource) {
    receivedAndBoughtForCash();
    auto form = open();
    const auto date = [&] { return form->find<QDateEdit>("dtpReturnDate").text().toStdString(); };
    // The sources have a date of their own, different from all the dates typed here, so a window
    // that took the date over from its source would fail. Each case uses new dates, which keeps
    // one case from passing on what the last one left.
    const struct {
        const char* type;
        const char* shown;
        const char* before;
        const char* after;
    } cases[] = {{"Purchase Receive", "8", "07/12/2026", "08/12/2026"}, {"Cash Purchase", "9", "10/12/2026", "11/12/2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        form->type("dtpReturnDate", c.before);
        // Leaving the box finishes the typing, as it does for a user who tabs on, before the
        // lookup opens.
        form->leave(Testing::FormDriver::Leave::Tab);
        chooseSource(*form, c.type, c.shown);
        ASSERT_FALSE(grid(*form).text(1, PurchaseReturnGrid::ItemName).empty());
        EXPECT_EQ(date(), c.before);
        form->type("dtpReturnDate", c.after);
        form->leave(Testing::FormDriver::Leave::Tab);
        form->choose("cboReference", "Purchase Invoice");  // starts anew
        EXPECT_EQ(date(), c.after);
    }
}

TEST_P(PurchaseReturnFormTest, AFreeReturnIsTypedLineByLine) {
    auto form = open();
    const GridModel::Grid& g = grid(*form);
    prompter().expectMessage(Plain("Invalid Vendor Details"), Prompt::Answer::OK);
    // The cell is opened for editing and nothing is typed, because the refusal comes at the
    // opening: without a vendor the message appears and the focus goes to the vendor's code.
    flex(*form).grid().setCurrentCell(1, PurchaseReturnGrid::ItemCode);
    flex(*form).EditCell();
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->focused(), "txtVendorCode");

    // An unknown vendor empties both boxes and opens the lookup.
    form->type("txtVendorName", "Someone");
    form->form().activateWindow();
    QApplication::processEvents();
    // The lookup is modal, so its answer has to be arranged before Enter opens it. The empty
    // answer picks nothing, and both vendor boxes must end up empty, including the name typed by
    // hand.
    MastersTesting::AnswerNextLookup("");
    form->type("txtVendorCode", "NONE");
    form->pressEnter("txtVendorCode");
    EXPECT_EQ(form->text("txtVendorCode"), "");
    EXPECT_EQ(form->text("txtVendorName"), "");

    chooseVendor(*form);
    // The code alone fills the row: name, description, unit, location and a quantity of 1. The
    // editor then opens on the unit, which shows that the cursor skips the columns already filled.
    form->typeCell("Flex", 1, PurchaseReturnGrid::ItemCode, "NT1");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ItemName), "Nut");
    EXPECT_EQ(g.cellData(1, PurchaseReturnGrid::ItemName), "Steel nut M8");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Unit), "Each");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::LocationName), "Location1");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "1");
    EXPECT_EQ(g.currentColumn(), PurchaseReturnGrid::Unit);
    EXPECT_TRUE(flex(*form).IsEditing());
    flex(*form).FinishEditing(true);

    // The location code follows the location's name: it is never typed.
    flex(*form).grid().setCurrentCell(1, PurchaseReturnGrid::LocationCode);
    flex(*form).EditCell();
    EXPECT_FALSE(flex(*form).IsEditing());

    // Row 5 below an empty row 4: the cursor goes to row 4.
    flex(*form).grid().setCurrentCell(5, PurchaseReturnGrid::ItemCode);
    flex(*form).EditCell();
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_FALSE(flex(*form).IsEditing());

    // More base units than in stock: the first warning only; the quantity stays.
    db().execute("UPDATE Item_Master SET ReOrder_Level = 10 WHERE Item_Code = 'DCNT1'");
    prompter().expectMessage(Information("You have Only 6 Quantities !"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "7");
    prompter().verifyAllAnswered();
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::Quantity), "7");
    form->typeCell("Flex", 1, PurchaseReturnGrid::FCUnitPrice, "10");
    // The warning does not block the line: 7 x 10 = 70.00, with no tax on the exempt nut.
    EXPECT_EQ(form->text("txtFCTotalAmt"), "70.00");

    // A typed project must be one of the company's started projects.
    db().execute("INSERT INTO Project_Master (Proj_No, Company_Prefix, Proj_Name, Proj_Status) VALUES"
                 " ('DCHOPRJ3', 'DC', 'Quay', 'Started')");
    // The project takes two columns. The short number is typed in the second, and the first
    // receives the full one, DCHOPRJ3. A number that isn't found opens the lookup, and leaving
    // that without a choice empties both columns.
    form->typeCell("Flex", 1, PurchaseReturnGrid::ProjectNo + 1, "3");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ProjectNo), "DCHOPRJ3");
    MastersTesting::AnswerNextLookup("");
    form->typeCell("Flex", 1, PurchaseReturnGrid::ProjectNo + 1, "4");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ProjectNo), "");
    EXPECT_EQ(g.text(1, PurchaseReturnGrid::ProjectNo + 1), "");

    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(rows("Purchase_Return_Detail"), 1);
}

TEST_P(PurchaseReturnFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        // Each case starts from a complete free return and spoils one thing in it, so the expected
        // message can't come from another check. The changes go straight into the box or the grid
        // and pass by the checks made while typing.
        std::function<void(Testing::FormDriver&)> spoil;
        Prompt::Message message;
        // A row of 0 means that the check has no cell to point at, as with the vendor.
        int row, col;
    };
    const Case cases[] = {
        {"no vendor", [](Testing::FormDriver& f) { f.find<QLineEdit>("txtVendorName").setText(""); },
         Plain("Invalid Vendor Details"), 0, 0},
        {"an empty first row",
         [](Testing::FormDriver& f) {
             grid(f).setText(1, PurchaseReturnGrid::ItemCode, "");
             grid(f).setText(1, PurchaseReturnGrid::ItemName, "");
         },
         Plain("Invalid Item Details"), 1, PurchaseReturnGrid::ItemCode},
        {"no unit", [](Testing::FormDriver& f) { grid(f).setText(1, PurchaseReturnGrid::Unit, ""); },
         Plain("Invalid Item Unit"), 1, PurchaseReturnGrid::Unit},
        {"quantity 0", [](Testing::FormDriver& f) { grid(f).setText(1, PurchaseReturnGrid::Quantity, "0"); },
         Plain("Invalid Item Quantity"), 1, PurchaseReturnGrid::Quantity},
        {"no price", [](Testing::FormDriver& f) { grid(f).setText(1, PurchaseReturnGrid::FCUnitPrice, ""); },
         Plain("Invalid Item Price"), 1, PurchaseReturnGrid::FCUnitPrice},
        {"no location", [](Testing::FormDriver& f) { grid(f).setText(1, PurchaseReturnGrid::LocationCode, ""); },
         Plain("Invalid Location"), 1, PurchaseReturnGrid::LocationCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so nothing that one case spoiled is left for the next.
        auto form = open();
        freeReturn(*form);
        c.spoil(*form);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        // The count runs over all the cases so far, so one return stored by mistake fails this
        // case and those after it.
        EXPECT_EQ(rows("Purchase_Return_Master"), 0);
        // A refused line also moves the cursor to the cell that needs correcting.
        if (c.row > 0) {
            EXPECT_EQ(std::pair(grid(*form).currentRow(), grid(*form).currentColumn()), std::pair(c.row, c.col));
        }
    }

    // With a source: a line must be ticked, and unticked lines are passed over.
    invoiced();
    auto form = open();
    chooseSource(*form, "Purchase Invoice", "41");
    prompter().expectMessage(Information("No Item selected.."), Prompt::Answer::OK);
    form->trigger("Save");
    prompter().verifyAllAnswered();
    // The number is emptied in the box itself while the loaded lines stay. The tick then gets the
    // save past the check for a selected item, which would otherwise answer first and hide the one
    // for the reference.
    form->find<QLineEdit>("txtRefNo").setText("");
    tick(*form, 1);
    prompter().expectMessage(Plain("Invalid Reference No"), Prompt::Answer::OK);
    form->trigger("Save");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Purchase_Return_Master"), 0);
}

TEST_P(PurchaseReturnFormTest, ProcessingAsksTheDebitMemoNumberBeforeItsTransaction) {
    const std::string cash = boughtForCash();
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
    ProgramTesting::WorkUnderBooksSetup();
    // With this flag the user types the debit memo's number, which is the question that processing
    // has to put.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'DRM'");
    auto form = open();
    // DCHO and the three letters of the document type take 7 characters, so DCHOCAP9 would be
    // looked up as 9.
    const std::string shown = cash.substr(7);
    chooseSource(*form, "Cash Purchase", shown);
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    tick(*form, 1);
    const std::string total = form->text("txtFCTotalAmt");
    EXPECT_EQ(total, "100.00");  // bought under no tax code: none to reverse

    // Cancel: refused, the return saved and unprocessed.
    const Prompt::Input question{"Please Enter Debit Memo No", "Ambrel", "0"};
    // An empty text with true stands for Cancel. The refusal comes after the return was saved,
    // which is why it is found stored, unprocessed and still under its TMP number.
    prompter().expectInput(question, {"", true});
    prompter().expectMessage(Information("Please Enter Valid Numeric Debit Memo No "), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(rows("Purchase_Return_Master WHERE Processed_Flag = 0"), 1);
    // The save has already counted the 2 boxes on the purchase. The same check after processing
    // must still find 2, since processing an already saved return may not count them a second
    // time.
    EXPECT_DOUBLE_EQ(returnedQty("Cash_Purchase_Detail", cash), 2);

    // The same window is processed again and now gets a number. The memo it raises is stored as
    // DCHODRM25.
    prompter().expectInput(question, {"25", false});
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(label(*form, "lblIdentity").find("TMP"), std::string::npos);
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_FALSE(flex(*form).grid().editMode() != GridModel::EditMode::None);
    // Read after processing, because the temporary number is replaced then and the stock movement
    // is looked up under the final one.
    const std::string returnNo = form->text("txtPurRetNo");
    EXPECT_DOUBLE_EQ(returnedQty("Cash_Purchase_Detail", cash), 2);
    EXPECT_EQ(rows("Voucher_Master WHERE Voucher_No = 'DCHODRM25'"), 1);
    // Stock is kept in pieces: 5 x 12 = 60 bought, less 2 x 12 = 24 sent back, leaves 36. The
    // movement below must show the same 24.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Location_Qty) FROM LocationStock WHERE Item_Code = 'DCIT1'"), 36);
    EXPECT_DOUBLE_EQ(number("SELECT Out_Qty FROM Stock_Movement WHERE Document_No = ?", {returnNo}), 24);
}

// With the debit memo off, processing first says what it leaves undone and where the money stays;
// No processes nothing, Yes takes the goods back against the accrual and charges the vendor nothing.
TEST_P(PurchaseReturnFormTest, WithTheDebitMemoOffProcessingFirstSaysWhatItLeavesToSettle) {
    const std::string cash = boughtForCash();
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 0");
    ProgramTesting::WorkUnderBooksSetup();
    auto form = open();
    chooseSource(*form, "Cash Purchase", cash.substr(7));
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    tick(*form, 1);
    // The text has to match in full, with the amount that the vendor is not charged: 2 x 50 =
    // 100.00, without tax as the purchase had no tax code.
    const Prompt::Message undone{
        "\"Generate and Print Debit Memo\" is off in the Purchase Preferences: processing takes the goods out of stock "
        "and debits \"Purchase Accruals\" with them, but does not charge the vendor the 100.00. The vendor's account "
        "and \"Accounts Payable\" keep the amount, and \"Purchase Accruals\" holds it instead. Settle it with a debit "
        "memo to the vendor against \"Purchase Accruals\", or tick the preference before processing.\n\nProcess it all "
        "the same?",
        "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question, {}};
    prompter().expectMessage(undone, Prompt::Answer::No);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    // Answering No stops the processing but not the save before it, so one unprocessed return
    // exists.
    EXPECT_EQ(rows("Purchase_Return_Master WHERE Processed_Flag = 0"), 1);
    EXPECT_NE(label(*form, "lblStatus"), "Processed");

    // The question is put again on the second attempt: the earlier No is not remembered.
    prompter().expectMessage(undone, Prompt::Answer::Yes);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(rows("Voucher_Master"), 0);
    // The return records that its memo was left out, so it can be told from one that was charged
    // to the vendor.
    EXPECT_EQ(rows("Purchase_Return_Master WHERE Memo_Skipped_Flag = 1"), 1);
    // The accrual holds what the vendor was not charged.
    DocumentsStoredWithoutPostings();
}

TEST_P(PurchaseReturnFormTest, AReturnReversesTheTaxItsPurchaseWasBoughtUnder) {
    // A nil purchase code first by code beside the purchase's 10 %.
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate, Tax_Type)"
                 " VALUES ('DC', 'HO', 'DCHOA0', 'Nil', 0, 'Purchase')");
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
    ProgramTesting::WorkUnderBooksSetup();
    const std::string cash = boughtForCash("P10");
    // The balance of the input tax account, debits less credits. COALESCE turns the null sum of an
    // account without postings into 0. After the purchase it is 10 % of 250, which is 25.
    constexpr const char* kInputTax = "SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger "
                                      "WHERE Account_No = 'DCHOLI21005'";
    ASSERT_DOUBLE_EQ(number(kInputTax), 25);

    auto form = open();
    chooseSource(*form, "Cash Purchase", cash.substr(7));
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    tick(*form, 1);
    EXPECT_EQ(form->text("txtTaxRate"), "10.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "10.00");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "110.00");
    form->trigger("Process");
    prompter().verifyAllAnswered();
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    // The input tax of the two boxes is given back, and the memo charges the vendor with it.
    EXPECT_DOUBLE_EQ(number(kInputTax), 15);
    EXPECT_DOUBLE_EQ(number("SELECT TaxCode = 'DCHOP10' FROM Purchase_Return_Master"), 1);
    // The vendor is charged with the goods and their tax, 100 + 10, and not with the goods alone.
    EXPECT_DOUBLE_EQ(number("SELECT Voucher_Amount FROM Voucher_Master"), 110);
}

TEST_P(PurchaseReturnFormTest, LinesAreRoundedOnceAndTheDebitMemoClearsTheAccrual) {
    boughtForCash();  // the bolts in stock
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
    ProgramTesting::WorkUnderBooksSetup();
    auto form = open();
    chooseVendor(*form);
    // Two boxes at 10 less a third of ten cents each.
    for (int row : {1, 2}) {
        form->typeCell("Flex", row, PurchaseReturnGrid::ItemCode, "IT1");
        flex(*form).FinishEditing(true);
        form->typeCell("Flex", row, PurchaseReturnGrid::FCUnitPrice, "10");
        // The quantity stays at the 1 that the item code filled in. Each line is 10 - 0.0333 =
        // 9.9667, rounded to 9.97, and the sub total adds the rounded lines to 19.94. Rounding
        // only the sum of 19.9333 would give 19.93 and leave a cent between lines and footer.
        form->typeCell("Flex", row, PurchaseReturnGrid::FCUnitDiscount, Text::CStr(0.1 / 3));
        EXPECT_EQ(grid(*form).value(row, PurchaseReturnGrid::FCAmount), 9.97);
    }
    EXPECT_EQ(form->text("txtFCSubTotal"), "19.94");
    form->trigger("Process");
    prompter().verifyAllAnswered();
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    // The goods debit this account and the memo credits it, so it must come back to 0. If the two
    // were rounded differently, the odd cents would stay here.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount - GL_Credit_Amount) FROM General_Ledger WHERE Account_No ="
                            " (SELECT Pur_Accrual_Account_No FROM Default_Purchase_Preferences)"),
                     0);
    EXPECT_DOUBLE_EQ(number("SELECT Voucher_Amount FROM Voucher_Master"),
                     number("SELECT Purchase_Rtn_Amount FROM Purchase_Return_Master"));
}

TEST_P(PurchaseReturnFormTest, AReceiptReturnRaisesNoDebitMemo) {
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1");
    ProgramTesting::WorkUnderBooksSetup();
    // A memo would now have to ask for its number. No answer is lined up for such a question, so
    // this makes an unwanted memo show up in the test.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'DRM'");
    boughtForCash();
    // The receipt is stored as rows, without what its processing credited the accrual with.
    DocumentsStoredWithoutPostings();
    db().execute("INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, Vendor_Code,"
                 " Vendor_name, GRN_Date, Processed_Flag, Exchange_Rate) VALUES ('DCHOGRN8', 8, 'DC', 'HO', 'DCV001',"
                 " 'Harbour Supplies', ?, 1, 1)",
                 {Text::DateTime::fromDate(2024, 3, 1)});
    // 4 boxes at 40 less 8 of the order's discount.
    db().execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name,"
                 " Unit_Qty, grn_qty, GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, PO_Overall_Disc,"
                 " PO_Overall_FC_Disc, Location_Name, location_ID, TaxType) VALUES ('DCHOGRN8', 1, 'DCIT1', 'Bolt', 2,"
                 " 'Box', 12, 4, 40, 160, 160, 8, 8, 'Location1', '1', 'Taxable')");
    auto form = open();
    chooseSource(*form, "Purchase Receive", "8");
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "1");
    tick(*form, 1);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    // No memo is raised although the preference is on: the kind of source decides, not the setting
    // alone.
    EXPECT_EQ(rows("Voucher_Master"), 0);
    // The box sent back takes its quarter of the discount.
    EXPECT_DOUBLE_EQ(number("SELECT Purchase_Rtn_SubTotal FROM Purchase_Return_Master"), 38);
}

// A saved return shown again offers each line what its source line has left beside what it holds:
// 2 of the invoice's 5 boxes saved, the return raised to 4 in another window.
TEST_P(PurchaseReturnFormTest, ASavedReturnShownAgainTakesWhatItsSourceHasLeft) {
    auto form = savedReturnOfTwoInvoiced();
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "110.00");
    const std::string returnNo = form->text("txtPurRetNo");

    // A second window loads the stored return while the first stays open, so it knows nothing but
    // what the tables hold.
    auto shown = open();
    returnForm(*shown).DisplayPurchaseReturn(returnNo);
    // The invoice counts 2 of 5 as returned, but those 2 are this return's own. What it may take
    // is therefore 5 - 2 + 2 = 5, and 4 passes: 4 x 50 = 200, with tax 220.
    shown->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "4");
    EXPECT_EQ(grid(*shown).text(1, PurchaseReturnGrid::Quantity), "4");
    EXPECT_EQ(shown->text("txtFCTotalAmt"), "220.00");
    shown->trigger("Save");
    EXPECT_EQ(label(*shown, "lblStatus"), "Updated");
    // The 4 boxes replace the 2 counted before. Adding them would make 6.
    EXPECT_DOUBLE_EQ(returnedQty("Purchase_Invoice_Detail", "DCHOPIV41"), 4);
    // More than the invoice left is refused where it is typed.
    prompter().expectMessage(Information("Quantity should not exceed Invoice Quantity.."), Prompt::Answer::OK);
    // The limit is still 5 after the update, since this return's own 4 go back into it, so 6 is
    // the first whole number to be refused.
    shown->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "6");
    prompter().verifyAllAnswered();
}

TEST_P(PurchaseReturnFormTest, AStoredReturnIsShownWithItsTax) {
    auto form = savedReturnOfTwoInvoiced();
    const std::string returnNo = form->text("txtPurRetNo");

    auto shown = open();
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 50");  // the stored rate holds, not today's
    ProgramTesting::WorkUnderBooksSetup();
    // The lookup opens on the processed returns of the branch; Refresh lists the saved ones too.
    shown->form().activateWindow();
    QApplication::processEvents();
    // The click below does not return until the modal lookup closes. The timer is set beforehand,
    // so it fires inside the dialog's own event loop and can work its buttons. The number is
    // captured as a copy without its 7 characters of prefix.
    QTimer::singleShot(0, [identity = returnNo.substr(7)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda leaves the lambda alone; the test itself goes on after the
        // click.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Purchase Return Number Lookup");
        dialog->findChild<QPushButton*>("CmdRefresh")->click();
        MastersTesting::AnswerNextLookup(identity);
    });
    click(*shown, "imgPurRetNo");
    EXPECT_EQ(shown->text("cboReference"), "Purchase Invoice");
    EXPECT_EQ(returnForm(*shown).sourceKind(), "P");
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    // The tax is the one the return was saved with, 10 % of 100. With today's rate of 50 the boxes
    // would show 50.00 and 150.00.
    EXPECT_EQ(shown->text("txtTaxRate"), "10.00");
    EXPECT_EQ(shown->text("txtTaxAmount"), "10.00");
    EXPECT_EQ(shown->text("txtFCTotalAmt"), "110.00");
    EXPECT_EQ(grid(*shown).text(1, PurchaseReturnGrid::TaxType), "Taxable");
    // The type is fixed once a return is stored, because its lines refer to that source.
    EXPECT_FALSE(shown->find<QComboBox>("cboReference").isEnabled());
    shown->trigger("Save");
    EXPECT_EQ(label(*shown, "lblStatus"), "Updated");
    // Saving the reopened return without a change must alter nothing: the tax stays at 10 and the
    // invoice still counts 2 boxes, not 4.
    EXPECT_DOUBLE_EQ(number("SELECT PR_TaxAmount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {returnNo}),
                     10);
    EXPECT_DOUBLE_EQ(returnedQty("Purchase_Invoice_Detail", "DCHOPIV41"), 2);

    // "DPI" shows as a purchase invoice of kind "D".
    db().execute("UPDATE Purchase_Return_Master SET Purchase_ref_Doc = 'DPI'");
    auto direct = open();
    // The number is loaded directly, without the lookup, in a new window that carries nothing over
    // from the one before.
    returnForm(*direct).DisplayPurchaseReturn(returnNo);
    EXPECT_EQ(direct->text("cboReference"), "Purchase Invoice");
    EXPECT_EQ(returnForm(*direct).sourceKind(), "D");

    // Processed by hand: locked; its postings were never made.
    DocumentsStoredWithoutPostings();
    db().execute("UPDATE Purchase_Return_Master SET Processed_Flag = 1");
    auto processed = open();
    returnForm(*processed).DisplayPurchaseReturn(returnNo);
    EXPECT_EQ(label(*processed, "lblStatus"), "Processed");
    // The flag in the table is enough to lock the window, and the figures are still shown as they
    // were stored.
    EXPECT_FALSE(processed->enabled("Save"));
    EXPECT_EQ(processed->text("txtFCSubTotal"), "100.00");
    EXPECT_EQ(processed->text("txtFCTotalAmt"), "110.00");

    // Unknown: the error form, nothing shown.
    auto unknown = open();
    prompter().expectMessage(Information("Invalid Purchase Return Number"), Prompt::Answer::OK);
    returnForm(*unknown).DisplayPurchaseReturn("DCHOPRT999");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*unknown, "lblIdentity"), "");
}

TEST_P(PurchaseReturnFormTest, ATypedReturnNumberIsCheckedAndARefusalLeavesTheReturnSaved) {
    // With this flag Process asks the user for the return's number and no longer gives one itself.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '409'");
    // Occupies number 77, so the third answer below is a valid number that is already taken.
    db().execute("INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Purchase_Rtn_Identity, Company_Prefix,"
                 " Branch_Prefix, Document_Prefix) VALUES ('DCHOPRT77', 77, 'DC', 'HO', 'PRT')");
    auto form = open();
    freeReturn(*form);
    const Prompt::Input question{"Please Enter Purchase Return No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric Purchase Return No ";
    // The three answers are a cancelled question, a text that isn't a number and a number in use.
    // The same window goes through all of them, so each refusal must leave it ready to be
    // processed again.
    for (const auto& [answer, message] : {std::pair{Prompt::InputAnswer{"", true}, invalid},
                                          {Prompt::InputAnswer{"abc", false}, invalid},
                                          {Prompt::InputAnswer{"77", false}, std::string("Purchase Return No Already Exists ")}}) {
        SCOPED_TRACE(answer.text);
        prompter().expectInput(question, answer);
        prompter().expectMessage(Information(message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        // The first attempt has saved the return under its temporary number, and no refusal may
        // give it a final one.
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        EXPECT_EQ(rows("Purchase_Return_Master WHERE Processed_Flag = 1"), 0);
    }
}

// Without a source a return is taxed at its code's rate in the books: 100.00 shown at 10 % when the
// books moved the code to 15 % stores 15.00 and 115.00, and the window shows them once saved.
TEST_P(PurchaseReturnFormTest, ASavedReturnShowsTheTaxItStoredAtItsCodesRateInTheBooks) {
    // The nut is made taxable before the window opens, so that this free return carries tax at
    // all.
    db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCNT1'");
    auto form = open();
    chooseVendor(*form);
    form->typeCell("Flex", 1, PurchaseReturnGrid::ItemCode, "NT1");
    flex(*form).FinishEditing(true);
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    form->typeCell("Flex", 1, PurchaseReturnGrid::FCUnitPrice, "50");
    EXPECT_EQ(form->text("txtTaxRate"), "10.00");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "110.00");
    // The rate changes while the window is open and still shows 10.00. The save works with the 15
    // % it finds in the table: 100 x 0.15 = 15, and 115 in all. The boxes have to follow, or the
    // window would show another total than the one stored.
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 15 WHERE Tax_Code = 'DCHOP10'");
    form->trigger("Save");
    EXPECT_EQ(number("SELECT PR_TaxAmount FROM Purchase_Return_Master"), 15);
    EXPECT_EQ(number("SELECT Purchase_Rtn_Amount FROM Purchase_Return_Master"), 115);
    EXPECT_EQ(form->text("txtTaxRate"), "15.00");
    EXPECT_EQ(form->text("txtTaxAmount"), "15.00");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "115.00");
}

TEST_P(PurchaseReturnFormTest, WithoutAmountDigitsTheBoxesShowWholeNumbersAndTheGridAPoint) {
    // Set before the window opens, so that it is built with no decimals for amounts.
    Toolkit::Program().Globals.AmountDigits = 0;
    db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCNT1'");
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 5 WHERE Tax_Code = 'DCHOP10'");
    ProgramTesting::WorkUnderBooksSetup();
    auto form = open();
    chooseVendor(*form);
    form->typeCell("Flex", 1, PurchaseReturnGrid::ItemCode, "NT1");
    flex(*form).FinishEditing(true);
    // The tax rate is not an amount and keeps its two decimals, while the boxes below show whole
    // numbers: 2 x 50 = 100, with 5 % tax 105.
    EXPECT_EQ(form->text("txtTaxRate"), "5.00");
    form->typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
    form->typeCell("Flex", 1, PurchaseReturnGrid::FCUnitPrice, "50");
    EXPECT_EQ(form->text("txtFCSubTotal"), "100");
    EXPECT_EQ(form->text("txtTaxAmount"), "5");
    EXPECT_EQ(form->text("txtFCTotalAmt"), "105");
    EXPECT_EQ(grid(*form).displayText(1, PurchaseReturnGrid::FCAmount), "100.");
}

TEST_P(PurchaseReturnFormTest, PrintingRefusesWhatIsNotStoredAndPrintsTheReturn) {
    auto form = open();
    Reporting::ReportJob printed;
    // Catches the finished report where it would be run, so the test can read its contents and
    // nothing is printed. Returning true tells the form that the run went well.
    returnForm(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // Nothing has been saved yet, so there is no return to print and the job stays empty.
    prompter().expectMessage(Information("Invalid Purchase Return No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    // An earlier return's lines hold the first stored line numbers: this return's still print from 1.
    db().execute("INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, SL_No) VALUES ('DCHOPRT1', 1), ('DCHOPRT1', 2)");
    db().execute("UPDATE Vendor_Master SET Vendor_Address = '3 Dock Lane', Vendor_Postal = 'P24'");
    freeReturn(*form);
    form->trigger("Save");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Purchase Return");
    EXPECT_EQ(printed.formulas.size(), 10u);  // no set-up row: the header, slots 4 to 8, the vendor's address
    const std::string text = ProgramTesting::RenderedText(printed);
    // The line feeds are part of the search: they show that the address and postal code stand on a
    // line of their own and that the item's line begins with the number 1. The 20.00 is 2 nuts at
    // 10.
    for (const std::string& shownText : {"Purchase Return No. " + label(*form, "lblIdentity"), std::string("O'Neil Traders"),
                                         std::string("Harbour Supplies"), std::string("\n3 Dock Lane, P24\n"),
                                         std::string("\n1 | NT1 | Nut"),
                                         std::string("20.00")})
        EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;

    // A number put into the box by hand is looked up before printing, and one that isn't stored
    // gets a different message from an empty one.
    form->find<QLineEdit>("txtPurRetNo").setText("DCHOPRT999");
    prompter().expectMessage(Information("Purchase Return No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
    prompter().verifyAllAnswered();
}

// Saved in one window, processed in another, saved again in the first: refused, with the processed
// document offered and shown.
TEST_P(PurchaseReturnFormTest, AReturnProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    const std::string cash = boughtForCash();
    // The lambda fills a return and leaves it unsaved; the saving and processing in two windows is
    // the helper's part. The names tell it which form to open, which box holds the number and
    // which method shows a stored return.
    checkProcessedElsewhereIsOffered({"frmPurchaseReturn", "txtPurRetNo", "DisplayPurchaseReturn"},
                                     [&](Testing::FormDriver& form) {
                                         chooseSource(form, "Cash Purchase", cash.substr(7));
                                         form.typeCell("Flex", 1, PurchaseReturnGrid::Quantity, "2");
                                         tick(form, 1);
                                     });
}

// The tests are written with TEST_P, so GoogleTest runs them through an instantiation that
// supplies the parameter, here the database engine.
AMB_DATABASE_TEST_SUITE(PurchaseReturnFormTest);

}  // namespace
