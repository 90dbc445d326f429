#pragma once
// A prompter for tests: each question must be the next one the script expects, and is answered
// with the script's answer. Anything else is reported through the failure callback (by default
// a thrown ScriptError), so a test fails loudly instead of waiting for a user.

#include "Platform/Prompt/Prompter.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Prompt {

class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedPrompter : public Prompter {
public:
    // Told of every mismatch; a test can pass one that records a test failure instead of throwing.
    using FailureHandler = std::function<void(const std::string& description)>;

    ScriptedPrompter();
    explicit ScriptedPrompter(FailureHandler onFailure);
    // Reports the questions the script still expected. Unless a stack is already unwinding,
    // a failure handler that throws here ends the program with the description on stderr.
    ~ScriptedPrompter() override;

    // The next question must be this message, answered with the given button.
    ScriptedPrompter& expectMessage(Message message, Answer answer);
    // The next question must be a message with this text, whatever its title, buttons and icon.
    ScriptedPrompter& expectMessageText(std::string text, Answer answer);
    ScriptedPrompter& expectInput(Input input, InputAnswer answer);

    Answer showMessage(const Message& message) override;
    InputAnswer askInput(const Input& input) override;

    // Everything asked so far, in order, described as "message: ..." / "input: ...".
    const std::vector<std::string>& asked() const { return asked_; }
    bool allAnswered() const { return script_.empty(); }
    // Reports the expectations left and forgets them; the destructor calls it too.
    void verifyAllAnswered();

private:
    struct ExpectedMessage {
        Message message;
        bool textOnly;
        Answer answer;
    };
    struct ExpectedInput {
        Input input;
        InputAnswer answer;
    };
    using Step = std::variant<ExpectedMessage, ExpectedInput>;

    void fail(const std::string& description);

    FailureHandler onFailure_;
    std::deque<Step> script_;
    std::vector<std::string> asked_;
};

}  // namespace Prompt
