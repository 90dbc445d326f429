#pragma once
// The lookup queries the forms share. Only program values (prefixes) go into them, as literals
// with every apostrophe doubled; each query ends inside its WHERE clause for the dialog to finish.

#include <string>

namespace Toolkit {

// A program value (a prefix, never the user's typing) written into lookup SQL.
std::string SqlLiteral(const std::string& value);

// The search list of a master table in the current company: the code as the user sees it (the
// stored code without the company prefix), the stored code, the name and a third column under
// their headings. The query ends with the inactive flag, for the caller to finish (" = 0" lists
// the active ones, " <> 0" the inactive).
struct SearchColumns {
    std::string table, code, codeHeading, name, nameHeading, third, thirdHeading, inactive;
};
std::string SearchSelect(const SearchColumns& columns, const std::string& companyPrefix);

// The active items of the company, as `I` of Item_Master: "Item ID" (the code without the company
// prefix), the stored code, "Item Name", the category and one more column, so that a pick gives
// Result1 the ID, Result2 the stored code, Result3 the name and Result5 the last column.
struct ItemSearch {
    std::string categoryHeading = {};  // empty: the column's own name
    std::string lastColumn = {};       // the fifth column with its heading
    std::string join = {};             // joined tables, after "FROM Item_Master I"
    std::string itemTypes = {};        // "0, 3": only those types; empty: every type
};
std::string ItemSearchSelect(const ItemSearch& search, const std::string& companyPrefix);

}  // namespace Toolkit
