/*
 * Writes a DateTime through a letter pattern and reads one back from text. Format walks the
 * pattern once, handing each run of a field letter to writeField and copying the rest. ParseDate
 * moves a single DateScanner over the trimmed text: scanDate takes the date, scanTime the time,
 * and each continues where the one before stopped. The scanner does not go back after a failed
 * read, so a failure in either part ends the whole parse. IsDate and CDate only wrap ParseDate.
 */
#include "Platform/Text/DateText.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Text {
namespace {

// Both writing and reading use these names, and the short forms are their first three letters, so
// a change here alters what Format gives and what ParseDate accepts.
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string padded(int n, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, n);
    return buffer;
}

// The position must not lie past the end of the text, since the unsigned subtraction would wrap
// round to a huge length.
bool startsWithNoCase(std::string_view text, size_t pos, std::string_view what) {
    return text.size() - pos >= what.size() && EqualsNoCase(text.substr(pos, what.size()), what);
}

// Writes one run of a pattern letter; `afterHour` makes m the minutes.
std::string writeField(const DateTime& t, char letter, size_t count, bool afterHour, bool twelveHour) {
    const auto number = [count](int n) { return count >= 2 ? padded(n, 2) : std::to_string(n); };
    switch (letter) {
    case 'd':
        if (count <= 2) return number(t.day());
        // weekday() counts from 1 for Sunday, hence the shift to a zero-based index.
        return count == 3 ? std::string(kDayNames[t.weekday() - 1]).substr(0, 3) : kDayNames[t.weekday() - 1];
    case 'm':
        if (afterHour && count <= 2) return number(t.minute());
        if (count <= 2) return number(t.month());
        return count == 3 ? std::string(kMonthNames[t.month() - 1]).substr(0, 3) : kMonthNames[t.month() - 1];
    case 'y':
        if (count >= 3) return padded(t.year(), 4);
        if (count == 2) return padded(t.year() % 100, 2);
        // A single y is the day of the year: 1 February is 31 days after 1 January, and adding 1
        // gives 32.
        return std::to_string(t.serialDay() - DateTime::fromDate(t.year(), 1, 1).serialDay() + 1);
    case 'h': {
        int hour = t.hour();
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        return number(hour);
    }
    case 'n':
        return number(t.minute());
    default:  // 's'
        return number(t.second());
    }
}

