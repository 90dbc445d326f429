// The purchase invoice form on both engines, driven through its widgets: received goods of a
// vendor or an uninvoiced order billed, priced, totalled, saved and processed into the ledger; the
// checks before storing; stored invoices shown again; printing and closing. The order and the
// received goods are made through the order and receipt libraries.

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Purchase/frmPurchaseInvoice.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace {

namespace PurchaseInvoiceGrid = AMBPurchase::PurchaseInvoiceGrid;
using ProgramTesting::Plain;
using PurchaseFormsTesting::Information;

// One fixed moment dates the orders, receipts and returns made here, so the expected texts can be
// literal: its day part, 4 May 2026, reads 04/05/2026 on the form and in print.
const Text::DateTime kOrdered = Text::DateTime::fromDateTime(2026, 5, 4, 9, 0, 0);

// One line of an order made through the order library.
struct OrderLine {
    // With these defaults a line comes to 4 × (12.5 − 0.5) = 48.00 before tax and 52.80 with 10 %.
    // Many expected totals below rest on that, so a changed default moves them too.
    double quantity = 4;
    double price = 12.5;
    double discount = 0.5;  // per unit
    // Written into the order's grid as the text "True" or "False". The discount tests turn it off
    // and use rate 0, so their totals stay at the bare line amounts.
    bool taxable = true;
};

// Each case starts with one order of four boxes, already received and not yet invoiced. Static
// helpers drive the form's widgets, while the other helpers make documents through the libraries
// or read the database behind it. A test that needs a second document makes it itself, usually
// before it picks the vendor, because the grid is filled at that moment.
class PurchaseInvoiceFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    // Runs before each case's own steps. The base set-up comes first, as the vendor, item and
    // accounts the orders name are not made here.
    void SetUpCase() override {
        PurchaseFormTest::SetUpCase();
        // Orders and receipts are in USD. The NOT EXISTS keeps the insert from adding the currency
        // twice when the base data already has it.
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name) SELECT 'USD', 'Dollar' WHERE NOT EXISTS"
                     " (SELECT 1 FROM Currency_Master WHERE Currency_Code = 'USD')");
        // Prices get three digits while amounts keep two, so a price shown as "12.500" can be told
        // from an amount shown as "48.00".
        Toolkit::Program().Globals.PricingDigits = 3;
        // Gives the item a description different from the "Bolt" written on the documents' lines,
        // so tests can tell the cell's text from the data kept behind it.
        db().execute("UPDATE Item_Master SET Description = 'Zinc-plated bolt' WHERE Item_Code = 'DCIT1'");
        // {{}} is one line with all the defaults. This order must come before the receipt: besides
        // giving its number, taxing it at 10 stores the code DCHOP10, which processedReceipt names
        // without making it.
        receivedOrder_ = processedOrder({{}}, 10);
        receipt_ = processedReceipt(receivedOrder_, 4);
    }

    // A processed order of the bolt through the order library: its number.
    // A purchase code of that rate with one authority, stored once.
    std::string codeOfRate(double rate) {
        // The rate is part of the code, so 10 gives DCHOP10 and 15 gives DCHOP15. Equal rates
        // share one code, and the count below keeps a second order at the same rate from inserting
        // it again.
        const std::string code = "DCHOP" + Text::CStr(rate);
        if (number("SELECT COUNT(*) FROM TaxCodeMaster WHERE Tax_Code = ?", {code}) == 0) {
            db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                         " Tax_Type) VALUES ('DC', 'HO', ?, 'Of the order', ?, 'Purchase')",
                         {code, rate});
            // The single authority carries the whole rate, so the detail agrees with the rate in
            // the code's master row.
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate)"
                         " VALUES (?, 'DCHOVAT', 'VAT', ?)",
                         {code, rate});
        }
        return code;
    }

    // Makes an order of the bolt, commits it, then processes it in a second transaction and
    // returns its full number, such as DCHOLPO followed by digits. The discount is an amount on
    // the whole order, apart from the per-unit one in each line. An empty list of lines would give
    // a sub total of 0.
    std::string processedOrder(const std::vector<OrderLine>& lines, double taxRate, double discount = 0) {
        // Lines sit in rows 1 to n with row 0 left free, so two rows more than the lines leaves
        // one empty row at the end.
        GridModel::Grid g(static_cast<int>(lines.size()) + 2, AMBPurchase::LPOGrid::Columns);
        double subTotal = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            namespace L = AMBPurchase::LPOGrid;
            const int r = static_cast<int>(i) + 1;
            const OrderLine& l = lines[i];
            // The unit discount comes off the price before multiplying: 4 × (12.5 − 0.5) = 48, not
            // 4 × 12.5 − 0.5.
            const double amount = l.quantity * (l.price - l.discount);
            subTotal += amount;
            g.setText(r, L::ItemCode, "IT1");
            g.setText(r, L::ItemName, "Bolt");
            g.setText(r, L::Unit, "Box");
            g.setText(r, L::UnitCode, "2");
            g.setText(r, L::UnitQty, "12");
            g.setText(r, L::Quantity, Text::CStr(l.quantity));
            g.setText(r, L::UnitPrice, Text::CStr(l.price));
            g.setText(r, L::DiscountAmount, Text::CStr(l.discount));
            // Shown and home amounts are equal because these documents are worked at a rate of one
            // to one.
            for (int col : {L::Amount, L::HomeAmount}) g.setText(r, col, Text::CStr(amount));
            g.setText(r, L::AccountNo, "DCHOAS11002");
            g.setText(r, L::FreeOfCharge, "0");
            g.setText(r, L::Taxable, l.taxable ? "True" : "False");
        }
        AMBPurchase::LPO order;
        order.ConnectionString = connectionString();
        order.CompanyPrefix = "DC";
        order.BranchPrefix = "HO";
        order.DocumentPrefix = "LPO";
        order.VendorCode = "DCV001";
        order.VendorName = "Harbour Supplies";
        order.CurrencyCode = "USD";
        order.CurrencySymbol = "$";
        order.LPODate = kOrdered.datePart();
        order.LPODueDate = kOrdered.datePart();
        order.LastUpdate = kOrdered;
        // The order is taxed at its code's rate in the books.
        order.TaxCode = taxRate == 0 ? "" : codeOfRate(taxRate);
        // The percentage is derived from the amount so that the two agree: 10 off a sub total of
        // 100 is 10 %. The test for a positive sub total keeps an order of nothing from dividing
        // by zero.
        order.LPODiscountPercent = subTotal > 0 ? discount * 100 / subTotal : 0;
        order.LPOFCDiscountAmount = order.LPODiscountAmount = discount;
        order.LPOFCSubtotal = order.LPOSubTotal = subTotal;
        // The total is the sub total less the order discount, without tax; the tax code alone
        // tells how the order is taxed.
        order.LPOFCTotalAmount = order.LPOTotalAmount = subTotal - discount;
        order.GridName = &g;
        {
            // The inner block ends this transaction before the next one begins, so the order is
            // stored and committed before it is processed.
            Db::Transaction transaction(db());
            order.AdoConnectionObject = &db();
            EXPECT_TRUE(order.Create_LPO()) << order.ErrDesc();
            transaction.commit();
        }
        Db::Transaction transaction(db());
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. After a failure the test goes on and the library's own description is in the log.
        EXPECT_TRUE(order.Process_LPO()) << order.ErrDesc();
        transaction.commit();
        return order.LPONo;
    }

    // The order's first line received through the receipt library: the note's number.
    std::string processedReceipt(const std::string& orderNo, double quantity) {
        namespace R = AMBPurchase::GRNGrid;
        // One line in row 1, with row 0 free and an empty row after it.
        GridModel::Grid g(3, R::Columns);
        // The line counts as received only when ticked, and -1 is the text for a tick; the
        // return's grid further down uses the same value.
        g.setText(1, R::Tick, "-1");
        g.setText(1, R::ItemCode, "IT1");
        g.setText(1, R::ItemName, "Bolt");
        g.setText(1, R::Unit, "Box");
        g.setText(1, R::UnitCode, "2");
        g.setText(1, R::UnitQty, "12");
        // Ordered and received are the same number, so the line is received in full when the
        // caller passes the order's own quantity, as the callers here do.
        g.setText(1, R::OrderedQty, Text::CStr(quantity));
        g.setText(1, R::ReceivedQty, Text::CStr(quantity));
        g.setText(1, R::LocationCode, "1");
        g.setText(1, R::LocationName, "Location1");
        // Points back to the first line of the order named in GRNRefDocumentNo.
        g.setText(1, R::OrderLine, "1");
        g.setText(1, R::AccountNo, "DCHOAS11002");
        g.setText(1, R::FreeOfCharge, "0");
        g.setText(1, R::TaxType, "Taxable");
        // The receipt is taxed at 10 % whatever the order's rate was. Two boxes at 1.05 therefore
        // carry 0.21 of tax.
        g.setText(1, R::TaxRate, "10");
        AMBPurchase::GRN note;
        note.ConnectionString = connectionString();
        note.CompanyPrefix = "DC";
        note.BranchPrefix = "HO";
        note.DocumentPrefix = "GRN";
        note.VendorCode = "DCV001";
        note.VendorName = "Harbour Supplies";
        note.CurrencyCode = "USD";
        note.CurrencySymbol = "$";
        note.GRNDate = kOrdered.datePart();
        note.OrderDate = kOrdered.datePart();
        note.GRNRefDocumentNo = orderNo;
        note.GRNRefDocumentPrefix = "LPO";
        note.VendorRefDocumentNo = "DN-5";
        // A rate of 1 is why the tests can expect home figures equal to the shown ones beside
        // them.
        note.ExchangeRate = 1;
        note.LastUpdate = kOrdered;
        note.GridName = &g;
        {
            Db::Transaction transaction(db());
            note.AdoConnectionObject = &db();
            EXPECT_TRUE(note.Create_GRN()) << note.ErrDesc();
            transaction.commit();
        }
        // Processing gets its own transaction after the note is committed, as with the order
        // above. The tax details and the log and stock prefixes are set only now, as the step that
        // needs them follows.
        Db::Transaction transaction(db());
        note.TaxType = "GRN";
        note.TaxCode = "DCHOP10";
        note.TaxPercent = 10;
        note.PurchaseLogPrefix = Toolkit::GetDocumentPrefix("2002", "HO");
        note.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", "HO");
        EXPECT_TRUE(note.ProcessGRN()) << note.ErrDesc();
        transaction.commit();
        return note.GRNNo;
    }

    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmPurchaseInvoice"); }
    static Purchase::frmPurchaseInvoice& invoice(Testing::FormDriver& form) {
        return dynamic_cast<Purchase::frmPurchaseInvoice&>(form.form());
    }
    // The two sources are one radio group: index 0 bills goods received, index 1 bills an order.
    static QRadioButton& option(Testing::FormDriver& form, int index) {
        return form.find<QRadioButton>("OpnType(" + std::to_string(index) + ")");
    }
    // Toggles the cell rather than setting it: on a line that is already ticked, as an order's
    // lines are when loaded, this unticks it. Pending events are run afterwards so that the totals
    // are worked out before the caller reads them.
    static void tick(Testing::FormDriver& form, int row) {
        Toolkit::GridView& view = flex(form);
        view.setFocus();
        view.grid().setCurrentCell(row, PurchaseInvoiceGrid::Tick);
        view.EditCell();
        QApplication::processEvents();
    }
    // Picks the row in the lookup the image opens and keeps that column of every row it listed.
    static std::vector<std::string> listAndPick(Testing::FormDriver& form, const char* image, const std::string& row,
                                                int column) {
        // Captured by reference in the timer below. That holds because the click returns only once
        // the modal lookup has closed, by which time the timer has run.
        std::vector<std::string> listed;
        form.form().activateWindow();
        QApplication::processEvents();
        // Queued before the click, since the lookup is modal and nothing after the click runs
        // while it is open. The zero timer fires inside the lookup's own event loop and reads its
        // rows before they are gone.
        QTimer::singleShot(0, [&listed, column] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            const GridModel::Grid& g = lookup->grid()->grid();
            // Starts at 1 to leave out the heading row.
            for (int r = 1; r < g.rows(); ++r) listed.push_back(g.text(r, column));
        });
        // Must be set before the click for the same reason. An empty row text cancels the lookup,
        // which leaves a way to read the list without choosing anything.
        MastersTesting::AnswerNextLookup(row);
        click(form, image);
        return listed;
    }
    // The lookup shows the code without the company prefix, so V001 here is DCV001 in the
    // database. The returned codes let a test see that a vendor is listed once.
    static std::vector<std::string> pickVendor(Testing::FormDriver& form, const std::string& code = "V001") {
        return listAndPick(form, "ImgVendorLookup", code, 0);
    }
    // Switches the source first, because the order lookup is disabled while received goods are
    // billed. The seven characters cut off are the DCHOLPO in front of the number, which the form
    // leaves out.
    static void pickOrder(Testing::FormDriver& form, const std::string& orderNo) {
        option(form, 1).click();
        lookUp(form, "imgPOLookup", orderNo.substr(7));
    }
    // The received line ticked at 12.5 and a reference typed.
    static void fillFromReceipt(Testing::FormDriver& form) {
        // The vendor comes first, as picking it fills the grid; row 1 is then the receipt made in
        // the set-up. The invoice is left unsaved at 52.80, with all that saving asks for.
        pickVendor(form);
        tick(form, 1);
        form.typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "12.5");
        form.type("txtRefNo", "INV-88");
    }
    // The column is joined into the statement because a name cannot be bound as a parameter. A
    // NULL comes back as "(null)", so it cannot be mistaken for an empty text.
    std::string stored(const std::string& column, const std::string& number) {
        const Db::Value value =
            db().scalar("SELECT " + column + " FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {number});
        return value.isNull() ? std::string("(null)") : value.toString();
    }

    // Received in full during set-up, so the order lookup must not offer it.
    std::string receivedOrder_;
    // The note of four boxes. Being the first, it is expected in row 1 when the vendor's receipts
    // are listed.
    std::string receipt_;
};

