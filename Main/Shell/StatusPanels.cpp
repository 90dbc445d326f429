#include "Main/Shell/StatusPanels.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace Shell {

namespace {

// Panel widths in pixels; the first one stretches.
constexpr std::array<int, 4> panelWidths{7, 267, 133, 133};

}  // namespace

StatusPanels::StatusPanels(QStatusBar& bar) {
    for (size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0)
            label->setMinimumWidth(panelWidths[i]);
        else
            label->setFixedWidth(panelWidths[i]);
        bar.addWidget(label, i == 0 ? 1 : 0);
        panels_[i] = label;
    }
    progress_ = new QProgressBar(&bar);
    progress_->setObjectName("ProgressBar");
    progress_->setRange(0, 100);
    progress_->setFixedWidth(193);
    bar.addPermanentWidget(progress_);
    progress_->hide();
}

QLabel* StatusPanels::panel(int number) const {
    return number >= 1 && number <= static_cast<int>(panels_.size()) ? panels_[number - 1] : nullptr;
}

void StatusPanels::setText(int number, const QString& text) {
    if (QLabel* label = panel(number)) label->setText(text);
}

QString StatusPanels::text(int number) const {
    const QLabel* label = panel(number);
    return label ? label->text() : QString();
}

void StatusPanels::showPercent(int percent) {
    progress_->setValue(std::clamp(percent, progress_->minimum(), progress_->maximum()));
}

int StatusPanels::percent() const { return progress_->value(); }

}  // namespace Shell
