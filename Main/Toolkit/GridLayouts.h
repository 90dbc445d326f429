#pragma once
// Grids laid out from the layouts stored in the database: GenerateGrid applies a FlexMaster row
// (place, font, lines, resizing, scroll bars, editing, rows and row heights) and the FlexDetail
// rows of a layout name (one per column, in ColNo order) to a form's grid; ReportGen writes a
// report sheet's thirteen header rows and applies a FlexReportMaster/FlexReportDetail layout.
//
// A layout name without rows is no failure: the grid keeps what the form gave it. Any other
// failure ends the call with the reason in ErrDesc(); what was applied before it stays. Neither
// class shows anything; GenerateFlexGrid is what forms call, and it shows the failure.

#include <memory>
#include <initializer_list>
#include <string>

#include "Platform/Database/Connection.h"

namespace Toolkit {

class GridView;

class GenerateGrid {
public:
    // The database of the layout tables.
    std::string ADOConnectionString;

    // Lays the grid out by the layout's name (matched as stored). The grid on success, nullptr on
    // failure.
    GridView* Generate(GridView& grid, const std::string& FlexID);
    // The last failure; never cleared by a later call.
    const std::string& ErrDesc() const { return errDesc_; }

private:
    std::unique_ptr<Db::Connection> connection_;
    std::string errDesc_;
};

class ReportGen {
public:
    std::string ADOConnectionString;
    std::string CompanyName;
    std::string BranchName;
    std::string CompanyAddress;
    std::string CompanyPhone;

    // Empties the grid, writes the header block over the columns it has (rows 0-12 fixed: company,
    // branch, address, phone, report name and description, two rule rows over columns 0-10) and
    // applies the report's layout. The grid on success, nullptr on failure.
    GridView* Generate(GridView& grid, const std::string& ReportName, const std::string& ReportDesc);
    const std::string& ErrDesc() const { return errDesc_; }

private:
    std::string errDesc_;
};

// What every form calls: empties the grid, lays it out by name and puts the grid picture in the
// top-left cell. A failure of the layout is shown (OK, no icon, the program's title) and leaves
// the grid as far as it got.
void GenerateFlexGrid(const std::string& FlexID, GridView& grid);

// Widens each of the columns to its widest text, heading and rows, where its layout is narrower.
void WidenToTexts(GridView& view, std::initializer_list<int> columns);

}  // namespace Toolkit
