// Processing a saved cash memo: numbering under the on-line and sync flags, the source marked
// paid, the postings by payment type, the stock its lines issue or a till takes back, and
// refusals that leave every touched table as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSales/tests/CashMemoFixture.h"
#include "Database/Invariants/BankChecks.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace CashMemoTesting;

using Change = std::function<void(CashMemo&)>;

// Stock of DCIT1: 360 base units at 10 in the head office, all of it at location 1 "Store".
class CashMemoProcessingTest : public CashMemoTest {
protected:
    // Runs after the base set-up, whose database it fills. The receipt gives 360 units for 3600,
    // so each unit costs 10 and a default line of 3 boxes of 12 issues 36 units for 360. The
    // location row is inserted with the same 360, so both stock figures start equal.
    void SetUpCase() override {
        CashMemoTest::SetUpCase();
        receive("DCIT1", "HO", 360, 3600, 1);
        stockAtStore("DCIT1", 360);
        db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Customer_Code) VALUES ('DCHOSOR5', 'DCC001')");
        // Two deliveries, because the delivery tests need one that gets marked paid and another
        // that must stay unmarked.
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code) VALUES ('DCHODEL5', 'DCC001'), "
                     "('DCHODEL6', 'DCC001')");
    }
    // Adds a check on the whole database to the end of the tests, so a test that looks at a single
    // ledger line still fails when the documents it left do not balance.
    void TearDownCase() override { EXPECT_TRUE(BankChecks::DocumentsBalance(db())); }

    // Inserts a fresh row and does not add to an existing one, so call it once per item. It leaves
    // Item_Master alone: the quantity passed should match what was received, unless a test wants
    // the two figures to disagree.
    void stockAtStore(const std::string& item, double qty) {
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                     "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', 'Item', 'Store', 'DC', ?)",
                     {item, qty});
    }

    // Saves the lines as a cash memo whose total is their sum; its temporary number.
    std::string saved(const std::vector<Line>& lines, const Change& change = {}) {
        // The memo is handed the grid as a raw pointer, so g has to stay alive for as long as m is
        // saved from it.
        auto g = grid(lines);
        CashMemo m = memo(g.get());
        double total = 0;
        for (const Line& l : lines) total += Text::Val(l.amount);
        // The same sum goes into the plain and the FC fields, so the tests expect one figure for
        // both.
        m.CashMemoSubTotal = m.CashMemoFCSubTotal = m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = total;
        // Runs after the totals are filled in, so a test can replace them as well as set other
        // fields; one test hands over 100 for lines that add up to 99.99 this way.
        if (change) change(m);
        EXPECT_TRUE(save(m)) << m.ErrDesc();
        // The number is read after the save, which is what puts it into the memo. Tests pass it on
        // to process().
        return m.CashMemoNo;
    }

    // Tax code DCHOT5 at 5 %, all of it to one authority on DCHOLI21003.
    void addFivePercentCode() {
        // The three inserts form a chain: the code DCHOT5 leads through TaxCodeDetails to the
        // authority DCHOST, and that row names the account on which the tests look for the tax.
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                     "VALUES ('DC', 'HO', 'DCHOST', 'State', 5, 'DCHOLI21003')");
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES "
                     "('DC', 'HO', 'DCHOT5', 5)");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                     "('DCHOT5', 'DCHOST', 'State', 5)");
    }

    // Processes in a transaction of its own, committed on success; the verb's result.
    bool process(CashMemo& m, const std::string& number, Db::Connection* connection = nullptr) {
        // Without a connection the fixture's own is used. Tests with two users pass one for each
        // user, since two transactions at once need two connections.
        Db::Connection& c = connection != nullptr ? *connection : db();
        Db::Transaction transaction(c);
        m.AdoDBConnectionObject = &c;
        m.ADOConnectionString = connectionString();
        // Goes in as the number to process and is replaced on success by the final one, which is
        // why processed() reads it back from the memo. Under SyncFlag the number passed in is
        // already final and stays the same.
        m.CashMemoNo = number;
        m.SalesLogPrefix = "SLG";
        m.StockMovementPrefix = "STM";
        m.LastUpdate = kSaved;
        // The result is kept before the commit, so a refusal skips the commit and the transaction
        // ends with nothing made permanent. The memo belongs to the caller, who can still read its
        // ErrDesc() afterwards.
        const bool done = m.Process_CashMemo();
        if (done) transaction.commit();
        return done;
    }
    // Processed on line; the final number, or empty with the refusal in `why`.
    std::string processed(const std::string& number, std::string* why = nullptr) {
        // A fresh memo with nothing but the number set by process(): what gets posted has to come
        // from the stored rows, not from fields left over from the save.
        CashMemo m;
        const bool done = process(m, number);
        if (why != nullptr) *why = m.ErrDesc();
        // Passing `why` says that a refusal is acceptable here. Without it a refusal fails the
        // test at once, with the memo's own error as the text.
        EXPECT_TRUE(done || why != nullptr) << m.ErrDesc();
        return done ? m.CashMemoNo : std::string();
    }

    double figure(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toDouble(); }
    // The next final number still to be given: 1001 while no memo has been processed, 1002 after
    // the first one. Comparing it shows whether a refusal or a second pass used up a number.
    int64_t finalNext() { return counter("HO", "CHM"); }
    // Ordered by ID, so tests can step through the rows in the order the memo's lines wrote them.
    Db::Recordset movements(const std::string& number) {
        return db().query("SELECT * FROM Stock_Movement WHERE Document_No = ? ORDER BY ID",
                          {number});
    }
    // Matches on the start of the description, because item postings end in the item code:
    // "Inventory Account" finds the line of whichever item, while "Inventory Account : ItemCode -
    // IT2" finds that item's alone.
    Db::Recordset ledgerLine(const std::string& number, const std::string& descriptionStart) {
        return db().query("SELECT * FROM General_Ledger WHERE Document_No = ? AND GL_Description LIKE ?",
                          {number, descriptionStart + "%"});
    }

    // Every row of the tables processing touches, as text.
    std::string snapshot() {
        // Tests take this text before and after a call and compare the two, so an added row shows
        // up just as a changed value does. A table that processing starts to write to has to be
        // added here, or a refusal that alters it goes unnoticed.
        return SalesTesting::Snapshot(db(), {"General_Ledger", "Chart_Of_Accounts", "Accounts_Receivable_Ledger",
                                             "Customer_Master", "Sales_Log", "Stock_Movement", "Item_Master",
                                             "LocationStock", "Purchase_Log", "PDC_Master", "Bank_Ledger",
                                             "Document_Prefix", "Cash_Memo_Master", "Cash_Memo_Detail",
                                             "Sales_Order_Master", "Delivery_Master"});
    }
};

