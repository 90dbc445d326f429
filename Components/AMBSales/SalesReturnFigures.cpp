// A sales return's figures, worked out by the one figures function from what each line takes of
// its source line (the record of takes) or from its own price when typed: the grid's lines as the
// form shows them and the return stores them, the stored lines' when processing works them again.

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

namespace {

using namespace SalesReturnGrid;

// A kind of source line as a return's figures read it, as SQL over the line `s`; its money as the
// record of takes names it.
struct ReturnSource {
    const char* kind;
    const char* price;
    const char* discount;
    const char* taxType;  // nullptr: the line is never taxed
    bool credited;        // the share goes back in the return's discount; else it comes off the amount
    const char* master = nullptr;  // of a taxed source: its documents, and their tax rate as m
    const char* rate = nullptr;
};

const ReturnSource* returnSourceOf(const std::string& kind) {
    static const ReturnSource all[] = {
        {"INV", "s.Sales_Inv_FC_Unit_Price", "s.Sales_Inv_Dtl_FC_Disc_Amount", "s.TaxType", true, "Sales_Invoice_Master",
         "m.Sales_Inv_Tax_Percent"},
        {"CHM", "s.Cash_Memo_FC_Unit_Price", "s.Cash_Memo_FC_Disc_Amount", "s.TaxType", true, "Cash_Memo_Master",
         "m.Cash_Memo_TaxRate"},
        {"DEL", "s.Delivery_Dtl_FC_Unit_Price", "s.Delivery_FC_Disc_Amount", nullptr, false},
        {"DDL", "s.Direct_Delivery_Dtl_FC_Unit_Price", "s.Direct_Delivery_FC_Disc_Amount", nullptr, false},
    };
    for (const ReturnSource& source : all)
        if (kind == source.kind) return &source;
    return nullptr;
}

// The tax a taxed source line was charged, as a figure of its take: its parts give it back.
constexpr const char* kChargedTax = "chargedTax";

// A source line as the return finds it.
struct SoldLine {
    AMBSystem::Take take;  // its quantity, what was taken of it before, and its money
    double price = 0;
    double discount = 0;
    bool taxable = false;
    bool free = false;
};

std::string placeholders(size_t n) {
    std::string sql;
    for (size_t i = 0; i < n; ++i) sql += i == 0 ? "?" : ", ?";
    return sql;
}

// Every line of the source document as the record of takes finds it, with its price; the lines the
// return names locked first when `held`.
std::map<int64_t, SoldLine> soldLines(Db::Connection& db, const ReturnSource& source, const std::string& number,
                                      const std::set<int64_t>& named, bool held) {
    std::map<int64_t, SoldLine> sold;
    if (named.empty()) return sold;
    const AMBSystem::SourceLines& lines = *ReturnedSourceLines(source.kind);
    if (held) {
        Db::Params params{number};
        for (int64_t sl : named) params.push_back(sl);
        db.queryForUpdate(std::string("SELECT SL_No FROM ") + lines.detail + " WHERE " + lines.number +
                              " = ? AND SL_No IN (" + placeholders(named.size()) + ")",
                          params);
    }
    // The prices come with the takes, in the same read.
    const std::string priced = std::string(", ") + source.price + " AS Price, " + source.discount + " AS Discount, " +
                               (source.taxType != nullptr ? source.taxType : "NULL") +
                               " AS Tax_Type, COALESCE(s.FOC_Flag, 0) AS Free";
    std::map<int64_t, AMBSystem::Take> takes = AMBSystem::TakesOfDocument(
        db, lines, number, AMBSystem::Holding::Processed, {}, priced, [&](int64_t sl, const Db::Recordset& row) {
            sold[sl] = {.take = {},
                        .price = AMBSystem::ZeroWhenNull(row, "Price"),
                        .discount = AMBSystem::ZeroWhenNull(row, "Discount"),
                        .taxable = Text::Trim(row["Tax_Type"].toString()) == "Taxable",
                        .free = row["Free"].toInt() != 0};
        });
    for (auto& [sl, take] : takes) sold[sl].take = std::move(take);
    return sold;
}

// What each line of the taxed source document was charged, as its figures gave it: its stored
// lines less their shares of its discount, taxed at its rate. Nothing when the return is taxed at
// another rate: its tax is its own.
// The source's rate is read here unless the return read it already, taking its tax from it.
void takeSourceTaxes(Db::Connection& db, const ReturnSource& source, const std::string& number,
                     const ReturnFiguresInput& in, std::map<int64_t, SoldLine>& sold) {
    if (source.master == nullptr || sold.empty()) return;
    const AMBSystem::SourceLines& lines = *ReturnedSourceLines(source.kind);
    double chargedRate = 0;
    if (in.sourceRate) {
        chargedRate = *in.sourceRate;
    } else {
        const Db::Value charged = db.scalar(std::string("SELECT ") + source.rate + " FROM " + source.master +
                                                " m WHERE m." + lines.number + " = ?",
                                            {number});
        chargedRate = charged.isNull() ? 0 : charged.toDouble();
    }
    const double rate = in.taxRate;
    const int digits = in.amountDigits;
    AMBAccounts::FiguresInput input{.discount = {.by = AMBAccounts::DiscountBy::Carried},
                                    .taxRate = chargedRate,
                                    .amountDigits = digits};
    if (std::fabs(input.taxRate - rate) > 1e-9) return;
    for (const auto& [sl, line] : sold)
        input.lines.push_back({.free = line.free,
                               .taxable = line.taxable,
                               .amount = line.take.money.at(AMBSystem::kAmount),
                               .carriedDiscount = line.take.money.at(AMBSystem::kDiscount)});
    const AMBAccounts::DocumentFigures figures = AMBAccounts::WorkOutFigures(input);
    size_t i = 0;
    for (auto& [sl, line] : sold) line.take.money[kChargedTax] = figures.lines[i++].tax;
}

// What earlier returns gave back as sold of the tax the source document charged: each line's
// share of its tax for what was taken of it, by the running total from its start.
double givenBackBefore(const std::map<int64_t, SoldLine>& sold, int digits) {
    double given = 0;
    for (const auto& [sl, line] : sold) {
        if (line.take.money.count(kChargedTax) == 0) continue;
        AMBSystem::Take fromStart = line.take;
        fromStart.line.taken = 0;
        given += fromStart.part(line.take.line.taken, digits)[kChargedTax];
    }
    return given;
}

// The return's tax over the code's authorities. What it gives back as sold moves the running total
// of what came back of the source's tax on from `before`: each authority takes the difference of
// the two totals' splits, so that returns that bring back all the tax give each authority back
// what the sale charged it. The rest of the tax is split afresh. None where a split is refused or
// the shares miss the tax: the memo then splits the tax itself.
std::vector<AMBAccounts::TaxShare> returnedTaxShares(Db::Connection& db, const ReturnFiguresInput& in,
                                                     const std::vector<AMBAccounts::TaxShare>& charged, double before,
                                                     double asSold, double tax) {
    const int digits = in.amountDigits;
    // Over the authorities as the source charged them, whatever its code holds now.
    AMBAccounts::TaxCodeSplit code(db, in.taxCode, in.taxRate, digits);
    const auto split = [&](double amount, std::vector<AMBAccounts::TaxShare>& shares) {
        std::string refused;
        amount = AMBAccounts::MoneyRounded(amount, digits);
        if (!charged.empty()) return shares = AMBAccounts::SpreadOverCharged(amount, charged, digits), true;
        return code.shares(amount, shares, refused);
    };
    std::vector<AMBAccounts::TaxShare> after, earlier, rest;
    if (!split(before + asSold, after) || !split(before, earlier) || !split(tax - asSold, rest)) return {};
    std::vector<AMBAccounts::TaxShare> shares = after.empty() ? rest : after;
    double total = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        const auto of = [i](const std::vector<AMBAccounts::TaxShare>& split) { return i < split.size() ? split[i].amount : 0; };
        shares[i].amount = AMBAccounts::MoneyRounded(of(after) - of(earlier) + of(rest), digits);
        total += shares[i].amount;
    }
    if (std::fabs(total - tax) > 0.5 * std::pow(10.0, -digits)) return {};
    return shares;
}

