/*
 * Tests when a customer may be deleted and how its opening-balance document is taken back.
 * postOpening() builds such a document with its receivable and ledger lines through the real
 * posting classes, so the tests can check that Delete_Previous_OB returns the balances to where
 * they were. deleting() gives a customer object holding only what a deletion needs. Several tests
 * put a transaction of their own around the calls, because the removal of the document and the
 * deletion guard must work on the caller's connection.
 */
#include <gtest/gtest.h>

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBSales/tests/CustomerFixture.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using AMBSales::Customer;
using SalesTesting::CustomerTest;

const Text::DateTime kOpening = Text::DateTime::fromDate(2026, 1, 1);

class CustomerDeletionTest : public CustomerTest {
protected:
    // The object opens its own connection from the string unless the test also sets
    // AdoConnectionObject. It is not loaded first; the code alone says which customer is meant.
    Customer deleting(const std::string& code) {
        Customer c;
        c.ConnectionString = connectionString();
        c.CompanyPrefix = "DC";
        c.CustomerCode = code;
        return c;
    }

    // An opening-balance document as the opening-balance processing leaves it: the document row,
    // its receivable line (moving the customer's balance) and its two ledger lines, rolled up.
    void postOpening(const std::string& documentNo, bool debit, double amount, const std::string& customer) {
        // A debit opening is an invoice and a credit opening is a receipt. Both start with the
        // whole amount still open, so Balance_Amount equals the total until something is
        // allocated.
        if (debit)
            db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Customer_Code, Sales_Inv_Total_Amount, "
                         "Balance_Amount, Processed_Flag) VALUES (?, ?, ?, ?, 1)",
                         {documentNo, customer, amount, amount});
        else
            db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code, Receipt_Amount, "
                         "Balance_Amount, Processed_Flag) VALUES (?, 'Customer', ?, ?, ?, 1)",
                         {documentNo, customer, amount, amount});
        AMBAccounts::AccountsReceivable ar;
        ar.AdoConnectionObject = &db();
        ar.AccountNo = "DCHOAR";
        ar.ARLDate = kOpening;
        ar.DocumentNo = documentNo;
        ar.DocumentPrefix = "COB";
        // One of the two sides is always zero; the amount itself is passed in positive and the
        // flag picks the side.
        ar.ARLDebitAmount = debit ? amount : 0;
        ar.ARLCreditAmount = debit ? 0 : amount;
        ar.CurrencyCode = "USD";
        ar.CurrencySymbol = "$";
        ar.CustomerCode = customer;
        ASSERT_TRUE(ar.AR_Insert_Transaction()) << ar.ErrDesc();
        // Signed amounts count debit as positive. A debit of 500 posts +500 to DCHOAR and -500 to
        // DCHOEQ, and a credit of 500 the reverse, so the two lines of a document always sum to
        // zero.
        post(documentNo, "DCHOAR", debit ? amount : -amount);
        post(documentNo, "DCHOEQ", debit ? -amount : amount);
    }

    // Writes one ledger line and rolls the same amount into the account's balance. Both steps are
    // needed: a line without its rollup would make BalancesMatchLedger fail. The function is void
    // because ASSERT_TRUE can only be used in a function that returns nothing.
    void post(const std::string& documentNo, const std::string& account, double signedAmount) {
        AMBAccounts::GeneralLedger gl;
        gl.AdoConnectionObject = &db();
        gl.DocumentNo = documentNo;
        gl.DocumentPrefix = "COB";
        gl.AccountNo = account;
        gl.GLDate = kOpening;
        // The ledger keeps debit and credit in separate positive columns, so -80 becomes a credit
        // of 80 with a debit of 0.
        gl.GLDebitAmount = signedAmount > 0 ? signedAmount : 0;
        gl.GLCreditAmount = signedAmount < 0 ? -signedAmount : 0;
        gl.CurrencyCode = "USD";
        gl.CurrencySymbol = "$";
        ASSERT_TRUE(gl.GLInsert()) << gl.ErrDesc();
        ASSERT_TRUE(gl.COAPosting(account, signedAmount)) << gl.ErrDesc();
    }

    double balanceOf(const std::string& account) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
};

