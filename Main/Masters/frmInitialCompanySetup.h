#pragma once
// The company's first set-up: its country, home currency and decimal places. Every close of the
// window stores the choice in the company's and the branch's rows, marks the set-up done and
// refreshes the program's state, so the forms opened afterwards use the new currency and digits.

#include <optional>
#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QComboBox;
class QGroupBox;

namespace Masters {

class frmInitialCompanySetup : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmInitialCompanySetup(QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    void FillDigitLists();
    static std::optional<std::string> companyCountry();
    // Selects the country's currency and its decimal places.
    void ShowCountryCurrency(const std::string& countryName);
    void countryChosen();
    void currencyChosen();
    void selectAmountDigits(int index);
    // Both rows in one transaction, then the program's state; a failure is shown and changes nothing.
    void storeChoice();

    QGroupBox* Frame1_;
    Toolkit::FieldFrame currency_;
    Toolkit::CodeNameField& cboCompanyCountry_;
    Toolkit::CodeNameField& cboCurrency_;
    QComboBox* cboQtyDigits_;
    QComboBox* cboAmountDigits_;
    QComboBox* cboPricingDigits_;
    bool stored_ = false;
};

}  // namespace Masters
