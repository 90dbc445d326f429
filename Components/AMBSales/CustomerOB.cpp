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

using AMBSystem::RowWriter;
using namespace OpeningGrid;

constexpr AMBAccounts::OpeningSet::Kind kCustomerLines{"Customer_OB", "Customer_Code", "Customer_OB_ID"};

// A grid without any reference holds no lines.
bool hasLines(const GridModel::Grid& grid) {
    for (int row = 1; row < grid.rows(); ++row)
        if (!grid.text(row, Reference).empty()) return true;
    return false;
}

}  // namespace

void CustomerOB::setCompanyPrefix(std::string_view prefix) { companyPrefix_ = Text::Trim(prefix); }
void CustomerOB::setBranchPrefix(std::string_view prefix) { branchPrefix_ = Text::Trim(prefix); }
void CustomerOB::setDocumentPrefix(std::string_view prefix) { documentPrefix_ = Text::Trim(prefix); }

bool CustomerOB::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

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
        if (!hasLines(grid)) return true;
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

AMBAccounts::OpeningSet CustomerOB::set(const std::string& type) const {
    return AMBAccounts::OpeningSet(kCustomerLines, CustomerCode, type, branchPrefix_);
}

bool CustomerOB::Create_OB(const std::string& OBType) {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const GridModel::Grid& grid = GridModel::Require(GridName, "opening lines");
        const std::string type = Text::Trim(OBType);
        // Its documents were made from these lines; replacing them would make them again.
        const AMBAccounts::OpeningSet lines = set(type);
        if (lines.isProcessed(db)) return fail(AMBAccounts::kOpeningAlreadyProcessed);
        if (hasLines(grid)) CurrencySymbol = AMBAccounts::CurrencySymbolOr(db, CurrencyCode, CurrencySymbol);
        lines.replace(db, grid, {companyPrefix_, CurrencyCode, CurrencySymbol, ForeignCurrencyFlag, LastUpdate, true});
        return true;
    });
}

bool CustomerOB::Get_OB(const std::string& OBType) {
    if (CustomerCode.empty()) return fail("Invalid Customer");
    if (ConnectionString.empty()) return fail("Invalid Connection String");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (GridName == nullptr) throw std::runtime_error("No grid of opening lines");
        return set(Text::Trim(OBType)).load(ConnectionString, *GridName, processedFlag_) > 0;
    });
}

bool CustomerOB::readAccounts(Db::Connection& db, bool debit, Accounts& accounts) {
    accounts.receivable = AMBAccounts::BranchAccountPreference(db, companyPrefix_, branchPrefix_, "AR_Account_No");
    accounts.advanceReceipt = AMBAccounts::BranchAccountPreference(db, companyPrefix_, branchPrefix_, "AdvRec_Account_No");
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
        if (!readAccounts(db, debit, accounts)) return false;

        const AMBAccounts::OpeningSet lines = set(type);
        double total = 0;
        const auto make = [&](const Line& line, std::string& documentNo) {
            ForeignCurrencyFlag = line.foreignCurrency;
            CurrencyCode = line.currencyCode;
            CurrencySymbol = line.currencySymbol;
            return makeDocument(db, line, debit, accounts, documentNo);
        };
        if (!lines.process(db, LastUpdate, make, total, errDesc_)) return false;
        if (SyncFlag) return true;
        AMBAccounts::MoveOpeningBalance(db, debit ? accounts.receivable : accounts.advanceReceipt,
                                        debit ? total : -total, LastUpdate);
        return true;
    });
}

bool CustomerOB::makeDocument(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                              std::string& documentNo) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = companyPrefix_;
    counter.BranchPrefix = branchPrefix_;
    counter.DocumentPrefix = documentPrefix_;
    int32_t identity = 0;
    if (!AMBAccounts::DrawDocumentNumber(db, counter, identity, documentNo, errDesc_)) return false;
    if (debit)
        addInvoice(db, line, documentNo, identity);
    else
        addReceipt(db, line, documentNo, identity);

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
    if (!counter.Increase_Counter()) return fail(counter.ErrDesc());
    return true;
}

void CustomerOB::addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    const Db::Recordset card = db.query(
        "SELECT Customer_Payment_Terms, Customer_Payment_Type FROM Customer_Master WHERE Customer_Code = ?",
        {CustomerCode});
    RowWriter()
        .set("Company_Prefix", companyPrefix_)
        .set("Branch_Prefix", branchPrefix_)
        .set("Document_Prefix", documentPrefix_)
        .set("Sales_Inv_No", number)
        .set("Sales_Inv_Date", line.date)
        .set("Sales_Inv_Identity", identity)
        .set("Customer_Code", CustomerCode)
        .set("Customer_Name", CustomerName)
        .set("Payment_Terms", card.empty() ? std::string() : card["Customer_Payment_Terms"].toString())
        .set("Payment_Type", card.empty() ? std::string() : card["Customer_Payment_Type"].toString())
        .set("Foreign_Currency_Flag", line.foreignCurrency)
        .set("Currency_Code", line.currencyCode)
        .set("Currency_Symbol", Text::Trim(line.currencySymbol))
        .set("Sales_Inv_SubTotal", line.amount)
        .set("Sales_Inv_Total_Amount", line.amount)
        .set("Balance_Amount", line.amount)
        .set("Sales_Inv_FC_SubTotal", line.fcAmount)
        .set("Sales_Inv_FC_Total_Amount", line.fcAmount)
        .set("Balance_FCAmount", line.fcAmount)
        .set("Exchange_Rate", line.exchangeRate)
        .set("Processed_Flag", 1)
        .set("Sales_Inv_Comments", line.comment)
        .set("Last_Update", LastUpdate)
        .insert(db, "Sales_Invoice_Master");
}

void CustomerOB::addReceipt(Db::Connection& db, const Line& line, const std::string& number, int32_t identity) {
    RowWriter()
        .set("Company_Prefix", companyPrefix_)
        .set("Branch_Prefix", branchPrefix_)
        .set("Document_Prefix", documentPrefix_)
        .set("Receipt_No", number)
        .set("Receipt_To", "Customer")
        .set("Receipt_Type", "Cash")
        .set("Receipt_Status", "Processed")
        .set("Receipt_Date", line.date)
        .set("Receipt_Identity", identity)
        .set("Receipt_To_Code", CustomerCode)
        .set("Receipt_To_Name", CustomerName)
        .set("Foreign_Currency_Flag", line.foreignCurrency)
        .set("Currency_Code", line.currencyCode)
        .set("Currency_Symbol", Text::Trim(line.currencySymbol))
        .set("Receipt_Amount", line.amount)
        .set("Balance_Amount", line.amount)
        .set("Receipt_FCAmount", line.fcAmount)
        .set("Balance_FCAmount", line.fcAmount)
        .set("Exchange_Rate", line.exchangeRate)
        .set("Advance_Payment_Flag", true)
        .set("Processed_Flag", 1)
        .set("Receipt_Comments", line.comment)
        .set("Last_Update", LastUpdate)
        .insert(db, "Receipt_Master");
}

}  // namespace AMBSales
