/*
 * Runs saved invoices through Process_Invoice and checks what changes in the database: the final
 * number, the invoiced quantities of the delivery lines, the sales log, the ledgers and the
 * customer's balance. A test first saves an invoice under a temporary number, then hands that
 * number to process(), which wraps the verb in a transaction and commits it on success alone.
 * After a success the row is found under the final number, which the SalesInvoice object then
 * holds. The refusal tests compare the state before and after, so they rely on an uncommitted
 * transaction leaving nothing behind.
 */
#include <gtest/gtest.h>

#include "Database/Testing/FirstCompany.h"
#include "Components/AMBSales/tests/SalesInvoiceFixture.h"
#include "Database/Invariants/BankChecks.h"

namespace {

using namespace SalesTesting;

// A saved invoice of three lines of 3 from delivery DCHODEL5 lines 1-3 (100 less 10 discount),
// and the delivery with 4 of each line invoiced before out of 10, worth 111.10 (the third 111.13):
// 3 more of each take 33.33 (33.34).
class SalesInvoiceProcessingTest : public InvoiceTest {
protected:
    // The base set-up goes first, because the delivery names its customer and its lines name its
    // item cards. A third of a cent decides the third amount: 3 of 10 worth 111.13 is 33.339,
    // stored as 33.34, so the three parts make 100.00.
    void SetUpCase() override {
        InvoiceTest::SetUpCase();
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code, Processed_Flag) VALUES "
                     "('DCHODEL5', 'DCC001', 1)");
        for (int sl = 1; sl <= 3; ++sl) addDeliveryLine("Delivery", "DCHODEL5", sl, 10, 4, sl == 3 ? 111.13 : 111.1);
    }
    // Besides what a test asserts itself, the case fails if DocumentsBalance returns false for the
    // database as the test left it.
    void TearDownCase() override { EXPECT_TRUE(BankChecks::DocumentsBalance(db())); }

    // The stem names both the table and its columns, so one helper fills Delivery_Detail and
    // Direct_Delivery_Detail. The amount goes into the home and the foreign currency column alike.
    void addDeliveryLine(const std::string& stem, const std::string& no, int sl, double qty, double invoiced,
                         double amount = 0) {
        db().execute("INSERT INTO " + stem + "_Detail (" + stem + "_No, SL_No, Item_Code, Item_Name, " + stem +
                         "_Qty, Invoiced_Qty, " + stem + "_Item_Amount, " + stem +
                         "_FC_Item_Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {no, int64_t{sl}, "DCIT" + std::to_string(sl), "Item " + std::to_string(sl), qty, invoiced,
                      amount, amount});
    }

    // The default amounts add up to 100.00, the subtotal that invoice() hands over.
    std::string savedInvoice(const std::vector<GridLine>& lines = {{}, {}, {.amount = "33.34"}}) { return created(lines); }

    // Processes in a transaction of its own, committed on success; the verb's result.
    bool process(SalesInvoice& i, const std::string& number, Db::Connection* connection = nullptr) {
        // The transaction and the verb must share one connection. A test with a second user passes
        // its own; otherwise the fixture's is used.
        Db::Connection& c = connection != nullptr ? *connection : db();
        Db::Transaction transaction(c);
        i.AdoDBConnectionObject = &c;
        i.ADOConnectionString = connectionString();
        // Just the fields set here are overwritten. SyncFlag, ManualDocFlag and manualDocIdentity
        // keep what the caller put in before the call.
        i.SalesInvNo = number;
        i.SalesLogPrefix = "SLG";
        i.LastUpdate = kSaved;
        // A create that gave no number ends here, before the verb runs.
        if (i.SalesInvNo.empty()) return false;
        const bool done = i.Process_Invoice();
        // Without the commit the transaction ends with this function and is rolled back, which is
        // what the refusal tests count on.
        if (done) transaction.commit();
        return done;
    }
    // For tests that need the result and the message but not the final number, which is lost with
    // the local invoice.
    bool processOnline(const std::string& number, std::string* errDesc = nullptr) {
        SalesInvoice i;
        const bool done = process(i, number);
        if (errDesc != nullptr) *errDesc = i.ErrDesc();
        return done;
    }

    double invoiced(int sl, const std::string& stem = "Delivery") {
        return db().scalar("SELECT Invoiced_Qty FROM " + stem + "_Detail WHERE SL_No = ?", {int64_t{sl}}).toDouble();
    }
    // 4 delivered worth 10.02, to be billed under a code of one authority at 5 %.
    void taxedDelivery() {
        // The rate of 5 is stored in three tables: the code, its authority and the detail joining
        // them. A test that changes the rate changes it in all three.
        db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate,"
                     " Tax_Type) VALUES ('DC', 'HO', 'DCHOT5', 'Five', 5, 'Sales')");
        db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo)"
                     " VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, 'DCHOLI21005')");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES"
                     " ('DCHOT5', 'DCHOVAT', 'VAT', 5)");
        db().execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code, Company_Prefix, Processed_Flag) VALUES "
                     "('DCHODEL6', 'DCC001', 'DC', 1)");
        // One unit is worth 2.505, so parts of this line fall on half cents and show how they are
        // rounded.
        addDeliveryLine("Delivery", "DCHODEL6", 1, 4, 0, 10.02);
    }
    // Saved under that code from a window that hands the rate given.
    std::string saved(const char* qty, double handedRate = 5) {
        // The amount stays at the default 33.33, far from what the delivery line gives: a quantity
        // of 1 is stored as 2.51.
        auto g = grid({{.deliveryNo = "DCHODEL6", .qty = qty}});
        Db::Transaction transaction(db());
        SalesInvoice i = invoice(g.get());
        // With no discount the tax falls on the whole line amount, which keeps the expected
        // figures easy to work out.
        i.SalesInvDiscPercent = i.SalesInvDiscAmount = i.SalesInvFCDiscAmount = 0;
        i.ExchangeRate = 1;
        i.TaxCode = "DCHOT5";
        i.SalesInvTaxPercent = handedRate;
        EXPECT_TRUE(i.Create_Sales_Invoice()) << i.ErrDesc();
        transaction.commit();
        return i.SalesInvNo;
    }
    // The argument is pasted in after FROM, so it may carry a WHERE clause as well as a table
    // name.
    int64_t count(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt64(); }
    // The number the next processed invoice takes; it starts at 7 and must not move when
    // processing is refused.
    int64_t finalNext() {
        return db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = 'INV'").toInt64();
    }
};

