// What a purchase return takes back of its source document: each source line's returned count, in the
// line's own unit, so that the form offers only what is still open, and each return line's part of
// the money of the line it names. A line naming none (stored before lines named theirs) takes by
// item: the item's lines in table order, each up to its open quantity, given back last lines first.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseLedgerLine.h"
#include "Components/AMBPurchase/PurchaseLookups.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

// A source document kind: its tables, its lines as the record of takes knows them (with their
// money at home, where its lines posted it and a return is kept), and what of it a return takes.
struct ReturnSource {
    const char* name;
    const char* master;
    const char* numberColumn;
    const char* identityColumn;
    const char* processedColumn;
    const AMBSystem::SourceLines& lines;
    const char* price;         // over the line s, at home
    const char* unitDiscount;  // the same
    // The money figures of its share of the order's (a cash purchase's own) discount and of an
    // invoice's own; nullptr: none.
    const char* orderShare;
    const char* invoiceShare;
    // A free line's worth in the receipt's currency and the rate its receipt credited its tax at,
    // converted once; nullptr: a cash purchase, which charged it to the vendor.
    const char* freeWorth;
    const char* freeTaxRate;
    // A line's net at home as its document posted it, after its discounts and before its own, is
    // its amount less this figure (nullptr: a bill's, net of its order's share already, and at its
    // own rate, which may not be its receipt's). Not its price times its quantity, which need not
    // come to it to the cent.
    const char* netLess = nullptr;
    // A line's tax at home as it was claimed, which its parts give back by the running total: a
    // bill's as it recorded it of its receipt line; a receipt's worked from its line (this names
    // its share of the order's discount in its currency). Null, or nullptr: unknown, the code's
    // rate on the return's amount stands.
    const char* recordedTax = nullptr;
    const char* receiptFCShare = nullptr;
    // A cash purchase: its lines' tax is its own tax spread over them, as its figures give it.
    bool taxOfFigures = false;
};

// The figures of a source line its returns take a share of beside the money it stores: what it
// was bought for and its discount at the unit price, a free line's tax, its net at home.
constexpr const char* kWorth = "worth";
constexpr const char* kItemDiscount = "itemDiscount";
constexpr const char* kFreeTax = "freeTax";
constexpr const char* kNet = "net";