TEST_P(CashMemoProcessingTest, OffLineNumbersAndMarksTheSourceAndSyncPostsUnderTheSameNumber) {
    // The two default lines are 33.33 each, so with 33.34 the memo comes to exactly 100.
    const std::string temporary = saved({{}, {}, {.amount = "33.34"}}, [](CashMemo& m) {
        m.ReferenceDocumentName = "Sales Order";
        // The blanks around the number are deliberate: the order must still be found and marked
        // paid.
        m.ReferenceNo = " DCHOSOR5 ";
    });
    // Stays off for the rest of the test, so the postings further down come from SyncFlag and not
    // from the flag in the database.
    Testing::SetOnLineFlag(db(), false);
    CashMemo offline;
    ASSERT_TRUE(process(offline, temporary)) << offline.ErrDesc();
    EXPECT_EQ(offline.CashMemoNo, "DCHOCHM1001");
    // The first pass takes 1001 although it posts nothing, which moves the counter on to 1002.
    EXPECT_EQ(finalNext(), 1002);
    const Db::Recordset row = master("DCHOCHM1001");
    EXPECT_EQ(row["Process_Flag"].toInt(), 1);
    EXPECT_EQ(row["Delivered_Flag"].toInt(), 1);
    // The default memo is paid in cash, so its whole 100 counts as settled even before anything is
    // posted.
    EXPECT_EQ(row["Adjusted_Amount"].toDouble(), 100);
    EXPECT_EQ(lines("DCHOCHM1001").recordCount(), 3u);
    EXPECT_EQ(figure("SELECT Paid_Flag FROM Sales_Order_Master"), 1);
    // The table name is also used as a place for a condition: the movements are narrowed to this
    // memo's number, so rows of other documents do not count.
    for (const char* table : {"General_Ledger", "Sales_Log", "Stock_Movement WHERE Document_No = 'DCHOCHM1001'"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 360);

    CashMemo sync;
    // Second pass over the same memo, now under its final number. It must accept a memo whose
    // Process_Flag is already 1, because the postings are what is still to be done.
    sync.SyncFlag = true;
    ASSERT_TRUE(process(sync, "DCHOCHM1001")) << sync.ErrDesc();
    EXPECT_EQ(sync.CashMemoNo, "DCHOCHM1001");
    // The counter has not moved: the sync pass reuses 1001 and takes no number of its own.
    EXPECT_EQ(finalNext(), 1002);
    EXPECT_EQ(count("Sales_Log WHERE Sales_Document_No = 'DCHOCHM1001'"), 3);
    EXPECT_EQ(movements("DCHOCHM1001").recordCount(), 3u);
    // Three lines of 36 units leave 252 of the 360.
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 360 - 3 * 36);

    // Once the postings exist both ways in are closed: first without SyncFlag, then with it.
    // Otherwise a repeated sync would issue the goods a second time.
    std::string why;
    EXPECT_TRUE(processed("DCHOCHM1001", &why).empty());
    EXPECT_EQ(why, "Cash Memo already processed");
    CashMemo again;
    again.SyncFlag = true;
    EXPECT_FALSE(process(again, "DCHOCHM1001"));
    EXPECT_EQ(again.ErrDesc(), "Cash Memo already processed");
}

TEST_P(CashMemoProcessingTest, AMemoWithoutLinesIsNotNumbered) {
    // The header is stored with no detail rows, so the number is a real one and the refusal comes
    // from the lack of lines, even though the message speaks of an invalid number.
    auto g = grid({});
    CashMemo header = memo(g.get());
    Db::Transaction transaction(db());
    ASSERT_TRUE(header.Create_CashMemo(false)) << header.ErrDesc();
    // Committed here because process() opens a transaction of its own on the same connection.
    transaction.commit();
    // Both settings of the flag are tried, since off line the memo is numbered without being
    // posted and could slip through there.
    for (bool online : {false, true}) {
        CashMemo m;
        Testing::SetOnLineFlag(db(), online);
        EXPECT_FALSE(process(m, header.CashMemoNo));
        EXPECT_EQ(m.ErrDesc(), "Error while Processing, Invalid Temporary Cash Memo No.");
    }
    // Neither refusal may use up a final number, so the counter still stands at its first value.
    EXPECT_EQ(finalNext(), 1001);
    EXPECT_EQ(master(header.CashMemoNo)["Process_Flag"].toInt(), 0);
}

