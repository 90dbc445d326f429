#include "Main/Toolkit/AmountKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

#include "Main/Toolkit/Messages.h"
#include "Platform/Text/KeyFilter.h"

namespace Toolkit {

std::string RefusedLetter(const std::string& letter) {
    return "\"" + letter + "\" is not a figure. Type the amount in figures.";
}

AmountKeyFilter::AmountKeyFilter(QLineEdit& box, bool allowNegative) : QObject(&box), allowNegative_(allowNegative) {}

AmountKeyFilter* AmountKeyFilter::install(QLineEdit& box, bool allowNegative) {
    auto* filter = new AmountKeyFilter(box, allowNegative);
    box.installEventFilter(filter);
    return filter;
}

bool AmountKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // After the click that brought the focus has put its caret: a figure typed then replaces
        // the whole amount instead of joining the "0.00" shown. A key typed before then (the one
        // that opened a grid's editor) is kept.
        selectPending_ = true;
        QTimer::singleShot(0, this, [this, box = static_cast<QLineEdit*>(watched)] {
            if (std::exchange(selectPending_, false)) box->selectAll();
        });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    selectPending_ = false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const auto* box = static_cast<QLineEdit*>(watched);
    // A selection is replaced by the key, so the key lands where the selection starts, among the
    // text left beside it (a minus or a point over a selected "-12.50" is taken).
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const std::string current = QString(box->text()).remove(caret, box->selectedText().size()).toStdString();
    const char32_t code = text[0].unicode();
    const bool keep = code < 128 && Text::NumericKeyAscii(static_cast<int>(code), current, allowNegative_,
                                                          static_cast<size_t>(caret)) != 0;
    // A letter is no slip of a key the box can quietly pass over: the user meant something else.
    if (!keep && text[0].isLetter()) ShowInformation(RefusedLetter(text.toStdString()));
    return !keep;
}

}  // namespace Toolkit
