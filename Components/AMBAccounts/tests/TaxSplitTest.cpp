/*
 * Tests how a purchase document's tax is divided among the authorities of its tax code and posted
 * to their ledger accounts. The fixture sets up accounts, authorities and codes, some of them
 * deliberately unusable; each case then splits inside a transaction and reads the General_Ledger
 * lines back in posting order. The last test keeps the shares first, changes the code and then
 * posts, to show which rates count.
 */
#include "Components/AMBAccounts/TaxSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"

namespace {

using AMBAccounts::PurchaseDocument;
using AMBAccounts::TaxSide;

// Tests build their input with taxed() and refer to the tax codes by name, so changing a rate in
// SetUpCase changes the expected shares below.
class TaxSplitTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        LedgerChecks::AddAccount(db(), "DCTX", "0");
        for (const char* account : {"DCTX1", "DCTX2", "DCTX3"}) LedgerChecks::AddAccount(db(), account, "DCTX");
        // A4 exists but its account is only blanks, which must be refused just like an authority
        // that does not exist.
        db().execute("INSERT INTO TaxAuthorities (Code, Description, AccountNo) VALUES ('A1', 'State', 'DCTX1'), "
                     "('A2', 'City', 'DCTX2'), ('A3', 'Port', 'DCTX3'), ('A4', 'Blank', '  ')");
        // The rates of each code add up to 15, the percent most cases pass. TGONE names A9, which
        // has no row in TaxAuthorities.
        addCode("T3", {{"A1", 5}, {"A2", 5}, {"A3", 5}});
        addCode("T2", {{"A1", 10}, {"A2", 5}});
        addCode("TGONE", {{"A1", 10}, {"A9", 5}});
        addCode("TBLANK", {{"A1", 10}, {"A4", 5}});
    }
    struct Share {
        const char* authority;
        double rate;
    };
    // One line the split posted: its account and what it moved (debit - credit).
    struct Posted {
        // Positive is a debit and negative a credit, so one figure checks both the side and the
        // amount.
        const char* account;
        double move;
    };
    // A document of 5 March 2024 in dollars, its tax at the percent under the code.
    AMBAccounts::TaxedDocument taxed(const std::string& number, const std::string& prefix, const char* code,
                                     double amount, double percent) {
        AMBAccounts::TaxedDocument document;
        document.connection = &db();
        document.documentNo = number;
        document.documentPrefix = prefix;
        document.date = Text::DateTime::fromDate(2024, 3, 5);
        document.currencyCode = "USD";
        document.currencySymbol = "$";
        document.taxCode = code;
        document.taxAmount = amount;
        document.taxPercent = percent;
        // Shares are rounded to these digits, which is why 10 in three parts cannot come out even.
        document.amountDigits = 2;
        return document;
    }
    // The name stored here differs from the authority's Description, so a refusal shows its
    // source: 'Name A9' comes from this row when the authority is missing, 'Blank' from the
    // authority itself.
    void addCode(const std::string& code, const std::vector<Share>& shares) {
        for (const Share& s : shares)
            db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) "
                         "VALUES (?, ?, ?, ?)",
                         {code, s.authority, std::string("Name ") + s.authority, s.rate});
    }
};

TEST(PurchaseTaxSide, EachDocumentPostsOnItsSideUnderItsOwnTypeAndOnTheOtherOtherwise) {
    struct Case {
        PurchaseDocument document;
        const char* taxType;
        TaxSide side;
    };
    // The type is compared without regard to case. A return works the other way round from the
    // rest: its own type PR credits, and a foreign one such as GRN debits.
    const Case cases[] = {
        {PurchaseDocument::GoodsReceipt, "GRN", TaxSide::Debit},    {PurchaseDocument::GoodsReceipt, "grn", TaxSide::Debit},
        {PurchaseDocument::GoodsReceipt, "", TaxSide::Credit},      {PurchaseDocument::PurchaseInvoice, "PI", TaxSide::Debit},
        {PurchaseDocument::PurchaseInvoice, "GRN", TaxSide::Credit}, {PurchaseDocument::CashPurchase, "Cp", TaxSide::Debit},
        {PurchaseDocument::PurchaseReturn, "PR", TaxSide::Credit},  {PurchaseDocument::PurchaseReturn, "GRN", TaxSide::Debit},
    };
    for (const Case& k : cases) EXPECT_EQ(AMBAccounts::PurchaseTaxSide(k.document, k.taxType), k.side) << k.taxType;
}

