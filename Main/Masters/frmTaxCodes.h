#pragma once
// The tax codes of the current company and branch: a code drawn from the branch counter, a
// description, a type ("Sales" or "Purchase"), a default tick and the authorities that make it up,
// whose rates add up to the code's rate. A code that documents use is not deleted.

#include <optional>
#include <string>

#include "Main/Masters/TaxMasterForm.h"

class QComboBox;
class QLabel;

namespace Toolkit {
class GridView;
}

namespace Masters {

class frmTaxCodes : public TaxMasterForm {
    Q_OBJECT
public:
    explicit frmTaxCodes(QWidget* parent = nullptr);

private:
    void clearing();
    void layOutGrid();
    void lookUp() override;
    void showAuthorities();
    void lookUpAuthority(int row);
    void workOutRate();
    void refuseTypedRate(int& keyCode);
    void removeRow(int& keyCode);
    bool storeRecord(Db::Connection& db, const std::string& code) override;
    void deleting();

    Toolkit::TextField& txtTaxDescription_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::TickField& chkDefault_;
    QComboBox& cboTaxType_;
    Toolkit::GridView& flex_;
};

}  // namespace Masters
