// The goods received note form on both engines, driven through its widgets: an open order picked,
// its outstanding lines received into a location, the checks before saving, save and process into
// stock and ledger, stored notes shown again, printing and closing.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Components/AMBPurchase/GRN.h"
#include "Main/Purchase/frmGRN.h"
#include "Main/Purchase/tests/PurchaseFormFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"

namespace {

namespace GRNGrid = AMBPurchase::GRNGrid;
using ProgramTesting::Plain;
using PurchaseFormsTesting::Information;

// Spelled as the company DC, the branch HO, the prefix LPO and the identity 7 that addOrder
// stores, so the form shows the same order as plain 7 in lblOrderNo.
constexpr const char* kOrder = "DCHOLPO7";

class GoodsReceiptFormTest : public PurchaseFormsTesting::PurchaseFormTest {
protected:
    // The shared set-up runs first because the order lines below lean on its rows: the vendor
    // DCV001, the item DCIT1 and the tax code DCHOP10. The tests count on these figures: the bolt
    // is 10 at 100 and taxable, the nut 4 at 50 and exempt.
    void SetUpCase() override {
        PurchaseFormTest::SetUpCase();
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, TaxType, Costing_Type)"
                     " VALUES ('DCIT2', 'DC', 'Nut', 0, 'Exempted', 'FIFO')");
        db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name) VALUES (2, 'Back Store')");
        addOrder(kOrder, "DC", 7);
        addOrderLine(kOrder, 1, "DCIT1", "Bolt", 10, 1000, "Taxable");
        addOrderLine(kOrder, 2, "DCIT2", "Nut", 4, 200, "Exempted");
        // Another company's open order of this branch.
        addOrder("XYHOLPO9", "XY", 9);
        // pickOrder gathers each listed text that contains LPO, so if the lookup let this order
        // through it would turn up as a second entry and fail the comparison with kOrder alone.
        addOrderLine("XYHOLPO9", 1, "XYIT1", "Washer", 3, 30, "Exempted");
    }
    // Stores the order as processed and dated 4 May 2026, shown as 04/05/2026. The vendor is the
    // company prefix plus V001, so DC gives DCV001, and the header carries the 10 % rate used for
    // the taxable lines.
    void addOrder(const std::string& number, const std::string& company, int identity) {
        db().execute("INSERT INTO LPO_Master (LPO_No, LPO_Identity, Company_Prefix, Branch_Prefix, Document_Prefix,"
                     " LPO_Date, Vendor_Code, Vendor_Name, Currency_Code, Purchase_Type, TaxCode, TaxDescription,"
                     " LPO_TaxRate, Processed_Flag) VALUES (?, ?, ?, 'HO', 'LPO', ?, ?, 'Harbour Supplies', 'USD', 'Item',"
                     " 'DCHOP10', 'Ten', 10, 1)",
                     {number, int64_t{identity}, company, Text::DateTime::fromDate(2026, 5, 4), company + "V001"});
    }
    void addOrderLine(const std::string& number, int line, const std::string& item, const std::string& name,
                      double quantity, double amount, const std::string& taxType) {
        // The unit price is worked from the amount, so quantity must not be 0: 1000 / 10 gives 100
        // for the bolt and 200 / 4 gives 50 for the nut. Received_Qty starts at 0, which leaves
        // the whole quantity outstanding.
        db().execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Name, Unit_Code, Unit_Qty, LPO_Qty,"
                     " LPO_Unit_Price, LPO_Item_Amount, LPO_FCItem_Amount, Account_No, TaxType, Received_Qty) VALUES"
                     " (?, ?, ?, ?, 'Each', '1', 1, ?, ?, ?, ?, 'DCHOAS11002', ?, 0)",
                     {number, int64_t{line}, item, name, quantity, amount / quantity, amount, amount, taxType});
    }

    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmGRN"); }
    // The cast is to a reference, so a driver holding some other form throws std::bad_cast here
    // instead of handing back a null.
    static Purchase::frmGRN& note(Testing::FormDriver& form) { return dynamic_cast<Purchase::frmGRN&>(form.form()); }

    // Picks a location through the cell's own combo box, so the form reacts as it does to a user.
    // Qt emits activated only for a user's choice and not for setCurrentIndex, hence the emit by
    // hand; without it the form would not hear of the choice. A failed ASSERT leaves this helper
    // only, and the calling test carries on.
    static void chooseLocation(Testing::FormDriver& form, int row, const std::string& name) {
        Toolkit::GridView& view = flex(form);
        view.setFocus();
        view.grid().setCurrentCell(row, GRNGrid::LocationName);
        view.EditCell();
        auto* box = qobject_cast<QComboBox*>(view.Editor());
        ASSERT_NE(box, nullptr);
        const int at = box->findText(QString::fromStdString(name));
        ASSERT_GE(at, 0);
        box->setCurrentIndex(at);
        emit box->activated(at);
        QApplication::processEvents();
    }
    // The order picked, line 1 received whole, a reference typed.
    static void fillNote(Testing::FormDriver& form) {
        pickOrder(form, kOrder);
        tick(form, 1);
        form.type("txtRefNo", "DN-5");
    }
};

