#include "Components/AMBBank/Allocation.h"

#include <cmath>
#include <optional>
#include <vector>

#include "Components/AMBAccounts/SubLedger.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

struct AllocationTables {
    const char* master;
    const char* detail;
    const char* owner;  // Receipt_Master or Payment_Master
    const char* ownerKey;
    const char* ownerName;
    bool receipt;
};

const AllocationTables kReceipt{"AR_Adjustment_Master", "AR_Adjustment_Detail", "Receipt_Master", "Receipt_No",
                                "Receipt", true};
const AllocationTables kPayment{"AP_Adjustment_Master", "AP_Adjustment_Detail", "Payment_Master", "Payment_No",
                                "Payment", false};

const AllocationTables& tablesOf(AllocationSide side) { return side == AllocationSide::Receipt ? kReceipt : kPayment; }

std::optional<SettledTable> settledTable(const AllocationTables& kind, const std::string& documentType) {
    const std::string type = Text::UCase(Text::Trim(documentType));
    if (type == "CREDIT MEMO" || type == "DEBIT MEMO")
        return SettledTable{"Voucher_Master", "Voucher_No", "Adjusted_Amount", "Adjusted_FCAmount"};
    if (kind.receipt && type == "INVOICE")
        return SettledTable{"Sales_Invoice_Master", "Sales_Inv_No", "Paid_Amount", "Paid_FC_Amount"};
    if (kind.receipt && type == "DIRECT INVOICE")
        return SettledTable{"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", "Paid_Amount", "Paid_FC_Amount"};
    if (!kind.receipt && type == "PURCHASE INVOICE")
        return SettledTable{"Purchase_Invoice_Master", "Purchase_Inv_No", "Paid_Amount", "Paid_FC_Amount"};
    if (!kind.receipt && type == "DIRECT PURCHASE INVOICE")
        return SettledTable{"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "Paid_Amount", "Paid_FC_Amount"};
    return std::nullopt;
}

double amount(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }
double amount(const Db::Recordset& rows, size_t row, const char* column) { return amount(rows.at(row, column)); }

// One pair of columns moved up (and the balance down) by a rounded amount; negative: the reverse.
struct Move {
    SettledTable table;
    std::string key;
    double home;
    double foreign;
};

// What the allocation row applies to its document.
Move moveOf(const AllocationTables& kind, const Db::Recordset& rows, size_t row, const SettledTable& table, int digits) {
    const std::string type = Text::UCase(Text::Trim(rows.at(row, "Document_Type").toString()));
    double allocated = amount(rows, row, "Adjustment_Amount");
    double allocatedFC = amount(rows, row, "Adjustment_FC_Amount");
    bool bySize = false;
    if (kind.receipt && type == "CREDIT MEMO") {
        const Db::Value& whose = rows.at(row, "VendorCust");
        const std::string party = whose.isNull() ? std::string() : Text::UCase(Text::Trim(whose.toString()));
        bySize = party.empty() || party == "CUSTOMER" || party == "VENDOR";
    } else if (!kind.receipt && type == "DEBIT MEMO") {
        bySize = true;
    }
    if (bySize) {
        allocated = std::fabs(allocated);
        allocatedFC = std::fabs(allocatedFC);
    }
    double home = allocated + amount(rows, row, "Discount_Amount");
    double foreign = allocatedFC + amount(rows, row, "Discount_FCAmount");
    if (kind.receipt) {
        home += amount(rows, row, "WriteOff_Amount");
        foreign += amount(rows, row, "WriteOff_FCAmount");
    }
    return {table, rows.at(row, "Document_No").toString(), Text::RoundHalfAway(home, digits),
            Text::RoundHalfAway(foreign, digits)};
}

struct Texts {
    std::string document;  // a row's document type unknown or its document missing
    std::string owner;     // the receipt or payment missing
};

const Texts kReverseTexts{"Error while Removing Adjustments...", "Error while Updating Receipt Balance..."};

bool fail(std::string& errDesc, std::string message) {
    errDesc = std::move(message);
    return false;
}

// The balances a move leaves; below 0 (at the amount digits) is refused.
bool staysCovered(Db::Connection& cn, const Move& move, int digits, std::string& errDesc) {
    const Db::Recordset row = cn.queryForUpdate(
        "SELECT Balance_Amount, Balance_FCAmount FROM " + std::string(move.table.table) + " WHERE " + move.table.key +
            " = ?",
        {move.key});
    const double home = Text::RoundHalfAway(amount(row["Balance_Amount"]) - move.home, digits);
    const double foreign = Text::RoundHalfAway(amount(row["Balance_FCAmount"]) - move.foreign, digits);
    if (home >= 0 && foreign >= 0) return true;
    return fail(errDesc, "The balance of " + move.key + " is less than the amount adjusted against it");
}

// Both amounts go onto the paid pair and come off the balance; a Null counts as 0.
void apply(Db::Connection& cn, const Move& move, const Text::DateTime& stamp) {
    const std::string paid = move.table.paid;
    const std::string paidFC = move.table.paidFC;
    cn.execute("UPDATE " + std::string(move.table.table) + " SET " + paid + " = COALESCE(" + paid + ", 0) + ?, " +
                   paidFC + " = COALESCE(" + paidFC + ", 0) + ?, Balance_Amount = COALESCE(Balance_Amount, 0) - ?,"
                   " Balance_FCAmount = COALESCE(Balance_FCAmount, 0) - ?, Last_Update = ? WHERE " + move.table.key +
                   " = ?",
               {move.home, move.foreign, move.home, move.foreign, stamp, move.key});
}

// The moves of every row and of the owner, read for update and checked; false before any write.
bool plan(Db::Connection& cn, const AllocationTables& kind, const Settlement& s, bool applying, const Texts& texts,
          std::vector<Move>& moves, std::string& errDesc) {
    const Db::Recordset rows =
        cn.query("SELECT * FROM " + std::string(kind.detail) + " WHERE Adj_Document_No = ?", {s.documentNo});
    double allocated = 0;
    double allocatedFC = 0;
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        const std::optional<SettledTable> table = settledTable(kind, rows.at(row, "Document_Type").toString());
        const std::string settled = rows.at(row, "Document_No").toString();
        if (!table || cn.queryForUpdate("SELECT 1 FROM " + std::string(table->table) + " WHERE " + table->key + " = ?",
                                        {settled})
                          .empty())
            return fail(errDesc, texts.document);
        moves.push_back(moveOf(kind, rows, row, *table, s.amountDigits));
        allocated += amount(rows, row, "Adjustment_Amount");
        allocatedFC += amount(rows, row, "Adjustment_FC_Amount");
    }
    if (cn.queryForUpdate("SELECT 1 FROM " + std::string(kind.owner) + " WHERE " + kind.ownerKey + " = ?",
                          {s.documentNo})
            .empty())
        return fail(errDesc, texts.owner);
    moves.push_back({{kind.owner, kind.ownerKey, "Adjusted_Amount", "Adjusted_FCAmount"},
                     s.documentNo,
                     Text::RoundHalfAway(allocated, s.amountDigits),
                     Text::RoundHalfAway(allocatedFC, s.amountDigits)});
    if (!applying) {
        for (Move& move : moves) move.home = -move.home, move.foreign = -move.foreign;
        return true;
    }
    for (const Move& move : moves)
        if (!staysCovered(cn, move, s.amountDigits, errDesc)) return false;
    return true;
}

