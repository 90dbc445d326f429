// The branch counters of new master codes: drawn, checked and raised inside the caller's
// transaction, on both engines.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/MasterCodeCounter.h"

namespace {

using ProgramTesting::Information;
using Toolkit::MasterCounter;

class MasterCodeCounterTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    int counter(const char* column) {
        return db().scalar(std::string("SELECT ") + column + " FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'")
            .toInt();
    }
    // Draws in a transaction that commits when asked.
    std::optional<std::string> draw(MasterCounter kind, bool commit, const std::string& branch = "HO") {
        Db::Transaction transaction(db());
        auto code = Toolkit::DrawMasterCode(db(), kind, "DC", branch);
        if (commit) transaction.commit();
        return code;
    }
};

TEST_P(MasterCodeCounterTest, DrawsChecksAndRaisesInTheCallersTransaction) {
    db().execute("UPDATE Default_General_Preferences SET TaxCodeNextNo = 17, TaxAuthorityNextNo = 5, "
                 "CustomerNextNo = 40 WHERE Branch_Prefix = 'HO'");
    db().execute("INSERT INTO TaxAuthorities (Code, Company_Prefix, Branch_Prefix) VALUES ('DCHO5', 'DC', 'HO')");
    db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Company_Prefix) VALUES ('DCHO40', 'X', 'DC')");

    EXPECT_EQ(draw(MasterCounter::TaxCode, true), "17");  // stored as DCHO17
    EXPECT_EQ(counter("TaxCodeNextNo"), 18);

    for (int attempt = 0; attempt < 2; ++attempt) {  // a counter on a taken code: told every time
        prompter().expectMessage(Information("Tax Authority Code 5 Already Exists,"), Prompt::Answer::OK);
        EXPECT_EQ(draw(MasterCounter::TaxAuthority, true), std::nullopt);
        EXPECT_EQ(counter("TaxAuthorityNextNo"), 5);
    }

    EXPECT_EQ(draw(MasterCounter::Customer, true), "40");  // DCHO40 is no clash: customers carry the company prefix only
    EXPECT_EQ(counter("CustomerNextNo"), 41);

    EXPECT_EQ(draw(MasterCounter::TaxCode, false), "18");  // the save failed: rolled back, no gap
    EXPECT_EQ(counter("TaxCodeNextNo"), 18);
    EXPECT_EQ(draw(MasterCounter::TaxCode, true), "18");
}

TEST_P(MasterCodeCounterTest, ABranchWithoutCountersGetsAMessageAndNoCode) {
    prompter().expectMessage(Information("The next Tax Code of branch B9 is not set: set TaxCodeNextNo in the "
                                         "branch's general preferences."),
                             Prompt::Answer::OK);
    EXPECT_EQ(draw(MasterCounter::TaxCode, true, "B9"), std::nullopt);
    db().execute("UPDATE Default_General_Preferences SET ItemNextNo = NULL WHERE Branch_Prefix = 'HO'");
    prompter().expectMessage(Information("The next Item Code of branch HO is not set: set ItemNextNo in the "
                                         "branch's general preferences."),
                             Prompt::Answer::OK);
    EXPECT_EQ(draw(MasterCounter::Item, true), std::nullopt);
    if (dialect() != Db::Dialect::SQLite) return;
    // The embedded database keeps whatever text the column was given: no number, no code.
    for (const char* stored : {"", "abc"}) {
        SCOPED_TRACE(stored);
        db().execute("UPDATE Default_General_Preferences SET ItemNextNo = ? WHERE Branch_Prefix = 'HO'", {stored});
        prompter().expectMessage(Information("The next Item Code of branch HO is not set: set ItemNextNo in the "
                                             "branch's general preferences."),
                                 Prompt::Answer::OK);
        EXPECT_EQ(draw(MasterCounter::Item, true), std::nullopt);
    }
}

}  // namespace

AMB_DATABASE_TEST_SUITE(MasterCodeCounterTest);
