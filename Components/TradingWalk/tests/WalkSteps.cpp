/*
 * Drives cash purchases, cash memos, stock adjustments and the year end through the library
 * classes, filling each document as its window would. A document is first saved, which yields a
 * temporary number, then processed by a fresh object that knows it by that number. Once the
 * library has processed it, the same callback tells the in-memory model what stock, tax, cash and
 * balances must have moved, so a refusal leaves the model alone. Results travel as text: empty
 * means done, kNothingToDo means there was nothing to work on, and other text says what went
 * wrong. The Saved functions stop after the first save and hand back closures that save again or
 * process later.
 */
#include "Components/TradingWalk/tests/WalkSteps.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

using Line = CashLine;

// The lines as a user types them into the purchase grid, each item's card marked as its line is taxed.
std::unique_ptr<GridModel::Grid> cashPurchaseGrid(Db::Connection& db, const std::vector<Line>& lines) {
    namespace G = AMBPurchase::CashPurchaseGrid;
    for (const Line& l : lines) MarkCard(db, *l.item, l.taxable);
    // Filling starts at row 1, so two lines fill rows 1 and 2 of a grid asked for with four.
    auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
    for (int r = 1; const Line& l : lines) {
        g->setText(r, G::ItemCode, l.item->code);
        g->setText(r, G::ItemName, std::string("Item ") + l.item->code);
        g->setText(r, G::UnitCode, "1");
        // The name is a label alone: a unit quantity of 1 is Each and every other value is called
        // Dozen. The goods moved follow from UnitQty on the next line.
        g->setText(r, G::Unit, l.unitQty == 1 ? "Each" : "Dozen");
        g->setText(r, G::UnitQty, Text::CStr(l.unitQty));
        g->setText(r, G::Quantity, Text::CStr(l.quantity));
        for (int col : {G::FCUnitPrice, G::UnitPrice}) g->setText(r, col, Text::CStr(l.unitPrice));
        g->setText(r, G::LocationCode, "1");
        g->setText(r, G::LocationName, "Location1");
        g->setText(r, G::FreeOfCharge, "0");
        // The row advances inside this last write. A column added for the same line must go above
        // it, or it lands in the next line's row.
        g->setText(r++, G::TaxType, l.taxable ? "Taxable" : "Exempted");
    }
    return g;
}

// The lines as a user types them into the memo grid, each item's card marked as its line is taxed.
std::unique_ptr<GridModel::Grid> cashMemoGrid(Db::Connection& db, const std::vector<Line>& lines) {
    namespace G = AMBSales::CashMemoGrid;
    for (const Line& l : lines) MarkCard(db, *l.item, l.taxable);
    auto g = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, G::Columns);
    for (int r = 1; const Line& l : lines) {
        g->setText(r, G::ItemCode, l.item->code);
        g->setText(r, G::ItemName, std::string("Item ") + l.item->code);
        // This grid takes the tax mark as 1 or 0, where the purchase grid takes the words Taxable
        // and Exempted.
        g->setText(r, G::Taxable, l.taxable ? "1" : "0");
        g->setText(r, G::UnitCode, "1");
        g->setText(r, G::Unit, l.unitQty == 1 ? "Each" : "Dozen");
        g->setText(r, G::UnitQty, Text::CStr(l.unitQty));
        g->setText(r, G::Qty, Text::CStr(l.quantity));
        for (int col : {G::FCUnitPrice, G::HomeUnitPrice}) g->setText(r, col, Text::CStr(l.unitPrice));
        g->setText(r, G::FreeOfCharge, "0");
        g->setText(r, G::LocationName, "Location1");
        g->setText(r++, G::LocationCode, "1");
    }
    return g;
}

// A taxable line makes the user give the walk's tax code, and its rate comes with it.
bool taxed(const std::vector<Line>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.taxable; });
}
// The rate the window shows is the fixed kTaxPercent. The model is charged at the set-up's rate
// read at processing instead, so the two may differ when a step changes the set-up between save
// and process.
double taxRateOf(const std::vector<Line>& lines) { return taxed(lines) ? kTaxPercent : 0; }

