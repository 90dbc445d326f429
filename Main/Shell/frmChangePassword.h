#pragma once
// The administrator's password change: the old password, the new one and its confirmation. The
// branch's administrator password is replaced by a verifier of the new one; a new password of
// blanks only removes the login at start.

#include <QDialog>

#include <string>

#include "Platform/Database/Connection.h"

class QLineEdit;

namespace Shell {

class frmChangePassword : public QDialog {
    Q_OBJECT

public:
    explicit frmChangePassword(QWidget* parent = nullptr);

    // Checks the old password and the confirmation, writes the new password's verifier and closes;
    // anything wrong is shown and nothing is written.
    void Save();

private:
    QLineEdit* passwordBox(const char* objectName);
    // The first branch of the current branch prefix; false when there is none.
    bool readBranch(Db::Connection& db, std::string& companyPrefix, std::string& stored);

    QLineEdit* txtOldPassword_;
    QLineEdit* txtNewPassword_;
    QLineEdit* txtConfirm_;
};

}  // namespace Shell
