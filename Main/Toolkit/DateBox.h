#pragma once
// The date box of every form: shown as dd/mm/yyyy with a calendar that drops down, stepped by the
// arrows a part at a time, and typed as a text box is typed: the caret keys, clicks and selections
// move and select as they do there, and the keys edit the text where the caret stands. A key typed
// into the date shown with nothing selected starts a new date ("10/12/2026", "1/2/2027" or
// "15032027"), as a key over the whole text selected (by Tab or Ctrl+A) does; a part selected is
// typed over. Enter, Tab or leaving the box takes it, or refuses it with a message, shows the date
// it had and keeps the focus. Typing never vanishes without a word.

#include <QDate>
#include <QDateEdit>

#include <optional>

class QKeyEvent;

namespace Toolkit {

// The date a user typed: day/month/year with "/", "-" or "." between, or eight figures ddmmyyyy.
std::optional<QDate> TypedDate(const QString& text);

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr, QDate date = QDate::currentDate());

    // Takes a date typed whole, or refuses it with a message and shows the date again; true when
    // nothing was refused.
    bool settleTyping();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    void typeInText(QKeyEvent* event);
    void selectAllSoon();

    bool typing_ = false;
};

}  // namespace Toolkit
