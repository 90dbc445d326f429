/*
 * Fills a database with a small trading history for branch HO of company DC: parties, items, tax,
 * opening stock, then the sales and purchase documents of January and February 2025. Each document
 * function fills row 1 of a grid, copies the header fields into a component object and hands both
 * to run, which commits each library step or throws. Numbers the library gives on saving are
 * returned and passed on, so an order feeds its deliveries or receipts and those feed the
 * invoices. Make has to run first on a database; the two functions after it add returns and a
 * further bill to the documents it left. Later code finds some documents by their running number,
 * so the order of the calls in Make is part of the data.
 */
#include "Main/Reports/tests/TradingBook.h"

#include "Components/AMBInventory/Item.h"
#include "Components/AMBInventory/ItemOB.h"
#include "Components/AMBInventory/ItemUnit.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSales/TaxAuthorities.h"
#include "Components/AMBSales/TaxCodes.h"
#include "Main/Reports/tests/PartyBookDocuments.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <tuple>

namespace TradingBook {

namespace {

// Gives midnight-style dates without a time part; the one document that needs a time of day calls
// fromDateTime itself in Make.
Text::DateTime day(int y, int m, int d) { return Text::DateTime::fromDate(y, m, d); }

// One cash memo with a single line. It is filled by position, so a caller that wants processed to
// be false must also name the item, as the unprocessed memo of 9 January does.
struct Sale {
    Text::DateTime date;
    const char* customer;
    // Compared by its text in memo: "Cheque" and "Credit Card" bring extra fields with them, and
    // another value such as "Cash" brings none.
    const char* payment;
    double qty;
    double price;
    const char* item = kItemA;
    // When false, memo stops after saving and returns the number of a memo that was never
    // processed.
    bool processed = true;
};

// The parameter is a std::string so that == compares characters; two const char* would compare
// addresses. A code that is neither Bolt nor Fitting comes back as "Nut", so a new item needs its
// own case here. The names must match those the items function gives the cards.
const char* itemName(const std::string& code) {
    return code == kItemA ? "Bolt" : code == kService ? "Fitting" : "Nut";
}

// Names any code other than the first customer's "Gulf Traders", so a third customer needs a case
// of its own. The apostrophe in the first name reaches the database as data: the direct inserts in
// this book pass names as parameters, not as part of the SQL.
const char* customerName(const std::string& code) { return code == kCustomer1 ? "O'Neil Traders" : "Gulf Traders"; }

// Works as customerName does: whatever is not the first vendor is named as the second.
const char* vendorName(const std::string& code) { return code == kVendor1 ? "Acme Supplies" : "Bahrain Timber"; }

// Inventory account written on the lines of purchase orders, goods receipts and cash purchases, so
// that they all name the same one.
constexpr const char* kInventoryAccount = "DCHOAS11002";

// Shared by the order itself in Make and by both purchase invoices that quote it, which keeps the
// quoted order date equal to the saved one.
const Text::DateTime kOrderDate = day(2025, 1, 3);  // of order LPO1001

// Must give the same words as the unit column of the cards in items, since document lines carry
// the unit by name as well as by its code 1.
const char* unitName(const std::string& item) {
    return item == kItemA ? "Piece" : item == kService ? "Hour" : "Box";
}

// One line of a document form's grid, as (column, text) pairs.
void fillLine(GridModel::Grid& grid, std::initializer_list<std::pair<int, std::string>> cells) {
    // Always writes row 1, so each document has one line. A second call on the same grid adds
    // cells to that line and leaves the others standing, which purchaseInvoice relies on for its
    // receipt columns.
    for (const auto& [column, text] : cells) grid.setText(1, column, text);
}

// Runs each library step (a verb, or a call of one) in a transaction of its own, as the forms do;
// the book cannot go on without them.
template <class Document, class... Steps>
void run(Db::Connection& db, Document& document, Steps... steps) {
    // std::invoke lets a step be either a pointer to a member function or a lambda taking the
    // document. The fold over the comma operator at the end runs the steps from left to right, and
    // a throw in one keeps the later ones from starting.
    const auto once = [&](auto step) {
        Db::Transaction transaction(db);
        // A step reports failure by returning false, with the reason in ErrDesc. The throw leaves
        // before commit, so the failing step is not committed, while steps committed before it
        // stay: an order whose processing fails is still saved.
        if (!std::invoke(step, document)) throw std::runtime_error("trading book: " + document.ErrDesc());
        transaction.commit();
    };
    (once(steps), ...);
}

// Cash memos are saved and processed as the cash memo form does; one left unprocessed is only
// saved. Its number.
std::string memo(Db::Connection& db, const Sale& s) {
    namespace G = AMBSales::CashMemoGrid;
    // Quantity times price, for instance 10 Bolt at 5.00 gives 50. The same figure goes into the
    // foreign and the home currency cells because the memo is in BHD at an exchange rate of 1.
    const double amount = s.qty * s.price;
    GridModel::Grid grid(3, G::Columns);
    // The grid takes the item code without its first two characters, while the item cards are
    // created with the full code.
    fillLine(grid, {{G::ItemCode, std::string(s.item).substr(2)},
                    {G::ItemName, itemName(s.item)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(s.item)},
                    {G::UnitQty, "1"},
                    {G::Qty, Text::CStr(s.qty)},
                    {G::FCUnitPrice, Text::CStr(s.price)},
                    {G::HomeUnitPrice, Text::CStr(s.price)},
                    {G::FCAmount, Text::CStr(amount)},
                    {G::HomeAmount, Text::CStr(amount)},
                    {G::FreeOfCharge, "0"},
                    {G::LocationName, "Store"},
                    {G::LocationCode, "1"}});
    AMBSales::CashMemo m;
    m.AdoDBConnectionObject = &db;
    m.ADOConnectionString = db.connectionString();
    m.CompanyPrefix = "DC";
    m.BranchPrefix = "HO";
    m.DocumentPrefix = "CHM";
    m.CustomerCode = s.customer;
    m.CustomerName = customerName(s.customer);
    m.CurrencyCode = "BHD";
    m.PaymentType = s.payment;
    // The literal is wrapped in std::string because payment is a const char*, and comparing two of
    // those would compare addresses.
    if (s.payment == std::string("Cheque")) {
        m.ChequeNo = m.ChequeBank = "NBB 55";
        m.ChequeDate = s.date;
    } else if (s.payment == std::string("Credit Card")) {
        m.CreditCardCode = "V";
        m.CreditCardName = "Visa";
        m.CreditCardNo = "4111111111111111";
    }
    m.CashMemoDate = s.date;
    // The memo carries no tax or discount, so subtotal and total are one figure in both
    // currencies.
    m.CashMemoSubTotal = m.CashMemoFCSubTotal = m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = amount;
    m.ExchangeRate = 1;
    // The document's own date rather than the clock, so the book does not depend on the day the
    // tests run.
    m.LastUpdate = s.date;
    m.CMGridName = &grid;
    run(db, m, [](AMBSales::CashMemo& d) { return d.Create_CashMemo(); });
    // CashMemoNo was never set here; Create_CashMemo filled it in while saving.
    if (!s.processed) return m.CashMemoNo;
    // Processing starts from a fresh object that knows just the connection, the memo's number, the
    // two log prefixes and the date. Customer, amounts and grid are not handed over, so the step
    // has to work from what the first transaction committed. Most documents below follow the same
    // pattern of one object to save and another to process.
    AMBSales::CashMemo p;
    p.AdoDBConnectionObject = &db;
    p.ADOConnectionString = db.connectionString();
    p.CashMemoNo = m.CashMemoNo;
    p.SalesLogPrefix = "SLG";
    p.StockMovementPrefix = "STM";
    p.LastUpdate = s.date;
    run(db, p, &AMBSales::CashMemo::Process_CashMemo);
    return p.CashMemoNo;
}

// Another branch's memo: HO's book holds no numbering series, chart or stock of branch BR, and
// BR's issue of Bolt would run in the item's one ledger with HO's.
void otherBranchMemo(Db::Connection& db) {
    // Written straight into the tables, already flagged as processed. The total of 7 must stay
    // equal to the single detail line of 1 at 7 inserted next, since no library code works it out
    // here.
    db.execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Cash_Memo_Date, Cash_Memo_Total_Amount,"
               " Cash_Memo_SubTotal, Process_Flag, Customer_Code, Customer_Name, Payment_Type, Company_Prefix,"
               " Branch_Prefix, Document_Prefix) VALUES ('DCBRCHM4', 4, ?, 7, 7, 1, ?, ?, 'Cash', 'DC', 'BR', 'CHM')",
               {day(2025, 1, 8), kCustomer2, customerName(kCustomer2)});
    // Tied to its master row by the literal number DCBRCHM4, which therefore has to be the same in
    // both statements.
    db.execute("INSERT INTO Cash_Memo_Detail (Cash_Memo_No, SL_No, Item_Code, Item_Name, TaxType, Cash_Memo_Qty,"
               " Cash_Memo_Unit_Price, Cash_Memo_Item_Amount) VALUES ('DCBRCHM4', 1, ?, ?, 'Exempted', 1, 7, 7)",
               {kItemA, itemName(kItemA)});
}

// Sales orders of Nut at 25.00, saved and processed as the order form does.
std::string order(Db::Connection& db, const Text::DateTime& date, const char* customer, double ordered) {
    namespace G = AMBSales::SalesOrderGrid;
    // The line's quantity is what later deliveries draw on: 10 Nut ordered make an amount of 250.
    GridModel::Grid grid(3, G::Columns);
    const std::string amount = Text::CStr(ordered * 25);
    fillLine(grid, {{G::ItemCode, std::string(kItemB).substr(2)},
                    {G::ItemName, itemName(kItemB)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(kItemB)},
                    {G::UnitQty, "1"},
                    {G::Qty, Text::CStr(ordered)},
                    {G::UnitPrice, "25"},
                    {G::HomeUnitPrice, "25"},
                    {G::FCAmount, amount},
                    {G::Amount, amount},
                    {G::FreeOfCost, "0"}});
    AMBSales::SalesOrder o;
    o.AdoConnectionObject = &db;
    o.ADOConnectionString = db.connectionString();
    o.CompanyPrefix = "DC";
    o.BranchPrefix = "HO";
    o.DocumentPrefix = "SOR";
    o.CustomerCode = customer;
    o.CustomerName = customerName(customer);
    o.CurrencyCode = "BHD";
    o.PaymentType = "Credit";
    o.SalesOrdDate = date;
    // Repeats the 25.00 written in the grid cells above; the price stands in several places of
    // this function and has to be changed in all of them together.
    o.SalesOrdSubTotal = o.SalesOrdFCSubTotal = o.SalesOrdTotalAmount = o.SalesOrdFCTotalAmount = ordered * 25;
    o.ExchangeRate = 1;
    o.LastUpdate = date;
    o.OrderGridName = &grid;
    // Here one object goes through both steps, each in its own transaction, so processing can use
    // what saving left in the object, including the SalesOrdNo returned below.
    run(db, o, &AMBSales::SalesOrder::Create_Order, &AMBSales::SalesOrder::Process_Order);
    return o.SalesOrdNo;
}

// Another branch's order: HO's book holds no numbering series of branch BR.
void otherBranchOrder(Db::Connection& db) {
    // The number DCBRSOR3 shows how document numbers are built: company DC, branch BR, prefix SOR,
    // then the running number. The first three parts take seven characters, which is what the
    // substr(7) calls further down cut off.
    db.execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Identity, Sales_Ord_Date, Process_Flag,"
               " Customer_Code, Customer_Name, Company_Prefix, Branch_Prefix, Document_Prefix) VALUES"
               " ('DCBRSOR3', 3, ?, 1, ?, ?, 'DC', 'BR', 'SOR')",
               {day(2025, 1, 3), kCustomer2, customerName(kCustomer2)});
    // Two ordered and one delivered, so this line of branch BR is still open by one.
    db.execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Sales_Ord_Ordered_Qty,"
               " Sales_Ord_Delivered_Qty) VALUES ('DCBRSOR3', 1, ?, ?, 2, 1)",
               {kItemA, itemName(kItemA)});
}

