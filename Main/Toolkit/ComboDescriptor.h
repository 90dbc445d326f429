#pragma once
// A code/name list read from a reference table: which table, which columns, which rows, in which
// order, and which entry is selected after a fill. One descriptor feeds a pair of combo boxes
// (entry n of the name box belongs to entry n of the code box) and the drop-down of a grid column.

#include <functional>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

class QComboBox;

namespace GridModel {
class Grid;
}

namespace Toolkit {

struct ComboDescriptor {
    std::string table{};
    std::string codeColumn{};
    std::string nameColumn{};
    // A condition with "?" for each value (from code only), and its values, read at each fill;
    // empty for every row.
    std::string filter{};
    std::function<Db::Params()> filterValues{};
    // Columns to order by; the name column when empty.
    std::string order{};
    // Read as well, for callers that fill a third box (a currency's symbol).
    std::string extraColumn{};

    bool skipEmptyNames = false;
    bool namesWithApostrophes = false;  // stored with "~"
    bool positionAsData = false;        // each entry carries its position as item data

    // The entry selected when the caller asks for the default: the entry whose code equals
    // defaultCode() (compared as numbers when numericCodes), else the first one when
    // firstOtherwise. defaultCode may throw: the failure is shown and nothing is selected.
    std::function<std::optional<std::string>()> defaultCode{};
    bool numericCodes = false;
    bool firstOtherwise = true;
};

struct ComboEntry {
    std::string code;
    std::string name;
    std::string extra;
};

// Texts trimmed. A Null code or name stops the read with "Invalid use of Null (<column>)": the
// entries read before it are in `entries`, and the error is thrown. Database errors are thrown.
void ReadComboEntries(const ComboDescriptor& list, std::vector<ComboEntry>& entries);
std::vector<ComboEntry> ReadComboEntries(const ComboDescriptor& list);

// Empties both boxes and fills them; with selectDefault, selects the descriptor's default entry.
// A failure is shown to the user (or given to the caller's reporter): the entries added before it
// stay and nothing is selected. Returns the entries added.
std::vector<ComboEntry> FillCombo(QComboBox& names, QComboBox& codes, const ComboDescriptor& list,
                                  bool selectDefault,
                                  const std::function<void(const std::exception&)>& reportFailure = {});

// Makes the names the drop-down list of a grid column; entry n's code belongs to the list's name n.
// Failures are thrown, as ReadComboEntries throws them. Returns the entries.
std::vector<ComboEntry> FillGridColumnList(GridModel::Grid& grid, int column, const ComboDescriptor& list);

// The index of the default entry among the codes, or -1.
int DefaultEntry(const ComboDescriptor& list, const std::vector<ComboEntry>& entries);

}  // namespace Toolkit
