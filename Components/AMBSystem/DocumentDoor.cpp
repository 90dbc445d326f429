/*
 * Runs the saving, updating, processing and later handling of a document, with the caller's own
 * reads and writes passed in as functions. A kind object supplies the tables, texts and optional
 * checks, so one sequence serves different documents. Existing documents start by holding the
 * master row and then the set-up of its books; new ones hold the set-up and draw a number. Guards
 * come before the caller's writes, checks on stored rows come after them, and a drawn counter is
 * completed last. A step that returns false ends the sequence there.
 */
#include "Components/AMBSystem/DocumentDoor.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// Returning false allows both "return refuse(...)" and "step || refuse(...)", where the text is
// set only if the step failed.
bool refuse(std::string& errDesc, const std::string& text) {
    errDesc = text;
    return false;
}

// The master row, read for update before anything else of the document: of two users processing
// one document, the second waits and then finds it processed or renumbered. A kind keyed by a
// column several rows share (the banks of one ledger account) holds them all. Whole: every column,
// for the kind's own reading of the row.
Db::Recordset holdMaster(Db::Connection& db, const DocumentKind& kind, const std::string& number, bool whole) {
    const DocumentTables& t = kind.tables;
    std::string columns = whole ? "*" : std::string("Company_Prefix, Branch_Prefix, ") + t.processedColumn;
    // A kind may lack an identity or a date column; its null pointer then adds nothing to the
    // list.
    for (const char* column : {t.identityColumn, kind.dateColumn})
        if (!whole && column != nullptr) columns += std::string(", ") + column;
    return db.queryForUpdate("SELECT " + columns + " FROM " + t.master + " WHERE " + t.numberColumn + " = ?",
                             {number});
}

const BooksSetup* shownUnder(const ShownDocument* shown) { return shown != nullptr ? shown->setupShownUnder() : nullptr; }

std::string trimmed(const Db::Value& value) { return value.isNull() ? std::string() : Text::Trim(value.toString()); }

// The set-up of the held master's books, held by the verb from here to its end.
void holdSetup(std::optional<HeldSetup>& hold, Db::Connection& db, const Db::Recordset& master,
               const ShownDocument* shown) {
    // The set-up can be built only once the master row has named its company and branch. It goes
    // into the caller's optional because a local here would end with this function.
    hold.emplace(db, trimmed(master["Company_Prefix"]), trimmed(master["Branch_Prefix"]), shownUnder(shown));
}

// A null flag counts as not processed.
bool flagged(const Db::Value& value) { return !value.isNull() && value.toBool(); }

// A refusal whose cause another user brought about after the window showed the document says so.
std::string refusalSinceShown(Db::Connection& db, const ShownDocument* shown, const std::string& number,
                              std::string text) {
    if (shown == nullptr) return text;
    try {
        // The exception is used as the answer: no throw means the document is as shown and the
        // plain text stands. Other kinds of exception are not caught here and pass on to the
        // caller.
        shown->requireUnchanged(db, number);
        return text;
    } catch (const RowChangedError&) {
        return RefusedSinceShown(text);
    }
}

// Whether any of the held rows carries the processed flag.
bool anyProcessed(const Db::Recordset& held, const char* processedColumn) {
    for (size_t row = 0; row < held.recordCount(); ++row)
        if (flagged(held.at(row, processedColumn))) return true;
    return false;
}

// Before an update rewrites a saved document, with its master row read for update: a number no
// longer stored is refused, then a set-up changed since shown, then a processed document.
bool openForUpdate(Db::Connection& db, const DocumentKind& kind, const std::string& number, const ShownDocument* shown,
                   std::optional<HeldSetup>& setup, std::string& errDesc) {
    const Db::Recordset master = holdMaster(db, kind, number, false);
    if (master.empty())
        return refuse(errDesc, kind.updateGoneText.empty() ? DocumentGoneText(number) : kind.updateGoneText);
    holdSetup(setup, db, master, shown);
    if (!anyProcessed(master, kind.tables.processedColumn)) return true;
    return refuse(errDesc, kind.updateProcessedText.empty() ? kind.processedRefusal(number) : kind.updateProcessedText);
}

