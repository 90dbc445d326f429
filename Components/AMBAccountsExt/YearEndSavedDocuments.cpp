// The documents a user saved and has not processed: none dated in the year may cross its end. Half
// done, such a document would belong to neither year (its stock, money and what it holds on its
// source stay behind), so the close waits until each one is processed or deleted.

#include <string>
#include <vector>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Platform/Text/DateText.h"

namespace AMBAccountsExt {
namespace {

// One kind of document a user saves and later processes, by its master table.
struct SavedKind {
    const char* kind;  // as the refusal names it; empty: the name of the document's prefix
    const char* master;
    const char* number;
    const char* date;
    const char* processed;
    const char* party;  // nullptr: the kind names none
};

constexpr SavedKind kSavedKinds[] = {
    {"Sales Order", "Sales_Order_Master", "Sales_Ord_No", "Sales_Ord_Date", "Process_Flag", "Customer_Code"},
    {"Delivery Note", "Delivery_Master", "Delivery_No", "Delivery_Date", "Processed_Flag", "Customer_Code"},
    {"Direct Delivery", "Direct_Delivery_Master", "Direct_Delivery_No", "Direct_Delivery_Date", "Processed_Flag",
     "Customer_Code"},
    {"Sales Invoice", "Sales_Invoice_Master", "Sales_Inv_No", "Sales_Inv_Date", "Processed_Flag", "Customer_Code"},
    {"Cash Memo", "Cash_Memo_Master", "Cash_Memo_No", "Cash_Memo_Date", "Process_Flag", "Customer_Code"},
    {"Sales Return", "Sales_Return_Master", "Sales_Rtn_No", "Sales_Rtn_Date", "Processed_Flag", "Customer_Code"},
    {"Local Purchase Order", "LPO_Master", "LPO_No", "LPO_Date", "Processed_Flag", "Vendor_Code"},
    {"Goods Received Note", "Goods_Receive_Master", "GRN_No", "GRN_Date", "Processed_Flag", "Vendor_Code"},
    {"Purchase Invoice", "Purchase_Invoice_Master", "Purchase_Inv_No", "Purchase_Inv_Date", "Processed_Flag",
     "Vendor_Code"},
    {"Cash Purchase", "Cash_Purchase_Master", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Date", "process_Flag", "Vendor_Code"},
    {"Purchase Return", "Purchase_Return_Master", "Purchase_Rtn_No", "Purchase_Rtn_Date", "Processed_Flag",
     "Vendor_Code"},
    {"Inventory Adjustment", "Inventory_Adjustment_Master", "INV_Adj_No", "Inv_Adj_Date", "Processed_Flag", nullptr},
    {"Receipt", "Receipt_Master", "Receipt_No", "Receipt_Date", "Processed_Flag", "Receipt_To_Code"},
    {"Payment", "Payment_Master", "Payment_No", "Payment_Date", "Processed_Flag", "Payment_To_Code"},
    {"", "Voucher_Master", "Voucher_No", "Voucher_Date", "process_Flag", "Accountno"},
    {"Bank Transaction", "BankTransaction", "BANKTRANSExtDocumentNo", "BANKTRANSDate", "BANKTRANSPostedYN", nullptr},
    {"Bank Reconciliation", "Bank_Reconcil_Master", "Bank_Reconcil_No", "Bank_Reconcil_Date", "Processed_Flag",
     "Bank_Account_Name"},
};

// The kind's saved documents of the company and branch dated from the first parameter to before
// the second, as kind, number, date and party.
std::string SavedOfKind(const SavedKind& k) {
    const std::string m = std::string("m.");
    const std::string kind = *k.kind ? std::string("'") + k.kind + "'"
                                     : "COALESCE((SELECT MIN(p.Document_Name) FROM Document_Prefix p WHERE"
                                       " p.Company_Prefix = m.Company_Prefix AND p.Branch_Prefix = m.Branch_Prefix"
                                       " AND p.Document_Prefix = m.Document_Prefix), 'Voucher')";
    const std::string party = k.party ? "COALESCE(" + m + k.party + ", '')" : std::string("''");
    return "SELECT " + kind + " AS Kind, " + m + k.number + " AS Number, " + m + k.date + " AS Dated, " + party +
           " AS Party FROM " + k.master + " m WHERE m.Company_Prefix = ? AND m.Branch_Prefix = ? AND " + m + k.date +
           " >= ? AND " + m + k.date + " < ? AND COALESCE(" + m + k.processed + ", 0) = 0";
}

}  // namespace

bool YearEndProcess::Check_Saved_Documents() {
    return RunYearEndStep(errDesc_, ":", "Error while looking for saved documents", [&] {
        std::string sql;
        Db::Params params;
        for (const SavedKind& kind : kSavedKinds) {
            sql += (sql.empty() ? "" : " UNION ALL ") + SavedOfKind(kind);
            params.insert(params.end(), {CompanyPrefix, BranchPrefix, CYearStartDate, afterYearEnd()});
        }
        const Db::Recordset saved = db().query(sql + " ORDER BY 3, 1, 2", params);
        if (saved.empty()) return true;
        std::string list;
        for (size_t r = 0; r < saved.recordCount(); ++r) {
            const std::string party = saved.at(r, "Party").isNull() ? "" : saved.at(r, "Party").toString();
            list += "\r\n" + saved.at(r, "Kind").toString() + "  " + saved.at(r, "Number").toString() + "  " +
                    Text::Format(saved.at(r, "Dated").toDateTime(), "dd/mm/yyyy") + (party.empty() ? "" : "  " + party);
        }
        return fail("The financial year cannot be closed while documents dated in it are saved and not processed."
                    " Process or delete each one:" + list);
    });
}

}  // namespace AMBAccountsExt
