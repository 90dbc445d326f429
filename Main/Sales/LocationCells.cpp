/*
 * Keeps the location name and the location code of a grid line matched. A name typed into the line
 * is looked up in the database, while a pick in the lookup dialog brings both values through the
 * program's globals. confirmName and lacksLocation then let a caller test a line.
 */
#include "Main/Sales/LocationCells.h"

#include <QDialog>

#include <memory>

#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace Sales {

using Toolkit::Program;

// The name is bound as a parameter, so quotes in it are harmless to the statement. An unknown name
// and a null code both give nothing.
std::optional<int32_t> LocationCodeOf(const std::string& name) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset row =
        db->query("SELECT INV_Location_Code FROM Inventory_Location WHERE INV_Location_Name = ?", {name});
    if (row.empty() || row["INV_Location_Code"].isNull()) return std::nullopt;
    return row["INV_Location_Code"].toInt();
}

LocationCells::LocationCells(Toolkit::GridView& view, int nameColumn, int codeColumn)
    : view_(view), nameColumn_(nameColumn), codeColumn_(codeColumn) {}

void LocationCells::attachButton() { view_.grid().setComboList(nameColumn_, "..."); }

// An unknown name empties the code, so the old location's code does not remain beside a new name;
// an empty name leaves the code untouched.
void LocationCells::nameEdited(int row) {
    GridModel::Grid& g = view_.grid();
    const std::string name = g.text(row, nameColumn_);
    if (name.empty()) return;
    const std::optional<int32_t> code = LocationCodeOf(name);
    g.setText(row, codeColumn_, code ? std::to_string(*code) : std::string());
}

bool LocationCells::pick(int row, QWidget& parent) {
    auto& globals = Program().Globals;
    // Cleared before the dialog so that an earlier choice is not taken for this one, and again
    // afterwards for the next user of the flag.
    globals.LookupSelected(false);
    std::unique_ptr<QWidget> picker(Toolkit::Forms().create("frmLocationLookup"));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog) return false;
    // Qt::Dialog keeps it a window of its own; setParent without flags would embed it in the
    // parent.
    dialog->setParent(&parent, Qt::Dialog);
    dialog->setWindowTitle("Location Lookup");
    dialog->exec();
    const bool chosen = globals.LookupSelected();
    globals.LookupSelected(false);
    if (!chosen) return false;
    view_.FinishEditing(true);
    GridModel::Grid& g = view_.grid();
    g.setText(row, codeColumn_, globals.Result1);
    g.setText(row, nameColumn_, globals.Result2);
    return true;
}

// Searches by the trimmed name, and on failure leaves the code cell as it was.
bool LocationCells::confirmName(int row) {
    GridModel::Grid& g = view_.grid();
    const std::string name = Text::Trim(g.text(row, nameColumn_));
    const std::optional<int32_t> code = name.empty() ? std::nullopt : LocationCodeOf(name);
    if (code) g.setText(row, codeColumn_, std::to_string(*code));
    return code.has_value();
}

bool LocationCells::lacksLocation(int row) const {
    const GridModel::Grid& g = view_.grid();
    return Text::Trim(g.text(row, nameColumn_)).empty() || Text::Trim(g.text(row, codeColumn_)).empty();
}

}  // namespace Sales
