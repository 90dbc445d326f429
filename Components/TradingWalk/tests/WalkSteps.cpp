#include "Components/TradingWalk/tests/WalkSteps.h"

#include <algorithm>
#include <memory>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/SavedDocumentDeletion.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

// A document's one line, in the item's base unit at location 1.
struct Line {
    const Item* item;
    double quantity;
    double amount;
};

std::unique_ptr<GridModel::Grid> cashPurchaseGrid(const Line& l) {
    namespace G = AMBPurchase::CashPurchaseGrid;
    auto g = std::make_unique<GridModel::Grid>(3, G::Columns);
    g->setText(1, G::ItemCode, l.item->code);
    g->setText(1, G::ItemName, std::string("Item ") + l.item->code);
    g->setText(1, G::UnitCode, "1");
    g->setText(1, G::Unit, "Each");
    g->setText(1, G::UnitQty, "1");
    g->setText(1, G::Quantity, Text::CStr(l.quantity));
    g->setText(1, G::Amount, Text::CStr(l.amount));
    g->setText(1, G::FCAmount, Text::CStr(l.amount));
    g->setText(1, G::LocationCode, "1");
    g->setText(1, G::LocationName, "Location1");
    g->setText(1, G::FreeOfCharge, "0");
    g->setText(1, G::TaxType, "Exempted");
    return g;
}

std::unique_ptr<GridModel::Grid> cashMemoGrid(const Line& l) {
    namespace G = AMBSales::CashMemoGrid;
    auto g = std::make_unique<GridModel::Grid>(3, G::Columns);
    const double unitPrice = l.amount / l.quantity;
    g->setText(1, G::ItemCode, l.item->code);
    g->setText(1, G::ItemName, std::string("Item ") + l.item->code);
    g->setText(1, G::Taxable, "0");
    g->setText(1, G::UnitCode, "1");
    g->setText(1, G::Unit, "Each");
    g->setText(1, G::UnitQty, "1");
    g->setText(1, G::Qty, Text::CStr(l.quantity));
    g->setText(1, G::FCUnitPrice, Text::CStr(unitPrice));
    g->setText(1, G::HomeUnitPrice, Text::CStr(unitPrice));
    g->setText(1, G::FCAmount, Text::CStr(l.amount));
    g->setText(1, G::HomeAmount, Text::CStr(l.amount));
    g->setText(1, G::FreeOfCharge, "0");
    g->setText(1, G::LocationName, "Location1");
    g->setText(1, G::LocationCode, "1");
    return g;
}

}  // namespace

namespace {

// The cash purchase saved; its temporary number.
std::string saveCashPurchase(Books& books, const Line& line, const char* payment, GridModel::Grid& grid,
                             std::string& number) {
    return Committed(books, [&] {
        AMBPurchase::CashPurchase p;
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
        p.Cheque_Bank_AccountNo = kBank;
        p.ChequeNo = "000777";
        p.ChequeBank = "Harbour Bank";
        p.ChequeDate = books.day;
        p.CashPurInvAmount = p.CashPurInvFCAmount = line.amount;
        p.AmtDig = 2;
        p.LastUpdate = Text::DateTime::now();
        p.GridName = &grid;
        if (!p.Create_Cash_Purchase_Invoice()) return p.ErrDesc();
        number = p.CashPurInvNo;
        return std::string();
    });
}

// The saved cash purchase processed.
std::string processCashPurchase(Books& books, const Line& line, const char* payment, const std::string& number) {
    return Committed(books, [&] {
        AMBPurchase::CashPurchase p;
        p.CashPurInvNo = number;
        p.AdoConnectionObject = &books.db;
        p.ConnectionString = books.connectionString;
        p.OnlineFlag = true;
        p.TaxType = "CP";
        p.AmtDig = 2;
        p.PurchaseLogPrefix = "PLG";
        p.StockMovementPrefix = "STM";
        p.LastUpdate = Text::DateTime::now();
        if (!p.Process_Cash_Purchase()) return p.ErrDesc();
        if (Model* model = books.model) {
            model->item(line.item->code).receive(p.CashPurInvNo, line.quantity, line.amount);
            // By cheque, the vendor is owed the purchase until the cheque clears.
            if (std::string(payment) == "Cheque") {
                model->vendor() = Cents(model->vendor() + line.amount);
                model->wait(p.CashPurInvNo, {.customer = false, .amount = line.amount, .holds = {}});
            }
        }
        return std::string();
    });
}

std::string cashPurchase(Books& books, const Line& line, const char* payment) {
    auto grid = cashPurchaseGrid(line);
    std::string number;
    if (const std::string refused = saveCashPurchase(books, line, payment, *grid, number); !refused.empty())
        return "save: " + refused;
    if (const std::string refused = processCashPurchase(books, line, payment, number); !refused.empty())
        return "process: " + refused;
    return "";
}

// A drawn item, quantity and price.
std::string drawnPurchase(Books& books, Draw& draw, const char* payment) {
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    return cashPurchase(books, {&item, quantity, Amount(quantity, draw.unitPrice())}, payment);
}

}  // namespace

