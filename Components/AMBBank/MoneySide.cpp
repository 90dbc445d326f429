/*
 * Puts one posting line on an account by the bank route or the ledger route. PostMoneyLine first
 * settles whether the account is a bank account, by the caller's word or a Bank_List lookup, and
 * the form then fixes the order of the writes. The first step that fails ends the posting and its
 * message goes out through errDesc.
 */
#include "Components/AMBBank/MoneySide.h"

#include "Components/AMBBank/BankLedger.h"
#include "Components/AMBSystem/General.h"

namespace AMBBank {
namespace {

struct BankLookup {
    bool bank = false;
    std::string error;  // the lookup failed
};

// ExistDocument answers false both for an unlisted account and for a failed lookup, so the error
// text tells them apart: empty means an ordinary account.
BankLookup lookUp(const std::string& accountNo, Db::Connection* connection) {
    AMBSystem::General general;
    general.AdoConnectionObject = connection;
    BankLookup result;
    result.bank = general.ExistDocument("Bank_List", "Account_No", accountNo);
    if (!result.bank) result.error = general.ErrDesc();
    return result;
}

bool fail(std::string& errDesc, const std::string& message) {
    errDesc = message;
    return false;
}

// Bank line, its general-ledger copy, then the balance move.
bool postBankFirst(const AMBAccounts::PostingLine& line, Db::Connection* connection, std::string& errDesc) {
    BankLedger bank = BankLedger::Of(line, connection);
    if (!bank.BL_Insert() || !bank.BL_GLPosting()) return fail(errDesc, bank.ErrDesc());
    AMBAccounts::GeneralLedger roll;
    roll.AdoConnectionObject = connection;
    roll.LastUpdate = line.lastUpdate;
    roll.Document = line.document;
    if (!roll.COAPosting(bank.Accountno, line.balanceMove())) return fail(errDesc, roll.ErrDesc());
    return true;
}

bool insertBankLine(const AMBAccounts::PostingLine& line, Db::Connection* connection, std::string& errDesc) {
    BankLedger bank = BankLedger::Of(line, connection);
    return bank.BL_Insert() || fail(errDesc, bank.ErrDesc());
}

}  // namespace

bool PostMoneyLine(const AMBAccounts::PostingLine& line, Db::Connection* connection, std::string& errDesc,
                   MoneySide form, AccountKind kind) {
    // Returns before the lookup, so kind plays no part in this form.
    if (form == MoneySide::BankLineOnly) return insertBankLine(line, connection, errDesc);
    bool bank = kind == AccountKind::Bank;
    if (!bank) {
        const BankLookup lookup = lookUp(line.accountNo, connection);
        if (!lookup.error.empty()) return fail(errDesc, lookup.error);
        bank = lookup.bank;
    }
    if (form == MoneySide::BankFirst)
        return bank ? postBankFirst(line, connection, errDesc) : AMBAccounts::PostLedgerLine(line, connection, errDesc);
    if (!AMBAccounts::PostLedgerLine(line, connection, errDesc)) return false;
    // PostLedgerLine has already written the ledger line, so BL_GLPosting here would put the
    // amount in the ledger twice.
    return !bank || insertBankLine(line, connection, errDesc);
}

}  // namespace AMBBank
