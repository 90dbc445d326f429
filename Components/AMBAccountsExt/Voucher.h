#pragma once
// A journal voucher: dated lines that debit and credit ledger accounts, customers and vendors.
// Saved under a temporary number from the caller's grid, rewritten while unprocessed, loaded back
// into the grid, and processed once: final number, then every line posted by its kind. The debit
// and credit note is the same document with a party header (DebitCreditNote.h).
//
// Every write runs on the caller's open connection inside its transaction; the verbs never begin,
// commit or roll back. The grid reload reads committed rows on a connection of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccountsExt/VoucherAllocation.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}
namespace AMBSystem {
class RowWriter;
}

namespace AMBAccountsExt {

// Columns of the voucher grid, shared by the voucher and memo forms and the library. Row 0 is the
// heading; lines start in row 1.
namespace VoucherGrid {
constexpr int Kind = 1;         // "General", "Customer" or "Vendor"; empty ends nothing, skips the row
constexpr int Code = 2;         // the code the user sees
constexpr int Name = 3;
constexpr int Description = 4;
constexpr int Debit = 5;
constexpr int Credit = 6;
constexpr int FCDebit = 7;
constexpr int FCCredit = 8;
constexpr int AccountNo = 9;    // the full account number, or company prefix + party code
constexpr int Project = 10;     // filled by the load only
constexpr int ProjectNo = 11;
constexpr int Columns = 12;
}  // namespace VoucherGrid

// The rows a voucher or memo keeps under its number, with the allocation of its party lines.
inline constexpr AMBSystem::DocumentTables VoucherTables = AMBSystem::Kinds::Voucher.tables;
// A voucher's stored lines, each in the books of its account's branch (a party line in the
// voucher's own): when they fall in more than one branch, each branch's lines must balance on their
// own, or the refusal names the first, in the lines' order, that does not.
bool VoucherBalancedInEachBranch(Db::Connection& db, const std::string& number, std::string& errDesc);

inline const AMBSystem::DocumentKind VoucherKind{
    .tables = VoucherTables,
    .keptRows = VoucherAllocationRows(),
    .dateColumn = AMBSystem::Kinds::Voucher.dateColumn,
    .missingText = "Invalid Voucher No",
    .processedText = "Voucher {number} is already processed",
    .numberTexts = {.taken = "Voucher No.", .noLines = "Error while Processing, Invalid Temporary Document No."},
    .posted = &AMBAccounts::HasLedgerLines,
    .balanced = &AMBAccounts::SettleDocumentBalance,
    .balancedInEachBranch = &VoucherBalancedInEachBranch};

// What the lines of a voucher grid come to at home and as entered, each sum rounded once to the
// digits, half away from zero: a voucher is saved only when its debits are its credits.
struct VoucherTotals {
    double debit = 0, credit = 0, fcDebit = 0, fcCredit = 0;

    bool balanced() const { return debit == credit && fcDebit == fcCredit; }
};
VoucherTotals WorkOutVoucherTotals(const GridModel::Grid& lines, int digits);

class Voucher {
public:
    virtual ~Voucher() = default;

    bool SyncFlag = false;          // the document keeps its number and is only posted
    double manualDocIdentity = 0;   // the final identity typed by the user, with DocFlag
    bool DocFlag = false;           // manual numbering
    std::string VoucherRefNo;
    std::string Database;           // accepted; not consulted
    double ExchangeRate = 0;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string ADOConnectionString;
    std::string DocumentName;       // first part of the posting descriptions
    std::string VoucherNo;
    int32_t VoucherIdentity = 0;
    std::string CompanyPrefix;
    std::string DocumentPrefix;
    std::string BranchPrefix;
    Text::DateTime VoucherDate;
    std::string VoucherComments;
    std::string CurrencyCode;
    std::string CurrencySymbol;
    bool ForeignCurrencyFlag = false;
    GridModel::Grid* VoucherGridName = nullptr;  // not owned
    bool ProcessedFlag = false;
    bool CanceledFlag = false;
    double VoucherAmount = 0;
    double VoucherFCAmount = 0;
    std::string ProjNo;  // held only
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;
    // The allocation of the party lines as the user changed it, stored with the voucher by its save
    // in place of both sides' rows stored before; no grids: the party lines stay on account. None:
    // the stored allocation stays. Processing settles what is stored.
    std::optional<VoucherAllocation> Allocation;
    std::string ChequeNo;
    Text::DateTime ChequeDate;  // the zero date: none (stored as Null)
    std::string BankName;
    std::string VoucherFor;

    const std::string& ErrDesc() const { return errDesc_; }

    // Loads the voucher VoucherNo, and its lines into the grid.
    bool Get_Voucher();
    // Saves a new voucher under the next temporary number, left in VoucherNo and VoucherIdentity.
    bool Create_Voucher();
    // Saves the unprocessed voucher VoucherNo again, its lines replaced by the grid's; a number
    // without a row adds one under VoucherIdentity.
    bool Update_Voucher();
    // Gives the saved document PVouchNo its final number (left in VoucherNo) and posts its lines.
    // A processed or cancelled document is refused; so is one whose ledger lines do not balance.
    bool Process_Voucher(std::string PVouchNo);

protected:
    // What a note adds to the voucher.
    virtual bool isNote() const { return false; }
    virtual void writePartyHeader(AMBSystem::RowWriter& /*master*/) const {}
    virtual void loadPartyHeader(const Db::Recordset& /*master*/) {}
    virtual void savePartyLine(Db::Connection& /*db*/, int /*gridRows*/) const {}

    bool fail(std::string message);
    // Foreign-currency flag, code, symbol and stamp of a line, as the grid lines and the party line have them.
    void writeLineCurrency(AMBSystem::RowWriter& line) const;

private:
    bool validate();
    bool save(Db::Connection& db);
    void saveMaster(Db::Connection& db);
    bool saveLines(Db::Connection& db);
    bool saveAllocation(Db::Connection& db);
    bool settleAllocation(Db::Connection& db, const std::string& number);
    std::vector<AMBSystem::PartyCards> partyCards(Db::Connection& db, const std::string& number);
    bool loadMaster(Db::Connection& db);
    void loadLines();
    bool refuseCancelled(Db::Connection& db, const std::string& documentNo);
    bool Post_Voucher_Lines(Db::Connection& db);
    bool postVoucherLines(Db::Connection& db, AMBAccounts::DocumentPosting& document);

    bool masterOnly_ = false;  // set while processing reloads the stored document
    std::string errDesc_;
};

}  // namespace AMBAccountsExt
