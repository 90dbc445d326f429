/*
 * Limits what can be typed into a line edit by an event filter that asks a KeyRule about each
 * printable character and swallows the refused ones.
 */
#include "Main/Bank/KeyRules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace Bank {
namespace {

class KeyRuleFilter : public QObject {
public:
    KeyRuleFilter(QLineEdit& box, KeyRule passes) : QObject(&box), box_(box), passes_(std::move(passes)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts such as Ctrl+C pass without being asked about.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const QString typed = key->text();
        // Backspace, arrows and Enter carry no printable character, so they stay usable.
        if (typed.size() != 1 || !typed.front().isPrint()) return false;
        return !passes_(typed.front(), box_.text());
    }

private:
    QLineEdit& box_;
    KeyRule passes_;
};

}  // namespace

void FilterKeys(QLineEdit& box, KeyRule passes) { box.installEventFilter(new KeyRuleFilter(box, std::move(passes))); }

bool AmountKey(QChar typed, const QString& text, bool signs) {
    if (typed.isDigit()) return true;
    // With "12.5" in the box a second point is refused.
    if (typed == '.') return !text.contains('.');
    return signs && (typed == '+' || typed == '-');
}

}  // namespace Bank