// Each line's tax at home (by SL_No) as the cash purchase `number` charged it: its tax converted
// once, spread over its lines by their own.
std::map<int64_t, double> CashPurchaseLineTaxes(Db::Connection& db, const std::string& number, int digits) {
    const Db::Recordset master = db.query(
        "SELECT Exchange_Rate, Foreign_Currency_Flag, Cash_Pur_Inv_FC_Disc_Amount, CP_TaxRate, CP_TaxAmount FROM "
        "Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?",
        {number});
    if (master.empty()) return {};
    const double rate = AMBSystem::ZeroWhenNull(master, "Foreign_Currency_Flag") != 0 &&
                                AMBSystem::ZeroWhenNull(master, "Exchange_Rate") != 0
                            ? AMBSystem::ZeroWhenNull(master, "Exchange_Rate")
                            : 1;
    Db::Recordset lines =
        db.query("SELECT * FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {number});
    std::vector<int64_t> numbers;
    for (; !lines.eof(); lines.moveNext()) numbers.push_back(lines["SL_No"].toInt64());
    lines.moveFirst();
    const AMBAccounts::DocumentFigures figures = CashPurchaseFigures(
        lines, rate,
        {.by = AMBAccounts::DiscountBy::Amount, .value = AMBSystem::ZeroWhenNull(master, "Cash_Pur_Inv_FC_Disc_Amount")},
        AMBSystem::ZeroWhenNull(master, "CP_TaxRate"), digits);
    std::vector<double> weights;
    for (const AMBAccounts::LineFigure& line : figures.lines) weights.push_back(line.tax);
    const std::vector<double> taxes = AMBSystem::SpreadWithRemainder(
        AMBAccounts::HomeFigure(AMBSystem::ZeroWhenNull(master, "CP_TaxAmount"), rate, digits), weights, digits);
    std::map<int64_t, double> byLine;
    for (size_t i = 0; i < numbers.size() && i < taxes.size(); ++i) byLine[numbers[i]] = taxes[i];
    return byLine;
}

const ReturnSource* ReturnSourceOf(const std::string& kind) {
    using AMBSystem::kDiscount;
    static const ReturnSource invoice{"purchase invoice", "Purchase_Invoice_Master", "Purchase_Inv_No",
                                      "Purchase_Inv_Identity", "Processed_Flag", AMBSystem::PurchaseInvoiceLines(),
                                      "s.Purchase_Inv_Unit_Price", "s.Purchase_Inv_Item_Disc_Amount",
                                      AMBSystem::kOrderDiscount, kDiscount, "s.GRN_FC_Item_Amount", "s.TaxPercent",
                                      nullptr, "s.GRN_Tax_Amount"};
    static const ReturnSource receipt{"goods receipt", "Goods_Receive_Master", "GRN_No", "GRN_Identity",
                                      "Processed_Flag", AMBSystem::ReceiptLines(), "s.GRN_Unit_Price",
                                      "s.GRN_Item_Disc_Amount", kDiscount, nullptr, "s.GRN_FC_Item_Amount",
                                      "s.TaxPercent", kDiscount, nullptr, "COALESCE(s.PO_Overall_FC_Disc, 0)"};
    static const ReturnSource cash{"cash purchase", "Cash_Purchase_Master", "Cash_Pur_Inv_No", "Cash_Pur_Inv_Identity",
                                   "process_Flag", AMBSystem::CashPurchaseLines(), "s.Cash_Pur_Inv_Unit_Price",
                                   "s.Cash_Pur_Inv_Item_Disc_Amount", kDiscount, nullptr, nullptr, nullptr,
                                   kDiscount, nullptr, nullptr, true};
    if (kind == "INV") return &invoice;
    if (kind == "REC") return &receipt;
    if (kind == "CAP") return &cash;
    return nullptr;
}

// A line of the source as its returns find it, its quantities in its own unit.
struct SourceLineMoney {
    std::string itemCode;
    double unitQty = 1;
    // What processed returns and bills took of it, and its money: what it stores, and its worth
    // and discount at the unit price, a free line's tax its receipt credited the free-goods
    // account with, and its net at home.
    AMBSystem::Take take;
    double open = 0;  // what is left of it to send back
    double price = 0;
    double unitDiscount = 0;
    bool free = false;
    std::optional<double> tax;  // the line's tax at home as claimed
    bool foreign = false;       // its document's currency is not the home one
};

std::string orNull(const char* sql) { return sql != nullptr ? std::string(sql) : "NULL"; }

// Base units per unit; a line without its own counts one.
double UnitsOf(double unitQty) { return unitQty > 0 ? unitQty : 1; }

// The item's lines of the source `number` (only `sl` when not 0) locked for the transaction.
void LockItemLines(Db::Connection& db, const AMBSystem::SourceLines& lines, const std::string& number,
                   const std::string& itemCode, int64_t sl) {
    Db::Params params{number, itemCode};
    if (sl != 0) params.push_back(sl);
    db.queryForUpdate(std::string("SELECT SL_No FROM ") + lines.detail + " WHERE " + lines.number +
                          " = ? AND Item_Code = ?" + (sl != 0 ? " AND SL_No = ?" : ""),
                      params);
}

// Every line of the source `number` as the return `except` finds it, what it took itself left out,
// locked first (item by item, in code order) when `held`; a free line's tax to `digits`.
std::map<int64_t, SourceLineMoney> SourceMoney(Db::Connection& db, const ReturnSource& source,
                                               const std::string& number, const std::string& except,
                                               const std::set<std::string>& items, bool held, int digits) {
    using AMBSystem::Holding;
    const AMBSystem::SourceLines& lines = source.lines;
    if (held)
        for (const std::string& item : items) LockItemLines(db, lines, number, item, 0);
    // A part's share is by what was processed before it; what is left to send back is what no
    // other saved return holds.
    Db::Params params(AMBSystem::ExceptParams(lines, Holding::ProcessedOnly, "?") +
                          AMBSystem::ExceptParams(lines, Holding::Processed, "?"),
                      Db::Value(except));
    params.push_back(number);
    Db::Recordset row = db.query(
        std::string("SELECT s.*, ") + AMBSystem::TakenSql(lines, "s", Holding::ProcessedOnly, "?") + " - " +
            AMBSystem::CountedSql(lines, "s") + " AS More_Taken, " +
            AMBSystem::LeftSql(lines, "s", Holding::Processed, "?") + " AS Open_Qty, " + source.price +
            " AS Price, " + source.unitDiscount + " AS Unit_Discount, COALESCE(s.FOC_Flag, 0) AS Free, " +
            (source.freeWorth != nullptr ? std::string(source.freeWorth) : "0") + " AS Worth, CASE WHEN s.TaxType = "
            "'Taxable' THEN " + (source.freeTaxRate != nullptr ? std::string(source.freeTaxRate) : "0") +
            " ELSE 0 END AS Free_Tax_Rate, " + orNull(source.recordedTax) + " AS Recorded_Tax, " +
            orNull(source.receiptFCShare) + " AS Receipt_FC_Share FROM " + lines.detail + " s WHERE s." +
            lines.number + " = ? ORDER BY s.SL_No",
        params);
    const Db::Recordset master = db.query(std::string("SELECT Exchange_Rate, Foreign_Currency_Flag FROM ") +
                                              source.master + " WHERE " + source.numberColumn + " = ?",
                                          {number});
    const Db::Value rate = master.empty() ? Db::Value() : master["Exchange_Rate"];
    const double home = rate.isNull() || rate.toDouble() == 0 ? 1 : rate.toDouble();
    const bool foreign = !master.empty() && AMBSystem::ZeroWhenNull(master, "Foreign_Currency_Flag") != 0;
    const std::map<int64_t, double> cashTaxes =
        source.taxOfFigures ? CashPurchaseLineTaxes(db, number, digits) : std::map<int64_t, double>{};
    std::map<int64_t, SourceLineMoney> money;
    for (; !row.eof(); row.moveNext()) {
        const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(row, column); };
        const bool free = row["Free"].toInt() != 0;
        std::optional<double> tax;
        if (!row["Recorded_Tax"].isNull()) tax = figure("Recorded_Tax");
        if (!row["Receipt_FC_Share"].isNull())
            tax = ReceiptLineTaken{.take = {.line = {},
                                            .money = {{AMBSystem::kFCAmount, figure("Worth")},
                                                      {AMBSystem::kFCDiscount, figure("Receipt_FC_Share")}}},
                                   .taxRate = figure("Free_Tax_Rate"),
                                   .exchangeRate = home}
                      .tax(digits);
        if (const auto cash = cashTaxes.find(row["SL_No"].toInt64()); cash != cashTaxes.end()) tax = cash->second;
        AMBSystem::Take take = AMBSystem::TakeIn(row, lines, figure("More_Taken"));
        take.money[kWorth] = figure("Price") * take.line.quantity;
        take.money[kItemDiscount] = figure("Unit_Discount") * take.line.quantity;
        take.money[kFreeTax] =
            free ? AMBAccounts::HomeFigure(AMBAccounts::MoneyRounded(figure("Worth") * figure("Free_Tax_Rate") / 100, digits),
                                           home, digits)
                 : 0;
        const auto figureOf = [&](const char* name) { return name != nullptr ? take.money.at(name) : 0.0; };
        take.money[kNet] = take.money.at(AMBSystem::kAmount) - figureOf(source.netLess);
        money[row["SL_No"].toInt64()] = {.itemCode = Text::Trim(row["Item_Code"].toString()),
                                         .unitQty = UnitsOf(figure("Unit_Qty")),
                                         .take = std::move(take),
                                         .open = figure("Open_Qty"),
                                         .price = figure("Price"),
                                         .unitDiscount = figure("Unit_Discount"),
                                         .free = free,
                                         .tax = free ? std::nullopt : tax,
                                         .foreign = foreign};
    }
    return money;
}

