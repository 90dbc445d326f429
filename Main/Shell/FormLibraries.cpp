#include "Main/Shell/FormLibraries.h"

#include "Main/Accounts/AccountsForms.h"
#include "Main/Bank/BankForms.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Purchase/PurchaseForms.h"
#include "Main/Reports/ReportsForms.h"
#include "Main/Sales/SalesForms.h"
#include "Main/Utilities/UtilitiesForms.h"

namespace Shell {

// Static libraries would drop self-registering forms, so each library is called by name.
void RegisterFormLibraries(Toolkit::FormRegistry& forms) {
    Accounts::RegisterForms(forms);
    Masters::RegisterForms(forms);
    Sales::RegisterForms(forms);
    Purchase::RegisterForms(forms);
    Bank::RegisterForms(forms);
    Reports::RegisterForms(forms);
    Utilities::RegisterForms(forms);
}

}  // namespace Shell
