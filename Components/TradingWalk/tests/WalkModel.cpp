/*
 * Works out in memory what stock, tax, open documents and cheques come to as a walk trades. Model
 * keeps one StockModel per item and hands each the current day and branch, which must be set
 * before the moves they apply to. An issue records what it took from which lot, and a later return
 * uses that record to put goods and value back. Split amounts are mostly worked out as the
 * difference between two rounded running totals, so the parts add up to the whole to the cent.
 * Cheques only hold amounts against documents until they are cleared.
 */
#include "Components/TradingWalk/tests/WalkModel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Components/TradingWalk/tests/WalkBooks.h"
#include "Platform/Text/Convert.h"

namespace TradingWalk {
namespace {

// Quantities carry at most three decimals; this keeps sums of them free of binary noise.
double Qty(double value) { return Text::RoundHalfAway(value, 6); }

// whole × part ÷ of, its binary noise taken off first (0.525, not 0.52499...).
double Exact(double whole, double part, double of) { return Text::RoundHalfAway(whole * part / of, 9); }

}  // namespace

double Cents(double value) { return Text::RoundHalfAway(value, 2); }

// The product is cleaned at nine digits before rounding to cents, so 10.5 at 5 of 100 is 0.525 and
// gives 0.53. The divisor must not be zero.
double Share(double whole, double part, double of) { return Cents(Exact(whole, part, of)); }

std::string CentsText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", Cents(value) + 0.0);  // + 0.0: no "-0.00"
    return text;
}

// The value is worked out afresh from the original purchase, never reduced step by step. A lot of
// 3 bought for 10 is worth 6.67 with 2 open, 3.33 with 1 and 0 when spent.
double StockModel::Lot::value() const { return bought > 0 ? Share(amount, open, bought) : 0; }

void StockModel::receive(const std::string& source, double quantity, double amount, int line) {
    if (averaged()) {
        quantity_ = Qty(quantity_ + quantity);
        value_ = Cents(value_ + amount);
        // Unlike keepAverage, this also takes an average of 0, when goods in hand are worth
        // nothing after the receipt.
        if (quantity_ > 0) cardAverage_ = value_ / quantity_;
        return;
    }
    lots_.push_back({.source = source,
                     .line = line,
                     .bought = quantity,
                     .amount = amount,
                     .open = quantity,
                     .day = day_,
                     .branch = branch_});
}

// Returns indexes into lots_, leaving the lots themselves in place because Taken records refer to
// them by position.
std::vector<size_t> StockModel::issueOrder() const {
    std::vector<size_t> order(lots_.size());
    for (size_t lot = 0; lot < order.size(); ++lot) order[lot] = lot;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lots_[a].day.datePart() < lots_[b].day.datePart(); });
    // Reversing also turns round lots of the same day, so the one received last goes first. Lots A
    // on day 1 and B, C on day 3 leave as A, B, C under FIFO and as C, B, A under LIFO.
    if (costing_ == "LIFO") std::reverse(order.begin(), order.end());
    // This comes last because sorting afterwards would undo it. The current branch's lots go
    // first, the others' follow, and the costing order holds within both groups.
    std::stable_partition(order.begin(), order.end(), [&](size_t lot) { return lots_[lot].branch == branch_; });
    return order;
}

// The cost is the fall in the lot's rounded value. Taking 3 bought for 10 one at a time costs
// 3.33, 3.34 and 3.33, exactly 10 in all. A negative quantity reopens the lot and returns a
// negative figure.
double StockModel::takeFrom(size_t lot, double quantity) {
    Lot& l = lots_[lot];
    const double before = l.value();
    l.open = Qty(l.open - quantity);
    return Cents(before - l.value());
}

// Goods leave at their share of the value in hand (nothing in hand: at the last average); the last
// goods in hand take the whole value with them.
double StockModel::averageOut(double quantity) {
    // With 3 in hand worth 10, taking 1 costs 3.33 and leaves 6.67. Taking the last 2 then costs
    // all 6.67, so no stray cent stays behind on an empty item.
    const double out = quantity >= quantity_ ? value_
                       : quantity_ > 0       ? Share(value_, quantity, quantity_)
                                             : Share(cardAverage_, quantity, 1);
    quantity_ = Qty(quantity_ - quantity);
    value_ = Cents(value_ - out);
    keepAverage();
    return out;
}

// The card's average is value ÷ quantity after every move; nothing in hand, or nothing worth, keeps
// the last one.
void StockModel::keepAverage() {
    if (quantity_ != 0 && value_ != 0) cardAverage_ = value_ / quantity_;
}

