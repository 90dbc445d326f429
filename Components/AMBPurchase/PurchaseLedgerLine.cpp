/*
 * Posts what a purchase document owes its vendor as two credits on one account: first the payables
 * line, then the matching ledger line. Both take date, number, currency and comments from the
 * document and their amounts from the caller. The account is worked out from the branch's
 * preferences before either posting, so a failure there leaves nothing posted.
 */
#include "Components/AMBPurchase/PurchaseLedgerLine.h"

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

bool PostPurchasePayable(const PurchaseLedgerDocument& document, const PurchaseParty& party, double amount,
                         double fcAmount, Db::Connection& connection, std::string& errDesc,
                         const std::string& ledgerSuffix) {
    AMBAccounts::AccountPreferences preferences;
    if (!preferences.Get_Account_Preferences(connection, party.companyPrefix, party.branchPrefix)) {
        errDesc = preferences.ErrDesc();
        return false;
    }
    const std::string account =
        AMBAccounts::PartyControlAccount(party.companyPrefix, party.branchPrefix, preferences.APAccountNo);
    if (account.empty()) {
        errDesc = "Invalid Accounts Payable Account";
        return false;
    }
    // The vendor code starts with the company prefix; Mid from 3 leaves that out of the
    // description, while VendorCode below keeps it.
    const std::string description =
        "Accounts Payable : Vendor Code - " + AMBAccounts::Mid(Text::Trim(party.vendorCode), 3, std::string::npos);

    AMBAccounts::AccountsPayable payable;
    payable.AdoConnectionObject = &connection;
    payable.AccountNo = account;
    payable.APLDate = document.date;
    payable.APLDescription = description;
    payable.APLCreditAmount = amount;
    payable.FCAPLCreditAmount = fcAmount;
    payable.DocumentNo = document.documentNo;
    payable.DocumentPrefix = document.documentPrefix;
    payable.CurrencyCode = document.currencyCode;
    payable.CurrencySymbol = document.currencySymbol;
    payable.VendorCode = Text::Trim(party.vendorCode);
    payable.LastUpdate = document.lastUpdate;
    payable.RefNo = party.refNo;
    payable.RefDate = party.refDate;
    payable.APLComments = document.comments;
    payable.CompanyPrefix = party.companyPrefix;
    payable.BranchPrefix = party.branchPrefix;
    if (!payable.AP_Insert_Transaction()) {
        errDesc = payable.ErrDesc();
        return false;
    }
    // PostPurchaseLine takes the amount by reference and negates it after a credit, so 100 comes
    // back as -100; this local takes that change and is then dropped.
    double credit = amount;
    return PostPurchaseLine(document, account, description + ledgerSuffix, credit, fcAmount, "Credit", &connection,
                            errDesc);
}

}  // namespace AMBPurchase
