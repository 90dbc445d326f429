#pragma once
// The default posting accounts of the current company and branch: seventeen account rows over
// the branch's row of Default_Account_Preferences.

#include <vector>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Main/Toolkit/AccountRow.h"
#include "Main/Toolkit/PreferenceForm.h"

namespace Masters {

class frmAccountPreferences : public Toolkit::PreferenceForm {
    Q_OBJECT
public:
    explicit frmAccountPreferences(QWidget* parent = nullptr);

    bool SaveRecord() override;

private:
    // Fills every row it can; a branch without a row shows empty rows, without a message.
    void DisplayPreferences(const std::string& branchPrefix);

    std::vector<Toolkit::AccountBinding<AMBAccounts::AccountPreferences>> accounts_;
};

}  // namespace Masters
