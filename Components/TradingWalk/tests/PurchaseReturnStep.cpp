// Goods sent back to the vendor against what bought them: a part of one open line of a processed
// cash purchase or of a purchase invoice whose goods came in, saved with the quantity counted on
// its source as the return form does, then processed.

#include <algorithm>
#include <memory>
#include <string>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

// A kind of source and its open lines, each with what the return form lays out of it: its price,
// its discount per unit and its document's discounts on the line, at home where it posted them.
struct ReturnSource {
    const char* refDocType;
    const char* linesSql;
};

const ReturnSource kCashPurchase{
    "CAP",
    "SELECT M.Cash_Pur_Inv_No AS Doc_No, D.Item_Code, D.Unit_Qty, D.Cash_Pur_Inv_Qty - COALESCE(D.Return_Qty, 0) AS "
    "Open_Qty, D.Cash_Pur_Inv_Qty AS Line_Qty, D.Cash_Pur_Inv_Unit_Price AS Unit_Price, "
    "D.Cash_Pur_Inv_Item_Disc_Amount AS Unit_Disc, D.Cash_Pur_Inv_Overall_Disc_Amount AS Overall_Disc, "
    "0 AS Invoice_Disc, D.SL_No, COALESCE(D.FOC_Flag, 0) AS Free, D.TaxType FROM "
    "Cash_Purchase_Master M JOIN Cash_Purchase_Detail D ON D.Cash_Pur_Inv_No = M.Cash_Pur_Inv_No WHERE "
    "M.process_Flag <> 0 AND COALESCE(M.Cancel_Flag, 0) = 0 AND D.Cash_Pur_Inv_Qty - COALESCE(D.Return_Qty, 0) > 0 "
    "ORDER BY M.Cash_Pur_Inv_No, D.SL_No"};

// Only an invoice whose order's goods were received: those goods are in the lots.
const ReturnSource kPurchaseInvoice{
    "INV",
    "SELECT M.Purchase_Inv_No AS Doc_No, D.Item_Code, D.Unit_Qty, D.Purchase_Inv_Qty - COALESCE(D.Return_Qty, 0) AS "
    "Open_Qty, D.Purchase_Inv_Qty AS Line_Qty, D.Purchase_Inv_Unit_Price AS Unit_Price, "
    "D.Purchase_Inv_Item_Disc_Amount AS Unit_Disc, D.PO_Disc_Amount AS Overall_Disc, "
    "D.Purchase_Inv_Overall_Disc_Amount AS Invoice_Disc, D.SL_No, COALESCE(D.FOC_Flag, 0) AS Free, D.TaxType "
    "FROM Purchase_Invoice_Master M JOIN Purchase_Invoice_Detail D ON D.Purchase_Inv_No = "
    "M.Purchase_Inv_No WHERE M.Processed_Flag <> 0 AND COALESCE(M.Cancel_Flag, 0) = 0 AND D.Purchase_Inv_Qty - "
    "COALESCE(D.Return_Qty, 0) > 0 AND EXISTS (SELECT 1 FROM Goods_Receive_Master R WHERE R.GRN_Ref_Document_No = "
    "D.Order_No AND R.Processed_Flag <> 0) ORDER BY M.Purchase_Inv_No, D.SL_No"};

// A goods receipt's lines, billed or not: a billed one is refused, it goes back against its bill.
const ReturnSource kGoodsReceipt{
    "REC",
    "SELECT M.GRN_No AS Doc_No, D.Item_Code, D.Unit_Qty, D.grn_qty - COALESCE(D.Return_Qty, 0) AS Open_Qty, "
    "D.grn_qty AS Line_Qty, D.GRN_Unit_Price AS Unit_Price, D.GRN_Item_Disc_Amount AS Unit_Disc, "
    "D.PO_Overall_Disc AS Overall_Disc, 0 AS Invoice_Disc, D.SL_No, COALESCE(D.FOC_Flag, 0) AS Free, D.TaxType "
    "FROM Goods_Receive_Master M JOIN Goods_Receive_Detail D "
    "ON D.GRN_No = M.GRN_No WHERE M.Processed_Flag <> 0 AND D.grn_qty - COALESCE(D.Return_Qty, 0) > 0 "
    "ORDER BY M.GRN_No, D.SL_No"};

