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

double ScaleOfDigits(std::optional<int> digits) {
    double scale = 1;
    for (int d = 0; d < (digits && *digits >= 0 && *digits < 6 ? *digits : 6); ++d) scale *= 10;
    return scale;
}

std::string KeptAtDigits(std::string_view expression, std::string_view digits) {
    std::string scale = "CASE COALESCE(" + std::string(digits) + ", 6)";
    std::string unit = "1";
    for (int d = 0; d < 6; ++d, unit += '0') scale += " WHEN " + std::to_string(d) + " THEN " + unit;
    scale += " ELSE " + unit + " END";
    return "ROUND((" + std::string(expression) + ") * " + scale + ") / " + scale;
}

}  // namespace Db
