/*
 * Turns a saved receipt into a processed one. ProcessGRN gives ProcessDocument three steps: load
 * reads the note and refuses what cannot be processed, figures takes the final number and reworks
 * the amounts with the order locked, and work receives the quantities, brings in the goods and
 * posts. Two flags choose the parts: renumber covers the order's side, post covers stock and
 * ledger, so a note can be numbered first and posted later. The steps share GRNNo and the caller's
 * connection, and a false return ends the processing.
 */
#include <map>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockReceipt.h"
#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/OrderBilling.h"
#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBPurchase/ReceivedOrderLine.h"
#include "Components/AMBPurchase/VendorPrice.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {
namespace {

constexpr const char* kInvalidTemporary = "Error while Processing, Invalid Temporary Goods Receive No.";

std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

// Lines of the note whose item is on file, with the item's type.
constexpr const char* kItemLines =
    "SELECT d.*, i.Item_Type AS Stock_Item_Type FROM Goods_Receive_Detail d JOIN Item_Master i ON i.Item_Code = "
    "d.Item_Code WHERE d.GRN_No = ? ORDER BY d.SL_No";

// A missing type counts as 0, so such a line is treated as stock.
bool movesStock(const Db::Recordset& line) {
    const int type = line["Stock_Item_Type"].isNull() ? 0 : line["Stock_Item_Type"].toInt();
    return type == 0 || type == 3;
}

}  // namespace

// An amount of 100 with a discount share of 7.50 gives 92.50; a null column counts as 0.
// ReceiveStock and GRN_Posting both use it, which keeps the stock value equal to the inventory
// debit.
double GRN::net(const Db::Recordset& line, bool documentCurrency) const {
    const char* amount = documentCurrency ? "GRN_FC_Item_Amount" : "GRN_Item_Amount";
    const char* share = documentCurrency ? "PO_Overall_FC_Disc" : "PO_Overall_Disc";
    return AMBAccounts::MoneyRounded(AMBSystem::ZeroWhenNull(line, amount) - AMBSystem::ZeroWhenNull(line, share),
                                     digits());
}

// The quantity tested is in base units: 2 received at 12 per unit is 24, while 0 in either factor
// refuses the note. Lines whose item is not on file are not seen here, as the join drops them.
bool GRN::refuseUnstockable(Db::Connection& db) {
    Db::Recordset line = db.query(kItemLines, {GRNNo});
    for (; !line.eof(); line.moveNext())
        if (movesStock(line) && !(line["grn_qty"].toDouble() * line["Unit_Qty"].toDouble() > 0))
            return fail(AMBInventory::RefusedQuantity(textOf(line["Item_Name"])));
    return true;
}

bool GRN::CheckOrder(Db::Connection& db) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(GRNRefDocumentPrefix);
    const Db::Recordset row = db.query(std::string("SELECT 1 FROM ") + order.master + " WHERE " + order.numberColumn +
                                           " = ?",
                                       {GRNRefDocumentNo});
    if (row.empty()) return fail("Invalid Purchase Order No.");
    orderInvoicedFlag_ =
        AMBSystem::DocumentMarked(db, AMBSystem::PurchaseOrderBilling(GRNRefDocumentPrefix), GRNRefDocumentNo);
    return true;
}

bool GRN::closeOrder(Db::Connection& db) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(GRNRefDocumentPrefix);
    std::string close = "UPDATE ";
    close.append(order.master).append(" SET Processed_Flag = 1, Last_Update = ? WHERE ").append(order.numberColumn);
    // The update both locks the order's row and tests that it is still there: no row changed means
    // the order has gone since CheckOrder.
    if (db.execute(close + " = ?", {LastUpdate, GRNRefDocumentNo}) == 0) return fail(kInvalidTemporary);
    // Must come before reworkFigures, which compares the stored line rates with the rate read
    // here.
    if (!readTaxRate(db)) return false;
    reworkFigures(db);
    return true;
}

bool GRN::UpdateOrderReceivedQty(Db::Connection& db) {
    // Each line adds its quantity only while the order still has it open, so two notes never
    // receive one balance twice.
    const AMBSystem::SourceLines& ordered = AMBSystem::PurchaseOrderLines(GRNRefDocumentPrefix);
    Db::Recordset line =
        db.query("SELECT POD_SL_NO, grn_qty, Item_Name FROM Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No", {GRNNo});
    for (; !line.eof(); line.moveNext()) {
        // With 10 ordered and 6 already received, a line of 5 comes back as Over. Quantities added
        // for earlier lines are then undone by the caller's rollback, not here.
        switch (AMBSystem::AddTaken(db, ordered, AMBSystem::kReceived, {.number = GRNRefDocumentNo, .sl = line["POD_SL_NO"]},
                                    line["grn_qty"].toDouble(), LastUpdate)) {
            case AMBSystem::Taking::Taken: continue;
            case AMBSystem::Taking::NotStored: return fail(kInvalidTemporary);
            case AMBSystem::Taking::Over:
                return fail("Quantity is more than the ordered quantity for Item " + textOf(line["Item_Name"]));
        }
    }
    return true;
}

