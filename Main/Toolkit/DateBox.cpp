#include "Main/Toolkit/DateBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "Main/Toolkit/Messages.h"
#include "Platform/Text/DateText.h"

namespace Toolkit {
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
    // The spin box reads its text again whenever the caret moves or the text changes, and puts the
    // date it had back over a date half typed; the box's text is edited here and taken on leaving.
    lineEdit()->blockSignals(true);
}

namespace {

// The keys the date box keeps for itself: stepping, the calendar, taking and giving back the date.
bool DateBoxKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool Printable(const QKeyEvent& event) {
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() && !(event.modifiers() & Qt::ControlModifier);
}

}  // namespace

void DateBox::selectAllSoon() {
    lineEdit()->selectAll();
    // The spin box selects its first part once the focus has come.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && !typing_) lineEdit()->selectAll();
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
    if (typing_) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    if (const std::optional<QDate> date = TypedDate(text)) return QDateTime(*date, QTime());
    return QDateEdit::dateTimeFromText(text);
}

void DateBox::fixup(QString& input) const {
    if (!typing_) QDateEdit::fixup(input);
}

// A key of a text box goes to the box's text, as it would in a text box.
void DateBox::typeInText(QKeyEvent* event) {
    QLineEdit& box = *lineEdit();
    // A key put into the whole date shown could never make a date: wherever the caret stands, it
    // starts a new one.
    if (Printable(*event) && !typing_ && !box.hasSelectedText()) box.selectAll();
    const QString before = box.text();
    const bool wasTyping = std::exchange(typing_, true);
    static_cast<QObject&>(box).event(event);
    if (box.text() == before) typing_ = wasTyping;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    if (!DateBoxKey(*event) && !(event->modifiers() & Qt::AltModifier)) return typeInText(event);
    if (typing_ && event->key() == Qt::Key_Escape) {
        typing_ = false;
        lineEdit()->setText(textFromDateTime(dateTime()));
        return;
    }
    if (!settleTyping()) return;
    // The arrows step the part the caret stands in.
    const QLineEdit& box = *lineEdit();
    setCurrentSectionIndex(std::min<int>(int(box.text().left(box.cursorPosition()).count('/')), sectionCount() - 1));
    QDateEdit::keyPressEvent(event);
}

// Tab leaves the box with the date typed; the spin box would step to its next part first, which
// reads the typing as the date it had.
bool DateBox::focusNextPrevChild(bool next) {
    if (!settleTyping()) return true;
    return QWidget::focusNextPrevChild(next);
}

// Tabbed into, the box selects its whole text; a click puts the caret where it is, as in a text
// box; back from a dialog or the calendar, it stands as it was.
void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return;
    default:
        selectAllSoon();
    }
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