TEST_P(CashMemoProcessingTest, TheChequeRecordIsWrittenOnlyUnderThePostingCondition) {
    const std::string number = saved({{.amount = "100"}}, [](CashMemo& m) {
        m.PaymentType = "Cheque";
        m.ChequeNo = m.ChequeBank = "X";
    });
    struct Case {
        bool online, sync;
        const char* memo;
        bool done;
        int64_t records;
    };
    // The record count is taken over the whole table and carries on from case to case, so the one
    // case that writes comes last. Off line without sync the call succeeds and writes nothing; on
    // line an unknown number is refused; with sync the record is written even though the flag is
    // off.
    for (const Case& c : {Case{false, false, number.c_str(), true, 0}, Case{true, false, "DCHOCHM99", false, 0},
                          Case{false, true, number.c_str(), true, 1}}) {
        CashMemo m;
        // Cheque_Process() is called directly here, without process() or a transaction around it,
        // so that its own condition is tested apart from the rest of the processing.
        m.AdoDBConnectionObject = &db();
        m.CashMemoNo = c.memo;
        Testing::SetOnLineFlag(db(), c.online);
        m.SyncFlag = c.sync;
        m.LastUpdate = kSaved;
        EXPECT_EQ(m.Cheque_Process(), c.done) << m.ErrDesc();
        EXPECT_EQ(count("PDC_Master"), c.records);
        if (!c.done) {
            EXPECT_EQ(m.ErrDesc(), "Invlaid Cash Memo No");
        }
    }
}

