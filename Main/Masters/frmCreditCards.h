#pragma once
// The credit card types the documents paid by card offer: added, renamed and deleted here.

#include "Main/Toolkit/CodeNameMasterForm.h"

namespace Masters {

Toolkit::CodeNameMaster CreditCardsMaster();

}  // namespace Masters
