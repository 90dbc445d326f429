/*
 * Keeps a vendor's opening-balance lines and turns them into documents with payables postings.
 * Create_OB checks the grid and replaces the stored set, Get_OB loads it, and Process_OB settles
 * the accounts first and then hands processSet a callback that makes the document for a line. The
 * set is identified by vendor code, type and branch prefix, so these must be in place before any
 * of the three is called. The type steers the rest: "Credit" gives a purchase invoice posted to
 * the payables account, anything else an advance payment posted to the advance payment account.
 */
#include "Components/AMBPurchase/VendorOB.h"

#include <stdexcept>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

using namespace AMBAccounts::OpeningGrid;

constexpr AMBAccounts::OpeningSet::Kind kVendorLines{"Vendor_OB", "Vendor_Code", "Vendor_OB_ID"};

// Throws because a reference cannot stand for a missing grid. Both callers use it inside RunVerb.
const GridModel::Grid& gridOf(const GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of opening lines");
    return *grid;
}

}  // namespace

// Trimming turns a type of blanks into an empty one, which the checks in Validation, Get_OB and
// Process_OB then refuse.
void VendorOB::setOBType(std::string_view type) { obType_ = Text::Trim(type); }

AMBAccounts::OpeningSet VendorOB::set() const {
    return AMBAccounts::OpeningSet(kVendorLines, VendorCode, obType_, branchPrefix_);
}

// The plain property checks and the status gate come before the grid is touched. Create_OB relies
// on the connection check here when it dereferences AdoConnectionObject.
bool VendorOB::Validation() {
    if (VendorCode.empty()) return fail("Invalid Vendor");
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (obType_.empty()) return fail("Invalid Opening Balance Type");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Lines start at row 1, so a grid with fewer than two rows holds none.
        const GridModel::Grid& grid = gridOf(GridName);
        // An empty grid is refused: a set cannot be emptied by saving.
        if (grid.rows() < 2 || grid.text(1, Reference).empty()) return fail("Invalid Reference No.");
        if (grid.text(1, ReferenceDate).empty()) return fail("Invalid Reference Date");
        for (int row = 1; row < AMBAccounts::OpeningLinesEnd(grid); ++row) {
            // The date goes into a date column: a text that is no date is refused here.
            if (!Text::IsDate(Text::Trim(grid.text(row, ReferenceDate)))) return fail("Invalid Reference Date");
            // Written as a negated comparison so that a NaN is refused along with zero and
            // negative amounts: 0.01 passes, 0 and -5 do not.
            if (!(grid.value(row, Amount) > 0)) return fail("Invalid Amount");
        }
        return true;
    });
}

bool VendorOB::Create_OB() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        return replaceSet(db, set(), gridOf(GridName), true, false);
    });
}

// Unlike the other two verbs, loading asks for a ConnectionString and not for the caller's open
// connection.
bool VendorOB::Get_OB() {
    if (VendorCode.empty()) return fail("Invalid Vendor");
    if (ConnectionString.empty()) return fail("Invalid Connection String");
    if (obType_.empty()) return fail("Invalid Opening Balance Type");
    return AMBSystem::RunVerb(errDesc_, [&] { return loadSet(set()); });
}

// Both accounts must be set whatever the type, so a "Credit" set is refused when the advance
// payment account is blank. The lookup in the chart of accounts covers just the account this type
// posts to.
bool VendorOB::readAccounts(Db::Connection& db, Accounts& accounts) {
    // A branch without a preferences row fails with the preferences' own text.
    AMBAccounts::AccountPreferences preferences;
    if (!preferences.Get_Account_Preferences(db, companyPrefix_, branchPrefix_)) return fail(preferences.ErrDesc());
    accounts.payables = AMBAccounts::PartyControlAccount(companyPrefix_, branchPrefix_, preferences.APAccountNo);
    accounts.advancePayment = Text::Trim(preferences.AdvPmtAccountNo);
    if (accounts.payables.empty()) return fail("Invalid Accounts Payable Account");
    if (accounts.advancePayment.empty()) return fail("Invalid Advance Payment Account");
    // The account whose opening balance takes the set's total, checked before anything is written.
    if (!AMBAccounts::AccountExists(db, isCredit() ? accounts.payables : accounts.advancePayment))
        return fail("Error while Processing vendor Opening balance.");
    return true;
}