// The guards in their one order; the series' company and branch come from the held row.
bool guard(Db::Connection& db, const DocumentKind& kind, DocumentProcess& p, const Db::Recordset& master,
           std::string& errDesc) {
    // These fields are filled before the checks because the closed-year check below and the number
    // series in ProcessDocument read them.
    p.companyPrefix = trimmed(master["Company_Prefix"]);
    p.branchPrefix = trimmed(master["Branch_Prefix"]);
    // Without a given series, the fifth to seventh characters of the number supply it: ABCDSIN0001
    // gives SIN. The length test keeps substr within the text, and a shorter number leaves the
    // prefix empty.
    if (p.documentPrefix.empty() && p.number.size() >= 7) p.documentPrefix = p.number.substr(4, 3);
    // A processing that renumbers goes by the flag on the held rows. One that does not ignores the
    // flag and asks the kind's posted check, if there is one.
    if (p.steps.renumber) {
        if (anyProcessed(master, kind.tables.processedColumn)) return refuse(errDesc, kind.processedRefusal(p.number));
    } else if (kind.posted != nullptr && kind.posted(db, p.number, p.documentPrefix)) {
        return refuse(errDesc, kind.processedRefusal(p.number));
    }
    // The stored identity is read only where giveNumber will not supply one: nothing is
    // renumbered, or the number has been final since the save. A null leaves the caller's identity
    // in place.
    if (const char* identityColumn = kind.tables.identityColumn;
        identityColumn != nullptr && (!p.steps.renumber || kind.numbering == KindNumbering::AtSave)) {
        const Db::Value identity = master[identityColumn];
        if (!identity.isNull()) p.identity = static_cast<int32_t>(identity.toDouble());
    }
    if (p.shown != nullptr) p.shown->requireUnchanged(db, p.number);
    const Text::DateTime day = kind.dateColumn ? master[kind.dateColumn].toDateTime() : p.documentDate;
    // Both Refuse functions return true when the day is allowed, hence the negation. A kind
    // without a date column is judged by the date the caller gave.
    if (!(kind.datedPastTheYears ? RefuseDayOfClosedYear(db, p.companyPrefix, p.branchPrefix, day, errDesc)
                                 : RefuseClosedYear(db, p.companyPrefix, p.branchPrefix, day, errDesc)))
        return false;
    return kind.balancedInEachBranch == nullptr || kind.balancedInEachBranch(db, p.number, errDesc);
}

// The columns the kept rows of that table take with the final number; none: no mark.
const RowWriter* markOf(const std::vector<KeptRowsMark>& marks, std::string_view table) {
    // The table name is a string_view, so this compares the text and not pointer addresses. The
    // result points into marks and is valid only as long as that vector is unchanged.
    for (const KeptRowsMark& mark : marks)
        if (table == mark.table) return &mark.columns;
    return nullptr;
}

// The kept rows follow the master to its final number, with their marks, in its statement.
LeadingWrites keptRowsRenumbered(const DocumentKind& kind, const std::string& temporaryNo, const DocumentProcess& p,
                                 const std::string& finalNo, int32_t identity) {
    LeadingWrites writes;
    for (const KeptRows& rows : kind.keptRows) {
        RowWriter row;
        // The new value is the final number while the update below still searches by the temporary
        // one. With T12 becoming F5, rows holding T12 are set to F5.
        row.set(rows.numberColumn, finalNo);
        if (rows.identityColumn != nullptr) row.set(rows.identityColumn, std::to_string(identity));
        if (const RowWriter* mark = markOf(p.keptMarkedWith, rows.table)) row.append(*mark);
        writes.addUpdate(row, rows.table, rows.numberColumn, temporaryNo);
    }
    return writes;
}

