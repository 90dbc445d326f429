#include "Main/Sales/SalesForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Sales {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Sales
