#include "Main/Shell/frmNewPassword.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "Main/Shell/frmLogin.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Passwords/Verifier.h"

using Toolkit::FieldError;
using Toolkit::Program;
using Toolkit::TextField;

namespace Shell {
namespace {

// The server's advisory lock of the books' database that the claim holds.
constexpr const char* kClaimKey = "7340110921";

// Refused rather than cut when too long, as by the password change.
const TextField::Options kFirstPasswordBox{.password = true};

}  // namespace

std::string PasswordLengthFault(const std::string& newPassword) {
    if (QString::fromStdString(newPassword).size() <= MaxPasswordLength) return {};
    return "The New Password can have at most " + std::to_string(MaxPasswordLength) + " characters.";
}

std::unique_ptr<FirstPasswordClaim> FirstPasswordClaim::take(const std::string& connectionString) {
    auto db = Db::Connection::open(connectionString);
    if (!db->scalar(std::string("SELECT pg_try_advisory_lock(") + kClaimKey + ")").toBool()) return nullptr;
    return std::unique_ptr<FirstPasswordClaim>(new FirstPasswordClaim(std::move(db)));
}

std::string PasswordBeingSetText() {
    return "The books on the server have no administrator password yet, and another copy of the program is setting "
           "it. Nobody opens them until it is set: start the program again then.";
}

frmNewPassword::frmNewPassword(QWidget* parent)
    : DocumentForm("frmNewPassword", "Administrator Password", parent),
      txtNewPassword_(addField<TextField>("txtNewPassword", "New Password", kFirstPasswordBox)),
      txtConfirm_(addField<TextField>("txtConfirm", "Confirm New Password", kFirstPasswordBox)) {
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* why = new QLabel("These books are on a server and have no administrator password: anyone who reaches the "
                           "server could open them. Type the password twice; it is asked at every start.");
    why->setObjectName("lblWhy");
    why->setWordWrap(true);
    addContent(*why);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &frmNewPassword::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        Program().Globals.LoginFlag = false;
        reject();
    });
    addContent(*buttons);
    setFocusProxy(&txtNewPassword_.box());
    txtNewPassword_.box().setFocus();
}

void frmNewPassword::Save() {
    if (!runSave([this](Toolkit::SaveContext& save) { return storePassword(save.db); })) return;
    AMBSystem::GlobalVariables& globals = Program().Globals;
    globals.UserName = frmLogin::FixedUserID;
    globals.UserID = frmLogin::FixedUserID;
    globals.LoginFlag = true;
    accept();
}

bool frmNewPassword::storePassword(Db::Connection& db) {
    const std::string password = txtNewPassword_.trimmedText();
    if (password.empty())
        throw FieldError(txtNewPassword_, "Type the administrator password: the books are not opened without one.");
    if (const std::string fault = PasswordLengthFault(password); !fault.empty()) throw FieldError(txtNewPassword_, fault);
    if (password != txtConfirm_.trimmedText()) throw FieldError(txtConfirm_, PasswordsDiffer);
    const auto& globals = Program().Globals;
    // Only over an empty password: one set meanwhile by other means is never overwritten.
    const int64_t set = db.execute(
        "UPDATE Branch_Master SET Admin_Password = ? WHERE Company_Prefix = ? AND Branch_Prefix = ? "
        "AND TRIM(COALESCE(Admin_Password, '')) = ''",
        {Passwords::MakeVerifier(password), globals.CompanyPrefix, globals.BranchPrefix});
    if (set == 1) return true;
    throw FieldError(txtNewPassword_, "The administrator password was set meanwhile. Start the program again to log in.");
}

}  // namespace Shell
