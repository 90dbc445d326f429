#pragma once
// How the customer's verbs store and load optional texts.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBSales {

// An empty text is stored as Null; a text of blanks is not empty.
inline Db::Value textOrNull(const std::string& text) { return text.empty() ? Db::Value() : Db::Value(text); }

// A load copies a text column only when it holds a text: Null or empty leaves the property.
inline void copyText(const Db::Recordset& row, const char* column, std::string& property) {
    std::string text = row[column].toString();
    if (!text.empty()) property = std::move(text);
}

}  // namespace AMBSales
