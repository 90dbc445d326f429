#include "Components/AMBSystem/MoneyAllocations.h"

namespace AMBSystem {
namespace {

constexpr AllocationTables kReceipts{.master = "AR_Adjustment_Master",
                                     .detail = "AR_Adjustment_Detail",
                                     .partyCode = "Customer_Code",
                                     .partyName = "Customer_Name",
                                     .owner = "Receipt_Master",
                                     .ownerKey = "Receipt_No",
                                     .ownerAmount = "Receipt_Amount",
                                     .ownerAmountFC = "Receipt_FCAmount",
                                     .ownerParty = "Receipt_To",
                                     .ownerCode = "Receipt_To_Code",
                                     .ownerName = "Receipt",
                                     .writeOff = true,
                                     .voucherParty = PartyKind::Customer};
constexpr AllocationTables kPayments{.master = "AP_Adjustment_Master",
                                     .detail = "AP_Adjustment_Detail",
                                     .partyCode = "Vendor_Code",
                                     .partyName = "Vendor_Name",
                                     .owner = "Payment_Master",
                                     .ownerKey = "Payment_No",
                                     .ownerAmount = "Payment_Amount",
                                     .ownerAmountFC = "Payment_FC_Amount",
                                     .ownerParty = "Payment_To",
                                     .ownerCode = "Payment_To_Code",
                                     .ownerName = "Payment",
                                     .writeOff = false,
                                     .voucherParty = PartyKind::Vendor};

// The sub-ledger of a party kind and its party column.
struct PartyLedger {
    const char* table;
    const char* party;
};
PartyLedger ledgerOf(PartyKind party) {
    return party == PartyKind::Customer ? PartyLedger{"Accounts_Receivable_Ledger", "Customer_Code"}
                                        : PartyLedger{"Accounts_Payable_Ledger", "Vendor_Code"};
}

// A processed, uncancelled owner's row whose settlement waits for the register.
constexpr const char* kWaits =
    "alloc_owner.Processed_Flag <> 0 AND COALESCE(alloc_owner.Cancel_Flag, 0) = 0 AND alloc.Settlement_Date IS NULL";

// The amounts of a table's rows, null as 0; a payment's rows have no write-off.
std::string amountsOf(const AllocationTables& t) {
    std::string amounts;
    for (const char* column : {"Adjustment_Amount", "Adjustment_FC_Amount", "Discount_Amount", "Discount_FCAmount"})
        amounts += std::string("COALESCE(alloc.") + column + ", 0) AS " + column + ", ";
    return amounts + (t.writeOff ? "COALESCE(alloc.WriteOff_Amount, 0) AS WriteOff_Amount, "
                                   "COALESCE(alloc.WriteOff_FCAmount, 0) AS WriteOff_FCAmount"
                                 : "0 AS WriteOff_Amount, 0 AS WriteOff_FCAmount");
}

// What one applied row of the table settled of its document, home or in its currency: its
// allocated amount (by its size when bySize) with its discount and write-off.
std::string settledByRow(const AllocationTables& t, bool foreign, bool bySize) {
    const auto column = [&](const char* home, const char* fc) {
        return std::string("COALESCE(alloc.") + (foreign ? fc : home) + ", 0)";
    };
    const std::string allocated = column("Adjustment_Amount", "Adjustment_FC_Amount");
    std::string settled = (bySize ? "ABS(" + allocated + ")" : allocated) + " + " +
                          column("Discount_Amount", "Discount_FCAmount");
    if (t.writeOff) settled += " + " + column("WriteOff_Amount", "WriteOff_FCAmount");
    return settled;
}

// One table's rows that settled a document or wait to: what a settlement reads under its locks.
// The terms on the row alone come first, so that a row left out needs no owner.
std::string settlingOf(const AllocationTables& t, const std::string& rowCondition,
                       const std::string& waitingCondition) {
    const std::string applied = "alloc.Settlement_Date IS NOT NULL";
    return std::string("SELECT alloc.Document_No, alloc.Document_Type, alloc.VendorCust, ") + amountsOf(t) + ", '" +
           t.ownerName + "' AS Owner_Kind, CASE WHEN alloc.Settlement_Date IS NULL THEN 1 ELSE 0 END AS Waiting, " +
           settledByRow(t, false, false) + " AS Settled, " + settledByRow(t, true, false) + " AS Settled_FC, " +
           settledByRow(t, false, true) + " AS Settled_By_Size, " + settledByRow(t, true, true) +
           " AS Settled_FC_By_Size FROM " + t.detail + " alloc LEFT JOIN " + t.owner + " alloc_owner ON alloc_owner." +
           t.ownerKey + " = alloc.Adj_Document_No WHERE " + rowCondition + " AND (" + applied + " OR " + waitingCondition +
           ") AND (" + applied + " OR (" + kWaits + "))";
}

// One table's rows, named alloc; alloc_owner is its receipt or payment, none for a voucher's. The
// names are long so that a row condition may name a caller's d or o.
std::string rowsOf(const AllocationTables& t, const std::string& rowCondition) {
    const std::string own = PartyKindName(t.voucherParty);
    // The owner's party kind when it is not the table's own: a receipt from a vendor, a refund
    // paid to a customer.
    const std::string other =
        PartyKindName(t.voucherParty == PartyKind::Customer ? PartyKind::Vendor : PartyKind::Customer);
    const std::string ownerParty = std::string("UPPER(TRIM(alloc_owner.") + t.ownerParty + "))";
    const std::string isOwned = std::string("alloc_owner.") + t.ownerKey + " IS NOT NULL";
    const PartyLedger ledger = ledgerOf(t.voucherParty);
    const std::string amounts = amountsOf(t);
    return "SELECT alloc.Adj_Document_No, CASE WHEN " + isOwned + " THEN '" + t.ownerName +
           "' ELSE 'Voucher' END AS Owner_Kind, CASE WHEN " + isOwned +
           " AND " + kWaits + " THEN 1 ELSE 0 END AS Waiting, CASE WHEN " + isOwned + " AND " + ownerParty +
           " = UPPER('" + other + "') THEN 1 ELSE -1 END AS Direction, CASE WHEN " + ownerParty +
           " = 'VENDOR' THEN 'Vendor' WHEN " + ownerParty + " = 'CUSTOMER' THEN 'Customer' WHEN " + ownerParty +
           " = 'GENERAL' THEN 'General' ELSE '" + own + "' END AS Party_Kind, COALESCE(NULLIF(alloc." + t.partyCode +
           ", ''), NULLIF(alloc_owner." + t.ownerCode + ", ''), (SELECT MIN(l." + ledger.party + ") FROM " +
           ledger.table + " l WHERE l.Document_No = alloc.Adj_Document_No)) AS Party, alloc.Document_No, "
           "alloc.Document_Type, alloc.VendorCust, " + amounts + ", alloc.Settlement_Date FROM " + t.detail +
           " alloc LEFT JOIN " + t.owner + " alloc_owner ON alloc_owner." + t.ownerKey + " = alloc.Adj_Document_No" +
           (rowCondition.empty() ? "" : " WHERE " + rowCondition);
}

}  // namespace

const AllocationTables& AllocationTablesOf(MoneyKind kind) { return kind == MoneyKind::Receipt ? kReceipts : kPayments; }

const AllocationTables& VoucherAllocationTablesOf(PartyKind party) {
    return party == PartyKind::Customer ? kReceipts : kPayments;
}

const char* PartyKindName(PartyKind party) { return party == PartyKind::Customer ? "Customer" : "Vendor"; }

std::string MoneyAllocationRowsSql(const std::string& rowCondition) {
    return rowsOf(kReceipts, rowCondition) + " UNION ALL " + rowsOf(kPayments, rowCondition);
}

std::string AppliedAllocationRowsSql() {
    std::string sql;
    for (const AllocationTables* t : {&kReceipts, &kPayments})
        sql += std::string(sql.empty() ? "" : " UNION ALL ") + "SELECT alloc.Document_No, " + amountsOf(*t) +
               ", alloc.Settlement_Date FROM " + t->detail + " alloc WHERE alloc.Settlement_Date IS NOT NULL";
    return sql;
}

std::string SettlingAllocationRowsSql(const std::string& rowCondition, const std::string& waitingCondition,
                                      const std::vector<MoneyKind>& kinds) {
    std::string sql;
    for (const MoneyKind kind : kinds)
        sql += (sql.empty() ? "" : " UNION ALL ") + settlingOf(AllocationTablesOf(kind), rowCondition, waitingCondition);
    return sql;
}

}  // namespace AMBSystem
