#pragma once
// The first administrator password of books on a server, asked before the main window: books
// that anyone who reaches the server could open with every right are never opened. One copy of
// the program asks at a time (FirstPasswordClaim); any other is refused until it is set.

#include <memory>
#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Database/Connection.h"

class QPushButton;

namespace Shell {

// What a new administrator password may not be, by the rules of the password change: the text for
// a password longer than the login takes, or the empty text.
std::string PasswordLengthFault(const std::string& newPassword);
inline constexpr const char* PasswordsDiffer = "The New Password and the Confirm New Password differ.";

// The right of one copy of the program to set the first password of the books on a server, held
// by its own connection until it ends, or until the copy ends however it ends.
class FirstPasswordClaim {
public:
    // Nothing when another copy holds it.
    static std::unique_ptr<FirstPasswordClaim> take(const std::string& connectionString);
    Db::Connection& db() { return *db_; }

private:
    explicit FirstPasswordClaim(std::unique_ptr<Db::Connection> db) : db_(std::move(db)) {}
    std::unique_ptr<Db::Connection> db_;
};

// Said to a copy that starts while another sets the first password.
std::string PasswordBeingSetText();

class frmNewPassword : public Toolkit::DocumentForm {
    Q_OBJECT

public:
    explicit frmNewPassword(QWidget* parent = nullptr);

    // Checks the password and its confirmation and stores its verifier for the head office, which
    // counts as the administrator's login; anything wrong is shown and nothing is written.
    void Save();

private:
    bool storePassword(Db::Connection& db);

    Toolkit::TextField& txtNewPassword_;
    Toolkit::TextField& txtConfirm_;
};

}  // namespace Shell
