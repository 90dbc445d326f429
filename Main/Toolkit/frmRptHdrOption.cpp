/*
 * Maps a report category to the name of its Default_Setting row and lets the user switch that
 * report's header on or off. The first show event calls Load(), and Save() writes the box back for
 * the same category and branch.
 */
#include "Main/Toolkit/frmRptHdrOption.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"

namespace Toolkit {
namespace {

// The Default_Setting row of a report category; null for a category without one.
const char* SettingName(int32_t category) {
    switch (category) {
        case 3: return "Aged_Recv_Header";
        case 4: return "Aged_Pay_Header";
        default: return nullptr;
    }
}

}  // namespace

frmRptHdrOption::frmRptHdrOption(QWidget* parent)
    : OptionDialog("frmRptHdrOption", "Header Option", "", parent) {
    chkHeader = new QCheckBox("Header Display", Frame1);
    chkHeader->setObjectName("chkHeader");
    // The tick stays for a category without a setting, since Load() then returns before touching
    // the box.
    chkHeader->setChecked(true);
    (new QVBoxLayout(Frame1))->addWidget(chkHeader);
}

void frmRptHdrOption::Load() {
    const char* setting = SettingName(CategoryNo);
    if (!setting) return;
    const std::string value =
        GetFldValue("Default_Setting", "Default_Value", "Default_Name", setting, false, "Branch_Prefix",
                    Program().Globals.BranchPrefix);
    // Only the exact text "Yes" ticks the box; "No", an empty value or "yes" clears it.
    chkHeader->setChecked(value == "Yes");
}

void frmRptHdrOption::showEvent(QShowEvent* event) {
    OptionDialog::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Reading only the first
    // time keeps a tick the user has changed but not yet saved.
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void frmRptHdrOption::Save() {
    const char* setting = SettingName(CategoryNo);
    if (!setting) return;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        db->execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = ? AND Branch_Prefix = ?",
                    {chkHeader->isChecked() ? "Yes" : "No", setting, Program().Globals.BranchPrefix});
    } catch (const std::exception& failure) {
        // The failure is reported here and goes no further, so the caller of Save() gets no sign
        // of it.
        ReportError("AMB.RptHdrOption", "Save", FailureText(failure));
    }
}

}  // namespace Toolkit
