#include "Components/AMBBank/OpenItems.h"

#include <vector>

namespace AMBBank {
namespace {

using AMBSystem::PartyKind;

// A cash memo or cash purchase paid by cheque or card, settled whole by its cheque's clearing.
struct CashSettled {
    const char* table;
    const char* key;
};
constexpr CashSettled kCashSettled[] = {{"Cash_Memo_Master", "Cash_Memo_No"}, {"Cash_Purchase_Master", "Cash_Pur_Inv_No"}};

// A cash table's clearings in the columns of appliedSettlements.
std::string cashClearings(const CashSettled& cash) {
    return std::string("SELECT ") + cash.key + " AS Document_No, Settlement_Date, COALESCE(Adjusted_Amount, 0) AS Amount, "
           "COALESCE(Adjusted_FCAmount, 0) AS FC_Amount, 0 AS Other_Amount, 0 AS Other_FC_Amount, 0 AS Owner, NULL AS "
           "Party FROM " + cash.table + " WHERE Settlement_Date IS NOT NULL";
}

// Every applied settlement of a document by a receipt, a payment or a voucher: an allocation row
// counts from the day it was applied (Settlement_Date) until it is reversed, which empties the
// day. A memo's row may carry its amount signed; the memo is settled by the amount's size. A cash
// document is settled by its clearing.
std::string appliedSettlements() {
    std::string sql = "SELECT Document_No, Settlement_Date, Adjustment_Amount AS Amount, Adjustment_FC_Amount AS "
                      "FC_Amount, Discount_Amount + WriteOff_Amount AS Other_Amount, Discount_FCAmount + "
                      "WriteOff_FCAmount AS Other_FC_Amount, 0 AS Owner, NULL AS Party FROM (" +
                      AMBSystem::AppliedAllocationRowsSql() + ") a";
    for (const CashSettled& cash : kCashSettled) sql += " UNION ALL " + cashClearings(cash);
    return sql;
}

// A memo of any name the branch keeps for debit and credit memos, not only the two shipped ones;
// a debit memo debits its party, a credit memo credits it, and a memo of another name stands on
// the side its stored party amounts name.
#define IS_MEMO                                                                                         \
    "(Document_Prefix IN ('DRM', 'CRM') OR Document_Prefix IN (SELECT n.Document_Prefix FROM Document_Prefix n " \
    "WHERE n.Document_Type = 'DebitCredit' AND n.Company_Prefix = Voucher_Master.Company_Prefix "          \
    "AND n.Branch_Prefix = Voucher_Master.Branch_Prefix))"
#define MEMO_DEBITS_PARTY \
    "(Document_Prefix = 'DRM' OR (Document_Prefix <> 'CRM' AND COALESCE(amountdr, 0) > COALESCE(amountcr, 0)))"

// Which rows of a table the answer lists, and a direct purchase's home amount: the documents'
// selections below and the settlement's figures (OwedTableOf) both read them.
#define LISTED "Processed_Flag <> 0 AND COALESCE(Cancel_Flag, 0) = 0"
#define LISTED_BY_PROCESS "Process_Flag <> 0 AND COALESCE(Cancel_Flag, 0) = 0"
#define CASH_LISTED LISTED_BY_PROCESS " AND Payment_Type <> 'Cash'"
#define MEMO_LISTED IS_MEMO " AND " LISTED_BY_PROCESS
#define DIRECT_PURCHASE_HOME "Direct_Pur_Inv_FC_Amount * COALESCE(Exchange_Rate, 1)"

// One party kind's open-item view: each document left-joined to its applied settlements, one row
// per settlement (one row with 0 settled when it has none), with the party's card, its payment
// terms and their days. `documents` is a UNION of the kind's documents in the columns the select
// names; a document that moves the party the other way (Sign -1) counts its amount and what
// settles it negative. A money document (Owner 1) is settled by the allocation rows it owns.
std::string agedView(const std::string& party, const std::string& documents, const std::string& moneySettled,
                     const std::string& extraColumns) {
    const std::string p = party + "_";
    std::string address;
    for (const char* column : {"Address", "City", "State", "Postal", "Country", "Contact_Name", "Contact_Phone",
                               "Phone", "Fax"})
        address += "c." + p + column + ", ";
    return "SELECT d.Company_Prefix, d.Branch_Prefix, b.Branch_Name, d.Party_Code AS " + p + "Code, c." + p +
           "Name, c." + p + "Payment_Terms AS Payment_Terms, COALESCE(t.Payment_Days, 0) AS Days, "
           "d.Sdocument_Prefix, d.Sdocument_Type, d.Sdocument_No, d.Sdocument_Identity, d.Sdocument_Date, "
           "d.Sdocument_Amount, COALESCE(d.Sign * (CASE WHEN d.Memo = 1 THEN ABS(s.Amount) ELSE s.Amount END + "
           "s.Other_Amount), 0) AS Sdpaid_Amount, d.Sdocument_Fcamount, COALESCE(d.Sign * (CASE WHEN d.Memo = 1 "
           "THEN ABS(s.FC_Amount) ELSE s.FC_Amount END + s.Other_FC_Amount), 0) AS Sdfc_Paid_Amount, "
           "s.Settlement_Date, " + address +
           "d.Currency_Code, d.Currency_Symbol, d.Foreign_Currency_Flag" + extraColumns + " FROM (" + documents +
           ") d JOIN " + party + "_Master c ON c." + p + "Code = d.Party_Code "
           "LEFT JOIN Branch_Master b ON b.Branch_Prefix = d.Branch_Prefix "
           "LEFT JOIN Payment_Terms t ON t.Payment_Terms_ID = c.Payment_Terms_ID "
           "LEFT JOIN (" + appliedSettlements() + " UNION ALL " + moneySettled + ") s ON s.Document_No = d.Sdocument_No "
           "AND s.Owner = d.Owner AND (d.Owner = 0 OR s.Party = d.Party_Code)";
}

// The open-item documents of customers: processed, uncancelled sales invoices (opening balances
// among them), direct sales invoices and debit memos; credit memos against them; and cash memos
// paid by cheque or card, which stay owed until their cheque clears.
constexpr const char* kReceivableDocuments =
    "SELECT Company_Prefix, Branch_Prefix, Customer_Code AS Party_Code, Document_Prefix AS Sdocument_Prefix, "
    "'Invoice' AS Sdocument_Type, Sales_Inv_No AS Sdocument_No, CAST(Sales_Inv_Identity AS TEXT) AS "
    "Sdocument_Identity, Sales_Inv_Date AS Sdocument_Date, Sales_Inv_Total_Amount AS Sdocument_Amount, "
    "Sales_Inv_FC_Total_Amount AS Sdocument_Fcamount, Currency_Code, Currency_Symbol, Foreign_Currency_Flag, "
    "0 AS Memo, 1 AS Sign, 0 AS Owner FROM Sales_Invoice_Master WHERE " LISTED " "
    "UNION ALL "
    "SELECT Company_Prefix, Branch_Prefix, Customer_Code, SUBSTR(Dir_Sales_Inv_No, 5, 3), 'Direct Invoice', "
    "Dir_Sales_Inv_No, CAST(Dir_Sales_Inv_Identity AS TEXT), Dir_Sales_Inv_Date, Dir_Sales_Inv_Total_Amount, "
    "Dir_Sales_Inv_FC_Total_Amount, Currency_Code, NULL, CASE WHEN COALESCE(Exchange_Rate, 1) = 1 THEN 0 ELSE 1 "
    "END, 0, 1, 0 FROM Direct_Sales_Invoice_Master WHERE " LISTED " "
    "UNION ALL "
    "SELECT Company_Prefix, Branch_Prefix, Accountno, Document_Prefix, CASE WHEN " MEMO_DEBITS_PARTY " THEN "
    "'Debit Memo' ELSE 'Credit Memo' END, Voucher_No, CAST(Voucher_Identity AS TEXT), Voucher_Date, "
    "CASE WHEN " MEMO_DEBITS_PARTY " THEN 1 ELSE -1 END * Voucher_Amount, "
    "CASE WHEN " MEMO_DEBITS_PARTY " THEN 1 ELSE -1 END * Voucher_FCAmount, Currency_code, Currency_Symbol, "
    "Foreign_Currency_Flag, 1, CASE WHEN " MEMO_DEBITS_PARTY " THEN 1 ELSE -1 END, 0 FROM Voucher_Master "
    "WHERE " MEMO_LISTED " AND Type = 'Customer' UNION ALL "
    "SELECT Company_Prefix, Branch_Prefix, Customer_Code, Document_Prefix, 'Cash Memo', Cash_Memo_No, "
    "CAST(Cash_Memo_Identity AS TEXT), Cash_Memo_Date, Cash_Memo_Total_Amount, Cash_Memo_FC_Total_Amount, "
    "Currency_Code, Currency_Symbol, Foreign_Currency_Flag, 0, 1, 0 FROM Cash_Memo_Master WHERE " CASH_LISTED;

// The open-item documents of vendors: processed, uncancelled purchase invoices (opening balances
// among them), direct purchase invoices and credit memos, with the vendor's own number; and the
// debit memos (purchase returns among them) against them; and cash purchases paid by cheque or
// card, which stay owed until their cheque clears.
constexpr const char* kPayableDocuments =
    "SELECT Company_Prefix, Branch_Prefix, Vendor_Code AS Party_Code, Document_Prefix AS Sdocument_Prefix, "
    "'Purchase Invoice' AS Sdocument_Type, Purchase_Inv_No AS Sdocument_No, CAST(Purchase_Inv_Identity AS TEXT) AS "
    "Sdocument_Identity, Purchase_Inv_Date AS Sdocument_Date, Purchase_Inv_Amount AS Sdocument_Amount, "
    "Purchase_Inv_FC_Amount AS Sdocument_Fcamount, Currency_Code, Currency_Symbol, Foreign_Currency_Flag, 0 AS Memo, "
    "1 AS Sign, 0 AS Owner, Vendor_Ref_Invoice_No FROM Purchase_Invoice_Master WHERE " LISTED " "
    "UNION ALL SELECT Company_Prefix, Branch_Prefix, Vendor_Code, SUBSTR(Direct_Pur_Inv_No, 5, 3), "
    "'Direct Purchase Invoice', Direct_Pur_Inv_No, CAST(Direct_Pur_Inv_Identity AS TEXT), Direct_Pur_Inv_Date, "
    DIRECT_PURCHASE_HOME ", Direct_Pur_Inv_FC_Amount, Currency_Code, NULL, "
    "CASE WHEN COALESCE(Exchange_Rate, 1) = 1 THEN 0 ELSE 1 END, 0, 1, 0, Vendor_Ref_Invoice_No FROM "
    "Direct_Purchase_Invoice_Master WHERE " LISTED_BY_PROCESS " UNION ALL "
    "SELECT Company_Prefix, Branch_Prefix, Accountno, Document_Prefix, CASE WHEN " MEMO_DEBITS_PARTY " THEN "
    "'Debit Memo' ELSE 'Credit Memo' END, Voucher_No, CAST(Voucher_Identity AS TEXT), Voucher_Date, "
    "CASE WHEN " MEMO_DEBITS_PARTY " THEN -1 ELSE 1 END * Voucher_Amount, "
    "CASE WHEN " MEMO_DEBITS_PARTY " THEN -1 ELSE 1 END * Voucher_FCAmount, Currency_code, Currency_Symbol, "
    "Foreign_Currency_Flag, 1, CASE WHEN " MEMO_DEBITS_PARTY " THEN -1 ELSE 1 END, 0, Voucher_Ref_No "
    "FROM Voucher_Master WHERE " MEMO_LISTED " AND Type = 'Vendor' UNION ALL "
    "SELECT Company_Prefix, Branch_Prefix, Vendor_Code, Document_Prefix, 'Cash Purchase', Cash_Pur_Inv_No, "
    "CAST(CAST(Cash_Pur_Inv_Identity AS INTEGER) AS TEXT), Cash_Pur_Inv_Date, Cash_Pur_Inv_Amount, "
    "Cash_Pur_Inv_FC_Amount, Currency_Code, Currency_Symbol, Foreign_Currency_Flag, 0, 1, 0, Vendor_Ref_Invoice_No "
    "FROM Cash_Purchase_Master WHERE " CASH_LISTED;

// The tables the settlement moves whose documents the answer lists above, with the same rows,
// amounts and way of counting what settles them; a memo stores what is left of it by size.
constexpr OwedTable kOwedTables[] = {
    {"Sales_Invoice_Master", LISTED, "Sales_Inv_Total_Amount", "Sales_Inv_FC_Total_Amount", false, false},
    {"Direct_Sales_Invoice_Master", LISTED, "Dir_Sales_Inv_Total_Amount", "Dir_Sales_Inv_FC_Total_Amount", false,
     false},
    {"Purchase_Invoice_Master", LISTED, "Purchase_Inv_Amount", "Purchase_Inv_FC_Amount", false, false},
    {"Direct_Purchase_Invoice_Master", LISTED_BY_PROCESS, DIRECT_PURCHASE_HOME, "Direct_Pur_Inv_FC_Amount", false,
     false},
    {"Voucher_Master", MEMO_LISTED " AND Type IN ('Customer', 'Vendor')", "Voucher_Amount", "Voucher_FCAmount", true,
     false},
    {"Cash_Memo_Master", CASH_LISTED, "Cash_Memo_Total_Amount", "Cash_Memo_FC_Total_Amount", false, true},
    {"Cash_Purchase_Master", CASH_LISTED, "Cash_Pur_Inv_Amount", "Cash_Pur_Inv_FC_Amount", false, true},
};

#undef IS_MEMO
#undef LISTED
#undef LISTED_BY_PROCESS
#undef CASH_LISTED
#undef MEMO_LISTED
#undef DIRECT_PURCHASE_HOME
#undef MEMO_DEBITS_PARTY

// What a party kind's ledger lines are called, for the money counted open.
struct PartyLines {
    AMBSystem::PartyKind kind;
    const char* ledger;    // Accounts_Receivable_Ledger
    const char* party;     // Customer_Code
    const char* line;      // ARL
    const char* increase;  // the side that raises the balance: Debit
    const char* decrease;  // Credit
    const char* refNo;     // the vendor's reference the kind's rows carry, empty for customers
    const char* carried;   // the prefix of the lines a year end carries money on account by: COB
};

// The documents that pay or settle money: receipts, payments, and journal vouchers other than memos.
constexpr const char* kMoneyDocuments =
    "SELECT Receipt_No AS Number, CAST(Receipt_Identity AS TEXT) AS Identity, Receipt_Date AS Dated, "
    "Document_Prefix, Company_Prefix, Branch_Prefix, 'Receipt' AS Type, Currency_Code, Currency_Symbol, "
    "Foreign_Currency_Flag, Receipt_No AS Ref_No FROM Receipt_Master UNION ALL "
    "SELECT Payment_No, CAST(Payment_Identity AS TEXT), Payment_Date, Document_Prefix, Company_Prefix, "
    "Branch_Prefix, 'Payment', Currency_Code, Currency_Symbol, Foreign_Currency_Flag, Payment_No FROM Payment_Master "
    "UNION ALL SELECT v.Voucher_No, CAST(v.Voucher_Identity AS TEXT), v.Voucher_Date, v.Document_Prefix, "
    "v.Company_Prefix, v.Branch_Prefix, 'Journal Voucher', v.Currency_code, v.Currency_Symbol, "
    "v.Foreign_Currency_Flag, v.Voucher_Ref_No FROM Voucher_Master v WHERE v.Document_Prefix NOT IN ('DRM', 'CRM') "
    "AND v.Document_Prefix NOT IN (SELECT n.Document_Prefix FROM Document_Prefix n WHERE n.Document_Type = "
    "'DebitCredit' AND n.Company_Prefix = v.Company_Prefix AND n.Branch_Prefix = v.Branch_Prefix) "
    "AND v.process_Flag <> 0 AND COALESCE(v.Cancel_Flag, 0) = 0";

// Money that moved a party: each money document's lines on the party, netted, as one open item
// that its own allocation rows settle (Owner 1). What stays is money on account: a receipt's or
// payment's unallocated part, a voucher's party line no allocation covers. Money that went to an
// account of no party never reaches these lines. Only the lines `counted` takes count: as on a
// day, those dated by then, so that money counts from the day it came.
std::string moneyOnParties(const PartyLines& p, const std::string& counted) {
    auto moved = [&](const std::string& prefix) {
        const std::string column = "l." + prefix + p.line + "_";
        const std::string net = "COALESCE(" + column + p.increase + "_Amount, 0) - COALESCE(" + column + p.decrease +
                                "_Amount, 0)";
        return "SUM(" + (counted.empty() ? net : "CASE WHEN " + counted + " THEN " + net + " ELSE 0 END") + ")";
    };
    const std::string party = std::string("l.") + p.party;
    const std::string ref = *p.refNo ? ", m.Ref_No" : "";
    return "SELECT m.Company_Prefix, m.Branch_Prefix, " + party + ", m.Document_Prefix, m.Type, m.Number, "
           "m.Identity, m.Dated, " + moved("") + ", " + moved("FC_") + ", m.Currency_Code, m.Currency_Symbol, "
           "m.Foreign_Currency_Flag, 0, -1, 1" + ref + " FROM (" + kMoneyDocuments + ") m JOIN " + p.ledger +
           " l ON l.Document_No = m.Number GROUP BY m.Company_Prefix, m.Branch_Prefix, " + party +
           ", m.Document_Prefix, m.Type, m.Number, m.Identity, m.Dated, m.Currency_Code, m.Currency_Symbol, "
           "m.Foreign_Currency_Flag" + ref + " HAVING ABS(" + moved("") + ") > 0.000001";
}

// What a money document's own allocation rows applied, for the party each row settles for; signed
// as the document moved the party, so that it takes the document's open part back to nothing.
std::string moneySettlements(const PartyLines& p) {
    const std::string applied = "-Direction * (Adjustment_Amount + Discount_Amount + WriteOff_Amount)";
    const std::string appliedFC = "-Direction * (Adjustment_FC_Amount + Discount_FCAmount + WriteOff_FCAmount)";
    return "SELECT Adj_Document_No, Settlement_Date, " + applied + ", " + appliedFC + ", 0, 0, 1, Party FROM (" +
           AMBSystem::MoneyAllocationRowsSql("alloc.Settlement_Date IS NOT NULL") + ") a WHERE Party_Kind = '" +
           AMBSystem::PartyKindName(p.kind) + "'";
}

// A revaluation's variance on a customer: the receipt's home remainder it settles stays open on the
// receipt, so the variance is open beside it until both are carried. A revaluation is a document
// that no receipt, voucher or allocation owns and that posts on the branch's exchange-variance
// account; its number opens with the company and branch prefixes.
constexpr const char* kRevaluationVariances =
    "SELECT SUBSTR(l.Document_No, 1, 2), SUBSTR(l.Document_No, 3, 2), l.Customer_Code, l.Document_Prefix, "
    "'Exchange Variance', l.Document_No, SUBSTR(l.Document_No, 5 + LENGTH(l.Document_Prefix)), MIN(l.ARL_Date), "
    "SUM(COALESCE(l.ARL_Debit_Amount, 0) - COALESCE(l.ARL_Credit_Amount, 0)), "
    "SUM(COALESCE(l.FC_ARL_Debit_Amount, 0) - COALESCE(l.FC_ARL_Credit_Amount, 0)), MIN(l.Currency_Code), "
    "MIN(l.Currency_Symbol), MAX(l.Foreign_Currency_Flag), 0, 1, 0 FROM Accounts_Receivable_Ledger l "
    "WHERE EXISTS (SELECT 1 FROM General_Ledger g JOIN Default_Sales_Preferences p "
    "ON p.Exch_Variance_Account_No = g.Account_No WHERE g.Document_No = l.Document_No "
    "AND p.Company_Prefix = SUBSTR(l.Document_No, 1, 2) AND p.Branch_Prefix = SUBSTR(l.Document_No, 3, 2)) "
    "AND l.Document_No NOT IN (SELECT Receipt_No FROM Receipt_Master) "
    "AND l.Document_No NOT IN (SELECT Voucher_No FROM Voucher_Master) "
    "AND l.Document_No NOT IN (SELECT Adj_Document_No FROM AR_Adjustment_Master) "
    "GROUP BY l.Customer_Code, l.Document_No, l.Document_Prefix "
    "HAVING ABS(SUM(COALESCE(l.ARL_Debit_Amount, 0) - COALESCE(l.ARL_Credit_Amount, 0))) > 0.000001";


// One party kind of open items: its ledger lines, its card (the master table's and its columns'
// stem), its view, and its own documents, listed before the money on it.
struct OpenItemParty {
    PartyLines lines;
    const char* card;  // Customer
    const char* view;  // AgedReceivables
    const char* documents;
    bool revaluations;  // a revaluation's variance is open beside the receipt it settles
    const char* extraColumns;
    const char* refNo;  // the reference a document is known by to the party
};

const OpenItemParty kCustomers{.lines = {.kind = PartyKind::Customer,
                                         .ledger = "Accounts_Receivable_Ledger",
                                         .party = "Customer_Code",
                                         .line = "ARL",
                                         .increase = "Debit",
                                         .decrease = "Credit",
                                         .refNo = "",
                                         .carried = "COB"},
                               .card = "Customer",
                               .view = "AgedReceivables",
                               .documents = kReceivableDocuments,
                               .revaluations = true,
                               .extraColumns = "",
                               .refNo = "Sdocument_No"};
const OpenItemParty kVendors{.lines = {.kind = PartyKind::Vendor,
                                       .ledger = "Accounts_Payable_Ledger",
                                       .party = "Vendor_Code",
                                       .line = "APL",
                                       .increase = "Credit",
                                       .decrease = "Debit",
                                       .refNo = "Ref_No",
                                       .carried = "VOB"},
                             .card = "Vendor",
                             .view = "AgedPayables",
                             .documents = kPayableDocuments,
                             .revaluations = false,
                             .extraColumns = ", d.Vendor_Ref_Invoice_No",
                             .refNo = "Vendor_Ref_Invoice_No"};

const OpenItemParty& partyOf(PartyKind kind) { return kind == PartyKind::Customer ? kCustomers : kVendors; }

// The view's rows; `counted` picks the money lines that count (all when empty).
std::string viewOf(const OpenItemParty& p, const std::string& counted) {
    std::string documents = p.documents;
    if (p.revaluations) documents += std::string(" UNION ALL ") + kRevaluationVariances;
    documents += " UNION ALL " + moneyOnParties(p.lines, counted);
    return agedView(p.card, documents, moneySettlements(p.lines), p.extraColumns);
}

// The day a statement is as on is written :day in it, as often as it is needed; every other
// value is a ?, given in the order it stands.
struct Bound {
    std::string sql;
    Db::Params params;
};
Bound bindDay(const std::string& sql, const Db::Value& dayAfter, const Db::Params& others) {
    static const std::string kDay = ":day";
    Bound bound;
    bound.sql.reserve(sql.size());
    size_t other = 0;
    // The text between marks is copied whole: a statement runs to thousands of characters.
    for (size_t at = 0; at < sql.size();) {
        const size_t mark = sql.find_first_of(":?", at);
        bound.sql.append(sql, at, mark == std::string::npos ? std::string::npos : mark - at);
        if (mark == std::string::npos) break;
        if (sql[mark] == '?') {
            bound.params.push_back(others.at(other++));
            bound.sql += '?';
            at = mark + 1;
        } else if (sql.compare(mark, kDay.size(), kDay) == 0) {
            bound.params.push_back(dayAfter);
            bound.sql += '?';
            at = mark + kDay.size();
        } else {
            bound.sql += ':';
            at = mark + 1;
        }
    }
    return bound;
}

std::string partyColumns(const OpenItemParty& p) {
    const std::string party = std::string(p.card) + "_";
    std::string list = "Company_Prefix, Branch_Prefix, Branch_Name, " + party + "Code, " + party + "Name";
    for (const char* column : {"Address", "City", "State", "Postal", "Country", "Contact_Name", "Contact_Phone",
                               "Phone", "Fax"})
        list += ", " + party + column;
    return list;
}

// Which rows asOn reads: as on the query's day or now, and whether a document settled in full
// keeps its row.
struct Reading {
    bool now = false;
    bool settledToo = false;
};

// The rows of OpenItemsAsOn, in the columns Cust_Stat_Tbl keeps them in, with its filter's values.
Bound asOn(const OpenItemsQuery& q, Reading reading = {}) {
    const OpenItemParty& p = partyOf(q.party);
    const std::string code = std::string(p.card) + "_Code";
    const std::string columns = partyColumns(p);
    // As on a day, what is dated before the day after it; now, everything stored.
    const auto byThen = [&](const std::string& column) { return reading.now ? "1 = 1" : column + " < :day"; };
    // A settlement counts from the day it was applied: a later receipt is not deducted.
    const std::string paid = "SUM(CASE WHEN " + byThen("Settlement_Date") + " THEN Sdpaid_Amount ELSE 0 END)";
    const std::string fcPaid = "SUM(CASE WHEN " + byThen("Settlement_Date") + " THEN Sdfc_Paid_Amount ELSE 0 END)";
    Db::Params values;
    std::string where = " WHERE " + byThen("Sdocument_Date");
    const auto narrow = [&](const std::string& condition, const std::string& value) {
        where += " AND " + condition;
        values.push_back(value);
    };
    if (!q.companyPrefix.empty()) narrow("Company_Prefix = ?", q.companyPrefix);
    if (!q.branchPrefix.empty()) narrow("Branch_Prefix = ?", q.branchPrefix);
    if (q.range) {
        narrow(code + " >= ?", q.range->first);
        narrow(code + " <= ?", q.range->second);
    }
    if (q.partyCode) narrow(code + " = ?", *q.partyCode);
    if (q.documentNo) narrow("Sdocument_No = ?", *q.documentNo);
    // Money a year end carried came in the closed year, whose own lines are gone: it counts from
    // its document's day.
    const std::string counted = reading.now ? std::string()
                                            : "(l." + std::string(p.lines.line) + "_Date < :day OR (l.Document_Prefix = '" +
                                                  p.lines.carried + "' AND m.Dated < :day))";
    const std::string document = "Currency_Code, Currency_Symbol, Foreign_Currency_Flag, " + std::string(p.refNo);
    const std::string sql =
        "SELECT " + columns + ", Payment_Terms, Days, Sdocument_Prefix, Sdocument_Type, Sdocument_No, "
        "Sdocument_Identity, Sdocument_Date, MAX(Sdocument_Amount) AS Document_Amount, " + paid + " AS Paid_Amount, "
        "MAX(Sdocument_Amount) - " + paid + " AS Balance, MAX(Sdocument_Fcamount) AS Document_Fcamount, " + fcPaid +
        " AS Fcpaid_Amount, MAX(Sdocument_Fcamount) - " + fcPaid + " AS Fcbalance, Currency_Code, Currency_Symbol, "
        "Foreign_Currency_Flag, " + p.refNo + " AS Ref_No FROM (" + viewOf(p, counted) + ") v" + where +
        " GROUP BY " + columns + ", Payment_Terms, Days, Sdocument_Prefix, Sdocument_Type, Sdocument_Date, "
        "Sdocument_No, Sdocument_Identity, " + document +
        // Sums of amounts in binary: a balance within a millionth of nothing is settled.
        (reading.settledToo ? std::string() : " HAVING ABS(MAX(Sdocument_Amount) - " + paid + ") > 0.000001");
    return bindDay(sql, reading.now ? Db::Value() : Db::Value(q.asOn.datePart().addDays(1)), values);
}

Db::Recordset ordered(Db::Connection& cn, const OpenItemsQuery& query, Reading reading) {
    const Bound rows = asOn(query, reading);
    const std::string code = std::string(partyOf(query.party).card) + "_Code";
    return cn.query(rows.sql + " ORDER BY " + code + ", Sdocument_Date, Sdocument_No", rows.params);
}

}  // namespace

std::string OpenItemsViewSql(PartyKind party) { return viewOf(partyOf(party), ""); }

const char* OpenItemsViewName(PartyKind party) { return partyOf(party).view; }

Db::Recordset OpenItemsAsOn(Db::Connection& cn, const OpenItemsQuery& query) { return ordered(cn, query, {}); }

Db::Recordset DocumentsAsOn(Db::Connection& cn, const OpenItemsQuery& query) {
    return ordered(cn, query, {.settledToo = true});
}

Db::Recordset OpenItemsNow(Db::Connection& cn, const OpenItemsQuery& query) {
    return ordered(cn, query, {.now = true});
}

OpenItemsStatement OpenItemsNowSql(const OpenItemsQuery& query) {
    Bound rows = asOn(query, {.now = true});
    return {std::move(rows.sql), std::move(rows.params)};
}

Db::Recordset OwedByCustomers(Db::Connection& cn, const std::string& companyPrefix, const std::string& branchPrefix,
                              double least) {
    OpenItemsStatement rows = OpenItemsNowSql(
        {.party = PartyKind::Customer, .companyPrefix = companyPrefix, .branchPrefix = branchPrefix});
    rows.params.push_back(least);
    return cn.query("SELECT * FROM (" + rows.sql + ") o WHERE Balance >= ? ORDER BY Sdocument_Date, Sdocument_No",
                    rows.params);
}

OpenItem OpenItemOf(Db::Connection& cn, AMBSystem::PartyKind party, const std::string& documentNo) {
    const Db::Recordset row = ordered(cn, {.party = party, .documentNo = documentNo}, {.now = true, .settledToo = true});
    if (row.empty()) return {};
    const auto number = [&](const char* column) { return row[column].isNull() ? 0.0 : row[column].toDouble(); };
    return {.listed = true,
            .type = row["Sdocument_Type"].toString(),
            .amount = number("Document_Amount"),
            .paid = number("Paid_Amount"),
            .balance = number("Balance"),
            .fcAmount = number("Document_Fcamount"),
            .fcPaid = number("Fcpaid_Amount"),
            .fcBalance = number("Fcbalance")};
}

bool SettledAtAll(Db::Connection& cn, AMBSystem::PartyKind party, const std::string& documentNo) {
    const OpenItem item = OpenItemOf(cn, party, documentNo);
    return item.paid != 0 || item.fcPaid != 0;
}

void FillOpenItems(Db::Connection& cn, const OpenItemsQuery& query, const std::string& runKey) {
    const Bound rows = asOn(query);
    Db::Params params{runKey};
    params.insert(params.end(), rows.params.begin(), rows.params.end());
    cn.execute("DELETE FROM Cust_Stat_Tbl WHERE Run_Key = ?", {runKey});
    cn.execute("INSERT INTO Cust_Stat_Tbl (Run_Key, " + partyColumns(partyOf(query.party)) + ", PaymentTerms, Days, "
               "Sdocument_Prefix, Sdocument_Type, Sdocument_No, Sdocument_Identity, Sdocument_Date, Document_Amount, "
               "Paid_Amount, Balance, Document_Fcamount, Fcpaid_Amount, Fcbalance) SELECT ?, " +
                   partyColumns(partyOf(query.party)) + ", Payment_Terms, Days, Sdocument_Prefix, Sdocument_Type, "
                   "Sdocument_No, Sdocument_Identity, Sdocument_Date, Document_Amount, Paid_Amount, Balance, "
                   "Document_Fcamount, Fcpaid_Amount, Fcbalance FROM (" + rows.sql + ") v",
               params);
}

const OwedTable* OwedTableOf(std::string_view table) {
    for (const OwedTable& owed : kOwedTables)
        if (table == owed.table) return &owed;
    return nullptr;
}

std::string OwedBeforeSettlementsSql(const OwedTable& owed, bool foreign) {
    std::string open = std::string(foreign ? owed.amountFC : owed.amount);
    // Its clearing, as cashClearings counts it.
    if (owed.cash)
        open += std::string(" - CASE WHEN Settlement_Date IS NOT NULL THEN COALESCE(") +
                (foreign ? "Adjusted_FCAmount" : "Adjusted_Amount") + ", 0) ELSE 0 END";
    return open;
}

}  // namespace AMBBank
