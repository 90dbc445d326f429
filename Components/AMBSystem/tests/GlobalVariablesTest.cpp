/*
 * Checks GlobalVariables by itself, without a database: its initial values, the paired names of
 * the fiscal dates, the apostrophe and tilde exchange, and what the converting setters accept. For
 * the initial values, the MEMBER and GETTER macros and the text() overloads turn members of
 * different types into text, so that one table and one loop cover them. The other tests use small
 * local tables, and where a case stores something it gets a new state, so nothing carries over
 * from the case before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "Components/AMBSystem/GlobalVariables.h"
#include "Platform/Text/Convert.h"

namespace {

using AMBSystem::GlobalVariables;
using Text::DateTime;

// A member read as text, so members of every type fit one table.
struct Member {
    // Taken from the macro argument and printed on failure, which is the only way to tell which
    // entry of the loop went wrong.
    const char* name;
    std::function<std::string(const GlobalVariables&)> read;
    const char* initial;
};

// The overload is chosen by the member's type, so a member of a new type needs one of its own. A
// const char* member would quietly pick the bool version, since pointer to bool is a standard
// conversion and beats the one to std::string.
std::string text(const std::string& s) { return s; }
std::string text(bool b) { return Text::BoolText(b); }
std::string text(int32_t n) { return std::to_string(n); }
std::string text(DateTime d) { return d.toIso(); }

// MEMBER reads a data member and GETTER calls a method of that name. Turning a member into a
// getter means changing its entry in the table, as the wrong macro does not compile.
#define MEMBER(name, initial) Member{#name, [](const GlobalVariables& g) { return text(g.name); }, initial}
#define GETTER(name, initial) Member{#name, [](const GlobalVariables& g) { return text(g.name()); }, initial}

// The text of a DateTime that was never set: day zero is 1899-12-30, not an empty string.
const char* const zeroDate = "1899-12-30 00:00:00";

// Only members listed here are checked, so a new member needs an entry. Not all of them start
// empty or zero: InventoryCostingType begins as "AVEG".
const Member members[] = {
    MEMBER(UpdateTime, ""), MEMBER(UpdateFrequency, ""), MEMBER(UpdateOption, ""),
    MEMBER(IncludeSalesTax, "False"), MEMBER(AmountDigits, "0"), MEMBER(PricingDigits, "0"),
    MEMBER(QtyDigits, "0"), MEMBER(MainDictFile, ""), MEMBER(MainThesFile, ""),
    MEMBER(CustomDictionary, "0"), MEMBER(AutomaticDialog, "0"), MEMBER(SpellCheck, "False"),
    MEMBER(Suggest, "False"), MEMBER(TypeErrorAction, "False"), MEMBER(IgnoreInUpperCase, "False"),
    MEMBER(IgnoreWithNumbers, "False"), MEMBER(DontCorrectText, "False"), MEMBER(CheckAsYouType, "False"),
    MEMBER(ProductCode, "0"), GETTER(RightToLeft, "False"), MEMBER(ReportPath, ""),
    MEMBER(CustomReportPath, ""), MEMBER(BankReconcilFlag, "False"), MEMBER(HOBranchFlag, "False"),
    MEMBER(OnLineFlag, "False"), MEMBER(GroupOfCompanyName, ""), MEMBER(ConnectionString, ""),
    MEMBER(ReportConnectionString, ""), MEMBER(CompanyPrefix, ""), MEMBER(BranchPrefix, ""),
    MEMBER(Database, ""), MEMBER(ShowToolTip, "False"), MEMBER(UserID, ""), MEMBER(TempUserID, ""),
    MEMBER(UserNo, ""), MEMBER(UserName, ""), GETTER(DateFormat, ""), GETTER(CurrentYear, ""),
    GETTER(AskSaveQuestion, "0"), GETTER(FontName, ""), GETTER(FontSize, "0"), GETTER(FlexBackground, "0"),
    MEMBER(HomeCurrencyCode, ""), MEMBER(HomeCurrencyName, ""), MEMBER(HomeCurrencySymbol, ""),
    GETTER(FinanceStDate, zeroDate), GETTER(FinanceEndDate, zeroDate), MEMBER(CompanyName, ""),
    GETTER(CompanyAddress, ""), GETTER(CompanyCity, ""), GETTER(CompanyPhone, ""), GETTER(CompanyFax, ""),
    GETTER(BranchName, ""), MEMBER(LookupSql1, ""), MEMBER(LookupSql2, ""), MEMBER(LookupSql3, ""),
    MEMBER(LookupSql4, ""), MEMBER(LookupSql5, ""), MEMBER(LookupSearchSql, ""), MEMBER(LookupKeyword, ""),
    GETTER(LookupSelected, "0"), MEMBER(LookupCriteria, "0"), MEMBER(Result5, ""), MEMBER(Result4, ""),
    MEMBER(Result3, ""), MEMBER(Result2, ""), MEMBER(Result1, ""), GETTER(FiscalStartingDate, zeroDate),
    GETTER(FiscalEndDate, zeroDate), MEMBER(FiscalYear, ""), GETTER(InventoryCostingType, "AVEG"),
    MEMBER(LoginFlag, "False"), MEMBER(FormName, ""), MEMBER(LookupColumn1, ""), MEMBER(LookupColumn2, ""),
    MEMBER(LookupColumn3, ""), MEMBER(LookupColumn4, ""), MEMBER(LookupOrder, ""), MEMBER(LookupColumn5, ""),
    MEMBER(LocationCode, "0"), MEMBER(LocationName, ""), MEMBER(ItemDescription, ""), MEMBER(CountryID, ""),
};

TEST(GlobalVariablesTest, EveryMemberStartsAtItsInitialValueWhateverTheMemoryHeld) {
    // Made over garbage, so a member left without an initial value shows up.
    alignas(GlobalVariables) unsigned char storage[sizeof(GlobalVariables)];
    // The fill is not zero, because over zeroed memory an uninitialized number or flag would
    // happen to look right.
    std::memset(storage, 0xA5, sizeof storage);
    // There are no parentheses after the type on purpose. "GlobalVariables()" could zero the
    // storage before construction and so hide a member without an initial value.
    auto* state = new (storage) GlobalVariables;
    for (const Member& m : members) EXPECT_EQ(m.read(*state), m.initial) << m.name;
    // An object made by placement new is not destroyed automatically, so its strings would leak
    // without this call. The storage itself is a local array and needs no delete.
    state->~GlobalVariables();
}

// Each date has two names for one stored value, and both directions are tested. The setter and
// getter share a name, so the types of the store and read fields are what select the right
// overload.
TEST(GlobalVariablesTest, EachNameOfAFiscalDateReadsWhatTheOtherStored) {
    struct Pair {
        const char* name;
        void (GlobalVariables::*store)(DateTime);
        DateTime (GlobalVariables::*read)() const;
    };
    const Pair pairs[] = {
        {"FinanceStDate -> FiscalStartingDate", &GlobalVariables::FinanceStDate, &GlobalVariables::FiscalStartingDate},
        {"FiscalStartingDate -> FinanceStDate", &GlobalVariables::FiscalStartingDate, &GlobalVariables::FinanceStDate},
        {"FinanceEndDate -> FiscalEndDate", &GlobalVariables::FinanceEndDate, &GlobalVariables::FiscalEndDate},
        {"FiscalEndDate -> FinanceEndDate", &GlobalVariables::FiscalEndDate, &GlobalVariables::FinanceEndDate},
    };
    const DateTime day = DateTime::fromDate(2024, 4, 1);
    for (const Pair& p : pairs) {
        // A new state for each pair, or the date stored by the previous pair could satisfy this
        // one.
        GlobalVariables state;
        (state.*p.store)(day);
        EXPECT_EQ((state.*p.read)(), day) << p.name;
    }
    // The start and end dates stay apart.
    GlobalVariables state;
    state.FinanceStDate(day);
    EXPECT_TRUE(state.FiscalEndDate().isZero());
}

// Three of the members are set and a fourth is left alone, so members that shared storage or were
// wired to each other would show.
TEST(GlobalVariablesTest, SpellCheckMembersKeepTheirOwnValues) {
    GlobalVariables state;
    state.CustomDictionary = 5;
    state.AutomaticDialog = 2;
    state.IgnoreWithNumbers = true;
    EXPECT_EQ(state.CustomDictionary, 5);
    EXPECT_EQ(state.AutomaticDialog, 2);
    EXPECT_TRUE(state.IgnoreWithNumbers);
    EXPECT_FALSE(state.IgnoreInUpperCase);
}

TEST(GlobalVariablesTest, StringValidationSwapsApostrophesAndTildes) {
    struct Case {
        const char* text;
        bool validate;
        const char* expected;
    };
    // The flag gives the direction: true replaces apostrophes with tildes for storing, false does
    // the reverse for display. "'~'" becomes "~~~" one way and "'''" the other, so a text that
    // holds both characters loses the difference.
    const Case cases[] = {
        {"O'Neil's Store", true, "O~Neil~s Store"},
        {"O~Neil~s Store", false, "O'Neil's Store"},
        {"Plain Name", true, "Plain Name"},
        {"Plain Name", false, "Plain Name"},
        {"", true, ""},
        {"'~'", true, "~~~"},
        {"'~'", false, "'''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalVariables::StringValidation(c.text, c.validate), c.expected) << c.text << " " << c.validate;
}

TEST(GlobalVariablesTest, AStoredTildeComesBackAsAnApostropheAfterTheRoundTrip) {
    const std::string name = "A~B's";
    // "A~B's" is stored as "A~B~s". After that the two tildes cannot be told apart, and both come
    // back as apostrophes.
    const std::string stored = GlobalVariables::StringValidation(name, true);
    EXPECT_EQ(GlobalVariables::StringValidation(stored, false), "A'B's");
}

// Any number other than zero counts as true, including -1 and 2.5. The words are accepted in any
// case and with spaces around them, and the getter gives back "True" or "False" whatever was
// stored.
TEST(GlobalVariablesTest, RightToLeftReadsBooleanTextsAndNumbers) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"1", "True"}, {"0", "False"}, {"-1", "True"}, {"2.5", "True"},
        {"true", "True"}, {"FALSE", "False"}, {" True ", "True"},
    };
    for (const Case& c : cases) {
        GlobalVariables state;
        state.RightToLeft(c.stored);
        EXPECT_EQ(state.RightToLeft(), c.expected) << c.stored;
    }
}

TEST(GlobalVariablesTest, RightToLeftRefusesOtherTextsAndKeepsItsValue) {
    for (const char* word : {"Yes", "", "1x", "Truth"}) {
        GlobalVariables state;
        // Starts from true because the initial value is false: a setter that reset the value
        // before throwing would otherwise pass unnoticed.
        state.RightToLeft("1");
        EXPECT_THROW(state.RightToLeft(word), Text::ConversionError) << word;
        EXPECT_EQ(state.RightToLeft(), "True") << word;
    }
}

// These members are plain numbers without a range check, so a value that no list names must come
// back unchanged, even a negative one.
TEST(GlobalVariablesTest, EnumeratedMembersHoldNumbersOutsideTheirLists) {
    GlobalVariables state;
    state.LookupCriteria = 8;
    state.ProductCode = 3;
    state.LookupSelected(-7);
    EXPECT_EQ(state.LookupCriteria, 8);
    EXPECT_EQ(state.ProductCode, 3);
    EXPECT_EQ(state.LookupSelected(), -7);
}

// The setter treats a bool differently from a number: true becomes -1, while the constant gTrue
// goes in as the number 1. Replacing one by the other in calling code changes the stored value.
TEST(GlobalVariablesTest, ABooleanStoredInLookupSelectedBecomesMinusOneOrZero) {
    GlobalVariables state;
    state.LookupSelected(true);
    EXPECT_EQ(state.LookupSelected(), -1);
    state.LookupSelected(false);
    EXPECT_EQ(state.LookupSelected(), 0);
    state.LookupSelected(AMBSystem::gTrue);
    EXPECT_EQ(state.LookupSelected(), 1);
}

}  // namespace
