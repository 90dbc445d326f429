// Processing of a saved sales return: its final number, the returned quantities on the source
// lines, and under the posting condition the goods back in stock at what the batches that sold
// them take back (purchase batches, item stock, stock ledger), the inventory and cost lines, the
// sales log and the credit memo (without one, a mark that keeps the return's money out of the
// registers). Everything runs on the caller's connection inside its transaction.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/BranchPreferences.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// One stored return line as processing reads it, with its item's costing.
struct ReturnLine {
    int64_t slNo = 0;
    SalesLineAmounts amounts;  // quantity in the line's unit, the home amount
    std::string periodType;
    double fcUnitPrice = 0;     // as returned, to compare with the source line's
    double fcUnitDiscount = 0;
    Db::Value storedShare;  // Invoice_OverAll_Disc as stored
    double value = 0;     // Inventory_Value, rounded to the amount digits
    double storedValue = 0;  // Inventory_Value as stored
    double baseQty = 0;   // quantity x Unit_Qty, rounded to the quantity digits
    double locationId = 0;
    std::string locationName;
    int32_t sourceLineNo = 0;
    std::string costingType;
    int itemType = 0;
    AMBInventory::SaleLine sold;  // the sale line whose lots took its goods out; none when unnamed

    bool stock() const { return itemType == 0 || itemType == 3; }
    const std::string& itemCode() const { return amounts.itemCode; }
};

namespace {

constexpr const char* kInvalidReturn = "Invalid Sales Return";

// A source line whose invoices are billed later: what was invoiced comes back against the invoice.
bool billedLater(const AMBSystem::SourceLines& lines) {
    return std::find(lines.counters.begin(), lines.counters.end(), std::string_view(AMBSystem::kInvoiced)) !=
           lines.counters.end();
}

// The sale line whose lots took a return line's goods out, as SQL over the return line `r`, by the
// kind of source it names: an invoice line's goods left with the delivery or direct delivery line it
// billed, a memo's made from a delivery with that delivery's line, the others' with the line itself.
struct SoldLineSql {
    std::string number;  // the sale's document number
    std::string line;    // its line's SL_No
    std::string joins;   // what the two read
    bool takesSource = true;  // the number or the joins take the source's number, once
};

SoldLineSql soldLineSql(const std::string& kind) {
    if (kind == "INV")
        return {"TRIM(b.Delivery_No)", "b.Delivery_Dtl_SL_No",
                " LEFT JOIN Sales_Invoice_Detail b ON b.Sales_Inv_No = ? AND b.SL_No = r.Ref_SL_No"};
    if (kind == "CHM") {
        const std::string fromDelivery = "CASE WHEN TRIM(cm.Reference_Document_Name) = 'Delivery' THEN ";
        return {fromDelivery + "TRIM(cm.Reference_No) ELSE TRIM(cm.Cash_Memo_No) END",
                fromDelivery + "c.Reference_SL_No ELSE r.Ref_SL_No END",
                " LEFT JOIN Cash_Memo_Master cm ON cm.Cash_Memo_No = ? LEFT JOIN Cash_Memo_Detail c ON"
                " c.Cash_Memo_No = cm.Cash_Memo_No AND c.SL_No = r.Ref_SL_No"};
    }
    if (kind == "DEL" || kind == "DDL") return {"CAST(? AS TEXT)", "r.Ref_SL_No", {}};
    return {"CAST(NULL AS TEXT)", "CAST(NULL AS INTEGER)", {}, false};
}

// Sums of rounded quantities may differ in their last bits.
constexpr double kQuantityTolerance = 0.0000001;

// Goods not yet invoiced owe the customer nothing.
bool OwesMoney(const std::string& sourceKind) { return sourceKind != "DEL" && sourceKind != "DDL"; }

}  // namespace

std::string SalesReturn::sourceKind() const { return !RefDocType.empty() ? RefDocType : SalesInvoiceType; }

bool SalesReturn::Return_Process() {
    if (SalesRtnNo.empty()) return fail(kInvalidReturn);
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    return AMBSystem::RunVerb(errDesc_, [&] { return processLoaded(*AdoConnectionObject); });
}

