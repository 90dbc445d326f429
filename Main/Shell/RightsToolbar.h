#pragma once
// The toolbar's items as the rights table lays them out: one button per module that offers at
// least one right, the module's rights as its drop-down entries, then the fixed Exit buttons.
// A module shows through the visible rights the user holds (UserRights); no user name grants
// anything by itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Shell {

enum class ToolbarStyle { Plain = 0, Separator = 3, Placeholder = 4, Dropdown = 5 };

struct ToolbarEntry {
    std::string key;   // the right number followed by the trimmed name
    std::string text;  // the trimmed name
};

struct ToolbarItem {
    ToolbarStyle style = ToolbarStyle::Plain;
    std::string caption{};
    std::string toolTip{};
    std::string description{};
    int image = -1;  // picture number; -1 for none
    std::vector<ToolbarEntry> entries{};
};

// The picture of the first Exit button.
constexpr int ExitPicture = 17;

// Reads the modules and the rights userNo holds on a connection of its own. A step that fails is
// handed to reportFailure with its description and the build goes on, so the Exit buttons are
// always there; when the user's rights cannot be read, no right is offered.
std::vector<ToolbarItem> ReadToolbarItems(const std::string& connectionString, const std::string& userNo,
                                          const std::function<void(const std::string&)>& reportFailure);

// The right number of a drop-down entry: its key without the text's length at the end.
int32_t RightOfEntry(const std::string& key, const std::string& text);

}  // namespace Shell
