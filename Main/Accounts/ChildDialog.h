#pragma once
// A window without a toolbar that the main window shows as a child: Escape and the close box
// close it, and as a child its frame goes too.

#include <QDialog>
#include <QMdiSubWindow>

namespace Accounts {

class ChildDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void done(int result) override {
        QDialog::done(result);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    }
};

}  // namespace Accounts
