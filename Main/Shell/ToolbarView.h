#pragma once
// Puts the rights toolbar's items on a tool bar: module buttons with their drop-down entries,
// separators, the stretching placeholder and the Exit buttons.

#include <cstdint>
#include <functional>
#include <vector>

#include "Main/Shell/RightsToolbar.h"

class QIcon;
class QToolBar;

namespace Shell {

struct ToolbarHandlers {
    // A button was clicked; index counts the items from 1.
    std::function<void(int index, const ToolbarItem& item)> buttonClicked;
    // A drop-down entry was chosen.
    std::function<void(int32_t rightsNo)> entryChosen;
    // Whether what a button or an entry opens is there; the others are shown disabled.
    std::function<bool(const ToolbarItem& item)> buttonEnabled;
    std::function<bool(int32_t rightsNo)> entryEnabled;
};

// Empties the bar and adds the items in order.
void FillToolbar(QToolBar& bar, const std::vector<ToolbarItem>& items, const ToolbarHandlers& handlers);

// The toolbar's picture of that number; an empty icon for none.
QIcon ToolbarPicture(int number);

}  // namespace Shell
