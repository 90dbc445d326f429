#include "Main/Shell/MenuRights.h"

#include "Platform/Database/Connection.h"

namespace Shell {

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
    const auto rights = db->query(
        "SELECT r.Rights_Name FROM Access_control_rights a INNER JOIN Rights_Master r ON r.Rights_No = a.Rights_No "
        "WHERE a.User_No = ? AND r.Rights_Parent_No = ? AND r.Menu_Type = 1 AND r.Display_Flag = 1 "
        "ORDER BY r.Menu_Order",
        {userNo, menu.at(0, "Rights_No").toString()});
    for (size_t row = 0; row < rights.recordCount(); ++row)
        names.push_back(WithoutAccessKeys(rights.at(row, "Rights_Name").toString()));
    return names;
}

}  // namespace Shell
