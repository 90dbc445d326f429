#include "Main/Shell/frmChangePassword.h"

#include <QLineEdit>

#include "Main/Shell/frmLogin.h"
#include "Main/Shell/frmNewPassword.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Passwords/Verifier.h"

using Toolkit::FieldError;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

namespace Shell {
namespace {

const TextField::Options kPasswordBox{.password = true};

}  // namespace

frmChangePassword::frmChangePassword(QWidget* parent)
    : DocumentForm("frmChangePassword", "Change Password", parent),
      txtOldPassword_(addField<TextField>("txtOldPassword", "Old Password", kPasswordBox)),
      txtNewPassword_(addField<TextField>("txtNewPassword", "New Password", kPasswordBox)),
      txtConfirm_(addField<TextField>("txtConfirm", "Confirm New Password", kPasswordBox)) {
    declareActions({{FormAction::Save, "Save"}, {FormAction::Close, "Clos&e"}});
    Toolkit::SetToolbarImages(toolbar(), 4);
    onAction(FormAction::Save, [this] { Save(); });
    connect(&txtConfirm_.box(), &QLineEdit::returnPressed, this, &frmChangePassword::Save);
}

void frmChangePassword::Save() {
    if (!runSave([this](Toolkit::SaveContext& save) { return storeNewPassword(save.db); })) return;
    Toolkit::ShowInformation("Your password is successfully changed");
    accept();
}

bool frmChangePassword::storeNewPassword(Db::Connection& db) {
    const std::string newPassword = txtNewPassword_.trimmedText();
    // Refused rather than cut: the login takes no more than this.
    if (const std::string fault = PasswordLengthFault(newPassword); !fault.empty())
        throw FieldError(txtNewPassword_, fault);
    // A branch prefix names one branch in the whole database.
    Db::Recordset rs = db.query("SELECT Company_Prefix, Admin_Password FROM Branch_Master WHERE Branch_Prefix = ?",
                                {Program().Globals.BranchPrefix});
    if (rs.eof()) return false;
    if (!Passwords::Matches(txtOldPassword_.trimmedText(), rs["Admin_Password"].toString()))
        throw FieldError(txtOldPassword_, "The Old Password is wrong.");
    if (newPassword != txtConfirm_.trimmedText())
        throw FieldError(txtConfirm_, PasswordsDiffer);
    db.execute("UPDATE Branch_Master SET Admin_Password = ? WHERE Company_Prefix = ? AND Branch_Prefix = ?",
               {newPassword.empty() ? std::string() : Passwords::MakeVerifier(newPassword),
                rs["Company_Prefix"].toString(), Program().Globals.BranchPrefix});
    return true;
}

}  // namespace Shell
