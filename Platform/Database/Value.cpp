#include "Platform/Database/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Db {
namespace {

int64_t roundHalfEvenToInt64(double v) {
    // NaN and the infinities give 0, since casting them to an integer is undefined.
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding mode rounds ties to even
    // The bounds lie just inside the int64 range (about 9.223e18), so the cast below cannot
    // overflow; anything from 9.2e18 up becomes the maximum.
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

}  // namespace

std::string doubleToText(double v) {
    char buf[64];
    // to_chars writes no terminating zero, so the text's end comes from result.ptr.
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Integer: return std::to_string(integer());
        case Type::Double: return Text::CStr(real());
        case Type::Text: return text();
        case Type::DateTime: {
            const DateTime& d = dateTime();
            return Text::Format(d, d.secondsSinceZero() % 86400 == 0 ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss");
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
    // Integers skip the double, which is exact only up to 2^53: 9007199254740993 would come back
    // as 9007199254740992.
    if (type() == Type::Integer) return integer();
    return roundHalfEvenToInt64(toDouble());
}

int32_t Value::toInt() const {
    const int64_t v = toInt64();
    // Out-of-range values stop at the nearest limit instead of wrapping: 3000000000 reads as
    // 2147483647.
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool Value::toBool() const {
    if (type() == Type::Text) {
        const std::string_view t = Text::TrimView(text());
        if (Text::EqualsNoCase(t, "true")) return true;
        if (Text::EqualsNoCase(t, "false")) return false;
    }
    return toDouble() != 0.0;
}

DateTime Value::toDateTime() const {
    if (type() == Type::DateTime) return dateTime();
    if (type() == Type::Text) return DateTime::fromIso(text()).value_or(DateTime{});
    return {};
}

}  // namespace Db
