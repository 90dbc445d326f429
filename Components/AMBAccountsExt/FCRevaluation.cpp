/*
 * Posts the exchange variance of receipts within a date range: the difference between what a
 * settled amount is worth at the receipt's rate and the home amount stored for it.
 * Adjustment_Posting runs post, which reserves a document number, then books each variance twice,
 * to the variance account and to the customer's control account on opposite sides, and flags the
 * receipt. Everything in a run shares the number in documentNo_, which must be set before either
 * posting method is called. A refusal returns false with its reason in errDesc_.
 */
#include "Components/AMBAccountsExt/FCRevaluation.h"

#include <cmath>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

// A document number's identity part: from its eighth character on.
std::string IdentityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

// A stored party code without its company prefix.
std::string OwnCode(const std::string& code) { return code.size() > 2 ? code.substr(2) : std::string(); }

// The home currency's decimals; 0 when no currency is the default.
int HomeDecimals(Db::Connection& db) {
    const Db::Value decimals = db.scalar("SELECT Currency_Decimal FROM Currency_Master WHERE Default_Currency_Flag <> 0");
    if (decimals.isNull()) return 0;
    return Text::CLng(Text::Trim(decimals.toString()));
}

struct LineSides {
    double debit;
    double credit;
};

// The match is exact, and anything but "Credit" falls on the debit side. The caller passes a
// positive amount and lets the type carry the direction.
LineSides SidesOf(const std::string& type, double amount) {
    return type == "Credit" ? LineSides{0, amount} : LineSides{amount, 0};
}

}  // namespace

// Returning false lets a caller record the reason and refuse in a single statement.
bool FCRevaluation::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The connection is fetched inside the verb, so trouble in getting it is met in the same place as
// trouble in posting.
bool FCRevaluation::Adjustment_Posting() {
    return AMBSystem::RunVerb(errDesc_, [&] { return post(AMBSystem::CallerConnection(AdoConnectionObject)); });
}

