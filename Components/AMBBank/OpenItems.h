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
    Text::DateTime asOn{};        // documents, money and settlements to the end of this day
    // A range of stored party codes, both ends included, or one party; neither: every party.
    std::optional<std::pair<std::string, std::string>> range{};
    std::optional<std::string> partyCode{};
};

// The documents with something left as on the day, one row each: Company_Prefix, Branch_Prefix,
// Branch_Name, the party's Code, Name and address columns (Customer_ or Vendor_), Payment_Terms,
// Days, Sdocument_Prefix, Sdocument_Type, Sdocument_No, Sdocument_Identity, Sdocument_Date,
// Document_Amount, Paid_Amount, Balance, Document_Fcamount, Fcpaid_Amount, Fcbalance; a document
// that lowers what the party owes is negative.
Db::Recordset OpenItemsAsOn(Db::Connection& cn, const OpenItemsQuery& query);

// The open documents an aged list or a statement prints (Cust_Stat_Tbl), under the run's key:
// the key's earlier rows replaced by OpenItemsAsOn's, on the caller's connection and transaction.
void FillOpenItems(Db::Connection& cn, const OpenItemsQuery& query, const std::string& runKey);

}  // namespace AMBBank
