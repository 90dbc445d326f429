// Paired combo boxes from the reference tables, on both engines.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include <functional>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Platform/Grid/Grid.h"

namespace {

// The tests fill a pair of combo boxes, one with names and one with codes, and compare entries,
// order and selection with rows they put into the database first. The fixture clears and seeds the
// country table before each test; the other tables are set up in the test that needs them, except
// the payment terms, which come with the database. A name and its code share one index in both
// boxes, so tests often check just one of them for the selection. The last test runs the six
// fillers over common rows and compares them with what their descriptors give.
class ComboFillersTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        // The base set-up has to come before the first use of db(); the delete then leaves just
        // the three rows below.
        ProgramDatabaseTest::SetUpCase();
        db().execute("DELETE FROM Country_Master");
        // The rows go in out of name order, and Kenya carries two trailing blanks, so a sorted and
        // trimmed list can be told from one passed through as stored. The first element names the
        // pair type and the other braces follow it.
        for (auto [id, name] : {std::pair{3.0, "Zambia"}, {1.0, "Kenya  "}, {2.0, "Ghana"}})
            db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (?, ?)", {id, name});
    }
    Testing::QtApplicationMember app;
    // The boxes are members, so several fills in one test reuse them, and a filler has to replace
    // what an earlier call left.
    QComboBox names, codes;
};

TEST_P(ComboFillersTest, CountriesByNameWithTheProgramsCountrySelected) {
    // The program's country is matched by code, not by position. Code "1" is Kenya, which sorts
    // between Ghana and Zambia, so the expected index is 1 in both boxes.
    Toolkit::Program().Globals.CountryID = "1";
    Toolkit::FillCountryCombo(names, codes, true);
    EXPECT_EQ(Testing::ComboEntries(names), (QStringList{"Ghana", "Kenya", "Zambia"}));
    EXPECT_EQ(Testing::ComboEntries(codes), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(names.currentIndex(), 1);
    EXPECT_EQ(codes.currentIndex(), 1);

    Toolkit::Program().Globals.CountryID = "9";  // not among them: the first
    Toolkit::FillCountryCombo(names, codes, true);
    EXPECT_EQ(names.currentIndex(), 0);
    // With false, nothing is selected, although the call before left index 0 current. A QComboBox
    // makes the first item added to an empty list current by itself, so the filler has to set -1
    // after adding.
    Toolkit::FillCountryCombo(names, codes, false);
    EXPECT_EQ(names.currentIndex(), -1);
}

// No rows are inserted here: the expected lists are the terms the test database starts with. They
// sort as text, so "7 Days" comes after "60 Days", and the codes follow their names instead of
// counting up.
TEST_P(ComboFillersTest, ShippedPaymentTermsWithTheFirstSelected) {
    Toolkit::FillPaymentTermsCombo(names, codes, true);
    EXPECT_EQ(Testing::ComboEntries(names), (QStringList{"15 Days", "30 Days", "60 Days", "7 Days", "Cash"}));
    EXPECT_EQ(Testing::ComboEntries(codes), (QStringList{"3", "4", "5", "2", "1"}));
    EXPECT_EQ(codes.currentIndex(), 0);
}

TEST_P(ComboFillersTest, BankAccountsOfTheBranchWithoutNamelessOnes) {
    db().execute("CREATE TABLE IF NOT EXISTS Bank_List (Bank_Account_Name TEXT, Account_No TEXT, Branch_Prefix TEXT)");
    db().execute("DELETE FROM Bank_List");
    // Each row stands for one case: listed, empty name, null name, other branch. The tuple type is
    // spelled out because the name column has to hold both text and nullptr, which Db::Value can
    // carry.
    for (auto [name, account, branch] : {std::tuple<Db::Value, const char*, const char*>{"Main Bank", "DCHOAS1", "HO"},
                                         {"", "DCHOAS2", "HO"},
                                         {nullptr, "DCHOAS3", "HO"},
                                         {"Other Branch", "DCB1AS1", "B1"}})
        db().execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Branch_Prefix) VALUES (?, ?, ?)",
                     {name, account, branch});
    Toolkit::FillBankCombo(names, codes, true);
    EXPECT_EQ(Testing::ComboEntries(names), QStringList{"Main Bank"});
    EXPECT_EQ(Testing::ComboEntries(codes), QStringList{"DCHOAS1"});
    EXPECT_EQ(names.currentIndex(), 0);
}

