#include "Main/Shell/ModuleBackground.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Main/Shell/BackgroundCommands.h"

namespace Shell {

ModuleBackground::ModuleBackground(QMdiArea& area, CommandHandler onCommand, EntryEnabled isEnabled)
    : QWidget(area.viewport()), area_(area), onCommand_(std::move(onCommand)), isEnabled_(std::move(isEnabled)) {
    setObjectName("frmFlashBackGround");
    setWindowTitle("Background");
    // The entries scroll when the area is too small for them, so they never overlap.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(48, 120, 48, 48);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("entries");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    entries_ = new QVBoxLayout(list);
    entries_->setContentsMargins(0, 0, 0, 0);
    entries_->setSpacing(8);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turns it on; the picture shows through
    outer->addWidget(scroll);
    area.viewport()->installEventFilter(this);
    hide();
}

void ModuleBackground::showModule(int moduleIndex) {
    if (BackgroundEntries(moduleIndex).empty() && module_ >= 0) return;
    module_ = BackgroundEntries(moduleIndex).empty() ? 0 : moduleIndex;
    picture_ = QPixmap(QString::fromStdString(BackgroundPicture(module_)));
    rebuildEntries();
    fitArea();
    show();
    update();
}

void ModuleBackground::rebuildEntries() {
    while (QLayoutItem* item = entries_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const std::string& entry : BackgroundEntries(module_)) {
        auto* button = new QPushButton(QString::fromStdString(entry));
        button->setObjectName(QString::fromStdString("entry " + entry));
        button->setFixedWidth(260);
        button->setMinimumHeight(30);
        button->setEnabled(isEnabled_(entry));
        connect(button, &QPushButton::clicked, this, [this, entry] { onCommand_(entry); });
        entries_->addWidget(button, 0, Qt::AlignLeft);
    }
    entries_->addStretch(1);
}

void ModuleBackground::fitArea() {
    setGeometry(area_.viewport()->rect());
    lower();
}

void ModuleBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull()) painter.drawPixmap(rect(), picture_);
}

void ModuleBackground::mousePressEvent(QMouseEvent*) { lower(); }

bool ModuleBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_.viewport() && event->type() == QEvent::Resize && !isHidden()) fitArea();
    return QWidget::eventFilter(watched, event);
}

}  // namespace Shell
