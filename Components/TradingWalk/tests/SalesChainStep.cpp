// An order's goods followed to their bills: one or two lines ordered less a footer discount,
// delivered whole or in parts, each delivery billed whole, in parts or with the next; the bills
// together must come to the order's total.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

struct OrderLine {
    const Item* item;
    double quantity;
    double unitPrice;
    double amount;
};

double Rounded(double value) { return Text::RoundHalfAway(value, 2); }

// An order saved and not yet processed: the order keeps the grid it read; the model its own
// figures of it.
struct SavedOrder {
    std::unique_ptr<GridModel::Grid> grid;
    std::unique_ptr<AMBSales::SalesOrder> order;
    double subTotal;  // the model's
    double discount;  // the model's
};

// The lines typed (item, quantity, price) with a footer discount percentage, the figures as the
// form shows them from the library, and the order saved.
std::string saveOrder(Books& books, const std::vector<OrderLine>& lines, double discountPercent, SavedOrder& saved) {
    namespace G = AMBSales::SalesOrderGrid;
    saved.grid = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
    saved.order = std::make_unique<AMBSales::SalesOrder>();
    GridModel::Grid& g = *saved.grid;
    double subTotal = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const OrderLine& l = lines[i];
        const int r = static_cast<int>(i) + 1;
        g.setText(r, G::ItemCode, l.item->code);
        g.setText(r, G::ItemName, std::string("Item ") + l.item->code);
        g.setText(r, G::UnitCode, "1");
        g.setText(r, G::Unit, "Each");
        g.setText(r, G::UnitQty, "1");
        g.setText(r, G::Qty, Text::CStr(l.quantity));
        for (int col : {G::UnitPrice, G::HomeUnitPrice}) g.setText(r, col, Text::CStr(l.unitPrice));
        for (int col : {G::DiscPercent, G::FCDiscAmount, G::DiscAmount}) g.setText(r, col, "0");
        g.setText(r, G::FreeOfCost, "0");
        subTotal += l.amount;
    }
    saved.subTotal = Rounded(subTotal);
    saved.discount = Rounded(saved.subTotal * discountPercent / 100);
    const AMBAccounts::DocumentFigures figures = AMBSales::SalesOrderFigures(
        g, static_cast<int>(lines.size()), {.by = AMBAccounts::DiscountBy::Percent, .value = discountPercent}, 2);
    AMBSales::SalesOrder& o = *saved.order;
    o.AdoConnectionObject = &books.db;
    o.ADOConnectionString = books.connectionString;
    o.CompanyPrefix = "DC";
    o.BranchPrefix = "HO";
    o.DocumentPrefix = "SOR";
    o.CustomerCode = kCustomer;
    o.CustomerName = "Gulf Traders";
    o.CurrencyCode = "BHD";
    o.PaymentType = "Credit";
    o.SalesOrdDate = books.day;
    o.SalesOrdSubTotal = o.SalesOrdFCSubTotal = figures.subTotal;
    o.SalesOrdDiscPercent = discountPercent;
    o.SalesOrdDiscAmount = o.SalesOrdFCDiscAmount = figures.discount;
    o.SalesOrdTotalAmount = o.SalesOrdFCTotalAmount = figures.total;
    o.AllowCancelFlag = true;
    o.ExchangeRate = 1;
    o.LastUpdate = Text::DateTime::now();
    o.OrderGridName = &g;
    const std::string refused = Committed(books, [&] { return o.Create_Order() ? std::string() : o.ErrDesc(); });
    return refused.empty() ? "" : "order: " + refused;
}

// The saved order processed; its number. The model learns what each line holds.
std::string processOrder(Books& books, const std::vector<OrderLine>& lines, SavedOrder& saved, std::string& number,
                         const AMBSystem::ShownDocument* shown = nullptr) {
    AMBSales::SalesOrder& o = *saved.order;
    o.StockMovementPrefix = "STM";
    o.SalesLogPrefix = "SLG";
    o.DeliveryPrefix = "DEL";
    o.CashMemoPrefix = "CHM";
    o.InvoicePrefix = "INV";
    o.Shown = shown;
    const std::string refused = Committed(books, [&] { return o.Process_Order() ? std::string() : o.ErrDesc(); });
    number = o.SalesOrdNo;
    if (!refused.empty()) return "order: " + refused;
    if (books.model) {
        // The footer discount spread over the lines by their amounts, the last taking the rest.
        const std::vector<int> stored = StoredLines(books.db, "Sales_Order_Detail", "Sales_Ord_No", number);
        double spread = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            const double share =
                last ? Rounded(saved.discount - spread) : Share(saved.discount, lines[i].amount, saved.subTotal);
            spread += share;
            books.model->chain(number, stored.at(i)) = {
                .held = lines[i].quantity, .amount = lines[i].amount, .discount = share};
        }
    }
    return "";
}

// The order saved and processed; its number.
std::string order(Books& books, const std::vector<OrderLine>& lines, double discountPercent, std::string& number) {
    SavedOrder saved;
    if (std::string refused = saveOrder(books, lines, discountPercent, saved); !refused.empty()) return refused;
    return processOrder(books, lines, saved, number);
}

