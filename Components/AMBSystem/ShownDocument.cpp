#include "Components/AMBSystem/ShownDocument.h"

namespace AMBSystem {

void ShownDocument::remember(Db::Connection& db, const std::string& number) {
    number_ = number;
    master_ = ShownRow::Read(db, tables_.master, tables_.numberColumn, number);
    rows_.clear();
    for (const ShownTables::Rows& rows : tables_.rows)
        rows_.push_back(ShownRow::Read(db, rows.table, rows.numberColumn, number));
}

void ShownDocument::forget() {
    number_.clear();
    master_ = {};
    rows_.clear();
}

void ShownDocument::requireUnchanged(Db::Connection& db, const std::string& number) const {
    if (number.empty() || number != number_) return;
    // A number no longer stored is the master writer's own refusal, told in its own words.
    if (db.query(std::string("SELECT 1 FROM ") + tables_.master + " WHERE " + tables_.numberColumn + " = ?", {number})
            .empty())
        return;
    master_.requireUnchanged(db);  // locks the master row first, as every writer of the document does
    for (const ShownRow& rows : rows_) rows.requireUnchanged(db);
}

}  // namespace AMBSystem
