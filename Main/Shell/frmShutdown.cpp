/*
 * Asks whether to end the program and leaves the answer in two places, LoginFlag in the program's
 * globals and the dialog's own result. Both buttons and Escape go through answer(), which writes
 * the flag before done() closes the dialog, so code that runs after exec() finds the two in
 * agreement.
 */
#include "Main/Shell/frmShutdown.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "Main/Toolkit/ProgramState.h"

using Toolkit::Program;

namespace Shell {

frmShutdown::frmShutdown(QWidget* parent) : QDialog(parent) {
    setObjectName("frmShutdown");
    setWindowTitle(QString::fromStdString(Program().ProductTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox("Shut Down", this);
    auto* picture = new QLabel(frame);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* label = new QLabel("Shut Down Ambrel ?", frame);
    auto* yes = new QPushButton("&Yes", frame);
    yes->setObjectName("cmdYes");
    auto* no = new QPushButton("&No", frame);
    no->setObjectName("cmdNo");
    // Enter means Yes until the focus moves to the other button.
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(no, &QPushButton::clicked, this, [this] { answer(false); });

    auto* row = new QHBoxLayout(frame);
    row->addWidget(picture);
    row->addWidget(label, 1);
    row->addWidget(yes);
    row->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmShutdown::answer(bool endProgram) {
    // The flag is the reverse of the argument: Yes gives false with Accepted, No gives true with
    // Rejected.
    Program().Globals.LoginFlag = !endProgram;
    done(endProgram ? QDialog::Accepted : QDialog::Rejected);
}

// QDialog would turn Escape into reject(), which closes without touching LoginFlag, so the key is
// taken here first. Other keys go on to QDialog, which Enter needs to press the default button.
void frmShutdown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        answer(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace Shell
