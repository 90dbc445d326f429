// The lookup dialogs as a user drives them, on both engines: status options, keyword searches,
// header sorting, OK, Cancel and Escape, and what each leaves in the lookup exchange.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "Database/Schema.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/DocumentLookup.h"
#include "Main/Toolkit/Lookups/ListLookup.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"

namespace {

using Toolkit::DocumentLookupDialog;
using Toolkit::ListLookupDialog;

// Hands out the shared program state by reference, so what a test writes here is what the dialogs
// read, and the chosen values come back the same way.
AMBSystem::GlobalVariables& globals() { return Toolkit::Program().Globals; }

// The event is delivered synchronously, so the next line of a test can already check the effect,
// and the event can live on the stack. A null target ends only this helper: the assertion records
// a failure and the calling test goes on.
void pressKey(QWidget* target, int key) {
    ASSERT_NE(target, nullptr);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Looking the child up as QAbstractButton lets one helper serve the push buttons and the status
// radio buttons. On a radio button the click also checks it.
void click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Replaces the whole text without sending key events. The tests then start the search themselves,
// with CmdSearch, Return or a press on a header.
void typeKeyword(Toolkit::LookupDialog& dialog, const QString& text) { dialog.searchBox()->setText(text); }

// A left press on a column's header, in the pane that keeps the header row in place.
void pressHeader(Toolkit::GridView* grid, int column) {
    // The header captions are row 0 of this view's model. visualRect answers in viewport
    // coordinates, so the press must go to the viewport and its global position must be mapped
    // from there.
    auto* header = grid->findChild<QTableView*>("FixedRows");
    ASSERT_NE(header, nullptr);
    const QPoint at = header->visualRect(header->model()->index(0, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
}

// The texts of one column over the data rows.
std::vector<std::string> column(Toolkit::LookupDialog& dialog, int col) {
    // Row 0 holds the captions, so the data starts at row 1 and an empty list gives an empty
    // vector. Hidden columns can be read too, since the text comes from the grid and not from the
    // screen.
    const GridModel::Grid& g = dialog.grid()->grid();
    std::vector<std::string> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.text(r, col));
    return out;
}

// The whole caption is compared, noun and spacing included, because the lookups word it
// differently.
std::string count(Toolkit::LookupDialog& dialog) { return dialog.recordCount()->text().toStdString(); }

// Gathers the five result fields so that one comparison covers them all. A vector of five empty
// strings therefore means that every earlier result was cleared.
std::vector<std::string> results() {
    const auto& g = globals();
    return {g.Result1, g.Result2, g.Result3, g.Result4, g.Result5};
}

// Gives every test the same invoices and banks, plus helpers that fill the lookup exchange.
// Closing a lookup empties its queries, so a test must call invoiceLookup or bankLookup again
// before it opens another dialog.
class LookupDialogs : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Schema::Table invoice("Lookup_Invoice");
        invoice.identity("Invoice_ID").text("Sales_Inv_No").text("Branch_Prefix").text("Document_Prefix");
        invoice.dateTime("Sales_Inv_Date").text("Customer_Name").integer("Processed_Flag").integer("Cancel_Flag");
        Schema::Table bank("Lookup_Bank");
        bank.integer("Bank_ID").text("Bank_Code").text("Bank_Name").text("Account_No").integer("Processed_Flag");
        for (const auto* table : {&invoice, &bank}) db().executeScript(Schema::createTableSql(*table, dialect()));

        // Within branch HO, 1001 and 1002 are saved, 1003 is processed and 1004 is cancelled. The
        // COB row and the B2 row match no lookup query of invoiceLookup, so seeing either in a
        // list means a condition was lost. 1002 is stored before 1001 so that insertion order
        // differs from number order.
        const struct {
            const char* number;
            const char* branch;
            const char* prefix;
            const char* customer;
            int processed, cancelled;
        } invoices[] = {{"DCHOSIN1002", "HO", "SIN", "O'Brien & Sons", 0, 0}, {"DCHOSIN1001", "HO", "SIN", "Acme", 0, 0},
                        {"DCHOSIN1003", "HO", "SIN", "Zeta", 1, 0},           {"DCHOSIN1004", "HO", "SIN", "Beta", 0, 1},
                        {"DCHOCOB1005", "HO", "COB", "Cash", 0, 0},           {"DCB2SIN1006", "B2", "SIN", "Elsewhere", 0, 0}};
        // Dates follow the array order, not the numbers: DCHOSIN1002 gets 1 April, DCHOSIN1001
        // gets 2 April and DCHOSIN1004 gets 4 April. The date search and the expected results rely
        // on this.
        int day = 1;
        for (const auto& i : invoices)
            db().execute("INSERT INTO Lookup_Invoice (Sales_Inv_No, Branch_Prefix, Document_Prefix, Sales_Inv_Date, "
                         "Customer_Name, Processed_Flag, Cancel_Flag) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {i.number, i.branch, i.prefix, Text::DateTime::fromDate(2024, 4, day++), i.customer, i.processed,
                          i.cancelled});
        // The apostrophe in the first name and the percent sign in its account number check that a
        // keyword is taken literally. Only bank 3 is processed.
        db().execute("INSERT INTO Lookup_Bank VALUES (1, 'B01', 'O''Brien Bank', '100%-A', 0), "
                     "(2, 'B02', 'Acme Bank', '200', 0), (3, 'B03', 'Zeta Bank', '1000', 1)");
        // Stale values make clearing visible: a field that still reads "earlier" after a lookup
        // was not touched by it.
        globals().Result1 = globals().Result5 = "earlier";
    }

