#pragma once
// The one record of what follower lines take from a source line: their quantity, and by it their
// share of the line's money (QuantityShare, by the running total, the completing part taking the
// rest). What a line gave its followers is read from the followers' own lines, so that deleting or
// cancelling one gives its take back by itself; where a line still keeps a counter (what came back
// against it) the record reads it and writes it alone, as it does a source document's mark of
// being taken, and tells from their own lines which followers it holds are not processed yet.
// Offers, over-take guards, "billed in full" marks and the shared chain checks all read it; no
// other code names the counters or the marks.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// When a follower line holds its take: once processed (what processing checks against), or once
// saved and not cancelled (what an offer leaves out, so that two documents saved side by side are
// not offered the same goods). A kind the line's counter holds from its save holds from then for
// both; ProcessedOnly counts it only once processed, the running total a part's share of the
// line's money is by (as Processed for every other kind).
enum class Holding { Processed, Saved, ProcessedOnly };

// One kind of follower line, as it names its source line.
struct FollowerLines {
    const char* detail;        // its lines, as f
    const char* master;        // its documents, as m
    const char* number;        // joins f and m
    const char* sourceNumber;  // f's column naming the source document ("m.Column": its master's)
    const char* sourceLine;    // f's column naming the source line
    const char* quantity;      // f's quantity, in the source line's unit unless `unitQty` gives its own
    const char* processed;     // on m and f: processed, of this kind; nullptr: the line's counter holds it then
    const char* saved;         // on m and f: saved and not cancelled (and not counted yet), of this kind
    // Set for a kind the line's counter holds from its save on (a purchase return), whose `saved`
    // then names every line the counter holds: on m and f, those not processed yet, which have
    // taken no share of the line's money. Its lines may be in another unit than s's: `unitQty`
    // names f's base units per unit of its quantity (s's are s.Unit_Qty).
    const char* pending = nullptr;
    const char* unitQty = nullptr;
};

// A source document's mark on its master row (keyed by the lines' number), which the record alone
// sets: that every line of it is taken, set and cleared as lines are taken and given back; or that
// a follower of its kind took any of it (an order delivered, a delivery or a receipt invoiced), set
// with each such take and cleared only as the document starts afresh.
enum class MarkedWhen { EveryLineTaken, FirstTaken };
struct DocumentMark {
    const char* master = nullptr;
    const char* column = nullptr;
    MarkedWhen when = MarkedWhen::EveryLineTaken;
    // FirstTaken: the counter whose takes mark it; none, followers with lines of their own (MarkTaken).
    const char* takenBy = nullptr;
};

// A money figure of a source line (its amount, its share of a discount or tax, each currency's
// twin its own column), which every part takes its running share of: `name` as the followers ask
// for it, `column` the line's column; `orElse`, the line's column that stands in where `column`
// holds nothing (a direct delivery's own discount where a delivery's carries its order's share).
struct MoneyColumn {
    const char* name;
    const char* column;
    const char* orElse = nullptr;
};

// The names of the figures most lines carry: the line's amount before the document's discount,
// its share of that discount, each with its foreign twin.
inline constexpr const char* kAmount = "amount";
inline constexpr const char* kFCAmount = "fcAmount";
inline constexpr const char* kDiscount = "discount";
inline constexpr const char* kFCDiscount = "fcDiscount";
// A bill's line also carries its receipt line's share of the order's discount and its part of
// that line's tax as claimed at home; a line whose tax is not stored shares it out as worked, in
// each currency.
inline constexpr const char* kOrderDiscount = "orderDiscount";
inline constexpr const char* kFCOrderDiscount = "fcOrderDiscount";
inline constexpr const char* kTax = "tax";
inline constexpr const char* kFCTax = "fcTax";

struct SourceLines;
// What followers reached through other lines take of the source line `s`, as SQL.
using TakenThrough = std::string (*)(const SourceLines& source, const std::string& s);