// The items of the typed lines that their cards say are taxable.
std::set<std::string> taxableItems(Db::Connection& db, const std::set<std::string>& items) {
    std::set<std::string> taxable;
    if (items.empty()) return taxable;
    const Db::Params params(items.begin(), items.end());
    for (Db::Recordset row = db.query("SELECT Item_Code FROM Item_Master WHERE TRIM(TaxType) = 'Taxable' AND "
                                      "Item_Code IN (" + placeholders(items.size()) + ")",
                                      params);
         !row.eof(); row.moveNext())
        taxable.insert(Text::Trim(row["Item_Code"].toString()));
    return taxable;
}

// A price typed over the source's is the line's own: it no longer shows as the source's.
bool asSold(double typed, double source, int digits) {
    return std::fabs(typed - source) < 0.5 * std::pow(10.0, -digits) + 1e-9;
}

}  // namespace

std::optional<SoldTax> SoldTaxOf(Db::Connection& db, const std::string& kind, const std::string& sourceNo) {
    const ReturnSource* source = Text::Trim(sourceNo).empty() ? nullptr : returnSourceOf(kind);
    if (source == nullptr || source->master == nullptr) return std::nullopt;
    const Db::Recordset m = db.query(std::string("SELECT m.TaxCode, m.TaxDescription, ") + source->rate +
                                         " AS Rate FROM " + source->master + " m WHERE m." +
                                         ReturnedSourceLines(kind)->number + " = ?",
                                     {Text::Trim(sourceNo)});
    if (m.empty()) return std::nullopt;
    const auto text = [&](const char* column) { return m[column].isNull() ? std::string() : Text::Trim(m[column].toString()); };
    return SoldTax{.code = text("TaxCode"), .description = text("TaxDescription"), .rate = AMBSystem::ZeroWhenNull(m, "Rate")};
}

