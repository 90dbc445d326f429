#pragma once
// The bank account a cheque is drawn on: the list of the branch's bank accounts by name
// (`cboBankList`), the hidden list of their ledger account numbers at the same positions
// (`cboAccountNo`), and the form's cheque number box, which takes the account's next cheque
// number whenever an account is chosen, by the user or by a fill that selects the first. Opening
// the list reads the accounts again and starts from the first; typing into it is refused, so an
// account is only ever picked from the list.

#include <functional>
#include <string>

#include <QComboBox>

class QLineEdit;

namespace Toolkit {

class BankChequeChoice : public QObject {
public:
    // Builds both lists under parent (the account numbers hidden); failures of a choice are
    // recorded under the module as "cboBankList".
    BankChequeChoice(QWidget& parent, QLineEdit& chequeNo, std::string module);

    QComboBox& names() { return *names_; }
    QComboBox& accountNumbers() { return *accountNumbers_; }

    // Both lists from the branch's bank accounts; with selectFirst the first is chosen, which
    // draws its cheque number.
    void fill(bool selectFirst);
    // No account chosen; the lists keep their entries and the cheque number its text.
    void clear();
    // A stored choice, found by its account number (the stored name added when the account is
    // no longer listed); the cheque number box is left to the caller.
    void showStored(const std::string& bankName, const std::string& accountNo);

    std::string bankName() const;
    std::string accountNo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);

    QComboBox* names_;
    QComboBox* accountNumbers_;
    QLineEdit& chequeNo_;
    std::string module_;
};

}  // namespace Toolkit
