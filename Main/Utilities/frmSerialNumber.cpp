#include "Main/Utilities/frmSerialNumber.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <limits>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"

namespace Utilities {
namespace {

using Toolkit::FormAction;
namespace SerialCol = SerialNumberGrid;

constexpr const char* kSerialModule = "AMB.SerialNumber";
constexpr const char* kLessThanOld = "New Document No. should not be less than old Document No.";

constexpr const char* kShownCounters =
    "SELECT Document_Prefix_ID, Document_Name, Document_Next_No, Manual_Flag FROM Document_Prefix "
    "WHERE Branch_Prefix = ? AND Internal_Flag = 0 ORDER BY Document_Name";
constexpr const char* kStoredNextNo =
    "SELECT Document_Next_No FROM Document_Prefix WHERE Branch_Prefix = ? AND Internal_Flag = 0 "
    "AND Document_Prefix_ID = ?";

GridModel::Colour PaletteColour(QPalette::ColorRole role) {
    return QApplication::palette().color(role).rgb() & 0xFFFFFFu;
}

int64_t PrefixIdOf(const GridModel::Grid& grid, int row) {
    return static_cast<int64_t>(grid.value(row, SerialCol::PrefixId));
}

// A counter's number as typed: digits only, within the counter's range; none otherwise. An empty
// text is 0.
std::optional<int32_t> SerialNumberOf(const std::string& text) {
    int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(number);
}

}  // namespace

frmSerialNumber::frmSerialNumber(QWidget* parent)
    : DocumentForm("frmSerialNumber", "Serial Numbers", parent),
      flex_(*new Toolkit::GridView(this)),
      lblStatus_(Toolkit::AddStatusLabel(toolbar(), *this)) {
    declareActions({{FormAction::Save, "&Save"}, {FormAction::Close, "&Close", "Close this Window"}});
    onAction(FormAction::Save, [this] { SaveDocuments(); });
    flex_.setObjectName("Flex");
    addContent(flex_);
    flex_.BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_.AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_.grid().setCellChangedHandler([this](int row, int col) { cellChanged(row, col); });

    Toolkit::GenerateFlexGrid("Serial Number", flex_);
    GridModel::Grid& grid = flex_.grid();
    if (grid.columns() > SerialCol::Manual) {
        grid.setColumnType(SerialCol::NextNo, GridModel::ColumnType::Number);
        grid.setColumnFormat(SerialCol::NextNo, "##########");
        grid.setColumnType(SerialCol::Manual, GridModel::ColumnType::Boolean);
    }
    lblStatus_.clear();
    Toolkit::SetStatusText(2, "");
    DisplayDocuments();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 4);
}

void frmSerialNumber::DisplayDocuments() {
    GridModel::Grid& grid = flex_.grid();
    loading_ = true;
    try {
        auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        Db::Recordset r = db->query(kShownCounters, {Toolkit::Program().Globals.BranchPrefix});
        if (!r.empty() && grid.columns() > SerialCol::Manual) {
            grid.setRows(static_cast<int>(r.recordCount()) + 1);
            for (int row = 1; !r.eof(); r.moveNext(), ++row) {
                grid.setText(row, SerialCol::PrefixId, r["Document_Prefix_ID"].toString());
                grid.setText(row, SerialCol::Name, r["Document_Name"].toString());
                grid.setText(row, SerialCol::NextNo, r["Document_Next_No"].toString());
                grid.setText(row, SerialCol::OldNo, r["Document_Next_No"].toString());
                grid.setTicked(row, SerialCol::Manual, r["Manual_Flag"].toBool());
            }
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kSerialModule, "Display Document", Toolkit::FailureText(error));
    }
    loading_ = false;
}

void frmSerialNumber::beforeEdit(int row, int col, bool& cancel) {
    const GridModel::Grid& grid = flex_.grid();
    if (col == SerialCol::Name || (col == SerialCol::NextNo && grid.isTicked(row, SerialCol::Manual))) cancel = true;
}

void frmSerialNumber::afterEdit(int row, int col) {
    const GridModel::Grid& grid = flex_.grid();
    if (col == SerialCol::NextNo && grid.value(row, SerialCol::OldNo) > grid.value(row, SerialCol::NextNo))
        putBackOldNumber(row, kLessThanOld);
}

