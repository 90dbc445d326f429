// A sales invoice's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the invoice stores them, the stored rows' when processing works them
// again under the deliveries' locks. Each line takes its part of its delivery line by the running
// total, and its taxable mark from its item card.

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBSales/LineParts.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

namespace {

using AMBAccounts::DiscountBy;
using AMBAccounts::FigureLine;
using AMBAccounts::FooterDiscount;

// A line as it names its delivery line ("" for none) and its item (with the company prefix).
struct LineSource {
    std::string deliveryNo;
    // Used only together with a delivery number; a line with an empty deliveryNo is never looked
    // up by this.
    int64_t deliveryLine = 0;
    std::string itemCode;
};

// A null tax type counts as not taxable, and so does any text other than "Taxable" in exactly that
// case once trimmed.
bool TaxableText(const Db::Value& taxType) { return !taxType.isNull() && Text::Trim(taxType.toString()) == "Taxable"; }

// Each line's part of its delivery line now and its item card's mark, the delivery lines read in
// one query; a line whose delivery line is not stored keeps its own amount, or its price's.
void TakeParts(Db::Connection& db, const std::vector<LineSource>& sources, std::vector<FigureLine>& lines, int digits) {
    // Maps each delivery line to the positions in `lines` that name it, a list because two invoice
    // lines may name the same one.
    std::map<std::pair<std::string, int64_t>, std::vector<size_t>> wanted;
    std::set<std::string> deliveries;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].deliveryNo.empty()) continue;
        wanted[{sources[i].deliveryNo, sources[i].deliveryLine}].push_back(i);
        deliveries.insert(sources[i].deliveryNo);
    }
    std::vector<bool> found(lines.size(), false);
    // Without a delivery number the IN list would be empty, which is not valid SQL, so the query
    // is skipped and the lines go to the item card look-up below.
    if (!deliveries.empty()) {
        std::string marks;
        Db::Params numbers;
        for (const std::string& number : deliveries) {
            // One placeholder for each distinct delivery: three numbers give "?, ?, ?", with the
            // parameters in the same order.
            marks += marks.empty() ? "?" : ", ?";
            numbers.push_back(number);
        }
        Db::Recordset row = db.query("SELECT v.*, i.TaxType AS Card_Tax_Type FROM DeliveriesForInvoicingBasic v LEFT JOIN"
                                     " Item_Master i ON i.Item_Code = v.Item_Code WHERE v.Delivery_No IN (" +
                                         marks + ")",
                                     numbers);
        for (; !row.eof(); row.moveNext()) {
            const auto match = wanted.find({Text::Trim(row["Delivery_No"].toString()), row["SL_No"].toInt64()});
            // The query asks by delivery number alone, so it also returns lines of those
            // deliveries that this invoice does not bill.
            if (match == wanted.end()) continue;
            for (const size_t i : match->second) {
                const LinePart part = DeliveryLinePart(row, lines[i].quantity, digits);
                // Replaces whatever amount and carried discount the caller put in; only lines
                // without a stored delivery line keep theirs.
                lines[i].amount = part.amount;
                lines[i].carriedDiscount = part.fcDiscount;
                lines[i].taxable = TaxableText(row["Card_Tax_Type"]);
                found[i] = true;
            }
        }
    }
    // Lines not matched above still need their item card's mark, asked for one at a time. One
    // without an item code keeps the mark it came with.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!found[i] && !sources[i].itemCode.empty())
            lines[i].taxable = TaxableText(
                db.scalar("SELECT TaxType FROM Item_Master WHERE Item_Code = ?", {sources[i].itemCode}));
}

// A line as processing finds it stored; a share of -1 is none.
struct StoredLine {
    // Kept as the database value it was read as, to find the same row again when it is rewritten.
    Db::Value number;
    AMBAccounts::LineFigure figure;
    double carried = 0;
    bool taxable = false;
};

// Decides whether a line's delivery number is passed on. For any other kind the callers leave it
// empty, so that TakeParts does not look for a delivery line.
bool IsDelivery(const std::string& kind) {
    return Text::EqualsNoCase(kind, "SalesOrder") || Text::EqualsNoCase(kind, "Direct");
}

}  // namespace