// A price or discount as the source has it, to half a cent.
bool AsBought(double typed, double source, int digits) {
    return std::fabs(typed - source) < 0.5 * std::pow(10.0, -digits) + 1e-9;
}

// The line a return line of the item takes by the item's rule (its lines in table order, each up
// to what is left of it): the first with anything left, when it takes the whole of `base` units;
// else 0, the line spread over several.
int64_t LineTakingWhole(const std::map<int64_t, SourceLineMoney>& money, const std::map<int64_t, double>& takenHere,
                        const std::string& item, double base) {
    for (const auto& [sl, line] : money) {
        if (line.itemCode != item) continue;
        const auto here = takenHere.find(sl);
        const double left = line.open - (here == takenHere.end() ? 0 : here->second);
        if (left <= 0.0000001) continue;
        return base / line.unitQty <= left + 0.0000001 ? sl : 0;
    }
    return 0;
}

// A source line a return names: its item, and its line (0: the item's lines in table order).
using NamedLine = std::pair<std::string, int64_t>;

// The returned base units of each line of a return, items in code order: the source lines are
// locked in that order, so two returns of one source never wait on each other.
std::map<NamedLine, double> ReturnedBaseUnits(Db::Connection& db, const std::string& returnNo,
                                              const std::string& sourceNo) {
    std::map<NamedLine, double> lines;
    Db::Recordset line = db.query(
        "SELECT Item_Code, pur_rtn_qty, Unit_Qty, Ref_Doc_No, Ref_SL_No FROM Purchase_Return_Detail WHERE "
        "Purchase_Rtn_No = ?",
        {returnNo});
    for (; !line.eof(); line.moveNext()) {
        const bool named = !line["Ref_SL_No"].isNull() && !line["Ref_Doc_No"].isNull() &&
                           Text::Trim(line["Ref_Doc_No"].toString()) == sourceNo;
        lines[{Text::Trim(line["Item_Code"].toString()), named ? line["Ref_SL_No"].toInt64() : 0}] +=
            AMBSystem::ZeroWhenNull(line, "pur_rtn_qty") * AMBSystem::ZeroWhenNull(line, "Unit_Qty");
    }
    return lines;
}