TEST_P(CustomerDeletionTest, AnyRowNamingTheCustomerKeepsItFromBeingDeleted) {
    struct Reference {
        const char* table;
        const char* columns;  // key column (where the table has one) and code column
        const char* values;
    };
    // One row for each place that can name a customer. PDC_Master appears twice because both a
    // customer receipt and a cash memo count as the customer's, while the next test shows vendor
    // and general receipts there being ignored. Receipt_Master likewise needs Receipt_To to say
    // 'Customer'.
    const Reference references[] = {
        {"Sales_Invoice_Master", "Sales_Inv_No, Customer_Code", "'N1', ?"},
        {"Sales_Return_Master", "Sales_Rtn_No, Customer_Code", "'N1', ?"},
        {"Customer_OB", "Customer_Code", "?"},
        {"Sales_Order_Master", "Sales_Ord_No, Customer_Code", "'N1', ?"},
        {"Cash_Memo_Master", "Cash_Memo_No, Customer_Code", "'N1', ?"},
        {"Delivery_Master", "Delivery_No, Customer_Code", "'N1', ?"},
        {"Direct_Delivery_Master", "Direct_Delivery_No, Customer_Code", "'N1', ?"},
        {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No, Customer_Code", "'N1', ?"},
        {"Receipt_Master", "Receipt_No, Receipt_To, Receipt_To_Code", "'N1', 'Customer', ?"},
        {"Accounts_Receivable_Ledger", "Document_No, Customer_Code", "'N1', ?"},
        {"AR_Adjustment_Master", "Adj_Document_No, Customer_Code", "'N1', ?"},
        {"AR_Adjustment_Detail", "Adj_Document_No, Customer_Code", "'N1', ?"},
        {"PDC_Master", "PDCNo, TransactionType, CustomerID", "'N1', 'Customer Receipt', ?"},
        {"PDC_Master", "PDCNo, TransactionType, CustomerID", "'N1', 'Cash Memo', ?"},
        {"Customer_Price_List", "Item_Code, Customer_Code", "'DCI1', ?"},
        {"Item_Reservation", "Reservation_No, Customer_Code", "'N1', ?"},
    };
    for (const Reference& r : references) {
        SCOPED_TRACE(r.table);
        // The customer survives each round, so from the second round on this call edits the
        // existing row instead of adding one.
        saved("DCC001");
        db().execute(std::string("INSERT INTO ") + r.table + " (" + r.columns + ") VALUES (" + r.values + ")",
                     {std::string("DCC001")});
        Customer c = deleting("DCC001");
        EXPECT_FALSE(c.DeleteRecord());
        EXPECT_EQ(c.ErrDesc(), "This Customer could not be deleted, due to existing transactions");
        // After a refusal the customer's row is still there, and its flag reads 0.
        EXPECT_EQ(customerRow("DCC001")["Allow_Delete_Flag"].toInt(), 0);
        // Emptying the table makes the next entry the only reference to the customer; a row left
        // behind would cause the refusal in its place and hide a missing check.
        db().execute(std::string("DELETE FROM ") + r.table);
    }
}

TEST_P(CustomerDeletionTest, ACustomerWithoutDocumentsGoesAndLeavesItsBranchAndAddressRows) {
    // The branch has to exist before the customer is saved, because saving is what creates the
    // balance row for the company's other branches. That row is the one counted after the
    // deletion.
    addBranch("BR");
    saved("DCC001");
    // A vendor and an account may hold the same code in receipts and cheques.
    db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code) VALUES ('R1', 'Vendor', 'DCC001')");
    db().execute("INSERT INTO PDC_Master (PDCNo, TransactionType, CustomerID) VALUES "
                 "('P1', 'Vendor Receipt', 'DCC001'), ('P2', 'General Receipt', 'DCC001')");
    db().execute("INSERT INTO Customer_Address (Customer_Code, Address_Code, Address_Desc) VALUES ('DCC001', '1', 'Yard')");
    // A delivery of another customer must not hold this one back.
    db().execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code) VALUES ('N1', 'DCC002')");
    Customer c = deleting("DCC001");
    ASSERT_TRUE(c.DeleteRecord()) << c.ErrDesc();
    EXPECT_EQ(count("Customer_Master"), 0);
    // Deleting removes the master row only; the balance row for BR and the address stay in their
    // tables.
    EXPECT_EQ(count("Customer_Master_Balance"), 1);
    EXPECT_EQ(count("Customer_Address"), 1);

    Customer unknown = deleting("DCC404");
    EXPECT_FALSE(unknown.DeleteRecord());
    // An unknown code fails with an empty text, so a caller has to test the return value and
    // cannot rely on a message being there.
    EXPECT_EQ(unknown.ErrDesc(), "");
}

