/*
 * Takes a customer's opening balances from a grid through saving, loading and processing.
 * Create_OB stores the lines of one type, Debit or Credit, as a set in Customer_OB, and Process_OB
 * turns that set into invoices or receipts and moves the customer's balance and the account's
 * opening balance. saveAndProcess() runs the two in separate transactions, in that order, because
 * processing works on what was saved. Once processed, a set can be neither saved again nor
 * processed again.
 */
#include "Components/AMBSales/CustomerOB.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Components/AMBSales/tests/CustomerFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBSales::CustomerOB;
using SalesTesting::CustomerTest;

using Line = std::array<const char*, 4>;  // reference, date, amount, comment

const Text::DateTime kClicked = Text::DateTime::fromDateTime(2026, 1, 2, 8, 0, 0);

class CustomerOBTest : public CustomerTest {
protected:
    void SetUpCase() override { saved("DCC001"); }

    // The form's grid: header, the lines, one empty row below.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<Line>& lines) {
        // Two rows more than there are lines: the header at row 0 and the empty row that ends the
        // list. Columns 7 and 8 stay blank here; Get_OB fills them with the number and document
        // number of a processed line.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, 9);
        for (size_t r = 0; r < lines.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            g->setText(row, 1, lines[r][0]);
            g->setText(row, 2, lines[r][1]);
            g->setText(row, 3, lines[r][2]);
            if (*lines[r][2]) g->setText(row, 5, "1");
            g->setText(row, 6, lines[r][3]);
        }
        return g;
    }

    // Returns an object that can load but not yet save: Create_OB also needs AdoConnectionObject,
    // which each test sets itself. Without a grid the pointer is null.
    CustomerOB opening(GridModel::Grid* g = nullptr) {
        CustomerOB ob;
        ob.CustomerCode = "DCC001";
        ob.CustomerName = "Gulf Traders";
        ob.setCompanyPrefix("DC");
        // The blanks are deliberate. Document numbers must still come out as DCHOCOB followed by
        // the number, so the prefix has to be trimmed on the way in.
        ob.setBranchPrefix(" HO ");
        ob.setDocumentPrefix("COB");
        ob.CurrencyCode = "USD";
        ob.LastUpdate = kClicked;
        ob.ConnectionString = connectionString();
        ob.GridName = g;
        return ob;
    }

    // The form's Process: save in one transaction, then process in a second.
    bool saveAndProcess(const std::string& type, const std::vector<Line>& lines, std::string& errDesc) {
        auto g = grid(lines);
        // False saves and true processes. A new object is used for each step, so the second one
        // knows only what is in the tables and the grid.
        for (bool process : {false, true}) {
            Db::Transaction transaction(db());
            CustomerOB ob = opening(g.get());
            ob.AdoConnectionObject = &db();
            if (!(process ? ob.Process_OB(type) : ob.Create_OB(type))) {
                errDesc = ob.ErrDesc();
                // Leaving here rolls back the current step only. If processing fails, the set
                // saved by the first step stays in Customer_OB.
                return false;
            }
            transaction.commit();
        }
        return true;
    }

    double openingBalance(const std::string& account) {
        return db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
    // Reads the next number without taking it, so tests can tell how many numbers a call used.
    int64_t nextOpeningNumber() {
        return db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Company_Prefix = 'DC' AND "
                           "Branch_Prefix = 'HO' AND Document_Prefix = 'COB'").toInt64();
    }
};

