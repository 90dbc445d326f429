/*
 * Takes a document from its temporary number to its final one on the caller's connection.
 * GiveFinalNumber draws an identity through DocumentNumbering, builds the final number from it and
 * has RenumberDocument move the master and detail rows over. The caller then calls complete()
 * before it commits, because a counter draw still open when the object is destroyed is given back.
 * Nothing here commits or rolls back, so a false return leaves that to the caller. The remaining
 * functions store the master row and check whether a stored document may still be changed.
 */
#include "Components/AMBSystem/DocumentNumbering.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"

namespace AMBSystem {

// The "TMP" keeps temporary 12 apart from final 12 in the same number column.
std::string DocumentSeries::temporaryNumber(int64_t identity) const {
    return company + branch + document + "TMP" + std::to_string(identity);
}

std::string DocumentSeries::finalNumber(int64_t identity) const {
    return company + branch + document + std::to_string(identity);
}

// The on-line flag wins when both are set: For(true, true) does all four steps, For(false, true)
// only posts, and For(false, false) does everything but post.
ProcessingSteps ProcessingSteps::For(bool onlineFlag, bool syncFlag) {
    if (onlineFlag) return {true, true, true, true};
    if (syncFlag) return {false, false, true, false};
    return {true, true, false, true};
}

// Returns false so that a caller can set the text and leave in one statement. A later success does
// not clear the text, so test the result and not ErrDesc.
bool DocumentNumbering::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

DocumentNumbering::~DocumentNumbering() { giveBack(); }

// A draw not completed (a refusal, an error) gives its identity back; a transaction that failed
// cannot take the statement, and its rollback restores the counter anyway.
void DocumentNumbering::giveBack() noexcept {
    if (!counter_) return;
    try {
        counter_->Give_Back_Counter();
    } catch (...) {
    }
    // Emptied even when giving back threw, so the same draw is not given back a second time.
    counter_.reset();
}

bool DocumentNumbering::draw(Db::Connection& db, bool temporary) {
    // There is room for one held draw, so an earlier uncompleted one goes back before its counter
    // is replaced.
    giveBack();
    CounterTransaction& counter = counter_.emplace();
    counter.CompanyPrefix = series_.company;
    counter.BranchPrefix = series_.branch;
    counter.DocumentPrefix = series_.document;
    // Raised as it is drawn: the counter row is held from here to the commit, not from the draw
    // to a raise of its own after the document's writing.
    if (!counter.Take_Counter(db, temporary)) {
        // The text is copied out first, since the reset destroys the counter it is read from.
        // After the reset the destructor has no failed draw to give back.
        const std::string failure = CounterFailure(counter);
        counter_.reset();
        return fail(failure);
    }
    identity_ = Text::CLng(counter.NextDocumentNo());
    return true;
}

bool DocumentNumbering::drawTemporary(Db::Connection& db) {
    // complete() chooses its path by this member, so a typed identity from an earlier draw must
    // not linger.
    manualIdentity_.reset();
    return draw(db, true);
}

bool DocumentNumbering::drawFinal(Db::Connection& db, bool manual, double manualIdentity) {
    if (!manual) {
        manualIdentity_.reset();
        return draw(db, false);
    }
    // Under the default rounding mode halves go to the even number: 12.5 becomes 12, 13.5 becomes
    // 14, and 0.5 becomes 0, which is refused.
    const double rounded = std::nearbyint(manualIdentity);
    // Written as "not greater than zero" so that NaN is refused too. The check must precede the
    // cast, which is undefined for a value outside int32_t.
    if (!(rounded > 0) || rounded > std::numeric_limits<int32_t>::max())
        return fail("Invalid Document No. " + Text::CStr(manualIdentity));
    // A typed identity replaces a counter draw. The counter is not touched for it until
    // complete().
    giveBack();
    identity_ = static_cast<int32_t>(rounded);
    manualIdentity_ = identity_;
    return true;
}

bool DocumentNumbering::complete(Db::Connection& db) {
    if (manualIdentity_) {
        // With 50 typed, a next number of 40 becomes 51, while one of 51 or more matches no row
        // and stays, which is no error. The identity is widened before 1 is added, so 2147483647
        // does not overflow.
        db.execute("UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE Document_Prefix = ? AND "
                   "Company_Prefix = ? AND Branch_Prefix = ? AND Document_Next_No <= ?",
                   {int64_t{*manualIdentity_} + 1, Text::DateTime::now(), series_.document, series_.company,
                    series_.branch, int64_t{*manualIdentity_}});
        return true;
    }
    if (!counter_) return fail("No document number was drawn");
    // Dropped without giveBack(), which keeps the raised number used. A second complete() after
    // one counter draw is therefore refused.
    counter_.reset();
    return true;
}

int64_t RenumberDocument(Db::Connection& db, const DocumentTables& t, const std::string& temporaryNo,
                         const std::string& finalNo, int32_t identity, const Text::DateTime& lastUpdate,
                         const RowWriter& marked, const LeadingWrites& alongside) {
    RowWriter master;
    master.set(t.numberColumn, finalNo);
    if (t.identityColumn != nullptr) master.set(t.identityColumn, int64_t{identity});
    master.set(t.processedColumn, 1).set("Last_Update", lastUpdate);
    if (t.temporaryColumn != nullptr) master.set(t.temporaryColumn, temporaryNo);
    master.append(marked).update(db, t.master, t.numberColumn, temporaryNo, alongside);
    // A document without a detail table also reports 0, so its FinalNumberTexts must leave noLines
    // empty or GiveFinalNumber would refuse it.
    if (t.detail == nullptr) return 0;
    return db.execute(std::string("UPDATE ") + t.detail + " SET " + t.lineNumberColumn() + " = ?, Last_Update = ? WHERE " +
                          t.lineNumberColumn() + " = ?",
                      {finalNo, lastUpdate, temporaryNo});
}

// `number` must hold the temporary number on entry, and it and `identity` change only on success.
// When the refusal is for missing lines the master has already been renumbered, so the caller must
// roll back.
bool GiveFinalNumber(Db::Connection& db, DocumentNumbering& numbering, const DocumentTables& tables,
                     const FinalNumberTexts& texts, bool manual, double manualIdentity,
                     const Text::DateTime& lastUpdate, std::string& number, int32_t& identity, std::string& errDesc,
                     const RowWriter& marked, const RenumberedAlongside& alongside) {
    if (!numbering.drawFinal(db, manual, manualIdentity)) {
        errDesc = numbering.ErrDesc();
        return false;
    }
    const int32_t drawn = numbering.identity();
    const std::string finalNo = numbering.series().finalNumber(drawn);
    int64_t lines = 0;
    // With `taken` as "Voucher" and identity 50 the refusal reads "Voucher 50 already exists". The
    // line count is captured by reference so that it outlives the call.
    const bool renumbered =
        RefuseTakenKey(errDesc, texts.taken + " " + std::to_string(drawn) + " already exists", [&] {
            lines = RenumberDocument(db, tables, number, finalNo, drawn, lastUpdate, marked,
                                     alongside ? alongside(finalNo, drawn) : LeadingWrites());
            return true;
        });
    if (!renumbered) return false;
    if (lines == 0 && !texts.noLines.empty()) {
        errDesc = texts.noLines;
        return false;
    }
    number = finalNo;
    identity = drawn;
    return true;
}

void SaveDocumentMaster(Db::Connection& db, const DocumentTables& t, RowWriter row, const std::string& number,
                        int32_t identity, MasterSave kind) {
    if (kind == MasterSave::New) {
        row.set(t.numberColumn, number);
        if (t.identityColumn != nullptr) row.set(t.identityColumn, int64_t{identity});
        row.insert(db, t.master);
        return;
    }
    // Adding the row again would store a second document beside the one processed meanwhile.
    if (row.update(db, t.master, t.numberColumn, number) == 0) throw std::runtime_error(DocumentGoneText(number));
    // Runs only after the master row was found, so a vanished document loses no lines. The caller
    // must write the lines again in the same transaction.
    if (t.detail != nullptr)
        db.execute(std::string("DELETE FROM ") + t.detail + " WHERE " + t.lineNumberColumn() + " = ?", {number});
}

// RenumberDocument fills the temporary column at processing, so a match means the document has
// been processed. No value means either that the tables do not keep the old number or that no row
// carries it.
std::optional<std::string> ProcessedNumberOf(Db::Connection& db, const DocumentTables& t,
                                             const std::string& temporaryNo) {
    if (t.temporaryColumn == nullptr) return std::nullopt;
    const Db::Recordset found = db.query(std::string("SELECT ") + t.numberColumn + " FROM " + t.master + " WHERE " +
                                             t.temporaryColumn + " = ?",
                                         {temporaryNo});
    if (found.empty()) return std::nullopt;
    return found[t.numberColumn].toString();
}

// A missing row and a Null flag both count as not processed, so false does not prove that the
// document exists. This read takes no lock; use DocumentOpenForUpdate before a change.
bool DocumentProcessed(Db::Connection& db, const DocumentTables& t, const std::string& number) {
    const Db::Recordset stored = db.query(std::string("SELECT ") + t.processedColumn + " FROM " + t.master +
                                              " WHERE " + t.numberColumn + " = ?",
                                          {number});
    return !stored.empty() && !stored[t.processedColumn].isNull() && stored[t.processedColumn].toBool();
}

std::string DocumentGoneText(const std::string& number) {
    return "The document " + number + " is no longer there: it was processed or removed by another user.";
}

bool DocumentOpenForUpdate(Db::Connection& db, const DocumentTables& t, const std::string& number,
                           const std::string& processedText, std::string& errDesc, const std::string& goneText) {
    // Reading for update keeps another user from processing the document between this check and
    // the caller's write, provided both are in one transaction.
    const Db::Recordset stored = db.queryForUpdate(
        std::string("SELECT ") + t.processedColumn + " FROM " + t.master + " WHERE " + t.numberColumn + " = ?", {number});
    if (stored.empty()) errDesc = goneText.empty() ? DocumentGoneText(number) : goneText;
    else if (!stored[t.processedColumn].isNull() && stored[t.processedColumn].toBool()) errDesc = processedText;
    else return true;
    return false;
}

}  // namespace AMBSystem