// A kind of source line (as s) and what takes from it.
struct SourceLines {
    const char* name;
    const char* detail;
    const char* number;
    const char* quantity;
    std::vector<FollowerLines> followers;
    std::vector<const char*> counters = {};  // s's columns counting what other followers took; the record writes them
    const char* whole = nullptr;    // on s: the line marked taken in full whatever its followers hold
    const char* wholeMark = nullptr;  // the column of that mark, which the record alone sets
    TakenThrough through = nullptr;  // in place of followers and counters: an order billed through its receipts
    DocumentMark document = {};      // set and cleared by the record alone, as lines are taken and given back
    std::vector<MoneyColumn> money = {};  // the line's figures its parts take their share of
};

// The lines of a goods receipt and of a direct receipt, billed by purchase invoices of receipts; a
// note's lines also give back what was sent back against the note, and count billed in full when
// an invoice of their order covered them.
const SourceLines& ReceiptLines();
const SourceLines& DirectReceiptLines();
const SourceLines& ReceiptLinesOfKind(const std::string& kind);  // "GRN" a note's, else a direct receipt's
// The lines of a delivery and of a direct delivery: what invoices billed and returns took back.
const SourceLines& DeliveryLines();
const SourceLines& DirectDeliveryLines();

// The lines of a purchase order ("LPO" local, else import) received by goods receipts; of a sales
// order delivered by deliveries.
const SourceLines& PurchaseOrderLines(const std::string& prefix);
const SourceLines& SalesOrderLines();
// The lines of a purchase order as invoices bill them: by invoices of the order and of its
// receipts, what was sent back against its receipts no longer to bill. The order is marked invoiced
// once every line is.
const SourceLines& PurchaseOrderBilling(const std::string& prefix);
// The lines of a cash memo as deliveries take them, what was handed over at the till counted first.
const SourceLines& CashMemoDeliveries();
// The lines a return takes back from: a purchase invoice's, a cash purchase's, a sales invoice's,
// a cash memo's.
const SourceLines& PurchaseInvoiceLines();
const SourceLines& CashPurchaseLines();
const SourceLines& SalesInvoiceLines();
const SourceLines& CashMemoLines();
// The lines of a direct sales invoice, which count only what came back against them.
const SourceLines& DirectSalesInvoiceLines();

// The counters of the kinds above.
inline constexpr const char* kReceived = "Received_Qty";
inline constexpr const char* kDelivered = "Sales_Ord_Delivered_Qty";
inline constexpr const char* kInvoiced = "Invoiced_Qty";
inline constexpr const char* kReturned = "Return_Qty";
inline constexpr const char* kHandedOver = "Cash_Memo_Delivered_Qty";

// SQL over the source line `s` (its alias) of the quantity its followers take, those of the
// document `exceptParam` names (a "?" the caller binds, or "" for none) left out.
std::string TakenSql(const SourceLines& source, const std::string& s, Holding holding,
                     const std::string& exceptParam = {});
// The same, of the lines of followers the counters do not hold, the source line named by the SQL
// `number` and `line`.
std::string FollowersTakeSql(const SourceLines& source, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam = {});
// SQL over `s` of what is left of it: nothing once a line is marked taken in full.
std::string LeftSql(const SourceLines& source, const std::string& s, Holding holding,
                    const std::string& exceptParam = {});
// SQL over `s`: the line is marked taken in full.
std::string WholeSql(const SourceLines& source, const std::string& s);
// SQL of the quantity processed invoices bill of the purchase order line `o` (PurchaseOrderBilling).
std::string OrderBilledSql(const SourceLines& order, const std::string& o);
// SQL over `s` of what the line's counters hold; "0" for a line that keeps none.
std::string CountedSql(const SourceLines& source, const std::string& s);
// What a row that carries the line's counters under their names (a view of the lines) holds taken.
double CountedIn(const Db::Recordset& row, const SourceLines& source);
// SQL over `s`: the line has something left.
std::string OpenLineSql(const SourceLines& source, const std::string& s, Holding holding = Holding::Processed);
// How many times `exceptParam` occurs in TakenSql/LeftSql of the source: the parameters to bind.
size_t ExceptParams(const SourceLines& source, Holding holding, const std::string& exceptParam);