TEST_P(CustomerOBTest, ValidationRefusesTheFirstFaultyLineAndSavesNothing) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* refusal;  // empty: accepted
    };
    // Dates are day first, so 31/02/2026 is refused as no real date while 02/01/2026 is 2 January.
    // In the last case the empty row R2 ends the list: the faulty R3 after it is not looked at and
    // one line is saved. That case also shows that a negative amount is accepted, unlike zero or
    // text that is no number.
    const Case cases[] = {
        {"no reference in row 1", {{"", "01/01/2026", "10", ""}, {"R2", "01/01/2026", "10", ""}}, "Invalid Reference No."},
        {"no date in row 1", {{"R1", "", "10", ""}}, "Invalid Reference Date"},
        {"no amount in row 1", {{"R1", "01/01/2026", "abc", ""}}, "Invalid Amount"},
        {"zero amount later", {{"R1", "01/01/2026", "10", ""}, {"R2", "02/01/2026", "0", ""}}, "Invalid Amount"},
        {"no date in the calendar", {{"R1", "01/01/2026", "10", ""}, {"R2", "31/02/2026", "5", ""}},
         "Invalid Reference Date"},
        {"not a date", {{"R1", "soon", "10", ""}}, "Invalid Reference Date"},
        {"rows after a gap are not read", {{"R1", "01/01/2026", "-10", ""}, {"R2", "", "", ""}, {"R3", "x", "0", ""}}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto g = grid(k.lines);
        // Never committed, so the line saved by an accepted case disappears again and each case
        // starts with an empty Customer_OB.
        Db::Transaction transaction(db());
        CustomerOB ob = opening(g.get());
        ob.AdoConnectionObject = &db();
        EXPECT_EQ(ob.Create_OB("Debit"), !*k.refusal) << ob.ErrDesc();
        if (*k.refusal) {
            EXPECT_EQ(ob.ErrDesc(), k.refusal);
        }
        // Counted on the same connection while the transaction is still open, which is why the
        // uncommitted line is visible.
        EXPECT_EQ(count("Customer_OB"), *k.refusal ? 0 : 1);
    }
    // A connection string alone is not enough for saving; the refusal comes before any line is
    // read, as this object has no grid either.
    CustomerOB unconnected = opening();
    EXPECT_FALSE(unconnected.Create_OB("Debit"));
    EXPECT_EQ(unconnected.ErrDesc(), "Invalid Connection.");
    CustomerOB nobody = opening();
    nobody.CustomerCode.clear();
    EXPECT_FALSE(nobody.Validation());
    EXPECT_EQ(nobody.ErrDesc(), "Invalid Customer");
}

TEST_P(CustomerOBTest, ASetIsSavedLoadedReplacedAndDeletedByAnEmptyGrid) {
    // The blanks around R1 and around the type below must not reach the table; the checks further
    // down expect "R1" and "Debit".
    auto g = grid({{" R1 ", "05/12/2025", "100", "first"}, {"R2", "06/12/2025", "50.5", ""}});
    {
        CustomerOB ob = opening(g.get());
        ob.AdoConnectionObject = &db();
        ASSERT_TRUE(ob.Create_OB(" Debit ")) << ob.ErrDesc();
        // If saving added to the set instead of replacing it, the count below would be four, not
        // two.
        ASSERT_TRUE(ob.Create_OB("Debit")) << ob.ErrDesc();  // saving again replaces
    }
    EXPECT_EQ(count("Customer_OB"), 2);
    Db::Recordset first = db().query("SELECT * FROM Customer_OB WHERE SL_No = 1");
    EXPECT_EQ(first["Ref_No"].toString(), "R1");
    EXPECT_EQ(first["Ref_Date"].toDateTime(), Text::DateTime::fromDate(2025, 12, 5));
    // The test supplies only the code USD, so the symbol has to be found while saving.
    EXPECT_EQ(first["Currency_Symbol"].toString(), "$");
    EXPECT_EQ(first["OBType"].toString(), "Debit");

    // The grid has just one row below its header, while the set has two lines. Loading must add
    // rows, or the text read from row 2 would not be there.
    GridModel::Grid shown(2, 9);
    CustomerOB loader = opening(&shown);
    ASSERT_TRUE(loader.Get_OB("Debit")) << loader.ErrDesc();
    EXPECT_EQ(shown.text(1, 1), "R1");
    EXPECT_EQ(shown.text(1, 2), "05/12/2025");
    EXPECT_EQ(shown.text(2, 3), "50.5");
    EXPECT_EQ(shown.text(1, 6), "first");
    EXPECT_FALSE(loader.ProcessedFlag());
    // Debit and Credit are separate sets: asking for the one that was not saved gives false.
    EXPECT_FALSE(opening(&shown).Get_OB("Credit"));

    // Saving a grid without lines is allowed and removes the stored set of that type.
    auto empty = grid({});
    CustomerOB clearing = opening(empty.get());
    clearing.AdoConnectionObject = &db();
    ASSERT_TRUE(clearing.Create_OB("Debit")) << clearing.ErrDesc();
    EXPECT_EQ(count("Customer_OB"), 0);
    CustomerOB none = opening(&shown);
    EXPECT_FALSE(none.Get_OB("Debit"));
    // Finding no set is not an error, so the result is false with an empty text. A caller has to
    // tell this apart from a real failure by looking at the text.
    EXPECT_EQ(none.ErrDesc(), "");
}

