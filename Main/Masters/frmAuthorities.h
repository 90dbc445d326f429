#pragma once
// The tax authorities of the current company and branch: a code drawn from the branch counter, a
// description, a rate in percent and the ledger account the authority's share is posted on. An
// authority that a tax code uses is not deleted.

#include <optional>
#include <string>

#include "Main/Masters/TaxMasterForm.h"

class QLabel;
class QLineEdit;

namespace Masters {

class frmAuthorities : public TaxMasterForm {
    Q_OBJECT
public:
    explicit frmAuthorities(QWidget* parent = nullptr);

private:
    void clearing();
    void lookUp() override;
    void showAuthority();
    void lookUpAccount();
    bool validation();
    bool storeRecord(Db::Connection& db, const std::string& code) override;
    void deleting();

    Toolkit::TextField& txtDescription_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::LookupField& txtAccountIdentity_;
    QLabel& lblAccountName_;
    QLineEdit& txtAccountNo_;
};

}  // namespace Masters