bool FCRevaluation::post(Db::Connection& db) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = CompanyPrefix;
    counter.BranchPrefix = BranchPrefix;
    counter.DocumentPrefix = DocumentPrefix;
    // This only reads the next number; the counter moves at the very end, after all postings have
    // succeeded.
    if (!counter.Get_Last_Counter(db)) return fail(AMBSystem::CounterFailure(counter));
    counterValue_ = static_cast<int64_t>(Text::CDbl(counter.NextDocumentNo()));
    // The number is not padded: prefixes "AA", "BB" and "CCC" with counter 12 give "AABBCCC12".
    // IdentityPart counts on the prefixes taking exactly seven characters.
    documentNo_ = CompanyPrefix.str() + BranchPrefix.str() + DocumentPrefix + std::to_string(counterValue_);
    const int digits = HomeDecimals(db);

    // The range stops before midnight of the day after the cut-off, so a receipt dated 18:00 on
    // the cut-off day is included. A receipt may appear in several rows, and each is posted by
    // itself.
    Db::Recordset rows = db.query(
        "SELECT * FROM ExchangeVariance WHERE Rec_Company_Prefix = ? AND Rec_Branch_Prefix = ?"
        " AND Adj_Document_Date >= ? AND Adj_Document_Date < ? ORDER BY Adj_Document_No",
        {CompanyPrefix, BranchPrefix, FromDate.datePart(), CutOffDate.datePart().addDays(1)});
    if (rows.empty()) return fail("Adjustment details not found...");

    AMBAccounts::AccountPreferences accounts;
    if (!accounts.Get_Account_Preferences(db, CompanyPrefix, BranchPrefix)) return fail(accounts.ErrDesc());
    std::string varianceAccount;  // read at the first variance
    bool posted = false;
    for (; !rows.eof(); rows.moveNext()) {
        // Each row at the receipt's rate rounded as the receipt's party line took it.
        const double receiptValue = AMBBank::SettledPart(AMBSystem::Required(rows, "Adjustment_FC_Amount").toDouble() *
                                                             AMBSystem::Required(rows, "ReceiptExchangeRate").toDouble(),
                                                         digits);
        // 100 foreign units at a receipt rate of 1.30 are worth 130.00; if 125.00 was stored, the
        // variance is 5.00, credited to the variance account and debited to the customer. At a
        // rate of 1.20 it is -5.00 and the sides change places. Rounding the difference clears the
        // residue of the subtraction, which the exact comparison with zero needs.
        const double variance =
            AMBBank::SettledPart(receiptValue - AMBSystem::Required(rows, "Adjustment_Amount").toDouble(), digits);
        if (variance == 0) continue;
        // Looked up once and then reused, an empty text meaning not yet read. Coming after the
        // zero test, it lets a run without variances pass with no variance account set up.
        if (varianceAccount.empty() &&
            !AMBBank::ExchangeVarianceAccount(db, CompanyPrefix, BranchPrefix, varianceAccount, errDesc_))
            return false;
        const std::string receiptNo = AMBSystem::Required(rows, "Adj_Document_No").toString();
        const std::string comments =
            rows["Receipt_Comments"].isNull() ? std::string() : Text::Trim(rows["Receipt_Comments"].toString());
        const Text::DateTime date = AMBSystem::Required(rows, "Adj_Document_Date").toDateTime();
        // True means the posting may go on. The entries carry the receipt's own date, not today's,
        // so the year is checked row by row.
        if (!AMBSystem::RefuseClosedYear(db, CompanyPrefix, BranchPrefix, date, errDesc_)) return false;
        const std::string prefix = AMBSystem::Required(rows, "Adj_Document_Prefix").toString();
        const std::string currency = AMBSystem::Required(rows, "Currency_code").toString();
        const std::string symbol = AMBSystem::Required(rows, "Currency_Symbol").toString();
        const std::string customer = AMBSystem::Required(rows, "Customer_Code").toString();
        const std::string name = AMBSystem::Required(rows, "Customer_Name").toString();
        const bool foreign = AMBSystem::Required(rows, "Foreign_Currency_Flag").toBool();
        // The sign has done its work in choosing the sides, so both postings take the size alone.
        const double amount = std::fabs(variance);
        // The variance is a home amount: the customer's foreign balance does not move.
        if (!AdjExchangeVariancePosting(varianceAccount, amount, 0, variance > 0 ? "Credit" : "Debit", date,
                                        receiptNo, prefix, currency, symbol, customer, name, foreign, comments) ||
            !AdjCustomerAccountPosting(AMBAccounts::PartyControlAccount(CompanyPrefix, BranchPrefix, accounts.ARAccountNo), amount, 0, variance > 0 ? "Debit" : "Credit", date,
                                       receiptNo, prefix, currency, symbol, customer, name, foreign, comments) ||
            !UpdateAdjustmentMaster(receiptNo))
            return false;
        // Reached only when both postings and the flag have succeeded; it stays false if every
        // variance was zero, and then there is no document to settle.
        posted = true;
    }
    std::string refusal;
    // Settled once for the whole document after the loop, since all rows post under the same
    // number.
    if (posted && !AMBAccounts::SettleDocumentBalance(db, documentNo_, digits, refusal)) return fail(refusal);
    // Kept last so that a refusal above returns before the counter is advanced.
    if (!counter.Increase_Counter()) return fail(AMBSystem::CounterFailure(counter));
    return true;
}

