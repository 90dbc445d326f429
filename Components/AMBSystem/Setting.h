#pragma once
// One branch setting: a name and its value, as a Default_Setting row holds them.

#include <string>

namespace AMBSystem {

class Setting {
public:
    std::string Key;           // key text as the filler gives it
    std::string DefaultValue;  // Default_Value of the row
    std::string DefaultName;   // Default_Name of the row
    std::string BranchPrefix;  // branch whose setting it is
};

}  // namespace AMBSystem