// A delivery of an order's open lines saved and not yet processed: it keeps the grid it read, and
// what it delivers of each line.
struct SavedDeliveryNote {
    struct Delivered {
        std::string item;
        int orderLine;
        double quantity;
    };
    std::string orderNo;
    std::unique_ptr<GridModel::Grid> grid{};
    std::unique_ptr<AMBSales::Delivery> delivery{};
    std::vector<Delivered> delivered{};
};

// The order's open lines laid out by the library as the delivery form shows them, each ticked and
// delivered (`quantityOf` what is open of it); the figures as the form shows them from the library.
// Nothing open loads nothing.
template <typename QuantityOf>
std::string loadDelivery(Books& books, QuantityOf quantityOf, SavedDeliveryNote& saved) {
    namespace G = AMBSales::DeliveryGrid;
    const std::string& orderNo = saved.orderNo;
    const int64_t open = books.db
                             .scalar("SELECT COUNT(*) FROM Sales_Order_Detail WHERE Sales_Ord_No = ? AND "
                                     "Sales_Ord_Delivered_Qty < Sales_Ord_Ordered_Qty",
                                     {orderNo})
                             .toInt64();
    if (open == 0) return "";
    saved.grid = std::make_unique<GridModel::Grid>(static_cast<int>(open) + 2, G::Columns);
    saved.delivery = std::make_unique<AMBSales::Delivery>();
    GridModel::Grid& g = *saved.grid;
    AMBSales::Delivery& d = *saved.delivery;
    d.AdoDBConnectionObject = &books.db;
    d.ADOConnectionString = books.connectionString;
    d.DeliveryGridName = &g;
    d.SourceNo = orderNo;
    if (!d.Get_Order_Details()) return "delivery: " + d.ErrDesc();
    for (int r = 1; r < g.rows() && !g.text(r, G::ItemCode).empty(); ++r) {
        const double qty = quantityOf(g.value(r, G::Qty));
        g.setText(r, G::Selected, "1");
        g.setText(r, G::Qty, Text::CStr(qty));
        g.setText(r, G::LocationName, "Location1");
        g.setText(r, G::LocationCode, "1");
        saved.delivered.push_back({g.text(r, G::ItemCode), static_cast<int>(g.value(r, G::SourceLineNo)), qty});
    }
    const AMBSales::DeliveryFigures figures = AMBSales::DeliveryGridFigures(books.db, g, orderNo, "", 2);
    d.CompanyPrefix = "DC";
    d.BranchPrefix = "HO";
    d.DocumentPrefix = "DEL";
    d.ExchangeRate = 1;
    d.DeliveryDate = books.day;
    d.SourceName = "SalesOrder";
    d.DeliverySubtotal = figures.home.subTotal;
    d.DeliveryFCSubtotal = figures.shown.subTotal;
    d.DeliveryDiscAmount = figures.home.discount;
    d.DeliveryFCDiscAmount = figures.shown.discount;
    d.DeliveryTotalAmount = figures.home.total;
    d.DeliveryFCTotalAmount = figures.shown.total;
    d.LastUpdate = Text::DateTime::now();
    return "";
}

// The loaded delivery saved and the order marked.
std::string storeDelivery(Books& books, SavedDeliveryNote& saved) {
    if (!saved.delivery) return "";
    AMBSales::Delivery& d = *saved.delivery;
    const std::string refused = Committed(books, [&] {
        return d.Create_Delivery() && d.Update_Sales_Order() ? std::string() : d.ErrDesc();
    });
    return refused.empty() ? "" : "delivery: " + refused;
}

// The order's open lines loaded, each delivered whole or in a part, and saved.
std::string saveDelivery(Books& books, bool inPart, Draw& draw, SavedDeliveryNote& saved) {
    const auto quantityOf = [&](double open) { return inPart ? PartOf(open, draw) : open; };
    if (std::string refused = loadDelivery(books, quantityOf, saved); !refused.empty()) return refused;
    return storeDelivery(books, saved);
}

// The saved delivery processed, by a window that showed it as `shown` holds it: its goods go out at
// their share of the order lines. Its final number.
std::string processDelivery(Books& books, const SavedDeliveryNote& saved, std::string& number,
                            const AMBSystem::ShownDocument* shown = nullptr) {
    if (!saved.delivery) return "";
    AMBSales::Delivery p;
    p.AdoDBConnectionObject = &books.db;
    p.ADOConnectionString = books.connectionString;
    p.DeliveryNo = saved.delivery->DeliveryNo;
    p.SalesLogPrefix = "SLG";
    p.StockMovementPrefix = "STM";
    p.LastUpdate = Text::DateTime::now();
    p.Shown = shown;
    const std::string refused =
        Committed(books, [&] { return p.Process_Delivery("SalesOrder") ? std::string() : p.ErrDesc(); });
    number = p.DeliveryNo;
    if (!refused.empty()) return "delivery: " + refused;
    if (Model* model = books.model) {
        const std::string& orderNo = saved.orderNo;
        const std::vector<int> stored = StoredLines(books.db, "Delivery_Detail", "Delivery_No", number);
        for (size_t i = 0; i < saved.delivered.size(); ++i) {
            const SavedDeliveryNote::Delivered& l = saved.delivered[i];
            const int deliveryLine = stored.at(i);
            const Model::Part part = model->chain(orderNo, l.orderLine).bill(l.quantity);
            model->chain(number, deliveryLine) = {.held = l.quantity, .amount = part.amount, .discount = part.discount};
            model->item(l.item).issue(l.quantity, model->saleOf(l.item, number, deliveryLine));
        }
    }
    return "";
}

