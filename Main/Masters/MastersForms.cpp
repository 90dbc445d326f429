#include "Main/Masters/MastersForms.h"

#include "Main/Masters/frmAccountPreferences.h"
#include "Main/Masters/frmCreditCards.h"
#include "Main/Masters/frmInventoryPreferences.h"
#include "Main/Masters/frmPurchasePreferences.h"
#include "Main/Masters/frmSalesPreferences.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Masters {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmCreditCards", [] { return new Toolkit::CodeNameMasterForm(CreditCardsMaster()); });
    forms.add("frmAccountPreferences", [] { return new frmAccountPreferences; });
    forms.add("frmSalesPreferences", [] { return new frmSalesPreferences; });
    forms.add("frmPurchasePreferences", [] { return new frmPurchasePreferences; });
    forms.add("frmInventoryPreferences", [] { return new frmInventoryPreferences; });
}

}  // namespace Masters
