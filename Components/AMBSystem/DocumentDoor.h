#pragma once
// The one way a business document is stored and processed. The door owns every guard and takes
// them in one order; a document kind gives its tables and texts as data (its tables and date from
// the one list of kinds, DocumentKinds.h), and does its own work (its figures, rows, sources, stock
// and postings) in the steps it hands the door: a kind that keeps figures has them worked out by
// its figures step on every save and processing, never taken from its caller. Every step runs on
// the caller's connection, inside its transaction: a refusal leaves nothing behind once the caller
// rolls back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Components/AMBSystem/DocumentKinds.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/PartyCards.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/ShownDocument.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// Where a kind's number comes from.
enum class KindNumbering {
    AtProcessing,  // saved under a temporary number, given its final one when processed
    AtSave,        // given its final number at its first save, and keeps it when processed
    Postings,      // the master keeps its own key; processing draws the number its postings carry
};

// Rows a kind keeps under the document's number beside its master and lines (a receipt's
// allocation): shown with it, cleared by an update before the kind writes them again, and given
// the final number with the master.
struct KeptRows {
    const char* table;
    const char* numberColumn;
    const char* identityColumn = nullptr;  // keeps the identity as text; none: not kept
    // False: an update keeps them, for the kind replaces them only when the user changed them.
    bool rewrittenBySave = true;
};

// Columns one table of kept rows takes with the final number, in the renumbering's own statement.
struct KeptRowsMark {
    const char* table;
    RowWriter columns;
};

// What a kind of document gives the door.
struct DocumentKind {
    DocumentTables tables{};
    std::vector<KeptRows> keptRows{};
    // The master's document date, judged against the closed years; none: the process gives the day.
    const char* dateColumn = nullptr;
    KindNumbering numbering = KindNumbering::AtProcessing;
    // A kind that posts nothing may be dated after every financial year; a closed one still refuses.
    bool datedPastTheYears = false;
    // Its master keeps money worked out from its lines (a trading document): every save and every
    // processing runs the kind's figures step, so no total a caller hands in is stored.
    bool figured = false;
    std::string missingText{};    // processing a number that is not stored
    std::string processedText{};  // updating or processing a processed document; "{number}" names it
    FinalNumberTexts numberTexts{};
    // An update's own refusals of a number no longer stored and of a processed document; empty:
    // DocumentGoneText and processedText.
    std::string updateGoneText{};
    std::string updateProcessedText{};
    // Whether the document's postings are already in the books: the sync path posts a document
    // numbered off line under its stored number, once. None: that path checks nothing.
    bool (*posted)(Db::Connection& db, const std::string& number, const std::string& documentPrefix) = nullptr;
    // The ledger's check of what processing posted (a refusal names both sums). None: the kind
    // posts nothing.
    bool (*balanced)(Db::Connection& db, const std::string& number, int amountDigits, std::string& errDesc) = nullptr;
    // The check of the stored lines of a kind whose lines may fall in several branches' books (a
    // journal): each branch's lines balance on their own, or the refusal names the branch. Run at
    // every save and processing; none: not checked.
    bool (*balancedInEachBranch)(Db::Connection& db, const std::string& number, std::string& errDesc) = nullptr;

    // The refusal of the processed document of that number.
    std::string processedRefusal(const std::string& number) const;
    // Every table holding the document: the master, its lines and its kept rows.
    ShownTables shownTables() const;
};

// The identity a user typed for a kind numbered at its save.
struct TypedIdentity {
    bool manual = false;
    double identity = 0;
};

// The kind's figures step: works out the document's money by the one figures function from its
// lines (a save's: the lines it is about to store; processing's: the stored ones, under its
// sources' locks) and keeps it where the kind's rows take it. Given the document's number.
using FiguresStep = std::function<bool(const std::string& number)>;

// Every verb below first refuses a set-up changed since `shown` read it (ShownDocument::workUnder).

// Stores a new document: draws the series' next temporary number (a kind numbered at its save: its
// final one, or the one typed), runs the figures step, has `writeRows` store the document under
// it, then raises the counter. A refusal of the rows, a stored date in a closed year, or lines out of
// balance in a branch, leaves the counter as it was once the caller rolls back. A figured kind without a figures step is refused.
bool SaveNewDocument(Db::Connection& db, const DocumentKind& kind, const DocumentSeries& series,
                     const ShownDocument* shown, std::string& errDesc, const FiguresStep& figures,
                     const std::function<bool(const std::string& number, int32_t identity)>& writeRows,
                     TypedIdentity typed = {});
// A kind that stores no figures.
bool SaveNewDocument(Db::Connection& db, const DocumentKind& kind, const DocumentSeries& series,
                     const ShownDocument* shown, std::string& errDesc,
                     const std::function<bool(const std::string& number, int32_t identity)>& writeRows,
                     TypedIdentity typed = {});

// Rewrites a saved document: its master row is locked first; a number no longer stored and a
// processed document are refused with their texts, a document changed since `shown` was read with
// the cards' text; then its kept rows the save rewrites are cleared, the figures step runs,
// `rewriteRows` stores it again, and a stored date in a closed year and lines out of balance in a
// branch are refused.
bool SaveDocumentUpdate(Db::Connection& db, const DocumentKind& kind, const std::string& number,
                        const ShownDocument* shown, std::string& errDesc, const FiguresStep& figures,
                        const std::function<bool()>& rewriteRows);
// A kind that stores no figures.
bool SaveDocumentUpdate(Db::Connection& db, const DocumentKind& kind, const std::string& number,
                        const ShownDocument* shown, std::string& errDesc, const std::function<bool()>& rewriteRows);

