#include "Platform/Ini/LineReader.h"

#include <array>
#include <fstream>
#include <string>
#include <system_error>

#include "Platform/Ini/IniError.h"

namespace Ini {

// Splits text fed in pieces into lines, keeping the head of each; a line end split between two
// pieces (CR, then LF) still counts once.
class LineReader::Splitter {
public:
    Splitter(LineReader& reader, size_t longestLine) : lines_(reader.lines_), longestLine_(longestLine) {}

    void feed(std::string_view text) {
        for (const char c : text) {
            if (afterCarriageReturn_ && c == '\n') {
                afterCarriageReturn_ = false;
                continue;
            }
            afterCarriageReturn_ = c == '\r';
            if (c == '\r' || c == '\n') {
                lines_.push_back(std::move(line_));
                line_.clear();
                inLine_ = false;
                continue;
            }
            inLine_ = true;
            if (line_.size() < longestLine_) line_.push_back(c);
        }
    }

    // The last line, when the text does not end with a line end.
    void finish() {
        if (inLine_) lines_.push_back(std::move(line_));
    }

private:
    std::vector<std::string>& lines_;
    size_t longestLine_;
    std::string line_;
    bool inLine_ = false;
    bool afterCarriageReturn_ = false;
};

LineReader LineReader::open(const std::filesystem::path& file, size_t longestLine) {
    std::ifstream in(file, std::ios::binary);
    std::error_code unknown;
    if (!in || !std::filesystem::is_regular_file(file, unknown)) throw Error("File not found");
    LineReader reader;
    Splitter splitter(reader, longestLine);
    std::array<char, 64 * 1024> piece;
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0)
        splitter.feed(std::string_view(piece.data(), static_cast<size_t>(in.gcount())));
    splitter.finish();
    return reader;
}

LineReader LineReader::fromText(std::string_view text, size_t longestLine) {
    LineReader reader;
    Splitter splitter(reader, longestLine);
    splitter.feed(text);
    splitter.finish();
    return reader;
}

std::string LineReader::readLine() {
    if (atEnd()) throw Error("Input past end of file");
    return lines_[next_++];
}

}  // namespace Ini
