/*
 * Fills in the description of the credit card master, with its list, captions, messages and insert
 * procedure, for the shared code and name form to work from.
 */
#include "Main/Masters/frmCreditCards.h"

#include "Main/Toolkit/ComboFillers.h"

namespace Masters {

Toolkit::CodeNameMaster CreditCardsMaster() {
    // Designated initialisers must keep the order in which CodeNameMaster declares its members.
    return {.formName = "frmCreditCards",
            .caption = "Credit Cards",
            .list = Toolkit::CreditCardList(),
            .nameBox = "cboCC",
            .nameLabel = "Credit Card Name",
            .saveToolTip = "Save this Credit Card",
            .deleteToolTip = "Delete this Credit Card",
            .invalidName = "Invalid Credit Card Name.",
            .duplicateName = "This Credit Card Name already exists.",
            .moduleName = "AMB.CreditCards",
            .insertProcedure = "Credit Card Insert"};
}

}  // namespace Masters