const AMBSystem::SourceLines* ReturnedSourceLines(const std::string& kind) {
    if (kind == "INV") return &AMBSystem::SalesInvoiceLines();
    if (kind == "CHM") return &AMBSystem::CashMemoLines();
    if (kind == "DEL") return &AMBSystem::DeliveryLines();
    if (kind == "DDL") return &AMBSystem::DirectDeliveryLines();
    if (kind == "DSI") return &AMBSystem::DirectSalesInvoiceLines();
    return nullptr;
}

ReturnFigures WorkOutReturnFigures(Db::Connection& db, const ReturnFiguresInput& in, bool held) {
    const int digits = in.amountDigits;
    const ReturnSource* source = Text::Trim(in.sourceNo).empty() ? nullptr : returnSourceOf(in.kind);
    std::set<int64_t> named;
    std::set<std::string> typedItems;
    for (const ReturnFigureLine& line : in.lines) {
        if (source != nullptr && line.sourceLine != 0) named.insert(line.sourceLine);
        else typedItems.insert(line.itemCode);
    }
    std::map<int64_t, SoldLine> sold;
    std::vector<AMBAccounts::TaxShare> charged;
    if (source != nullptr) {
        sold = soldLines(db, *source, Text::Trim(in.sourceNo), named, held);
        takeSourceTaxes(db, *source, Text::Trim(in.sourceNo), in, sold);
        if (source->master != nullptr)
            charged = AMBAccounts::PostedTaxShares(db, {Text::Trim(in.sourceNo)}, AMBAccounts::kSalesTaxLines);
    }
    const std::set<std::string> taxable = taxableItems(db, typedItems);

    const bool credited = source != nullptr && source->credited;
    AMBAccounts::FiguresInput input{.discount = credited ? AMBAccounts::FooterDiscount{.by = AMBAccounts::DiscountBy::Carried}
                                                         : in.discount,
                                    .taxRate = in.taxRate,
                                    .amountDigits = digits};
    ReturnFigures worked{.credited = credited};
    std::map<int64_t, double> takenHere;  // what earlier lines of this return took of a source line
    double givenAsSold = 0;               // the tax the lines brought back as sold give back
    for (const ReturnFigureLine& line : in.lines) {
        AMBAccounts::FigureLine figure{.quantity = line.quantity,
                                       .unitPrice = line.unitPrice,
                                       .unitDiscount = line.unitDiscount,
                                       .taxable = taxable.count(line.itemCode) != 0};
        double share = 0;
        const auto found = source != nullptr && line.sourceLine != 0 ? sold.find(line.sourceLine) : sold.end();
        if (found != sold.end()) {
            const SoldLine& s = found->second;
            AMBSystem::Take take = s.take;
            take.line.taken += takenHere[line.sourceLine];
            takenHere[line.sourceLine] += line.quantity;
            const AMBSystem::PartMoney part = take.part(line.quantity, digits);
            share = part[AMBSystem::kDiscount];
            const bool priced = asSold(line.unitPrice, s.price, digits) && asSold(line.unitDiscount, s.discount, digits);
            const double amount =
                priced ? part[AMBSystem::kAmount] : line.quantity * (line.unitPrice - line.unitDiscount);
            // Brought back as sold, a line gives back its part of the tax it was charged.
            if (priced && take.money.count(kChargedTax) != 0) {
                figure.tax = part[kChargedTax];
                givenAsSold += *figure.tax;
            }
            figure.taxable = s.taxable;
            figure.free = s.free;
            if (credited) {
                figure.amount = amount;
                figure.carriedDiscount = share;
            } else {
                figure.amount = AMBAccounts::MoneyRounded(amount, digits) - share;
            }
        }
        worked.sourceShares.push_back(share);
        worked.free.push_back(figure.free);
        input.lines.push_back(figure);
    }
    worked.figures = AMBAccounts::WorkOutFigures(input);
    if ((!in.taxCode.empty() && givenAsSold != 0) || !charged.empty())
        worked.taxShares =
            returnedTaxShares(db, in, charged, givenBackBefore(sold, digits), givenAsSold, worked.figures.tax);
    return worked;
}