    // The sales invoice number lookup of branch HO: saved, processed, cancelled, all.
    void invoiceLookup(int layout) {
        auto& g = globals();
        // Substr from position 8 drops the seven characters of company, branch and document
        // prefix, so DCHOSIN1002 is shown as 1002 while the next column keeps the full number.
        const std::string select =
            "Select Substr(Sales_Inv_No, 8, 20) as \"Invoice No\", Sales_Inv_No, Sales_Inv_Date as \"Invoice Date\", "
            "Customer_Name as \"Customer Name\" From Lookup_Invoice Where ";
        // This condition closes each of the four queries and keeps out the COB document and branch
        // B2.
        const std::string prefixes = "Document_Prefix<>'COB' And Branch_Prefix = 'HO'";
        g.LookupCriteria = layout;
        // Withdraws any earlier choice, so a later nonzero LookupSelected can only come from the
        // dialog under test.
        g.LookupSelected(false);
        g.LookupSql1 = select + "Processed_Flag=0 And Cancel_Flag=0 and " + prefixes;
        g.LookupSql2 = select + "Processed_Flag=1 and " + prefixes;
        g.LookupSql3 = select + "Cancel_Flag=1 and " + prefixes;
        // No flag is tested here, so the fourth query returns saved, processed and cancelled rows
        // together: 1001 to 1004.
        g.LookupSql4 = select + prefixes;
    }

    void bankLookup(int layout) {
        auto& g = globals();
        // The aliases are only captions. The LookupColumn and LookupOrder fields below name the
        // real table columns, because searching and sorting are done by the database.
        const std::string select = "SELECT Bank_Code AS \"Code\", Bank_ID AS \"Key\", Bank_Name AS \"Name\", Account_No "
                                   "AS \"Account\" FROM Lookup_Bank WHERE Processed_Flag = ";
        g.LookupCriteria = layout;
        g.LookupSql1 = select + "0";
        g.LookupSql2 = select + "1";
        g.LookupColumn1 = "Bank_Code";
        g.LookupColumn2 = "Bank_Name";
        g.LookupColumn3 = "Account_No";
        g.LookupColumn4 = "";
        g.LookupOrder = "Bank_Code";
    }
};