// Books one general ledger line and moves the account's balance by the same amount. The receipt's
// number appears just in the description, as the line's own number is that of the revaluation.
bool FCRevaluation::AdjExchangeVariancePosting(const std::string& strAcNo, double dblAmt, double dblFCAmt,
                                               const std::string& strType, const Text::DateTime& pRecDate,
                                               const std::string& pRecNo, const std::string& /*pDocPrefix*/,
                                               const std::string& pCurrCode, const std::string& pCurrSymbol,
                                               const std::string& pCustCode, const std::string& pCustName,
                                               bool pForCurFlag, const std::string& pRecComments) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBAccounts::GeneralLedger line;
        line.AdoConnectionObject = &AMBSystem::CallerConnection(AdoConnectionObject);
        line.AccountNo = strAcNo;
        line.GLDate = pRecDate;
        line.DocumentNo = documentNo_;
        line.DocumentPrefix = DocumentPrefix;
        line.GLDescription = "Sales Variance Receipt No." + IdentityPart(pRecNo) + " : Receipt To - Customer : " +
                             OwnCode(pCustCode) + " - & " + pCustName + " Receipt No.: " + IdentityPart(pRecNo);
        line.CurrencyCode = pCurrCode;
        line.CurrencySymbol = pCurrSymbol;
        // A "Credit" of 5 gives debit 0 and credit 5. The foreign sides come out as zero because
        // post passes 0 for the foreign amount.
        const LineSides home = SidesOf(strType, dblAmt), foreign = SidesOf(strType, dblFCAmt);
        line.GLDebitAmount = home.debit;
        line.GLCreditAmount = home.credit;
        line.FCGLDebitAmount = foreign.debit;
        line.FCGLCreditAmount = foreign.credit;
        line.ForeignCurrencyFlag = pForCurFlag;
        if (!Text::Trim(pRecComments).empty()) line.GLComments = pRecComments;
        line.LastUpdate = Text::DateTime::now();
        // The balance takes debit less credit, so a credit of 5 moves it by -5. It is not touched
        // when the insert has failed.
        if (!line.GLInsert() || !line.COAPosting(strAcNo, home.debit - home.credit)) return fail(line.ErrDesc());
        return true;
    });
}

// The counterpart in the customer's ledger: post hands it the opposite type with the same amount,
// which keeps the pair in balance.
bool FCRevaluation::AdjCustomerAccountPosting(const std::string& strAcNo, double dblAmt, double dblFCAmt,
                                              const std::string& strType, const Text::DateTime& pRecDate,
                                              const std::string& pRecNo, const std::string& /*pDocPrefix*/,
                                              const std::string& pCurrCode, const std::string& pCurrSymbol,
                                              const std::string& pCustCode, const std::string& pCustName,
                                              bool pForCurFlag, const std::string& pRecComments) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBAccounts::AccountsReceivable line;
        line.AdoConnectionObject = &db;
        line.AccountNo = strAcNo;
        line.ARLDate = pRecDate;
        line.DocumentNo = documentNo_;
        line.DocumentPrefix = DocumentPrefix;
        line.ARLDescription = "Receipt No." + IdentityPart(pRecNo) + " : Receipt To - Customer : " +
                              OwnCode(pCustCode) + " - & " + pCustName;
        line.CurrencyCode = pCurrCode;
        line.CurrencySymbol = pCurrSymbol;
        const LineSides home = SidesOf(strType, dblAmt), foreign = SidesOf(strType, dblFCAmt);
        line.ARLDebitAmount = home.debit;
        line.ARLCreditAmount = home.credit;
        line.FCARLDebitAmount = foreign.debit;
        line.FCARLCreditAmount = foreign.credit;
        line.ForeignCurrencyFlag = pForCurFlag;
        if (!pRecComments.empty()) line.ARLComments = pRecComments;
        // The ledger keeps the code with its company prefix; OwnCode strips that for the
        // description only.
        line.CustomerCode = pCustCode;
        line.LastUpdate = Text::DateTime::now();
        if (!line.AR_Insert_And_Post()) return fail(line.ErrDesc());
        // This object inserts no ledger line here; it serves to move the control account's balance
        // and shares the receivable line's time stamp.
        AMBAccounts::GeneralLedger roll;
        roll.AdoConnectionObject = &db;
        roll.LastUpdate = line.LastUpdate;
        if (!roll.COAPosting(strAcNo, home.debit - home.credit)) return fail(roll.ErrDesc());
        return true;
    });
}

// Runs within the verb that Adjustment_Posting opened and has none of its own. An update that
// touches no row is a refusal, so a variance is not accepted for a receipt that lacks a master
// row.
bool FCRevaluation::UpdateAdjustmentMaster(const std::string& pReceiptNo) {
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    if (db.execute("UPDATE AR_Adjustment_Master SET FC_Revaluation_Flag = 1 WHERE Adj_Document_No = ?",
                   {pReceiptNo}) == 0)
        return fail("Receipt No. " + IdentityPart(pReceiptNo) + " not found...");
    return true;
}

}  // namespace AMBAccountsExt