// The document's figures as its window shows them from the library, each line's amount written
// into the grid beside what was typed.
using GridFigures = AMBAccounts::DocumentFigures (*)(const GridModel::Grid&, AMBAccounts::FooterDiscount, double, int);
// The library's figure function reads the typed lines from the grid and gives back totals and line
// amounts. The amounts are written into the same grid the document is then pointed at, so this
// must run before the save.
AMBAccounts::DocumentFigures shownFigures(GridModel::Grid& grid, const std::vector<Line>& lines,
                                          std::initializer_list<int> amountColumns, GridFigures figuresOf) {
    const AMBAccounts::DocumentFigures figures =
        figuresOf(grid, AMBAccounts::FooterDiscount{.by = AMBAccounts::DiscountBy::Amount}, taxRateOf(lines), 2);
    // The figures count lines from 0 and the grid from 1, so the amount at index 0 goes to row 1.
    for (int r = 1; r <= static_cast<int>(figures.lines.size()); ++r)
        for (int col : amountColumns) grid.setText(r, col, Text::CStr(figures.lines[r - 1].amount));
    return figures;
}

// The model's: what the lines come to, and the tax their taxable ones are charged under the
// walk's code.
struct CashTotals {
    // Held in cents at every step, because totalsOf rounds after each addition.
    double amount = 0;
    double tax = 0;
    double total() const { return Cents(amount + tax); }
};
// Tax is worked once on the sum of the taxable lines, not line by line, and the cents can differ.
// Two taxable lines of 10.07 at 5 percent give 20.14 and a tax of 1.01, where rounding each line's
// 0.5035 first would give 1.00.
CashTotals totalsOf(const std::vector<Line>& lines, double taxPercent) {
    CashTotals totals;
    double taxable = 0;
    for (const Line& l : lines) {
        totals.amount = Cents(totals.amount + l.amount());
        if (l.taxable) taxable = Cents(taxable + l.amount());
    }
    totals.tax = Share(taxable, taxPercent, 100);
    return totals;
}

// Each line of the processed document a source of its own, for what goes back against it; and the
// cash it was paid in, through the account the set-up names at its processing.
void learnCashLines(Model& model, Db::Connection& db, const std::vector<Line>& lines, const TaxRates& rates,
                    const char* table, const char* key, const std::string& number, bool paidInCash) {
    // The line numbers are read back from the stored rows and matched to the typed lines by
    // position, so both must be in the same order. With fewer stored rows than lines, at() throws
    // rather than pairing wrongly.
    const std::vector<int> stored = StoredLines(db, table, key, number);
    // The assignment replaces the whole chain line, so what was billed and returned starts at 0.
    // The quantity held is in the unit typed, not in pieces: 2 of a unit of 12 are held as 2,
    // while the stock model moves 24. An exempt line gets empty rates even when its neighbours are
    // taxed.
    for (size_t i = 0; i < lines.size(); ++i)
        model.chain(number, stored.at(i)) = {.held = lines[i].quantity,
                                             .amount = lines[i].amount(),
                                             .tax = lines[i].taxable ? rates : TaxRates{}};
    // The account is read from the set-up now, not at the save, so a change made between the two
    // counts. Money not paid in cash is left out here, because it waits for the register.
    if (paidInCash) model.paidThrough(number, model.setup().cashAccount);
}

}  // namespace

