#pragma once
// Which items of a fixed menu a user's rights grant: the menu's row in the rights table is found
// by its name, and its child rights the user holds name the items. Rights come from the user's
// rows in Access_control_rights only.

#include <string>
#include <vector>

namespace Shell {

// A caption without its access-key markers: "&General" reads "General".
std::string WithoutAccessKeys(const std::string& caption);

// The names (Rights_Name, without access keys) of the visible child rights of the top-level menu
// row whose Menu_Name is menuName, that userNo holds; empty when there is no such row or user.
// Read on a connection of its own; failures are thrown.
std::vector<std::string> GrantedMenuItems(const std::string& connectionString, const std::string& menuName,
                                          const std::string& userNo);

}  // namespace Shell