TEST_P(LookupDialogs, SalesInvoiceLookupFiltersTheRowsItReadOnce) {
    invoiceLookup(1);
    DocumentLookupDialog dialog(Toolkit::SalesLookup);
    dialog.DisplayName("Invoices");
    dialog.show();
    // Opening alone clears the results, before anything is chosen.
    EXPECT_EQ(results(), std::vector<std::string>(5));
    EXPECT_TRUE(dialog.option("opnSaved")->isVisible());
    EXPECT_TRUE(dialog.option("opnSaved")->isChecked());
    EXPECT_FALSE(dialog.option("opnActive")->isVisible());
    // The query has no ORDER BY and 1002 was stored first, so the ascending order has to come from
    // the lookup itself.
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(count(dialog), "No of Invoices : 2");
    const GridModel::Grid& g = dialog.grid()->grid();
    EXPECT_EQ(g.text(0, 0), "Invoice No");
    EXPECT_EQ(g.text(0, 2), "Invoice Date");
    // The query supplies columns 0 to 3. Column 1, the full number, is hidden but still returned
    // as a result; 4 and 5 lie beyond the query's own columns and must stay out of sight.
    for (int c : {1, 4, 5}) EXPECT_TRUE(g.isColumnHidden(c)) << c;

    click(&dialog, "opnCanceled");
    EXPECT_EQ(column(dialog, 3), std::vector<std::string>{"Beta"});
    click(&dialog, "opnAll");
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"1001", "1002", "1003", "1004"}));

    // The first press on a header sorts ascending and a second press on the same header reverses
    // it.
    pressHeader(dialog.grid(), 3);
    EXPECT_EQ(column(dialog, 3), (std::vector<std::string>{"Acme", "Beta", "O'Brien & Sons", "Zeta"}));
    pressHeader(dialog.grid(), 3);
    EXPECT_EQ(column(dialog, 3), (std::vector<std::string>{"Zeta", "O'Brien & Sons", "Beta", "Acme"}));

    // The surrounding spaces are trimmed before the keyword is stored, and the match ignores case:
    // "o'brien" finds "O'Brien & Sons".
    typeKeyword(dialog, " o'brien ");
    click(&dialog, "CmdSearch");
    EXPECT_EQ(globals().LookupKeyword, "o'brien");
    EXPECT_EQ(count(dialog), "No of Invoices : 1");
    click(&dialog, "cmdOk");
    // A choice reads back as -1 and no choice as 0, so comparing with 1 would fail.
    EXPECT_EQ(globals().LookupSelected(), -1);
    // Results 1 to 4 are the chosen row's query columns, hidden one included, with the date as
    // day/month/year. The fifth is not a column of the query.
    EXPECT_EQ(results(), (std::vector<std::string>{"1002", "DCHOSIN1002", "01/04/2024", "O'Brien & Sons", "0"}));
    for (const std::string* cleared : {&globals().LookupSql1, &globals().LookupSql4, &globals().LookupKeyword})
        EXPECT_EQ(*cleared, "");
}

// Refresh reads the rows again: a document another user stored since the lookup opened is listed.
TEST_P(LookupDialogs, SalesLookupRefreshListsWhatAnotherUserAddedMeanwhile) {
    invoiceLookup(1);
    DocumentLookupDialog dialog(Toolkit::SalesLookup);
    dialog.DisplayName("Invoices");
    dialog.show();
    EXPECT_EQ(count(dialog), "No of Invoices : 2");
    // The row is stored after the dialog has read its data, so it can only appear if Refresh goes
    // back to the database.
    db().execute("INSERT INTO Lookup_Invoice (Sales_Inv_No, Branch_Prefix, Document_Prefix, Sales_Inv_Date, "
                 "Customer_Name, Processed_Flag, Cancel_Flag) VALUES ('DCHOSIN1007', 'HO', 'SIN', ?, 'Gamma', 0, 0)",
                 {Text::DateTime::fromDate(2024, 5, 1)});
    click(&dialog, "CmdRefresh");
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"1001", "1002", "1003", "1004", "1007"}));  // every status
}

