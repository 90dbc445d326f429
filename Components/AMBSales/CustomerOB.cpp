/*
 * Checks, stores, loads and posts a customer's opening balance lines. Create_OB validates the grid
 * and replaces the stored set, Get_OB loads it, and Process_OB turns its lines into documents:
 * invoices for a debit set, advance receipts for any other. Each document is followed by its entry
 * in the receivable ledger. All three name the set by customer, trimmed type and branch prefix, so
 * they meet on the same lines. Storing and posting run on the caller's connection, while loading
 * needs ConnectionString.
 */
#include "Components/AMBSales/CustomerOB.h"

#include <stdexcept>

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/PartyAccounts.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

namespace {

using namespace OpeningGrid;

constexpr AMBAccounts::OpeningSet::Kind kCustomerLines{"Customer_OB", "Customer_Code", "Customer_OB_ID"};

// A grid without any reference holds no lines.
bool hasLines(const GridModel::Grid& grid) {
    // Row 0 is passed over. A reference in any later row is enough, even when row 1 has none.
    for (int row = 1; row < grid.rows(); ++row)
        if (!grid.text(row, Reference).empty()) return true;
    return false;
}

}  // namespace

// Must pass before Create_OB or Process_OB goes on, as both dereference AdoConnectionObject
// without a further test.
bool CustomerOB::checkCustomerAndConnection() {
    if (CustomerCode.empty()) return fail("Invalid Customer");
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    return true;
}

bool CustomerOB::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (!checkCustomerAndConnection()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        const GridModel::Grid& grid = GridModel::Require(GridName, "opening lines");
        // A grid without references is valid; Create_OB then hands replaceSet a false for its
        // lines.
        if (!hasLines(grid)) return true;
        // Row 1 is tested by itself, so it is covered even if OpeningLinesEnd leaves the loop
        // nothing to do. With row 1 blank and a reference in row 2, hasLines is true and the grid
        // is refused here.
        if (grid.text(1, Reference).empty()) return fail("Invalid Reference No.");
        if (grid.text(1, ReferenceDate).empty()) return fail("Invalid Reference Date");
        if (grid.value(1, Amount) == 0) return fail("Invalid Amount");
        for (int row = 1; row < AMBAccounts::OpeningLinesEnd(grid); ++row) {
            // The date goes into a date column: a text that is no date is refused here.
            if (!Text::IsDate(grid.text(row, ReferenceDate))) return fail("Invalid Reference Date");
            if (grid.value(row, Amount) == 0) return fail("Invalid Amount");
        }
        return true;
    });
}

// The type is used as given, so callers trim it first; " Debit " and "Debit" then lead to one set.
AMBAccounts::OpeningSet CustomerOB::set(const std::string& type) const {
    return AMBAccounts::OpeningSet(kCustomerLines, CustomerCode, type, branchPrefix_);
}

bool CustomerOB::Create_OB(const std::string& OBType) {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const GridModel::Grid& grid = GridModel::Require(GridName, "opening lines");
        return replaceSet(db, set(Text::Trim(OBType)), grid, hasLines(grid), true);
    });
}

// Does not share checkCustomerAndConnection, because loading asks for a connection string and not
// for an open connection.
bool CustomerOB::Get_OB(const std::string& OBType) {
    if (CustomerCode.empty()) return fail("Invalid Customer");
    if (ConnectionString.empty()) return fail("Invalid Connection String");
    return AMBSystem::RunVerb(errDesc_, [&] { return loadSet(set(Text::Trim(OBType))); });
}

// The receivable account is required for both types, the advance receipt account only for a credit
// set. A debit set therefore passes with no advance receipt preference, while a credit set fails
// if either is missing.
bool CustomerOB::readAccounts(Db::Connection& db, bool debit, Accounts& accounts) {
    accounts.receivable = AMBAccounts::BranchAccountPreference(db, companyPrefix_, branchPrefix_, "AR_Account_No");
    accounts.advanceReceipt = AMBAccounts::BranchAccountPreference(db, companyPrefix_, branchPrefix_, "AdvRec_Account_No");
    // Tested on the preference as read, before AccountInBranch changes the value.
    if (accounts.receivable.empty()) return fail("Invalid Accounts Receivable Account");
    accounts.receivable = AMBAccounts::AccountInBranch(accounts.receivable, branchPrefix_);
    accounts.advanceReceipt = AMBAccounts::AccountInBranch(accounts.advanceReceipt, branchPrefix_);
    if (!debit && accounts.advanceReceipt.empty())
        return fail("Set Default Preferences for Advance Receipt Account in Account Preferences.");
    // The account whose opening balance takes the set's total, checked before anything is written.
    const std::string& target = debit ? accounts.receivable : accounts.advanceReceipt;
    if (!AMBAccounts::AccountExists(db, target))
        return fail("Error while Processing Opening balance");
    return true;
}