std::string CashPurchaseStep(Books& books, Draw& draw) { return drawnPurchase(books, draw, "Cash"); }

std::string ChequePurchaseStep(Books& books, Draw& draw) { return drawnPurchase(books, draw, "Cheque"); }

std::string CashPurchaseOf(Books& books, const Item& item, double quantity, double amount) {
    return cashPurchase(books, {&item, quantity, amount}, "Cash");
}

std::string CashMemoStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    return CashMemoOf(books, item, quantity, Amount(quantity, draw.unitPrice()));
}

std::string CashMemoOf(Books& books, const Item& item, double quantity, double amount, const MemoOptions& options) {
    const Line line{&item, quantity, amount};
    auto grid = cashMemoGrid(line);
    std::string number;
    return saveThenProcess(
        books,
        [&] {
            AMBSales::CashMemo m;
            m.AdoDBConnectionObject = &books.db;
            m.ADOConnectionString = books.connectionString;
            m.CompanyPrefix = "DC";
            m.BranchPrefix = "HO";
            m.DocumentPrefix = "CHM";
            m.CustomerCode = kCustomer;
            m.CustomerName = "Gulf Traders";
            m.CurrencyCode = "BHD";
            m.PaymentType = options.payment;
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
            m.CashMemoSubTotal = m.CashMemoFCSubTotal = line.amount;
            m.CashMemoTotalAmount = m.CashMemoFCTotalAmount = line.amount;
            m.ExchangeRate = 1;
            m.AmtDig = 2;
            m.OnlineFlag = true;
            m.LastUpdate = Text::DateTime::now();
            m.CMGridName = grid.get();
            if (!m.Create_CashMemo()) return m.ErrDesc();
            number = m.CashMemoNo;
            if (options.number) *options.number = number;
            return std::string();
        },
        [&] {
            if (!options.processed) return std::string();
            AMBSales::CashMemo m;
            m.OnlineFlag = true;
            m.AdoDBConnectionObject = &books.db;
            m.ADOConnectionString = books.connectionString;
            m.CashMemoNo = number;
            m.AmtDig = 2;
            m.SalesLogPrefix = "SLG";
            m.StockMovementPrefix = "STM";
            m.LastUpdate = Text::DateTime::now();
            if (!m.Process_CashMemo()) return m.ErrDesc();
            if (options.number) *options.number = m.CashMemoNo;
            if (Model* model = books.model) {
                const int stored = StoredLines(books.db, "Cash_Memo_Detail", "Cash_Memo_No", m.CashMemoNo).at(0);
                model->item(line.item->code).issue(line.quantity, model->saleOf(line.item->code, m.CashMemoNo, stored));
            }
            return std::string();
        });
}

