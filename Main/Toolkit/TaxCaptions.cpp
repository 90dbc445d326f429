/*
 * Reads the branch's tax words from its sales preferences on each call and puts them on the labels
 * that belong to a document's tax boxes.
 */
#include "Main/Toolkit/TaxCaptions.h"

#include <QLabel>

#include "Components/AMBAccounts/SalesPreferences.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

std::optional<TaxCaptions> LoadTaxCaptions() {
    const auto& g = Program().Globals;
    AMBAccounts::SalesPreferences preferences;
    preferences.CompanyPrefix = g.CompanyPrefix;
    preferences.BranchPrefix = g.BranchPrefix;
    preferences.ConnectionString = g.ConnectionString;
    // The user is told here, so a caller tests for the empty result and shows no message of its
    // own.
    if (!preferences.Get_Sales_Preferences(g.CompanyPrefix, g.BranchPrefix)) {
        ShowInformation(preferences.ErrDesc());
        return std::nullopt;
    }
    return TaxCaptions{preferences.TaxCodeCaption, preferences.TaxRateCaption, preferences.TaxAuthorityCaption,
                       preferences.TaxAmountCaption};
}

bool ShowTaxCaptions(QWidget& form, const Field& code, const Field& rate, const Field& amount) {
    const std::optional<TaxCaptions> words = LoadTaxCaptions();
    if (!words) return false;
    // These point into words, which must outlive the loop. The authority word has no box here and
    // is left out.
    const std::pair<const Field*, const std::string*> captions[] = {
        {&amount, &words->amount}, {&code, &words->code}, {&rate, &words->rate}};
    // A box without a label is passed over and the result is still true; false comes only from a
    // failed load.
    for (const auto& [box, caption] : captions)
        if (QLabel* label = CaptionOf(form, *box)) label->setText(ToQt(*caption));
    return true;
}

}  // namespace Toolkit
