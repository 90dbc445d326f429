#pragma once
// A bank reconciliation: one bank account's ledger lines ticked against the bank's statement for a
// period. Saved through the door under its final number, given at its first save (the counter's,
// or one the user typed) and kept; saved again, it replaces its lines. Processing flags each
// ticked ledger line reconciled, refusing a line another reconciliation took meanwhile, and keeps
// the statement's balance as the reconciled balance the next statement starts from. Everything
// on the caller's connection inside its transaction; on false the caller rolls back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

inline constexpr AMBSystem::DocumentTables BankReconciliationTables = AMBSystem::Kinds::BankReconciliation.tables;
inline const AMBSystem::DocumentKind BankReconciliationKind{
    .tables = BankReconciliationTables,
    .dateColumn = AMBSystem::Kinds::BankReconciliation.dateColumn,
    .numbering = AMBSystem::KindNumbering::AtSave,
    .datedPastTheYears = true,
    .missingText = "Invalid Bank Reconciliation No",
    .processedText = "Bank Reconciliation {number} has already been processed.",
    .numberTexts = {.taken = "Bank Reconciliation No", .noLines = {}}};

// What a worksheet saves of a reconciliation: its statement and the lines ticked on it.
struct BankReconciliationEntry {
    struct Line {
        std::optional<int64_t> ledgerLine;  // BL_ID; none: a row the worksheet holds no ledger line for
        Text::DateTime date;
        std::string description;  // empty: not stored
        std::string reference;    // empty: not stored
        std::string documentNo;
        std::string chequeNo;
        double debit = 0;
        double credit = 0;
    };
    std::string companyPrefix;
    std::string branchPrefix;
    std::string documentPrefix;  // the counter's series
    std::string bankAccountNo;   // the full ledger account number
    std::string bankAccountName;
    Text::DateTime date;
    Text::DateTime fromDate;
    Text::DateTime toDate;
    double bookBalance = 0;
    double statementBalance = 0;
    double unreconciled = 0;
    std::string comments;
    std::vector<Line> lines;
};

class BankReconciliation {
public:
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string Number;                             // empty: a new one; after a save: its number
    Text::DateTime LastUpdate;
    const AMBSystem::ShownDocument* Shown = nullptr;  // what the window showed

    const std::string& ErrDesc() const { return errDesc_; }

    // Stores the entry: a new one under the next number (the typed one under manual numbering),
    // else over the saved reconciliation Number.
    bool Save(const BankReconciliationEntry& entry, AMBSystem::TypedIdentity typed = {});
    // Processes the saved reconciliation Number.
    bool Process();

private:
    void writeEntry(Db::Connection& db, const BankReconciliationEntry& entry);
    bool flagLines(Db::Connection& db);
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBBank
