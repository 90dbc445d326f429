// The new year's opening document (general-ledger, receivable and payable lines under one number
// of the head office's "AOB" counter) and the account balances rebuilt from it.

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/ChartOfAccounts.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBAccountsExt/YearEndStep.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Components/AMBSystem/CounterTransaction.h"

#include <cmath>

namespace AMBAccountsExt {
namespace {

constexpr const char* kOpeningPrefix = "AOB";

// A work-table row as a line: its amount, and whether it stands on the debit side. A type other
// than "Debit" reads "Credit", as the work tables were filled.
struct OpeningAmount {
    double amount;
    bool debit;

    static OpeningAmount Of(const Db::Recordset& row) {
        const double balance = row["Balance"].toDouble();
        return {std::fabs(balance), (row["Balance_Type"].toString() == "Debit") == (balance > 0)};
    }
    double debitAmount() const { return debit ? amount : 0; }
    double creditAmount() const { return debit ? 0 : amount; }
};

std::string partyOpeningText(const std::string& party, const std::string& code) {
    return party + " opening balance brought forward " + party + " Code : " + code;
}

}  // namespace

bool YearEndProcess::Create_Opening_Balances() {
    const bool written = RunYearEndStep(errDesc_, ":", " Error while creating Opening Balances",
                                        [&] { return createLedgerOpenings(db()); });
    return written && Create_Bank_Balances() && Create_Item_OB() && Create_Vendor_OB() && Create_Customer_OB() &&
           Post_Money_On_Account() && Create_StockMovement_OB();
}

bool YearEndProcess::createLedgerOpenings(Db::Connection& cn) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = CompanyPrefix;
    counter.BranchPrefix = HOBranchPrefix;
    counter.DocumentPrefix = kOpeningPrefix;
    if (!counter.Get_Last_Counter(cn)) return fail(AMBSystem::CounterFailure(counter));
    openingDocumentNo_ = CompanyPrefix.str() + HOBranchPrefix + kOpeningPrefix + counter.NextDocumentNo();
    const Text::DateTime stamp = Text::DateTime::now();

    // Every ledger takes the opening document's lines alike: one line per row of its work table,
    // in code order; what differs is the line's own columns.
    const auto post = [&](auto& ledger, const char* prefix, const char* workTable, const char* codeColumn,
                          auto&& insert) {
        ledger.AdoConnectionObject = &cn;
        ledger.DocumentNo = openingDocumentNo_;
        ledger.DocumentPrefix = prefix;
        ledger.CurrencyCode = CurrencyCode;
        ledger.CurrencySymbol = CurrencySymbol;
        ledger.LastUpdate = stamp;
        for (Db::Recordset rows = cn.query(std::string("SELECT * FROM ") + workTable + " ORDER BY " + codeColumn);
             !rows.eof(); rows.moveNext()) {
            ledger.AccountNo = rows["Account_No"].toString();
            if (!insert(rows[codeColumn].toString(), OpeningAmount::Of(rows))) return fail(ledger.ErrDesc());
        }
        return true;
    };

    AMBAccounts::GeneralLedger ledger;
    ledger.GLDate = nYearStartDate_;
    ledger.GLDescription = "Balance brought forward";
    const bool general = post(ledger, kOpeningPrefix, "YearEnd_GLTemp", "Account_No",
                              [&](const std::string&, const OpeningAmount& line) {
                                  ledger.GLDebitAmount = ledger.FCGLDebitAmount = line.debitAmount();
                                  ledger.GLCreditAmount = ledger.FCGLCreditAmount = line.creditAmount();
                                  return ledger.GLInsert();
                              });
    if (!general) return false;

    AMBAccounts::AccountsReceivable receivable;
    receivable.ARLDate = nYearStartDate_;
    const bool customers = post(receivable, "COB", "YearEnd_ARLTemp", "Customer_Code",
                                [&](const std::string& code, const OpeningAmount& line) {
                                    receivable.CustomerCode = code;
                                    receivable.ARLDescription = partyOpeningText("Customer", code);
                                    receivable.ARLDebitAmount = receivable.FCARLDebitAmount = line.debitAmount();
                                    receivable.ARLCreditAmount = receivable.FCARLCreditAmount = line.creditAmount();
                                    return receivable.AR_Insert_Transaction();
                                });
    if (!customers) return false;

    AMBAccounts::AccountsPayable payable;
    payable.APLDate = nYearStartDate_;
    const bool vendors = post(payable, "VOB", "YearEnd_APLTemp", "Vendor_Code",
                              [&](const std::string& code, const OpeningAmount& line) {
                                  payable.VendorCode = code;
                                  payable.APLDescription = partyOpeningText("Vendor", code);
                                  payable.APLDebitAmount = payable.FCAPLDebitAmount = line.debitAmount();
                                  payable.APLCreditAmount = payable.FCAPLCreditAmount = line.creditAmount();
                                  return payable.AP_Insert_Transaction();
                              });
    if (!vendors) return false;

    // The balances were summed unrounded: a leftover of the last digit goes to retained earnings.
    std::string refusal;
    if (!AMBAccounts::SettleComputedDocumentBalance(cn, openingDocumentNo_, CurrencyDecimals,
                                                    {retainedEarningsAccountNo_}, refusal))
        return fail(refusal);
    if (!counter.Increase_Counter()) return fail(AMBSystem::CounterFailure(counter));
    return true;
}

// From the opening document's own lines, so that a corrected leftover reaches the opening balance
// too. Once the openings are posted the branch's accounts take no typed opening balance: flagged 2,
// carried by the year end, unless the user's account openings had flagged them 1.
bool YearEndProcess::Update_COA_OB() {
    return RunYearEndStep(errDesc_, ":", "Error while updating Opening Balances", [&] {
        Db::Connection& cn = db();
        Db::Recordset accounts = cn.query(
            "SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Amount FROM General_Ledger"
            " WHERE Document_No = ? GROUP BY Account_No",
            {openingDocumentNo_});
        for (; !accounts.eof(); accounts.moveNext())
            AMBAccounts::MoveOpeningBalance(cn, accounts["Account_No"].toString(), accounts["Amount"].toDouble(), {});
        cn.execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 2 WHERE Branch_Prefix = ?"
                   " AND COALESCE(Processed_Flag, 0) = 0",
                   {BranchPrefix});
        return true;
    });
}

// Rebuilds what Clear_COA cleared: every line from the new year on, whichever branch's document
// posted it, on the branch's accounts; and the opening document's lines on accounts of other
// branches (the head office's retained earnings), which Clear_COA did not clear.
bool YearEndProcess::Update_COA_AB() {
    return RunYearEndStep(errDesc_, ":", " Error while Updating Account Balances", [&] {
        Db::Connection& cn = db();
        Db::Recordset moved = cn.query(
            "SELECT g.Account_No, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount) AS Amount FROM General_Ledger g"
            " JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
            " WHERE (c.Branch_Prefix = ? AND g.GL_Date >= ?) OR (g.Document_No = ? AND c.Branch_Prefix <> ?)"
            " GROUP BY g.Account_No ORDER BY g.Account_No",
            {BranchPrefix, nYearStartDate_, openingDocumentNo_, BranchPrefix});
        for (; !moved.eof(); moved.moveNext()) {
            const double amount = moved["Amount"].toDouble();
            if (amount != 0 && !COAPosting(moved["Account_No"].toString(), amount)) return false;
        }
        return true;
    });
}

}  // namespace AMBAccountsExt
