#include "Main/Masters/MastersForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Masters {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Masters
