#pragma once
// Forms write their status texts into the main window's status bar (panels 1 to 4) through here;
// the main window connects itself while it exists. Without it the texts go nowhere.

#include <functional>
#include <string>

namespace Toolkit {

using StatusWriter = std::function<void(int panel, const std::string& text)>;

// Replaces the writer; an empty one disconnects.
void SetStatusWriter(StatusWriter writer);
void SetStatusText(int panel, const std::string& text);

}  // namespace Toolkit
