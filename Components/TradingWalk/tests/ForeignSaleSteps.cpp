// Money owed in the customer's currency at a rate, and the customer's money in it at another: a
// sale delivered and billed in dinars, or a debit memo in them, then receipts in dinars settling it
// whole, or a part and then the rest at a third rate. The model keeps each document's home figure
// (each figure converted once at the document's rate) beside its dinars: a document settles at its
// own home figure, the part that completes it taking what is left, while the customer's account
// takes the money at the receipt's rate and keeps what sets the two apart until a revaluation; no
// exchange difference is posted but the cent of converting.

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

// What is still open of the document in dinars, as its receipts see it.
double openInDinars(Db::Connection& db, bool invoice, const std::string& number) {
    return Cents(db.scalar(invoice ? "SELECT Balance_FCAmount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?"
                                   : "SELECT Balance_FCAmount FROM Voucher_Master WHERE Voucher_No = ?",
                           {number})
                     .toDouble());
}

// A receipt at the rate of `part` dinars of the document (home rate `documentRate`); the model
// learns what it settled and what the customer owes.
std::string receiveDinars(Books& books, bool invoice, const std::string& document, double documentRate, double part,
                          double rate) {
    const bool completes = part >= openInDinars(books.db, invoice, document);
    std::string number;
    if (const std::string refused =
            ForeignReceiptOf(books, invoice, {{.number = document, .amount = part, .rate = documentRate}}, rate, number);
        !refused.empty())
        return refused;
    if (Model* model = books.model) {
        const double settled = completes ? model->openOf(document) : Share(part, documentRate, 1);
        model->settle(document, settled);
        model->customer() = Cents(model->customer() - Share(part, rate, 1));
        model->moved(number, varianceAccount(books.db), 0);
    }
    return "";
}

// The document's dinars received whole at one rate, or a part of them and then the rest at another.
std::string receiveWholeOrInParts(Books& books, Draw& draw, bool invoice, const std::string& document,
                                  double documentRate) {
    const double open = openInDinars(books.db, invoice, document);
    if (draw.upTo(2) == 0) return receiveDinars(books, invoice, document, documentRate, open, drawnRate(draw));
    const double part = PartOf(open, draw);
    if (const std::string refused = receiveDinars(books, invoice, document, documentRate, part, drawnRate(draw));
        !refused.empty() || part >= open)
        return refused;
    return receiveDinars(books, invoice, document, documentRate, Cents(open - part), drawnRate(draw));
}

}  // namespace

std::string ForeignSaleStep(Books& books, Draw& draw) {
    const Item& item = draw.item();
    const double quantity = std::min(draw.quantity(), InHand(books.db, item));
    if (quantity <= 0) return kNothingToDo;
    const double rate = drawnRate(draw);
    std::string delivery;
    if (const std::string refused = DirectDeliveryOf(books,
                                                     {.item = item,
                                                      .quantity = quantity,
                                                      .price = draw.unitPrice(),
                                                      .percent = 5,
                                                      .footerPercent = 0,
                                                      .billed = true,
                                                      .rate = rate},
                                                     delivery);
        !refused.empty())
        return refused;
    const std::string invoice =
        books.db.scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Detail WHERE Delivery_No = ?", {delivery}).toString();
    return receiveWholeOrInParts(books, draw, true, invoice, rate);
}

std::string ForeignDebitMemoStep(Books& books, Draw& draw) {
    const double rate = drawnRate(draw);
    std::string memo;
    if (const std::string refused =
            ForeignCustomerDebitMemoOf(books, Amount(draw.quantity(), draw.unitPrice()), rate, memo);
        !refused.empty())
        return refused;
    return receiveWholeOrInParts(books, draw, false, memo, rate);
}

}  // namespace TradingWalk
