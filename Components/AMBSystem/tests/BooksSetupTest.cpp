// The set-up a copy reads: another connection's change of anything a document takes from it makes
// it another set-up; what every save moves (counters, balances, rates, passwords, another branch)
// leaves it the same.

#include <gtest/gtest.h>

#include "Components/AMBSystem/BooksSetup.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Database/ConnectionString.h"

namespace {

using AMBSystem::BooksSetup;

// Adds nothing of its own; db() and connectionString() come from the base fixture.
class BooksSetupTest : public Testing::DatabaseTest {};

TEST_P(BooksSetupTest, ItChangesWithWhatADocumentTakesAndWithNothingElse) {
    struct Case {
        const char* otherMachine;
        bool changed;
    };
    // The cases run in order on the same database and build on each other. The branch's currency
    // becomes GBP before the symbol of GBP is changed, the year 2026-27 is added before it is
    // ended, and the tax code goes in at 5 before it moves to 7.5. Moving a case up may leave its
    // statement with no row to change, or with one this branch does not use.
    const Case cases[] = {
        {"UPDATE Company_Master SET Company_Name = 'Northern Books' WHERE Company_Prefix = 'DC'", true},
        {"UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'", true},
        {"UPDATE Company_Master SET PricingDigits = 4 WHERE Company_Prefix = 'DC'", true},
        {"UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Branch_Prefix = 'HO'", true},
        {"UPDATE Currency_Master SET Currency_Symbol = 'US$' WHERE Currency_Code = 'GBP'", true},
        {"INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Prefix, Fin_Yr_End_Flag) "
         "VALUES ('DC', 'HO', '2026-27', 0)",
         true},
        {"UPDATE Financial_Year SET Fin_Yr_End_Flag = 1 WHERE Fin_Yr_Prefix = '2026-27'", true},
        {"UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1 WHERE Branch_Prefix = 'HO'", true},
        {"UPDATE Default_Account_Preferences SET AR_Account_No = 'DCHOAS11002' WHERE Branch_Prefix = 'HO'", true},
        {"INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES ('DC', 'HO', "
         "'DCHOVAT', 5)",
         true},
        {"UPDATE TaxCodeMaster SET Tax_Rate = 7.5 WHERE Tax_Code = 'DCHOVAT'", true},
        {"UPDATE Default_Setting SET Default_Value = 'False' WHERE Branch_Prefix = 'HO' AND Default_Name = "
         "'ON_LINE_FLAG'",
         true},
        // What saves and other branches move.
        {"UPDATE Document_Temp_Counter SET Temp_Next_No = Temp_Next_No + 1", false},
        {"UPDATE Default_General_Preferences SET CustomerNextNo = 99", false},
        {"UPDATE Chart_Of_Accounts SET Account_Balance = 10 WHERE Account_No = 'DCHOAS11001'", false},
        {"INSERT INTO Currency_Detail (Currency_Code, Rate_Date, Exchange_Rate) VALUES ('GBP', '2026-05-04', 1.3)",
         false},
        {"UPDATE Branch_Master SET Admin_Password = 'changed' WHERE Branch_Prefix = 'HO'", false},
        {"UPDATE Company_Master SET Last_Update = '2026-05-04' WHERE Company_Prefix = 'DC'", false},
        {"UPDATE Default_Setting SET Default_Value = 'No' WHERE Branch_Prefix = 'HO' AND Default_Name = "
         "'Show To Do List'",
         false},
        {"INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Prefix) VALUES ('DC', 'B2', '2030-31')",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherMachine);
        // Read afresh for each case, so a change is measured against what the earlier cases left
        // and not against the starting data. No Db::Transaction is opened here, unlike in the next
        // test, so the other connection's write can go through.
        const BooksSetup read = BooksSetup::Read(db(), "DC", "HO");
        Db::Connection::open(connectionString())->execute(c.otherMachine);
        // The same answer is asked for in two ways: by comparing two reads, and below by
        // requireCurrent, which does its own check against the books. Both must agree for each
        // case.
        EXPECT_EQ(BooksSetup::Read(db(), "DC", "HO") != read, c.changed);
        if (c.changed) {
            EXPECT_THROW(read.requireCurrent(db()), AMBSystem::SetupChangedError);
        } else {
            EXPECT_NO_THROW(read.requireCurrent(db()));
        }
    }
}

// Read inside a verb's transaction, the set-up cannot change under the verb: another machine's
// change of the company, the branch, a year or a preference waits for it (here giving up after its
// second).
TEST_P(BooksSetupTest, AVerbThatReadItHoldsTheSetUpUntilItEnds) {
    // Gives the year change below a row that is sure to match; an update that finds no row might
    // have nothing to wait for.
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Prefix) VALUES ('DC', 'HO', '2026-27')");
    auto cs = Db::ConnectionString::parse(connectionString());
    // Shortens only the other machine's wait, so each blocked change fails after about a second
    // and the test does not sit through a longer timeout five times.
    cs.set("Timeout", "1");
    auto otherMachine = Db::Connection::open(cs.toString());
    for (const char* change : {"UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'",
                               "UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Branch_Prefix = 'HO'",
                               "UPDATE Financial_Year SET Fin_Yr_End_Flag = 1 WHERE Branch_Prefix = 'HO'",
                               "UPDATE Default_Sales_Preferences SET IncludeSalesTax = 1 WHERE Branch_Prefix = 'HO'",
                               "UPDATE Default_Setting SET Default_Value = '0' WHERE Branch_Prefix = 'HO' AND "
                               "Default_Name = 'ON_LINE_FLAG'"}) {
        SCOPED_TRACE(change);
        // Opened before the read, because the hold on the rows belongs to the transaction. It is
        // never committed and ends with each pass, so the next change is tried against a new hold.
        Db::Transaction verb(db());
        const BooksSetup read = BooksSetup::Read(db(), "DC", "HO");
        EXPECT_THROW(otherMachine->execute(change), Db::DatabaseError);
        // The refused change must have left nothing behind: the books still match what the verb
        // read.
        EXPECT_NO_THROW(read.requireCurrent(db()));
    }
}

