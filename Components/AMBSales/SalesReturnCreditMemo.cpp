// The credit memo of a processed sales return: the customer's credit, the sales return debit, the
// discount credit and each tax authority's debit, written into the voucher tables under a
// temporary number of the "CRM" series and processed at once by the voucher library, inside the
// caller's transaction.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBAccountsExt/MemoNumbering.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

// Turns a stored return into a voucher and hands it to ProcessMemo. Generate_Credit_Memo draws the
// number, Create_Voucher_Master reads the return row and writes the voucher's head and lines, and
// Process_CreditMemo processes the result. Amounts come from the stored row, while tax code,
// currency, prefixes and stamp come from the object, so the object must already be loaded with the
// same return and its reworked figures stored. The steps share errDesc_ for their refusals and
// stop at the first false. Return_Process locks the counter of this same series beforehand, so the
// two literals must stay equal.
constexpr const char* kMemoSeries = "CRM";

std::string accountName(Db::Connection& db, const std::string& accountNo) {
    return db.scalar("SELECT Account_Name FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toString();
}

}  // namespace

bool SalesReturn::Generate_Credit_Memo(const std::string& pReturnNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBSystem::DocumentNumbering numbering({CompanyPrefix, BranchPrefix, kMemoSeries});
        AMBAccountsExt::MemoNumber memo;
        if (!AMBAccountsExt::DrawMemoNumber(db, numbering, CreditMemoIdentity, "Credit", memo, errDesc_)) return false;
        if (!Create_Voucher_Master(pReturnNo, memo.temporary)) return false;
        // The drawn number is completed only once the voucher's rows are written. A manual memo
        // skips this and passes its own identity on, where a drawn one passes 0.
        if (!memo.manual && !numbering.complete(db)) return fail(numbering.ErrDesc());
        return Process_CreditMemo(memo.temporary, memo.manual ? memo.identity : 0, memo.manual);
    });
}

