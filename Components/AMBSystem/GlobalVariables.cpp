/*
 * Converts the right-to-left flag to and from text and passes the larger work on:
 * GlobalVariablesLoader fills this object's members, and RollCurrencyRatesForward writes the
 * currency rates inside a transaction opened here.
 */
#include "Components/AMBSystem/GlobalVariables.h"

#include "Components/AMBSystem/CurrencyRates.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {

std::string GlobalVariables::RightToLeft() const {
    return Text::BoolText(rightToLeft_);
}

void GlobalVariables::RightToLeft(std::string_view value) {
    rightToLeft_ = Text::CBool(value);  // throws before anything changes
}

std::string GlobalVariables::StringValidation(std::string_view mString, bool mValidate) {
    return Text::ReplaceQuotes(mString, mValidate);
}

void GlobalVariables::PapulateGlobalVariables(AMBError::AMBErrs& errors) {
    GlobalVariablesLoader(*this, errors).Load();
}

void GlobalVariables::Create_Currency_Details(Text::DateTime pFinStDate, Text::DateTime pFinEndDate,
                                              const std::string& pCurCode) const {
    auto db = Db::Connection::open(ConnectionString);
    // Declared after the connection so that it is destroyed first, while the connection still
    // exists. An exception below skips the commit.
    Db::Transaction transaction(*db);
    RollCurrencyRatesForward(*db, pFinStDate, pFinEndDate, pCurCode);
    transaction.commit();
}

}  // namespace AMBSystem