// The order's open lines delivered whole or in parts; the delivery's final number.
std::string deliver(Books& books, const std::string& orderNo, bool inPart, Draw& draw, std::string& number) {
    SavedDeliveryNote saved{.orderNo = orderNo};
    if (std::string refused = saveDelivery(books, inPart, draw, saved); !refused.empty()) return refused;
    return processDelivery(books, saved, number);
}

}  // namespace

namespace {

// A bill of open delivery lines saved and not yet processed: what it bills of each line.
struct SavedBill {
    struct Billed {
        std::string delivery;
        int line;
        double quantity;
    };
    std::unique_ptr<GridModel::Grid> grid;
    AMBSales::SalesInvoice invoice;
    std::vector<Billed> billed;
};

// The open lines of the deliveries offered to the customer, ticked and billed (`quantityOf` what
// is offered of each) as the invoice form works a line out. Nothing open loads nothing.
template <typename QuantityOf>
std::string loadBill(Books& books, const std::set<std::string>& deliveries, QuantityOf quantityOf, SavedBill& bill) {
    namespace G = AMBSales::InvoiceGrid;
    bill.grid = std::make_unique<GridModel::Grid>(2, G::Columns);
    GridModel::Grid& g = *bill.grid;
    AMBSales::SalesInvoice& inv = bill.invoice;
    inv.ADOConnectionString = books.connectionString;
    inv.CompanyPrefix = "DC";
    inv.BranchPrefix = "HO";
    inv.DocumentPrefix = "INV";
    inv.CustomerCode = kCustomer;
    inv.CustomerName = "Gulf Traders";
    inv.CurrencyCode = "BHD";
    inv.PaymentType = "Credit";
    inv.SalesInvDate = books.day;
    inv.SalesInvComments = " ";
    inv.ExchangeRate = 1;
    inv.LastUpdate = Text::DateTime::now();
    inv.InvoiceGridName = &g;
    if (!inv.Get_Delivery_Details(false)) return "invoice: " + inv.ErrDesc();
    // Deliveries in the customer's currency are billed in it, at their rate.
    for (const std::string& delivery : deliveries) {
        const Db::Recordset foreign = books.db.query(
            "SELECT Exchange_Rate FROM Direct_Delivery_Master WHERE Direct_Delivery_No = ? AND Foreign_Currency_Flag <> 0"
            " UNION SELECT Exchange_Rate FROM Delivery_Master WHERE Delivery_No = ? AND Foreign_Currency_Flag <> 0",
            {delivery, delivery});
        if (foreign.empty()) continue;
        inv.ForeignCurrencyFlag = true;
        inv.ExchangeRate = foreign.at(0, 0).toDouble();
    }
    for (int r = 1; r < g.rows() && !g.text(r, G::ItemCode).empty(); ++r) {
        const bool ours = deliveries.count(g.text(r, G::DeliveryNo)) > 0 && g.value(r, G::DeliveryQty) > 0;
        g.setText(r, G::Selected, ours ? "1" : "0");
        if (!ours) continue;
        const double qty = quantityOf(g.value(r, G::DeliveryQty));
        g.setText(r, G::InvoiceQty, Text::CStr(qty));
        bill.billed.push_back({g.text(r, G::DeliveryNo), static_cast<int>(g.value(r, G::DeliveryLineNo)), qty});
    }
    // The totals as the form shows them, the lines carrying their parts of the deliveries' discount.
    const AMBAccounts::DocumentFigures figures = AMBSales::SalesInvoiceFigures(
        AMBSales::SalesInvoiceGridLines(books.db, g, "DC", 2).lines, {.by = AMBAccounts::DiscountBy::Carried},
        inv.SalesInvTaxPercent, 2);
    if (figures.subTotal == 0) {
        bill.billed.clear();
        return "";
    }
    inv.SalesInvSubtotal = inv.SalesInvFCsubtotal = figures.subTotal;
    inv.SalesInvDiscAmount = inv.SalesInvFCDiscAmount = figures.discount;
    inv.SalesInvTaxAmount = inv.SalesInvFCTaxAmount = figures.tax;
    inv.SalesInvTotalAmount = inv.SalesInvFCTotalAmount = figures.total;
    inv.AdoDBConnectionObject = &books.db;
    return "";
}

std::string storeBill(Books& books, SavedBill& bill) {
    if (bill.billed.empty()) return "";
    AMBSales::SalesInvoice& inv = bill.invoice;
    const std::string saved =
        Committed(books, [&] { return inv.Create_Sales_Invoice() ? std::string() : inv.ErrDesc(); });
    return saved.empty() ? "" : "invoice: " + saved;
}

// Loaded and saved. Nothing open saves nothing.
template <typename QuantityOf>
std::string saveBill(Books& books, const std::set<std::string>& deliveries, QuantityOf quantityOf, SavedBill& bill) {
    if (std::string refused = loadBill(books, deliveries, quantityOf, bill); !refused.empty()) return refused;
    return storeBill(books, bill);
}

// The saved bill processed: each line's part of the amount and discount by the running total of
// what was billed before it is processed.
std::string processBill(Books& books, SavedBill& bill, std::vector<std::string>& invoices,
                        const AMBSystem::ShownDocument* shown = nullptr) {
    if (bill.billed.empty()) return "";
    AMBSales::SalesInvoice& inv = bill.invoice;
    inv.Shown = shown;
    inv.SalesLogPrefix = "SLG";
    const std::string refused =
        Committed(books, [&] { return inv.Process_Invoice() ? std::string() : inv.ErrDesc(); });
    if (!refused.empty()) return "invoice: " + refused;
    invoices.push_back(inv.SalesInvNo);
    if (Model* model = books.model) {
        // Each invoice line a source of its own, for what is brought back against it.
        const std::vector<int> stored = StoredLines(books.db, "Sales_Invoice_Detail", "Sales_Inv_No", inv.SalesInvNo);
        double total = 0;
        for (size_t i = 0; i < bill.billed.size(); ++i) {
            const SavedBill::Billed& b = bill.billed[i];
            Model::ChainLine& delivered = model->chain(b.delivery, b.line);
            const Model::Part part = delivered.bill(b.quantity);
            model->chain(inv.SalesInvNo, stored.at(i)) = {
                .held = b.quantity, .amount = part.amount, .discount = part.discount, .rate = delivered.rate};
            // At home each figure converted once.
            total += Share(part.amount, delivered.rate, 1) - Share(part.discount, delivered.rate, 1);
        }
        model->customer() = Rounded(model->customer() + total);
        model->open(inv.SalesInvNo, total);
    }
    return "";
}

// The bills of an order come to its total.
std::string billedAsOrdered(Books& books, const std::string& orderNo, const std::vector<std::string>& invoices) {
    double billed = 0;
    for (const std::string& number : invoices)
        billed += books.db.scalar("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                  {number}).toDouble();
    const double ordered =
        books.db.scalar("SELECT Sales_Ord_Total_Amount FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {orderNo})
            .toDouble();
    if (std::fabs(Rounded(billed - ordered)) > 0.001)
        return "billed " + Text::CStr(Rounded(billed)) + " for order " + orderNo + " of " + Text::CStr(ordered);
    return "";
}

constexpr double kDiscountPercents[] = {0, 5, 10, 12.5, 3.33};

// One or two lines of items in hand, each of another item.
std::vector<OrderLine> drawnLines(Books& books, Draw& draw) {
    std::vector<OrderLine> lines;
    for (int n = 1 + draw.upTo(2); n > 0; --n) {
        const Item& item = draw.item();
        const double quantity = std::min(draw.quantity(), InHand(books.db, item));
        const double unitPrice = draw.unitPrice();
        const bool taken = std::any_of(lines.begin(), lines.end(), [&](const OrderLine& l) { return l.item == &item; });
        if (quantity > 0 && !taken) lines.push_back({&item, quantity, unitPrice, Amount(quantity, unitPrice)});
    }
    return lines;
}

}  // namespace

// The open lines of the deliveries offered to the customer, ticked and billed (whole, or each in a
// part) as the invoice form works a line out; saved and processed. Nothing open bills nothing.
std::string BillDeliveries(Books& books, const std::set<std::string>& deliveries, bool inPart, Draw& draw,
                           std::vector<std::string>& invoices) {
    SavedBill bill;
    const auto quantityOf = [&](double open) { return inPart ? PartOf(open, draw) : open; };
    if (std::string refused = saveBill(books, deliveries, quantityOf, bill); !refused.empty()) return refused;
    return processBill(books, bill, invoices);
}

std::string BillDeliveryPart(Books& books, const std::string& delivery, double quantity, std::string& invoice) {
    SavedBill bill;
    const auto quantityOf = [&](double open) { return std::min(open, quantity); };
    if (std::string refused = saveBill(books, {delivery}, quantityOf, bill); !refused.empty()) return refused;
    std::vector<std::string> invoices;
    if (std::string refused = processBill(books, bill, invoices); !refused.empty()) return refused;
    invoice = invoices.empty() ? std::string() : invoices.front();
    return invoice.empty() ? kNothingToDo : "";
}

std::string SalesOrderOf(Books& books, const Item& item, double quantity, double unitPrice, std::string& number,
                         double discountPercent) {
    return order(books, {{&item, quantity, unitPrice, Amount(quantity, unitPrice)}}, discountPercent, number);
}

std::string DeliveryOf(Books& books, const std::string& orderNo, std::string& number) {
    Draw whole(0);  // delivered whole: nothing drawn
    return deliver(books, orderNo, false, whole, number);
}

namespace {

// One line of goods in hand ordered and delivered whole, its quantity out; kNothingToDo when none
// are in hand.
std::string deliveredWhole(Books& books, Draw& draw, std::string& deliveryNo, double& quantity) {
    const Item& item = draw.item();
    quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    std::string orderNo;
    if (std::string refused = SalesOrderOf(books, item, quantity, draw.unitPrice(), orderNo); !refused.empty())
        return refused;
    return DeliveryOf(books, orderNo, deliveryNo);
}

}  // namespace

// One line ordered and delivered whole, billed in part, and the rest brought back against the
// delivery: the delivery then offers nothing more to bill.
std::string RestOfADeliveryReturnedStep(Books& books, Draw& draw) {
    std::string deliveryNo;
    double quantity = 0;
    if (std::string refused = deliveredWhole(books, draw, deliveryNo, quantity); !refused.empty()) return refused;
    std::vector<std::string> invoices;
    if (std::string refused = BillDeliveries(books, {deliveryNo}, true, draw, invoices); !refused.empty())
        return refused;
    const double billed =
        books.db.scalar("SELECT SUM(Invoiced_Qty) FROM Delivery_Detail WHERE Delivery_No = ?", {deliveryNo}).toDouble();
    const double rest = Text::RoundHalfAway(quantity - billed, 6);
    if (rest <= 0) return "";
    if (std::string refused = SalesReturnOf(books, "DEL", deliveryNo, rest); !refused.empty()) return "return: " + refused;
    const size_t bills = invoices.size();
    if (std::string refused = BillDeliveries(books, {deliveryNo}, false, draw, invoices); !refused.empty())
        return refused;
    return invoices.size() == bills ? "" : "delivery " + deliveryNo + " billed again after its rest came back";
}

std::string SalesChainStep(Books& books, Draw& draw) {
    const std::vector<OrderLine> lines = drawnLines(books, draw);
    if (lines.empty()) return kNothingToDo;
    std::string orderNo;
    if (std::string refused = order(books, lines, kDiscountPercents[draw.upTo(5)], orderNo); !refused.empty())
        return refused;
    // Delivered in one or two parts, each billed at once (whole or in two parts) or with the next.
    std::set<std::string> deliveries;
    std::vector<std::string> invoices;
    const int parts = 1 + draw.upTo(2);
    for (int part = 1; part <= parts; ++part) {
        std::string deliveryNo;
        if (std::string refused = deliver(books, orderNo, part < parts, draw, deliveryNo); !refused.empty())
            return refused;
        deliveries.insert(deliveryNo);
        switch (draw.upTo(3)) {
            case 0: break;
            case 1:
                if (std::string refused = BillDeliveries(books, deliveries, true, draw, invoices); !refused.empty())
                    return refused;
                [[fallthrough]];
            default:
                if (std::string refused = BillDeliveries(books, deliveries, false, draw, invoices); !refused.empty())
                    return refused;
        }
    }
    if (std::string refused = BillDeliveries(books, deliveries, false, draw, invoices); !refused.empty())
        return refused;
    return billedAsOrdered(books, orderNo, invoices);
}

namespace {

// Sales preferences set for one step, as the user sets them before it, and put back after it.
class PreferencesForAStep {
public:
    PreferencesForAStep(Db::Connection& db, std::vector<std::pair<std::string, bool>> flags) : db_(db) {
        for (const auto& [column, on] : flags) {
            kept_.emplace_back(column, db_.scalar("SELECT " + column + " FROM Default_Sales_Preferences WHERE "
                                                  "Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"));
            set(column, Db::Value(on ? 1 : 0));
        }
    }
    ~PreferencesForAStep() {
        for (const auto& [column, value] : kept_) set(column, value);
    }
    PreferencesForAStep(const PreferencesForAStep&) = delete;
    PreferencesForAStep& operator=(const PreferencesForAStep&) = delete;

private:
    void set(const std::string& column, const Db::Value& value) {
        db_.execute("UPDATE Default_Sales_Preferences SET " + column +
                        " = ? WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'",
                    {value});
    }
    Db::Connection& db_;
    std::vector<std::pair<std::string, Db::Value>> kept_;
};

// The delivery the order made and, when it made one, its invoice: the model takes the goods out
// and bills the order's net, each line its amount less its share of the order's discount.
void modelOwnFollowUps(Books& books, const std::vector<OrderLine>& lines, const std::string& orderNo,
                       const std::string& deliveryNo, const std::string& invoiceNo) {
    Model* model = books.model;
    if (model == nullptr) return;
    const std::vector<int> ordered = StoredLines(books.db, "Sales_Order_Detail", "Sales_Ord_No", orderNo);
    const std::vector<int> delivered = StoredLines(books.db, "Delivery_Detail", "Delivery_No", deliveryNo);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Model::Part part = model->chain(orderNo, ordered.at(i)).bill(lines[i].quantity);
        model->chain(deliveryNo, delivered.at(i)) = {
            .held = lines[i].quantity, .amount = part.amount, .discount = part.discount};
        const std::string code = lines[i].item->code;
        model->item(code).issue(lines[i].quantity, model->saleOf(code, deliveryNo, delivered.at(i)));
    }
    if (invoiceNo.empty()) return;
    const std::vector<int> billed = StoredLines(books.db, "Sales_Invoice_Detail", "Sales_Inv_No", invoiceNo);
    double total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Model::Part part = model->chain(deliveryNo, delivered.at(i)).bill(lines[i].quantity);
        model->chain(invoiceNo, billed.at(i)) = {.held = lines[i].quantity, .amount = part.amount, .discount = part.discount};
        total += part.amount - part.discount;
    }
    model->customer() = Rounded(model->customer() + total);
    model->open(invoiceNo, total);
}

// The first stored line of a source: an invoice, a delivery or a direct delivery.
int firstLine(Books& books, const std::string& refDocType, const std::string& number) {
    if (refDocType == "INV") return StoredLines(books.db, "Sales_Invoice_Detail", "Sales_Inv_No", number).at(0);
    if (refDocType == "DDL") return StoredLines(books.db, "Direct_Delivery_Detail", "Direct_Delivery_No", number).at(0);
    return StoredLines(books.db, "Delivery_Detail", "Delivery_No", number).at(0);
}

// That quantity of the source's first line brought back, the credit memo asked for: against an
// invoice the customer is credited by it.
std::string bringBackPart(Books& books, const std::string& refDocType, const std::string& number, double quantity) {
    PreferencesForAStep memo(books.db, {{"Generate_Credit_Memo", true}});
    bool& memoInTheModel = books.model->setup().creditMemo;
    const bool kept = std::exchange(memoInTheModel, true);
    const std::string refused = SalesReturnOf(books, refDocType, number, quantity);
    memoInTheModel = kept;
    return refused.empty() ? "" : "return: " + refused;
}

// A part of the first open line of the source brought back.
std::string bringBack(Books& books, const std::string& refDocType, const std::string& number, Draw& draw) {
    const int line = firstLine(books, refDocType, number);
    const double left = books.model->chain(number, line).left();
    if (left <= 0) return "";
    return bringBackPart(books, refDocType, number, PartOf(left, draw));
}

// Part of the delivery (a "DEL" or a "DDL") billed; part of the rest brought back against the
// delivery, or part of the bill against the bill; then the rest billed.
std::string billedAroundAReturn(Books& books, Draw& draw, const std::string& kind, const std::string& deliveryNo) {
    std::vector<std::string> invoices;
    if (std::string refused = BillDeliveries(books, {deliveryNo}, true, draw, invoices); !refused.empty()) return refused;
    const bool againstTheBill = !invoices.empty() && draw.upTo(2) == 0;
    if (std::string refused = againstTheBill ? bringBack(books, "INV", invoices.back(), draw)
                                             : bringBack(books, kind, deliveryNo, draw);
        !refused.empty())
        return refused;
    return BillDeliveries(books, {deliveryNo}, false, draw, invoices);
}

}  // namespace

std::string OrderMakesItsOwnDeliveryStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    const std::vector<OrderLine> lines = drawnLines(books, draw);
    if (lines.empty()) return kNothingToDo;
    const bool invoiced = draw.upTo(2) == 0;
    std::string orderNo;
    {
        PreferencesForAStep followUps(books.db, {{"Credit_SO_Delivery_Flag", true}, {"Credit_SO_Invoice_Flag", invoiced}});
        // A discount drawn from those that are not nothing.
        if (std::string refused = order(books, lines, kDiscountPercents[1 + draw.upTo(4)], orderNo); !refused.empty())
            return refused;
    }
    const std::string deliveryNo = Text::Trim(
        books.db.scalar("SELECT Delivery_No FROM Delivery_Master WHERE Source_No = ?", {orderNo}).toString());
    if (deliveryNo.empty()) return "order " + orderNo + " made no delivery";
    const std::string invoiceNo = Text::Trim(
        books.db.scalar("SELECT MAX(Sales_Inv_No) FROM Sales_Invoice_Detail WHERE Delivery_No = ?", {deliveryNo})
            .toString());
    if (invoiced == invoiceNo.empty())
        return "order " + orderNo + (invoiced ? " made no invoice" : " made an invoice, " + invoiceNo + ", unasked");
    modelOwnFollowUps(books, lines, orderNo, deliveryNo, invoiceNo);
    if (invoiced) return bringBack(books, "INV", invoiceNo, draw);
    return billedAroundAReturn(books, draw, "DEL", deliveryNo);
}

