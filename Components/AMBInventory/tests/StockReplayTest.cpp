// Random receipts, issues and returns over many items, two branches and the three costing types,
// against a model written from the costing rules: the item's figures, the ledger's closing figures
// and every batch's sold quantity must come out as the rules say.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "Components/AMBInventory/tests/StockFixture.h"
#include "Database/Invariants/StockChecks.h"
#include "Platform/Text/Convert.h"

namespace {

using StockChecks::SameFigure;
using StockTesting::StockFixture;

// An amount to the cent, half away from zero, its binary noise dropped first.
double cents(double amount) { return Text::RoundHalfAway(Text::RoundHalfAway(amount, 9), 2); }

struct ModelBatch {
    std::string branch;
    int date = 0;
    size_t order = 0;  // order of entry
    double total = 0, amount = 0, sold = 0;
    double unitCost() const { return amount / total; }
    double openValue() const { return cents((total - sold) * amount / total); }
};

struct ModelItem {
    std::string costing;
    double inHand = 0, value = 0;
    double returnable = 0;  // issued and not yet back: what a return may bring back
    bool hasRows = false;
    double cbQty = 0, cbPrice = 0, cbAmount = 0;
    std::map<std::string, double> lastPriceIn;  // branch -> Cb_Price of its last row
    std::vector<ModelBatch> batches;