// Each total of the footer and its home figure beside it is shown under its caption.
TEST_P(PurchaseInvoiceFormTest, EveryFooterFigureShowsItsCaption) {
    auto form = open();
    // A label counts as visible only once its window is shown; without this the map would stay
    // empty.
    form->form().show();
    std::map<std::string, std::string> captions;
    // A caption is tied to its figure by being the label's buddy, so the map runs from the
    // figure's name to the caption's text. Hidden labels are left out, as the user does not see
    // them.
    for (const QLabel* label : form->form().findChildren<QLabel*>())
        if (label->buddy() && label->isVisible()) captions[label->buddy()->objectName().toStdString()] = label->text().toStdString();
    const std::map<std::string, std::string> expected = {
        {"lblFCSubTotal", "SubTotal"}, {"txtFCDiscPercent", "Disc. %"}, {"txtFCDiscAmt", "Disc. Amt"},
        {"lblFCNetTotal", "Net Total"}, {"lblSubTotal", "SubTotal"},    {"txtDiscPercent", "Disc. %"},
        {"txtDiscAmt", "Disc. Amt"},    {"lblNetTotal", "Net Total"}};
    // Looking up a missing name gives an empty text, so a figure without a visible caption fails
    // here under its own name.
    for (const auto& [box, caption] : expected) EXPECT_EQ(captions[box], caption) << box;
}