// What the settle step left in rows that the processing gives no final number, under the one they keep.
void writeTakenUnrenumbered(Db::Connection& db, const DocumentKind& kind, const DocumentProcess& p) {
    // When the document is renumbered, giveNumber writes masterTakes in its own update of the
    // master, so only the other case is left for here.
    if (!p.steps.renumber && !p.masterTakes.empty())
        RowWriter(p.masterTakes).set("Last_Update", p.lastUpdate).update(db, kind.tables.master,
                                                                         kind.tables.numberColumn, p.number);
    // For this numbering the marks were added by keptRowsRenumbered. The other numberings leave
    // p.number as it is even with renumber set, so their kept rows still need the marks under that
    // number.
    if (p.steps.renumber && kind.numbering == KindNumbering::AtProcessing) return;
    for (const KeptRows& rows : kind.keptRows)
        if (const RowWriter* mark = markOf(p.keptMarkedWith, rows.table))
            mark->update(db, rows.table, rows.numberColumn, p.number);
}

void clearKeptRows(Db::Connection& db, const DocumentKind& kind, const std::string& number) {
    // Rows that the save does not write again must survive, since deleting them here would lose
    // them for good.
    for (const KeptRows& rows : kind.keptRows)
        if (rows.rewrittenBySave)
            db.execute(std::string("DELETE FROM ") + rows.table + " WHERE " + rows.numberColumn + " = ?", {number});
}

// The number the processing gives: the final one of a saved document, the one its postings carry,
// or none for a kind numbered at its save; the two kinds not renumbered are marked processed here.
bool giveNumber(Db::Connection& db, const DocumentKind& kind, DocumentProcess& p, DocumentNumbering& numbering,
                std::string& errDesc) {
    const DocumentTables& t = kind.tables;
    switch (kind.numbering) {
    case KindNumbering::AtProcessing: {
        // A copy is needed because p.number is handed to the same call as the callback, which must
        // find the kept rows by the old number.
        const std::string temporaryNo = p.number;
        // This case returns without reaching the update at the end, so the marks and the settled
        // columns go along as an argument.
        return GiveFinalNumber(db, numbering, t, kind.numberTexts, p.manual, p.manualIdentity, p.lastUpdate, p.number,
                               p.identity, errDesc, RowWriter(p.markedWith).append(p.masterTakes),
                               [&](const std::string& finalNo, int32_t identity) {
                                   return keptRowsRenumbered(kind, temporaryNo, p, finalNo, identity);
                               });
    }
    case KindNumbering::Postings:
        // The number drawn here is for the postings alone: it goes into postingNumber, and the
        // document keeps p.number. No typed number is passed.
        if (!numbering.drawFinal(db, false, 0)) return refuse(errDesc, numbering.ErrDesc());
        p.identity = numbering.identity();
        p.postingNumber = numbering.series().finalNumber(p.identity);
        break;
    case KindNumbering::AtSave:
        break;
    }
    RowWriter()
        .set(t.processedColumn, 1)
        .set("Last_Update", p.lastUpdate)
        .append(p.markedWith)
        .append(p.masterTakes)
        .update(db, t.master, t.numberColumn, p.number);
    return true;
}

// A save is judged by the date it stored, whichever of the document's writers set it.
bool refuseStoredInClosedYear(Db::Connection& db, const DocumentKind& kind, const std::string& number,
                              std::string& errDesc) {
    const DocumentTables& t = kind.tables;
    if (kind.dateColumn == nullptr) return true;  // a save that stores no date
    const Db::Recordset master =
        db.query(std::string("SELECT Company_Prefix, Branch_Prefix, ") + kind.dateColumn + " FROM " + t.master +
                     " WHERE " + t.numberColumn + " = ?",
                 {number});
    // A missing row or a null date leaves nothing to judge, so the save goes on.
    if (master.empty() || master[kind.dateColumn].isNull()) return true;
    return RefuseDayOfClosedYear(db, trimmed(master["Company_Prefix"]), trimmed(master["Branch_Prefix"]),
                                 master[kind.dateColumn].toDateTime(), errDesc);
}

