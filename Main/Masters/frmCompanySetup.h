#pragma once
// The company's name and contact details: loaded through the company record and saved back with
// it; a save refreshes the company's name in the program's state and the main window's caption.

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"

class QLabel;
class QLineEdit;

namespace AMBSystem {
class Company;
}

namespace Masters {

class frmCompanySetup : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmCompanySetup(QWidget* parent = nullptr);

    void SaveCompany();

private:
    void DisplayCompany();
    void showCompany(const AMBSystem::Company& company);
    // The company as the boxes hold it.
    void fillCompany(AMBSystem::Company& company) const;
    // The program's company name, printed address, phone and fax as saved.
    void refreshCompanyHeader();
    // The company row as the form now shows it, which a save must still find.
    void rememberShownRow();

    Toolkit::TextField& txtCompanyName_;
    Toolkit::TextField& txtCompanyAddress_;
    Toolkit::TextField& txtCompanyCity_;
    Toolkit::TextField& txtcompanyState_;
    Toolkit::CodeNameField& cboCompanyCountry_;
    Toolkit::TextField& txtCompanyPostal_;
    Toolkit::TextField& txtCompanyPhone_;
    Toolkit::TextField& txtCompanyFax_;
    Toolkit::TextField& txtCompanyEmail_;
    Toolkit::TextField& txtCompanyWebsite_;
    QLineEdit* txtCompanyPrefix_;
    QLabel* lblStatus_ = nullptr;
    AMBSystem::ShownRow shownRow_;
};

}  // namespace Masters
