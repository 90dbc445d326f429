// Goods a customer brings back against what sold them: a part of one line of a processed delivery,
// invoice or cash memo still open to return, loaded as the return form loads its source, saved,
// then processed.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBSales/SalesReturn.h"
#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkCommit.h"
#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace TradingWalk {
namespace {

namespace G = AMBSales::SalesReturnGrid;

using Loader = bool (AMBSales::SalesReturn::*)(const std::string&, GridModel::Grid&, bool);

// A kind of source: the processed documents with a line still open to return (the line's item
// code its `d.Item_Code`, the document's number its `number`), and its loader.
struct SaleSource {
    const char* refDocType;
    const char* number;
    const char* openSql;
    Loader load;
};

const SaleSource kSources[] = {
    {"INV", "m.Sales_Inv_No",
     "SELECT DISTINCT m.Sales_Inv_No FROM Sales_Invoice_Master m JOIN Sales_Invoice_Detail d ON d.Sales_Inv_No = "
     "m.Sales_Inv_No WHERE m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND d.Sales_Inv_Qty - "
     "COALESCE(d.Return_Qty, 0) > 0",
     &AMBSales::SalesReturn::Get_Sales_Invoice},
    {"DEL", "m.Delivery_No",
     "SELECT DISTINCT m.Delivery_No FROM Delivery_Master m JOIN Delivery_Detail d ON d.Delivery_No = m.Delivery_No "
     "WHERE m.Processed_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND d.Delivery_Qty - COALESCE(d.Return_Qty, 0) "
     "> 0",
     &AMBSales::SalesReturn::Get_Delivery},
    {"CHM", "m.Cash_Memo_No",
     "SELECT DISTINCT m.Cash_Memo_No FROM Cash_Memo_Master m JOIN Cash_Memo_Detail d ON d.Cash_Memo_No = "
     "m.Cash_Memo_No WHERE m.Process_Flag <> 0 AND COALESCE(m.Cancel_Flag, 0) = 0 AND d.Cash_Memo_Qty - "
     "COALESCE(d.Return_Qty, 0) > 0",
     &AMBSales::SalesReturn::Get_CashMemo},
};

struct Candidate {
    const SaleSource* source;
    std::string number;
};

// Which goods a return brings back: an average item's, or the others'.
bool averaged(const std::string& itemCode) { return itemCode == kItems[2].code; }

Loader loaderOf(const std::string& refDocType) {
    for (const SaleSource& source : kSources)
        if (refDocType == source.refDocType) return source.load;
    return &AMBSales::SalesReturn::Get_Direct_Delivery;
}

std::vector<Candidate> candidates(Db::Connection& db, bool ofAverageItems) {
    std::vector<Candidate> found;
    const std::string item = std::string(" AND d.Item_Code ") + (ofAverageItems ? "=" : "<>") + " ?";
    for (const SaleSource& source : kSources)
        for (Db::Recordset r = db.query(source.openSql + item + " ORDER BY " + source.number,
                                        {std::string("DC") + kItems[2].code});
             !r.eof(); r.moveNext())
            found.push_back({&source, Text::Trim(r.field(size_t{0}).toString())});
    return found;
}

// The chosen row ticked and the part of what it has open typed, the cost of the goods as the form
// gives it.
void takePart(GridModel::Grid& g, int row, double quantity) {
    g.setText(row, G::Selected, "-1");
    g.setText(row, G::ReturnQty, Text::CStr(quantity));
    g.setText(row, G::InventoryValue, Text::CStr(AMBSales::ReturnedPartCost(quantity, g.value(row, G::ReturnableQty),
                                                                            g.value(row, G::ReturnableValue), 2)));
}

// The return's figures as the form shows them: the source's discount percentage in the box, an
// invoice's or a memo's lines carrying their shares of theirs.
AMBAccounts::DocumentFigures returnFigures(Db::Connection& db, const std::string& refDocType,
                                           const AMBSales::SalesReturn& loaded, const GridModel::Grid& grid) {
    return AMBSales::WorkOutReturnFigures(
               db, {.kind = refDocType,
                    .sourceNo = loaded.RefNo,
                    .lines = AMBSales::ReturnFigureLines(grid, AMBSales::SalesReturnRows(grid, true), "DC"),
                    .discount = {.by = AMBAccounts::DiscountBy::Percent, .value = loaded.DiscPercent},
                    .taxRate = loaded.TaxRate})
        .figures;
}

// What a return of the source line owes the customer: its quantity's running share of the line's
// amount less its discount, and of the tax the line was charged, by authority at the rates of its
// charge. The model learns the quantity given back either way.
std::string creditBack(Model& model, const std::string& kind, const std::string& document, int line, double quantity,
                       bool taxable, const std::string& creditMemo) {
    const bool owed = kind == "INV" || kind == "CHM";
    const bool due = owed && model.setup().creditMemo;
    if (due && creditMemo.empty()) return "a return against " + document + " made no credit memo";
    if (!due && !creditMemo.empty())
        return "a return against " + document + " made credit memo " + creditMemo + " the set-up does not ask for";
    if (model.chainLines().count({document, line}) == 0) {
        if (!due) return "";
        return "the model holds no line " + std::to_string(line) + " of " + document;
    }
    Model::ChainLine& source = model.chain(document, line);
    const double tax = taxable ? source.taxOf(quantity) : 0;
    const Model::Part part = source.giveBack(quantity);
    if (!due) return "";
    const double credit = Cents(part.amount - part.discount + tax);
    model.customer() = Cents(model.customer() - credit);
    model.open(creditMemo, credit);
    model.chargeTax(tax, false, source.tax);
    return "";
}

// The source loaded as the return form loads it; its lines' count, 0 when nothing is open.
int loadSource(Books& books, const std::string& refDocType, const std::string& number,
               AMBSales::SalesReturn& loaded, GridModel::Grid& grid, std::string& refused) {
    loaded.ConnectionString = books.connectionString;
    loaded.CompanyPrefix = "DC";
    loaded.BranchPrefix = "HO";
    if (!(loaded.*loaderOf(refDocType))(number, grid, false)) {
        refused = "load: " + loaded.ErrDesc();
        return 0;
    }
    if (Text::Trim(loaded.RefNo).empty()) return 0;
    int rows = 0;
    while (rows + 1 < grid.rows() && !Text::Trim(grid.text(rows + 1, G::ItemCode)).empty()) ++rows;
    return rows;
}

// The sale line the source line names: an invoice's line brings back what its delivery took.
struct SaleLine {
    std::string document;
    int line;
};
SaleLine saleLine(Db::Connection& db, const std::string& refDocType, const std::string& number, double line) {
    if (refDocType != "INV") return {number, static_cast<int>(line)};
    const Db::Recordset billed = db.query(
        "SELECT Delivery_No, Delivery_Dtl_SL_No FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? AND SL_No = ?",
        {number, line});
    return {Text::Trim(billed["Delivery_No"].toString()), static_cast<int>(billed["Delivery_Dtl_SL_No"].toDouble())};
}

// A return of a part of one source row, as saved: the grid it read and the return it filled.
struct SavedReturnNote {
    std::string refDocType;
    std::unique_ptr<GridModel::Grid> grid;
    int row;
    double quantity;
    std::unique_ptr<AMBSales::SalesReturn> note{};
};

// The part of the loaded source's row typed into the grid and the return filled with the figures
// the library gives it, as the form shows them.
void fillReturn(Books& books, const AMBSales::SalesReturn& loaded, SavedReturnNote& saved) {
    GridModel::Grid& grid = *saved.grid;
    const int row = saved.row;
    takePart(grid, row, saved.quantity);
    const AMBAccounts::DocumentFigures figures = returnFigures(books.db, saved.refDocType, loaded, grid);
    saved.note = std::make_unique<AMBSales::SalesReturn>();
    AMBSales::SalesReturn& r = *saved.note;
    r.AdoConnectionObject = &books.db;
    r.ConnectionString = books.connectionString;
    r.CompanyPrefix = "DC";
    r.BranchPrefix = "HO";
    r.DocumentPrefix = "SRT";
    r.CustomerCode = loaded.CustomerCode;
    r.CustomerName = loaded.CustomerName;
    r.CurrencyCode = loaded.CurrencyCode;
    r.PaymentType = loaded.PaymentType;
    r.ExchangeRate = 1;
    r.SalesRtnDate = books.day;
    r.SalesRtnSubTotal = r.SalesRtnFCSubTotal = figures.subTotal;
    r.SalesRtnDiscAmount = r.SalesRtnFCDiscAmount = figures.discount;
    r.SalesRtnTotalAmount = r.SalesRtnFCTotalAmount = figures.total;
    r.TaxRate = loaded.TaxRate;
    r.TaxAmount = figures.tax;
    r.TaxCode = "DCHO" + Text::Trim(loaded.TaxCode);
    r.RefNo = loaded.RefNo;
    r.RefDate = loaded.RefDate;
    r.RefDocType = saved.refDocType;
    r.LastUpdate = Text::DateTime::now();
    r.SalRetGridName = &grid;
}

std::string saveSaleReturn(SavedReturnNote& saved) {
    return saved.note->Create_Sales_Rtn() ? std::string() : saved.note->ErrDesc();
}

// The saved return processed, by a window that showed it as `shown` holds it; the model learns it.
std::string processSaleReturn(Books& books, const SavedReturnNote& saved, const AMBSystem::ShownDocument* shown = nullptr,
                              std::string* creditMemo = nullptr) {
    const AMBSales::SalesReturn& note = *saved.note;
    const GridModel::Grid& grid = *saved.grid;
    AMBSales::SalesReturn r;
    r.AdoConnectionObject = &books.db;
    r.ConnectionString = books.connectionString;
    r.SalesInvoiceType = saved.refDocType;
    r.SalesRtnNo = note.SalesRtnNo.str();
    r.StockMovementPrefix = "STM";
    r.SalesLogPrefix = "SLG";
    r.TaxCode = note.TaxCode;
    r.TaxRate = note.TaxRate;
    r.TaxAmount = note.TaxAmount;
    r.LastUpdate = Text::DateTime::now();
    r.Shown = shown;
    const double sourceLine = grid.value(saved.row, G::SourceLineNo);
    const bool taxable = Text::Trim(grid.text(saved.row, G::TaxType)) == "Taxable";
    if (!r.Return_Process()) return r.ErrDesc();
    if (creditMemo) *creditMemo = r.CreditMemoNo();
    if (Model* model = books.model) {
        const SaleLine sale = saleLine(books.db, saved.refDocType, note.RefNo, sourceLine);
        const std::string item = Text::Trim(grid.text(saved.row, G::ItemCode));
        if (model->stocks(item))
            model->takeBack(item, sale.document, sale.line, r.SalesRtnNo.str(),
                            saved.quantity * std::max(grid.value(saved.row, G::UnitQty), 1.0));
        return creditBack(*model, saved.refDocType, note.RefNo, static_cast<int>(sourceLine), saved.quantity, taxable,
                          r.CreditMemoNo());
    }
    return "";
}

// A part of the loaded source's row saved as a return, then processed.
std::string returnPart(Books& books, const std::string& refDocType, const AMBSales::SalesReturn& loaded,
                       std::unique_ptr<GridModel::Grid> grid, int row, double quantity,
                       std::string* creditMemo = nullptr) {
    SavedReturnNote saved{.refDocType = refDocType, .grid = std::move(grid), .row = row, .quantity = quantity};
    fillReturn(books, loaded, saved);
    return saveThenProcess(books, [&] { return saveSaleReturn(saved); },
                           [&] { return processSaleReturn(books, saved, nullptr, creditMemo); });
}

}  // namespace

