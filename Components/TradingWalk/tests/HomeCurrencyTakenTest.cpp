// What a posting in the home currency stores comes from the books, never from its caller: with the
// head office's home currency moved to the dinar, every row each kind writes carries BHD and "BD",
// though the party openings are handed USD and the other kinds no currency at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class HomeCurrencyTakenTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteNewBooks(db());
        db().execute("UPDATE Branch_Master SET default_Currency_Code = ? WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'",
                     {kForeignCurrency});
    }

    int64_t count(const std::string& sql) { return db().scalar(sql).toInt64(); }
    // Rows of the table in any other currency than the books' dinar.
    int64_t strays(const std::string& table) {
        return count("SELECT COUNT(*) FROM " + table +
                     " WHERE COALESCE(Currency_Code, '') <> 'BHD' OR COALESCE(Currency_Symbol, '') <> 'BD'");
    }
};

TEST_P(HomeCurrencyTakenTest, EveryKindStoresTheBooksHomeCurrency) {
    Model model;
    Books books{db(), connectionString(), kYearStart, &model};
    Draw draw(7);
    struct Kind {
        const char* name;
        StepRun run;
        std::string written;  // counts rows the kind surely writes
        std::vector<std::string> tables;
    };
    const Kind kinds[] = {
        {"openings", OpeningsStep, "SELECT COUNT(*) FROM Bank_Ledger",
         {"Bank_Ledger", "General_Ledger", "Customer_OB", "Vendor_OB", "Accounts_Receivable_Ledger",
          "Accounts_Payable_Ledger"}},
        {"adjustment", AdjustmentIncreaseStep, "SELECT COUNT(*) FROM General_Ledger", {"General_Ledger"}},
        {"bank transaction", BankTransactionStep, "SELECT COUNT(*) FROM BankTransaction",
         {"BankTransaction", "Bank_Ledger", "General_Ledger"}},
        {"year end", YearEndStep, "SELECT COUNT(*) FROM General_Ledger WHERE Document_Prefix = 'AOB'",
         {"General_Ledger", "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger"}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        books.day = books.day.addDays(1);
        const int64_t before = count(kind.written);
        ASSERT_EQ(kind.run(books, draw), "");
        EXPECT_GT(count(kind.written), before);
        for (const std::string& table : kind.tables) EXPECT_EQ(strays(table), 0) << table;
    }
}

AMB_DATABASE_TEST_SUITE(HomeCurrencyTakenTest);

}  // namespace
