#include "Components/AMBSales/CustomerOB.h"

#include <stdexcept>

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/PartyAccounts.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// One stored line as processing reads it.
struct CustomerOB::Line {
    int64_t id;
    std::string reference;
    Text::DateTime date;
    double amount;
    double fcAmount;
    bool foreignCurrency;
    std::string currencyCode;
    std::string currencySymbol;
    double exchangeRate;
    std::string comment;  // the reference, with the line's comment after " : " when it has one
};

namespace {

using AMBSystem::RowWriter;
using namespace OpeningGrid;

constexpr const char* kAlreadyProcessed = "Opening Balance Already Processed";
constexpr const char* kLinesOfSet =
    " FROM Customer_OB WHERE Customer_Code = ? AND OBType = ? AND Branch_Prefix = ?";

const GridModel::Grid& gridOf(const GridModel::Grid* grid) {
    if (grid == nullptr) throw std::runtime_error("No grid of opening lines");
    return *grid;
}

// A grid without any reference holds no lines.
bool hasLines(const GridModel::Grid& grid) {
    for (int row = 1; row < grid.rows(); ++row)
        if (!grid.text(row, Reference).empty()) return true;
    return false;
}

// The rows that hold lines: from row 1 to the first without a reference or a date.
int lineRowsEnd(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() && !grid.text(row, Reference).empty() && !grid.text(row, ReferenceDate).empty()) ++row;
    return row;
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
        const GridModel::Grid& grid = gridOf(GridName);
        if (!hasLines(grid)) return true;
        if (grid.text(1, Reference).empty()) return fail("Invalid Reference No.");
        if (grid.text(1, ReferenceDate).empty()) return fail("Invalid Reference Date");
        if (grid.value(1, Amount) == 0) return fail("Invalid Amount");
        for (int row = 1; row < lineRowsEnd(grid); ++row) {
            // The date goes into a date column: a text that is no date is refused here.
            if (!Text::IsDate(grid.text(row, ReferenceDate))) return fail("Invalid Reference Date");
            if (grid.value(row, Amount) == 0) return fail("Invalid Amount");
        }
        return true;
    });
}

// True, with the refusal in ErrDesc, when a line of the set was processed already.
bool CustomerOB::setIsProcessed(Db::Connection& db, const std::string& type) {
    const bool processed = !db.query(std::string("SELECT 1") + kLinesOfSet + " AND OB_Inv_No <> '' LIMIT 1",
                                     {CustomerCode, type, branchPrefix_})
                                .empty();
    if (processed) errDesc_ = kAlreadyProcessed;
    return processed;
}

bool CustomerOB::Create_OB(const std::string& OBType) {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const GridModel::Grid& grid = gridOf(GridName);
        const std::string type = Text::Trim(OBType);
        // Its documents were made from these lines; replacing them would make them again.
        if (setIsProcessed(db, type)) return false;
        db.execute(std::string("DELETE") + kLinesOfSet, {CustomerCode, type, branchPrefix_});
        if (!hasLines(grid)) return true;

        const Db::Recordset currency =
            db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode});
        if (!currency.empty()) CurrencySymbol = Text::Trim(currency["Currency_Symbol"].toString());
        int stored = 0;
        for (int row = 1; row < lineRowsEnd(grid); ++row) {
            const double amount = grid.value(row, Amount);
            if (amount == 0) continue;
            RowWriter line;
            line.set("OBType", type)
                .set("SL_No", ++stored)
                .set("Customer_Code", CustomerCode)
                .set("Ref_No", Text::Trim(grid.text(row, Reference)))
                .set("Ref_Date", Text::CDate(grid.text(row, ReferenceDate)))
                .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
                .set("Currency_Code", CurrencyCode)
                .set("Currency_Symbol", CurrencySymbol)
                .set("Exchange_Rate", grid.text(row, ExchangeRate).empty() ? 1.0 : grid.value(row, ExchangeRate))
                .set("Balance_FCAmount", amount)
                .set("Balance_Amount", amount);
            if (!grid.text(row, Comment).empty()) line.set("OB_Comments", grid.text(row, Comment));
            line.set("Company_Prefix", companyPrefix_)
                .set("Branch_Prefix", branchPrefix_)
                .set("Last_Update", LastUpdate)
                .insert(db, "Customer_OB");
        }
        return true;
    });
}

