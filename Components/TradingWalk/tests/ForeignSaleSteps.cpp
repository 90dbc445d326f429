// Money owed in the customer's currency at a rate, and the customer's money in it at another: a
// debit memo in dinars, received whole or a part and then the rest at a third rate; or a sale in
// dinars charged by such a memo, an allowance on it given back by a credit memo in dinars at a
// rate of its own, a part received, and the rest received less the allowance. (An invoice or a
// cash memo keeps no rate: its home figures are its dinars.) The model keeps each document's home
// figure (each figure converted once at the document's rate) beside its dinars: a document settles
// at its own home figure, the part that completes it taking what is left, while the customer's
// account takes the money at the receipt's rate and keeps what sets the two apart until a
// revaluation; no exchange difference is posted but the cent of converting.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"

namespace TradingWalk {
namespace {

// Dinars to dollars as a user types them, a few days apart.
constexpr double kDinarRates[] = {2.6589, 2.7013, 2.6525, 2.6611};

double drawnRate(Draw& draw) { return kDinarRates[draw.upTo(static_cast<int>(std::size(kDinarRates)))]; }

// The account the books post an exchange difference to.
std::string varianceAccount(Db::Connection& db) {
    return db.scalar("SELECT Exch_Variance_Account_No FROM Default_Sales_Preferences WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'")
        .toString();
}

// What is still open of the memo in dinars, and the rate it was stored at, as the receipt lists it.
double openInDinars(Db::Connection& db, const std::string& memo) {
    return Cents(db.scalar("SELECT Balance_FCAmount FROM Voucher_Master WHERE Voucher_No = ?", {memo}).toDouble());
}
double listedRate(Db::Connection& db, const std::string& memo) {
    return db.scalar("SELECT Exchange_Rate FROM Voucher_Master WHERE Voucher_No = ?", {memo}).toDouble();
}

// A credit memo in dinars, whole, set against a receipt.
struct Allowance {
    std::string memo;
    double dinars = 0;
    double rate = 1;
};

// A receipt at the rate of `part` dinars of the memo (home rate `documentRate`), less the
// allowance's dinars when one is given; the model learns what it settled and what the customer owes.
std::string receiveDinars(Books& books, const std::string& document, double documentRate, double part, double rate,
                          const Allowance& allowance = {}) {
    const bool completes = part >= openInDinars(books.db, document);
    std::vector<ForeignPart> credits;
    if (!allowance.memo.empty())
        credits.push_back(
            {.number = allowance.memo, .amount = allowance.dinars, .rate = listedRate(books.db, allowance.memo)});
    std::string number;
    if (const std::string refused =
            ForeignReceiptOf(books, false, {{.number = document, .amount = part, .rate = listedRate(books.db, document)}},
                             rate, number, credits);
        !refused.empty())
        return refused;
    if (Model* model = books.model) {
        const double settled = completes ? model->openOf(document) : Share(part, documentRate, 1);
        model->settle(document, settled);
        if (!allowance.memo.empty()) model->settle(allowance.memo, model->openOf(allowance.memo));
        // The customer's line takes each document's part at the receipt's rate, the money the net
        // at it: the cent between them is the exchange difference.
        const double party = Cents(Share(part, rate, 1) - Share(allowance.dinars, rate, 1));
        model->customer() = Cents(model->customer() - party);
        model->moved(number, varianceAccount(books.db), Cents(party - Share(Cents(part - allowance.dinars), rate, 1)));
    }
    return "";
}

// The memo's dinars received whole at one rate, or a part of them and then the rest at another.
std::string receiveWholeOrInParts(Books& books, Draw& draw, const std::string& document, double documentRate) {
    const double open = openInDinars(books.db, document);
    if (draw.upTo(2) == 0) return receiveDinars(books, document, documentRate, open, drawnRate(draw));
    const double part = PartOf(open, draw);
    if (const std::string refused = receiveDinars(books, document, documentRate, part, drawnRate(draw));
        !refused.empty() || part >= open)
        return refused;
    return receiveDinars(books, document, documentRate, Cents(open - part), drawnRate(draw));
}

}  // namespace

std::string ForeignSaleStep(Books& books, Draw& draw) {
    const double saleRate = drawnRate(draw);
    std::string sale;
    if (const std::string refused =
            ForeignCustomerDebitMemoOf(books, Amount(draw.quantity() * 3, draw.unitPrice()), saleRate, sale);
        !refused.empty())
        return refused;
    const double open = openInDinars(books.db, sale);
    Allowance allowance{.dinars = Cents(open / (draw.upTo(2) == 0 ? 10 : 7)), .rate = drawnRate(draw)};
    if (const std::string refused = ForeignCustomerCreditMemoOf(books, allowance.dinars, allowance.rate, allowance.memo);
        !refused.empty())
        return refused;
    const double part = PartOf(Cents(open - allowance.dinars), draw);
    if (const std::string refused = receiveDinars(books, sale, saleRate, part, drawnRate(draw)); !refused.empty())
        return refused;
    return receiveDinars(books, sale, saleRate, Cents(open - part), drawnRate(draw), allowance);
}

std::string ForeignDebitMemoStep(Books& books, Draw& draw) {
    const double rate = drawnRate(draw);
    std::string memo;
    if (const std::string refused =
            ForeignCustomerDebitMemoOf(books, Amount(draw.quantity(), draw.unitPrice()), rate, memo);
        !refused.empty())
        return refused;
    return receiveWholeOrInParts(books, draw, memo, rate);
}

}  // namespace TradingWalk