std::string InvoicesSideBySideStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    const double unitPrice = draw.unitPrice();
    std::string orderNo, deliveryNo;
    if (std::string refused =
            order(books, {{&item, quantity, unitPrice, Amount(quantity, unitPrice)}}, kDiscountPercents[draw.upTo(5)],
                  orderNo);
        !refused.empty())
        return refused;
    if (std::string refused = DeliveryOf(books, orderNo, deliveryNo); !refused.empty()) return refused;
    // The first takes a part; the second is offered, and takes, what the first left.
    const double first = PartOf(quantity, draw);
    const bool reversed = draw.upTo(2) == 0;
    SavedBill bills[2];
    if (std::string refused = saveBill(books, {deliveryNo}, [&](double) { return first; }, bills[0]); !refused.empty())
        return refused;
    if (std::string refused = saveBill(books, {deliveryNo}, [](double open) { return open; }, bills[1]);
        !refused.empty())
        return refused;
    std::vector<std::string> invoices;
    for (SavedBill* bill : reversed ? std::vector{&bills[1], &bills[0]} : std::vector{&bills[0], &bills[1]})
        if (std::string refused = processBill(books, *bill, invoices); !refused.empty()) return refused;
    return billedAsOrdered(books, orderNo, invoices);
}

// An order of goods in hand delivered whole and its bill saved; each window works on the bill as
// saved, under its saved number.
std::string SavedSalesInvoice(Books& books, Draw& draw, SavedDocument& saved) {
    std::string deliveryNo;
    double quantity = 0;
    if (std::string refused = deliveredWhole(books, draw, deliveryNo, quantity); !refused.empty()) return refused;
    return SavedBillOf(books, deliveryNo, saved);
}

