// Processing of an inventory adjustment: its final number, then every stored line applied to the
// item's figures, the location, the stock ledger and the batches, then the ledger lines when the
// branch posts adjustments, then the counter. The value of a line is its stored amount, except for
// goods that leave a FIFO or LIFO item: they leave at what the batches that give them cost, rounded
// once and stored on the line, so that the item stays worth its open batches.

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBSystem/InventoryPreferences.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

bool IsIncrease(const std::string& type) { return Text::UCase(type) == "INCREASE"; }

Costing costingOf(Db::Connection& db, const std::string& itemCode) {
    return CostingOf(db.scalar("SELECT Costing_Type FROM Item_Master WHERE Item_Code = ?", {itemCode}).toString());
}

}  // namespace

struct InventoryAdjustment::StoredLine {
    std::string itemCode;
    std::string itemName;
    bool increase = false;
    int32_t locationCode = 0;
    std::string locationName;
    int32_t unitCode = 0;
    std::string unitName;
    double unitQty = 1;
    double qty = 0;  // in the line's unit
    double amount = 0;

    double baseQty() const { return qty * unitQty; }
};

bool InventoryAdjustment::Process_Adjustment() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    Db::Connection& db = *AdoConnectionObject;
    // Sync mode works on the number and the lines as handed over, under the stored number.
    AMBSystem::DocumentProcess process{.number = AdjNo,
                                       .steps = AMBSystem::ProcessingSteps::Posting(!SyncFlag),
                                       .manual = DocFlag,
                                       .manualIdentity = ManualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    Preferences preferences;
    const auto load = [&] {
        if (!SyncFlag && !readAdjustment(&db)) return false;
        // The accounts are required before anything moves, posting or not.
        return Get_Adjustment_Preferences(db, preferences);
    };
    const auto work = [&] {
        if (!SyncFlag) {
            AdjNo = process.number;
            AdjIdentity = std::to_string(process.identity);
            for (InventoryAdjsutmentDetail& line : *AdjustmentDetails()) line.AdjNo = AdjNo;
        }
        lockStock(db);
        if (!Post_Adjustment_Stock(db)) return false;
        return !preferences.posting || Post_Adjustment_GL(db, preferences);
    };
    return AMBSystem::ProcessDocument(db, AdjustmentKind, process, errDesc_, {.load = load, .work = work});
}

void InventoryAdjustment::lockStock(Db::Connection& db) {
    std::vector<std::string> items;
    for (Db::Recordset rows = db.query("SELECT Item_Code FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?", {AdjNo});
         !rows.eof(); rows.moveNext())
        items.push_back(rows["Item_Code"].toString());
    LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix, PurchaseLogPrefix}, std::move(items));
}

bool InventoryAdjustment::Get_Adjustment_Preferences(Db::Connection& db, Preferences& preferences) {
    AMBAccounts::AccountPreferences accounts;
    accounts.ConnectionString = ADOConnectionString;
    accounts.CompanyPrefix = CompanyPrefix;
    accounts.BranchPrefix = BranchPrefix;
    if (!accounts.Get_Account_Preferences(db, CompanyPrefix, BranchPrefix)) return fail(accounts.ErrDesc());
    preferences.adjustmentAccount = accounts.SuspenseAccountNo;
    if (preferences.adjustmentAccount.empty())
        return fail("Invalid Adjustment account. Set the default Adjustment Account in Account Preferences.");

    AMBSystem::InventoryPreferences inventory;
    inventory.ConnectionString = ADOConnectionString;
    inventory.CompanyPrefix = CompanyPrefix;
    inventory.BranchPrefix = BranchPrefix;
    if (!inventory.Get_Inventory_Preferences(db)) return fail(inventory.ErrDesc());
    preferences.posting = inventory.IncludeAdjustmentPosting;
    return true;
}