// A delivery of the order's line of Nut, saved with the order marked and processed as the
// delivery form does.
std::string delivery(Db::Connection& db, const std::string& order, const Text::DateTime& date, double qty,
                     double stillOpen) {
    namespace G = AMBSales::DeliveryGrid;
    // The stillOpen argument is what the order line had left before this delivery, and nothing
    // here works it out. Make passes 10 for the first delivery of 4, and then 6 for the next one
    // of 2.
    GridModel::Grid grid(3, G::Columns);
    const std::string amount = Text::CStr(qty * 25);
    fillLine(grid, {{G::Selected, "1"},
                    {G::ItemCode, std::string(kItemB).substr(2)},
                    {G::ItemName, itemName(kItemB)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(kItemB)},
                    {G::UnitQty, "1"},
                    {G::Qty, Text::CStr(qty)},
                    {G::SourceLineNo, "1"},
                    {G::UnitPrice, "25"},
                    {G::FCUnitPrice, "25"},
                    {G::Amount, amount},
                    {G::FCAmount, amount},
                    {G::BalanceQty, Text::CStr(stillOpen)},
                    {G::OverallDisc, "0"},
                    {G::LocationName, "Store"},
                    {G::LocationCode, "1"},
                    {G::FreeOfCost, "0"}});
    AMBSales::Delivery d;
    d.AdoDBConnectionObject = &db;
    d.ADOConnectionString = db.connectionString();
    d.CompanyPrefix = "DC";
    d.BranchPrefix = "HO";
    d.DocumentPrefix = "DEL";
    // The customer is fixed, so the order passed in must be one of the first customer's.
    d.CustomerCode = kCustomer1;
    d.CustomerName = customerName(kCustomer1);
    d.CurrencyCode = "BHD";
    d.PaymentType = "Credit";
    d.DeliveryDate = date;
    // Together with the prefix, the source name and SourceLineNo 1 in the grid, this ties the
    // delivery to the single line of the order.
    d.SourceNo = order;
    d.SourcePrefix = "SOR";
    d.SourceName = "SalesOrder";
    d.DeliverySubtotal = d.DeliveryFCSubtotal = d.DeliveryTotalAmount = d.DeliveryFCTotalAmount = qty * 25;
    d.ExchangeRate = 1;
    d.LastUpdate = date;
    d.DeliveryGridName = &grid;
    // Saving and marking the order share one transaction. If the order cannot be updated, the
    // lambda returns false, run throws and the delivery is not committed either, so no saved
    // delivery is left that its order knows nothing of. The && also keeps the order untouched when
    // saving fails.
    run(db, d, [](AMBSales::Delivery& x) { return x.Create_Delivery() && x.Update_Sales_Order(); });
    AMBSales::Delivery p;
    p.AdoDBConnectionObject = &db;
    p.ADOConnectionString = db.connectionString();
    p.DeliveryNo = d.DeliveryNo;
    p.StockMovementPrefix = "STM";
    p.LastUpdate = date;
    // The argument repeats the SourceName given on saving, because this fresh object was not told
    // what kind of source the delivery came from.
    run(db, p, [](AMBSales::Delivery& x) { return x.Process_Delivery("SalesOrder"); });
    return p.DeliveryNo;
}

