// An order's goods followed to their bill: one line ordered, received and billed, the bill by the
// order or by its receipt, before the goods, after them, or saved before them and processed after.

#include <memory>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

constexpr const char* kInventory = "DCHOAS11002";

struct OrderedLine {
    const Item* item;
    double quantity;
    double amount;
};

std::string order(Books& books, const OrderedLine& l, std::string& number) {
    namespace L = AMBPurchase::LPOGrid;
    GridModel::Grid g(3, L::Columns);
    g.setText(1, L::ItemCode, l.item->code);
    g.setText(1, L::ItemName, std::string("Item ") + l.item->code);
    g.setText(1, L::Unit, "Each");
    g.setText(1, L::UnitCode, "1");
    g.setText(1, L::UnitQty, "1");
    g.setText(1, L::Quantity, Text::CStr(l.quantity));
    g.setText(1, L::UnitPrice, Text::CStr(l.amount / l.quantity));
    g.setText(1, L::DiscountAmount, "0");
    for (int col : {L::Amount, L::HomeAmount}) g.setText(1, col, Text::CStr(l.amount));
    g.setText(1, L::AccountNo, kInventory);
    g.setText(1, L::FreeOfCharge, "0");
    g.setText(1, L::Taxable, "0");
    AMBPurchase::LPO o;
    o.AdoConnectionObject = &books.db;
    o.ConnectionString = books.connectionString;
    o.CompanyPrefix = "DC";
    o.BranchPrefix = "HO";
    o.DocumentPrefix = "LPO";
    o.VendorCode = kVendor;
    o.VendorName = "Harbour Supplies";
    o.CurrencyCode = "USD";
    o.CurrencySymbol = "$";
    o.LPODate = o.LPODueDate = books.day;
    o.AmtDig = 2;
    o.LastUpdate = books.day;
    o.LPOFCSubtotal = o.LPOSubTotal = o.LPOFCTotalAmount = o.LPOTotalAmount = l.amount;
    o.GridName = &g;
    const std::string saved = Committed(books, [&] { return o.Create_LPO() ? std::string() : o.ErrDesc(); });
    if (!saved.empty()) return "order: " + saved;
    number = o.LPONo;
    const std::string refused = Committed(books, [&] { return o.Process_LPO() ? std::string() : o.ErrDesc(); });
    number = o.LPONo;
    return refused.empty() ? "" : "order: " + refused;
}

std::string receive(Books& books, const OrderedLine& l, const std::string& orderNo, std::string& grnNo) {
    namespace R = AMBPurchase::GRNGrid;
    GridModel::Grid g(3, R::Columns);
    g.setText(1, R::Tick, "-1");
    g.setText(1, R::ItemCode, l.item->code);
    g.setText(1, R::ItemName, std::string("Item ") + l.item->code);
    g.setText(1, R::Unit, "Each");
    g.setText(1, R::UnitCode, "1");
    g.setText(1, R::UnitQty, "1");
    g.setText(1, R::OrderedQty, Text::CStr(l.quantity));
    g.setText(1, R::ReceivedQty, Text::CStr(l.quantity));
    g.setText(1, R::LocationCode, "1");
    g.setText(1, R::LocationName, "Location1");
    g.setText(1, R::OrderLine, "1");
    g.setText(1, R::AccountNo, kInventory);
    g.setText(1, R::FreeOfCharge, "0");
    g.setText(1, R::TaxType, "Exempted");
    AMBPurchase::GRN n;
    n.AdoConnectionObject = &books.db;
    n.ConnectionString = books.connectionString;
    n.CompanyPrefix = "DC";
    n.BranchPrefix = "HO";
    n.DocumentPrefix = "GRN";
    n.VendorCode = kVendor;
    n.VendorName = "Harbour Supplies";
    n.CurrencyCode = "USD";
    n.CurrencySymbol = "$";
    n.GRNDate = n.OrderDate = books.day;
    n.GRNRefDocumentNo = orderNo;
    n.GRNRefDocumentPrefix = "LPO";
    n.VendorRefDocumentNo = "DN";
    n.ExchangeRate = 1;
    n.AmtDig = 2;
    n.LastUpdate = books.day;
    n.GridName = &g;
    const std::string saved = Committed(books, [&] { return n.Create_GRN() ? std::string() : n.ErrDesc(); });
    if (!saved.empty()) return "receipt: " + saved;
    n.OnlineFlag = true;
    n.TaxType = "GRN";
    n.PurchaseLogPrefix = "PLG";
    n.StockMovementPrefix = "STM";
    const std::string refused = Committed(books, [&] { return n.ProcessGRN() ? std::string() : n.ErrDesc(); });
    if (!refused.empty()) return "receipt: " + refused;
    grnNo = n.GRNNo;
    if (books.model) {
        books.model->item(l.item->code).receive(grnNo, l.quantity, l.amount);
        books.model->cameBy(orderNo, grnNo);
    }
    return "";
}

