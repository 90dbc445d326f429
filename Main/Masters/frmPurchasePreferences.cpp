/*
 * Shows and saves the default purchase accounts and purchase return options of the current company
 * and branch. A table ties each account row to a member of the preferences object, so loading and
 * saving run over the same rows. The constructor builds the controls and then loads them;
 * SaveRecord fills a new object from them and passes along the row remembered at load.
 */
#include "Main/Masters/frmPurchasePreferences.h"

#include <QCheckBox>
#include <QGroupBox>

#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"

namespace Masters {
namespace {

using Toolkit::BlankIdentity;
using PurchasePrefs = AMBAccounts::PurchasePreferences;

// Each entry pairs a row's caption and control names with the member it loads from and saves to.
// Inventory must stay last, because the constructor hides the last row.
const std::vector<Toolkit::AccountRowEntry<PurchasePrefs>> kPurchaseRows = {
    {{"Discount", "txtDiscountID", "txtDiscount", "lblDiscountName", "ImgDiscount"}, &PurchasePrefs::DiscountAccountNo},
    {{"Purchase Variance", "txtVarianceID", "txtVariance", "lblVarianceName", "ImgVariance"},
     &PurchasePrefs::PurVarianceAccountNo},
    {{"Purchase Accrual ", "txtPurchaseAccrualID", "txtPurchaseAccrual", "lblPurchaseAccrualName",
      "ImgPurchaseAccrual"},
     &PurchasePrefs::PurAccrualAccountNo},
    {{"Purchase FOC", "txtFOCId", "mFOCAccountNumber", "lblFOCName", "ImgFOC"}, &PurchasePrefs::FOCAccountNo},
    {{"Cash Purchase", "txtCashPurchaseID", "txtCashPurchase", "lblCashPurchaseName", "ImgCashPurchase"},
     &PurchasePrefs::CashPurchaseAccountNo,
     BlankIdentity::ClearsOnLeave},
    // Not shown: the user can neither see nor change it, and a save writes back what was loaded.
    {{"Inventory", "txtInventoryID", "txtInventory", "lblInventoryName", "ImgInventory"},
     &PurchasePrefs::InventoryAccountNo},
};

constexpr const char* kPurchasePrefsModule = "AMB.PurchasePreferences";

void showMessage(const std::string& text, Prompt::Icon icon) {
    Prompt::message(text, Toolkit::Program().ProductTitle, Prompt::Buttons::OK, icon);
}

}  // namespace

frmPurchasePreferences::frmPurchasePreferences(QWidget* parent)
    : PreferenceForm("frmPurchasePreferences", "Purchase Preferences", parent) {
    Toolkit::AccountRowsFrame& frame = addAccountFrame(addTab("&Default Preferences"));
    // A failed account lookup is only told to the user; it does not go through ReportError.
    frame.lookupFailed = [](const std::exception& failure) {
        showMessage(Toolkit::FailureText(failure), Prompt::Icon::Critical);
    };
    accounts_ = Toolkit::AddAccountRows(frame, kPurchaseRows);
    accounts_.back().row.setVisible(false);

    QWidget& options = addTab("Options");
    QGroupBox& purchaseReturn = addFrame(options, "Purchase Return");
    chkDebitMemo_ = &addTickBox(purchaseReturn, "chkDebitMemo", "Generate and Print Debit Memo");
    ChkDecreaseStock_ = &addTickBox(purchaseReturn, "ChkDecreaseStock", "Decrease the stocks");
    // Comes after all rows and tick boxes exist, since it writes into them.
    DisplayPreferences();
}

void frmPurchasePreferences::DisplayPreferences() {
    // Remembered before the values are read, so a change made by another user in between differs
    // from the remembered row instead of passing as seen.
    rememberShownRow("Default_Purchase_Preferences");
    try {
        auto preferences = Toolkit::NewPreferences<PurchasePrefs>();
        const auto& globals = Toolkit::Program().Globals;
        // Without stored preferences the controls keep the state they were built with.
        if (!preferences.Get_Purchase_Preferences(globals.CompanyPrefix, globals.BranchPrefix)) return;
        Toolkit::ShowAccounts(accounts_, preferences);
        chkDebitMemo_->setChecked(preferences.GenerateDebitMemo);
        ChkDecreaseStock_->setChecked(preferences.DecreaseStock);
    } catch (const std::exception& failure) {
        const std::string description = Toolkit::FailureText(failure);
        showMessage(description, Prompt::Icon::Information);
        Toolkit::ReportError(kPurchasePrefsModule, "Display Preferences", description);
    }
}

// Returns true only after the library has accepted the save. A refusal goes through
// reportRefusedSave with the library's text, while an exception goes to ReportError.
bool frmPurchasePreferences::SaveRecord() {
    try {
        auto preferences = Toolkit::NewPreferences<PurchasePrefs>();
        // Covers the hidden Inventory row too, so its loaded account is written back.
        Toolkit::StoreAccounts(accounts_, preferences);
        preferences.LastUpdate = Text::DateTime::now();
        preferences.GenerateDebitMemo = chkDebitMemo_->isChecked();
        preferences.DecreaseStock = ChkDecreaseStock_->isChecked();
        preferences.Shown = shownRow();
        if (!preferences.Save_Purchase_Preferences()) {
            reportRefusedSave(kPurchasePrefsModule, "Save Record", preferences.ErrDesc());
            return false;
        }
    } catch (const std::exception& failure) {
        Toolkit::ReportError(kPurchasePrefsModule, "Save Record", Toolkit::FailureText(failure));
        return false;
    }
    showSaved();
    return true;
}

}  // namespace Masters