// A direct delivery of one item (Nut at 25.00 unless named), saved and processed as the direct
// delivery form does; its number.
std::string directDelivery(Db::Connection& db, const Text::DateTime& date, const char* customer, double qty,
                           const char* item = kItemB, double price = 25) {
    namespace G = AMBSales::DirectDeliveryGrid;
    // Needs no order, so unlike delivery it fills no source or balance cells, and its customer is
    // free to choose.
    GridModel::Grid grid(3, G::Columns);
    const std::string amount = Text::CStr(qty * price);
    fillLine(grid, {{G::ItemCode, std::string(item).substr(2)},
                    {G::ItemName, itemName(item)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(item)},
                    {G::UnitQty, "1"},
                    {G::Qty, Text::CStr(qty)},
                    {G::FCUnitPrice, Text::CStr(price)},
                    {G::UnitPrice, Text::CStr(price)},
                    {G::FCAmount, amount},
                    {G::Amount, amount},
                    {G::LocationName, "Store"},
                    {G::LocationCode, "1"},
                    {G::FreeOfCost, "0"}});
    AMBSales::DirectDelivery d;
    d.AdoDBConnectionObject = &db;
    d.ADOConnectionString = db.connectionString();
    d.CompanyPrefix = "DC";
    d.BranchPrefix = "HO";
    d.DocumentPrefix = "DDL";
    d.CustomerCode = customer;
    d.CustomerName = customerName(customer);
    d.CurrencyCode = "BHD";
    d.PaymentType = "Credit";
    d.DirectDeliveryDate = date;
    // One untaxed amount for all four totals: 4 hours of Fitting at 10.00 give 40, one Nut at the
    // default price gives 25.
    d.DirectDeliverySubtotal = d.DirectDeliveryFCSubtotal = d.DirectDeliveryTotalAmount =
        d.DirectDeliveryFCTotalAmount = qty * price;
    d.ExchangeRate = 1;
    d.LastUpdate = date;
    d.DeliveryGridName = &grid;
    run(db, d, &AMBSales::DirectDelivery::Create_Direct_Delivery);
    // The fresh object gets a stock movement prefix but no sales log prefix, just as in delivery;
    // memo and invoice are the ones that pass "SLG".
    AMBSales::DirectDelivery p;
    p.AdoDBConnectionObject = &db;
    p.ADOConnectionString = db.connectionString();
    p.DirectDeliveryNo = d.DirectDeliveryNo;
    p.StockMovementPrefix = "STM";
    p.LastUpdate = date;
    run(db, p, &AMBSales::DirectDelivery::Process_Direct_Delivery);
    return p.DirectDeliveryNo;
}

// The one delivered line a credit invoice bills in full, and whether VAT5 is charged on it.
struct Billed {
    // The full number with company, branch and prefix; invoice cuts the running number out of it.
    std::string deliveryNo;
    // Printed into the grid as text, so it has to be the date the delivery was saved with.
    Text::DateTime deliveryDate;
    const char* kind;  // "SalesOrder", "Direct"
    // "1" for a delivery from an order in this book. For a direct delivery it must be looked up,
    // as settledInvoice does.
    std::string line;  // the delivery line's number
    const char* item;
    // Written as both the delivered and the invoiced quantity, which is what makes the line billed
    // in full.
    double qty;
    double price;
    // Drives the tax amount, the Taxable cell and the tax code together, so the three cannot
    // disagree.
    bool taxed;
};

// The credit invoice of the line (5 % VAT of authority STATE when taxed), saved and processed as
// the invoice form does; its number.
std::string invoice(Db::Connection& db, const Billed& b, const Text::DateTime& date) {
    namespace G = AMBSales::InvoiceGrid;
    GridModel::Grid grid(3, G::Columns);
    const double amount = b.qty * b.price;
    // For 4 Nut at 25.00 the amount is 100 and the tax 100 * 5 / 100 = 5, so the invoice totals
    // 105. An untaxed line gives 0 and its total equals its subtotal.
    const double tax = b.taxed ? amount * 5 / 100 : 0;
    // The identity cell takes the delivery number from its eighth character on, so DCHODEL1001
    // becomes 1001. This holds for two-letter company and branch codes with a three-letter prefix;
    // a number shorter than seven characters would make substr throw.
    fillLine(grid, {{G::Selected, "1"},
                    {G::BranchName, "Head Office"},
                    {G::DeliveryIdentity, b.deliveryNo.substr(7)},
                    {G::DeliveryDate, Text::Format(b.deliveryDate, "dd/mm/yyyy")},
                    {G::ItemCode, std::string(b.item).substr(2)},
                    {G::ItemName, itemName(b.item)},
                    {G::Taxable, b.taxed ? "1" : "0"},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(b.item)},
                    {G::UnitQty, "1"},
                    {G::InvoiceQty, Text::CStr(b.qty)},
                    {G::DeliveryQty, Text::CStr(b.qty)},
                    {G::FCUnitPrice, Text::CStr(b.price)},
                    {G::HomeUnitPrice, Text::CStr(b.price)},
                    {G::HomeAmount, Text::CStr(amount)},
                    {G::FCAmount, Text::CStr(amount)},
                    {G::DeliveryLineNo, b.line},
                    {G::DeliveryKind, b.kind},
                    {G::DeliveryNo, b.deliveryNo},
                    {G::FreeOfCharge, "0"}});
    AMBSales::SalesInvoice i;
    i.AdoDBConnectionObject = &db;
    i.ADOConnectionString = db.connectionString();
    i.CompanyPrefix = "DC";
    i.BranchPrefix = "HO";
    i.DocumentPrefix = "INV";
    // Always the first customer, so the delivery in Billed must have gone to that customer.
    i.CustomerCode = kCustomer1;
    i.CustomerName = customerName(kCustomer1);
    i.CurrencyCode = "BHD";
    i.PaymentType = "Credit";
    i.SalesInvDate = date;
    // DCHOVAT5 is the code VAT5 saved by the tax function, here with the company and branch in
    // front. The rate of 5 has to agree with the one used for the amount above.
    if (b.taxed) {
        i.TaxCode = "DCHOVAT5";
        i.TaxDescription = "VAT 5 %";
        i.SalesInvTaxPercent = 5;
    }
    i.SalesInvTaxAmount = i.SalesInvFCTaxAmount = tax;
    i.SalesInvSubtotal = i.SalesInvFCsubtotal = amount;
    // The tax is added on top of the line amount: prices in this book are net.
    i.SalesInvTotalAmount = i.SalesInvFCTotalAmount = amount + tax;
    i.ExchangeRate = 1;
    i.LastUpdate = date;
    i.InvoiceGridName = &grid;
    run(db, i, [](AMBSales::SalesInvoice& x) { return x.Create_Sales_Invoice(); });
    // Processing gets the invoice's number and the sales log prefix; the lines and totals were
    // committed by the step before.
    AMBSales::SalesInvoice p;
    p.AdoDBConnectionObject = &db;
    p.ADOConnectionString = db.connectionString();
    p.SalesInvNo = i.SalesInvNo;
    p.SalesLogPrefix = "SLG";
    p.LastUpdate = date;
    run(db, p, &AMBSales::SalesInvoice::Process_Invoice);
    return p.SalesInvNo;
}

