#pragma once
// The allocation of a receipt or payment against the documents it settles (AR_/AP_Adjustment_Master
// and _Detail rows), as everything that posts or settles it reads it: its sums, the control account
// its party lines take, and the settlement itself with its exact reverse.
//
// Applying an allocation settles each document by allocated + discount (+ write-off for a
// receipt; a receipt's credit-memo row and a payment's debit-memo row by size): its paid part up,
// and its balance written as what the open-item answer (OpenItems.h) leaves of it less that part,
// whatever was stored, for a document the answer lists (any other's stored balance moves by the
// part). The receipt or payment is written as what its rows leave of it, whatever was stored: its
// allocated part the rows' allocated sum (none once taken back), its balance its own amount less
// that; and each row is stamped with the day it was settled. A journal voucher's allocation settles the
// invoices its rows' prefixes name by the signed stored amounts, writes them into the documents'
// Voucher_Amount pair and moves no owner. Each part is rounded once to the amount digits and every
// balance is stored rounded; every row is read for update and the running balance of each
// document checked before the first write, so an unknown document type, a missing document or a
// balance falling below 0, or below what another processed document's allocation holds of it until
// the cheque register settles it, or a cash document not owed again (OpenDocuments.h: NotOwedAgain),
// changes nothing. The receipt or payment is held to its own
// currency: at home it keeps what exchange sets apart from its documents' home values until the
// revaluation posts it. All on the caller's connection and transaction.

#include <functional>
#include <optional>
#include <string>

#include "Components/AMBSystem/MoneyAllocations.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

// Where each side keeps its allocation: AMBSystem/MoneyAllocations.
using AllocationSide = AMBSystem::MoneyKind;

// An allocation's sums in its currency (FC) and at its rate (home); 0 without rows.
struct AllocationSums {
    double adjusted = 0;
    double adjustedFC = 0;
    double discount = 0;
    double discountFC = 0;
    double writeOff = 0;  // receipts only
    double writeOffFC = 0;
};

// The document an allocation row of that type settles: its table, key and paid pair (a memo's
// paid part is its Adjusted_*); none for a type the side does not settle.
struct SettledTable {
    const char* table;
    const char* key;
    const char* paid;
    const char* paidFC;
};
std::optional<SettledTable> SettledTableOf(AllocationSide side, const std::string& documentType);

// One settled part rounded once to the amount digits, a half away: the one rounding of every allocation.
double SettledPart(double amount, int digits);

// An allocation's rows as the settlement reads them, with the rate its master row carries (none
// without one): read once, they give both the sums its posting takes and its settlement.
struct StoredAllocation {
    AllocationSide side = AllocationSide::Receipt;
    Db::Recordset rows;
    std::optional<double> rate;
};
StoredAllocation ReadStoredAllocation(Db::Connection& cn, AllocationSide side, const std::string& documentNo);
// Every stored column of the document's allocation rows, from the table its side keeps them in, as
// its window shows them again.
Db::Recordset StoredAllocationRows(Db::Connection& cn, AllocationSide side, const std::string& documentNo);
// The party its allocation's master row names (empty for none); nothing without the row.
std::optional<std::string> StoredAllocationParty(Db::Connection& cn, AllocationSide side, const std::string& documentNo);
// Each sum of the foreign amounts, and at home that sum at the master's rate; all 0 without one.
AllocationSums SumsOf(const StoredAllocation& stored);
AllocationSums ReadAllocationSums(Db::Connection& cn, AllocationSide side, const std::string& documentNo);

// What a receipt's or payment's allocation posts at home, at the allocation's rate: the money is
// the allocated sum at the rate rounded once; the party's side is each row's allocated amount at
// the rate rounded once, then summed, as the settlement and the revaluation take the rows. The
// two differ by rounding alone: that goes to the exchange-variance account, a debit when the party
// side is the larger on a receipt, a credit on a payment. The difference between a row at the
// allocation's rate and at its document's is left to the revaluation.
struct AllocatedAtRate {
    double money = 0;
    double party = 0;
    double exchange = 0;  // party less money, rounded once
    // Whether the exchange line debits, on the side of the money.
    bool exchangeDebits(AllocationSide side) const { return side == AllocationSide::Receipt ? exchange > 0 : exchange < 0; }
};
// sums: the allocation's, as ReadAllocationSums gives them. At rate 1 (the two sums agree) the rows
// are stored rounded: their parts are their sum, and no row is read.
AllocatedAtRate AllocatedAtHome(const StoredAllocation& stored, const AllocationSums& sums, int digits);

