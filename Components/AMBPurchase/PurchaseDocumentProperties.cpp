#include "Components/AMBPurchase/PurchaseDocumentProperties.h"

#include "Components/AMBSystem/SMStatus.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

bool PurchaseDocumentProperties::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

void PurchaseDocumentProperties::trimHeader() {
    for (std::string* text :
         {&CompanyPrefix, &BranchPrefix, &DocumentPrefix, &VendorCode, &VendorName, &CurrencyCode, &CurrencySymbol})
        *text = Text::Trim(*text);
}

bool PurchaseDocumentProperties::headerValid() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    return true;
}

}  // namespace AMBPurchase
