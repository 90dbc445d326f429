#pragma once
// The way a library or a form asks the user something: a message box or an input box.
// The shell sets the process-wide prompter; tests set a ScriptedPrompter.

#include <string>

namespace Prompt {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Warning, Information };
enum class DefaultButton { First, Second, Third };
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;

    bool operator==(const Message&) const = default;
};

struct Input {
    std::string prompt;
    std::string title;
    std::string defaultText;

    bool operator==(const Input&) const = default;
};

struct InputAnswer {
    std::string text;        // empty when cancelled
    bool cancelled = false;

    bool operator==(const InputAnswer&) const = default;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the message and returns the button the user pressed (closing the box counts as
    // Cancel where there is one, else as the only button).
    virtual Answer showMessage(const Message& message) = 0;
    virtual InputAnswer askInput(const Input& input) = 0;
};

// The process-wide prompter; not owned. current() throws std::logic_error when none is set,
// so that nothing answers the user's questions by accident. setCurrent returns the one before.
Prompter* setCurrent(Prompter* prompter);
Prompter& current();

// Makes a prompter the current one for a scope and puts the one before back.
class CurrentPrompterScope {
public:
    explicit CurrentPrompterScope(Prompter& prompter) : previous_(setCurrent(&prompter)) {}
    ~CurrentPrompterScope() { setCurrent(previous_); }
    CurrentPrompterScope(const CurrentPrompterScope&) = delete;
    CurrentPrompterScope& operator=(const CurrentPrompterScope&) = delete;

private:
    Prompter* previous_;
};

// Shorthands through current().
Answer message(const std::string& text, const std::string& title, Buttons buttons = Buttons::OK,
               Icon icon = Icon::None, DefaultButton defaultButton = DefaultButton::First);
InputAnswer input(const std::string& prompt, const std::string& title, const std::string& defaultText = {});

// Readable names, for messages about prompts.
const char* nameOf(Buttons buttons);
const char* nameOf(Icon icon);
const char* nameOf(Answer answer);

}  // namespace Prompt