// The home figures read with the amount digits, as the shown ones beside them, before a line is
// ticked and after.
TEST_P(PurchaseInvoiceFormTest, TheHomeFiguresReadAsTheShownOnesBesideThem) {
    auto form = Testing::FormDriver::ForRight(407);
    processedReceipt(processedOrder({{.quantity = 2}}, 10), 2);
    pickVendor(form);
    // Totals are labels and discounts are text boxes, so the name is tried as a label first and
    // read as a box otherwise.
    const auto figure = [&](const char* name) {
        if (const auto* total = form.form().findChild<QLabel*>(name)) return total->text().toStdString();
        return form.text(name);
    };
    // Before a line is ticked the figures must read as zero with two digits, not as blanks or a
    // bare 0.
    for (const char* box : {"lblSubTotal", "txtDiscAmt", "lblNetTotal", "lblFCSubTotal", "txtFCDiscAmt", "lblFCNetTotal"})
        EXPECT_EQ(figure(box), "0.00") << box;
    tick(form, 1);
    // Home and shown figures are compared with each other, as at a rate of 1 they must be the same
    // text.
    for (const auto& [home, shown] : {std::pair{"lblSubTotal", "lblFCSubTotal"}, std::pair{"txtDiscAmt", "txtFCDiscAmt"},
                                      std::pair{"lblNetTotal", "lblFCNetTotal"}})
        EXPECT_EQ(figure(home), figure(shown)) << home;
}

TEST_P(PurchaseInvoiceFormTest, AReceivedLineIsPricedSavedAndProcessedOnce) {
    auto form = Testing::FormDriver::ForRight(407);
    EXPECT_EQ(form.form().windowTitle(), "Purchase Invoice");
    EXPECT_EQ(form.find<QGroupBox>("Frame2").title(), "");  // no designer's name on screen
    EXPECT_TRUE(option(form, 0).isChecked());
    // A second receipt of the vendor: the vendor is still listed once.
    processedReceipt(processedOrder({{.quantity = 2}}, 10), 2);
    EXPECT_EQ(pickVendor(form), std::vector<std::string>{"V001"});
    EXPECT_EQ(form.text("txtVendorName"), "Harbour Supplies");
    GridModel::Grid& g = grid(form);
    // At least three rows: the heading and one line from each of the two receipts. The checks on
    // row 1 need it, so the test stops here otherwise.
    ASSERT_GE(g.rows(), 3);
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::GRNNo), receipt_);
    // Received lines arrive unticked and the user chooses among them, unlike an order's lines,
    // which arrive ticked.
    EXPECT_FALSE(g.isTicked(1, PurchaseInvoiceGrid::Tick));
    // The item's description from its master is kept as the cell's data, apart from the name shown
    // as its text.
    EXPECT_EQ(g.cellData(1, PurchaseInvoiceGrid::ItemName), "Zinc-plated bolt");

    tick(form, 1);
    form.typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "12.5");
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::UnitPrice), "12.500");
    for (int col : {PurchaseInvoiceGrid::FCAmount, PurchaseInvoiceGrid::FCNetAmount, PurchaseInvoiceGrid::Amount,
                    PurchaseInvoiceGrid::NetAmount})
        EXPECT_EQ(g.text(1, col), "48.00") << col;
    // The sub total already includes the tax, 48.00 + 4.80, while the line's net amount above does
    // not.
    EXPECT_EQ(label(form, "lblFCSubTotal"), "52.80");
    EXPECT_EQ(label(form, "lblSubTotal"), "52.80");
    EXPECT_EQ(label(form, "lblFCNetTotal"), "52.80");

    form.type("txtRefNo", "INV-88");
    form.trigger("Save");
    // Saving gives a temporary number whose identity starts with TMP. It has to be read now, as
    // processing replaces it.
    const std::string temporary = form.text("txtPInvNo");
    EXPECT_EQ(label(form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_EQ(form.action("Save").text(), "&Update");
    EXPECT_EQ(stored("Invoice_Type", temporary), "GRN");

    form.trigger("Process");
    const std::string final = form.text("txtPInvNo");
    // The final number is company DC, branch HO, prefix PIV and the next identity, 1001.
    EXPECT_EQ(final, "DCHOPIV1001");
    EXPECT_EQ(label(form, "lblIdentity"), "1001");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_FALSE(form.enabled("Save"));
    EXPECT_FALSE(form.enabled("Process"));
    // Found under the final number, which shows that the stored row itself was renumbered. The
    // vendor's balance and the receipt line's flag then show that the posting reached the other
    // tables.
    EXPECT_DOUBLE_EQ(number("SELECT Purchase_Inv_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?", {final}),
                     52.8);
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV001'"), 52.8);
    EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Flag FROM Goods_Receive_Detail WHERE GRN_No = ?", {receipt_}), 1);

    // The billed line is offered no more.
    form.trigger("New");
    pickVendor(form);
    // The second receipt has moved up to row 1, since the first is now invoiced.
    EXPECT_NE(grid(form).text(1, PurchaseInvoiceGrid::GRNNo), receipt_);
}

// An order's number typed and left is taken as the lookup takes it; one that cannot be billed here
// stays as typed and is told.
TEST_P(PurchaseInvoiceFormTest, AnOrderNumberTypedIsTakenAsTheLookupTakesIt) {
    // One box at 100 with no discount, so at 15 % the bill is 115.00 and the tax is easy to see in
    // the total.
    const OrderLine hundred{.quantity = 1, .price = 100, .discount = 0};
    const std::string order = processedOrder({hundred}, 15);
    auto form = open();
    option(*form, 1).click();
    prompter().expectMessage(ProgramTesting::Information("Invalid LPO No\n\nOnly a processed order that is not yet invoiced and has no"
                                         " goods received is billed here: type its number or pick it with the lookup"
                                         " beside the box."),
                             Prompt::Answer::OK);
    form->type("txtPOID", "999");
    form->pressEnter("txtPOID");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtPOID"), "999");
    // A refused number must not bring in a vendor, though the typed number itself stays for the
    // user to correct.
    EXPECT_EQ(form->text("txtVendorCode"), "");

    // Typed without its prefix, the way the lookup shows it; the stored PO_No below has the full
    // number.
    form->type("txtPOID", order.substr(7));
    form->pressEnter("txtPOID");
    EXPECT_EQ(form->text("txtPOID"), order.substr(7));
    EXPECT_EQ(label(*form, "lblPODate"), "04/05/2026");
    EXPECT_EQ(form->text("txtVendorCode"), "V001");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "115.00");
    form->type("txtRefNo", "INV-9");
    form->trigger("Save");
    EXPECT_EQ(stored("PO_No", form->text("txtPInvNo")), order);
}

