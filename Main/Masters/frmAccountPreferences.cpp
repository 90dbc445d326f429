/*
 * Shows the default accounts of one company and branch as a set of account rows and writes them
 * back through AMBAccounts::AccountPreferences. One table pairs the widgets of a row with a member
 * of that class. The bindings built from it, kept in accounts_, serve both directions: loading
 * copies members into rows, saving copies rows into members. The constructor builds the rows and
 * loads them at once, and the database row remembered at loading travels along with the save.
 */
#include "Main/Masters/frmAccountPreferences.h"

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using Toolkit::BlankIdentity;
using AccountPrefs = AMBAccounts::AccountPreferences;

// One entry per row: its caption, the object names of its widgets and the member it is loaded from
// and stored to. The caption need not match the member: Inventory Adjustment stands on
// SuspenseAccountNo. Credit Card Receipt alone asks for ClearsOnEnterOrLeave; the other rows take
// the default of AccountRowEntry.
const std::vector<Toolkit::AccountRowEntry<AccountPrefs>> kAccountRows = {
    {{"Accounts Receivable", "txtARID", "txtAR", "lblAR", "ImgAR"}, &AccountPrefs::ARAccountNo},
    {{"Accounts Payable", "txtAPID", "txtAP", "lblAP", "ImgAP"}, &AccountPrefs::APAccountNo},
    {{"Bank Account", "txtBankID", "txtBank", "lblBank", "ImgBank"}, &AccountPrefs::BankAccountNo},
    {{"Cash Memo", "txtCashMemoID", "txtCashMemo", "lblCashMemo", "ImgCashMemo"}, &AccountPrefs::CashMemoAccountNo},
    {{"Cash Purchase", "txtCashPurchaseID", "txtCashPurchase", "lblCashPurchase", "ImgCashPurchase"},
     &AccountPrefs::CashPurchaseAccountNo},
    {{"Cash Receipt", "txtCashReceiptID", "txtCashReceipt", "lblCashReceipt", "ImgCashReceipt"},
     &AccountPrefs::CashReceiptAccountNo},
    {{"Cash Payment", "txtCashPaymentID", "txtCashPayment", "lblCashPayment", "ImgCashPayment"},
     &AccountPrefs::CashPaymentAccountNo},
    {{"Credit Card Receipt", "txtCreditCardReceiptID", "txtCreditCardReceipt", "lblCreditCardReceipt",
      "ImgCreditCardReceipt"},
     &AccountPrefs::CreditCardReceiptAccountNo,
     BlankIdentity::ClearsOnEnterOrLeave},
    {{"Credit Card Payment", "txtCreditCardPaymentID", "txtCreditCardPayment", "lblCreditCardPayment",
      "ImgCreditCardPayment"},
     &AccountPrefs::CreditCardPaymentAccountNo},
    {{"Retained Earnings", "txtRetainedEarningsID", "txtRetainedEarnings", "lblRetainedEarnings",
      "ImgRetainedEarnings"},
     &AccountPrefs::RetainedEarningsAccountNo},
    {{"Bank Charges", "txtBankChargesID", "txtBankCharges", "lblBankCharges", "ImgBankCharges"},
     &AccountPrefs::BankChargesAccountNo},
    {{"Interest Earned", "txtInterestEarnedID", "txtInterestEarned", "lblInterestEarned", "ImgInterestEarned"},
     &AccountPrefs::InterestEarnedAccountNo},
    {{"Write Off ", "txtWriteOffAcctID", "txtWriteOffAcctNo", "lblWriteOff", "imgWriteOff"},
     &AccountPrefs::WriteOffAccountNo},
    {{"Inventory Adjustment", "txtSuspenseAcctID", "txtSuspenseAcctNo", "lblSuspense", "imgSuspense"},
     &AccountPrefs::SuspenseAccountNo},
    {{"Inventory Account", "txtInventoryId", "txtInventoryAccountNo", "lblInventoryAccountNo", "ImgInventoryAccountNo"},
     &AccountPrefs::InventoryAccountNo},
    {{"Advance Receipt", "txtAdvRecIdentity", "txtAdvRecNo", "lblAdvReceipt", "imgAdvReceipt"},
     &AccountPrefs::AdvRecAccountNo},
    {{"Advance Payment", "txtAdvPmtIdentity", "txtAdvPmtNo", "lblAdvPayment", "imgAdvPmt"},
     &AccountPrefs::AdvPmtAccountNo},
};

}  // namespace

frmAccountPreferences::frmAccountPreferences(QWidget* parent)
    : PreferenceForm("frmAccountPreferences", "Account Preferences", parent) {
    Toolkit::AccountRowsFrame& frame = addAccountFrame(addTab("&Default Preferences"));
    // A failing lookup is recorded and counts as not found: the row empties and the picker opens.
    frame.lookupFailed = [](const std::exception& failure) {
        Toolkit::ReportError("AMB.AccountPreferences", "Get Account No", Toolkit::FailureText(failure));
    };
    // Must come before DisplayPreferences, which fills the bindings returned here; with accounts_
    // still empty it would have no row to show.
    accounts_ = Toolkit::AddAccountRows(frame, kAccountRows);
    DisplayPreferences(Toolkit::Program().Globals.BranchPrefix);
}

void frmAccountPreferences::DisplayPreferences(const std::string& branchPrefix) {
    // Remembered before the preferences are read, so a change that slips in between leaves the
    // remembered row older than the values shown, not newer. It stands outside the try, so an
    // exception from it reaches the caller.
    rememberShownRow("Default_Account_Preferences");
    try {
        auto preferences = Toolkit::NewPreferences<AccountPrefs>();
        preferences.BranchPrefix = branchPrefix;
        if (!preferences.Get_Account_Preferences(Toolkit::Program().Globals.CompanyPrefix, branchPrefix)) return;
        Toolkit::ShowAccounts(accounts_, preferences, true);
    } catch (...) {
        // Shows no message: the rows keep what they hold.
    }
}

// Failure arrives in two ways, as a false result with its text in ErrDesc or as an exception. Both
// are reported here and returned as false.
bool frmAccountPreferences::SaveRecord() {
    try {
        auto preferences = Toolkit::NewPreferences<AccountPrefs>();
        // Blanks around a number are dropped on the way: a row holding " 1200 " hands over "1200".
        Toolkit::StoreAccounts(accounts_, preferences, [](const std::string& number) { return Text::Trim(number); });
        preferences.LastUpdate = Text::DateTime::now();
        Toolkit::SetStatusText(2, "Saving...");
        // Gives the library the row as it was remembered at loading; it has to be set before the
        // save call, which takes no arguments.
        preferences.Shown = shownRow();
        if (!preferences.Save_Account_Preferences()) {
            reportRefusedSave("AMBAccounts.AccountPreferences", "Save Account Preferences", preferences.ErrDesc());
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
