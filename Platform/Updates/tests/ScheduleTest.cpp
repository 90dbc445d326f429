/*
 * Pins down when an update check is due, how a gate limits checks, and the exact text handed to
 * the updater program. No test reads the clock: at() builds a moment in December 2026 and passes
 * it in, so results do not depend on the day of the run. IsCheckDue is asked about single moments
 * without memory, while ScheduleGate remembers earlier starts, so the order of its calls matters.
 */
#include "Platform/Updates/Schedule.h"

#include <gtest/gtest.h>

namespace Updates {
namespace {

// 17/12/2026 was a Thursday; 14/12/2026 a Monday.
LocalTime at(int day, int hour, int minute, int second = 0) {
    // The weekday counts from Sunday as 0: day 14 gives 8 % 7 = 1, Monday, and day 17 gives 11 % 7
    // = 4, Thursday. Days before the 6th would give a negative remainder, so new cases need a
    // later day.
    return {2026, 12, day, hour, minute, second, (day - 13 + 7) % 7};
}

// The mode must match in exact case, while the frequency ignores case. Seconds do not matter
// within the minute, and 12 AM means hour 0. A time that cannot be read, such as an empty one or
// "13:00 PM", is never due, even at the hour it seems to name.
TEST(UpdateSchedule, DueInTheScheduledMinuteOfAScheduledDayForTheTwoActiveModes) {
    const struct {
        const char* mode;
        const char* frequency;
        const char* time;
        LocalTime now;
        bool due;
    } cases[] = {
        {"AUTOMATIC", "Every Day", "03:00 AM", at(17, 3, 0, 0), true},
        {"AUTOMATIC", "Every Day", "03:00 AM", at(17, 3, 0, 59), true},
        {"AUTOMATIC", "Every Day", "03:00 AM", at(17, 3, 1, 0), false},
        {"AUTOMATIC", "Every Day", "03:00 AM", at(17, 15, 0, 0), false},
        {"NOTIFY", "every day", "03:00 AM", at(17, 3, 0, 0), true},
        {"NOTIFY", "Every Monday", "03:00 AM", at(14, 3, 0, 0), true},
        {"NOTIFY", "EVERY MONDAY", "03:00 AM", at(14, 3, 0, 0), true},
        {"NOTIFY", "Every Monday", "03:00 AM", at(17, 3, 0, 0), false},
        {"NOTIFY", "Every Thursday", "03:00 AM", at(17, 3, 0, 0), true},
        {"NOTIFY", "Every Day", "12:00 AM", at(17, 0, 0, 10), true},
        {"NOTIFY", "Every Day", "12:00 AM", at(17, 12, 0, 10), false},
        {"NOTIFY", "Every Day", "12:00 PM", at(17, 12, 0, 10), true},
        {"NOTIFY", "Every Day", "11:00 PM", at(17, 23, 0, 10), true},
        {"automatic", "Every Day", "03:00 AM", at(17, 3, 0, 0), false},
        {"TURN OFF", "Every Day", "03:00 AM", at(17, 3, 0, 0), false},
        {"DOWNLOAD", "Every Day", "03:00 AM", at(17, 3, 0, 0), false},
        {"TODOWNLOAD", "Every Day", "03:00 AM", at(17, 3, 0, 0), false},
        {"", "Every Day", "03:00 AM", at(17, 3, 0, 0), false},
        {"AUTOMATIC", "Every Dai", "03:00 AM", at(17, 3, 0, 0), false},
        {"AUTOMATIC", "Every Day", "", at(17, 0, 0, 0), false},
        {"AUTOMATIC", "Every Day", "13:00 PM", at(17, 13, 0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCheckDue(c.mode, c.frequency, c.time, c.now), c.due)
            << c.mode << "|" << c.frequency << "|" << c.time << " at " << c.now.hour << ":" << c.now.minute;
}

TEST(UpdateSchedule, OneCheckAtATimeAndOnePerScheduledMinute) {
    ScheduleGate gate;
    EXPECT_TRUE(gate.tryStart(at(17, 3, 0, 0)));
    EXPECT_FALSE(gate.tryStart(at(17, 3, 0, 30)));  // still running
    // Finishing ends the running state but keeps the minute of the last start, which is why the
    // next call is still refused.
    gate.finished();
    EXPECT_FALSE(gate.tryStart(at(17, 3, 0, 30)));  // the same minute
    EXPECT_TRUE(gate.tryStart(at(18, 3, 0, 0)));
    EXPECT_FALSE(gate.tryStart(at(19, 3, 0, 0)));   // the one before still runs
}

// The mode fills 10 columns and the count 11, then each name carries Y or N, and AMB closes the
// text. An available updater has no flag of its own, so the second case shows only N.
TEST(UpdaterArgumentsText, ModeCountFlagsAndPrefixInSixtySixCharacters) {
    const struct {
        const char* mode;
        double count;
        std::vector<std::string> available;
        const char* arguments;
    } cases[] = {
        {"AUTOMATIC", 3, {"Updates for EXE Available", "Updates for REPORTS Available"},
         "AUTOMATIC 3          EXEYDLLSNREPORTSYDATABASEUPDATESNHELPFILENAMB"},
        {"NOTIFY", 2, {"Updates for Tolvern Updater Available"},
         "NOTIFY    2          EXENDLLSNREPORTSNDATABASEUPDATESNHELPFILENAMB"},
        {"AUTOMATIC ", 12345,
         {"Updates for DLLS Available", "Updates for Database Updates Available", "Updates for Help File Available"},
         "AUTOMATIC 12345      EXENDLLSYREPORTSNDATABASEUPDATESYHELPFILEYAMB"},
    };
    for (const auto& c : cases) {
        const std::string arguments = UpdaterArguments(c.mode, c.count, c.available);
        EXPECT_EQ(arguments, c.arguments);
        // 10 + 11 + 45 characters; a count of one digit or five must not shift the flags.
        EXPECT_EQ(arguments.size(), 66u);
    }
}

}  // namespace
}  // namespace Updates
