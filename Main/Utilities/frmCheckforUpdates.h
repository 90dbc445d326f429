#pragma once
// The check-for-updates window: checks the update server on demand when it is shown, shows the
// check's progress from the program's one check state, and with the user's leave fetches the
// verified updater and ends the program for it. Closing it logs off from the server.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace Toolkit {
class FormToolbar;
}

namespace Utilities {

class frmCheckforUpdates : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckforUpdates(QWidget* parent = nullptr);
    ~frmCheckforUpdates() override;

    // The on-demand check; runs when the window is shown.
    void CheckForUpdates();

    Toolkit::FormToolbar* Toolbar1 = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblBytesTransfered = nullptr;
    QLabel* lblCheckForUpdates = nullptr;
    QProgressBar* ProgressBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showState();
    void hideProgress();

    bool checked_ = false;
};

}  // namespace Utilities
