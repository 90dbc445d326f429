/*
 * Posts sales document lines through SalesPostings and reads back what reached the general ledger,
 * the account balances, the sales log and the receivable ledger. Each test opens a transaction,
 * builds a header and hands lines to one posting method after another. The header carries the
 * fixture's own connection, so the queries see the uncommitted rows. Failures are reported as a
 * false result plus ErrDesc(), and both are checked. A document balances only after its sales
 * lines, its receivable and the settling of rounding have run, in that order.
 */
#include "Components/AMBSales/SalesPostings.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/PartyChecks.h"

namespace {

using AMBSales::SalesLineAmounts;
using AMBSales::SalesPostings;

// Tests that expect this account rely on header() being for company DC, branch HO, or on a line
// delivered from there.
constexpr const char* kCreditSales = "DCHOIN41002";  // the first company's accounts
constexpr const char* kDiscount = "DCHOIN41102";
constexpr const char* kReceivable = "DCHOAS11001";

class SalesPostingsTest : public Invariants::BalancedTest {
protected:
    // DCC001 is the one customer added here; the test of a missing card depends on DCC999 having
    // none.
    void SetUpCase() override { PartyChecks::AddCustomer(db(), "DCC001"); }

    // Leaves totals, discount and tax unset, so a test that needs them sets them on its own header
    // before building the SalesPostings from it.
    AMBSales::SalesDocumentHeader header() {
        AMBSales::SalesDocumentHeader h;
        h.connection = &db();
        h.connectionString = connectionString();
        h.documentNo = "DCHOINV7";
        h.documentPrefix = "INV";
        h.companyPrefix = "DC";
        h.branchPrefix = "HO";
        h.date = Text::DateTime::fromDate(2026, 5, 4);
        h.comments = "May order";
        h.customerCode = "DCC001";
        h.currencyCode = "BHD";
        h.currencySymbol = "BD";
        h.salesLogPrefix = "SLG";
        h.lastUpdate = Text::DateTime::fromDateTime(2026, 5, 4, 10, 0, 0);
        return h;
    }

    // The amount is passed separately from quantity and price, so a line can carry a discount (2
    // at 50 for 90) or an amount that was rounded elsewhere.
    static SalesLineAmounts line(const char* item, double qty, double price, double amount) {
        SalesLineAmounts l;
        l.itemCode = item;
        l.itemName = "Widget";
        l.deliveryNo = "DCHODEL5";
        l.quantity = qty;
        l.unitPrice = l.fcUnitPrice = price;
        l.amount = amount;
        return l;
    }

    // The document's ledger lines on an account, as (debits, credits).
    std::pair<double, double> posted(const std::string& account) {
        // The sums fall back to 0 for an account the document never touched, so callers can
        // compare the pair exactly without checking for an empty result.
        const auto rs = db().query("SELECT COALESCE(SUM(GL_Debit_Amount), 0) AS D, COALESCE(SUM(GL_Credit_Amount), 0) "
                                   "AS C FROM General_Ledger WHERE Document_No = 'DCHOINV7' AND Account_No = ?",
                                   {account});
        return {rs["D"].toDouble(), rs["C"].toDouble()};
    }
    // The rolled-up balance counts debits up and credits down. Tests compare it with a reading
    // taken before posting, so they don't depend on what the chart starts with.
    double balance(const std::string& account) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account}).toDouble();
    }
    // Counts the whole table, not one document, so a test can expect 0 only while nothing else has
    // posted.
    int64_t ledgerLines() { return db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt64(); }
};