// A row with only one of the two columns filled still counts. With rows 1 and 2 filled and row 3
// blank in both, the loop stops at 3 and returns 2, whatever stands below; a grid with only its
// heading gives 0.
int SalesInvoiceLineCount(const GridModel::Grid& grid) {
    using namespace InvoiceGrid;
    int row = 1;
    while (row < grid.rows() && !(Text::Trim(grid.text(row, BranchName)).empty() &&
                                  Text::Trim(grid.text(row, DeliveryIdentity)).empty()))
        ++row;
    return row - 1;
}

// Works the figures up to twice. Say the lines carry 3 and 2. A given discount that comes to 5
// equals the carried 5, so the last return keeps each line's own share. One that comes to 6
// differs, so the figures are worked with 6 as the invoice's own discount and nothing carried.
AMBAccounts::DocumentFigures SalesInvoiceFigures(std::vector<FigureLine> lines, FooterDiscount given, double taxRate,
                                                 int amountDigits) {
    // The lines are moved into `input` here, so everything below must read input.lines and not the
    // parameter.
    AMBAccounts::FiguresInput input{.lines = std::move(lines), .taxRate = taxRate, .amountDigits = amountDigits};
    std::vector<double> carried;
    for (const FigureLine& line : input.lines) carried.push_back(line.carriedDiscount);
    input.discount = {.by = DiscountBy::Carried};
    if (given.by != DiscountBy::Carried) {
        // A discount of its own replaces what the lines carry.
        AMBAccounts::FiguresInput own = input;
        own.discount = given;
        for (FigureLine& line : own.lines) line.carriedDiscount = 0;
        // This first run only turns the given discount, percentage or amount, into the amount it
        // comes to, so that it can be compared with the carried one.
        const double amount = AMBAccounts::WorkOutFigures(own).discount;
        if (amount != AMBAccounts::CarriedDiscount(carried, amountDigits)) {
            own.discount = {.by = DiscountBy::Amount, .value = amount};
            return AMBAccounts::WorkOutFigures(own);
        }
    }
    return AMBAccounts::WorkOutFigures(input);
}

// The rows, lines and sources are filled in step, so one position means the same line in all
// three. With rows 1 to 3 and row 2 unticked, rows is {1, 3} and lines[1] belongs to grid row 3.
// Skipping a row in only one of them would give parts to the wrong lines.
InvoiceGridLines SalesInvoiceGridLines(Db::Connection& db, const GridModel::Grid& grid,
                                       const std::string& companyPrefix, int amountDigits) {
    using namespace InvoiceGrid;
    InvoiceGridLines out;
    std::vector<LineSource> sources;
    const int count = SalesInvoiceLineCount(grid);
    for (int row = 1; row <= count; ++row) {
        if (!grid.isTicked(row, Selected)) continue;
        out.rows.push_back(row);
        out.lines.push_back({.quantity = grid.value(row, InvoiceQty),
                             .unitPrice = grid.value(row, FCUnitPrice),
                             .unitDiscount = grid.value(row, FCUnitDiscount),
                             .free = grid.value(row, FreeOfCharge) != 0});
        // The grid shows the code without the company prefix, while the item card is looked up
        // with it. A blank code stays blank, or the bare prefix would be looked up as an item.
        const std::string item = Text::Trim(grid.text(row, ItemCode));
        sources.push_back({.deliveryNo = IsDelivery(Text::Trim(grid.text(row, DeliveryKind)))
                                             ? Text::Trim(grid.text(row, DeliveryNo))
                                             : std::string(),
                           .deliveryLine = static_cast<int64_t>(grid.value(row, DeliveryLineNo)),
                           .itemCode = item.empty() ? std::string() : companyPrefix + item});
    }
    // Called once after the loop, so that all deliveries are read by a single query.
    TakeParts(db, sources, out.lines, amountDigits);
    return out;
}

// A total that just uses up the room is allowed. The rounding matters there: with limit 0.3,
// balance 0.1 and total 0.2, the bare difference is 0.19999999999999998 and would count as beyond;
// rounded to 2 digits it is 0.20 and does not.
bool BeyondCreditLimit(double limit, double balance, double total, int amountDigits) {
    return AMBAccounts::MoneyRounded(limit - balance, amountDigits) < total;
}