namespace {

// The cash purchase as its window fills it before a save.
void fillCashPurchase(AMBPurchase::CashPurchase& p, Books& books, const std::vector<Line>& lines, const char* payment,
                      GridModel::Grid& grid) {
    namespace G = AMBPurchase::CashPurchaseGrid;
    // Called first because it also writes the line amounts into the grid that the document is
    // pointed at below.
    const AMBAccounts::DocumentFigures figures =
        shownFigures(grid, lines, {G::Amount, G::FCAmount}, &AMBPurchase::CashPurchaseFigures);
    p.AdoConnectionObject = &books.db;
    p.ConnectionString = books.connectionString;
    p.CompanyPrefix = "DC";
    p.BranchPrefix = "HO";
    p.DocumentPrefix = "CAP";
    p.CurrencyCode = "USD";
    p.CashPurInvDate = books.day;
    p.VendorCode = kVendor;
    p.VendorName = "Harbour Supplies";
    p.VendorRefInvoiceDate = books.day;
    p.Purchase_Type = "Item";
    p.Payment_Type = payment;
    // The cheque details are filled for every payment type, a cash one included; Payment_Type
    // tells which it is.
    p.Cheque_Bank_AccountNo = kBank;
    p.ChequeNo = "000777";
    p.ChequeBank = "Harbour Bank";
    p.ChequeDate = books.day;
    // One figure serves both the home and the foreign field, as the grid holds the same unit price
    // in both columns.
    p.CashPurInvSubTotal = p.CashPurInvFCSubTotal = figures.subTotal;
    p.CashPurInvAmount = p.CashPurInvFCAmount = figures.total;
    // Without a taxable line the three tax fields keep the values the object was made with.
    if (taxed(lines)) {
        p.TaxCode = kTaxCode;
        p.TaxPercent = kTaxPercent;
        p.TaxAmount = figures.tax;
    }
    p.LastUpdate = Text::DateTime::now();
    // The document keeps the grid's address, so the grid has to outlive the save call.
    p.GridName = &grid;
}

// The cash purchase saved; its temporary number.
std::string saveCashPurchase(Books& books, const std::vector<Line>& lines, const char* payment,
                             GridModel::Grid& grid, std::string& number) {
    // The number is an output, set when the save succeeds; after a refusal it holds what the
    // caller put there.
    return Committed(books, [&] {
        AMBPurchase::CashPurchase p;
        fillCashPurchase(p, books, lines, payment, grid);
        if (!p.Create_Cash_Purchase_Invoice()) return p.ErrDesc();
        number = p.CashPurInvNo;
        return std::string();
    });
}

// The saved cash purchase processed.
std::string processCashPurchase(Books& books, const std::vector<Line>& lines, const char* payment,
                                const std::string& number, const AMBSystem::ShownDocument* shown = nullptr) {
    // Processing is given the number alone. The lines and the payment feed the model and nothing
    // else, so they must be the very ones that were saved, or the model will expect something the
    // books never held.
    return Committed(books, [&] {
        AMBPurchase::CashPurchase p;
        p.CashPurInvNo = number;
        p.Shown = shown;
        p.AdoConnectionObject = &books.db;
        p.ConnectionString = books.connectionString;
        p.TaxType = "CP";
        p.PurchaseLogPrefix = "PLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = Text::DateTime::now();
        if (!p.Process_Cash_Purchase()) return p.ErrDesc();
        // The model is optional, and is reached after the library has accepted the document. From
        // here on the number is read from the object, not from the parameter, since the one passed
        // in was the temporary one.
        if (Model* model = books.model) {
            // Each line its own lot: two lines of one item are two lots.
            const std::vector<int> stored = StoredLines(books.db, "Cash_Purchase_Detail", "Cash_Pur_Inv_No", p.CashPurInvNo);
            // Lots are counted in pieces: 2 of a unit of 12 come in as 24. Items whose stock the
            // model does not keep are passed over, though their amounts still count in the totals
            // below.
            for (size_t i = 0; i < lines.size(); ++i)
                if (const Line& line = lines[i]; model->stocks(line.item->code))
                    model->item(line.item->code)
                        .receive(p.CashPurInvNo, line.quantity * line.unitQty, line.amount(), stored.at(i));
            // Taxed at the rate the books hold as it is processed.
            const TaxRates rates = model->taxNow(taxed(lines));
            // For untaxed lines taxNow gives a rate of 0, so the tax comes to 0 and needs no case
            // of its own.
            const CashTotals totals = totalsOf(lines, rates.rate);
            // False marks the tax as claimed from the authorities, as on a purchase; the memo
            // passes true, for tax owed to them.
            model->chargeTax(totals.tax, false, rates);
            learnCashLines(*model, books.db, lines, rates, "Cash_Purchase_Detail", "Cash_Pur_Inv_No", p.CashPurInvNo,
                           std::string(payment) == "Cash");
            // By cheque, the vendor is owed the purchase until the cheque clears.
            if (std::string(payment) == "Cheque") {
                // The balance rises by goods and tax together, and the waiting cheque carries the
                // same amount, so clearing it brings the balance back. It holds nothing of other
                // documents, hence the empty holds. The payment is turned into a string first
                // because comparing two character pointers would compare addresses.
                model->vendor() = Cents(model->vendor() + totals.total());
                model->wait(p.CashPurInvNo, {.customer = false, .amount = totals.total(), .holds = {}});
            }
        }
        return std::string();
    });
}

// Save and process are two separate commits, so a refused process leaves the saved document in the
// books. The prefix of the result tells which of the two was refused.
std::string cashPurchase(Books& books, const std::vector<Line>& lines, const char* payment) {
    auto grid = cashPurchaseGrid(books.db, lines);
    std::string number;
    if (const std::string refused = saveCashPurchase(books, lines, payment, *grid, number); !refused.empty())
        return "save: " + refused;
    if (const std::string refused = processCashPurchase(books, lines, payment, number); !refused.empty())
        return "process: " + refused;
    return "";
}

// A drawn item, quantity and price.
std::string drawnPurchase(Books& books, Draw& draw, const char* payment) {
    // The item, the quantity and then the price are asked of the draw, in that order.
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    return cashPurchase(books, {{&item, quantity, draw.unitPrice()}}, payment);
}

}  // namespace