TEST_P(SalesInvoiceProcessingTest, OnLineNumbersBooksAndPosts) {
    const std::string temporary = savedInvoice();
    SalesInvoice i;
    ASSERT_TRUE(process(i, temporary)) << i.ErrDesc();
    EXPECT_EQ(i.SalesInvNo, "DCHOINV7");
    EXPECT_EQ(finalNext(), 8);
    EXPECT_EQ(db().scalar("SELECT Processed_Flag FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV7'").toInt(), 1);
    EXPECT_EQ(count("Sales_Invoice_Detail WHERE Sales_Inv_No = 'DCHOINV7'"), 3);
    // 4 were invoiced before and this invoice adds 3.
    for (int sl = 1; sl <= 3; ++sl) EXPECT_EQ(invoiced(sl), 7);
    // The flag is 1 although each line still has 3 of its 10 open, so it does not mean that the
    // delivery is fully invoiced.
    EXPECT_EQ(db().scalar("SELECT Invoiced_Flag FROM Delivery_Master").toInt(), 1);

    EXPECT_EQ(count("Sales_Log WHERE Sales_Document_No = 'DCHOINV7'"), 3);
    // Three sales lines, the discount and the receivable; balanced.
    EXPECT_EQ(count("General_Ledger WHERE Document_No = 'DCHOINV7'"), 5);
    // 100 less the discount of 10. The exchange rate of 2.5 handed in by the fixture plays no
    // part.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC001'")
                         .toDouble(), 90);

    std::string why;
    // The temporary number is gone by now, so the second attempt uses the final one.
    EXPECT_FALSE(processOnline("DCHOINV7", &why));  // processed once only
    EXPECT_EQ(why, "Invoice already processed");
}

TEST_P(SalesInvoiceProcessingTest, LinesBookOnTheDeliveryKindTheyName) {
    db().execute("INSERT INTO Direct_Delivery_Master (Direct_Delivery_No, Customer_Code) VALUES ('DCHODDL2', 'DCC001')");
    // Line number 2, because grid() writes the row number as the delivery line number and the
    // direct line is in row 2.
    addDeliveryLine("Direct_Delivery", "DCHODDL2", 2, 5, 0);
    // The kind chooses the delivery table and its letter case does not matter. An empty kind books
    // on neither table, even though the third line still names DCHODEL5.
    const std::string temporary = savedInvoice({{.kind = "salesorder"},
                                                {.amount = "33.34", .deliveryNo = "DCHODDL2", .kind = "DIRECT"},
                                                {.amount = "33.33", .kind = ""}});
    ASSERT_TRUE(processOnline(temporary));
    EXPECT_EQ(invoiced(1), 7);
    EXPECT_EQ(invoiced(2), 4);  // the sales-order delivery's line 2 is untouched
    EXPECT_EQ(invoiced(2, "Direct_Delivery"), 3);
    EXPECT_EQ(invoiced(3), 4);
    EXPECT_EQ(db().scalar("SELECT Invoiced_Flag FROM Direct_Delivery_Master").toInt(), 1);
}

// 0.17 delivered, billed 0.09 and then 0.08: the line is billed in full, to the quantity digits,
// and nothing of it is offered again (0.09 + 0.08 summed as doubles left 2.8e-17 open, offered at 0.00).
TEST_P(SalesInvoiceProcessingTest, PartsOfADeliveryLineBilledInTurnLeaveNothingOpen) {
    db().execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code, Company_Prefix, Processed_Flag) VALUES "
                 "('DCHODEL6', 'DCC001', 'DC', 1)");
    addDeliveryLine("Delivery", "DCHODEL6", 1, 0.17, 0);
    // Each part is saved and processed before the next is saved, so the second starts from an
    // invoiced quantity of 0.09.
    for (const auto& [qty, amount] : {std::pair{"0.09", 0.66}, std::pair{"0.08", 0.59}}) {
        // The string behind .amount lives until the end of this statement, which covers the call
        // to grid(). A GridLine kept in a variable would be left with a dangling pointer.
        auto g = grid({{.amount = Text::CStr(amount).c_str(), .deliveryNo = "DCHODEL6", .qty = qty}});
        std::string number;
        {
            // This transaction has to end with the block, because processOnline opens another on
            // the same connection.
            Db::Transaction transaction(db());
            SalesInvoice i = invoice(g.get());
            i.SalesInvSubtotal = i.SalesInvFCsubtotal = i.SalesInvTotalAmount = i.SalesInvFCTotalAmount = amount;
            i.SalesInvDiscPercent = i.SalesInvDiscAmount = i.SalesInvFCDiscAmount = 0;
            i.ExchangeRate = 1;
            ASSERT_TRUE(i.Create_Sales_Invoice()) << i.ErrDesc();
            transaction.commit();
            number = i.SalesInvNo;
        }
        std::string why;
        ASSERT_TRUE(processOnline(number, &why)) << why;
    }
    // Compared exactly: a tolerance would also accept a sum that falls 2.8e-17 short of 0.17.
    EXPECT_EQ(db().scalar("SELECT Invoiced_Qty FROM Delivery_Detail WHERE Delivery_No = 'DCHODEL6'").toDouble(), 0.17);
    EXPECT_EQ(count("DeliveriesForInvoicingBasic WHERE Delivery_No = 'DCHODEL6'"), 0);
}

// 4 delivered worth 10.02 and taxable at 5 %, billed 1 and 3 by two invoices saved side by side:
// each takes its part when saved (2.51 and 7.52, a cent over the line). The 3 is processed first,
// its stored figures no longer those of its lines; the 1 then completes the line and takes what is
// left (2.50, taxed 0.125, rounded away to 0.13). Each stores and posts what its lines take then.
TEST_P(SalesInvoiceProcessingTest, EachBillOfALineStoresAndPostsThePartItTakesWhenProcessed) {
    taxedDelivery();
    // Both are saved before either is processed, so neither quantity is yet booked on the delivery
    // line when the other's amount is worked out.
    const std::string one = saved("1"), three = saved("3");
    // Gives a single row, as these invoices have one line each.
    const auto figures = [&](const std::string& number) {
        return db().query("SELECT m.Sales_Inv_SubTotal, m.Sales_Inv_Tax_Amount, m.Sales_Inv_Total_Amount,"
                          " m.Balance_Amount, d.Sales_Inv_Item_Amount FROM Sales_Invoice_Master m JOIN"
                          " Sales_Invoice_Detail d ON d.Sales_Inv_No = m.Sales_Inv_No WHERE m.Sales_Inv_No = ?",
                          {number});
    };
    EXPECT_DOUBLE_EQ(figures(one)["Sales_Inv_Item_Amount"].toDouble(), 2.51);
    EXPECT_DOUBLE_EQ(figures(three)["Sales_Inv_Item_Amount"].toDouble(), 7.52);
    // The stored figures are spoiled on purpose, so the expected ones can come only from working
    // them out again during processing.
    db().execute("UPDATE Sales_Invoice_Detail SET Sales_Inv_Item_Amount = 1, Sales_Inv_FC_Item_Amount = 1 WHERE"
                 " Sales_Inv_No = ?",
                 {three});
    db().execute("UPDATE Sales_Invoice_Master SET Sales_Inv_Total_Amount = 999, Sales_Inv_FC_Total_Amount = 999,"
                 " Sales_Inv_Tax_Amount = 0, Sales_Inv_FC_Tax_Amount = 0 WHERE Sales_Inv_No = ?",
                 {three});
    // Order matters. Three units give 7.515, stored as 7.52, and 5 % of that is 0.376, so 0.38 and
    // 7.90 in total. The last unit takes 10.02 less 7.52, which is 2.50; its tax brings the total
    // to 2.63.
    const struct Expected {
        std::string number;
        double amount, tax, total;
    } bills[] = {{three, 7.52, 0.38, 7.90}, {one, 2.50, 0.13, 2.63}};
    for (const Expected& e : bills) {
        SalesInvoice i;
        ASSERT_TRUE(process(i, e.number)) << i.ErrDesc();
        // Read under the final number, since e.number names a row that processing has renumbered.
        const Db::Recordset f = figures(i.SalesInvNo);
        EXPECT_DOUBLE_EQ(f["Sales_Inv_Item_Amount"].toDouble(), e.amount) << e.number;
        EXPECT_DOUBLE_EQ(f["Sales_Inv_SubTotal"].toDouble(), e.amount) << e.number;
        EXPECT_DOUBLE_EQ(f["Sales_Inv_Tax_Amount"].toDouble(), e.tax) << e.number;
        EXPECT_DOUBLE_EQ(f["Sales_Inv_Total_Amount"].toDouble(), e.total) << e.number;
        EXPECT_DOUBLE_EQ(f["Balance_Amount"].toDouble(), e.total) << e.number;
        // Each query has one placeholder, filled with the final number. DCHOLI21005 is the account
        // taxedDelivery() gave the tax authority.
        const auto ledger = [&](const char* sql) { return db().scalar(sql, {i.SalesInvNo}).toDouble(); };
        EXPECT_NEAR(ledger("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND"
                           " Account_No = 'DCHOLI21005'"),
                    e.tax, 1e-9);
        EXPECT_NEAR(ledger("SELECT SUM(ARL_Debit_Amount) FROM Accounts_Receivable_Ledger WHERE Document_No = ?"),
                    e.total, 1e-9);
    }
    // 3 and 1 booked in turn make up the whole delivery.
    EXPECT_EQ(db().scalar("SELECT Invoiced_Qty FROM Delivery_Detail WHERE Delivery_No = 'DCHODEL6'").toDouble(), 4);
}