// The item's lines on the source (only `sl` when named), locked, in table order: what came back
// of each and what is left of it (goods an invoice billed go back against their bill).
Db::Recordset LockSourceLines(Db::Connection& db, const ReturnSource& source, const std::string& number,
                              const std::string& itemCode, int64_t sl, bool lastFirst) {
    const AMBSystem::SourceLines& lines = source.lines;
    LockItemLines(db, lines, number, itemCode, sl);
    Db::Params params{number, itemCode};
    if (sl != 0) params.push_back(sl);
    return db.query(std::string("SELECT s.SL_No, s.Item_Name, s.Unit_Qty, s.") + lines.quantity + " AS Line_Qty, s." +
                        AMBSystem::kReturned + " AS Returned, " +
                        AMBSystem::LeftSql(lines, "s", AMBSystem::Holding::Processed) + " AS Open_Qty FROM " +
                        lines.detail + " s WHERE s." + lines.number + " = ? AND s.Item_Code = ?" +
                        (sl != 0 ? " AND s.SL_No = ?" : "") + " ORDER BY s.SL_No" + (lastFirst ? " DESC" : ""),
                    params);
}

void SetReturnedQty(Db::Connection& db, const ReturnSource& source, const std::string& number,
                    const Db::Value& slNo, double returned, const Text::DateTime& stamp) {
    AMBSystem::SetCounter(db, source.lines, AMBSystem::kReturned, {.number = number, .sl = slNo}, returned, stamp);
}

// The documents whose tax lines hold how a source's tax was split: its own, and for a bill the
// receipts it billed, which claimed the tax it carries.
std::vector<std::string> TaxDocuments(Db::Connection& db, const ReturnSource& source, const std::string& number) {
    std::vector<std::string> documents{number};
    if (&source.lines != &AMBSystem::PurchaseInvoiceLines()) return documents;
    for (Db::Recordset receipt = db.query("SELECT DISTINCT GRN_No FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ? "
                                          "AND GRN_No IS NOT NULL",
                                          {number});
         !receipt.eof(); receipt.moveNext())
        documents.push_back(Text::Trim(receipt["GRN_No"].toString()));
    return documents;
}

