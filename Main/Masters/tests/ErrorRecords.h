#pragma once
// What a form's failure leaves behind where the message's text differs by engine: the messages
// shown, answered with OK, and the lines of the error log.

#include <fstream>
#include <string>
#include <vector>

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

// The error log's lines: time, company, branch, module, procedure, number and message, tab-separated.
inline std::vector<std::string> ErrorLogLines() {
    std::ifstream in(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace MastersTesting
