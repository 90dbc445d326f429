#include "Main/Purchase/PurchaseForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Purchase {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Purchase