std::string text(const Db::Recordset& r, const char* column) {
    return r[column].isNull() ? std::string() : Text::Trim(r[column].toString());
}
double figure(const Db::Recordset& r, const char* column) { return r[column].isNull() ? 0 : r[column].toDouble(); }

// A source line as the return form lays it out, and the quantity typed.
struct ReturnedLine {
    std::string sourceNo;
    std::string itemCode;  // with the company prefix
    double unitQty;
    double quantity;  // in the line's unit
    double unitPrice;
    double unitDiscount;
    double overallPerUnit;  // the source document's discounts on one unit of the line
    double invoicePerUnit;
    double sourceLine;
    bool free;
    std::string taxType;
};

std::unique_ptr<GridModel::Grid> returnGrid(const ReturnedLine& l) {
    namespace R = AMBPurchase::PurchaseReturnGrid;
    auto g = std::make_unique<GridModel::Grid>(3, R::Columns);
    const std::string code = l.itemCode.substr(2);
    g->setText(1, R::Tick, "-1");
    g->setText(1, R::ItemCode, code);
    g->setText(1, R::ItemName, "Item " + code);
    g->setText(1, R::UnitCode, "1");
    g->setText(1, R::Unit, "Each");
    g->setText(1, R::UnitQty, Text::CStr(l.unitQty));
    g->setText(1, R::Quantity, Text::CStr(l.quantity));
    g->setText(1, R::FCUnitPrice, Text::CStr(l.unitPrice));
    g->setText(1, R::FCUnitDiscount, Text::CStr(l.unitDiscount));
    g->setText(1, R::FCOverallDiscountPerUnit, Text::CStr(l.overallPerUnit));
    g->setText(1, R::FCInvoiceDiscountPerUnit, Text::CStr(l.invoicePerUnit));
    g->setText(1, R::SourceLine, Text::CStr(l.sourceLine));
    g->setText(1, R::FreeOfCharge, l.free ? "1" : "0");
    g->setText(1, R::LocationCode, "1");
    g->setText(1, R::LocationName, "Location1");
    g->setText(1, R::TaxType, l.taxType);
    g->setText(1, R::Taxable, l.taxType == "Taxable" ? "1" : "0");
    // The line's amount as the form shows it from the library.
    AMBPurchase::WorkOutReturnLine(*g, 1, 2);
    return g;
}

ReturnedLine returnedLine(const Db::Recordset& open, double quantity) {
    const double lineQty = figure(open, "Line_Qty");
    const auto perUnit = [&](const char* column) { return lineQty != 0 ? figure(open, column) / lineQty : 0; };
    return {.sourceNo = text(open, "Doc_No"),
            .itemCode = text(open, "Item_Code"),
            .unitQty = std::max(figure(open, "Unit_Qty"), 1.0),
            .quantity = quantity,
            .unitPrice = figure(open, "Unit_Price"),
            .unitDiscount = figure(open, "Unit_Disc"),
            .overallPerUnit = perUnit("Overall_Disc"),
            .invoicePerUnit = perUnit("Invoice_Disc"),
            .sourceLine = figure(open, "SL_No"),
            .free = figure(open, "Free") != 0,
            .taxType = text(open, "TaxType")};
}

// A taxed line gives back its tax under the code it was charged, as the form hands it to the
// save and to processing.
void giveBackTax(AMBPurchase::PurchaseReturn& r, const ReturnedLine& line) {
    if (line.taxType != "Taxable") return;
    r.TaxCode = kTaxCode;
    r.TaxPercent = kTaxPercent;
}

// A return of one source line, saved and not yet processed: the return keeps the grid it read.
struct SavedReturn {
    const ReturnSource* source;
    ReturnedLine line;
    std::unique_ptr<GridModel::Grid> grid{};
    std::unique_ptr<AMBPurchase::PurchaseReturn> note{};
};

