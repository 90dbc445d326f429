#include "Platform/Ini/UpdaterIni.h"

#include <fstream>

#include "Platform/Ini/IniError.h"

namespace Ini {

const char* const DefaultUpdaterIniText =
    "[UPDATE OPTIONS]\r\nTURN OFF\r\n[UPDATE FREQUENCY]\r\nEvery Day\r\n[UPDATE TIME]\r\n03:00 AM\r\n";

namespace {

void createDefaultFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << DefaultUpdaterIniText;
    out.close();
    if (!out) throw Error("Cannot create the file " + file.string());
}

}  // namespace

void ReadUpdaterIni(const std::filesystem::path& file, UpdateOptions& options) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) createDefaultFile(file);
    LineReader lines = LineReader::open(file);
    ReadUpdaterIni(lines, options);
}

void ReadUpdaterIni(LineReader& lines, UpdateOptions& options) {
    while (!lines.atEnd()) {
        if (lines.readLine() != "[UPDATE OPTIONS]") continue;
        options.option = lines.readLine();
        if (lines.atEnd() || lines.readLine() != "[UPDATE FREQUENCY]") continue;
        options.frequency = lines.readLine();
        if (lines.atEnd() || lines.readLine() != "[UPDATE TIME]") continue;
        options.time = lines.readLine();
    }
}

}  // namespace Ini
