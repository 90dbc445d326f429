#include "Main/Shell/MenuRights.h"

#include "Platform/Database/Connection.h"

namespace Shell {

UserRights UserRights::Read(Db::Connection& db, const std::string& userNo) {
    UserRights rights;
    if (userNo.empty()) {
        rights.everyRight_ = true;
        return rights;
    }
    const auto rows = db.query(
        "SELECT Rights_No FROM Access_control_rights WHERE User_No = ? "
        "UNION SELECT d.Rights_No FROM Access_Control_Groups g "
        "INNER JOIN Group_Detail d ON d.User_Group_No = g.User_Group_No WHERE g.User_No = ?",
        {userNo, userNo});
    for (size_t row = 0; row < rows.recordCount(); ++row) rights.rights_.insert(rows.at(row, "Rights_No").toString());
    return rights;
}

bool UserRights::holds(std::string_view rightsNo) const { return everyRight_ || rights_.contains(rightsNo); }

std::string WithoutAccessKeys(const std::string& caption) {
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" stands for one "&"
        text += caption[i];
    }
    return text;
}

std::vector<std::string> GrantedMenuItems(const std::string& connectionString, const std::string& menuName,
                                          const std::string& userNo) {
    std::vector<std::string> names;
    if (userNo.empty()) return names;
    auto db = Db::Connection::open(connectionString);
    const auto menu = db->query(
        "SELECT Rights_No FROM Rights_Master WHERE Rights_Parent_No = '0' AND Menu_Type = 1 AND Display_Flag = 1 "
        "AND Menu_Name = ? ORDER BY Menu_Order",
        {menuName});
    if (menu.empty()) return names;
    const UserRights held = UserRights::Read(*db, userNo);
    const auto children = db->query(
        "SELECT Rights_No, Rights_Name FROM Rights_Master WHERE Rights_Parent_No = ? AND Menu_Type = 1 "
        "AND Display_Flag = 1 ORDER BY Menu_Order",
        {menu.at(0, "Rights_No").toString()});
    for (size_t row = 0; row < children.recordCount(); ++row)
        if (held.holds(children.at(row, "Rights_No").toString()))
            names.push_back(WithoutAccessKeys(children.at(row, "Rights_Name").toString()));
    return names;
}

}  // namespace Shell
