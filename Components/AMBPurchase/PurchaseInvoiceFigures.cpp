// A purchase invoice's figures, worked out by the one figures function from its lines: the grid's
// as the form shows them and the invoice stores them, the stored rows' when processing works them
// again under the lock. A line bills its net amount with its own tax; what it takes of its receipt
// line is that line's running share, worked from the receipt itself.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

namespace {

namespace BillCol = PurchaseInvoiceGrid;
using AMBAccounts::HomeFigure;
using AMBAccounts::MoneyRounded;

// Each line taxed on its own at its receipt's rate; the discount leaves the receipt's tax alone.
constexpr AMBAccounts::FigureRules kBillRules{.taxedByLine = true, .discountOffTax = false};

// The figures of the lines, the discount a percentage of their total with the tax or an amount.
AMBAccounts::DocumentFigures BillFigures(std::vector<AMBAccounts::FigureLine> lines,
                                         AMBAccounts::FooterDiscount discount, int digits) {
    // The discount goes in as an amount whatever its kind; a percentage given here is replaced by
    // its worked amount below, before the figures that count are made.
    AMBAccounts::FiguresInput input{.lines = std::move(lines),
                                    .discount = {.by = AMBAccounts::DiscountBy::Amount, .value = discount.value},
                                    .amountDigits = digits,
                                    .rules = kBillRules};
    const bool percent = discount.by == AMBAccounts::DiscountBy::Percent;
    // A percentage takes two passes, because the total it applies to holds the lines' tax and that
    // is known only once the figures are worked. The first pass runs with no discount. Lines of
    // 100.00 with 15.00 tax make 115.00, so 10 percent becomes an amount of 11.50 for the second
    // pass.
    if (percent) {
        input.discount.value = 0;
        const double withTax = InvoiceSubTotal(AMBAccounts::WorkOutFigures(input), digits);
        input.discount.value = MoneyRounded(withTax * discount.value / 100, digits);
    }
    AMBAccounts::DocumentFigures figures = AMBAccounts::WorkOutFigures(input);
    const double withTax = InvoiceSubTotal(figures, digits);
    // A percentage given is kept exactly as given. For an amount it is worked backwards from the
    // total with tax, so 11.50 off 115.00 reads as 10. A total of zero or less gives 0, which also
    // avoids dividing by zero.
    figures.discountPercent =
        percent ? discount.value : withTax > 0 ? MoneyRounded(figures.discount * 100 / withTax, digits) : 0;
    return figures;
}

double cell(const GridModel::Grid& grid, int row, int col) { return grid.value(row, col); }

}  // namespace

// The end is exclusive: the first row from 1 on where item code, vendor item code and item name
// are all blank, or the row count when there is none. Rows below such a gap are not billed, even
// if ticked. The form's figures and the saved ones both stop here, so they cover the same rows.
int PurchaseInvoiceLineEnd(const GridModel::Grid& grid) {
    int r = 1;
    while (r < grid.rows() && !(Text::Trim(grid.text(r, BillCol::ItemCode)).empty() &&
                                Text::Trim(grid.text(r, BillCol::VendorItemCode)).empty() &&
                                Text::Trim(grid.text(r, BillCol::ItemName)).empty()))
        ++r;
    return r;
}

// The discount is per unit and comes off the price before multiplying, while the order's discount
// share is an amount for the whole line. A quantity of 10 at 5.00 less 0.50 gives an amount of
// 45.00, and a share of 2.00 leaves a net of 43.00. The net is taken from the rounded amount, so
// the two cells differ by exactly the share shown.
void WorkOutInvoiceLine(GridModel::Grid& g, int row, int digits) {
    const double fcAmount = MoneyRounded(
        cell(g, row, BillCol::Quantity) * (cell(g, row, BillCol::FCUnitPrice) - cell(g, row, BillCol::FCUnitDiscount)), digits);
    const double fcNet = MoneyRounded(fcAmount - cell(g, row, BillCol::FCOrderDiscountShare), digits);
    // The home columns get the same number as the bill's currency, with no conversion. On a
    // foreign bill they are therefore not home money, and gridLines replaces the home net with a
    // converted one.
    for (int col : {BillCol::FCAmount, BillCol::Amount}) g.setText(row, col, Text::CStr(fcAmount));
    for (int col : {BillCol::FCNetAmount, BillCol::NetAmount}) g.setText(row, col, Text::CStr(fcNet));
}

