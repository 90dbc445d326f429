// An order's goods followed to their bill: one line ordered, received and billed, the bill by the
// order or by its receipt, before the goods, after them, or saved before them and processed after.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkRefusal.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

// Orders, receipts and bills are put through the purchase components by filling a grid as a window
// would, and each helper answers "" or the text of a refusal. Saving and processing are separate
// helpers, so a step can put other work between them. Processing also tells the model, when the
// books have one, what should have happened: an order's line gives its receipts their amounts, and
// a receipt's line gives its bills theirs. The steps draw a line, run these halves in varying
// order and compare the outcome with the order or the model.
constexpr const char* kInventory = "DCHOAS11002";

// The item is pointed to, not owned. SavedPurchaseOrder copies a line into a callback that runs
// later, so the item must outlive every copy.
struct OrderedLine {
    const Item* item;
    double quantity;
    double unitPrice;
    double amount;  // the model's
    PurchaseTerms terms{};
};

// The chain's currency on a purchase document: the vendor's dinars when its rate is not 1.
template <typename Document>
void setCurrency(Document& d, const PurchaseTerms& terms) {
    // The comparison is exact: a rate of 1 means dollars, any other value the foreign currency.
    d.ForeignCurrencyFlag = terms.rate != 1;
    d.ExchangeRate = terms.rate;
    d.CurrencyCode = d.ForeignCurrencyFlag ? kForeignCurrency : "USD";
    d.CurrencySymbol = d.ForeignCurrencyFlag ? "BD" : "$";
}

double taxRateOf(const PurchaseTerms& terms) { return terms.taxable ? kTaxPercent : 0; }

// An order saved and not yet processed: the order keeps the grid it read.
struct SavedLPO {
    // The order refers to the grid by address through GridName. Held by pointer, the grid stays
    // where it is when this struct is moved.
    std::unique_ptr<GridModel::Grid> grid;
    std::unique_ptr<AMBPurchase::LPO> order;
};

// Saves an order of one line, in row 1 of the grid. The model learns nothing yet, as a saved order
// may still be refused when it is processed; the number to go on with is in saved.order->LPONo.
std::string saveLPO(Books& books, const OrderedLine& l, SavedLPO& saved) {
    namespace L = AMBPurchase::LPOGrid;
    saved = {std::make_unique<GridModel::Grid>(3, L::Columns), std::make_unique<AMBPurchase::LPO>()};
    GridModel::Grid& g = *saved.grid;
    g.setText(1, L::ItemCode, l.item->code);
    g.setText(1, L::ItemName, std::string("Item ") + l.item->code);
    g.setText(1, L::Unit, "Each");
    g.setText(1, L::UnitCode, "1");
    g.setText(1, L::UnitQty, "1");
    g.setText(1, L::Quantity, Text::CStr(l.quantity));
    g.setText(1, L::UnitPrice, Text::CStr(l.unitPrice));
    g.setText(1, L::DiscountAmount, "0");
    g.setText(1, L::AccountNo, kInventory);
    g.setText(1, L::FreeOfCharge, "0");
    g.setText(1, L::Taxable, l.terms.taxable ? "1" : "0");
    // The card is set to the line's own tax state on each save, so a mark left by an earlier
    // document on the same item does not carry over.
    MarkCard(books.db, *l.item, l.terms.taxable);
    AMBPurchase::LPO& o = *saved.order;
    setCurrency(o, l.terms);
    o.AdoConnectionObject = &books.db;
    o.ConnectionString = books.connectionString;
    o.CompanyPrefix = "DC";
    o.BranchPrefix = "HO";
    o.DocumentPrefix = "LPO";
    o.VendorCode = kVendor;
    o.VendorName = "Harbour Supplies";
    o.LPODate = o.LPODueDate = books.day;
    o.LastUpdate = Text::DateTime::now();
    // The totals as the form shows them from the library.
    const AMBAccounts::DocumentFigures figures = AMBPurchase::LPOFigures(
        g, {.by = AMBAccounts::DiscountBy::Percent, .value = l.terms.discountPercent}, taxRateOf(l.terms), 2);
    o.LPODiscountPercent = l.terms.discountPercent;
    // Both sets of fields get the same figures; no exchange rate is applied to them here.
    o.LPOFCDiscountAmount = o.LPODiscountAmount = figures.discount;
    o.LPOTaxPercent = taxRateOf(l.terms);
    o.LPOFCSubtotal = o.LPOSubTotal = figures.subTotal;
    o.LPOFCTotalAmount = o.LPOTotalAmount = figures.total;
    o.GridName = &g;
    // The verb's true or false becomes the string form used throughout: "" for done, the error
    // text for refused.
    const std::string refused = Committed(books, [&] { return o.Create_LPO() ? std::string() : o.ErrDesc(); });
    return refused.empty() ? "" : "order: " + refused;
}

// The saved order processed; its number. The model learns what its line holds.
std::string processLPO(Books& books, const OrderedLine& l, SavedLPO& saved, std::string& number,
                         const AMBSystem::ShownDocument* shown = nullptr) {
    AMBPurchase::LPO& o = *saved.order;
    o.Shown = shown;
    const std::string refused = Committed(books, [&] { return o.Process_LPO() ? std::string() : o.ErrDesc(); });
    // Read after processing, which may have given the order another number, and before the refusal
    // is looked at, so the caller has the number in both cases.
    number = o.LPONo;
    if (!refused.empty()) return "order: " + refused;
    // The entry is keyed by the number the order has now. It starts with nothing taken: 10 at 5.00
    // is held as 10 for 50.00, and receipts take their shares from that.
    if (books.model) books.model->chain(number, 1) = {.held = l.quantity, .amount = l.amount};
    return "";
}

