#include "Main/Masters/MastersForms.h"

#include "Main/Masters/FrmInitialSetup.h"
#include "Main/Masters/frmCompanySetup.h"
#include "Main/Masters/frmCreditCards.h"
#include "Main/Masters/frmFinancialYear.h"
#include "Main/Masters/frmInitialCompanySetup.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Masters {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmCreditCards", [] { return new Toolkit::CodeNameMasterForm(CreditCardsMaster()); });
    forms.add("frmCompanySetup", [] { return new frmCompanySetup; });
    forms.add("frmFinancialYear", [] { return new frmFinancialYear; });
    forms.add("frmInitialCompanySetup", [] { return new frmInitialCompanySetup; });
    forms.add("FrmInitialSetup", [] { return new FrmInitialSetup; });
}

}  // namespace Masters