// This sub total includes tax. A percentage discount, the percentage worked back from an amount
// and the stored foreign sub total all rest on it, so they must keep using the same rounding.
double InvoiceSubTotal(const AMBAccounts::DocumentFigures& figures, int amountDigits) {
    return MoneyRounded(figures.subTotal + figures.tax, amountDigits);
}

// Works from the grid alone, without the database. The tax comes from the row's rate, whereas
// gridLines can use the tax share of the receipt line; it also leaves the invoice's running shares
// untouched.
AMBAccounts::DocumentFigures PurchaseInvoiceFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                                    int amountDigits) {
    std::vector<AMBAccounts::FigureLine> lines;
    const int end = PurchaseInvoiceLineEnd(grid);
    for (int r = 1; r < end; ++r) {
        // A row left unticked is on offer but not billed, and adds nothing to the totals.
        if (!grid.isTicked(r, BillCol::Tick)) continue;
        const double rate = cell(grid, r, BillCol::TaxRate);
        // A net of zero falls back to the amount before the order's discount, as it does in
        // gridLines.
        const double net = cell(grid, r, BillCol::FCNetAmount);
        lines.push_back({.free = cell(grid, r, BillCol::FreeOfCharge) != 0,
                         .taxable = rate != 0,
                         .amount = net != 0 ? net : cell(grid, r, BillCol::FCAmount),
                         .taxRate = rate});
    }
    return BillFigures(std::move(lines), discount, amountDigits);
}

namespace {

// Reads the row the recordset stands on and does not move it. Here the tax type decides whether a
// line is taxed, not the rate: a TaxPercent stored on a line of any other type is ignored. Null
// figures count as zero.
AMBAccounts::FigureLine StoredBillLine(const Db::Recordset& stored) {
    const bool taxable = Text::Trim(stored["TaxType"].isNull() ? std::string() : stored["TaxType"].toString()) ==
                         "Taxable";
    return {.free = AMBSystem::ZeroWhenNull(stored, "FOC_Flag") != 0,
            .taxable = taxable,
            .amount = AMBSystem::ZeroWhenNull(stored, "Purchase_Inv_FC_Item_Amount"),
            .taxRate = taxable ? AMBSystem::ZeroWhenNull(stored, "TaxPercent") : 0};
}

}  // namespace

// Reads from the current row to the end and leaves the recordset there, so a caller that wants the
// rows again has to move back to the first.
AMBAccounts::DocumentFigures PurchaseInvoiceFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                                    int amountDigits) {
    std::vector<AMBAccounts::FigureLine> lines;
    for (; !stored.eof(); stored.moveNext()) lines.push_back(StoredBillLine(stored));
    return BillFigures(std::move(lines), discount, amountDigits);
}

namespace {

// A figure of the receipt line's money; a direct receipt's line has no share of an order's discount.
double figureOf(const AMBSystem::Take& take, const char* name) {
    // Looked up with find so that a figure the line does not have reads as 0 without being added
    // to the map.
    const auto figure = take.money.find(name);
    return figure == take.money.end() ? 0 : figure->second;
}

}  // namespace

// The tax of the whole receipt line, not of a part, on its amount less the order's discount. An
// amount of 200.00 less 20.00 at 15 percent gives 27.00.
double ReceiptLineTaken::fcTax(int digits) const {
    return MoneyRounded(
        (figureOf(take, AMBSystem::kFCAmount) - figureOf(take, AMBSystem::kFCDiscount)) * taxRate / 100, digits);
}

// With an exchange rate the home tax is the rounded foreign tax converted, so the two agree to the
// last digit. Without one it is worked from the line's own home figures. receiptPart selects a
// rate of 0 for receipts that are not goods receipt notes, which takes them down the second way.
double ReceiptLineTaken::tax(int digits) const {
    return exchangeRate > 0
               ? HomeFigure(fcTax(digits), exchangeRate, digits)
               : MoneyRounded((figureOf(take, AMBSystem::kAmount) - figureOf(take, AMBSystem::kDiscount)) * taxRate / 100,
                              digits);
}