// Money figures by name: a line carries a handful, kept in name order in one block rather than
// in a node each, as a take is copied and shared out for every line of every follower.
class MoneyFigures {
public:
    using value_type = std::pair<std::string, double>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    MoneyFigures() = default;
    MoneyFigures(std::initializer_list<value_type> figures) {
        for (const value_type& figure : figures) (*this)[figure.first] = figure.second;
    }

    // The figure of that name, added as 0 when there is none.
    double& operator[](std::string_view name) { return try_emplace(name, 0).first->second; }
    // Throws std::out_of_range for a name not there.
    double at(std::string_view name) const {
        const auto figure = find(name);
        if (figure == end()) throw std::out_of_range("no money figure " + std::string(name));
        return figure->second;
    }
    size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }
    const_iterator find(std::string_view name) const {
        const auto at = lowerBound(name);
        return at != figures_.end() && at->first == name ? at : figures_.end();
    }
    // Adds the figure unless one of that name is there; true when added.
    std::pair<iterator, bool> try_emplace(std::string_view name, double value) {
        const auto at = figures_.begin() + (lowerBound(name) - figures_.cbegin());
        if (at != figures_.end() && at->first == name) return {at, false};
        return {figures_.emplace(at, std::string(name), value), true};
    }

    size_t size() const { return figures_.size(); }
    bool empty() const { return figures_.empty(); }
    iterator begin() { return figures_.begin(); }
    iterator end() { return figures_.end(); }
    const_iterator begin() const { return figures_.begin(); }
    const_iterator end() const { return figures_.end(); }

private:
    const_iterator lowerBound(std::string_view name) const {
        return std::lower_bound(figures_.begin(), figures_.end(), name,
                                [](const value_type& figure, std::string_view n) { return figure.first < n; });
    }

    std::vector<value_type> figures_;
};

// What a part takes of its source line's money, by the figures' names.
struct PartMoney {
    MoneyFigures figures;
    // Throws for a figure its source does not name: a misspelt name is never a silent 0.
    double operator[](const std::string& name) const;
    // The figure as a part saved at `stored` takes it once worked again under the source's lock:
    // this share where the running total only moved it (by a unit of `digits` at most, as parts
    // saved side by side are processed); a figure further off was given to it otherwise and stays.
    double again(const std::string& name, double stored, int digits) const;
};

// A source line as one follower finds it.
struct Take {
    SourceLine line;     // its quantity, and what the others took before
    bool whole = false;  // marked taken in full
    MoneyFigures money = {};  // the line's whole figures, by MoneyColumn name
    // What `quantity` more takes of each money figure: its running share, the part that completes
    // the line what the others left, rounded once to `digits`. The one share-out of a line's money.
    PartMoney part(double quantity, int digits) const;
    // What `quantity` more takes of the money figure `name` and of its split into parts (a tax over
    // its authorities, `split` the line's whole part by part): the figure's running share, each part
    // its own running share but the last, which takes what makes up the figure's share, so that the
    // parts of the line add up to it in all and part by part.
    std::vector<double> splitPart(const std::string& name, const std::vector<double>& split, double quantity,
                                  int digits) const;
    double left() const { return whole ? 0 : line.quantity - line.taken; }
    // Whether `quantity` more fits in what is left, within the quantities' rounding.
    bool fits(double quantity) const { return quantity <= left() + 0.0000001; }
    // Whether `quantity` more completes the line.
    bool completes(double quantity) const { return line.taken + quantity >= line.quantity - 0.0000001; }
};

// A source line from a row that carries its quantity, its counters and its money columns under
// their own names (a view of the lines), `taken` more taken than the counters hold.
Take TakeIn(const Db::Recordset& row, const SourceLines& source, double taken = 0);