TEST_P(GoodsReceiptFormTest, AnOpenOrderIsPickedAndItsLinesReceived) {
    auto form = open();
    const std::vector<std::string> listed = pickOrder(*form, kOrder);
    EXPECT_EQ(listed, std::vector<std::string>{kOrder});
    EXPECT_EQ(label(*form, "lblOrderNo"), "7");
    EXPECT_EQ(label(*form, "lblVendorCode"), "V001");
    EXPECT_EQ(label(*form, "lblOrderDate"), "04/05/2026");
    GridModel::Grid& g = grid(*form);
    // The heading is row 0, so the two order lines of DCHOLPO7 are rows 1 and 2.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, GRNGrid::ItemName), "Bolt");
    EXPECT_EQ(g.text(1, GRNGrid::OutstandingQty), "10");
    EXPECT_EQ(g.text(1, GRNGrid::Price), "100");
    EXPECT_EQ(g.text(1, GRNGrid::LocationName), "Location1");

    // Ticking alone takes the whole outstanding quantity: 10 received, balance 0, and 10 x 100 =
    // 1000.00 in the sub total. The 10 % tax of 100 appears only in lblFCSubTotal.
    tick(*form, 1);
    EXPECT_EQ(g.text(1, GRNGrid::ReceivedQty), "10");
    EXPECT_EQ(g.text(1, GRNGrid::BalanceQty), "0");
    EXPECT_EQ(form->text("lblSubTotal"), "1000.00");
    EXPECT_EQ(form->text("lblFCSubTotal"), "1100.00");  // with the tax of the ticked taxable line

    // 12 is more than the 10 outstanding. The message has to be expected before the typing,
    // because the form asks while typeCell is still running.
    prompter().expectMessage(Plain("Balance quantity is Only : 10"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, GRNGrid::ReceivedQty, "12");
    prompter().verifyAllAnswered();
    EXPECT_FALSE(g.isTicked(1, GRNGrid::Tick));
    // The cell is opened again only once the pending events have run, so they are processed before
    // IsEditing is read. FinishEditing then closes the editor so that the next typing starts in
    // another cell.
    QApplication::processEvents();
    EXPECT_TRUE(flex(*form).IsEditing());
    flex(*form).FinishEditing(true);

    // Nothing or less received is refused on the cell, naming the line.
    for (const char* received : {"-5", "0"}) {
        SCOPED_TRACE(received);
        prompter().expectMessage(Plain("Invalid Received Quantity in row 2"), Prompt::Answer::OK);
        form->typeCell("Flex", 2, GRNGrid::ReceivedQty, received);
        prompter().verifyAllAnswered();
        EXPECT_FALSE(g.isTicked(2, GRNGrid::Tick));
        QApplication::processEvents();
        EXPECT_EQ(g.currentRow(), 2);
        EXPECT_EQ(g.currentColumn(), GRNGrid::ReceivedQty);
        flex(*form).FinishEditing(true);
    }

    // A letter is refused as it is typed; the figures around it stay.
    prompter().expectMessage(Information(Toolkit::RefusedLetter("o")), Prompt::Answer::OK);
    form->typeCell("Flex", 2, GRNGrid::ReceivedQty, "o3");
    EXPECT_TRUE(g.isTicked(2, GRNGrid::Tick));
    EXPECT_EQ(g.text(2, GRNGrid::BalanceQty), "1");
    chooseLocation(*form, 2, "Back Store");
    EXPECT_EQ(g.text(2, GRNGrid::LocationCode), "2");
    EXPECT_EQ(form->text("lblSubTotal"), "150.00");
}

// A quantity typed finer than the company's two digits is taken to them as the cell takes it; the
// balance, the totals and the stored line are worked from what the line shows.
TEST_P(GoodsReceiptFormTest, AQuantityFinerThanTheDigitsIsTakenToThemAsTyped) {
    auto form = open();
    pickOrder(*form, kOrder);
    form->type("txtRefNo", "DN-5");
    // 2.337 becomes 2.34, so the balance is 4 - 2.34 = 1.66 and the sub total 2.34 x 50 = 117.00.
    // Worked from the unrounded figure it would be 116.85, which is how this test tells the two
    // apart. Typing a quantity ticks the line, so no tick is needed before saving.
    form->typeCell("Flex", 2, GRNGrid::ReceivedQty, "2.337");
    GridModel::Grid& g = grid(*form);
    EXPECT_EQ(g.text(2, GRNGrid::ReceivedQty), "2.34");
    EXPECT_EQ(g.text(2, GRNGrid::BalanceQty), "1.66");
    EXPECT_EQ(form->text("lblSubTotal"), "117.00");
    form->trigger("Save");
    ASSERT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_DOUBLE_EQ(number("SELECT grn_qty FROM Goods_Receive_Detail"), 2.34);
}

// Each case fills the note just far enough to reach its own check, then expects one message, the
// caret in the right place and an empty master table. The cases share one database, so a note
// stored by one of them would also fail those after it.
TEST_P(GoodsReceiptFormTest, ChecksBeforeSavingStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(Testing::FormDriver&)> fill;
        Prompt::Message message;
        // The numbers in the row:column form are compared with the grid's currentRow and
        // currentColumn, so they have to be changed along with the grid's column order.
        const char* focused;  // the box the caret is left in, or "row:column" of the grid
    };
    const Case cases[] = {
        {"no order", [](Testing::FormDriver&) {}, Information("Invalid Order No."), "ImgOrderLookup"},
        {"no reference", [](Testing::FormDriver& f) { pickOrder(f, kOrder); },
         Information("Invalid Vendor Reference No."), "txtRefNo"},
        {"a ticked line of 0",
         [](Testing::FormDriver& f) {
             fillNote(f);
             // Written straight into the grid, since typing 0 would be refused on the cell and
             // would take the tick away; the line has to be still ticked when Save looks at it.
             grid(f).setText(1, GRNGrid::ReceivedQty, "0");
         },
         Plain("Invalid Received Quantity in row 1"), "1:9"},
        {"a ticked item without location",
         [](Testing::FormDriver& f) {
             fillNote(f);
             // Only the code is blanked, not the name beside it, so the refusal shows that the
             // check on saving goes by the location code.
             grid(f).setText(1, GRNGrid::LocationCode, "");
         },
         Plain("Invalid Location in row 1"), "1:16"},
        {"nothing ticked",
         [](Testing::FormDriver& f) {
             pickOrder(f, kOrder);
             f.type("txtRefNo", "DN-5");
         },
         Information("Invalid Item Selection"), "Flex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        c.fill(*form);
        prompter().expectMessage(c.message, Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        const std::string where = c.focused;
        // A colon marks a grid position; the widget names used here have none.
        if (where.find(':') != std::string::npos)
            EXPECT_EQ(std::to_string(grid(*form).currentRow()) + ":" + std::to_string(grid(*form).currentColumn()), where);
        else
            EXPECT_EQ(form->focused(), where);
        // Closes any cell editor the refusal has opened before the form is destroyed at the end of
        // the round.
        flex(*form).FinishEditing(true);
        EXPECT_EQ(rows("Goods_Receive_Master"), 0);
    }
}

// Picking an order fills in the order's own boxes. The typing comes first here so that a pick
// which cleared the whole form would be noticed.
TEST_P(GoodsReceiptFormTest, WhatWasTypedStaysWhenTheOrderIsPicked) {
    auto form = open();
    form->type("txtRefNo", "DN-5");
    form->find<QPlainTextEdit>("txtComments").setPlainText("By the quay");
    pickOrder(*form, kOrder);
    EXPECT_EQ(label(*form, "lblOrderNo"), "7");
    EXPECT_EQ(form->text("txtRefNo"), "DN-5");
    EXPECT_EQ(form->find<QPlainTextEdit>("txtComments").toPlainText().toStdString(), "By the quay");
}

TEST_P(GoodsReceiptFormTest, ANoteIsSavedProcessedIntoStockAndShownAgain) {
    // Fixes the number the note will take, so that it can be named as DCHOGRN40 further down.
    // Saving gives only a temporary number beginning with TMP; 40 is taken on processing.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 40 WHERE Rights_No = '405'");
    auto form = open();
    fillNote(*form);
    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");

    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblIdentity"), "40");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    // Processing has to reach three places: the order line's received quantity, the stock in hand,
    // and the ledger. The ledger is debited 10 x 100 = 1000 on the account stored on the order
    // line, and 10 % of that, 100, on the account of the tax authority.
    EXPECT_DOUBLE_EQ(number("SELECT Received_Qty FROM LPO_Detail WHERE LPO_No = ? AND SL_No = 1", {std::string(kOrder)}),
                     10);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DCIT1'"), 10);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOAS11002'"), 1000);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOLI21005'"), 100);

    // A second window shows the stored note, so what is checked comes from the database and not
    // from what the first window still holds.
    auto shown = open();
    dynamic_cast<Toolkit::DocumentDisplay&>(shown->form()).Display("DisplayGRN", "DCHOGRN40");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    // A processed note is shown in a grid of 8 columns with a layout of its own. The GRNGrid
    // columns do not apply to it, which is why plain column numbers are used below.
    EXPECT_EQ(grid(*shown).columns(), 8);
    EXPECT_EQ(grid(*shown).rows(), 1 + 2);
    EXPECT_EQ(grid(*shown).text(1, 3), "Bolt");
    EXPECT_EQ(grid(*shown).text(1, 6), "Location1");
    EXPECT_FALSE(shown->enabled("Process"));

    // Marked cancelled by hand, the note keeps what its processing credited the accrual with.
    DocumentsStoredWithoutPostings();
    // Only the flag is changed, with no reversing posting, because all that is checked next is
    // that showing the note again reads the flag and puts Cancelled in the status.
    db().execute("UPDATE Goods_Receive_Master SET Cancel_Flag = 1");
    note(*shown).DisplayGRN("DCHOGRN40");
    EXPECT_EQ(label(*shown, "lblStatus"), "Cancelled");
}