// The return saved with its quantity counted on its source, as the form does; "" or the refusal.
std::string saveReturn(Books& books, SavedReturn& saved) {
    const ReturnedLine& line = saved.line;
    saved.grid = returnGrid(line);
    saved.note = std::make_unique<AMBPurchase::PurchaseReturn>();
    const std::string identity = line.sourceNo.substr(7);
    AMBPurchase::PurchaseReturn& r = *saved.note;
    r.AdoConnectionObject = &books.db;
    r.ConnectionString = books.connectionString;
    r.CompanyPrefix = "DC";
    r.BranchPrefix = "HO";
    r.DocumentPrefix = "PRT";
    r.CurrencyCode = "USD";
    r.CurrencySymbol = "$";
    r.ExchangeRate = 1;
    r.PurchaseRtnDate = books.day;
    r.VendorCode = kVendor;
    r.VendorName = "Harbour Supplies";
    r.PurchaseRtnRefNo = identity;
    r.Ref_Doc_Type = saved.source->refDocType;
    r.Refno = identity;
    r.TaxType = "PR";
    giveBackTax(r, line);
    r.AllowCancelFlag = true;
    r.LastUpdate = Text::DateTime::now();
    r.PurRetGridName = saved.grid.get();
    // The totals as the form shows them from the library.
    const AMBAccounts::DocumentFigures figures = r.GridFigures(books.db);
    r.PurchaseRtnSubTotal = r.PurchaseRtnFCSubTotal = figures.subTotal;
    r.PurchaseRtnAmount = r.PurchaseRtnFCAmount = figures.total;
    return r.Create_Purchase_Rtn() && r.UpdateReturnSource() ? std::string() : r.ErrDesc();
}

// What a return of a cash purchase's or a bill's line charges the vendor back: the quantity's
// running share of the line's amount and of its tax, each authority at the rates it was claimed at
// (a bill's line the model does not hold: the return's own subtotal, untaxed as the walk's bills
// are). The tax comes back from the authorities, debit memo or not; the memo is raised when the
// set-up asks for one as the return is processed.
std::string chargeBack(Model& model, const ReturnedLine& line, double subTotal, const std::string& debitMemo) {
    const int sourceLine = static_cast<int>(line.sourceLine);
    const bool held = model.chainLines().count({line.sourceNo, sourceLine}) > 0;
    double amount = subTotal, tax = 0;
    if (held) {
        Model::ChainLine& source = model.chain(line.sourceNo, sourceLine);
        if (line.taxType == "Taxable") tax = source.taxOf(line.quantity);
        amount = source.giveBack(line.quantity).amount;
        model.chargeTax(tax, true, source.tax);
    }
    const bool due = model.setup().debitMemo;
    if (due && debitMemo.empty()) return "a return against " + line.sourceNo + " made no debit memo";
    if (!due && !debitMemo.empty())
        return "a return against " + line.sourceNo + " made debit memo " + debitMemo + " the set-up does not ask for";
    if (!due) return "";
    const double charged = Cents(amount + tax);
    model.vendor() = Cents(model.vendor() - charged);
    model.open(debitMemo, charged);
    return "";
}

// The saved return processed, by a window that showed it as `shown` holds it; the model learns it.
std::string processReturn(Books& books, const SavedReturn& saved, const AMBSystem::ShownDocument* shown = nullptr) {
    const ReturnedLine& line = saved.line;
    AMBPurchase::PurchaseReturn r;
    r.AdoConnectionObject = &books.db;
    r.ConnectionString = books.connectionString;
    r.PurchaseRtnNo = saved.note->PurchaseRtnNo;
    r.Ref_Doc_Type = saved.source->refDocType;
    r.TaxType = "PR";
    giveBackTax(r, line);
    r.StockMovementPrefix = "STM";
    r.LastUpdate = Text::DateTime::now();
    r.Shown = shown;
    if (!r.Process_Return()) return r.ErrDesc();
    if (Model* model = books.model) {
        model->item(line.itemCode.substr(2))
            .sendBack(model->lotSourcesOf(line.sourceNo), line.quantity * line.unitQty, static_cast<int>(line.sourceLine));
        // What a receipt takes back is no longer there to bill.
        if (saved.source == &kGoodsReceipt) model->chain(line.sourceNo, 1).giveBack(line.quantity);
        else return chargeBack(*model, line, r.PurchaseRtnSubTotal, r.DebitMemoNo());
    }
    return "";
}

// The line of the open source row sent back, saved, then processed.
std::string sendBack(Books& books, const ReturnSource& source, const Db::Recordset& open, double quantity) {
    SavedReturn saved{.source = &source, .line = returnedLine(open, quantity)};
    return saveThenProcess(books, [&] { return saveReturn(books, saved); }, [&] { return processReturn(books, saved); });
}

