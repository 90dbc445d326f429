// The new year's opening document (general-ledger, receivable and payable lines under one number
// of the head office's "AOB" counter) and the account balances rebuilt from it.

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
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

}  // namespace

bool YearEndProcess::Create_Opening_Balances() {
    const bool written = RunYearEndStep(errDesc_, ":", " Error while creating Opening Balances",
                                        [&] { return createLedgerOpenings(db()); });
    return written && Create_Bank_Balances() && Create_Item_OB() && Create_Vendor_OB() && Create_Customer_OB() &&
           Create_StockMovement_OB();
}

bool YearEndProcess::createLedgerOpenings(Db::Connection& cn) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = CompanyPrefix;
    counter.BranchPrefix = HOBranchPrefix;
    counter.DocumentPrefix = kOpeningPrefix;
    if (!counter.Get_Last_Counter(cn)) return fail(AMBSystem::CounterFailure(counter));
    openingDocumentNo_ = CompanyPrefix.str() + HOBranchPrefix + kOpeningPrefix + counter.NextDocumentNo();
    const Text::DateTime stamp = Text::DateTime::now();

    AMBAccounts::GeneralLedger ledger;
    ledger.AdoConnectionObject = &cn;
    ledger.GLDate = nYearStartDate_;
    ledger.DocumentNo = openingDocumentNo_;
    ledger.DocumentPrefix = kOpeningPrefix;
    ledger.GLDescription = "Balance brought forward";
    ledger.CurrencyCode = CurrencyCode;
    ledger.CurrencySymbol = CurrencySymbol;
    ledger.LastUpdate = stamp;
    for (Db::Recordset rows = cn.query("SELECT * FROM YearEnd_GLTemp ORDER BY Account_No"); !rows.eof();
         rows.moveNext()) {
        const OpeningAmount line = OpeningAmount::Of(rows);
        ledger.AccountNo = rows["Account_No"].toString();
        ledger.GLDebitAmount = ledger.FCGLDebitAmount = line.debitAmount();
        ledger.GLCreditAmount = ledger.FCGLCreditAmount = line.creditAmount();
        if (!ledger.GLInsert()) return fail(ledger.ErrDesc());
    }

    AMBAccounts::AccountsReceivable receivable;
    receivable.AdoConnectionObject = &cn;
    receivable.ARLDate = nYearStartDate_;
    receivable.DocumentNo = openingDocumentNo_;
    receivable.DocumentPrefix = "COB";
    receivable.CurrencyCode = CurrencyCode;
    receivable.CurrencySymbol = CurrencySymbol;
    receivable.LastUpdate = stamp;
    for (Db::Recordset rows = cn.query("SELECT * FROM YearEnd_ARLTemp ORDER BY Customer_Code"); !rows.eof();
         rows.moveNext()) {
        const OpeningAmount line = OpeningAmount::Of(rows);
        receivable.AccountNo = rows["Account_No"].toString();
        receivable.CustomerCode = rows["Customer_Code"].toString();
        receivable.ARLDescription = "Customer opening balance brought forward Customer Code : " + receivable.CustomerCode;
        receivable.ARLDebitAmount = receivable.FCARLDebitAmount = line.debitAmount();
        receivable.ARLCreditAmount = receivable.FCARLCreditAmount = line.creditAmount();
        if (!receivable.AR_Insert_Transaction()) return fail(receivable.ErrDesc());
    }

    AMBAccounts::AccountsPayable payable;
    payable.AdoConnectionObject = &cn;
    payable.APLDate = nYearStartDate_;
    payable.DocumentNo = openingDocumentNo_;
    payable.DocumentPrefix = "VOB";
    payable.CurrencyCode = CurrencyCode;
    payable.CurrencySymbol = CurrencySymbol;
    payable.LastUpdate = stamp;
    for (Db::Recordset rows = cn.query("SELECT * FROM YearEnd_APLTemp ORDER BY Vendor_Code"); !rows.eof();
         rows.moveNext()) {
        const OpeningAmount line = OpeningAmount::Of(rows);
        payable.AccountNo = rows["Account_No"].toString();
        payable.VendorCode = rows["Vendor_Code"].toString();
        payable.APLDescription = "Vendor opening balance brought forward Vendor Code : " + payable.VendorCode;
        payable.APLDebitAmount = payable.FCAPLDebitAmount = line.debitAmount();
        payable.APLCreditAmount = payable.FCAPLCreditAmount = line.creditAmount();
        if (!payable.AP_Insert_Transaction()) return fail(payable.ErrDesc());
    }

    // The balances were summed unrounded: a leftover of the last digit goes to retained earnings.
    std::string refusal;
    if (!AMBAccounts::SettleComputedDocumentBalance(cn, openingDocumentNo_, CurrencyDecimals,
                                                    {retainedEarningsAccountNo_}, refusal))
        return fail(refusal);
    if (!counter.Increase_Counter()) return fail(AMBSystem::CounterFailure(counter));
    return true;
}

// From the opening document's own lines, so that a corrected leftover reaches the opening balance
// too. Once the openings are posted the branch's accounts take no typed opening balance.
bool YearEndProcess::Update_COA_OB() {
    return RunYearEndStep(errDesc_, ":", "Error while updating Opening Balances", [&] {
        Db::Connection& cn = db();
        Db::Recordset accounts = cn.query(
            "SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Amount FROM General_Ledger"
            " WHERE Document_No = ? GROUP BY Account_No",
            {openingDocumentNo_});
        for (; !accounts.eof(); accounts.moveNext())
            cn.execute("UPDATE Chart_Of_Accounts SET Opening_Balance = COALESCE(Opening_Balance, 0) + ?"
                       " WHERE Account_No = ?",
                       {accounts["Amount"], accounts["Account_No"]});
        cn.execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Branch_Prefix = ?", {BranchPrefix});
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
