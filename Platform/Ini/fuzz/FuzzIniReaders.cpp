// Feeds arbitrary text to the ini readers; a value written must read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "Platform/Ini/IniError.h"
#include "Platform/Ini/ProfileText.h"
#include "Platform/Ini/StartupIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ini::LineReader lines = Ini::LineReader::fromText(text);
    try {
        Ini::ReadStartupIni(lines);
    } catch (const Ini::Error&) {
    }

    Ini::ProfileText profile = Ini::ProfileText::parse(text);
    const auto sections = profile.sections();
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    profile.value(section, "key");
    // The first line of the input, used as a value, must survive a write and a fresh parse.
    const std::string_view value = text.substr(0, text.find_first_of("\r\n"));
    try {
        profile.setValue(section, "FuzzKey", value);
    } catch (const std::invalid_argument&) {
        return 0;  // a section name the input made that no writer may use
    }
    const auto again = Ini::ProfileText::parse(profile.text());
    if (again.value(section, "FuzzKey") != value) std::abort();
    return 0;
}
