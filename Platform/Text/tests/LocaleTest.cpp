// The conversions must give the same texts and numbers whatever the process locale, in particular
// under locales whose decimal separator is a comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace Text {
namespace {

// Every conversion kind once, written as text so that two runs compare in one step.
std::vector<std::string> sampleConversions() {
    const DateTime t = DateTime::fromDateTime(2024, 4, 5, 14, 7, 9);
    return {
        CStr(Val("1234.5abc")),
        CStr(Val("1,5")),
        CStr(CDbl(" -1,000.25 ")),
        IsNumeric("1,5") ? "numeric" : "not numeric",
        IsNumeric("0.5") ? "numeric" : "not numeric",
        std::to_string(CLng("12.5")),
        BoolText(CBool("0.5")),
        CStr(RoundHalfEven(2.675, 2)),
        CStr(RoundHalfAway(-0.125, 2)),
        Format(1234.5, NumberPattern(2)),
        Format(1234567.891, "#,##0.000"),
        Format(t, "dd/MMM/yyyy hh:mm:ss AM/PM"),
        Format(t, "dddd dd/mm/yyyy"),
        CDate("05/Apr/2024 2:07:09 PM").toIso(),
        UCase("müller straße"),
    };
}

const std::vector<std::string> kExpected = {
    "1234.5", "1", "-1000.25", "not numeric", "numeric", "12", "True", "2.68", "-0.13",
    "1234.50", "1,234,567.891", "05/Apr/2024 02:07:09 PM", "Friday 05/04/2024", "2024-04-05 14:07:09",
    "MÜLLER STRAßE",
};

// Sets the first locale of the list that the system has; when none is installed, compiles one
// into a private folder with localedef (glibc finds it through LOCPATH).
bool useLocale(const std::vector<std::string>& names, const std::string& source) {
    for (const auto& name : names)
        if (std::setlocale(LC_ALL, name.c_str())) return true;
    const auto folder = std::filesystem::temp_directory_path() / "ambrel-test-locales";
    std::filesystem::create_directories(folder);
    const std::string target = (folder / (source + ".UTF-8")).string();
    if (!std::filesystem::exists(target)) {
        const std::string command = "localedef -i " + source + " -f UTF-8 '" + target + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(target)) return false;
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, (source + ".UTF-8").c_str()) != nullptr;
}

class UnderLocale : public ::testing::TestWithParam<std::vector<std::string>> {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST_P(UnderLocale, ConversionsIgnoreTheLocale) {
    ASSERT_EQ(sampleConversions(), kExpected);  // under the C locale
    const auto& names = GetParam();
    if (!useLocale(names, names.front().substr(0, 5))) GTEST_SKIP() << "locale " << names.front() << " not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(sampleConversions(), kExpected);
}

INSTANTIATE_TEST_SUITE_P(CommaDecimals, UnderLocale,
                         ::testing::Values(std::vector<std::string>{"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"},
                                           std::vector<std::string>{"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR", "fr_FR@euro"}),
                         [](const auto& info) { return info.param.front().substr(0, 2); });

}  // namespace
}  // namespace Text