TEST_P(SalesPostingsTest, SalesLinesCreditWhatTheyRollUp) {
    Db::Transaction transaction(db());
    const double before = balance(kCreditSales);
    SalesPostings postings(header());

    // 5 at 10 with an amount of 50 would normally credit 50; the free-of-charge flag makes the
    // call succeed without writing a line.
    SalesLineAmounts foc = line("DCIT1", 5, 10, 50);
    foc.freeOfCharge = true;
    ASSERT_TRUE(postings.SalesLedgerLine(foc)) << postings.ErrDesc();
    EXPECT_EQ(ledgerLines(), 0);

    // 2 at 50 is 100, but the line's amount is 90. The credit must be the amount, or the discount
    // would be lost.
    ASSERT_TRUE(postings.SalesLedgerLine(line("DCIT1", 2, 50, 90))) << postings.ErrDesc();
    EXPECT_EQ(posted(kCreditSales), std::make_pair(0.0, 90.0));
    EXPECT_DOUBLE_EQ(balance(kCreditSales) - before, -90);

    // Half-way amounts are rounded once, away from zero, as the books store money.
    ASSERT_TRUE(postings.SalesLedgerLine(line("DCIT2", 1, 0.125, 0.125)));
    // 0.125 and 0.375 are exact in binary, so both are true halves. Away from zero gives 0.13 and
    // 0.38, while rounding half to even would give 0.12 for the first.
    ASSERT_TRUE(postings.SalesLedgerLine(line("DCIT3", 1, 0.375, 0.375)));
    EXPECT_DOUBLE_EQ(posted(kCreditSales).second, 90 + 0.13 + 0.38);
    // Descriptions show the item code without its company prefix: DCIT1 appears as IT1.
    EXPECT_EQ(db().scalar("SELECT GL_Description FROM General_Ledger WHERE GL_Credit_Amount = 90").toString(),
              "Sales Account : ItemCode - IT1");
}

TEST_P(SalesPostingsTest, TheSalesLogKeepsBaseUnitsAndTheUnitsPrice) {
    Db::Transaction transaction(db());
    SalesPostings postings(header());
    SalesLineAmounts boxes = line("DCIT1", 3, 30, 90);
    boxes.unitQty = 12;
    boxes.unitName = "Box";
    ASSERT_TRUE(postings.SalesLogLine(boxes)) << postings.ErrDesc();
    const auto log = db().query("SELECT * FROM Sales_Log WHERE Sales_Document_No = 'DCHOINV7'");
    ASSERT_FALSE(log.empty());
    // 3 boxes of 12 are logged as 3 * 12 = 36 base units, and the price of 30 as 30 * 12 = 360.
    // The amount stays 90, so logged quantity times logged price is not the amount.
    EXPECT_EQ(log["Sales_Qty"].toDouble(), 36);
    EXPECT_EQ(log["Sales_Unit_Price"].toDouble(), 360);
    EXPECT_EQ(log["Sales_Item_Amount"].toDouble(), 90);
    EXPECT_EQ(log["Inventory_Value"].toDouble(), 90);
}

// The last part of a line of 0.02 worth 0.01, billed 0.01 and 0.01, takes 0.00 by the running total.
TEST_P(SalesPostingsTest, APartThatTookNothingOfItsLineIsLoggedAtTheLinesPrice) {
    Db::Transaction transaction(db());
    SalesPostings postings(header());
    // The amount is 0 but the price is not, so the logged price has to come from the line's 0.5; a
    // price worked back from the amount would be 0.
    SalesLineAmounts rest = line("DCIT1", 0.01, 0.5, 0);
    rest.unitQty = 1;
    ASSERT_TRUE(postings.SalesLogLine(rest)) << postings.ErrDesc();
    const auto log = db().query("SELECT * FROM Sales_Log WHERE Sales_Document_No = 'DCHOINV7'");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log["Sales_Unit_Price"].toDouble(), 0.5);
    EXPECT_EQ(log["Sales_Item_Amount"].toDouble(), 0);

    // With neither price nor amount nothing is left to take a price from, and the line is refused.
    SalesLineAmounts unpriced = line("DCIT1", 1, 0, 0);
    unpriced.unitQty = 1;
    EXPECT_FALSE(postings.SalesLogLine(unpriced));
    EXPECT_NE(postings.ErrDesc().find("Invalid Sales Unit Price."), std::string::npos) << postings.ErrDesc();
}