bool CustomerOB::Process_OB(const std::string& OBType) {
    if (!checkCustomerAndConnection()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const std::string type = Text::Trim(OBType);
        const bool debit = Text::EqualsNoCase(type, "Debit");
        Accounts accounts;
        // Accounts are settled once for the whole set, so a missing preference ends the run before
        // processSet makes its first document.
        if (!readAccounts(db, debit, accounts)) return false;

        return processSet(db, set(type), debit ? accounts.receivable : accounts.advanceReceipt, debit,
                          [&](const Line& line, std::string& documentNo) {
                              return makeDocument(db, line, debit, accounts, documentNo);
                          });
    });
}

// numberDocument supplies the identity and fills documentNo, which the callback captures by
// reference and so reads as it stands when called. The document row is written first and the
// ledger entry after it; a false from the posting becomes the callback's result.
bool CustomerOB::makeDocument(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                              std::string& documentNo) {
    return numberDocument(db, documentNo, [&](int32_t identity) {
        if (debit)
            addInvoice(db, line, documentNo, identity);
        else
            addReceipt(db, line, documentNo, identity);
        return postReceivable(db, line, debit, accounts, documentNo);
    });
}

// The side follows the type: a debit line of 500 goes to ARLDebitAmount on the receivable account,
// a credit line of 500 to ARLCreditAmount on the advance receipt account. The foreign currency
// amount takes the same side, but the foreign currency flag is passed on for credit lines only.
bool CustomerOB::postReceivable(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                                const std::string& documentNo) {
    AMBAccounts::AccountsReceivable receivable;
    receivable.AdoConnectionObject = &db;
    receivable.DocumentPrefix = documentPrefix_;
    receivable.ForeignCurrencyFlag = debit ? false : line.foreignCurrency;
    receivable.CustomerCode = CustomerCode;
    receivable.BranchPrefix = branchPrefix_;
    receivable.DocumentNo = documentNo;
    receivable.ARLDate = line.date;
    receivable.AccountNo = debit ? accounts.receivable : accounts.advanceReceipt;
    receivable.ARLDescription =
        "Customer Opening Balance Customer Code-" + AMBAccounts::Mid(CustomerCode, 3, std::string::npos);
    receivable.ARLComments = line.comment;
    (debit ? receivable.ARLDebitAmount : receivable.ARLCreditAmount) = line.amount;
    (debit ? receivable.FCARLDebitAmount : receivable.FCARLCreditAmount) = line.fcAmount;
    receivable.CurrencyCode = line.currencyCode;
    receivable.CurrencySymbol = Text::Trim(line.currencySymbol);
    receivable.LastUpdate = LastUpdate;
    if (!receivable.AR_Insert_Transaction()) return fail(receivable.ErrDesc());
    return true;
}

// Terms and payment type are taken from the customer's master row; when there is none, both stay
// empty and the invoice is still written. Subtotal and total are equal, since the line's amount is
// the whole invoice.
void CustomerOB::addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    const Db::Recordset card = db.query(
        "SELECT Customer_Payment_Terms, Customer_Payment_Type FROM Customer_Master WHERE Customer_Code = ?",
        {CustomerCode});
    documentRow(kOpeningInvoice, line, number, identity)
        .set("Customer_Code", CustomerCode)
        .set("Customer_Name", CustomerName)
        .set("Payment_Terms", card.empty() ? std::string() : card["Customer_Payment_Terms"].toString())
        .set("Payment_Type", card.empty() ? std::string() : card["Customer_Payment_Type"].toString())
        .set("Sales_Inv_SubTotal", line.amount)
        .set("Sales_Inv_Total_Amount", line.amount)
        .set("Sales_Inv_FC_SubTotal", line.fcAmount)
        .set("Sales_Inv_FC_Total_Amount", line.fcAmount)
        .insert(db, kOpeningInvoice.table);
}

// "Customer" in Receipt_To is the value kCustomerReceipts filters on. With another text here, the
// deletion check and the code change would pass this receipt over.
void CustomerOB::addReceipt(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    documentRow(kAdvanceReceipt, line, number, identity)
        .set("Receipt_To", "Customer")
        .set("Receipt_Type", "Cash")
        .set("Receipt_Status", "Processed")
        .set("Receipt_To_Code", CustomerCode)
        .set("Receipt_To_Name", CustomerName)
        .set("Receipt_Amount", line.amount)
        .set("Receipt_FCAmount", line.fcAmount)
        .set("Advance_Payment_Flag", true)
        .insert(db, kAdvanceReceipt.table);
}

}  // namespace AMBSales