TEST_P(LookupDialogs, LayoutCodesAndModesArrangeEachVariant) {
    // Each row opens a fresh dialog with one layout code and mode. The mode matters beside the
    // code: sales code 0 hides no column when the mode is empty, but hides column 1 under
    // "Delivery Number Lookup".
    const struct {
        const Toolkit::DocumentLookupVariant* variant;
        int code;
        const char* mode;
        bool oneQuery;
        const char* frame;  // the status frame offered, "" for none
        std::vector<std::string> rows;
        std::vector<int> hidden;  // of columns 0 to 3
    } cases[] = {
        {&Toolkit::SalesLookup, 0, "", false, "", {"1001", "1002"}, {}},
        {&Toolkit::SalesLookup, 2, "", false, "", {"1003"}, {1}},
        {&Toolkit::SalesLookup, 7, "", false, "fraCustomer", {"1001", "1002"}, {1}},
        {&Toolkit::SalesLookup, 9, "", false, "fraHeader1", {"1001", "1002"}, {}},
        {&Toolkit::SalesLookup, 0, "Delivery Number Lookup", false, "", {"1001", "1002"}, {1}},
        {&Toolkit::SalesLookup, 5, "", true, "", {"1001", "1002"}, {3}},
        {&Toolkit::PurchaseLookup, 1, "", false, "", {"1003"}, {1}},
        {&Toolkit::PurchaseLookup, 6, "", false, "fraHeader1", {"1001", "1002"}, {}},
        {&Toolkit::PurchaseLookup, 0, "GRN LookUp", false, "", {"1001", "1002"}, {2}},
        {&Toolkit::InventoryLookup, 1, "", false, "", {"1001", "1002"}, {1}},
        {&Toolkit::InventoryLookup, 9, "", false, "", {"1001", "1002"}, {}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.variant->controls.formName) + " " + std::to_string(c.code) + " " + c.mode;
        invoiceLookup(c.code);
        auto& g = globals();
        // Gives the full number a caption of its own in all four queries. The leading comma in the
        // pattern skips the Sales_Inv_No inside Substr, and 15 is the pattern's length: 2 for
        // comma and space, 12 for the name, 1 for the last comma. invoiceLookup rebuilds the
        // queries on each pass; if the text were absent, replace would throw std::out_of_range.
        for (std::string* query : {&g.LookupSql1, &g.LookupSql2, &g.LookupSql3, &g.LookupSql4}) {
            const size_t at = query->find(", Sales_Inv_No,");
            query->replace(at, 15, ", Sales_Inv_No as \"Full No\",");
        }
        // With the other queries empty, the lookup has to work from the first alone.
        if (c.oneQuery) g.LookupSql2 = g.LookupSql3 = g.LookupSql4 = "";
        DocumentLookupDialog dialog(*c.variant);
        dialog.LookupName(c.mode);
        dialog.show();
        // The names of all visible frames are joined, so a second status frame shown by mistake
        // breaks the comparison as surely as a wrong one. The search frame is left out by its
        // title. Visibility only means something after show.
        std::string frames;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>())
            if (frame->isVisible() && frame->title() != "Search") frames += frame->objectName().toStdString();
        EXPECT_EQ(frames, c.frame) << what;
        EXPECT_EQ(column(dialog, 0), c.rows) << what;
        std::vector<int> hidden;
        // Stops at column 3, the last one the query supplies, so hidden columns added by the
        // lookup do not count.
        for (int col = 0; col < 4; ++col)
            if (dialog.grid()->grid().isColumnHidden(col)) hidden.push_back(col);
        EXPECT_EQ(hidden, c.hidden) << what;
    }
}