// Reads the parts of a date text one by one.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    bool skipBlanks() {
        const size_t start = pos_;
        while (peek() == ' ') ++pos_;
        return pos_ > start;
    }

    struct Number {
        int value;
        size_t digits;
    };
    // Reads one to maxDigits digits and fails if another digit follows, so "123" is refused as a
    // two-digit field rather than read as 12. Without any digit the position has not moved, which
    // lets month() go on to try a name.
    std::optional<Number> number(size_t maxDigits) {
        const size_t start = pos_;
        int value = 0;
        while (IsAsciiDigit(peek()) && pos_ - start < maxDigits) value = value * 10 + (text_[pos_++] - '0');
        if (pos_ == start || IsAsciiDigit(peek())) return std::nullopt;
        return Number{value, pos_ - start};
    }

    // "Apr" or "April" in any letter case.
    std::optional<int> monthName() {
        // The whole run of letters has to match, so "Apri" is no month. The position moves only on
        // a match.
        size_t end = pos_;
        while (end < text_.size() && isLetter(text_[end])) ++end;
        const std::string_view word = text_.substr(pos_, end - pos_);
        for (size_t m = 0; m < kMonthNames.size(); ++m) {
            const std::string_view name = kMonthNames[m];
            if (EqualsNoCase(word, name) || EqualsNoCase(word, name.substr(0, 3))) {
                pos_ = end;
                return static_cast<int>(m) + 1;
            }
        }
        return std::nullopt;
    }

    std::optional<int> month() {
        if (const auto n = number(2)) return n->value;
        return monthName();
    }

    // One of the date separators; blanks may repeat.
    char separator() {
        // A run of blanks counts as one separator, but "/", "-" and "." are taken singly and
        // without blanks around them, so "5 / 4 / 2024" is not read as a date.
        const char c = peek();
        if (c == ' ') {
            skipBlanks();
            return ' ';
        }
        if (c == '/' || c == '-' || c == '.') {
            ++pos_;
            return c;
        }
        return '\0';
    }

    // Looks ahead without moving: digits followed by ":" mean a time, so "14:30" is told from
    // "14/3/2024" before anything is consumed.
    bool startsTime() const {
        size_t i = pos_;
        while (i < text_.size() && IsAsciiDigit(text_[i])) ++i;
        return i > pos_ && i < text_.size() && text_[i] == ':';
    }

    bool takeNoCase(std::string_view word) {
        if (!startsWithNoCase(text_, pos_, word)) return false;
        pos_ += word.size();
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// One or two digits fall in a hundred-year window: 29 gives 2029 and 30 gives 1930. Three digits
// give -1, which is left for isValidDate to judge.
int windowedYear(const DateScanner::Number& year) {
    if (year.digits <= 2) return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    return year.digits == 4 ? year.value : -1;
}

// The digit count of the first number settles the order: four digits mean year-month-day, one or
// two mean day-month-year, and three are refused. The two separators must be the same, so
// "05/04-2024" fails.
std::optional<DateTime> scanDate(DateScanner& s) {
    const auto first = s.number(4);
    if (!first) return std::nullopt;
    const char separator = s.separator();
    if (separator == '\0') return std::nullopt;
    const auto month = s.month();
    if (!month || s.separator() != separator) return std::nullopt;
    int year = 0, day = 0;
    if (first->digits == 4) {
        const auto last = s.number(2);
        if (!last) return std::nullopt;
        year = first->value;
        day = last->value;
    } else {
        const auto last = s.number(4);
        if (first->digits > 2 || !last) return std::nullopt;
        day = first->value;
        year = windowedYear(*last);
    }
    if (!isValidDate(year, *month, day)) return std::nullopt;
    return DateTime::fromDate(year, *month, day);
}

// Seconds since midnight of "h:mm[:ss[.fraction]] [AM|PM]".
std::optional<int> scanTime(DateScanner& s) {
    const auto hour = s.number(2);
    if (!hour || !s.take(':')) return std::nullopt;
    const auto minute = s.number(2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (s.take(':')) {
        const auto sec = s.number(2);
        if (!sec) return std::nullopt;
        second = sec->value;
        // The digits of a fraction are passed over and dropped, not rounded into the seconds.
        if (s.take('.'))
            while (IsAsciiDigit(s.peek())) s.take(s.peek());
    }
    s.skipBlanks();
    int h = hour->value;
    const bool am = s.takeNoCase("AM"), pm = !am && s.takeNoCase("PM");
    if (am || pm) {
        if (h < 1 || h > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || minute->value > 59 || second > 59) return std::nullopt;
    // "1:05:09 PM" gives 13 * 3600 + 5 * 60 + 9 = 47109.
    return h * 3600 + minute->value * 60 + second;
}

}  // namespace

std::string Format(const DateTime& value, std::string_view pattern) {
    // The pattern is searched ahead because the hour is usually written before the AM/PM mark that
    // changes it to the 12-hour clock.
    const bool twelveHour = [&] {
        for (size_t i = 0; i < pattern.size(); ++i)
            if (startsWithNoCase(pattern, i, "AM/PM")) return true;
        return false;
    }();
    std::string text;
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char l = lower(c);
        if (c == '"') {
            const size_t end = pattern.find('"', i + 1);
            text += pattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            // Stops on the closing quote, which the loop then steps over. Without one, the rest of
            // the pattern has been copied and the loop ends.
            i = end == std::string_view::npos ? pattern.size() : end;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            text += pattern[++i];
        } else if (startsWithNoCase(pattern, i, "AM/PM")) {
            // The first letter alone sets the case of the mark.
            const bool upper = c == 'A';
            text += value.hour() < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            // The mark has five characters; the loop adds the fifth.
            i += 4;
        } else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's') {
            size_t count = 1;
            while (i + count < pattern.size() && lower(pattern[i + count]) == l) ++count;
            text += writeField(value, l, count, afterHour, twelveHour);
            // Only field letters change this flag, so the ":" in "hh:mm" keeps it set and mm means
            // minutes. In "hh:mm dd/mm" the first mm clears it, and the second is the month.
            afterHour = l == 'h';
            i += count - 1;
        } else {
            text += c;
        }
    }
    return text;
}

std::optional<DateTime> ParseDate(std::string_view text) {
    DateScanner s(TrimView(text));
    DateTime result;
    if (!s.startsTime()) {
        const auto date = scanDate(s);
        if (!date) return std::nullopt;
        result = *date;
        if (s.atEnd()) return result;
        // Something must part the date from the time: either blanks or one capital "T", as in
        // "2024-04-05T14:30".
        if (!s.skipBlanks() && !s.take('T')) return std::nullopt;
    }
    const auto seconds = scanTime(s);
    // Text left over after the time makes the whole input invalid, rather than being ignored.
    if (!seconds || !s.atEnd()) return std::nullopt;
    return result.addSeconds(*seconds);
}

bool IsDate(std::string_view text) { return ParseDate(text).has_value(); }

DateTime CDate(std::string_view text) {
    const auto date = ParseDate(text);
    if (!date) throw ConversionError("Type mismatch");
    return *date;
}

int DaysInMonth(std::string_view month, int year) {
    // ParseNumber makes "02" and "2" the same month, while "2.5" fails the whole-number comparison
    // and gives 0.
    const std::optional<double> number = ParseNumber(month);
    if (!number || *number != static_cast<int>(*number) || *number < 1 || *number > 12) return 0;
    return daysInMonth(year, static_cast<int>(*number));
}

}  // namespace Text