TEST_P(CashMemoProcessingTest, ThePaymentTypeChoosesTheMoneySide) {
    struct Case {
        const char* type;
        bool receivable;  // else a cash line
        const char* dueDate;  // of the post-dated record; "" none
        const char* cardNo;
        double adjusted;
    };
    const Text::DateTime chequeDate = Text::DateTime::fromDate(2026, 6, 1);
    // The types are written in lower case and with blanks around them on purpose: they must be
    // recognised all the same. The cheque falls due on its own date, while the card has another
    // due date although the same ChequeDate was set.
    for (const Case& c : {Case{"cash", false, "", "", 100}, Case{" Cheque ", true, "2026-06-01", "", 0},
                          Case{"Credit Card", true, "2026-05-04", "************1111", 0}}) {
        SCOPED_TRACE(c.type);
        // Cheque and card fields are filled in for each of the types, so a cash memo that still
        // wrote a cheque record, or a cheque that kept a card number, would be caught. The type
        // alone may decide.
        const std::string number = processed(saved({{}, {}, {.amount = "33.34"}}, [&](CashMemo& m) {
            m.PaymentType = c.type;
            m.ChequeNo = m.ChequeBank = "NBB 55";
            m.ChequeDate = chequeDate;
            m.CreditCardCode = "V";
            m.CreditCardName = "Visa";
            m.CreditCardNo = "4111111111111111";
        }));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(master(number)["Adjusted_Amount"].toDouble(), c.adjusted);
        // Stored as still owed: what the books' answer owes, the whole memo while its cheque or card waits.
        const AMBBank::OpenItem answer = AMBBank::OpenItemOf(db(), AMBSystem::PartyKind::Customer, number);
        EXPECT_NEAR(answer.balance, 100 - c.adjusted, 1e-9) << "the answer";
        EXPECT_NEAR(master(number)["Balance_Amount"].toDouble(), answer.balance, 1e-9) << "stored";
        EXPECT_NEAR(master(number)["Balance_FCAmount"].toDouble(), answer.fcBalance, 1e-9) << "stored, in its currency";
        // The money side is one or the other: a cash line in the ledger, or a receivable together
        // with a post-dated record. The counts check that the unwanted side is absent too.
        EXPECT_EQ(ledgerLine(number, "Cash Memo Account").recordCount(), c.receivable ? 0u : 1u);
        const Db::Recordset receivable =
            db().query("SELECT * FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {number});
        EXPECT_EQ(receivable.recordCount(), c.receivable ? 1u : 0u);
        const Db::Recordset cheque = db().query("SELECT * FROM PDC_Master WHERE Source_No = ?", {number});
        // An assertion that stops the test, because the fields of this row are read further down.
        ASSERT_EQ(cheque.recordCount(), c.receivable ? 1u : 0u);
        // A cash memo has neither a receivable nor a cheque row, so there is nothing left to read
        // for it.
        if (!c.receivable) continue;
        EXPECT_DOUBLE_EQ(receivable["ARL_Debit_Amount"].toDouble(), 100);
        EXPECT_EQ(cheque["PDCDueDate"].toDateTime().toIsoDate(), c.dueDate);
        // The memo and its cheque record keep only the card's last four digits.
        EXPECT_EQ(cheque["CreditCard_No"].toString(), c.cardNo);
        EXPECT_EQ(master(number)["CreditCard_No"].toString(), c.cardNo);
        EXPECT_EQ(cheque["Status"].toString(), "Outstanding");
        EXPECT_EQ(cheque["ChequeAmount"].toDouble(), 100);
        // Just the date of kSaved is stored, so the time has to be cut off before comparing.
        EXPECT_EQ(cheque["Last_Update"].toDateTime(), kSaved.datePart());
    }
}

// Lines of 99.99 handed a total of 100, paid by cheque: the memo stores and posts what its lines
// give, so the receivable, the cheque record and the sales lines all stay the memo's total.
TEST_P(CashMemoProcessingTest, AMemoStoresAndPostsTheTotalItsLinesGiveWhateverItWasHanded) {
    // Runs after saved() has worked out 99.99, and overwrites it. If the handed 100 were posted,
    // the receivable would be 0.01 more than the three sales lines of 33.33.
    const std::string number = processed(saved({{}, {}, {}}, [](CashMemo& m) {
        m.CashMemoSubTotal = m.CashMemoFCSubTotal = m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = 100;
        m.PaymentType = "Cheque";
        m.ChequeNo = m.ChequeBank = "NBB 55";
        m.ChequeDate = Text::DateTime::fromDate(2026, 6, 1);
    }));
    ASSERT_FALSE(number.empty());
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_Total_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}),
                     99.99);
    EXPECT_DOUBLE_EQ(figure("SELECT Balance_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}), 99.99);
    EXPECT_DOUBLE_EQ(figure("SELECT ARL_Debit_Amount FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {number}),
                     99.99);
    EXPECT_DOUBLE_EQ(figure("SELECT ChequeAmount FROM PDC_Master WHERE Source_No = ?", {number}), 99.99);
    // A sum of three stored amounts can be off in the last binary digits, hence the tolerance; the
    // single values above are compared directly.
    EXPECT_NEAR(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = "
                       "'DCHOIN41001'",
                       {number}),
                99.99, 1e-9);
}

TEST_P(CashMemoProcessingTest, TheSourceIsMarkedPaidAndADeliverysGoodsDoNotMoveAgain) {
    struct Case {
        const char* name;
        const char* number;
        const char* paidIn;  // "" nothing marked
        size_t movements;
    };
    // "Delivery " with a blank at the end still counts as a delivery, but "delivery" in lower case
    // does not: nothing is marked, and the goods move as they do for a memo with no source. So
    // blanks are ignored here and case is not.
    for (const Case& c : {Case{"Delivery ", "DCHODEL5", "Delivery_Master WHERE Delivery_No = 'DCHODEL5'", 0},
                          Case{"Sales Order", "DCHOSOR5", "Sales_Order_Master WHERE Sales_Ord_No = 'DCHOSOR5'", 1},
                          Case{"delivery", "DCHODEL6", "", 1}}) {
        SCOPED_TRACE(c.name);
        // Both flags are cleared for each case, so the count of paid rows below speaks of this
        // case's memo alone.
        db().execute("UPDATE Sales_Order_Master SET Paid_Flag = 0");
        db().execute("UPDATE Delivery_Master SET Paid_Flag = 0");
        // Read before the memo is saved and processed, so the difference at the end covers both
        // steps.
        const double ordered = itemFigure("DCIT1", "Sales_Order_Qty");
        const std::string number = processed(saved({{.amount = "100"}}, [&](CashMemo& m) {
            m.ReferenceDocumentName = c.name;
            m.ReferenceNo = c.number;
        }));
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(count("Sales_Order_Master WHERE Paid_Flag = 1") + count("Delivery_Master WHERE Paid_Flag = 1"),
                  std::string(c.paidIn).empty() ? 0 : 1);
        // The name is needed to build the query, so the case that marks nothing has to be left out
        // here.
        if (!std::string(c.paidIn).empty()) {
            EXPECT_EQ(count(std::string(c.paidIn) + " AND Paid_Flag = 1"), 1);
        }
        EXPECT_EQ(movements(number).recordCount(), c.movements);
        // The inventory posting goes along with the movement. For a delivery both are missing,
        // since its goods do not move again, but the sale itself is still logged below.
        EXPECT_EQ(ledgerLine(number, "Inventory Account").recordCount(), c.movements);
        EXPECT_EQ(count("Sales_Log WHERE Sales_Document_No = '" + number + "'"), 1);
        // What a memo of an order issues (3 boxes of 12) is no longer on order.
        EXPECT_EQ(ordered - itemFigure("DCIT1", "Sales_Order_Qty"), std::string(c.name) == "Sales Order" ? 36 : 0);
    }
}

TEST_P(CashMemoProcessingTest, StockLinesLeaveStockInBaseUnitsAndStoreTheirRoundedCost) {
    addItem("DCIT2", "FIFO");
    // 108 units are three times what a line issues, and 37.04 does not divide by three into whole
    // cents, so the cost of the issue has to be rounded.
    receive("DCIT2", "HO", 108, 37.04, 1);
    stockAtStore("DCIT2", 108);
    const std::string number =
        processed(saved({{}, {.code = "SV1"}, {.code = "IT2", .amount = "33.34"}}, [](CashMemo& m) {
            m.CashMemoComments = "Counter 2";
        }));
    ASSERT_FALSE(number.empty());

    // 3 boxes of 12: 36 out of stock, of the location and in the ledger row.
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 324);
    EXPECT_EQ(figure("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DCIT1'"), 324);
    Db::Recordset row = movements(number);
    ASSERT_EQ(row.recordCount(), 2u);  // the service moves nothing
    EXPECT_EQ(row["Document_Type"].toString(), "OUT");
    EXPECT_EQ(row["Out_Qty"].toDouble(), 36);
    EXPECT_DOUBLE_EQ(row["Out_Price"].toDouble(), 10);
    row.moveNext();
    // The price follows from the rounded cost: 12.35 / 36 is about 0.34306, where the lot's own
    // 37.04 / 108 would give about 0.34296. Quantity times price therefore gives back the amount
    // in the ledger.
    EXPECT_DOUBLE_EQ(row["Out_Price"].toDouble(), 12.35 / 36);

    Db::Recordset line = lines(number);
    // In line order: 36 units at 10, a service without any cost, and the rounded cost of DCIT2.
    const double stored[] = {360, 0, 12.35};
    for (double value : stored) {
        EXPECT_EQ(line["Inventory_Value"].toDouble(), value);
        line.moveNext();
    }
    // The ledger takes the cost as the lot gave it: 36 of 108 bought for 37.04 (12.3467) leave as 12.35, once
    // rounded.
    const Db::Recordset inventory = ledgerLine(number, "Inventory Account : ItemCode - IT2");
    ASSERT_EQ(inventory.recordCount(), 1u);
    EXPECT_DOUBLE_EQ(inventory["GL_Credit_Amount"].toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(ledgerLine(number, "Cost of Goods Account : ItemCode - IT2")["GL_Debit_Amount"].toDouble(),
                     12.35);
    EXPECT_EQ(ledgerLine(number, "Cash Memo Account")["GL_Comments"].toString(), "Counter 2");
    // Without a discount no ledger line is written for it, not even one of zero.
    EXPECT_EQ(ledgerLine(number, "Discount Account").recordCount(), 0u);
}

TEST_P(CashMemoProcessingTest, ATillsReturnComesBackOnceAtItsCost) {
    const std::string number =
        processed(saved({{}, {.qty = "-2", .delivered = "-2", .amount = "-22.22"}}, [](CashMemo& m) {
            m.ReferencePrefix = "POS";
            m.LocationCode = 1;
            m.LocationName = "Store";
        }));
    ASSERT_FALSE(number.empty());
    // 36 sold, 24 back: each moves once.
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 348);
    EXPECT_EQ(figure("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DCIT1'"), 348);
    Db::Recordset row = movements(number);
    ASSERT_EQ(row.recordCount(), 2u);
    EXPECT_EQ(row["Document_Type"].toString(), "OUT");
    row.moveNext();
    EXPECT_EQ(row["Document_Type"].toString(), "IN");
    EXPECT_EQ(row["In_Qty"].toDouble(), 24);
    // 24 units at the cost of 10, not at the 22.22 they were sold for.
    EXPECT_DOUBLE_EQ(row["In_Amount"].toDouble(), 240);

    // The comment text picks out the postings of the returned line, and GL_ID puts them in the
    // order they were written, which the row numbers below depend on.
    const Db::Recordset sale = db().query(
        "SELECT * FROM General_Ledger WHERE Document_No = ? AND GL_Comments = 'POS Sales Return' ORDER BY GL_ID",
        {number});
    ASSERT_EQ(sale.recordCount(), 3u);  // the sale back, the goods back, their cost undone
    EXPECT_DOUBLE_EQ(sale.at(0, "GL_Debit_Amount").toDouble(), 22.22);
    EXPECT_DOUBLE_EQ(sale.at(1, "GL_Debit_Amount").toDouble(), 240);
    EXPECT_DOUBLE_EQ(sale.at(2, "GL_Credit_Amount").toDouble(), 240);
    // The log keeps returns as negative base units: 2 boxes of 12 are -24.
    EXPECT_EQ(figure("SELECT Sales_Qty FROM Sales_Log WHERE Sales_Qty < 0"), -24);
}

