#include "Database/Invariants/StockChecks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace StockChecks {
namespace {

struct Close {
    double qty = 0;
    double price = 0;
    double amount = 0;
};

// The closing figures a row must have after `opening`, by the rules of the ledger.
Close replayRow(const Db::Recordset& rows, size_t r, const Close& opening, bool first, const std::string& costing) {
    const bool in = rows.at(r, "Document_Type").toString() == "IN";
    const std::string side = in ? "In_" : "Out_";
    const double qty = rows.at(r, side + "Qty").toDouble();
    const double amount = rows.at(r, side + "Amount").toDouble();
    const double price = rows.at(r, side + "Price").toDouble();
    Close close{opening.qty + (in ? qty : -qty), price, opening.amount + (in ? amount : -amount)};
    if (!first && costing == "AVEG")
        close.price = !in ? opening.price : close.qty != 0 ? close.amount / close.qty : price;
    return close;
}

}  // namespace

bool SameFigure(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

::testing::AssertionResult StockMatchesLedger(Db::Connection& db) {
    const Db::Recordset rows = db.query(
        "SELECT s.ID, s.Item_Code, s.Document_Type, s.Ob_Qty, s.Ob_Price, s.Ob_Amount, s.In_Qty, s.In_Price, s.In_Amount,"
        " s.Out_Qty, s.Out_Price, s.Out_Amount, s.Cb_Qty, s.Cb_Price, s.Cb_Amount, i.Costing_Type, i.Stock_In_Hand,"
        " i.Stock_Amount FROM Stock_Movement s JOIN Item_Master i ON i.Item_Code = s.Item_Code"
        " ORDER BY s.Item_Code, s.ID");
    std::ostringstream faults;
    auto differs = [&](size_t r, const char* what, double stored, double replayed) {
        if (SameFigure(stored, replayed)) return;
        faults << "\n" << rows.at(r, "Item_Code").toString() << " row " << rows.at(r, "ID").toString() << ": " << what
               << " " << stored << ", replay " << replayed;
    };
    Close close;
    for (size_t r = 0; r < rows.recordCount(); ++r) {
        const std::string item = rows.at(r, "Item_Code").toString();
        const bool first = r == 0 || rows.at(r - 1, "Item_Code").toString() != item;
        const Close opening = first ? Close{} : close;
        differs(r, "Ob_Qty", rows.at(r, "Ob_Qty").toDouble(), opening.qty);
        differs(r, "Ob_Price", rows.at(r, "Ob_Price").toDouble(), opening.price);
        differs(r, "Ob_Amount", rows.at(r, "Ob_Amount").toDouble(), opening.amount);
        close = replayRow(rows, r, opening, first, rows.at(r, "Costing_Type").toString());
        differs(r, "Cb_Qty", rows.at(r, "Cb_Qty").toDouble(), close.qty);
        differs(r, "Cb_Price", rows.at(r, "Cb_Price").toDouble(), close.price);
        differs(r, "Cb_Amount", rows.at(r, "Cb_Amount").toDouble(), close.amount);
        const bool last = r + 1 == rows.recordCount() || rows.at(r + 1, "Item_Code").toString() != item;
        if (!last) continue;
        differs(r, "Stock_In_Hand", rows.at(r, "Stock_In_Hand").toDouble(), close.qty);
        differs(r, "Stock_Amount", rows.at(r, "Stock_Amount").toDouble(), close.amount);
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stock differs from its ledger:" << faults.str();
}

}  // namespace StockChecks
