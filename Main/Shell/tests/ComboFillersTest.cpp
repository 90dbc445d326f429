// Paired combo boxes from the reference tables, on both engines.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "Main/Shell/ComboFillers.h"
#include "ShellFixture.h"

namespace {

// Keeps the order of the box, so comparing the result checks the sorting as well as the contents.
QStringList entries(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i) list << box.itemText(i);
    return list;
}

class ComboFillersTest : public ShellTesting::ShellDatabaseTest {
protected:
    void SetUpCase() override {
        ShellDatabaseTest::SetUpCase();
        db().execute("DELETE FROM Country_Master");
        // The rows are in order neither of id nor of name, so a fill that forgets to sort fails.
        // The blanks after Kenya show whether names are trimmed.
        for (auto [id, name] : {std::pair{3.0, "Zambia"}, {1.0, "Kenya  "}, {2.0, "Ghana"}})
            db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (?, ?)", {id, name});
    }
    // Declared before the combo boxes because Qt widgets need a living application: members are
    // built in this order and destroyed in reverse.
    Testing::QtApplicationMember app;
    QComboBox names, codes;
};

// The selection goes by code and not by position: CountryID "1" is Kenya, which sorting by name
// puts at index 1, between Ghana (2) and Zambia (3). Both boxes must stand on the same row.
TEST_P(ComboFillersTest, CountriesByNameWithTheProgramsCountrySelected) {
    Shell::Program().Globals.CountryID = "1";
    Shell::FillCountryCombo(names, codes, true);
    EXPECT_EQ(entries(names), (QStringList{"Ghana", "Kenya", "Zambia"}));
    EXPECT_EQ(entries(codes), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(names.currentIndex(), 1);
    EXPECT_EQ(codes.currentIndex(), 1);

    Shell::Program().Globals.CountryID = "9";  // not among them: the first
    Shell::FillCountryCombo(names, codes, true);
    EXPECT_EQ(names.currentIndex(), 0);
    // With false nothing is selected, even though the list has entries.
    Shell::FillCountryCombo(names, codes, false);
    EXPECT_EQ(names.currentIndex(), -1);
}

// Names sort as text, so "15 Days" comes before "7 Days", and the codes follow their names to 3,
// 4, 5, 2, 1. The first entry is therefore code 3 and not code 1.
TEST_P(ComboFillersTest, ShippedPaymentTermsWithTheFirstSelected) {
    Shell::FillPaymentTermsCombo(names, codes, true);
    EXPECT_EQ(entries(names), (QStringList{"15 Days", "30 Days", "60 Days", "7 Days", "Cash"}));
    EXPECT_EQ(entries(codes), (QStringList{"3", "4", "5", "2", "1"}));
    EXPECT_EQ(codes.currentIndex(), 0);
}

TEST_P(ComboFillersTest, BankAccountsOfTheBranchWithoutNamelessOnes) {
    // Creating the table only if needed and then emptying it gives the same start whether or not
    // the database already has it.
    db().execute("CREATE TABLE IF NOT EXISTS Bank_List (Bank_Account_Name TEXT, Account_No TEXT, Branch_Prefix TEXT)");
    db().execute("DELETE FROM Bank_List");
    // Each of the last three rows has one reason to be left out: an empty name, a null name,
    // another branch. The tuple type is spelled out because the first column must hold both text
    // and null.
    for (auto [name, account, branch] : {std::tuple<Db::Value, const char*, const char*>{"Main Bank", "DCHOAS1", "HO"},
                                         {"", "DCHOAS2", "HO"},
                                         {nullptr, "DCHOAS3", "HO"},
                                         {"Other Branch", "DCB1AS1", "B1"}})
        db().execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Branch_Prefix) VALUES (?, ?, ?)",
                     {name, account, branch});
    Shell::FillBankCombo(names, codes, true);
    EXPECT_EQ(entries(names), QStringList{"Main Bank"});
    EXPECT_EQ(entries(codes), QStringList{"DCHOAS1"});
    EXPECT_EQ(names.currentIndex(), 0);
}

// The table stores the apostrophe as "~", and the box shows it as an apostrophe. The row of type
// Sales must not appear among the vouchers.
TEST_P(ComboFillersTest, VoucherTypesShowApostrophesAndCarryTheirPosition) {
    db().execute("DELETE FROM Document_Prefix");
    for (auto [name, prefix, type] : {std::tuple{"Petty Cash~s Voucher", "PCV", "Voucher"},
                                      {"Journal Voucher", "JV1", "Voucher"}, {"Sales Invoice", "SIN", "Sales"}})
        db().execute("INSERT INTO Document_Prefix (Branch_Prefix, Document_Name, Document_Prefix, Document_Type) "
                     "VALUES ('HO', ?, ?, ?)",
                     {name, prefix, type});
    Shell::FillVoucherTypeCombo(names, codes, false);
    EXPECT_EQ(entries(names), (QStringList{"Journal Voucher", "Petty Cash's Voucher"}));
    EXPECT_EQ(entries(codes), (QStringList{"JV1", "PCV"}));
    // The item data is the row's place in the sorted list, so PCV, second after JV1, carries 1.
    EXPECT_EQ(codes.itemData(1).toInt(), 1);
    EXPECT_EQ(names.currentIndex(), -1);
}

// Four rows are read: Ghana, Kenya, Zz and the null. With the null first nothing is added, with
// the null last three entries are, hence the bound of 3 instead of an exact count. No row is
// selected although a selection was asked for.
TEST_P(ComboFillersTest, ANullNameStopsTheFillWithAMessageAndKeepsEarlierEntries) {
    db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (9, NULL)");
    db().execute("UPDATE Country_Master SET Country_Name = 'Zz' WHERE Country_id = 3");
    // Nulls sort first on SQLite and last on PostgreSQL; either way the row stops the fill.
    prompter().expectMessageText("Invalid use of Null (Country_Name)", Prompt::Answer::OK);
    Shell::FillCountryCombo(names, codes, true);
    // A code is found by the index of its name, so the two boxes must stay equally long even when
    // the fill breaks off.
    EXPECT_EQ(names.count(), codes.count());
    EXPECT_LE(names.count(), 3);
    EXPECT_EQ(names.currentIndex(), -1);
}

// The branch uses USD while the list holds only KES. Unlike the country fill, this one does not
// fall back to the first entry.
TEST_P(ComboFillersTest, ABranchCurrencyMissingFromTheListSelectsNothing) {
    db().execute("DELETE FROM Currency_Master");
    db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('KES', 'Shilling', 'KSh')");
    db().execute("DELETE FROM Branch_Master");
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, default_currency_Code) VALUES ('DC', 'HO', ?)",
                 {"USD"});
    QComboBox symbols;
    Shell::FillCurrencyCombo(names, codes, true, true, &symbols);
    EXPECT_EQ(entries(symbols), QStringList{"KSh"});
    EXPECT_EQ(names.currentIndex(), -1);
    // Once the branch's currency is in the list it is selected, here also without the box for
    // symbols.
    db().execute("UPDATE Branch_Master SET default_currency_Code = 'KES'");
    Shell::FillCurrencyCombo(names, codes, true);
    EXPECT_EQ(codes.currentIndex(), 0);
}

}  // namespace

AMB_DATABASE_TEST_SUITE(ComboFillersTest);