// Gives the share of the line's money that goes with this quantity, given what has been taken of
// the line so far. It works on a copy and does not record the quantity as taken; nextPart does
// that.
ReceiptPart ReceiptLineTaken::partOf(double quantity, int digits) const {
    // The line's tax, which the note does not store, is shared out with its money.
    AMBSystem::Take line = take;
    line.money[AMBSystem::kTax] = tax(digits);
    line.money[AMBSystem::kFCTax] = fcTax(digits);
    // A line without an order's discount gets zeros, so that its part has a discount figure to
    // read. try_emplace leaves a discount already there as it is.
    line.money.try_emplace(AMBSystem::kDiscount, 0);
    line.money.try_emplace(AMBSystem::kFCDiscount, 0);
    const AMBSystem::PartMoney part = line.part(quantity, digits);
    const double fcAmount = figureOf(take, AMBSystem::kFCAmount);
    // The received amount already has the unit discount off, so the price before discount is the
    // amount per unit plus that discount: 45.00 for 10 units with 0.50 off gives 5.00. This price
    // is not rounded. A line of zero quantity gets a price of 0 instead of a division by zero.
    return {.amount = part[AMBSystem::kAmount],
            .fcAmount = part[AMBSystem::kFCAmount],
            .orderShare = part[AMBSystem::kDiscount],
            .fcOrderShare = part[AMBSystem::kFCDiscount],
            .tax = part[AMBSystem::kTax],
            .fcTax = part[AMBSystem::kFCTax],
            .fcUnitPrice = take.line.quantity != 0 ? fcAmount / take.line.quantity + fcUnitDiscount : 0,
            .fcUnitDiscount = fcUnitDiscount};
}

// Tells whether the row still carries the received price and unit discount, both as far as the
// digits can show. If so, gridLines bills the part's own money instead of quantity times a rounded
// price.
bool ReceiptPart::billedAsReceived(double price, double unitDiscount, int digits) const {
    // Half of the last digit, since a rounded price can be that far from the true one. With 2
    // digits the limit is 0.005: a received price of 3.3333 matches a row showing 3.33, but not
    // 3.34. The tiny addition lets a difference of exactly one half pass despite floating point
    // error.
    const double half = 0.5 * std::pow(10.0, -digits) + 1e-9;
    return std::fabs(price - fcUnitPrice) < half && std::fabs(unitDiscount - fcUnitDiscount) < half;
}

// The part less its share of the order's discount, without tax.
double ReceiptPart::net(int digits) const { return MoneyRounded(amount - orderShare, digits); }
double ReceiptPart::fcNet(int digits) const { return MoneyRounded(fcAmount - fcOrderShare, digits); }