// C1's February invoice of 4 hours of Fitting at 10.00, received in full the same day: settled.
void settledInvoice(Db::Connection& db) {
    // Delivery, invoice and receipt share this one date, which is what settles the invoice on the
    // day it is issued.
    const Text::DateTime date = day(2025, 2, 1);
    // A service at 10.00, below the 15 on its card. It has no opening stock, so this document
    // leaves the Bolt and Nut quantities alone.
    const std::string delivered = directDelivery(db, date, kCustomer1, 4, kService, 10);
    // Direct delivery lines are numbered across all deliveries.
    const std::string line =
        db.scalar("SELECT SL_No FROM Direct_Delivery_Detail WHERE Direct_Delivery_No = ?", {delivered}).toString();
    // Untaxed, so the total is 4 * 10 = 40, the sum received in the next call. With tax the
    // receipt would fall short and the invoice would stay open.
    const std::string billed = invoice(db, {delivered, date, "Direct", line, kService, 4, 10, false}, date);
    // The list in the last argument names the invoices the money is for; here it is the one just
    // made.
    PartyBook::Receipt(db, {"HO", kCustomer1, customerName(kCustomer1), 40, date}, {billed});
}

// Purchase orders, saved and processed as the order form does.
std::string purchaseOrder(Db::Connection& db, const Text::DateTime& date, const char* vendor, double qty, double price,
                          const char* item) {
    namespace G = AMBPurchase::LPOGrid;
    // For the first order 10 Bolt at 3.00 make 30, for the second 4 Nut at 20.00 make 80.
    GridModel::Grid grid(3, G::Columns);
    const std::string amount = Text::CStr(qty * price);
    fillLine(grid, {{G::ItemCode, std::string(item).substr(2)},
                    {G::ItemName, itemName(item)},
                    {G::Unit, unitName(item)},
                    {G::UnitQty, "1"},
                    {G::Quantity, Text::CStr(qty)},
                    {G::UnitPrice, Text::CStr(price)},
                    {G::Amount, amount},
                    {G::HomeAmount, amount},
                    {G::AccountNo, kInventoryAccount},
                    {G::FreeOfCharge, "0"},
                    {G::Taxable, "False"}});
    AMBPurchase::LPO order;
    order.AdoConnectionObject = &db;
    order.ConnectionString = db.connectionString();
    order.CompanyPrefix = "DC";
    order.BranchPrefix = "HO";
    order.DocumentPrefix = "LPO";
    order.VendorCode = vendor;
    order.VendorName = vendorName(vendor);
    order.CurrencyCode = "BHD";
    // Ordered and due on the same day.
    order.LPODate = order.LPODueDate = date;
    order.LPOSubTotal = order.LPOFCSubtotal = order.LPOTotalAmount = order.LPOFCTotalAmount = qty * price;
    order.LastUpdate = date;
    order.GridName = &grid;
    // Saved and processed with the same object, as the sales order is. LPONo is filled in on the
    // way and handed to the receipts and the invoice.
    run(db, order, &AMBPurchase::LPO::Create_LPO, &AMBPurchase::LPO::Process_LPO);
    return order.LPONo;
}

// A goods receipt of Bolt at 3.00 against line 1 of order LPO1001, saved and processed as the
// receipt form does.
std::string goodsReceipt(Db::Connection& db, const std::string& order, const Text::DateTime& date, double qty) {
    namespace G = AMBPurchase::GRNGrid;
    // The ordered quantity is the literal 10 because the receipts are taken against the first
    // purchase order, for which Make orders 10. Changing that quantity means changing it here too.
    // No price cell is filled; the 3.00 stands on the order's line.
    GridModel::Grid grid(3, G::Columns);
    fillLine(grid, {{G::Tick, "-1"},
                    {G::ItemCode, std::string(kItemA).substr(2)},
                    {G::ItemName, itemName(kItemA)},
                    {G::Unit, unitName(kItemA)},
                    {G::UnitCode, "1"},
                    {G::UnitQty, "1"},
                    {G::OrderedQty, "10"},
                    {G::ReceivedQty, Text::CStr(qty)},
                    {G::LocationCode, "1"},
                    {G::LocationName, "Store"},
                    {G::OrderLine, "1"},
                    {G::AccountNo, kInventoryAccount},
                    {G::FreeOfCharge, "0"},
                    {G::OverallDiscount, "0"},
                    {G::OverallFCDiscount, "0"},
                    {G::TaxType, "Exempted"},
                    {G::TaxRate, "0"}});
    AMBPurchase::GRN note;
    note.AdoConnectionObject = &db;
    note.CompanyPrefix = "DC";
    note.BranchPrefix = "HO";
    note.DocumentPrefix = "GRN";
    note.VendorCode = kVendor1;
    note.VendorName = vendorName(kVendor1);
    note.CurrencyCode = "BHD";
    note.CurrencySymbol = "BD";
    note.GRNDate = note.OrderDate = date;
    // The full order number; with the LPO prefix and OrderLine 1 it ties the goods to the order's
    // one line.
    note.GRNRefDocumentNo = order;
    note.GRNRefDocumentPrefix = "LPO";
    note.ExchangeRate = 1;
    note.LastUpdate = date;
    note.GridName = &grid;
    run(db, note, &AMBPurchase::GRN::Create_GRN);
    // The receipt is processed with both a purchase log and a stock movement prefix. An ordinary
    // purchase invoice gets neither below, since the goods come in here.
    AMBPurchase::GRN p;
    p.GRNNo = note.GRNNo;
    p.AdoConnectionObject = &db;
    p.ConnectionString = db.connectionString();
    p.TaxType = "GRN";
    p.PurchaseLogPrefix = "PLG";
    p.StockMovementPrefix = "STM";
    p.LastUpdate = date;
    run(db, p, &AMBPurchase::GRN::ProcessGRN);
    return p.GRNNo;
}

