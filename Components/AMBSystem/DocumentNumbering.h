#pragma once
// The numbering every business document shares: a temporary number when it is saved, a final
// number (the counter's, or one the user typed) when it is processed, and the counter's completion
// once the processing has written everything. The counter row stays locked on the caller's
// connection from the draw to the end of its transaction, so documents of one type are numbered
// one after the other, without a gap.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// The counter series of a document type in a branch.
struct DocumentSeries {
    std::string company;   // 2 characters
    std::string branch;    // 2 characters
    std::string document;  // 3 characters

    // Company + branch + document prefix + "TMP" + identity: DCHOABCTMP12.
    std::string temporaryNumber(int64_t identity) const;
    // Company + branch + document prefix + identity: DCHOABC12.
    std::string finalNumber(int64_t identity) const;
};

// What processing does under the on-line and sync flags. Sync mode keeps the stored number and
// only posts; off line numbers and updates the source documents but posts nothing.
struct ProcessingSteps {
    bool renumber;
    bool updateSources;
    bool post;
    bool completeCounter;

    static ProcessingSteps For(bool onlineFlag, bool syncFlag);
    // A document that posts whatever the on-line flag says; without renumbering (sync mode) it
    // keeps its stored number and leaves its sources and the counter alone.
    static ProcessingSteps Posting(bool renumber) { return {renumber, renumber, true, renumber}; }
    // Posting, renumbered unless synced.
    static ProcessingSteps PostingUnlessSynced(bool /*onlineFlag*/, bool syncFlag) { return Posting(!syncFlag); }
    // Posting, renumbered on line or unless synced.
    static ProcessingSteps PostingOnLine(bool onlineFlag, bool syncFlag) { return Posting(onlineFlag || !syncFlag); }
};

// One draw from a document counter: the counter is raised with the draw, in the caller's
// transaction, and its row held to the caller's commit; complete() ends the draw, and a draw ended
// without it (a refusal) gives its identity back. Not copyable: the held counter row belongs to
// this draw.
class DocumentNumbering {
public:
    explicit DocumentNumbering(DocumentSeries series) : series_(std::move(series)) {}
    ~DocumentNumbering();
    DocumentNumbering(const DocumentNumbering&) = delete;
    DocumentNumbering& operator=(const DocumentNumbering&) = delete;

    // The next temporary identity. False with ErrDesc (a missing counter row says so).
    bool drawTemporary(Db::Connection& db);
    // The final identity: the user's (rounded to a whole number) under manual numbering, else the
    // counter's. False with ErrDesc.
    bool drawFinal(Db::Connection& db, bool manual, double manualIdentity);
    // Ends the draw, whose counter is already raised. Under manual numbering the final counter moves past the
    // typed identity when it has not yet, and stays when it is already beyond it.
    bool complete(Db::Connection& db);

    int32_t identity() const { return identity_; }
    const DocumentSeries& series() const { return series_; }
    const std::string& ErrDesc() const { return errDesc_; }

private:
    bool draw(Db::Connection& db, bool temporary);
    void giveBack() noexcept;
    bool fail(std::string message);

    DocumentSeries series_;
    std::optional<CounterTransaction> counter_;  // raised for identity_, not yet completed
    std::optional<int32_t> manualIdentity_;
    int32_t identity_ = 0;
    std::string errDesc_;
};

// The rows a document keeps under its number, for renumbering at processing.
struct DocumentTables {
    const char* master;
    const char* detail;  // none: the document has no lines
    const char* numberColumn;
    const char* identityColumn;  // none: the master keeps no identity (a bank's row)
    const char* processedColumn;
    const char* temporaryColumn = nullptr;  // keeps the number it was saved under; none: not kept
    const char* detailNumberColumn = nullptr;  // the lines' own number column; none: numberColumn

    const char* lineNumberColumn() const { return detailNumberColumn ? detailNumberColumn : numberColumn; }
};

// Gives the master row (found by temporaryNo) and its detail rows the final number and identity,
// marks it processed and stamps both; `marked`: what else the master takes with the mark, in the
// same statement. Returns the number of detail rows renumbered; the caller refuses a document
// without any.
int64_t RenumberDocument(Db::Connection& db, const DocumentTables& tables, const std::string& temporaryNo,
                         const std::string& finalNo, int32_t identity, const Text::DateTime& lastUpdate,
                         const RowWriter& marked = {}, const LeadingWrites& alongside = {});

// Writes that follow a document to its final number in the master's own statement (its kept rows).
using RenumberedAlongside = std::function<LeadingWrites(const std::string& finalNo, int32_t identity)>;

// The texts a document gives when its final numbering fails.
struct FinalNumberTexts {
    std::string taken;    // a typed identity names a stored document: taken + " " + identity + " already exists"
    std::string noLines;  // no detail row carries the temporary number; empty: that is no error
};

// Final numbering of a saved document: draws the identity (the user's under manual numbering),
// renumbers the master and detail rows and leaves the final number and identity in `number` and
// `identity`; the master takes `marked` with its processed mark. False with errDesc; the counter
// stays held in `numbering` for its completion.
bool GiveFinalNumber(Db::Connection& db, DocumentNumbering& numbering, const DocumentTables& tables,
                     const FinalNumberTexts& texts, bool manual, double manualIdentity,
                     const Text::DateTime& lastUpdate, std::string& number, int32_t& identity, std::string& errDesc,
                     const RowWriter& marked = {}, const RenumberedAlongside& alongside = {});

// How a save stores a document's master row: a new document adds it under the number it just
// drew; an update rewrites the stored row, and a number that is no longer stored (another user
// processed it under its final number, or removed it) refuses the whole save.
enum class MasterSave { New, Update };

// Stores a document's master row under its number. An update rewrites the row in place and deletes
// its detail rows (the save writes them again); it throws DocumentGoneText, having written nothing,
// when the number has no row.
void SaveDocumentMaster(Db::Connection& db, const DocumentTables& tables, RowWriter row, const std::string& number,
                        int32_t identity, MasterSave kind);

// The number a document saved under `temporaryNo` was processed under, where its tables keep it.
std::optional<std::string> ProcessedNumberOf(Db::Connection& db, const DocumentTables& tables,
                                             const std::string& temporaryNo);

// Whether the stored master row of the number carries the processed flag.
bool DocumentProcessed(Db::Connection& db, const DocumentTables& tables, const std::string& number);

// The refusal of an update whose number is no longer stored.
std::string DocumentGoneText(const std::string& number);

// The check before a saved document is rewritten or removed, with its master row read for update:
// a number no longer stored (another user processed it under its final number, or removed it) is
// refused with goneText (empty: DocumentGoneText), a processed document with processedText. False
// with errDesc; nothing is written.
bool DocumentOpenForUpdate(Db::Connection& db, const DocumentTables& tables, const std::string& number,
                           const std::string& processedText, std::string& errDesc, const std::string& goneText = {});

}  // namespace AMBSystem
