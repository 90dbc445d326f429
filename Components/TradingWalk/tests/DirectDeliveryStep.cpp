// Goods delivered without an order, one line less a line discount (and at times a footer one), the
// delivery processed and later billed whole; the bill must come to the delivery's total.

#include <algorithm>
#include <cmath>
#include <memory>

#include "Components/AMBAccounts/LineDiscount.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {

// Sells no more than is in hand and leaves before drawing a price when there is nothing to sell.
std::string DirectDeliveryStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    static constexpr double kLinePercents[] = {5, 10, 12.5, 3.33};
    // Zero is listed twice, so two of the four choices give no footer discount.
    static constexpr double kFooterPercents[] = {0, 0, 5, 7.5};
    const double price = draw.unitPrice();
    const double percent = kLinePercents[draw.upTo(std::size(kLinePercents))];
    const double footerPercent = kFooterPercents[draw.upTo(std::size(kFooterPercents))];
    std::string number;
    return DirectDeliveryOf(books, {.item = item, .quantity = quantity, .price = price, .percent = percent,
                                    .footerPercent = footerPercent, .billed = true},
                            number);
}

namespace {

// A direct delivery saved and not yet processed: the delivery keeps the grid it read; the model its
// own figures of it.
struct SavedDirectDelivery {
    // Declared before the delivery, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the grid outlasts its user.
    std::unique_ptr<GridModel::Grid> grid;
    std::unique_ptr<AMBSales::DirectDelivery> delivery;
    double amount;  // the model's
    double footer;  // the model's
};

// Fills the grid's single line, takes the document's figures from the library and saves the
// delivery unprocessed. The model's amount and footer are worked out apart from the library, so
// that a later comparison means something.
std::string saveDirectDelivery(Books& books, const DirectSale& sale, SavedDirectDelivery& saved) {
    namespace G = AMBSales::DirectDeliveryGrid;
    const Item& item = sale.item;
    const double quantity = sale.quantity, price = sale.price, percent = sale.percent;
    // The model's: the discount per unit off the price, then the amount and the footer's part of it.
    saved.amount = Amount(quantity, price - Text::RoundHalfAway(price * percent / 100, 2));
    // A price of 9.99 less 3.33 percent loses 0.33 a unit and becomes 9.66; 3 units make 28.98,
    // and a 5 percent footer takes 1.449, rounded to 1.45.
    saved.footer = Text::RoundHalfAway(saved.amount * sale.footerPercent / 100, 2);
    saved.grid = std::make_unique<GridModel::Grid>(3, G::Columns);
    saved.delivery = std::make_unique<AMBSales::DirectDelivery>();
    GridModel::Grid& g = *saved.grid;
    g.setText(1, G::ItemCode, item.code);
    g.setText(1, G::ItemName, std::string("Item ") + item.code);
    g.setText(1, G::UnitCode, "1");
    g.setText(1, G::Unit, sale.unitQty == 1 ? "Each" : "Dozen");
    g.setText(1, G::UnitQty, Text::CStr(sale.unitQty));
    g.setText(1, G::Qty, Text::CStr(quantity));
    for (int col : {G::FCUnitPrice, G::UnitPrice}) g.setText(1, col, Text::CStr(price));
    // The percentage typed; the discount per unit as the line entry shows it from the library.
    const AMBAccounts::LineDiscount discount = AMBAccounts::LineDiscountAfterEdit(
        price, {.percent = percent}, AMBAccounts::DiscountTyped::Percent, {.digits = 2});
    // Both discount columns are filled from the library's answer, so percentage and amount per
    // unit agree as they would after typing.
    g.setText(1, G::DiscPercent, Text::CStr(discount.percent));
    for (int col : {G::FCDiscAmount, G::DiscAmount}) g.setText(1, col, Text::CStr(discount.perUnit));
    g.setText(1, G::LocationName, "Location1");
    g.setText(1, G::LocationCode, "1");
    g.setText(1, G::FreeOfCost, "0");
    AMBSales::DirectDelivery& d = *saved.delivery;
    d.AdoDBConnectionObject = &books.db;
    d.ADOConnectionString = books.connectionString;
    d.CompanyPrefix = "DC";
    d.BranchPrefix = "HO";
    d.DocumentPrefix = "DDL";
    d.CurrencyCode = "BHD";
    d.ForeignCurrencyFlag = sale.rate != 1;
    d.ExchangeRate = sale.rate;
    d.DirectDeliveryDate = d.DirectDeliveryEndDate = books.day;
    d.CustomerCode = kCustomer;
    d.CustomerName = "Gulf Traders";
    d.PaymentType = "Credit";
    d.DirectDeliveryComments = " ";
    // The footer is given as a percentage and the library works out its amount. These totals are
    // in the document's currency; the home ones are derived from them at the sale's rate.
    const AMBAccounts::DocumentFigures figures = AMBSales::DirectDeliveryFigures(
        g, 1, {.by = AMBAccounts::DiscountBy::Percent, .value = sale.footerPercent}, 2);
    const AMBAccounts::HomeFigures home = AMBAccounts::HomeTwins(figures, sale.rate, 2);
    d.DirectDeliveryFCSubtotal = figures.subTotal;
    d.DirectDeliverySubtotal = home.subTotal;
    d.DirectDeliveryDiscPercent = sale.footerPercent;
    d.DirectDeliveryFCDiscAmount = figures.discount;
    d.DirectDeliveryDiscAmount = home.discount;
    d.DirectDeliveryFCTotalAmount = figures.total;
    d.DirectDeliveryTotalAmount = home.total;
    d.DeliveryGridName = &g;
    d.LastUpdate = Text::DateTime::now();
    // The callback answers with an empty text for success, so ErrDesc is read only after a failed
    // save.
    const std::string refused =
        Committed(books, [&] { return d.Create_Direct_Delivery() ? std::string() : d.ErrDesc(); });
    return refused.empty() ? "" : "direct delivery: " + refused;
}

// The saved delivery processed; its number. The model learns the goods it took.
std::string processDirectDelivery(Books& books, const DirectSale& sale, const SavedDirectDelivery& saved,
                                  std::string& number, const AMBSystem::ShownDocument* shown = nullptr) {
    // A second object does the processing and gets only the saved number, so what it needs of the
    // lines must come from the books and not from the grid.
    AMBSales::DirectDelivery p;
    p.AdoDBConnectionObject = &books.db;
    p.ADOConnectionString = books.connectionString;
    p.DirectDeliveryNo = saved.delivery->DirectDeliveryNo;
    p.StockMovementPrefix = "STM";
    p.LastUpdate = Text::DateTime::now();
    // Null when the delivery is processed straight after saving; a window working on a saved
    // document passes what it showed.
    p.Shown = shown;
    const std::string refused =
        Committed(books, [&] { return p.Process_Direct_Delivery() ? std::string() : p.ErrDesc(); });
    if (!refused.empty()) return "direct delivery: " + refused;
    number = p.DirectDeliveryNo;
    // The model is optional, and it learns of the goods only after the books accepted them; a
    // refused delivery leaves it unchanged.
    if (Model* model = books.model) {
        const int line = StoredLines(books.db, "Direct_Delivery_Detail", "Direct_Delivery_No", number).at(0);
        model->chain(number, line) = {
            .held = sale.quantity, .amount = saved.amount, .discount = saved.footer, .rate = sale.rate};
        // Stock is counted in base units while the chain above keeps the document's: 2 of a unit
        // of 12 are held as 2 and issued as 24.
        model->item(sale.item.code).issue(sale.quantity * sale.unitQty, model->saleOf(sale.item.code, number, line));
    }
    return "";
}

}  // namespace

