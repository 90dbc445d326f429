// Processing of a saved direct delivery: its final number and, under the posting condition, each
// stock line issued at cost, taken off its location, posted to the item's own accounts and written
// to the stock ledger. Everything runs on the caller's connection inside its transaction.

#include <vector>

#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// One stored stock line as processing reads it.
struct DirectDeliveryLine {
    int64_t slNo = 0;
    AMBInventory::StockLine goods;
    double qty = 0;  // in the line's unit
    double value = 0;
    double baseQty() const { return qty * goods.unitQty; }
};

bool DirectDelivery::Process_Direct_Delivery() {
    if (Text::Trim(DirectDeliveryNo).empty()) return fail("Invalid Delivery No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        return processLoaded(AMBSystem::CallerConnection(AdoDBConnectionObject));
    });
}

bool DirectDelivery::processLoaded(Db::Connection& db) {
    AMBSystem::DocumentProcess process{.number = DirectDeliveryNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = DocFlag,
                                       .manualIdentity = manualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
    std::vector<DirectDeliveryLine> lines;
    double storedRate = 1;
    const auto load = [&] {
        // The stored header, read where the row is held.
        HeaderOnly = true;
        const std::string ownConnection = ADOConnectionString;
        ADOConnectionString.clear();
        const bool loaded = Get_Direct_Delivery();
        ADOConnectionString = ownConnection;
        if (!loaded) return false;
        const Db::Recordset stored = db.query(
            "SELECT Exchange_Rate, Last_Update FROM Direct_Delivery_Master WHERE Direct_Delivery_No = ?",
            {DirectDeliveryNo});
        storedRate = stored["Exchange_Rate"].toDouble();
        if (!steps.renumber) LastUpdate = stored["Last_Update"].toDateTime();
        const Db::Recordset currency =
            db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode});
        if (currency.empty()) return fail("Invalid Currency Code");
        CurrencySymbol = Text::Trim(currency["Currency_Symbol"].toString());
        DocumentPrefix = process.documentPrefix;
        return !steps.post || readLines(db, lines);
    };
    // The sync path keeps what the renumbering worked out.
    const auto figures = [&](const std::string& number) {
        DirectDeliveryNo = number;
        return !steps.renumber || (reworkFigures(db), true);
    };
    const auto work = [&] {
        DirectDeliveryIdentity = process.identity;
        if (steps.renumber)
            db.execute("UPDATE Direct_Delivery_Master SET Allow_Cancel_Flag = 0 WHERE Direct_Delivery_No = ?",
                       {DirectDeliveryNo});
        if (!steps.post) return true;
        // After the master row and the counter: the stock ledger's counter, then the items in code order.
        std::vector<std::string> items;
        for (const DirectDeliveryLine& line : lines)
            if (!line.goods.itemCode.empty()) items.push_back(line.goods.itemCode);
        AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix}, std::move(items));
        ExchangeRate = ForeignCurrencyFlag && storedRate != 0 ? storedRate : 1;
        SalesPostings postings(postingHeader(&db, DirectDeliveryNo, DirectDeliveryDate));
        AMBInventory::StockPosting out =
            stockPosting(&db, StockMovementPrefix, DirectDeliveryNo, DirectDeliveryDate, DirectDeliveryComments);
        return AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
            postings.postAsPartOf(document);
            for (DirectDeliveryLine& line : lines)
                if (!postLine(db, postings, out, line)) return false;
            return true;
        });
    };
    return AMBSystem::ProcessDocument(db, DirectDeliveryKind, process, errDesc_,
                                      {.load = load, .figures = figures, .work = work});
}

// Items in code order, the order every document locks them in; a line is refused before anything
// is written.
bool DirectDelivery::readLines(Db::Connection& db, std::vector<DirectDeliveryLine>& lines) {
    Db::Recordset row = db.query(
        "SELECT d.*, i.Item_Type, i.Item_Code AS Known_Item FROM Direct_Delivery_Detail d LEFT JOIN Item_Master i "
        "ON i.Item_Code = d.Item_Code WHERE d.Direct_Delivery_No = ? ORDER BY d.Item_Code, d.SL_No",
        {DirectDeliveryNo});
    for (; !row.eof(); row.moveNext()) {
        const std::string code = Text::Trim(row["Item_Code"].toString());
        if (WithoutCompanyPrefix(code).empty()) continue;
        if (row["Known_Item"].isNull()) return fail("Item " + WithoutCompanyPrefix(code) + " is not in the item master");
        const int type = static_cast<int>(row["Item_Type"].toDouble());
        if (type != 0 && type != 3) continue;
        DirectDeliveryLine line;
        line.slNo = row["SL_No"].toInt64();
        line.goods = AMBInventory::StockLine::OfLine(row);
        line.goods.itemName = Text::Trim(line.goods.itemName);
        line.goods.unitName = Text::Trim(line.goods.unitName);
        line.qty = row["Direct_Delivery_Qty"].toDouble();
        // Its cost per base unit would divide by zero.
        if (line.baseQty() == 0) return fail("Invalid quantity for item " + WithoutCompanyPrefix(code));
        lines.push_back(std::move(line));
    }
    return true;
}

bool DirectDelivery::postLine(Db::Connection& db, SalesPostings& postings, AMBInventory::StockPosting& out, DirectDeliveryLine& line) {
    if (!out.IssueCost(line.goods, line.baseQty(), line.value) || !out.LocationDown(line.goods, line.baseQty()))
        return fail(out.ErrDesc());
    if (!Post_Item_Cost_Lines(postings, line) || !Write_Stock_Movement_Out(out, line)) return false;
    db.execute("UPDATE Direct_Delivery_Detail SET Inventory_Value = ?, Last_Update = ? WHERE Direct_Delivery_No = ? "
               "AND SL_No = ?",
               {line.value, LastUpdate, DirectDeliveryNo, line.slNo});
    return true;
}

bool DirectDelivery::Post_Item_Cost_Lines(SalesPostings& postings, const DirectDeliveryLine& line) {
    AMBInventory::Inventory item;
    item.AdoConnectionObject = AdoDBConnectionObject;
    item.ItemCode = line.goods.itemCode;
    item.CompanyPrefix = CompanyPrefix;
    item.BranchPrefix = BranchPrefix;
    if (!item.Get_Item_Account()) return fail(item.ErrDesc());
    // A Miscellaneous line left stock too: its value leaves the inventory the receipt debited.
    const std::string& costAccount = line.goods.freeOfCost ? item.FOCAccountNo() : item.COGSAccountNo();
    return postings.InventoryAndCostLinesOn(item.InventoryAccountNo(), costAccount, line.goods.itemCode, line.value,
                                            line.goods.freeOfCost, StockIssueTexts::DirectDelivery) ||
           fail(postings.ErrDesc());
}

bool DirectDelivery::Write_Stock_Movement_Out(AMBInventory::StockPosting& out, const DirectDeliveryLine& line) {
    return out.MovementOut(line.goods, line.baseQty(), line.value) || fail(out.ErrDesc());
}

}  // namespace AMBSales