bool run(Db::Connection& cn, const Settlement& s, bool applying, const Texts& texts, std::string& errDesc) {
    const AllocationTables& kind = tablesOf(s.side);
    std::vector<Move> moves;
    if (!plan(cn, kind, s, applying, texts, moves, errDesc)) return false;
    for (const Move& move : moves) apply(cn, move, s.lastUpdate);
    return true;
}

}  // namespace

std::optional<SettledTable> SettledTableOf(AllocationSide side, const std::string& documentType) {
    return settledTable(tablesOf(side), documentType);
}

AllocationSums ReadAllocationSums(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    const AllocationTables& kind = tablesOf(side);
    std::string sql =
        "SELECT SUM(d.Adjustment_FC_Amount) * MAX(m.Exchange_Rate) AS AdjAmt, SUM(d.Adjustment_FC_Amount) AS AdjFCAmt,"
        " SUM(d.Discount_FCAmount) * MAX(m.Exchange_Rate) AS DiscAmt, SUM(d.Discount_FCAmount) AS DiscFCAmt";
    if (kind.receipt)
        sql += ", SUM(d.WriteOff_FCAmount) * MAX(m.Exchange_Rate) AS WOffAmt, SUM(d.WriteOff_FCAmount) AS WOffFcAmt";
    sql += std::string(" FROM ") + kind.detail + " d JOIN " + kind.master +
           " m ON m.Adj_Document_No = d.Adj_Document_No WHERE m.Adj_Document_No = ?";
    const Db::Recordset row = cn.query(sql, {documentNo});
    AllocationSums sums;
    if (row.empty()) return sums;
    sums.adjusted = amount(row["AdjAmt"]);
    sums.adjustedFC = amount(row["AdjFCAmt"]);
    sums.discount = amount(row["DiscAmt"]);
    sums.discountFC = amount(row["DiscFCAmt"]);
    if (kind.receipt) {
        sums.writeOff = amount(row["WOffAmt"]);
        sums.writeOffFC = amount(row["WOffFcAmt"]);
    }
    return sums;
}