bool GRN::ReceiveStock(Db::Connection& db) {
    const AMBInventory::ReceiptDocument document{&db,     CompanyPrefix, BranchPrefix,  StockMovementPrefix, PurchaseLogPrefix,
                                                 GRNNo,   DocumentPrefix, GRNDate,      GRNComments,         LastUpdate};
    Db::Recordset line = db.query(kItemLines, {GRNNo});
    std::vector<std::string> items;
    // The item codes are gathered in a first pass so that one call locks them all before any line
    // moves stock; the second pass therefore starts with moveFirst.
    for (; !line.eof(); line.moveNext()) items.push_back(line["Item_Code"].toString());
    AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix, PurchaseLogPrefix}, items);

    for (line.moveFirst(); !line.eof(); line.moveNext()) {
        AMBInventory::ReceivedLine received = AMBInventory::ReceivedLine::OfLine(line, "grn_qty");
        received.amount = net(line, false);
        if (!AMBInventory::ReceiveIntoStock(document, received, errDesc_)) return false;

        const double base = received.baseQuantity();
        // The on-order quantity is kept in base units, so 2 received at 12 per unit takes off 24.
        // Items that move no stock skip this, though their vendor price is still recorded.
        if (movesStock(line))
            db.execute("UPDATE Item_Master SET Purchase_Order_Qty = COALESCE(Purchase_Order_Qty, 0) - ?, Last_Update = ? "
                       "WHERE Item_Code = ?",
                       {base, LastUpdate, received.itemCode});
        RecordVendorPrice(db, VendorCode, received, LastUpdate);
    }
    return true;
}

bool GRN::ProcessGRN() {
    GRNNo = Text::Trim(GRNNo);
    if (GRNNo.empty()) return fail("Invalid GRN Number");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBSystem::DocumentProcess process{.number = GRNNo,
                                           .sync = SyncFlag,
                                           .stepsFor = &AMBSystem::ProcessingSteps::For,
                                           .manual = DocFlag,
                                           .manualIdentity = manualDocIdentity,
                                           .lastUpdate = LastUpdate,
                                           .shown = Shown};
        // Must stay a reference: the lambdas read the flags when ProcessDocument runs them, and a
        // copy made here would miss what it sets.
        const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
        bool stock = false;
        const auto load = [&] {
            if (!Get_GRN()) return false;
            Purchase_Type = textOf(db.scalar("SELECT Purchase_Type FROM Goods_Receive_Master WHERE GRN_No = ?", {GRNNo}));
            // A note without a purchase type counts as an item purchase. Other types, such as
            // "Fixed Asset", skip the stock steps but are still posted.
            stock = Purchase_Type == "Item" || Purchase_Type.empty();
            if (steps.post && stock && !refuseUnstockable(db)) return false;
            return !steps.renumber || CheckOrder(db);
        };
        const auto figures = [&](const std::string& number) {
            // Set first because closeOrder finds the note's lines by GRNNo. Without renumbering,
            // the stored figures stand as they are.
            GRNNo = number;
            return !steps.renumber || closeOrder(db);
        };
        const auto work = [&] {
            GRNIdentity = process.identity;
            // Skipped when a note numbered earlier is posted: its quantities are already on the
            // order and would be added twice.
            if (steps.renumber) {
                if (!UpdateOrderReceivedQty(db)) return false;
                // Under the order's lock: a line whose goods the order's invoices billed ahead of them
                // counts as invoiced (invoice first, goods later); the rest is offered for invoicing.
                AMBSystem::ClearTakenInFull(db, AMBSystem::ReceiptLines(), GRNNo);
                GRNInvoicedFlag = CoverReceiptByOrder(db, PurchaseOrderTablesOf(GRNRefDocumentPrefix),
                                                      GRNRefDocumentNo, GRNNo, LastUpdate);
                if (GRNInvoicedFlag) AMBSystem::MarkTaken(db, AMBSystem::ReceiptLines(), GRNNo, LastUpdate);
            }
            // Numbered but not posted: stock and ledger stay untouched, and the tax split is
            // stored for the later posting.
            if (!steps.post) return keepTaxSplit(db);
            if (stock && !ReceiveStock(db)) return false;
            return GRN_Posting() && GRN_Tax_Posting();
        };
        return AMBSystem::ProcessDocument(db, GRNKind, process, errDesc_,
                                          {.load = load, .figures = figures, .work = work});
    });
}

}  // namespace AMBPurchase