// The first call for a receipt loads all its lines into receiptLines_, and later calls go on from
// there. The result depends on the calls before it, so lines have to be asked for in the bill's
// order. The cache key does not include the holding, which is why gridLines and reworkFigures both
// clear the cache before they start.
std::optional<ReceiptPart> PurchaseInvoice::receiptPart(Db::Connection& db, const std::string& kind,
                                                        const Db::Value& number, const Db::Value& line, double quantity,
                                                        AMBSystem::Holding holding) {
    const AMBSystem::SourceLines& source = AMBSystem::ReceiptLinesOfKind(kind);
    // The table is part of the key because receipts of different kinds may share a number. A null
    // number is keyed as empty text but goes to the query as null, matches no row, and so gives no
    // part.
    const std::pair<std::string, std::string> key{source.detail, number.isNull() ? std::string() : number.toString()};
    auto found = receiptLines_.find(key);
    if (found == receiptLines_.end()) {
        // Every line of the receipt at once: a bill takes most of its lines from few receipts. What
        // the others took is what processing found under the lines' locks, where it found it.
        const bool note = &source == &AMBSystem::ReceiptLines();
        // The quantities found under the locks serve only for processing, and only once some have
        // been recorded. Otherwise the query adds up what the others took.
        const bool held = holding == AMBSystem::Holding::Processed && !heldTaken_.empty();
        // The placeholders are filled in the order they stand in the SQL: first this invoice's
        // number, as often as the taken expression asks for it, then the receipt number. With held
        // quantities that expression is a literal 0 with no placeholders, so the count must be 0
        // as well.
        Db::Params params(held ? 0 : AMBSystem::ExceptParams(source, holding, "?"), Db::Value(PurchaseInvNo));
        params.push_back(number);
        Db::Recordset lines = db.query(
            std::string("SELECT s.*, ") + (held ? std::string("0") : AMBSystem::TakenSql(source, "s", holding, "?")) +
                " AS Taken, " +
                (note ? "(SELECT m.Exchange_Rate FROM Goods_Receive_Master m WHERE m.GRN_No = s.GRN_No)" : "0") +
                " AS Exchange_Rate FROM " + source.detail + " s WHERE s." + source.number + " = ?",
            params);
        std::map<int64_t, ReceiptLineTaken> taken;
        for (; !lines.eof(); lines.moveNext()) {
            const bool taxable = Text::Trim(lines["TaxType"].isNull() ? std::string() : lines["TaxType"].toString()) ==
                                 "Taxable";
            const int64_t sl = lines["SL_No"].toInt64();
            // The held quantities are keyed by table, receipt number and line, the same names the
            // processing lock uses to record them.
            const auto heldLine = heldTaken_.find({source.detail, key.second, sl});
            AMBSystem::Take take = AMBSystem::TakeIn(lines, source);
            // What the others took, as the query or the lock found it.
            take.line.taken = held && heldLine != heldTaken_.end() ? heldLine->second : lines["Taken"].toDouble();
            // A line that is not taxable gets a rate of 0 whatever percentage is stored, so its
            // tax and each part of that tax come out as 0.
            taken[sl] = {.take = std::move(take),
                         .fcUnitDiscount = AMBSystem::ZeroWhenNull(lines, "GRN_FC_Item_Disc_Amount"),
                         .taxRate = taxable ? AMBSystem::ZeroWhenNull(lines, "TaxPercent") : 0,
                         .exchangeRate = AMBSystem::ZeroWhenNull(lines, "Exchange_Rate")};
        }
        // Stored even when the receipt has no lines, so a number that finds nothing is not queried
        // again for the next row.
        found = receiptLines_.emplace(key, std::move(taken)).first;
    }
    return nextPart(found->second, line, quantity, digits());
}

// Works the part first and then moves the line's running quantity on. If two rows of a bill take 4
// and 6 from one line, the first is worked with what the others took and the second with 4 more.
// Adding before working the part would shift both shares.
std::optional<ReceiptPart> PurchaseInvoice::nextPart(std::map<int64_t, ReceiptLineTaken>& lines, const Db::Value& line,
                                                     double quantity, int amountDigits) {
    // No line number, or one the source does not have, gives no part. The callers then leave the
    // row's own figures standing.
    if (line.isNull()) return std::nullopt;
    const auto source = lines.find(static_cast<int64_t>(Text::Val(line.toString())));
    if (source == lines.end()) return std::nullopt;
    // A reference into the cached map, not a copy: the quantity added below must still be there at
    // the next call.
    ReceiptLineTaken& taken = source->second;
    const ReceiptPart part = taken.partOf(quantity, amountDigits);
    // The next line of this bill on the same source line takes after this one.
    taken.take.line.taken += quantity;
    return part;
}

