#pragma once
// A box's typed characters pass a rule of the form's (digits only, one point, the signs); editing
// and shortcut keys always pass.

#include <functional>

class QChar;
class QLineEdit;
class QString;

namespace Bank {

// The rule gets the character and the box's text before it; false drops the key.
using KeyRule = std::function<bool(QChar typed, const QString& text)>;
void FilterKeys(QLineEdit& box, KeyRule passes);

// Digits, and a point while the text has none; the signs "+" and "-" too where `signs`.
bool AmountKey(QChar typed, const QString& text, bool signs);

}  // namespace Bank
