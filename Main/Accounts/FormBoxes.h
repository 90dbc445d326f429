#pragma once
// The small boxes of the account windows: a total shown sunken and right-aligned, a figure or a
// list kept out of sight, and the number a label shows.

class QComboBox;
class QLabel;
class QWidget;

namespace Accounts {

QLabel* TotalLabel(QWidget& parent, const char* objectName);
QLabel* HiddenTotal(QWidget& form, const char* objectName);
QComboBox* HiddenCombo(QWidget& form, const char* objectName);
double LabelValue(const QLabel& label);

}  // namespace Accounts