// The counterpart of receiptPart for a bill made straight from an order. The order number is the
// invoice's own PONo, so the rows share one source and differ only by line.
std::optional<ReceiptPart> PurchaseInvoice::orderPart(Db::Connection& db, const Db::Value& line, double quantity) {
    // Any reference type other than LPO is handled as an import order, which is IPO for the
    // billing source but OPO for the order tables.
    const bool local = RefInvoiceType == "LPO";
    const AMBSystem::SourceLines& order = AMBSystem::PurchaseOrderBilling(local ? "LPO" : "IPO");
    const std::pair<std::string, std::string> key{order.detail, PONo};
    auto found = receiptLines_.find(key);
    if (found == receiptLines_.end()) {
        // What the processed bills took, this one left out once it is processed itself: the
        // order's lock, taken first by every bill of the order, holds it while this one processes.
        const std::string own = "(SELECT COALESCE(SUM(d.Purchase_Inv_Qty), 0) FROM Purchase_Invoice_Detail d JOIN "
                                "Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE "
                                "d.Purchase_Inv_No = ? AND m.Processed_Flag = 1 AND d.GRN_SL_NO = s.SL_No)";
        // A local order's taxable line at the order's rate; an import order's goods carry no tax here.
        const std::string rate = local ? "CASE WHEN TRIM(COALESCE(s.TaxType, '')) = 'Taxable' THEN (SELECT "
                                         "COALESCE(o.LPO_TaxRate, 0) FROM LPO_Master o WHERE o.LPO_No = s.LPO_No) "
                                         "ELSE 0 END"
                                       : "0";
        const PurchaseOrderTables& tables = PurchaseOrderTablesOf(local ? "LPO" : "OPO");
        // The total taken counts this bill too once it is processed, so its own quantity is
        // subtracted. If processed bills took 12 and 5 of that is this bill's, 7 counts as taken;
        // while this bill is unprocessed its own sum is 0 and the full 12 stands. The invoice
        // number fills the placeholder in that subquery, the order number the last one.
        Db::Recordset lines = db.query(std::string("SELECT s.*, ") + AMBSystem::TakenSql(order, "s", AMBSystem::Holding::Processed) +
                                           " - " + own + " AS Taken, " + rate + " AS Tax_Rate FROM " + order.detail +
                                           " s WHERE s." + order.number + " = ?",
                                       {PurchaseInvNo, PONo});
        std::map<int64_t, ReceiptLineTaken> taken;
        // The query has already made the rate 0 for an untaxed line, so the tax type is not tested
        // again here.
        for (; !lines.eof(); lines.moveNext())
            taken[lines["SL_No"].toInt64()] = {
                .take = AMBSystem::TakeIn(lines, order, lines["Taken"].toDouble()),
                .fcUnitDiscount = AMBSystem::ZeroWhenNull(lines, tables.discountColumn),
                .taxRate = AMBSystem::ZeroWhenNull(lines, "Tax_Rate")};
        found = receiptLines_.emplace(key, std::move(taken)).first;
    }
    return nextPart(found->second, line, quantity, digits());
}

// The invoice's discount is always handed on as a foreign amount, even if it was entered as a
// percentage. Reworking the figures thus keeps the amount and works the percentage out again from
// it.
AMBAccounts::FooterDiscount PurchaseInvoice::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = PurchaseInvFCDiscAmount};
}

// The home sub total is what the lines post, each with its tax converted once, and the payable
// what they leave after the discount: the invoice balances at any rate.
void PurchaseInvoice::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    // Comes before any member is assigned, so an exception from here would leave the invoice's
    // earlier figures in place.
    AMBAccounts::NotBelowNothing(figures);
    const double rate = homeRate();
    const auto home = [&](double fc) { return AMBAccounts::HomeFigure(fc, rate, digits()); };
    // Each charged line is converted and rounded by itself, then added up. At a rate multiplying
    // by 1.3, three lines of 1.01 come to 1.31 each and 3.93 together, while converting their
    // total of 3.03 would give 3.94 and no longer match the lines.
    double billed = 0;
    for (const AMBAccounts::LineFigure& line : figures.lines)
        if (line.charged) billed += home(AMBAccounts::MoneyRounded(line.amount + line.tax, digits()));
    PurchaseInvFCSubTotal = InvoiceSubTotal(figures, digits());
    PurchaseInvSubTotal = AMBAccounts::MoneyRounded(billed, digits());
    PurchaseInvDiscPercent = figures.discountPercent;
    PurchaseInvFCDiscAmount = figures.discount;
    PurchaseInvDiscAmount = home(figures.discount);
    PurchaseInvFCAmount = figures.total;
    // Subtracted in home money, not converted from the foreign total. With a sub total of 3.93 and
    // a discount of 0.50 converted to 0.65 this is 3.28, where converting 2.53 at 1.3 would give
    // 3.29 and leave 0.01 unaccounted for.
    PurchaseInvAmount = AMBAccounts::MoneyRounded(PurchaseInvSubTotal - PurchaseInvDiscAmount, digits());
    // Kept whole because reworkFigures needs the discount share of each line afterwards.
    figures_ = figures;
}