// Bolt at 3.00 of order LPO1001 billed: received goods (a receipt given) or straight from the order;
// saved and processed as the invoice form does.
struct Billing {
    // Needed in both cases, but written to a different grid column depending on whether there is a
    // receipt.
    std::string order;
    // Read when the bill comes from the order; with a receipt it is not used.
    Text::DateTime orderDate;
    std::string receipt;  // empty: billed from the order
    // Read when there is a receipt, so a bill from the order may leave it at its default.
    Text::DateTime receiptDate;
    // At 3.00 each: the 6 received on 4 January make 18, the remaining 4 of the order make 12.
    double qty;
};

// Handles both ways of billing. The choice between them sets the order number's column, the
// receipt cells, the invoice type and the order fields of the header, and it has to be the same
// when the invoice is saved and when it is processed.
void purchaseInvoice(Db::Connection& db, const Billing& b, const Text::DateTime& date) {
    namespace G = AMBPurchase::PurchaseInvoiceGrid;
    const bool fromOrder = b.receipt.empty();
    const std::string amount = Text::CStr(b.qty * 3);
    GridModel::Grid grid(3, G::Columns);
    fillLine(grid, {{G::Tick, "1"},
                    {fromOrder ? G::OrderNo : G::FullOrderNo, b.order},
                    {G::ItemCode, std::string(kItemA).substr(2)},
                    {G::ItemName, itemName(kItemA)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(kItemA)},
                    {G::UnitQty, "1"},
                    {G::Quantity, Text::CStr(b.qty)},
                    {G::Amount, amount},
                    {G::FCAmount, amount},
                    {G::NetAmount, "0"},
                    {G::FCNetAmount, "0"},
                    {G::OrderDiscountShare, "0"},
                    {G::FCOrderDiscountShare, "0"},
                    {G::SourceAmount, amount},
                    {G::SourceFCAmount, amount},
                    {G::SourceUnitPrice, "3"},
                    {G::UnitPrice, "3"},
                    {G::TaxRate, "0"},
                    {G::FreeOfCharge, "0"},
                    {G::SourceLine, "1"}});
    // Adds the receipt's cells to the line filled above rather than starting a second line.
    if (!fromOrder)
        fillLine(grid, {{G::GRNNo, b.receipt},
                        {G::ReceiptKind, "GRN"},
                        {G::GRNDate, Text::Format(b.receiptDate, "dd/mm/yyyy")}});
    // Used for InvoiceType and RefInvoiceType on both objects, so that saving and processing see
    // the same kind of source.
    const std::string kind = fromOrder ? "LPO" : "GRN";
    AMBPurchase::PurchaseInvoice inv;
    inv.AdoConnectionObject = &db;
    inv.ConnectionString = db.connectionString();
    inv.CompanyPrefix = "DC";
    inv.BranchPrefix = "HO";
    inv.DocumentPrefix = "PIV";
    inv.PurchaseInvDate = date;
    inv.VendorCode = kVendor1;
    inv.VendorName = vendorName(kVendor1);
    inv.CurrencyCode = "BHD";
    inv.CurrencySymbol = "BD";
    inv.Purchase_Type = "Item";
    inv.InvoiceType = inv.RefInvoiceType = kind;
    // The header names the order when the bill comes straight from it; with a receipt the order is
    // named in the grid line alone.
    if (fromOrder) {
        inv.PONo = b.order;
        inv.PODate = b.orderDate;
    }
    // No tax or discount, so the total is the line amount, worked out from the same quantity and
    // price as the text in the grid.
    inv.PurchaseInvSubTotal = inv.PurchaseInvFCSubTotal = inv.PurchaseInvAmount = inv.PurchaseInvFCAmount = b.qty * 3;
    inv.LastUpdate = date;
    inv.PInvoiceGridName = &grid;
    run(db, inv, &AMBPurchase::PurchaseInvoice::Create_Purchase_Invoice);
    AMBPurchase::PurchaseInvoice p;
    p.PurchaseInvNo = inv.PurchaseInvNo;
    p.AdoConnectionObject = &db;
    p.ConnectionString = db.connectionString();
    p.InvoiceType = p.RefInvoiceType = kind;
    // The processing object starts empty, so the order fields given on saving have to be given
    // once more.
    if (fromOrder) {
        p.PONo = b.order;
        p.PODate = b.orderDate;
    }
    p.TaxType = "PI";
    p.LastUpdate = date;
    run(db, p, &AMBPurchase::PurchaseInvoice::Process_Invoice);
}

// A cash purchase of 5 Nut at 20.00, saved and processed as the cash purchase form does.
void cashPurchase(Db::Connection& db, const Text::DateTime& date) {
    namespace G = AMBPurchase::CashPurchaseGrid;
    // All figures are literals: 5 at 20 make the 100 in the grid and in the header totals, and
    // they have to be changed together. Location cells are filled because these goods come into
    // stock with the purchase itself, without a goods receipt.
    GridModel::Grid grid(3, G::Columns);
    fillLine(grid, {{G::ItemCode, std::string(kItemB).substr(2)},
                    {G::ItemName, itemName(kItemB)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(kItemB)},
                    {G::UnitQty, "1"},
                    {G::Quantity, "5"},
                    {G::Amount, "100"},
                    {G::FCAmount, "100"},
                    {G::LocationCode, "1"},
                    {G::LocationName, "Store"},
                    {G::AccountNo, kInventoryAccount},
                    {G::FreeOfCharge, "0"},
                    {G::TaxType, "Exempted"}});
    AMBPurchase::CashPurchase c;
    c.AdoConnectionObject = &db;
    c.ConnectionString = db.connectionString();
    c.CompanyPrefix = "DC";
    c.BranchPrefix = "HO";
    c.DocumentPrefix = "CAP";
    c.CurrencyCode = "BHD";
    c.CurrencySymbol = "BD";
    c.CashPurInvDate = date;
    c.VendorCode = kVendor2;
    c.VendorName = vendorName(kVendor2);
    c.Purchase_Type = "Item";
    c.Payment_Type = "Cash";
    c.CashPurInvAmount = c.CashPurInvFCAmount = 100;
    c.LastUpdate = date;
    c.GridName = &grid;
    run(db, c, &AMBPurchase::CashPurchase::Create_Cash_Purchase_Invoice);
    // Takes the purchase log and stock movement prefixes that goodsReceipt also passes, as this
    // one document stands for both receipt and bill.
    AMBPurchase::CashPurchase p;
    p.CashPurInvNo = c.CashPurInvNo;
    p.AdoConnectionObject = &db;
    p.ConnectionString = db.connectionString();
    p.TaxType = "CP";
    p.PurchaseLogPrefix = "PLG";
    p.StockMovementPrefix = "STM";
    p.LastUpdate = date;
    run(db, p, &AMBPurchase::CashPurchase::Process_Cash_Purchase);
}