std::string CashPurchaseStep(Books& books, Draw& draw) { return drawnPurchase(books, draw, "Cash"); }

std::string ChequePurchaseStep(Books& books, Draw& draw) { return drawnPurchase(books, draw, "Cheque"); }

std::string CashPurchaseOf(Books& books, const Item& item, double quantity, double unitPrice) {
    return cashPurchase(books, {{&item, quantity, unitPrice}}, "Cash");
}

std::string CashPurchaseOfLines(Books& books, const std::vector<CashLine>& lines) {
    return cashPurchase(books, lines, "Cash");
}

std::string CashMemoStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    // The quantity is the smaller of what was drawn and what is in hand: 8 drawn with 5 in hand
    // sells 5. With nothing in hand the step ends before a price is drawn, and nothing is saved.
    if (quantity <= 0) return kNothingToDo;
    return CashMemoOf(books, item, quantity, draw.unitPrice());
}

// One line, its unit quantity and tax mark left at what CashLine gives them by default.
std::string CashMemoOf(Books& books, const Item& item, double quantity, double unitPrice, const MemoOptions& options) {
    return CashMemoOfLines(books, {{&item, quantity, unitPrice}}, options);
}

namespace {

// The memo as its window fills it before a save.
void fillCashMemo(AMBSales::CashMemo& m, Books& books, const std::vector<Line>& lines, const MemoOptions& options,
                  GridModel::Grid& grid) {
    namespace G = AMBSales::CashMemoGrid;
    const AMBAccounts::DocumentFigures figures =
        shownFigures(grid, lines, {G::FCAmount, G::HomeAmount}, &AMBSales::CashMemoFigures);
    m.AdoDBConnectionObject = &books.db;
    m.ADOConnectionString = books.connectionString;
    m.CompanyPrefix = "DC";
    m.BranchPrefix = "HO";
    m.DocumentPrefix = "CHM";
    m.CustomerCode = kCustomer;
    m.CustomerName = "Gulf Traders";
    m.CurrencyCode = "BHD";
    m.PaymentType = options.payment;
    // Here the payment details follow the payment type, unlike the purchase: a memo paid in cash
    // leaves both the cheque and the card fields as the object was made.
    if (std::string(options.payment) == "Cheque") {
        m.ChequeNo = "333444";
        m.ChequeBank = "Gulf Bank";
        m.ChequeDate = books.day;
    } else if (std::string(options.payment) == "Credit Card") {
        m.CreditCardCode = "V";
        m.CreditCardName = "Visa";
        m.CreditCardNo = "4111111111111111";
    }
    m.CashMemoDate = books.day;
    m.CashMemoSubTotal = m.CashMemoFCSubTotal = figures.subTotal;
    m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = figures.total;
    if (taxed(lines)) {
        m.TaxCode = kTaxCode;
        m.CashMemoTaxPercent = kTaxPercent;
        m.CashMemoTaxAmount = figures.tax;
    }
    // At a rate of 1 the home and the foreign amounts are equal, which is what lets one figure
    // fill both fields above.
    m.ExchangeRate = 1;
    m.LastUpdate = Text::DateTime::now();
    m.CMGridName = &grid;
}

// The temporary number goes to the caller's variable and, when the options ask for it, to the
// place they point at, so it is known even for a memo that is never processed.
std::string saveCashMemo(Books& books, const std::vector<Line>& lines, const MemoOptions& options,
                         GridModel::Grid& grid, std::string& number) {
    return Committed(books, [&] {
        AMBSales::CashMemo m;
        fillCashMemo(m, books, lines, options, grid);
        if (!m.Create_CashMemo()) return m.ErrDesc();
        number = m.CashMemoNo;
        if (options.number) *options.number = number;
        return std::string();
    });
}

// The saved memo processed; the model learns which lots it took.
std::string processCashMemo(Books& books, const std::vector<Line>& lines, const MemoOptions& options,
                            const std::string& number, const AMBSystem::ShownDocument* shown = nullptr) {
    return Committed(books, [&] {
        AMBSales::CashMemo m;
        m.AdoDBConnectionObject = &books.db;
        m.ADOConnectionString = books.connectionString;
        m.CashMemoNo = number;
        m.SalesLogPrefix = "SLG";
        m.StockMovementPrefix = "STM";
        m.LastUpdate = Text::DateTime::now();
        m.Shown = shown;
        if (!m.Process_CashMemo()) return m.ErrDesc();
        // Overwrites the temporary number given at the save with the one the memo carries after
        // processing.
        if (options.number) *options.number = m.CashMemoNo;
        if (Model* model = books.model) {
            const std::vector<int> stored = StoredLines(books.db, "Cash_Memo_Detail", "Cash_Memo_No", m.CashMemoNo);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string code = lines[i].item->code;
                // saleOf opens the record of this sale line under its document and stored line
                // number and notes its item and day; issue then fills it with the lots taken.
                // Goods coming back later are found by that same pair, so a wrong line number
                // would return them to another line's lots.
                if (model->stocks(code))
                    model->item(code).issue(lines[i].quantity * lines[i].unitQty, model->saleOf(code, m.CashMemoNo, stored.at(i)));
            }
            // Taxed at the rate the books hold as it is processed.
            const TaxRates rates = model->taxNow(taxed(lines));
            const CashTotals totals = totalsOf(lines, rates.rate);
            model->chargeTax(totals.tax, true, rates);
            learnCashLines(*model, books.db, lines, rates, "Cash_Memo_Detail", "Cash_Memo_No", m.CashMemoNo,
                           std::string(options.payment) == "Cash");
            // By cheque or card the customer owes the memo until the register clears the money.
            if (std::string(options.payment) != "Cash") {
                // The customer owes goods and tax together until the waiting money clears. A card
                // payment goes this way too, as the test is for anything but cash.
                model->customer() = Cents(model->customer() + totals.total());
                model->wait(m.CashMemoNo, {.customer = true, .amount = totals.total(), .holds = {}});
            }
        }
        return std::string();
    });
}

}  // namespace

