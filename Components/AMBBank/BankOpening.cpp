/*
 * Keeps a bank's opening amount on its row until it is booked, then books it. ProcessBankOpening
 * hands two steps to ProcessDocument: load refuses a branch whose openings are processed, and work
 * writes the reconciled bank line, then moves the ledger account's opening balance. The row, the
 * line and the account all take the amount through keptAmount, so they carry the same figure. A
 * refused booking comes back as false with its text in errDesc.
 */
#include "Components/AMBBank/BankOpening.h"

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBBank/BankLedger.h"
#include "Components/AMBSystem/AmountBound.h"
#include "Platform/Text/Convert.h"

namespace AMBBank {
namespace {

constexpr const char* kOpeningPrefix = "BOB";

bool openingRefused(std::string& errDesc, std::string text) {
    errDesc = std::move(text);
    return false;
}

// The typed balance as the books keep it.
double keptAmount(Db::Connection& db, const BankOpening& o) {
    return Text::RoundHalfAway(o.amount, AMBAccounts::CompanyAmountDigits(db, o.companyPrefix));
}

bool bookLine(Db::Connection& db, const BankOpening& o, const std::string& number, const Text::DateTime& lastUpdate,
              std::string& errDesc) {
    BankLedger line;
    line.AdoConnectionObject = &db;
    line.Accountno = o.accountNo;
    line.AccountName = o.accountName;
    line.BLDate = o.yearStart;
    line.DocumentNo = number;
    line.DocumentPrefix = kOpeningPrefix;
    line.BLDescription = "Opening Balance";
    AMBAccounts::TakeHomeCurrency(db, o.companyPrefix, o.branchPrefix, line.CurrencyCode, line.CurrencySymbol);
    line.BLChequeDate = o.yearStart;
    const double amount = keptAmount(db, o);
    // The sign picks the side: 250 becomes a debit of 250 and a credit of 0, -250 a credit of 250
    // and a debit of 0, and 0 still writes a line with both at 0. The foreign amounts equal the
    // home ones because the line is in the home currency.
    line.BLDebitAmount = line.BLFCDebitAmount = amount > 0 ? amount : 0;
    line.BLCreditAmount = line.BLFCCreditAmount = amount < 0 ? -amount : 0;
    line.ForeignCurrencyFlag = false;
    line.BLComments = "OpeningBalance";
    line.LastUpdate = lastUpdate;
    if (!line.BL_Insert()) return openingRefused(errDesc, line.ErrDesc());
    // The balance the bank's statement showed when the books began: the first reconciliation
    // starts from it.
    db.execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1 WHERE Document_No = ? AND Account_No = ?",
               {number, o.accountNo});
    return true;
}

}  // namespace

bool BranchOpeningProcessed(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix) {
    // One processed account closes the whole branch. A Null flag does not count, since comparing
    // Null with 0 is not true in SQL.
    return !db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ? AND"
                     " Processed_Flag <> 0",
                     {companyPrefix, branchPrefix})
                .empty();
}

void SaveBankOpening(Db::Connection& db, const BankOpening& o) {
    db.execute("UPDATE Bank_List SET Bank_OB_Amount = ? WHERE Bank_Account_No = ? AND Company_Prefix = ? AND"
               " Branch_Prefix = ? AND (Processed_Flag IS NULL OR Processed_Flag = 0)",
               {AMBSystem::WithinAmountBound(keptAmount(db, o)), o.bankAccountNo, o.companyPrefix, o.branchPrefix});
}

bool ProcessBankOpening(Db::Connection& db, const BankOpening& o, const Text::DateTime& lastUpdate,
                        std::string& number, std::string& errDesc) {
    AMBSystem::DocumentProcess process{.number = o.accountNo,
                                       .documentPrefix = kOpeningPrefix,
                                       .lastUpdate = lastUpdate,
                                       .documentDate = o.yearStart};
    const auto load = [&] {
        // openingRefused always returns false, so the right-hand side sets the text and fails the
        // step in one expression.
        return !BranchOpeningProcessed(db, o.companyPrefix, o.branchPrefix) || openingRefused(errDesc, kBankOpeningProcessed);
    };
    const auto work = [&] {
        // The number is read from process when the step runs, not when the lambda is made, which
        // is why process is captured by reference.
        number = process.postingNumber;
        // The line goes first, so a refused one leaves the account's opening balance unmoved.
        if (!bookLine(db, o, number, lastUpdate, errDesc)) return false;
        AMBAccounts::MoveOpeningBalance(db, o.accountNo, keptAmount(db, o), lastUpdate);
        return true;
    };
    return AMBSystem::ProcessDocument(db, BankOpeningKind, process, errDesc, {.load = load, .work = work});
}

}  // namespace AMBBank