TEST_P(PurchaseInvoiceFormTest, AnOrderIsBilledWithItsOwnTaxAndDiscountAndKeepsItsOrder) {
    const OrderLine hundred{.quantity = 1, .price = 100, .discount = 0};
    const std::string plain = processedOrder({hundred}, 15);
    const std::string order = processedOrder({hundred}, 15, 10);
    // A third order, already received, must stay out of the lookup together with the one from the
    // set-up.
    processedReceipt(processedOrder({hundred}, 15), 1);
    auto form = open();
    option(*form, 1).click();
    // The row is found by the short number, but column 1 holds the full one, so the list can be
    // compared with the numbers the library gave.
    const std::vector<std::string> listed = listAndPick(*form, "imgPOLookup", plain.substr(7), 1);
    // Neither the received order nor the one a note refers to.
    EXPECT_EQ(listed, (std::vector<std::string>{plain, order}));
    EXPECT_EQ(form->text("txtPOID"), plain.substr(7));
    EXPECT_EQ(label(*form, "lblPODate"), "04/05/2026");
    EXPECT_EQ(form->text("txtVendorCode"), "V001");
    GridModel::Grid& g = grid(*form);
    // An order's lines are loaded ticked, so the whole order is billed unless the user takes a
    // line out.
    EXPECT_TRUE(g.isTicked(1, PurchaseInvoiceGrid::Tick));
    // These columns belong to received goods or to working data and are hidden while an order is
    // billed.
    for (int col : {1, 2, 3, 4, 5, 16, 17, 31, 32}) EXPECT_TRUE(g.isColumnHidden(col)) << col;
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "115.00");
    // Each Enter works the totals out again. Repeating it must leave 115.00; if tax were added to
    // a figure already taxed, the second would give 132.25.
    for (int i = 0; i < 3; ++i) form->pressEnter("txtFCDiscAmt");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "115.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "115.00");

    // The order's discount is inside its line.
    lookUp(*form, "imgPOLookup", order.substr(7));
    // The order discount of 10 is spread into its line: 100 − 10 = 90.00, and 15 % on that gives
    // 103.50. The invoice's own discount boxes have no part in it, so sub total and net total
    // agree.
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCNetAmount), "90.00");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "103.50");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "103.50");
    form->type("txtRefNo", "INV-9");
    form->trigger("Save");
    const std::string saved = form->text("txtPInvNo");
    EXPECT_EQ(stored("PO_No", saved), order);
    EXPECT_EQ(stored("Invoice_Type", saved), "LPO");

    // Shown again, it is the order's invoice; saved again, it keeps its order.
    auto shown = open();
    // Opened in a second window, so that what is shown comes from the database and not from what
    // the first window still holds.
    invoice(*shown).DisplayPurchaseInvoice(saved);
    EXPECT_TRUE(option(*shown, 1).isChecked());
    // The source of a stored invoice is fixed, so the other option cannot be chosen.
    EXPECT_FALSE(option(*shown, 0).isEnabled());
    EXPECT_EQ(shown->text("txtPOID"), order.substr(7));
    EXPECT_EQ(shown->text("txtVendorCode"), "V001");
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    shown->trigger("Save");
    EXPECT_EQ(label(*shown, "lblStatus"), "Updated");
    EXPECT_EQ(stored("PO_No", saved), order);

    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    // Saving twice and processing once must charge the vendor once: 103.5, not a multiple of it.
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV001'"), 103.5);
    EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Flag FROM LPO_Master WHERE LPO_No = ?", {order}), 1);
}

TEST_P(PurchaseInvoiceFormTest, AnOrderBilledLineByLineIsOfferedOnlyWhatIsLeft) {
    // Two untaxed lines, 2 × 100 and 3 × 100, whose amounts differ so that the total tells which
    // of them is billed.
    const std::string order =
        processedOrder({{.quantity = 2, .price = 100, .discount = 0}, {.quantity = 3, .price = 100, .discount = 0}}, 0);
    auto form = open();
    pickOrder(*form, order);
    GridModel::Grid& g = grid(*form);
    tick(*form, 2);  // unticks the second line
    EXPECT_FALSE(g.isTicked(2, PurchaseInvoiceGrid::Tick));
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "200.00");
    form->type("txtRefNo", "INV-1");
    // Process is pressed without a Save before it and has to store the invoice itself first.
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");

    // The order is still listed, offering only its second line; billed, the order is done.
    form->trigger("New");
    pickOrder(*form, order);
    // The heading and one line: the line already billed is left out, not merely shown unticked.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::Quantity), "3.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "300.00");
    form->type("txtRefNo", "INV-2");
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    // The two bills together, 200 + 300, make the whole order. Only after both is the order's own
    // flag checked.
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV001'"), 500);
    EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Flag FROM LPO_Master WHERE LPO_No = ?", {order}), 1);
}

TEST_P(PurchaseInvoiceFormTest, AVendorTypedAndLeftLoadsItsReceiptsAndSelectAllTicksThem) {
    // A second receipt, so that Select All has more than one line to work on.
    processedReceipt(processedOrder({{.quantity = 2}}, 10), 2);
    auto form = open();
    form->type("txtVendorCode", "V001");
    // The event is sent straight to the box, so leaving it does not depend on which window the
    // desktop has made active.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&form->find<QLineEdit>("txtVendorCode"), &left);
    EXPECT_EQ(form->text("txtVendorName"), "Harbour Supplies");
    GridModel::Grid& g = grid(*form);
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::GRNNo), receipt_);
    EXPECT_FALSE(g.text(2, PurchaseInvoiceGrid::GRNNo).empty());

    form->tick("chkSelectAll", true);
    for (int row : {1, 2}) EXPECT_TRUE(g.isTicked(row, PurchaseInvoiceGrid::Tick)) << row;
    // Ticking by Select All must also work the totals out, not just change the marks.
    EXPECT_NE(label(*form, "lblFCSubTotal"), "0.00");
    form->tick("chkSelectAll", false);
    for (int row : {1, 2}) EXPECT_FALSE(g.isTicked(row, PurchaseInvoiceGrid::Tick)) << row;
}

TEST_P(PurchaseInvoiceFormTest, ADiscountPercentageFollowsInBothSetsOfTotals) {
    const std::string order = processedOrder({{.quantity = 2, .price = 100, .discount = 0, .taxable = false}}, 0);
    auto form = open();
    // Without lines the partners stay as they are and there is nothing to take a discount from.
    form->type("txtDiscAmt", "5");
    form->pressEnter("txtDiscAmt");
    EXPECT_EQ(form->text("txtDiscPercent"), "");
    EXPECT_EQ(label(*form, "lblNetTotal"), "0.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "0.00");

    pickOrder(*form, order);
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "200.00");
    form->type("txtFCDiscPercent", "10");
    form->pressEnter("txtFCDiscPercent");
    // The box typed into keeps the text as typed, while the other three are filled with two
    // digits: 10 % of 200 is 20.00, leaving 180.00.
    EXPECT_EQ(form->text("txtFCDiscPercent"), "10");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "20.00");
    EXPECT_EQ(form->text("txtDiscPercent"), "10.00");
    EXPECT_EQ(form->text("txtDiscAmt"), "20.00");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "180.00");
    EXPECT_EQ(label(*form, "lblNetTotal"), "180.00");
    // Letters and a second point never reach the box.
    prompter().expectMessage(ProgramTesting::Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);
    // The letter is refused with the one message expected above, and the second point is dropped
    // without any. What remains of "1a.5." is 1.5.
    form->type("txtFCDiscAmt", "1a.5.");
    EXPECT_EQ(form->text("txtFCDiscAmt"), "1.5");

    form->type("txtRefNo", "INV-2");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    // Enter was not pressed after the 1.5, yet processing uses it: 200 − 1.5 = 198.5, not the
    // earlier 180.
    EXPECT_DOUBLE_EQ(number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = 'DCV001'"), 198.5);
}

