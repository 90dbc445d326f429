/*
 * Builds SQL fragments that both engines accept and translates between the dialect enum and its
 * configured name. The rounding helpers share one rule: an amount is multiplied by a power of ten,
 * rounded to a whole number and divided back. The callers' text goes into the SQL as it stands, so
 * only values left as "?" are bound.
 */
#include "Platform/Database/Dialect.h"

#include <strings.h>

namespace Db {

std::string_view kindName(Dialect dialect) { return dialect == Dialect::SQLite ? "SQLITE" : "POSTGRESQL"; }

std::optional<Dialect> dialectOfKind(std::string_view kind) {
    auto is = [&](std::string_view name) {
        return kind.size() == name.size() && strncasecmp(kind.data(), name.data(), name.size()) == 0;
    };
    if (is("SQLITE")) return Dialect::SQLite;
    if (is("POSTGRESQL")) return Dialect::PostgreSQL;
    return std::nullopt;
}

std::string WithoutBinaryNoise(std::string_view expression) {
    return "ROUND(CAST(" + std::string(expression) + " AS NUMERIC), 6)";
}

std::string KeptAtBoundScale(std::string_view expression) {
    return "ROUND((" + std::string(expression) + ") * ?) / ?";
}

// Two digits give 100. No digits, a negative number or anything above 5 gives 1000000.
double ScaleOfDigits(std::optional<int> digits) {
    double scale = 1;
    for (int d = 0; d < (digits && *digits >= 0 && *digits < 6 ? *digits : 6); ++d) scale *= 10;
    return scale;
}

std::string KeptAtDigits(std::string_view expression, std::string_view digits) {
    // The scale of each digits as ScaleOfDigits gives it, so the two forms keep one rule.
    const auto unit = [](std::optional<int> d) { return std::to_string(static_cast<long long>(ScaleOfDigits(d))); };
    std::string scale = "CASE COALESCE(" + std::string(digits) + ", 6)";
    for (int d = 0; d < 6; ++d) scale += " WHEN " + std::to_string(d) + " THEN " + unit(d);
    scale += " ELSE " + unit(std::nullopt) + " END";
    // With digits 2 the CASE yields 100, so 12.346 becomes 1234.6, then 1235, then 12.35.
    return "ROUND((" + std::string(expression) + ") * " + scale + ") / " + scale;
}

std::string EachKeyRead(std::string_view select, size_t keys) {
    std::string sql;
    // " UNION ALL " is 11 characters long.
    sql.reserve(keys * (select.size() + 11));
    for (size_t k = 0; k < keys; ++k) (sql += k ? " UNION ALL " : "") += select;
    return sql;
}

}  // namespace Db