std::vector<int> SalesReturnRows(const GridModel::Grid& grid, bool withSource) {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        if (!withSource && Text::Trim(grid.text(r, ItemCode)).empty()) break;
        if (withSource && grid.value(r, Selected) == 0) continue;
        rows.push_back(r);
    }
    return rows;
}

std::vector<ReturnFigureLine> ReturnFigureLines(const GridModel::Grid& grid, const std::vector<int>& rows,
                                                const std::string& companyPrefix) {
    std::vector<ReturnFigureLine> lines;
    for (int r : rows)
        lines.push_back({.itemCode = companyPrefix + Text::Trim(grid.text(r, ItemCode)),
                         .sourceLine = static_cast<int64_t>(grid.value(r, SourceLineNo)),
                         .quantity = grid.value(r, ReturnQty),
                         .unitPrice = grid.value(r, FCUnitPrice),
                         .unitDiscount = grid.value(r, FCUnitDiscount)});
    return lines;
}

double TypedLineCost(double quantity, double unitQty, double averageCost, int amountDigits) {
    return AMBAccounts::MoneyRounded(quantity * unitQty * averageCost, amountDigits);
}

double ReturnedPartCost(double quantity, double returnable, double returnableValue, int amountDigits) {
    if (returnable == quantity || returnable == 0) return returnableValue;
    return AMBAccounts::MoneyRounded(quantity * (returnableValue / returnable), amountDigits);
}

double DiscountPercentOf(double discount, double subTotal, int amountDigits) {
    return AMBAccounts::WorkOutFigures({.lines = {{.amount = subTotal}},
                                        .discount = {.by = AMBAccounts::DiscountBy::Amount, .value = discount},
                                        .amountDigits = amountDigits})
        .discountPercent;
}

bool SalesReturn::takeTax(Db::Connection& db) {
    const std::optional<SoldTax> sold = SoldTaxOf(db, sourceKind(), RefNo);
    sourceRate_ = sold ? std::optional<double>(sold->rate) : std::nullopt;
    if (sold) {
        TaxCode = sold->code;
        TaxDescription = sold->description;
        TaxRate = sold->rate;
        return true;
    }
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, TaxRate, errDesc_);
}

ReturnFiguresInput SalesReturn::figuresInput(int amountDigits) const {
    return {.kind = sourceKind(),
            .sourceNo = Text::Trim(RefNo),
            .discount = {.by = AMBAccounts::DiscountBy::Amount, .value = SalesRtnFCDiscAmount},
            .taxRate = TaxRate,
            .amountDigits = amountDigits,
            .taxCode = TaxCode,
            .sourceRate = sourceRate_};
}

// One currency: the return is stored at the rate 1, its shown figures its home ones.
void SalesReturn::takeFigures(const ReturnFigures& worked) {
    const AMBAccounts::DocumentFigures& f = worked.figures;
    SalesRtnSubTotal = SalesRtnFCSubTotal = f.subTotal;
    SalesRtnDiscAmount = SalesRtnFCDiscAmount = f.discount;
    TaxAmount = f.tax;
    SalesRtnTotalAmount = SalesRtnFCTotalAmount = f.total;
    figures_ = worked;
}

void SalesReturn::workOutFigures(Db::Connection& db) {
    const GridModel::Grid& grid = GridModel::Require(SalRetGridName, "return lines");
    ReturnFiguresInput input = figuresInput(AMBSystem::SetupDigits(db, CompanyPrefix).amount);
    input.lines = ReturnFigureLines(grid, SalesReturnRows(grid, !Text::Trim(RefNo).empty()), CompanyPrefix);
    takeFigures(WorkOutReturnFigures(db, input));
}

}  // namespace AMBSales
