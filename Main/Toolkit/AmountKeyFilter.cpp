#include "Main/Toolkit/AmountKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

#include "Components/AMBSystem/AmountBound.h"
#include "Main/Toolkit/Messages.h"
#include "Platform/Text/KeyFilter.h"

namespace Toolkit {

std::string RefusedLetter(const std::string& letter) {
    return "\"" + letter + "\" is not a figure. Type the amount in figures.";
}

AmountKeyFilter::AmountKeyFilter(QLineEdit& box, bool allowNegative) : QObject(&box), allowNegative_(allowNegative) {
    // A pause in the typing, as before a click on a toolbar button that leaves the focus where it is.
    idle_.setSingleShot(true);
    idle_.setInterval(IdleBeforeTelling);
    connect(&idle_, &QTimer::timeout, this, &AmountKeyFilter::tellPending);
}

// A cell's editor may close without losing the focus first.
AmountKeyFilter::~AmountKeyFilter() { tellPending(); }

void AmountKeyFilter::tellPending() {
    idle_.stop();
    if (pending_.empty()) return;
    // After the event that ends the typing has run; the box's window carries it, since the box
    // (a cell's editor) may be gone by then.
    QWidget* window = static_cast<QWidget*>(parent())->window();
    QMetaObject::invokeMethod(
        window,
        [texts = std::exchange(pending_, {})] {
            for (const std::string& text : texts) ShowInformation(text);
        },
        Qt::QueuedConnection);
}

bool AmountKeyFilter::SettleTyping(QWidget* focused) {
    auto* filter = focused ? focused->findChild<AmountKeyFilter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!filter || filter->pending_.empty()) return true;
    filter->idle_.stop();
    for (const std::string& text : std::exchange(filter->pending_, {})) ShowInformation(text);
    return false;
}

bool AmountKeyFilter::endsTyping(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
           key == Qt::Key_Escape;
}

bool AmountKeyFilter::pastTheBound(const std::string& textWithout, size_t caret, char32_t key) {
    if (key < '0' || key > '9') return false;
    std::string text = textWithout;
    text.insert(caret, 1, static_cast<char>(key));
    const std::string whole = text.substr(0, text.find('.'));
    const size_t first = whole.find_first_not_of("-0");
    return first != std::string::npos && whole.size() - first > static_cast<size_t>(AMBSystem::AmountBoundDigits);
}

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
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
        tellPending();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    selectPending_ = false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (endsTyping(key->key())) tellPending();
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const auto* box = static_cast<QLineEdit*>(watched);
    // A selection is replaced by the key, so the key lands where the selection starts, among the
    // text left beside it (a minus or a point over a selected "-12.50" is taken).
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const std::string current = QString(box->text()).remove(caret, box->selectedText().size()).toStdString();
    const char32_t code = text[0].unicode();
    const bool figure = code < 128 && Text::NumericKeyAscii(static_cast<int>(code), current, allowNegative_,
                                                            static_cast<size_t>(caret)) != 0;
    const bool tooLong = figure && pastTheBound(current, static_cast<size_t>(caret), code);
    // A letter is no slip of a key the box can quietly pass over: the user meant something else.
    if (tooLong) {
        if (pending_.empty() || pending_.back() != AMBSystem::BeyondAmountBoundText())
            pending_.push_back(AMBSystem::BeyondAmountBoundText());
    } else if (!figure && text[0].isLetter()) {
        pending_.push_back(RefusedLetter(text.toStdString()));
    }
    if (!pending_.empty()) idle_.start();  // each key typed puts the telling off again
    return !figure || tooLong;
}

}  // namespace Toolkit
