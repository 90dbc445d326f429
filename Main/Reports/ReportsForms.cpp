#include "Main/Reports/ReportsForms.h"

#include "Main/Toolkit/FormRegistry.h"

namespace Reports {

void RegisterForms(Toolkit::FormRegistry& forms) {}

}  // namespace Reports