// The noun set on a first dialog is expected in the second one's caption, although the second
// never calls DisplayName.
TEST_P(LookupDialogs, SalesLookupSearchesRefreshesAndKeepsItsNoun) {
    invoiceLookup(2);
    {
        DocumentLookupDialog first(Toolkit::SalesLookup);
        first.DisplayName("Invoices");
        first.show();
        first.reject();
    }
    // Rejecting the first dialog emptied the queries, so they are filled again.
    invoiceLookup(2);
    DocumentLookupDialog dialog(Toolkit::SalesLookup);
    dialog.show();
    // Layout 2 offers no status option and starts with the processed rows.
    EXPECT_FALSE(dialog.option("opnSaved")->isVisible());
    EXPECT_EQ(column(dialog, 3), std::vector<std::string>{"Zeta"});
    EXPECT_EQ(count(dialog), "No of Invoices : 1");

    // The keyword search covers every row the lookup read: dates, texts and numbers.
    typeKeyword(dialog, "04/04/2024");
    // Only the processed row was listed, yet the search finds Beta, which is cancelled and dated 4
    // April: the status filter does not limit a search.
    pressKey(dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(column(dialog, 3), std::vector<std::string>{"Beta"});
    typeKeyword(dialog, "nothing like it");
    pressKey(dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(count(dialog), "No of Invoices : 0");

    // The same blank keyword acts differently by trigger: the button leaves the empty list as it
    // is, while Return brings back all four rows and empties the box.
    typeKeyword(dialog, "   ");
    click(&dialog, "CmdSearch");
    EXPECT_EQ(count(dialog), "No of Invoices : 0");  // a blank keyword does nothing
    pressKey(dialog.searchBox(), Qt::Key_Return);       // Enter refreshes: every row
    EXPECT_EQ(count(dialog), "No of Invoices : 4");
    EXPECT_EQ(dialog.searchBox()->text(), "");

    typeKeyword(dialog, "zzz");
    click(&dialog, "CmdSearch");
    click(&dialog, "cmdOk");  // an empty list closes without a choice
    EXPECT_EQ(globals().LookupSelected(), 0);
    EXPECT_EQ(results(), std::vector<std::string>(5));
}

TEST_P(LookupDialogs, CancelAndEscapeChooseNothing) {
    for (bool escape : {false, true}) {
        invoiceLookup(0);
        // Set again on each pass, because the first pass leaves the results empty and the second
        // would otherwise prove nothing.
        globals().Result1 = "earlier";
        DocumentLookupDialog dialog(Toolkit::SalesLookup);
        dialog.show();
        // Moves within the list first, so there is a current row that cancelling must not hand
        // over.
        pressKey(dialog.grid(), Qt::Key_Down);
        if (escape) pressKey(&dialog, Qt::Key_Escape);
        else click(&dialog, "cmdCancel");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(globals().LookupSelected(), 0);
        EXPECT_EQ(results(), std::vector<std::string>(5));
        // Cancelling empties the queries just as OK does, so nothing is left for the next lookup.
        EXPECT_EQ(globals().LookupSql1, "");
    }
}

TEST_P(LookupDialogs, EachVariantCountsInItsOwnWords) {
    // The spacing around the colon is part of what is checked: the sales lookup puts a space
    // before the number, the other two do not.
    const struct {
        const Toolkit::DocumentLookupVariant* variant;
        const char* expected;
    } variants[] = {{&Toolkit::SalesLookup, "No of Items : 0"},
                    {&Toolkit::PurchaseLookup, "No of Items :0"},
                    {&Toolkit::InventoryLookup, "No of Items :0"}};
    for (const auto& v : variants) {
        globals().LookupCriteria = 4;
        // No customer has this name, so the list is empty but keeps its caption row, which is why
        // the row count below is 1.
        globals().LookupSql1 = "SELECT Customer_Name AS \"Name\" FROM Lookup_Invoice WHERE Customer_Name = 'none'";
        DocumentLookupDialog dialog(*v.variant);
        dialog.DisplayName("Items");
        dialog.show();
        EXPECT_EQ(count(dialog), v.expected) << v.variant->controls.formName;
        EXPECT_EQ(dialog.grid()->grid().rows(), 1);
        // Return on a list without data rows must not report a choice.
        pressKey(dialog.grid(), Qt::Key_Return);
        EXPECT_EQ(globals().LookupSelected(), 0);
    }
    EXPECT_EQ(globals().LookupOrder, "");  // the inventory lookup empties it
}

TEST_P(LookupDialogs, PurchaseCostingModeQueriesEachStatusAndSearch) {
    invoiceLookup(3);
    auto& g = globals();
    // Traced from saved, processed, cancelled, all: the first swap gives all, processed,
    // cancelled, saved; the second gives all, saved, cancelled, processed; the third gives all,
    // saved, processed, cancelled.
    std::swap(g.LookupSql1, g.LookupSql4);  // "All" first, then saved, processed, cancelled
    std::swap(g.LookupSql2, g.LookupSql4);
    std::swap(g.LookupSql3, g.LookupSql4);
    // The searches look in these two columns, given by their table names; the third is left empty.
    g.LookupColumn1 = "Customer_Name";
    g.LookupColumn2 = "Sales_Inv_No";
    g.LookupColumn3 = "";
    DocumentLookupDialog dialog(Toolkit::PurchaseLookup);
    // This mode replaces the ordinary status options with the costing ones, so opnSaved has to be
    // hidden.
    dialog.LookupName("Costing GRN Lookup");
    dialog.DisplayName("GRNs");
    dialog.show();
    EXPECT_TRUE(dialog.option("opnCostingAll")->isVisible());
    EXPECT_FALSE(dialog.option("opnSaved")->isVisible());
    EXPECT_EQ(count(dialog), "No of GRNs :4");
    EXPECT_TRUE(dialog.grid()->grid().isColumnHidden(3));  // the mode's column

    click(&dialog, "opnCostingProcessed");
    EXPECT_EQ(column(dialog, 0), std::vector<std::string>{"1003"});
    click(&dialog, "opnCostingAll");
    typeKeyword(dialog, "o'b");
    click(&dialog, "CmdSearch");
    EXPECT_EQ(column(dialog, 0), std::vector<std::string>{"1002"});
    // All four numbers contain SIN100, so a fresh search would list four rows. Only the earlier
    // "o'b" search holds the list to 1002.
    typeKeyword(dialog, "SIN100");  // narrows the rows found so far
    click(&dialog, "CmdSearch");
    EXPECT_EQ(column(dialog, 0), std::vector<std::string>{"1002"});
    click(&dialog, "CmdRefresh");  // reads again, keeping the searches
    EXPECT_EQ(column(dialog, 0), std::vector<std::string>{"1002"});
    // Taken literally, the percent sign occurs in no name or number, so nothing is left. As a
    // wildcard it would have kept 1002.
    typeKeyword(dialog, "%");
    click(&dialog, "CmdSearch");
    EXPECT_EQ(count(dialog), "No of GRNs :0");
}

TEST_P(LookupDialogs, AQueryTheDatabaseRefusesIsReportedAndClosesTheLookup) {
    const std::string bad = "SELECT Missing_Column FROM No_Such_Table";
    std::string description;
    // The refusal is worded differently by each engine, so the query is run directly first and the
    // expected message is built from that failure.
    try {
        db().query(bad);
    } catch (const std::exception& e) {
        description = Toolkit::FailureText(e);
    }
    globals().LookupSql1 = bad;
    globals().LookupCriteria = 0;
    // The answer is queued before the call, because the message appears while ShowSalesLookup is
    // still running.
    prompter().expectMessage(ProgramTesting::Information(description), Prompt::Answer::OK);
    EXPECT_FALSE(Toolkit::ShowSalesLookup({"Invoice Number Lookup", std::string("Invoices"), ""}));
    // A lookup that fails still clears the earlier results and empties its query, so the caller
    // cannot mistake old values for a choice.
    EXPECT_EQ(results(), std::vector<std::string>(5));
    EXPECT_EQ(globals().LookupSql1, "");
}

TEST_P(LookupDialogs, StaysBetweenTwoFifthsAndFourFifthsOfTheScreen) {
    invoiceLookup(0);
    DocumentLookupDialog dialog(Toolkit::SalesLookup);
    dialog.show();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(dialog.width(), qRound(screen.width() * 0.8));
    // Asks for too much width and too little height at once. On an available area of 1000 by 800
    // the dialog would end at 800 by 320.
    dialog.resize(screen.width() * 2, 10);
    EXPECT_EQ(dialog.width(), qRound(screen.width() * 0.8));
    EXPECT_EQ(dialog.height(), qRound(screen.height() * 0.4));
}

TEST_P(LookupDialogs, BankLookupSearchesAndSortsInTheDatabase) {
    bankLookup(1);
    ListLookupDialog dialog(Toolkit::BankLookup);
    dialog.DisplayName("Banks");
    dialog.LookupName("Statement");
    dialog.show();
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"B01", "B02"}));
    // This lookup's caption has no separator before the number, so two banks read "Banks2".
    EXPECT_EQ(count(dialog), "No. of Banks2");
    EXPECT_TRUE(dialog.grid()->grid().isColumnHidden(1));

    // Every search starts from the whole list, not from the last result: "%" leaves only B01,
    // whose account is 100%-A, and "BANK" then finds both again. The percent sign is matched
    // literally and case is ignored.
    const struct {
        const char* keyword;
        std::vector<std::string> codes;
    } searches[] = {{"o'brien", {"B01"}}, {"%", {"B01"}}, {"BANK", {"B01", "B02"}}, {"300", {}}};
    for (const auto& s : searches) {
        typeKeyword(dialog, s.keyword);
        click(&dialog, "CmdSearch");
        EXPECT_EQ(column(dialog, 0), s.codes) << s.keyword;
    }
    EXPECT_EQ(count(dialog), "No. of Banks0");

    // The last search left no rows, so this header press also shows that an empty keyword reloads
    // the full list.
    typeKeyword(dialog, "");
    pressHeader(dialog.grid(), 2);  // by LookupColumn2, for this load only
    EXPECT_EQ(column(dialog, 2), (std::vector<std::string>{"Acme Bank", "O'Brien Bank"}));
    EXPECT_EQ(globals().LookupOrder, "Bank_Code");
    typeKeyword(dialog, "bank");
    pressHeader(dialog.grid(), 2);  // with a keyword: the order of the following loads
    EXPECT_EQ(globals().LookupOrder, "Bank_Name");
    // The search uses the order stored by the header press: Acme Bank comes before O'Brien Bank,
    // so B02 is listed first.
    pressKey(dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"B02", "B01"}));

    typeKeyword(dialog, " ");
    pressKey(dialog.searchBox(), Qt::Key_Return);
    EXPECT_EQ(dialog.searchBox()->text(), "");
    EXPECT_TRUE(dialog.isVisible());  // Enter in the keyword box does not choose
    // A search the database refuses says why and keeps the rows.
    std::string description;
    // The text must equal the one the dialog's own search will produce, so this query fails on the
    // same missing column name.
    try {
        db().query("SELECT No_Column FROM Lookup_Bank");
    } catch (const std::exception& e) {
        description = Toolkit::FailureText(e);
    }
    prompter().expectMessage(ProgramTesting::Information(description), Prompt::Answer::OK);
    // Changed while the dialog is open: the search columns are read at each search, not once at
    // opening.
    globals().LookupColumn1 = "No_Column";
    typeKeyword(dialog, "B0");
    click(&dialog, "CmdSearch");
    EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"B02", "B01"}));

    // Return in the grid chooses the current row, unlike Return in the keyword box. The hidden key
    // "2" is returned as well, and with four columns in the query the fifth result is empty.
    pressKey(dialog.grid(), Qt::Key_Return);
    EXPECT_EQ(globals().LookupSelected(), -1);
    EXPECT_EQ(results(), (std::vector<std::string>{"B02", "2", "Acme Bank", "200", ""}));
    EXPECT_EQ(dialog.LookupName(), "");
    EXPECT_EQ(globals().LookupOrder, "");
}

