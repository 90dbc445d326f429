// A goods receipt's figures, worked out by the one figures function from its lines: each line's
// part of its order line (its quantity's share of the line's amount and of the order's discount,
// by the running total, the completing part taking the rest), its tax at its own rate. A free
// line is valued as any other: its goods come into stock at their worth, its tax is credited, and
// the note's sub total is its lines' worth. The grid's lines as the form shows them and the note stores them; the stored lines
// as processing works them again under the order's lock and as posting takes them.

#include <algorithm>
#include <vector>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

namespace {

namespace G = GRNGrid;

constexpr AMBAccounts::FigureRules kReceiptRules{.taxedByLine = true};

AMBAccounts::FiguresInput ReceiptInput(int amountDigits) {
    return {.discount = {.by = AMBAccounts::DiscountBy::Carried}, .amountDigits = amountDigits, .rules = kReceiptRules};
}

double NumberOf(const Db::Recordset& row, const char* column) {
    return row[column].isNull() ? 0.0 : row[column].toDouble();
}

// A stored line as its figures take it, its part of the order line as it stands.
AMBAccounts::FigureLine StoredLine(const Db::Recordset& line) {
    const bool taxable = !line["TaxType"].isNull() && Text::Trim(line["TaxType"].toString()) == "Taxable";
    return {.quantity = NumberOf(line, "grn_qty"),
            .taxable = taxable,
            .amount = NumberOf(line, "GRN_FC_Item_Amount"),
            .carriedDiscount = NumberOf(line, "PO_Overall_FC_Disc"),
            .taxRate = taxable ? NumberOf(line, "TaxPercent") : 0.0};
}

}  // namespace

double OrderLineUnitPrice(double amount, double quantity, int amountDigits) {
    return quantity == 0 ? 0 : AMBAccounts::MoneyRounded(amount / quantity, amountDigits);
}

bool GRNStoresRow(const GridModel::Grid& grid, int row) {
    return grid.value(row, G::Tick) != 0 && grid.value(row, G::OrderedQty) > 0;
}

ReceiptFigures GRNFigures(const GridModel::Grid& grid, const std::map<int64_t, ReceivedOrderLine>& orderLines,
                          int amountDigits, std::optional<double> taxRate) {
    ReceiptFigures out;
    AMBAccounts::FiguresInput input = ReceiptInput(amountDigits);
    for (int row = 1; row < grid.rows(); ++row) {
        if (!GRNStoresRow(grid, row)) continue;
        const auto found = orderLines.find(static_cast<int64_t>(grid.value(row, G::OrderLine)));
        if (found == orderLines.end() || found->second.take.line.quantity == 0) continue;
        // The order's share of its discount as the row shows it.
        AMBSystem::Take order = found->second.take;
        order.money[AMBSystem::kFCDiscount] = grid.value(row, G::OverallFCDiscount);
        const double received = grid.value(row, G::ReceivedQty);
        const AMBSystem::PartMoney part = order.part(received, amountDigits);
        const bool taxable = Text::Trim(grid.text(row, G::TaxType)) == "Taxable";
        input.lines.push_back({.quantity = received,
                               .taxable = taxable,
                               .amount = part[AMBSystem::kFCAmount],
                               .carriedDiscount = part[AMBSystem::kFCDiscount],
                               .taxRate = taxable ? taxRate.value_or(grid.value(row, G::TaxRate)) : 0.0});
        out.rows.push_back(row);
    }
    out.figures = AMBAccounts::WorkOutFigures(input);
    out.totalWithTax = AMBAccounts::MoneyRounded(out.figures.subTotal + out.figures.tax, amountDigits);
    return out;
}

AMBAccounts::DocumentFigures GRNFigures(Db::Recordset& stored, int amountDigits) {
    AMBAccounts::FiguresInput input = ReceiptInput(amountDigits);
    for (; !stored.eof(); stored.moveNext()) input.lines.push_back(StoredLine(stored));
    return AMBAccounts::WorkOutFigures(input);
}

double GRN::home(double figure) const { return AMBAccounts::HomeFigure(figure, ExchangeRate, digits()); }

