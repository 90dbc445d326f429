#pragma once
// A text file read line by line, each line whole and without its line end (CR LF, LF or CR), as the
// system reads its start-up and update files.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Ini {

class LineReader {
public:
    // Ini::Error("File not found") when the file is missing or cannot be read.
    static LineReader open(const std::filesystem::path& file);
    static LineReader fromText(std::string_view text);

    bool atEnd() const { return next_ == lines_.size(); }
    // The next line; Ini::Error("Input past end of file") when none is left.
    std::string readLine();

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

}  // namespace Ini
