/*
 * Compares the stock figures on item cards with what the purchase lots still hold.
 * StockMatchesLots first runs checkLotBounds over all lots, then goes through the items, taking
 * the open quantity from its own query and the open value from lotsValue. An item's disagreements
 * collect in a stream of their own, so that listLots adds the lots beneath it only when there is
 * something to explain. One shared stream of faults decides the result.
 */
#include "Database/Invariants/LotChecks.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "Database/Invariants/Digits.h"

namespace LotChecks {
namespace {

// The decimals to compare at, read once per check: quantities and money are held to separate
// numbers of digits.
struct Digits {
    int quantity;
    int amount;
};

// A Null Sold_Qty counts as nothing sold. Without the COALESCE the difference would be Null, and
// the lot would drop out of both the "<> 0" filters and the SUM in StockMatchesLots.
constexpr const char* kOpenQty = "(Total_Purchase_Qty - COALESCE(Sold_Qty, 0))";

// The lots of one item, each with its open quantity and value.
void listLots(Db::Connection& db, const std::string& item, std::ostringstream& faults) {
    Db::Recordset lots = db.query(
        std::string("SELECT Purchase_Log_ID, Purchase_Log_No, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount FROM"
                    " Purchase_Log WHERE Item_Code = ? AND ") + kOpenQty + " <> 0 ORDER BY Purchase_Log_ID",
        {item});
    for (; !lots.eof(); lots.moveNext())
        faults << "\n    lot " << lots["Purchase_Log_ID"].toString() << " ("
               << (lots["Purchase_Log_No"].isNull() ? std::string() : lots["Purchase_Log_No"].toString())
               << "): bought " << Db::doubleToText(lots["Total_Purchase_Qty"].toDouble()) << ", sold "
               << Db::doubleToText(lots["Sold_Qty"].toDouble()) << ", amount "
               << Invariants::MoneyText(lots["Purchase_Item_Amount"].toDouble());
}

// The open value of the item's lots, each lot's open quantity at its unit cost rounded to the digits.
double lotsValue(Db::Connection& db, const std::string& item, int digits) {
    Db::Recordset lots = db.query(std::string("SELECT ") + kOpenQty + " AS Open_Qty, Total_Purchase_Qty, "
                                  "Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = ? AND " + kOpenQty + " <> 0",
                                  {item});
    const double scale = std::pow(10.0, digits);
    double value = 0;
    for (; !lots.eof(); lots.moveNext()) {
        const double total = lots["Total_Purchase_Qty"].toDouble();
        // Without a positive bought quantity there is no unit cost to divide by, so the lot adds
        // nothing. The query of checkLotBounds picks such a lot up, as its sold quantity is then
        // either negative or above what was bought.
        if (total <= 0) continue;
        // A half read back a hair below its decimal (9.165 as 9.16499...) still rounds away from zero.
        const double scaled = lots["Open_Qty"].toDouble() * lots["Purchase_Item_Amount"].toDouble() / total * scale;
        // Each lot is rounded before it is added. With 2 digits, 3 open of 7 bought for 10.00
        // scale to 428.57 and give 4.29, so two such lots are worth 8.58, where rounding their sum
        // would give 8.57. The nudge takes the sign of the value, so negative halves also round
        // away from zero.
        value += std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled)) / scale;
    }
    return value;
}

// Lots that sold more than they bought, or gave back more than they sold.
void checkLotBounds(Db::Connection& db, const Digits& digits, std::ostringstream& faults) {
    Db::Recordset lots = db.query(
        "SELECT Purchase_Log_ID, Item_Code, Total_Purchase_Qty, COALESCE(Sold_Qty, 0) AS Sold FROM Purchase_Log"
        " WHERE COALESCE(Sold_Qty, 0) < 0 OR COALESCE(Sold_Qty, 0) > Total_Purchase_Qty ORDER BY Purchase_Log_ID");
    for (; !lots.eof(); lots.moveNext()) {
        const double bought = lots["Total_Purchase_Qty"].toDouble(), sold = lots["Sold"].toDouble();
        // The query compares raw doubles and may select a lot that is over by binary noise alone,
        // so the limit it crossed is compared again at the quantity digits: sold -2 against 0,
        // sold 12 of 10 against 10.
        if (Invariants::AgreeToDigits(sold, sold < 0 ? 0 : bought, digits.quantity)) continue;
        faults << "\n  lot " << lots["Purchase_Log_ID"].toString() << " of " << lots["Item_Code"].toString()
               << ": bought " << Db::doubleToText(bought) << ", sold " << Db::doubleToText(sold);
    }
}

}  // namespace

::testing::AssertionResult StockMatchesLots(Db::Connection& db) {
    const Digits digits{Invariants::QuantityDigits(db), Invariants::AmountDigits(db)};
    std::ostringstream faults;
    checkLotBounds(db, digits, faults);
    // The LEFT JOIN keeps items that have no lot. Their Lots is then Null, not 0, which is what
    // the tests in the loop look for.
    Db::Recordset items = db.query(
        std::string("SELECT i.Item_Code, i.Costing_Type, i.Stock_In_Hand, i.Stock_Amount, l.Lots, l.Open_Qty,"
                    " (SELECT COUNT(*) FROM Stock_Movement s WHERE s.Item_Code = i.Item_Code) AS Moves"
                    " FROM Item_Master i LEFT JOIN (SELECT Item_Code, COUNT(*) AS Lots, SUM(") + kOpenQty +
        ") AS Open_Qty FROM Purchase_Log GROUP BY Item_Code)"
        " l ON l.Item_Code = i.Item_Code WHERE COALESCE(i.Item_Type, 0) = 0 ORDER BY i.Item_Code");
    for (; !items.eof(); items.moveNext()) {
        // An item with neither lot nor movement is passed over whole, whatever its card says.
        if (items["Lots"].isNull() && items["Moves"].toInt64() == 0) continue;
        const std::string item = items["Item_Code"].toString();
        const std::string costing = items["Costing_Type"].isNull() ? std::string() : items["Costing_Type"].toString();
        const double inHand = items["Stock_In_Hand"].toDouble(), value = items["Stock_Amount"].toDouble();
        std::ostringstream finding;
        // An item with no lot at all was stocked through its ledger alone (a test of the ledger
        // writer): only the worth rule below applies to it.
        if ((costing == "FIFO" || costing == "LIFO") && !items["Lots"].isNull()) {
            const double openQty = items["Open_Qty"].toDouble(), openValue = lotsValue(db, item, digits.amount);
            if (!Invariants::AgreeToDigits(inHand, openQty, digits.quantity))
                finding << ", Stock_In_Hand " << Db::doubleToText(inHand) << ", lots open "
                        << Db::doubleToText(openQty);
            if (!Invariants::AgreeToDigits(value, openValue, digits.amount))
                finding << ", Stock_Amount " << Invariants::MoneyText(value) << ", lots worth "
                        << Invariants::MoneyText(openValue);
        }
        // Applies to every costing type, and on its own: 5 in hand at 0.00 is a finding even when
        // the lots are worth 0.00 as well.
        if (!Invariants::AgreeToDigits(inHand, 0, digits.quantity) && Invariants::AgreeToDigits(value, 0, digits.amount))
            finding << ", " << Db::doubleToText(inHand) << " in hand worth " << Invariants::MoneyText(value);
        if (finding.str().empty()) continue;
        faults << "\n  item " << item << " (" << costing << ")" << finding.str();
        listLots(db, item, faults);
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stock disagrees with its lots:" << faults.str();
}

}  // namespace LotChecks