// What the note stores over its lines: their worth and their discount; its total before tax,
// which its lines credit each with its own. The home twins are the sums of the lines' own, as its
// stock and postings carry them.
void GRN::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    AMBAccounts::NotBelowNothing(figures);
    GRNFCSubTotal = figures.subTotal;
    GRNFCDiscountAmount = figures.discount;
    GRNSubTotal = AMBAccounts::HomeSum(figures.lines, &AMBAccounts::LineFigure::amount, ExchangeRate, digits());
    GRNDiscountAmount =
        AMBAccounts::HomeSum(figures.lines, &AMBAccounts::LineFigure::discountShare, ExchangeRate, digits());
    figures_ = figures;
}

void GRN::saveTotals(Db::Connection& db) {
    const int d = digits();
    AMBSystem::RowWriter()
        .set("GRN_SubTotal", GRNSubTotal)
        .set("GRN_FC_SubTotal", GRNFCSubTotal)
        .set("GRN_Discount_Amount", GRNDiscountAmount)
        .set("GRN_FC_Discount_Amount", GRNFCDiscountAmount)
        .set("GRN_Total_Amount", AMBAccounts::MoneyRounded(GRNSubTotal - GRNDiscountAmount, d))
        .set("GRN_FC_Total_Amount", AMBAccounts::MoneyRounded(GRNFCSubTotal - GRNFCDiscountAmount, d))
        .update(db, "Goods_Receive_Master", "GRN_No", GRNNo);
}

// Under the order's lock, before the note's quantities are received: each line's part of its order
// line worked out again from what the line has received, so that notes saved side by side take
// their parts in the order they are processed; then the note's figures from its lines, stored.
void GRN::reworkFigures(Db::Connection& db) {
    const int d = digits();
    const std::map<int64_t, ReceivedOrderLine> orderLines =
        ReceivedOrderLinesOf(db, GRNRefDocumentPrefix, GRNRefDocumentNo, GRNNo, TakenBy::Received);
    Db::Recordset line = db.query("SELECT * FROM Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No", {GRNNo});
    AMBAccounts::FiguresInput input = ReceiptInput(d);
    std::vector<int64_t> moved;  // SL_No of the lines whose part or rate moved
    for (; !line.eof(); line.moveNext()) {
        AMBAccounts::FigureLine figure = StoredLine(line);
        // Processed after a change of its code's rate, the note is taxed at the rate the books hold.
        bool changed = booksRate_ && figure.taxable && figure.taxRate != *booksRate_;
        if (changed) figure.taxRate = *booksRate_;
        const auto found = line["POD_SL_NO"].isNull() ? orderLines.end() : orderLines.find(line["POD_SL_NO"].toInt64());
        if (found != orderLines.end()) {
            const AMBSystem::PartMoney part = found->second.take.part(figure.quantity, d);
            const double amount = part.again(AMBSystem::kFCAmount, *figure.amount, d);
            const double share = part.again(AMBSystem::kFCDiscount, figure.carriedDiscount, d);
            changed = changed || amount != *figure.amount || share != figure.carriedDiscount;
            figure.amount = amount;
            figure.carriedDiscount = share;
        }
        if (changed) moved.push_back(line["SL_No"].toInt64());
        input.lines.push_back(figure);
    }
    takeFigures(AMBAccounts::WorkOutFigures(input));
    line.moveFirst();
    for (size_t i = 0; !line.eof(); line.moveNext(), ++i) {
        if (std::find(moved.begin(), moved.end(), line["SL_No"].toInt64()) == moved.end()) continue;
        const AMBAccounts::LineFigure& figure = figures_.lines[i];
        db.execute("UPDATE Goods_Receive_Detail SET GRN_FC_Item_Amount = ?, GRN_Item_Amount = ?, PO_Overall_Disc = ?, "
                   "PO_Overall_FC_Disc = ?, TaxPercent = ? WHERE GRN_No = ? AND SL_No = ?",
                   {figure.amount, home(figure.amount), home(figure.discountShare), figure.discountShare,
                    input.lines[i].taxRate.value_or(0.0), GRNNo, line["SL_No"]});
    }
    saveTotals(db);
}

}  // namespace AMBPurchase