// Without Discount this reads a field that takeFigures overwrites, so it has to be called before
// the new figures are taken.
AMBAccounts::FooterDiscount SalesInvoice::footerDiscount() const {
    return Discount.value_or(FooterDiscount{.by = DiscountBy::Amount, .value = SalesInvFCDiscAmount});
}

void SalesInvoice::takeFiguresOfNoLines() {
    // Kept aside because takeFigures overwrites both discount fields with those of the empty
    // figures.
    const double given = SalesInvFCDiscAmount;
    takeFigures({});
    SalesInvDiscAmount = SalesInvFCDiscAmount = given;
}

// One currency: the home figures are the shown ones.
void SalesInvoice::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    // Called before any field is set, so if it throws the invoice still holds its former figures.
    AMBAccounts::NotBelowNothing(figures);
    SalesInvSubtotal = SalesInvFCsubtotal = figures.subTotal;
    SalesInvDiscPercent = figures.discountPercent;
    SalesInvDiscAmount = SalesInvFCDiscAmount = figures.discount;
    SalesInvTaxAmount = SalesInvFCTaxAmount = figures.tax;
    SalesInvTotalAmount = SalesInvFCTotalAmount = figures.total;
    figures_ = figures;
}

// Takes SalesInvTaxPercent as it stands, so the rate must have been read before.
void SalesInvoice::workOutFigures(Db::Connection& db) {
    const int digits = static_cast<int>(AmtDig);
    InvoiceGridLines grid =
        SalesInvoiceGridLines(db, GridModel::Require(InvoiceGridName, "invoice lines"), CompanyPrefix, digits);
    figureRows_ = std::move(grid.rows);
    figureLines_ = std::move(grid.lines);
    // figureLines_ is passed as a copy, so the member still holds the lines after the figures are
    // worked out.
    takeFigures(SalesInvoiceFigures(figureLines_, footerDiscount(), SalesInvTaxPercent, digits));
}

