// Steps of the year end run by themselves, on rows made for them: the trial balance's rounding,
// the party openings from the open items and the stock openings from the latest movements.

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Database/Testing/TestDatabase.h"

namespace YearEndTesting {
namespace {

using AMBAccountsExt::YearEndProcess;

// Gives each test a year-end object ready for single steps, and helpers that insert rows straight
// into the tables. The rows need not form balanced books, so a test can set up just the case it is
// about.
class YearEndSteps : public Testing::DatabaseTest {
protected:
    // Sets by hand what a full run is given as arguments to Process_YearEnd, because the tests
    // call the steps directly. The branch is its own head office here, and the object works on the
    // test's connection.
    YearEndProcess steps() {
        YearEndProcess p;
        p.AdoConnectionObject = &db();
        p.CompanyPrefix = "DC";
        p.BranchPrefix = "HO";
        p.HOBranchPrefix = "HO";
        p.CYearStartDate = kYearStart;
        p.CYearEndDate = kYearEnd;
        p.CurrencyDecimals = 2;
        return p;
    }
    // Writes one side of an entry, dated on the last day of the year. The row names no branch, and
    // its account is the same for every call, so only the document number tells whose it is.
    void ledgerLine(const char* documentNo, double debit, double credit) {
        db().execute("INSERT INTO General_Ledger (Document_No, Account_No, GL_Date, GL_Debit_Amount, GL_Credit_Amount)"
                     " VALUES (?, ?, ?, ?, ?)",
                     {documentNo, kCash, kYearEnd, debit, credit});
    }
    // The table name decides the column names; any name but Sales_Invoice_Master is taken as
    // purchases. The day falls in March 2025, inside the year. No balance is stored, so an opening
    // has to be worked out from the total and the settlements.
    void invoice(const char* table, const char* number, const char* party, int day, double amount) {
        const bool sales = std::string(table) == "Sales_Invoice_Master";
        db().execute(std::string("INSERT INTO ") + table + (sales ? " (Sales_Inv_No, Customer_Code, Sales_Inv_Date,"
                                                                   " Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount,"
                                                                   " Sales_Inv_Identity"
                                                                 : " (Purchase_Inv_No, Vendor_Code, Purchase_Inv_Date,"
                                                                   " Purchase_Inv_Amount, Purchase_Inv_FC_Amount,"
                                                                   " Purchase_Inv_Identity") +
                         ", Company_Prefix, Branch_Prefix, Document_Prefix, Currency_Code, Currency_Symbol,"
                         " Foreign_Currency_Flag, Processed_Flag) VALUES (?, ?, ?, ?, ?, 1, 'DC', 'HO', 'INV', 'USD',"
                         " '$', 0, 1)",
                     {number, party, Text::DateTime::fromDate(2025, 3, day), amount, amount});
    }
    // The date decides whether a settlement counts: one after kYearEnd must leave the invoice open
    // in the year being closed.
    void settled(const char* table, const char* number, double amount, const Text::DateTime& on) {
        db().execute(std::string("INSERT INTO ") + table +
                         " (Adj_Document_No, Document_No, Adjustment_Amount, Adjustment_FC_Amount, Settlement_Date)"
                         " VALUES ('DCHOREC1', ?, ?, ?, ?)",
                     {number, amount, amount, on});
    }
    // Returns each numbered opening as party, reference, balance, side and serial number, in the
    // order of the opening numbers. The party argument is the name of the column to read. Rows
    // without an OB_Inv_No, such as those typed on a card, are left out.
    std::vector<std::string> openings(const char* table, const char* party) {
        std::vector<std::string> rows;
        for (Db::Recordset rs = db().query(std::string("SELECT * FROM ") + table +
                                           " WHERE OB_Inv_No IS NOT NULL ORDER BY OB_Inv_No");
             !rs.eof(); rs.moveNext())
            rows.push_back(rs[party].toString() + " " + rs["Ref_No"].toString() + " " +
                           Db::doubleToText(rs["Balance_Amount"].toDouble()) + " " + rs["OBType"].toString() + " " +
                           rs["SL_No"].toString());
        return rows;
    }
};

TEST_P(YearEndSteps, TheTrialBalanceAgreesToFivePlaces) {
    // Each total is rounded before the two are compared. The first pair differs by 0.000003 and
    // agrees, as both round to 100.00000; the second differs by only 0.000002 and fails, as it
    // rounds to 100.00000 and 100.00001. A tolerance on the difference would not give these
    // results.
    const struct {
        double debit, credit;
        bool agrees;
    } cases[] = {{100.000001, 100.000004, true}, {100.000004, 100.000006, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Db::doubleToText(c.debit) + " / " + Db::doubleToText(c.credit));
        // Both cases use one database, so the rows of the first would otherwise add to the totals
        // of the second.
        db().execute("DELETE FROM General_Ledger");
        ledgerLine("DCHOJVR1", c.debit, 0);
        ledgerLine("DCHOJVR2", 0, c.credit);
        // Were this 5 counted, debits would be about 105 against 100 and the first case would
        // fail.
        ledgerLine("DCB2JVR3", 5, 0);  // another branch's document
        YearEndProcess p = steps();
        EXPECT_EQ(p.Check_TrialBalance(), c.agrees);
        // The message is part of what is tested, and a successful check must leave it empty.
        EXPECT_EQ(p.ErrDesc(), c.agrees ? "" : "Trial Balance is not matching, cannot continue Year End Process..");
    }
}

TEST_P(YearEndSteps, PartyOpeningsAreTheOpenItemsAtTheYearsEnd) {
    for (const char* customer : {"DC0001", "DC0002"}) PartyChecks::AddCustomer(db(), customer);
    for (const char* vendor : {"DC0007", "DC0008"}) PartyChecks::AddVendor(db(), vendor);
    const Text::DateTime inTheYear = Text::DateTime::fromDate(2025, 3, 20);
    invoice("Sales_Invoice_Master", "DCHOINV1", "DC0001", 1, 50);
    invoice("Sales_Invoice_Master", "DCHOINV2", "DC0001", 2, 80);
    settled("AR_Adjustment_Detail", "DCHOINV2", 80, inTheYear);
    invoice("Sales_Invoice_Master", "DCHOINV3", "DC0001", 3, 30);
    // Paid on 10 April 2025, so the whole 30 is still open at the year's end.
    settled("AR_Adjustment_Detail", "DCHOINV3", 30, kNextStart.addDays(9));  // settled after the year
    invoice("Sales_Invoice_Master", "DCHOINV4", "DC0002", 4, 70);
    invoice("Purchase_Invoice_Master", "DCHOPIV1", "DC0007", 1, 1000);
    settled("AP_Adjustment_Detail", "DCHOPIV1", 400, inTheYear);
    invoice("Purchase_Invoice_Master", "DCHOPIV2", "DC0007", 2, 700);
    settled("AP_Adjustment_Detail", "DCHOPIV2", 700, inTheYear);
    invoice("Purchase_Invoice_Master", "DCHOPIV3", "DC0007", 3, 1000);
    // Paid 100 more than invoiced, which has to come out as a balance of -100 on the Debit side.
    settled("AP_Adjustment_Detail", "DCHOPIV3", 1100, inTheYear);
    invoice("Purchase_Invoice_Master", "DCHOPIV4", "DC0008", 4, 500);
    // Gives each purchase invoice a vendor's reference, since the vendor openings are expected to
    // carry that as Ref_No, where customer openings carry the invoice number.
    db().execute("UPDATE Purchase_Invoice_Master SET Vendor_Ref_Invoice_No = 'V-' || Purchase_Inv_No");
    // An earlier run's row goes, a row typed on a card and not processed stays.
    db().execute("INSERT INTO Customer_OB (Customer_Code, Ref_No, Company_Prefix, Branch_Prefix, OB_Inv_No) VALUES"
                 " ('DC0001', 'old', 'DC', 'HO', 'DCHOCOB99')");
    // Has no OB_Inv_No, which is what sets it apart from the row above; it is looked up by Ref_No
    // at the end because openings() passes over it.
    db().execute("INSERT INTO Customer_OB (Customer_Code, Ref_No, Company_Prefix, Branch_Prefix) VALUES"
                 " ('DC0002', 'typed', 'DC', 'HO')");

    YearEndProcess p = steps();
    ASSERT_TRUE(p.Create_Customer_OB()) << p.ErrDesc();
    ASSERT_TRUE(p.Create_Vendor_OB()) << p.ErrDesc();
    // An invoice settled within the year keeps a customer row at 0, here DCHOINV2. It does not
    // move the serial number on: DCHOINV3 takes 2. Serial numbers start again at 1 for DC0002.
    EXPECT_EQ(openings("Customer_OB", "Customer_Code"),
              (std::vector<std::string>{"DC0001 DCHOINV1 50 Debit 1",
                                        "DC0001 DCHOINV2 0 Debit 1", "DC0001 DCHOINV3 30 Debit 2",
                                        "DC0002 DCHOINV4 70 Debit 1"}));
    // Unlike the customers, a vendor invoice paid in full gets no row, so DCHOPIV2 is missing.
    // DCHOPIV1 opens at 1000 - 400 = 600.
    EXPECT_EQ(openings("Vendor_OB", "Vendor_Code"),
              (std::vector<std::string>{"DC0007 V-DCHOPIV1 600 Credit 1", "DC0007 V-DCHOPIV3 -100 Debit 2",
                                        "DC0008 V-DCHOPIV4 500 Credit 1"}));
    // The first opening made is numbered 1001.
    EXPECT_EQ(db().scalar("SELECT MIN(OB_Inv_No) FROM Vendor_OB").toString(), "DCHOVOB1001");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB WHERE Ref_No = 'typed'").toInt64(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB WHERE Ref_No = 'old'").toInt64(), 0);
}

