#pragma once
// What a form's failure leaves behind where the message's text differs by engine: the messages
// shown, answered with OK, and the lines of the error log.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Prompt/Prompter.h"

namespace MastersTesting {

// Answers every message with OK and keeps their texts.
class RecordingPrompter : public Prompt::Prompter {
public:
    std::vector<std::string> messages;
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        messages.push_back(message.text);
        return Prompt::Answer::OK;
    }
    Prompt::InputAnswer askInput(const Prompt::Input&) override { return {"", true}; }
};

// Runs the save and expects one message: the refusal of an update over another user's change.
inline void ExpectRefusedOverAnotherUsersChange(const std::function<void()>& save) {
    RecordingPrompter recording;
    {
        Prompt::CurrentPrompterScope scope(recording);
        save();
    }
    ASSERT_EQ(recording.messages.size(), 1u);
    EXPECT_NE(recording.messages[0].find(AMBSystem::kRowChangedByAnotherUser), std::string::npos)
        << recording.messages[0];
}

// The error log's lines: time, company, branch, module, procedure, number and message, tab-separated.
inline std::vector<std::string> ErrorLogLines() {
    std::ifstream in(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace MastersTesting