// Reads the stored lines, holding each one's delivery on the way, takes their parts afresh and
// writes back only what differs. The delivery lines are read in TakeParts, after the loop has
// asked for every lock; reading them earlier could use quantities another bill is about to change.
bool SalesInvoice::reworkFigures(Db::Connection& db, const DeliveryLock& lock) {
    // readTaxRate overwrites the field, so the stored rate is kept for the comparison that decides
    // whether the master row is written.
    const double storedRate = SalesInvTaxPercent;
    if (!readTaxRate(db)) return false;
    // The company's digits: the form processes without setting AmtDig.
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    Db::Recordset line =
        db.query("SELECT * FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? ORDER BY SL_No", {SalesInvNo});
    std::vector<LineSource> sources;
    std::vector<FigureLine> lines;
    std::vector<StoredLine> stored;
    for (; !line.eof(); line.moveNext()) {
        const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
        const auto text = [&](const char* column) {
            return line[column].isNull() ? std::string() : Text::Trim(line[column].toString());
        };
        const std::string kind = text("Delivery_Flag");
        // The lock may be an empty function; the lines are then worked out without holding their
        // deliveries.
        if (lock) lock(kind, text("Delivery_No"));
        stored.push_back({.number = line["SL_No"],
                          .figure = {.amount = figure("Sales_Inv_Item_Amount"),
                                     .discountShare = line["Sales_Inv_Overall_Disc_Amount"].isNull()
                                                          ? -1
                                                          : figure("Sales_Inv_Overall_Disc_Amount")},
                          .carried = figure("Sales_Ord_Overall_Disc"),
                          .taxable = text("TaxType") == "Taxable"});
        // The stored amount and carried discount go in first, so a line whose delivery line is not
        // found keeps them.
        lines.push_back({.quantity = figure("Sales_Inv_Qty"),
                         .unitPrice = figure("Sales_Inv_FC_Unit_Price"),
                         .unitDiscount = figure("Sales_Inv_Dtl_FC_Disc_Amount"),
                         .free = figure("FOC_Flag") != 0,
                         .amount = stored.back().figure.amount,
                         .carriedDiscount = stored.back().carried});
        // The item code is used as stored; only codes from the grid get the company prefix added.
        sources.push_back({.deliveryNo = IsDelivery(kind) ? text("Delivery_No") : std::string(),
                           .deliveryLine = static_cast<int64_t>(figure("Delivery_Dtl_SL_No")),
                           .itemCode = text("Item_Code")});
    }
    // Saved beside another bill of a line, the part taken at save may no longer be this one's: the
    // part that completes the line takes what the processed ones left.
    TakeParts(db, sources, lines, digits);
    // Stored as what its lines carried, the discount follows their parts now.
    std::vector<double> storedShares;
    // If the stored lines carried 3.00 and 2.00 and the invoice holds 5.00, the discount counts as
    // carried: should the second part now carry 2.50, it becomes 5.50. An invoice holding 4.00
    // goes through footerDiscount instead and does not follow the lines.
    for (const StoredLine& s : stored) storedShares.push_back(s.carried);
    const FooterDiscount discount =
        AMBAccounts::MoneyRounded(SalesInvFCDiscAmount, digits) == AMBAccounts::CarriedDiscount(storedShares, digits)
            ? FooterDiscount{.by = DiscountBy::Carried}
            : footerDiscount();
    // Copied before takeFigures replaces these fields, for the comparison with the master row
    // below.
    const double storedTotal = SalesInvFCTotalAmount, storedTax = SalesInvFCTaxAmount;
    const double storedSubTotal = SalesInvFCsubtotal, storedDiscount = SalesInvFCDiscAmount;
    takeFigures(SalesInvoiceFigures(lines, discount, SalesInvTaxPercent, digits));
    // What is stored as worked out is left as it is.
    for (size_t i = 0; i < lines.size(); ++i) {
        const AMBAccounts::LineFigure& figure = figures_.lines[i];
        // Without a discount the share is -1, the mark given to a stored null. Such a row
        // therefore compares equal and is left alone, while a stored 0 is rewritten as null.
        const double share = figures_.discount > 0 ? figure.discountShare : -1;
        const StoredLine& was = stored[i];
        if (was.figure.amount == figure.amount && was.figure.discountShare == share &&
            was.carried == lines[i].carriedDiscount && was.taxable == lines[i].taxable)
            continue;
        // One currency, so the home and foreign columns get the same values.
        db.execute("UPDATE Sales_Invoice_Detail SET Sales_Inv_Item_Amount = ?, Sales_Inv_FC_Item_Amount = ?,"
                   " Sales_Ord_Overall_Disc = ?, Sales_Ord_Overall_FC_Disc = ?, Sales_Inv_Overall_Disc_Amount = ?,"
                   " TaxType = ? WHERE Sales_Inv_No = ? AND SL_No = ?",
                   {figure.amount, figure.amount, lines[i].carriedDiscount, lines[i].carriedDiscount,
                    share < 0 ? Db::Value() : Db::Value(share), lines[i].taxable ? "Taxable" : "Exempted", SalesInvNo,
                    was.number});
    }
    // The foreign fields are enough to compare, since takeFigures sets the home ones to the same
    // values.
    if (storedSubTotal == SalesInvFCsubtotal && storedDiscount == SalesInvFCDiscAmount &&
        storedTax == SalesInvFCTaxAmount && storedTotal == SalesInvFCTotalAmount && storedRate == SalesInvTaxPercent)
        return true;
    // Both balance columns are set to the whole new total, so that they do not keep the amount of
    // the former one.
    db.execute("UPDATE Sales_Invoice_Master SET Sales_Inv_SubTotal = ?, Sales_Inv_FC_SubTotal = ?,"
               " Sales_Inv_Disc_Amount = ?, Sales_Inv_FC_Disc_Amount = ?, Sales_Inv_Tax_Percent = ?,"
               " Sales_Inv_Tax_Amount = ?, Sales_Inv_FC_Tax_Amount = ?, Sales_Inv_Total_Amount = ?,"
               " Sales_Inv_FC_Total_Amount = ?, Balance_Amount = ?, Balance_FCAmount = ? WHERE Sales_Inv_No = ?",
               {SalesInvSubtotal, SalesInvFCsubtotal, SalesInvDiscAmount, SalesInvFCDiscAmount, SalesInvTaxPercent,
                SalesInvTaxAmount, SalesInvFCTaxAmount, SalesInvTotalAmount, SalesInvFCTotalAmount,
                SalesInvTotalAmount, SalesInvFCTotalAmount, SalesInvNo});
    return true;
}

bool SalesInvoice::readTaxRate(Db::Connection& db) {
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, SalesInvTaxPercent, errDesc_);
}

}  // namespace AMBSales