// What a save stored, judged: its date against the closed years, then its lines branch by branch.
bool refuseStored(Db::Connection& db, const DocumentKind& kind, const std::string& number, std::string& errDesc) {
    if (!refuseStoredInClosedYear(db, kind, number, errDesc)) return false;
    return kind.balancedInEachBranch == nullptr || kind.balancedInEachBranch(db, number, errDesc);
}

// The kind's figures, worked out by its step; a figured kind cannot go without one.
bool workOutFigures(const DocumentKind& kind, const FiguresStep& figures, const std::string& number) {
    if (figures) return figures(number);
    // The shorter overloads of the two saves pass an empty step, so calling one of them for a
    // figured kind ends here. It is a programming error and is thrown, not returned as a refusal.
    if (kind.figured)
        throw std::logic_error(std::string(kind.tables.master) + " keeps worked-out figures: it is stored through its figures step");
    return true;
}

}  // namespace

std::string DocumentKind::processedRefusal(const std::string& number) const {
    std::string text = processedText;
    // The 8 is the length of "{number}". Only its first occurrence is replaced, and a text without
    // it is returned unchanged.
    if (const size_t at = text.find("{number}"); at != std::string::npos) text.replace(at, 8, number);
    return text;
}

// The kept tables are taken from the kind's own list, so an entry added there is included here
// without further change.
ShownTables DocumentKind::shownTables() const {
    ShownTables shown{tables.master, tables.numberColumn, {}};
    if (tables.detail != nullptr) shown.rows.push_back({tables.detail, tables.lineNumberColumn()});
    for (const KeptRows& rows : keptRows) shown.rows.push_back({rows.table, rows.numberColumn});
    return shown;
}

bool SaveNewDocument(Db::Connection& db, const DocumentKind& kind, const DocumentSeries& series,
                     const ShownDocument* shown, std::string& errDesc,
                     const std::function<bool(const std::string& number, int32_t identity)>& writeRows,
                     TypedIdentity typed) {
    return SaveNewDocument(db, kind, series, shown, errDesc, {}, writeRows, typed);
}

bool SaveNewDocument(Db::Connection& db, const DocumentKind& kind, const DocumentSeries& series,
                     const ShownDocument* shown, std::string& errDesc, const FiguresStep& figures,
                     const std::function<bool(const std::string& number, int32_t identity)>& writeRows,
                     TypedIdentity typed) {
    return RunVerb(errDesc, [&] {
        // There is no master row yet, so company and branch come from the series. The local holds
        // the set-up until the lambda returns.
        const HeldSetup setup(db, series.company, series.branch, shownUnder(shown));
        DocumentNumbering numbering(series);
        // Only a kind numbered at its save draws a final number now, and only then does a typed
        // identity count; the others start on a temporary one.
        const bool final = kind.numbering == KindNumbering::AtSave;
        if (!(final ? numbering.drawFinal(db, typed.manual, typed.identity) : numbering.drawTemporary(db)))
            return refuse(errDesc, numbering.ErrDesc());
        const std::string number =
            final ? series.finalNumber(numbering.identity()) : series.temporaryNumber(numbering.identity());
        // The figures are worked out before the rows are written, and a false from that step skips
        // the writing.
        const auto write = [&] {
            return workOutFigures(kind, figures, number) && writeRows(number, numbering.identity());
        };
        // A final number another user stored meanwhile: the master's key refuses it.
        const std::string taken = kind.numberTexts.taken + " " + std::to_string(numbering.identity()) + " already exists";
        if (!(final ? RefuseTakenKey(errDesc, taken, write) : write())) return false;
        // This has to follow the writes, because it reads the date and the lines back from the
        // tables.
        if (!refuseStored(db, kind, number, errDesc)) return false;
        // Completing the counter is the last step, so a save refused earlier never reaches it.
        return numbering.complete(db) || refuse(errDesc, numbering.ErrDesc());
    });
}

bool SaveDocumentUpdate(Db::Connection& db, const DocumentKind& kind, const std::string& number,
                        const ShownDocument* shown, std::string& errDesc, const std::function<bool()>& rewriteRows) {
    return SaveDocumentUpdate(db, kind, number, shown, errDesc, {}, rewriteRows);
}