// A second note of an order line is offered only what a note saved before it left; two notes that
// took the whole line before either was saved still receive it once.
TEST_P(GoodsReceiptFormTest, ANoteIsOfferedOnlyWhatNotesSavedBeforeItLeft) {
    // The order of steps is the test: early reads the outstanding 10 when it picks the order and
    // keeps that figure while the other two notes are saved.
    auto early = open();
    pickOrder(*early, kOrder);  // took the 10 before any note was saved
    auto first = open();
    pickOrder(*first, kOrder);
    first->typeCell("Flex", 1, GRNGrid::ReceivedQty, "4");
    first->type("txtRefNo", "DN-5");
    first->trigger("Save");
    ASSERT_EQ(label(*first, "lblStatus"), "Saved");

    auto second = open();
    pickOrder(*second, kOrder);
    // The first note is only saved, not processed, and its 4 already counts: 10 - 4 = 6 is offered
    // here, and ticking takes those 6.
    EXPECT_EQ(grid(*second).text(1, GRNGrid::OutstandingQty), "6");
    tick(*second, 1);
    EXPECT_EQ(grid(*second).text(1, GRNGrid::ReceivedQty), "6");
    second->type("txtRefNo", "DN-6");
    second->trigger("Save");
    ASSERT_EQ(label(*second, "lblStatus"), "Saved");

    tick(*early, 1);
    early->type("txtRefNo", "DN-7");
    early->trigger("Save");
    // These two go first and use up the order line, 4 + 6 = 10. The 10 held by early would bring
    // it to 20, so its processing is refused and the received quantity stays at 10.
    for (auto* note : {first.get(), second.get()}) {
        note->trigger("Process");
        EXPECT_EQ(label(*note, "lblStatus"), "Processed");
    }
    prompter().expectMessage(Information("Quantity is more than the ordered quantity for Item Bolt"),
                             Prompt::Answer::OK);
    early->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_NE(label(*early, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Received_Qty FROM LPO_Detail WHERE LPO_No = ? AND SL_No = 1", {std::string(kOrder)}),
                     10);
}

// Showing a saved note must give back its own figures even when the order line has nothing
// outstanding any more. The quantity and the location both differ from what a fresh pick would now
// offer, so values taken from the order again would be seen.
TEST_P(GoodsReceiptFormTest, ASavedNoteShowsEveryStoredLineWithoutAsking) {
    auto form = open();
    fillNote(*form);
    chooseLocation(*form, 1, "Back Store");
    form->trigger("Save");
    const std::string saved = form->text("txtGRNNo");
    // Another note has received the whole line meanwhile.
    db().execute("UPDATE LPO_Detail SET Received_Qty = 10 WHERE LPO_No = ? AND SL_No = 1", {std::string(kOrder)});

    auto shown = open();
    note(*shown).DisplayGRN(saved);
    // No message was expected, and none may have been left waiting by showing the note.
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    const GridModel::Grid& g = grid(*shown);
    // The line is looked up by its item name from row 1 on, so the test does not depend on where a
    // saved note places it. A result above 0 also rules out the heading.
    int row = g.findRow("Bolt", 1, GRNGrid::ItemName);
    ASSERT_GT(row, 0);
    EXPECT_EQ(g.text(row, GRNGrid::ReceivedQty), "10");
    EXPECT_TRUE(g.isTicked(row, GRNGrid::Tick));
    EXPECT_EQ(g.text(row, GRNGrid::LocationName), "Back Store");
    EXPECT_EQ(g.text(row, GRNGrid::LocationCode), "2");
    EXPECT_TRUE(shown->enabled("Save"));
    // A saved note stays tied to its order: it can be edited and saved, but no other order can be
    // picked into it.
    EXPECT_FALSE(shown->find<QWidget>("ImgOrderLookup").isEnabled());

    // Saved again unchanged, it keeps its line.
    shown->trigger("Save");
    // The first save reports Saved, a later one Updated. The sum runs over the whole detail table,
    // so lines added a second time instead of replaced would give 20.
    EXPECT_EQ(label(*shown, "lblStatus"), "Updated");
    EXPECT_DOUBLE_EQ(number("SELECT SUM(grn_qty) FROM Goods_Receive_Detail"), 10);
}

TEST_P(GoodsReceiptFormTest, PrintingRefusesWhatIsNotStoredAndPrintsTheNote) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of the real report run, so nothing is printed. Each run overwrites the same
    // job, and the checks below read the latest one; returning true tells the form that the run
    // succeeded.
    note(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    prompter().expectMessage(Information("Invalid GRN No"), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
    prompter().verifyAllAnswered();

    // The address is set before the preview so that the report can join it with the country. The
    // line breaks in the text searched for require the two to stand together on a line of their
    // own.
    db().execute("UPDATE Vendor_Master SET Vendor_Address = '3 Dock Lane', Vendor_Country = 'Ireland'");
    fillNote(*form);
    form->trigger("Save");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Goods Received Note");
    EXPECT_EQ(printed.formulas.size(), 8u);  // the header, slots 4 to 6, the vendor's address
    std::string text = ProgramTesting::RenderedText(printed);
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_NE(text.find("\n3 Dock Lane, Ireland\n"), std::string::npos) << text;
    EXPECT_NE(text.find("GRN No. " + label(*form, "lblIdentity")), std::string::npos) << text;
    EXPECT_NE(text.find("Bolt"), std::string::npos) << text;
    EXPECT_NE(text.find("Location1"), std::string::npos) << text;
    EXPECT_NE(text.find("10.00"), std::string::npos) << text;
    // No print set-up: the default printer, one copy.
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 1);

    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('GOODS-RECEIVED-NOTE', 2, 0, 1)");
    // From here on the program has a folder of customised reports, so the next print has to take
    // its template from there and not from the built-in ones. The file path and the rendered text
    // are both checked, since the copy must still be filled with the note.
    const std::string custom = customisedCopy("grn.rpt");
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 2);
    EXPECT_EQ(printed.reportFile, custom);
    EXPECT_NE(ProgramTesting::RenderedText(printed).find("O'Neil Traders"), std::string::npos);
}

