/*
 * Collects the start-up settings in one pass: the file overload opens the reader with the length
 * limit, and each value is read right after its header, so it is never tested as a header itself.
 */
#include "Platform/Ini/StartupIni.h"

namespace Ini {

StartupSettings ReadStartupIni(const std::filesystem::path& file) {
    LineReader lines = LineReader::open(file, LongestStartupLine);
    return ReadStartupIni(lines);
}

StartupSettings ReadStartupIni(LineReader& lines) {
    StartupSettings settings;
    while (!lines.atEnd()) {
        const std::string line = lines.readLine();
        if (line == "[Database]") settings.databaseKind = lines.readLine();
        else if (line == "[Data Source]") settings.dataSourceName = lines.readLine();
    }
    return settings;
}

}  // namespace Ini