bool SalesReturn::processLoaded(Db::Connection& db) {
    AMBSystem::DocumentProcess process{.number = SalesRtnNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = DocFlag,
                                       .manualIdentity = manualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
    std::vector<ReturnLine> lines;
    bool memo = false;
    // The master row the door holds, read whole: processing reads it once.
    double storedRate = 0;
    std::string storedCode;
    const auto load = [&](const Db::Recordset& master) {
        loadMaster(master);
        storedRate = AMBSystem::ZeroWhenNull(master, "TaxRate");
        storedCode = master["TaxCode"].isNull() ? "" : master["TaxCode"].toString();
        // Sync mode posts a return numbered off line under its number and stamp.
        if (!steps.renumber) LastUpdate = master["Last_Update"].toDateTime();
        if (!readLines(db, steps.post, lines)) return false;
        memo = steps.post && creditMemoWanted(db);
        return true;
    };
    // Off line brought the source lines and the location stock up to date already, and worked the
    // figures from what was left of them then.
    const auto figures = [&](const std::string& number) {
        SalesRtnNo = number;
        if (!takeTax(db)) return false;
        if (steps.updateSources) {
            reworkFigures(db, lines, storedRate, storedCode);
        } else if (steps.post) {
            // Worked after the sources took this return's quantities: the memo posts the tax as
            // processing split it (the memo splits it itself where nothing was kept).
            figures_.taxShares = AMBAccounts::TakeKeptTaxShares(db, SalesRtnNo, TaxAmount, amountDigits_);
            const ReturnFigures worked = WorkOutReturnFigures(db, storedFiguresInput(lines));
            for (size_t i = 0; i < lines.size(); ++i) lines[i].amounts.freeOfCharge = worked.free[i];
        }
        return true;
    };
    const auto work = [&] {
        SalesRtnIdentity = process.identity;
        if (steps.renumber)
            db.execute("UPDATE Sales_Return_Master SET Allow_Cancel_Flag = 0 WHERE Sales_Rtn_No = ?", {SalesRtnNo});
        if (steps.post) {
            // After the master row and its counter: the stock series' counters, then the items in code order.
            std::vector<std::string> series{StockMovementPrefix, SalesLogPrefix};
            if (memo) series.emplace_back("CRM");
            std::vector<std::string> items;
            for (const ReturnLine& line : lines)
                if (line.stock()) items.push_back(line.itemCode());
            AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, series, std::move(items));
        }
        // One posting for every line, so that the company's digits are read once, and one run of
        // stock-ledger numbers for its stock lines.
        const auto stockLines = std::count_if(lines.begin(), lines.end(), [](const ReturnLine& l) { return l.stock(); });
        AMBInventory::SeriesRun movementNumbers(CompanyPrefix, BranchPrefix, StockMovementPrefix, "Stock Movement",
                                                static_cast<int32_t>(stockLines));
        AMBInventory::MovementRows movementRows(db);
        AMBInventory::StockPosting stock = stockPosting(&movementNumbers, &movementRows);
        if (steps.updateSources && (!UpdateReturnSource(db, lines) || !PostLocationStock(stock, lines))) return false;
        if (!steps.post) {
            // What the memo will post of the tax when the return is, as the code stands now.
            std::vector<AMBAccounts::TaxShare> shares;
            if (!memoTaxShares(db, TaxAmount, amountDigits_, shares)) return false;
            AMBAccounts::KeepTaxShares(db, SalesRtnNo, shares);
            return true;
        }
        // The inventory and cost lines are stored together, before the credit memo's.
        Db::RowInserter ledger = AMBAccounts::LedgerRows(db);
        for (ReturnLine& line : lines) {
            if (!ReturnQtyToBatches(db, stock, line)) return false;
            if (line.stock() && !PostInventoryAndCost(line, ledger)) return false;
        }
        movementRows.flush();
        ledger.flush();
        if (!RollUpInventoryAndCost() || !PostSalesLog(lines)) return false;
        if (memo) return Generate_Credit_Memo(SalesRtnNo);
        // Money the ledger does not hold stays out of the registers.
        if (OwesMoney(sourceKind()))
            db.execute("UPDATE Sales_Return_Master SET Memo_Skipped_Flag = 1 WHERE Sales_Rtn_No = ?", {SalesRtnNo});
        return true;
    };
    // The customer its credit memo posts to, before the source lines and the ledger.
    const auto parties = [&] {
        return memo ? std::vector{AMBAccounts::PartyCardsOf(AMBAccounts::AccountsReceivable::Kind(), {CustomerCode})}
                    : std::vector<AMBSystem::PartyCards>{};
    };
    return AMBSystem::ProcessDocument(db, SalesReturnKind, process, errDesc_,
                                      {.loadHeld = load, .parties = parties, .figures = figures, .work = work});
}