// The customers and vendors, created as their cards do (each card saves on a connection of its own).
void parties(Db::Connection& db) {
    // These calls do not go through run: a card saves on a connection of its own, so a transaction
    // opened on db would not cover it. Each result is therefore checked here, and a failure ends
    // the book with the same kind of message.
    for (const char* code : {kCustomer1, kCustomer2}) {
        AMBSales::Customer card;
        card.ConnectionString = db.connectionString();
        card.CompanyPrefix = "DC";
        card.BranchPrefix = "HO";
        card.CustomerCode = code;
        card.CustomerName = customerName(code);
        card.CustomerCurrencyCode = card.CurrencyCode = "BHD";
        card.CustomerCountry = "Bahrain";
        // The first day of the year the book is kept in, before any of its documents.
        card.LastUpdate = day(2024, 4, 1);
        if (!card.Create_Customer()) throw std::runtime_error("trading book: " + card.ErrDesc());
    }
    for (const char* code : {kVendor1, kVendor2}) {
        // A vendor is given the company but no branch, whereas the customer card above takes both.
        AMBPurchase::Vendor card;
        card.ConnectionString = db.connectionString();
        card.CompanyPrefix = "DC";
        card.VendorCode = code;
        card.VendorName = vendorName(code);
        card.VendorCurrencyCode = card.CurrencyCode = "BHD";
        card.VendorCountry = "Bahrain";
        card.LastUpdate = day(2024, 4, 1);
        if (!card.Create_Vendor()) throw std::runtime_error("trading book: " + card.ErrDesc());
    }
}

// Authority STATE (5 %, payable on the sales tax account) and the sales tax code VAT5 of it,
// saved as their forms do.
void tax(Db::Connection& db) {
    // Saved before the tax code, whose grid line names this authority. Like the party cards it
    // works from a connection string, so the result is checked here and not by run.
    AMBSales::TaxAuthorities authority;
    authority.ConnectionString = db.connectionString();
    authority.CompanyPrefix = "DC";
    authority.BranchPrefix = "HO";
    authority.AuthorityCode = "STATE";
    authority.AuthorityDesc = "STATE";
    // The 5 % stands here, in the code's grid line, in the code itself and in invoice; all of them
    // have to agree for the 5.00 charged on 100.00 to match the set-up.
    authority.TaxRate = 5;
    authority.AccountNo = "DCHOLI21003";
    authority.AccountName = "Sales Tax Payable";
    if (!authority.SaveAuthorities()) throw std::runtime_error("trading book: " + authority.ErrDesc());
    namespace G = AMBSales::TaxCodeGrid;
    GridModel::Grid grid(3, 4);
    // One authority makes up the code, so its rate of 5 is also the rate of the whole code below.
    fillLine(grid, {{G::AuthorityCode, "STATE"}, {G::AuthorityName, "STATE"}, {G::AuthorityRate, "5"}});
    AMBSales::TaxCodes code;
    code.ConnectionString = db.connectionString();
    code.CompanyPrefix = "DC";
    code.BranchPrefix = "HO";
    // Saved under the short code; invoice refers to it as DCHOVAT5.
    code.TaxCode = "VAT5";
    code.TaxDesc = "VAT 5 %";
    code.TaxRate = 5;
    code.TaxTypeSP = "Sales";
    code.Flex = &grid;
    if (!code.SaveTaxCodes()) throw std::runtime_error("trading book: " + code.ErrDesc());
}

// The items and their one unit each, created as the item card does.
void items(Db::Connection& db) {
    // A row of the table below, local because nothing else needs it. The name and unit must match
    // what itemName and unitName return for the code.
    struct Card {
        const char* code;
        const char* name;
        const char* type;
        const char* unit;
        // The price on the card, for cash and credit sales alike. The documents bring their own:
        // Nut is 30 here but 25 on orders, and Bolt sells at 5, 9 and 11 over the two months.
        double price;
        double reorderLevel;
        // Sits last so that Bolt and Fitting can leave it out; Nut overrides it.
        const char* taxType = "Exempted";
    };
    for (const Card& c : {Card{kItemA, "Bolt", "0", "Piece", 5, 20}, Card{kItemB, "Nut", "0", "Box", 30, 5, "Taxable"},
                          Card{kService, "Fitting", "2", "Hour", 15, 0}}) {
        AMBInventory::Item item;
        item.AdoConnectionObject = &db;
        item.setCompanyPrefix("DC");
        item.setBranchPrefix("HO");
        item.setItemCode(c.code);
        item.ItemName = c.name;
        item.ItemType = c.type;
        // First in, first out: stock is issued at the cost of the oldest lot. Bolt therefore
        // leaves at the opening 2.00 before anything received at 3.00, which is where the
        // inventory values of the customer returns come from.
        item.CostingType = "FIFO";
        item.TaxType = c.taxType;  // the Nut's bill charges VAT
        item.SalesFlag = true;
        item.ReOrderLevel = c.reorderLevel;
        item.ReOrderQty = 10;
        item.LastUpdate = day(2024, 4, 1);
        // The item is committed first, then its unit, which refers to it by code.
        run(db, item, &AMBInventory::Item::Create_Item);
        AMBInventory::ItemUnit unit;
        unit.AdoConnectionObject = &db;
        unit.ItemCode = c.code;
        // Every document line in this book names unit code 1 with a quantity of 1, so quantities
        // need no conversion.
        unit.UnitCode = 1;
        unit.UnitName = c.unit;
        unit.UnitQty = 1;
        unit.CashSalesPrice = unit.CreditSalesPrice = c.price;
        unit.DefaultUnitFlag = true;
        unit.LastUpdate = day(2024, 4, 1);
        run(db, unit, &AMBInventory::ItemUnit::Create_ItemDetail);
    }
}

