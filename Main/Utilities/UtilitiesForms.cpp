#include "Main/Utilities/UtilitiesForms.h"

#include "Main/Toolkit/FormRegistry.h"
#include "Main/Utilities/FrmSpellCheckOptions.h"
#include "Main/Utilities/frmCheckforUpdates.h"
#include "Main/Utilities/frmSerialNumber.h"
#include "Main/Utilities/frmToDoList.h"
#include "Main/Utilities/frmUpdateOptions.h"

namespace Utilities {

void RegisterForms(Toolkit::FormRegistry& forms) {
    forms.add("frmUpdateOptions", [] { return new frmUpdateOptions; });
    forms.add("frmCheckforUpdates", [] { return new frmCheckforUpdates; });
    forms.add("frmSerialNumber", [] { return new frmSerialNumber; });
    forms.add("FrmSpellCheckOptions", [] { return new FrmSpellCheckOptions; });
    forms.add("frmToDoList", [] { return new frmToDoList; });
}

}  // namespace Utilities
