#pragma once
// When the update timer starts a check, and the one argument the updater program is started with.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Updates {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
};

// The hour and minute of "03:00 AM" ("12:00 AM" is midnight, "12:00 PM" noon); none when the
// text is not such a time.
std::optional<std::pair<int, int>> ParseTimeOfDay(const std::string& text);

// True in the scheduled minute of a scheduled day, for the modes "AUTOMATIC" and "NOTIFY" only
// (compared exactly); day rules "Every Day" or "Every <weekday>" in any letter case.
bool IsCheckDue(const std::string& mode, const std::string& frequency, const std::string& time, const LocalTime& now);

// One check at a time, and at most one in each scheduled minute however many ticks fall in it.
class ScheduleGate {
public:
    // True when a check may start now; it then counts as running until finished().
    bool tryStart(const LocalTime& now);
    void finished() { running_ = false; }
    bool running() const { return running_; }

private:
    bool running_ = false;
    int64_t lastMinute_ = -1;
};

// The updater's argument, 66 characters: the mode word padded to 10, the item count padded to 11,
// the flags "EXE?DLLS?REPORTS?DATABASEUPDATES?HELPFILE?" ("Y" for a category whose entry is in
// `available`, else "N") and "AMB".
std::string UpdaterArguments(const std::string& mode, double count, const std::vector<std::string>& available);

}  // namespace Updates
