#pragma once
// One document category of the Document_Category tree: a code the class gives out itself (the
// largest plus 1), a name no other category has, a parent code and whether it may be deleted.
//
// Every verb opens its own connection from ConnectionString for the length of the call, so its
// writes never belong to a caller's transaction.

#include <string>
#include <string_view>

#include "Platform/Text/DateTime.h"

namespace Db {
class Connection;
}

namespace AMBDocument {

class DocumentCategory {
public:
    std::string ConnectionString;
    double CategoryCode = 0;
    double ParentCode = 0;  // written when the category is created
    Text::DateTime LastUpdate;

    // Stored without leading and trailing blanks.
    const std::string& CategoryName() const { return categoryName_; }
    void CategoryName(std::string_view name);

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the category under the next code (left in CategoryCode, also when the name is taken).
    bool Create_Category();
    // Deletes the category of CategoryCode when it may be deleted; a name is required all the same.
    bool Delete_Category();
    // Renames the category of CategoryCode; its parent stays.
    bool Update_Category();
    // Another category (a different code) has the name CategoryName.
    bool Exist_Category();
    // Loads the name and date of the category of that code (not its parent). A code that is no
    // number is refused.
    bool Get_Category(const std::string& Category_Code);

private:
    bool Validate_Category();
    bool passGate();
    bool nameTakenByAnother(Db::Connection& db);
    bool fail(std::string message);

    std::string categoryName_;
    std::string errDesc_;
};

}  // namespace AMBDocument