TEST_P(SalesPostingsTest, ALineWithoutItemIsSoldByTheDeliveringBranch) {
    // Branch B2 of company DC gets an account different from the one HO uses, so the test can tell
    // which branch's preferences were read. B3 exists only under company XY.
    db().execute("INSERT INTO Default_Sales_Preferences (Company_Prefix, Branch_Prefix, Credit_Sales_Account_No) "
                 "VALUES ('DC', 'B2', 'DCHOIN41001'), ('XY', 'B3', 'DCHOIN41002')");
    Db::Transaction transaction(db());
    SalesPostings postings(header());
    // The header says branch HO, but without an item code the account follows the DCB2 at the
    // front of the delivery number. 3 * 1.005 is 3.015; the credit is the 3.02 given.
    SalesLineAmounts fromB2 = line("", 3, 1.005, 3.02);
    fromB2.deliveryNo = "DCB2DEL15";
    ASSERT_TRUE(postings.SalesLedgerLine(fromB2)) << postings.ErrDesc();
    const auto l = db().query("SELECT * FROM General_Ledger");
    EXPECT_EQ(l["Account_No"].toString(), "DCHOIN41001");
    EXPECT_EQ(l["GL_Description"].toString(), "Sales Account : ItemName - ");
    EXPECT_DOUBLE_EQ(l["GL_Credit_Amount"].toDouble(), 3.02);  // its amount as stored

    // Another company's branch B3 is no sales account of this company's B3.
    for (const char* delivery : {"DCB3DEL2", "DCB4DEL1", ""}) {
        // Three ways to find no account: B3 belongs to another company, B4 has no preferences, and
        // an empty delivery number names no branch.
        SalesLineAmounts other = line("", 1, 1, 1);
        other.deliveryNo = delivery;
        EXPECT_FALSE(postings.SalesLedgerLine(other)) << delivery;
        EXPECT_EQ(postings.ErrDesc(), "Invalid Default Sales Account");
    }
}

TEST_P(SalesPostingsTest, DiscountTaxAndReceivable) {
    Db::Transaction transaction(db());
    AMBSales::SalesDocumentHeader h = header();
    // The home total of 149 disagrees on purpose with 100 * 1.5 = 150. Posting the receivable
    // recomputes it from the foreign total, and header() then returns the corrected figure.
    h.total = 149;
    h.fcTotal = 100;
    h.exchangeRate = 1.5;
    h.foreignCurrency = true;
    SalesPostings none(h);
    ASSERT_TRUE(none.DiscountLine());
    ASSERT_TRUE(none.TaxSplit()) << none.ErrDesc();  // no tax code: nothing to split
    EXPECT_EQ(ledgerLines(), 0);

    ASSERT_TRUE(none.ReceivablePosting()) << none.ErrDesc();
    EXPECT_EQ(none.header().total, 150);
    EXPECT_EQ(posted(kReceivable), std::make_pair(150.0, 0.0));
    const auto ar = db().query("SELECT * FROM Accounts_Receivable_Ledger WHERE Document_No = 'DCHOINV7'");
    EXPECT_EQ(ar["ARL_Debit_Amount"].toDouble(), 150);
    EXPECT_EQ(ar["FC_ARL_Debit_Amount"].toDouble(), 100);
    EXPECT_EQ(ar["ARL_Description"].toString(), "Accounts Receivable : Customer Code - C001");

    h.discount = h.fcDiscount = 10;
    SalesPostings discounted(h);
    ASSERT_TRUE(discounted.DiscountLine()) << discounted.ErrDesc();
    EXPECT_EQ(posted(kDiscount), std::make_pair(10.0, 0.0));
    // The same object has just posted to this account, so the refusal shows that the account is
    // looked up at each call and not kept from the first.
    db().execute("UPDATE Default_Sales_Preferences SET Sales_Disc_Account_No = NULL");
    EXPECT_FALSE(discounted.DiscountLine());
    EXPECT_EQ(discounted.ErrDesc(), "Invalid Default Discount Account");
}

