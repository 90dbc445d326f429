// Removal of a bounced receipt's or payment's allocation: every settled document gets back exactly
// what the settlement took from it (allocated, discount and write-off of a receipt; allocated and
// discount of a payment; a memo row by its size whatever its sign), the receipt or payment gets
// back its allocated part, and the allocation rows go. Everything is checked before the first
// write, so a missing document, receipt or payment, or an unknown document type, changes nothing.

#include <cmath>
#include <optional>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBBank/ChequeRegister.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

struct SettledTable {
    const char* table;
    const char* key;
    const char* paid;  // a memo's settled part is its Adjusted_Amount
    const char* paidFC;
};

struct AllocationKind {
    const char* master;
    const char* detail;
    const char* owner;  // Receipt_Master or Payment_Master
    const char* ownerKey;
    bool receipt;
};

const AllocationKind kReceipt{"AR_Adjustment_Master", "AR_Adjustment_Detail", "Receipt_Master", "Receipt_No", true};
const AllocationKind kPayment{"AP_Adjustment_Master", "AP_Adjustment_Detail", "Payment_Master", "Payment_No", false};

std::optional<SettledTable> settledTable(const AllocationKind& kind, const std::string& documentType) {
    const std::string type = Text::UCase(documentType);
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

double amount(const Db::Recordset& rows, size_t row, const char* column) {
    const Db::Value& value = rows.at(row, column);
    return value.isNull() ? 0 : value.toDouble();
}

struct GiveBack {
    SettledTable table;
    std::string documentNo;
    double home;
    double foreign;
};

// What the settlement applied to the row's document.
GiveBack giveBackOf(const AllocationKind& kind, const Db::Recordset& rows, size_t row, const SettledTable& table,
                    int digits) {
    const std::string type = Text::UCase(rows.at(row, "Document_Type").toString());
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
    // Rounded as the settlement rounded what it applied, so the document's balance comes back to the cent.
    return {table, rows.at(row, "Document_No").toString(), Text::RoundHalfEven(home, digits),
            Text::RoundHalfEven(foreign, digits)};
}

bool exists(Db::Connection& cn, const char* table, const char* key, const std::string& value) {
    return !cn.query("SELECT 1 FROM " + std::string(table) + " WHERE " + key + " = ?", {value}).empty();
}

// Both amounts come off the first pair of columns and go onto the second; a Null counts as 0.
void move(Db::Connection& cn, const char* table, const char* key, const std::string& keyValue, const char* from,
          const char* fromFC, double home, double foreign, const Text::DateTime& stamp) {
    const std::string t = table;
    cn.execute("UPDATE " + t + " SET " + from + " = COALESCE(" + from + ", 0) - ?, " + fromFC + " = COALESCE(" +
                   fromFC + ", 0) - ?, Balance_Amount = COALESCE(Balance_Amount, 0) + ?,"
                   " Balance_FCAmount = COALESCE(Balance_FCAmount, 0) + ?, Last_Update = ? WHERE " + key + " = ?",
               {home, foreign, home, foreign, stamp, keyValue});
}

// The allocation of documentNo removed; false with errDesc, before any write, when something it
// needs is missing.
bool removeAllocation(const AllocationKind& kind, Db::Connection& cn, const std::string& documentNo, int digits,
                      const Text::DateTime& stamp, std::string& errDesc) {
    const Db::Recordset rows =
        cn.query("SELECT * FROM " + std::string(kind.detail) + " WHERE Adj_Document_No = ?", {documentNo});
    std::vector<GiveBack> giveBacks;
    double allocatedFC = 0;
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        const std::optional<SettledTable> table = settledTable(kind, rows.at(row, "Document_Type").toString());
        const std::string settled = rows.at(row, "Document_No").toString();
        if (!table || !exists(cn, table->table, table->key, settled)) {
            errDesc = "Error while Removing Adjustments...";
            return false;
        }
        giveBacks.push_back(giveBackOf(kind, rows, row, *table, digits));
        allocatedFC += amount(rows, row, "Adjustment_FC_Amount");
    }
    if (!exists(cn, kind.owner, kind.ownerKey, documentNo)) {
        errDesc = "Error while Updating Receipt Balance...";
        return false;
    }
    for (const GiveBack& back : giveBacks)
        move(cn, back.table.table, back.table.key, back.documentNo, back.table.paid, back.table.paidFC, back.home,
             back.foreign, stamp);
    cn.execute("DELETE FROM " + std::string(kind.detail) + " WHERE Adj_Document_No = ?", {documentNo});
    cn.execute("DELETE FROM " + std::string(kind.master) + " WHERE Adj_Document_No = ?", {documentNo});
    // The settlement set the allocated part to the sum of the rows' document-currency amounts (at
    // rate 1 for home), so exactly that comes back.
    allocatedFC = Text::RoundHalfEven(allocatedFC, digits);
    move(cn, kind.owner, kind.ownerKey, documentNo, "Adjusted_Amount", "Adjusted_FCAmount", allocatedFC, allocatedFC,
         stamp);
    return true;
}

}  // namespace

bool ChequeRegister::RemoveARAdjustments(Db::Connection& cn, const std::string& pReceiptNo) {
    return removeAllocation(kReceipt, cn, pReceiptNo, AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix), LastUpdate,
                            errDesc_);
}

bool ChequeRegister::RemoveAPAdjustments(Db::Connection& cn, const std::string& pPaymentNo) {
    return removeAllocation(kPayment, cn, pPaymentNo, AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix), LastUpdate,
                            errDesc_);
}

}  // namespace AMBBank
