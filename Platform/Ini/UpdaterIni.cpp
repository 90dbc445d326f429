/*
 * Reads and rewrites the update options one line at a time. Both file functions first create a
 * missing file from the default text, so that the line reader has something to open. Reading
 * follows a fixed order of headers, while writing accepts them anywhere and fills a temporary file
 * that is renamed last.
 */
#include "Platform/Ini/UpdaterIni.h"

#include <fstream>
#include <system_error>

#include "Platform/Ini/IniError.h"

namespace Ini {

const char* const DefaultUpdaterIniText =
    "[UPDATE OPTIONS]\r\nTURN OFF\r\n[UPDATE FREQUENCY]\r\nEvery Day\r\n[UPDATE TIME]\r\n03:00 AM\r\n";

namespace {

void createDefaultFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << DefaultUpdaterIniText;
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested below.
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
        // A line that fails this check is used up, and the search for the mode header goes on
        // after it. With "[UPDATE OPTIONS]", "NOTIFY", "[UPDATE TIME]", "05:00 PM" the time header
        // is consumed here, so the time stays unset.
        if (lines.atEnd() || lines.readLine() != "[UPDATE FREQUENCY]") continue;
        options.frequency = lines.readLine();
        if (lines.atEnd() || lines.readLine() != "[UPDATE TIME]") continue;
        options.time = lines.readLine();
    }
}

UpdateOptions WriteUpdaterIni(const std::filesystem::path& file, const UpdateOptions& values) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) createDefaultFile(file);
    LineReader lines = LineReader::open(file);
    // Beside the original, so that the rename stays within one folder: "Updater.ini" is copied to
    // "Updater-temp.ini".
    const std::filesystem::path temporary =
        file.parent_path() / (file.stem().string() + "-temp" + file.extension().string());
    const std::pair<const char*, std::optional<std::string> UpdateOptions::*> headers[] = {
        {"[UPDATE OPTIONS]", &UpdateOptions::option},
        {"[UPDATE FREQUENCY]", &UpdateOptions::frequency},
        {"[UPDATE TIME]", &UpdateOptions::time},
    };
    UpdateOptions written;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        while (out && !lines.atEnd()) {
            const std::string line = lines.readLine();
            out << line << "\r\n";
            for (const auto& [header, member] : headers) {
                if (line != header) continue;
                // The old value line is consumed even when a new value replaces it, or the loop
                // would copy it as well. A header on the last line has no stored value, and an
                // empty one is used.
                const std::string stored = lines.atEnd() ? std::string() : lines.readLine();
                written.*member = (values.*member).value_or(stored);
                out << *(written.*member) << "\r\n";
            }
        }
        out.close();
        if (!out) {
            if (std::filesystem::is_regular_file(temporary, ignored)) std::filesystem::remove(temporary, ignored);
            throw Error("Cannot write the file " + temporary.string());
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file, failure);
    if (failure) {
        std::filesystem::remove(temporary, ignored);
        throw Error("Cannot replace the file " + file.string() + ": " + failure.message());
    }
    return written;
}

}  // namespace Ini
