// The current prompter and the scripted prompter that answers tests' questions.

#include "Platform/Prompt/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace Prompt;

namespace {

// Collects the failures instead of throwing, to look at what they say.
struct CollectedFailures {
    // One entry per failure, in the order reported.
    std::vector<std::string> texts;
    ScriptedPrompter::FailureHandler handler() {
        // The lambda keeps a pointer to this object, so the collector must outlive the prompter
        // that uses it. The tests declare it first, which also covers failures reported by the
        // prompter's destructor.
        return [this](const std::string& text) { texts.push_back(text); };
    }
};

// Goes through the free functions message() and input(), which reach the script only while a
// CurrentPrompterScope is alive.
TEST(Prompt, AsksThroughTheCurrentPrompterAndPutsThePreviousOneBack) {
    // With no scope open there is no current prompter, and asking for it throws.
    EXPECT_THROW(current(), std::logic_error);
    ScriptedPrompter script;
    script.expectMessage({"Do you want to close ?", "Ambrel", Buttons::YesNo, Icon::Question, DefaultButton::Second},
                         Answer::No)
        .expectInput({"Please Enter Receipt No", "Ambrel", "0"}, {"42", false})
        .expectInput({"Please Enter Receipt No", "Ambrel", "0"}, {"", true});
    {
        CurrentPrompterScope scope(script);
        EXPECT_EQ(message("Do you want to close ?", "Ambrel", Buttons::YesNo, Icon::Question, DefaultButton::Second),
                  Answer::No);
        EXPECT_EQ(input("Please Enter Receipt No", "Ambrel", "0"), (InputAnswer{"42", false}));
        // The same question as the one before but with another answer, which shows that steps are
        // used up in order and not looked up by their text.
        EXPECT_EQ(input("Please Enter Receipt No", "Ambrel", "0"), (InputAnswer{"", true}));
    }
    // The scope has ended, so the state from before it is back: no current prompter.
    EXPECT_THROW(current(), std::logic_error);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(script.asked(),
              (std::vector<std::string>{
                  "message \"Do you want to close ?\" (title \"Ambrel\", YesNo, icon Question, default button 2)",
                  "input \"Please Enter Receipt No\" (title \"Ambrel\", default \"0\")",
                  "input \"Please Enter Receipt No\" (title \"Ambrel\", default \"0\")"}));
}

TEST(ScriptedPrompter, AMessageScriptedByTextAloneMatchesAnyTitleButtonsAndIcon) {
    ScriptedPrompter script;
    script.expectMessageText("Invalid Quantity", Answer::OK);
    EXPECT_EQ(script.showMessage({"Invalid Quantity", "Ambrel", Buttons::OK, Icon::Critical, {}}), Answer::OK);
}

TEST(ScriptedPrompter, AnUnexpectedQuestionThrowsByDefault) {
    ScriptedPrompter script;
    try {
        // The default handler throws out of showMessage, so FAIL() is reached only if nothing was
        // thrown. The script is empty, so the destructor has nothing more to report.
        script.showMessage({"Delete ?", "Ambrel", Buttons::YesNo, Icon::Question, {}});
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(),
                     "Unexpected message \"Delete ?\" (title \"Ambrel\", YesNo, icon Question, default button 1); "
                     "the script expected nothing more");
    }
}

// One row of the table below: script sets up the expectations, ask puts the question and checks
// the fallback answer, and failureStart is how the reported text must begin. The name becomes part
// of the test's name.
struct MismatchCase {
    const char* name;
    std::function<void(ScriptedPrompter&)> script;
    std::function<void(ScriptedPrompter&)> ask;
    std::string failureStart;
};

class ScriptedPrompterMismatch : public testing::TestWithParam<MismatchCase> {};

// The collecting handler returns instead of throwing, so the prompter goes on to its fallback
// answer, which each case checks inside ask.
TEST_P(ScriptedPrompterMismatch, IsReportedAndAnsweredTheSafeWay) {
    CollectedFailures failures;
    ScriptedPrompter script(failures.handler());
    GetParam().script(script);
    GetParam().ask(script);
    // Must hold before texts[0] is read. In most cases the mismatched step is still in the script
    // here; the destructor reports it after these checks, so it does not add to the count.
    ASSERT_EQ(failures.texts.size(), 1u);
    EXPECT_EQ(failures.texts[0].substr(0, GetParam().failureStart.size()), GetParam().failureStart);
}

