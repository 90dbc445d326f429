#include "Platform/Ini/FileReplace.h"

#include <fstream>

#include "Platform/Ini/IniError.h"

namespace Ini {

void ReplaceFileText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            if (std::filesystem::is_regular_file(temporary, error)) std::filesystem::remove(temporary, error);
            throw Error("Cannot write the file " + file.string());
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Error("Cannot write the file " + file.string());
    }
}

}  // namespace Ini