namespace {

// A part of one open row of a drawn source, of an average item or not, loaded as the form loads
// it and made a return as `send` makes it.
template <typename Send>
std::string returnOf(Books& books, Draw& draw, bool ofAverageItems, Send send) {
    const std::vector<Candidate> open = candidates(books.db, ofAverageItems);
    if (open.empty()) return kNothingToDo;
    const Candidate& chosen = open[static_cast<size_t>(draw.upTo(static_cast<int>(open.size())))];
    AMBSales::SalesReturn loaded;
    auto grid = std::make_unique<GridModel::Grid>(2, G::Columns);
    std::string refused;
    const int rows = loadSource(books, chosen.source->refDocType, chosen.number, loaded, *grid, refused);
    std::vector<int> ofKind;
    for (int row = 1; row <= rows; ++row)
        if (averaged(Text::Trim(grid->text(row, G::ItemCode))) == ofAverageItems && grid->value(row, G::ReturnableQty) > 0)
            ofKind.push_back(row);
    if (ofKind.empty()) return refused.empty() ? kNothingToDo : refused;
    const int row = ofKind[static_cast<size_t>(draw.upTo(static_cast<int>(ofKind.size())))];
    const double quantity = std::min(draw.quantity(), grid->value(row, G::ReturnableQty));
    return send(SavedReturnNote{.refDocType = chosen.source->refDocType, .grid = std::move(grid), .row = row,
                                .quantity = quantity},
                loaded);
}

std::string returnDrawn(Books& books, Draw& draw, bool ofAverageItems) {
    return returnOf(books, draw, ofAverageItems, [&](SavedReturnNote saved, const AMBSales::SalesReturn& loaded) {
        return returnPart(books, saved.refDocType, loaded, std::move(saved.grid), saved.row, saved.quantity);
    });
}

}  // namespace

