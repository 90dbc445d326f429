#include "Components/AMBBank/Allocation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Components/AMBAccounts/ControlAccount.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBBank/OpenDocuments.h"
#include "Components/AMBBank/OpenItems.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

// A settled document's table with the statements the settlement runs on it, built once.
struct LedgerTable {
    SettledTable columns;
    // Its rows read for update, by the keys' marks that follow and ")": the key, the paid pair, the
    // balance pair (the owner's: none paid and its amount); for a table whose documents the open-item
    // answer lists (`owed`), then whether the row is listed and what the answer counts open of it
    // before what allocations settled.
    std::string lock;
    std::string write;  // one row written with what the settlement left in it, by its key
    const OwedTable* owed = nullptr;
};

// startsFrom: what the lock reads in place of the stored paid and balance pairs; none: those.
LedgerTable ledgerTable(const SettledTable& t, std::string startsFrom = {}) {
    const std::string table = t.table, key = t.key, paid = t.paid, paidFC = t.paidFC;
    if (startsFrom.empty()) startsFrom = paid + ", " + paidFC + ", Balance_Amount, Balance_FCAmount";
    LedgerTable ledger{.columns = t,
                       .lock = {},
                       .write = "UPDATE " + table + " SET " + paid + " = ?, " + paidFC +
                                " = ?, Balance_Amount = ?, Balance_FCAmount = ?, Last_Update = ? WHERE " + key + " = ?",
                       .owed = OwedTableOf(table)};
    std::string owedFigures;
    if (const OwedTable* owed = ledger.owed)
        owedFigures = std::string(", CASE WHEN ") + owed->listed + " THEN 1 ELSE 0 END, " +
                      OwedBeforeSettlementsSql(*owed, false) + ", " + OwedBeforeSettlementsSql(*owed, true);
    ledger.lock = "SELECT " + key + ", " + startsFrom + owedFigures + " FROM " + table + " WHERE " + key + " IN (";
    return ledger;
}

struct AllocationTables {
    const char* master;
    const char* detail;
    const char* ownerName;
    bool receipt;
    LedgerTable owner;  // Receipt_Master or Payment_Master, its allocated part Adjusted_*
    std::string rows;   // the allocation's rows in the order of RowColumn, by their owner
    std::string rowsWithDays;  // the same, then the day each was settled, found by its name
    std::string rate;   // its master's exchange rate
    std::string dated;  // every row of the allocation stamped with the day it was settled
    std::string datedAndRenumbered;  // the same given another number
    std::string renumbered;          // every row given another number
};

// The columns a settlement reads of an allocation row, in this order, so that each is found by
// its place rather than by name.
enum RowColumn : size_t {
    DocumentNo,
    DocumentType,
    DocumentPrefix,
    VendorCust,
    Allocated,
    AllocatedFC,
    Discount,
    DiscountFC,
    WriteOff,  // receipts only
    WriteOffFC,
};

// The columns of RowColumn (a payment's rows have no write-off).
std::string rowColumns(bool receipt) {
    std::string columns;
    for (const char* column : {"Document_No", "Document_Type", "Document_Prefix", "VendorCust", "Adjustment_Amount",
                               "Adjustment_FC_Amount", "Discount_Amount", "Discount_FCAmount", "WriteOff_Amount",
                               "WriteOff_FCAmount"}) {
        if (!receipt && std::string_view(column).starts_with("WriteOff")) break;
        columns += (columns.empty() ? "" : ", ") + std::string(column);
    }
    return columns;
}

AllocationTables fromRule(AllocationSide side) {
    const AMBSystem::AllocationTables& t = AMBSystem::AllocationTablesOf(side);
    const bool receipt = side == AllocationSide::Receipt;
    return {.master = t.master,
            .detail = t.detail,
            .ownerName = t.ownerName,
            .receipt = receipt,
            // Every applied row the owner has is one of its settlement's: it starts from its own
            // amount with nothing applied, whatever its stored pairs say, and is left what the
            // settlement leaves applied of its rows.
            .owner = ledgerTable({t.owner, t.ownerKey, "Adjusted_Amount", "Adjusted_FCAmount"},
                                 std::string("0, 0, ") + t.ownerAmount + ", " + t.ownerAmountFC),
            .rows = "SELECT " + rowColumns(receipt) + " FROM " + t.detail + " WHERE Adj_Document_No = ?",
            .rowsWithDays = "SELECT " + rowColumns(receipt) + ", Settlement_Date FROM " + t.detail +
                            " WHERE Adj_Document_No = ?",
            .rate = std::string("SELECT Exchange_Rate FROM ") + t.master + " WHERE Adj_Document_No = ?",
            .dated = std::string("UPDATE ") + t.detail + " SET Settlement_Date = ? WHERE Adj_Document_No = ?",
            .datedAndRenumbered = std::string("UPDATE ") + t.detail +
                                  " SET Settlement_Date = ?, Adj_Document_No = ? WHERE Adj_Document_No = ?",
            .renumbered = std::string("UPDATE ") + t.detail + " SET Adj_Document_No = ? WHERE Adj_Document_No = ?"};
}

const AllocationTables& tablesOf(AllocationSide side) {
    static const AllocationTables receipt = fromRule(AllocationSide::Receipt), payment = fromRule(AllocationSide::Payment);
    return side == AllocationSide::Receipt ? receipt : payment;
}

// The document each allocation row's type settles, and which sides' rows settle it.
struct TypeRule {
    const char* type;  // upper case
    bool receipt;
    bool payment;
    SettledTable table;
};