double StockModel::issue(double quantity, std::vector<Taken>& taken) {
    if (averaged()) {
        const double out = averageOut(quantity);
        // Averaged stock has no lots, so lot 0 is only a filler that takeBack does not read for
        // such items.
        taken.push_back({.lot = 0, .quantity = quantity, .value = out, .sold = quantity, .soldValue = out});
        return out;
    }
    double left = quantity, out = 0;
    for (const size_t lot : issueOrder()) {
        if (left <= 0) break;
        const double part = std::min(left, lots_[lot].open);
        // Spent lots stay in the list with nothing open, as a return may fill them again.
        if (part <= 0) continue;
        const double value = takeFrom(lot, part);
        // quantity and value shrink as goods come back, while sold and soldValue keep the original
        // figures for takeBackIntoOwnLot. Records are appended, so what the caller's list already
        // holds is kept.
        taken.push_back({.lot = lot, .quantity = part, .value = value, .sold = part, .soldValue = value});
        out += value;
        left = Qty(left - part);
    }
    return Cents(out);
}

// Costs goods exactly as a sale would, but drops the record of the lots, so nothing can be brought
// back from it later.
double StockModel::lose(double quantity) {
    std::vector<Taken> lost;
    return issue(quantity, lost);
}

// What came back of a sale's part no longer counts as taken: its quantity and its share of the value.
void StockModel::forget(Taken& taken, double quantity) {
    // Returning everything left takes the whole remaining value instead of a rounded share. Of 3
    // taken at 10, returning 1 leaves 2 at 6.67.
    const double value = quantity >= taken.quantity ? taken.value : Share(taken.value, quantity, taken.quantity);
    taken.quantity = Qty(taken.quantity - quantity);
    taken.value = Cents(taken.value - value);
}

double StockModel::takeBack(std::vector<Taken>& taken, double quantity) {
    // At the average in hand, with nothing in hand at the last one, whatever the sale took out.
    if (averaged()) {
        const double back = Share(quantity_ > 0 ? value_ / quantity_ : cardAverage_, quantity, 1);
        quantity_ = Qty(quantity_ + quantity);
        value_ = Cents(value_ + back);
        keepAverage();
        if (!taken.empty()) forget(taken.back(), quantity);
        return back;
    }
    double left = quantity, back = 0;
    // Walks the parts backwards, so the lot the sale reached last is refilled first. Any quantity
    // beyond what the sale still has out is ignored.
    for (auto t = taken.rbegin(); t != taken.rend() && left > 0; ++t) {
        const double part = std::min(left, t->quantity);
        if (part <= 0) continue;
        // Putting goods back is a negative take, so the sign is turned to give the lot's rise in
        // value. That rise goes into cameBack, which a return after the year's close subtracts.
        const double rose = -takeFrom(t->lot, -part);
        back += rose;
        t->cameBack = Cents(t->cameBack + rose);
        forget(*t, part);
        left = Qty(left - part);
    }
    return Cents(back);
}

double StockModel::takeBackIntoOwnLot(const std::string& source, std::vector<Taken>& taken, double quantity) {
    // What the sale's parts took out for them, its newest part first: by the running total over
    // what each part took, less what came back of it already (inside the year, at what its lot rose
    // by), the part that completes one taking the rest.
    double left = quantity, back = 0;
    for (auto t = taken.rbegin(); t != taken.rend() && left > 0; ++t) {
        const double part = std::min(left, t->quantity);
        if (part <= 0) continue;
        const auto backAfter = [&](double returned) {
            return returned >= t->sold ? t->soldValue : Share(t->soldValue, returned, t->sold);
        };
        // The bracket is the total returned of this part, counting this return. For 3 sold at 10,
        // single returns come to 3.33, then 6.67 - 3.33 = 3.34, then 10 - 6.67 = 3.33.
        const double value = Cents(backAfter(Qty(t->sold - t->quantity + part)) - t->cameBack);
        t->cameBack = Cents(t->cameBack + value);
        back += value;
        forget(*t, part);
        left = Qty(left - part);
    }
    back = Cents(back);
    // The sale's old lots stay as they are. The goods form a new lot under the return's number,
    // dated today, so later issues rank it by that day.
    lots_.push_back(
        {.source = source, .bought = quantity, .amount = back, .open = quantity, .day = day_, .branch = branch_});
    return back;
}

