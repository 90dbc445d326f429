#pragma once
// The administrator's password change: the old password, the new one and its confirmation. The
// branch's administrator password is replaced by a verifier of the new one; a new password of
// blanks only removes the login at start.

#include <string>

#include "Main/Toolkit/DocumentForm.h"

namespace Shell {

class frmChangePassword : public Toolkit::DocumentForm {
    Q_OBJECT

public:
    explicit frmChangePassword(QWidget* parent = nullptr);

    // Checks the new password's length, the old password and the confirmation, writes the new
    // password's verifier and closes; anything wrong is shown and nothing is written.
    void Save();

private:
    // False when the current branch prefix names no branch.
    bool storeNewPassword(Db::Connection& db);

    Toolkit::TextField& txtOldPassword_;
    Toolkit::TextField& txtNewPassword_;
    Toolkit::TextField& txtConfirm_;
};

}  // namespace Shell