// An item whose lots all closed with their year: what a till takes back comes back at the item's
// last average cost, in a lot of its own, so the item is worth what its lots hold.
TEST_P(CashMemoProcessingTest, ATillsReturnOfAnItemWithNoLotLeftComesBackAtItsLastAverageCost) {
    // The item is added without a receipt, so it has no lot to take a cost from. Its average cost
    // is then written straight into the item.
    addItem("DCIT3", "FIFO");
    db().execute("UPDATE Item_Master SET Average_Cost = 0.75 WHERE Item_Code = 'DCIT3'");
    const std::string number =
        processed(saved({{}, {.code = "IT3", .qty = "-2", .delivered = "-2", .amount = "-22.22"}}, [](CashMemo& m) {
            m.ReferencePrefix = "POS";
            m.LocationCode = 1;
            m.LocationName = "Store";
        }));
    ASSERT_FALSE(number.empty());
    // 24 units at 0.75 make 18, and the item, its movement and its new lot must all carry that
    // same figure.
    EXPECT_EQ(itemFigure("DCIT3", "Stock_In_Hand"), 24);
    EXPECT_DOUBLE_EQ(itemFigure("DCIT3", "Stock_Amount"), 18);
    EXPECT_DOUBLE_EQ(figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = 'DCIT3'"), 18);
    // The lot is looked up under the memo's own number and has nothing sold from it yet, so later
    // issues can draw on all 24 units.
    EXPECT_DOUBLE_EQ(figure("SELECT Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = 'DCIT3' AND "
                            "Total_Purchase_Qty = 24 AND Sold_Qty = 0 AND Purchase_Document_No = ?",
                            {number}),
                     18);
}

// A saved memo whose stored figures no longer follow its lines (a line's price rewritten since) is
// worked again under its lock when processed: it stores and posts what its lines give.
TEST_P(CashMemoProcessingTest, ProcessingWorksTheFiguresAgainFromTheStoredLines) {
    // The discount of 1 lets the test see that the shares are spread again as well, and not just
    // the line amount and the total.
    const std::string temporary = saved({{}, {}, {.amount = "33.34"}}, [](CashMemo& m) {
        m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 1;
    });
    // Goes past the memo's own save, so the stored line amount and totals are stale on purpose.
    // The lowest SL_No is the first line; 3 boxes at 10 now make 30 in place of 33.33.
    db().execute("UPDATE Cash_Memo_Detail SET Cash_Memo_FC_Unit_Price = 10 WHERE SL_No = (SELECT MIN(SL_No) FROM "
                 "Cash_Memo_Detail)");
    const std::string number = processed(temporary);
    ASSERT_FALSE(number.empty());
    // 30 + 33.33 + 33.34 less 1, spread 0.31, 0.34, 0.35.
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_Total_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}),
                     95.67);
    EXPECT_DOUBLE_EQ(figure("SELECT MIN(Cash_Memo_Item_Amount) FROM Cash_Memo_Detail WHERE Cash_Memo_No = ?", {number}),
                     30);
    EXPECT_DOUBLE_EQ(figure("SELECT MIN(Cash_Memo_OverAll_Disc_Amount) FROM Cash_Memo_Detail WHERE Cash_Memo_No = ?",
                            {number}),
                     0.31);
    // Sales are credited before the discount, at 96.67, while the cash line takes 95.67. The 1
    // between them is the discount.
    EXPECT_NEAR(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = "
                       "'DCHOIN41001'",
                       {number}),
                96.67, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Document_No = ? AND GL_Description = "
                       "'Cash Memo Account'",
                       {number}),
                95.67, 1e-9);
}