// The part of `quantity` after what `take` holds of a line's claimed tax: its running share of the
// line's tax, over the authorities as its source charged them (else as the return's code splits it
// now), each authority its own running share but the last, which takes what makes up the part's
// tax. None when the code cannot split it (refused where the return posts its tax).
std::vector<AMBAccounts::TaxShare> ClaimedTaxBack(Db::Connection& db, const PurchaseTax& claimed,
                                                  const std::vector<AMBAccounts::TaxShare>& charged,
                                                  const AMBSystem::SourceLine& take, double quantity) {
    const int digits = claimed.amountDigits;
    std::vector<AMBAccounts::TaxShare> shares = AMBAccounts::SpreadOverCharged(claimed.amount, charged, digits);
    std::string refused;
    if (charged.empty() &&
        !AMBAccounts::TaxShares(db, claimed.code, claimed.amount, claimed.percent, digits, shares, refused))
        return {};
    std::vector<double> whole;
    for (const AMBAccounts::TaxShare& share : shares) whole.push_back(share.amount);
    const AMBSystem::Take line{.line = take, .money = {{AMBSystem::kTax, claimed.amount}}};
    const std::vector<double> parts = line.splitPart(AMBSystem::kTax, whole, quantity, digits);
    for (size_t i = 0; i < shares.size(); ++i) shares[i].amount = parts[i];
    return shares;
}

}  // namespace

std::optional<PurchaseSourceTax> SourceTaxOf(Db::Connection& db, const std::string& kind, const std::string& documentNo) {
    const auto ofLines = [](const char* detail, const char* number) {
        return std::string("COALESCE((SELECT MAX(D.TaxPercent) FROM ") + detail + " D WHERE D." + number + " = M." +
               number + " AND D.TaxType = 'Taxable'), O.LPO_TaxRate) AS Rate";
    };
    std::string sql;
    if (kind == "CAP")
        sql = "SELECT TaxCode, CP_TaxRate AS Rate FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?";
    else if (kind == "REC")
        sql = "SELECT O.TaxCode, " + ofLines("Goods_Receive_Detail", "GRN_No") +
              " FROM Goods_Receive_Master M LEFT JOIN LPO_Master O ON O.LPO_No = M.GRN_Ref_Document_No WHERE M.GRN_No = ?";
    else if (kind == "INV")
        sql = "SELECT O.TaxCode, " + ofLines("Purchase_Invoice_Detail", "Purchase_Inv_No") +
              " FROM Purchase_Invoice_Master M LEFT JOIN LPO_Master O ON O.LPO_No = (SELECT MIN(D.Order_No) FROM "
              "Purchase_Invoice_Detail D WHERE D.Purchase_Inv_No = M.Purchase_Inv_No) WHERE M.Purchase_Inv_No = ?";
    else
        return std::nullopt;
    const Db::Recordset tax = db.query(sql, {documentNo});
    if (tax.empty()) return std::nullopt;
    return PurchaseSourceTax{.code = tax["TaxCode"].isNull() ? std::string() : Text::Trim(tax["TaxCode"].toString()),
                             .rate = AMBSystem::ZeroWhenNull(tax, "Rate")};
}

bool PurchaseReturn::takeTax(Db::Connection& db, const std::string& number) {
    if (const std::optional<PurchaseSourceTax> source = number.empty() ? std::nullopt : SourceTaxOf(db, Ref_Doc_Type, number)) {
        if (!source->code.empty()) TaxCode = source->code;
        TaxPercent = source->rate;
        return true;
    }
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, TaxPercent, errDesc_);
}

std::string PurchaseReturn::sourceNumber(Db::Connection& db, const std::string& kind, const std::string& identity) {
    const ReturnSource* source = ReturnSourceOf(kind);
    if (source == nullptr || Text::Trim(identity).empty()) return {};
    // A vendor's opening invoices share the bills' table and their run of identities, and hold no
    // lines: only a document with lines is sent back against.
    const std::string master = source->master, number = source->numberColumn;
    const Db::Value found = db.scalar(
        "SELECT " + number + " FROM " + master + " WHERE " + source->identityColumn + " = ? AND " +
            source->processedColumn + " <> 0 AND Company_Prefix = ? AND Branch_Prefix = ? AND EXISTS (SELECT 1 FROM " +
            source->lines.detail + " l WHERE l." + source->lines.number + " = " + master + "." + number + ")",
        {Text::Val(identity), CompanyPrefix, BranchPrefix});
    return found.isNull() ? std::string() : Text::Trim(found.toString());
}

std::string PurchaseReturn::sourceIdentity() const {
    return Text::Trim(Refno).empty() ? Text::Trim(PurchaseRtnRefNo) : Text::Trim(Refno);
}

