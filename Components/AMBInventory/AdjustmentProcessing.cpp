// Processing of an inventory adjustment: its final number, then every stored line through the stock
// posting (the item's card, the location, the stock ledger and the lots), then the ledger lines when
// the branch posts adjustments, then the counter. Goods found come in at quantity x price, worked
// again from the stored line; goods lost leave at what their lots (or the average) give. Either value
// is rounded once and stored on the line, so that the item stays worth its open lots and the ledger
// lines post what the stock moved by.

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBInventory/BranchAccounts.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/InventoryPreferences.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// The case of the letters does not matter, and every text other than "INCREASE" counts as goods
// lost.
bool IsIncrease(const std::string& type) { return Text::UCase(type) == "INCREASE"; }

}  // namespace

// Sets up the document and two callbacks for ProcessDocument: load reads the adjustment and its
// accounts, work posts the stock and then the ledger. Both return false after a failure, with the
// reason left in errDesc_ where fail was called. The connection is the caller's, so it must be set
// beforehand.
bool InventoryAdjustment::Process_Adjustment() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    Db::Connection& db = *AdoConnectionObject;
    // Sync mode works on the number and the lines as handed over, under the stored number.
    AMBSystem::DocumentProcess process{.number = AdjNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::PostingUnlessSynced,
                                       .manual = DocFlag,
                                       .manualIdentity = ManualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    // Shared by both callbacks: load fills it and work reads its posting flag and account, so work
    // depends on load having succeeded.
    Preferences preferences;
    const auto load = [&] {
        if (!SyncFlag && !readAdjustment(&db)) return false;
        // The accounts are required before anything moves, posting or not.
        return Get_Adjustment_Preferences(db, preferences);
    };
    const auto work = [&] {
        if (!SyncFlag) {
            // Taken over before anything is posted, because the lock and both postings select the
            // lines by AdjNo and write it as their document number.
            AdjNo = process.number;
            AdjIdentity = std::to_string(process.identity);
            for (InventoryAdjsutmentDetail& line : *AdjustmentDetails()) line.AdjNo = AdjNo;
        }
        // Taken before the first line moves any stock, and for all items of the document together.
        lockStock(db);
        // Must stay ahead of the ledger: it may rewrite Inv_Adj_Amount, and Post_Adjustment_GL
        // reads that column again. With posting off, the stock still moves and the work succeeds
        // without ledger lines.
        if (!Post_Adjustment_Stock(db)) return false;
        return !preferences.posting || Post_Adjustment_GL(db, preferences);
    };
    return AMBSystem::ProcessDocument(db, AdjustmentKind, process, errDesc_, {.load = load, .work = work});
}

// Collects the item of every stored line and passes the list on with the two prefixes that the
// stock posting uses for its movements and lots. An item on two lines is in the list twice.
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
    // The account set as SuspenseAccountNo is the counterpart of the inventory accounts in every
    // ledger line pair.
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

// Moves the stock line by line in the order of SL_No and stops at the first line that is refused.
// Each line's final value is written back where it differs from the stored one, which is how the
// ledger posting later gets its amounts.
bool InventoryAdjustment::Post_Adjustment_Stock(Db::Connection& db) {
    Db::Recordset rows = db.query(
        "SELECT SL_No, Item_Code, Item_Name, INV_ADJ_Type, Location_Code, Location_Name, Unit_Code, Unit_Name, Unit_Qty,"
        " Inv_Adj_Qty, INV_Adj_Price, Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ? ORDER BY SL_No",
        {AdjNo});
    // An adjustment without lines would otherwise pass as processed with nothing moved.
    if (rows.empty()) return fail("The adjustment " + AdjNo + " has no lines.");
    const int amountDigits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    // One object serves all lines, so they share the document's number, date and prefixes.
    StockPosting stock({.connection = &db,
                        .companyPrefix = CompanyPrefix,
                        .branchPrefix = BranchPrefix,
                        .movementPrefix = StockMovementPrefix,
                        .lotPrefix = PurchaseLogPrefix,
                        .documentNo = AdjNo,
                        .documentPrefix = DocumentPrefix,
                        .documentDate = AdjDate,
                        .lastUpdate = LastUpdate});
    for (; !rows.eof(); rows.moveNext()) {
        const StockLine goods{.itemCode = rows["Item_Code"].toString(),
                              .itemName = rows["Item_Name"].toString(),
                              .unitCode = rows["Unit_Code"].toInt(),
                              .unitName = rows["Unit_Name"].toString(),
                              .unitQty = rows["Unit_Qty"].toDouble(),
                              .locationId = static_cast<double>(rows["Location_Code"].toInt()),
                              .locationName = rows["Location_Name"].toString()};
        const double quantity = rows["Inv_Adj_Qty"].toDouble();
        const bool increase = IsIncrease(rows["INV_ADJ_Type"].toString());
        const double stored = rows["Inv_Adj_Amount"].toDouble();
        // Goods found are valued afresh: 3 at 2.50 give 7.50 with two amount digits, whatever
        // amount is stored. Goods lost only start from the stored amount.
        double value =
            increase ? AdjustmentLineAmount(quantity, rows["INV_Adj_Price"].toDouble(), amountDigits) : stored;
        // Adjust can change value, so the comparison with the stored amount has to follow it. If a
        // loss stored as 10.00 leaves at 9.60, the line is rewritten to 9.60 and the ledger posts
        // 9.60.
        if (!stock.Adjust(goods, quantity, increase, value)) return fail(stock.ErrDesc());
        // What the stock moved by is what the ledger lines post.
        if (value != stored)
            db.execute("UPDATE Inventory_Adjustment_Detail SET Inv_Adj_Amount = ? WHERE INV_Adj_No = ? AND SL_No = ?",
                       {value, AdjNo, rows["SL_No"]});
    }
    return true;
}