// Saves and processes in one go. The number is first the saved one, then the one processing
// leaves; if the save is refused it is not touched.
std::string order(Books& books, const OrderedLine& l, std::string& number) {
    SavedLPO saved;
    if (std::string refused = saveLPO(books, l, saved); !refused.empty()) return refused;
    number = saved.order->LPONo;
    return processLPO(books, l, saved, number);
}

// An item, its quantity and its amount at a unit price, drawn in that order.
OrderedLine drawnLine(Draw& draw) {
    // Separate statements fix the sequence of the draws. Changing it would make the same draws
    // yield another line, and so another walk.
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    const double unitPrice = draw.unitPrice();
    return {&item, quantity, unitPrice, Amount(quantity, unitPrice)};
}

// A receipt of part of the order line, saved and not yet processed: its note keeps the grid it read.
struct SavedReceipt {
    std::unique_ptr<GridModel::Grid> grid;
    std::unique_ptr<AMBPurchase::GRN> note;
    // The item and quantity are kept beside the note because the model needs them at processing,
    // and the grid holds them as text.
    const Item* item;
    double quantity;
};

// The line tells what was ordered and `received` what comes in now. The two are not compared here,
// and ReceiptsSideBySideStep relies on that to save a note for more than the order will have left.
std::string saveReceipt(Books& books, const OrderedLine& l, double received, const std::string& orderNo,
                        SavedReceipt& saved) {
    namespace R = AMBPurchase::GRNGrid;
    saved = {std::make_unique<GridModel::Grid>(3, R::Columns), std::make_unique<AMBPurchase::GRN>(), l.item, received};
    GridModel::Grid& g = *saved.grid;
    g.setText(1, R::Tick, "-1");
    g.setText(1, R::ItemCode, l.item->code);
    g.setText(1, R::ItemName, std::string("Item ") + l.item->code);
    g.setText(1, R::Unit, "Each");
    g.setText(1, R::UnitCode, "1");
    g.setText(1, R::UnitQty, "1");
    g.setText(1, R::OrderedQty, Text::CStr(l.quantity));
    g.setText(1, R::ReceivedQty, Text::CStr(received));
    g.setText(1, R::LocationCode, "1");
    g.setText(1, R::LocationName, "Location1");
    g.setText(1, R::OrderLine, "1");
    g.setText(1, R::AccountNo, kInventory);
    g.setText(1, R::FreeOfCharge, "0");
    g.setText(1, R::TaxType, l.terms.taxable ? "Taxable" : "Exempted");
    g.setText(1, R::TaxRate, Text::CStr(taxRateOf(l.terms)));
    // The order line's share of its footer discount, as the form lays it out.
    const std::string share = Text::CStr(
        books.db.scalar("SELECT COALESCE(LPO_Overall_FC_Disc, 0) FROM LPO_Detail WHERE LPO_No = ? AND SL_No = 1", {orderNo})
            .toDouble());
    // The home and the foreign column get the same text; an order line whose share is null gives
    // 0.
    g.setText(1, R::OverallDiscount, share);
    g.setText(1, R::OverallFCDiscount, share);
    AMBPurchase::GRN& n = *saved.note;
    setCurrency(n, l.terms);
    n.AdoConnectionObject = &books.db;
    n.ConnectionString = books.connectionString;
    n.CompanyPrefix = "DC";
    n.BranchPrefix = "HO";
    n.DocumentPrefix = "GRN";
    n.VendorCode = kVendor;
    n.VendorName = "Harbour Supplies";
    n.GRNDate = n.OrderDate = books.day;
    n.GRNRefDocumentNo = orderNo;
    n.GRNRefDocumentPrefix = "LPO";
    n.VendorRefDocumentNo = "DN";
    // An untaxed receipt keeps the note's own defaults for code and percent, in step with the
    // Exempted mark and the rate of 0 in its row.
    if (l.terms.taxable) {
        n.TaxCode = kTaxCode;
        n.TaxPercent = kTaxPercent;
    }
    n.LastUpdate = Text::DateTime::now();
    n.GridName = &g;
    const std::string refused = Committed(books, [&] { return n.Create_GRN() ? std::string() : n.ErrDesc(); });
    return refused.empty() ? "" : "receipt: " + refused;
}

