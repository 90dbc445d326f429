/*
 * Checks the tax authority, tax code and tax posting components by saving through them and reading
 * the tables back with plain SQL. The fixture's helpers build objects for company DC, and the
 * tests seed the tables with them before the call under test. A short code is stored with company
 * and branch in front, so code 7 of branch HO is looked up as DCHO7. The last test runs a table of
 * cases through the split of a tax amount and compares the ledger lines, in posting order, with
 * the expected shares.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Components/AMBSales/TaxAuthorities.h"
#include "Components/AMBSales/TaxCodes.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Platform/Grid/Grid.h"

namespace {

using AMBSales::TaxAuthorities;
using AMBSales::TaxCodes;

struct AuthorityRow {
    const char* code;
    const char* name;
    const char* rate;
};

class TaxTest : public Invariants::BalancedTest {
protected:
    TaxAuthorities authority(const std::string& code, const std::string& branch = "HO") {
        TaxAuthorities a;
        a.ConnectionString = connectionString();
        a.CompanyPrefix = "DC";
        a.BranchPrefix = branch;
        a.AuthorityCode = code;
        return a;
    }

    // The ASSERT inside leaves only this helper when the save fails. The calling test goes on, so
    // a failure here can be followed by others that merely result from it.
    void addAuthority(const std::string& code, double rate, const std::string& accountNo) {
        TaxAuthorities a = authority(code);
        a.AuthorityDesc = "Authority " + code;
        a.TaxRate = rate;
        a.AccountNo = accountNo;
        a.AccountName = "Tax payable " + code;
        ASSERT_TRUE(a.SaveAuthorities()) << a.ErrDesc();
    }

    // The set-up form's grid: header row, the rows given, one empty row below.
    static std::unique_ptr<GridModel::Grid> grid(const std::vector<AuthorityRow>& rows) {
        // Two rows more than the data: row 0 is the header and the last row stays empty. Two
        // authorities make a grid of 4 rows, with data in rows 1 and 2. Column 0 is left blank.
        auto g = std::make_unique<GridModel::Grid>(static_cast<int>(rows.size()) + 2, 4);
        for (size_t r = 0; r < rows.size(); ++r) {
            g->setText(static_cast<int>(r) + 1, 1, rows[r].code);
            g->setText(static_cast<int>(r) + 1, 2, rows[r].name);
            g->setText(static_cast<int>(r) + 1, 3, rows[r].rate);
        }
        return g;
    }

    // The object keeps only the raw pointer to the grid, so the caller must keep the grid alive
    // until its last save or load is done.
    TaxCodes code(const std::string& taxCode, GridModel::Grid* flex) {
        TaxCodes t;
        t.ConnectionString = connectionString();
        t.CompanyPrefix = "DC";
        t.BranchPrefix = "HO";
        t.TaxCode = taxCode;
        t.Flex = flex;
        return t;
    }

    void addCode(const std::string& taxCode, double rate, const std::vector<AuthorityRow>& rows) {
        auto g = grid(rows);
        TaxCodes t = code(taxCode, g.get());
        t.TaxDesc = "Code " + taxCode;
        t.TaxRate = rate;
        t.TaxTypeSP = "Sales";
        ASSERT_TRUE(t.SaveTaxCodes()) << t.ErrDesc();
    }

    // Table and condition are pasted into the statement as they are, so pass fixed text there and
    // values through params. "1 = 1" counts the whole table.
    int64_t count(const std::string& table, const std::string& where, const Db::Params& params = {}) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toInt64();
    }
};

TEST_P(TaxTest, AnAuthorityIsAddedOnceAndRewrittenAfterwardsPerBranch) {
    addAuthority("1", 10, "DCHOLI1001");
    // Same code and same branch as the line above, so this rewrites that row. Only the save for
    // branch BR adds another, which makes the expected count 2 and not 3.
    addAuthority("1", 12.5, "DCHOLI1002");
    TaxAuthorities otherBranch = authority("1", "BR");
    ASSERT_TRUE(otherBranch.SaveAuthorities()) << otherBranch.ErrDesc();
    EXPECT_EQ(count("TaxAuthorities", "1 = 1"), 2);

    TaxAuthorities loaded = authority("1");
    ASSERT_TRUE(loaded.GetAuthorities()) << loaded.ErrDesc();
    EXPECT_EQ(loaded.AuthorityDesc, "Authority 1");
    EXPECT_DOUBLE_EQ(loaded.TaxRate, 12.5);
    EXPECT_EQ(loaded.AccountNo, "DCHOLI1002");
    EXPECT_EQ(loaded.AccountName, "Tax payable 1");

    // A code that is not stored is no error: the load returns true and leaves the fields as they
    // were, so a caller cannot tell from the result whether anything was found.
    TaxAuthorities unknown = authority("9");
    unknown.AuthorityDesc = "kept";
    EXPECT_TRUE(unknown.GetAuthorities());
    EXPECT_EQ(unknown.AuthorityDesc, "kept");
}

TEST_P(TaxTest, SavingACodeStoresItsAuthoritiesUpToTheFirstEmptyRowAndReplacesThemLater) {
    // The empty second row ends the list, so authority 3 below it is not stored and one detail row
    // remains. The blanks around City go on the way in.
    addCode("7", 15, {{"1", " City ", "10"}, {"", "", ""}, {"3", "Ignored", "5"}});
    EXPECT_EQ(count("TaxCodeDetails", "TaxCode = 'DCHO7'"), 1);
    Db::Recordset detail = db().query("SELECT * FROM TaxCodeDetails WHERE TaxCode = 'DCHO7'");
    EXPECT_EQ(detail["TaxAuthorityCode"].toString(), "DCHO1");
    EXPECT_EQ(detail["TaxAuthorityName"].toString(), "City");
    EXPECT_DOUBLE_EQ(detail["TaxAuthorityRate"].toDouble(), 10);

    // The second save drops the rows of the first: were authority 1 still there, the count below
    // would be 3.
    addCode("7", 20, {{"2", "State", "abc"}, {"3", "Federal", "20"}});
    EXPECT_EQ(count("TaxCodeMaster", "1 = 1"), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Tax_Rate FROM TaxCodeMaster WHERE Tax_Code = 'DCHO7'").toDouble(), 20);
    EXPECT_EQ(count("TaxCodeDetails", "TaxCode = 'DCHO7'"), 2);
    EXPECT_EQ(count("TaxCodeDetails", "TaxAuthorityCode = 'DCHO2' AND TaxAuthorityRate = 0"), 1);  // no number reads as 0
}

TEST_P(TaxTest, ASaveThatFailsAtADetailRowLeavesTheCodeAsItWas) {
    addCode("7", 15, {{"1", "City", "10"}, {"2", "State", "5"}});
    // The index makes the second of two rows for authority 3 fail after the first was accepted, so
    // the save breaks off in the middle of its details.
    db().executeScript("CREATE UNIQUE INDEX TaxCodeDetails_Once ON TaxCodeDetails (TaxCode, TaxAuthorityCode)");
    auto g = grid({{"3", "Federal", "8"}, {"3", "Federal again", "8"}});
    TaxCodes t = code("7", g.get());
    t.TaxDesc = "Changed";
    t.TaxRate = 16;
    EXPECT_FALSE(t.SaveTaxCodes());
    EXPECT_FALSE(t.ErrDesc().empty());
    EXPECT_EQ(db().scalar("SELECT Tax_Description FROM TaxCodeMaster WHERE Tax_Code = 'DCHO7'").toString(), "Code 7");
    // The two counts belong together: this one shows that both old authorities are back, the next
    // that no row of authority 3 stayed beside them.
    EXPECT_EQ(count("TaxCodeDetails", "TaxCode = 'DCHO7' AND TaxAuthorityCode IN ('DCHO1', 'DCHO2')"), 2);
    EXPECT_EQ(count("TaxCodeDetails", "TaxCode = 'DCHO7'"), 2);
}

TEST_P(TaxTest, ASaveOnTheCallersConnectionIsUndoneByItsRollback) {
    auto g = grid({{"1", "City", "10"}});
    {
        // Never committed, so the end of this block rolls it back along with everything saved on
        // the connection meanwhile.
        Db::Transaction callers(db());
        TaxCodes t = code("7", g.get());
        // With the caller's connection set, the save must leave the transaction open. If it
        // committed by itself, the two counts of 0 after the block would fail.
        t.AdoDBConnectionObject = &db();
        ASSERT_TRUE(t.SaveTaxCodes()) << t.ErrDesc();
        EXPECT_EQ(count("TaxCodeDetails", "TaxCode = 'DCHO7'"), 1);
    }
    EXPECT_EQ(count("TaxCodeMaster", "1 = 1"), 0);
    EXPECT_EQ(count("TaxCodeDetails", "1 = 1"), 0);
}

TEST_P(TaxTest, LoadingACodeFillsTheGridAndKeepsAnEmptyRowBelow) {
    addCode("7", 15, {{"1", "City", "10"}, {"2", "State", "2.5"}, {"3", "Federal", "2.5"}});
    // Starts with a header and one row, so the load has to grow it: header, three authorities and
    // an empty row make 5. Rates come back without padding, 10 as "10" and 2.5 as "2.5".
    GridModel::Grid g(2, 4);
    TaxCodes t = code("7", &g);
    ASSERT_TRUE(t.GetTaxCodes()) << t.ErrDesc();
    EXPECT_EQ(t.TaxDesc, "Code 7");
    EXPECT_EQ(t.TaxTypeSP, "Sales");
    ASSERT_EQ(g.rows(), 5);
    const char* expected[3][3] = {{"1", "City", "10"}, {"2", "State", "2.5"}, {"3", "Federal", "2.5"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.text(r, c), expected[r - 1][c - 1]) << r << "," << c;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.text(4, c), "");

    GridModel::Grid untouched(2, 4);
    untouched.setText(1, 1, "as it was");
    TaxCodes none = code("8", &untouched);
    none.TaxDesc = "kept";
    ASSERT_TRUE(none.GetTaxCodes());
    EXPECT_EQ(none.TaxDesc, "kept");
    EXPECT_EQ(untouched.text(1, 1), "as it was");
}

TEST_P(TaxTest, TheSplitPostsEachAuthoritysShareAndTheSharesAddUpToTheTax) {
    LedgerChecks::AddAccount(db(), "DCHOLI", "0");
    for (const char* account : {"DCHOLI1001", "DCHOLI1002", "DCHOLI1003"}) LedgerChecks::AddAccount(db(), account, "DCHOLI");
    addAuthority("1", 10, "DCHOLI1001");
    addAuthority("2", 5, "DCHOLI1002");
    addAuthority("3", 5, "DCHOLI1003");
    // Shares its account with authority 1. In T2 it comes last, so the expected accounts run 1002,
    // 1003, 1001, which shows that lines follow the order of the code's rows and not that of the
    // accounts.
    addAuthority("4", 5, "DCHOLI1001");
    addCode("T1", 15, {{"1", "City", "10"}, {"2", "State", "5"}});
    addCode("T2", 15, {{"2", "State", "5"}, {"3", "County", "5"}, {"4", "Port", "5"}});
    addCode("T3", 15, {{"9", "Gone", "15"}});
    addCode("T4", 15, {{"1", "City", "10"}, {"9", "Gone", "5"}});
    // The rates add up to 14 against the code's 15. Saving accepts that, and the split refuses it
    // later. Authority 9, used in T3 and T4, is never added.
    addCode("T5", 15, {{"1", "City", "10"}, {"2", "State", "4"}});

    // One authority's line: its account and what it moved (credit - debit).
    struct Share {
        const char* account;
        double amount;
    };
    // One call of ProcessTax: rate is the code's full rate, amount the tax to be split, and result
    // what the call must return. Cases that return false expect no shares.
    struct Case {
        const char* name;
        const char* taxCode;
        double rate, amount;
        const char* taxType;
        const char* documentPrefix;
        bool result;
        std::vector<Share> shares;  // in posting order
    };
    // A share is amount * authority rate / code rate, rounded to AmtDig: 10 * 10 / 15 = 6.67 and
    // 10 * 5 / 15 = 3.33. Three equal rates give 3.33 each, 9.99 in all, so the last authority
    // takes the rest, 3.34. A sales return turns the signs, whatever the letter case of its type.
    const Case cases[] = {
        {"two authorities", "DCHOT1", 15, 10, "", "SIV", true, {{"DCHOLI1001", 6.67}, {"DCHOLI1002", 3.33}}},
        {"residue on the last", "DCHOT2", 15, 10, "", "SIV", true,
         {{"DCHOLI1002", 3.33}, {"DCHOLI1003", 3.33}, {"DCHOLI1001", 3.34}}},
        {"sales return", "DCHOT1", 15, 10, "sales RETURN", "SRT", true, {{"DCHOLI1001", -6.67}, {"DCHOLI1002", -3.33}}},
        {"no amount", "DCHOT1", 15, 0, "", "SIV", true, {}},
        {"unknown code", "DCHOT0", 15, 10, "", "SIV", true, {}},
        {"authority gone", "DCHOT3", 15, 10, "", "SIV", false, {}},
        // The rates left would put the whole tax on the one authority still there.
        {"one of two gone", "DCHOT4", 15, 10, "", "SIV", false, {}},
        {"rates short of the code's", "DCHOT5", 15, 10, "", "SIV", false, {}},
        {"prefix from the number", "DCHOT1", 15, 10, "", "", true, {{"DCHOLI1001", 6.67}, {"DCHOLI1002", 3.33}}},
        {"zero rate", "DCHOT1", 0, 10, "", "SIV", false, {}},
    };
    const Text::DateTime date = Text::DateTime::fromDate(2026, 3, 7);
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A number of its own for each case, DCHOSIV1001 onwards, keeps the ledger query below to
        // the lines of that case.
        const std::string documentNo = "DCHOSIV" + std::to_string(1000 + ++n);
        Db::Transaction callers(db());
        TaxCodes t;
        t.ConnectionString = connectionString();
        t.AdoDBConnectionObject = &db();
        t.TaxCode = k.taxCode;
        t.TaxRate = k.rate;
        t.TaxAmount = k.amount;
        t.TaxType = k.taxType;
        t.AmtDig = 2;
        t.DocumentNo = documentNo;
        t.DocumentPrefix = k.documentPrefix;
        t.DocumentDate = date;
        t.CurrencyCode = "USD";
        t.CurrencySymbol = "$";
        EXPECT_EQ(t.ProcessTax(), k.result) << t.ErrDesc();
        if (!k.result) {
            EXPECT_FALSE(t.ErrDesc().empty());
        }
        if (std::string(k.taxCode) == "DCHOT5") {
            EXPECT_EQ(t.ErrDesc(), "The rates of the authorities of Tax Code DCHOT5 add up to 14, not to its rate 15.");
        }
        // Committed after a refused split too: a line posted before the refusal would then be in
        // the ledger and break the expected count of 0.
        callers.commit();

        Db::Recordset lines = db().query(
            "SELECT * FROM General_Ledger WHERE Document_No = ? ORDER BY GL_ID", {documentNo});
        // An ASSERT, because the loop below steps through the lines by the number of shares and
        // would run past the end if there were fewer lines.
        ASSERT_EQ(lines.recordCount(), k.shares.size());
        for (const Share& share : k.shares) {
            EXPECT_EQ(lines["Account_No"].toString(), share.account);
            EXPECT_DOUBLE_EQ(lines["GL_Credit_Amount"].toDouble() - lines["GL_Debit_Amount"].toDouble(), share.amount);
            // The first 7 characters, DCHOSIV, are cut off, which leaves 1001 for the first case.
            // The date is written day first, so 7 March reads 07/03/2026.
            EXPECT_EQ(lines["GL_Description"].toString(), "Sales Tax for " + documentNo.substr(7) + " Dated 07/03/2026");
            // With no prefix given, the one contained in the document number is expected, the SIV
            // after DCHO.
            EXPECT_EQ(lines["Document_Prefix"].toString(), *k.documentPrefix ? k.documentPrefix : "SIV");
            lines.moveNext();
        }
        EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
    }
}

AMB_DATABASE_TEST_SUITE(TaxTest);

}  // namespace