std::string SalesReturnStep(Books& books, Draw& draw) { return returnDrawn(books, draw, false); }
std::string AverageSalesReturnStep(Books& books, Draw& draw) { return returnDrawn(books, draw, true); }

// Each window works on the return as saved.
std::string SavedSalesReturn(Books& books, Draw& draw, SavedDocument& saved) {
    return returnOf(books, draw, false, [&](SavedReturnNote drawn, const AMBSales::SalesReturn& loaded) {
        auto kept = std::make_shared<SavedReturnNote>(std::move(drawn));
        fillReturn(books, loaded, *kept);
        if (std::string refused = Committed(books, [&] { return saveSaleReturn(*kept); }); !refused.empty())
            return refused;
        AMBSales::SalesReturn& note = *kept->note;
        saved.number = note.SalesRtnNo.str();
        WorkOnSaved(books, saved, kept, note, &AMBSales::SalesReturn::SalesRtnNo, &AMBSales::SalesReturn::Update_Sales_Rtn,
                    [&books, kept](const AMBSystem::ShownDocument* shown) {
                        return Committed(books, [&] { return processSaleReturn(books, *kept, shown); });
                    });
        return std::string();
    });
}

std::string LoadedReturnOf(Books& books, const std::string& invoiceNo, double quantity, LoadedFollower& loaded) {
    AMBSales::SalesReturn source;
    auto kept = std::make_shared<SavedReturnNote>(
        SavedReturnNote{.refDocType = "INV", .grid = std::make_unique<GridModel::Grid>(2, G::Columns), .row = 1});
    std::string refused;
    if (loadSource(books, "INV", invoiceNo, source, *kept->grid, refused) == 0)
        return refused.empty() ? kNothingToDo : refused;
    kept->quantity = std::min(quantity, kept->grid->value(1, G::ReturnableQty));
    fillReturn(books, source, *kept);
    loaded.save = [&books, kept] { return Committed(books, [&] { return saveSaleReturn(*kept); }); };
    loaded.process = [&books, kept] { return Committed(books, [&] { return processSaleReturn(books, *kept); }); };
    return "";
}

std::string SalesReturnOf(Books& books, const std::string& refDocType, const std::string& number, double quantity,
                          std::string* creditMemo) {
    AMBSales::SalesReturn loaded;
    auto grid = std::make_unique<GridModel::Grid>(2, G::Columns);
    std::string refused;
    if (loadSource(books, refDocType, number, loaded, *grid, refused) == 0)
        return refused.empty() ? "nothing of " + number + " is open to return" : refused;
    return returnPart(books, refDocType, loaded, std::move(grid), 1, quantity, creditMemo);
}

}  // namespace TradingWalk
