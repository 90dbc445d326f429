#pragma once
// The saved document a form shows, as it was read: its master row and its lines. An update of
// that number is refused, with the cards' text, when another user saved the document since; the
// later save would otherwise replace the other's lines without a word. Beside the master
// writer's own refusal of a number that is no longer stored, not inside it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/ShownRow.h"

namespace AMBSystem {

// Where a saved document is stored: its master row under its number, and every table of rows that
// carry that number in a column of their own (its lines, the allocation of a receipt).
struct ShownTables {
    struct Rows {
        const char* table;
        const char* numberColumn;
    };
    const char* master;
    const char* numberColumn;
    std::vector<Rows> rows;
};

class ShownDocument {
public:
    explicit ShownDocument(ShownTables tables) : tables_(std::move(tables)) {}
    // A document of one master and one detail table, both keyed by its number column.
    explicit ShownDocument(const DocumentTables& tables)
        : ShownDocument(ShownTables{tables.master, tables.numberColumn, {}}) {
        if (tables.detail != nullptr) tables_.rows.push_back({tables.detail, tables.lineNumberColumn()});
    }

    // The stored document of that number as it stands now, read on `db` (after a display or a save).
    void remember(Db::Connection& db, const std::string& number);
    // Nothing shown: a new document, or one shown processed.
    void forget();

    // Within the save's transaction, before the update: throws RowChangedError when
    // the document of that number is no longer as it was shown. A number not shown, or no longer
    // stored, passes to the writer.
    void requireUnchanged(Db::Connection& db, const std::string& number) const;

    // The set-up the window works under, new document or saved: the door refuses every verb,
    // with SetupChangedError, once the books' set-up is another. None: not checked.
    void workUnder(BooksSetup setup) { setup_ = std::move(setup); }
    const BooksSetup* setupShownUnder() const { return setup_ ? &*setup_ : nullptr; }

private:
    ShownTables tables_;
    std::string number_;
    ShownRow master_;
    std::vector<ShownRow> rows_;
    std::optional<BooksSetup> setup_;
};

}  // namespace AMBSystem
