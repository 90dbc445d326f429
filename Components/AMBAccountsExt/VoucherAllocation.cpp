#include "Components/AMBAccountsExt/VoucherAllocation.h"

#include <map>
#include <vector>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBBank/Allocation.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {

namespace {

struct PartyTables {
    AMBBank::AllocationSide side;
    const char* kind;  // the voucher line's type
    const char* master;
    const char* detail;
};

PartyTables tablesOf(VoucherParty party) {
    return party == VoucherParty::Customer
               ? PartyTables{AMBBank::AllocationSide::Receipt, "Customer", "AR_Adjustment_Master", "AR_Adjustment_Detail"}
               : PartyTables{AMBBank::AllocationSide::Payment, "Vendor", "AP_Adjustment_Master", "AP_Adjustment_Detail"};
}

double sideOf(VoucherParty party) { return party == VoucherParty::Customer ? 1 : -1; }

double amountOf(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }
double negated(double amount) { return amount == 0 ? 0 : -amount; }

// The kinds of document a voucher settles, each by the prefixes of its numbers (compared exactly).
struct SettledKind {
    const char* type;
    std::vector<std::string> prefixes;
};

const std::vector<SettledKind>& settledKinds(VoucherParty party) {
    static const std::vector<SettledKind> kCustomer{{"Invoice", {"INV", "COB"}}, {"Direct Invoice", {"DSI"}}};
    static const std::vector<SettledKind> kVendor{{"Purchase Invoice", {"PIV", "VOB"}},
                                                  {"Direct Purchase Invoice", {"DPI"}}};
    return party == VoucherParty::Customer ? kCustomer : kVendor;
}

bool refuse(std::string& errDesc, std::string text) {
    errDesc = std::move(text);
    return false;
}

// One document's move: what the voucher settles of it, in home and in its own currency.
struct Move {
    AMBBank::SettledTable table;
    std::string number;
    double home = 0, foreign = 0;
};

// What a document's balances come to after the moves on it so far.
struct Balances {
    double home = 0, foreign = 0;
};

}  // namespace

double PartyLinesEffect(const GridModel::Grid& lines, VoucherParty party, const std::string& partyCode) {
    namespace G = VoucherGrid;
    const std::string kind = tablesOf(party).kind;
    double effect = 0;
    for (int r = 1; r < lines.rows(); ++r)
        if (Text::EqualsNoCase(Text::Trim(lines.text(r, G::Kind)), kind) &&
            Text::EqualsNoCase(Text::Trim(lines.text(r, G::AccountNo)), Text::Trim(partyCode)))
            effect += lines.value(r, G::Debit) - lines.value(r, G::Credit);
    return sideOf(party) * effect;
}

bool StoreVoucherAllocation(Db::Connection& db, const VoucherAllocation& a, std::string& errDesc) {
    const PartyTables t = tablesOf(a.party);
    const Db::Recordset lines = db.query(
        "SELECT m.Company_Prefix, m.Branch_Prefix, m.Document_Prefix, m.Voucher_Date, m.Voucher_Amount,"
        " m.Voucher_FCAmount, m.Foreign_Currency_Flag, m.Exchange_Rate, d.Account_No, d.Account_Name, d.Debit_Amount,"
        " d.Credit_Amount FROM Voucher_Master m JOIN Voucher_Detail d ON d.Voucher_No = m.Voucher_No"
        " WHERE m.Voucher_No = ? AND d.Voucher_type = ? AND d.Account_No = ? ORDER BY d.Sl_No",
        {a.voucherNo, std::string(t.kind), a.partyCode});
    if (lines.empty())
        return refuse(errDesc, "The voucher has no " + std::string(t.kind) + " line of " +
                                   (a.partyCode.size() > 2 ? a.partyCode.substr(2) : a.partyCode) +
                                   ", whose documents are adjusted");
    double effect = 0;
    for (size_t i = 0; i < lines.recordCount(); ++i)
        effect += amountOf(lines.at(i, "Debit_Amount")) - amountOf(lines.at(i, "Credit_Amount"));
    effect = Text::RoundHalfAway(sideOf(a.party) * effect, a.pricingDigits);
    if (AllocatedAtHome(a.grids, a.homeCurrency, a.pricingDigits) != effect) return refuse(errDesc, kInvalidAdjustment);

    AllocationOwner owner;
    owner.side = t.side;
    owner.documentNo = a.voucherNo;
    owner.documentType = "Voucher";
    owner.companyPrefix = lines["Company_Prefix"].toString();
    owner.branchPrefix = lines["Branch_Prefix"].toString();
    owner.documentPrefix = lines["Document_Prefix"].toString();
    owner.date = lines["Voucher_Date"].toDateTime();
    owner.amount = amountOf(lines["Voucher_Amount"]);
    owner.fcAmount = amountOf(lines["Voucher_FCAmount"]);
    owner.currencyCode = a.currencyCode;
    owner.partyCode = lines["Account_No"].toString();
    owner.partyName = lines["Account_Name"].isNull() ? std::string() : lines["Account_Name"].toString();
    owner.homeCurrency = a.homeCurrency;
    owner.pricingDigits = a.pricingDigits;
    owner.lastUpdate = a.lastUpdate;
    owner.fullyAdjusted = true;
    owner.foreignCurrency = lines["Foreign_Currency_Flag"].toBool();
    owner.exchangeRate = amountOf(lines["Exchange_Rate"]);
    StoreAllocation(db, owner, a.grids);
    return true;
}