std::string SavedBillOf(Books& books, const std::string& deliveryNo, SavedDocument& saved) {
    auto bill = std::make_shared<SavedBill>();
    if (std::string refused = saveBill(books, {deliveryNo}, [](double open) { return open; }, *bill); !refused.empty())
        return refused;
    saved.number = bill->invoice.SalesInvNo;
    WorkOnSaved(books, saved, bill, bill->invoice, &AMBSales::SalesInvoice::SalesInvNo,
                &AMBSales::SalesInvoice::Update_Sales_Invoice, [&books, bill](const AMBSystem::ShownDocument* shown) {
                    std::vector<std::string> invoices;
                    return processBill(books, *bill, invoices, shown);
                });
    return "";
}

std::string LoadedDeliveryOf(Books& books, const std::string& orderNo, double quantity, LoadedFollower& loaded) {
    auto delivery = std::make_shared<SavedDeliveryNote>();
    delivery->orderNo = orderNo;
    const auto quantityOf = [quantity](double open) { return std::min(open, quantity); };
    if (std::string refused = loadDelivery(books, quantityOf, *delivery); !refused.empty()) return refused;
    if (!delivery->delivery) return kNothingToDo;
    loaded.save = [&books, delivery] { return storeDelivery(books, *delivery); };
    loaded.process = [&books, delivery] {
        std::string number;
        return processDelivery(books, *delivery, number);
    };
    return "";
}

