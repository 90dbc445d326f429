#pragma once
// The branch's bank accounts in the account lookup dialog, as the bank transaction window and the
// reconciliation worksheet offer them.

class QWidget;

namespace Bank {

// True when the user chose one: Result1 holds its identity, Result2 its ledger account and
// Result3 its name.
bool ShowBankAccountList(QWidget* parent);

}  // namespace Bank