// A document being processed: what the caller asks for, and what the door found and gave it.
struct DocumentProcess {
    std::string number{};                   // the saved number; the final one once processed
    bool sync = false;                      // the caller's SyncFlag
    // The steps the branch's on-line flag, as the verb holds it, and `sync` give; none: every step.
    ProcessingSteps (*stepsFor)(bool onLine, bool sync) = nullptr;
    bool manual = false;                    // the user typed the final identity
    double manualIdentity = 0;
    std::string documentPrefix{};           // the counter's series; empty: the number's own
    Text::DateTime lastUpdate{};
    const ShownDocument* shown = nullptr;   // what the window showed; none: not checked
    int amountDigits = 0;                   // for the balance check's refusal; 0: the company's
    Text::DateTime documentDate{};          // the day of a kind whose master stores none
    // What the master takes with its processed mark, in the mark's own statement (its processed
    // status): set by the load step, written only when the processing marks the row.
    RowWriter markedWith{};
    // What the settle step left in the master and in kept rows (their settled parts, the day they
    // are settled from), written in the statements that renumber them; without a renumbering, the
    // door writes it under the document's number.
    RowWriter masterTakes{};
    std::vector<KeptRowsMark> keptMarkedWith{};

    // Given by the door from the held set-up and master row.
    ProcessingSteps steps{true, true, true, true};
    std::string companyPrefix{};
    std::string branchPrefix{};
    int32_t identity = 0;
    std::string postingNumber{};  // a kind numbering its postings: the number they carry
};

// The document's own steps. `load` (or `loadHeld`) reads what the work needs once the master row
// is held and its guards passed (none: nothing to read); `parties` names the cards it posts to;
// `settle` holds and settles what the document settles; `figures` works its money out again from
// its stored lines under its final number; `work` does the document's business, posting the
// figures as they stand.
struct DocumentWork {
    std::function<bool()> load{};
    // In load's place, for a kind that reads its master row: the door holds the whole row and
    // hands it on, so the processing reads it once.
    std::function<bool(const Db::Recordset& master)> loadHeld{};
    // After load: the cards of the parties the document posts to (a return's through its memo
    // too), which the door holds before anything else the document takes, so that every verb of
    // a party takes it, then its documents, its counter and the ledger, each held to its commit.
    std::function<std::vector<PartyCards>()> parties{};
    // Under the saved number, before the final counter is drawn: the documents the document
    // settles are locked, checked and moved here, so that every verb that settles takes them
    // before its counter.
    std::function<bool()> settle{};
    FiguresStep figures{};
    std::function<bool()> work{};
};

// Processes a saved document: holds its master row before anything is read; refuses a missing
// number, a processed document (on the sync path: one already posted), a change since it was shown,
// a date in a closed year and lines out of balance in a branch; reads it; holds its parties' cards;
// settles what it settles; gives the final number keeping the saved one where the kind keeps it (a
// kind numbered otherwise is marked processed under its key, and one numbering its postings draws
// their number); runs the figures step; does its work; checks its ledger balance; raises the counter.
// False with errDesc (the document's own texts, the counter's, the ledger's); the caller rolls back.
bool ProcessDocument(Db::Connection& db, const DocumentKind& kind, DocumentProcess& process, std::string& errDesc,
                     const DocumentWork& work);

// What a verb on a processed document acts on: the row standing for it, read for update, and its
// texts. A money document's is its master row; a cheque's its register row.
struct ProcessedKind {
    // A condition over the held row (SQL, true or false, never Null) and its refusal; "{number}"
    // and "{name}" name the document.
    struct Condition {
        std::string sql;
        std::string refusal;
    };
    std::string master{};
    std::string numberColumn{};
    std::vector<Condition> open{};  // each must hold, in order: the document is open to the verb
    std::string firstDay{};         // SQL over the row: the first day the verb may happen on
    std::string ledgerNumber{};     // SQL: the ledger document it posts under; empty: the number
    std::string name{};             // SQL: what "{name}" in a refusal shows; empty: the number
    std::string missingText{};
    // The ledger's check of what the work posted; none: nothing checked.
    bool (*balanced)(Db::Connection& db, const std::string& number, int amountDigits, std::string& errDesc) = nullptr;
};

// One verb on a processed document, on the business day the user gave.
struct ProcessedWork {
    std::string number{};
    Text::DateTime day{};                  // the day it happens: every posting and settlement carries it
    const ShownDocument* shown = nullptr;  // what the window showed; none: not checked
    int amountDigits = 0;
    // The work is judged on the document's own date (its removal), not on a day of its own.
    bool onDocumentDay = false;

    // Given by the door from the held row.
    std::string companyPrefix{};
    std::string branchPrefix{};
    std::string ledgerNumber{};
};

// The day refused for a verb on a processed document: one in a closed year or in no financial year
// of the branch, or one before `firstDay`; the refusal in errDesc.
bool RefuseVerbDay(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                   const Text::DateTime& day, const Text::DateTime& firstDay, std::string& errDesc);

// A refusal of a verb on a processed document that another user brought about after the window
// showed it, as the door words it: the refusal, and that another user did so.
std::string RefusedSinceShown(const std::string& refusal);

// The second half of the door, for work on a processed document: its row held first; a missing
// number, one no longer open to the verb (saying so when another user closed it since `shown` was
// read), a change since `shown` was read and a refused day are refused with their texts; then
// `work`; then the ledger's balance check of what it posted.
bool WorkOnProcessedDocument(Db::Connection& db, const ProcessedKind& kind, ProcessedWork& work,
                             std::string& errDesc, const std::function<bool()>& body);

}  // namespace AMBSystem
