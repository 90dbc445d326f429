#pragma once
// What is open for a party, and what waiting money holds of it, as an allocation may take it: the
// one answer the allocation lists of the receipt, payment and voucher windows offer and the
// settlement's guard checks (Allocation.h: HeldByWaitingMoneyFC). A document's balance counts less
// what processed receipts and payments whose cheque or card awaits the register hold of it, from
// whichever table keeps their allocation (AMBSystem/MoneyAllocations); only documents with
// something left are listed. What a document still owes is the bank library's one answer
// (OpenItems.h), never a stored part.

#include <optional>
#include <string>

#include "Components/AMBSystem/MoneyAllocations.h"
#include "Platform/Database/Connection.h"

namespace AMBBank {

// One kind of document an allocation settles: its table, the stem of its number, identity and date
// columns, its comments, the vendor's invoice date (none on the customer side), its total, its
// party column, what makes one offered (over the alias d, and o for its open-item row), the party
// kind whose open items it is among, the sign of what it owes there, and the type its allocation
// rows name where it is listed beside another kind (none: its page's own).
struct OpenDocumentKind {
    const char* table;
    const char* stem;
    const char* comments;
    const char* refDate;
    const char* total;
    const char* party;
    const char* open;
    AMBSystem::PartyKind partyKind;
    int sign;  // 1 for what the party owes, -1 for what it is owed
    const char* rowType = nullptr;
};

inline constexpr OpenDocumentKind kOpenSalesInvoices{
    "Sales_Invoice_Master", "Sales_Inv", "Sales_Inv_Comments", nullptr, "Sales_Inv_FC_Total_Amount", "Customer_Code",
    "d.Processed_Flag <> 0 AND d.Cancel_Flag = 0", AMBSystem::PartyKind::Customer, 1};
inline constexpr OpenDocumentKind kOpenDirectSalesInvoices{
    "Direct_Sales_Invoice_Master", "Dir_Sales_Inv", "Dir_Sales_Inv_Comments", nullptr,
    "Dir_Sales_Inv_FC_Total_Amount", "Customer_Code", "d.Processed_Flag <> 0 AND d.Cancel_Flag = 0",
    AMBSystem::PartyKind::Customer, 1};
// A cash memo whose cheque or card was dishonoured is owed as an invoice is.
inline constexpr OpenDocumentKind kOpenDishonouredCashMemos{
    "Cash_Memo_Master", "Cash_Memo", "Cash_Memo_Comments", nullptr, "Cash_Memo_FC_Total_Amount", "Customer_Code",
    "d.Process_Flag <> 0 AND d.Cancel_Flag = 0 AND UPPER(d.Status) IN ('DIS HONOURED', 'RETURNED')",
    AMBSystem::PartyKind::Customer, 1, "Cash Memo"};
inline constexpr OpenDocumentKind kOpenPurchaseInvoices{
    "Purchase_Invoice_Master", "Purchase_Inv", "Vendor_Ref_Invoice_No", "Vendor_Ref_Invoice_Date",
    "Purchase_Inv_FC_Amount", "Vendor_Code", "d.Processed_Flag <> 0 AND d.Cancel_Flag = 0",
    AMBSystem::PartyKind::Vendor, 1};
inline constexpr OpenDocumentKind kOpenDirectPurchaseInvoices{
    "Direct_Purchase_Invoice_Master", "Direct_Pur_Inv", "Vendor_Ref_Invoice_No", "Vendor_Ref_Invoice_Date",
    "Direct_Pur_Inv_FC_Amount", "Vendor_Code", "d.Process_Flag = 1 AND d.Cancel_Flag = 0",
    AMBSystem::PartyKind::Vendor, 1};
// A cash purchase whose cheque or card of ours was dishonoured is owed as a purchase invoice is.
inline constexpr OpenDocumentKind kOpenDishonouredCashPurchases{
    "Cash_Purchase_Master", "Cash_Pur_Inv", "Vendor_Ref_Invoice_No", "Vendor_Ref_Invoice_Date",
    "Cash_Pur_Inv_FC_Amount", "Vendor_Code",
    "d.process_Flag <> 0 AND d.Cancel_Flag = 0 AND UPPER(d.Status) IN ('DIS HONOURED', 'RETURNED')",
    AMBSystem::PartyKind::Vendor, 1, "Cash Purchase"};
// Advance receipts of which nothing has been used.
inline constexpr OpenDocumentKind kOpenAdvanceReceipts{
    "Receipt_Master", "Receipt", "Receipt_Comments", nullptr, "Receipt_FCAmount", "Receipt_To_Code",
    "d.Processed_Flag <> 0 AND d.Cancel_Flag = 0 AND d.Advance_Payment_Flag <> 0 AND o.Fcpaid_Amount = 0",
    AMBSystem::PartyKind::Customer, -1};

// The party's open documents of the kind, in date and number order: Number, Identity, Dated,
// Comments, Ref_Date, Currency_Code, Total, Balance_FCAmount (what is left to take), Exchange_Rate
// and Branch_Name. Documents in another currency than the home one (brought in from outside: no
// window keeps one) are not offered: receipts, payments and vouchers settle at home.
Db::Recordset OpenDocumentsOf(Db::Connection& db, const OpenDocumentKind& kind, const std::string& partyCode,
                              const std::string& homeCurrency);

// Where a party's memos are found: the party's master table and code column, the memo prefix
// ("CRM", "DRM") and the memo's party kind ("Customer", "Vendor").
struct OpenMemoKind {
    const char* partyTable;
    const char* codeColumn;
    const char* prefix;
    const char* type;
};

// The party's open memos of the company, one row each however many of its lines name the party,
// processed and not cancelled, in date and number order: Voucher_No, Voucher_Date,
// Voucher_Identity, Voucher_Comments, Currency, Balance_FCAmount (what is left to take),
// Voucher_Amount, Voucher_FCAmount and Branch_Name.
Db::Recordset OpenMemosOf(Db::Connection& db, const OpenMemoKind& kind, const std::string& companyPrefix,
                          const std::string& partyCode, const std::string& homeCurrency);

// The cash documents a receipt or payment settles once their own cheque or card came back.
inline constexpr const OpenDocumentKind* kOwedAgainKinds[] = {&kOpenDishonouredCashMemos,
                                                              &kOpenDishonouredCashPurchases};

// The first row of the allocation of the receipt or payment numbered so that names a cash memo or
// cash purchase its kind does not offer: paid in cash, cancelled, or its cheque or card still
// waiting or cleared, which settles it itself. "Cash Purchase DCHOCPU40"; none when every such row
// names one owed again. With its rows already read (ReadStoredAllocation's), an allocation that
// names no cash document is passed without a statement.
std::optional<std::string> NotOwedAgain(Db::Connection& db, AMBSystem::MoneyKind side, const std::string& documentNo,
                                        const Db::Recordset* storedRows = nullptr);

// What the document numbered so (one a settlement moves: SettledTableOf) still owes or is owed, in
// its currency, by the one answer; 0 when it is none of a party's.
double StillOpenFC(Db::Connection& db, const std::string& number);

}  // namespace AMBBank
