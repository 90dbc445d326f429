/*
 * Gives purchase documents their common first steps: trimming and checking the header, keeping a
 * refusal's text in errDesc_, and filling the request that posts a saved document.
 */
#include "Components/AMBPurchase/PurchaseDocumentProperties.h"

#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

int PurchaseDocumentProperties::digits() const {
    return AMBSystem::DocumentDigits(AdoConnectionObject, ConnectionString, CompanyPrefix).amount;
}

bool PurchaseDocumentProperties::fail(std::string message) {
    // The constant false lets a check refuse in one statement, `return fail(...)`.
    errDesc_ = std::move(message);
    return false;
}

void PurchaseDocumentProperties::trimHeader() {
    for (std::string* text :
         {&CompanyPrefix, &BranchPrefix, &DocumentPrefix, &VendorCode, &VendorName, &CurrencyCode, &CurrencySymbol})
        *text = Text::Trim(*text);
}

bool PurchaseDocumentProperties::headerValid() {
    // No refusal text means the header passed; errDesc_ then stays as it was.
    if (const auto refusal =
            AMBSystem::DocumentHeaderRefusal(AdoConnectionObject, CompanyPrefix, DocumentPrefix, BranchPrefix))
        return fail(*refusal);
    return true;
}

AMBSystem::DocumentProcess PurchaseDocumentProperties::postingProcess(const std::string& number, bool manual,
                                                                      double manualIdentity) const {
    // Shown goes along as a pointer, so the object behind it must outlive the returned value.
    return {.number = number,
            .sync = SyncFlag,
            .stepsFor = &AMBSystem::ProcessingSteps::PostingOnLine,
            .manual = manual,
            .manualIdentity = manualIdentity,
            .lastUpdate = LastUpdate,
            .shown = Shown};
}

}  // namespace AMBPurchase
