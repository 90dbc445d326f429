#pragma once
// The small value types a grid is described with: cell ranges, alignment, colours and
// the settings of a cell, a row and a column.

#include <cstdint>
#include <optional>
#include <string>

namespace GridModel {

// A block of cells, both corners included; given in any order, kept with row1 <= row2, col1 <= col2.
struct CellRange {
    CellRange(int row, int col) : CellRange(row, col, row, col) {}
    CellRange(int rowA, int colA, int rowB, int colB)
        : row1(rowA < rowB ? rowA : rowB), col1(colA < colB ? colA : colB),
          row2(rowA < rowB ? rowB : rowA), col2(colA < colB ? colB : colA) {}

    int row1, col1, row2, col2;

    bool operator==(const CellRange&) const = default;
};

// Alignment codes, numbered as the stored grid layouts number them.
enum class Alignment {
    LeftTop = 0, LeftCentre = 1, LeftBottom = 2,
    CentreTop = 3, CentreCentre = 4, CentreBottom = 5,
    RightTop = 6, RightCentre = 7, RightBottom = 8,
    General = 9,  // text to the left, numbers to the right
};

// 0xRRGGBB.
using Colour = std::uint32_t;
constexpr Colour rgb(int red, int green, int blue) {
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}
constexpr Colour Black = 0;
// The desktop's grey text: a cell that does not apply to its row.
constexpr Colour GreyText = rgb(109, 109, 109);

// What a column holds; it decides how the column sorts and whether it shows tick boxes.
enum class ColumnType { Text, Number, Boolean };

enum class EditMode { None = 0, Keyboard = 1, KeyboardAndMouse = 2 };

enum class SortOrder { Ascending, Descending };

// Which cells clear() empties: all of them, or only those outside the fixed rows and columns.
enum class ClearScope { Everything, Scrollable };

// The lines drawn along a cell's edges, in pixels (0: none), in one colour.
struct CellBorders {
    Colour colour = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const CellBorders&) const = default;
};

// Border widths given to a block of cells: its outer edges and the lines between its cells.
// A width below 0 leaves that edge as it is.
struct BorderStyle {
    Colour colour = 0;
    int left = -1, top = -1, right = -1, bottom = -1;
    int vertical = -1, horizontal = -1;  // between neighbouring cells inside the block
};

// How a cell looks, beyond its text. Unset values fall back to the column's or the grid's own.
struct CellFormat {
    bool bold = false;
    double fontSize = 0;   // points; 0: the grid's font size
    std::string fontName;  // empty: the grid's font
    std::optional<Colour> foreColour;
    std::optional<Colour> backColour;
    std::optional<Alignment> alignment;
    std::string picture;  // name of a picture the view knows (e.g. "ImgOpen"); empty: none
    Alignment pictureAlignment = Alignment::LeftCentre;
    CellBorders borders;

    bool operator==(const CellFormat&) const = default;
};

struct ColumnSettings {
    int width = -1;  // twips; below 0: the view's default
    bool hidden = false;
    Alignment alignment = Alignment::General;
    std::string format;     // display format, e.g. "##########0.00"
    ColumnType type = ColumnType::Text;
    std::string comboList;  // drop-down entries joined by "|"; empty: no drop-down
    bool merged = false;    // neighbouring cells with equal text show as one

    bool operator==(const ColumnSettings&) const = default;
};

struct RowSettings {
    std::string data;  // a value kept with the row and never shown
    int height = -1;   // twips; below 0: the grid's default
    bool hidden = false;
    bool merged = false;  // neighbouring cells with equal text show as one
    // Outline: a node row can be collapsed, which hides the rows below it of a greater level.
    bool isNode = false;
    int outlineLevel = 0;
    bool collapsed = false;

    bool operator==(const RowSettings&) const = default;
};

}  // namespace GridModel