namespace {

std::string adjustment(Books& books, const char* type, const Line& line) {
    auto details = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    details->Add(type, 1, "Location1", std::string("DC") + line.item->code, std::string("Item ") + line.item->code, 1,
                 "Each", 1, line.quantity, line.amount / line.quantity, line.amount, 0, "", "", "1");
    auto document = [&] {
        AMBInventory::InventoryAdjustment a;
        a.AdoConnectionObject = &books.db;
        a.ADOConnectionString = books.connectionString;
        a.CompanyPrefix = "DC";
        a.BranchPrefix = "HO";
        a.DocumentPrefix = "ADJ";
        a.StockMovementPrefix = "STM";
        a.PurchaseLogPrefix = "PLG";
        a.CurrencyCode = "USD";
        a.CurrencySymbol = "$";
        a.AdjDate = books.day;
        a.LastUpdate = Text::DateTime::now();
        return a;
    };
    std::string number;
    return saveThenProcess(
        books,
        [&] {
            AMBInventory::InventoryAdjustment a = document();
            a.setAdjustmentDetails(details);
            if (!a.Create_Adjustment()) return a.ErrDesc();
            number = a.AdjNo;
            return std::string();
        },
        [&] {
            AMBInventory::InventoryAdjustment a = document();
            a.AdjNo = number;
            if (!a.Process_Adjustment()) return a.ErrDesc();
            if (books.model) {
                StockModel& stock = books.model->item(line.item->code);
                if (std::string(type) == "Increase")
                    stock.receive(a.AdjNo, line.quantity, line.amount);
                else
                    stock.lose(line.quantity);
            }
            return std::string();
        });
}

}  // namespace

std::string AdjustmentOf(Books& books, const char* type, const Item& item, double quantity, double amount) {
    return adjustment(books, type, {&item, quantity, amount});
}

std::string AdjustmentIncreaseStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = draw.quantity();
    return adjustment(books, "Increase", {&item, quantity, Amount(quantity, draw.unitPrice())});
}

// The goods lost leave at the item's cost as the window shows it: its value over its quantity.
std::string AdjustmentDecreaseStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double inHand = InHand(books.db, item);
    const double quantity = std::min(draw.quantity(), inHand);
    if (quantity <= 0) return kNothingToDo;
    const double value =
        books.db.scalar("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code})
            .toDouble();
    return adjustment(books, "Decrease", {&item, quantity, Amount(quantity, value / inHand)});
}

std::string YearEndStep(Books& books, Draw&) {
    Db::Transaction transaction(books.db);
    AMBAccountsExt::YearEndProcess process;
    if (!process.Process_YearEnd(books.db, "SQLITE", "DC", "HO", "USD", "$", 2, kYearStart, kYearEnd))
        return process.ErrDesc();
    transaction.commit();
    if (books.model) books.model->closeYear();
    return "";
}

namespace {

// What a refused close must leave as it was: the ledger, the stock and the years.
std::string closeFootprint(Db::Connection& db) {
    std::string figures;
    for (const char* sql : {"SELECT COUNT(*) FROM General_Ledger", "SELECT COUNT(*) FROM Stock_Movement",
                            "SELECT COUNT(*) FROM Purchase_Log", "SELECT COUNT(*) FROM Financial_Year",
                            "SELECT COUNT(*) FROM Cash_Purchase_Master"})
        figures += " " + db.scalar(sql).toString();
    return figures;
}

}  // namespace

std::string YearEndInFlightStep(Books& books, Draw& draw) {
    const Line kept{&draw.item(), 1, Amount(1, draw.unitPrice())};
    const Line dropped{&draw.item(), 2, Amount(2, draw.unitPrice())};
    auto keptGrid = cashPurchaseGrid(kept), droppedGrid = cashPurchaseGrid(dropped);
    std::string keptNo, droppedNo;
    if (std::string refused = saveCashPurchase(books, kept, "Cash", *keptGrid, keptNo); !refused.empty()) return refused;
    if (std::string refused = saveCashPurchase(books, dropped, "Cash", *droppedGrid, droppedNo); !refused.empty())
        return refused;
    const std::string before = closeFootprint(books.db);
    const std::string refused = YearEndStep(books, draw);
    if (refused.empty()) return "the year closed with " + keptNo + " and " + droppedNo + " saved and not processed";
    if (refused.find(keptNo) == std::string::npos || refused.find(droppedNo) == std::string::npos)
        return "the close did not list " + keptNo + " and " + droppedNo + ": " + refused;
    if (closeFootprint(books.db) != before) return "the refused close changed the books: " + refused;
    if (std::string refusal = processCashPurchase(books, kept, "Cash", keptNo); !refusal.empty()) return refusal;
    const std::string deleted = Committed(books, [&] {
        std::string refusal;
        AMBSystem::DeleteSavedDocument(books.db, AMBPurchase::CashPurchaseTables, droppedNo, "Already Processed", refusal);
        return refusal;
    });
    if (!deleted.empty()) return "delete: " + deleted;
    return YearEndStep(books, draw);
}

}  // namespace TradingWalk