constexpr SettledTable kMemo{"Voucher_Master", "Voucher_No", "Adjusted_Amount", "Adjusted_FCAmount"};
constexpr TypeRule kTypeRules[] = {
    {"CREDIT MEMO", true, true, kMemo},
    {"DEBIT MEMO", true, true, kMemo},
    {"INVOICE", true, false, {"Sales_Invoice_Master", "Sales_Inv_No", "Paid_Amount", "Paid_FC_Amount"}},
    // A cash memo whose cheque or card was dishonoured stays owed until a receipt settles it.
    {"CASH MEMO", true, false, {"Cash_Memo_Master", "Cash_Memo_No", "Adjusted_Amount", "Adjusted_FCAmount"}},
    {"DIRECT INVOICE", true, false, {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", "Paid_Amount", "Paid_FC_Amount"}},
    {"PURCHASE INVOICE", false, true, {"Purchase_Invoice_Master", "Purchase_Inv_No", "Paid_Amount", "Paid_FC_Amount"}},
    {"DIRECT PURCHASE INVOICE", false, true,
     {"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "Paid_Amount", "Paid_FC_Amount"}},
    // A cash purchase whose cheque or card of ours was dishonoured stays owed until a payment settles it.
    {"CASH PURCHASE", false, true, {"Cash_Purchase_Master", "Cash_Pur_Inv_No", "Adjusted_Amount", "Adjusted_FCAmount"}},
};
constexpr size_t kTypeCount = std::size(kTypeRules);

// What a journal voucher's row settles, by the prefix of its number (compared exactly); a voucher
// writes what it settled into the document's Voucher_Amount pair.
struct VoucherRule {
    const char* prefix;
    bool receipt;
    SettledTable table;
};
constexpr SettledTable kVoucherInvoice{"Sales_Invoice_Master", "Sales_Inv_No", "Voucher_Amount", "Voucher_FCAmount"},
    kVoucherPurchase{"Purchase_Invoice_Master", "Purchase_Inv_No", "Voucher_Amount", "Voucher_FCAmount"};
constexpr VoucherRule kVoucherRules[] = {
    {"INV", true, kVoucherInvoice},
    {"COB", true, kVoucherInvoice},
    {"DSI", true, {"Direct_Sales_Invoice_Master", "Dir_Sales_Inv_No", "Voucher_Amount", "Voucher_FCAmount"}},
    {"PIV", false, kVoucherPurchase},
    {"VOB", false, kVoucherPurchase},
    {"DPI", false, {"Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No", "Voucher_Amount", "Voucher_FCAmount"}},
};

// Each rule's table with its statements, in the order of the rules: the types', then the vouchers'.
const LedgerTable& ledgerTableOf(size_t rule) {
    static const std::vector<LedgerTable> tables = [] {
        std::vector<LedgerTable> all;
        for (const TypeRule& type : kTypeRules) all.push_back(ledgerTable(type.table));
        for (const VoucherRule& voucher : kVoucherRules) all.push_back(ledgerTable(voucher.table));
        return all;
    }();
    return tables[rule];
}

bool ofSide(const TypeRule& rule, AllocationSide side) {
    return side == AllocationSide::Receipt ? rule.receipt : rule.payment;
}
bool ofSide(const TypeRule& rule, const AllocationTables& kind) {
    return ofSide(rule, kind.receipt ? AllocationSide::Receipt : AllocationSide::Payment);
}

// type: upper case, trimmed.
const LedgerTable* tableOfType(const AllocationTables& kind, std::string_view type) {
    for (size_t rule = 0; rule < kTypeCount; ++rule)
        if (ofSide(kTypeRules[rule], kind) && type == kTypeRules[rule].type) return &ledgerTableOf(rule);
    return nullptr;
}

// Whether a row of that side may settle a document of the table.
bool settlesInto(AllocationSide side, std::string_view table) {
    for (const TypeRule& rule : kTypeRules)
        if (ofSide(rule, side) && table == rule.table.table) return true;
    return false;
}

std::optional<SettledTable> settledTable(const AllocationTables& kind, const std::string& documentType) {
    const LedgerTable* table = tableOfType(kind, Text::UCase(Text::Trim(documentType)));
    return table ? std::optional<SettledTable>(table->columns) : std::nullopt;
}

double amount(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

const LedgerTable* voucherTable(const AllocationTables& kind, const Db::Value& prefixValue) {
    if (prefixValue.isNull()) return nullptr;
    const std::string prefix = prefixValue.toString();
    for (size_t rule = 0; rule < std::size(kVoucherRules); ++rule)
        if (kVoucherRules[rule].receipt == kind.receipt && prefix == kVoucherRules[rule].prefix)
            return &ledgerTableOf(kTypeCount + rule);
    return nullptr;
}

double amount(const Db::Recordset& rows, size_t row, RowColumn column) { return amount(rows.at(row, column)); }

// A value as the text it compares as, without a copy where it is stored as text.
std::string_view textOf(const Db::Value& value, std::string& spelled) {
    if (value.type() == Db::Value::Type::Text) return value.text();
    spelled = value.toString();
    return spelled;
}

std::string upperType(const Db::Recordset& rows, size_t row) {
    const Db::Value& type = rows.at(row, DocumentType);
    if (type.isNull()) return {};
    std::string spelled;
    return Text::UCase(Text::TrimView(textOf(type, spelled)));
}

// What one allocation row settles of its document, each part rounded once: allocated (a
// receipt's credit-memo row and a payment's debit-memo row by size) + discount (+ write-off).
struct Part {
    double home;
    double foreign;
};

// type: the row's document type as upperType() gives it.
Part partOf(const AllocationTables& kind, const Db::Recordset& rows, size_t row, const std::string& type, int digits) {
    double allocated = amount(rows, row, Allocated);
    double allocatedFC = amount(rows, row, AllocatedFC);
    bool bySize = false;
    if (kind.receipt && type == "CREDIT MEMO") {
        const Db::Value& whose = rows.at(row, VendorCust);
        const std::string party = whose.isNull() ? std::string() : Text::UCase(Text::Trim(whose.toString()));
        bySize = party.empty() || party == "CUSTOMER" || party == "VENDOR";
    } else if (!kind.receipt && type == "DEBIT MEMO") {
        bySize = true;
    }
    if (bySize) {
        allocated = std::fabs(allocated);
        allocatedFC = std::fabs(allocatedFC);
    }
    double home = SettledPart(allocated, digits) + SettledPart(amount(rows, row, Discount), digits);
    double foreign = SettledPart(allocatedFC, digits) + SettledPart(amount(rows, row, DiscountFC), digits);
    if (kind.receipt) {
        home += SettledPart(amount(rows, row, WriteOff), digits);
        foreign += SettledPart(amount(rows, row, WriteOffFC), digits);
    }
    return {SettledPart(home, digits), SettledPart(foreign, digits)};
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

// One settled row (a document, or the receipt or payment itself) as read for update, and what
// the settlement leaves in it: every step rounded to the amount digits, so the stored balances
// are.
struct Settled {
    const LedgerTable* table;
    std::string key;
    bool replacesPaid = false;  // a voucher's: the paid pair is the last voucher's, not a sum
    double paid = 0, paidFC = 0, balance = 0, balanceFC = 0;
    double held = 0, heldFC = 0;  // what other money's allocation holds of it until the register settles it
    bool listed = false;          // the answer lists it: its balance is what the answer leaves of it
};

// A row found by its table's name and its key as the database compares it, letter case ignored
// (Text::EqualsNoCase); the hash takes the length and the ASCII letters before any other byte,
// which two such keys share.
struct RowKey {
    std::string_view table;
    std::string_view key;
};
struct RowKeyHash {
    size_t operator()(const RowKey& k) const {
        size_t hash = std::hash<std::string_view>()(k.table) ^ k.key.size();
        for (const char c : k.key) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) break;
            hash = hash * 131 + static_cast<size_t>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
        }
        return hash;
    }
};
struct RowKeyEqual {
    bool operator()(const RowKey& a, const RowKey& b) const {
        return a.table == b.table && Text::EqualsNoCase(a.key, b.key);
    }
};

// A statement that names `count` documents by marks, built once for each head and count: a
// settlement runs the same few again and again. `build` makes it from the marks.
template <class Build>
const std::string& statementFor(const void* head, size_t count, Build build) {
    static thread_local std::map<std::pair<const void*, size_t>, std::string> built;
    const auto known = built.find({head, count});
    if (known != built.end()) return known->second;
    std::string marks;
    marks.reserve(3 * count);
    for (size_t key = 0; key < count; ++key) marks += key ? ", ?" : "?";
    return built.emplace(std::pair{head, count}, build(marks)).first->second;
}

class Ledger {
public:
    // rows: about how many rows it will read, so that its index is sized once.
    Ledger(Db::Connection& cn, int digits, bool applying, size_t rows)
        : cn_(cn), digits_(digits), applying_(applying) {
        index_.reserve(rows);
    }

    // The rows of one table read for update at once; a key not stored is not found later. A
    // document the answer lists starts from what the answer counts open of it before settlements,
    // less what settled() takes; any other starts from its stored part, so that its refusals stay
    // as they are.
    void lock(const LedgerTable& table, const Db::Params& keys) {
        if (keys.empty()) return;
        const Db::Recordset rows = cn_.queryForUpdate(
            statementFor(&table.lock, keys.size(), [&](const std::string& marks) { return table.lock + marks + ')'; }),
            keys);
        // Read in the order of the statement's columns.
        for (size_t i = 0; i < rows.recordCount(); ++i) {
            std::string spelled;
            const std::string_view key = textOf(rows.at(i, 0), spelled);
            const bool listed = table.owed && rows.at(i, 5).toInt64() != 0;
            Settled& row = rows_.emplace_back(Settled{.table = &table,
                                                      .key = std::string(key),
                                                      .paid = amount(rows.at(i, 1)),
                                                      .paidFC = amount(rows.at(i, 2)),
                                                      .balance = amount(rows.at(i, listed ? 6 : 3)),
                                                      .balanceFC = amount(rows.at(i, listed ? 7 : 4)),
                                                      .listed = listed});
            // A row already read stays as the settlement left it.
            if (!index_.emplace(RowKey{row.table->columns.table, row.key}, &row).second) rows_.pop_back();
        }
    }

    // What an applied allocation row settled of a listed document, taken from what is open of it.
    void settled(Settled& row, double home, double foreign) {
        row.balance -= home;
        row.balanceFC -= foreign;
    }

    bool anyListed() const {
        return std::any_of(rows_.begin(), rows_.end(), [](const Settled& row) { return row.listed; });
    }

    // Every listed document's balance rounded once its settlements are taken: the answer's
    // figure is a sum, and every balance the settlement stores is rounded.
    void roundListed() {
        for (Settled& row : rows_)
            if (row.listed) {
                row.balance = SettledPart(row.balance, digits_);
                row.balanceFC = SettledPart(row.balanceFC, digits_);
            }
    }

    // A row read for update by lock() from a table of that name; null when it is not stored.
    Settled* find(const LedgerTable& table, std::string_view key) {
        const auto known = index_.find(RowKey{table.columns.table, key});
        return known == index_.end() ? nullptr : known->second;
    }

    // The part settled (negative: given back); applying, a balance below 0 is refused. The owner
    // is held to its own currency alone: its home balance keeps what exchange sets apart from the
    // home values of its documents, until the revaluation posts it.
    bool move(Settled& row, Part part, bool replacesPaid, std::string& errDesc, bool owner = false) {
        const double sign = applying_ ? 1 : -1;
        row.balance = SettledPart(row.balance - sign * part.home, digits_);
        row.balanceFC = SettledPart(row.balanceFC - sign * part.foreign, digits_);
        row.replacesPaid = replacesPaid;
        if (replacesPaid) {
            if (applying_) {
                row.paid = part.home == 0 ? 0 : -part.home;
                row.paidFC = part.foreign == 0 ? 0 : -part.foreign;
            }
        } else {
            row.paid = SettledPart(row.paid + sign * part.home, digits_);
            row.paidFC = SettledPart(row.paidFC + sign * part.foreign, digits_);
        }
        if (!applying_ || ((owner || SettledPart(row.balance - row.held, digits_) >= 0) &&
                           SettledPart(row.balanceFC - row.heldFC, digits_) >= 0))
            return true;
        return fail(errDesc, "The balance of " + row.key + " is less than the amount adjusted against it");
    }

    // The cent by which a part that settles the rest of a document in its currency falls short of
    // or past the rest of its home figure: its parts, each converted once at its rate, may add up a
    // cent off. Any more is no rounding, and is left to the balance check.
    double homeLeftOver(const Settled& row, const Part& part) const {
        if (!applying_ || part.foreign <= 0 || SettledPart(row.balanceFC - row.heldFC - part.foreign, digits_) != 0)
            return 0;
        const double leftOver = SettledPart(row.balance - row.held - part.home, digits_);
        return std::fabs(leftOver) <= std::pow(10.0, -digits_) + 1e-9 ? leftOver : 0;
    }

    // The document's part that another allocation holds.
    void hold(Settled& row, Part part) {
        row.held = SettledPart(row.held + part.home, digits_);
        row.heldFC = SettledPart(row.heldFC + part.foreign, digits_);
    }

    // Each row written once with what the settlement left in it, but those of the table held back.
    void write(const Text::DateTime& stamp, const LedgerTable* heldBack) {
        // In the order of the statement's marks; the stamp is every row's.
        Db::Params params{0.0, 0.0, 0.0, 0.0, stamp, Db::Value()};
        for (const Settled& row : rows_) {
            if (row.table == heldBack) continue;
            params[0] = row.paid;
            params[1] = row.paidFC;
            params[2] = row.balance;
            params[3] = row.balanceFC;
            params[5] = row.key;
            cn_.execute(row.table->write, params);
        }
    }

private:
    Db::Connection& cn_;
    int digits_;
    bool applying_;
    std::deque<Settled> rows_;  // in the order read; the index points into it
    std::unordered_map<RowKey, Settled*, RowKeyHash, RowKeyEqual> index_;
};

// What the settlement left in a row, for its caller's statement of it.
AMBSystem::RowWriter settledColumns(const Settled& row) {
    AMBSystem::RowWriter columns;
    columns.set(row.table->columns.paid, row.paid)
        .set(row.table->columns.paidFC, row.paidFC)
        .set("Balance_Amount", row.balance)
        .set("Balance_FCAmount", row.balanceFC);
    return columns;
}

// An allocation's rows, the columns of RowColumn.
Db::Recordset allocationRows(Db::Connection& cn, const AllocationTables& kind, const std::string& documentNo) {
    return cn.query(kind.rows, {documentNo});
}

// The rows of processed receipts and payments that are not applied yet (a cheque's or card's,
// settled when the register posts it), from whichever table keeps them: an SQL selection of
// `columns` over the rows a that meet the row condition (MoneyAllocationRowsSql).
std::string waitingRows(const std::string& columns, const std::string& rowCondition) {
    return "SELECT " + columns + " FROM (" + AMBSystem::MoneyAllocationRowsSql(rowCondition) + ") a WHERE a.Waiting = 1";
}

// The documents of one table an allocation's rows settle, in the order of the rows.
struct SettledKeys {
    const LedgerTable* table;
    Db::Params keys;
};

// The sides whose rows may settle a document of those tables: a side that settles none of them
// holds nothing of them, and its table is not read.
std::vector<AllocationSide> sidesSettling(const std::vector<SettledKeys>& byTable) {
    std::vector<AllocationSide> sides;
    for (const AllocationSide side : {AllocationSide::Receipt, AllocationSide::Payment})
        if (std::any_of(byTable.begin(), byTable.end(),
                        [&](const SettledKeys& table) { return settlesInto(side, table.table->columns.table); }))
            sides.push_back(side);
    return sides;
}

// The columns of a settling row past RowColumn's (SettlingAllocationRowsSql).
enum SettlingColumn : size_t { OwnerKind = WriteOffFC + 1, Waiting, SettledHome, SettledFC, SettledHomeBySize, SettledFCBySize };

// What settled the listed documents the settlement moves, and what waiting money holds of them,
// in one read of their allocation rows. Applied rows, the settlement's own among them, are what
// the answer takes from a listed document. Waiting money holds its part until the register
// settles it, so that no other allocation takes it first, whichever side it is of; the
// settlement's own rows are left out, and only an allocation being applied asks: taken back
// without a listed document, nothing is read.
void readSettling(Db::Connection& cn, const Settlement& s, bool applying, const std::vector<SettledKeys>& byTable,
                  Ledger& ledger) {
    if (!applying && !ledger.anyListed()) return;
    const std::vector<AllocationSide> sides = sidesSettling(byTable);
    size_t count = 0;
    for (const SettledKeys& table : byTable) count += table.keys.size();
    if (count == 0 || sides.empty()) return;
    Db::Params params;  // once for each table
    params.reserve(sides.size() * (count + 1));
    for (size_t side = 0; side < sides.size(); ++side) {
        for (const SettledKeys& table : byTable) params.insert(params.end(), table.keys.begin(), table.keys.end());
        params.emplace_back(s.documentNo);
    }
    // One statement for each set of sides: the first side's tables stand for the set.
    static const AllocationTables* const kBySides[] = {&tablesOf(AllocationSide::Receipt),
                                                       &tablesOf(AllocationSide::Payment)};
    const void* head = sides.size() == 2 ? static_cast<const void*>(kBySides) : kBySides[static_cast<size_t>(sides[0])];
    // In the order of RowColumn, then SettlingColumn's.
    const Db::Recordset rows = cn.query(
        statementFor(head, count,
                     [&](const std::string& marks) {
                         return "SELECT a.Document_No, a.Document_Type, NULL, a.VendorCust, a.Adjustment_Amount, "
                                "a.Adjustment_FC_Amount, a.Discount_Amount, a.Discount_FCAmount, a.WriteOff_Amount, "
                                "a.WriteOff_FCAmount, a.Owner_Kind, a.Waiting, a.Settled, a.Settled_FC, "
                                "a.Settled_By_Size, a.Settled_FC_By_Size FROM (" +
                                AMBSystem::SettlingAllocationRowsSql("alloc.Document_No IN (" + marks + ")",
                                                                     "alloc.Adj_Document_No <> ?", sides) +
                                ") a";
                     }),
        params);
    const AllocationTables& receipt = tablesOf(AllocationSide::Receipt);
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        const bool ofReceipt = rows.at(row, OwnerKind).toString() == receipt.ownerName;
        std::string spelled;
        const std::string_view key = textOf(rows.at(row, DocumentNo), spelled);
        if (rows.at(row, Waiting).toInt64() == 0) {
            // The answer counts an applied row by its document's number, whatever its type says.
            const AllocationSide side = ofReceipt ? AllocationSide::Receipt : AllocationSide::Payment;
            for (const SettledKeys& table : byTable) {
                Settled* settled = settlesInto(side, table.table->columns.table) ? ledger.find(*table.table, key) : nullptr;
                if (settled == nullptr || !settled->listed) continue;
                const bool bySize = table.table->owed->bySize;
                ledger.settled(*settled, amount(rows.at(row, bySize ? SettledHomeBySize : SettledHome)),
                               amount(rows.at(row, bySize ? SettledFCBySize : SettledFC)));
                break;
            }
            continue;
        }
        if (!applying) continue;
        const AllocationTables& kind = ofReceipt ? receipt : tablesOf(AllocationSide::Payment);
        const std::string type = upperType(rows, row);
        const LedgerTable* table = tableOfType(kind, type);
        Settled* settled = table ? ledger.find(*table, key) : nullptr;
        if (settled != nullptr) ledger.hold(*settled, partOf(kind, rows, row, type, s.amountDigits));
    }
}

// Every row's move and the owner's, read for update and checked with the running balance of each
// document less what waiting money holds of it; false before any write. A voucher's row whose prefix names no document, or whose
// document is not stored, settles nothing.
bool run(Db::Connection& cn, const Settlement& s, bool applying, const Texts& texts, std::string& errDesc,
         std::vector<std::string>* settledDocuments = nullptr, bool writing = true, size_t* rowCount = nullptr) {
    const AllocationTables& kind = tablesOf(s.side);
    const Db::Recordset read = s.stored ? Db::Recordset() : allocationRows(cn, kind, s.documentNo);
    const Db::Recordset& rows = s.stored ? s.stored->rows : read;
    if (rowCount) *rowCount = rows.recordCount();
    // A cash document is settled by money only once its own cheque or card came back; taken
    // before, its clearing would settle it again.
    if (applying && !s.voucher)
        if (const std::optional<std::string> refused = NotOwedAgain(cn, s.side, s.documentNo, &rows))
            return fail(errDesc, *refused + " is not owed: only a cash document whose cheque or card was dishonoured is"
                                            " settled by a " + Text::LCase(kind.ownerName) + ".");
    Ledger ledger(cn, s.amountDigits, applying, rows.recordCount() + 1);
    std::vector<std::string> types;
    std::vector<const LedgerTable*> tables;
    types.reserve(rows.recordCount());
    tables.reserve(rows.recordCount());
    std::vector<SettledKeys> byTable;
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        types.push_back(upperType(rows, row));
        const LedgerTable* table =
            s.voucher ? voucherTable(kind, rows.at(row, DocumentPrefix)) : tableOfType(kind, types.back());
        tables.push_back(table);
        if (table == nullptr) continue;
        // One read a table name: a credit memo's rows and a debit memo's share theirs.
        auto same = std::find_if(byTable.begin(), byTable.end(), [&](const SettledKeys& keys) {
            return std::string_view(keys.table->columns.table) == table->columns.table;
        });
        if (same == byTable.end()) same = byTable.insert(byTable.end(), {table, {}});
        const Db::Value& key = rows.at(row, DocumentNo);
        same->keys.push_back(key.type() == Db::Value::Type::Text ? key : Db::Value(key.toString()));
    }
    // Each table's rows held in the order of the tables' names, whichever order the rows come in.
    std::sort(byTable.begin(), byTable.end(), [](const SettledKeys& a, const SettledKeys& b) {
        return std::string_view(a.table->columns.table) < b.table->columns.table;
    });
    for (const SettledKeys& keys : byTable) ledger.lock(*keys.table, keys.keys);
    readSettling(cn, s, applying, byTable, ledger);
    ledger.roundListed();
    if (!s.voucher) ledger.lock(kind.owner, {s.documentNo});
    Part owner{0, 0};
    for (size_t row = 0; row < rows.recordCount(); ++row) {
        std::string spelled;
        Settled* settled = tables[row] ? ledger.find(*tables[row], textOf(rows.at(row, DocumentNo), spelled)) : nullptr;
        if (settled == nullptr) {
            if (s.voucher) continue;
            return fail(errDesc, texts.document);
        }
        // A voucher's stored amounts are signed changes; the document takes them as they stand.
        Part part = s.voucher ? Part{SettledPart(amount(rows, row, Allocated), s.amountDigits),
                                     SettledPart(amount(rows, row, AllocatedFC), s.amountDigits)}
                              : partOf(kind, rows, row, types[row], s.amountDigits);
        double allocated = SettledPart(amount(rows, row, Allocated), s.amountDigits);
        // The part that completes a document takes the rest of it at home; its row keeps what it
        // took, so that taking it back gives the document back just that.
        if (const double leftOver = s.voucher || allocated <= 0 ? 0 : ledger.homeLeftOver(*settled, part);
            leftOver != 0) {
            part.home = SettledPart(part.home + leftOver, s.amountDigits);
            allocated = SettledPart(allocated + leftOver, s.amountDigits);
            if (writing)
                cn.execute(std::string("UPDATE ") + kind.detail +
                               " SET Adjustment_Amount = ? WHERE Adj_Document_No = ? AND Document_No = ?",
                           {allocated, s.documentNo, rows.at(row, DocumentNo)});
        }
        if (!ledger.move(*settled, part, s.voucher, errDesc)) return false;
        if (settledDocuments) settledDocuments->push_back(settled->key);
        owner.home += allocated;
        owner.foreign += SettledPart(amount(rows, row, AllocatedFC), s.amountDigits);
    }
    Settled* self = nullptr;
    if (!s.voucher) {
        self = ledger.find(kind.owner, s.documentNo);
        if (self == nullptr) return fail(errDesc, texts.owner);
        // Taken back, none of its rows stays applied.
        const Part applied =
            applying ? Part{SettledPart(owner.home, s.amountDigits), SettledPart(owner.foreign, s.amountDigits)}
                     : Part{0, 0};
        if (!ledger.move(*self, applied, false, errDesc, true)) return false;
    }
    if (!writing) return true;
    const bool ownerHeldBack = s.writtenByCaller != nullptr && self != nullptr;
    ledger.write(s.lastUpdate, ownerHeldBack ? &kind.owner : nullptr);
    if (ownerHeldBack) s.writtenByCaller->owner = settledColumns(*self);
    return true;
}

}  // namespace

std::optional<SettledTable> SettledTableOf(AllocationSide side, const std::string& documentType) {
    return settledTable(tablesOf(side), documentType);
}

// A product at a rate loses its binary noise first: 102.00 at 3.6725 is 374.595, so 374.60.
double SettledPart(double amount, int digits) { return AMBAccounts::MoneyRounded(amount, digits); }

StoredAllocation ReadStoredAllocation(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    const AllocationTables& kind = tablesOf(side);
    StoredAllocation stored{.side = side, .rows = allocationRows(cn, kind, documentNo), .rate = std::nullopt};
    const Db::Recordset master = cn.query(kind.rate, {documentNo});
    if (!master.empty()) stored.rate = amount(master.at(0, 0));
    return stored;
}

Db::Recordset StoredAllocationRows(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    return cn.query(std::string("SELECT * FROM ") + tablesOf(side).detail + " WHERE Adj_Document_No = ?", {documentNo});
}

std::optional<std::string> StoredAllocationParty(Db::Connection& cn, AllocationSide side,
                                                 const std::string& documentNo) {
    const AMBSystem::AllocationTables& t = AMBSystem::AllocationTablesOf(side);
    const Db::Recordset master =
        cn.query(std::string("SELECT ") + t.partyCode + " FROM " + t.master + " WHERE Adj_Document_No = ?", {documentNo});
    if (master.empty()) return std::nullopt;
    return master.at(0, 0).isNull() ? std::string() : master.at(0, 0).toString();
}

AllocationSums SumsOf(const StoredAllocation& stored) {
    AllocationSums sums;
    if (!stored.rate) return sums;
    const bool receipt = tablesOf(stored.side).receipt;
    for (size_t row = 0; row < stored.rows.recordCount(); ++row) {
        sums.adjustedFC += amount(stored.rows, row, AllocatedFC);
        sums.discountFC += amount(stored.rows, row, DiscountFC);
        if (receipt) sums.writeOffFC += amount(stored.rows, row, WriteOffFC);
    }
    sums.adjusted = sums.adjustedFC * *stored.rate;
    sums.discount = sums.discountFC * *stored.rate;
    sums.writeOff = sums.writeOffFC * *stored.rate;
    return sums;
}

AllocationSums ReadAllocationSums(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    return SumsOf(ReadStoredAllocation(cn, side, documentNo));
}

AllocatedAtRate AllocatedAtHome(const StoredAllocation& stored, const AllocationSums& sums, int digits) {
    AllocatedAtRate allocated;
    allocated.money = allocated.party = SettledPart(sums.adjusted, digits);
    if (sums.adjusted == sums.adjustedFC || !stored.rate) return allocated;
    allocated.party = 0;
    for (size_t row = 0; row < stored.rows.recordCount(); ++row)
        allocated.party += SettledPart(amount(stored.rows, row, AllocatedFC) * *stored.rate, digits);
    allocated.party = SettledPart(allocated.party, digits);
    allocated.exchange = SettledPart(allocated.party - allocated.money, digits);
    return allocated;
}

bool ExchangeVarianceAccount(Db::Connection& cn, const std::string& company, const std::string& branch,
                             std::string& account, std::string& errDesc) {
    const Db::Recordset row = AMBSystem::BranchPreferences(cn, "Default_Sales_Preferences", company, branch);
    const Db::Value stored = row.empty() ? Db::Value() : row["Exch_Variance_Account_No"];
    account = stored.isNull() ? std::string() : Text::Trim(stored.toString());
    return !account.empty() || fail(errDesc, "Set the Exchange Variance Account in Default Sales Preferences");
}

bool BranchControlAccount(Db::Connection& cn, const std::string& company, const std::string& branch, bool receivable,
                          std::string& account, std::string& errDesc) {
    const Db::Recordset row = AMBSystem::BranchPreferences(cn, "Default_Account_Preferences", company, branch);
    if (row.empty()) return fail(errDesc, "Invalid Company and Branch Code");
    const Db::Value& stored = row[receivable ? "AR_Account_No" : "AP_Account_No"];
    account = AMBAccounts::PartyControlAccount(company, branch, stored.isNull() ? std::string() : stored.toString());
    if (account.empty())
        return fail(errDesc, receivable ? "Set the Accounts Receivable Account in Default Account Preferences."
                                        : "Set the Accounts Payable Account in Default Account Preferences.");
    return true;
}

bool ApplyAllocation(Db::Connection& cn, const Settlement& settlement, const Text::DateTime& settledOn,
                     std::string& errDesc) {
    const AllocationTables& kind = tablesOf(settlement.side);
    const std::string owner = kind.ownerName;
    const Texts texts{"Error while Adjusting Documents...", "Invalid " + owner + " Number"};
    std::vector<std::string> settled;
    size_t rowCount = 0;
    if (!run(cn, settlement, true, texts, errDesc, &settled, true, &rowCount)) return false;
    if (settlement.writtenByCaller != nullptr) {
        settlement.writtenByCaller->rows.set("Settlement_Date", settledOn);
        return true;
    }
    const bool renumbered = !settlement.renumberedTo.empty() && settlement.renumberedTo != settlement.documentNo;
    // Every row of a receipt or payment settled its document, or nothing was applied.
    // Only a row that settled a document counts as settled from this day on; when every row did,
    // the rows are found by their owner alone, and stamped and renumbered at once.
    if (!settled.empty() && settled.size() == rowCount) {
        if (renumbered)
            cn.execute(kind.datedAndRenumbered, {settledOn, settlement.renumberedTo, settlement.documentNo});
        else
            cn.execute(kind.dated, {settledOn, settlement.documentNo});
        return true;
    }
    if (!settled.empty()) {
        std::string marks;
        Db::Params params{settledOn, settlement.documentNo};
        for (const std::string& document : settled) {
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(document);
        }
        cn.execute("UPDATE " + std::string(kind.detail) + " SET Settlement_Date = ? WHERE Adj_Document_No = ? AND"
                       " Document_No IN (" + marks + ")",
                   params);
    }
    if (renumbered) cn.execute(kind.renumbered, {settlement.renumberedTo, settlement.documentNo});
    return true;
}

bool CheckAllocation(Db::Connection& cn, const Settlement& settlement, std::string& errDesc) {
    const std::string owner = tablesOf(settlement.side).ownerName;
    return run(cn, settlement, true, {"Error while Adjusting Documents...", "Invalid " + owner + " Number"}, errDesc,
               nullptr, false);
}

std::string HeldByWaitingMoneyFC(const std::string& numberColumn) {
    return "COALESCE((" +
           waitingRows("SUM(ABS(a.Adjustment_FC_Amount) + a.Discount_FCAmount + a.WriteOff_FCAmount)",
                       "alloc.Document_No = " + numberColumn) +
           "), 0)";
}

bool AllocationApplied(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    return !cn.query("SELECT 1 FROM " + std::string(tablesOf(side).detail) +
                         " WHERE Adj_Document_No = ? AND Settlement_Date IS NOT NULL",
                     {documentNo})
                .empty();
}

bool ReplaceAllocation(Db::Connection& cn, const Settlement& settlement,
                       const std::function<void(Db::Connection&)>& store, const Text::DateTime& settledOn,
                       std::string& errDesc) {
    const AllocationTables& kind = tablesOf(settlement.side);
    // A row is the same when its document and every amount are: the columns read, in this order.
    std::vector<std::string> same{"Document_No", "Document_Type"};
    for (const char* column : {"Adjustment_Amount", "Adjustment_FC_Amount", "Discount_Amount", "Discount_FCAmount",
                               "WriteOff_Amount", "WriteOff_FCAmount"})
        if (kind.receipt || !std::string_view(column).starts_with("WriteOff"))
            same.push_back(std::string("COALESCE(") + column + ", 0)");
    std::string columns, match;
    for (const std::string& column : same) {
        columns += column + ", ";
        match += " AND " + column + " = ?";
    }
    const Db::Recordset applied = cn.query("SELECT " + columns + "Settlement_Date FROM " + kind.detail +
                                               " WHERE Adj_Document_No = ? AND Settlement_Date IS NOT NULL",
                                           {settlement.documentNo});
    if (!ReverseAllocation(cn, settlement, errDesc)) return false;
    store(cn);
    if (!ApplyAllocation(cn, settlement, settledOn, errDesc)) return false;
    const std::string restamp = "UPDATE " + std::string(kind.detail) +
                                " SET Settlement_Date = ? WHERE Adj_Document_No = ? AND Settlement_Date IS NOT NULL" +
                                match;
    for (size_t row = 0; row < applied.recordCount(); ++row) {
        Db::Params params{applied.at(row, same.size()), settlement.documentNo};
        for (size_t column = 0; column < same.size(); ++column) params.push_back(applied.at(row, column));
        cn.execute(restamp, params);
    }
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
    const AllocationTables& kind = tablesOf(settlement.side);
    // The rows read once, with their days: whether any was applied, and what the reverse gives back.
    StoredAllocation read{.side = settlement.side, .rows = {}, .rate = std::nullopt};
    Settlement reverse = settlement;
    bool applied = false;
    if (settlement.stored) {
        applied = AllocationApplied(cn, settlement.side, settlement.documentNo);
    } else {
        read.rows = cn.query(kind.rowsWithDays, {settlement.documentNo});
        reverse.stored = &read;
        for (size_t row = 0; row < read.rows.recordCount() && !applied; ++row)
            applied = !read.rows.at(row, "Settlement_Date").isNull();
    }
    // Rows never applied took nothing: there is nothing to give back. The rows go, so their days
    // are not cleared first.
    if (applied && !run(cn, reverse, false, kReverseTexts, errDesc)) return false;
    cn.execute("DELETE FROM " + std::string(kind.detail) + " WHERE Adj_Document_No = ?", {settlement.documentNo});
    cn.execute("DELETE FROM " + std::string(kind.master) + " WHERE Adj_Document_No = ?", {settlement.documentNo});
    return true;
}

namespace {

struct CashTable {
    const char* table;
    const char* key;
    const char* total;
    const char* totalFC;
};

CashTable cashTable(CashDocument document) {
    return document == CashDocument::Memo
               ? CashTable{"Cash_Memo_Master", "Cash_Memo_No", "Cash_Memo_Total_Amount", "Cash_Memo_FC_Total_Amount"}
               : CashTable{"Cash_Purchase_Master", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Amount", "Cash_Pur_Inv_FC_Amount"};
}

}  // namespace

void SettleCashDocument(Db::Connection& cn, CashDocument document, const std::string& number, double amount,
                        double amountFC, const Text::DateTime& settledOn) {
    const CashTable t = cashTable(document);
    cn.execute(std::string("UPDATE ") + t.table +
                   " SET Adjusted_Amount = ?, Adjusted_FCAmount = ?, Balance_Amount = 0, Balance_FCAmount = 0,"
                   " Settlement_Date = ? WHERE " + t.key + " = ?",
               {amount, amountFC, settledOn, number});
}

void ReopenCashDocument(Db::Connection& cn, CashDocument document, const std::string& number, int digits) {
    const CashTable t = cashTable(document);
    const Db::Recordset row = cn.query(std::string("SELECT ") + t.total + ", " + t.totalFC +
                                           ", Adjusted_Amount, Adjusted_FCAmount FROM " + t.table + " WHERE " + t.key +
                                           " = ?",
                                       {number});
    if (row.empty()) return;
    cn.execute(std::string("UPDATE ") + t.table + " SET Balance_Amount = ?, Balance_FCAmount = ? WHERE " + t.key + " = ?",
               {SettledPart(amount(row.at(0, 0)) - amount(row.at(0, 2)), digits),
                SettledPart(amount(row.at(0, 1)) - amount(row.at(0, 3)), digits), number});
}

Db::Value NextChequeNumber(const Db::Value& current) {
    if (current.isNull()) return current;
    if (current.type() != Db::Value::Type::Text) return current.toInt64() + 1;
    std::string digits = Text::Trim(current.toString());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return current;
    for (size_t at = digits.size(); at-- > 0;) {
        if (digits[at] != '9') {
            ++digits[at];
            return digits;
        }
        digits[at] = '0';
    }
    return "1" + digits;
}

void RaiseNextChequeNo(Db::Connection& cn, const std::string& accountNo, const std::string& branch) {
    // Each card's number moved in its row, held first, so that two cheques never take one number.
    const Db::Recordset cards = cn.queryForUpdate(
        "SELECT COALESCE(Company_Prefix, '') AS Company, COALESCE(Bank_Account_No, '') AS Card, Next_Check_No"
        " FROM Bank_List WHERE Account_No = ? AND Branch_Prefix = ?",
        {accountNo, branch});
    std::set<std::pair<std::string, std::string>> raised;
    for (size_t row = 0; row < cards.recordCount(); ++row) {
        const std::string company = cards.at(row, 0).toString(), card = cards.at(row, 1).toString();
        if (!raised.emplace(company, card).second) continue;
        cn.execute("UPDATE Bank_List SET Next_Check_No = ? WHERE Account_No = ? AND Branch_Prefix = ? AND"
                   " COALESCE(Company_Prefix, '') = ? AND COALESCE(Bank_Account_No, '') = ?",
                   {NextChequeNumber(cards.at(row, 2)), accountNo, branch, company, card});
    }
}

}  // namespace AMBBank
