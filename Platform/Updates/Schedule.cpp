/*
 * Decides whether an update check may start at a given local time and builds the updater's
 * argument. IsCheckDue turns the time setting into a 24-hour time through ParseTimeOfDay and
 * compares it with the clock. ScheduleGate holds the only state: after a successful tryStart,
 * further starts are refused until finished() is called.
 */
#include "Platform/Updates/Schedule.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Platform/Text/Strings.h"
#include "Platform/Updates/Versions.h"

namespace Updates {

std::optional<std::pair<int, int>> ParseTimeOfDay(const std::string& text) {
    const std::string t = Text::UCase(Text::Trim(text));
    if (t.size() != 8 || t[2] != ':' || t[5] != ' ' || (t.substr(6) != "AM" && t.substr(6) != "PM")) return {};
    // With the colon known to be at index 2, the first search returns 2 exactly when both hour
    // characters are digits. These checks keep std::stoi from throwing.
    if (t.find_first_not_of("0123456789", 0) < 2 || t.substr(3, 2).find_first_not_of("0123456789") != std::string::npos)
        return {};
    const int hour = std::stoi(t.substr(0, 2)), minute = std::stoi(t.substr(3, 2));
    if (hour < 1 || hour > 12 || minute > 59) return {};
    // The remainder turns 12 into 0 before PM adds 12: "12:00 AM" gives 0, "12:00 PM" 12 and
    // "03:00 PM" 15.
    return std::pair{hour % 12 + (t.substr(6) == "PM" ? 12 : 0), minute};
}

bool IsCheckDue(const std::string& mode, const std::string& frequency, const std::string& time, const LocalTime& now) {
    static const std::array<const char*, 7> weekdays{"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                     "THURSDAY", "FRIDAY", "SATURDAY"};
    if (mode != "AUTOMATIC" && mode != "NOTIFY") return false;
    const auto at = ParseTimeOfDay(time);
    if (!at || at->first != now.hour || at->second != now.minute) return false;
    const std::string rule = Text::UCase(frequency);
    return rule == "EVERY DAY" || (now.weekday >= 0 && now.weekday < 7 && rule == std::string("EVERY ") + weekdays[now.weekday]);
}

bool ScheduleGate::tryStart(const LocalTime& now) {
    // Each factor exceeds the largest value of the field added after it, so different minutes give
    // different numbers. They are keys for comparison, not elapsed minutes.
    const int64_t minute = (((int64_t{now.year} * 13 + now.month) * 32 + now.day) * 24 + now.hour) * 60 + now.minute;
    if (running_ || minute == lastMinute_) return false;
    running_ = true;
    lastMinute_ = minute;
    return true;
}

std::string UpdaterArguments(const std::string& mode, double count, const std::vector<std::string>& available) {
    auto padded = [](std::string text, size_t width) {
        // Resizing also cuts longer text, which keeps the fields after it in place.
        text.resize(width, ' ');
        return text;
    };
    auto flag = [&](int category) {
        const std::string entry = kCategories[static_cast<size_t>(category)].availableEntry;
        return std::find(available.begin(), available.end(), entry) != available.end() ? "Y" : "N";
    };
    return padded(mode, 10) + padded(std::to_string(std::llround(count)), 11) + "EXE" + flag(0) + "DLLS" + flag(1) +
           "REPORTS" + flag(2) + "DATABASEUPDATES" + flag(3) + "HELPFILE" + flag(4) + "AMB";
}

}  // namespace Updates