// A part of one open line of a cash purchase or of an invoice drawn, sent back as `send` sends it.
template <typename Send>
std::string drawnReturn(Books& books, Draw& draw, Send send) {
    const ReturnSource& source = draw.upTo(2) == 0 ? kCashPurchase : kPurchaseInvoice;
    Db::Recordset open = books.db.query(source.linesSql);
    if (open.empty()) return kNothingToDo;
    for (int skip = draw.upTo(static_cast<int>(open.recordCount())); skip > 0; --skip) open.moveNext();
    const double unitQty = std::max(figure(open, "Unit_Qty"), 1.0);
    const double inHand = InHandOf(books.db, text(open, "Item_Code"));
    const double quantity = std::min({draw.quantity(), open["Open_Qty"].toDouble(), inHand / unitQty});
    if (quantity <= 0) return kNothingToDo;
    return send(source, open, quantity);
}

}  // namespace

std::string PurchaseReturnStep(Books& books, Draw& draw) {
    return drawnReturn(books, draw, [&](const ReturnSource& source, const Db::Recordset& open, double quantity) {
        return sendBack(books, source, open, quantity);
    });
}

// Each window works on the return as saved; its own delete gives back what it counted on the source.
std::string SavedPurchaseReturn(Books& books, Draw& draw, SavedDocument& saved) {
    return drawnReturn(books, draw, [&](const ReturnSource& source, const Db::Recordset& open, double quantity) {
        auto kept = std::make_shared<SavedReturn>(SavedReturn{.source = &source, .line = returnedLine(open, quantity)});
        if (std::string refused = Committed(books, [&] { return saveReturn(books, *kept); }); !refused.empty())
            return refused;
        AMBPurchase::PurchaseReturn& note = *kept->note;
        saved.number = note.PurchaseRtnNo;
        // Saved again, the form counts the new lines on the source as it did at the first save.
        const auto update = [](AMBPurchase::PurchaseReturn& r) { return r.Update_Purchase_Rtn() && r.UpdateReturnSource(); };
        WorkOnSaved(books, saved, kept, note, &AMBPurchase::PurchaseReturn::PurchaseRtnNo, update,
                    [&books, kept](const AMBSystem::ShownDocument* shown) {
                        return Committed(books, [&] { return processReturn(books, *kept, shown); });
                    });
        saved.remove = [kept, &note, number = saved.number] {
            note.PurchaseRtnNo = number;
            return note.Delete_Purchase_Rtn() ? std::string() : note.ErrDesc();
        };
        return std::string();
    });
}

std::string PurchaseReturnOf(Books& books, const std::string& refDocType, const std::string& number, double quantity) {
    const ReturnSource& source = refDocType == "REC" ? kGoodsReceipt : kPurchaseInvoice;
    const Db::Recordset open =
        books.db.query(std::string("SELECT * FROM (") + source.linesSql + ") AS Source_Lines WHERE Doc_No = ?", {number});
    return open.empty() ? "nothing of " + number + " open to return" : sendBack(books, source, open, quantity);
}

std::string CashPurchaseLineReturnOf(Books& books, const std::string& number, int line, double quantity) {
    const Db::Recordset open = books.db.query(
        std::string("SELECT * FROM (") + kCashPurchase.linesSql + ") AS Source_Lines WHERE Doc_No = ? AND SL_No = ?",
        {number, line});
    return open.empty() ? "line " + std::to_string(line) + " of " + number + " is not open to return"
                        : sendBack(books, kCashPurchase, open, quantity);
}

std::string CashPurchaseReturnOf(Books& books, double quantity, const Item* item) {
    const Db::Recordset open =
        item ? books.db.query(std::string("SELECT * FROM (") + kCashPurchase.linesSql +
                                  ") AS Source_Lines WHERE Item_Code = ? ORDER BY Doc_No, SL_No",
                              {std::string("DC") + item->code})
             : books.db.query(kCashPurchase.linesSql);
    return open.empty() ? "no cash purchase open to return" : sendBack(books, kCashPurchase, open, quantity);
}

}  // namespace TradingWalk
