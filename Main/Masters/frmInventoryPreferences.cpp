/*
 * Builds a tab with two tick boxes, fills them from the stored inventory preferences and writes
 * them back. The constructor ends by loading, and loading also remembers the row as it was shown.
 * SaveRecord hands that remembered row to the library with the new values, so a save relies on an
 * earlier display. The running program takes over the tool tip choice only after the row has been
 * stored.
 */
#include "Main/Masters/frmInventoryPreferences.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Components/AMBSystem/InventoryPreferences.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"

namespace Masters {
namespace {

constexpr const char* kInventoryPrefsModule = "AMB.InventoryPreferences";

}  // namespace

frmInventoryPreferences::frmInventoryPreferences(QWidget* parent)
    : PreferenceForm("frmInventoryPreferences", "Inventory Preferences", parent) {
    QWidget& tab = addTab("&Default Preferences");
    QGroupBox& adjustment = addFrame(tab, "Inventory Adjustment");
    ChkAdjustment_ = new QCheckBox(&adjustment);
    ChkAdjustment_->setObjectName("ChkAdjustment");
    auto* question =
        new QLabel("When you Process the Inventory Adjustment , do you want to Post the amount to Accounts ?");
    question->setWordWrap(true);
    auto* line = new QHBoxLayout;
    line->addWidget(ChkAdjustment_);
    line->addWidget(question, 1);
    // The cast relies on addFrame giving its frame a QVBoxLayout; with another kind of layout it
    // would be undefined behaviour.
    static_cast<QVBoxLayout*>(adjustment.layout())->addLayout(line);
    QGroupBox& toolTip = addFrame(tab, "Tool Tip");
    chkToolTip_ = &addTickBox(toolTip, "chkToolTip", "Show Item description as ToolTip.");
    // Comes last, because it sets both tick boxes and they must exist by then.
    DisplayPreferences();
}

void frmInventoryPreferences::DisplayPreferences() {
    // Remembered before the values are read; SaveRecord passes it on as the row the user was
    // looking at.
    rememberShownRow("Default_Inventory_Preferences");
    try {
        auto preferences = Toolkit::NewPreferences<AMBSystem::InventoryPreferences>();
        if (!preferences.Get_Inventory_Preferences()) {
            Toolkit::ReportError(kInventoryPrefsModule, "Display Preferences", preferences.ErrDesc());
            return;
        }
        ChkAdjustment_->setChecked(preferences.IncludeAdjustmentPosting);
        chkToolTip_->setChecked(preferences.ShowToolTip);
    } catch (const std::exception& failure) {
        Toolkit::ReportError(kInventoryPrefsModule, "Display Preferences", Toolkit::FailureText(failure));
    }
}

bool frmInventoryPreferences::SaveRecord() {
    try {
        auto preferences = Toolkit::NewPreferences<AMBSystem::InventoryPreferences>();
        preferences.IncludeAdjustmentPosting = ChkAdjustment_->isChecked();
        preferences.ShowToolTip = chkToolTip_->isChecked();
        preferences.LastUpdate = Text::DateTime::now();
        Toolkit::SetStatusText(2, "Saving...");
        preferences.Shown = shownRow();
        // A refusal by the library and an exception are reported by different routes, but both
        // empty the "Saving..." text and return false, leaving the ticks as the user set them.
        if (!preferences.Save_Account_Preferences()) {
            reportRefusedSave(kInventoryPrefsModule, "Save Record", preferences.ErrDesc());
            Toolkit::SetStatusText(2, "");
            return false;
        }
    } catch (const std::exception& failure) {
        Toolkit::ReportError(kInventoryPrefsModule, "Save Record", Toolkit::FailureText(failure));
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // Grids opened from now on follow the stored choice.
    Toolkit::Program().Globals.ShowToolTip = chkToolTip_->isChecked();
    showSaved();
    return true;
}

}  // namespace Masters