// The columns of a stored line that processing reads: the others are the forms' alone.
constexpr const char* kLineColumns =
    "r.SL_No, r.Item_Code, r.Item_Name, r.Unit_Code, r.Unit_Name, r.Unit_Qty, r.Proj_No, r.Sales_Rtn_Qty,"
    " r.Sales_Rtn_Unit_Price, r.Sales_Rtn_FC_Unit_Price, r.Sales_Rtn_FC_Disc_Amount, r.Sales_Rtn_Item_Amount, r.Invoice_OverAll_Disc, r.Period_Type, r.Inventory_Value, r.Location_ID, r.Location_Name, r.Ref_SL_No";

bool SalesReturn::readLines(Db::Connection& db, bool posting, std::vector<ReturnLine>& lines) {
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    amountDigits_ = AMBSystem::SetupDigits(db, CompanyPrefix).amount;
    // The line, its item, and the sale it names with what its lots still hold, in one read.
    const SoldLineSql sold = soldLineSql(sourceKind());
    const std::string soldLine = "x.Sold_No", soldSl = "x.Sold_SL_No", itemCode = "TRIM(x.Item_Code)";
    Db::Params params;
    if (sold.takesSource) params.push_back(Text::Trim(RefNo));
    params.push_back(SalesRtnNo);
    Db::Recordset row = db.query(
        "SELECT x.*, CASE WHEN " + AMBInventory::SoldInClosedYearSql(soldLine, soldSl, itemCode) +
            " THEN 1 ELSE 0 END AS Sold_In_Closed_Year, CASE WHEN " +
            AMBInventory::SoldLotsOpenSql(soldLine, soldSl, itemCode) +
            " THEN 1 ELSE 0 END AS Sold_Lots_Open FROM (SELECT " + kLineColumns +
            ", i.Item_Code AS Known_Item, i.Item_Type, i.Costing_Type, " + sold.number + " AS Sold_No, " + sold.line +
            " AS Sold_SL_No FROM"
            " Sales_Return_Detail r LEFT JOIN Item_Master i ON i.Item_Code = r.Item_Code" + sold.joins +
            " WHERE r.Sales_Rtn_No = ?) x ORDER BY x.SL_No",
        params);
    for (; !row.eof(); row.moveNext()) {
        auto required = [&](const char* column) { return AMBSystem::Required(row, column).toDouble(); };
        ReturnLine line;
        line.slNo = row["SL_No"].toInt64();
        SalesLineAmounts& a = line.amounts;
        a.itemCode = Text::Trim(row["Item_Code"].toString());
        a.itemName = row["Item_Name"].toString();
        a.unitCode = AMBSystem::ZeroWhenNull(row, "Unit_Code");
        a.unitName = row["Unit_Name"].toString();
        a.unitQty = required("Unit_Qty");
        a.projNo = row["Proj_No"].toString();
        a.quantity = required("Sales_Rtn_Qty");
        a.amount = required("Sales_Rtn_Item_Amount");
        a.unitPrice = AMBSystem::ZeroWhenNull(row, "Sales_Rtn_Unit_Price");
        line.fcUnitPrice = AMBSystem::ZeroWhenNull(row, "Sales_Rtn_FC_Unit_Price");
        line.fcUnitDiscount = AMBSystem::ZeroWhenNull(row, "Sales_Rtn_FC_Disc_Amount");
        line.storedShare = row["Invoice_OverAll_Disc"];
        line.periodType = row["Period_Type"].toString();
        line.storedValue = required("Inventory_Value");
        line.value = Text::RoundHalfAway(line.storedValue, amountDigits_);
        line.baseQty = Text::RoundHalfEven(a.quantity * a.unitQty, quantityDigits) + 0.0;
        line.locationId = AMBSystem::ZeroWhenNull(row, "Location_ID");
        line.locationName = row["Location_Name"].toString();
        line.sourceLineNo = static_cast<int32_t>(AMBSystem::ZeroWhenNull(row, "Ref_SL_No"));
        line.costingType = Text::Trim(row["Costing_Type"].toString());
        line.itemType = row["Item_Type"].isNull() ? 0 : row["Item_Type"].toInt();
        if (line.sourceLineNo != 0 && !row["Sold_No"].isNull() && !row["Sold_SL_No"].isNull())
            line.sold = {.documentNo = row["Sold_No"].toString(),
                         .slNo = row["Sold_SL_No"].toInt64(),
                         .inClosedYear = row["Sold_In_Closed_Year"].toInt() != 0,
                         .lotsOpen = row["Sold_Lots_Open"].toInt() != 0};
        if (posting) {
            // The costing type is asked before the item type: an unknown item has none.
            if (row["Known_Item"].isNull() || line.costingType.empty()) return fail("Invalid Costing Type");
            // Its cost and its log price divide by it.
            if (line.baseQty == 0) return fail("Invalid Quantity : " + WithoutCompanyPrefix(a.itemCode));
        }
        lines.push_back(std::move(line));
    }
    return true;
}

