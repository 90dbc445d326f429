#pragma once
// The inventory preferences of the current company and branch: whether processing an inventory
// adjustment posts its amount to the ledger, and whether item descriptions show as tool tips
// (which the program follows once the row is stored).

#include "Main/Toolkit/PreferenceForm.h"

class QCheckBox;

namespace Masters {

class frmInventoryPreferences : public Toolkit::PreferenceForm {
    Q_OBJECT
public:
    explicit frmInventoryPreferences(QWidget* parent = nullptr);

    bool SaveRecord() override;

private:
    // A branch without a row shows both boxes unticked; a failure is told.
    void DisplayPreferences();

    QCheckBox* ChkAdjustment_;
    QCheckBox* chkToolTip_;
};

}  // namespace Masters
