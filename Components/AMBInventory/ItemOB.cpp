#include "Components/AMBInventory/ItemOB.h"

#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/BranchAccounts.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

constexpr int32_t kOpeningLocation = 1;

std::string locationName(Db::Connection& db) {
    const Db::Value name =
        db.scalar("SELECT INV_Location_Name FROM Inventory_Location WHERE INV_Location_Code = ?", {kOpeningLocation});
    return name.isNull() ? std::string("Location") : name.toString();
}

}  // namespace

bool ItemOB::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool ItemOB::Create_OB() {
    if (Text::Trim(ItemCode).empty()) return fail("Invalid Item Code");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const Db::Params item{ItemCode, BranchPrefix.str()};
        // Its batches and ledger rows were made from the processed row; replacing it would make them again.
        if (db.scalar("SELECT COUNT(*) FROM Item_OB WHERE Item_Code = ? AND Branch_Prefix = ? AND Processed_Flag <> 0",
                      item)
                .toInt64() > 0)
            return fail("The opening balance of item " + Text::Trim(ItemCode) + " is already processed.");

        AMBSystem::CounterTransaction counter;
        counter.CompanyPrefix = CompanyPrefix;
        counter.BranchPrefix = BranchPrefix;
        counter.DocumentPrefix = DocumentPrefix;
        counter.SkipChecking = true;
        if (!counter.Get_Last_Counter(db)) return fail(AMBSystem::CounterFailure(counter));
        ItemOBNo = CompanyPrefix.str() + BranchPrefix.str() + DocumentPrefix.str() + counter.NextDocumentNo();

        db.execute("DELETE FROM Item_OB WHERE Item_Code = ? AND Branch_Prefix = ?", item);
        const Text::DateTime& stamp = LastUpdate;
        AMBSystem::RowWriter()
            .set("Item_ObNo", ItemOBNo)
            .set("OB_Identity", Text::CDbl(counter.NextDocumentNo()))
            .set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Document_Prefix", DocumentPrefix)
            .set("Item_Code", ItemCode)
            .set("Item_Name", ItemName)
            .set("OB_Date", OBDate)
            .set("Unit_Code", 1)
            .set("Unit_Name", "Each")
            .set("Unit_Qty", 1)
            .set("Location_ID", kOpeningLocation)
            .set("Location_Name", locationName(db))
            .set("Opening_Qty", OBQty)
            .set("Opening_Price", OBPrice)
            .set("Opening_Amount", AMBAccounts::LineAmount({.quantity = OBQty, .unitPrice = OBPrice},
                                                           AMBAccounts::CompanyAmountDigits(db, CompanyPrefix)))
            .set("Last_Update", Text::DateTime::fromDate(stamp.year(), stamp.month(), stamp.day()))
            .set("Processed_Flag", 0)
            .insert(db, "Item_OB");
        if (!counter.Increase_Counter()) return fail(counter.ErrDesc());
        return true;
    });
}

std::string ItemOB::branchInventoryAccount(Db::Connection& db) {
    Inventory inventory;
    inventory.AdoConnectionObject = &db;
    inventory.ItemCode = Text::Trim(ItemCode);
    inventory.CompanyPrefix = CompanyPrefix;
    inventory.BranchPrefix = BranchPrefix;
    inventory.SkipChecking = true;
    if (!inventory.Get_Item_Account()) {
        fail(inventory.ErrDesc());
        return {};
    }
    // The account of the same number in this branch.
    const std::string number = BranchForm(inventory.InventoryAccountNo(), BranchPrefix.str());
    if (db.scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_No = ?", {number}).toInt64() == 0) {
        fail("Invalid Inventory Account, Error while Processing Item Opening balance.");
        return {};
    }
    return number;
}

bool ItemOB::Process_ItemOB() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (Text::Trim(ItemCode).empty()) return fail("Invalid Item Code");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const std::string itemCode = Text::Trim(ItemCode);
        if (!AMBSystem::RefuseClosedYear(db, CompanyPrefix, BranchPrefix, OBDate, errDesc_)) return false;
        std::string account;
        // Checked before anything is written; a synchronising run leaves the accounts alone.
        if (!SyncFlag && (account = branchInventoryAccount(db)).empty()) return false;

        // Only rows not processed yet: a processed one already has its batch and ledger row.
        std::vector<Opening> rows;
        Db::Recordset found = db.queryForUpdate(
            "SELECT Item_ObNo, Document_Prefix, Item_Name, Location_ID, Location_Name, Opening_Qty, Opening_Price,"
            " Opening_Amount FROM Item_OB WHERE Item_Code = ? AND Branch_Prefix = ? AND Processed_Flag = 0"
            " ORDER BY Item_ObNo",
            {itemCode, BranchPrefix.str()});
        for (; !found.eof(); found.moveNext())
            rows.push_back({found["Item_ObNo"].toString(), found["Document_Prefix"].toString(),
                            found["Item_Name"].toString(), found["Location_ID"].toInt(),
                            found["Location_Name"].toString(), found["Opening_Qty"].toDouble(),
                            found["Opening_Price"].toDouble(), found["Opening_Amount"].toDouble()});
        if (rows.empty() && !SyncFlag)
            return fail("There is no unprocessed opening balance of item " + itemCode + " in branch " +
                        BranchPrefix.str() + ".");

        for (const Opening& row : rows) {
            ItemOBNo = row.number;
            if (!processRow(db, itemCode, row)) return false;
            db.execute("UPDATE Item_OB SET Processed_Flag = 1 WHERE Item_ObNo = ? AND Branch_Prefix = ?",
                       {row.number, BranchPrefix.str()});
            // The inventory account moves row by row, each kept as a posting keeps it.
            if (!SyncFlag) AMBAccounts::MoveOpeningBalance(db, account, row.amount, LastUpdate);
        }
        return true;
    });
}

// The opening is counted in base units, as it was saved.
bool ItemOB::processRow(Db::Connection& db, const std::string& itemCode, const Opening& row) {
    StockPosting stock({.connection = &db,
                        .companyPrefix = CompanyPrefix,
                        .branchPrefix = BranchPrefix,
                        .movementPrefix = StockMovementPrefix,
                        .lotPrefix = PurchaseLogPrefix,
                        .documentNo = row.number,
                        .documentPrefix = row.documentPrefix,
                        .documentDate = OBDate,
                        .lastUpdate = LastUpdate});
    const StockLine goods{.itemCode = itemCode,
                          .itemName = row.itemName,
                          .unitCode = 1,
                          .unitName = "Each",
                          .unitQty = 1,
                          .locationId = static_cast<double>(row.locationId),
                          .locationName = row.locationName};
    return stock.Opening(goods, row.qty, row.price, row.amount, SyncFlag) || fail(stock.ErrDesc());
}

}  // namespace AMBInventory
