/*
 * Runs CashMemo against a real database: a test fills a memo and a line grid, saves them, and
 * reads the master and detail rows back to compare. Grids work both ways, as the source of lines
 * for a save and as the target for Get_CashMemo and the three source loaders. The first memo a
 * test creates is expected to take number 41, so the tests count on starting from the same seeded
 * data. save(m) creates a memo, while save(m, false) writes again under the number it already
 * holds. The second suite adds source documents and loads memos from them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/tests/CashMemoFixture.h"

namespace {

using namespace CashMemoTesting;

// The memo gets no grid, since Validation looks at header fields alone. A pass also has a side
// effect the saves depend on: PaymentType is rewritten in its standard spelling, so " cASH "
// becomes "Cash".
TEST_P(CashMemoTest, ValidationRefusesInOrderAndSpellsThePaymentType) {
    struct Case {
        const char* name;
        std::function<void(CashMemo&)> change;
        const char* error;  // "" passes
        const char* type;   // the spelling after a pass
    };
    // Prefixes are refused when empty but accepted as spaces, while a customer code or payment
    // type of spaces is refused. The "no company" case clears the branch as well and still expects
    // the company error, which pins the order of the two checks.
    const std::vector<Case> cases = {
        {"blank prefixes pass", [](CashMemo& m) { m.CompanyPrefix = m.BranchPrefix = m.DocumentPrefix = "  "; }, "",
         "Cash"},
        {"no company", [](CashMemo& m) { m.CompanyPrefix.clear(); m.BranchPrefix.clear(); }, "Invalid Comapny Prefix",
         ""},
        {"no branch", [](CashMemo& m) { m.BranchPrefix.clear(); }, "Invalid Branch Prefix", ""},
        {"no document", [](CashMemo& m) { m.DocumentPrefix.clear(); }, "Invalid Document Prefix", ""},
        {"blank customer", [](CashMemo& m) { m.CustomerCode = "  "; }, "Invalid Customer Details", ""},
        {"blank type", [](CashMemo& m) { m.PaymentType = " "; }, "Invalid Payment Type", ""},
        {"unknown type", [](CashMemo& m) { m.PaymentType = "Credit"; }, "Invalid Payment Type", ""},
        {"cash any case", [](CashMemo& m) { m.PaymentType = " cASH "; }, "", "Cash"},
        {"cheque without bank", [](CashMemo& m) { m.PaymentType = "cheque"; m.ChequeNo = "55"; },
         "Invalid Cheque Details", ""},
        {"cheque", [](CashMemo& m) { m.PaymentType = " cheque "; m.ChequeNo = "55"; m.ChequeBank = "NBB"; }, "",
         "Cheque"},
        {"card without number", [](CashMemo& m) { m.PaymentType = "credit card"; m.CreditCardCode = "V";
                                                  // Code and name are given but no number, so one
                                                  // absent card field is enough to refuse the memo.
                                                  m.CreditCardName = "Visa"; },
         "Invalid Credit Card Details", ""},
        {"card", [](CashMemo& m) { m.PaymentType = " Credit Card "; m.CreditCardCode = "V";
                                   m.CreditCardName = "Visa"; m.CreditCardNo = "4111"; },
         "", "Credit Card"},
    };
    // Each case starts from a new memo, so a field cleared by one case can't decide the result of
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashMemo m = memo(nullptr);
        c.change(m);
        // The error text drives both checks: an empty one means that Validation returns true and
        // leaves ErrDesc empty.
        EXPECT_EQ(m.Validation(), std::string(c.error).empty());
        EXPECT_EQ(m.ErrDesc(), c.error);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(m.PaymentType, c.type);
        }
    }
}

// Saves each memo twice with different amounts planted in between, to show which columns a re-save
// writes and which it leaves. A cheque or card gets its balance back to 250 and its adjusted
// amount to 0; cash gets a balance of 0 but keeps the adjusted 7.
TEST_P(CashMemoTest, SavesTheMasterWithBalancesByPaymentType) {
    struct Case {
        const char* type;
        double balance;  // a cheque or card owes the memo whole until the register clears it
        double adjusted;  // after the row held 7 in both
    };
    for (const Case& c : {Case{" Cheque ", 250, 0}, Case{"cash", 0, 7}, Case{"Credit Card", 250, 0}}) {
        SCOPED_TRACE(c.type);
        auto g = grid({{.amount = "250"}});
        CashMemo m = memo(g.get());
        m.PaymentType = c.type;
        // All the cheque and card fields are filled for every type, so validation passes each time
        // and the Null checks below show that the payment type, not the filled field, decides what
        // is stored.
        m.ChequeNo = m.ChequeBank = m.CreditCardCode = m.CreditCardName = m.CreditCardNo = "X";
        ASSERT_TRUE(save(m)) << m.ErrDesc();
        // 7 is a value no save would write here, so finding it afterwards means the column was
        // left alone.
        db().execute("UPDATE Cash_Memo_Master SET Balance_Amount = 7, Balance_FCAmount = 7, Adjusted_Amount = 7, "
                     "Adjusted_FCAmount = 7 WHERE Cash_Memo_No = ?", {m.CashMemoNo});
        ASSERT_TRUE(save(m, false)) << m.ErrDesc();
        const Db::Recordset row = master(m.CashMemoNo);
        EXPECT_EQ(row["Balance_Amount"].toDouble(), c.balance);
        EXPECT_EQ(row["Balance_FCAmount"].toDouble(), c.balance);
        EXPECT_EQ(row["Adjusted_Amount"].toDouble(), c.adjusted);
        // Compares with the standard spelling, which works because the save has already turned "
        // Cheque " into "Cheque" in the memo itself.
        EXPECT_EQ(row["Cheque_No"].isNull(), m.PaymentType != "Cheque");
        EXPECT_EQ(row["CreditCard_No"].isNull(), m.PaymentType != "Credit Card");
    }
}

// Follows one till memo from its first save through a reload to a refused re-save. The order
// matters: the off-line flag must be set before the save, because that is when Process_Flag gets
// its value.
TEST_P(CashMemoTest, CreateNumbersAndGetLoadsTheHeaderBack) {
    auto g = grid({{}});
    CashMemo m = memo(g.get());
    m.EmployeeName = "Ali";  // without an identifier both are stored null
    m.LocationName = "Store";  // no location code: not stored
    m.ReferencePrefix = "POS";
    m.ReferenceDocumentName = "Sales Order";
    // The POS prefix alone does not mark the memo as processed: the same prefix saved on line
    // stores 0, as DeliveredQuantityFollowsThePointOfSalePrefixExactly checks.
    Testing::SetOnLineFlag(db(), false);
    ASSERT_TRUE(save(m)) << m.ErrDesc();
    EXPECT_EQ(m.CashMemoNo, "DCHOCHMTMP41");
    EXPECT_EQ(m.CashMemoIdentity, 41);
    const Db::Recordset row = master(m.CashMemoNo);
    EXPECT_TRUE(row["Employee_Name"].isNull());
    EXPECT_TRUE(row["Location_Name"].isNull());
    EXPECT_EQ(row["Currency_Symbol"].toString(), "$");  // the books' home currency, not the BHD handed
    EXPECT_EQ(row["Process_Flag"].toInt(), 1);  // a till's memo saved off line

    // Re-saving with a blank document name keeps the stored one; a processed memo is not rewritten.
    db().execute("UPDATE Cash_Memo_Master SET Status = 'Outstanding' WHERE Cash_Memo_No = ?", {m.CashMemoNo});
    // A new object holding just the connection, the number and a grid, so the values checked below
    // must have come from the stored row.
    CashMemo loaded;
    loaded.ADOConnectionString = connectionString();
    loaded.CashMemoNo = m.CashMemoNo;
    loaded.CMGridName = g.get();
    ASSERT_TRUE(loaded.Get_CashMemo()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.ReferenceDocumentName, "Sales Order");
    EXPECT_EQ(loaded.Status, "Outstanding");
    EXPECT_EQ(loaded.CustomerCode, "DCC001");
    EXPECT_TRUE(loaded.ProcessFlag);
    EXPECT_EQ(loaded.CashMemoTotalAmount, 100);
    m.ReferenceDocumentName.clear();
    // The row is still there under its number but carries Process_Flag 1, hence this text. A
    // number that no longer has a row gets the "no longer there" text instead.
    EXPECT_FALSE(save(m, false));
    EXPECT_EQ(m.ErrDesc(), "Cash Memo already processed");

    // An empty number and a number without a row are refused with different texts, and both are
    // compared letter by letter.
    CashMemo missing;
    missing.ADOConnectionString = connectionString();
    EXPECT_FALSE(missing.Get_CashMemo());
    EXPECT_EQ(missing.ErrDesc(), "Invalid Cash Memo No.");
    missing.CashMemoNo = "DCHOCHMTMP99";
    EXPECT_FALSE(missing.Get_CashMemo());
    EXPECT_EQ(missing.ErrDesc(), "Invlaid Cash Memo No");
}

// Covers a memo whose lines come later: the master is created alone, then a second object with the
// same number adds two lines. The number, the identity and the document name must survive that
// second save.
TEST_P(CashMemoTest, ResavingKeepsTheNumberAndWhatTheCallerLeftBlank) {
    // The sales order object saves the master alone and writes the lines itself; the totals it
    // hands are none of the memo's: without lines the memo has none yet, only the discount given.
    CashMemo m = memo(nullptr);
    m.ReferenceDocumentName = "Sales Order";
    m.CashMemoSubTotal = m.CashMemoFCSubTotal = 500;
    m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = m.CashMemoTaxAmount = 480;
    m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 20;
    {
        // Create_CashMemo runs inside a transaction that the caller opens and commits, as the
        // sales order object would do to keep master and lines together.
        Db::Transaction transaction(db());
        ASSERT_TRUE(m.Create_CashMemo(false)) << m.ErrDesc();
        transaction.commit();
    }
    EXPECT_EQ(lines(m.CashMemoNo).recordCount(), 0u);
    const Db::Recordset saved = master(m.CashMemoNo);
    // The 500 and 480 handed in must not reach the row; with no lines to add up, each of these
    // columns is 0.
    for (const char* column : {"Cash_Memo_SubTotal", "Cash_Memo_FC_Sub_Total", "Cash_Memo_TaxAmount",
                               "Cash_Memo_Total_Amount", "Cash_Memo_FC_Total_Amount"})
        EXPECT_EQ(saved[column].toDouble(), 0) << column;
    EXPECT_EQ(saved["Cash_Memo_FC_Disc_Amount"].toDouble(), 20);
    // The memo took 41, so the counter has moved on to 42 and the next memo can't get the same
    // number.
    EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND "
                          "Branch_Prefix = 'HO' AND Document_Prefix = 'CHM'").toInt64(), 42);

    auto g = grid({{}, {}});
    // This object never receives a document name or an identity, so "Sales Order" and 41 below can
    // only be what the row already held.
    CashMemo again = memo(g.get());
    again.CashMemoNo = m.CashMemoNo;
    ASSERT_TRUE(save(again, false)) << again.ErrDesc();
    Db::Recordset row = master(m.CashMemoNo);
    EXPECT_EQ(row["Cash_Memo_Identity"].toInt(), 41);
    EXPECT_EQ(row["Reference_Document_Name"].toString(), "Sales Order");
    EXPECT_EQ(row["Process_Flag"].toInt(), 0);
    EXPECT_EQ(lines(m.CashMemoNo).recordCount(), 2u);

    // A number without a row was processed or removed: nothing is added under it.
    CashMemo unknown = memo(g.get());
    unknown.CashMemoNo = "DCHOCHMTMP77";
    EXPECT_FALSE(save(unknown, false));
    EXPECT_EQ(unknown.ErrDesc(),
              "The document DCHOCHMTMP77 is no longer there: it was processed or removed by another user.");
    EXPECT_TRUE(master("DCHOCHMTMP77").empty());
}

// Forces one order of events on two connections: processing renumbers the rows and holds them
// uncommitted, the re-save blocks on them, then processing commits. When the re-save wakes up, no
// row bears the old number, and it must report that instead of adding lines under it.
TEST_P(CashMemoTest, AResaveThatWaitedForProcessingWritesNothing) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    auto g = grid({{}, {}});
    CashMemo m = memo(g.get());
    ASSERT_TRUE(save(m)) << m.ErrDesc();
    // Another user processes the memo: its rows take the final number.
    auto processing = connect();
    // Stays open until the re-save is seen waiting; committing earlier would test a plain missing
    // row and not the wait.
    Db::Transaction other(*processing);
    processing->execute("UPDATE Cash_Memo_Master SET Cash_Memo_No = 'DCHOCHM1', Process_Flag = 1 WHERE "
                        "Cash_Memo_No = ?", {m.CashMemoNo});
    processing->execute("UPDATE Cash_Memo_Detail SET Cash_Memo_No = 'DCHOCHM1' WHERE Cash_Memo_No = ?",
                        {m.CashMemoNo});
    // Starts as true so that the expectation below fails unless the thread really stores a
    // refusal.
    bool resaved = true;
    std::string why;
    // The thread has its own connection, grid and memo. It shares only the two results and the
    // number, and the main thread reads the results after join, so no lock is needed.
    std::thread user([&] {
        auto own = connect();
        auto shown = grid({{}, {}});
        CashMemo again = memo(shown.get());
        again.CashMemoNo = m.CashMemoNo;
        // Puts the re-save on the connection whose transaction was just opened, so its writes and
        // the commit below belong together.
        again.AdoDBConnectionObject = own.get();
        Db::Transaction transaction(*own);
        resaved = again.Update_CashMemo();
        why = again.ErrDesc();
        // A re-save that went through by mistake would be committed here, and its lines would then
        // show up in the count under the old number.
        if (resaved) transaction.commit();
    });
    // The re-save reaches the rows the processing holds, and waits.
    auto watch = connect();
    // Polls from a third connection until some session in this database waits for a lock. The
    // limit is 500 rounds of 10 ms, about 5 seconds, after which the test goes on either way
    // instead of hanging.
    for (int i = 0; i < 500 && watch->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = "
                                             "'Lock' AND datname = current_database()").toInt64() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Must come before join: the thread is waiting for the locks this commit releases, so joining
    // first would never return.
    other.commit();
    user.join();
    EXPECT_FALSE(resaved);
    EXPECT_EQ(why, "The document DCHOCHMTMP41 is no longer there: it was processed or removed by another user.");
    EXPECT_EQ(lines(m.CashMemoNo).recordCount(), 0u);
    EXPECT_EQ(lines("DCHOCHM1").recordCount(), 2u);
}

// Checks the values a save works out for each line: its number, its delivered quantity and its
// share of the memo's discount.
TEST_P(CashMemoTest, LinesTakeTableWideNumbersDeliveredQuantitiesAndDiscountShares) {
    // Line numbers run across all memos, so 120 on another memo makes the first line here 121.
    db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code) VALUES ('OTHER', 120, 'DCIT1')");
    auto g = grid({{.delivered = "5"}, {}, {.amount = "33.34"}});
    CashMemo m = memo(g.get());
    m.CashMemoDiscPercent = 10;
    m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 10;
    ASSERT_TRUE(save(m)) << m.ErrDesc();
    Db::Recordset l = lines(m.CashMemoNo);
    ASSERT_EQ(l.recordCount(), 3u);
    // A tenth of the last line's 33.34 would round to 3.33. It gets 3.34 because it takes what is
    // left of 10 after two shares of 3.33, so the shares add up exactly.
    const double shares[] = {3.33, 3.33, 3.34};
    // The first line states 5; the other two leave the delivered quantity blank and take their own
    // quantity of 3.
    const double delivered[] = {5, 3, 3};
    for (int i = 0; !l.eof(); l.moveNext(), ++i) {
        EXPECT_EQ(l["SL_No"].toInt(), 121 + i);
        EXPECT_EQ(l["Cash_Memo_Delivered_Qty"].toDouble(), delivered[i]);
        EXPECT_EQ(l["Cash_Memo_OverAll_Disc_Amount"].toDouble(), shares[i]);
        EXPECT_EQ(l["Cash_Memo_OverAll_FC_Disc_Amount"].toDouble(), shares[i]);
        EXPECT_EQ(l["Unit_Name"].toString(), "Box-Monthly");
        EXPECT_EQ(l["TaxType"].toString(), "Taxable");
        EXPECT_EQ(l["Location_Name"].toString(), "Store");
    }

    // No percentage: the amount typed still goes over the rows by their amounts.
    m.CashMemoDiscPercent = 0;
    // With three lines of about a third each, 5 gives 1.67 twice, which makes 3.34, and leaves
    // 1.66 for the last line.
    m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 5;
    ASSERT_TRUE(save(m, false)) << m.ErrDesc();
    l = lines(m.CashMemoNo);
    l.moveNext();
    EXPECT_EQ(l["Cash_Memo_OverAll_Disc_Amount"].toDouble(), 1.67);
    l.moveNext();
    EXPECT_EQ(l["Cash_Memo_OverAll_Disc_Amount"].toDouble(), 1.66);
    EXPECT_EQ(l["SL_No"].toInt(), 123);  // the re-save deleted 121-123 first
}

// A till's memo keeps the amounts it was handed; its discount goes over them as every document's
// does, each share rounded once, halves away from zero, the last line taking the rest.
TEST_P(CashMemoTest, ATillsDiscountGoesOverItsLinesRoundedHalfAway) {
    auto g = grid({{.qty = "1", .amount = "1"}, {.qty = "1", .amount = "1"}});
    CashMemo m = memo(g.get());
    m.ReferencePrefix = "POS";
    m.CashMemoSubTotal = m.CashMemoFCSubTotal = 2;
    m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 0.25;
    m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = 1.75;
    ASSERT_TRUE(save(m)) << m.ErrDesc();
    Db::Recordset l = lines(m.CashMemoNo);
    // Half of 0.25 is 0.125, which goes up to 0.13 and leaves 0.12. Rounding halves to even would
    // swap the two. The line amounts stay at 1, as the share is stored beside them and not taken
    // off.
    for (const double share : {0.13, 0.12}) {
        EXPECT_DOUBLE_EQ(l["Cash_Memo_OverAll_Disc_Amount"].toDouble(), share);
        EXPECT_DOUBLE_EQ(l["Cash_Memo_OverAll_FC_Disc_Amount"].toDouble(), share);
        EXPECT_DOUBLE_EQ(l["Cash_Memo_Item_Amount"].toDouble(), 1);
        l.moveNext();
    }
}

// The till prefix is compared with its case. "POS" may store a negative quantity, as for a return,
// but "pos" is an ordinary prefix, so its delivered -2 is dropped and the quantity 4 is stored.
TEST_P(CashMemoTest, DeliveredQuantityFollowsThePointOfSalePrefixExactly) {
    struct Case {
        const char* prefix;
        const char* qty;
        const char* delivered;
        double stored;
    };
    for (const Case& c : {Case{"", "4", "", 4}, Case{"DEL", "4", "5", 5}, Case{"POS", "-2", "-2", -2},
                          Case{"pos", "4", "-2", 4}}) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.delivered);
        auto g = grid({{.qty = c.qty, .delivered = c.delivered}});
        CashMemo m = memo(g.get());
        m.ReferencePrefix = c.prefix;
        ASSERT_TRUE(save(m)) << m.ErrDesc();
        EXPECT_EQ(lines(m.CashMemoNo)["Cash_Memo_Delivered_Qty"].toDouble(), c.stored);
        EXPECT_EQ(master(m.CashMemoNo)["Process_Flag"].toInt(), 0);  // on line, even at the till
    }
}

// Each refusal must leave the master table empty as well, not just return false. A negative
// quantity is refused here because these memos lack the POS prefix.
TEST_P(CashMemoTest, BadLinesAreRefusedAndNothingIsWritten) {
    struct Case {
        std::vector<Line> lines;
        int blankRow;  // 0: none
        const char* error;
    };
    // Rows count from 1. Blanking row 3 of four leaves a gap before row 4, which is an error,
    // whereas a blank only row means there are no lines: the save still fails, but with an empty
    // ErrDesc.
    const std::vector<Case> cases = {
        {{{}, {}, {}, {}}, 3, "Row 4 follows a blank row"},
        {{{}, {.qty = "0"}}, 0, "Invalid quantity in row 2"},
        {{{.qty = "-1"}}, 0, "Invalid quantity in row 1"},
        {{{}}, 1, ""},  // nothing to store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto g = grid(c.lines);
        // Both the code and the name are cleared to make the row blank.
        if (c.blankRow > 0) {
            g->setText(c.blankRow, G::ItemCode, "");
            g->setText(c.blankRow, G::ItemName, "");
        }
        CashMemo m = memo(g.get());
        EXPECT_FALSE(save(m));
        EXPECT_EQ(m.ErrDesc(), c.error);
        // Counts the whole table, so a row left behind by an earlier case would show up here too.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Cash_Memo_Master").toInt64(), 0);
    }
}

// Loads three kinds of line: a stock item with a project, a service, and an item code without a
// card. Then it saves the loaded grid again to see what survives the round trip.
TEST_P(CashMemoTest, ReaderSizesTheGridGreysNonStockItemsAndKeepsTheProject) {
    auto g = grid({{.project = "DCHOPRJ17"}, {.code = "SV1"}, {.code = "GONE"}});
    CashMemo m = memo(g.get());
    ASSERT_TRUE(save(m)) << m.ErrDesc();

    struct Case {
        int rows;
        int after;
    };
    // Three lines need 4 rows with the heading, so a grid of 2 grows to 4. One of 50 keeps its
    // size: the reader adds rows but doesn't take any away.
    for (const Case& c : {Case{2, 4}, Case{50, 50}}) {
        GridModel::Grid shown(c.rows, G::Columns);
        // Planted before the load to show what the reader leaves alone: text in a row beyond the
        // last line, and the colour of the row whose item has no card.
        if (c.rows > 10) {
            shown.setText(10, G::ItemName, "kept");
            shown.setForeColour(GridModel::CellRange(3, G::LocationName), 0x123456);
        }
        CashMemo loaded;
        loaded.ADOConnectionString = connectionString();
        loaded.CashMemoNo = m.CashMemoNo;
        loaded.CMGridName = &shown;
        ASSERT_TRUE(loaded.Get_CashMemo()) << loaded.ErrDesc();
        EXPECT_EQ(shown.rows(), c.after);
        if (c.rows > 10) {
            EXPECT_EQ(shown.text(10, G::ItemName), "kept");
            EXPECT_EQ(shown.cellFormat(3, G::LocationName).foreColour, 0x123456u);  // unknown item
        }
        EXPECT_EQ(shown.text(1, G::ItemCode), "IT1");
        EXPECT_EQ(shown.text(1, G::Taxable), "True");
        EXPECT_EQ(shown.text(1, G::Qty), "3");
        // Project shows the part after the prefixes, 17, while ProjectNo keeps the full DCHOPRJ17
        // that a later save stores.
        EXPECT_EQ(shown.text(1, G::Project), "17");
        EXPECT_EQ(shown.text(1, G::ProjectNo), "DCHOPRJ17");
        EXPECT_EQ(shown.cellFormat(1, G::LocationName).foreColour, GridModel::Black);
        // Row 2 is the service SV1; grey marks its location as not applying, while the stock item
        // in row 1 is set to black.
        EXPECT_EQ(shown.cellFormat(2, G::LocationName).foreColour, GridModel::GreyText);
    }

    // Saved again from the loaded grid, the project stays and each line is taxed as its card now
    // says, whatever the grid's tick: the fitting's card became exempt, the bolt's tick was cleared.
    GridModel::Grid shown(2, G::Columns);
    CashMemo loaded = memo(&shown);
    loaded.CashMemoNo = m.CashMemoNo;
    ASSERT_TRUE(loaded.Get_CashMemo()) << loaded.ErrDesc();
    // Changed after the load and before the save, so the grid still holds the old tax value and
    // "Exempted" can only come from the card.
    db().execute("UPDATE Item_Master SET TaxType = 'Exempted' WHERE Item_Code = 'DCSV1'");
    shown.setText(1, G::Taxable, "False");
    ASSERT_TRUE(save(loaded, false)) << loaded.ErrDesc();
    Db::Recordset resaved = lines(m.CashMemoNo);
    EXPECT_EQ(resaved["Proj_No"].toString(), "DCHOPRJ17");
    EXPECT_EQ(resaved["TaxType"].toString(), "Taxable");
    resaved.moveNext();
    EXPECT_EQ(resaved["TaxType"].toString(), "Exempted");
}

// The reader must cope with a detail row that this class didn't write. Columns without a value
// still need a text in the grid.
TEST_P(CashMemoTest, ReaderLoadsALineTheSalesOrderWroteItself) {
    // The order's conversion leaves the tax type, the line discount, the location and the shares
    // unwritten.
    CashMemo m = memo(nullptr);
    {
        // The memo is created first because the line needs its new number; one transaction then
        // commits master and line together.
        Db::Transaction transaction(db());
        ASSERT_TRUE(m.Create_CashMemo(false)) << m.ErrDesc();
        db().execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                     "FOC_Flag, Unit_Qty, Cash_Memo_Qty, Proj_No, Reference_SL_No, Cash_Memo_Unit_Price) VALUES "
                     "(?, 1, 'DCIT1', 'Bolt', 2, 'Box', 0, 12, 3, NULL, 4, 11.5)",
                     {m.CashMemoNo});
        transaction.commit();
    }
    GridModel::Grid shown(2, G::Columns);
    CashMemo loaded;
    loaded.ADOConnectionString = connectionString();
    loaded.CashMemoNo = m.CashMemoNo;
    loaded.CMGridName = &shown;
    ASSERT_TRUE(loaded.Get_CashMemo()) << loaded.ErrDesc();
    // An unwritten tax type shows as "True", unwritten numbers as "0" and unwritten texts as
    // empty.
    EXPECT_EQ(shown.text(1, G::Taxable), "True");
    EXPECT_EQ(shown.text(1, G::DiscPercent), "0");
    EXPECT_EQ(shown.text(1, G::DeliveredQty), "0");
    // This is Reference_SL_No, the line number in the source document, and not the memo line's own
    // SL_No of 1.
    EXPECT_EQ(shown.text(1, G::SourceLineNo), "4");
    EXPECT_EQ(shown.text(1, G::LocationName), "");
    EXPECT_EQ(shown.text(1, G::ProjectNo), "");
}

AMB_DATABASE_TEST_SUITE(CashMemoTest);

}  // namespace

namespace {

// Adds source documents to the memo fixture, so the loaders can be tested on orders, deliveries
// and direct deliveries with the same data.
class CashMemoLoaderTest : public CashMemoTest {
protected:
    // One source document of the given stem with two lines, the second one of a period unit.
    void addSource(const std::string& stem, const std::string& number, const std::string& qtyColumn,
                   const std::string& unitPrice, const std::string& fcUnitPrice, bool withTerms) {
        // Names follow the stem except for orders: "Delivery" gives Delivery_No and
        // Delivery_Master, but "Sales_Ord" gives Sales_Ord_No with Sales_Order_Master.
        const std::string key = stem == "Sales_Ord" ? "Sales_Ord_No" : stem + "_No";
        const std::string master = stem == "Sales_Ord" ? "Sales_Order_Master" : stem + "_Master";
        const std::string detail = stem == "Sales_Ord" ? "Sales_Order_Detail" : stem + "_Detail";
        // Table and column names can't be bound as parameters, so they are joined into the text.
        // The lines come to 2 x 46 = 92 while the header says 100, 10 and 90, so a loaded total of
        // 90 must come from the header. The blanks around BD are there to be trimmed.
        db().execute("INSERT INTO " + master + " (" + key + ", Document_Prefix, Customer_Code, Customer_Name, "
                     "Payment_Terms, Payment_Type, Employee_ID, Foreign_Currency_Flag, Currency_Code, "
                     "Currency_Symbol, " + stem + "_SubTotal, " + stem + "_FC_SubTotal, " + stem + "_Disc_Amount, " +
                     stem + "_FC_Disc_Amount, " + stem + "_Total_Amount, " + stem + "_FC_Total_Amount, "
                     "Exchange_Rate) VALUES (?, 'POS', 'DCC001', 'Gulf Traders', ?, 'Cash', 'E1', 0, 'BHD', ' BD ', "
                     "100, 100, 10, 10, 90, 90, 1)",
                     {number, withTerms ? Db::Value("30 days") : Db::Value()});
        for (int sl = 1; sl <= 2; ++sl)
            db().execute("INSERT INTO " + detail + " (" + key + ", SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                         "Period_Type, FOC_Flag, Unit_Qty, " + qtyColumn + ", " + fcUnitPrice + ", " + unitPrice +
                         ", " + stem + "_Item_Amount, " + stem + "_FC_Item_Amount, Proj_No) VALUES "
                         "(?, ?, 'DCIT1', 'Bolt', 2, 'Box', ?, ?, 12, 4, 11.5, 11.5, 46, 46, ?)",
                         {number, int64_t{sl}, sl == 2 ? Db::Value("Monthly") : Db::Value(), int64_t{sl - 1},
                          sl == 1 ? Db::Value("DCHOPRJ17") : Db::Value()});
    }
};

// One set of expectations serves all three loaders, called through member pointers, because
// addSource gives each source the same values under different column names.
TEST_P(CashMemoLoaderTest, LoadersFillTheHeaderAndTheGridFromEachSource) {
    addSource("Sales_Ord", "SO1", "Sales_Ord_Ordered_Qty", "Sales_Ord_Unit_Price", "Sales_Ord_FC_Unit_Price", true);
    addSource("Delivery", "DL1", "Delivery_Qty", "Delivery_Dtl_Unit_Price", "Delivery_Dtl_FC_Unit_Price", false);
    addSource("Direct_Delivery", "DD1", "Direct_Delivery_Qty", "Direct_Delivery_Dtl_Unit_Price",
              "Direct_Delivery_Dtl_FC_Unit_Price", true);
    struct Case {
        const char* number;
        bool (CashMemo::*load)();
        const char* terms;  // a delivery without terms keeps the memo's
    };
    for (const Case& c : {Case{"SO1", &CashMemo::Get_Order_Details, "30 days"},
                          Case{"DL1", &CashMemo::Get_Delivery_Details, "kept"},
                          Case{"DD1", &CashMemo::Get_Direct_Delivery_Details, "30 days"}}) {
        SCOPED_TRACE(c.number);
        db().execute("UPDATE Item_Master SET TaxType = 'Taxable' WHERE Item_Code = 'DCIT1'");
        // Three rows are the heading plus the two lines, exactly enough, since these loaders don't
        // add rows.
        GridModel::Grid g(3, G::Columns);
        CashMemo m;
        m.ADOConnectionString = connectionString();
        m.ReferenceNo = c.number;
        // Set beforehand to show that terms which are Null in the source leave the memo's own in
        // place, as DL1 does.
        m.PaymentTerms = "kept";
        m.CMGridName = &g;
        ASSERT_TRUE((m.*c.load)()) << m.ErrDesc();
        EXPECT_EQ(m.ReferencePrefix, "POS");
        EXPECT_EQ(m.CustomerCode, "DCC001");
        EXPECT_EQ(m.PaymentTerms, c.terms);
        EXPECT_EQ(m.CurrencySymbol, "BD");
        EXPECT_EQ(m.CashMemoTotalAmount, 90);
        EXPECT_EQ(g.text(1, G::ItemCode), "IT1");
        // The inserted source lines carry no tax type. The loaders write "1" where Get_CashMemo
        // writes "True".
        EXPECT_EQ(g.text(1, G::Taxable), "1");  // as the item's card says
        EXPECT_EQ(g.text(1, G::Qty), "4");
        EXPECT_EQ(g.text(1, G::DeliveredQty), "4");
        EXPECT_EQ(g.text(1, G::HomeUnitPrice), "11.5");
        EXPECT_EQ(g.text(1, G::ProjectNo), "DCHOPRJ17");
        EXPECT_EQ(g.text(1, G::Project), "17");
        // The unit name and the period type are joined with a hyphen.
        EXPECT_EQ(g.text(2, G::Unit), "Box-Monthly");
        EXPECT_EQ(g.text(2, G::SourceLineNo), "2");
        EXPECT_EQ(g.text(2, G::FreeOfCharge), "1");
    }
}

TEST_P(CashMemoLoaderTest, LoadersRefuseMissingSourcesAndNeverGrowTheGrid) {
    addSource("Delivery", "DL1", "Delivery_Qty", "Delivery_Dtl_Unit_Price", "Delivery_Dtl_FC_Unit_Price", false);
    db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Document_Prefix, Customer_Code, Customer_Name, "
                 "Payment_Type, Currency_Code) VALUES ('SO2', 'SOR', 'DCC001', 'Gulf Traders', 'Cash', 'BHD')");
    struct Case {
        const char* number;
        bool (CashMemo::*load)();
        int rows;
        const char* error;
    };
    // SO2 has a master but no lines, so it gets past the number check and fails on the items. DL1
    // has two lines, but a grid of 2 rows has room for only one below the heading.
    for (const Case& c : {Case{" ", &CashMemo::Get_Order_Details, 3, "Invalid Sales Order No"},
                          Case{"SO9", &CashMemo::Get_Order_Details, 3, "Invalid Sales Order No"},
                          Case{"DL9", &CashMemo::Get_Direct_Delivery_Details, 3, "Invalid Delivery No"},
                          Case{"SO2", &CashMemo::Get_Order_Details, 3, "Invalid Item Details"},
                          Case{"DL1", &CashMemo::Get_Delivery_Details, 2, "The memo grid has no row for line 2"}}) {
        SCOPED_TRACE(c.number);
        GridModel::Grid g(c.rows, G::Columns);
        CashMemo m;
        m.ADOConnectionString = connectionString();
        m.ReferenceNo = c.number;
        m.CMGridName = &g;
        EXPECT_FALSE((m.*c.load)());
        EXPECT_EQ(m.ErrDesc(), c.error);
        // Unlike Get_CashMemo, which enlarges the grid, these loaders leave its size to the caller
        // even when the lines don't fit.
        EXPECT_EQ(g.rows(), c.rows);
    }
}

// Parameterised tests run only once their suite is instantiated, so this derived fixture needs its
// own line besides the one for CashMemoTest.
AMB_DATABASE_TEST_SUITE(CashMemoLoaderTest);

}  // namespace