// Takes goods from the lots of the named sources, in the order given. Averaged stock keeps no
// sources and simply gives up its share of the value.
double StockModel::sendBack(const std::vector<std::string>& sources, double quantity, int line) {
    if (averaged()) return averageOut(quantity);
    double left = quantity, out = 0;
    for (const std::string& source : sources)
        for (size_t lot = 0; lot < lots_.size() && left > 0; ++lot) {
            // A line of 0 on either side matches any line, so the line narrows the choice only
            // when both the request and the lot carry one.
            if (lots_[lot].source != source || (line != 0 && lots_[lot].line != 0 && lots_[lot].line != line)) continue;
            const double part = std::min(left, lots_[lot].open);
            out += takeFrom(lot, part);
            left = Qty(left - part);
        }
    // What the named lots no longer hold leaves in ordinary issue order. Sending back 5 when they
    // have 3 open takes the other 2 as a sale would.
    if (left > 0) {
        std::vector<Taken> rest;
        out += issue(left, rest);
    }
    return Cents(out);
}

double StockModel::quantity() const {
    if (averaged()) return quantity_;
    double sum = 0;
    for (const Lot& l : lots_) sum += l.open;
    return Qty(sum);
}

// Adds the rounded value of each lot, the same figures takeFrom works with, so the total falls by
// exactly what an issue reports. Lots of all branches count.
double StockModel::value() const {
    if (averaged()) return value_;
    double sum = 0;
    for (const Lot& l : lots_) sum += l.value();
    return Cents(sum);
}

// Averaged stock cannot tell one receipt from another, so the whole quantity in hand is the answer
// for any source.
double StockModel::openOf(const std::string& source) const {
    if (averaged()) return quantity_;
    double open = 0;
    for (const Lot& l : lots_)
        if (l.source == source) open += l.open;
    return Qty(open);
}

// Billed and returned quantities share one running total, and a part is the share after it less
// the share before. An amount of 1.00 over 8 held gives 0.13 for the first unit and 0.25 - 0.13 =
// 0.12 for the second. Reaching held gives the exact whole, and also avoids dividing by a held of
// 0.
Model::Part Model::ChainLine::partOf(double quantity) const {
    const double before = billed + returned, after = Qty(before + quantity);
    const auto share = [&](double whole, double taken) { return taken >= held ? whole : Share(whole, taken, held); };
    return {.amount = Cents(share(amount, after) - share(amount, before)),
            .discount = Cents(share(discount, after) - share(discount, before))};
}

Model::Part Model::ChainLine::bill(double quantity) {
    // The part is worked out before the counter moves, since partOf reads that counter as its
    // starting point. giveBack needs the same order.
    const Part part = partOf(quantity);
    billed = Qty(billed + quantity);
    return part;
}

Model::Part Model::ChainLine::giveBack(double quantity) {
    const Part part = partOf(quantity);
    returned = Qty(returned + quantity);
    return part;
}

// Puts the line's whole tax in place of its amount on a copy and splits it the same way. An amount
// of 100 less 10 at 15 percent is 13.50, so 1 of 2 held carries 6.75. Ask before bill or giveBack
// records the quantity, or the answer is for the next part.
double Model::ChainLine::taxOf(double quantity) const {
    ChainLine charged = *this;
    charged.amount = Share(amount - discount, tax.rate, 100);
    charged.discount = 0;
    return charged.partOf(quantity).amount;
}

Model::Model() {
    setup_.tax.rate = kTaxPercent;
    // Rates are added in the order of kTaxAuthorities, because chargeTax pairs the two lists by
    // index.
    for (const TaxAuthority& authority : kTaxAuthorities) setup_.tax.authorities.push_back(authority.rate);
    setup_.cashAccount = kCashInHand;
    // Items are keyed by the code without its company prefix. The unstocked items get no entry, so
    // asking item() for one throws.
    for (const Item& item : kItems) items_.emplace(item.code, StockModel(item.costing));
    items_.emplace(kOwnReturnsItem.code, StockModel(kOwnReturnsItem.costing));
    for (const TaxAuthority& authority : kTaxAuthorities) taxOwed_[authority.account] = 0;
}

void Model::chargeTax(double tax, bool owed, const TaxRates& at) {
    // A zero rate would be the divisor below, so such a charge is left out altogether.
    if (at.rate == 0) return;
    double given = 0;
    const size_t last = std::size(kTaxAuthorities) - 1;
    for (size_t i = 0; i <= last; ++i) {
        // The last authority takes what the others leave, so the shares always add up to the tax.
        // A tax of 1.00 at 10 and 5 of 15 splits into 0.67 and 0.33.
        const double share = i == last ? Cents(tax - given) : Share(tax, at.authorities.at(i), at.rate);
        given = Cents(given + share);
        double& held = taxOwed_[kTaxAuthorities[i].account];
        held = Cents(held + (owed ? share : -share));
    }
}

StockModel& Model::item(const std::string& code) { return items_.at(code); }