// Does not run Validation, so it repeats the checks it depends on; no grid is needed here.
bool VendorOB::Process_OB() {
    if (VendorCode.empty()) return fail("Invalid Vendor");
    if (obType_.empty()) return fail("Invalid Opening Balance Type");
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        Accounts accounts;
        // Must come first: the choice of account below and the postings made by the callback both
        // read accounts.
        if (!readAccounts(db, accounts)) return false;

        // Credit balances are negative.
        return processSet(db, set(), isCredit() ? accounts.payables : accounts.advancePayment, !isCredit(),
                          [&](const Line& line, std::string& documentNo) {
                              return makeDocument(db, line, accounts, documentNo);
                          });
    });
}

bool VendorOB::makeDocument(Db::Connection& db, const Line& line, const Accounts& accounts,
                            std::string& documentNo) {
    // The callback reads documentNo by reference when it runs, so the document row and its
    // payables line carry the same number. The row is written before the posting, and the result
    // of postPayable decides whether the line succeeded.
    return numberDocument(db, documentNo, [&](int32_t identity) {
        if (isCredit())
            addInvoice(db, line, documentNo, identity);
        else
            addPayment(db, line, documentNo, identity);
        return postPayable(db, line, accounts, documentNo);
    });
}

// Posts the line to one side only. A "Credit" line of 500 puts 500 in APLCreditAmount and the
// line's foreign amount in FCAPLCreditAmount, against the payables account; for another type the
// same figures go to the debit fields, against the advance payment account.
bool VendorOB::postPayable(Db::Connection& db, const Line& line, const Accounts& accounts,
                           const std::string& documentNo) {
    const bool credit = isCredit();
    AMBAccounts::AccountsPayable payable;
    payable.AdoConnectionObject = &db;
    payable.CompanyPrefix = companyPrefix_;
    payable.BranchPrefix = branchPrefix_;
    payable.DocumentPrefix = documentPrefix_;
    payable.ForeignCurrencyFlag = false;  // the line's own flag stays on its document
    payable.VendorCode = VendorCode;
    payable.DocumentNo = documentNo;
    payable.APLDate = line.date;
    payable.AccountNo = credit ? accounts.payables : accounts.advancePayment;
    payable.APLDescription =
        "Vendor Opening Balance Vendor Code-" + AMBAccounts::Mid(VendorCode, 3, std::string::npos);
    payable.APLComments = line.comment;
    (credit ? payable.APLCreditAmount : payable.APLDebitAmount) = line.amount;
    (credit ? payable.FCAPLCreditAmount : payable.FCAPLDebitAmount) = line.fcAmount;
    payable.CurrencyCode = line.currencyCode;
    payable.CurrencySymbol = line.currencySymbol;
    payable.LastUpdate = LastUpdate;
    // An invoice holds the vendor's reference and date in its own Vendor_Ref_Invoice columns; for
    // an advance payment they are put on the payables line.
    if (!credit) {
        payable.RefNo = line.reference;
        payable.RefDate = line.date;
    }
    if (!payable.AP_Insert_Transaction()) return fail(payable.ErrDesc());
    return true;
}

// Subtotal and total take the same figure, since an opening line has one amount: a line of 500
// gives 500 in both Purchase_Inv_SubTotal and Purchase_Inv_Amount, and the foreign columns follow
// the same pattern.
void VendorOB::addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    documentRow(kOpeningInvoice, line, number, identity)
        .set("Vendor_Ref_Invoice_No", line.reference)
        .set("Vendor_Ref_Invoice_Date", line.date)
        .set("Vendor_Code", VendorCode)
        .set("Vendor_name", VendorName)
        .set("Purchase_Inv_SubTotal", line.amount)
        .set("Purchase_Inv_FC_SubTotal", line.fcAmount)
        .set("Purchase_Inv_Amount", line.amount)
        .set("Purchase_Inv_FC_Amount", line.fcAmount)
        .insert(db, kOpeningInvoice.table);
}

// Payment_To must be exactly "Vendor". The deletion check and the code change pick vendor payments
// by that value, so with another text here a vendor could be deleted or renamed while this payment
// still named the old code.
void VendorOB::addPayment(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    documentRow(kAdvancePayment, line, number, identity)
        .set("Payment_To_Code", VendorCode)
        .set("Payment_To_Name", VendorName)
        .set("Payment_To", "Vendor")
        .set("Payment_Type", "Cash")
        .set("Payment_Status", "Processed")
        .set("Payment_Amount", line.amount)
        .set("Payment_FC_Amount", line.fcAmount)
        .insert(db, kAdvancePayment.table);
}

}  // namespace AMBPurchase