bool InventoryAdjustment::Post_Adjustment_Stock(Db::Connection& db) {
    Db::Recordset rows = db.query(
        "SELECT SL_No, Item_Code, Item_Name, INV_ADJ_Type, Location_Code, Location_Name, Unit_Code, Unit_Name, Unit_Qty,"
        " Inv_Adj_Qty, Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ? ORDER BY SL_No",
        {AdjNo});
    if (rows.empty()) return fail("The adjustment " + AdjNo + " has no lines.");
    for (; !rows.eof(); rows.moveNext()) {
        StoredLine line{rows["Item_Code"].toString(),  rows["Item_Name"].toString(),
                              IsIncrease(rows["INV_ADJ_Type"].toString()),
                              rows["Location_Code"].toInt(), rows["Location_Name"].toString(),
                              rows["Unit_Code"].toInt(),     rows["Unit_Name"].toString(),
                              rows["Unit_Qty"].toDouble(),   rows["Inv_Adj_Qty"].toDouble(),
                              rows["Inv_Adj_Amount"].toDouble()};
        bool batchesTaken = false;
        if (!line.increase && !costByBatches(db, line, rows["SL_No"], batchesTaken)) return false;
        if (!postLine(db, line, batchesTaken)) return false;
    }
    return true;
}

// A FIFO or LIFO decrease takes its batches first and leaves at what their value fell by (a quantity
// no batch covers at the last batch's cost), stored on the line for the ledger lines to post.
bool InventoryAdjustment::costByBatches(Db::Connection& db, StoredLine& line, const Db::Value& lineNo, bool& taken) {
    const Costing costing = costingOf(db, line.itemCode);
    if (!ByLots(costing)) return true;
    BatchWalk walk;
    line.amount = IssueValueFromBatches(db, line.itemCode, BranchPrefix, line.baseQty(), LotOrder(costing), LastUpdate, AMBAccounts::CompanyAmountDigits(db, CompanyPrefix), 0, walk);
    db.execute("UPDATE Inventory_Adjustment_Detail SET Inv_Adj_Amount = ? WHERE INV_Adj_No = ? AND SL_No = ?",
               {line.amount, AdjNo, lineNo});
    taken = true;
    return true;
}

bool InventoryAdjustment::postLine(Db::Connection& db, const StoredLine& line, bool batchesTaken) {
    const StockItem item = LockStockItem(db, line.itemCode);
    // Such a line would move location stock and batches while the ledger took no row.
    if (!item.found) return fail("Invalid Item Code: " + line.itemCode + " is not in the item list.");
    if (!item.movesStock()) return fail("Invalid Item Code: " + line.itemCode + " is not a stock item.");

    const double sign = line.increase ? 1 : -1;
    const double inHand = item.rounded(item.stockInHand + sign * line.baseQty());
    const double value = Text::RoundHalfAway(item.stockAmount + sign * line.amount, 6);
    // Stock that comes to nothing, or is worth nothing, keeps its last average.
    WriteCard(db, item,
              CardMove(sign * line.baseQty(), sign * line.amount)
                  .average(inHand != 0 && value != 0 ? std::optional<double>(value / inHand) : std::nullopt));

    LocationStock location;
    location.AdoConnectionObject = &db;
    location.LastUpdate = LastUpdate;
    location.ItemCode = line.itemCode;
    location.ItemName = line.itemName;
    location.LocationCode = std::to_string(line.locationCode);
    location.LocationName = line.locationName;
    location.setLocationQty(line.baseQty());
    location.BranchPrefix = BranchPrefix;
    location.CompanyPrefix = CompanyPrefix;
    location.UnitName = line.unitName;
    if (!location.UpdateLocationStock(line.increase ? Stock_Mode::Increase : Stock_Mode::Decrease))
        return fail(location.ErrDesc());

    StockMovement ledger;
    ledger.AdoConnectionObject = &db;
    ledger.CompanyPrefix = CompanyPrefix;
    ledger.BranchPrefix = BranchPrefix;
    ledger.DocumentPrefix = StockMovementPrefix;
    ledger.LastUpdate = LastUpdate;
    ledger.ItemCode = line.itemCode;
    ledger.ItemName = line.itemName;
    ledger.UnitCode = line.unitCode;
    ledger.UnitName = line.unitName;
    ledger.UnitQty = line.unitQty;
    ledger.DocumentType = line.increase ? "IN" : "OUT";
    (line.increase ? ledger.InQty : ledger.OutQty) = line.baseQty();
    (line.increase ? ledger.InAmount : ledger.OutAmount) = line.amount;
    (line.increase ? ledger.InPrice : ledger.OutPrice) = line.amount / line.baseQty();
    ledger.DocumentNo = AdjNo;
    ledger.DocumentDate = AdjDate;
    ledger.LocationID = line.locationCode;
    ledger.LocationName = line.locationName;
    if (!ledger.Movement(line.baseQty())) return fail(ledger.ErrDesc());

    if (!Create_Adjustment_Batch(db, line, line.increase)) return false;
    return line.increase || batchesTaken || Consume_Adjustment_Batches(db, line);
}