// A discount typed finer than the amount digits is stored worked to them: after the save and after
// processing the window shows it, and the totals, as stored.
TEST_P(PurchaseInvoiceFormTest, AfterSavingAndProcessingTheWindowShowsTheInvoiceAsStored) {
    const std::string order = processedOrder({{.quantity = 2, .price = 100, .discount = 0, .taxable = false}}, 0);
    auto form = open();
    pickOrder(*form, order);
    // Three digits where amounts have two: 20.555 is stored as 20.56.
    form->type("txtFCDiscAmt", "20.555");
    form->pressEnter("txtFCDiscAmt");
    form->type("txtRefNo", "INV-2");
    // Both steps are checked in turn. The number is read after each trigger, because processing
    // changes it and the old one would find no row.
    for (const char* verb : {"Save", "Process"}) {
        SCOPED_TRACE(verb);
        form->trigger(verb);
        const std::string number = form->text("txtPInvNo");
        // Takes the place of the fixture's function of the same name here, as the value has to be
        // written with two digits to match the boxes.
        const auto stored = [&](const char* column) {
            return Text::FormatDecimal(
                db().scalar(std::string("SELECT ") + column + " FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                            {number})
                    .toDouble(),
                2);
        };
        EXPECT_EQ(form->text("txtFCDiscAmt"), stored("Purchase_Inv_FC_Disc_Amount"));
        // Without this literal the comparison above would also pass if window and table shared the
        // same wrong figure.
        EXPECT_EQ(form->text("txtFCDiscAmt"), "20.56");
        EXPECT_EQ(label(*form, "lblFCNetTotal"), stored("Purchase_Inv_FC_Amount"));
    }
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
}

// A discount above the sub total would make the bill one below nothing: refused in any of its
// four boxes as it is typed, the other box of its pair standing.
TEST_P(PurchaseInvoiceFormTest, ADiscountAboveTheSubTotalIsRefusedWhereItIsTyped) {
    const std::string order = processedOrder({{.quantity = 2, .price = 100, .discount = 0, .taxable = false}}, 0);
    auto form = open();
    pickOrder(*form, order);
    // Sets a valid discount first, 20.00 or 10 % of 200, so that there is something to fall back
    // to after each refusal.
    form->type("txtFCDiscPercent", "10");
    form->pressEnter("txtFCDiscPercent");
    for (const char* box : {"txtFCDiscAmt", "txtFCDiscPercent", "txtDiscAmt", "txtDiscPercent"}) {
        SCOPED_TRACE(box);
        prompter().expectMessage(ProgramTesting::Information(AMBAccounts::DiscountBeyondSubTotalText()),
                                 Prompt::Answer::OK);
        // 250 is too much in every box: as an amount it exceeds 200, and as a percentage it would
        // be 500. After each refusal all four boxes and both totals are back at the valid
        // discount, so the next round starts from the same state.
        form->type(box, "250");
        form->pressEnter(box);
        prompter().verifyAllAnswered();
        for (const char* amount : {"txtFCDiscAmt", "txtDiscAmt"}) EXPECT_EQ(form->text(amount), "20.00") << amount;
        for (const char* percent : {"txtFCDiscPercent", "txtDiscPercent"})
            EXPECT_EQ(form->text(percent), "10.00") << percent;
        for (const char* total : {"lblFCNetTotal", "lblNetTotal"}) EXPECT_EQ(label(*form, total), "180.00") << total;
    }
    form->type("txtRefNo", "INV-2");
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    // No condition is needed, as this case stores a single invoice. The refused entries left no
    // trace in it: 200 − 20 = 180.
    EXPECT_DOUBLE_EQ(number("SELECT Purchase_Inv_FC_Amount FROM Purchase_Invoice_Master"), 180);
}

// Two boxes received at 1.05 with 0.21 of tax, one sent back with 0.11 of it: the bill of the other
// owes 1.05 and the 0.10 left, 1.15, not 1.05 taxed afresh (1.16), and the window shows that as it
// is billed, once saved and when shown again.
TEST_P(PurchaseInvoiceFormTest, ABillOfWhatAReturnLeftShowsWhatItStores) {
    const std::string note = processedReceipt(processedOrder({{.quantity = 2, .price = 1.05, .discount = 0}}, 10), 2);
    {
        namespace R = AMBPurchase::PurchaseReturnGrid;
        // The return is made through its library, not its form: one box, with SourceLine 1
        // pointing to the note's first line.
        GridModel::Grid lines(3, R::Columns);
        for (const auto& [col, text] : std::vector<std::pair<int, const char*>>{
                 {R::Tick, "-1"}, {R::ItemCode, "IT1"}, {R::ItemName, "Bolt"}, {R::UnitCode, "2"}, {R::Unit, "Box"},
                 {R::UnitQty, "12"}, {R::Quantity, "1"}, {R::FCUnitPrice, "1.05"}, {R::LocationCode, "1"},
                 {R::TaxType, "Taxable"}, {R::SourceLine, "1"}})
            lines.setText(1, col, text);
        AMBPurchase::PurchaseReturn sentBack;
        sentBack.ConnectionString = connectionString();
        sentBack.CompanyPrefix = "DC";
        sentBack.BranchPrefix = "HO";
        sentBack.DocumentPrefix = "PRT";
        sentBack.CurrencyCode = "USD";
        sentBack.PurchaseRtnDate = kOrdered.datePart();
        sentBack.VendorCode = "DCV001";
        sentBack.VendorName = "Harbour Supplies";
        sentBack.ExchangeRate = 1;
        sentBack.LastUpdate = kOrdered;
        sentBack.PurRetGridName = &lines;
        sentBack.Ref_Doc_Type = "REC";
        // The return refers to the note by its identity, not by its full number, so that is read
        // from the database first.
        sentBack.Refno = sentBack.PurchaseRtnRefNo =
            Text::CStr(number("SELECT GRN_Identity FROM Goods_Receive_Master WHERE GRN_No = ?", {note}));
        sentBack.TaxCode = "DCHOP10";
        sentBack.TaxType = "PR";
        sentBack.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", "HO");
        sentBack.AdoConnectionObject = &db();
        {
            Db::Transaction saving(db());
            // The && keeps the source from being updated when the return could not be created, and
            // one transaction holds both, so neither is stored without the other.
            ASSERT_TRUE(sentBack.Create_Purchase_Rtn() && sentBack.UpdateReturnSource()) << sentBack.ErrDesc();
            saving.commit();
        }
        Db::Transaction processing(db());
        ASSERT_TRUE(sentBack.Process_Return()) << sentBack.ErrDesc();
        processing.commit();
        // 10 % of 1.05 is 0.105, rounded to 0.11. This is the figure the rest hangs on: 0.21 −
        // 0.11 leaves 0.10, not 0.11, so the test stops if it differs.
        ASSERT_DOUBLE_EQ(number("SELECT PR_TaxAmount FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
                                {sentBack.PurchaseRtnNo}),
                         0.11);
    }
    auto form = open();
    pickVendor(*form);
    const GridModel::Grid& g = grid(*form);
    // The vendor's list also has the receipt from the set-up, so the row is searched for by note
    // number. The assertion after the loop keeps a missing note from being read as a row past the
    // end.
    int row = 1;
    while (row < g.rows() && g.text(row, PurchaseInvoiceGrid::GRNNo) != note) ++row;
    ASSERT_LT(row, g.rows());
    tick(*form, row);
    form->typeCell("Flex", row, PurchaseInvoiceGrid::FCUnitPrice, "1.05");
    // 1.05 + 0.10 = 1.15, the tax being what the return left over. Taxed afresh, 1.155 would round
    // to 1.16.
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "1.15");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "1.15");
    form->type("txtRefNo", "INV-9");
    form->trigger("Save");
    const std::string saved = form->text("txtPInvNo");
    EXPECT_EQ(stored("Purchase_Inv_SubTotal", saved), "1.15");
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "1.15");
    // Shown again through the call by name, so the figures are read back from what was stored.
    invoice(*form).Display("DisplayPurchaseInvoice", saved);
    EXPECT_EQ(label(*form, "lblFCSubTotal"), "1.15");
    EXPECT_EQ(label(*form, "lblFCNetTotal"), "1.15");
}

