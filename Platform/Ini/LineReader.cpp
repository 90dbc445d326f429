#include "Platform/Ini/LineReader.h"

#include <fstream>
#include <sstream>

#include "Platform/Ini/IniError.h"

namespace Ini {

LineReader LineReader::open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file)) throw Error("File not found");
    std::ostringstream content;
    content << in.rdbuf();
    return fromText(content.str());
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