// The saved receipt processed: its goods come in at their running share of the order line.
std::string processReceipt(Books& books, const std::string& orderNo, SavedReceipt& saved, std::string& grnNo,
                           const AMBSystem::ShownDocument* shown = nullptr) {
    AMBPurchase::GRN& n = *saved.note;
    n.Shown = shown;
    n.TaxType = "GRN";
    n.PurchaseLogPrefix = "PLG";
    n.StockMovementPrefix = "STM";
    const std::string refused = Committed(books, [&] { return n.ProcessGRN() ? std::string() : n.ErrDesc(); });
    if (!refused.empty()) return "receipt: " + refused;
    // Set after the refusal check, so a refused receipt leaves the caller's number as it was.
    grnNo = n.GRNNo;
    if (Model* model = books.model) {
        // On an order's line, bill counts what has been received, not what was invoiced. Of 10
        // ordered for 50.00, receiving 4 takes 20.00; the item's stock comes in at that amount,
        // and the receipt gets a line of its own, 4 for 20.00, for its bills to draw on.
        const Model::Part part = model->chain(orderNo, 1).bill(saved.quantity);
        model->item(saved.item->code).receive(grnNo, saved.quantity, part.amount);
        model->chain(grnNo, 1) = {.held = saved.quantity, .amount = part.amount};
        // Ties the receipt to its order in the model.
        model->cameBy(orderNo, grnNo);
    }
    return "";
}

std::string receivePart(Books& books, const OrderedLine& l, double received, const std::string& orderNo,
                        std::string& grnNo) {
    SavedReceipt saved;
    const std::string refused = saveReceipt(books, l, received, orderNo, saved);
    return refused.empty() ? processReceipt(books, orderNo, saved, grnNo) : refused;
}

std::string receive(Books& books, const OrderedLine& l, const std::string& orderNo, std::string& grnNo) {
    return receivePart(books, l, l.quantity, orderNo, grnNo);
}

// A part of a receipt line billed: its quantity, after what bills took of the line before; the
// line's quantity and amount.
struct BilledPart {
    // Zero means no part was asked for, and saveBill then leaves the offered rows as they are.
    double quantity = 0;
    double before = 0;
    double ofQuantity = 0;
    double ofAmount = 0;
    PurchaseTerms terms{};  // the bill's currency and tax code are the chain's
};

// An offered row billed in part, as a user types a smaller quantity: the part takes its running
// share of the receipt line's amount, and the row's source amounts are that share, as an offer's.
void billRowInPart(GridModel::Grid& g, int r, const BilledPart& part) {
    namespace G = AMBPurchase::PurchaseInvoiceGrid;
    // With a line of 10 for 50.00 of which 4 were billed before, a part of 3 takes 15.00. That
    // goes into the row's amounts and its source amounts alike, and with an order discount share
    // of 1.50 in the row the net becomes 13.50.
    const AMBSystem::SourceLine line{.quantity = part.ofQuantity, .taken = part.before};
    g.setText(r, G::Quantity, Text::CStr(part.quantity));
    const double share = line.share(part.ofAmount, part.quantity, 2);
    for (int col : {G::Amount, G::FCAmount, G::SourceAmount, G::SourceFCAmount}) g.setText(r, col, Text::CStr(share));
    // Its net is less the row's share of the order's discount, as the form works a line out.
    const double net = AMBAccounts::MoneyRounded(share - Text::Val(g.text(r, G::FCOrderDiscountShare)), 2);
    for (int col : {G::NetAmount, G::FCNetAmount}) g.setText(r, col, Text::CStr(net));
}

// An invoice saved and not yet processed: it keeps the grid it read.
struct SavedPurchaseBill {
    // The invoice points at this grid through PInvoiceGridName, so the two have to be kept
    // together for as long as the invoice is in use.
    std::unique_ptr<GridModel::Grid> grid;
    std::unique_ptr<AMBPurchase::PurchaseInvoice> invoice;
};

// An invoice of what the order, or its receipts, still offer, saved (kept as `kept` when given);
// its temporary number. With a part given, the order's receipt line is billed for that much of
// what it offers.
std::string saveBill(Books& books, const std::string& orderNo, bool byOrder, std::string& number,
                     const BilledPart& part = {}, SavedPurchaseBill* kept = nullptr) {
    namespace G = AMBPurchase::PurchaseInvoiceGrid;
    // Unless the caller wants them kept, the grid and the invoice end with this call; processBill
    // needs no more than the number.
    SavedPurchaseBill own;
    SavedPurchaseBill& saved = kept ? *kept : own;
    saved = {std::make_unique<GridModel::Grid>(2, G::Columns), std::make_unique<AMBPurchase::PurchaseInvoice>()};
    GridModel::Grid& g = *saved.grid;
    AMBPurchase::PurchaseInvoice& inv = *saved.invoice;
    inv.AdoConnectionObject = &books.db;
    inv.ConnectionString = books.connectionString;
    inv.CompanyPrefix = "DC";
    inv.BranchPrefix = "HO";
    inv.DocumentPrefix = "PIV";
    inv.PurchaseInvDate = books.day;
    inv.VendorCode = kVendor;
    inv.VendorName = "Harbour Supplies";
    setCurrency(inv, part.terms);
    if (part.terms.taxable) inv.TaxCode = kTaxCode;
    inv.Purchase_Type = "Item";
    inv.InvoiceType = inv.RefInvoiceType = byOrder ? "LPO" : "GRN";
    // A bill by receipts names no order, so its offer may hold rows of other orders too; the ticks
    // set below pick out the rows of this one.
    inv.PONo = byOrder ? orderNo : std::string();
    inv.PODate = books.day;
    inv.LastUpdate = Text::DateTime::now();
    inv.PInvoiceGridName = &g;
    // The components fill the grid with what is still to be billed. The rows are counted
    // afterwards, since the offer decides how many there are.
    if (!(byOrder ? inv.Get_PO_details() : inv.Get_GRN_details())) return "bill: " + inv.ErrDesc();
    // Set again after the offer, so that the save has this vendor whatever the offer did to the
    // field.
    inv.VendorCode = kVendor;
    for (int r = 1; r < g.rows(); ++r) {
        // Rows offered by the order keep the ticks they came with. Rows offered by receipts are
        // ticked when they belong to this order and unticked otherwise.
        if (!byOrder) g.setText(r, G::Tick, g.text(r, G::FullOrderNo) == orderNo ? "-1" : "0");
        // Each ticked row gets the same part, so a part may be asked for only while the order has
        // a single receipt line on offer.
        if (part.quantity > 0 && g.isTicked(r, G::Tick)) billRowInPart(g, r, part);
    }
    // The totals as the form shows them from the library.
    const AMBAccounts::DocumentFigures figures =
        AMBPurchase::PurchaseInvoiceFigures(g, {.by = AMBAccounts::DiscountBy::Amount}, 2);
    // An offer worth nothing is no refusal: "" is returned, nothing is saved and the number stays
    // as it was. Callers therefore pass an empty number and test it afterwards to tell this case
    // from a saved bill.
    if (figures.total == 0) return "";
    inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = AMBPurchase::InvoiceSubTotal(figures, 2);
    inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = figures.total;
    const std::string refused =
        Committed(books, [&] { return inv.Create_Purchase_Invoice() ? std::string() : inv.ErrDesc(); });
    if (refused.empty()) number = inv.PurchaseInvNo;
    return refused.empty() ? "" : "bill: " + refused;
}

