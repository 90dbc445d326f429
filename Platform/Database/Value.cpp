#include "Platform/Database/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Platform/Text/Convert.h"

namespace Db {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] + 32) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

int64_t roundHalfEvenToInt64(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding mode rounds ties to even
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

}  // namespace

std::string doubleToText(double v) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Integer: return std::to_string(integer());
        case Type::Double: return doubleToText(real());
        case Type::Text: return text();
        case Type::DateTime: {
            const DateTime& d = dateTime();
            char buf[32];
            if (d.secondsSinceZero() % 86400 == 0)
                std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
            else
                std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.day(), d.month(), d.year(), d.hour(),
                              d.minute(), d.second());
            return buf;
        }
    }
    return {};
}

double Value::toDouble() const {
    switch (type()) {
        case Type::Null: return 0.0;
        case Type::Integer: return static_cast<double>(integer());
        case Type::Double: return real();
        case Type::Text: return Text::Val(text());
        case Type::DateTime: return static_cast<double>(dateTime().secondsSinceZero()) / 86400.0;
    }
    return 0.0;
}

int64_t Value::toInt64() const {
    if (type() == Type::Integer) return integer();
    return roundHalfEvenToInt64(toDouble());
}

int32_t Value::toInt() const {
    const int64_t v = toInt64();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool Value::toBool() const {
    if (type() == Type::Text) {
        if (equalsIgnoringCase(text(), "true")) return true;
        if (equalsIgnoringCase(text(), "false")) return false;
    }
    return toDouble() != 0.0;
}

DateTime Value::toDateTime() const {
    if (type() == Type::DateTime) return dateTime();
    if (type() == Type::Text) return DateTime::fromIso(text()).value_or(DateTime{});
    return {};
}

}  // namespace Db
