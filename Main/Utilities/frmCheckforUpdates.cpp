#include "Main/Utilities/frmCheckforUpdates.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/UpdateService.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Updates/UpdateCheck.h"

namespace Utilities {

namespace {

int barValue(uint64_t value) { return static_cast<int>(std::min<uint64_t>(value, std::numeric_limits<int>::max())); }

void tell(const std::string& text) {
    Prompt::message(text, Toolkit::Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

}  // namespace

frmCheckforUpdates::frmCheckforUpdates(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCheckforUpdates");
    setWindowTitle("Tolvern Updater");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Toolbar1 = new Toolkit::FormToolbar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->addGap();
    Toolbar1->Button(Toolbar1->addButton("&Close", "Close this Window"))->setObjectName("Close");
    Toolkit::SetToolbarImages(*Toolbar1, 6);
    Toolbar1->ButtonClick = [this](int) { close(); };

    auto* frame = new QGroupBox("Checking For Updates", this);
    lblMessage = new QLabel("Tolvern Updater is checking for any new updates.", frame);
    lblMessage->setObjectName("lblMessage");
    lblBytesTransfered = new QLabel(frame);
    lblBytesTransfered->setObjectName("lblBytesTransfered");
    lblBytesTransfered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCheckForUpdates = new QLabel("This may take a few minutes please wait.", frame);
    lblCheckForUpdates->setObjectName("lblCheckForUpdates");
    ProgressBar = new QProgressBar(frame);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->hide();
    auto* inside = new QVBoxLayout(frame);
    for (QWidget* part : std::initializer_list<QWidget*>{lblMessage, lblBytesTransfered, lblCheckForUpdates, ProgressBar})
        inside->addWidget(part);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addWidget(frame);
    resize(440, 200);
    setFixedSize(size());
}

frmCheckforUpdates::~frmCheckforUpdates() {
    if (Toolkit::HasUpdateCheckState()) Toolkit::UpdateCheckState().Changed = {};
}

void frmCheckforUpdates::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (checked_) return;
    checked_ = true;
    lblBytesTransfered->clear();
    lblBytesTransfered->repaint();
    Toolkit::UpdateCheckState().gUpdateCount = 0;
    QTimer::singleShot(0, this, [this] { CheckForUpdates(); });
}

// The state's texts as the check writes them, painted at once: the transfers hold the thread.
void frmCheckforUpdates::showState() {
    const Updates::UpdateCheck& state = Toolkit::UpdateCheckState();
    lblCheckForUpdates->setText(Toolkit::ToQt(state.lblCheckForUpdates));
    lblBytesTransfered->setText(Toolkit::ToQt(state.lblBytesTransfered));
    ProgressBar->setMaximum(barValue(state.progress.maximum));
    ProgressBar->setValue(barValue(state.progress.value));
    ProgressBar->setVisible(state.progress.visible);
    repaint();
}

void frmCheckforUpdates::hideProgress() {
    ProgressBar->hide();
    lblCheckForUpdates->hide();
    lblBytesTransfered->hide();
}

void frmCheckforUpdates::CheckForUpdates() {
    const Toolkit::UpdateCheckRun run;
    if (!run.acquired()) return;  // a scheduled check is using the server
    Updates::UpdateCheck& state = Toolkit::UpdateCheckState();
    state.Changed = [this] { showState(); };
    state.progress.value = 0;
    state.lstAvailable.clear();
    if (!state.blnLogin()) return;
    if (!state.CheckForDownloads() || state.lstAvailable.empty()) {
        tell("Updates not found for Ambrel.");
        close();
        return;
    }
    if (Prompt::message("Updates are available for Ambrel.\r\nDo you want to download updates now.",
                        Toolkit::Program().ProductTitle, Prompt::Buttons::YesNo) != Prompt::Answer::Yes) {
        tell("Updates are available for Ambrel.\r\nTo do updates use check for updates. In help menu.");
        close();
        return;
    }
    lblMessage->setText("System is now downloading the update utility.");
    lblMessage->repaint();
    if (!state.DownloadUpdateFile("", Updates::kUpdaterProgram, Updates::kUpdaterFolder)) {
        hideProgress();
        close();
        return;
    }
    if (!Toolkit::AskShutdownForUpdates()) {
        hideProgress();
        lblMessage->setText("Update process not completed. Press close to exit from this form");
        repaint();
        return;
    }
    Toolkit::StartUpdaterAndEnd("AUTOMATIC ");
}

void frmCheckforUpdates::closeEvent(QCloseEvent* event) {
    Toolkit::DiscardUpdateCheckState();  // logs off
    QDialog::closeEvent(event);
}

}  // namespace Utilities
