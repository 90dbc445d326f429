/*
 * Reads a label's text back as a number through Text::Val.
 */
#include "Main/Accounts/FormBoxes.h"

#include <QLabel>

#include "Platform/Text/Convert.h"

namespace Accounts {

double LabelValue(const QLabel& label) { return Text::Val(label.text().toStdString()); }

}  // namespace Accounts
