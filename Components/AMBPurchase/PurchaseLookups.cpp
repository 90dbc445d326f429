/*
 * Runs a look-up through a General object made for that one call, shows the error text it left, if
 * any, and then hands back the result. Since the error lives in that object, a failure in one call
 * is not shown again by the next.
 */
#include "Components/AMBPurchase/PurchaseLookups.h"

#include "Components/AMBSystem/General.h"
#include "Platform/Prompt/Prompter.h"

namespace AMBPurchase {
namespace {

// An empty error text means there is nothing to report, so no box opens.
void showLookupError(const AMBSystem::General& general) {
    if (!general.ErrDesc().empty())
        Prompt::message(general.ErrDesc(), kPurchaseLibraryTitle, Prompt::Buttons::OK, Prompt::Icon::Information);
}

}  // namespace

std::string ShownFieldValue(const std::string& connectionString, Db::Connection* caller, const std::string& TblName,
                            const std::string& fldName, const std::string& WhereFldName,
                            const std::string& WhereFldValue, bool WhereFldNumYN,
                            const std::string& SecondWhereFldName, const std::string& SecondWhereFldValue,
                            bool SecdWhereFldNumYN) {
    AMBSystem::General general;
    general.ADOConnectionString = connectionString;
    general.AdoConnectionObject = caller;
    std::string value = general.GetFldValue(TblName, fldName, WhereFldName, WhereFldValue, WhereFldNumYN,
                                            SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
    showLookupError(general);
    return value;
}

bool ShownDocumentExists(Db::Connection* caller, const std::string& strTblName, const std::string& strFldName,
                         const std::string& DocNo, bool WhereFldNumYN, const std::string& SecondWhereFldName,
                         const std::string& SecondWhereFldValue, bool SecdWhereFldNumType) {
    AMBSystem::General general;
    // No connection string is set here, so the look-up has just the caller's connection to run on.
    general.AdoConnectionObject = caller;
    // False stands both for a row that is not there and for a failed look-up; the message box is
    // what tells them apart.
    const bool exists = general.ExistDocument(strTblName, strFldName, DocNo, WhereFldNumYN, SecondWhereFldName,
                                              SecondWhereFldValue, SecdWhereFldNumType);
    showLookupError(general);
    return exists;
}

}  // namespace AMBPurchase
