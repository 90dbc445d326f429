#include "Main/Shell/frmChangePassword.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Text/Strings.h"

using Toolkit::FailureText;
using Toolkit::Program;
using Toolkit::ShowInformation;

namespace Shell {
namespace {

std::string trimmed(const QLineEdit* box) { return Text::Trim(box->text().toStdString()); }

void focusOn(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

}  // namespace

frmChangePassword::frmChangePassword(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmChangePassword");
    setWindowTitle("Change Password");

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("Toolbar1");
    toolbar->addSeparator();
    QAction* save = toolbar->addAction("Save");
    save->setObjectName("Save");
    toolbar->addSeparator();
    QAction* close = toolbar->addAction("Clos&e");
    close->setObjectName("Close");
    connect(save, &QAction::triggered, this, &frmChangePassword::Save);
    connect(close, &QAction::triggered, this, &QDialog::reject);

    txtOldPassword_ = passwordBox("txtOldPassword");
    txtNewPassword_ = passwordBox("txtNewPassword");
    txtConfirm_ = passwordBox("txtConfirm");
    connect(txtConfirm_, &QLineEdit::returnPressed, this, &frmChangePassword::Save);

    auto* fields = new QFormLayout;
    fields->addRow("Old Password", txtOldPassword_);
    fields->addRow("New Password", txtNewPassword_);
    fields->addRow("Confirm New Password", txtConfirm_);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addLayout(fields);
}

QLineEdit* frmChangePassword::passwordBox(const char* objectName) {
    auto* box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(15);
    return box;
}

bool frmChangePassword::readBranch(Db::Connection& db, std::string& companyPrefix, std::string& stored) {
    // A branch prefix names one branch in the whole database.
    Db::Recordset rs = db.query("SELECT Company_Prefix, Admin_Password FROM Branch_Master WHERE Branch_Prefix = ?",
                                {Program().Globals.BranchPrefix});
    if (rs.eof()) return false;
    companyPrefix = rs["Company_Prefix"].toString();
    stored = rs["Admin_Password"].toString();
    return true;
}

void frmChangePassword::Save() {
    const std::string newPassword = trimmed(txtNewPassword_);
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        std::string companyPrefix, stored;
        if (!readBranch(*db, companyPrefix, stored)) return;
        if (!Passwords::Matches(trimmed(txtOldPassword_), stored)) {
            ShowInformation("The Old Password is wrong.");
            focusOn(txtOldPassword_);
            return;
        }
        if (newPassword != trimmed(txtConfirm_)) {
            ShowInformation("The New Password and the Confirm New Password differ.");
            focusOn(txtConfirm_);
            return;
        }
        db->execute("UPDATE Branch_Master SET Admin_Password = ? WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                    {newPassword.empty() ? std::string() : Passwords::MakeVerifier(newPassword), companyPrefix,
                     Program().Globals.BranchPrefix});
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
        return;
    }
    ShowInformation("Your password is successfully changed");
    accept();
}

}  // namespace Shell