// Saves, processes and, if asked, bills, stopping at the first refusal and returning its text. The
// number is set once processing succeeds, so the caller has it even when billing is then refused.
std::string DirectDeliveryOf(Books& books, const DirectSale& sale, std::string& number) {
    SavedDirectDelivery saved;
    if (std::string refused = saveDirectDelivery(books, sale, saved); !refused.empty()) return refused;
    if (std::string refused = processDirectDelivery(books, sale, saved, number); !refused.empty()) return refused;
    if (!sale.billed) return "";
    std::vector<std::string> invoices;
    Draw wholeBills(0);  // billed whole: nothing drawn
    if (std::string billing = BillDeliveries(books, {number}, false, wholeBills, invoices); !billing.empty())
        return billing;
    // No invoice counts as 0 billed, so a delivery with a total that was never billed is reported
    // below as a mismatch.
    const double billed =
        invoices.empty() ? 0
                         : books.db.scalar("SELECT Sales_Inv_FC_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                           {invoices.front()}).toDouble();
    const double total = Text::RoundHalfAway(saved.amount - saved.footer, 2);
    // The difference is rounded to cents first, so floating point noise passes and a single cent
    // does not.
    if (std::fabs(Text::RoundHalfAway(billed - total, 2)) > 0.001)
        return "billed " + Text::CStr(billed) + " for direct delivery " + number + " of " + Text::CStr(total);
    return "";
}

// Goods in hand delivered without an order; the window works on the delivery as saved.
std::string SavedDirectDeliveryOf(Books& books, Draw& draw, SavedDocument& saved) {
    // The quantity is limited to what is in hand when the delivery is saved; processing comes
    // later, through the callback below.
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    const DirectSale sale{.item = item, .quantity = quantity, .price = draw.unitPrice(), .percent = 5,
                          .footerPercent = 0, .billed = false};
    // Shared because the callback below holds it after this function has returned; it keeps the
    // delivery and the grid it points to alive together.
    auto delivery = std::make_shared<SavedDirectDelivery>();
    if (std::string refused = saveDirectDelivery(books, sale, *delivery); !refused.empty()) return refused;
    saved.number = delivery->delivery->DirectDeliveryNo;
    // The pointers to members tell the shared helper where this kind keeps its number and which
    // method updates it. The callback copies the sale but refers to the books, which must
    // therefore outlive the saved document.
    WorkOnSaved(books, saved, delivery, *delivery->delivery, &AMBSales::DirectDelivery::DirectDeliveryNo,
                &AMBSales::DirectDelivery::Update_Direct_Delivery,
                [&books, delivery, sale](const AMBSystem::ShownDocument* shown) {
                    std::string number;
                    return processDirectDelivery(books, sale, *delivery, number, shown);
                });
    return "";
}

}  // namespace TradingWalk
