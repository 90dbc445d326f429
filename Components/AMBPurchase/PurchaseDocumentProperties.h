#pragma once
// The properties the purchase documents share under one name each: the processing settings, the
// connections, prefixes, vendor, currency, tax code and year end; with the error text, and the
// first checks every save makes of them.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBPurchase {

class PurchaseDocumentProperties {
public:
    bool OnlineFlag = false;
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

    const std::string& ErrDesc() const { return errDesc_; }

protected:
    bool fail(std::string message);
    // The prefixes, vendor and currency trimmed.
    void trimHeader();
    // The gate, the connection and the three prefixes checked, in that order.
    bool headerValid();

    std::string errDesc_;
};

}  // namespace AMBPurchase
