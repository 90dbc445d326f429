/*
 * Exercises a collection of settings that keeps its entries in the order they were added and
 * counts positions from 1. An entry can also carry an optional collection key, matched without
 * regard to case, so lookup and removal work by position or by key. Each test builds its own
 * collection in memory, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Components/AMBSystem/Settings.h"

namespace {

using AMBSystem::Settings;

std::vector<std::string> names(const Settings& s) {
    std::vector<std::string> out;
    for (const auto& entry : s) out.push_back(entry->DefaultName);
    return out;
}

TEST(SettingsTest, AddFillsTheEntryAndKeepsEntriesWithoutKeyInOrder) {
    Settings s;
    auto first = s.Add("HO", "DATE_FORMAT", "dd/MM/yyyy", "HO");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Key, "HO");
    EXPECT_EQ(first->DefaultName, "DATE_FORMAT");
    EXPECT_EQ(first->DefaultValue, "dd/MM/yyyy");
    EXPECT_EQ(first->BranchPrefix, "HO");
    // The repeated first argument is no duplicate: it only fills the entry's Key field. Uniqueness
    // applies to the optional fifth argument, which is left out here.
    ASSERT_TRUE(s.Add("HO", "DATE_FORMAT", "other", "HO"));
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Item(1).DefaultValue, "dd/MM/yyyy");
    EXPECT_EQ(s.Item(2).DefaultValue, "other");
}

TEST(SettingsTest, AKeyedEntryIsReachedByKeyInAnyCaseAndByPosition) {
    Settings s;
    s.Add("k", "A", "1", "HO");
    s.Add("k", "B", "2", "HO", "second");
    EXPECT_EQ(s.Item("second").DefaultName, "B");
    EXPECT_EQ(s.Item("SECOND").DefaultName, "B");
    // Comparing addresses proves that both lookups reach the same entry and not two equal ones.
    EXPECT_EQ(&s.Item(2), &s.Item("second"));
}

TEST(SettingsTest, ADuplicateKeyAddsNothingAndReturnsNoEntry) {
    Settings s;
    s.Add("k", "A", "1", "HO", "x");
    EXPECT_FALSE(s.Add("k", "B", "2", "HO", "X"));
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Item("x").DefaultName, "A");
}

TEST(SettingsTest, UnknownPositionsAndKeysRaise) {
    Settings s;
    s.Add("k", "A", "1", "HO", "a");
    // With one entry stored, 1 is the only valid position, so 0, 2 and -1 lie just outside or
    // below the range.
    for (int position : {0, 2, -1}) EXPECT_THROW(s.Item(position), std::out_of_range) << position;
    EXPECT_THROW(s.Item("b"), std::out_of_range);
    EXPECT_THROW(s.Item(""), std::out_of_range);
    EXPECT_THROW(s.Remove(2), std::out_of_range);
    EXPECT_THROW(s.Remove("b"), std::out_of_range);
    EXPECT_EQ(s.Count(), 1);
}

TEST(SettingsTest, RemoveByPositionOrKeyClosesTheGapAndFreesTheKey) {
    Settings s;
    s.Add("k", "A", "1", "HO", "a");
    s.Add("k", "B", "2", "HO");
    s.Add("k", "C", "3", "HO", "c");
    s.Remove(2);
    EXPECT_EQ(names(s), (std::vector<std::string>{"A", "C"}));
    // The key was added as "a", so removal ignores case too. C has now moved from position 3 to 1
    // and must still be found by its key.
    s.Remove("A");
    EXPECT_EQ(names(s), (std::vector<std::string>{"C"}));
    EXPECT_EQ(s.Item("c").DefaultName, "C");
    EXPECT_TRUE(s.Add("k", "D", "4", "HO", "a")) << "a removed entry's key can be used again";
}

}  // namespace
