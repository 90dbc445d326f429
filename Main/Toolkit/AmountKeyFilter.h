#pragma once
// Installed on an amount box: lets through the keys an amount may hold (digits, one decimal
// point, and a leading minus where negative amounts are allowed) and drops the other printable
// keys, a letter with a message (RefusedLetter). Editing and shortcut keys pass. The box selects
// its whole text when it takes the focus.

#include <QObject>

#include <string>

class QLineEdit;

namespace Toolkit {

// What the user is told of a letter typed into an amount.
std::string RefusedLetter(const std::string& letter);

class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    // The filter belongs to the box and ends with it.
    static AmountKeyFilter* install(QLineEdit& box, bool allowNegative = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AmountKeyFilter(QLineEdit& box, bool allowNegative);
    bool allowNegative_;
    bool selectPending_ = false;  // from the focus until the first key
};

}  // namespace Toolkit