// The bill processed, by a window that showed it as `shown` holds it; it leaves the vendor owed
// its amount. Its goods came by the order, or by the receipt it billed when one is named.
std::string processBill(Books& books, const std::string& orderNo, bool byOrder, std::string& number, double amount,
                        const std::string& receipt = "", const AMBSystem::ShownDocument* shown = nullptr) {
    // No number means saveBill found nothing to bill, and that passes as done.
    if (number.empty()) return "";
    // The bill is opened anew by its number, so it can be processed long after the save, with
    // other documents made in between.
    AMBPurchase::PurchaseInvoice inv;
    inv.PurchaseInvNo = number;
    inv.Shown = shown;
    inv.AdoConnectionObject = &books.db;
    inv.ConnectionString = books.connectionString;
    inv.RefInvoiceType = byOrder ? "LPO" : "GRN";
    inv.PONo = byOrder ? orderNo : std::string();
    inv.TaxType = "PI";
    inv.LastUpdate = Text::DateTime::now();
    const std::string refused =
        Committed(books, [&] { return inv.Process_Invoice() ? std::string() : inv.ErrDesc(); });
    if (!refused.empty()) return "bill: " + refused;
    // Processing may renumber the bill, so the model and the caller go on with the number it has
    // now.
    number = inv.PurchaseInvNo;
    if (books.model) {
        // The amount is what the caller expects, not what the bill says, so that the model stays
        // independent of the books. A vendor owed 100.00 is owed 150.00 after a bill of 50.00. The
        // receipt's chain line is not touched here; callers that follow it take the billed
        // quantity off themselves.
        books.model->vendor() = Cents(books.model->vendor() + amount);
        books.model->open(number, amount);
        books.model->cameBy(number, receipt.empty() ? orderNo : receipt);
    }
    return "";
}

// Bills all that is on offer. When nothing is, the answer is "" and the number stays empty.
std::string bill(Books& books, const std::string& orderNo, bool byOrder, double amount, std::string& number) {
    const std::string refused = saveBill(books, orderNo, byOrder, number);
    return refused.empty() ? processBill(books, orderNo, byOrder, number, amount) : refused;
}

}  // namespace

std::string PurchaseOrderOf(Books& books, const Item& item, double quantity, double unitPrice, std::string& number) {
    return order(books, {&item, quantity, unitPrice, Amount(quantity, unitPrice)}, number);
}

// The quantity stands for both what was ordered and what is received, so this takes in a whole
// order line. The receipt's number is not handed back.
std::string ReceiptOf(Books& books, const Item& item, double quantity, double unitPrice, const std::string& orderNo) {
    std::string grnNo;
    return receive(books, {&item, quantity, unitPrice, Amount(quantity, unitPrice)}, orderNo, grnNo);
}

// The amount is what a model would expect the vendor to be owed; it does not influence the bill
// itself.
std::string OrderBillOf(Books& books, const std::string& orderNo, double amount) {
    std::string number;
    return bill(books, orderNo, true, amount, number);
}

// Unlike bill, this tells an empty offer apart by answering kNothingToDo. The amount passed on is
// 0, and only a model would read it.
std::string ReceiptBillOf(Books& books, const std::string& orderNo) {
    std::string number;
    if (std::string refused = saveBill(books, orderNo, false, number); !refused.empty()) return refused;
    return number.empty() ? kNothingToDo : processBill(books, orderNo, false, number, 0);
}

