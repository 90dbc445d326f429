#include "Main/Sales/SalesForms.h"

#include "Main/Sales/frmCashMemo.h"
#include "Main/Sales/frmSalesInvoice.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Sales {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmSalesInvoice", [] { return new frmSalesInvoice; });
    forms.add("frmCashMemo", [] { return new frmCashMemo; });
}

}  // namespace Sales
