/*
 * Checks the verifiers themselves and the comparison with values kept as plain text. The fixture's
 * suite makes its shared verifier before its first case runs, with the interactive work; cases
 * that need a different one make their own.
 */
#include "Platform/Passwords/Verifier.h"

#include <gtest/gtest.h>

namespace Passwords {
namespace {

// Hashing is slow on purpose: one verifier serves the whole suite.
class VerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { verifier_ = new std::string(MakeVerifier("Secret'1")); }
    static void TearDownTestSuite() { delete verifier_; }
    static const std::string& verifier() { return *verifier_; }

private:
    static std::string* verifier_;
};
std::string* VerifierTest::verifier_ = nullptr;

TEST_F(VerifierTest, HoldsNoPasswordAndChecksIt) {
    EXPECT_TRUE(IsVerifier(verifier()));
    EXPECT_EQ(verifier().rfind("$argon2id$", 0), 0u);
    // Searched for both as typed and in upper case, the form that is actually hashed.
    EXPECT_EQ(verifier().find("Secret"), std::string::npos);
    EXPECT_EQ(verifier().find("SECRET"), std::string::npos);
    EXPECT_TRUE(Matches("Secret'1", verifier()));
    EXPECT_FALSE(Matches("Secret'2", verifier()));
    EXPECT_FALSE(Matches("", verifier()));
    // A leading blank is part of the password; nothing trims it.
    EXPECT_FALSE(Matches(" Secret'1", verifier()));
}

TEST_F(VerifierTest, FoldsToUpperCase) {
    EXPECT_TRUE(Matches("SECRET'1", verifier()));
    EXPECT_TRUE(Matches("secret'1", verifier()));
    const std::string accented = MakeVerifier("Café");
    // Folding has to reach beyond ASCII: "é" becomes "É" and keeps its accent, so "CAFE" is a
    // different password.
    EXPECT_TRUE(Matches("CAFÉ", accented));
    EXPECT_FALSE(Matches("CAFE", accented));
}

// Test programs make their verifiers with the least work; the program's carry the interactive work.
TEST_F(VerifierTest, TheProgramsVerifiersCarryTheInteractiveWorkAndLighterOnesStillMatch) {
    // "m" is the memory in KiB and "t" the number of passes: 65536 is 64 MiB, against 8 KiB for
    // the least work below.
    EXPECT_NE(verifier().find("$m=65536,t=2,"), std::string::npos) << verifier();
    // Stays on for the rest of the process. The shared verifier is already made by now, so it
    // keeps the heavier figures.
    UseLeastWorkForTests();
    const std::string light = MakeVerifier("Secret'1");
    EXPECT_NE(light.find("$m=8,t=1,"), std::string::npos) << light;
    EXPECT_TRUE(Matches("SECRET'1", light));
    EXPECT_FALSE(Matches("Secret'2", light));
    EXPECT_TRUE(Matches("SECRET'1", verifier()));
}

TEST_F(VerifierTest, AVerifierWrittenAgainStaysTheSame) {
    EXPECT_EQ(StoredValue(verifier()), verifier());
    EXPECT_EQ(StoredValue(StoredValue(verifier())), verifier());
    EXPECT_NE(MakeVerifier("Secret'1"), verifier());  // a new salt each time
}

TEST(Verifier, StoredValueOfAPasswordIsItsVerifier) {
    const std::string stored = StoredValue("admin");
    EXPECT_TRUE(IsVerifier(stored));
    EXPECT_TRUE(Matches("ADMIN", stored));
    EXPECT_EQ(StoredValue(""), "");
}

TEST(Verifier, ClearValuesOfOlderDatabasesCompareWithoutCase) {
    const struct {
        const char* typed;
        const char* stored;
        bool matches;
    } cases[] = {
        {"admin", "ADMIN", true}, {"Admin", "admin", true}, {"admin", "admin ", false}, {"admin", "admn", false},
        {"", "", true},           {"x", "", false},         {"", "x", false},           {"$argon2id$", "$ARGON2ID$", true},
    };
    // "$argon2id$" lacks the "v=" that a verifier starts with, so that pair is compared as text in
    // upper case and matches.
    for (const auto& c : cases) EXPECT_EQ(Matches(c.typed, c.stored), c.matches) << c.typed << " / " << c.stored;
    // Two near misses: "$argon2i$" is a different start, and "$argon2id$v=19 x" has the right
    // start but holds a blank.
    for (const char* clear : {"admin", "", "$argon2i$v=19$m=1,t=1,p=1$x$y", "$argon2id$v=19 x"}) EXPECT_FALSE(IsVerifier(clear)) << clear;
}

}  // namespace
}  // namespace Passwords
