/*
 * Deletes a saved document in steps, each reached only when the one before it succeeded, within
 * the caller's transaction.
 */
#include "Components/AMBSystem/SavedDocumentDeletion.h"

namespace AMBSystem {

bool DeleteSavedDocument(Db::Connection& db, const DocumentTables& tables, const std::string& number,
                         const std::string& processedText, std::string& errDesc,
                         const std::function<bool()>& giveBack) {
    if (!DocumentOpenForUpdate(db, tables, number, processedText, errDesc)) return false;
    // Runs while the document's rows are still stored, so it can read them; on false, errDesc is
    // not filled in here.
    if (giveBack && !giveBack()) return false;
    if (tables.detail != nullptr)
        db.execute(std::string("DELETE FROM ") + tables.detail + " WHERE " + tables.numberColumn + " = ?", {number});
    db.execute(std::string("DELETE FROM ") + tables.master + " WHERE " + tables.numberColumn + " = ?", {number});
    return true;
}

}  // namespace AMBSystem