std::string CashMemoOfLines(Books& books, const std::vector<CashLine>& lines, const MemoOptions& options) {
    auto grid = cashMemoGrid(books.db, lines);
    std::string number;
    if (const std::string refused = saveCashMemo(books, lines, options, *grid, number); !refused.empty())
        return "save: " + refused;
    // A memo left unprocessed is a success, and the model hears nothing of it: neither stock nor
    // balance has moved yet.
    if (!options.processed) return "";
    if (const std::string refused = processCashMemo(books, lines, options, number); !refused.empty())
        return "process: " + refused;
    return "";
}

namespace {

using AdjustmentLines = std::shared_ptr<AMBInventory::InventoryAdjustmentDetails>;

// Only what is typed: the library works the amount out.
AdjustmentLines adjustmentLines(const char* type, const Line& line) {
    // The books know an item by its code with the company prefix, so it is added here; the model
    // is given the bare code. The unit is fixed at Each of 1, so the quantity is in pieces.
    auto details = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    details->Add(type, 1, "Location1", std::string("DC") + line.item->code, std::string("Item ") + line.item->code, 1,
                 "Each", 1, line.quantity, line.unitPrice, 0, 0, "", "", "1");
    return details;
}

// The common ground of creating, updating and processing: each caller adds the number, the lines
// or both. The branch is the one the books are working in, where the cash documents are fixed to
// HO.
AMBInventory::InventoryAdjustment adjustmentDocument(Books& books) {
    AMBInventory::InventoryAdjustment a;
    a.AdoConnectionObject = &books.db;
    a.ADOConnectionString = books.connectionString;
    a.CompanyPrefix = "DC";
    a.BranchPrefix = books.branch;
    a.DocumentPrefix = "ADJ";
    a.StockMovementPrefix = "STM";
    a.PurchaseLogPrefix = "PLG";
    a.AdjDate = books.day;
    a.LastUpdate = Text::DateTime::now();
    return a;
}

std::string saveAdjustment(Books& books, const AdjustmentLines& details, std::string& number) {
    return Committed(books, [&] {
        AMBInventory::InventoryAdjustment a = adjustmentDocument(books);
        a.setAdjustmentDetails(details);
        if (!a.Create_Adjustment()) return a.ErrDesc();
        number = a.AdjNo;
        return std::string();
    });
}

// The saved adjustment processed; the model learns the goods found or lost.
std::string processAdjustment(Books& books, const char* type, const Line& line, const std::string& number,
                              const AMBSystem::ShownDocument* shown = nullptr) {
    // The item is taken to be one the model keeps stock of, as stocks() is not asked here.
    return Committed(books, [&] {
        AMBInventory::InventoryAdjustment a = adjustmentDocument(books);
        a.AdjNo = number;
        a.Shown = shown;
        if (!a.Process_Adjustment()) return a.ErrDesc();
        if (books.model) {
            StockModel& stock = books.model->item(line.item->code);
            // Any type other than Increase counts as a loss. Goods found form a lot at the line's
            // amount, known by the document alone. Goods lost are given no price: the model works
            // out their worth from its own lots or average.
            if (std::string(type) == "Increase")
                stock.receive(a.AdjNo, line.quantity, line.amount());
            else
                stock.lose(line.quantity);
        }
        return std::string();
    });
}

std::string adjustment(Books& books, const char* type, const Line& line) {
    std::string number;
    if (const std::string refused = saveAdjustment(books, adjustmentLines(type, line), number); !refused.empty())
        return "save: " + refused;
    if (const std::string refused = processAdjustment(books, type, line, number); !refused.empty())
        return "process: " + refused;
    return "";
}

}  // namespace

