/*
 * Ties each bank form's name to a function that creates it, so the registry can open a form by
 * name.
 */
#include "Main/Bank/BankForms.h"

#include "Main/Bank/frmBankList.h"
#include "Main/Bank/frmBankReconciliation.h"
#include "Main/Bank/frmBankTransaction.h"
#include "Main/Bank/frmChequeDeposit.h"
#include "Main/Bank/frmChequeRegister.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Bank {

void RegisterForms(Toolkit::FormRegistry& forms) {
    // The lambda defers construction: registering builds no window, and each call of it makes a
    // new one.
    forms.add("frmBankList", [] { return new frmBankList; });
    forms.add("frmChequeDeposit", [] { return new frmChequeDeposit; });
    forms.add("frmChequeRegister", [] { return new frmChequeRegister; });
    forms.add("frmBankTransaction", [] { return new frmBankTransaction; });
    forms.add("frmBankReconciliation", [] { return new frmBankReconciliation; });
}

}  // namespace Bank