// What processing takes of the set-up: the branch's on-line flag as the program reads the setting
// (a value it cannot read: off), and each tax code's rate, by the code in any letter case.
TEST_P(BooksSetupTest, ItGivesTheOnLineFlagAndTheRatesTheBooksHold) {
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate) VALUES ('DC', 'HO', "
                 "'DCHOVAT', 7.5)");
    // Covers blanks and letter case (" True " is on), numbers (0 is off, 2 is on, so anything but
    // zero need not be exactly 1) and a word that is neither, which reads as off and does not
    // throw.
    const struct {
        const char* stored;
        bool onLine;
    } flags[] = {{" True ", true}, {"false", false}, {"0", false}, {"2", true}, {"maybe", false}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.stored);
        db().execute("UPDATE Default_Setting SET Default_Value = ? WHERE Branch_Prefix = 'HO' AND Default_Name = "
                     "'ON_LINE_FLAG'",
                     {std::string(f.stored)});
        EXPECT_EQ(BooksSetup::Read(db(), "DC", "HO").onLine(), f.onLine);
    }
    const BooksSetup read = BooksSetup::Read(db(), "DC", "HO");
    // The code is stored as DCHOVAT, so a match here shows that blanks around it and its letter
    // case are both ignored.
    EXPECT_EQ(read.taxRate(" dchovat "), 7.5);
    // A code without a row gives no rate at all, which a caller can tell apart from a rate of
    // zero.
    EXPECT_EQ(read.taxRate("DCHOGST"), std::nullopt);
    // With the setting's row gone altogether, the read still succeeds and the flag is off, as for
    // a value it cannot read.
    db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'ON_LINE_FLAG'");
    EXPECT_FALSE(BooksSetup::Read(db(), "DC", "HO").onLine());
}

// The tests above are parameterized, and gtest runs such bodies only for the parameters a suite is
// instantiated with.
AMB_DATABASE_TEST_SUITE(BooksSetupTest);

}  // namespace