TEST_P(CustomerDeletionTest, AdjustedTellsWhetherTheOpeningDocumentWasSettled) {
    // Both accounts must exist before postOpening() runs, since it rolls its amounts into them.
    LedgerChecks::AddAccount(db(), "DCHOAR", "0");
    LedgerChecks::AddAccount(db(), "DCHOEQ", "0");
    saved("DCC001");
    for (const char* invoice : {"INV-OPEN", "INV-PART"}) postOpening(invoice, true, 500, "DCC001");
    for (const char* receipt : {"REC-OPEN", "REC-USED"}) postOpening(receipt, false, 300, "DCC001");
    // postOpening() fills only the plain amounts. The foreign-currency columns are set to the same
    // figures, which fits the exchange rate of 1 used for the adjustment.
    db().execute("UPDATE Receipt_Master SET Receipt_FCAmount = 300, Balance_FCAmount = 300");
    db().execute("UPDATE Sales_Invoice_Master SET Sales_Inv_FC_Total_Amount = 500, Balance_FCAmount = 500");
    // The used receipt settled 300 of the part-paid invoice.
    db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES ('REC-USED', 1)");
    db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, Adjustment_Amount,"
                 " Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, WriteOff_Amount, WriteOff_FCAmount)"
                 " VALUES ('REC-USED', 'INV-PART', 'Invoice', 300, 300, 0, 0, 0, 0)");
    std::string failure;
    // The allocation uses up all 300 of REC-USED and 300 of the 500 on INV-PART, leaving INV-OPEN
    // and REC-OPEN untouched for the cases that expect false.
    ASSERT_TRUE(AMBBank::ApplyAllocation(db(), {AMBBank::AllocationSide::Receipt, "REC-USED", 2, kOpening}, kOpening,
                                         failure))
        << failure;
    struct Case {
        const char* type;
        const char* documentNo;
        bool adjusted;
    };
    // The type selects where the number is looked up, without regard to letter case. A document
    // that is not found counts as adjusted: INV-OPEN is untouched as a debit, yet answers true
    // when asked for as a credit, and so do an empty and an unknown number.
    const Case cases[] = {
        {"Debit", "INV-OPEN", false}, {"Debit", "INV-PART", true}, {"dEBIT", "INV-OPEN", false},
        {"Credit", "REC-OPEN", false}, {"", "REC-USED", true},    {"Credit", "INV-OPEN", true},
        {"Debit", "", true},           {"Debit", "INV-NONE", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " " + k.documentNo);
        Customer c;
        c.ConnectionString = connectionString();
        c.CustomerOBType = k.type;
        c.CustomerOBDocumentNo = k.documentNo;
        EXPECT_EQ(c.Adjusted(), k.adjusted);
    }
}

