#pragma once
// The rights a user holds, granted directly (Access_control_rights) or through the user's groups
// (Access_Control_Groups with Group_Detail), and which items of a fixed menu they grant: the
// menu's row in the rights table is found by its name, and its child rights the user holds name
// the items.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Db {
class Connection;
}

namespace Shell {

class UserRights {
public:
    // What the user holds. An empty user number is the administrator who started the program
    // (nothing else logs in without one), who holds every right. Failures are thrown.
    static UserRights Read(Db::Connection& db, const std::string& userNo);

    bool holds(std::string_view rightsNo) const;

private:
    bool everyRight_ = false;
    std::set<std::string, std::less<>> rights_;
};

// A caption without its access-key markers: "&General" reads "General".
std::string WithoutAccessKeys(const std::string& caption);

// The names (Rights_Name, without access keys) of the visible child rights of the top-level menu
// row whose Menu_Name is menuName, that userNo holds; empty when there is no such row or user.
// Read on a connection of its own; failures are thrown.
std::vector<std::string> GrantedMenuItems(const std::string& connectionString, const std::string& menuName,
                                          const std::string& userNo);

}  // namespace Shell