// Offers OK and Cancel, so the fallback answer to it is Cancel. The lambdas below use it without
// capturing it because it has static storage.
const Message deleteQuestion{"Do you want to delete this Customer ?", "Ambrel", Buttons::OKCancel, Icon::Question,
                             DefaultButton::Second};

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedPrompterMismatch,
    testing::Values(
        MismatchCase{"OtherText",
                     [](ScriptedPrompter& s) { s.expectMessageText("Saved", Answer::OK); },
                     [](ScriptedPrompter& s) { EXPECT_EQ(s.showMessage(deleteQuestion), Answer::Cancel); },
                     "Unexpected message \"Do you want to delete this Customer ?\""},
        MismatchCase{"OtherButtons",
                     [](ScriptedPrompter& s) {
                         // Differs from the question in its buttons alone, enough to fail the
                         // comparison of the whole message. The fallback comes from the buttons of
                         // the question asked, hence Cancel, although the scripted box had none.
                         Message m = deleteQuestion;
                         m.buttons = Buttons::YesNo;
                         s.expectMessage(m, Answer::Yes);
                     },
                     [](ScriptedPrompter& s) { EXPECT_EQ(s.showMessage(deleteQuestion), Answer::Cancel); },
                     "Unexpected message"},
        MismatchCase{"InputWhereAMessageWasExpected",
                     [](ScriptedPrompter& s) { s.expectMessageText("Saved", Answer::OK); },
                     [](ScriptedPrompter& s) { EXPECT_TRUE(s.askInput({"No ?", "Ambrel", "0"}).cancelled); },
                     "Unexpected input \"No ?\" (title \"Ambrel\", default \"0\"); the script expected message \"Saved\""},
        MismatchCase{"OtherDefaultText",
                     [](ScriptedPrompter& s) { s.expectInput({"No ?", "Ambrel", "0"}, {"5", false}); },
                     [](ScriptedPrompter& s) { EXPECT_TRUE(s.askInput({"No ?", "Ambrel", ""}).cancelled); },
                     "Unexpected input"},
        MismatchCase{"AnswerWithoutSuchButton",
                     [](ScriptedPrompter& s) { s.expectMessageText("Do you want to delete this Customer ?", Answer::Yes); },
                     [](ScriptedPrompter& s) { EXPECT_EQ(s.showMessage(deleteQuestion), Answer::Cancel); },
                     "The script answers Yes to message"},
        MismatchCase{"NoCancelButtonAnswersNo",
                     [](ScriptedPrompter&) {},
                     [](ScriptedPrompter& s) {
                         // Nothing is scripted and the box has no Cancel, so the fallback moves on
                         // to No.
                         EXPECT_EQ(s.showMessage({"Save ?", "Ambrel", Buttons::YesNo, Icon::Question, {}}), Answer::No);
                     },
                     "Unexpected message \"Save ?\""}),
    [](const testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST(ScriptedPrompter, QuestionsNeverAskedAreReportedAtTheEnd) {
    CollectedFailures failures;
    {
        // The inner block ends the prompter's life before the texts are compared; its destructor
        // makes the report. Both leftover steps come in one failure, in script order.
        ScriptedPrompter script(failures.handler());
        script.expectMessageText("Saved", Answer::OK).expectInput({"No ?", "Ambrel", "0"}, {"1", false});
        EXPECT_FALSE(script.allAnswered());
    }
    EXPECT_EQ(failures.texts, (std::vector<std::string>{
                                  "The script expected more questions that were never asked:\n"
                                  "  message \"Saved\"\n"
                                  "  input \"No ?\" (title \"Ambrel\", default \"0\")"}));
}

// Without a handler that returns, the destructor catches the thrown ScriptError, prints its text
// to stderr and aborts. EXPECT_DEATH runs the block in a child process and looks for "never asked"
// in that output.
TEST(ScriptedPrompterDeathTest, QuestionsNeverAskedEndTheTestWhenFailuresThrow) {
    EXPECT_DEATH(
        {
            ScriptedPrompter script;
            script.expectMessageText("Saved", Answer::OK);
        },
        "never asked");
}

}  // namespace
