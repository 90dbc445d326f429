/*
 * Ties the name of each purchase form to a function that creates it, so that the registry can open
 * the forms on request.
 */
#include "Main/Purchase/PurchaseForms.h"

#include "Main/Purchase/frmCashPurchase.h"
#include "Main/Purchase/frmGRN.h"
#include "Main/Purchase/frmLPO.h"
#include "Main/Purchase/frmPurchaseInvoice.h"
#include "Main/Purchase/frmPurchaseReturn.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Purchase {

void RegisterForms(Toolkit::FormRegistry& forms) {
    // Nothing is built here: a form is allocated when its function is called.
    forms.add("frmLPO", [] { return new frmLPO; });
    forms.add("frmGRN", [] { return new frmGRN; });
    forms.add("frmCashPurchase", [] { return new frmCashPurchase; });
    forms.add("frmPurchaseInvoice", [] { return new frmPurchaseInvoice; });
    forms.add("frmPurchaseReturn", [] { return new frmPurchaseReturn; });
}

}  // namespace Purchase