TEST_P(CustomerDeletionTest, RemovingTheOpeningDocumentTakesItsLinesAndBalancesBack) {
    LedgerChecks::AddAccount(db(), "DCHOAR", "0");
    LedgerChecks::AddAccount(db(), "DCHOEQ", "0");
    saved("DCC001");
    saved("DCC002");
    struct Case {
        const char* type;
        bool debit;
        const char* table;
        const char* keyColumn;
    };
    // The first type is written in lower case on purpose; the removal accepts it just like the
    // capitalised one.
    for (const Case& k : {Case{"debit", true, "Sales_Invoice_Master", "Sales_Inv_No"},
                          Case{"Credit", false, "Receipt_Master", "Receipt_No"}}) {
        SCOPED_TRACE(k.type);
        postOpening("DCHOCOB1", k.debit, 500, "DCC001");
        postOpening("DCHOCOB2", k.debit, 80, "DCC002");  // another customer's stays
        {
            // The block ends this transaction before the checks and before the second one below is
            // opened on the same connection.
            Db::Transaction callers(db());
            Customer c;
            c.AdoConnectionObject = &db();
            // The blanks around the number must be ignored, or the document would not be found.
            ASSERT_TRUE(c.Delete_Previous_OB(k.type, "  DCHOCOB1 ")) << c.ErrDesc();
            callers.commit();
        }
        EXPECT_EQ(count(k.table, std::string(k.keyColumn) + " = 'DCHOCOB1'"), 0);
        EXPECT_EQ(count("Accounts_Receivable_Ledger", "Document_No = 'DCHOCOB1'"), 0);
        EXPECT_EQ(count("General_Ledger", "Document_No = 'DCHOCOB1'"), 0);
        EXPECT_DOUBLE_EQ(customerRow("DCC001")["Customer_Balance"].toDouble(), 0);
        // Before the removal the account stood at 580 for debits, or -580 for credits. Only the 80
        // of DCHOCOB2 may remain, with the sign of its side.
        EXPECT_DOUBLE_EQ(balanceOf("DCHOAR"), k.debit ? 80 : -80);
        EXPECT_EQ(count(k.table, std::string(k.keyColumn) + " = 'DCHOCOB2'"), 1);
        // The figures above cover one account; this compares the stored balances with the ledger
        // lines as a whole.
        EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));

        // Clear the other customer's document for the next case through the same verb.
        Db::Transaction callers(db());
        Customer other;
        other.AdoConnectionObject = &db();
        // Both accounts are back at zero after this, which the second case needs because it
        // expects -80 and not a sum that includes the first case.
        ASSERT_TRUE(other.Delete_Previous_OB(k.type, "DCHOCOB2")) << other.ErrDesc();
        callers.commit();
    }
}

TEST_P(CustomerDeletionTest, TheGuardAnswersForWhatTheCallersTransactionHasRemoved) {
    LedgerChecks::AddAccount(db(), "DCHOAR", "0");
    LedgerChecks::AddAccount(db(), "DCHOEQ", "0");
    saved("DCC001");
    postOpening("DCHOCOB1", true, 500, "DCC001");
    // The transaction of each round ends without a commit, so the removed document is back for the
    // second round. The sales order is inserted before the transaction opens and therefore stays.
    for (const bool otherDocument : {false, true}) {
        SCOPED_TRACE(otherDocument ? "and a sales order" : "only the opening document");
        if (otherDocument)
            db().execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Customer_Code) VALUES ('SO1', 'DCC001')");
        Db::Transaction callers(db());
        Customer c = deleting("DCC001");
        // The guard and the removal have to share the caller's connection; another connection
        // would not see the uncommitted removal.
        c.AdoConnectionObject = &db();
        EXPECT_FALSE(c.Can_Delete(db()));
        EXPECT_EQ(c.ErrDesc(), "This Customer could not be deleted, due to existing transactions");
        ASSERT_TRUE(c.Delete_Previous_OB("Debit", "DCHOCOB1")) << c.ErrDesc();
        // With the opening document gone nothing names the customer and deletion is allowed. In
        // the second round the sales order still names it, so the answer stays false.
        EXPECT_EQ(c.Can_Delete(db()), !otherDocument);
    }
    EXPECT_EQ(count("Sales_Invoice_Master", "Sales_Inv_No = 'DCHOCOB1'"), 1);  // both rolled back
    EXPECT_EQ(count("Customer_Master"), 1);
}

TEST_P(CustomerDeletionTest, WithoutAnOpenConnectionNothingIsDeleted) {
    db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Total_Amount, Balance_Amount) "
                 "VALUES ('DCHOCOB1', 500, 500)");
    Customer c;
    // Neither a connection object nor a connection string is set, so the call has to refuse with
    // its own text and leave the invoice alone.
    EXPECT_FALSE(c.Delete_Previous_OB("Debit", "DCHOCOB1"));
    EXPECT_EQ(c.ErrDesc(), "No open database connection");
    EXPECT_EQ(count("Sales_Invoice_Master"), 1);
}

AMB_DATABASE_TEST_SUITE(CustomerDeletionTest);

}  // namespace
