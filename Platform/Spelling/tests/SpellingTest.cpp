// The checker and the thesaurus on the system's English dictionaries.

#include <gtest/gtest.h>

#include "Platform/Spelling/DictionaryFiles.h"
#include "Platform/Spelling/SpellChecker.h"
#include "Platform/Spelling/SpellingError.h"
#include "Platform/Spelling/Thesaurus.h"

namespace {

using namespace Spelling;

// Takes both stored names through to working lookups. One is given in lower case and both come
// with a folder that does not matter, so the names must be recognised whatever their case and the
// folder ignored.
TEST(SpellingTest, TheStoredNamesOpenTheEnglishDictionaryAndThesaurus) {
    SpellChecker checker;
    checker.open(MainDictionaryBase("vssp_ae", "/nowhere"));
    EXPECT_TRUE(checker.check("hello"));
    EXPECT_FALSE(checker.check("helo"));
    const auto offered = checker.suggest("helo");
    EXPECT_NE(std::find(offered.begin(), offered.end(), "hello"), offered.end());
    // With the options set, the misspelling refused above passes once it is in capitals or holds a
    // digit, without the dictionary being asked.
    checker.IgnoreUpperCase = true;
    checker.IgnoreWithDigits = true;
    EXPECT_TRUE(checker.check("HELO"));
    EXPECT_TRUE(checker.check("helo2"));

    Thesaurus thesaurus;
    thesaurus.open(ThesaurusBase("VSTH_AE", "/nowhere"));
    // The capital letter also checks that the word is lower-cased before the lookup.
    const auto synonyms = thesaurus.synonyms("Happy");
    EXPECT_NE(std::find(synonyms.begin(), synonyms.end(), "glad"), synonyms.end());
    EXPECT_EQ(std::find(synonyms.begin(), synonyms.end(), "unhappy"), synonyms.end());  // an antonym
    EXPECT_TRUE(thesaurus.synonyms("qzxv").empty());
}

TEST(SpellingTest, MissingFilesAreReportedByNumberAndKeepWhatWasOpen) {
    Thesaurus thesaurus;
    thesaurus.open(ThesaurusBase("VSTH_AE", ""));
    try {
        // The check of the ".idx" file throws before thesaurus_ is replaced, so the lookup after
        // the catch still uses the first thesaurus.
        thesaurus.open(ThesaurusBase("Missing", "/nowhere"));
        FAIL() << "opened a missing thesaurus";
    } catch (const SpellingError& error) {
        EXPECT_EQ(error.number(), SpellingError::FileNotFound);
    }
    EXPECT_FALSE(thesaurus.synonyms("happy").empty());
    SpellChecker checker;
    EXPECT_THROW(checker.open("/nowhere/VSSP_XX"), SpellingError);
    EXPECT_TRUE(checker.check("helo"));  // nothing open: nothing is wrong
}

TEST(SpellingTest, WordsAreTheRunsOfLettersAndDigits) {
    const auto words = Words(U"helo wrld, it's 2 x");
    // Asserted rather than expected, because the indexing below would run past a shorter vector.
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[0].start, 0);
    EXPECT_EQ(words[0].length, 4);
    // "helo" fills positions 0 to 3 and "wrld" 5 to 8; the comma and the blank take 9 and 10.
    EXPECT_EQ(words[2].start, 11);
    EXPECT_EQ(words[2].length, 4);  // it's

    // Inner apostrophes and hyphens join; a trailing one or a blank-set dash does not.
    const auto joined = Words(U"O'Sullivan & well-known O\u2019Neil - end- x'");
    ASSERT_EQ(joined.size(), 5u);
    EXPECT_EQ(joined[0].length, 10);
    EXPECT_EQ(joined[1].length, 10);
    EXPECT_EQ(joined[2].length, 6);
    EXPECT_EQ(joined[3].length, 3);
    EXPECT_EQ(joined[4].length, 1);
}

}  // namespace
