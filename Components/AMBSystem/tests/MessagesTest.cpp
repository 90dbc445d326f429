/*
 * Checks the exact wording and spacing of the question texts, and that the status gate reports
 * true with an empty error description.
 */
#include <gtest/gtest.h>

#include "Components/AMBSystem/Messages.h"
#include "Components/AMBSystem/SMStatus.h"

namespace {

using AMBSystem::Messages;

TEST(MessagesTest, EachQuestionWrapsTheNameUnchanged) {
    struct Case {
        std::string (*make)(std::string_view);
        const char* name;
        const char* expected;
    };
    // The name goes in untrimmed: " grn " brings its own blanks beside those of the sentence,
    // giving two on each side, and an empty name leaves two before the question mark.
    const Case cases[] = {
        {&Messages::SaveMsg, "Account", "Do you want to Save this Account ? "},
        {&Messages::SaveAsMsg, "Sales Invoice", "Do you want to Save changes this Sales Invoice ? "},
        {&Messages::ProcessMsg, " grn ", "Do you want to Process this  grn  ? "},
        {&Messages::CancelMsg, "LPO", "Do you want to Cancel this LPO ? "},
        {&Messages::DeleteMsg, "", "Do you want to Delete this  ? "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(c.name), c.expected);
}

TEST(SMStatusTest, TheGateAlwaysLetsTheWriteGoOn) {
    AMBSystem::SMStatus gate;
    EXPECT_TRUE(gate.Status());
    EXPECT_EQ(gate.ErrDesc(), "");
}

}  // namespace