std::string LoadedBillOf(Books& books, const std::string& deliveryNo, double quantity, LoadedFollower& loaded) {
    auto bill = std::make_shared<SavedBill>();
    const auto quantityOf = [quantity](double open) { return std::min(open, quantity); };
    if (std::string refused = loadBill(books, {deliveryNo}, quantityOf, *bill); !refused.empty()) return refused;
    if (bill->billed.empty()) return kNothingToDo;
    loaded.save = [&books, bill] { return storeBill(books, *bill); };
    loaded.process = [&books, bill] {
        std::vector<std::string> invoices;
        return processBill(books, *bill, invoices);
    };
    return "";
}

// One line in hand ordered and delivered whole; each window works on the delivery as saved.
std::string SavedDelivery(Books& books, Draw& draw, SavedDocument& saved) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    std::string orderNo;
    if (std::string refused = SalesOrderOf(books, item, quantity, draw.unitPrice(), orderNo); !refused.empty())
        return refused;
    return SavedDeliveryOf(books, orderNo, saved);
}

std::string SavedDeliveryOf(Books& books, const std::string& orderNo, SavedDocument& saved) {
    auto delivery = std::make_shared<SavedDeliveryNote>();
    delivery->orderNo = orderNo;
    Draw whole(0);  // delivered whole: nothing drawn
    if (std::string refused = saveDelivery(books, false, whole, *delivery); !refused.empty()) return refused;
    if (!delivery->delivery) return kNothingToDo;
    saved.number = delivery->delivery->DeliveryNo;
    // Its rows keep only the day of a save: saved again, it says something new, as a user's save would.
    const auto update = [](AMBSales::Delivery& d) {
        d.DeliveryComments = "Saved again";
        return d.Update_Delivery();
    };
    WorkOnSaved(books, saved, delivery, *delivery->delivery, &AMBSales::Delivery::DeliveryNo, update,
                [&books, delivery](const AMBSystem::ShownDocument* shown) {
                    std::string number;
                    return processDelivery(books, *delivery, number, shown);
                });
    return "";
}