// An untouched note closes without a question. For a changed one, Yes tries to save, which fails
// for want of a reference and leaves the window open with the entry kept; No then closes it
// without saving.
TEST_P(GoodsReceiptFormTest, ClosingAsksOnlyForAChangedNoteAndAFailedSaveKeepsItOpen) {
    askSaveQuestion(true);
    const Prompt::Message question = ProgramTesting::SaveQuestion("GRN");
    auto untouched = open();
    untouched->form().close();
    EXPECT_FALSE(untouched->isOpen());

    auto form = open();
    pickOrder(*form, kOrder);
    // Two messages are queued because one close raises both, the question first and the refusal of
    // the save after it.
    prompter().expectMessage(question, Prompt::Answer::Yes);
    prompter().expectMessage(Information("Invalid Vendor Reference No."), Prompt::Answer::OK);
    form->form().close();
    prompter().verifyAllAnswered();
    EXPECT_TRUE(form->isOpen());
    prompter().expectMessage(question, Prompt::Answer::No);
    form->form().close();
    EXPECT_FALSE(form->isOpen());
}

// The window made larger gives its room to the lines and the comments: the boxes that show the
// order, its date and the vendor stay one line high.
TEST_P(GoodsReceiptFormTest, ShownBoxesKeepTheirHeightWhenTheWindowGrows) {
    auto form = open();
    // The layout settles only when events are processed, both here and after the resize; heights
    // read earlier would not be the ones on screen.
    QApplication::processEvents();
    const std::vector<const char*> shown{"lblIdentity", "lblOrderNo", "lblOrderDate", "lblVendorCode", "txtVendorName"};
    std::map<std::string, int> heights;
    for (const char* name : shown) heights[name] = form->find<QWidget>(name).height();
    form->form().resize(1300, 740);
    QApplication::processEvents();
    for (const char* name : shown) EXPECT_EQ(form->find<QWidget>(name).height(), heights[name]) << name;
}

// Saved in one window, processed in another, saved again in the first: refused, with the processed
// document offered and shown.
TEST_P(GoodsReceiptFormTest, ANoteProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    // The three names are the form, its number box and its display method. fillNote is static, so
    // it can be handed over as a plain function that prepares the note.
    checkProcessedElsewhereIsOffered({"frmGRN", "txtGRNNo", "DisplayGRN"}, fillNote);
}

// GoogleTest runs a TEST_P body only for the parameters a suite is instantiated with, so without
// this line none of the tests above would run.
AMB_DATABASE_TEST_SUITE(GoodsReceiptFormTest);

}  // namespace
