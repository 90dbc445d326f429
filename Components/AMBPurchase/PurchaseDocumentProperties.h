#pragma once
// The properties the purchase documents share under one name each: the processing settings, the
// connections, prefixes, vendor, currency, tax code and year end; with the error text, and the
// first checks every save makes of them.

#include <string>

#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {
class ShownDocument;
}

namespace AMBPurchase {

class PurchaseDocumentProperties {
public:
    bool SyncFlag = false;
    double ExchangeRate = 1;
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string DocumentPrefix;
    std::string VendorCode;  // company prefix + vendor code
    std::string VendorName;
    bool ForeignCurrencyFlag = false;
    std::string CurrencyCode;
    std::string CurrencySymbol;
    std::string TaxCode;  // company prefix + branch prefix + code
    std::string TaxDescription;
    bool YearEndFlag = false;
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;

    const std::string& ErrDesc() const { return errDesc_; }

protected:
    bool fail(std::string message);
    // The prefixes, vendor and currency trimmed.
    void trimHeader();
    // The gate, the connection and the three prefixes checked, in that order.
    bool headerValid();
    // The books' amount digits, as the verb in progress holds them.
    int digits() const;
    // The door's posting of the saved `number`, numbered by hand with `manual`.
    AMBSystem::DocumentProcess postingProcess(const std::string& number, bool manual, double manualIdentity) const;

    std::string errDesc_;
};

}  // namespace AMBPurchase
