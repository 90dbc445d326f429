#include "Main/Toolkit/DateBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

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
    const QString text = event->text();
    const bool printable = text.size() == 1 && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
    QLineEdit& box = *lineEdit();
    const bool wholeSelected = box.hasSelectedText() && box.selectedText() == box.text();
    if (printable && (typing_ || wholeSelected)) {
        // Past the box's parts: the spin box would put each key into its day, month or year.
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

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    // After the click that brought the focus has chosen its part.
    QTimer::singleShot(0, this, [this] { lineEdit()->selectAll(); });
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    settleTyping();
    QDateEdit::focusOutEvent(event);
}

}  // namespace Toolkit
