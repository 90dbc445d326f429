/*
 * Ties the customer or vendor lines of a journal voucher to the open documents they adjust. A save
 * measures what the stored lines do to the party, refuses grids that come to another sum, and
 * hands the rest to StoreAllocation with an owner built from the voucher's own rows. Processing
 * reads the stored rows back, checks them against the lines again, since the voucher can be
 * rewritten while its allocation stays, and lets ApplyAllocation settle them. No state is kept
 * between calls, so the voucher's lines must be in the database before its allocation is stored.
 */
#include "Components/AMBAccountsExt/VoucherAllocation.h"

#include <map>
#include <vector>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBBank/Allocation.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {

namespace {

// What differs between the two sides, so that each query is written once. The table names are
// joined into the SQL text, because a placeholder can stand only for a value.
struct PartyTables {
    AMBBank::AllocationSide side;
    const char* kind;  // the voucher line's type
    const char* master;
    const char* detail;
};

PartyTables tablesOf(VoucherParty party) {
    const AMBSystem::PartyKind kind =
        party == VoucherParty::Customer ? AMBSystem::PartyKind::Customer : AMBSystem::PartyKind::Vendor;
    const AMBSystem::AllocationTables& t = AMBSystem::VoucherAllocationTablesOf(kind);
    return {party == VoucherParty::Customer ? AMBBank::AllocationSide::Receipt : AMBBank::AllocationSide::Payment,
            AMBSystem::PartyKindName(kind), t.master, t.detail};
}

// Turns debit less credit into a change of the party's balance: a customer's rises with a debit, a
// vendor's with a credit. A vendor debited 250 gives -1 * 250 = -250, so the payable falls.
double sideOf(VoucherParty party) { return party == VoucherParty::Customer ? 1 : -1; }

double amountOf(const Db::Value& value) { return value.isNull() ? 0 : value.toDouble(); }

bool refuse(std::string& errDesc, std::string text) {
    errDesc = std::move(text);
    return false;
}

}  // namespace

std::vector<AMBSystem::KeptRows> VoucherAllocationRows() {
    std::vector<AMBSystem::KeptRows> rows = AllocationRows(AMBBank::AllocationSide::Receipt, false);
    for (const AMBSystem::KeptRows& payable : AllocationRows(AMBBank::AllocationSide::Payment, false))
        rows.push_back(payable);
    return rows;
}

// Works on the grid, so it can be asked before a save, and returns the sum unrounded. Lines match
// on the account number column, not on the code the user sees, trimmed and without regard to case.
// A customer debited 30 on one line and credited 130 on another gives 30 - 130 = -100; a party
// without a line gives 0.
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
    // The join repeats the master's columns on each line, so one query serves both the sum and the
    // owner filled below.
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
    // Rounded before the exact comparison: lines of 0.1 and 0.2 add up to slightly more than 0.3
    // in binary and would otherwise not equal grids that come to 0.3.
    effect = Text::RoundHalfAway(sideOf(a.party) * effect, a.pricingDigits);
    // A customer credited 100 has an effect of -100, so grids that come to -90, or to 100, are
    // refused.
    if (AllocatedAtHome(a.grids, a.homeCurrency, a.pricingDigits) != effect) return refuse(errDesc, kInvalidAdjustment);

    // Document, party and amounts are taken from the saved rows; currency codes, digits and stamp
    // are the caller's.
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
    // Holds because the check above lets through only grids that use up the whole effect of the
    // party's lines.
    owner.fullyAdjusted = true;
    owner.foreignCurrency = lines["Foreign_Currency_Flag"].toBool();
    owner.exchangeRate = amountOf(lines["Exchange_Rate"]);
    StoreAllocation(db, owner, a.grids);
    return true;
}

