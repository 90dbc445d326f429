#include "Main/Accounts/AccountsForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Accounts {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Accounts
