#pragma once
// What each document a party owes or is owed still owes, as on no day or as on any day, for
// customers and for vendors alike: one descriptor per party kind names its documents (invoices,
// direct invoices, memos, cash documents waiting for their cheque, openings, the money of
// receipts, payments and vouchers on the party) and what settles them (the allocation rows
// AMBSystem/MoneyAllocations keeps, a cash document's own settlement). As on a day, a document
// counts from its own day and a settlement from the day it was applied; money counts from the
// day it came, which is the day its party lines are dated: a cheque's from its clearing (or the
// day a dishonoured one is taken again), cash from its document's day. So the answer as on a day
// adds up to the party's sub-ledger of that day.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Components/AMBSystem/MoneyAllocations.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

// The open-item view of a party kind (AgedReceivables, AgedPayables): each document, one row per
// settlement (one with 0 settled when it has none), with its party's card, terms and days.
std::string OpenItemsViewSql(AMBSystem::PartyKind party);
// The view's name.
const char* OpenItemsViewName(AMBSystem::PartyKind party);

// Which documents, and as on which day.
struct OpenItemsQuery {
    AMBSystem::PartyKind party = AMBSystem::PartyKind::Customer;
    std::string companyPrefix{};  // every branch of it; empty: every company
    std::string branchPrefix{};   // one branch of it; empty: every branch
    Text::DateTime asOn{};        // documents, money and settlements to the end of this day
    // A range of stored party codes, both ends included, or one party; neither: every party.
    std::optional<std::pair<std::string, std::string>> range{};
    std::optional<std::string> partyCode{};
    std::optional<std::string> documentNo{};  // one document
};

// The documents with something left as on the day, one row each: Company_Prefix, Branch_Prefix,
// Branch_Name, the party's Code, Name and address columns (Customer_ or Vendor_), Payment_Terms,
// Days, Sdocument_Prefix, Sdocument_Type, Sdocument_No, Sdocument_Identity, Sdocument_Date,
// Document_Amount, Paid_Amount, Balance, Document_Fcamount, Fcpaid_Amount, Fcbalance,
// Currency_Code, Currency_Symbol, Foreign_Currency_Flag and Ref_No (the vendor's own number, a
// customer's document's); a document that lowers what the party owes is negative.
Db::Recordset OpenItemsAsOn(Db::Connection& cn, const OpenItemsQuery& query);

// The same rows with the documents settled in full by then among them (at a Balance of 0): what a
// year end carries.
Db::Recordset DocumentsAsOn(Db::Connection& cn, const OpenItemsQuery& query);

// The same rows now: every document, money and settlement stored, whatever its day (the query's
// asOn is not read). What the money windows offer, the to-do list and the year end read.
Db::Recordset OpenItemsNow(Db::Connection& cn, const OpenItemsQuery& query);

// OpenItemsNow's statement, for a reader that joins its rows to its own: the text and its values
// in the order they stand.
struct OpenItemsStatement {
    std::string sql;
    Db::Params params;
};
OpenItemsStatement OpenItemsNowSql(const OpenItemsQuery& query);

// What customers owe now of one branch of a company, oldest first (by day, then number):
// OpenItemsNow's rows whose Balance is at least `least`, every kind that owes among them.
Db::Recordset OwedByCustomers(Db::Connection& cn, const std::string& companyPrefix, const std::string& branchPrefix,
                              double least);

// One document's figures now, settled in full or not; `listed` is false for a document that is
// none of the party kind's (not processed, cancelled, or money that never moved the party).
struct OpenItem {
    bool listed = false;
    std::string type{};  // Sdocument_Type: Invoice, Receipt, Credit Memo, ...
    double amount = 0;  // negative for a document that lowers what the party owes
    double paid = 0;    // what settled it, signed as its amount
    double balance = 0;
    double fcAmount = 0;
    double fcPaid = 0;
    double fcBalance = 0;
};
OpenItem OpenItemOf(Db::Connection& cn, AMBSystem::PartyKind party, const std::string& documentNo);

// Whether anything settled the document: an allocation, a discount, a write-off or its cheque.
bool SettledAtAll(Db::Connection& cn, AMBSystem::PartyKind party, const std::string& documentNo);

// The open documents an aged list or a statement prints (Cust_Stat_Tbl), under the run's key:
// the key's earlier rows replaced by OpenItemsAsOn's, on the caller's connection and transaction.
void FillOpenItems(Db::Connection& cn, const OpenItemsQuery& query, const std::string& runKey);

// What the answer reads of a table whose documents a settlement moves: which rows it lists, their
// amount at home and in their currency, and whether what settles them counts by its size (a
// memo's, which stores what is left of it by size). Null for a table it reads otherwise.
struct OwedTable {
    const char* table;
    const char* listed;  // a condition on the table's own columns
    const char* amount;
    const char* amountFC;
    bool bySize;
    bool cash;  // a cash document, settled whole by its own clearing too
};
const OwedTable* OwedTableOf(std::string_view table);

// What the answer counts open of a listed document of that table before what allocations settled
// of it (SettlingAllocationRowsSql's Settled columns, by size when bySize), home or in its
// currency: an SQL expression over the table's own row, its amount less its own clearing.
std::string OwedBeforeSettlementsSql(const OwedTable& owed, bool foreign);

}  // namespace AMBBank