TEST_P(CustomerOBTest, DebitLinesBecomeOpeningInvoicesAndRaiseTheReceivableOpening) {
    // The account may already carry an opening balance, so the tests compare the difference and
    // not the figure itself.
    const double before = openingBalance("DCHOAS11001");
    const int64_t number = nextOpeningNumber();
    std::string error;
    ASSERT_TRUE(saveAndProcess("Debit", {{"R1", "05/12/2025", "100", "old"}, {"R2", "06/12/2025", "50", ""}}, error))
        << error;

    Db::Recordset invoices = db().query("SELECT * FROM Sales_Invoice_Master ORDER BY Sales_Inv_Identity");
    ASSERT_EQ(invoices.recordCount(), 2u);
    EXPECT_EQ(invoices["Sales_Inv_Identity"].toInt64(), number);
    // The number is made of company, branch and document prefix followed by the running number, DC
    // + HO + COB + n.
    EXPECT_EQ(invoices["Sales_Inv_No"].toString(), "DCHOCOB" + std::to_string(number));
    EXPECT_DOUBLE_EQ(invoices["Balance_Amount"].toDouble(), 100);
    // The reference and the comment of the line are joined with " : " between them.
    EXPECT_EQ(invoices["Sales_Inv_Comments"].toString(), "R1 : old");
    EXPECT_EQ(invoices["Processed_Flag"].toInt(), 1);
    EXPECT_EQ(invoices["Payment_Terms"].toString(), "");  // the card has none
    invoices.moveNext();
    EXPECT_EQ(invoices["Sales_Inv_Identity"].toInt64(), number + 1);
    // Each line takes its own number: two lines move the counter on by two.
    EXPECT_EQ(nextOpeningNumber(), number + 2);

    EXPECT_EQ(count("Accounts_Receivable_Ledger", "ARL_Debit_Amount > 0 AND Account_No = 'DCHOAS11001'"), 2);
    // 100 and 50 from the two lines together. The customer's balance and the account's opening
    // balance must move by the same 150.
    EXPECT_DOUBLE_EQ(customerRow("DCC001")["Customer_Balance"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(openingBalance("DCHOAS11001") - before, 150);
    // The opening goes straight into the account's Opening_Balance, so no general ledger line may
    // be written for it; one would count the amount twice.
    EXPECT_EQ(count("General_Ledger", "Document_Prefix = 'COB'"), 0);

    GridModel::Grid shown(2, 9);
    CustomerOB loader = opening(&shown);
    ASSERT_TRUE(loader.Get_OB("Debit"));
    EXPECT_TRUE(loader.ProcessedFlag());
    EXPECT_EQ(shown.text(1, 8), "DCHOCOB" + std::to_string(number));
    EXPECT_EQ(shown.text(1, 7), std::to_string(number));

    // A processed set is neither saved over nor processed again.
    for (bool process : {false, true}) {
        SCOPED_TRACE(process ? "process" : "save");
        auto g = grid({{"R9", "01/01/2026", "70", ""}});
        Db::Transaction transaction(db());
        CustomerOB again = opening(g.get());
        again.AdoConnectionObject = &db();
        EXPECT_FALSE(process ? again.Process_OB("Debit") : again.Create_OB("Debit"));
        // The refusal comes from the stored set being processed, so the different line R9 in the
        // grid makes no difference.
        EXPECT_EQ(again.ErrDesc(), "Opening Balance Already Processed");
    }
    EXPECT_EQ(count("Sales_Invoice_Master"), 2);
    // Both lines still carry the document numbers they were given, which shows that the refused
    // save did not replace the set.
    EXPECT_EQ(count("Customer_OB", "OB_Inv_No <> ''"), 2);
    EXPECT_DOUBLE_EQ(openingBalance("DCHOAS11001") - before, 150);
}

TEST_P(CustomerOBTest, ACreditLineBecomesAnAdvanceReceiptAndLowersTheAdvanceOpening) {
    const double before = openingBalance("DCHOLI21004");
    std::string error;
    // A single credit line of 80 becomes one receipt that is already processed and still wholly
    // open, as the checks below show.
    ASSERT_TRUE(saveAndProcess("Credit", {{"ADV", "05/12/2025", "80", ""}}, error)) << error;
    Db::Recordset receipt = db().query("SELECT * FROM Receipt_Master");
    ASSERT_EQ(receipt.recordCount(), 1u);
    EXPECT_EQ(receipt["Receipt_Type"].toString(), "Cash");
    EXPECT_EQ(receipt["Receipt_Status"].toString(), "Processed");
    EXPECT_TRUE(receipt["Advance_Payment_Flag"].toBool());
    EXPECT_DOUBLE_EQ(receipt["Balance_Amount"].toDouble(), 80);
    EXPECT_EQ(count("Accounts_Receivable_Ledger", "ARL_Credit_Amount = 80 AND Account_No = 'DCHOLI21004'"), 1);
    // A credit is money the customer has paid ahead, so the balance goes below zero.
    EXPECT_DOUBLE_EQ(customerRow("DCC001")["Customer_Balance"].toDouble(), -80);
    // Balances count debit as positive, so an advance of 80 moves this account's opening by -80
    // and not by +80.
    EXPECT_DOUBLE_EQ(openingBalance("DCHOLI21004") - before, -80);
}

TEST_P(CustomerOBTest, AMissingAccountIsFoundBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* type;
        const char* change;
        const char* refusal;
    };
    // An empty number, a null number and a number that the chart does not have are three different
    // ways for an account to be missing, and each has its own refusal text.
    const Case cases[] = {
        {"no receivable account", "Debit", "UPDATE Default_Account_Preferences SET AR_Account_No = ''",
         "Invalid Accounts Receivable Account"},
        {"no advance-receipt account", "Credit", "UPDATE Default_Account_Preferences SET AdvRec_Account_No = NULL",
         "Set Default Preferences for Advance Receipt Account in Account Preferences."},
        {"advance-receipt account not in the chart", "Credit",
         "UPDATE Default_Account_Preferences SET AdvRec_Account_No = 'DCHOLI99999'",
         "Error while Processing Opening balance"},
    };
    const int64_t number = nextOpeningNumber();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The changes are made outside a transaction and would last into the next case. Restoring
        // both accounts first leaves just the one fault that the case names.
        db().execute("UPDATE Default_Account_Preferences SET AR_Account_No = 'DCHOAS11001', "
                     "AdvRec_Account_No = 'DCHOLI21004'");
        db().execute(k.change);
        std::string error;
        EXPECT_FALSE(saveAndProcess(k.type, {{"R1", "05/12/2025", "100", ""}}, error));
        EXPECT_EQ(error, k.refusal);
        // Counts cannot be negative, so a sum of zero means that all three tables are empty.
        EXPECT_EQ(count("Sales_Invoice_Master") + count("Receipt_Master") + count("Accounts_Receivable_Ledger"), 0);
        // The failed call must not use up a number either, or the opening documents would get a
        // gap.
        EXPECT_EQ(nextOpeningNumber(), number);
    }
}

AMB_DATABASE_TEST_SUITE(CustomerOBTest);

}  // namespace
