#pragma once
// What the receivable and payable sub-ledgers share: a line in neutral names, the line's table and
// its party's card, and the writes that keep the party's running balance equal to what its lines
// moved. Every write goes through the caller's connection, inside its transaction.

#include <string>
#include <string_view>
#include <vector>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBSystem/PartyCards.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

// What one line adds to its party's balances.
struct PartyMovement {
    double home = 0;
    double foreign = 0;
};

// One sub-ledger line, whichever ledger it belongs to.
struct SubLedgerLine {
    Text::DateTime date;
    std::string accountNo;
    std::string description;
    double debit = 0;
    double credit = 0;
    double fcDebit = 0;
    double fcCredit = 0;
    std::string comments;
    std::string documentNo;
    std::string documentPrefix;
    bool foreignCurrency = false;
    std::string currencyCode;
    std::string currencySymbol;
    std::string partyCode;
    Text::DateTime lastUpdate;
    std::string chequeNo;
    Text::DateTime chequeDate;  // the zero date: none
    std::string bankName;
};

// A sub-ledger's table, its party's card and its balance rule.
struct SubLedgerKind {
    std::string table;        // Accounts_Receivable_Ledger
    std::string idColumn;     // ARL_ID
    std::string line;         // ARL: the stem of the line's own column names
    std::string partyTable;   // Customer_Master
    std::string partyColumn;  // Customer_Code, in the line and on the card
    std::string balanceColumn;
    std::string fcBalanceColumn;
    PartyMovement (*movement)(std::string_view documentPrefix, double debit, double credit, double fcDebit,
                              double fcCredit);

    std::string column(std::string_view stem) const;  // "Date" -> "ARL_Date"
};

// Optional texts (comments, cheque number, bank): written as given, or only when not blank.
enum class OptionalTexts { AsGiven, WhenNotBlank };

class SubLedger {
public:
    SubLedger(const SubLedgerKind& kind, Db::Connection& connection) : kind_(kind), connection_(connection) {}

    // The columns of a line; a zero cheque date is stored as Null.
    AMBSystem::RowWriter columns(const SubLedgerLine& line, OptionalTexts texts) const;
    // Stores the row and moves the party's balance by what the line moves.
    void insert(const AMBSystem::RowWriter& row, const SubLedgerLine& line);
    // Rewrites the document's first line and moves the balances by the difference; false when the
    // document has no line.
    bool updateFirst(const AMBSystem::RowWriter& row, const SubLedgerLine& line);
    // Deletes every line of the document and takes back what each had moved.
    void deleteDocument(const std::string& documentNo, const Text::DateTime& stamp);
    // The document's first line, or an empty recordset; locked for a change unless only read.
    enum class Purpose { Change, Read };
    Db::Recordset firstLine(const std::string& documentNo, Purpose purpose = Purpose::Change);

private:
    PartyMovement storedMovement(const Db::Recordset& row) const;
    void moveParty(const std::string& partyCode, PartyMovement by, const Text::DateTime& stamp);
    // The same move, as a write made with another statement.
    void partyMove(AMBSystem::LeadingWrites& writes, const std::string& partyCode, PartyMovement by,
                   const Text::DateTime& stamp) const;

    const SubLedgerKind& kind_;
    Db::Connection& connection_;
};

// The cards of the kind's parties of those codes, which a verb holds (HoldPartyCards, or its door
// in its order) before the documents they own, its counter and the ledger.
AMBSystem::PartyCards PartyCardsOf(const SubLedgerKind& kind, std::vector<std::string> partyCodes);

// True when the document has a stored line, through a General lookup given either the caller's
// connection or a connection string; false with errDesc taking the lookup's text (empty when
// there is simply no line).
bool DocumentHasLine(const SubLedgerKind& kind, const std::string& documentNo, Db::Connection* connection,
                     const std::string& connectionString, std::string& errDesc);

// A general-ledger line carrying the same values as the sub-ledger line.
GeneralLedger LedgerCopy(const SubLedgerLine& line, Db::Connection* connection, const std::string& connectionString);

// Characters from..from+count-1 (counted from 1) of a text, shorter near its end.
std::string Mid(const std::string& text, size_t from, size_t count);

}  // namespace AMBAccounts
