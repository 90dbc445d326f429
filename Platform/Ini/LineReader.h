#pragma once
// A text file read line by line, each line without its line end (CR LF, LF or CR), as the system
// reads its start-up and update files. A reader may keep only the head of each line, so that a file
// of one huge line is never held whole.

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Ini {

class LineReader {
public:
    static constexpr size_t WholeLines = std::numeric_limits<size_t>::max();

    // Each line cut after longestLine characters. Ini::Error("File not found") when the file is
    // missing or cannot be read.
    static LineReader open(const std::filesystem::path& file, size_t longestLine = WholeLines);
    static LineReader fromText(std::string_view text, size_t longestLine = WholeLines);

    bool atEnd() const { return next_ == lines_.size(); }
    // The next line; Ini::Error("Input past end of file") when none is left.
    std::string readLine();

private:
    class Splitter;

    std::vector<std::string> lines_;
    size_t next_ = 0;
};

}  // namespace Ini
