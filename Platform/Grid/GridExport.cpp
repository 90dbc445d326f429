/*
 * Builds the complete text in memory from the stored cell texts, not their display formats, before
 * the target file is opened and truncated.
 */
#include "Platform/Grid/GridExport.h"

#include <fstream>
#include <stdexcept>

namespace GridModel {

std::string toTabSeparated(const Grid& grid) {
    std::string out;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            if (c > 0) out += '\t';
            for (char ch : grid.text(r, c)) out += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
        }
        out += "\r\n";
    }
    return out;
}

void saveTabSeparated(const Grid& grid, const std::filesystem::path& file) {
    const std::string text = toTabSeparated(grid);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the state tested
    // next.
    out.close();
    if (!out) throw std::runtime_error("The grid could not be saved to " + file.string());
}

}  // namespace GridModel
