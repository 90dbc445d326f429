#pragma once
// Deleting a document that was saved and not processed: what it held on its source goes back
// first, then its lines and its master row. A processed document is never deleted.

#include <functional>
#include <string>

#include "Components/AMBSystem/DocumentNumbering.h"
#include "Platform/Database/Connection.h"

namespace AMBSystem {

// With the master row read for update and refused as DocumentOpenForUpdate refuses (a number no
// longer stored, a processed document: processedText), runs giveBack (none: the document holds
// nothing) and deletes the detail rows and the master row. False with errDesc; the caller rolls
// back.
bool DeleteSavedDocument(Db::Connection& db, const DocumentTables& tables, const std::string& number,
                         const std::string& processedText, std::string& errDesc,
                         const std::function<bool()>& giveBack = {});

}  // namespace AMBSystem