TEST_P(PurchaseInvoiceFormTest, TheSourceSwitchStartsAfreshUnlessASourceIsLoading) {
    auto form = open();
    // Fills the form first, so that there is a vendor, a line and a total for the switch to clear.
    fillFromReceipt(*form);
    GridModel::Grid& g = grid(*form);
    struct Case {
        int option;
        std::vector<int> shown, hidden;
        bool vendorLookup, orderLookup;
    };
    // Orders come first because the form starts on received goods; clicking the option already
    // chosen would switch nothing. Column numbers are written out, and 16, 31 and 32 stay hidden
    // for both sources.
    for (const Case& c : {Case{1, {14, 33, 34}, {1, 2, 3, 4, 5, 16, 17, 31, 32}, false, true},
                          Case{0, {1, 2, 3, 4, 5, 33, 34}, {14, 16, 31, 32}, true, false}}) {
        SCOPED_TRACE(c.option);
        option(*form, c.option).click();
        for (int col : c.shown) EXPECT_FALSE(g.isColumnHidden(col)) << col;
        for (int col : c.hidden) EXPECT_TRUE(g.isColumnHidden(col)) << col;
        EXPECT_EQ(g.columnWidth(33), 1185);
        EXPECT_EQ(g.columnWidth(34), 1125);  // "Net Amount" whole
        EXPECT_EQ(form->find<QWidget>("ImgVendorLookup").isEnabled(), c.vendorLookup);
        EXPECT_EQ(form->find<QWidget>("imgPOLookup").isEnabled(), c.orderLookup);
        // When an order is billed the vendor comes from the order, so the box cannot be typed
        // into.
        EXPECT_EQ(form->find<QLineEdit>("txtVendorCode").isReadOnly(), c.option == 1);
        EXPECT_EQ(form->text("txtVendorCode"), "");
        EXPECT_EQ(label(*form, "lblFCSubTotal"), "");
        EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::ItemName), "");
    }

    // New asks nothing and gives the layout's rows and ten more, however often it is pressed.
    form->trigger("New");
    form->trigger("New");
    // The count is the same after two presses, so the rows are set anew each time and not added to
    // the last ones.
    EXPECT_EQ(grid(*form).rows(), 60);
    EXPECT_TRUE(option(*form, 0).isChecked());

    // The drill-down selects "Purchase Receive" first; showing an order's invoice then only shows its source.
    const std::string order = processedOrder({{.quantity = 1, .price = 100, .discount = 0}}, 0);
    pickOrder(*form, order);
    form->type("txtRefNo", "INV-5");
    form->trigger("Save");
    const std::string saved = form->text("txtPInvNo");
    auto shown = open();
    // Does what a drill-down does before it shows a document. The source switch clears the form,
    // so the display that follows must turn the option to the order without losing what it has
    // just loaded.
    shown->form().setProperty("OpnType", "0");
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayPurchaseInvoice", saved);
    EXPECT_EQ(shown->form().property("OpnType").toString(), "1");
    EXPECT_EQ(shown->text("txtVendorName"), "Harbour Supplies");
    EXPECT_EQ(grid(*shown).text(1, PurchaseInvoiceGrid::ItemName), "Bolt");
    EXPECT_TRUE(grid(*shown).isColumnHidden(PurchaseInvoiceGrid::Tick));
}

TEST_P(PurchaseInvoiceFormTest, ChecksBeforeStoringStoreNothing) {
    auto form = open();
    GridModel::Grid& g = grid(*form);
    struct Case {
        std::string description;
        std::function<void()> input;
        std::string message;
    };
    // The cases build on one another in the same form: each adds the input the one before lacked
    // and so reaches the next check. Their order therefore matters, and none can be run alone.
    const std::vector<Case> cases{
        {"no vendor", [] {}, "Invalid Vendor Details"},
        {"no reference", [&] { pickVendor(*form); }, "Invalid Vendor Reference No"},
        {"nothing ticked", [&] { form->type("txtRefNo", "INV-1"); }, "Invalid GRN Selection"},
        {"a price of 0 (letters are refused as typed and never read as 0)", [&] {
             tick(*form, 1);
             // One message for each of the three letters, set up before the typing that causes
             // them.
             for (const char* letter : {"a", "b", "c"})
                 prompter().expectMessage(Information(Toolkit::RefusedLetter(letter)), Prompt::Answer::OK);
             form->typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "abc");
             // The price the line already had stays in place after the refused letters; the 0
             // typed next is accepted by the cell and refused only by the save.
             EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCUnitPrice), "12.500");
             form->typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "0");
         }, "Invalid Price"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        c.input();
        prompter().expectMessage(Plain(c.message), Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Purchase_Invoice_Master"), 0);
    }
    EXPECT_EQ(g.text(1, PurchaseInvoiceGrid::FCUnitPrice), "0.000");
    // The refusal of the price puts the current cell on the price column, where the user has to
    // correct it.
    EXPECT_EQ(g.currentColumn(), PurchaseInvoiceGrid::FCUnitPrice);

    // A free line needs no price.
    g.setText(1, PurchaseInvoiceGrid::FreeOfCharge, "1");
    // With the price at 0 the discount has to go as well, or the line would come to 4 × (0 − 0.5)
    // = −2.00.
    g.setText(1, PurchaseInvoiceGrid::FCUnitDiscount, "0");
    // The two cells above were set directly in the model. Typing the price goes through the form,
    // which then works the line out as a free one and shows it in bold.
    form->typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "0");
    EXPECT_TRUE(g.cellFormat(1, PurchaseInvoiceGrid::ItemName).bold);
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");

    // An unknown or inactive vendor typed empties the vendor and opens the lookup, which changes nothing when cancelled.
    db().execute("UPDATE Vendor_Master SET Vendor_InActive_Flag = 1");
    // NOPE is unknown and V001 exists but has just been made inactive; both must be treated alike.
    // Each gets a fresh window, so that nothing is left over from the other.
    for (const char* code : {"NOPE", "V001"}) {
        SCOPED_TRACE(code);
        auto fresh = open();
        fresh->type("txtVendorCode", code);
        fresh->form().activateWindow();
        QApplication::processEvents();
        // Set before Enter is pressed, as Enter opens the modal lookup. The empty text cancels it.
        MastersTesting::AnswerNextLookup("");
        fresh->pressEnter("txtVendorCode");
        EXPECT_EQ(fresh->text("txtVendorCode"), "");
        EXPECT_EQ(fresh->text("txtVendorName"), "");
        EXPECT_EQ(fresh->text("cboCurrencyCode"), "");
    }
}

TEST_P(PurchaseInvoiceFormTest, ALineInvoicedMeanwhileAndRefusedNumbersStopProcessing) {
    // The manual flag makes processing ask for the invoice number instead of taking the next one.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '407'");
    // One row takes identity 77 for this company, the other takes 15 for company XY, so the same
    // kind of clash can be tried within a company and across two.
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix,"
                 " Branch_Prefix, Document_Prefix) VALUES ('DCHOPIV77', 77, 'DC', 'HO', 'PIV'), ('XYHOPIV15', 15, 'XY',"
                 " 'HO', 'PIV')");
    auto form = open();
    fillFromReceipt(*form);
    // Marks the line as invoiced after the form has loaded it, as another user's work would. The
    // form must look at the database again when processing.
    db().execute("UPDATE Goods_Receive_Detail SET Invoiced_Flag = 1");
    prompter().expectMessage(Plain("GRN Already Processed For Item Bolt"), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    // Just the two rows inserted above: the refusal came before the invoice was even saved.
    EXPECT_EQ(rows("Purchase_Invoice_Master"), 2);
    db().execute("UPDATE Goods_Receive_Detail SET Invoiced_Flag = 0");

    const Prompt::Input question{"Please Enter Purchase Invoice No", "Ambrel", "0"};
    const std::string invalid = "Please Enter Valid Numeric Purchase Invoice No ";
    struct Case {
        Prompt::InputAnswer answer;
        std::string message;
    };
    // Nothing, letters, zero and a fraction are refused as no valid number; 77 is valid but in
    // use. After each refusal the invoice is still a temporary one, so the next round can ask
    // again.
    for (const Case& c : {Case{{"", false}, invalid}, Case{{"", true}, invalid}, Case{{"abc", false}, invalid},
                          Case{{"0", false}, invalid}, Case{{"2.5", false}, invalid},
                          Case{{"77", false}, "Purchase Invoice No Already Exists "}}) {
        SCOPED_TRACE(c.answer.text);
        prompter().expectInput(question, c.answer);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
        // The condition is passed along with the table name to count processed invoices alone.
        EXPECT_EQ(rows("Purchase_Invoice_Master WHERE Processed_Flag = 1"), 0);
    }
    // Another company's invoice of the same identity takes nothing from this one.
    prompter().expectInput(question, {"0015", false});
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "15");
    EXPECT_EQ(form->text("txtPInvNo"), "DCHOPIV15");
}