void Model::setDay(const Text::DateTime& day) {
    day_ = day;
    for (auto& [code, stock] : items_) stock.setDay(day);
}

double Model::takeBack(const std::string& code, const std::string& document, int line, const std::string& returnNo,
                       double quantity) {
    std::vector<StockModel::Taken>& taken = saleOf(code, document, line);
    StockModel& stock = item(code);
    // A sale in a closed year gets its goods back as a new lot under the return's number, while an
    // open year's sale refills its own lots. Averaged stock has no lots and takes the first way in
    // either case. The sale's parts are held by reference, so this return reduces what a later one
    // can bring back.
    if (closedYearSales_.count({document, line}) == 0 || stock.averaged()) return stock.takeBack(taken, quantity);
    return stock.takeBackIntoOwnLot(returnNo, taken, quantity);
}

void Model::closeYear(const Text::DateTime& lastDay) {
    // Sales of the last day itself count as closed. Only their keys are marked; their parts stay
    // in sales_ for later returns.
    for (const auto& [sale, taken] : sales_)
        if (saleDays_.at(sale).datePart() <= lastDay.datePart()) closedYearSales_.insert(sale);
    const auto ofTheYear = [&](const auto& kept) { return kept.second.day.datePart() <= lastDay.datePart(); };
    std::erase_if(paidThrough_, ofTheYear);
    std::erase_if(banked_, ofTheYear);
    // The head office's year end takes the lines of its own accounts alone.
    std::erase_if(moves_, [&](const auto& kept) {
        return ofTheYear(kept) && kept.first.second.compare(0, 4, "DCHO") == 0;
    });
    opened_.clear();
}

// The branch steers both ends of stock: new lots are stamped with it, and issues draw on its lots
// first.
void Model::setBranch(const std::string& branch) {
    for (auto& [code, stock] : items_) stock.setBranch(branch);
}

// Follows a document back to those it came by until it reaches ones with no entry, which are their
// own source. If a bill came by receipts R1 and R2, the result is R1, R2, in the order sendBack
// will use them. The links must not form a loop, or this would never end.
std::vector<std::string> Model::lotSourcesOf(const std::string& document) const {
    const auto found = cameBy_.find(document);
    if (found == cameBy_.end()) return {document};
    std::vector<std::string> sources;
    for (const std::string& by : found->second)
        for (const std::string& source : lotSourcesOf(by)) sources.push_back(source);
    return sources;
}

// A document not seen before counts as 0 open, so settling it leaves a negative balance, and a
// negative amount raises what is open.
void Model::settle(const std::string& document, double amount) { open_[document] = Cents(openOf(document) - amount); }

void Model::allocate(const std::string& money, double amount) {
    if (const auto found = onAccount_.find(money); found != onAccount_.end())
        found->second.open = Cents(found->second.open - amount);
}

double Model::openOf(const std::string& document) const {
    const auto found = open_.find(document);
    return found == open_.end() ? 0 : found->second;
}

// Adds up what uncleared cheques set aside for the document. openOf does not subtract it: with 100
// open and a cheque of 40 waiting, openOf is 100 and heldOf 40, and after clearing they are 60 and
// 0.
double Model::heldOf(const std::string& document) const {
    double held = 0;
    for (const auto& [money, cheque] : cheques_) {
        const auto hold = cheque.holds.find(document);
        if (hold != cheque.holds.end()) held += hold->second;
    }
    return Cents(held);
}

// Only here does a cheque lower the party's balance and settle its documents. The record is erased
// last because the loop still reads its holds, and a second call then finds nothing to do.
void Model::clear(const std::string& money) {
    const auto cheque = cheques_.find(money);
    if (cheque == cheques_.end()) return;
    double& balance = cheque->second.customer ? customer_ : vendor_;
    balance = Cents(balance - cheque->second.amount);
    for (const auto& [document, amount] : cheque->second.holds) settle(document, amount);
    cheques_.erase(cheque);
}

// No balance needs undoing, since a waiting cheque has not changed any. Setting the record aside
// releases its holds and keeps it for reprocessInCash.
void Model::dishonour(const std::string& money) {
    const auto cheque = cheques_.find(money);
    if (cheque == cheques_.end()) return;
    dishonoured_[money] = cheque->second;
    cheques_.erase(cheque);
}

void Model::reprocessInCash(const std::string& money) {
    const auto cheque = dishonoured_.find(money);
    if (cheque == dishonoured_.end()) return;
    // The record must be back among the cheques before clear is called, as clear looks for it
    // there and does nothing otherwise.
    cheques_[money] = cheque->second;
    dishonoured_.erase(cheque);
    clear(money);
}

}  // namespace TradingWalk