// An order of one line less no discount; each window works on the order as saved, under its saved number.
std::string SavedSalesOrder(Books& books, Draw& draw, SavedDocument& saved) {
    const Item& item = draw.item();
    const double quantity = draw.quantity(), unitPrice = draw.unitPrice();
    const std::vector<OrderLine> lines = {{&item, quantity, unitPrice, Amount(quantity, unitPrice)}};
    auto order = std::make_shared<SavedOrder>();
    if (std::string refused = saveOrder(books, lines, 0, *order); !refused.empty()) return refused;
    saved.number = order->order->SalesOrdNo;
    WorkOnSaved(books, saved, order, *order->order, &AMBSales::SalesOrder::SalesOrdNo, &AMBSales::SalesOrder::Update_Order,
                [&books, order, lines](const AMBSystem::ShownDocument* shown) {
                    std::string number;
                    return processOrder(books, lines, *order, number, shown);
                });
    return "";
}

// Goods delivered without an order less a line and a footer discount, billed in part; part of the
// rest brought back against the delivery, or part of the bill against the bill; then the rest billed.
std::string DirectDeliveryReturnedStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    static constexpr double kLinePercents[] = {5, 12.5, 3.33};
    static constexpr double kFooterPercents[] = {0, 5, 7.5};
    const DirectSale sale{.item = item, .quantity = quantity, .price = draw.unitPrice(),
                          .percent = kLinePercents[draw.upTo(3)], .footerPercent = kFooterPercents[draw.upTo(3)],
                          .billed = false};
    std::string deliveryNo;
    if (std::string refused = DirectDeliveryOf(books, sale, deliveryNo); !refused.empty()) return refused;
    return billedAroundAReturn(books, draw, "DDL", deliveryNo);
}

// Goods delivered less a discount, by an order or without one, and billed in part: the rest waits.
std::string DeliveryBilledInPartStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    const double price = draw.unitPrice();
    std::string deliveryNo;
    if (draw.upTo(2) == 0) {
        std::string orderNo;
        if (std::string refused = SalesOrderOf(books, item, quantity, price, orderNo, kDiscountPercents[1 + draw.upTo(4)]);
            !refused.empty())
            return refused;
        if (std::string refused = DeliveryOf(books, orderNo, deliveryNo); !refused.empty()) return refused;
    } else {
        const DirectSale sale{.item = item, .quantity = quantity, .price = price, .percent = 12.5,
                              .footerPercent = 7.5, .billed = false};
        if (std::string refused = DirectDeliveryOf(books, sale, deliveryNo); !refused.empty()) return refused;
    }
    std::vector<std::string> invoices;
    return BillDeliveries(books, {deliveryNo}, true, draw, invoices);
}

// What deliveries billed in part left to bill, billed: the completing bill takes the rest of each
// money figure of the line.
std::string RestOfPartBilledDeliveriesStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    std::set<std::string> waiting;
    for (const auto& [source, line] : books.model->chainLines())
        if ((source.first.compare(4, 3, "DEL") == 0 || source.first.compare(4, 3, "DDL") == 0) && line.billed > 0 &&
            line.left() > 0)
            waiting.insert(source.first);
    if (waiting.empty()) return kNothingToDo;
    std::vector<std::string> invoices;
    return BillDeliveries(books, waiting, false, draw, invoices);
}

// A closed year's invoice brought back in three parts, a half or a third of what is left, twice,
// then the rest: each part's share of the line's money comes to no whole cent, the last takes the rest.
std::string ClosedYearSaleBackInPartsStep(Books& books, Draw& draw) {
    if (books.model == nullptr) return kNothingToDo;
    const Db::Recordset sold = books.db.query(
        "SELECT m.Sales_Inv_No, d.SL_No, d.Sales_Inv_Qty - COALESCE(d.Return_Qty, 0) AS Open_Qty FROM"
        " Sales_Invoice_Master m JOIN Sales_Invoice_Detail d ON d.Sales_Inv_No = m.Sales_Inv_No WHERE"
        " m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND m.Sales_Inv_Date < ? ORDER BY m.Sales_Inv_No",
        {kYearEnd.addDays(1)});
    std::vector<std::string> open;
    for (size_t i = 0; i < sold.recordCount(); ++i) {
        const std::string number = Text::Trim(sold.at(i, "Sales_Inv_No").toString());
        const int line = static_cast<int>(sold.at(i, "SL_No").toInt64());
        const double left = books.model->chain(number, line).left();
        // Its first line, with what the model holds open of it.
        if (line == firstLine(books, "INV", number) && left > 0 && std::fabs(sold.at(i, "Open_Qty").toDouble() - left) < 1e-6)
            open.push_back(number);
    }
    if (open.empty()) return kNothingToDo;
    const std::string number = open[static_cast<size_t>(draw.upTo(static_cast<int>(open.size())))];
    const int line = firstLine(books, "INV", number);
    for (int part = 0; part < 3; ++part) {
        const double left = books.model->chain(number, line).left();
        if (left <= 0) break;
        if (std::string refused = bringBackPart(books, "INV", number, part < 2 ? PartOf(left, draw) : left);
            !refused.empty())
            return refused;
    }
    return "";
}

}  // namespace TradingWalk