// Saved from a window that handed 9 %, the invoice stores its code's 5 %. The code is 8 % when it
// is processed (its authority's with it): processing taxes at 8 % and stores that rate. A code
// deleted meanwhile is refused by its name, and the invoice stays saved.
TEST_P(SalesInvoiceProcessingTest, TheTaxIsAtTheCodesRateInTheBooksWhenSavedAndWhenProcessed) {
    taxedDelivery();
    // The column name is pasted into the statement, while the invoice number is bound.
    const auto stored = [&](const char* column, const std::string& number) {
        return db().scalar(std::string("SELECT ") + column + " FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                           {number}).toDouble();
    };
    // The second invoice is saved now, while the code still exists, and is kept for the refusal at
    // the end.
    const std::string first = saved("2", 9), second = saved("2", 9);
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Tax_Percent", first), 5);
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Tax_Amount", first), 0.25);  // 5.01 at 5 %

    // The three copies of the rate move together, so the code and its authority still agree when
    // the tax is posted.
    db().execute("UPDATE TaxCodeMaster SET Tax_Rate = 8");
    db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 8");
    db().execute("UPDATE TaxAuthorities SET TaxRate = 8");
    SalesInvoice i;
    ASSERT_TRUE(process(i, first)) << i.ErrDesc();
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Tax_Percent", i.SalesInvNo), 8);
    // 8 % of 5.01 is 0.4008, stored as 0.40, which makes the total 5.41.
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Tax_Amount", i.SalesInvNo), 0.40);
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Total_Amount", i.SalesInvNo), 5.41);
    EXPECT_NEAR(db().scalar("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ? AND"
                            " Account_No = 'DCHOLI21005'",
                            {i.SalesInvNo}).toDouble(),
                0.40, 1e-9);

    // The details go before the code they refer to, so none is left naming a code that is gone.
    db().execute("DELETE FROM TaxCodeDetails");
    db().execute("DELETE FROM TaxCodeMaster");
    std::string why;
    EXPECT_FALSE(processOnline(second, &why));
    EXPECT_EQ(why, "Invalid Tax Code DCHOT5");
    // The rate is still the 5 from saving: the refused run stored neither the 8 % nor a zero.
    EXPECT_DOUBLE_EQ(stored("Sales_Inv_Tax_Percent", second), 5);
    EXPECT_EQ(count("Sales_Invoice_Master WHERE Processed_Flag = 1"), 1);
}

TEST_P(SalesInvoiceProcessingTest, RefusalsLeaveEverythingAsItWas) {
    const std::string temporary = savedInvoice();
    // breakIt damages one thing the processing needs and repair puts it back. A null message means
    // that the test asks for some error text without fixing its wording.
    struct Case {
        const char* breakIt;
        const char* repair;
        const char* message;
    };
    // The second case has 8 of 10 invoiced, so 3 more would make 11. The messages give the item
    // and the customer without the company prefix: IT3 and C001.
    for (const Case& c : {
             Case{"DELETE FROM Delivery_Detail WHERE SL_No = 2",
                  "INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Delivery_Qty, Invoiced_Qty) "
                  "VALUES ('DCHODEL5', 2, 'DCIT2', 'Item 2', 10, 4)",
                  "Invalid Item Details"},
             Case{"UPDATE Delivery_Detail SET Invoiced_Qty = 8 WHERE SL_No = 3",
                  "UPDATE Delivery_Detail SET Invoiced_Qty = 4 WHERE SL_No = 3", "Quantity is more than Delivery Qty : IT3"},
             Case{"UPDATE Default_Sales_Preferences SET Credit_Sales_Account_No = 'DCHOIN49999'",
                  "UPDATE Default_Sales_Preferences SET Credit_Sales_Account_No = 'DCHOIN41002'", nullptr},
             Case{"DELETE FROM Customer_Master", "INSERT INTO Customer_Master (Customer_Code) VALUES ('DCC001')",
                  "Invalid Customer Code C001"},
         }) {
        // Runs outside the transaction of process(), so the rollback does not undo it and the
        // repair below is needed.
        db().execute(c.breakIt);
        std::string why;
        EXPECT_FALSE(processOnline(temporary, &why)) << c.breakIt;
        if (c.message != nullptr) {
            EXPECT_EQ(why, c.message);
        }
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(count("General_Ledger"), 0);
        EXPECT_EQ(count("Sales_Log"), 0);
        // The invoice keeps its temporary number and stays unprocessed, ready for another attempt.
        EXPECT_EQ(count("Sales_Invoice_Master WHERE Sales_Inv_No = '" + temporary + "' AND Processed_Flag = 0"), 1);
        EXPECT_EQ(db().scalar("SELECT Invoiced_Flag FROM Delivery_Master").toInt(), 0);
        // A refused run uses up no final number.
        EXPECT_EQ(finalNext(), 7);
        db().execute(c.repair);
    }
    // Success here shows that the same invoice can still be processed after four refusals and that
    // the repairs were complete.
    ASSERT_TRUE(processOnline(temporary));
}

TEST_P(SalesInvoiceProcessingTest, OffLineBooksWithoutPostingAndSyncPostsWithoutBooking) {
    // The flag stays off for the rest of the test, so the later run posts because of SyncFlag and
    // not because the books are on line.
    Testing::SetOnLineFlag(db(), false);
    SalesInvoice offline;
    ASSERT_TRUE(process(offline, savedInvoice())) << offline.ErrDesc();
    EXPECT_EQ(offline.SalesInvNo, "DCHOINV7");
    // Off line the invoice still gets its final number and books its quantities; the ledger and
    // the sales log wait.
    EXPECT_EQ(invoiced(1), 7);
    EXPECT_EQ(count("General_Ledger"), 0);
    EXPECT_EQ(count("Sales_Log"), 0);
    EXPECT_EQ(finalNext(), 8);

    SalesInvoice sync;
    // Takes the final number given earlier. The invoiced quantity stays at 7 and the counter at 8,
    // so nothing is booked or numbered twice.
    sync.SyncFlag = true;
    ASSERT_TRUE(process(sync, "DCHOINV7")) << sync.ErrDesc();
    EXPECT_EQ(sync.SalesInvNo, "DCHOINV7");
    EXPECT_EQ(invoiced(1), 7);
    EXPECT_EQ(count("General_Ledger WHERE Document_No = 'DCHOINV7'"), 5);
    EXPECT_EQ(finalNext(), 8);

    SalesInvoice again;  // posted once: its ledger lines are there
    again.SyncFlag = true;
    EXPECT_FALSE(process(again, "DCHOINV7"));
    EXPECT_EQ(again.ErrDesc(), "Invoice already processed");
    EXPECT_EQ(count("General_Ledger WHERE Document_No = 'DCHOINV7'"), 5);
}

// Three lines of 33.33 against a subtotal of 100: the cent goes to a sales line, never to the
// customer, whose receivable stays the invoice's total.
TEST_P(SalesInvoiceProcessingTest, ARoundingCentGoesToASalesLine) {
    SalesInvoice i;
    ASSERT_TRUE(process(i, savedInvoice({{}, {}, {}}))) << i.ErrDesc();
    auto figure = [&](const std::string& sql) { return db().scalar(sql).toDouble(); };
    // DCHOIN41002 is the account for credit sales. It gets the full 100 while the customer owes
    // 90; the discount has a ledger line of its own for the 10 between them.
    EXPECT_NEAR(figure("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOIN41002'"), 100, 1e-9);
    EXPECT_NEAR(figure("SELECT SUM(ARL_Debit_Amount) FROM Accounts_Receivable_Ledger"), 90, 1e-9);
    EXPECT_NEAR(figure("SELECT GL_Debit_Amount FROM General_Ledger WHERE Account_No = 'DCHOAS11001'"), 90, 1e-9);
    EXPECT_NEAR(figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC001'"), 90, 1e-9);
}

TEST_P(SalesInvoiceProcessingTest, AnInvoiceProcessedByAnotherUserCannotBeSavedBack) {
    auto g = grid({{}, {}, {.amount = "33.34"}});
    // Kept alive across the other user's work, like a form still open on the temporary number.
    SalesInvoice first = invoice(g.get());
    {
        Db::Transaction transaction(db());
        ASSERT_TRUE(first.Create_Sales_Invoice(true)) << first.ErrDesc();
        transaction.commit();
    }
    // A separate connection stands for the second user.
    auto other = connect();
    SalesInvoice second;
    ASSERT_TRUE(process(second, first.SalesInvNo, other.get())) << second.ErrDesc();

    // Processing has renumbered the row, so the temporary number finds nothing. The counts below
    // show that the refused save added no second master and no further lines.
    EXPECT_FALSE(first.Update_Sales_Invoice());
    EXPECT_EQ(first.ErrDesc(), "The document " + first.SalesInvNo +
                                   " is no longer there: it was processed or removed by another user.");
    EXPECT_EQ(count("Sales_Invoice_Master"), 1);
    EXPECT_EQ(count("Sales_Invoice_Detail"), 3);
    EXPECT_EQ(count("General_Ledger"), 5);
    EXPECT_EQ(invoiced(1), 7);
}

TEST_P(SalesInvoiceProcessingTest, ManualNumbersAndEmptyInvoices) {
    SalesInvoice manual;
    // Set before process(), which leaves these two fields alone.
    manual.ManualDocFlag = true;
    manual.manualDocIdentity = 15;
    ASSERT_TRUE(process(manual, savedInvoice())) << manual.ErrDesc();
    EXPECT_EQ(manual.SalesInvNo, "DCHOINV15");
    // The manual 15 is used instead of the counter's 7, and the counter then moves past it so that
    // 15 is not drawn again.
    EXPECT_EQ(finalNext(), 16);

    SalesInvoice again;
    again.ManualDocFlag = true;
    again.manualDocIdentity = 15;
    EXPECT_FALSE(process(again, savedInvoice({{}})));
    EXPECT_EQ(again.ErrDesc(), "Sales Invoice No. 15 already exists");

    SalesInvoice empty;
    // An unticked row stores no line, so this invoice has a temporary number and a master but
    // nothing to process.
    EXPECT_FALSE(process(empty, created({{.ticked = "0"}})));
    EXPECT_EQ(empty.ErrDesc(), "Error while Processing, Invalid Temporary Sales Invoice No.");
}

TEST_P(SalesInvoiceProcessingTest, TwoUsersProcessingOneInvoicePostItOnce) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
    const std::string temporary = savedInvoice();
    // Each run needs its own connection and its own SalesInvoice, so the two meet in the database
    // and nowhere else.
    const auto results = TwoUsersAtOnce([&] {
        auto own = connect();
        SalesInvoice i;
        return process(i, temporary, own.get());
    });
    // One succeeds and the other is refused, whichever comes first. The counts below would show a
    // second posting, booking or number.
    EXPECT_NE(results[0], results[1]);
    EXPECT_EQ(count("Sales_Invoice_Master WHERE Processed_Flag = 1"), 1);
    EXPECT_EQ(count("General_Ledger"), 5);
    EXPECT_EQ(invoiced(1), 7);
    EXPECT_EQ(finalNext(), 8);
}

AMB_DATABASE_TEST_SUITE(SalesInvoiceProcessingTest);

}  // namespace