// Runs for the window's own writes as well as the user's.
void frmSerialNumber::cellChanged(int row, int col) {
    if (row <= 0) return;
    if (col == SerialCol::Manual) manualChanged(row);
    if (col == SerialCol::NextNo && !loading_ && !SerialNumberOf(flex_.grid().text(row, SerialCol::NextNo)))
        putBackOldNumber(row, "Invalid Serial Number");
}

// A manual line's number is typed with each document, so its cell is shaded; clearing the tick
// brings back the stored number, dropping one typed before.
void frmSerialNumber::manualChanged(int row) {
    GridModel::Grid& grid = flex_.grid();
    const GridModel::CellRange cell(row, SerialCol::NextNo);
    if (grid.isTicked(row, SerialCol::Manual)) {
        grid.setBackColour(cell, PaletteColour(QPalette::Button));
        return;
    }
    grid.setBackColour(cell, PaletteColour(QPalette::Base));
    if (loading_) return;  // the number was read with the tick
    try {
        auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        const Db::Value stored =
            db->scalar(kStoredNextNo, {Toolkit::Program().Globals.BranchPrefix, PrefixIdOf(grid, row)});
        if (!stored.isNull()) grid.setText(row, SerialCol::NextNo, stored.toString());
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
}

void frmSerialNumber::putBackOldNumber(int row, const std::string& message) {
    Toolkit::ShowInformation(message);
    GridModel::Grid& grid = flex_.grid();
    grid.setText(row, SerialCol::NextNo, grid.text(row, SerialCol::OldNo));
    grid.setCurrentCell(row, SerialCol::NextNo);
    flex_.EditCell();
}

void frmSerialNumber::SaveDocuments() {
    flex_.FinishEditing();
    lblStatus_.clear();
    Toolkit::SetStatusText(2, "");
    std::optional<Refusal> refusal;
    if (runSave("Save Document", [&](Toolkit::SaveContext& save) { return writeLines(save.db, refusal); })) {
        lblStatus_.setText("Saved");
        Toolkit::SetStatusText(2, "Saved");
        return;
    }
    // Told once the transaction is rolled back, so that nothing stays locked while the user reads.
    if (!refusal) return;
    GridModel::Grid& grid = flex_.grid();
    if (refusal->storedNo) {
        const std::string stored = std::to_string(*refusal->storedNo);
        grid.setText(refusal->row, SerialCol::OldNo, stored);
        grid.setText(refusal->row, SerialCol::NextNo, stored);
    }
    Toolkit::FlexCellError(flex_, refusal->row, SerialCol::NextNo, refusal->message);
}

// Every line in grid order on the save's connection, each counter read and locked first. A line
// left as loaded keeps the stored counter, which others may have raised meanwhile.
bool frmSerialNumber::writeLines(Db::Connection& db, std::optional<Refusal>& refusal) {
    const GridModel::Grid& grid = flex_.grid();
    const std::string& branch = Toolkit::Program().Globals.BranchPrefix;
    for (int row = 1; row < grid.rows(); ++row) {
        const bool manual = grid.isTicked(row, SerialCol::Manual);
        if (!manual && grid.value(row, SerialCol::NextNo) == 0) {
            refusal = Refusal{row, "Invalid Document No.", std::nullopt};
            return false;
        }
        const int64_t id = PrefixIdOf(grid, row);
        const Db::Recordset stored = db.queryForUpdate(
            "SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix_ID = ? AND Branch_Prefix = ?",
            {id, branch});
        if (stored.empty()) continue;
        const int32_t storedNo = stored["Document_Next_No"].toInt();
        int32_t nextNo = storedNo;
        if (!manual && grid.value(row, SerialCol::NextNo) != grid.value(row, SerialCol::OldNo)) {
            const std::optional<int32_t> typed = SerialNumberOf(grid.text(row, SerialCol::NextNo));
            if (!typed) throw std::runtime_error("Type mismatch: " + grid.text(row, SerialCol::NextNo));
            if (*typed < storedNo) {
                refusal = Refusal{row, kLessThanOld, storedNo};
                return false;
            }
            nextNo = *typed;
        }
        db.execute("UPDATE Document_Prefix SET Manual_Flag = ?, Document_Next_No = ? WHERE Document_Prefix_ID = ?",
                   {manual, nextNo, id});
    }
    return true;
}

void frmSerialNumber::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError(kSerialModule, procedure, Toolkit::FailureText(error));
}

}  // namespace Utilities
