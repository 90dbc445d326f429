/*
 * Answers message and input questions from a queue of scripted steps, first in, first out. The
 * expect methods append steps; a question is recorded as text, then compared with the front step,
 * which is removed on a match and supplies the answer. A mismatch goes to the failure handler, and
 * if that returns, the caller still gets a cautious answer. The destructor reports the steps left
 * over, so a test need not check for them itself.
 */
#include "Platform/Prompt/ScriptedPrompter.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace Prompt {

namespace {

// The order within each list matters: safestAnswer falls back to the first entry.
std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {};
}

bool offers(Buttons buttons, Answer answer) {
    const auto answers = answersOf(buttons);
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

// What an unscripted box answers after the failure was reported: the way out that changes least.
Answer safestAnswer(Buttons buttons) {
    if (offers(buttons, Answer::Cancel)) return Answer::Cancel;
    if (offers(buttons, Answer::No)) return Answer::No;
    // Reached for OK and AbortRetryIgnore, which offer neither Cancel nor No; they give OK and
    // Abort.
    return answersOf(buttons).front();
}

std::string describe(const Message& m) {
    // The enumerators count from zero, so DefaultButton::Second is printed as 2.
    return "message \"" + m.text + "\" (title \"" + m.title + "\", " + nameOf(m.buttons) + ", icon " +
           nameOf(m.icon) + ", default button " + std::to_string(static_cast<int>(m.defaultButton) + 1) + ")";
}

std::string describe(const Input& i) {
    return "input \"" + i.prompt + "\" (title \"" + i.title + "\", default \"" + i.defaultText + "\")";
}

struct StepDescription {
    // The branch is picked at compile time by whether the step has a message member. A text-only
    // step prints just its text, since its other fields are empty fillers.
    std::string operator()(const auto& step) const {
        if constexpr (requires { step.message; })
            return step.textOnly ? "message \"" + step.message.text + "\"" : describe(step.message);
        else
            return describe(step.input);
    }
};

}  // namespace

ScriptedPrompter::ScriptedPrompter()
    : ScriptedPrompter([](const std::string& description) { throw ScriptError(description); }) {}

ScriptedPrompter::ScriptedPrompter(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedPrompter::~ScriptedPrompter() {
    if (std::uncaught_exceptions() > 0) return;  // the test is failing already
    try {
        verifyAllAnswered();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        std::abort();
    }
}

ScriptedPrompter& ScriptedPrompter::expectMessage(Message message, Answer answer) {
    script_.push_back(ExpectedMessage{std::move(message), false, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectMessageText(std::string text, Answer answer) {
    script_.push_back(ExpectedMessage{Message{std::move(text), {}, {}, {}, {}}, true, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(Input input, InputAnswer answer) {
    script_.push_back(ExpectedInput{std::move(input), std::move(answer)});
    return *this;
}

Answer ScriptedPrompter::showMessage(const Message& message) {
    // Recorded before any check, so asked() lists mismatched questions too and the failure texts
    // can quote asked_.back().
    asked_.push_back(describe(message));
    // Null when the script is used up or when the next step is an input.
    const auto* expected = script_.empty() ? nullptr : std::get_if<ExpectedMessage>(&script_.front());
    const bool matches = expected && (expected->textOnly ? expected->message.text == message.text
                                                         : expected->message == message);
    if (!matches) {
        fail("Unexpected " + asked_.back() + "; the script expected " +
             (script_.empty() ? std::string("nothing more") : std::visit(StepDescription{}, script_.front())));
        // A mismatched step stays at the front, so the next question is compared with it again.
        return safestAnswer(message.buttons);
    }
    // Copied out first, because pop_front destroys the step that expected points to.
    const Answer answer = expected->answer;
    script_.pop_front();
    if (!offers(message.buttons, answer)) {
        fail(std::string("The script answers ") + nameOf(answer) + " to " + asked_.back() + ", which has no such button");
        return safestAnswer(message.buttons);
    }
    return answer;
}

InputAnswer ScriptedPrompter::askInput(const Input& input) {
    asked_.push_back(describe(input));
    const auto* expected = script_.empty() ? nullptr : std::get_if<ExpectedInput>(&script_.front());
    if (!expected || !(expected->input == input)) {
        fail("Unexpected " + asked_.back() + "; the script expected " +
             (script_.empty() ? std::string("nothing more") : std::visit(StepDescription{}, script_.front())));
        // Counts as cancelled, with an empty text.
        return InputAnswer{{}, true};
    }
    InputAnswer answer = expected->answer;
    script_.pop_front();
    return answer;
}

void ScriptedPrompter::verifyAllAnswered() {
    if (script_.empty()) return;
    std::string left;
    for (const Step& step : script_) left += "\n  " + std::visit(StepDescription{}, step);
    // Emptied before reporting because the handler may throw; the destructor's later call then
    // finds nothing to report twice.
    script_.clear();
    fail("The script expected more questions that were never asked:" + left);
}

void ScriptedPrompter::fail(const std::string& description) { onFailure_(description); }

}  // namespace Prompt
