#pragma once
// The number a label of the account windows shows.

class QLabel;

namespace Accounts {

double LabelValue(const QLabel& label);

}  // namespace Accounts
