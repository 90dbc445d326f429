#pragma once
// A bank transaction (a deposit, withdrawal, transfer, debit order or credit note): its save under a
// temporary number, and its processing, which takes the final number, renames the header and its
// lines to it, marks the header posted and posts it: one bank line on the header's bank account and
// one line per detail line on the other side, through the money-side rule. Everything runs on the
// caller's connection inside its transaction; on false the caller rolls back.

#include <cstdint>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

// A transaction's master row, which keeps the number it was saved under once processed; its lines
// are keyed by a column of their own.
inline constexpr AMBSystem::DocumentTables BankTransactionTables = AMBSystem::Kinds::BankTransaction.tables;
inline const AMBSystem::DocumentKind BankTransactionKind{
    .tables = BankTransactionTables,
    .dateColumn = AMBSystem::Kinds::BankTransaction.dateColumn,
    .missingText = "Invalid Bank Trasaction No",
    .processedText = "Bank Transaction {number} has already been processed.",
    .numberTexts = {.taken = "Bank Transaction No", .noLines = "Error while Processing, Invalid Temporary Transaction No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance};

// What a window saves of a transaction.
struct BankTransactionEntry {
    struct Line {
        std::string accountNo;  // full account number
        std::string accountName;
        std::string narration;
        double amount = 0;
        std::string chequeNo;
    };
    std::string companyPrefix;
    std::string branchPrefix;
    std::string documentPrefix;
    std::string type;
    std::string bankAccountNo;
    std::string bankAccountName;
    Text::DateTime date;
    double amount = 0;
    std::string reference;
    std::string chequeNo;
    std::vector<Line> lines;
};

class BankTransaction {
public:
    bool SyncFlag = false;  // posts under the number BTNo holds: no numbering, renaming or counter
    double ManualDocIdentity = 0;  // the identity the user typed, used when DocFlag is set
    bool DocFlag = false;          // the document type numbers by hand
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string BTNo;          // in: the saved number; after success: the final number
    std::string CurrencyCode;  // the transaction's currency, once processed
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;

    const std::string& ErrDesc() const { return errDesc_; }

    // Stores the entry: under the next temporary number when BTNo is empty (BTNo then holds it),
    // else over the saved transaction BTNo.
    bool Save(const BankTransactionEntry& entry);
    bool BT_Process();

private:
    struct Header {
        std::string type;
        double amount = 0;
        Text::DateTime date;
        std::string documentPrefix;
        std::string companyPrefix;
        std::string branchPrefix;
        std::string currencySymbol;
        std::string chequeNo;
        std::string bankAccountName;
        std::string reference;
        std::string bankAccountNo;
    };
    struct Line {
        std::string accountNo;
        double amount = 0;
        std::string narration;
    };

    bool loadHeader(Db::Connection& db);
    bool loadLines(Db::Connection& db);
    bool amountsPositive();
    bool linesAddUp(Db::Connection& db);
    bool typedIdentityValid();
    void writeEntry(Db::Connection& db, const BankTransactionEntry& entry);
    AMBAccounts::PostingLine postingLine(const std::string& side, double amount) const;
    bool BT_Bank_Posting(const std::string& side);
    bool BT_Detail_Posting(const std::string& side);
    bool fail(std::string message);

    Header header_;
    std::vector<Line> lines_;
    std::string errDesc_;
};

}  // namespace AMBBank
