#include "Platform/Ini/LineReader.h"

#include <fstream>
#include <string>
#include <system_error>

#include "Platform/Ini/IniError.h"

namespace Ini {

LineReader LineReader::open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code unknownSize;
    const auto size = std::filesystem::file_size(file, unknownSize);
    if (!in || unknownSize) throw Error("File not found");
    // Read at its size in one go: a stream grown piece by piece copies a large file many times.
    std::string content(static_cast<size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<size_t>(in.gcount()));
    return fromText(content);
}

LineReader LineReader::fromText(std::string_view text) {
    LineReader reader;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            reader.lines_.emplace_back(text.substr(start));
            break;
        }
        reader.lines_.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return reader;
}

std::string LineReader::readLine() {
    if (atEnd()) throw Error("Input past end of file");
    return lines_[next_++];
}

}  // namespace Ini
