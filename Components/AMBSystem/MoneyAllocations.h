#pragma once
// Where a money document's allocation is kept, and for whom it settles. A receipt keeps its
// allocation in AR_Adjustment_Master and _Detail and a payment in AP_..., whoever the party: a
// receipt from a vendor and a refund paid to a customer too. A journal voucher keeps its customer
// line's allocation in the AR tables and its vendor line's in the AP tables. An allocation row
// settles for the party its row names, else its owner's, else the one its owner's lines moved; of
// the party kind its owner pays or receives from (a voucher's: its table's kind). Every reader of
// allocation rows (the open-item views, the year end, the settlement's guard, the allocation
// lists, the shared checks) takes them from here.

#include <string>
#include <vector>

namespace AMBSystem {

enum class MoneyKind { Receipt, Payment };
enum class PartyKind { Customer, Vendor };

// The allocation tables of one money kind and the owner that allocates into them.
struct AllocationTables {
    const char* master;      // AR_Adjustment_Master
    const char* detail;      // AR_Adjustment_Detail
    const char* partyCode;   // Customer_Code: the party's code, whatever its kind
    const char* partyName;   // Customer_Name
    const char* owner;       // Receipt_Master
    const char* ownerKey;    // Receipt_No
    const char* ownerAmount;    // Receipt_Amount: what the owner received or paid
    const char* ownerAmountFC;  // Receipt_FCAmount
    const char* ownerParty;  // Receipt_To: the owner's party kind ("Customer", "Vendor", "General")
    const char* ownerCode;   // Receipt_To_Code
    const char* ownerName;   // "Receipt"
    bool writeOff;           // receipts settle with a write-off too
    PartyKind voucherParty;  // the kind of the voucher lines allocated here
};

const AllocationTables& AllocationTablesOf(MoneyKind kind);
// The tables of a journal voucher's line on a party of the kind.
const AllocationTables& VoucherAllocationTablesOf(PartyKind party);

// "Customer" or "Vendor".
const char* PartyKindName(PartyKind party);

// Every allocation row of receipts, payments and vouchers, from both tables, as an SQL selection
// with the columns Adj_Document_No, Owner_Kind ("Receipt", "Payment", "Voucher"), Waiting (1 for a
// processed, uncancelled receipt's or payment's row whose settlement waits: not yet applied),
// Direction (how the owner moves its party's balance: -1 down, as a receipt from a customer, a
// payment to a vendor and a voucher's line as its rows store it; 1 up, as a receipt from a vendor
// and a payment to a customer, whose allocation then takes it back down), Party_Kind, Party, Document_No, Document_Type, VendorCust, Adjustment_Amount,
// Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, WriteOff_Amount, WriteOff_FCAmount
// (0 on a payment's) and Settlement_Date. A row condition is put on each table's rows, named
// alloc, by the columns both tables share (Adj_Document_No, Document_No, Settlement_Date), so that
// a lookup of one document takes their indexes; its parameters are given once for each table.
std::string MoneyAllocationRowsSql(const std::string& rowCondition = {});
// The rows of it that are applied (carry their Settlement_Date), for whichever owner: Document_No,
// the amounts as above and Settlement_Date. What settled a document.
std::string AppliedAllocationRowsSql();
// The rows of the tables of those kinds that meet the row condition and are either applied or
// waiting (Waiting = 1) and meet the waiting condition: Document_No, Document_Type, VendorCust, the
// amounts as above, Owner_Kind ("Receipt" or "Payment"), Waiting, and what an applied row settled
// of its document, home and foreign, as the open-item answer counts it (allocated, with discount
// and write-off): Settled, Settled_FC, and with the allocated part by its size Settled_By_Size,
// Settled_FC_By_Size. Both conditions' parameters, in that order, once for each kind.
std::string SettlingAllocationRowsSql(const std::string& rowCondition, const std::string& waitingCondition,
                                      const std::vector<MoneyKind>& kinds);

}  // namespace AMBSystem
