#pragma once
// The grid as a text file: one line per row, fixed rows included, cells in column order
// (fixed columns included) separated by a tab, lines ended by CR LF.

#include "Platform/Grid/Grid.h"

#include <filesystem>
#include <string>

namespace GridModel {

// A tab or line break inside a cell becomes a blank, so that every row stays one line
// and every cell keeps its column.
std::string toTabSeparated(const Grid& grid);

// Replaces an existing file. Throws std::runtime_error naming the file when it cannot be written.
void saveTabSeparated(const Grid& grid, const std::filesystem::path& file);

}  // namespace GridModel
