#include "Main/Bank/BankForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Bank {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Bank
