#include "Database/Invariants/StockChecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace StockChecks {
namespace {

struct Close {
    double qty = 0;
    double price = 0;
    double amount = 0;
};

// Columns of the ledger query, in its order.
enum Column {
    kId, kItem, kType, kObQty, kObPrice, kObAmount, kInQty, kInPrice, kInAmount, kOutQty, kOutPrice, kOutAmount,
    kCbQty, kCbPrice, kCbAmount, kCosting, kInHand, kValue
};
constexpr const char* kNames[] = {"Ob_Qty", "Ob_Price", "Ob_Amount", "", "", "", "", "", "",
                                  "Cb_Qty", "Cb_Price", "Cb_Amount"};

// Walks the ledger a batch of rows at a time, item after item.
class Replay {
public:
    void take(const Db::Recordset& rows) {
        rows_ = &rows;
        for (size_t r = 0; r < rows.recordCount(); ++r) {
            const std::string& code = text(r, kItem);
            const bool first = !started_ || code != item_;
            if (first && started_) expectTotals();
            if (first) {
                item_ = code;
                average_ = averageCosted(text(r, kCosting));  // the item's, on each of its rows
            }
            started_ = true;
            const Close opening = first ? Close{} : close_;
            expectFigures(r, kObQty, opening);
            close_ = row(r, opening, first);
            expectFigures(r, kCbQty, close_);
            inHand_ = figure(r, kInHand);
            value_ = figure(r, kValue);
            lastId_ = rows.at(r, kId);
        }
    }
    // After the last batch.
    std::string faults() {
        if (started_) expectTotals();
        started_ = false;
        return faults_.str();
    }

private:
    // The ledger takes the costing type with letter case and blanks ignored.
    static bool averageCosted(const std::string& costing) {
        const size_t first = costing.find_first_not_of(" \t"), last = costing.find_last_not_of(" \t");
        if (first == std::string::npos) return false;
        std::string type = costing.substr(first, last - first + 1);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return type == "AVEG";
    }
    double figure(size_t r, int column) const { return rows_->at(r, static_cast<size_t>(column)).toDouble(); }
    const std::string& text(size_t r, int column) const {
        static const std::string none;
        const Db::Value& v = rows_->at(r, static_cast<size_t>(column));
        return v.type() == Db::Value::Type::Text ? v.text() : none;
    }

    // The closing figures a row must have after `opening`, by the rules of the ledger.
    Close row(size_t r, const Close& opening, bool first) const {
        const bool in = text(r, kType) == "IN";
        const int side = in ? kInQty : kOutQty;
        const double qty = figure(r, side), price = figure(r, side + 1), amount = figure(r, side + 2);
        // A stored value keeps six decimals: the sum without its binary noise.
        Close close{opening.qty + (in ? qty : -qty), price, std::round((opening.amount + (in ? amount : -amount)) * 1e6) / 1e6};
        // An average item's row closes at its value ÷ its quantity; goods leave at the opening's. The
        // replayed quantity carries the binary noise the stored one is rounded free of.
        if (!first && average_) {
            const auto some = [](double quantity) { return std::fabs(quantity) > 1e-9; };
            const double out = some(opening.qty) ? opening.amount / opening.qty : opening.price;
            close.price = some(close.qty) ? close.amount / close.qty : in ? price : out;
        }
        return close;
    }

    void expect(const Db::Value& id, const char* what, double stored, double replayed) {
        if (SameFigure(stored, replayed)) return;
        faults_ << "\n" << item_ << " row " << id.toString() << ": " << what << " " << stored << ", replay " << replayed;
    }
    void expectFigures(size_t r, int first, const Close& c) {
        const double want[] = {c.qty, c.price, c.amount};
        for (int f = 0; f < 3; ++f) {
            const double stored = figure(r, first + f);
            if (!SameFigure(stored, want[f])) expect(rows_->at(r, kId), kNames[first + f - kObQty], stored, want[f]);
        }
    }
    // The item's figures equal its last row's close.
    void expectTotals() {
        expect(lastId_, "Stock_In_Hand", inHand_, close_.qty);
        expect(lastId_, "Stock_Amount", value_, close_.amount);
    }

    const Db::Recordset* rows_ = nullptr;
    bool started_ = false;
    bool average_ = false;
    std::string item_;
    Db::Value lastId_;
    Close close_;
    double inHand_ = 0, value_ = 0;
    std::ostringstream faults_;
};

}  // namespace

bool SameFigure(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

::testing::AssertionResult StockMatchesLedger(Db::Connection& db) {
    auto cursor = db.openCursor(
        "SELECT s.ID, s.Item_Code, s.Document_Type, s.Ob_Qty, s.Ob_Price, s.Ob_Amount, s.In_Qty, s.In_Price, s.In_Amount,"
        " s.Out_Qty, s.Out_Price, s.Out_Amount, s.Cb_Qty, s.Cb_Price, s.Cb_Amount, i.Costing_Type, i.Stock_In_Hand,"
        " i.Stock_Amount FROM Stock_Movement s JOIN Item_Master i ON i.Item_Code = s.Item_Code"
        " ORDER BY s.Item_Code, s.ID");
    Replay replay;
    for (Db::Recordset rows = cursor->fetch(4096); !rows.empty(); rows = cursor->fetch(4096)) replay.take(rows);
    cursor.reset();
    const std::string faults = replay.faults();
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stock differs from its ledger:" << faults;
}

}  // namespace StockChecks