namespace {

// What is left of the receipts' lines billed, the bill saved and processed; its number added.
std::string billReceipts(Books& books, const std::string& orderNo, const std::vector<std::string>& receipts,
                         std::vector<std::string>& bills, const PurchaseTerms& terms = {}) {
    std::string number;
    // Given terms but no quantity, saveBill takes the rows in full.
    if (std::string refused = saveBill(books, orderNo, false, number, {.terms = terms}); !refused.empty())
        return refused;
    // An empty offer ends well but adds no number, so a caller that expects a bill has to look at
    // the list.
    if (number.empty()) return "";
    // The expected amount is summed before the bill is processed, while the lines still show what
    // is left. A receipt of 10 for 50.00 with 4 already billed adds the 30.00 of its other 6.
    double amount = 0;
    if (Model* model = books.model)
        for (const std::string& grnNo : receipts) amount += model->chain(grnNo, 1).partOf(model->chain(grnNo, 1).left()).amount;
    // One receipt can be named as where the goods came from; with several, the bill is tied to
    // their order instead.
    if (std::string refused = processBill(books, orderNo, false, number, Cents(amount), receipts.size() == 1 ? receipts[0] : "");
        !refused.empty())
        return refused;
    // The lines are used up only now, so a refused bill leaves the model as it was.
    if (Model* model = books.model)
        for (const std::string& grnNo : receipts) model->chain(grnNo, 1).bill(model->chain(grnNo, 1).left());
    bills.push_back(number);
    return "";
}

// "" when the order's bills add up to its line's amount.
std::string billedAsOrdered(Books& books, const std::string& orderNo, const OrderedLine& line,
                            const std::vector<std::string>& bills) {
    // The amounts are read back from the stored bills, not from the model. An order of 10.00
    // billed as 3.33, 3.33 and 3.34 passes; three bills of 3.33 make 9.99 and are reported.
    double billed = 0;
    for (const std::string& number : bills)
        billed += books.db.scalar("SELECT Purchase_Inv_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                                  {number}).toDouble();
    if (std::fabs(Cents(billed) - line.amount) < 0.005) return "";
    return "order " + orderNo + " of " + CentsText(line.amount) + " billed " + CentsText(billed);
}

}  // namespace

// Receives the line in up to two parts. Billed by receipt, each part gets its bill as soon as it
// is in; billed by the order, one bill for the whole line follows the first part, and the second
// part comes in after it.
std::string PartReceiptsStep(Books& books, Draw& draw) {
    const OrderedLine line = drawnLine(draw);
    const double quantity = line.quantity;
    // The rounding clears what binary subtraction leaves behind, so that a first part equal to the
    // whole line gives a rest of exactly 0, which the loop skips.
    const double first = PartOf(quantity, draw), rest = Text::RoundHalfAway(quantity - first, 6);
    const bool byOrder = draw.upTo(2) == 0;
    std::string orderNo;
    if (std::string refused = order(books, line, orderNo); !refused.empty()) return refused;
    std::vector<std::string> bills;
    for (const double part : {first, rest}) {
        if (part <= 0) continue;
        std::string grnNo, billNo;
        if (std::string refused = receivePart(books, line, part, orderNo, grnNo); !refused.empty()) return refused;
        std::string refused;
        if (!byOrder)
            refused = billReceipts(books, orderNo, {grnNo}, bills);
        else if (bills.empty() && (refused = bill(books, orderNo, true, line.amount, billNo)).empty())
            bills.push_back(billNo);
        if (!refused.empty()) return refused;
    }
    return billedAsOrdered(books, orderNo, line, bills);
}

// Both receipts are saved before either is processed, so each was written while the order line was
// still wholly open. They are then processed in either order, and together they may not bring in
// more than was ordered.
std::string ReceiptsSideBySideStep(Books& books, Draw& draw) {
    const OrderedLine line = drawnLine(draw);
    const double quantity = line.quantity;
    const double first = PartOf(quantity, draw);
    // The second takes the rest, or the whole line again: then it takes more than is left and is refused.
    const bool tooMuch = draw.upTo(4) == 0;
    // Of 10 ordered with a first note of 4, the second is for 6, or for 10 when it is to be too
    // much. Either way round the later one then fails: 10 against the 6 left, or 4 against nothing
    // left.
    const double second = tooMuch ? quantity : Text::RoundHalfAway(quantity - first, 6);
    // The first note took the whole line; the step ends before it has written anything.
    if (second <= 0) return kNothingToDo;
    const bool reversed = draw.upTo(2) == 0;
    std::string orderNo;
    if (std::string refused = order(books, line, orderNo); !refused.empty()) return refused;
    SavedReceipt saved[2];
    if (std::string refused = saveReceipt(books, line, first, orderNo, saved[0]); !refused.empty()) return refused;
    if (std::string refused = saveReceipt(books, line, second, orderNo, saved[1]); !refused.empty()) return refused;
    std::vector<std::string> receipts;
    // Pointers are sorted here because the notes cannot be copied.
    for (SavedReceipt* r : reversed ? std::vector{&saved[1], &saved[0]} : std::vector{&saved[0], &saved[1]}) {
        std::string grnNo;
        // The note processed first fits the order line in either case, so a refusal is looked for
        // from the second on.
        if (tooMuch && !receipts.empty()) {
            // Copied before the attempt, because the deletion has to find the note under the
            // number it was saved with.
            const std::string savedNo = r->note->GRNNo;
            if (std::string refused = mustBeRefused(books, "receipt " + savedNo + " past what its order line left",
                                                    [&] { return processReceipt(books, orderNo, *r, grnNo); });
                !refused.empty())
                return refused;
            // No verb takes a refused note further: it is deleted, or it would hold the year open.
            const std::string deleted = Committed(books, [&] {
                std::string refusal;
                AMBSystem::DeleteSavedDocument(books.db, AMBPurchase::GRNTables, savedNo, "Already Processed", refusal);
                return refusal;
            });
            if (!deleted.empty()) return "delete: " + deleted;
            continue;
        }
        if (std::string refused = processReceipt(books, orderNo, *r, grnNo); !refused.empty()) return refused;
        receipts.push_back(grnNo);
    }
    // Counts processed notes in the books themselves, so goods taken in past the order would show
    // even if the model agreed with them.
    const double received =
        books.db.scalar("SELECT SUM(d.grn_qty) FROM Goods_Receive_Detail d JOIN Goods_Receive_Master m ON m.GRN_No ="
                        " d.GRN_No WHERE m.GRN_Ref_Document_No = ? AND m.Processed_Flag <> 0",
                        {orderNo}).toDouble();
    if (received > quantity + 0.0005)
        return "order " + orderNo + " of " + Text::CStr(quantity) + " received " + Text::CStr(received);
    std::vector<std::string> bills;
    if (std::string refused = billReceipts(books, orderNo, receipts, bills); !refused.empty()) return refused;
    // After a refusal the order may be received in part, 4 of 10 for instance, and its bills then
    // rightly stay below the line's amount, so the totals are not compared.
    return tooMuch ? "" : billedAsOrdered(books, orderNo, line, bills);
}

// Sends part of a receipt back before it is billed, bills the rest, and then tries both ways of
// returning more: against the receipt, which must be refused, and against the bill, which must go
// through.
std::string ReturnAroundTheBillStep(Books& books, Draw& draw) {
    const OrderedLine line = drawnLine(draw);
    const double quantity = line.quantity;
    const double back = PartOf(quantity, draw);
    const bool byOrder = draw.upTo(2) == 0;
    std::string orderNo, grnNo;
    if (std::string refused = order(books, line, orderNo); !refused.empty()) return refused;
    if (std::string refused = receive(books, line, orderNo, grnNo); !refused.empty()) return refused;
    if (std::string refused = PurchaseReturnOf(books, "REC", grnNo, back); !refused.empty()) return "return: " + refused;
    const double kept = Text::RoundHalfAway(quantity - back, 6);
    // All the goods went back, so there is nothing to bill and the step is done.
    if (kept <= 0) return "";
    std::vector<std::string> bills;
    if (!byOrder) {
        if (std::string refused = billReceipts(books, orderNo, {grnNo}, bills); !refused.empty()) return refused;
    } else {
        // A bill by the order still has to match what the receipt kept: of 10 for 50.00 with 3
        // sent back, the model expects 7 for 35.00. The receipt's line is marked as billed here,
        // since bill leaves that to its caller.
        Model::ChainLine* receipt = books.model ? &books.model->chain(grnNo, 1) : nullptr;
        std::string billNo;
        const double amount = receipt ? receipt->partOf(kept).amount : 0;
        if (std::string refused = bill(books, orderNo, true, amount, billNo); !refused.empty()) return refused;
        if (receipt) receipt->bill(kept);
        bills.push_back(billNo);
    }
    // Billing by receipts can end well without a bill, and after a partial return that would mean
    // the kept goods were never offered.
    if (bills.empty()) return "receipt " + grnNo + " offered nothing to bill after a part of it went back";
    // The quantity is held to the smaller of the two, so that it is not too large in itself: with
    // 3 of 10 back it tries 3, with 8 back the 2 that were kept. What has to stop it is the bill.
    if (std::string refused = mustBeRefused(books, "billed receipt " + grnNo + " sent back against the receipt",
                                            [&] { return PurchaseReturnOf(books, "REC", grnNo, std::min(kept, back)); });
        !refused.empty())
        return refused;
    const std::string refused = PurchaseReturnOf(books, "INV", bills.front(), PartOf(kept, draw));
    return refused.empty() ? "" : "return against the bill: " + refused;
}

// What the books leave of the receipt's line to bill.
double leftToBill(Books& books, const std::string& grnNo) {
    // Worked out from the books alone, without the model, so that leftAsModelled can set one
    // against the other.
    return books.db
        .scalar("SELECT " + AMBSystem::LeftSql(AMBSystem::ReceiptLines(), "g", AMBSystem::Holding::Processed) +
                    " FROM Goods_Receive_Detail g WHERE g.GRN_No = ? AND g.SL_No = 1",
                {grnNo})
        .toDouble();
}

// "" when what the books leave of the receipt's line to bill is what the model leaves.
std::string leftAsModelled(Books& books, const std::string& grnNo) {
    // Without a model there is nothing to compare, and that counts as agreement.
    if (!books.model) return "";
    const double left = leftToBill(books, grnNo);
    const double modelled = books.model->chain(grnNo, 1).left();
    if (std::fabs(left - modelled) < 0.0005) return "";
    return "receipt " + grnNo + " leaves " + Text::CStr(left) + " to bill, the model " + Text::CStr(modelled);
}

// A part of the receipt's line billed, `left` of it still to bill before; the bill's number added.
std::string billPart(Books& books, const OrderedLine& line, const std::string& orderNo, const std::string& grnNo,
                     double part, double left, std::vector<std::string>& bills) {
    std::string number;
    // The quantity billed before is derived from what is left: with 10 on the line and 6 left, 4
    // were billed. This holds because the receipt took in the whole order line, so the line's
    // quantity and amount are the receipt's too.
    const BilledPart billed{.quantity = part,
                            .before = Text::RoundHalfAway(line.quantity - left, 6),
                            .ofQuantity = line.quantity,
                            .ofAmount = line.amount,
                            .terms = line.terms};
    if (std::string refused = saveBill(books, orderNo, false, number, billed); !refused.empty()) return refused;
    // Here an empty offer is a failure, as the caller knows that some of the line is still to be
    // billed.
    if (number.empty()) return "receipt " + grnNo + " offered nothing with " + Text::CStr(left) + " left to bill";
    // Asked for before the part is taken off the model's line, since the share depends on what was
    // billed so far.
    const double amount = books.model ? books.model->chain(grnNo, 1).partOf(part).amount : 0;
    if (std::string refused = processBill(books, orderNo, false, number, amount, grnNo); !refused.empty())
        return refused;
    if (books.model) books.model->chain(grnNo, 1).bill(part);
    bills.push_back(number);
    // Checked after each part, so a drift is reported at the bill that caused it.
    return leftAsModelled(books, grnNo);
}

// The offer's rest of the receipt billed after the bills of parts.
std::string billRest(Books& books, const OrderedLine& line, const std::string& orderNo, const std::string& grnNo,
                     std::vector<std::string>& bills) {
    // billReceipts answers "" for an empty offer too, so an unchanged count is what shows that no
    // bill was made.
    const size_t parts = bills.size();
    if (std::string refused = billReceipts(books, orderNo, {grnNo}, bills, line.terms); !refused.empty())
        return refused;
    if (bills.size() == parts)
        return "receipt " + grnNo + " offered nothing of the rest after " + std::to_string(parts) + " bills of parts";
    return leftAsModelled(books, grnNo);
}

std::string ReceiptBilledInPartsStep(Books& books, Draw& draw) {
    const OrderedLine line = drawnLine(draw);
    std::string orderNo, grnNo;
    if (std::string refused = order(books, line, orderNo); !refused.empty()) return refused;
    if (std::string refused = receive(books, line, orderNo, grnNo); !refused.empty()) return refused;
    std::vector<std::string> bills;
    // One part, then more while the draw asks for them; the offer's rest completes the line.
    for (double left = line.quantity; bills.empty() || draw.upTo(2) == 0;) {
        const double part = PartOf(left, draw);
        // A part that would take everything is left to billRest, which needs something still on
        // offer. If the first draw is already the whole line, it is billed in one go with no parts
        // before it.
        if (part >= left) break;
        if (std::string refused = billPart(books, line, orderNo, grnNo, part, left, bills); !refused.empty())
            return refused;
        // Rounded to six places so that repeated subtraction does not build up an error in the
        // next part's starting point.
        left = Text::RoundHalfAway(left - part, 6);
    }
    if (std::string refused = billRest(books, line, orderNo, grnNo, bills); !refused.empty()) return refused;
    return billedAsOrdered(books, orderNo, line, bills);
}

namespace {

// The line points into the goods it was made from, so it may not outlive them.
OrderedLine orderedLine(const OrderedGoods& goods) {
    return {&goods.item, goods.quantity, goods.unitPrice, Amount(goods.quantity, goods.unitPrice), goods.terms};
}

// The line as its bills carry it: at their own rate when one is given.
OrderedLine billedLine(const OrderedGoods& goods) {
    OrderedLine line = orderedLine(goods);
    // Zero means no rate of its own. When one is given, the order and receipt keep the rate of the
    // goods' terms and the bills alone use this one.
    if (goods.billedAt > 0) line.terms.rate = goods.billedAt;
    return line;
}

}  // namespace

// Starts a chain: the order's and receipt's numbers are put into it, and the functions that bill
// parts or the rest take them from there.
std::string ReceivedOrderOf(Books& books, const OrderedGoods& goods, ReceivedOrder& chain) {
    const OrderedLine line = orderedLine(goods);
    if (std::string refused = order(books, line, chain.order); !refused.empty()) return refused;
    return receive(books, line, chain.order, chain.receipt);
}

std::string OrderedOf(Books& books, const OrderedGoods& goods, std::string& orderNo) {
    return order(books, orderedLine(goods), orderNo);
}

// The goods tell what was ordered and the quantity what comes in now, so this can be called again
// for the same order. The receipt's number is not handed back.
std::string ReceivedPartOf(Books& books, const OrderedGoods& goods, double quantity, const std::string& orderNo) {
    std::string grnNo;
    return receivePart(books, orderedLine(goods), quantity, orderNo, grnNo);
}

std::string BilledPartsOf(Books& books, const OrderedGoods& goods, const std::vector<double>& parts,
                          ReceivedOrder& chain) {
    const OrderedLine line = billedLine(goods);
    // What is left is read from the books before each part rather than counted along, so this also
    // works without a model and after earlier bills. The first refusal ends it, with the bills
    // made so far still in the chain.
    for (const double part : parts)
        if (std::string refused =
                billPart(books, line, chain.order, chain.receipt, part, leftToBill(books, chain.receipt), chain.bills);
            !refused.empty())
            return refused;
    return "";
}

// Needs a chain with its order and receipt already made, and something of the receipt still
// unbilled; otherwise it reports that nothing was offered.
std::string BilledRestOf(Books& books, const OrderedGoods& goods, ReceivedOrder& chain) {
    return billRest(books, billedLine(goods), chain.order, chain.receipt, chain.bills);
}

std::string ReceiptBilledInPartsOf(Books& books, const OrderedGoods& goods, const std::vector<double>& parts,
                                   ReceivedOrder& chain) {
    if (std::string refused = ReceivedOrderOf(books, goods, chain); !refused.empty()) return refused;
    if (std::string refused = BilledPartsOf(books, goods, parts, chain); !refused.empty()) return refused;
    return BilledRestOf(books, goods, chain);
}

// The same line is ordered, received and billed in one of three sequences, and in each the vendor
// must end up owed the full amount of the line.
std::string PurchaseChainStep(Books& books, Draw& draw) {
    const OrderedLine line = drawnLine(draw);
    std::string orderNo;
    if (std::string refused = order(books, line, orderNo); !refused.empty()) return refused;
    std::string refused, grnNo, billNo;
    switch (draw.upTo(3)) {
        case 0:  // goods first, billed by their receipt
            refused = receive(books, line, orderNo, grnNo);
            if (refused.empty()) refused = bill(books, orderNo, false, line.amount, billNo);
            break;
        case 1:  // the order billed before its goods come
            refused = bill(books, orderNo, true, line.amount, billNo);
            if (refused.empty()) refused = receive(books, line, orderNo, grnNo);
            break;
        default:  // the order's bill saved, the goods received, then the bill processed
            // The bill's number is carried over the receipt, so the bill processed last was
            // written when no goods had come in.
            refused = saveBill(books, orderNo, true, billNo);
            if (refused.empty()) refused = receive(books, line, orderNo, grnNo);
            if (refused.empty()) refused = processBill(books, orderNo, true, billNo, line.amount);
    }
    return refused;
}

// A receipt of a whole order line; each window works on the note as saved, under its saved number.
std::string SavedGoodsReceipt(Books& books, Draw& draw, SavedDocument& saved) {
    const OrderedLine l = drawnLine(draw);
    std::string orderNo;
    if (std::string refused = order(books, l, orderNo); !refused.empty()) return refused;
    // Shared, because the callback given to WorkOnSaved runs after this function has returned and
    // still needs the note and its grid.
    auto receipt = std::make_shared<SavedReceipt>();
    if (std::string refused = saveReceipt(books, l, l.quantity, orderNo, *receipt); !refused.empty()) return refused;
    saved.number = receipt->note->GRNNo;
    // The member pointers tell WorkOnSaved where this kind of document keeps its number and which
    // verb updates it. The callback holds the books by reference, so they must outlive the saved
    // document.
    WorkOnSaved(books, saved, receipt, *receipt->note, &AMBPurchase::GRN::GRNNo, &AMBPurchase::GRN::Update_GRN,
                [&books, receipt, orderNo](const AMBSystem::ShownDocument* shown) {
                    // The number that processing gives is dropped; the model has been told it
                    // inside processReceipt.
                    std::string grnNo;
                    return processReceipt(books, orderNo, *receipt, grnNo, shown);
                });
    return "";
}

// A whole order line billed by the order before its goods come; each window works on the bill as saved.
std::string SavedPurchaseInvoice(Books& books, Draw& draw, SavedDocument& saved) {
    const OrderedLine l = drawnLine(draw);
    std::string orderNo;
    if (std::string refused = order(books, l, orderNo); !refused.empty()) return refused;
    auto bill = std::make_shared<SavedPurchaseBill>();
    // Passing the shared bill makes saveBill keep its grid and invoice there, where the windows
    // can go on changing them.
    if (std::string refused = saveBill(books, orderNo, true, saved.number, {}, bill.get()); !refused.empty())
        return refused;
    // Nothing was on offer, so there is no document for the windows to work on.
    if (saved.number.empty()) return kNothingToDo;
    WorkOnSaved(books, saved, bill, *bill->invoice, &AMBPurchase::PurchaseInvoice::PurchaseInvNo,
                &AMBPurchase::PurchaseInvoice::Update_Purchase_Invoice,
                [&books, orderNo, number = saved.number, amount = l.amount](const AMBSystem::ShownDocument* shown) {
                    // A copy, because processBill writes the new number into its argument while
                    // the captured one has to stay the saved number.
                    std::string billNo = number;
                    return processBill(books, orderNo, true, billNo, amount, "", shown);
                });
    return "";
}

std::string SavedPurchaseOrder(Books& books, Draw& draw, SavedDocument& saved) {
    const OrderedLine l = drawnLine(draw);
    // This local hides the function of the same name, so saving and processing are called
    // separately here.
    auto order = std::make_shared<SavedLPO>();
    if (std::string refused = saveLPO(books, l, *order); !refused.empty()) return refused;
    saved.number = order->order->LPONo;
    WorkOnSaved(books, saved, order, *order->order, &AMBPurchase::LPO::LPONo, &AMBPurchase::LPO::Update_LPO,
                [&books, order, l](const AMBSystem::ShownDocument* shown) {
                    std::string number;
                    return processLPO(books, l, *order, number, shown);
                });
    return "";
}

}  // namespace TradingWalk
