#pragma once
// What the books must hold after the walk's steps, kept in memory from the rules of postings and
// quantities alone: per item its lots (and which lots each sale line took), its quantity and value;
// per party its balance; per document what is open of it and what waiting cheques hold of it; per
// source line what is left to follow. Nothing here reads the books.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Text/DateTime.h"

namespace TradingWalk {

double Cents(double value);  // rounded to the company's two digits
double Share(double whole, double part, double of);  // whole × part ÷ of, to the cent, halves away
std::string CentsText(double value);  // to the cent: "0.70"

// One item's stock.
class StockModel {
public:
    explicit StockModel(std::string costing) : costing_(std::move(costing)) {}

    // The day goods coming in now are dated.
    void setDay(const Text::DateTime& day) { day_ = day; }
    // The branch goods move in now: lots come into it, and goods leave its own lots first, then
    // the other branches'. A moving average is the company's, as the card counts the company's stock.
    void setBranch(const std::string& branch) { branch_ = branch; }

    struct Lot {
        std::string source;  // the document that brought it in
        int line = 0;        // and its line, when the walk tells them apart
        double bought;
        double amount;
        double open;
        Text::DateTime day{};  // when it came in: lots leave in the order of their days, then of their coming
        std::string branch = "HO";
        double value() const;  // its open quantity at its unit cost, to the cent
    };
    // What a sale took of one lot (or, at a moving average, of the card): what it holds still, and
    // what it took.
    struct Taken {
        size_t lot;
        double quantity;
        double value;
        double sold;
        double soldValue;
        double cameBack = 0;  // what its goods brought back so far were worth
    };

    void receive(const std::string& source, double quantity, double amount, int line = 0);
    // Goods leaving in the costing order; what they were worth.
    double issue(double quantity, std::vector<Taken>& taken);
    // Goods lost by an adjustment: they leave as an issue does.
    double lose(double quantity);
    // Goods a sale took coming back, into its own lots, its newest part first (at a moving average,
    // at the average in hand); what they are worth.
    double takeBack(std::vector<Taken>& taken, double quantity);
    // Goods a closed year's sale took coming back: its lots closed with the year, so they come back
    // in a lot of their own (FIFO or LIFO) at what the sale's parts took out for them, by the running
    // total over what each took less what came back of it already, its newest part first.
    double takeBackIntoOwnLot(const std::string& source, std::vector<Taken>& taken, double quantity);
    // Goods sent back to their vendor, out of the lots their sources brought first, in turn; of a
    // source's line given, out of that line's lot.
    double sendBack(const std::vector<std::string>& sources, double quantity, int line = 0);

    double quantity() const;
    double value() const;
    bool averaged() const { return costing_ == "AVEG"; }
    const std::vector<Lot>& lots() const { return lots_; }
    // What of the lot the source brought is still in hand; 0 without one.
    double openOf(const std::string& source) const;

private:
    double takeFrom(size_t lot, double quantity);
    static void forget(Taken& taken, double quantity);
    double averageOut(double quantity);
    void keepAverage();

    // The lots in the order goods leave them: oldest day first (FIFO), newest first (LIFO).
    std::vector<size_t> issueOrder() const;

    std::string costing_;
    std::vector<Lot> lots_;
    Text::DateTime day_{};
    std::string branch_ = "HO";
    double quantity_ = 0;  // at a moving average
    double value_ = 0;
    // The card's average: value ÷ quantity after the last move that left some in hand, worth
    // something. Goods moving when nothing is in hand move at it.
    double cardAverage_ = 0;
};

// Money paid by cheque waits for the register: the party line is posted, and what it settles
// settled, when the cheque clears; a dishonoured one moves nothing.
struct WaitingCheque {
    bool customer;
    double amount;  // what the party's balance falls by once cleared: a refund's rises
    std::map<std::string, double> holds;  // document → what the cheque settles of it once cleared
};

// A tax code's rate and its authorities' rates, in the order of the walk's authorities; a rate of
// 0 charges nothing.
struct TaxRates {
    double rate = 0;
    std::vector<double> authorities{};
};

// The set-up as the books hold it now: every verb takes what it holds at its own time, so the
// walk's steps change it between documents and while one is saved and not yet processed.
struct Setup {
    TaxRates tax;
    bool creditMemo = true;  // returns charge their money back, as new books ship
    bool debitMemo = true;
    bool includeSalesTax = false;
    std::string cashAccount;  // where memos and purchases paid in cash move their money
};

// The trading books as the rules say they must be.
class Model {
public:
    Model();

