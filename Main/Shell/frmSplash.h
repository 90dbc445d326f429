#pragma once
// The splash screen shown before the login: the page of the data folder's "Splash" folder (else the
// one that comes with the program), a ten-second countdown on its only button and then "Continue"
// (a scripted start shortens the countdown with AMBREL_SPLASH_COUNTDOWN=0).
// Continuing lets the start go on, after refreshing the page from the update server for the next
// start when the machine is on-line; closing the window any other way ends the program.

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace Shell {

class SplashRefresh;

// The splash's clock; tests set it.
std::function<QDateTime()>& SplashClock();
// Whether the system reports the machine disconnected (not knowing is not); tests set it.
std::function<bool()>& MachineDisconnected();

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows the splash until it closes; true when the user continued.
    static bool Show();

    // True until "Continue" is clicked: closed with it true, the program ends.
    bool ClosedSplash = true;

    QTextBrowser* WebBrowser1 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblVersion = nullptr;

    // One second of the countdown: the button shows the figure of the tick before.
    void Timer1_Timer();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Command1_Click();
    // On-line when the update server is set up and the system does not report the machine
    // disconnected (not knowing counts as on-line).
    bool IsConnectedToInternet();
    void CheckForUpdates();
    SplashRefresh& refresh();

    QDateTime endOfCountdown_;
    QString timerlabel_;
    std::unique_ptr<SplashRefresh> refresh_;
};

}  // namespace Shell