bool BranchControlAccount(Db::Connection& cn, const std::string& company, const std::string& branch, bool receivable,
                          std::string& account, std::string& errDesc) {
    const Db::Recordset row =
        cn.query("SELECT AR_Account_No, AP_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = ?"
                 " AND Branch_Prefix = ?",
                 {company, branch});
    if (row.empty()) return fail(errDesc, "Invalid Company and Branch Code");
    const Db::Value& stored = row[receivable ? "AR_Account_No" : "AP_Account_No"];
    const std::string preference = stored.isNull() ? std::string() : Text::Trim(stored.toString());
    if (preference.size() < 5)
        return fail(errDesc, receivable ? "Set the Accounts Receivable Account in Default Account Preferences."
                                        : "Set the Accounts Payable Account in Default Account Preferences.");
    account = company + branch + AMBAccounts::Mid(preference, 5, std::string::npos);
    return true;
}

bool ApplyAllocation(Db::Connection& cn, const Settlement& settlement, const Text::DateTime& settledOn,
                     std::string& errDesc) {
    const AllocationTables& kind = tablesOf(settlement.side);
    const std::string owner = kind.ownerName;
    const Texts texts{"Error while Adjusting Documents...", "Invalid " + owner + " Number"};
    if (!run(cn, settlement, true, texts, errDesc)) return false;
    cn.execute("UPDATE " + std::string(kind.detail) + " SET Settlement_Date = ? WHERE Adj_Document_No = ?",
               {settledOn, settlement.documentNo});
    return true;
}

bool ReverseAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc) {
    if (!run(cn, settlement, false, kReverseTexts, errDesc)) return false;
    cn.execute("UPDATE " + std::string(tablesOf(settlement.side).detail) +
                   " SET Settlement_Date = NULL WHERE Adj_Document_No = ?",
               {settlement.documentNo});
    return true;
}

bool RemoveAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc) {
    if (!ReverseAllocation(cn, settlement, errDesc)) return false;
    const AllocationTables& kind = tablesOf(settlement.side);
    cn.execute("DELETE FROM " + std::string(kind.detail) + " WHERE Adj_Document_No = ?", {settlement.documentNo});
    cn.execute("DELETE FROM " + std::string(kind.master) + " WHERE Adj_Document_No = ?", {settlement.documentNo});
    return true;
}

void RaiseNextChequeNo(Db::Connection& cn, const std::string& accountNo, const std::string& branch) {
    cn.execute("UPDATE Bank_List SET Next_Check_No = Next_Check_No + 1 WHERE Account_No = ? AND Branch_Prefix = ?",
               {accountNo, branch});
}

}  // namespace AMBBank
