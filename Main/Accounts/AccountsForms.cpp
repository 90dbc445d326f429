/*
 * Ties the name of each ledger form to a small factory that builds it, so a form can be opened by
 * name without its caller including the form's class.
 */
#include "Main/Accounts/AccountsForms.h"

#include "Main/Accounts/frmAccountBalance.h"
#include "Main/Accounts/frmAccountHistory.h"
#include "Main/Accounts/frmAccounts.h"
#include "Main/Accounts/frmChartOfAccounts.h"
#include "Main/Accounts/frmGLPostings.h"
#include "Main/Accounts/frmPayment.h"
#include "Main/Accounts/frmReceipt.h"
#include "Main/Accounts/frmCOALookup.h"
#include "Main/Accounts/frmDebitCreditNote.h"
#include "Main/Accounts/frmVouchers.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Accounts {

// Each factory hands back a bare pointer from new and nothing here keeps hold of it. A further
// form needs its header included above and a name spelled just as the code opening it spells it.
void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmCOALookup", [] { return new frmCOALookup; });
    forms.add("frmAccountBalance", [] { return new frmAccountBalance; });
    forms.add("frmAccountHistory", [] { return new frmAccountHistory; });
    forms.add("frmAccounts", [] { return new frmAccounts; });
    forms.add("frmGLPostings", [] { return new frmGLPostings; });
    forms.add("frmChartOfAccounts", [] { return new frmChartOfAccounts; });
    forms.add("frmReceipt", [] { return new frmReceipt; });
    forms.add("frmPayment", [] { return new frmPayment; });
    forms.add("frmVouchers", [] { return new frmVouchers; });
    forms.add("frmDebitCreditNote", [] { return new frmDebitCreditNote; });
}

}  // namespace Accounts
