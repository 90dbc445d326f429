#pragma once
// One general-ledger line: the caller sets the properties, stores the line with GLInsert and
// rolls its signed amount (debit positive, credit negative) up the account tree with COAPosting.
//
// Every write goes through the caller's connection and transaction (AdoConnectionObject); the
// class never begins, commits or rolls back. A line is named by its own key, GLID: GLInsert sets
// it to the stored line's GL_ID, GetGLTransaction loads it, and GLUpdate overwrites that line.
// Every line of the books is written here: a line dated in a closed financial year of its
// account's branch is refused ("The financial year of dd/mm/yyyy is closed."), whatever wrote it.

#include <cstdint>
#include <string>

#include "Components/AMBAccounts/AccountTree.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/RowInserter.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class GeneralLedger {
public:
    std::string ADOConnectionString;         // used only by GetGLTransaction
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    std::string DocumentPrefix;
    std::string DocumentNo;
    std::string CurrencySymbol;
    std::string CurrencyCode;
    bool ForeignCurrencyFlag = false;
    std::string AccountNo;
    double FCGLCreditAmount = 0;
    double FCGLDebitAmount = 0;
    double GLCreditAmount = 0;
    double GLDebitAmount = 0;
    std::string GLComments;
    std::string GLDescription;
    Text::DateTime GLDate;
    int32_t GLID = 0;  // GL_ID of the line; 0 = none named
    Text::DateTime LastUpdate;
    std::string ChequeNo;
    Text::DateTime ChequeDate;  // the zero date means no cheque date (stored as Null)
    std::string BankName;
    // A document's reads of its accounts' closed days while it posts its lines; none: each line reads.
    AMBSystem::ClosedLedgerDays* ClosedDays = nullptr;
    // A document's balance moves: COAPosting adds to them, rolled up at the document's end; none:
    // each COAPosting rolls up at once.
    BalanceMoves* Moves = nullptr;

    const std::string& ErrDesc() const { return errDesc_; }

    // The checks of a line; touches no database.
    bool Validation();
    // Stores the line and sets GLID to its key.
    bool GLInsert();
    // Checks the line as GLInsert does and holds it in `rows` (from LedgerRows), stored with the
    // document's other lines when the caller flushes them; GLID stays unknown.
    bool GLInsertInto(Db::RowInserter& rows);
    // Overwrites the line GLID of DocumentNo; with GLID 0, the document's only line.
    bool GLUpdate();
    // Adds Amount to Account_Balance of AccNo and of every account above it (into Moves when set).
    bool COAPosting(const std::string& AccNo, double Amount);
    // Loads the document's first line through a connection of its own.
    bool GetGLTransaction();
    // Reverses the balance effect of every line of DocumentNo and deletes the lines.
    bool GLDelete();
    // Adds Amount to Opening_Balance of AccNo and of every account above it.
    bool Save_OpeningBalance(const std::string& AccNo, double Amount);

private:
    bool fail(const std::string& message);
    // Refuses a line dated in a closed year of its account's branch.
    bool mayStore(Db::Connection& connection);
    bool failLine(const std::string& message);
    Db::Params lineValues(const Db::Value& chequeDate) const;
    Db::Value storedChequeDate() const;
    int32_t lineToUpdate(Db::Connection& connection);
    void loadLine(const Db::Recordset& line);

    std::string errDesc_;
};

// The inserter of many general-ledger lines in a few statements, for GLInsertInto.
Db::RowInserter LedgerRows(Db::Connection& connection);

}  // namespace AMBAccounts
