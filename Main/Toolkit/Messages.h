#pragma once
// How the shared procedures tell the user of a failure: a message box with the information icon,
// titled with the program's title.

#include <cstdint>
#include <exception>
#include <string>

#include "Platform/Prompt/Prompter.h"

namespace Toolkit {

void ShowInformation(const std::string& text);
// A message box with one OK button, titled with the program's title.
void Tell(const std::string& text, Prompt::Icon icon);
// Ends every wait pointer a long step left, so that a message is met with the arrow.
void RestoreArrowPointer();
// The description users see: a database error's own description, else what() of the exception.
std::string FailureText(const std::exception& error);
// The number an error record carries for it: a database error's own number, else 0.
int32_t FailureNumber(const std::exception& error);

}  // namespace Toolkit