bool CreditMemoRaised(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const std::string& sourceKind) {
    return OwesMoney(sourceKind) &&
           AMBAccounts::BranchFlagOn(db, "Default_Sales_Preferences", "Generate_Credit_Memo", companyPrefix, branchPrefix);
}

bool SalesReturn::creditMemoWanted(Db::Connection& db) {
    return CreditMemoRaised(db, CompanyPrefix, BranchPrefix, sourceKind());
}

bool SalesReturn::UpdateReturnSource() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        std::vector<ReturnLine> lines;
        return readLines(db, false, lines) && UpdateReturnSource(db, lines);
    });
}

ReturnFiguresInput SalesReturn::storedFiguresInput(const std::vector<ReturnLine>& lines) const {
    ReturnFiguresInput input = figuresInput(amountDigits_);
    for (const ReturnLine& line : lines)
        input.lines.push_back({.itemCode = line.itemCode(),
                               .sourceLine = line.sourceLineNo,
                               .quantity = line.amounts.quantity,
                               .unitPrice = line.fcUnitPrice,
                               .unitDiscount = line.fcUnitDiscount});
    return input;
}

// The figures worked again from the stored lines under their source lines' lock, before the
// return takes its quantities: each part takes its share of what is left of its line then. A line
// of a free one is logged free.
void SalesReturn::reworkFigures(Db::Connection& db, std::vector<ReturnLine>& lines, double storedRate,
                                const std::string& storedCode) {
    // As stored: the tax is taken again before the figures are worked.
    const std::vector<double> stored{SalesRtnSubTotal,     SalesRtnFCSubTotal,  SalesRtnDiscAmount,
                                     SalesRtnFCDiscAmount, TaxAmount,           SalesRtnTotalAmount,
                                     SalesRtnFCTotalAmount, storedRate};
    takeFigures(WorkOutReturnFigures(db, storedFiguresInput(lines), true));
    const bool credited = figures_.credited;
    for (size_t i = 0; i < lines.size(); ++i) {
        ReturnLine& line = lines[i];
        const AMBAccounts::LineFigure& figure = figures_.figures.lines[i];
        line.amounts.freeOfCharge = figures_.free[i];
        const Db::Value share = credited ? Db::Value(figure.discountShare) : Db::Value();
        const bool sameShare = share.isNull() ? line.storedShare.isNull()
                                              : !line.storedShare.isNull() && line.storedShare.toDouble() == figure.discountShare;
        if (line.amounts.amount == figure.amount && sameShare) continue;
        line.amounts.amount = figure.amount;
        db.execute("UPDATE Sales_Return_Detail SET Sales_Rtn_Item_Amount = ?, Sales_Rtn_FC_Item_Amount = ?,"
                   " Invoice_OverAll_Disc = ?, Invoice_OverAll_FCDisc = ? WHERE Sales_Rtn_No = ? AND SL_No = ?",
                   {figure.amount, figure.amount, share, share, SalesRtnNo, line.slNo});
    }
    if (storedCode == TaxCode &&
        stored == std::vector<double>{SalesRtnSubTotal, SalesRtnFCSubTotal, SalesRtnDiscAmount, SalesRtnFCDiscAmount,
                                      TaxAmount, SalesRtnTotalAmount, SalesRtnFCTotalAmount, TaxRate})
        return;
    db.execute("UPDATE Sales_Return_Master SET Sales_Rtn_SubTotal = ?, Sales_Rtn_FC_SubTotal = ?, Sales_Rtn_Disc_Amount = ?,"
               " Sales_Rtn_FC_Disc_Amount = ?, TaxCode = ?, TaxDescription = ?, TaxRate = ?, TaxAmount = ?,"
               " Sales_Rtn_Total_Amount = ?, Sales_Rtn_FC_Total_Amount = ? WHERE Sales_Rtn_No = ?",
               {SalesRtnSubTotal, SalesRtnFCSubTotal, SalesRtnDiscAmount, SalesRtnFCDiscAmount, TaxCode, TaxDescription,
                TaxRate, TaxAmount, SalesRtnTotalAmount, SalesRtnFCTotalAmount, SalesRtnNo});
}