// Looks up one default account of the branch and its name. A missing preferences row and a blank
// column end alike, in the caller's refusal text. The column is joined into the SQL, so it must be
// a fixed column name and never input.
bool SalesReturn::salesAccount(Db::Connection& db, const char* column, const char* refusal, std::string& account,
                               std::string& name) {
    const Db::Recordset row = db.query(std::string("SELECT ") + column +
                                           " FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                                       {CompanyPrefix, BranchPrefix});
    account = row.empty() ? std::string() : Text::Trim(row[column].toString());
    if (account.empty()) return fail(refusal);
    name = accountName(db, account);
    return true;
}

bool SalesReturn::Create_Voucher_Master(const std::string& pReturnNo, const std::string& pVoucherNo) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const Db::Recordset r = db.query("SELECT * FROM Sales_Return_Master WHERE Sales_Rtn_No = ?", {pReturnNo});
        if (r.empty()) return true;
        auto amount = [&](const char* column) { return AMBSystem::ZeroWhenNull(r, column); };
        const double total = amount("Sales_Rtn_Total_Amount"), fcTotal = amount("Sales_Rtn_FC_Total_Amount");
        AMBSystem::RowWriter master;
        // Voucher_Identity is the number read from the eleventh character on. The min keeps substr
        // from throwing on a shorter number, which yields empty text instead.
        master.set("Voucher_No", pVoucherNo)
            .set("Voucher_Identity", Text::Val(pVoucherNo.substr(std::min<size_t>(10, pVoucherNo.size()))))
            .set("Company_Prefix", r["Company_Prefix"])
            .set("Branch_Prefix", r["Branch_Prefix"])
            .set("Document_Prefix", kMemoSeries)
            .set("Voucher_Date", r["Sales_Rtn_Date"])
            .set("Voucher_Comments", r["Sales_Rtn_Comments"])
            .set("Foreign_Currency_Flag", r["Foreign_Currency_Flag"])
            .set("Currency_code", r["Currency_Code"])
            .set("Currency_Symbol", Text::Trim(r["Currency_Symbol"].toString()))
            .set("process_Flag", 0)
            .set("Voucher_Amount", total)
            .set("Voucher_FCAmount", fcTotal)
            .set("Balance_Amount", total)
            .set("Balance_FCAmount", fcTotal)
            .set("Voucher_For", "Customer")
            .set("Exchange_Rate", r["Exchange_Rate"])
            .set("Type", "Customer")
            .set("Accountno", r["Customer_Code"])
            .set("AccountName", r["Customer_Name"])
            .set("amountcr", total)
            .set("amountFCcr", fcTotal)
            .set("amountdr", 0.0)
            .set("amountFCdr", 0.0)
            .set("Last_Update", LastUpdate)
            .insert(db, "Voucher_Master");
        // From here on a refusal comes after the master row was inserted. Nothing in this method
        // removes that row, so undoing it rests with the transaction.
        if (db.query("SELECT 1 FROM Default_Account_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                     {CompanyPrefix, BranchPrefix})
                .empty())
            return fail("Invalid Company and Branch Code");

        // The flag after the name is true for a debit. With a stored subtotal of 100, discount 10,
        // tax 9 and total 99, the debits 100 + 9 equal the credits 99 + 10.
        if (!Create_Voucher_Detail({pVoucherNo, "Customer", r["Customer_Code"].toString(),
                                    r["Customer_Name"].toString(), false, fcTotal, total, 1}))
            return false;
        std::string account, name;
        // The order of the || matters: salesAccount fills account and name before the line is
        // built from them.
        if (!salesAccount(db, "Sales_Return_Account_No", "Invalid Sales Return Account", account, name) ||
            !Create_Voucher_Detail({pVoucherNo, "General", account, name, true, amount("Sales_Rtn_FC_SubTotal"),
                                    amount("Sales_Rtn_SubTotal"), 2}))
            return false;
        // The foreign amount decides whether there is a discount line, and a null counts as 0.
        if (amount("Sales_Rtn_FC_Disc_Amount") > 0 &&
            (!salesAccount(db, "Sales_Disc_Account_No", "Invalid Default Discount Account", account, name) ||
             !Create_Voucher_Detail({pVoucherNo, "General", account, name, false, amount("Sales_Rtn_FC_Disc_Amount"),
                                     amount("Sales_Rtn_Disc_Amount"), 3})))
            return false;
        std::vector<AMBAccounts::TaxShare> shares;
        if (!memoTaxShares(db, amount("TaxAmount"), AMBSystem::SetupDigits(db, CompanyPrefix).amount, shares))
            return false;
        // Tax lines start at 4 even without a discount line, so such a memo is numbered 1, 2, 4.
        int16_t slNo = 3;
        for (const AMBAccounts::TaxShare& share : shares)
            if (!Create_Voucher_Detail({pVoucherNo, "General", share.accountNo, accountName(db, share.accountNo), true,
                                        share.amount, share.amount, ++slNo}))
                return false;
        return true;
    });
}

// Prefers the split kept in figures_, so the memo posts what processing worked out for each
// authority. Processing also calls this for a return it does not post yet, to store the split for
// later.
bool SalesReturn::memoTaxShares(Db::Connection& db, double tax, int digits, std::vector<AMBAccounts::TaxShare>& shares) {
    shares = figures_.taxShares;
    double shared = 0;
    for (const AMBAccounts::TaxShare& share : shares) shared += share.amount;
    // The kept shares must meet the tax within half of the last digit: at 2 digits that is 0.005,
    // so shares of 9.99 against a tax of 10.00 are dropped and the tax is split afresh by its code
    // and rate.
    if (!shares.empty() && std::fabs(shared - tax) <= 0.5 * std::pow(10.0, -digits)) return true;
    return AMBAccounts::TaxShares(db, TaxCode, tax, TaxRate, digits, shares, errDesc_);
}

bool SalesReturn::Create_Voucher_Detail(const CreditMemoLine& line) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBAccountsExt::WriteMemoLine(AMBSystem::CallerConnection(AdoConnectionObject), line,
                                      {.description = "System Generated Credit Memo.",
                                       .foreign = ForeignCurrencyFlag,
                                       .currencyCode = CurrencyCode,
                                       .currencySymbol = CurrencySymbol,
                                       .lastUpdate = LastUpdate});
        return true;
    });
}

bool SalesReturn::Process_CreditMemo(const std::string& pVoucherNo, double manualIdentity, bool ManualDocFlag) {
    if (!AMBAccountsExt::ProcessMemo(AdoConnectionObject, ConnectionString, pVoucherNo, manualIdentity, ManualDocFlag,
                                     LastUpdate, creditMemoNo_, errDesc_))
        return false;
    // Set only on success, and to the temporary number the voucher was written under.
    VoucherNo = pVoucherNo;
    return true;
}

}  // namespace AMBSales
