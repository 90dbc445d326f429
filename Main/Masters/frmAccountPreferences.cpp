#include "Main/Masters/frmAccountPreferences.h"

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::BlankIdentity;
using Preferences = AMBAccounts::AccountPreferences;


const std::vector<Toolkit::AccountRowEntry<Preferences>> kRows = {
    {{"Accounts Receivable", "txtARID", "txtAR", "lblAR", "ImgAR"}, &Preferences::ARAccountNo},
    {{"Accounts Payable", "txtAPID", "txtAP", "lblAP", "ImgAP"}, &Preferences::APAccountNo},
    {{"Bank Account", "txtBankID", "txtBank", "lblBank", "ImgBank"}, &Preferences::BankAccountNo},
    {{"Cash Memo", "txtCashMemoID", "txtCashMemo", "lblCashMemo", "ImgCashMemo"}, &Preferences::CashMemoAccountNo},
    {{"Cash Purchase", "txtCashPurchaseID", "txtCashPurchase", "lblCashPurchase", "ImgCashPurchase"},
     &Preferences::CashPurchaseAccountNo},
    {{"Cash Receipt", "txtCashReceiptID", "txtCashReceipt", "lblCashReceipt", "ImgCashReceipt"},
     &Preferences::CashReceiptAccountNo},
    {{"Cash Payment", "txtCashPaymentID", "txtCashPayment", "lblCashPayment", "ImgCashPayment"},
     &Preferences::CashPaymentAccountNo},
    {{"Credit Card Receipt", "txtCreditCardReceiptID", "txtCreditCardReceipt", "lblCreditCardReceipt",
      "ImgCreditCardReceipt"},
     &Preferences::CreditCardReceiptAccountNo, BlankIdentity::ClearsOnEnterOrLeave},
    {{"Credit Card Payment", "txtCreditCardPaymentID", "txtCreditCardPayment", "lblCreditCardPayment",
      "ImgCreditCardPayment"},
     &Preferences::CreditCardPaymentAccountNo},
    {{"Retained Earnings", "txtRetainedEarningsID", "txtRetainedEarnings", "lblRetainedEarnings",
      "ImgRetainedEarnings"},
     &Preferences::RetainedEarningsAccountNo},
    {{"Bank Charges", "txtBankChargesID", "txtBankCharges", "lblBankCharges", "ImgBankCharges"},
     &Preferences::BankChargesAccountNo},
    {{"Interest Earned", "txtInterestEarnedID", "txtInterestEarned", "lblInterestEarned", "ImgInterestEarned"},
     &Preferences::InterestEarnedAccountNo},
    {{"Write Off ", "txtWriteOffAcctID", "txtWriteOffAcctNo", "lblWriteOff", "imgWriteOff"},
     &Preferences::WriteOffAccountNo},
    {{"Inventory Adjustment", "txtSuspenseAcctID", "txtSuspenseAcctNo", "lblSuspense", "imgSuspense"},
     &Preferences::SuspenseAccountNo},
    {{"Inventory Account", "txtInventoryId", "txtInventoryAccountNo", "lblInventoryAccountNo",
      "ImgInventoryAccountNo"},
     &Preferences::InventoryAccountNo},
    {{"Advance Receipt", "txtAdvRecIdentity", "txtAdvRecNo", "lblAdvReceipt", "imgAdvReceipt"},
     &Preferences::AdvRecAccountNo},
    {{"Advance Payment", "txtAdvPmtIdentity", "txtAdvPmtNo", "lblAdvPayment", "imgAdvPmt"},
     &Preferences::AdvPmtAccountNo},
};


}  // namespace

frmAccountPreferences::frmAccountPreferences(QWidget* parent)
    : PreferenceForm("frmAccountPreferences", "Account Preferences", parent) {
    Toolkit::AccountRowsFrame& frame = addAccountFrame(addTab("&Default Preferences"));
    // A failing lookup is recorded and counts as not found: the row empties and the picker opens.
    frame.lookupFailed = [](const std::exception& failure) {
        Toolkit::ReportError("AMB.AccountPreferences", "Get Account No", Toolkit::FailureText(failure));
    };
    accounts_ = Toolkit::AddAccountRows(frame, kRows);
    DisplayPreferences(Toolkit::Program().Globals.BranchPrefix);
}

void frmAccountPreferences::DisplayPreferences(const std::string& branchPrefix) {
    try {
        auto preferences = Toolkit::NewPreferences<Preferences>();
        preferences.BranchPrefix = branchPrefix;
        if (!preferences.Get_Account_Preferences(Toolkit::Program().Globals.CompanyPrefix, branchPrefix)) return;
        Toolkit::ShowAccounts(accounts_, preferences, true);
    } catch (...) {
        // Shows no message: the rows keep what they hold.
    }
}

bool frmAccountPreferences::SaveRecord() {
    try {
        auto preferences = Toolkit::NewPreferences<Preferences>();
        Toolkit::StoreAccounts(accounts_, preferences, [](const std::string& number) { return Text::Trim(number); });
        preferences.LastUpdate = Text::DateTime::now();
        Toolkit::SetStatusText(2, "Saving...");
        if (!preferences.Save_Account_Preferences()) {
            Toolkit::ReportError("AMBAccounts.AccountPreferences", "Save Account Preferences", preferences.ErrDesc());
            Toolkit::SetStatusText(2, "");
            return false;
        }
        showSaved();
        return true;
    } catch (const std::exception& failure) {
        Toolkit::ReportError("AMB.AccountPreferences", "Save Records", Toolkit::FailureText(failure));
        return false;
    }
}

}  // namespace Masters
