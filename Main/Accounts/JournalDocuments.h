#pragma once
// What the voucher and memo windows share around their stored documents (both kept in
// Voucher_Master): the number lookup over the branch's documents of one kind, the test of a typed
// final number, the release of a type's numbering lock after a refused processing, and how a
// refused entry is told.

#include <optional>
#include <string>

class QWidget;

namespace Db {
class Connection;
}

namespace Accounts {

struct JournalLookup {
    std::string documentType;  // Document_Type of the types listed: "Voucher", "DebitCredit"
    std::string noun;          // "Voucher", "Memo": the headings and the caption
    std::string plural;        // the dialog's record count: "Vouchers"
};

// The full number of the document picked from the four lists (saved, processed, cancelled, all).
std::optional<std::string> LookupJournalDocument(const JournalLookup& lookup, QWidget* parent);

// Whether the final number that identity would give in the current company and branch is stored.
bool JournalNumberTaken(const std::string& documentPrefix, const std::string& identity);

// The type's lock emptied and stamped, on the caller's connection.
void UnlockDocumentType(Db::Connection& db, const std::string& documentPrefix);

// The number from its eighth character on, as the windows show it.
std::string IdentityPart(const std::string& number);
// A refusal of what the user entered: OK, no icon, the program's title.
void RefuseEntry(const std::string& text);

}  // namespace Accounts