// A name is stored with ~ where an apostrophe is shown. The Sales row must stay out, since the
// list takes documents of type Voucher.
TEST_P(ComboFillersTest, VoucherTypesShowApostrophesAndCarryTheirPosition) {
    db().execute("DELETE FROM Document_Prefix");
    for (auto [name, prefix, type] : {std::tuple{"Petty Cash~s Voucher", "PCV", "Voucher"},
                                      {"Journal Voucher", "JV1", "Voucher"}, {"Sales Invoice", "SIN", "Sales"}})
        db().execute("INSERT INTO Document_Prefix (Branch_Prefix, Document_Name, Document_Prefix, Document_Type) "
                     "VALUES ('HO', ?, ?, ?)",
                     {name, prefix, type});
    Toolkit::FillVoucherTypeCombo(names, codes, false);
    EXPECT_EQ(Testing::ComboEntries(names), (QStringList{"Journal Voucher", "Petty Cash's Voucher"}));
    EXPECT_EQ(Testing::ComboEntries(codes), (QStringList{"JV1", "PCV"}));
    // The code box carries each entry's zero-based place as item data. PCV was inserted first but
    // sorts second, so it carries 1.
    EXPECT_EQ(codes.itemData(1).toInt(), 1);
    EXPECT_EQ(names.currentIndex(), -1);
}

TEST_P(ComboFillersTest, ANullNameStopsTheFillWithAMessageAndKeepsEarlierEntries) {
    db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (9, NULL)");
    // Zambia becomes Zz, so the three named rows are Ghana, Kenya and Zz, with the null row either
    // ahead of them or behind them.
    db().execute("UPDATE Country_Master SET Country_Name = 'Zz' WHERE Country_id = 3");
    // Nulls sort first on SQLite and last on PostgreSQL; either way the row stops the fill.
    prompter().expectMessageText("Invalid use of Null (Country_Name)", Prompt::Answer::OK);
    Toolkit::FillCountryCombo(names, codes, true);
    // A name and its code go in together, so a stopped fill must not leave the boxes at different
    // lengths. The count itself depends on the engine: 0 when the null row is read first, 3 when
    // it is read last.
    EXPECT_EQ(names.count(), codes.count());
    EXPECT_LE(names.count(), 3);
    // The call asks for a selection, but a fill that stopped early leaves none, even when entries
    // were added.
    EXPECT_EQ(names.currentIndex(), -1);
}

// Unlike the country list, which falls back to its first entry, the currency list leaves the
// selection empty when the branch default is not in it.
TEST_P(ComboFillersTest, ABranchCurrencyMissingFromTheListSelectsNothing) {
    db().execute("DELETE FROM Currency_Master");
    db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('KES', 'Shilling', 'KSh')");
    db().execute("DELETE FROM Branch_Master");
    db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, default_currency_Code) VALUES ('DC', 'HO', ?)",
                 {"USD"});
    // The symbols go to an optional third box, passed by pointer; the later call leaves it out.
    QComboBox symbols;
    Toolkit::FillCurrencyCombo(names, codes, true, true, &symbols);
    EXPECT_EQ(Testing::ComboEntries(symbols), QStringList{"KSh"});
    EXPECT_EQ(names.currentIndex(), -1);
    // Once the branch default is KES, the one listed currency, the same fill selects index 0.
    db().execute("UPDATE Branch_Master SET default_currency_Code = 'KES'");
    Toolkit::FillCurrencyCombo(names, codes, true);
    EXPECT_EQ(codes.currentIndex(), 0);
}