// Two invoices of 10.10 and 20.20 paid by one receipt of 30.30 leave 3.55e-15 in a sum of doubles:
// the customer is settled, carries no opening line, and its documents open at 0.
TEST_P(YearEndSteps, ASettledCustomerCarriesNothingAfterRounding) {
    for (const char* customer : {"DC0003", "DC0004"}) PartyChecks::AddCustomer(db(), customer);
    const Text::DateTime inTheYear = Text::DateTime::fromDate(2025, 3, 20);
    // Ledger lines for the first step; the invoices and settlements below are for the second.
    // DC0004 owes 5 and must stay, so an empty table cannot pass the test. The amounts are written
    // as 0.0 and 5.0 because a braced list needs tuples of one type.
    for (const auto& [number, customer, debit, credit] :
         {std::tuple{"DCHOINV5", "DC0003", 10.10, 0.0}, std::tuple{"DCHOINV6", "DC0003", 20.20, 0.0},
          std::tuple{"DCHOREC1", "DC0003", 0.0, 30.30}, std::tuple{"DCHOINV7", "DC0004", 5.0, 0.0}})
        db().execute("INSERT INTO Accounts_Receivable_Ledger (Document_No, Account_No, Customer_Code, ARL_Date,"
                     " ARL_Debit_Amount, ARL_Credit_Amount) VALUES (?, ?, ?, ?, ?, ?)",
                     {number, kReceivable, customer, inTheYear, debit, credit});
    invoice("Sales_Invoice_Master", "DCHOINV5", "DC0003", 5, 10.10);
    invoice("Sales_Invoice_Master", "DCHOINV6", "DC0003", 6, 20.20);
    settled("AR_Adjustment_Detail", "DCHOINV5", 10.10, inTheYear);
    settled("AR_Adjustment_Detail", "DCHOINV6", 20.20, inTheYear);

    YearEndProcess p = steps();
    ASSERT_TRUE(p.Insert_ARLTempTable()) << p.ErrDesc();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM YearEnd_ARLTemp WHERE Customer_Code = 'DC0003'").toInt64(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM YearEnd_ARLTemp WHERE Customer_Code = 'DC0004'").toInt64(), 1);
    ASSERT_TRUE(p.Create_Customer_OB()) << p.ErrDesc();
    // Each invoice is set against its own settlement, 10.10 and 20.20, and both keep a row at 0.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB WHERE Customer_Code = 'DC0003' AND Balance_Amount = 0")
                  .toInt64(),
              2);
}