bool SalesReturn::UpdateReturnSource(Db::Connection& db, const std::vector<ReturnLine>& lines) {
    const std::string kind = sourceKind();
    // A source kind without its number would count nothing against the source.
    if (Text::Trim(RefNo).empty()) return ReturnedSourceLines(kind) == nullptr || fail("Invalid Reference No");
    for (const ReturnLine& line : lines)
        if (!Update_Source(db, RefNo, line.amounts.quantity, kind, line.itemCode(), line.sourceLineNo)) return false;
    return true;
}

bool SalesReturn::Update_Source(Db::Connection& Cn, const std::string& pDocNo, double pQty, const std::string& pSource,
                                const std::string& pItemCode, int32_t pRefSLNO) {
    const AMBSystem::SourceLines* source = ReturnedSourceLines(pSource);
    if (source == nullptr) return true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Two returns of one line cannot both take its last quantity, nor a return take back what
        // of a delivery line an invoice billed meanwhile (no credit memo would follow it).
        const AMBSystem::LineKey key{.number = pDocNo, .sl = pRefSLNO, .match = " AND Item_Code = ?",
                                     .matchParams = {pItemCode}};
        const AMBSystem::Taking taking =
            AMBSystem::AddTaken(Cn, *source, AMBSystem::kReturned, key, pQty, LastUpdate);
        // A line no longer stored is passed over.
        if (taking != AMBSystem::Taking::Over) return true;
        const std::optional<AMBSystem::Take> take =
            AMBSystem::TakeOf(Cn, *source, pDocNo, pRefSLNO, AMBSystem::Holding::Processed, {});
        const double billed = billedLater(*source) ? AMBSystem::Counted(Cn, *source, AMBSystem::kInvoiced, key) : 0;
        if (take && billed > 0 && take->line.taken - billed + pQty <= take->line.quantity + kQuantityTolerance)
            return fail("The line of " + WithoutCompanyPrefix(pItemCode) +
                        " has been invoiced since: return it against the invoice.");
        return fail("Quantity should not exceed Invoice Quantity.. " + WithoutCompanyPrefix(pItemCode));
    });
}

AMBInventory::StockPosting SalesReturn::stockPosting(AMBInventory::SeriesRun* movementNumbers,
                                                     AMBInventory::MovementRows* movementRows) const {
    return AMBInventory::StockPosting({.connection = AdoConnectionObject,
                                       .companyPrefix = CompanyPrefix,
                                       .branchPrefix = BranchPrefix,
                                       .movementPrefix = StockMovementPrefix,
                                       .documentNo = SalesRtnNo,
                                       .documentPrefix = DocumentPrefix,
                                       .documentDate = SalesRtnDate,
                                       .comments = {},
                                       .lastUpdate = LastUpdate,
                                       .movementNumbers = movementNumbers,
                                       .movementRows = movementRows});
}

AMBInventory::StockLine SalesReturn::stockLineOf(const ReturnLine& line) {
    AMBInventory::StockLine goods;
    goods.itemCode = line.itemCode();
    goods.itemName = line.amounts.itemName;
    goods.unitCode = static_cast<int32_t>(line.amounts.unitCode);
    goods.unitName = line.amounts.unitName;
    goods.periodType = line.periodType;
    goods.unitQty = line.amounts.unitQty;
    goods.locationId = line.locationId;
    goods.locationName = line.locationName;
    return goods;
}

bool SalesReturn::ReturnQtyToBatches(Db::Connection& db, AMBInventory::StockPosting& stock, ReturnLine& line) {
    if (!line.stock()) return true;
    // The line's value is the cost its sale took out (a typed line's, the cost typed); its goods
    // came back to their location with the source's update.
    if (!stock.TakeBack(stockLineOf(line), line.baseQty, line.sold, line.value, line.value, true))
        return fail(stock.ErrDesc());
    if (line.value != line.storedValue)
        db.execute("UPDATE Sales_Return_Detail SET Inventory_Value = ? WHERE Sales_Rtn_No = ? AND SL_No = ?",
                   {line.value, SalesRtnNo, line.slNo});
    return true;
}

