/*
 * Scans a query once, left to right, copying it to the output while each :Name becomes a ? and its
 * name joins the list at the same position.
 */
#include "Platform/Reporting/NamedSql.h"

#include <cctype>

namespace Reporting {

namespace {
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

PositionalSql toPositional(std::string_view sql) {
    PositionalSql out;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A doubled quote needs no case of its own: 'it''s' is copied as two adjacent texts.
        // Without a closing quote the rest is copied as it stands.
        if (c == '\'' || c == '"') {
            const size_t close = sql.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? sql.size() : close + 1;
            out.sql.append(sql.substr(i, end - i));
            i = end - 1;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            out.sql += "::";
            ++i;
        } else if (c == ':' && i + 1 < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            // A name used twice is listed twice, once for each ?.
            out.names.emplace_back(sql.substr(i + 1, end - i - 1));
            out.sql += '?';
            i = end - 1;
        } else {
            out.sql += c;
        }
    }
    return out;
}

}  // namespace Reporting