// The ledger runs across the branches: the branch opens each item it moved at what its own rows of
// the year hold, behind the other branches' rows, which stay in the item's chain.
TEST_P(YearEndSteps, StockOpensAtWhatTheBranchsOwnRowsOfTheYearHold) {
    for (const char* item : {"DCITEM1", "DCITEM2", "DCITEM3"})
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name) VALUES (?, 'DC', 'Widget')", {item});
    // Quantity and amount held for each item over all branches; an item not yet seen starts at
    // zero for both.
    std::map<std::string, std::pair<double, double>> held;
    // Adds a receipt that opens at the item's running totals, whichever branch moved it last. The
    // two names are references into the map, so the additions after the insert carry over to the
    // next call.
    const auto bought = [&](const char* branch, const char* item, const char* documentNo, double qty, double price) {
        auto& [inHand, amount] = held[item];
        db().execute("INSERT INTO Stock_Movement (Company_Prefix, Branch_Prefix, Item_Code, Document_No, Document_Date,"
                     " Document_Type, Ob_Qty, Ob_Amount, In_Qty, In_Price, In_Amount, Cb_Qty, Cb_Price, Cb_Amount)"
                     " VALUES ('DC', ?, ?, ?, ?, 'IN', ?, ?, ?, ?, ?, ?, ?, ?)",
                     {branch, item, documentNo, kYearEnd, inHand, amount, qty, price, qty * price, inHand + qty, price,
                      amount + qty * price});
        inHand += qty;
        amount += qty * price;
    };
    bought("HO", "DCITEM1", "DCHOGRN11", 4, 2);
    bought("HO", "DCITEM1", "DCHOGRN12", 6, 2.5);
    bought("HO", "DCITEM2", "DCHOGRN13", 5, 1);
    // Opens at the 5 the head office holds and closes at 11, which the step has to restate once
    // those 5 move behind it.
    bought("B2", "DCITEM2", "DCB2GRN1", 6, 1);  // the item's latest row is another branch's
    bought("B2", "DCITEM3", "DCB2GRN2", 1, 1);  // the head office never moved it

    YearEndProcess p = steps();
    ASSERT_TRUE(p.Create_StockMovement_OB()) << p.ErrDesc();
    std::vector<std::string> ledger;
    // Picks the new opening rows and the other branch's rows; the receipts above were given no
    // Document_Prefix, so the head office's own do not show. Ordering by ID within an item shows
    // which row comes later in the chain.
    for (Db::Recordset rs = db().query("SELECT * FROM Stock_Movement WHERE Document_Prefix = 'STM' OR Branch_Prefix"
                                       " = 'B2' ORDER BY Item_Code, ID");
         !rs.eof(); rs.moveNext()) {
        std::string row = rs["Item_Code"].toString() + " " + rs["Document_No"].toString();
        // An empty column is shown as a dash to keep it apart from a stored 0: the opening of
        // DCITEM1, first in its chain, has no Ob_Qty, while the B2 rows hold 0.
        for (const char* column : {"Ob_Qty", "In_Qty", "In_Price", "In_Amount", "Cb_Qty", "Cb_Price", "Cb_Amount"})
            row += " " + (rs[column].isNull() ? std::string("-") : Db::doubleToText(rs[column].toDouble()));
        ledger.push_back(row);
    }
    // DCITEM1 opens at 4 x 2 + 6 x 2.5 = 23 for 10 items, priced at the latest 2.5 and not at the
    // average of 2.3. For DCITEM2 the B2 row now opens at 0 and closes at 6, and the head office's
    // 5 follow it, closing at 11. DCITEM3 gets no opening.
    EXPECT_EQ(ledger, (std::vector<std::string>{"DCITEM1 DCHOIOB12 - 10 2.5 23 10 2.5 23",
                                                "DCITEM2 DCB2GRN1 0 6 1 6 6 1 6",
                                                "DCITEM2 DCHOIOB13 6 5 1 5 11 1 11",
                                                "DCITEM3 DCB2GRN2 0 1 1 1 1 1 1"}));
    // The movement number runs in a series of its own from 1001, apart from the document number,
    // which ends in 12 like the item's last receipt.
    EXPECT_EQ(db().scalar("SELECT Stock_Movement_No FROM Stock_Movement WHERE Document_No = 'DCHOIOB12'").toString(),
              "DCHOSTM1001");
    EXPECT_EQ(db().scalar("SELECT Document_Type FROM Stock_Movement WHERE Document_No = 'DCHOIOB12'").toString(), "IN");
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so another fixture
// would need a line like this too.
AMB_DATABASE_TEST_SUITE(YearEndSteps);

}  // namespace
}  // namespace YearEndTesting
