// The purge of the closed year: the branch's records dated up to the year's end that the new year
// no longer needs, lines before their documents. Records still at work stay: a document saved and
// not processed (the close refuses one dated in the year; an older one is the user's to delete), a
// cash memo paid by cheque or card whose money had not come by the year's end, an order with
// quantity still to deliver, a purchase batch not yet sold out (later issues are costed from it) or
// one a sale of the new year holds, a purchase return other than against a receipt (the accrual
// carries its goods to their charge back). The ledger, bank-ledger and stock-movement lines go here too, inside the run's
// transaction, once the opening records carry their balances.

#include <string>
#include <vector>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSystem/SourceTakes.h"

namespace AMBAccountsExt {
namespace {

// A document table purged with its lines. `whereAlso` narrows the selection (it may name the
// master table's columns as Table.Column).
struct PurgedDocuments {
    const char* master;
    const char* dateColumn;
    const char* numberColumn;
    const char* detail;     // nullptr: no lines
    const char* detailKey;  // the line's column holding the master's number
    const char* whereAlso;
    const char* processed = nullptr;  // the processed flag: a saved document stays
    bool keepsWhatIsOwed = false;     // a document its customer still owed at the year's end stays
};

// An order line with quantity still to deliver keeps its order.
const std::string kOrderStillOpen =
    " AND NOT (COALESCE(Sales_Order_Master.Cancel_Flag, 0) = 0 AND EXISTS (SELECT 1 FROM Sales_Order_Detail d WHERE "
    "d.Sales_Ord_No = Sales_Order_Master.Sales_Ord_No AND " +
    AMBSystem::OpenLineSql(AMBSystem::SalesOrderLines(), "d") + "))";

const PurgedDocuments kBranchDocuments[] = {
    {"BankTransaction", "BANKTRANSDate", "BANKTRANSExtDocumentNo", "BankTransactionDetail", "BANKTRANSDDocumentNo", "",
     "BANKTRANSPostedYN"},
    {"Bank_Reconcil_Master", "Bank_Reconcil_Date", "Bank_Reconcil_No", "Bank_Reconcil_Detail", "Bank_Reconcil_No", "",
     "Processed_Flag"},
    // A memo paid by cheque or card goes once its money came within the closed year; a dishonoured
    // one stays owed, an open item of its customer, until a later payment settles it.
    {"Cash_Memo_Master", "Cash_Memo_Date", "Cash_Memo_No", "Cash_Memo_Detail", "Cash_Memo_No",
     " AND (COALESCE(Cash_Memo_Master.Payment_Type, 'Cash') = 'Cash' OR Cash_Memo_Master.Settlement_Date < ?)",
     "Process_Flag", true},
    {"Inventory_Adjustment_Master", "Inv_Adj_Date", "Inv_Adj_No", "Inventory_Adjustment_Detail", "Inv_Adj_No", "",
     "Processed_Flag"},
    {"PDC_Master", "PDCDate", "PDCNo", nullptr, nullptr, " AND PDC_Master.Status = 'Cleared'"},
    // A batch sold out by a sale of the new year entered before the close stays: that sale is of
    // the open year, and its return comes back into the batch.
    {"Purchase_Log", "Purchase_Log_Date", "Purchase_Log_No", nullptr, nullptr,
     " AND COALESCE(Purchase_Log.Total_Purchase_Qty, 0) - COALESCE(Purchase_Log.Sold_Qty, 0) <= 0 AND NOT EXISTS"
     " (SELECT 1 FROM Sold_Lot s WHERE s.Purchase_Log_ID = Purchase_Log.Purchase_Log_ID AND s.Sales_Date >= ?"
     " AND s.Sold_Qty - s.Returned_Qty > 0)"},
    {"Sales_Log", "Sales_Log_Date", "Sales_Log_No", nullptr, nullptr, ""},
    // A return against a receipt took back goods the accrual held. Any other debited the accrual
    // with its goods until they are charged back to the vendor: what the close carries of it
    // stands on the return, which stays.
    {"Purchase_Return_Master", "Purchase_Rtn_Date", "Purchase_Rtn_No", "Purchase_Return_Detail", "Purchase_Rtn_No",
     " AND COALESCE(Purchase_Return_Master.Purchase_ref_Doc, '') = 'REC'", "Processed_Flag"},
    {"Sales_Order_Master", "Sales_Ord_Date", "Sales_Ord_No", "Sales_Order_Detail", "Sales_Ord_No",
     kOrderStillOpen.c_str(), "Process_Flag"},
    {"Sales_Return_Master", "Sales_Rtn_Date", "Sales_Rtn_No", "Sales_Return_Detail", "Sales_Rtn_No", "",
     "Processed_Flag"},
};

void PurgeDocuments(Db::Connection& db, const PurgedDocuments& d, const Db::Value& yearEnd, const Db::Value& branch,
                    const std::vector<std::string>& owed) {
    std::string selection = std::string(" FROM ") + d.master + " WHERE " + d.master + "." + d.dateColumn + " < ? AND " +
                            d.master + ".Branch_Prefix = ?" + d.whereAlso;
    if (d.processed != nullptr) selection += std::string(" AND COALESCE(") + d.master + "." + d.processed + ", 0) <> 0";
    // A mark in whereAlso stands for the new year's first day too.
    Db::Params params{yearEnd, branch};
    for (const char* c = d.whereAlso; *c; ++c)
        if (*c == '?') params.push_back(yearEnd);
    if (d.keepsWhatIsOwed)
        for (const std::string& number : owed) {
            selection += std::string(" AND ") + d.master + "." + d.numberColumn + " <> ?";
            params.push_back(number);
        }
    if (d.detail != nullptr)
        db.execute(std::string("DELETE FROM ") + d.detail + " WHERE " + d.detailKey + " IN (SELECT " + d.master + "." +
                       d.numberColumn + selection + ")",
                   params);
    db.execute("DELETE" + selection, params);
}

}  // namespace

bool YearEndProcess::Delete_tables() {
    return RunYearEndStep(errDesc_, ":", "Error while deleting the closed year's records", [&] {
        Db::Connection& cn = db();
        const Db::Value yearEnd = afterYearEnd();
        const std::string accounts = CompanyPrefix.str() + BranchPrefix.str() + "%";
        cn.execute("DELETE FROM Accounts_Payable_Ledger WHERE APL_Date < ? AND Account_No LIKE ?", {yearEnd, accounts});
        cn.execute("DELETE FROM Accounts_Receivable_Ledger WHERE ARL_Date < ? AND Account_No LIKE ?",
                   {yearEnd, accounts});
        // The cash memos customers still owed as on the year's last day, by the one answer.
        std::vector<std::string> owed;
        for (Db::Recordset rows = AMBBank::OpenItemsAsOn(cn, {.party = AMBSystem::PartyKind::Customer,
                                                              .companyPrefix = CompanyPrefix.str(),
                                                              .branchPrefix = BranchPrefix.str(),
                                                              .asOn = CYearEndDate});
             !rows.eof(); rows.moveNext())
            if (rows["Sdocument_Type"].toString() == "Cash Memo") owed.push_back(rows["Sdocument_No"].toString());
        for (const PurgedDocuments& documents : kBranchDocuments)
            PurgeDocuments(cn, documents, yearEnd, BranchPrefix, owed);
        // The opening rows of parties that the openings left fully settled.
        for (const char* openings : {"Customer_OB", "Vendor_OB"})
            cn.execute(std::string("DELETE FROM ") + openings +
                           " WHERE Ref_Date < ? AND Balance_Amount = 0 AND Company_Prefix = ? AND Branch_Prefix = ?",
                       {yearEnd, CompanyPrefix, BranchPrefix});
        cn.execute("DELETE FROM General_Ledger WHERE GL_Date < ? AND Account_No LIKE ?", {yearEnd, accounts});
        // Only reconciled bank lines: the others were carried into the new year.
        cn.execute("DELETE FROM Bank_Ledger WHERE BL_Date < ? AND Account_No LIKE ? AND BL_Reconcil_Flag <> 0",
                   {yearEnd, accounts});
        cn.execute(std::string("DELETE FROM Stock_Movement WHERE ") + kClosedStockRows,
                   {yearEnd, CompanyPrefix, BranchPrefix});
        return true;
    });
}

}  // namespace AMBAccountsExt