// Every filler, on one set of rows: the entries and the selection it gives, and the same entries
// from its descriptor alone, as a grid column's drop-down list takes them.
TEST_P(ComboFillersTest, EachFillerAndItsDescriptorGiveTheSameEntries) {
    db().execute("CREATE TABLE IF NOT EXISTS Bank_List (Bank_Account_Name TEXT, Account_No TEXT, Branch_Prefix TEXT)");
    db().execute("DELETE FROM Bank_List");
    // The name of a single blank must be left out just like an empty one.
    db().execute("INSERT INTO Bank_List (Bank_Account_Name, Account_No, Branch_Prefix) VALUES "
                 "('Savings', 'DCHOAS2', 'HO'), ('Current', 'DCHOAS1', 'HO'), (' ', 'DCHOAS3', 'HO')");
    // Nothing is deleted first, so the two-entry expectation relies on the card table being empty
    // at the start. Codes run against name order, and "Visa " has a blank to trim.
    db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (2, 'Visa '), (1, 'Amex')");
    db().execute("DELETE FROM Document_Prefix");
    db().execute("INSERT INTO Document_Prefix (Branch_Prefix, Document_Name, Document_Prefix, Document_Type) VALUES "
                 "('HO', 'Cash~s Memo', 'CMV', 'Voucher'), ('B1', 'Other', 'OTV', 'Voucher')");
    db().execute("DELETE FROM Currency_Master");
    db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
                 "('USD', 'Dollar', '$'), ('KES', 'Shilling', 'KSh')");
    // This changes an existing HO branch row and does not insert one. KES is Shilling, which sorts
    // after Dollar, hence the selected index 1 below.
    db().execute("UPDATE Branch_Master SET default_currency_Code = 'KES' WHERE Branch_Prefix = 'HO'");
    Toolkit::Program().Globals.CountryID = "3";

    // One filler with its expected result. The closure fills the fixture's boxes, while the names
    // and codes members here hold the expected entries.
    struct Case {
        const char* name;
        std::function<void()> fill;
        Toolkit::ComboDescriptor list;
        QStringList names, codes;
        int selected;
    };
    // The selections differ by source: country "3" is Zambia at 2, the branch currency KES is at
    // 1, the banks are filled with false and give -1, and the rest take the first entry.
    const Case cases[] = {
        {"countries", [&] { Toolkit::FillCountryCombo(names, codes, true); }, Toolkit::CountryList(),
         {"Ghana", "Kenya", "Zambia"}, {"2", "1", "3"}, 2},
        {"payment terms", [&] { Toolkit::FillPaymentTermsCombo(names, codes, true); }, Toolkit::PaymentTermsList(),
         {"15 Days", "30 Days", "60 Days", "7 Days", "Cash"}, {"3", "4", "5", "2", "1"}, 0},
        {"credit cards", [&] { Toolkit::FillCreditCardCombo(names, codes, true); }, Toolkit::CreditCardList(),
         {"Amex", "Visa"}, {"1", "2"}, 0},
        {"banks", [&] { Toolkit::FillBankCombo(names, codes, false); }, Toolkit::BankList(),
         {"Current", "Savings"}, {"DCHOAS1", "DCHOAS2"}, -1},
        {"voucher types", [&] { Toolkit::FillVoucherTypeCombo(names, codes, true); }, Toolkit::VoucherTypeList(),
         {"Cash's Memo"}, {"CMV"}, 0},
        {"currencies", [&] { Toolkit::FillCurrencyCombo(names, codes, true); }, Toolkit::CurrencyList(),
         {"Dollar", "Shilling"}, {"USD", "KES"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes are not cleared between cases, so entries left over from a longer list, such
        // as five payment terms before two cards, would show up here.
        c.fill();
        EXPECT_EQ(Testing::ComboEntries(names), c.names);
        EXPECT_EQ(Testing::ComboEntries(codes), c.codes);
        EXPECT_EQ(names.currentIndex(), c.selected);
        EXPECT_EQ(codes.currentIndex(), c.selected);
        QStringList listNames, listCodes;
        // The descriptor is read without any combo box, which shows that order, trimming and the
        // apostrophe come from the reading and not from the widgets.
        for (const Toolkit::ComboEntry& entry : Toolkit::ReadComboEntries(c.list)) {
            listNames << QString::fromStdString(entry.name);
            listCodes << QString::fromStdString(entry.code);
        }
        EXPECT_EQ(listNames, c.names);
        EXPECT_EQ(listCodes, c.codes);
        GridModel::Grid grid;
        grid.setRows(2);
        // Columns count from 0, so three are needed for column 2 to exist.
        grid.setColumns(3);
        Toolkit::FillGridColumnList(grid, 2, c.list);
        // The grid takes a column's choices as one string with bars between the names, for
        // instance "Ghana|Kenya|Zambia"; the codes are not part of it.
        EXPECT_EQ(QString::fromStdString(grid.comboList(2)), c.names.join('|'));
    }
}

}  // namespace

// GoogleTest runs a TEST_P body only for an instantiated suite, so without this line none of the
// tests above would run.
AMB_DATABASE_TEST_SUITE(ComboFillersTest);
