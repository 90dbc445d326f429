#pragma once
// The next number of every document type of the current branch, and whether its numbers are typed
// by hand: one grid line per counter, checked as the user types and saved in one transaction.
// A save never sets a counter back: a line left as it was keeps a counter that others raised
// since the window opened, and a typed number below the stored counter refuses the whole save.

#include <cstdint>
#include <optional>
#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QLabel;

namespace Toolkit {
class GridView;
}

namespace Utilities {

// The columns of the grid "Flex" (layout "Serial Number").
namespace SerialNumberGrid {
constexpr int PrefixId = 1;  // Document_Prefix_ID
constexpr int Name = 2;      // Document_Name
constexpr int NextNo = 3;    // the new next number
constexpr int OldNo = 4;     // Document_Next_No as loaded when the window opened
constexpr int Manual = 5;    // Manual_Flag
}  // namespace SerialNumberGrid

class frmSerialNumber : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmSerialNumber(QWidget* parent = nullptr);

    // Fills the grid with the branch's document types.
    void DisplayDocuments();
    // Writes the grid back; "Saved" once committed.
    void SaveDocuments();

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;

private:
    // Why a save stopped at a line: the message and, where the stored counter is higher than the
    // number typed, that counter.
    struct Refusal {
        int row;
        std::string message;
        std::optional<int32_t> storedNo;
    };

    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void cellChanged(int row, int col);
    void manualChanged(int row);
    // The message, the line's old number back in column 3 and that cell open again.
    void putBackOldNumber(int row, const std::string& message);
    bool writeLines(Db::Connection& db, std::optional<Refusal>& refusal);

    Toolkit::GridView& flex_;
    QLabel& lblStatus_;
    bool loading_ = false;
};

}  // namespace Utilities