    // The branch's batches that pass (or with `elsewhere` the other branches'), by date and order of
    // entry, oldest or newest first.
    std::vector<ModelBatch*> walk(const std::string& branch, bool newestFirst, bool (*passes)(const ModelBatch&),
                                  bool elsewhere = false) {
        std::vector<ModelBatch*> out;
        for (ModelBatch& b : batches)
            if ((b.branch == branch) != elsewhere && passes(b)) out.push_back(&b);
        std::sort(out.begin(), out.end(), [&](const ModelBatch* a, const ModelBatch* b) {
            const auto ka = std::make_pair(a->date, a->order), kb = std::make_pair(b->date, b->order);
            return newestFirst ? kb < ka : ka < kb;
        });
        return out;
    }
    void ledger(const std::string& branch, bool in, double qty, double amount) {
        const double price = qty != 0 ? amount / qty : 0;
        const bool average = hasRows && costing == "AVEG";
        // Goods leave an average item at its value ÷ quantity; nothing left keeps that as its price.
        const double opening = cbQty != 0 ? cbAmount / cbQty : cbPrice;
        cbQty += in ? qty : -qty;
        // Stored sums keep six decimals, no binary noise.
        cbAmount = Text::RoundHalfAway(cbAmount + (in ? amount : -amount), 6);
        cbPrice = !average ? price : cbQty != 0 ? cbAmount / cbQty : in ? price : opening;
        hasRows = true;
        lastPriceIn[branch] = cbPrice;
        inHand += in ? qty : -qty;
        value = Text::RoundHalfAway(value + (in ? amount : -amount), 6);
    }
    double average() const { return inHand > 0 ? value / inHand : 0; }
};


class StockReplayTest : public StockFixture {};

TEST_P(StockReplayTest, RandomMovementsFollowTheCostingRules) {
    const char* costings[] = {"FIFO", "LIFO", "AVEG"};
    const char* branches[] = {"HO", "B2"};
    std::vector<std::string> codes;
    std::map<std::string, ModelItem> model;
    for (int i = 0; i < 20; ++i) {
        codes.push_back("DCITEM" + std::to_string(i));
        addItem(codes.back(), costings[i % 3]);
        model[codes.back()].costing = costings[i % 3];
    }
    std::mt19937 random(20261216);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    size_t entered = 0;
    int refused = 0;
    for (int step = 0; step < 2000; ++step) {
        const std::string& code = codes[pick(20)];
        const std::string branch = branches[pick(2)];
        ModelItem& item = model[code];
        const int kind = pick(10);
        Db::Transaction transaction(db());
        if (kind < 4) {  // receipt
            const double qty = (1 + pick(20)) / 2.0;
            const double amount = cents(qty * (100 + pick(900)) / 100.0);  // a purchase line's amount
            const int date = pick(30);
            receive(code, branch, qty, amount, date);
            item.batches.push_back({branch, date, entered++, qty, amount, 0});
            item.ledger(branch, true, qty, amount);
        } else if (kind < 8) {  // issue
            const double qty = (1 + pick(16)) / 2.0;
            AMBInventory::ReduceStock out;
            const bool expected = item.inHand - qty >= 0 && (item.costing != "AVEG" || item.lastPriceIn.count(branch));
            const bool done = issue(code, branch, qty, out);
            ASSERT_EQ(done, expected) << step << " " << out.ErrDesc();
            if (!done) {
                ++refused;
                transaction.rollback();
                continue;
            }
            double cost = 0;
            if (item.costing == "AVEG") {
                // Its share of the value in hand, the last of it the whole value; the exact product, no
                // binary noise.
                cost = item.inHand - qty == 0 ? item.value
                       : item.inHand > 0      ? Text::RoundHalfAway(qty * item.value / item.inHand, 9)
                                              : Text::RoundHalfAway(qty * item.lastPriceIn[branch], 9);
            } else {
                double rest = qty;
                std::optional<double> last;
                // The branch's batches, then what they lack from the other branches'.
                for (const bool elsewhere : {false, true}) {
                    if (elsewhere && rest <= 0) break;
                    for (ModelBatch* b : item.walk(branch, item.costing == "LIFO",
                                                   [](const ModelBatch& b) { return b.total - b.sold > 0; }, elsewhere)) {
                        const double available = b->total - b->sold;
                        const double taken = std::min(available, rest);
                        // The value leaves as the batch's rounded open value falls.
                        const double before = cents(available * b->amount / b->total);
                        b->sold = taken == available ? b->total : b->sold + taken;
                        cost += before - cents((b->total - b->sold) * b->amount / b->total);
                        last = b->unitCost();
                        if (available > rest) {
                            rest = 0;
                            break;
                        }
                        rest -= available;
                    }
                }
                cost += cents(rest * last.value_or(item.average()));
            }
            item.returnable += qty;
            item.ledger(branch, false, qty, Text::RoundHalfAway(cost, 2));  // an issue leaves at whole cents, a half away
        } else {  // return
            const double qty = (1 + pick(10)) / 2.0;
            if (qty > item.returnable) {  // no document brings back goods that never left
                transaction.rollback();
                continue;
            }
            item.returnable -= qty;
            const double lastAverage = itemFigure(code, "Average_Cost");
            AMBInventory::IncreaseStock back;
            ASSERT_TRUE(giveBack(code, branch, qty, back)) << back.ErrDesc();
            // Goods come back at what their batches' rounded value rose by.
            double rest = qty, value = 0;
            ModelBatch* last = nullptr;
            for (ModelBatch* b :
                 item.walk(branch, item.costing == "LIFO", [](const ModelBatch& b) { return b.sold > 0; })) {
                if (rest <= 0) break;
                const double given = std::min(b->sold, rest), before = b->openValue();
                b->sold = given == b->sold ? 0 : b->sold - given;
                value += b->openValue() - before;
                last = b;
                rest -= given;
            }
            // More than was sold goes into the last batch that took some back, else the branch's first,
            // else the item's.
            for (const bool elsewhere : {false, true}) {
                if (rest <= 0 || last != nullptr) break;
                const auto any = item.walk(branch, item.costing == "LIFO", [](const ModelBatch& b) { return b.total > 0; },
                                           elsewhere);
                if (!any.empty()) last = any.front();
            }
            if (rest > 0 && last != nullptr) {
                const double unitCost = last->unitCost(), before = last->openValue();
                last->total += rest;
                last->amount += rest * unitCost;
                value += last->openValue() - before;
                rest = 0;
            }
            value += rest * item.average();
            // An average item at the average in hand, with nothing in hand at its last average.
            if (item.costing == "AVEG")
                value = Text::RoundHalfAway(qty * (item.inHand > 0 ? item.average() : lastAverage), 9);
            item.ledger(branch, true, qty, Text::RoundHalfAway(value, 2));  // and comes back at whole cents
        }
        transaction.commit();
    }
    EXPECT_GT(refused, 0) << "the run should meet refusals";

    for (const std::string& code : codes) {
        const ModelItem& item = model[code];
        EXPECT_TRUE(SameFigure(itemFigure(code, "Stock_In_Hand"), item.inHand)) << code;
        EXPECT_TRUE(SameFigure(itemFigure(code, "Stock_Amount"), item.value))
            << code << " " << itemFigure(code, "Stock_Amount") << " " << item.value;
        const Db::Recordset last =
            db().query("SELECT Cb_Qty, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1", {code});
        EXPECT_TRUE(SameFigure(last["Cb_Qty"].toDouble(), item.cbQty)) << code;
        EXPECT_TRUE(SameFigure(last["Cb_Amount"].toDouble(), item.cbAmount)) << code;
        const Db::Recordset batches =
            db().query("SELECT Sold_Qty FROM Purchase_Log WHERE Item_Code = ? ORDER BY Purchase_Log_ID", {code});
        ASSERT_EQ(batches.recordCount(), item.batches.size()) << code;
        for (size_t b = 0; b < item.batches.size(); ++b)
            EXPECT_TRUE(SameFigure(batches.at(b, "Sold_Qty").toDouble(), item.batches[b].sold)) << code << " batch " << b;
    }
}

AMB_DATABASE_TEST_SUITE(StockReplayTest);

}  // namespace
