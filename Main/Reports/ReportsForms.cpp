#include "Main/Reports/ReportsForms.h"

#include "Main/Reports/frmGeneralReports.h"
#include "Main/Reports/frmIncomeStatement.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Reports {

void RegisterForms(Toolkit::FormRegistry& forms) {
    // Opened by no menu: the balance sheets build the statement without showing it.
    forms.add("frmIncomeStatement", [] { return new frmIncomeStatement; });
    forms.add("frmGeneralReports", [] { return new frmGeneralReports; });
}

}  // namespace Reports
