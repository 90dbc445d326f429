// The debit memo of a processed purchase return: the vendor's payable debited with the return's
// total, the purchase accrual credited with the total and the discount, the discount debited, so
// the memo balances whatever tax the total holds. Written into the voucher tables under a
// temporary number of the "DRM" series and processed at once by the voucher library, inside the
// caller's transaction. A manual memo number is asked by the caller before its transaction.

#include <algorithm>
#include <string>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccountsExt/MemoNumbering.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

// The same series names the numbering counter and fills Document_Prefix of the voucher row, so the
// memo's number and its row cannot drift apart.
constexpr const char* kDebitMemoSeries = "DRM";

// A null column and one holding only blanks both come out empty, so the account checks below need
// a single empty() test.
std::string memoText(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

}  // namespace

// The order matters: a number is drawn, the header is written together with its lines, the drawn
// number is completed, and only then is the voucher processed, since processing works on rows that
// must already stand under the temporary number. A step that fails ends the chain with false, and
// rows written before it are left for the caller's transaction to undo.
bool PurchaseReturn::Generate_Debit_Memo(const std::string& pReturnNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBSystem::DocumentNumbering numbering({CompanyPrefix, BranchPrefix, kDebitMemoSeries});
        AMBAccountsExt::MemoNumber memo;
        // The rows go under memo.temporary even when the number was given by hand; the manual
        // identity is used only by the processing step, which gets 0 for a drawn one.
        if (!AMBAccountsExt::DrawMemoNumber(db, numbering, DebitMemoIdentity, "Debit", memo, errDesc_)) return false;
        if (!Create_Voucher_Master(pReturnNo, memo.temporary)) return false;
        if (!memo.manual && !numbering.complete(db)) return fail(numbering.ErrDesc());
        return Process_DebitMemo(memo.temporary, memo.manual ? memo.identity : 0, memo.manual);
    });
}