// The items' opening stock, saved and processed as the opening-balance form does.
void openings(Db::Connection& db) {
    // Bolt opens with 20 at 2.00, worth 40, and Nut with 10 at 25.00, worth 250. Fitting is left
    // out, being a service. These lots are the oldest, so they cover the first issues of each
    // item.
    for (const auto& [item, qty, price] : {std::tuple{kItemA, 20.0, 2.0}, std::tuple{kItemB, 10.0, 25.0}}) {
        AMBInventory::ItemOB ob;
        ob.AdoConnectionObject = &db;
        ob.CompanyPrefix = "DC";
        ob.BranchPrefix = "HO";
        ob.DocumentPrefix = "IOB";
        ob.PurchaseLogPrefix = "PLG";
        ob.StockMovementPrefix = "STM";
        ob.ItemCode = item;
        ob.ItemName = itemName(item);
        ob.OBQty = qty;
        ob.OBPrice = price;
        ob.OBAmount = qty * price;
        // The first day of the year, ahead of the January documents that draw on this stock.
        ob.OBDate = day(2024, 4, 1);
        ob.LastUpdate = day(2024, 4, 1);
        // Create and process use the same object, each in its own transaction; until the second
        // has run, the opening is saved but not processed.
        run(db, ob, &AMBInventory::ItemOB::Create_OB, &AMBInventory::ItemOB::Process_ItemOB);
    }
}

// What C1 brings back against one source line, saved and processed as the return form does.
struct CustomerReturn {
    // The full item code; the grid line gets it without its first two characters.
    const char* item;
    // Price as text, and also the whole amount of the return, since the quantity is always 1.
    const char* price;
    // What the piece cost when it was issued, not what it sold for: 2 for the Bolt sold at 5.
    const char* inventoryValue;
    const char* paymentType;
    // A string of its own rather than a pointer, because it may come from a query result that does
    // not outlive the call building it.
    std::string refNo;
    const char* refDocType;
    Text::DateTime refDate;
};

void customerReturn(Db::Connection& db, const CustomerReturn& line, const Text::DateTime& date) {
    namespace G = AMBSales::SalesReturnGrid;
    GridModel::Grid grid(3, G::Columns);
    fillLine(grid, {{G::Selected, "1"},
                    {G::ItemCode, std::string(line.item).substr(2)},
                    {G::ItemName, itemName(line.item)},
                    {G::UnitCode, "1"},
                    {G::Unit, unitName(line.item)},
                    {G::UnitQty, "1"},
                    {G::ReturnQty, "1"},
                    {G::FCUnitPrice, line.price},
                    {G::HomeUnitPrice, line.price},
                    {G::FCAmount, line.price},
                    {G::HomeAmount, line.price},
                    {G::FCOverallShare, "0"},
                    {G::HomeOverallShare, "0"},
                    {G::InventoryValue, line.inventoryValue},
                    {G::SourceLineNo, "1"},
                    {G::LocationCode, "1"},
                    {G::LocationName, "Store"}});
    AMBSales::SalesReturn r;
    r.AdoConnectionObject = &db;
    r.ConnectionString = db.connectionString();
    r.CompanyPrefix = "DC";
    r.BranchPrefix = "HO";
    r.DocumentPrefix = "SRT";
    r.CustomerCode = kCustomer1;
    r.CustomerName = customerName(kCustomer1);
    r.CurrencyCode = "BHD";
    r.PaymentType = line.paymentType;
    r.SalesRtnDate = date;
    // Reads the total from the same text as the grid cells, so the two cannot differ; text that
    // does not start with a number would make std::stod throw.
    r.SalesRtnSubTotal = r.SalesRtnFCSubTotal = r.SalesRtnTotalAmount = r.SalesRtnFCTotalAmount = std::stod(line.price);
    r.RefNo = line.refNo;
    r.RefDocType = line.refDocType;
    r.RefDate = line.refDate;
    r.LastUpdate = date;
    r.SalRetGridName = &grid;
    run(db, r, &AMBSales::SalesReturn::Create_Sales_Rtn);
    // Given both the stock movement and the sales log prefix, for goods coming back and for the
    // sale they undo.
    AMBSales::SalesReturn p;
    p.AdoConnectionObject = &db;
    p.ConnectionString = db.connectionString();
    p.SalesRtnNo = r.SalesRtnNo;
    p.StockMovementPrefix = "STM";
    p.SalesLogPrefix = "SLG";
    p.LastUpdate = date;
    run(db, p, &AMBSales::SalesReturn::Return_Process);
}

// The Bolt its cheque memo bought, brought back.
void salesReturn(Db::Connection& db, const std::string& memoNo, const Text::DateTime& memoDate,
                 const Text::DateTime& date) {
    // The inventory value follows from first in, first out: the memo of 5 January took 10 of the
    // 20 opening Bolt, so the one on the cheque memo was the eleventh and still cost 2.00. A
    // change to the opening or to earlier Bolt sales could move it to another lot.
    customerReturn(db, {.item = kItemA, .price = "5", .inventoryValue = "2", .paymentType = "Cheque",
                        .refNo = memoNo, .refDocType = "CHM", .refDate = memoDate},
                   date);
}

// One Nut of DEL1002 (not invoiced) brought back: no credit memo, the goods were never billed.
void deliveryReturn(Db::Connection& db, const Text::DateTime& date) {
    // Finds the second delivery by its running number, so Make must have run and must keep making
    // its deliveries in the same order. The local name hides the delivery function inside this
    // body.
    const Db::Recordset delivery =
        db.query("SELECT Delivery_No, Delivery_Date FROM Delivery_Master WHERE Delivery_Identity = '1002'");
    // The value of 25 is the opening cost of Nut: 4 went out on 4 January and 2 on 6 January, so
    // this delivery's two pieces were the seventh and eighth of the opening 10.
    customerReturn(db, {.item = kItemB, .price = "25", .inventoryValue = "25", .paymentType = "Credit",
                        .refNo = delivery["Delivery_No"].toString(), .refDocType = "DEL",
                        .refDate = delivery["Delivery_Date"].toDateTime()},
                   date);
}

