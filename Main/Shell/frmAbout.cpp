#include "Main/Shell/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Main/Toolkit/ProgramState.h"

using Toolkit::Program;

namespace Shell {

QString frmAbout::VersionText() { return QStringLiteral("Version: %1.%2").arg(AMBREL_VERSION_MAJOR).arg(AMBREL_VERSION_MINOR); }

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About Ambrel");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(":/images/about.png"));
    picture->setStyleSheet("background: white");
    picture->setAlignment(Qt::AlignCenter);

    auto* name = new QLabel(QString::fromStdString(Program().ProductTitle), this);
    name->setStyleSheet("font-size: 16pt; font-weight: bold");
    auto* version = new QLabel(VersionText(), this);
    version->setObjectName("lblVersion");
    version->setStyleSheet("font-weight: bold");
    version->setAlignment(Qt::AlignRight);

    auto* notice = new QLabel(
        "This program is protected by copyright law. Copying or distributing it, or any part of it, without the "
        "permission of its owners is not allowed.",
        this);
    notice->setWordWrap(true);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setFixedWidth(420);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace Shell
