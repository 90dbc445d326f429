#include "Main/Masters/MastersForms.h"

#include "Main/Masters/frmCreditCards.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Masters {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmCreditCards", [] { return new Toolkit::CodeNameMasterForm(CreditCardsMaster()); });
}

}  // namespace Masters