// Writes two ledger lines for each adjustment line, one on the item's inventory account and one on
// the adjustment account, with the same amount on opposite sides.
bool InventoryAdjustment::Post_Adjustment_GL(Db::Connection& db, const Preferences& preferences) {
    Inventory inventory;
    inventory.AdoConnectionObject = &db;
    // The stored lines, with the amounts the stock moved by.
    Db::Recordset lines = db.query(
        "SELECT Item_Code, INV_ADJ_Type, Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?"
        " ORDER BY SL_No",
        {AdjNo});
    // Read once ahead of the loop and reused for the account of each item.
    const BranchAccountDefaults defaults = BranchAccountDefaults::Read(db, CompanyPrefix, BranchPrefix);
    // The ledger lines go as one call: each account of the tree moves once by their sum.
    return AMBAccounts::PostDocument(&db, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
        for (; !lines.eof(); lines.moveNext()) {
            const std::string itemCode = lines["Item_Code"].toString();
            const double amount = lines["Inv_Adj_Amount"].toDouble();
            inventory.ItemCode = itemCode;
            inventory.CompanyPrefix = CompanyPrefix;
            inventory.BranchPrefix = BranchPrefix;
            // The account is looked up item by item, so the lines of one adjustment may go to
            // different inventory accounts.
            if (!inventory.Get_Item_Account(defaults)) return fail(inventory.ErrDesc());
            const bool increase = IsIncrease(lines["INV_ADJ_Type"].toString());
            // Goods found debit the inventory account and credit the adjustment account; goods
            // lost do the reverse. A find of 7.50 is 7.50 debit and 7.50 credit, so each pair adds
            // up to zero. The second insert runs only if the first succeeded.
            if (!Insert_Adjustment_GL_Line(db, document, inventory.InventoryAccountNo(), itemCode, increase, amount) ||
                !Insert_Adjustment_GL_Line(db, document, preferences.adjustmentAccount, itemCode, !increase, amount))
                return false;
        }
        return true;
    });
}

// Writes one side of a pair: the ledger line and the matching movement of the account. The flag
// debit picks the amount fields as well as the sign, so the two cannot disagree.
bool InventoryAdjustment::Insert_Adjustment_GL_Line(Db::Connection& db, AMBAccounts::DocumentPosting& document,
                                                    const std::string& account, const std::string& itemCode, bool debit,
                                                    double amount) {
    AMBAccounts::GeneralLedger gl;
    gl.AdoConnectionObject = &db;
    // Ties this line to the document opened in Post_Adjustment_GL, so that the postings of all
    // lines belong to one call.
    gl.Document = &document;
    gl.DocumentNo = AdjNo;
    gl.DocumentPrefix = DocumentPrefix;
    gl.GLDate = AdjDate;
    // The adjustment is kept in home currency, which is why the foreign amounts below equal the
    // home amounts and the foreign currency flag is off.
    AMBAccounts::TakeHomeCurrency(db, CompanyPrefix, BranchPrefix, gl.CurrencyCode, gl.CurrencySymbol);
    const std::string code = Text::Trim(itemCode);
    // The description leaves out the first two characters of the trimmed code: "AB123" is shown as
    // "123". The size check covers codes of two characters or fewer, which give an empty text
    // where substr could throw.
    gl.GLDescription = "Inventory Account : Item Code - " + (code.size() > 2 ? code.substr(2) : std::string());
    gl.AccountNo = account;
    (debit ? gl.GLDebitAmount : gl.GLCreditAmount) = amount;
    (debit ? gl.FCGLDebitAmount : gl.FCGLCreditAmount) = amount;
    gl.ForeignCurrencyFlag = false;
    gl.LastUpdate = LastUpdate;
    // The account moves only after its ledger line has been inserted. A debit counts as positive
    // and a credit as negative: 7.50 posts +7.50 on one account and -7.50 on the other.
    if (gl.GLInsert() && gl.COAPosting(account, debit ? amount : -amount)) return true;
    // The ledger's own message comes first; the built one names the item and the account, so that
    // a failure without a text can still be traced.
    return fail(!gl.ErrDesc().empty() ? gl.ErrDesc()
                                      : "The ledger line of item " + code + " on account " + account +
                                            " could not be written.");
}

}  // namespace AMBInventory