bool SalesReturn::PostLocationStock(AMBInventory::StockPosting& stock, const std::vector<ReturnLine>& lines) {
    for (const ReturnLine& line : lines)
        if (line.stock() && !stock.LocationUp(stockLineOf(line), line.baseQty)) return fail(stock.ErrDesc());
    return true;
}

bool SalesReturn::PostInventoryAndCost(const ReturnLine& line, Db::RowInserter& ledger) {
    Db::Connection& db = *AdoConnectionObject;
    if (inventoryAccount_.empty()) {
        inventoryAccount_ = AMBAccounts::BranchAccountPreference(db, CompanyPrefix, BranchPrefix, "Inventory_Account_No");
        if (inventoryAccount_.empty()) return fail("Set Default Account Preferences");
        const Db::Recordset sales = db.query(
            "SELECT COG_Account_No FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?",
            {CompanyPrefix, BranchPrefix});
        if (sales.empty()) return fail("Set the Sales default settings in the Sales Preferences");
        costAccount_ = Text::Trim(sales["COG_Account_No"].toString());
    }
    // The goods' cost moves back from the cost of goods into the inventory.
    AMBAccounts::PostingLine posting;
    posting.date = SalesRtnDate;
    posting.documentNo = SalesRtnNo;
    posting.documentPrefix = DocumentPrefix;
    posting.currencyCode = CurrencyCode;
    posting.currencySymbol = CurrencySymbol;
    posting.foreignCurrency = ForeignCurrencyFlag;
    posting.lastUpdate = LastUpdate;
    posting.closedDays = &closedDays_;
    posting.accountNo = inventoryAccount_;
    posting.description = "Inventory Account : Item Code - " + WithoutCompanyPrefix(line.itemCode());
    posting.debit = posting.fcDebit = line.value;
    AMBAccounts::GeneralLedger inventory = AMBAccounts::LedgerLineOf(posting, &db);
    if (!inventory.GLInsertInto(ledger)) return fail(inventory.ErrDesc());
    posting.accountNo = costAccount_;
    posting.description = "Cost Of Goods Account : ItemCode - " + line.itemCode().substr(2);
    posting.debit = posting.fcDebit = 0;
    posting.credit = posting.fcCredit = line.value;
    AMBAccounts::GeneralLedger cost = AMBAccounts::LedgerLineOf(posting, &db);
    if (!cost.GLInsertInto(ledger)) return fail(cost.ErrDesc());
    returnedValue_ += line.value;
    return true;
}

bool SalesReturn::RollUpInventoryAndCost() {
    if (inventoryAccount_.empty()) return true;
    // Each account's lines of the return move its balance once, by their sum.
    AMBAccounts::GeneralLedger roll;
    roll.AdoConnectionObject = AdoConnectionObject;
    roll.LastUpdate = LastUpdate;
    return (roll.COAPosting(inventoryAccount_, returnedValue_) && roll.COAPosting(costAccount_, -returnedValue_)) ||
           fail(roll.ErrDesc());
}

bool SalesReturn::PostSalesLog(const std::vector<ReturnLine>& lines) {
    SalesDocumentHeader header;
    header.connection = AdoConnectionObject;
    header.documentNo = SalesRtnNo;
    header.documentPrefix = DocumentPrefix;
    header.companyPrefix = CompanyPrefix;
    header.branchPrefix = BranchPrefix;
    header.date = SalesRtnDate;
    header.salesLogPrefix = SalesLogPrefix;
    header.lastUpdate = LastUpdate;
    // One draw of the series for every line.
    AMBInventory::SalesLogNumbers numbers(static_cast<int32_t>(lines.size()));
    header.logNumbers = &numbers;
    AMBSystem::RowBatch rows(*AdoConnectionObject, "Sales_Log");
    header.logRows = &rows;
    // Logged with the signs of a sale: the return is told apart by its document prefix.
    SalesPostings log(std::move(header));
    for (const ReturnLine& line : lines)
        if (!log.SalesLogLine(line.amounts)) return fail(log.ErrDesc());
    rows.flush();
    return true;
}

}  // namespace AMBSales
