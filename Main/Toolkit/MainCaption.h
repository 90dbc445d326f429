#pragma once
// The main window's caption: forms that change the company's name or the open year set it again.
// The main window connects itself while it exists; without it the caption goes nowhere.

#include <functional>
#include <string>

namespace Toolkit {

using CaptionWriter = std::function<void(const std::string& caption)>;

// Replaces the writer; an empty one disconnects.
void SetCaptionWriter(CaptionWriter writer);
void SetMainWindowCaption(const std::string& caption);

// "<title> : <company> - <branch> ; Financial Year : <start year> - <end year>", from the program's state;
// without the year while none is set.
std::string MainWindowCaption();

}  // namespace Toolkit
