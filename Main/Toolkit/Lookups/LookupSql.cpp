#include "Main/Toolkit/Lookups/LookupSql.h"

namespace Toolkit {

std::string SqlLiteral(const std::string& value) {
    std::string quoted = "'";
    for (char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string SearchSelect(const SearchColumns& c, const std::string& companyPrefix) {
    return "SELECT SUBSTR(" + c.code + ", 3) AS \"" + c.codeHeading + "\", " + c.code + ", " + c.name + " AS \"" +
           c.nameHeading + "\", " + c.third + " AS \"" + c.thirdHeading + "\" FROM " + c.table +
           " WHERE Company_Prefix = " + SqlLiteral(companyPrefix) + " AND " + c.inactive;
}

std::string ItemSearchSelect(const ItemSearch& s, const std::string& companyPrefix) {
    std::string sql = "SELECT SUBSTR(I.Item_Code, 3) AS \"Item ID\", I.Item_Code, I.Item_Name AS \"Item Name\", I.Category_Name";
    if (!s.categoryHeading.empty()) sql += " AS \"" + s.categoryHeading + "\"";
    sql += ", " + s.lastColumn + " FROM Item_Master I";
    if (!s.join.empty()) sql += " " + s.join;
    sql += " WHERE ";
    if (!s.itemTypes.empty()) sql += "I.Item_Type IN (" + s.itemTypes + ") AND ";
    return sql + "I.InActive_Flag = 0 AND I.Company_Prefix = " + SqlLiteral(companyPrefix);
}

}  // namespace Toolkit
