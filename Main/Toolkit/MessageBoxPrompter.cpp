#include "Main/Toolkit/MessageBoxPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <vector>

namespace Toolkit {
namespace {

struct ButtonSet {
    std::vector<QMessageBox::StandardButton> buttons;  // in the order the default button counts them
    QMessageBox::StandardButton escape;                 // what closing the box answers
};

ButtonSet buttonsOf(Prompt::Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case Prompt::Buttons::OK: return {{B::Ok}, B::Ok};
    case Prompt::Buttons::OKCancel: return {{B::Ok, B::Cancel}, B::Cancel};
    case Prompt::Buttons::AbortRetryIgnore: return {{B::Abort, B::Retry, B::Ignore}, B::NoButton};
    case Prompt::Buttons::YesNoCancel: return {{B::Yes, B::No, B::Cancel}, B::Cancel};
    case Prompt::Buttons::YesNo: return {{B::Yes, B::No}, B::NoButton};
    case Prompt::Buttons::RetryCancel: return {{B::Retry, B::Cancel}, B::Cancel};
    }
    return {{B::Ok}, B::Ok};
}

QMessageBox::Icon iconOf(Prompt::Icon icon) {
    switch (icon) {
    case Prompt::Icon::Critical: return QMessageBox::Critical;
    case Prompt::Icon::Question: return QMessageBox::Question;
    case Prompt::Icon::Warning: return QMessageBox::Warning;
    case Prompt::Icon::Information: return QMessageBox::Information;
    case Prompt::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Prompt::Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel: return Prompt::Answer::Cancel;
    case QMessageBox::Abort: return Prompt::Answer::Abort;
    case QMessageBox::Retry: return Prompt::Answer::Retry;
    case QMessageBox::Ignore: return Prompt::Answer::Ignore;
    case QMessageBox::Yes: return Prompt::Answer::Yes;
    case QMessageBox::No: return Prompt::Answer::No;
    default: return Prompt::Answer::OK;
    }
}

QString titleOf(const std::string& title) {
    return title.empty() ? QApplication::applicationName() : QString::fromStdString(title);
}

}  // namespace

Prompt::Answer MessageBoxPrompter::showMessage(const Prompt::Message& message) {
    const ButtonSet set = buttonsOf(message.buttons);
    QMessageBox box(iconOf(message.icon), titleOf(message.title), QString::fromStdString(message.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    for (QMessageBox::StandardButton button : set.buttons) box.addButton(button);
    const auto defaultIndex = static_cast<size_t>(message.defaultButton);
    if (defaultIndex < set.buttons.size()) box.setDefaultButton(set.buttons[defaultIndex]);
    if (set.escape != QMessageBox::NoButton) box.setEscapeButton(set.escape);
    return answerOf(box.exec());
}

Prompt::InputAnswer MessageBoxPrompter::askInput(const Prompt::Input& input) {
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOf(input.title),
                                               QString::fromStdString(input.prompt), QLineEdit::Normal,
                                               QString::fromStdString(input.defaultText), &accepted);
    if (!accepted) return {"", true};
    return {text.toStdString(), false};
}

}  // namespace Toolkit