    Setup& setup() { return setup_; }
    const Setup& setup() const { return setup_; }
    // The rates taxed lines are charged at now; none when `taxed` is false.
    TaxRates taxNow(bool taxed) const { return taxed ? setup_.tax : TaxRates{}; }

    StockModel& item(const std::string& code);  // without the company prefix
    const std::map<std::string, StockModel>& items() const { return items_; }
    // Whether the item's lines move stock: the model keeps the stock of those alone.
    bool stocks(const std::string& code) const { return items_.count(code) > 0; }

    // Tax charged under the walk's code at the rates given, split over its authorities by their
    // rates, the last taking the rest: owed to them on a sale, claimed from them on a purchase.
    void chargeTax(double tax, bool owed, const TaxRates& at);

    // Money a document paid in cash moved through the account: the one its verb must have posted to.
    // The year end takes the closed year's ledger lines with it.
    void paidThrough(const std::string& document, const std::string& account) {
        paidThrough_[document] = {account, day_};
    }
    struct PaidThrough {
        std::string account;
        Text::DateTime day;
    };
    const std::map<std::string, PaidThrough>& cashAccounts() const { return paidThrough_; }
    // What a bank transaction moved the bank account by, debits less credits; likewise taken by the
    // year end.
    void banked(const std::string& document, double amount) { banked_[document] = {amount, day_}; }
    struct Banked {
        double amount;
        Text::DateTime day;
    };
    const std::map<std::string, Banked>& bankMoves() const { return banked_; }
    // What a document moved an account of the chart by, debits less credits, for the accounts the
    // model keeps; the year end takes the closed year's lines of its own branch's accounts.
    void moved(const std::string& document, const std::string& account, double amount) {
        moves_[{document, account}] = {amount, day_};
    }
    const std::map<std::pair<std::string, std::string>, Banked>& accountMoves() const { return moves_; }
    // The branch documents are entered in now (HO unless a step says otherwise).
    void setBranch(const std::string& branch);
    // What the openings put on each account of the chart, debits less credits: the account's
    // opening balance and its line of the account openings (a bank's also its opening bank line).
    // The year end takes them with its year.
    void opened(const std::string& account, double amount) { opened_[account] = Cents(opened_[account] + amount); }
    const std::map<std::string, double>& openedAccounts() const { return opened_; }
    // What each authority's account holds: credits less debits.
    const std::map<std::string, double>& taxOwed() const { return taxOwed_; }

    // Which lots a sale line of the item took: by its document and line.
    std::vector<StockModel::Taken>& saleOf(const std::string& item, const std::string& document, int line) {
        saleItems_[{document, line}] = item;
        saleDays_.emplace(SaleKey{document, line}, day_);
        return sales_[{document, line}];
    }
    // The sale line's goods coming back into the item's stock; what they are worth.
    double takeBack(const std::string& item, const std::string& document, int line, const std::string& returnNo,
                    double quantity);
    using SaleKey = std::pair<std::string, int>;
    // The day the walk's steps work on now: a sale is of the year of the day it was made (none
    // given: of the year the walk closes).
    void setDay(const Text::DateTime& day);
    // The year end of the year to `lastDay`: every sale made by then is of a closed year, one of the
    // next year entered before the close is not.
    void closeYear(const Text::DateTime& lastDay);
    const std::map<SaleKey, std::vector<StockModel::Taken>>& sales() const { return sales_; }
    const std::string& itemOf(const SaleKey& sale) const { return saleItems_.at(sale); }
    bool ofClosedYear(const SaleKey& sale) const { return closedYearSales_.count(sale) > 0; }