TEST_P(TaxSplitTest, SharesFollowTheRatesAndTheLastTakesTheRemainder) {
    struct Case {
        const char* name;
        const char* taxCode;
        double amount, percent;
        PurchaseDocument document;
        const char* taxType;
        const char* prefix;
        const char* refusal;
        // Empty both for a refusal and for a split with nothing to post; the refusal text tells
        // the two apart.
        std::vector<Posted> moves;  // in posting order
    };
    // For T3, 10 × 5 / 15 is rounded to 3.33 twice and the last share is 10 - 6.66 = 3.34. For T2,
    // 30 splits 10 : 5 into 20 and 10. T0 has no authorities, which is accepted without posting,
    // whereas a percent of 0 is refused.
    const Case cases[] = {
        {"three equal shares", "T3", 10, 15, PurchaseDocument::GoodsReceipt, "GRN", "GRN", "",
         {{"DCTX1", 3.33}, {"DCTX2", 3.33}, {"DCTX3", 3.34}}},
        {"a return credits", "T3", 10, 15, PurchaseDocument::PurchaseReturn, "PR", "PRT", "",
         {{"DCTX1", -3.33}, {"DCTX2", -3.33}, {"DCTX3", -3.34}}},
        {"two to one", "T2", 30, 15, PurchaseDocument::GoodsReceipt, "grn", "GRN", "", {{"DCTX1", 20}, {"DCTX2", 10}}},
        {"prefix from the number", "T2", 30, 15, PurchaseDocument::CashPurchase, "CP", "", "",
         {{"DCTX1", 20}, {"DCTX2", 10}}},
        {"no tax", "T2", 0, 15, PurchaseDocument::GoodsReceipt, "GRN", "GRN", "", {}},
        {"no authorities", "T0", 10, 15, PurchaseDocument::GoodsReceipt, "GRN", "GRN", "", {}},
        {"rate 0", "T2", 10, 0, PurchaseDocument::GoodsReceipt, "GRN", "GRN", "Invalid Tax Rate for Tax Code T2", {}},
        {"authority missing", "TGONE", 10, 15, PurchaseDocument::GoodsReceipt, "GRN", "GRN",
         "Invalid Account Number for Authority -'Name A9'", {}},
        {"blank account", "TBLANK", 10, 15, PurchaseDocument::GoodsReceipt, "GRN", "GRN",
         "Invalid Account Number for Authority -'Blank'", {}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every case gets its own number, starting at DCHOGRN12, so the query by document number
        // finds no lines of an earlier case.
        const std::string documentNo = "DCHOGRN" + std::to_string(12 + n++);
        AMBAccounts::TaxedDocument document = taxed(documentNo, k.prefix, k.taxCode, k.amount, k.percent);
        double posted = -1;
        std::string errDesc;
        Db::Transaction transaction(db());
        // An empty refusal text stands for expected success.
        EXPECT_EQ(AMBAccounts::SplitPurchaseTax(document, k.document, k.taxType, posted, errDesc), *k.refusal == '\0');
        EXPECT_EQ(errDesc, k.refusal);
        // Committed after a refusal too, so that any line a refused split had written would be
        // found by the query below.
        transaction.commit();

        Db::Recordset lines = db().query("SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {documentNo});
        // This has to stop the test on a mismatch, because the loop reads one row for each
        // expected move.
        ASSERT_EQ(lines.recordCount(), k.moves.size());
        double total = 0;
        for (const Posted& move : k.moves) {
            EXPECT_EQ(lines["Account_No"].toString(), move.account);
            EXPECT_DOUBLE_EQ(lines["GL_Debit_Amount"].toDouble() - lines["GL_Credit_Amount"].toDouble(), move.move);
            // With no prefix given, the one in the document number counts: the cash purchase case
            // posts under GRN although its tax type is CP.
            EXPECT_EQ(lines["Document_Prefix"].toString(), *k.prefix ? k.prefix : "GRN");
            // Dropping the seven characters of DCHOGRN leaves the bare number, such as 12.
            EXPECT_EQ(lines["GL_Description"].toString(), "Purchase Tax for " + documentNo.substr(7) + " Dated 05/03/2024");
            total += move.move;
            lines.moveNext();
        }
        if (!k.moves.empty()) {
            // A return's moves add up to -10, while the amount reported as posted is positive,
            // hence the absolute value.
            EXPECT_DOUBLE_EQ(std::abs(total), k.amount);
            EXPECT_DOUBLE_EQ(posted, k.amount);
        }
    }
}

// Kept at 10 : 5 when the document was numbered, the shares are posted after the code went to
// 10 + 7.5, spread over to the tax the posting takes (a cent more than was kept), and kept once:
// a second split is the code's own, which no longer adds up to the document's rate.
TEST_P(TaxSplitTest, KeptSharesArePostedWhateverTheCodeHoldsByThen) {
    AMBAccounts::TaxedDocument document = taxed("DCHOGRN40", "", "T2", 30, 15);
    std::string errDesc;
    // The shares must be kept before the update below, or they would already follow the new rate.
    ASSERT_TRUE(AMBAccounts::KeepTaxSplit(document, errDesc)) << errDesc;
    db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 7.5 WHERE TaxCode = 'T2' AND TaxAuthorityCode = 'A2'");

    document.taxAmount = 30.01;
    double posted = 0;
    {
        // The block ends this transaction before the lines are read and before the second one is
        // opened on the same connection.
        Db::Transaction transaction(db());
        ASSERT_TRUE(AMBAccounts::SplitPurchaseTax(document, PurchaseDocument::GoodsReceipt, "GRN", posted, errDesc))
            << errDesc;
        transaction.commit();
    }
    EXPECT_DOUBLE_EQ(posted, 30.01);
    Db::Recordset lines = db().query("SELECT Account_No, GL_Debit_Amount FROM General_Ledger WHERE Document_No = ? "
                                     "ORDER BY GL_ID",
                                     {document.documentNo});
    ASSERT_EQ(lines.recordCount(), 2u);
    EXPECT_EQ(lines.at(0, "Account_No").toString(), "DCTX1");
    // At the kept 10 : 5 the first share is 30.01 × 10 / 15 = 20.0067, rounded to 20.01, and the
    // last takes the remaining 10. The changed rates would have given 10 : 7.5.
    EXPECT_DOUBLE_EQ(lines.at(0, "GL_Debit_Amount").toDouble(), 20.01);
    EXPECT_EQ(lines.at(1, "Account_No").toString(), "DCTX2");
    EXPECT_DOUBLE_EQ(lines.at(1, "GL_Debit_Amount").toDouble(), 10);

    Db::Transaction again(db());
    // The first posting used up the kept shares, so the code's present rates count: 10 + 7.5 =
    // 17.5 against the document's 15.
    EXPECT_FALSE(AMBAccounts::SplitPurchaseTax(document, PurchaseDocument::GoodsReceipt, "GRN", posted, errDesc));
    EXPECT_EQ(errDesc, "The rates of the authorities of Tax Code T2 add up to 17.5, not to its rate 15.");
}

AMB_DATABASE_TEST_SUITE(TaxSplitTest);

}  // namespace