TEST_P(SalesPostingsTest, AReceivableNeedsTheCustomersCard) {
    Db::Transaction transaction(db());
    AMBSales::SalesDocumentHeader h = header();
    h.customerCode = "DCC999";
    h.fcTotal = 40;
    SalesPostings postings(h);
    // The refusal must leave neither a ledger line nor a receivable row, since one without the
    // other would put the two books apart.
    EXPECT_FALSE(postings.ReceivablePosting());
    EXPECT_EQ(postings.ErrDesc(), "Invalid Customer Code C999");
    EXPECT_EQ(ledgerLines(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Accounts_Receivable_Ledger").toInt64(), 0);
}

TEST_P(SalesPostingsTest, ADocumentBalancesToTheCentOrIsRefused) {
    Db::Transaction transaction(db());
    AMBSales::SalesDocumentHeader h = header();
    h.fcTotal = 33.34;  // the lines come to 33.33: one cent of rounding
    const double salesBefore = balance(kCreditSales);
    SalesPostings postings(h);
    // Three credits of 11.11 make 33.33 against a debit of 33.34. Settling adds the missing cent
    // to the sales credit, within the accounts RoundingAccounts() offers.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(postings.SalesLedgerLine(line("DCIT1", 1, 11.11, 11.11)));
    ASSERT_TRUE(postings.ReceivablePosting()) << postings.ErrDesc();
    std::string why;
    ASSERT_TRUE(AMBAccounts::SettleComputedDocumentBalance(db(), "DCHOINV7", 2, postings.RoundingAccounts(), why))
        << why;
    EXPECT_DOUBLE_EQ(posted(kCreditSales).second, 33.34);
    EXPECT_DOUBLE_EQ(balance(kCreditSales) - salesBefore, -33.34);  // the roll-up moved with the line

    // A free-of-charge line that the total counts is no rounding.
    SalesPostings more(h);
    // A second receivable of 33.34 brings debits to 66.68 against credits of 33.34. A gap that
    // size is no rounding, so settling refuses it and names both sums.
    ASSERT_TRUE(more.ReceivablePosting());
    EXPECT_FALSE(AMBAccounts::SettleComputedDocumentBalance(db(), "DCHOINV7", 2, postings.RoundingAccounts(), why));
    EXPECT_EQ(why, "Document DCHOINV7 does not balance: debits 66.68, credits 33.34");
}

// Preferences and a tax code set up in the caller's open transaction are the ones its postings use.
TEST_P(SalesPostingsTest, AccountsAreReadInsideTheCallersTransaction) {
    Db::Transaction transaction(db());
    // These accounts differ from the usual ones, so finding the amounts on them below proves that
    // the uncommitted preferences were read.
    db().execute("UPDATE Default_Account_Preferences SET AR_Account_No = 'DCHOLI21004', Inventory_Account_No = "
                 "'DCHOLI21005' WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
    db().execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                 "VALUES ('DC', 'HO', 'DCHOVAT', 'VAT', 5, 'DCHOLI21003')");
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                 "('DCHOT5', 'DCHOVAT', 'VAT', 5)");
    AMBSales::SalesDocumentHeader h = header();
    h.total = h.fcTotal = 20;
    h.taxCode = "DCHOT5";
    h.taxPercent = 5;
    // 5 % of 20 is 1, and the code has a single authority, so the whole tax goes to DCHOLI21003.
    h.taxAmount = 1;
    h.amountDigits = 2;
    SalesPostings postings(h);
    ASSERT_TRUE(postings.ReceivablePosting()) << postings.ErrDesc();
    ASSERT_TRUE(postings.InventoryAndCostLines("DCIT1", 12, false, AMBSales::StockIssueTexts::CashMemo))
        << postings.ErrDesc();
    ASSERT_TRUE(postings.TaxSplit()) << postings.ErrDesc();
    EXPECT_EQ(posted("DCHOLI21004"), std::make_pair(20.0, 0.0));
    EXPECT_EQ(posted("DCHOLI21005"), std::make_pair(0.0, 12.0));
    EXPECT_EQ(posted("DCHOLI21003"), std::make_pair(0.0, 1.0));
}

AMB_DATABASE_TEST_SUITE(SalesPostingsTest);

}  // namespace