bool SaveDocumentUpdate(Db::Connection& db, const DocumentKind& kind, const std::string& number,
                        const ShownDocument* shown, std::string& errDesc, const FiguresStep& figures,
                        const std::function<bool()>& rewriteRows) {
    return RunVerb(errDesc, [&] {
        std::optional<HeldSetup> setup;
        if (!openForUpdate(db, kind, number, shown, setup, errDesc)) return false;
        // The comparison waits until the master row is held, so that nobody can change that row
        // between the comparison and the rewriting.
        if (shown != nullptr) shown->requireUnchanged(db, number);
        // The old kept rows must go before rewriteRows runs; deleting afterwards would remove the
        // rows it had just written.
        clearKeptRows(db, kind, number);
        return workOutFigures(kind, figures, number) && rewriteRows() && refuseStored(db, kind, number, errDesc);
    });
}

bool ProcessDocument(Db::Connection& db, const DocumentKind& kind, DocumentProcess& p, std::string& errDesc,
                     const DocumentWork& work) {
    return RunVerb(errDesc, [&] {
        // A kind that reads the held row itself needs all its columns, so the presence of loadHeld
        // decides how much is fetched.
        const Db::Recordset master = holdMaster(db, kind, p.number, static_cast<bool>(work.loadHeld));
        if (master.empty()) return refuse(errDesc, kind.missingText);
        std::optional<HeldSetup> setup;
        holdSetup(setup, db, master, p.shown);
        // The steps depend on the held set-up, and guard reads them to choose its checks, so this
        // belongs between the two.
        if (p.stepsFor != nullptr) p.steps = p.stepsFor(setup->setup().onLine(), p.sync);
        if (!guard(db, kind, p, master, errDesc)) return false;
        // With both functions given, loadHeld is used and load is not called. With neither, the
        // step passes.
        if (work.loadHeld ? !work.loadHeld(master) : work.load && !work.load()) return false;
        // The parties are asked for after loading, so the function can name them from what was
        // loaded, and their cards are held before settle runs.
        if (work.parties) HoldPartyCards(db, work.parties());
        // Settling must come before the numbering, whose statements write the columns left in
        // masterTakes and keptMarkedWith.
        if (work.settle && !work.settle()) return false;
        // guard has filled in company, branch and prefix by now; built any earlier, the series
        // could have empty parts.
        DocumentNumbering numbering({p.companyPrefix, p.branchPrefix, p.documentPrefix});
        if (p.steps.renumber && !giveNumber(db, kind, p, numbering, errDesc)) return false;
        writeTakenUnrenumbered(db, kind, p);
        // From here on p.number is the number left by the numbering step, so the figures and the
        // work that follow belong to that one.
        if (!workOutFigures(kind, work.figures, p.number)) return false;
        if (work.work && !work.work()) return false;
        // The balance is tested after the work step, and only when this processing posts.
        if (p.steps.post && kind.balanced != nullptr && !kind.balanced(db, p.number, p.amountDigits, errDesc))
            return false;
        // No counter was drawn without renumbering or for a kind numbered at its save. The steps
        // can also ask for a drawn one to be left uncompleted here.
        if (!p.steps.renumber || !p.steps.completeCounter || kind.numbering == KindNumbering::AtSave) return true;
        return numbering.complete(db) || refuse(errDesc, numbering.ErrDesc());
    });
}

bool RefuseVerbDay(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                   const Text::DateTime& day, const Text::DateTime& firstDay, std::string& errDesc) {
    if (day.isZero()) return refuse(errDesc, "Enter the date.");
    if (!RefuseClosedYear(db, companyPrefix, branchPrefix, day, errDesc)) return false;
    // Only the dates are compared: for a document of 10 March 15:00, 10 March 09:00 passes and 9
    // March is refused. A zero first day sets no lower limit.
    if (firstDay.isZero() || day.datePart() >= firstDay.datePart()) return true;
    return refuse(errDesc, "The date " + Text::Format(day, "dd/mm/yyyy") + " is before the document's date " +
                               Text::Format(firstDay, "dd/mm/yyyy") + ".");
}