std::vector<ReturnPart> PurchaseReturn::sourceParts(Db::Connection& db, const std::string& number,
                                                    const std::vector<ReturnedLine>& lines, PartsAt at) {
    std::vector<ReturnPart> parts(lines.size());
    charged_.clear();
    const ReturnSource* source = ReturnSourceOf(Ref_Doc_Type);
    if (source == nullptr || number.empty()) return parts;
    std::set<std::string> items;
    for (const ReturnedLine& line : lines) items.insert(line.itemCode);
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    const bool counted = at == PartsAt::Processing;
    std::map<int64_t, SourceLineMoney> money = SourceMoney(db, *source, number, PurchaseRtnNo, items, counted, digits);
    charged_ = AMBAccounts::PostedTaxShares(db, TaxDocuments(db, *source, number), AMBAccounts::kPurchaseTaxLines);
    // Which line each takes.
    std::map<int64_t, double> takenHere;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReturnedLine& line = lines[i];
        const double base = line.quantity * UnitsOf(line.unitQty);
        int64_t sl = line.sourceLine;
        if (sl == 0 && !counted) sl = LineTakingWhole(money, takenHere, line.itemCode, base);
        const auto found = money.find(sl);
        if (found == money.end() || found->second.itemCode != line.itemCode) continue;
        parts[i].sourceLine = sl;
        takenHere[sl] += base / found->second.unitQty;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        ReturnPart& part = parts[i];
        if (part.sourceLine == 0) continue;
        const ReturnedLine& line = lines[i];
        SourceLineMoney& s = money[part.sourceLine];
        const double quantity = line.quantity * UnitsOf(line.unitQty) / s.unitQty;
        const AMBSystem::PartMoney taken = s.take.part(quantity, digits);
        const auto share = [&](const char* name) {
            return name != nullptr ? AMBAccounts::MoneyRounded(taken[name], digits) : 0.0;
        };
        const bool discountAsBought = AsBought(line.unitDiscount, s.unitDiscount, digits);
        const double lineDiscount = discountAsBought ? taken[kItemDiscount] : line.quantity * line.unitDiscount;
        part.free = s.free;
        part.orderShare = share(source->orderShare);
        part.invoiceShare = share(source->invoiceShare);
        part.freeTax = share(kFreeTax);
        // At the price it was bought at, the parts of the line add up to what it was bought for.
        const bool asBought = AsBought(line.unitPrice, s.price, digits);
        const double worth = asBought ? taken[kWorth] : line.quantity * line.unitPrice;
        // As bought, a line takes its share of its net: what its source posted.
        part.amount = AMBAccounts::MoneyRounded(asBought && discountAsBought && !s.free
                                                    ? taken[kNet] - part.invoiceShare
                                                    : worth - lineDiscount - part.orderShare - part.invoiceShare,
                                                digits);
        // As bought, a line gives back its part of the tax it claimed, each authority's by the
        // running total: the parts of the line bring every authority back to where it was.
        if (asBought && discountAsBought && s.tax) {
            part.taxBack = ClaimedTaxBack(db, {TaxCode, *s.tax, TaxPercent, digits}, charged_, s.take.line, quantity);
            // At home the vendor was charged the tax claimed; abroad, at its own rate.
            part.chargedAsClaimed = !s.foreign && !part.taxBack.empty();
        }
        // The next line of this return on the same source line takes after this one.
        s.take.line.taken += quantity;
    }
    return parts;
}

bool PurchaseReturn::UpdateReturnSource() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (Ref_Doc_Type.empty()) return true;
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const ReturnSource* source = ReturnSourceOf(Ref_Doc_Type);
        if (source == nullptr) return fail("Invalid Reference Type " + Ref_Doc_Type);
        const std::string identity = sourceIdentity();
        if (identity.empty()) return fail("Invalid Reference No");
        // A return against no source would never be held to what the source has left.
        const std::string number = sourceNumber(db, Ref_Doc_Type, identity);
        if (number.empty()) return fail("Invalid Reference No: no processed " + std::string(source->name) + " " + identity);
        for (const auto& [line, base] : ReturnedBaseUnits(db, PurchaseRtnNo, number))
            if (!Update_Source(&db, number, base, Ref_Doc_Type, line.first, static_cast<int32_t>(line.second)))
                return false;
        return true;
    });
}