// One Bolt at 3.00 sent back to V1 against the source (a purchase invoice "INV" or a goods
// receipt "REC"), as the return form saves and processes it.
void purchaseReturn(Db::Connection& db, const char* refDocType, const std::string& sourceNo, const Text::DateTime& date) {
    namespace R = AMBPurchase::PurchaseReturnGrid;
    // One piece at 3.00, so price, amount and the header totals are all 3.
    GridModel::Grid grid(3, R::Columns);
    fillLine(grid, {{R::Tick, "-1"},
                    {R::ItemCode, std::string(kItemA).substr(2)},
                    {R::ItemName, itemName(kItemA)},
                    {R::UnitCode, "1"},
                    {R::Unit, unitName(kItemA)},
                    {R::UnitQty, "1"},
                    {R::Quantity, "1"},
                    {R::FCUnitPrice, "3"},
                    {R::FCAmount, "3"},
                    {R::Amount, "3"},
                    {R::LocationCode, "1"},
                    {R::LocationName, "Store"},
                    {R::TaxType, "Exempt"},
                    {R::Taxable, "0"}});
    // The return names its source by the running number alone: DCHOPIV1001 becomes 1001. The cut
    // at seven characters fits two-letter company and branch codes and a three-letter prefix.
    const std::string identity = sourceNo.substr(7);
    AMBPurchase::PurchaseReturn r;
    r.AdoConnectionObject = &db;
    r.ConnectionString = db.connectionString();
    r.CompanyPrefix = "DC";
    r.BranchPrefix = "HO";
    r.DocumentPrefix = "PRT";
    r.CurrencyCode = "BHD";
    r.CurrencySymbol = "BD";
    r.ExchangeRate = 1;
    r.PurchaseRtnDate = date;
    r.VendorCode = kVendor1;
    r.VendorName = vendorName(kVendor1);
    r.PurchaseRtnRefNo = identity;
    // Says which kind of document the number belongs to, as the bare running number could be that
    // of an invoice or of a receipt.
    r.Ref_Doc_Type = refDocType;
    r.Refno = identity;
    r.PurchaseRtnSubTotal = r.PurchaseRtnFCSubTotal = r.PurchaseRtnAmount = r.PurchaseRtnFCAmount = 3;
    r.TaxType = "PR";
    r.AllowCancelFlag = true;
    r.LastUpdate = date;
    r.PurRetGridName = &grid;
    // Saving the return and updating its source go into one transaction, as in delivery: if either
    // fails, neither is committed.
    run(db, r, [](AMBPurchase::PurchaseReturn& x) { return x.Create_Purchase_Rtn() && x.UpdateReturnSource(); });
    AMBPurchase::PurchaseReturn p;
    p.AdoConnectionObject = &db;
    p.ConnectionString = db.connectionString();
    p.PurchaseRtnNo = r.PurchaseRtnNo;
    // Repeated for processing, since the fresh object does not know the kind of source.
    p.Ref_Doc_Type = refDocType;
    p.TaxType = "PR";
    p.StockMovementPrefix = "STM";
    p.LastUpdate = date;
    run(db, p, &AMBPurchase::PurchaseReturn::Process_Return);
}

}  // namespace

// Expects a database that already holds company DC with branch HO. Master data comes first,
// because the documents name its currency, parties, items, location and tax code. Within one kind
// of document the order of the calls decides the running numbers, and later code looks up delivery
// 1002, purchase invoice 1001 and receipt 1002; a document put in ahead of those would shift them.
void Make(Db::Connection& db) {
    // Before the parties, whose cards name BHD as their currency.
    db.execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('BHD', 'Dinar', 'BD')");
    parties(db);
    // Changes a row that must already exist: the grids call location 1 "Store".
    db.execute("UPDATE Inventory_Location SET INV_Location_Name = 'Store' WHERE INV_Location_Code = 1");
    items(db);
    tax(db);
    // Needs the items, and has to come before the first sale so that there is stock to issue.
    openings(db);

    // January, day by day, so that every ledger lists its rows in date order.
    const std::string so1 = order(db, day(2025, 1, 2), kCustomer1, 10);
    // Nothing in this book is delivered on this order, so all 3 stay open.
    order(db, day(2025, 1, 3), kCustomer2, 3);
    otherBranchOrder(db);
    // The first purchase order, hence the number LPO1001. Its 10 Bolt are received as 6 and then
    // 2, so 2 never arrive.
    const std::string lpo1 = purchaseOrder(db, kOrderDate, kVendor1, 10, 3, kItemA);
    const std::string del1 = delivery(db, so1, day(2025, 1, 4), 4, 10);
    const std::string grn1 = goodsReceipt(db, lpo1, day(2025, 1, 4), 6);
    memo(db, {day(2025, 1, 5), kCustomer2, "Cash", 10, 5});
    // Ordered and processed, with no receipt or bill to follow.
    purchaseOrder(db, day(2025, 1, 5), kVendor2, 4, 20, kItemB);
    // Bills exactly the 6 Bolt received the day before, 18 in all, leaving 4 of the order
    // unbilled.
    purchaseInvoice(db, {lpo1, kOrderDate, grn1, day(2025, 1, 4), 6}, day(2025, 1, 5));
    memo(db, {day(2025, 1, 6), kCustomer2, "Credit Card", 2, 30, kItemB});
    cashPurchase(db, day(2025, 1, 6));
    // Kept in a variable because the return in February has to quote the date of this memo.
    const Text::DateTime chm3Date = day(2025, 1, 7);
    const std::string chm3 = memo(db, {chm3Date, kCustomer1, "Cheque", 1, 5});
    otherBranchMemo(db);
    // Saved but not processed, so the book also holds a memo that is still pending.
    memo(db, {day(2025, 1, 9), kCustomer2, "Cash", 1, 11, kItemA, false});
    // Bills the first delivery in full, 100 plus 5 tax. It is dated 16:45, the one document with a
    // time of day, so a report that ends on 10 January has to count the whole day to include it.
    invoice(db, {del1, day(2025, 1, 4), "SalesOrder", "1", kItemB, 4, 25, true},
            Text::DateTime::fromDateTime(2025, 1, 10, 16, 45, 0));
    // Left without an invoice; deliveryReturn later takes one Nut back from it.
    delivery(db, so1, day(2025, 1, 12), 2, 6);
    directDelivery(db, day(2025, 1, 13), kCustomer2, 1);

    // February.
    memo(db, {day(2025, 2, 1), kCustomer2, "Cash", 1, 9});
    settledInvoice(db);
    // Takes back the Bolt from the cheque memo, which is why its number and date were kept.
    salesReturn(db, chm3, chm3Date, day(2025, 2, 2));
    // Brings the received Bolt to 8 of 10. This second receipt is not billed, and it is the one
    // that goods are later sent back against.
    goodsReceipt(db, lpo1, day(2025, 2, 3), 2);
}

// Call after Make, whose documents it looks up. It covers three sources: a delivery without an
// invoice, a purchase invoice and a goods receipt. Two of the returns are dated January but are
// written after Make's February rows, so date order and order of entry no longer agree.
void BringBackUnbilledAndBilledGoods(Db::Connection& db) {
    deliveryReturn(db, day(2025, 1, 20));
    // Runs a query for a single value and gives it as text, here a full document number.
    const auto number = [&](const char* sql) { return db.scalar(sql).toString(); };
    // The invoice for the 6 Bolt received in January, so this return is for goods already billed.
    purchaseReturn(db, "INV", number("SELECT Purchase_Inv_No FROM Purchase_Invoice_Master WHERE Purchase_Inv_Identity = 1001"),
                   day(2025, 1, 25));
    // The February receipt of 2 Bolt, which has no invoice.
    purchaseReturn(db, "REC", number("SELECT GRN_No FROM Goods_Receive_Master WHERE GRN_Identity = 1002"), day(2025, 2, 10));
}

// Call after Make. It bills the 4 Bolt left once 6 of the 10 ordered have been invoiced, for 12,
// and takes them from the order itself instead of from a receipt.
void BillRestOfFirstOrder(Db::Connection& db) {
    // Make gives this vendor one purchase order, so vendor and processed flag are enough to find
    // it.
    const std::string order =
        db.scalar("SELECT LPO_No FROM LPO_Master WHERE Vendor_Code = ? AND Processed_Flag = 1", {kVendor1}).toString();
    purchaseInvoice(db, {order, kOrderDate, "", {}, 4}, day(2025, 1, 20));
}

}  // namespace TradingBook
