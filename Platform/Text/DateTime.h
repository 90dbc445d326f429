#pragma once
// A date and time of day to the second, counted from the zero date 30/12/1899 00:00,
// which also stands for "no date" wherever a date was never set.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Text {

class DateTime {
public:
    DateTime() = default;  // the zero date

    static DateTime fromDate(int year, int month, int day);
    static DateTime fromDateTime(int year, int month, int day, int hour, int minute, int second);
    // "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or with a "T" separator; fractions of a second are dropped.
    static std::optional<DateTime> fromIso(std::string_view text);
    static DateTime fromSecondsSinceZero(int64_t seconds) { DateTime d; d.seconds_ = seconds; return d; }
    // The present moment in local time: the machine's clock, or the one a test fixed.
    static DateTime now();

    bool isZero() const { return seconds_ == 0; }
    int64_t secondsSinceZero() const { return seconds_; }
    // Whole days since the zero date, as the system's serial date numbers count them.
    int64_t serialDay() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 1 = Sunday .. 7 = Saturday.
    int weekday() const;

    DateTime datePart() const;
    DateTime addDays(int64_t days) const { return fromSecondsSinceZero(seconds_ + days * 86400); }
    DateTime addSeconds(int64_t s) const { return fromSecondsSinceZero(seconds_ + s); }
    DateTime addMonths(int months) const;

    // "YYYY-MM-DD HH:MM:SS": the stored form.
    std::string toIso() const;
    std::string toIsoDate() const;

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t seconds_ = 0;
};

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);

// Fixes the clock now() reads while it lives (a test's machine set to another day); the real clock
// comes back when it goes.
class FixedClock {
public:
    explicit FixedClock(DateTime at);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    std::optional<DateTime> before_;
};

}  // namespace Text
