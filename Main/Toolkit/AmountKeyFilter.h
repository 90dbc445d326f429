#pragma once
// Installed on an amount box: lets through the keys an amount may hold (digits, one decimal
// point, and a leading minus where negative amounts are allowed, below the books' bound) and drops
// the other printable keys, a letter with a message (RefusedLetter), a figure past the bound with
// the bound's. Editing and shortcut keys pass. The message waits until the typing is done (the box
// loses the focus, a key leaves it, or the typing pauses): a message box shown at the key would
// take the keys typed after it. The box selects its whole text when it takes the focus.

#include <QObject>
#include <QTimer>

#include <chrono>

#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace Toolkit {

// What the user is told of a letter typed into an amount.
std::string RefusedLetter(const std::string& letter);

class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    // The filter belongs to the box and ends with it.
    static AmountKeyFilter* install(QLineEdit& box, bool allowNegative = false);
    // The pause in the typing after which a refusal is told.
    static constexpr std::chrono::milliseconds IdleBeforeTelling{800};

    ~AmountKeyFilter() override;

    // A button that takes no focus ends the typing in the focused box: what it refused is told
    // now, and false says the action should not go on over an amount the user did not type.
    static bool SettleTyping(QWidget* focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AmountKeyFilter(QLineEdit& box, bool allowNegative);
    // What the kept key leaves too long an amount for the books; false for any other key.
    static bool endsTyping(int key);
    static bool pastTheBound(const std::string& textWithout, size_t caret, char32_t key);
    void tellPending();

    bool allowNegative_;
    QTimer idle_;
    std::vector<std::string> pending_;  // the refusals the user is told when the box loses the focus
    bool selectPending_ = false;  // from the focus until the first key
};

}  // namespace Toolkit
