/*
 * Shows a page under a countdown and lets the start go on only through the one button. The
 * constructor fixes the moment the countdown ends and starts a one-second timer; each tick
 * compares the clock with that moment until the button is enabled, and the click then clears
 * ClosedSplash, refreshes the page when on-line and accepts. Show() reads ClosedSplash after the
 * modal loop, so that member and not the dialog's result carries the answer. One SplashRefresh,
 * made on first use, serves the connection test, the update check and the log-off in done().
 */
#include "Main/Shell/frmSplash.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkInformation>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "Main/Shell/SplashRefresh.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/UpdateService.h"

using Toolkit::Program;

namespace Shell {

namespace {

const QString kCountdown = QStringLiteral("Countdown ..");
const QString kContinue = QStringLiteral("Continue");
constexpr int kCountdownSeconds = 10;

// Scripted starts (the program's own tests, the screenshot driver) shorten the countdown with
// AMBREL_SPLASH_COUNTDOWN, down to none; it never lengthens, and any other value keeps it whole.
int countdownSeconds() {
    bool isNumber = false;
    const int seconds = qEnvironmentVariableIntValue("AMBREL_SPLASH_COUNTDOWN", &isNumber);
    // Accepts 0 to 9: "3" gives 3 seconds, while "10", "-1", "abc" or an unset variable give the
    // full 10.
    return isNumber && seconds >= 0 && seconds < kCountdownSeconds ? seconds : kCountdownSeconds;
}

// Qt has no instance until a backend is loaded, and still none when no backend can tell
// reachability. That case, like an unknown or merely local reachability, returns false; only a
// definite Disconnected returns true.
bool systemReportsDisconnected() {
    if (QNetworkInformation::instance() == nullptr)
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    return information && information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

// Returns a reference to the one stored function, so assigning to the result replaces the clock
// for every later reading.
std::function<QDateTime()>& SplashClock() {
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

std::function<bool()>& MachineDisconnected() {
    static std::function<bool()> disconnected = systemReportsDisconnected;
    return disconnected;
}

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSplash");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(476, 305);

    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setGeometry(0, 0, 476, 276);
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    // A click on a link in the page is not followed, so the page stays in place during the
    // countdown.
    WebBrowser1->setOpenLinks(false);
    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(0, 276, 476, 2);
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(160, 280, 153, 22);
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmSplash::Command1_Click);
    lblVersion = new QLabel(this);  // over the page, which shows through it
    lblVersion->setObjectName("lblVersion");
    QFont font("Arial");
    font.setPointSizeF(8.25);
    font.setBold(true);
    lblVersion->setFont(font);
    lblVersion->setStyleSheet("color: black; background: transparent");
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    std::error_code ignored;
    // A failure to make the folder lands in the error code instead of being thrown, so it does not
    // stop the splash.
    std::filesystem::create_directories(Program().DataFolder / kSplashFolder, ignored);
    WebBrowser1->setSource(QUrl::fromLocalFile(
        Toolkit::ToQt(SplashPageFile(Program().DataFolder, Toolkit::ProgramFolder()).string())));
    const int countdown = countdownSeconds();
    // The end is kept as a moment and not as a number of ticks, so late or lost ticks do not
    // lengthen the wait.
    endOfCountdown_ = SplashClock()().addSecs(countdown);
    Timer1->start();
    // Without a countdown the button is enabled at once instead of after the first second. The
    // call has to follow start(), because it stops the timer.
    if (countdown == 0) Timer1_Timer();
    if (const QScreen* shown = screen())
        move((shown->geometry().width() - width()) / 2, (shown->geometry().height() - height()) / 2);

    // The server edition names itself where the others say only the version.
    const QString version = QStringLiteral("Version %1.%2").arg(AMBREL_VERSION_MAJOR).arg(AMBREL_VERSION_MINOR);
    const bool server = Program().Globals.ProductCode == AMBSystem::AMBP;
    const QString title = Toolkit::ToQt(Program().ProductTitle);
    lblVersion->setText(server ? title + " " + version : version);
    // The label takes the size of its text, which differs between the editions, so the text must
    // be set first.
    lblVersion->adjustSize();
    lblVersion->move(324, 59);
    setWindowTitle("Tolvern " + (server ? title : QStringLiteral("Ambrel")) + " - " + version);
}

frmSplash::~frmSplash() = default;

bool frmSplash::Show() {
    frmSplash splash;
    splash.exec();
    return !splash.ClosedSplash;
}

void frmSplash::Timer1_Timer() {
    // Written before the new figure is worked out: with ten seconds the first tick shows no figure
    // and stores "09", which the second tick shows.
    Command1->setText(kCountdown + " " + timerlabel_);
    // The remaining time's seconds; a late tick never counts past nought.
    const qint64 remaining = SplashClock()().msecsTo(endOfCountdown_);
    // Rounds to the nearest second, since ticks are not exact: 8990 ms left gives 9 where plain
    // division would give 8. A tick 5000 ms late gives -4, raised to 0.
    const qint64 seconds = std::max<qint64>(0, (remaining + 500) / 1000) % 60;
    timerlabel_ = QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
    if (timerlabel_ != "00") return;
    Command1->setText(kContinue);
    Command1->setEnabled(true);
    Command1->setFocus();
    // A further tick would write the countdown text over "Continue".
    Timer1->stop();
}

// Off-line and on-line clicks both end in accept(); the refresh only comes in between and cannot
// hold back the start by its result.
void frmSplash::Command1_Click() {
    ClosedSplash = false;
    if (IsConnectedToInternet()) {
        Command1->setEnabled(false);
        Command1->setText("Please wait...");
        // Paints the text now, because the update check runs within this same click, before the
        // event loop could paint it.
        Command1->repaint();
        CheckForUpdates();
    }
    Timer1->stop();
    accept();
}

bool frmSplash::IsConnectedToInternet() {
    // The system is asked about the network only when an update server is set up.
    return refresh().serverSetUp() && !MachineDisconnected()();
}

void frmSplash::CheckForUpdates() {
    // A refusal shows its number on the button, and the click goes on to close the splash all the
    // same.
    if (const std::optional<int> refused = refresh().CheckForUpdates()) Command1->setText(QString::number(*refused));
}

// Made on first use, so a splash closed before the click never creates one.
SplashRefresh& frmSplash::refresh() {
    if (!refresh_)
        refresh_ = std::make_unique<SplashRefresh>(Program().DataFolder, Toolkit::PublisherKeyFile(), Program().ProductTitle);
    return *refresh_;
}

// Every way of closing ends the session with the server.
void frmSplash::done(int result) {
    // accept() and the close box both arrive here through QDialog. The member is tested directly,
    // because refresh() would create an object just to log it off.
    if (refresh_) refresh_->LogOff();
    QDialog::done(result);
}

// Escape does not close the splash: closing it without continuing ends the program.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace Shell
