#pragma once
// The tax authorities of the current company and branch: a code drawn from the branch counter, a
// description, a rate in percent and the ledger account the authority's share is posted on. An
// authority that a tax code uses is not deleted.

#include <optional>
#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QLabel;
class QLineEdit;

namespace Masters {

class frmAuthorities : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmAuthorities(QWidget* parent = nullptr);

private:
    void clearing();
    void lookUpAuthority();
    void showAuthority();
    void lookUpAccount();
    bool validation();
    void saving();
    // Inside the save's transaction: draws a new code, stores the authority; the code stored.
    std::optional<std::string> store(Db::Connection& db, bool isNew);
    void deleting();
    bool isNew() const;
    std::string storedCode() const;

    Toolkit::LookupField& txtCode_;
    Toolkit::TextField& txtDescription_;
    Toolkit::TextField& txtTaxRate_;
    Toolkit::LookupField& txtAccountIdentity_;
    QLabel& lblAccountName_;
    QLineEdit& txtAccountNo_;
    QLabel& lblStatus_;
};

}  // namespace Masters