// A receipt line that an invoice saved and not yet processed bills is not offered to a second one;
// two invoices that took it before either was saved still bill it once.
TEST_P(PurchaseInvoiceFormTest, AReceiptLineHeldByASavedInvoiceIsNotOfferedAgain) {
    const std::string other = processedReceipt(processedOrder({{.quantity = 2}}, 10), 2);
    const auto offered = [&](Testing::FormDriver& form) {
        std::vector<std::string> notes;
        const GridModel::Grid& g = grid(form);
        // Stops at the first row without a note number, as the grid may have empty rows after its
        // lines.
        for (int r = 1; r < g.rows() && !g.text(r, PurchaseInvoiceGrid::GRNNo).empty(); ++r)
            notes.push_back(g.text(r, PurchaseInvoiceGrid::GRNNo));
        return notes;
    };
    auto first = open();
    auto second = open();  // took the line before the first was saved
    // Both windows take the line before either is saved. Saving one between the two would already
    // hide it from the other.
    for (auto* form : {first.get(), second.get()}) {
        fillFromReceipt(*form);
        EXPECT_EQ(offered(*form), (std::vector<std::string>{receipt_, other}));
    }
    first->trigger("Save");
    ASSERT_EQ(label(*first, "lblStatus"), "Saved");
    auto third = open();
    pickVendor(*third);
    // A saved invoice holds the line even though it is not processed, so just the other note is
    // left.
    EXPECT_EQ(offered(*third), std::vector<std::string>{other});

    // A second save of the same line is let through; the check that keeps it from being billed
    // twice comes at processing.
    second->trigger("Save");
    ASSERT_EQ(label(*second, "lblStatus"), "Saved");
    first->trigger("Process");
    ASSERT_EQ(label(*first, "lblStatus"), "Processed");
    prompter().expectMessage(Plain("GRN Already Processed For Item Bolt"), Prompt::Answer::OK);
    second->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*second, "lblStatus"), "Saved");
    // Two invoices are stored with the line and one of them is processed.
    EXPECT_DOUBLE_EQ(number("SELECT COUNT(*) FROM Purchase_Invoice_Master WHERE Processed_Flag <> 0"), 1);
}

TEST_P(PurchaseInvoiceFormTest, AProcessingTheLibraryRefusesIsToldAndReleasesTheNumbering) {
    // Without this account a difference in price cannot be posted, so the library refuses once
    // there is one. The lock set next shows whether the numbering is freed on that path.
    db().execute("UPDATE Default_Purchase_Preferences SET Pur_Variance_Account_No = NULL");
    db().execute("UPDATE Document_Prefix SET lockedby = 'someone' WHERE Rights_No = '407'");
    auto form = open();
    pickVendor(*form);
    tick(*form, 1);
    // 13 against the 12.5 received at gives 0.50 a box to post as variance; at 12.5 the missing
    // account would not matter.
    form->typeCell("Flex", 1, PurchaseInvoiceGrid::FCUnitPrice, "13");  // billed above what was received: a variance
    form->type("txtRefNo", "INV-88");
    const Text::DateTime before = Text::DateTime::now();
    prompter().expectMessage(Information("Invalid Purchase Variance Account"), Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    // The save that came before the processing stands, while the processing itself is undone:
    // temporary number, no ledger rows and the receipt line still open.
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "");
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(db().scalar("SELECT lockedby FROM Document_Prefix WHERE Rights_No = '407' AND Branch_Prefix = 'HO'")
                  .toString(),
              "");
    // Compared with the start of the day, so a time stored less finely than the clock does not
    // fail the check.
    EXPECT_GE(db().scalar("SELECT Last_Update FROM Document_Prefix WHERE Rights_No = '407' AND Branch_Prefix = 'HO'")
                  .toDateTime(),
              before.datePart());
    EXPECT_EQ(rows("General_Ledger WHERE Document_No LIKE 'DCHOPIV%'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Invoiced_Flag FROM Goods_Receive_Detail WHERE GRN_No = ?", {receipt_}), 0);
}

TEST_P(PurchaseInvoiceFormTest, StoredInvoicesShowByTheirStateAndSource) {
    auto form = open();
    fillFromReceipt(*form);
    form->trigger("Save");
    const std::string saved = form->text("txtPInvNo");
    // Four of the five rows inserted here each miss one condition of the lookup: company, branch,
    // document prefix or not being cancelled. DCHOPIV9 alone meets them all.
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Company_Prefix, Branch_Prefix, Document_Prefix,"
                 " Vendor_name, Processed_Flag, Cancel_Flag) VALUES ('XYHOPIV3', 'XY', 'HO', 'PIV', 'Other', 0, 0),"
                 " ('DCB2PIV4', 'DC', 'B2', 'PIV', 'Branch', 0, 0), ('DCHOVOB5', 'DC', 'HO', 'VOB', 'Opening', 0, 0)");
    db().execute("INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Company_Prefix, Branch_Prefix, Document_Prefix,"
                 " Vendor_name, Processed_Flag, Cancel_Flag) VALUES ('DCHOPIV9', 'DC', 'HO', 'PIV', 'Ours', 1, 0),"
                 " ('DCHOPIV8', 'DC', 'HO', 'PIV', 'Cancelled', 1, 1)");
    db().execute("UPDATE Purchase_Invoice_Master SET Processed_Flag = 1 WHERE Purchase_Inv_No <> ?", {saved});
    // The saved invoice is marked processed by hand below, without the postings that clear the accrual.
    DocumentsStoredWithoutPostings();
    // Other companies', other branches', opening-balance and cancelled invoices are not among the processed.
    auto shown = open();
    // The lookup opens on the processed invoices.
    EXPECT_EQ(listAndPick(*shown, "ImgPInvNo", "", 1), std::vector<std::string>{"DCHOPIV9"});

    invoice(*shown).DisplayPurchaseInvoice(saved);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(shown->action("Save").text(), "&Update");
    EXPECT_EQ(shown->text("txtVendorCode"), "V001");
    EXPECT_EQ(shown->text("txtRefNo"), "INV-88");
    EXPECT_TRUE(option(*shown, 0).isChecked());
    // Saved from a receipt, so the order option is locked.
    EXPECT_FALSE(option(*shown, 1).isEnabled());
    EXPECT_EQ(grid(*shown).cellData(1, PurchaseInvoiceGrid::ItemName), "Zinc-plated bolt");
    EXPECT_EQ(label(*shown, "lblFCNetTotal"), "52.80");

    struct Case {
        const char* update;
        std::string word, panel;
        bool print;
    };
    // The second update comes on top of the first, so the cancelled invoice is also flagged as
    // processed and cancellation must win. Both states lock the form, but only the processed one
    // can be printed.
    for (const Case& c : {Case{"Processed_Flag = 1", "Processed", "Processed", true},
                          Case{"Cancel_Flag = 1", "Canclled", "Cancelled", false}}) {
        SCOPED_TRACE(c.word);
        db().execute(std::string("UPDATE Purchase_Invoice_Master SET ") + c.update + " WHERE Purchase_Inv_No = ?", {saved});
        invoice(*shown).DisplayPurchaseInvoice(saved);
        EXPECT_EQ(label(*shown, "lblStatus"), c.word);
        EXPECT_EQ(panels[2], c.panel);
        EXPECT_FALSE(shown->enabled("Save"));
        EXPECT_FALSE(shown->enabled("Process"));
        EXPECT_EQ(shown->enabled("Print"), c.print);
        EXPECT_FALSE(shown->find<QWidget>("txtRefNo").isEnabled());
        EXPECT_EQ(grid(*shown).editMode(), GridModel::EditMode::None);
    }

    struct Kind {
        Db::Value type;
        bool receive, receiveEnabled, orderEnabled;
    };
    // A row without a type is shown as received goods with that option left enabled; OPO is also
    // shown there, but with both options locked.
    for (const Kind& k : {Kind{Db::Value(), true, true, false}, Kind{"OPO", true, false, false}}) {
        db().execute("UPDATE Purchase_Invoice_Master SET Invoice_Type = ? WHERE Purchase_Inv_No = ?", {k.type, saved});
        auto fresh = open();
        invoice(*fresh).DisplayPurchaseInvoice(saved);
        EXPECT_EQ(option(*fresh, 0).isChecked(), k.receive);
        EXPECT_EQ(option(*fresh, 0).isEnabled(), k.receiveEnabled);
        EXPECT_EQ(option(*fresh, 1).isEnabled(), k.orderEnabled);
    }

    prompter().expectMessage(Information("Purchase Invoice Number  Does Not Exists."), Prompt::Answer::OK);
    invoice(*shown).DisplayPurchaseInvoice("DCHOPIV999");
    prompter().verifyAllAnswered();
}