// The branch's exchange-variance account, from its sales preferences. False with the refusal when
// it is not set.
bool ExchangeVarianceAccount(Db::Connection& cn, const std::string& company, const std::string& branch,
                             std::string& account, std::string& errDesc);

// The branch's receivable or payable account with the document's company and branch in front of
// the preference's own (from its fifth character). False with the preference's text.
bool BranchControlAccount(Db::Connection& cn, const std::string& company, const std::string& branch, bool receivable,
                          std::string& account, std::string& errDesc);

// What an applied settlement leaves in the receipt's or payment's own row and in each row of its
// allocation, for a caller that writes them with its own statements of them.
struct SettlementWrites {
    AMBSystem::RowWriter owner;  // its settled part and balance pairs
    AMBSystem::RowWriter rows;   // the day they are settled from
};

struct Settlement {
    AllocationSide side;
    std::string documentNo;  // the receipt or payment
    int amountDigits = 2;
    Text::DateTime lastUpdate;
    bool voucher = false;  // the allocation of a journal voucher (documentNo)
    // Its rows already read in this transaction (ReadStoredAllocation), else read by the settlement.
    const StoredAllocation* stored = nullptr;
    // The number ApplyAllocation gives the allocation's rows as it stamps them (its master row is
    // the caller's); empty: they keep documentNo.
    std::string renumberedTo{};
    // A receipt's or payment's whose caller writes its own row and its allocation's rows in
    // statements that change them anyway (the door's renumbering): ApplyAllocation writes neither
    // and leaves here what they take.
    SettlementWrites* writtenByCaller = nullptr;
};

// Applies the allocation; settledOn is stored on its rows.
bool ApplyAllocation(Db::Connection& cn, const Settlement& settlement, const Text::DateTime& settledOn,
                     std::string& errDesc);
// The allocation checked as ApplyAllocation checks it, nothing written: a cheque's or card's,
// which the register applies later.
bool CheckAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc);
// What processed receipts and payments whose allocation waits for the cheque register hold of the
// document numbered in that column, in its currency: an SQL expression. Settling a document is
// refused past its balance less what such money holds, and the allocation lists offer that much.
std::string HeldByWaitingMoneyFC(const std::string& numberColumn);
// Whether an allocation row of the document is applied (carries its settlement day).
bool AllocationApplied(Db::Connection& cn, AllocationSide side, const std::string& documentNo);
// An applied allocation replaced by the rows `store` writes: the old one reversed exactly, the new
// one applied. A row stored again as it was keeps the day it was settled on, so what it settled
// stays settled from that day; a new or changed row is settled on settledOn.
bool ReplaceAllocation(Db::Connection& cn, const Settlement& settlement,
                       const std::function<void(Db::Connection&)>& store, const Text::DateTime& settledOn,
                       std::string& errDesc);
// Gives back exactly what ApplyAllocation moved; the rows stay.
bool ReverseAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc);
// The reverse of what was applied, then the allocation rows deleted: a bounced cheque's receipt or
// payment.
bool RemoveAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc);

// A cash memo or cash purchase that its cleared cheque or card settles in full: paid by the
// cheque's amounts, nothing left open, settled from settledOn (the day its party line is posted).
enum class CashDocument { Memo, Purchase };
void SettleCashDocument(Db::Connection& cn, CashDocument document, const std::string& number, double amount,
                        double amountFC, const Text::DateTime& settledOn);
// A cash document whose cheque or card came back: owed again by what no receipt or payment settled of
// its total, whether it was saved with a balance (a cheque) or with none (a card).
void ReopenCashDocument(Db::Connection& cn, CashDocument document, const std::string& number, int digits);

// A next cheque number one up, with the digits the card gave it: "000101" is followed by "000102"
// and "999" by "1000". A Null stays Null; a text that is no whole number stays as it is; a number
// (an older book's column) is raised as a number.
Db::Value NextChequeNumber(const Db::Value& current);
// The bank account's next cheque number of the branch, one up, on every card of the account.
void RaiseNextChequeNo(Db::Connection& cn, const std::string& accountNo, const std::string& branch);

}  // namespace AMBBank
