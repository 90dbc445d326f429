#pragma once
// The one record of what follower lines take from a source line: their quantity, and by it their
// share of the line's money (QuantityShare, by the running total, the completing part taking the
// rest). What a line gave its followers is read from the followers' own lines, so that deleting or
// cancelling one gives its take back by itself; where a line still keeps a counter (what came back
// against it) the record reads it and writes it alone. Offers, over-take guards, "billed in full"
// marks and the shared chain checks all read it.

#include <optional>
#include <string>
#include <vector>

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// When a follower line holds its take: once processed (what processing checks against), or once
// saved and not cancelled (what an offer leaves out, so that two documents saved side by side are
// not offered the same goods).
enum class Holding { Processed, Saved };

// One kind of follower line, as it names its source line.
struct FollowerLines {
    const char* detail;        // its lines, as f
    const char* master;        // its documents, as m
    const char* number;        // joins f and m
    const char* sourceNumber;  // f's column naming the source document
    const char* sourceLine;    // f's column naming the source line
    const char* quantity;      // f's quantity, in the source line's unit
    const char* processed;     // on m and f: processed, of this kind
    const char* saved;         // on m and f: saved or processed and not cancelled, of this kind
};

// A kind of source line (as s) and what takes from it.
struct SourceLines {
    const char* name;
    const char* detail;
    const char* number;
    const char* quantity;
    std::vector<FollowerLines> followers;
    const char* counted = nullptr;  // on s: what a counter on the line holds taken besides; nullptr for none
    const char* whole = nullptr;    // on s: the line marked taken in full whatever its followers hold
    const char* wholeMark = nullptr;  // the column of that mark, which the record alone sets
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

// SQL over the source line `s` (its alias) of the quantity its followers take, those of the
// document `exceptParam` names (a "?" the caller binds, or "" for none) left out.
std::string TakenSql(const SourceLines& source, const std::string& s, Holding holding,
                     const std::string& exceptParam = {});
// The same, of the followers' lines alone, the source line named by the SQL `number` and `line`.
std::string FollowersTakeSql(const SourceLines& source, const std::string& number, const std::string& line,
                             Holding holding, const std::string& exceptParam = {});
// SQL over `s` of what is left of it; never less than 0 once a line is marked taken in full.
std::string LeftSql(const SourceLines& source, const std::string& s, Holding holding,
                    const std::string& exceptParam = {});
// How many times `exceptParam` occurs in TakenSql/LeftSql of the source: the parameters to bind.
size_t ExceptParams(const SourceLines& source, const std::string& exceptParam);

// A source line as one follower finds it.
struct Take {
    SourceLine line;     // its quantity, and what the others took before
    bool whole = false;  // marked taken in full
    double left() const { return whole ? 0 : line.quantity - line.taken; }
    // Whether `quantity` more fits in what is left, within the quantities' rounding.
    bool fits(double quantity) const { return quantity <= left() + 0.0000001; }
    // Whether `quantity` more completes the line.
    bool completes(double quantity) const { return line.taken + quantity >= line.quantity - 0.0000001; }
};

// The source line `number`/`sl` as the follower document `except` finds it: what the other
// followers holding as `holding` took of it. Nothing for a line not stored.
std::optional<Take> TakeOf(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                           Holding holding, const std::string& except);
// The same, the source line locked first, so that what it answers holds until the transaction
// ends: the follower processed first takes its part, the next one what is left.
std::optional<Take> HeldTake(Db::Connection& db, const SourceLines& source, const Db::Value& number,
                             const Db::Value& sl, const std::string& except);

// Marks the source line taken in full (the stored files' and reports' "billed" mark), when its
// last part is processed or a document of its source covers it whole.
void MarkTakenInFull(Db::Connection& db, const SourceLines& source, const Db::Value& number, const Db::Value& sl,
                     const Text::DateTime& lastUpdate);

}  // namespace AMBSystem
