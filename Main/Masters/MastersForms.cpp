/*
 * Gives the form registry a factory for each of these forms, under the name by which callers ask
 * for it. No form is built during registration: each entry is a lambda that makes a new form when
 * it is run. Code that opens a form, such as the party card with its opening balance form, hands
 * over a name and needs no header of the form.
 */
#include "Main/Masters/MastersForms.h"

#include "Main/Masters/FrmInitialSetup.h"
#include "Main/Masters/frmAccountPreferences.h"
#include "Main/Masters/frmCompanySetup.h"
#include "Main/Masters/frmAuthorities.h"
#include "Main/Masters/frmChangeMasterCodes.h"
#include "Main/Masters/frmCountryMaster.h"
#include "Main/Masters/frmVoucherType.h"
#include "Main/Masters/frmCreditCards.h"
#include "Main/Masters/frmCustomerCard.h"
#include "Main/Masters/frmFinancialYear.h"
#include "Main/Masters/frmPartyOB.h"
#include "Main/Masters/frmInitialCompanySetup.h"
#include "Main/Masters/frmInventoryAdjustment.h"
#include "Main/Masters/frmInventoryPreferences.h"
#include "Main/Masters/frmItemMaster.h"
#include "Main/Masters/frmItemOpeningBalance.h"
#include "Main/Masters/frmLocationLookup.h"
#include "Main/Masters/frmPurchasePreferences.h"
#include "Main/Masters/frmSalesPreferences.h"
#include "Main/Masters/frmVendorCard.h"
#include "Main/Masters/frmTaxCodes.h"
#include "Main/Masters/frmYearEnd.h"
#include "Main/Toolkit/FormRegistry.h"

namespace Masters {

// Names are matched at run time, so a misspelt one still compiles and shows only when a form fails
// to open; PartyCard::BeginningInvoices, for one, returns quietly when it gets no form. A name
// changed here must change wherever it is used as text, as in SetupStep::formName.
void RegisterForms(Toolkit::FormRegistry& forms) {
    // This entry has no form class of its own: the general code and name form is built from what
    // CreditCardsMaster returns.
    forms.add("frmCreditCards", [] { return new Toolkit::CodeNameMasterForm(CreditCardsMaster()); });
    forms.add("frmAccountPreferences", [] { return new frmAccountPreferences; });
    forms.add("frmSalesPreferences", [] { return new frmSalesPreferences; });
    forms.add("frmPurchasePreferences", [] { return new frmPurchasePreferences; });
    forms.add("frmInventoryPreferences", [] { return new frmInventoryPreferences; });
    forms.add("FrmInitialSetup", [] { return new FrmInitialSetup; });
    forms.add("frmInitialCompanySetup", [] { return new frmInitialCompanySetup; });
    forms.add("frmCompanySetup", [] { return new frmCompanySetup; });
    forms.add("frmFinancialYear", [] { return new frmFinancialYear; });
    forms.add("frmYearEnd", [] { return new frmYearEnd; });
    forms.add("frmItemMaster", [] { return new frmItemMaster; });
    forms.add("frmItemOpeningBalance", [] { return new frmItemOpeningBalance; });
    forms.add("frmLocationLookup", [] { return new frmLocationLookup; });
    forms.add("frmInventoryAdjustment", [] { return new frmInventoryAdjustment; });
    forms.add("frmCustomerCard", [] { return new frmCustomerCard; });
    forms.add("frmVendorCard", [] { return new frmVendorCard; });
    forms.add("frmCustomerOBInvoices", [] { return new frmCustomerOBInvoices; });
    forms.add("frmVendorOBInvoices", [] { return new frmVendorOBInvoices; });
    forms.add("frmCountryMaster", [] { return new frmCountryMaster; });
    forms.add("frmVoucherType", [] { return new frmVoucherType; });
    forms.add("frmAuthorities", [] { return new frmAuthorities; });
    forms.add("frmTaxCodes", [] { return new frmTaxCodes; });
    forms.add("frmChangeMasterCodes", [] { return new frmChangeMasterCodes; });
}

}  // namespace Masters