bool ProcessVoucherAllocation(Db::Connection& db, VoucherParty party, const std::string& temporaryNo,
                              const std::string& finalNo, int digits, const Text::DateTime& stamp,
                              std::string& errDesc) {
    const PartyTables t = tablesOf(party);
    const Db::Recordset rows = db.query(std::string("SELECT Document_No, Document_Prefix, Adjustment_Amount,"
                                                    " Adjustment_FC_Amount FROM ") +
                                            t.detail + " WHERE Adj_Document_No = ?",
                                        {temporaryNo});
    // The settled documents of each kind read for update at once, and every move checked, before
    // the first write.
    std::map<std::string, const SettledKind*> kindOf;
    std::map<std::string, Balances> left;  // by prefix and number
    for (const SettledKind& kind : settledKinds(party)) {
        const AMBBank::SettledTable table = *AMBBank::SettledTableOf(t.side, kind.type);
        Db::Params params{temporaryNo};
        std::string prefixes;
        for (const std::string& prefix : kind.prefixes) {
            kindOf[prefix] = &kind;
            prefixes += prefixes.empty() ? "?" : ", ?";
            params.push_back(prefix);
        }
        const Db::Recordset documents = db.queryForUpdate(
            std::string("SELECT ") + table.key + " AS Number, Balance_Amount, Balance_FCAmount FROM " + table.table +
                " WHERE " + table.key + " IN (SELECT Document_No FROM " + t.detail +
                " WHERE Adj_Document_No = ? AND Document_Prefix IN (" + prefixes + "))",
            params);
        for (size_t i = 0; i < documents.recordCount(); ++i)
            left[std::string(kind.type) + "|" + documents.at(i, "Number").toString()] = {
                amountOf(documents.at(i, "Balance_Amount")), amountOf(documents.at(i, "Balance_FCAmount"))};
    }
    // The columns by place, as the statement names them.
    constexpr size_t kNumber = 0, kPrefix = 1, kHome = 2, kForeign = 3;
    std::vector<Move> moves;
    for (size_t i = 0; i < rows.recordCount(); ++i) {
        const Db::Value& prefix = rows.at(i, kPrefix);
        const auto kind = kindOf.find(prefix.isNull() ? std::string() : prefix.toString());
        if (kind == kindOf.end()) continue;
        const std::string number = rows.at(i, kNumber).toString();
        const auto balance = left.find(std::string(kind->second->type) + "|" + number);
        if (balance == left.end()) continue;
        Move move{*AMBBank::SettledTableOf(t.side, kind->second->type), number,
                  Text::RoundHalfAway(amountOf(rows.at(i, kHome)), digits),
                  Text::RoundHalfAway(amountOf(rows.at(i, kForeign)), digits)};
        Balances& b = balance->second;
        b.home = Text::RoundHalfAway(b.home - move.home, digits);
        b.foreign = Text::RoundHalfAway(b.foreign - move.foreign, digits);
        if (b.home < 0 || b.foreign < 0)
            return refuse(errDesc, "The balance of " + number + " is less than the amount adjusted against it");
        moves.push_back(std::move(move));
    }
    const std::string stamped = party == VoucherParty::Vendor ? ", Last_Update = ?" : "";
    for (const Move& move : moves) {
        Db::Params params{negated(move.home), negated(move.foreign), move.home, move.foreign};
        if (!stamped.empty()) params.push_back(stamp);
        params.push_back(move.number);
        db.execute(std::string("UPDATE ") + move.table.table +
                       " SET Voucher_Amount = ?, Voucher_FCAmount = ?, Balance_Amount = COALESCE(Balance_Amount, 0) - ?,"
                       " Balance_FCAmount = COALESCE(Balance_FCAmount, 0) - ?" + stamped + " WHERE " + move.table.key +
                       " = ?",
                   params);
    }
    for (const char* table : {t.master, t.detail})
        db.execute(std::string("UPDATE ") + table + " SET Adj_Document_No = ? WHERE Adj_Document_No = ?",
                   {finalNo, temporaryNo});
    return true;
}

}  // namespace AMBAccountsExt
