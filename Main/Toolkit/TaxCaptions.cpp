#include "Main/Toolkit/TaxCaptions.h"

#include "Components/AMBAccounts/SalesPreferences.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

std::optional<TaxCaptions> LoadTaxCaptions() {
    const auto& g = Program().Globals;
    AMBAccounts::SalesPreferences preferences;
    preferences.CompanyPrefix = g.CompanyPrefix;
    preferences.BranchPrefix = g.BranchPrefix;
    preferences.ConnectionString = g.ConnectionString;
    if (!preferences.Get_Sales_Preferences(g.CompanyPrefix, g.BranchPrefix)) {
        ShowInformation(preferences.ErrDesc());
        return std::nullopt;
    }
    return TaxCaptions{preferences.TaxCodeCaption, preferences.TaxRateCaption, preferences.TaxAuthorityCaption,
                       preferences.TaxAmountCaption};
}

}  // namespace Toolkit
