#pragma once
// One general-ledger line: the caller sets the properties, stores the line with GLInsert and
// rolls its signed amount (debit positive, credit negative) up the account tree with COAPosting.
//
// Every write goes through the caller's connection and transaction (AdoConnectionObject); the
// class never begins, commits or rolls back. A line is named by its own key, GLID: GLInsert sets
// it to the stored line's GL_ID, GetGLTransaction loads it, and GLUpdate overwrites that line.
// Every line of the books is written here: a line dated in a closed financial year of its
// account's branch is refused ("The financial year of dd/mm/yyyy is closed."), whatever wrote it.
// A document's lines may come as one call (DocumentPosting below): each is judged as it is posted
// and held, and the closed days, the lines and the tree are written once, at the document's end.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/AccountTree.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/RowInserter.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class DocumentPosting;
struct PostingLine;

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
    // Reads of the accounts' closed days that lines outside a document share; none: each line reads.
    AMBSystem::ClosedLedgerDays* ClosedDays = nullptr;
    // The document the line is part of: GLInsert judges the line and holds it there (GLID stays 0),
    // COAPosting adds its move there, both written at the document's end; none: each writes at once.
    DocumentPosting* Document = nullptr;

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
    // Adds Amount to Account_Balance of AccNo and of every account above it (into Document when set).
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

// A document's lines as one call to the writer. Only GeneralLedger adds to it: a line is judged as
// it is posted (every check of GLInsert but its day) and held. store() then reads every account the
// lines and moves name with the accounts above them at once, refuses a line dated in a closed year
// of its account's branch with GLInsert's text (each branch's closed day read once), judges every
// chain, and only then writes the lines and moves each account of the tree once by its sum: a
// refusal stores nothing. The ledger's lock is taken for that last move alone, after every party
// row the lines moved.
class DocumentPosting {
public:
    // Makes the line post as part of this document (LedgerPosting.h).
    void share(PostingLine& line);
    // Reads the accounts the lines will name, every account above them and their branches' closed
    // days, ahead of the locks the writing is done under; store() reads again only when its lines
    // name an account this did not read.
    void readAhead(Db::Connection& connection, const std::vector<std::string>& accountNos);
    // Writes what is held and forgets it; false with errDesc for a refusal. Throws Db::DatabaseError
    // or std::runtime_error (a broken chain: AccountTree), having written nothing of it.
    bool store(Db::Connection& connection, std::string& errDesc);

private:
    friend class GeneralLedger;
    struct HeldLine {
        std::string accountNo;
        Text::DateTime day;
        Db::Params values;
    };

    void writeLines(Db::Connection& connection);

    std::vector<HeldLine> lines_;
    BalanceMoves moves_;
    std::optional<TreeAccounts> ahead_;
    AMBSystem::ClosedBranchDays closedDays_;
};

}  // namespace AMBAccounts