// The receipt number lookup searches its number, its date and its party's name in the database: a
// number and a date column compared as text on both engines (PostgreSQL has no LIKE on them), a
// date typed as the user writes it found too, and a name in another case.
TEST_P(LookupDialogs, ANumberADateAndANameTypedAreFoundOnEitherEngine) {
    Schema::Table receipt("Lookup_Receipt");
    receipt.integer("Receipt_Identity").dateTime("Receipt_Date").text("Party_Name").real("Amount");
    db().executeScript(Schema::createTableSql(receipt, dialect()));
    // 10021 contains 1002 but not 1001, which separates a match anywhere in the number from an
    // exact one.
    const struct {
        int number;
        int day;
        const char* party;
    } receipts[] = {{1001, 8, "Harbour Cafe"}, {1002, 9, "Acme"}, {10021, 28, "Zeta Stores"}};
    for (const auto& r : receipts)
        db().execute("INSERT INTO Lookup_Receipt VALUES (?, ?, ?, ?)",
                     {r.number, Text::DateTime::fromDate(2026, 4, r.day), r.party, 50.0});
    auto& g = globals();
    g.LookupCriteria = 1;
    g.LookupSql1 = "SELECT Receipt_Identity AS \"Receipt No\", Receipt_Date AS \"Date\", Party_Name AS \"Party\", "
                   "Amount FROM Lookup_Receipt WHERE Amount > 0";
    // Without a second query the lookup opens on the first, so all three receipts can be searched.
    g.LookupSql2 = "";
    g.LookupColumn1 = "Receipt_Identity";
    g.LookupColumn2 = "Receipt_Date";
    g.LookupColumn3 = "Party_Name";
    g.LookupColumn4 = "";
    g.LookupOrder = "Receipt_Identity";
    ListLookupDialog dialog(Toolkit::AccountLookup);
    dialog.DisplayName("Receipts");
    dialog.show();
    Testing::FormDriver form = Testing::FormDriver::Opened(dialog);

    // Dates are found both as day/month/year and as year-month-day, and names in any case. "1003"
    // occurs in no number, date or name, so it must empty the list.
    const struct {
        const char* keyword;
        std::vector<std::string> numbers;
    } searches[] = {{"1002", {"1002", "10021"}}, {"1001", {"1001"}},        {"09/04/2026", {"1002"}},
                    {"2026-04-28", {"10021"}},   {"harbour CAFE", {"1001"}}, {"STORES", {"10021"}},
                    {"1003", {}}};
    for (const auto& s : searches) {
        form.type("txtSearch", s.keyword);
        pressKey(dialog.searchBox(), Qt::Key_Return);
        EXPECT_EQ(column(dialog, 0), s.numbers) << s.keyword;
    }
}

