/*
 * Turns a stored purchase line into a stock posting. OfLine copies the line's columns and leaves
 * the amount to the caller; ReceiveIntoStock then builds a StockPosting for the document, locks
 * the item and chooses between a lot alone and the full receipt. The quantity and location checks
 * come after that choice, so they bind only items that move stock. Each refusal returns false with
 * its reason in errDesc.
 */
#include "Components/AMBInventory/StockReceipt.h"

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

ReceivedLine ReceivedLine::OfLine(const Db::Recordset& line, const char* quantityColumn) {
    // A null column reads as empty text here and as 0 in the next helper, so a sparse line still
    // loads.
    auto text = [&](const char* column) { return line[column].isNull() ? std::string() : Text::Trim(line[column].toString()); };
    auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
    ReceivedLine received;
    received.itemCode = text("Item_Code");
    received.itemName = text("Item_Name");
    received.unitCode = static_cast<int32_t>(Text::Val(text("Unit_Code")));
    received.unitName = text("Unit_Name");
    received.unitQty = number("Unit_Qty");
    received.quantity = number(quantityColumn);
    received.freeOfCharge = number("FOC_Flag") != 0;
    received.projectNo = text("Proj_No");
    received.locationCode = text("location_ID");
    received.locationName = text("Location_Name");
    received.slNo = line["SL_No"].isNull() ? 0 : line["SL_No"].toInt64();
    return received;
}

std::string RefusedQuantity(const std::string& itemName) { return "Invalid Quantity for Item " + itemName; }

bool ReceiveIntoStock(const ReceiptDocument& d, ReceivedLine line, std::string& errDesc) {
    return AMBSystem::RunVerb(errDesc, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(d.connection);
        // Kept on the document although it is const, so later lines given the same document skip
        // this read.
        if (!d.digits) d.digits = CompanyStockDigits(db, d.companyPrefix);
        StockPosting stock({.connection = &db,
                            .companyPrefix = d.companyPrefix,
                            .branchPrefix = d.branchPrefix,
                            .movementPrefix = d.stockMovementPrefix,
                            .lotPrefix = d.purchaseLogPrefix,
                            .documentNo = d.documentNo,
                            .documentPrefix = d.documentPrefix,
                            .documentDate = d.documentDate,
                            .comments = d.comments,
                            .lastUpdate = d.lastUpdate,
                            .digits = d.digits});
        const StockItem item = stock.LockItem(line.itemCode);
        // Success, not a refusal: the document goes on with its other lines.
        if (!item.found) return true;
        const StockLine goods{.itemCode = line.itemCode,
                              .itemName = line.itemName,
                              .unitCode = line.unitCode,
                              .unitName = line.unitName,
                              .unitQty = line.unitQty,
                              .freeOfCost = line.freeOfCharge,
                              .locationId = Text::Val(line.locationCode),
                              .locationName = line.locationName,
                              .slNo = line.slNo,
                              .projectNo = line.projectNo};
        // The posting keeps its own error text and ends with this call, so the text is copied out
        // first.
        const auto refused = [&] {
            errDesc = stock.ErrDesc();
            return false;
        };
        // Every item gets its lot; only one that moves stock its location, ledger row and card.
        if (!item.movesStock()) {
            // Price per line unit, not per base unit: 24 for 2 boxes gives 12. Quantity 0 is let
            // through here and priced at 0.
            const double unitPrice = line.quantity != 0 ? line.amount / line.quantity : 0;
            return stock.AddLot(goods, line.quantity, unitPrice, line.amount) || refused();
        }
        // Written as a negated comparison so that NaN is refused along with 0 and below. A unit
        // holding 0 base units fails here too, whatever the quantity.
        if (!(line.baseQuantity() > 0)) {
            errDesc = RefusedQuantity(line.itemName);
            return false;
        }
        // A location named by anything but a number is none the stock knows.
        if ((!Text::IsBlank(line.locationCode) || !Text::IsBlank(line.locationName)) &&
            !Text::IsNumeric(line.locationCode)) {
            errDesc = "Invalid Location Code.";
            return false;
        }
        return stock.Receive(item, goods, line.quantity, line.amount) || refused();
    });
}

}  // namespace AMBInventory
