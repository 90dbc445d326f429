// The company's amount digits read one way: the SQL and the function that keep a balance and the
// function that rounds a document agree for every stored value, none and out of range included.

#include <gtest/gtest.h>

#include "Components/AMBSystem/CompanyDigits.h"
#include "Database/Testing/TestDatabase.h"

namespace {

class CompanyDigitsTest : public Testing::DatabaseTest {};

TEST_P(CompanyDigitsTest, TheBalancesSqlAndTheDocumentsFunctionReadTheSameDigits) {
    struct Case {
        Db::Value stored;
        int digits;
    };
    for (const Case& c : {Case{Db::Value(), 2}, Case{0, 0}, Case{3, 3}, Case{6, 6}, Case{9, 6}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored.isNull() ? std::string("none") : c.stored.toString());
        db().execute("UPDATE Company_Master SET AmountDigits = ? WHERE Company_Prefix = 'DC'", {c.stored});
        EXPECT_EQ(AMBSystem::CompanyAmountDigits(db(), "DC"), c.digits);
        EXPECT_EQ(AMBSystem::BalanceAmountDigits(db(), "DC"), c.digits);
        const std::string sql = "SELECT " + AMBSystem::CompanyAmountDigitsSql("b.Company_Prefix") +
                                " FROM Branch_Master b WHERE b.Company_Prefix = 'DC'";
        EXPECT_EQ(db().scalar(sql).toInt(), c.digits);
    }
    // A row naming no stored company: its documents round to two, its balances keep every digit.
    EXPECT_EQ(AMBSystem::CompanyAmountDigits(db(), "ZZ"), 2);
    EXPECT_EQ(AMBSystem::BalanceAmountDigits(db(), "ZZ"), std::nullopt);
    EXPECT_TRUE(db().scalar("SELECT " + AMBSystem::CompanyAmountDigitsSql("'ZZ'")).isNull());
}

AMB_DATABASE_TEST_SUITE(CompanyDigitsTest);

}  // namespace
