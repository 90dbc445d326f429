#pragma once
// The sales preferences of the current company and branch: six default accounts, the sales
// return options, whether prices include sales tax and the captions of the four tax terms that
// the sales forms show. A successful save also hands the sales tax choice to the program and
// renames the main window's two tax items after the captions.

#include <vector>

#include "Components/AMBAccounts/SalesPreferences.h"
#include "Main/Toolkit/AccountRow.h"
#include "Main/Toolkit/PreferenceForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace Masters {

class frmSalesPreferences : public Toolkit::PreferenceForm {
    Q_OBJECT
public:
    explicit frmSalesPreferences(QWidget* parent = nullptr);

    bool SaveRecord() override;

private:
    void buildSalesProcessTab();
    // Fills what it can; stops quietly at a failure. A branch without a row keeps the defaults.
    void DisplayPreferences(const std::string& branchPrefix);
    // "Invalid Entry" with the focus on the first empty caption of the tax authority and code.
    bool captionsValid();
    // Reads the stored row first, so the sales order options, which this form does not show,
    // keep their values; then sets what the form shows.
    bool store(AMBAccounts::SalesPreferences& preferences);

    std::vector<Toolkit::AccountBinding<AMBAccounts::SalesPreferences>> accounts_;
    QCheckBox* chkGenCreditMemo_;
    QCheckBox* chkRS_;
    QCheckBox* chkSalesTax_;
    QGroupBox* FrameSalesTax_;
    QLineEdit* txtTaxCode_;
    QLineEdit* TxtTaxRate_;
    QLineEdit* txtTaxAuthority_;
    QLineEdit* txtTaxAmount_;
};

}  // namespace Masters