// Turns the ticked rows into figure lines and fills billedRows_ alongside, one entry for each line
// returned and in the same order. Throws when the invoice has no grid.
std::vector<AMBAccounts::FigureLine> PurchaseInvoice::gridLines(Db::Connection& db) {
    if (PInvoiceGridName == nullptr) throw std::runtime_error("No grid of invoice lines");
    const GridModel::Grid& grid = *PInvoiceGridName;
    const bool receipts = InvoiceType == "GRN";
    const bool ofOrder = billsOrderLines();
    // Both start afresh, since the running shares already hold what an earlier call took. Without
    // this a second working would count the bill's own rows as taken before it.
    receiptLines_.clear();
    billedRows_.clear();
    std::vector<AMBAccounts::FigureLine> lines;
    const int end = PurchaseInvoiceLineEnd(grid);
    for (int r = 1; r < end; ++r) {
        if (!grid.isTicked(r, BillCol::Tick)) continue;
        const auto text = [&](int col) { return Text::Trim(grid.text(r, col)); };
        BilledRow billed{.row = r, .part = std::nullopt};
        const double net = cell(grid, r, BillCol::NetAmount);
        const double fcNet = cell(grid, r, BillCol::FCNetAmount);
        billed.net = net != 0 ? net : cell(grid, r, BillCol::Amount);
        billed.fcNet = fcNet != 0 ? fcNet : cell(grid, r, BillCol::FCAmount);
        // What it takes of its receipt line is the line's running share, whatever the row was
        // offered; a net given is less that part's share of the order's discount, not the row's.
        const Db::Value sourceLine =
            text(BillCol::SourceLine).empty() ? Db::Value() : Db::Value(Text::Val(text(BillCol::SourceLine)));
        // Row by row from the top, so that two rows on one source line share it in the order they
        // are shown. An invoice of neither kind has no part and keeps the row's figures.
        if (receipts)
            billed.part = receiptPart(db, grid.text(r, BillCol::ReceiptKind), text(BillCol::GRNNo), sourceLine,
                                      cell(grid, r, BillCol::Quantity), AMBSystem::Holding::Saved);
        else if (ofOrder)
            billed.part = orderPart(db, sourceLine, cell(grid, r, BillCol::Quantity));
        // A free line is never treated as billed as received, even when its price matches.
        const bool free = cell(grid, r, BillCol::FreeOfCharge) != 0;
        // Billed as received, the part owes what it took of the line, not quantity x price: the
        // parts of a line then owe what was received.
        const bool asReceived = billed.part && !free &&
                                billed.part->billedAsReceived(cell(grid, r, BillCol::FCUnitPrice),
                                                              cell(grid, r, BillCol::FCUnitDiscount), digits());
        if (asReceived) {
            billed.net = billed.part->net(digits());
            billed.fcNet = billed.part->fcNet(digits());
        } else if (billed.part && fcNet != 0) {
            // The row's own share of the order's discount is put back and the part's share taken
            // off instead. A net of 43.00 with a share of 2.00 becomes 43.01 when the part's share
            // is 1.99.
            billed.net =
                MoneyRounded(net + cell(grid, r, BillCol::OrderDiscountShare) - billed.part->orderShare, digits());
            billed.fcNet =
                MoneyRounded(fcNet + cell(grid, r, BillCol::FCOrderDiscountShare) - billed.part->fcOrderShare, digits());
        }
        // The form works a line out in the bill's currency alone: a foreign line's home net is its
        // own net converted once.
        if (ForeignCurrencyFlag) billed.net = HomeFigure(billed.fcNet, homeRate(), digits());
        const double rate = cell(grid, r, BillCol::TaxRate);
        // A row billed as received brings the part's share of the receipt's tax with it. Otherwise
        // the tax is left unset and the rate is what there is to work it from.
        lines.push_back({.free = free,
                         .taxable = rate != 0,
                         .amount = billed.fcNet,
                         .taxRate = rate,
                         .tax = asReceived ? std::optional(billed.part->fcTax) : std::nullopt});
        billedRows_.push_back(billed);
    }
    return lines;
}

void PurchaseInvoice::workOutFigures(Db::Connection& db) { takeFigures(BillFigures(gridLines(db), footerDiscount(), digits())); }

