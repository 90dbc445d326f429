#include "Main/Shell/frmLogin.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

using Toolkit::FailureText;
using Toolkit::Program;
using Toolkit::ShowInformation;

namespace Shell {

frmLogin::frmLogin(QWidget* parent)
    : DocumentForm("frmLogin", QString::fromStdString(Program().ProductTitle), parent),
      txtUserID_(Toolkit::HiddenBox(*this, "txtUserID", 20)),
      txtPassword_(addField<Toolkit::TextField>(
          "txtPassword", "&Password", Toolkit::TextField::Options{.maxLength = MaxPasswordLength, .password = true})) {
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    Program().Globals.CompanyPrefix = "DC";
    Program().Globals.BranchPrefix = "HO";
    txtUserID_.setText(FixedUserID);
    txtUserID_.setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(okButton_, &QPushButton::clicked, this, &frmLogin::okClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmLogin::cancelClicked);
    addContent(*buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setFocusProxy(&txtPassword_.box());
    txtPassword_.box().setFocus();

    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] {
        okButton_->setEnabled(true);
        selectPassword();
    });
}

void frmLogin::setFailurePauses(std::chrono::milliseconds afterSecond, std::chrono::milliseconds afterThird) {
    pauseAfterSecond_ = afterSecond;
    pauseAfterThird_ = afterThird;
}

void frmLogin::okClicked() {
    if (pause_.isActive()) return;
    AMBSystem::GlobalVariables& globals = Program().Globals;
    globals.LoginFlag = false;
    const PasswordCheck check = ChechkPwd(Text::Trim(txtUserID_.text().toStdString()), txtPassword_.trimmedText());
    if (check == PasswordCheck::Unreadable) return;  // nothing was compared, so nothing counts
    ++attempts_;
    if (check == PasswordCheck::Matches) {
        globals.UserName = FixedUserID;
        globals.UserID = FixedUserID;
        globals.LoginFlag = true;
        accept();
    } else if (attempts_ > 3) {
        reject();
    } else {
        pauseAfterFailure();
    }
}

void frmLogin::cancelClicked() {
    Program().Globals.LoginFlag = false;
    reject();
}

frmLogin::PasswordCheck frmLogin::ChechkPwd(const std::string& userId, const std::string& password) {
    const AMBSystem::GlobalVariables& globals = Program().Globals;
    bool matches = false;
    try {
        if (Text::UCase(userId) == Text::UCase(FixedUserID)) {
            auto db = Db::Connection::open(globals.ConnectionString);
            Db::Recordset rs = db->query("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = ? AND Company_Prefix = ?",
                                         {globals.BranchPrefix, globals.CompanyPrefix});
            matches = !rs.eof() && Passwords::Matches(password, rs["Admin_Password"].toString());
        }
    } catch (const std::exception& error) {
        ShowInformation(FailureText(error));
        selectPassword();
        return PasswordCheck::Unreadable;
    }
    if (matches) return PasswordCheck::Matches;
    Prompt::message("Check your Password.", "Warning", Prompt::Buttons::OK, Prompt::Icon::Information);
    selectPassword();
    return PasswordCheck::Wrong;
}

void frmLogin::selectPassword() { txtPassword_.focusAndSelect(); }

void frmLogin::pauseAfterFailure() {
    if (attempts_ < 2) return;
    okButton_->setEnabled(false);
    pause_.start(attempts_ == 2 ? pauseAfterSecond_ : pauseAfterThird_);
}

}  // namespace Shell