namespace {

// The stored allocation belongs to the voucher as it now stands: its party has a line of the
// voucher and the stored rows add up to what the party's lines do to it.
bool storedAllocationMatches(Db::Connection& db, const PartyTables& t, const AMBBank::StoredAllocation& stored,
                             const std::string& voucherNo, const std::string& finalNo, int digits,
                             std::string& errDesc) {
    const Db::Recordset& rows = stored.rows;
    // Nothing stored passes, which lets processing ask for both sides of a voucher that uses one
    // or neither.
    if (rows.empty()) return true;
    double storedSum = 0;
    for (size_t row = 0; row < rows.recordCount(); ++row) storedSum += amountOf(rows.at(row, "Adjustment_Amount"));
    const char* party = t.side == AMBBank::AllocationSide::Receipt ? "Customer_Code" : "Vendor_Code";
    const Db::Recordset owner = db.query(std::string("SELECT ") + party + " AS Party FROM " + t.master +
                                             " WHERE Adj_Document_No = ?",
                                         {voucherNo});
    const std::string code = owner.empty() || owner["Party"].isNull() ? std::string() : owner["Party"].toString();
    // An aggregate without GROUP BY returns a row even when no line matches, with a null Effect;
    // the count tells a party without lines from one whose lines cancel out. Both numbers are
    // searched because the lines may already carry the final one.
    const Db::Recordset lines = db.query(
        "SELECT SUM(COALESCE(Debit_Amount, 0) - COALESCE(Credit_Amount, 0)) AS Effect, COUNT(*) AS Found"
        " FROM Voucher_Detail WHERE Voucher_No IN (?, ?) AND Voucher_Type = ? AND Account_No = ?",
        {voucherNo, finalNo, std::string(t.kind), code});
    const double sign = t.side == AMBBank::AllocationSide::Receipt ? 1 : -1;
    const double effect = lines.empty() ? 0 : sign * amountOf(lines["Effect"]);
    // Stored amounts are the negation of the effect: a customer credited 100 has an effect of -100
    // and needs rows that add up to 100.
    if (!lines.empty() && lines["Found"].toInt() > 0 &&
        Text::RoundHalfAway(-effect, digits) == Text::RoundHalfAway(storedSum, digits))
        return true;
    return refuse(errDesc, "The adjustment stored with this voucher no longer matches its " + std::string(t.kind) +
                               " lines; save the voucher with its adjustment again.");
}

}  // namespace

bool ProcessVoucherAllocation(Db::Connection& db, VoucherParty party, const std::string& temporaryNo,
                              const std::string& finalNo, int digits, const Text::DateTime& stamp,
                              std::string& errDesc) {
    const PartyTables t = tablesOf(party);
    // Read once: checked here, then settled.
    const AMBBank::StoredAllocation stored = AMBBank::ReadStoredAllocation(db, t.side, temporaryNo);
    if (!storedAllocationMatches(db, t, stored, temporaryNo, finalNo, digits, errDesc)) return false;
    // The documents are settled on the voucher's day, as its party line is posted.
    const Db::Recordset voucher =
        db.query("SELECT Voucher_Date FROM Voucher_Master WHERE Voucher_No IN (?, ?)", {finalNo, temporaryNo});
    // A voucher without a date is settled on the stamp's day instead.
    const Text::DateTime settledOn =
        voucher.empty() || voucher["Voucher_Date"].isNull() ? stamp : voucher["Voucher_Date"].toDateTime();
    AMBBank::Settlement settlement{t.side, temporaryNo, digits, stamp};
    settlement.voucher = true;
    // Passed by address, so the rows read above must stay alive until ApplyAllocation returns.
    settlement.stored = &stored;
    // The rows take the final number as they are stamped; the door has mostly given it already.
    settlement.renumberedTo = finalNo;
    if (!AMBBank::ApplyAllocation(db, settlement, settledOn, errDesc)) return false;
    // The allocation's master row takes the final number only once the settling has succeeded.
    // With equal numbers, as when the voucher settles under its saved one, there is nothing to
    // rename.
    if (finalNo != temporaryNo)
        db.execute(std::string("UPDATE ") + t.master + " SET Adj_Document_No = ? WHERE Adj_Document_No = ?",
                   {finalNo, temporaryNo});
    return true;
}

}  // namespace AMBAccountsExt
