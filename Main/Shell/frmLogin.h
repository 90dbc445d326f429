#pragma once
// The administrator's login at start: one fixed user, the password of the head office of the
// first company. Four wrong passwords close the dialog; after the second and the third the OK
// button rests for a moment, so passwords cannot be tried at speed.

#include <QTimer>

#include <chrono>
#include <string>

#include "Main/Toolkit/DocumentForm.h"

class QLineEdit;
class QPushButton;

namespace Shell {

// The longest administrator password, in characters: the login box takes no more, and the
// password change refuses a longer one.
inline constexpr int MaxPasswordLength = 15;

class frmLogin : public Toolkit::DocumentForm {
    Q_OBJECT

public:
    // The one user there is.
    static constexpr const char* FixedUserID = "vostk";

    explicit frmLogin(QWidget* parent = nullptr);

    // How long OK rests after the second and after the third failed check.
    void setFailurePauses(std::chrono::milliseconds afterSecond, std::chrono::milliseconds afterThird);

private:
    enum class PasswordCheck { Matches, Wrong, Unreadable };

    void okClicked();
    void cancelClicked();
    // Compares with the stored verifier of the current company's and branch's administrator;
    // tells the user when the password is wrong or cannot be checked.
    PasswordCheck ChechkPwd(const std::string& userId, const std::string& password);
    void selectPassword();
    void pauseAfterFailure();

    QLineEdit& txtUserID_;
    Toolkit::TextField& txtPassword_;
    QPushButton* okButton_;
    QTimer pause_;
    int attempts_ = 0;
    std::chrono::milliseconds pauseAfterSecond_{500};
    std::chrono::milliseconds pauseAfterThird_{1000};
};

}  // namespace Shell