TEST_P(PurchaseInvoiceFormTest, PrintingTakesTheStoredInvoicesTemplate) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of running the report: the job is kept for inspection and reported as done.
    // It is held by reference, so each print replaces the one before.
    invoice(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid Purchase Invoice No"), Prompt::Answer::OK);
    // Nothing is saved yet, so there is no number to print and the request is refused.
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    db().execute("UPDATE Vendor_Master SET Vendor_Address = '3 Dock Lane', Vendor_City = 'Cobh'");
    fillFromReceipt(*form);
    form->trigger("Save");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Purchase Invoice No");
    EXPECT_NE(printed.reportFile.find("PurchaseInvoice.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);  // no set-up row: the header, slots 4 to 8, the vendor's address
    std::string text = ProgramTesting::RenderedText(printed);
    // The line and totals as printed: quantity 4.00, price 12.500, unit discount 0.50, amount
    // 48.00, tax rate 10.00 and total 52.80.
    for (const char* shown : {"O'Neil Traders", "Harbour Supplies", "\n3 Dock Lane, Cobh\n", "INV-88", "Bolt", "4.00", "12.500", "0.50", "48.00", "10.00", "52.80"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    // A number of the direct purchase invoices prints too, at its own total, day and reference,
    // whatever is left open of it (a voucher settled 25.00 and left its paid pair); one found
    // nowhere is refused.
    db().execute("INSERT INTO Direct_Purchase_Invoice_Master (Direct_Pur_Inv_No, Vendor_Code, Company_Prefix,"
                 " Branch_Prefix, Direct_Pur_Inv_Date, Vendor_Ref_Invoice_No, Direct_Pur_Inv_FC_Amount,"
                 " Voucher_FCAmount, Balance_FCAmount) VALUES ('DCHODPI3', 'DCV001', 'DC', 'HO', ?, 'VR-17', 75, -25,"
                 " 50)",
                 {Text::DateTime::fromDate(2026, 5, 9)});
    // The number is put straight into the box, so printing has to find the document by it and not
    // by what the form has loaded.
    form->find<QLineEdit>("txtPInvNo").setText("DCHODPI3");
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    text = ProgramTesting::RenderedText(printed);
    for (const char* shown : {"75.00", "09/05/2026", "VR-17"}) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // 50.00 is what is left open, 75 − 25. Finding it would mean that the balance was printed in
    // place of the total.
    EXPECT_EQ(text.find("50.00"), std::string::npos) << text;
    EXPECT_NE(text.find("\n3 Dock Lane, Cobh\n"), std::string::npos) << text;
    form->find<QLineEdit>("txtPInvNo").setText("DCHOPIV404");
    prompter().expectMessage(Information("Purchase Invoice No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
    prompter().verifyAllAnswered();

    // An order's invoice prints with its order, whichever option shows; the header follows the set-up.
    Toolkit::Program().Globals.CompanyName = "O'Brien Trading";
    // Now there is a set-up row with the header on, so the company's name is expected in the
    // print.
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('PURCHASE-INVOICE', 1, 0, 1)");
    const std::string order = processedOrder({{.quantity = 1, .price = 100, .discount = 0}}, 0);
    auto fromOrder = open();
    // The second form gets a copy of the same function and so fills the same job.
    invoice(*fromOrder).RunReport = invoice(*form).RunReport;
    pickOrder(*fromOrder, order);
    fromOrder->type("txtRefNo", "INV-3");
    fromOrder->trigger("Save");
    // Switched after saving, so the option no longer matches the stored invoice. The template must
    // follow the stored type; the assertion makes sure the mismatch is really there.
    option(*fromOrder, 0).click();
    ASSERT_TRUE(option(*fromOrder, 0).isChecked());
    fromOrder->action("mnuPreview").trigger();
    EXPECT_NE(printed.reportFile.find("PurchaseInvoiceLPO.rpt"), std::string::npos);
    EXPECT_EQ(printed.formulas.size(), 10u);
    text = ProgramTesting::RenderedText(printed);
    for (const std::string& shown : {std::string("O'Brien Trading"), "Order No. " + order.substr(7), std::string("04/05/2026"),
                                    std::string("100.00")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_P(PurchaseInvoiceFormTest, ClosingWithAnUnsavedLineAsksAndAFailedSaveKeepsItOpen) {
    askSaveQuestion(true);
    const Prompt::Message question = ProgramTesting::SaveQuestion("Purchase Invoice");
    // A window in which nothing was entered closes without a question; an unexpected prompt would
    // show up here.
    auto untouched = open();
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto form = open();
    pickVendor(*form);
    tick(*form, 1);
    // Both answers are set in the order they will be asked for: Yes starts the save, which is
    // refused because no reference was typed, and the window must then stay open with its line.
    prompter().expectMessage(question, Prompt::Answer::Yes);
    prompter().expectMessage(Plain("Invalid Vendor Reference No"), Prompt::Answer::OK);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_TRUE(form->isOpen());
    // Answering No closes the window without saving, so the missing reference no longer matters.
    prompter().expectMessage(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
}

// Saved in one window, processed in another, saved again in the first: refused, with the processed
// document offered and shown.
TEST_P(PurchaseInvoiceFormTest, AnInvoiceProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    processedReceipt(processedOrder({{.quantity = 2}}, 10), 2);
    // The shared check is given the form, its number box and its display call, with
    // fillFromReceipt as the step that makes an invoice fit to save.
    checkProcessedElsewhereIsOffered({"frmPurchaseInvoice", "txtPInvNo", "DisplayPurchaseInvoice"}, fillFromReceipt);
}

// The cases are parameterised by engine, and parameterised tests run only once the suite is
// instantiated.
AMB_DATABASE_TEST_SUITE(PurchaseInvoiceFormTest);

}  // namespace