// Amounts, vendor and currency code come from the stored return, not from this object's fields, so
// refigured totals must be in Purchase_Return_Master before this runs. The currency symbol and
// LastUpdate do come from the object.
bool PurchaseReturn::Create_Voucher_Master(const std::string& pReturnNo, const std::string& pVoucherNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const Db::Recordset r = db.query("SELECT * FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?", {pReturnNo});
        if (r.empty()) return true;
        auto amount = [&](const char* column) { return AMBSystem::ZeroWhenNull(r, column); };
        const double total = amount("Purchase_Rtn_Amount");
        const double fcTotal = amount("Purchase_Rtn_FC_Amount");
        // Both discount figures hang on the document-currency one: if that is zero, the home
        // figure counts as zero too, whatever is stored. The discount line is therefore written
        // with both amounts or not at all.
        const double discount = amount("Purchase_Rtn_FC_Disc_Amount") > 0 ? amount("Purchase_Rtn_Disc_Amount") : 0;
        const double fcDiscount = amount("Purchase_Rtn_FC_Disc_Amount") > 0 ? amount("Purchase_Rtn_FC_Disc_Amount") : 0;
        const std::string vendor = memoText(r["Vendor_Code"]);
        const std::string vendorName = memoText(r["Vendor_name"]);
        // The identity is read from what follows the tenth character of the number; the min keeps
        // substr from throwing out_of_range on a shorter one. The balance starts at the full total
        // because nothing has been settled against the memo yet, and process_Flag stays 0 until
        // Process_DebitMemo.
        AMBSystem::RowWriter()
            .set("Voucher_No", pVoucherNo)
            .set("Voucher_Identity", Text::Val(pVoucherNo.substr(std::min<size_t>(10, pVoucherNo.size()))))
            .set("Company_Prefix", r["Company_Prefix"])
            .set("Branch_Prefix", r["Branch_Prefix"])
            .set("Document_Prefix", kDebitMemoSeries)
            .set("Voucher_Date", r["Purchase_Rtn_Date"])
            .set("Voucher_Comments", r["Purchase_Rtn_Comments"])
            .set("Foreign_Currency_Flag", r["Foreign_Currency_Flag"])
            .set("Currency_Code", r["Currency_Code"])
            .set("Currency_Symbol", Text::Trim(CurrencySymbol))
            .set("process_Flag", 0)
            .set("Voucher_Amount", total)
            .set("Voucher_FCAmount", fcTotal)
            .set("Balance_Amount", total)
            .set("Balance_FCAmount", fcTotal)
            .set("Voucher_For", "Vendor")
            .set("Exchange_Rate", r["Exchange_Rate"])
            .set("Type", "Vendor")
            .set("AccountNo", vendor)
            .set("AccountName", vendorName)
            .set("amountDr", total)
            .set("amountfcDr", fcTotal)
            .set("amountCr", 0.0)
            .set("amountfcCr", 0.0)
            .set("Last_Update", LastUpdate)
            .insert(db, "Voucher_Master");
        AMBAccounts::AccountPreferences branch;
        if (!branch.Get_Account_Preferences(db, CompanyPrefix, BranchPrefix)) return fail(branch.ErrDesc());

        if (!Create_Voucher_Detail(pVoucherNo, "Vendor", vendor, vendorName, "Debit", fcTotal, total, 1)) return false;
        const Db::Recordset purchase = db.query(
            "SELECT Pur_Accrual_Account_No, Discount_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix = ? "
            "AND Branch_Prefix = ?",
            {CompanyPrefix, BranchPrefix});
        auto accountName = [&](const std::string& account) {
            return memoText(db.scalar("SELECT Account_Name FROM Chart_Of_Accounts WHERE Account_No = ?", {account}));
        };
        // A branch without a preferences row and one with a blank account end in the same error.
        // Past that check the row is known to exist, which is why the discount account below is
        // read without testing again.
        const std::string accrual = purchase.empty() ? std::string() : memoText(purchase["Pur_Accrual_Account_No"]);
        if (accrual.empty()) return fail("Invalid Purchase Accural Account");
        // The accrual takes the total and the discount: the memo balances by construction.
        if (!Create_Voucher_Detail(pVoucherNo, "General", accrual, accountName(accrual), "Credit", fcTotal + fcDiscount,
                                   total + discount, 2))
            return false;
        // Without a discount the first two lines already balance, so a branch with no discount
        // account can still raise the memo.
        if (fcDiscount <= 0) return true;
        const std::string discountAccount = memoText(purchase["Discount_Account_No"]);
        if (discountAccount.empty()) return fail("Invalid Default Discount Account");
        return Create_Voucher_Detail(pVoucherNo, "General", discountAccount, accountName(discountAccount), "Debit",
                                     fcDiscount, discount, 3);
    });
}

// Only the exact text "Debit" makes a debit line; any other text makes a credit. The currency
// fields come from this object, while the header takes its currency code from the stored return,
// so the object must hold that same return.
bool PurchaseReturn::Create_Voucher_Detail(const std::string& pVoucherNo, const std::string& pVouType,
                                           const std::string& pAcNo, const std::string& pAcName,
                                           const std::string& pType, double pFcAmt, double pAmt, int16_t PSlNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBAccountsExt::WriteMemoLine(AMBSystem::CallerConnection(AdoConnectionObject),
                                      {.voucherNo = pVoucherNo,
                                       .kind = pVouType,
                                       .accountNo = pAcNo,
                                       .accountName = pAcName,
                                       .debit = pType == "Debit",
                                       .fcAmount = pFcAmt,
                                       .amount = pAmt,
                                       .slNo = PSlNo},
                                      {.description = "System Generated Debit Memo.",
                                       .foreign = ForeignCurrencyFlag,
                                       .currencyCode = CurrencyCode,
                                       .currencySymbol = Text::Trim(CurrencySymbol),
                                       .lastUpdate = LastUpdate});
        return true;
    });
}

// The final number is left in debitMemoNo_, which DebitMemoNo() hands to the caller.
bool PurchaseReturn::Process_DebitMemo(const std::string& pVoucherNo, double manualIdentity, bool ManualDocFlag) {
    return AMBAccountsExt::ProcessMemo(AdoConnectionObject, ConnectionString, pVoucherNo, manualIdentity,
                                       ManualDocFlag, LastUpdate, debitMemoNo_, errDesc_);
}

}  // namespace AMBPurchase
