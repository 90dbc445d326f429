/*
 * Checks how the update options are read, from text in memory and from files in a temporary
 * folder. Each result is reduced to one string of the form mode|day|time, so that a single
 * comparison covers all three values.
 */
#include "Platform/Ini/UpdaterIni.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Ini/IniError.h"
#include "TempFolder.h"

namespace Ini {
namespace {

// "-" marks a value that was never set, which an empty string would not show: a mode alone gives
// "NOTIFY|-|-".
std::string describe(const UpdateOptions& o) {
    return o.option.value_or("-") + "|" + o.frequency.value_or("-") + "|" + o.time.value_or("-");
}

TEST(UpdaterIni, DayAndTimeCountOnlyInTheDefaultOrderAfterTheMode) {
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {DefaultUpdaterIniText, "TURN OFF|Every Day|03:00 AM"},
        {"[UPDATE OPTIONS]\nNOTIFY\n[UPDATE TIME]\n05:00 PM\n", "NOTIFY|-|-"},
        {"[UPDATE FREQUENCY]\nEvery Monday\n[UPDATE OPTIONS]\nAUTOMATIC\n", "AUTOMATIC|-|-"},
        {"[UPDATE OPTIONS]\nAUTOMATIC\n[UPDATE FREQUENCY]\nEvery Friday\nx\n", "AUTOMATIC|Every Friday|-"},
        {"[update options]\nAUTOMATIC\n", "-|-|-"},
        {"", "-|-|-"},
    };
    for (const auto& c : cases) {
        LineReader lines = LineReader::fromText(c.text);
        UpdateOptions options;
        // In the case that ends in "x", that line is read where the time header is expected, so
        // the mode and day are kept and the time stays unset.
        ReadUpdaterIni(lines, options);
        EXPECT_EQ(describe(options), c.read) << c.text;
    }
}

TEST(UpdaterIni, AMissingFileIsCreatedWithTheDefaultsAndAHeaderAtTheEndFailsAfterWhatWasRead) {
    TempFolder folder;
    const auto file = folder.path() / "Updater.ini";
    UpdateOptions options;
    ReadUpdaterIni(file, options);
    EXPECT_EQ(describe(options), "TURN OFF|Every Day|03:00 AM");
    std::ostringstream written;
    written << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_EQ(written.str(), DefaultUpdaterIniText);

    UpdateOptions partial;
    // Written over the default file, so the next read sees these lines. The mode is stored before
    // the absent day rule makes the read throw.
    folder.file("Updater.ini", "[UPDATE OPTIONS]\r\nNOTIFY\r\n[UPDATE FREQUENCY]\r\n");
    EXPECT_THROW(ReadUpdaterIni(file, partial), Error);
    EXPECT_EQ(describe(partial), "NOTIFY|-|-");
}

}  // namespace
}  // namespace Ini
