/*
 * Passes questions to whichever prompter is set at that moment, held in one pointer for the
 * process. The two shorthands pack their arguments into a struct and go through current(), so they
 * throw when none is set.
 */
#include "Platform/Prompt/Prompter.h"

#include <stdexcept>

namespace Prompt {

namespace {
Prompter* currentPrompter = nullptr;
}

// Null is accepted and leaves no prompter set. Returning the previous one lets scopes nest: each
// puts back what it found, which needs them to end in reverse order.
Prompter* setCurrent(Prompter* prompter) {
    Prompter* previous = currentPrompter;
    currentPrompter = prompter;
    return previous;
}

Prompter& current() {
    if (!currentPrompter) throw std::logic_error("No prompter is set to ask the user");
    return *currentPrompter;
}

Answer message(const std::string& text, const std::string& title, Buttons buttons, Icon icon,
               DefaultButton defaultButton) {
    return current().showMessage(Message{text, title, buttons, icon, defaultButton});
}

InputAnswer input(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return current().askInput(Input{prompt, title, defaultText});
}

const char* nameOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OK: return "OK";
    case Buttons::OKCancel: return "OKCancel";
    case Buttons::AbortRetryIgnore: return "AbortRetryIgnore";
    case Buttons::YesNoCancel: return "YesNoCancel";
    case Buttons::YesNo: return "YesNo";
    case Buttons::RetryCancel: return "RetryCancel";
    }
    // Reached only by a value outside the enumerators, such as one from a cast. The switch has no
    // default, so compilers can warn when a new enumerator lacks a name.
    return "?";
}

const char* nameOf(Icon icon) {
    switch (icon) {
    case Icon::None: return "None";
    case Icon::Critical: return "Critical";
    case Icon::Question: return "Question";
    case Icon::Warning: return "Warning";
    case Icon::Information: return "Information";
    }
    return "?";
}

const char* nameOf(Answer answer) {
    switch (answer) {
    case Answer::OK: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Abort: return "Abort";
    case Answer::Retry: return "Retry";
    case Answer::Ignore: return "Ignore";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    return "?";
}

}  // namespace Prompt