std::string AdjustmentOf(Books& books, const char* type, const Item& item, double quantity, double unitPrice) {
    return adjustment(books, type, {&item, quantity, unitPrice});
}

std::string AdjustmentIncreaseStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    return adjustment(books, "Increase", {&item, quantity, draw.unitPrice()});
}

// The goods lost leave at the item's cost as the window shows it: its value over its quantity.
std::string AdjustmentDecreaseStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double inHand = InHand(books.db, item);
    const double quantity = std::min(draw.quantity(), inHand);
    // This also guards the division below: a quantity above 0 means that stock in hand is above 0.
    // With 12 in hand worth 30.00 the unit price is 2.50, whatever part of the 12 is lost.
    if (quantity <= 0) return kNothingToDo;
    const double value =
        books.db.scalar("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code})
            .toDouble();
    return adjustment(books, "Decrease", {&item, quantity, value / inHand});
}

// The new year runs from the day after the closing year's last day to 365 days after it. The row
// is written straight to the table and the model is not told, as it keeps no list of years.
std::string NextYearSetUpStep(Books& books, Draw&) {
    books.db.execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Year, Fin_Yr_End_Year,"
                     " Fin_Yr_Start_Date, Fin_Yr_End_Date) VALUES ('DC', 'HO', ?, ?, ?, ?)",
                     {kYearEnd.year(), kYearEnd.year() + 1, kYearEnd.addDays(1), kYearEnd.addDays(365)});
    return "";
}

// A refusal returns before the commit. The model closes its year after the commit, so it does not
// run ahead of the books, and from then on counts sales made up to kYearEnd as a closed year's.
std::string YearEndStep(Books& books, Draw&) {
    Db::Transaction transaction(books.db);
    AMBAccountsExt::YearEndProcess process;
    if (!process.Process_YearEnd(books.db, "SQLITE", "DC", "HO", kYearStart, kYearEnd))
        return process.ErrDesc();
    transaction.commit();
    if (books.model) books.model->closeYear(kYearEnd);
    return "";
}

