#pragma once
// The purchase preferences of the current company and branch: five default accounts, the
// inventory account (loaded and written back unseen) and the purchase return options.

#include <vector>

#include "Components/AMBAccounts/PurchasePreferences.h"
#include "Main/Toolkit/AccountRow.h"
#include "Main/Toolkit/PreferenceForm.h"

class QCheckBox;

namespace Masters {

class frmPurchasePreferences : public Toolkit::PreferenceForm {
    Q_OBJECT
public:
    explicit frmPurchasePreferences(QWidget* parent = nullptr);

    bool SaveRecord() override;

private:
    // A branch without a row shows empty rows without a message; a failure is told.
    void DisplayPreferences();

    std::vector<Toolkit::AccountBinding<AMBAccounts::PurchasePreferences>> accounts_;
    QCheckBox* chkDebitMemo_;
    QCheckBox* ChkDecreaseStock_;
};

}  // namespace Masters