bool CustomerOB::Get_OB(const std::string& OBType) {
    if (CustomerCode.empty()) return fail("Invalid Customer");
    if (ConnectionString.empty()) return fail("Invalid Connection String");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (GridName == nullptr) throw std::runtime_error("No grid of opening lines");
        GridModel::Grid& grid = *GridName;
        Db::Recordset lines = Db::Connection::open(ConnectionString)
                                  ->query(std::string("SELECT *") + kLinesOfSet + " ORDER BY SL_No",
                                          {CustomerCode, Text::Trim(OBType), branchPrefix_});
        int row = 0;
        for (; !lines.eof(); lines.moveNext()) {
            ++row;
            while (grid.rows() <= row) grid.appendRow();
            grid.setText(row, Reference, Text::Trim(lines["Ref_No"].toString()));
            grid.setText(row, ReferenceDate, Text::Format(lines["Ref_Date"].toDateTime(), "dd/mm/yyyy"));
            grid.setText(row, Amount, lines["Balance_FCAmount"].toString());
            grid.setText(row, ExchangeRate, lines["Exchange_Rate"].toString());
            const std::string comment = lines["OB_Comments"].toString();
            if (!comment.empty()) grid.setText(row, Comment, comment);
            const std::string documentNo = lines["OB_Inv_No"].toString();
            if (!documentNo.empty()) {
                grid.setText(row, DocumentIdentity, AMBAccounts::Mid(documentNo, 8, std::string::npos));
                grid.setText(row, OpeningGrid::DocumentNo, documentNo);
                processedFlag_ = true;
            }
        }
        return row > 0;
    });
}

bool CustomerOB::readAccounts(Db::Connection& db, bool debit, Accounts& accounts) {
    // Both from the branch's preference row; a row without a time stamp (as a new database ships
    // them) still names its accounts.
    AMBSystem::General lookup;
    lookup.AdoConnectionObject = &db;
    auto preference = [&](const char* column) {
        return lookup.GetFldValue("Default_Account_Preferences", column, "Company_Prefix", companyPrefix_, false,
                                  "Branch_Prefix", branchPrefix_, false);
    };
    accounts.receivable = preference("AR_Account_No");
    accounts.advanceReceipt = preference("AdvRec_Account_No");
    if (accounts.receivable.empty()) return fail("Invalid Accounts Receivable Account");
    accounts.receivable = AMBAccounts::AccountInBranch(accounts.receivable, branchPrefix_);
    accounts.advanceReceipt = AMBAccounts::AccountInBranch(accounts.advanceReceipt, branchPrefix_);
    if (!debit && accounts.advanceReceipt.empty())
        return fail("Set Default Preferences for Advance Receipt Account in Account Preferences.");
    // The account whose opening balance takes the set's total, checked before anything is written.
    const std::string& target = debit ? accounts.receivable : accounts.advanceReceipt;
    if (db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Account_No = ?", {target}).empty())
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

        Db::Recordset rows = db.queryForUpdate(std::string("SELECT *") + kLinesOfSet + " ORDER BY SL_No",
                                               {CustomerCode, type, branchPrefix_});
        double total = 0;
        int made = 0, processedBefore = 0;
        for (; !rows.eof(); rows.moveNext()) {
            // A line that already has its document is never made again.
            if (!rows["OB_Inv_No"].toString().empty()) {
                ++processedBefore;
                continue;
            }
            const std::string comments = rows["OB_Comments"].toString();
            const Line line{rows["Customer_OB_ID"].toInt64(),
                            rows["Ref_No"].toString(),
                            rows["Ref_Date"].toDateTime(),
                            rows["Balance_Amount"].toDouble(),
                            rows["Balance_FCAmount"].toDouble(),
                            rows["Foreign_Currency_Flag"].toBool(),
                            rows["Currency_Code"].toString(),
                            rows["Currency_Symbol"].toString(),
                            rows["Exchange_Rate"].toDouble(),
                            rows["Ref_No"].toString() + (comments.empty() ? "" : " : " + comments)};
            ForeignCurrencyFlag = line.foreignCurrency;
            CurrencyCode = line.currencyCode;
            CurrencySymbol = line.currencySymbol;
            total += line.amount;
            std::string documentNo;
            if (!makeDocument(db, line, debit, accounts, documentNo)) return false;
            db.execute("UPDATE Customer_OB SET OB_Inv_No = ?, Last_Update = ? WHERE Customer_OB_ID = ?",
                       {documentNo, LastUpdate, line.id});
            ++made;
        }
        if (made == 0 && processedBefore > 0) return fail(kAlreadyProcessed);
        if (SyncFlag) return true;
        db.execute("UPDATE Chart_Of_Accounts SET Opening_Balance = COALESCE(Opening_Balance, 0) + ?, Last_Update = ? "
                   "WHERE Account_No = ?",
                   {debit ? total : -total, LastUpdate, debit ? accounts.receivable : accounts.advanceReceipt});
        return true;
    });
}

bool CustomerOB::makeDocument(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                              std::string& documentNo) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = companyPrefix_;
    counter.BranchPrefix = branchPrefix_;
    counter.DocumentPrefix = documentPrefix_;
    counter.SkipChecking = true;
    if (!counter.Get_Last_Counter(db))
        return fail(counter.ErrDesc().empty() ? "No document counter for " + documentPrefix_ : counter.ErrDesc());
    const int32_t identity = Text::CLng(counter.NextDocumentNo());
    documentNo = companyPrefix_ + branchPrefix_ + documentPrefix_ + std::to_string(identity);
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