// The source line `number`/`sl` as the follower document `except` finds it: what the other
// followers holding as `holding` took of it. Nothing for a line not stored.
std::optional<Take> TakeOf(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                           Holding holding, const std::string& except);
// The same, the source line locked first, so that what it answers holds until the transaction
// ends: the follower processed first takes its part, the next one what is left.
std::optional<Take> HeldTake(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                             const Db::Value& sl, const std::string& except);

// Every line of the source document `number` as the follower document `except` finds it, by SL_No:
// TakeOf for all of its lines at once, the followers' takes summed in one pass. A caller that needs
// them to hold locks the lines first. `moreColumns` (", expression AS Name", over the line `s`) are
// read in the same pass, each row handed to `readMore` with its SL_No.
std::map<int64_t, Take> TakesOfDocument(
    Db::Connection& db, const SourceLines& source, const Db::Value& number, Holding holding, const std::string& except,
    const std::string& moreColumns = {},
    const std::function<void(int64_t sl, const Db::Recordset& row)>& readMore = {});

// A source line as a follower names it: its document and line, and `match` more of it (" AND
// Item_Code = ?") with its parameters.
struct LineKey {
    Db::Value number;
    Db::Value sl;
    std::string match = {};
    Db::Params matchParams = {};
};
enum class Taking { Taken, NotStored, Over };
// Adds `quantity` to the line's `counter` in one statement, only while what is left of the line
// covers it: two followers never take one line's last quantity. `alsoSet` (", Column = ...") and its
// parameters, bound after `quantity`, change the line with it. With `quantityDigits` the counter is
// kept to them, so that parts summed as doubles never leave a trace open.
Taking AddTaken(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key,
                double quantity, const Text::DateTime& lastUpdate, std::optional<int> quantityDigits = {},
                const std::string& alsoSet = {}, const Db::Params& alsoParams = {});

// What the line's `counter` holds.
double Counted(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key);

// Sets the line's `counter` to `taken`: a follower saved again or deleted gives back what it took.
void SetCounter(Db::Connection& db, const SourceLines& source, const char* counter, const LineKey& key, double taken,
                const Text::DateTime& lastUpdate);

// Marks the source line taken in full (the stored files' and reports' "billed" mark), when its
// last part is processed or a document of its source covers it whole.
void MarkTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                     const Text::DateTime& lastUpdate);

// Clears the marks of every line of the source document `number`, and its mark of a first take,
// as a document starts afresh.
void ClearTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number);

// A follower with lines of its own took some of the source document `number`: its mark of a first
// take is set.
void MarkTaken(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Text::DateTime& lastUpdate);

// A follower document that takes its source's mark as it stands at its save (a note its order's
// invoiced state): the follower's own mark, on `follower`'s master, set to the source's; whether set.
bool CopyDocumentMark(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                      const SourceLines& follower, const Db::Value& followerNumber, const Text::DateTime& lastUpdate);

// A new source line starting with `taken` taken by its counter (goods handed over at the till).
void StartTaken(RowWriter& row, const SourceLines& source, double taken);

// The source document `number` marked (or no longer) as every line of it taken, by what its lines
// hold now; nothing for a mark set by first takes. The record's own takes and give-backs settle
// it; a caller whose followers hold by their own lines settles it once they are processed.
void SettleTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                       const Text::DateTime& lastUpdate);
// Whether the source document carries its mark; SQL of it over the master `m`; what a stored
// master row of it carries.
bool DocumentMarked(Db::Connection& db, const SourceLines& source, const Db::Value& number);
std::string DocumentMarkedSql(const SourceLines& source, const std::string& m);
bool DocumentMarkedIn(const Db::Recordset& master, const SourceLines& source);
// The invoiced mark a stored master row carries: a delivery's once any of it is invoiced, a
// purchase order's once every line is billed, a sales order's as older books set it.
bool MarkedInvoiced(const Db::Recordset& master);
std::string MarkedInvoicedSql(const std::string& m);

}  // namespace AMBSystem
