#include "Main/Toolkit/DateBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

#include "Main/Toolkit/Messages.h"
#include "Platform/Text/DateText.h"

namespace Toolkit {
namespace {

constexpr int kLongestTyping = 10;

}  // namespace

std::optional<QDate> TypedDate(const QString& text) {
    static const QRegularExpression eightFigures("^(\\d\\d)(\\d\\d)(\\d{4})$");
    QString written = text.trimmed();
    if (const auto figures = eightFigures.match(written); figures.hasMatch())
        written = figures.captured(1) + "/" + figures.captured(2) + "/" + figures.captured(3);
    static const QRegularExpression dayMonthYear("^\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{4}$");
    if (!dayMonthYear.match(written).hasMatch()) return std::nullopt;
    const std::optional<Text::DateTime> date = Text::ParseDate(written.toStdString());
    if (!date) return std::nullopt;
    return QDate(date->year(), date->month(), date->day());
}

DateBox::DateBox(QWidget* parent, QDate date) : QDateEdit(date, parent) {
    setDisplayFormat("dd/MM/yyyy");
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

// Now, and again after the click that brought the focus or clicked into the box has put its caret,
// unless a key came first.
void DateBox::selectAllSoon() {
    lineEdit()->selectAll();
    selectPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(selectPending_, false)) lineEdit()->selectAll();
    });
}

bool DateBox::event(QEvent* event) {
    // Escape gives the typing back before it is the form's key.
    if (event->type() == QEvent::ShortcutOverride && typing_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QDateEdit::event(event);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // A click into the box that has the focus starts a new date too, never one joined to the old.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && hasFocus()) selectAllSoon();
    return QDateEdit::eventFilter(watched, event);
}

bool DateBox::settleTyping() {
    if (!typing_) return true;
    typing_ = false;
    const QString typed = lineEdit()->text();
    if (const std::optional<QDate> date = TypedDate(typed); date && *date >= minimumDate() && *date <= maximumDate()) {
        setDate(*date);
        lineEdit()->setText(textFromDateTime(dateTime()));
        return true;
    }
    lineEdit()->setText(textFromDateTime(dateTime()));
    lineEdit()->selectAll();  // to be typed again
    ShowInformation("\"" + typed.toStdString() + "\" is not a date. Type the date as dd/mm/yyyy.");
    return false;
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    if (typing_) return input.size() <= kLongestTyping ? QValidator::Intermediate : QValidator::Invalid;
    return QDateEdit::validate(input, pos);
}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    if (const std::optional<QDate> date = TypedDate(text)) return QDateTime(*date, QTime());
    return QDateEdit::dateTimeFromText(text);
}

void DateBox::fixup(QString& input) const {
    if (!typing_) QDateEdit::fixup(input);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    selectPending_ = false;
    const QString text = event->text();
    const bool printable = text.size() == 1 && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
    QLineEdit& box = *lineEdit();
    if (printable) {
        // Past the box's parts: the spin box would put each key into its day, month or year, and
        // put the date it had back when it could not read what stood there.
        typing_ = true;
        const QSignalBlocker quiet(box);
        if (box.text().size() < kLongestTyping || box.hasSelectedText()) box.insert(text);
        return;
    }
    if (typing_ && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        const QSignalBlocker quiet(box);
        event->key() == Qt::Key_Backspace ? box.backspace() : box.del();
        return;
    }
    if (typing_ && event->key() == Qt::Key_Escape) {
        typing_ = false;
        box.setText(textFromDateTime(dateTime()));
        return;
    }
    if (!settleTyping()) return;
    QDateEdit::keyPressEvent(event);
}

// Tab leaves the box with the date typed; the spin box would step to its next part first, which
// reads the typing as the date it had.
bool DateBox::focusNextPrevChild(bool next) {
    if (!settleTyping()) return true;
    return QWidget::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    selectAllSoon();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    const bool refused = !settleTyping();
    QDateEdit::focusOutEvent(event);
    // Told why, the user types the date again where it was refused.
    if (refused)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
        });
}

}  // namespace Toolkit