// Where the status options are hidden it opens on the processed list but keeps "Saved" selected,
// so Refresh reaches the saved rows; where they are shown the list is the one shown selected.
TEST_P(LookupDialogs, AccountLookupOpensOnTheProcessedListAndRefreshReachesTheSavedOne) {
    for (const int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        bankLookup(layout);
        ListLookupDialog dialog(Toolkit::AccountLookup);
        dialog.DisplayName("Banks");
        dialog.show();
        // The checked option and the list disagree on purpose here: "Saved" is checked while the
        // processed bank B03 is listed. Refresh follows the checked option and so moves to B01 and
        // B02.
        EXPECT_TRUE(dialog.option("opnSaved")->isChecked());
        EXPECT_EQ(column(dialog, 0), std::vector<std::string>{"B03"});
        EXPECT_EQ(count(dialog), "No of Banks :1");
        click(&dialog, "CmdRefresh");
        EXPECT_EQ(column(dialog, 0), (std::vector<std::string>{"B01", "B02"}));
        click(&dialog, "cmdOk");
        // The fifth result keeps its earlier value: this lookup fills only the first four.
        EXPECT_EQ(results(), (std::vector<std::string>{"B01", "1", "O'Brien Bank", "100%-A", "earlier"}));
    }

    // Layout 5 shows the status options, so the checked one must match the list and Refresh stays
    // on the processed rows.
    bankLookup(5);
    ListLookupDialog shown(Toolkit::AccountLookup);
    shown.show();
    EXPECT_TRUE(shown.option("opnProcessed")->isChecked());
    click(&shown, "CmdRefresh");
    EXPECT_EQ(column(shown, 0), std::vector<std::string>{"B03"});
    click(&shown, "cmdOk");
    EXPECT_EQ(results(), (std::vector<std::string>{"B03", "3", "Zeta Bank", "1000", "earlier"}));

    // Layout 0 shows column 1 and sorts it by LookupColumn2; with no second list it opens on the first.
    bankLookup(0);
    globals().LookupSql2.clear();
    ListLookupDialog second(Toolkit::AccountLookup);
    second.show();
    EXPECT_TRUE(second.option("opnSaved")->isChecked());
    EXPECT_EQ(count(second), "No of Banks :2");
    // Column 1 is the bank key, and sorting by it would put O'Brien Bank (1) before Acme Bank (2).
    // The opposite order proves that LookupColumn2, the name, was used.
    pressHeader(second.grid(), 1);
    EXPECT_EQ(column(second, 2), (std::vector<std::string>{"Acme Bank", "O'Brien Bank"}));
    pressKey(&second, Qt::Key_Escape);
    EXPECT_EQ(globals().LookupSelected(), 0);

    // Nothing processed yet: it opens on the saved documents, not on an empty list.
    db().execute("UPDATE Lookup_Bank SET Processed_Flag = 0");
    // Covers one layout with hidden options and one with shown options: in both, the list and the
    // checked option have to fall back to "Saved".
    for (const int layout : {1, 5}) {
        SCOPED_TRACE(layout);
        bankLookup(layout);
        ListLookupDialog onlySaved(Toolkit::AccountLookup);
        onlySaved.DisplayName("Banks");
        onlySaved.show();
        EXPECT_TRUE(onlySaved.option("opnSaved")->isChecked());
        EXPECT_EQ(column(onlySaved, 0), (std::vector<std::string>{"B01", "B02", "B03"}));
        EXPECT_EQ(count(onlySaved), "No of Banks :3");
    }
}

TEST_P(LookupDialogs, ADoubleClickOnAnEmptyListClosesItWithNothingChosen) {
    bankLookup(1);
    // The condition is never true, so both queries are valid but give no rows.
    globals().LookupSql1 = globals().LookupSql2 = "SELECT Bank_Code AS \"Code\", Bank_ID AS \"Key\" FROM Lookup_Bank WHERE 1 = 0";
    ListLookupDialog dialog(Toolkit::AccountLookup);
    dialog.show();
    // A scroll area receives its mouse events on the viewport, so the double click is sent there.
    QWidget* cells = dialog.grid()->viewport();
    const QPoint at(5, 5);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, cells->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(cells, &twice);
    EXPECT_FALSE(dialog.isVisible());
    // The dialog ends as accepted although nothing was chosen, so callers must go by
    // LookupSelected and not by the dialog's result.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(globals().LookupSelected(), 0);
    EXPECT_EQ(results(), (std::vector<std::string>{"", "", "", "", "earlier"}));
}

AMB_DATABASE_TEST_SUITE(LookupDialogs);

}  // namespace