// 5.00 taxed at 5 % under a code of two authorities at 2.5 % each: the 0.25 of tax goes over
// them as every share does, rounded once, halves away from zero, the last taking the rest.
TEST_P(CashMemoProcessingTest, ATaxOfTwoAuthoritiesIsSplitHalvesAwayFromZero) {
    db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                 "VALUES ('DC', 'HO', 'DCHOST', 'State', 2.5, 'DCHOLI21003'), "
                 "('DC', 'HO', 'DCHOCT', 'City', 2.5, 'DCHOLI21005')");
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES "
                 "('DC', 'HO', 'DCHOT5', 5)");
    // State comes first and City last, which decides who gets the larger half below.
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                 "('DCHOT5', 'DCHOST', 'State', 2.5), ('DCHOT5', 'DCHOCT', 'City', 2.5)");
    const std::string number = processed(saved({{.code = "SV1", .qty = "1", .amount = "5"}}, [](CashMemo& m) {
        m.TaxCode = "DCHOT5";
        m.CashMemoTaxPercent = 5;
    }));
    ASSERT_FALSE(number.empty());
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_TaxAmount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}), 0.25);
    const auto taxOn = [&](const char* account) {
        return figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                      {number, account});
    };
    // Half of 0.25 is 0.125, which rounds to 0.13; the last authority gets 0.25 - 0.13 = 0.12.
    // Rounding both halves would post 0.26, a cent more than the memo's tax.
    EXPECT_DOUBLE_EQ(taxOn("DCHOLI21003"), 0.13);
    EXPECT_DOUBLE_EQ(taxOn("DCHOLI21005"), 0.12);
}

// The books keep amounts to three decimals: the memo's tax and total are worked to them at its save
// and its processing, whatever digits the copy that sends it loaded at its start.
TEST_P(CashMemoProcessingTest, AMemoIsWorkedToTheDigitsTheBooksHoldAtItsVerb) {
    addFivePercentCode();
    // Done before the memo is saved, so both the save and the processing find three digits in the
    // books.
    db().execute("UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'");
    const std::string number = processed(saved({{.code = "SV1", .qty = "1", .amount = "3.33"}}, [](CashMemo& m) {
        m.TaxCode = "DCHOT5";
        m.CashMemoTaxPercent = 5;
    }));
    ASSERT_FALSE(number.empty());
    // 5 % of 3.33 is 0.1665, kept as 0.167. Working to two decimals would give 0.17 and a total of
    // 3.50.
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_TaxAmount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}), 0.167);
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_Total_Amount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}),
                     3.497);
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = "
                            "'DCHOLI21003'",
                            {number}),
                     0.167);
}

// Another machine changes the set-up while this one processes a memo at 5 %: each change waits for
// the processing's commit (here: runs out of time), so the memo is stored and posted at the rate
// and on the account the books held throughout, and the change goes through after it.
TEST_P(CashMemoProcessingTest, ASetUpChangedWhileAMemoIsProcessedWaitsForItsCommit) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite's one writer holds everything";
    addFivePercentCode();
    const std::string temporary = saved({{.code = "SV1", .qty = "1", .amount = "100"}}, [](CashMemo& m) {
        m.TaxCode = "DCHOT5";
        m.CashMemoTaxPercent = 5;
    });
    // Read beforehand as the account to expect, because the set-up may change once the memo is
    // committed.
    const std::string cashAccount =
        db().scalar("SELECT Cash_Memo_Account_No FROM Default_Account_Preferences WHERE Branch_Prefix = 'HO'").toString();
    // One statement for each set-up row the memo depends on. The one on Cash_Memo_Account_No
    // writes the value back unchanged: PostgreSQL still has to lock the row for it, so the waiting
    // is tested without altering the account.
    const std::vector<std::string> changes = {
        "UPDATE TaxCodeMaster SET Tax_Rate = 10 WHERE Tax_Code = 'DCHOT5'",
        "UPDATE TaxCodeDetails SET TaxAuthorityRate = 10 WHERE TaxCode = 'DCHOT5'",
        "UPDATE TaxAuthorities SET TaxRate = 10 WHERE Code = 'DCHOST'",
        "UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = Cash_Memo_Account_No WHERE Branch_Prefix = 'HO'",
        "UPDATE Default_Setting SET Default_Value = 'False' WHERE Branch_Prefix = 'HO' AND Default_Name = 'ON_LINE_FLAG'",
    };

    auto machine1 = connect();
    // Held open by hand, because process() would commit on success and let go of the locks this
    // test is about.
    Db::Transaction processing(*machine1);
    CashMemo m;
    m.AdoDBConnectionObject = machine1.get();
    m.ADOConnectionString = connectionString();
    m.CashMemoNo = temporary;
    m.SalesLogPrefix = "SLG";
    m.StockMovementPrefix = "STM";
    m.LastUpdate = kSaved;
    ASSERT_TRUE(m.Process_CashMemo()) << m.ErrDesc();
    auto machine2 = connect();
    // Both connections are driven from this one thread, so a change that waited without limit
    // would hang the test: the commit it waits for comes further down. The timeout turns the wait
    // into an error.
    machine2->executeScript("SET lock_timeout = '50ms'");
    // Run outside a transaction, so that one failed statement does not spoil the ones after it, as
    // it would inside a PostgreSQL transaction.
    for (const std::string& change : changes) EXPECT_THROW(machine2->execute(change), Db::DatabaseError) << change;
    processing.commit();
    // The same statements again, now expected to go through; an exception here would fail the
    // test.
    for (const std::string& change : changes) machine2->execute(change);

    const std::string number = m.CashMemoNo;
    EXPECT_DOUBLE_EQ(figure("SELECT Cash_Memo_TaxAmount FROM Cash_Memo_Master WHERE Cash_Memo_No = ?", {number}), 5);
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = "
                            "'DCHOLI21003'",
                            {number}),
                     5);
    // 100 for the service and 5 of tax. At the changed rate of 10 it would have been 110.
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                            {number, cashAccount}),
                     105);
}