    // The documents a purchase's goods came in by: a bill's by its receipt, or by its order and so
    // by the order's receipts, in the order they came.
    void cameBy(const std::string& document, const std::string& lotSource) { cameBy_[document].push_back(lotSource); }
    std::vector<std::string> lotSourcesOf(const std::string& document) const;

    // A party's balance: what the customer owes, what is owed to the vendor.
    double& customer() { return customer_; }
    double& vendor() { return vendor_; }
    double customerBalance() const { return customer_; }
    double vendorBalance() const { return vendor_; }

    // A document left open to settle (an invoice or a memo), at its size.
    void open(const std::string& document, double amount) { open_[document] = Cents(amount); }
    void settle(const std::string& document, double amount);
    double openOf(const std::string& document) const;
    double heldOf(const std::string& document) const;  // by waiting cheques
    const std::map<std::string, double>& openDocuments() const { return open_; }

    // Money a party paid or was paid ahead, on account until its allocation takes it: what of it is
    // still unallocated. Allocating money the model does not follow moves nothing here.
    struct OnAccount {
        bool customer;
        double amount;
        double open;
    };
    void onAccount(const std::string& money, bool customer, double amount) {
        onAccount_[money] = {customer, Cents(amount), Cents(amount)};
    }
    void allocate(const std::string& money, double amount);
    const std::map<std::string, OnAccount>& moneyOnAccount() const { return onAccount_; }

    void wait(const std::string& money, WaitingCheque cheque) { cheques_[money] = std::move(cheque); }
    // The cheque cleared or dishonoured.
    void clear(const std::string& money);
    void dishonour(const std::string& money);
    // A dishonoured cheque's money received again in cash: it settles what the cheque would have.
    void reprocessInCash(const std::string& money);
    bool waiting(const std::string& money) const { return cheques_.count(money) > 0; }

    // A source line: what it holds (its quantity, amount and share of its document's discount) and
    // what its followers took. A follower's part of the amount and the discount goes by running
    // total, so the parts add up to the line and the completing one takes the rest.
    struct Part {
        double amount;
        double discount;
    };
    struct ChainLine {
        double held = 0;
        double amount = 0;
        double discount = 0;
        double billed = 0;
        double returned = 0;
        TaxRates tax{};  // what its tax was charged at
        double rate = 1;  // to home: its money is in the customer's currency when not 1
        double left() const { return held - billed - returned; }
        Part partOf(double quantity) const;  // what `quantity` more carries
        Part bill(double quantity);
        Part giveBack(double quantity);
        // The running share of its tax that `quantity` more carries.
        double taxOf(double quantity) const;
    };
    ChainLine& chain(const std::string& document, int line) { return chain_[{document, line}]; }
    const std::map<std::pair<std::string, int>, ChainLine>& chainLines() const { return chain_; }

private:
    std::map<std::string, StockModel> items_;
    std::map<std::pair<std::string, int>, std::vector<StockModel::Taken>> sales_;
    std::map<std::pair<std::string, int>, std::string> saleItems_;
    std::set<std::pair<std::string, int>> closedYearSales_;
    std::map<SaleKey, Text::DateTime> saleDays_;
    Text::DateTime day_{};
    std::map<std::string, std::vector<std::string>> cameBy_;
    double customer_ = 0;
    double vendor_ = 0;
    std::map<std::string, double> open_;
    std::map<std::string, OnAccount> onAccount_;
    std::map<std::string, WaitingCheque> cheques_;
    std::map<std::string, WaitingCheque> dishonoured_;
    std::map<std::pair<std::string, int>, ChainLine> chain_;
    std::map<std::string, double> taxOwed_;
    Setup setup_;
    std::map<std::string, PaidThrough> paidThrough_;
    std::map<std::string, Banked> banked_;
    std::map<std::pair<std::string, std::string>, Banked> moves_;
    std::map<std::string, double> opened_;
};

}  // namespace TradingWalk