bool InventoryAdjustment::Create_Adjustment_Batch(Db::Connection& db, const StoredLine& line, bool increase) {
    PurchaseLog batch;
    batch.AdoConnectionObject = &db;
    batch.BranchPrefix = BranchPrefix;
    batch.CompanyPrefix = CompanyPrefix;
    batch.DocumentPrefix = PurchaseLogPrefix;
    batch.PurchaseLogDate = AdjDate;
    batch.PurchaseDocumentNo = AdjNo;
    batch.PurchaseDocumentPrefix = DocumentPrefix;
    batch.ItemCode = line.itemCode;
    batch.ItemName = line.itemName;
    batch.PurchaseQty = line.qty;
    batch.UnitCode = line.unitCode;
    batch.UnitName = line.unitName;
    batch.UnitQty = line.unitQty;
    batch.TotalPurchaseQty = line.baseQty();
    batch.PurchaseUnitPrice = line.amount / line.qty;
    batch.PurchaseItemAmount = line.amount;
    batch.LastUpdate = LastUpdate;
    // A decrease checks the same figures and stores nothing.
    if (!(increase ? batch.Create_PurchaseLog() : batch.Create_PurchaseLog_Decrease())) return fail(batch.ErrDesc());
    return true;
}

bool InventoryAdjustment::Consume_Adjustment_Batches(Db::Connection& db, const StoredLine& line) {
    const std::string type =
        db.scalar("SELECT Costing_Type FROM Item_Master WHERE Item_Code = ?", {line.itemCode}).toString();
    if (Text::IsBlank(type)) return fail("Invalid Costing TYpe");
    if (const Costing costing = CostingOf(type); costing != Costing::None)
        IssueFromBatches(db, line.itemCode, BranchPrefix, line.baseQty(), LotOrder(costing), LastUpdate);
    return true;
}

bool InventoryAdjustment::Post_Adjustment_GL(Db::Connection& db, const Preferences& preferences) {
    Inventory inventory;
    inventory.AdoConnectionObject = &db;
    // The stored lines, with the amounts the stock moved by.
    Db::Recordset lines = db.query(
        "SELECT Item_Code, INV_ADJ_Type, Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?"
        " ORDER BY SL_No",
        {AdjNo});
    for (; !lines.eof(); lines.moveNext()) {
        const std::string itemCode = lines["Item_Code"].toString();
        const double amount = lines["Inv_Adj_Amount"].toDouble();
        inventory.ItemCode = itemCode;
        inventory.CompanyPrefix = CompanyPrefix;
        inventory.BranchPrefix = BranchPrefix;
        if (!inventory.Get_Item_Account()) return fail(inventory.ErrDesc());
        const bool increase = IsIncrease(lines["INV_ADJ_Type"].toString());
        if (!Insert_Adjustment_GL_Line(db, inventory.InventoryAccountNo(), itemCode, increase, amount) ||
            !Insert_Adjustment_GL_Line(db, preferences.adjustmentAccount, itemCode, !increase, amount))
            return false;
    }
    return true;
}

bool InventoryAdjustment::Insert_Adjustment_GL_Line(Db::Connection& db, const std::string& account,
                                                    const std::string& itemCode, bool debit, double amount) {
    AMBAccounts::GeneralLedger gl;
    gl.AdoConnectionObject = &db;
    gl.DocumentNo = AdjNo;
    gl.DocumentPrefix = DocumentPrefix;
    gl.GLDate = AdjDate;
    gl.CurrencyCode = CurrencyCode;
    gl.CurrencySymbol = CurrencySymbol;
    const std::string code = Text::Trim(itemCode);
    gl.GLDescription = "Inventory Account : Item Code - " + (code.size() > 2 ? code.substr(2) : std::string());
    gl.AccountNo = account;
    (debit ? gl.GLDebitAmount : gl.GLCreditAmount) = amount;
    (debit ? gl.FCGLDebitAmount : gl.FCGLCreditAmount) = amount;
    gl.ForeignCurrencyFlag = false;
    gl.LastUpdate = LastUpdate;
    if (gl.GLInsert() && gl.COAPosting(account, debit ? amount : -amount)) return true;
    return fail(!gl.ErrDesc().empty() ? gl.ErrDesc()
                                      : "The ledger line of item " + code + " on account " + account +
                                            " could not be written.");
}

}  // namespace AMBInventory
