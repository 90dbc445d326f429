#include "Main/Utilities/UtilitiesForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Utilities {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Utilities
