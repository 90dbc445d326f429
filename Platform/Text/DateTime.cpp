/*
 * Turns civil dates and times into one signed count of seconds from 30/12/1899 and back, with
 * parsing, printing and month arithmetic on top. Building a value ends in fromDateTime, which
 * counts days and adds the time of day. Reading goes the other way: floor division splits the
 * count into a day and a second of that day, so moments before the zero date work too. Of the
 * builders from parts only fromIso checks ranges, so other callers must pass a real month and day.
 * FixedClock and now() share one override for the whole process.
 */
#include "Platform/Text/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Text {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant.
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count with the year before, which puts the leap day at the very end of
    // the shifted year.
    y -= m <= 2;
    // An era is 400 years. The 399 makes the division round down, so year -1 falls in era -1 and
    // yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0 the formula gives the days before each month: 0 for March, 155 / 5 =
    // 31 for April, 308 / 5 = 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe 135080: 4 * 146097 + 135080 = 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of daysFromCivil, with the same shifted year and eras.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// A constant expression, so dates made during static initialisation of other files are right.
constexpr int64_t kZeroDayFromEpoch = daysFromCivil(1899, 12, 30);

// Plain division truncates towards zero; one is taken off when a remainder is left and the signs
// differ, so -1 second falls on day -1 and not on day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Civil civilOf(int64_t seconds) { return civilFromDays(floorDiv(seconds, kSecondsPerDay) + kZeroDayFromEpoch); }

// Stays within 0 to 86399 for negative counts too: -1 gives -1 + 86400 = 86399, which is 23:59:59.
int64_t secondOfDay(int64_t seconds) { return seconds - floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay; }

}  // namespace

// The month is tested before daysInMonth is called, because that function indexes its table with
// it unchecked.
bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

DateTime DateTime::fromDate(int year, int month, int day) { return fromDateTime(year, month, day, 0, 0, 0); }

DateTime DateTime::fromDateTime(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kZeroDayFromEpoch;
    // The time parts are simply added, so hour 24 lands on 00:00 of the next day.
    return fromSecondsSinceZero(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::fromIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Checks the length before reading, accepts digits only (no sign or blank) and leaves out
    // unchanged on failure.
    auto digits = [&](size_t pos, size_t n, int& out) {
        if (pos + n > text.size()) return false;
        int v = 0;
        for (size_t i = pos; i < pos + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    // The length test must stand before text[4] and text[7] are read.
    if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d))
        return std::nullopt;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !digits(11, 2, h) || text.size() < 16 || text[13] != ':' ||
            !digits(14, 2, mi))
            return std::nullopt;
        // Seconds may be missing and then stay 0. Characters from position 19 on are not read,
        // which is how fractions are dropped.
        if (text.size() > 16 && (text[16] != ':' || !digits(17, 2, s))) return std::nullopt;
    }
    if (!isValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return fromDateTime(y, mo, d, h, mi, s);
}

namespace {
// A static inside the function is built on first use, so the override is ready even during static
// initialisation of other files.
std::optional<DateTime>& fixedNow() {
    static std::optional<DateTime> fixed;
    return fixed;
}
}  // namespace

// Keeps the override it replaces, so nested clocks work as long as they end in reverse order.
FixedClock::FixedClock(DateTime at) : before_(fixedNow()) { fixedNow() = at; }
FixedClock::~FixedClock() { fixedNow() = before_; }

DateTime DateTime::now() {
    if (fixedNow()) return *fixedNow();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return fromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

int64_t DateTime::serialDay() const { return floorDiv(seconds_, kSecondsPerDay); }
int DateTime::year() const { return civilOf(seconds_).year; }
int DateTime::month() const { return civilOf(seconds_).month; }
int DateTime::day() const { return civilOf(seconds_).day; }
int DateTime::hour() const { return static_cast<int>(secondOfDay(seconds_) / 3600); }
int DateTime::minute() const { return static_cast<int>(secondOfDay(seconds_) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(secondOfDay(seconds_) % 60); }

int DateTime::weekday() const {
    // 30/12/1899 was a Saturday.
    const int64_t w = (serialDay() % 7 + 7) % 7;  // 0 = Saturday
    // Moves Saturday from 0 to 7: day 0 gives 6 + 1 = 7, day 1 (a Sunday) gives 0 + 1 = 1.
    return static_cast<int>((w + 6) % 7) + 1;
}

DateTime DateTime::datePart() const { return fromSecondsSinceZero(serialDay() * kSecondsPerDay); }

DateTime DateTime::addMonths(int months) const {
    const Civil c = civilOf(seconds_);
    // Months are counted in one number from year 0, so a negative count or a change of year needs
    // no special case.
    int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    const int y = static_cast<int>(floorDiv(total, 12));
    const int m = static_cast<int>(total - static_cast<int64_t>(y) * 12) + 1;
    // 31 January 2023 plus one month becomes 28 February; adding months one by one can therefore
    // end on another day than adding them at once.
    const int d = std::min(c.day, daysInMonth(y, m));
    return fromDate(y, m, d).addSeconds(secondOfDay(seconds_));
}

// Every stored date and every bound parameter is written this way: digit by digit, without a
// format string, for years of four digits.
std::string DateTime::toIso() const {
    const Civil c = civilOf(seconds_);
    if (c.year < 0 || c.year > 9999) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, hour(), minute(),
                      second());
        return buf;
    }
    std::string text = "0000-00-00 00:00:00";
    const auto put = [&text](size_t at, int value, int width) {
        // Fills the field from its last place to its first, so month 7 writes '7' and then '0'.
        for (size_t i = at + static_cast<size_t>(width); i-- > at; value /= 10) text[i] = static_cast<char>('0' + value % 10);
    };
    put(0, c.year, 4);
    put(5, c.month, 2);
    put(8, c.day, 2);
    put(11, hour(), 2);
    put(14, minute(), 2);
    put(17, second(), 2);
    return text;
}

std::string DateTime::toIsoDate() const { return toIso().substr(0, 10); }

}  // namespace Text