namespace {

// What a refused close must leave as it was: the ledger, the stock and the years.
std::string closeFootprint(Db::Connection& db) {
    // Row counts joined into one text, so two footprints compare in one test. The purchase masters
    // are counted too, since the documents that block the close must themselves survive it.
    std::string figures;
    for (const char* sql : {"SELECT COUNT(*) FROM General_Ledger", "SELECT COUNT(*) FROM Stock_Movement",
                            "SELECT COUNT(*) FROM Purchase_Log", "SELECT COUNT(*) FROM Financial_Year",
                            "SELECT COUNT(*) FROM Cash_Purchase_Master"})
        figures += " " + db.scalar(sql).toString();
    return figures;
}

}  // namespace

// Two purchases are saved and left unprocessed, and the close must refuse, name both and change
// nothing. Then one is processed and the other deleted, the two ways of getting such a document
// out of the way, and the close must go through.
std::string YearEndInFlightStep(Books& books, Draw& draw) {
    const Line kept{&draw.item(), 1, draw.unitPrice()};
    const Line dropped{&draw.item(), 2, draw.unitPrice()};
    auto keptGrid = cashPurchaseGrid(books.db, {kept}), droppedGrid = cashPurchaseGrid(books.db, {dropped});
    std::string keptNo, droppedNo;
    if (std::string refused = saveCashPurchase(books, {kept}, "Cash", *keptGrid, keptNo); !refused.empty()) return refused;
    if (std::string refused = saveCashPurchase(books, {dropped}, "Cash", *droppedGrid, droppedNo); !refused.empty())
        return refused;
    // Taken after both saves, because they add purchase masters and would otherwise look like
    // changes made by the close.
    const std::string before = closeFootprint(books.db);
    const std::string refused = YearEndStep(books, draw);
    // The usual sense is turned round here: an empty answer from the close is the failure.
    if (refused.empty()) return "the year closed with " + keptNo + " and " + droppedNo + " saved and not processed";
    if (refused.find(keptNo) == std::string::npos || refused.find(droppedNo) == std::string::npos)
        return "the close did not list " + keptNo + " and " + droppedNo + ": " + refused;
    // Compared before anything else is done, as the processing and the deletion below change the
    // counted tables themselves.
    if (closeFootprint(books.db) != before) return "the refused close changed the books: " + refused;
    if (std::string refusal = processCashPurchase(books, {kept}, "Cash", keptNo); !refusal.empty()) return refusal;
    // The deletion reports through its last argument, so that text is what the callback gives
    // back: empty when the document is gone.
    const std::string deleted = Committed(books, [&] {
        std::string refusal;
        AMBSystem::DeleteSavedDocument(books.db, AMBPurchase::CashPurchaseTables, droppedNo, "Already Processed", refusal);
        return refusal;
    });
    if (!deleted.empty()) return "delete: " + deleted;
    // The second close decides the step: its refusal, if any, is the result.
    return YearEndStep(books, draw);
}

namespace {

std::string savedCashPurchaseOf(Books& books, const std::vector<Line>& lines, SavedDocument& saved) {
    // Shared rather than owned here, because the save closure runs after this function has
    // returned and still needs the grid.
    const std::shared_ptr<GridModel::Grid> grid = cashPurchaseGrid(books.db, lines);
    if (std::string refused = saveCashPurchase(books, lines, "Cash", *grid, saved.number); !refused.empty())
        return refused;
    const std::string number = saved.number;
    // Lines, grid and number are captured by value, as the caller's list may be a temporary. The
    // books are captured by reference and must outlive the saved document.
    saved.save = [&books, lines, grid, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBPurchase::CashPurchase p;
            fillCashPurchase(p, books, lines, "Cash", *grid);
            p.CashPurInvNo = number;
            p.Shown = shown;
            // Must come after the filling, which stamps the document with the current time; set
            // earlier, this stamp would be overwritten.
            p.LastUpdate = SavedAgainStamp();
            return p.Update_Cash_Purchase_Invoice() ? std::string() : p.ErrDesc();
        });
    };
    // Processes with the lines first saved, which saving again does not alter, so the model learns
    // what the books hold.
    saved.process = [&books, lines, number](const AMBSystem::ShownDocument* shown) {
        return processCashPurchase(books, lines, "Cash", number, shown);
    };
    return "";
}

