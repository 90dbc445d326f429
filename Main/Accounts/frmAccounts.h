#pragma once
// The account card: adds, shows, updates and deletes one account of the current company and
// branch through the ledger library's Account. A new account is placed under a head account
// picked in the account picker and takes the head's type prefix; a stored one is brought onto the
// card by typing its identity or picking it. After a successful save the card shows the stored
// account, so that the next Save updates it.

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DocumentForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace AMBAccounts {
class Account;
}

namespace Accounts {

class frmAccounts : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmAccounts(QWidget* parent = nullptr);

    bool newAccount() const { return newAccount_; }
    void NewAccount(bool on) { newAccount_ = on; }

    bool SaveAccount();
    bool UpdateAccount();
    bool DeleteAccount();
    void DisplayAccount(const std::string& accountNo);
    void NewRecord();
    void ClearAll();
    void DisplayAccountGroupTypes(const std::string& typePrefix);
    // The account number of a non-top account of that identity in the company and branch; "" when none.
    std::string Get_Account_No(const std::string& identity);

    // The head-account and account-number images.
    void ChooseHeadAccount();
    void ChooseAccount();
    // The identity box was left.
    void IdentityLeft();

protected:
    void showEvent(QShowEvent* event) override;
    bool actionAllowed(Toolkit::FormAction action) const override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void saveClicked();
    bool saveOrUpdate() { return newAccount_ ? SaveAccount() : UpdateAccount(); }
    void fillAccount(AMBAccounts::Account& account) const;
    void selectGroup(const std::string& group);
    std::string accountNoOnCard() const;
    void openForm(const char* formName);

    QLabel* lblHeadAccountIdentity_;
    QLabel* lblHeadAccountName_;
    QLabel* lblHeadAccountNo_;
    QLabel* lblAccountNo_;
    QLabel* lblStatus_;
    QLineEdit* txtAccountIdentity_;
    QLineEdit* txtAccountName_;
    QLineEdit* txtCompanyPrefix_;
    QLineEdit* txtBranchPrefix_;
    QLineEdit* txtTypePrefix_;
    QComboBox* cboGroupType_;
    QComboBox* cboType_;
    QCheckBox* chkBudgetFlag_;
    QToolButton* imgAccountLookup_;
    QToolButton* imgAccountNo_;
    bool newAccount_ = true;
    bool lookingUp_ = false;
    AMBSystem::ShownRow shownRow_;  // the stored account as shown, for the update's check
};

using Toolkit::OpenSiblingForm;

}  // namespace Accounts
