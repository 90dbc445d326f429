#pragma once
// A plain record of one receivable adjustment: the adjustment document of a customer, the
// customer document it adjusts and the amounts in home and foreign currency. No verbs, no
// database work.

#include <cstdint>
#include <string>
#include <string_view>

namespace AMBAccounts {

class SalesAdjustment {
public:
    std::string ADOConnectionString;  // stored only
    std::string CompanyPrefix;
    std::string DocumentPrefix;
    std::string BranchPrefix;
    std::string CurrencyCode;
    std::string CurrencySymbol;
    bool ForeignCurrencyFlag = false;
    std::string ArAdjNo;
    std::string ArAdjAdjustedDocNo;
    std::string ArAdjAdjustedDocType;
    double ArAdjAdjustedDocAmount = 0;
    double ArAdjFCAdjustedDocAmount = 0;
    double ARAdjAdjustedBalAmount = 0;
    double ARAdjAdjustedFCBalAmount = 0;
    std::string CustomerCode;
    std::string CustomerName;

    // Nothing sets it.
    const std::string& ErrDesc() const { return errDesc_; }

    // The identity part of the adjustment number, as decimal text.
    std::string ArAdjIdentity() const;
    // Rounded to a whole number (halves to even); a text that is no number throws
    // Text::ConversionError and the old value stays.
    void ArAdjIdentity(std::string_view value);

private:
    std::string errDesc_;
    int32_t arAdjIdentity_ = 0;
};

}  // namespace AMBAccounts
