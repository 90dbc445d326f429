/*
 * Ties five form names to functions that each build the matching form with new, so registering
 * constructs no form: one comes into being when its function is called, a fresh object per call.
 */
#include "Main/Sales/SalesForms.h"

#include "Main/Sales/frmCashMemo.h"
#include "Main/Sales/frmDelivery.h"
#include "Main/Sales/frmDirectDelivery.h"
#include "Main/Sales/frmSalesInvoice.h"
#include "Main/Sales/frmSalesOrder.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Sales {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmSalesInvoice", [] { return new frmSalesInvoice; });
    forms.add("frmCashMemo", [] { return new frmCashMemo; });
    forms.add("frmSalesOrder", [] { return new frmSalesOrder; });
    forms.add("frmDelivery", [] { return new frmDelivery; });
    forms.add("frmDirectDelivery", [] { return new frmDirectDelivery; });
}

}  // namespace Sales