TEST_P(CashMemoProcessingTest, ATillsGoodsArePostedBeforeItsDiscountTaxAndPayment) {
    db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                 "VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, 'DCHOLI21005')");
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES "
                 "('DC', 'HO', 'DCHOT5', 5)");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                 "('DCHOT5', 'DCHOVAT', 'VAT', 5)");
    // 100 of goods, 10 off, 5% tax on the rest.
    const std::string temporary = saved({{}, {.code = "SV1", .amount = "66.67"}}, [](CashMemo& m) {
        m.ReferencePrefix = "POS";
        m.LocationCode = 1;
        m.LocationName = "Store";
        m.CashMemoDiscPercent = 10;
        m.CashMemoDiscAmount = m.CashMemoFcDiscAmount = 10;
        m.TaxCode = "DCHOT5";
        m.CashMemoTaxPercent = 5;
        m.CashMemoTaxAmount = 4.5;
        m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = 94.5;
        m.CashMemoComments = "Till 1";
    });
    // The flag is set on the stored line after the save, so processing has to take it from the
    // table.
    db().execute("UPDATE Cash_Memo_Detail SET FOC_Flag = 1 WHERE Item_Code = 'DCIT1'");
    const std::string number = processed(temporary);
    ASSERT_FALSE(number.empty());

    const Db::Recordset gl =
        db().query("SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {number});
    // The order is the point of the test: sales of all lines first, then the goods and their cost,
    // and the discount after them. The goods given free go to their own cost account in place of
    // the usual one.
    const std::vector<std::string> first = {"Sales Account : ItemCode - IT1", "Sales Account : ItemCode - SV1",
                                            "Inventory Account : Item Code - IT1",
                                            "Free of Cost Sales Account : Item Code - IT1", "Discount Account"};
    // Stops the test if there are too few rows, which keeps the indexed reads below within range.
    // More than five are needed because tax and payment still follow the discount.
    ASSERT_GT(gl.recordCount(), first.size());
    for (size_t r = 0; r < first.size(); ++r) EXPECT_EQ(gl.at(r, "GL_Description").toString(), first[r]);
    EXPECT_DOUBLE_EQ(gl.at(0, "GL_Credit_Amount").toDouble(), 33.33);  // free goods are still sold on the memo
    EXPECT_DOUBLE_EQ(gl.at(3, "GL_Debit_Amount").toDouble(), 360);
    EXPECT_DOUBLE_EQ(gl.at(4, "GL_Debit_Amount").toDouble(), 10);
    EXPECT_EQ(gl.at(4, "GL_Comments").toString(), "Till 1");
    // The payment has to be the very last row, so it is looked up from the end and not by a fixed
    // index.
    EXPECT_EQ(gl.at(gl.recordCount() - 1, "GL_Description").toString(), "Cash Memo Account");
    EXPECT_DOUBLE_EQ(gl.at(gl.recordCount() - 1, "GL_Debit_Amount").toDouble(), 94.5);
    EXPECT_DOUBLE_EQ(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOLI21005'"), 4.5);

    // The till's service line keeps its price as its value; the goods their cost.
    Db::Recordset line = lines(number);
    EXPECT_EQ(line["Inventory_Value"].toDouble(), 360);
    line.moveNext();
    // The value is the price of one of the three units, about 22.2233, and not the 66.67 of the
    // line. It does not come out in whole cents, hence the tolerance.
    EXPECT_NEAR(line["Inventory_Value"].toDouble(), 66.67 / 3, 1e-9);  // priced to give its 66.67
}

TEST_P(CashMemoProcessingTest, RefusalsLeaveEveryTouchedTableAsItWas) {
    addItem("DCIT2", "FIFO");
    receive("DCIT2", "HO", 10, 100, 1);
    stockAtStore("DCIT2", 10);
    // DCIT2 stands in the middle of five lines, with 36 units wanted and 10 there, so there are
    // good lines before the one that is refused.
    const std::string temporary =
        saved({{}, {}, {.code = "IT2"}, {}, {.amount = "33.34"}}, [](CashMemo& m) { m.PaymentType = "Cheque";
                                                                               m.ChequeNo = m.ChequeBank = "X"; });
    struct Case {
        std::vector<std::string> breakIt;
        const char* repair;
        const char* message;  // nullptr: the ledger's own text
    };
    const std::string firstLine = "SL_No = (SELECT MIN(SL_No) FROM Cash_Memo_Detail)";
    // The cases build on each other and must keep this order. Each repair removes one obstacle and
    // may set up the next: raising the location to 36 lets the memo get as far as the 10 in hand,
    // and turning the lines into DCIT1 then clears that. The missing receivable account is tried
    // while the memo is still paid by cheque, the missing cash account after it has been switched
    // to cash.
    for (const Case& c : {
             // The location is checked before the stock in hand.
             Case{{}, "UPDATE LocationStock SET Location_Qty = 36 WHERE Item_Code = 'DCIT2'",
                  "Unable to Process\rDue to insufficent stock of Item :IT2"},
             Case{{}, "UPDATE Cash_Memo_Detail SET Item_Code = 'DCIT1'",
                  "Unable to Process ! \rAvailable Stock for this Item [ IT2 ] is : 10"},
             Case{{"UPDATE Cash_Memo_Detail SET Cash_Memo_Qty = 0 WHERE SL_No = "
                   "(SELECT MIN(SL_No) + 1 FROM Cash_Memo_Detail)"},
                  "UPDATE Cash_Memo_Detail SET Cash_Memo_Qty = 3", "Invalid quantity in row 2"},
             Case{{"UPDATE Cash_Memo_Detail SET Item_Code = 'DCGONE' WHERE " + firstLine},
                  "UPDATE Cash_Memo_Detail SET Item_Code = 'DCIT1'", "Invalid Item"},
             Case{{"UPDATE Default_Account_Preferences SET AR_Account_No = NULL"},
                  "UPDATE Default_Account_Preferences SET AR_Account_No = 'DCHOAS11001'", nullptr},
             Case{{"UPDATE Cash_Memo_Master SET Payment_Type = 'Cash'",
                   "UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = NULL"},
                  "UPDATE Default_Account_Preferences SET Cash_Memo_Account_No = 'DCHOAS11101'",
                  "Invalid Default Cash Memo Account"},
         }) {
        SCOPED_TRACE(c.repair);
        for (const std::string& sql : c.breakIt) db().execute(sql);
        // Taken after the damage is done, so the comparison covers what processing changed and not
        // what the test broke.
        const std::string before = snapshot();
        std::string why;
        EXPECT_TRUE(processed(temporary, &why).empty());
        if (c.message != nullptr) {
            EXPECT_EQ(why, c.message);
        }
        // Holds for the case without a fixed message too: a refusal must give some reason.
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(snapshot(), before);
        db().execute(c.repair);
    }
    // With all repairs made the same memo goes through, which shows that the refusals left it fit
    // to be processed. Its five lines now need 180 of the 360 units.
    EXPECT_FALSE(processed(temporary).empty());
}

TEST_P(CashMemoProcessingTest, TwoUsersProcessingOneMemoPostItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    const std::string temporary = saved({{}, {}, {.amount = "33.34"}});
    const auto results = SalesTesting::TwoUsersAtOnce([&] {
        // Each user needs a connection of their own, made inside the function that each of them
        // runs.
        auto own = connect();
        CashMemo m;
        return process(m, temporary, own.get());
    });
    // Exactly one of the two succeeds. The counts below then show that the loser added nothing:
    // three log rows and not six, and one number taken.
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(count("Cash_Memo_Master WHERE Process_Flag = 1"), 1);
    EXPECT_EQ(count("Sales_Log"), 3);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 360 - 3 * 36);
    EXPECT_EQ(finalNext(), 1002);
}