// An invoice of what the order, or its receipts, still offer, saved; its temporary number.
std::string saveBill(Books& books, const std::string& orderNo, bool byOrder, std::string& number) {
    namespace G = AMBPurchase::PurchaseInvoiceGrid;
    GridModel::Grid g(2, G::Columns);
    AMBPurchase::PurchaseInvoice inv;
    inv.AdoConnectionObject = &books.db;
    inv.ConnectionString = books.connectionString;
    inv.CompanyPrefix = "DC";
    inv.BranchPrefix = "HO";
    inv.DocumentPrefix = "PIV";
    inv.PurchaseInvDate = books.day;
    inv.VendorCode = kVendor;
    inv.VendorName = "Harbour Supplies";
    inv.CurrencyCode = "USD";
    inv.CurrencySymbol = "$";
    inv.Purchase_Type = "Item";
    inv.InvoiceType = inv.RefInvoiceType = byOrder ? "LPO" : "GRN";
    inv.PONo = byOrder ? orderNo : std::string();
    inv.PODate = books.day;
    inv.AmtDig = 2;
    inv.LastUpdate = books.day;
    inv.PInvoiceGridName = &g;
    if (!(byOrder ? inv.Get_PO_details() : inv.Get_GRN_details())) return "bill: " + inv.ErrDesc();
    inv.VendorCode = kVendor;
    double total = 0;
    for (int r = 1; r < g.rows(); ++r) {
        if (!byOrder) g.setText(r, G::Tick, g.text(r, G::FullOrderNo) == orderNo ? "-1" : "0");
        if (g.isTicked(r, G::Tick)) total += g.value(r, G::FCNetAmount);
    }
    if (total == 0) return "";
    inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = total;
    const std::string refused =
        Committed(books, [&] { return inv.Create_Purchase_Invoice() ? std::string() : inv.ErrDesc(); });
    if (refused.empty()) number = inv.PurchaseInvNo;
    return refused.empty() ? "" : "bill: " + refused;
}

// The bill processed; it leaves the vendor owed its amount.
std::string processBill(Books& books, const std::string& orderNo, bool byOrder, std::string& number, double amount) {
    if (number.empty()) return "";
    AMBPurchase::PurchaseInvoice inv;
    inv.PurchaseInvNo = number;
    inv.AdoConnectionObject = &books.db;
    inv.ConnectionString = books.connectionString;
    inv.RefInvoiceType = byOrder ? "LPO" : "GRN";
    inv.PONo = byOrder ? orderNo : std::string();
    inv.TaxType = "PI";
    inv.AmtDig = 2;
    inv.LastUpdate = books.day;
    const std::string refused =
        Committed(books, [&] { return inv.Process_Invoice() ? std::string() : inv.ErrDesc(); });
    if (!refused.empty()) return "bill: " + refused;
    number = inv.PurchaseInvNo;
    if (books.model) {
        books.model->vendor() = Cents(books.model->vendor() + amount);
        books.model->open(number, amount);
        books.model->cameBy(number, orderNo);
    }
    return "";
}

std::string bill(Books& books, const std::string& orderNo, bool byOrder, double amount, std::string& number) {
    const std::string refused = saveBill(books, orderNo, byOrder, number);
    return refused.empty() ? processBill(books, orderNo, byOrder, number, amount) : refused;
}

}  // namespace

std::string PurchaseOrderOf(Books& books, const Item& item, double quantity, double amount, std::string& number) {
    return order(books, {&item, quantity, amount}, number);
}

std::string ReceiptOf(Books& books, const Item& item, double quantity, double amount, const std::string& orderNo) {
    std::string grnNo;
    return receive(books, {&item, quantity, amount}, orderNo, grnNo);
}

std::string OrderBillOf(Books& books, const std::string& orderNo, double amount) {
    std::string number;
    return bill(books, orderNo, true, amount, number);
}

std::string ReceiptBillOf(Books& books, const std::string& orderNo) {
    std::string number;
    if (std::string refused = saveBill(books, orderNo, false, number); !refused.empty()) return refused;
    return number.empty() ? kNothingToDo : processBill(books, orderNo, false, number, 0);
}

std::string PurchaseChainStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    const OrderedLine line{&item, quantity, Amount(quantity, draw.unitPrice())};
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
            refused = saveBill(books, orderNo, true, billNo);
            if (refused.empty()) refused = receive(books, line, orderNo, grnNo);
            if (refused.empty()) refused = processBill(books, orderNo, true, billNo, line.amount);
    }
    return refused;
}

}  // namespace TradingWalk