// Returns the figures without setting the invoice's totals, but through gridLines it still resets
// billedRows_ and the running shares.
AMBAccounts::DocumentFigures PurchaseInvoice::GridFigures(Db::Connection& db, AMBAccounts::FooterDiscount discount) {
    return BillFigures(gridLines(db), discount, digits());
}

// Passes over the stored lines three times: to work their parts, to note their discount shares,
// and to build the figures. The recordset must come in on its first row and is left there. The
// object's totals are still the saved ones on entry, which the comparison at the end relies on.
void PurchaseInvoice::reworkFigures(Db::Connection& db, Db::Recordset& stored) {
    receiptLines_.clear();
    parts_.clear();
    const bool receipts = InvoiceType == "GRN";
    const bool ofOrder = billsOrderLines();
    const double rate = homeRate();
    const int d = digits();
    // The lines saved at what they took of their receipt or order lines: they owe their parts as
    // worked now.
    std::set<int64_t> asReceived;
    for (; (receipts || ofOrder) && !stored.eof(); stored.moveNext()) {
        const double quantity = AMBSystem::ZeroWhenNull(stored, "Purchase_Inv_Qty");
        const std::optional<ReceiptPart> part =
            receipts ? receiptPart(db, stored["GRN_Flag"].isNull() ? std::string() : stored["GRN_Flag"].toString(),
                                   stored["GRN_No"], stored["GRN_SL_NO"], quantity, AMBSystem::Holding::Processed)
                     : orderPart(db, stored["GRN_SL_NO"], quantity);
        // With no source line found, the stored row keeps its saved figures and is not counted as
        // received.
        if (!part) continue;
        const int64_t line = stored["SL_No"].toInt64();
        parts_[line] = *part;
        // Compares the billed amount with the part as it was saved, not as just worked. A saved
        // part of 45.00 less 2.00 with 43.00 billed followed the receipt, so it follows the new
        // part; with 42.00 billed it had its own price and keeps it.
        const double savedPartNet = MoneyRounded(
            AMBSystem::ZeroWhenNull(stored, "GRN_FC_Item_Amount") - AMBSystem::ZeroWhenNull(stored, "PO_FC_Disc_Amount"), d);
        if (AMBSystem::ZeroWhenNull(stored, "FOC_Flag") == 0 &&
            std::fabs(AMBSystem::ZeroWhenNull(stored, "Purchase_Inv_FC_Item_Amount") - savedPartNet) < 0.0000001)
            asReceived.insert(line);
        // Only a part that moved since the save is stored again.
        const auto same = [&](const char* column, double value) {
            // Money read back as a double may differ in its last bits, so values this close count
            // as equal.
            return std::fabs(AMBSystem::ZeroWhenNull(stored, column) - value) < 0.0000001;
        };
        // A null tax is tested on its own: read as zero it would equal a part with no tax, and the
        // column would stay null.
        if (same("GRN_Item_Amount", part->amount) && same("GRN_FC_Item_Amount", part->fcAmount) &&
            same("PO_Disc_Amount", part->orderShare) && same("PO_FC_Disc_Amount", part->fcOrderShare) &&
            !stored["GRN_Tax_Amount"].isNull() && same("GRN_Tax_Amount", part->tax))
            continue;
        db.execute("UPDATE Purchase_Invoice_Detail SET GRN_Item_Amount = ?, GRN_FC_Item_Amount = ?, PO_Disc_Amount = ?,"
                   " PO_FC_Disc_Amount = ?, GRN_Tax_Amount = ? WHERE Purchase_Inv_No = ? AND SL_No = ?",
                   {part->amount, part->fcAmount, part->orderShare, part->fcOrderShare, part->tax, PurchaseInvNo,
                    line});
    }
    stored.moveFirst();
    // Noted in row order, because the figures come back by position and not by line number. Entry
    // i here and figures_.lines[i] below must be the same stored line.
    std::vector<std::pair<int64_t, double>> storedShares;
    for (; !stored.eof(); stored.moveNext())
        storedShares.emplace_back(stored["SL_No"].toInt64(),
                                  AMBSystem::ZeroWhenNull(stored, "Purchase_Inv_Overall_FC_Disc_Amount"));
    stored.moveFirst();
    // Taken before takeFigures overwrites these members.
    const std::vector<double> before{PurchaseInvSubTotal,   PurchaseInvFCSubTotal, PurchaseInvDiscPercent,
                                     PurchaseInvDiscAmount, PurchaseInvFCDiscAmount, PurchaseInvAmount,
                                     PurchaseInvFCAmount,   BalanceAmount,         BalanceFCAmount};
    std::vector<AMBAccounts::FigureLine> lines;
    for (; !stored.eof(); stored.moveNext()) {
        AMBAccounts::FigureLine figure = StoredBillLine(stored);
        const int64_t line = stored["SL_No"].toInt64();
        if (asReceived.count(line) != 0) {
            const ReceiptPart& part = parts_.at(line);
            // Only a taxable line takes the part's tax; an untaxed one is left without.
            if (figure.taxable) figure.tax = part.fcTax;
            // The foreign net decides whether the row is stored again. The home amount follows the
            // rule in gridLines: converted on a foreign bill, the part's own home net otherwise.
            if (std::fabs(*figure.amount - part.fcNet(d)) > 0.0000001) {
                figure.amount = part.fcNet(d);
                db.execute("UPDATE Purchase_Invoice_Detail SET Purchase_Inv_Item_Amount = ?, Purchase_Inv_FC_Item_Amount"
                           " = ? WHERE Purchase_Inv_No = ? AND SL_No = ?",
                           {ForeignCurrencyFlag ? HomeFigure(part.fcNet(d), rate, d) : part.net(d), part.fcNet(d),
                            PurchaseInvNo, line});
            }
        }
        // Free and unmatched lines are added too, which keeps the positions in step with
        // storedShares.
        lines.push_back(figure);
    }
    stored.moveFirst();
    takeFigures(BillFigures(std::move(lines), footerDiscount(), d));
    const bool discounted = PurchaseInvFCDiscAmount > 0;
    // With no footer discount no share is written. Otherwise only the shares that changed are
    // stored, in both currencies.
    for (size_t i = 0; discounted && i < storedShares.size(); ++i) {
        const double share = figures_.lines[i].discountShare;
        if (std::fabs(share - storedShares[i].second) < 0.0000001) continue;
        db.execute("UPDATE Purchase_Invoice_Detail SET Purchase_Inv_Overall_FC_Disc_Amount = ?,"
                   " Purchase_Inv_Overall_Disc_Amount = ? WHERE Purchase_Inv_No = ? AND SL_No = ?",
                   {share, AMBAccounts::HomeFigure(share, rate, digits()), PurchaseInvNo, storedShares[i].first});
    }
    stored.moveFirst();
    // Must list its values in the same order as before. The payable stands a second time at the
    // end, opposite the two balances: the whole payable is open at this point, so a stored balance
    // that differs from it also causes the master to be written.
    const std::vector<double> after{PurchaseInvSubTotal,   PurchaseInvFCSubTotal, PurchaseInvDiscPercent,
                                    PurchaseInvDiscAmount, PurchaseInvFCDiscAmount, PurchaseInvAmount,
                                    PurchaseInvFCAmount,   PurchaseInvAmount,     PurchaseInvFCAmount};
    // The master is stored again only when its figures moved since the save.
    if (std::equal(before.begin(), before.end(), after.begin(),
                   [](double a, double b) { return std::fabs(a - b) < 0.0000001; }))
        return;
    db.execute("UPDATE Purchase_Invoice_Master SET Purchase_Inv_SubTotal = ?, Purchase_Inv_FC_SubTotal = ?,"
               " Purchase_Inv_Disc_Percent = ?, Purchase_Inv_Disc_Amount = ?, Purchase_Inv_FC_Disc_Amount = ?,"
               " Purchase_Inv_Amount = ?, Purchase_Inv_FC_Amount = ?, Balance_Amount = ?, Balance_FCAmount = ?"
               " WHERE Purchase_Inv_No = ?",
               {PurchaseInvSubTotal, PurchaseInvFCSubTotal, PurchaseInvDiscPercent, PurchaseInvDiscAmount,
                PurchaseInvFCDiscAmount, PurchaseInvAmount, PurchaseInvFCAmount, PurchaseInvAmount, PurchaseInvFCAmount,
                PurchaseInvNo});
}

}  // namespace AMBPurchase