std::string RefusedSinceShown(const std::string& refusal) {
    // The full stop is added only if missing, so "Already paid" and "Already paid." read the same
    // before the added sentence.
    const bool stopped = !refusal.empty() && refusal.back() == '.';
    return refusal + (stopped ? " " : ". ") + "Another user did so after you opened it. Show it again to see the change.";
}

bool WorkOnProcessedDocument(Db::Connection& db, const ProcessedKind& kind, ProcessedWork& w, std::string& errDesc,
                             const std::function<bool()>& body) {
    return RunVerb(errDesc, [&] {
        // The conditions become one expression giving the position of the first that fails: two of
        // them yield CASE WHEN NOT (a) THEN 1 WHEN NOT (b) THEN 2 ELSE 0 END. A condition that
        // comes out null counts as met, because NOT of null is not true.
        std::string refused = "CASE";
        for (size_t i = 0; i < kind.open.size(); ++i)
            refused += " WHEN NOT (" + kind.open[i].sql + ") THEN " + std::to_string(i + 1);
        // SQL needs at least one WHEN in a CASE, so an empty list gets one that cannot be true and
        // the result is 0.
        refused += kind.open.empty() ? " WHEN 1 = 0 THEN 1 ELSE 0 END" : " ELSE 0 END";
        const Db::Recordset row = db.queryForUpdate(
            "SELECT Company_Prefix, Branch_Prefix, " + (kind.ledgerNumber.empty() ? kind.numberColumn : kind.ledgerNumber) +
                " AS Ledger_No, " + (kind.name.empty() ? kind.numberColumn : kind.name) + " AS Shown_Name, " + refused +
                " AS Refused, " + kind.firstDay + " AS First_Day FROM " + kind.master + " WHERE " + kind.numberColumn +
                " = ?",
            {w.number});
        if (row.empty()) return refuse(errDesc, kind.missingText);
        std::optional<HeldSetup> setup;
        holdSetup(setup, db, row, w.shown);
        // Positions start at 1 and the vector at 0, so a result of 2 picks open[1]. This comes
        // before the comparison with the shown document, so the user gets the specific reason.
        if (const int64_t failed = row["Refused"].toInt64(); failed > 0) {
            std::string text = kind.open[static_cast<size_t>(failed - 1)].refusal;
            for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{number}", w.number},
                                              {"{name}", trimmed(row["Shown_Name"])}})
                if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
            return refuse(errDesc, refusalSinceShown(db, w.shown, w.number, std::move(text)));
        }
        // The caller's object is filled before body runs, so that body can use the company, branch
        // and ledger number.
        w.companyPrefix = trimmed(row["Company_Prefix"]);
        w.branchPrefix = trimmed(row["Branch_Prefix"]);
        w.ledgerNumber = trimmed(row["Ledger_No"]);
        if (w.shown != nullptr) w.shown->requireUnchanged(db, w.number);
        const Text::DateTime firstDay = row["First_Day"].isNull() ? Text::DateTime() : row["First_Day"].toDateTime();
        // The document's own date replaces whatever day the caller had set.
        if (w.onDocumentDay) w.day = firstDay;
        // An undated document lies in no year: its removal is not judged by one.
        const bool judged = !w.onDocumentDay || !firstDay.isZero();
        // A day chosen by the caller is judged even if the document has no date: the zero first
        // day then drops the lower limit, but the closed years still apply.
        if (judged && !RefuseVerbDay(db, w.companyPrefix, w.branchPrefix, w.day, firstDay, errDesc)) return false;
        if (!body()) return false;
        // The balance is checked after body has made its changes, and under the ledger number,
        // which can differ from the document's own.
        return kind.balanced == nullptr || kind.balanced(db, w.ledgerNumber, w.amountDigits, errDesc);
    });
}

}  // namespace AMBSystem
