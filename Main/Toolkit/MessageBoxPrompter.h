#pragma once
// The program's prompter: message boxes and input boxes on the screen, in front of the active
// window. A message without a title takes the application's name.

#include "Platform/Prompt/Prompter.h"

namespace Toolkit {

class MessageBoxPrompter : public Prompt::Prompter {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override;
    Prompt::InputAnswer askInput(const Prompt::Input& input) override;
};

}  // namespace Toolkit
