#pragma once
// A grid leaving the screen: saved as tab-separated text through the save dialog, or printed
// without a dialog on the default printer (or any printer a caller sets up, a PDF file included).

#include <functional>
#include <memory>
#include <string>

#include <QString>

class QPrinter;
class QWidget;

namespace GridModel {
class Grid;
}

namespace Toolkit {

// The save dialog: the chosen file, or "" when cancelled.
using ExportFileChooser = std::function<QString(const QString& title)>;
// Test seam: replaces the save dialog for the whole program; empty: the dialog.
ExportFileChooser& ExportFileChoice();

// Asks for a file name (starting in the program's data folder, text files offered, overwriting
// asked) and writes every cell there, fixed rows included, as tab-separated text. A cancelled
// dialog, a blank name or a failed write leaves things as they are, without a message.
void ExportGridToText(const std::string& title, const GridModel::Grid& grid, QWidget* parent = nullptr,
                      const ExportFileChooser& chooser = {});

struct GridPrintLayout {
    bool landscape = false;
    double sideMarginTwips = 0;  // left and right
    double topMarginTwips = 0;   // top and bottom
    // Told before each page is drawn (1, 2, ...); it may change the grid's cells for that page.
    std::function<void(int page)> pageStarted;
};

// Prints the rows and columns the grid shows (hidden rows, rows under a collapsed node and columns
// of width 0 left out), its fixed rows at the top of every page. Throws std::runtime_error when
// the printer fails.
void PrintGrid(GridModel::Grid& grid, QPrinter& printer, const GridPrintLayout& layout);

// The default printer of the system, set up for printing without a dialog. Throws
// std::runtime_error("No printer is installed.") when there is none.
std::unique_ptr<QPrinter> DefaultGridPrinter();
// Test seam: gives the printer DefaultGridPrinter() hands out (a PDF file, or none); empty: the system's.
using GridPrinterSource = std::function<std::unique_ptr<QPrinter>()>;
GridPrinterSource& GridPrinterChoice();

}  // namespace Toolkit