std::string savedCashMemoOf(Books& books, const std::vector<Line>& lines, SavedDocument& saved) {
    const std::shared_ptr<GridModel::Grid> grid = cashMemoGrid(books.db, lines);
    if (std::string refused = saveCashMemo(books, lines, {}, *grid, saved.number); !refused.empty()) return refused;
    const std::string number = saved.number;
    saved.save = [&books, lines, grid, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBSales::CashMemo m;
            fillCashMemo(m, books, lines, {}, *grid);
            m.CashMemoNo = number;
            m.Shown = shown;
            m.LastUpdate = SavedAgainStamp();
            return m.Update_CashMemo() ? std::string() : m.ErrDesc();
        });
    };
    // The options are the defaults here as at the save, so the payment the model is told of
    // matches the one saved.
    saved.process = [&books, lines, number](const AMBSystem::ShownDocument* shown) {
        return processCashMemo(books, lines, {}, number, shown);
    };
    return "";
}

// A line of the drawn item sold, of what is in hand; none when nothing is.
std::optional<Line> soldLine(Books& books, Draw& draw, bool taxable) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    // Tested before the price is drawn, so an item without stock uses up no price.
    if (quantity <= 0) return std::nullopt;
    return Line{&item, quantity, draw.unitPrice(), taxable};
}

}  // namespace

std::string SavedCashPurchase(Books& books, Draw& draw, SavedDocument& saved) {
    // The quantity is drawn before the item here, the reverse of drawnPurchase.
    const double quantity = draw.quantity();
    return savedCashPurchaseOf(books, {{&draw.item(), quantity, draw.unitPrice()}}, saved);
}

std::string SavedCashMemo(Books& books, Draw& draw, SavedDocument& saved) {
    const std::optional<Line> line = soldLine(books, draw, false);
    // With nothing to sell, the saved document is left untouched and its closures unset, so a
    // caller must look at the result before using them.
    return line ? savedCashMemoOf(books, {*line}, saved) : kNothingToDo;
}

std::string SavedTaxedCashDocument(Books& books, Draw& draw, SavedDocument& saved) {
    // A draw of 0 gives a purchase, which needs no stock; otherwise it is a memo, which ends in
    // kNothingToDo when the drawn item has none in hand.
    if (draw.upTo(2) == 0) {
        const double quantity = draw.quantity();
        return savedCashPurchaseOf(books, {{&draw.item(), quantity, draw.unitPrice(), true}}, saved);
    }
    const std::optional<Line> line = soldLine(books, draw, true);
    return line ? savedCashMemoOf(books, {*line}, saved) : kNothingToDo;
}

// Goods found, or lost when there are any.
std::string SavedAdjustment(Books& books, Draw& draw, SavedDocument& saved) {
    const Item& item = draw.item();
    const double inHand = InHand(books.db, item);
    // With nothing in hand the goods can only be found, and the second draw is then not made. So a
    // loss is chosen with stock above 0, which the division below relies on.
    const bool found = inHand <= 0 || draw.upTo(2) == 0;
    const double quantity = found ? draw.quantity() : std::min(draw.quantity(), inHand);
    const double unitPrice =
        found ? draw.unitPrice()
              : books.db.scalar("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code})
                        .toDouble() /
                    inHand;
    // Both names are string literals, so the closure below can keep the bare pointer after this
    // function returns.
    const char* type = found ? "Increase" : "Decrease";
    const Line line{&item, quantity, unitPrice};
    const AdjustmentLines details = adjustmentLines(type, line);
    if (std::string refused = saveAdjustment(books, details, saved.number); !refused.empty()) return refused;
    const std::string number = saved.number;
    // The same details object serves the first save and each later one, so saving again sends
    // unchanged lines under a new stamp.
    saved.save = [&books, details, number](const AMBSystem::ShownDocument* shown) {
        return Committed(books, [&] {
            AMBInventory::InventoryAdjustment a = adjustmentDocument(books);
            a.setAdjustmentDetails(details);
            a.AdjNo = number;
            a.Shown = shown;
            a.LastUpdate = SavedAgainStamp();
            return a.Update_Adjustment() ? std::string() : a.ErrDesc();
        });
    };
    // The line keeps a pointer to the drawn item, so that item must still exist when the closure
    // is called.
    saved.process = [&books, type, line, number](const AMBSystem::ShownDocument* shown) {
        return processAdjustment(books, type, line, number, shown);
    };
    return "";
}

}  // namespace TradingWalk