bool PurchaseReturn::Update_Source(Db::Connection*, const std::string& pDocNo, double pQty, const std::string& pSource,
                                   const std::string& pItemCode, int32_t pRefSLNO) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const ReturnSource* source = ReturnSourceOf(pSource);
        if (source == nullptr) return true;
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        Db::Recordset lines = LockSourceLines(db, *source, pDocNo, pItemCode, pRefSLNO, false);
        if (lines.empty()) return true;
        const int digits = AMBInventory::ItemQuantityDigits(db, pItemCode);
        std::string name;
        bool billed = false;
        double rest = pQty;
        for (; !lines.eof() && Text::RoundHalfEven(rest, digits) > 0; lines.moveNext()) {
            name = Text::Trim(lines["Item_Name"].toString());
            const double unit = UnitsOf(AMBSystem::ZeroWhenNull(lines, "Unit_Qty"));
            const double returned = AMBSystem::ZeroWhenNull(lines, "Returned");
            const double left = AMBSystem::ZeroWhenNull(lines, "Open_Qty");
            // What a receipt line's bills took is returned against the bill, where a debit memo follows it.
            if (AMBSystem::ZeroWhenNull(lines, "Line_Qty") - returned - left > 0.0000001) billed = true;
            const double open = Text::RoundHalfEven(left * unit, digits);
            if (open <= 0) continue;
            const double taken = std::min(open, rest);
            SetReturnedQty(db, *source, pDocNo, lines["SL_No"], Text::RoundHalfEven(returned + taken / unit, digits),
                           LastUpdate);
            rest -= taken;
        }
        if (Text::RoundHalfEven(rest, digits) > 0) {
            if (name.empty()) name = Text::Trim(lines.at(0, "Item_Name").toString());
            if (billed) return fail("The line of " + name + " has been invoiced: return it against the invoice.");
            return fail("Return Quantity is more than the Purchased Quantity for Item " + name);
        }
        return true;
    });
}

bool PurchaseReturn::releaseSource(Db::Connection& db) {
    const Db::Recordset stored = db.query(
        "SELECT Purchase_ref_Doc, Purchase_Rtn_Ref_No FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?",
        {PurchaseRtnNo});
    if (stored.empty() || stored["Purchase_ref_Doc"].isNull() || stored["Purchase_Rtn_Ref_No"].isNull()) return true;
    const std::string kind = Text::Trim(stored["Purchase_ref_Doc"].toString());
    const std::string number = sourceNumber(db, kind, stored["Purchase_Rtn_Ref_No"].toString());
    if (number.empty()) return true;
    const ReturnSource& source = *ReturnSourceOf(kind);
    for (const auto& [named, base] : ReturnedBaseUnits(db, PurchaseRtnNo, number)) {
        const int digits = AMBInventory::ItemQuantityDigits(db, named.first);
        double rest = base;
        Db::Recordset lines = LockSourceLines(db, source, number, named.first, named.second, true);
        for (; !lines.eof() && Text::RoundHalfEven(rest, digits) > 0; lines.moveNext()) {
            const double unit = UnitsOf(AMBSystem::ZeroWhenNull(lines, "Unit_Qty"));
            const double returned = AMBSystem::ZeroWhenNull(lines, "Returned");
            const double given = std::min(returned * unit, rest);
            if (given <= 0) continue;
            SetReturnedQty(db, source, number, lines["SL_No"], Text::RoundHalfEven(returned - given / unit, digits),
                           LastUpdate);
            rest -= given;
        }
    }
    return true;
}

bool PurchaseReturn::ExistDocument(const std::string& strTblName, const std::string& strFldName,
                                   const std::string& DocNo, bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                   const std::string& SecondWhereFldValue, bool SecdWhereFldNumType) {
    return ShownDocumentExists(AdoConnectionObject, strTblName, strFldName, DocNo, WhereFldNumYN, SecondWhereFldName,
                               SecondWhereFldValue, SecdWhereFldNumType);
}

std::string PurchaseReturn::GetFldValue(const std::string& TblName, const std::string& fldName,
                                        const std::string& WhereFldName, const std::string& WhereFldValue,
                                        bool WhereFldNumYN, const std::string& SecondWhereFldName,
                                        const std::string& SecondWhereFldValue, bool SecdWhereFldNumYN) {
    return ShownFieldValue(ConnectionString, AdoConnectionObject, TblName, fldName, WhereFldName, WhereFldValue,
                           WhereFldNumYN, SecondWhereFldName, SecondWhereFldValue, SecdWhereFldNumYN);
}

}  // namespace AMBPurchase