// The first user still shows the temporary number after a second user processed the memo: its
// save must not bring the memo back to be processed and issue the goods again.
TEST_P(CashMemoProcessingTest, AMemoProcessedByAnotherUserCannotBeSavedBack) {
    // Built here and not through saved(), because the first user's memo object must live on to be
    // saved a second time, and its grid with it.
    auto g = grid({{}, {}, {.amount = "33.34"}});
    CashMemo first = memo(g.get());
    first.CashMemoTotalAmount = first.CashMemoFCTotalAmount = 100;
    ASSERT_TRUE(save(first)) << first.ErrDesc();
    const std::string temporary = first.CashMemoNo;
    auto other = connect();
    CashMemo second;
    ASSERT_TRUE(process(second, temporary, other.get())) << second.ErrDesc();
    // Taken after the second user's processing, so what follows must leave the processed memo
    // exactly as it is.
    const std::string before = snapshot();

    EXPECT_FALSE(save(first, false));
    EXPECT_EQ(first.ErrDesc(),
              "The document " + temporary + " is no longer there: it was processed or removed by another user.");
    EXPECT_EQ(snapshot(), before);
    // The one row left is the processed memo; the temporary one must not have come back beside it.
    EXPECT_EQ(count("Cash_Memo_Master"), 1);
    EXPECT_EQ(itemFigure("DCIT1", "Stock_In_Hand"), 360 - 3 * 36);
}

TEST_P(CashMemoProcessingTest, TwoMemosSavedAtOnceKeepTheirLineNumbersUnique) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    // Each thread writes its own element, and they are read after both threads have been joined,
    // so no lock is needed.
    std::string numbers[2];
    std::thread users[2];
    for (int u = 0; u < 2; ++u)
        users[u] = std::thread([&, u] {
            auto own = connect();
            auto g = grid({{}, {}, {.amount = "33.34"}});
            CashMemo m = memo(g.get());
            m.AdoDBConnectionObject = own.get();
            Db::Transaction transaction(*own);
            // On failure the number stays empty and the transaction uncommitted, and the check
            // after the join reports it from the main thread.
            if (m.Create_CashMemo()) {
                transaction.commit();
                numbers[u] = m.CashMemoNo;
            }
        });
    for (auto& user : users) user.join();
    for (const std::string& number : numbers) {
        ASSERT_FALSE(number.empty());
        // Counted for each memo: three lines must have three different numbers, also when the two
        // saves ran side by side.
        EXPECT_EQ(figure("SELECT COUNT(DISTINCT SL_No) FROM Cash_Memo_Detail WHERE Cash_Memo_No = ?", {number}), 3);
    }
}

// The TEST_P bodies above run once the suite is instantiated with its parameters, so this has to
// stay after the class.
AMB_DATABASE_TEST_SUITE(CashMemoProcessingTest);

}  // namespace
