#pragma once
// One line of a bank account's own ledger (Bank_Ledger): the caller sets the properties,
// BL_Insert stores the line, and BL_GLPosting writes the same line into the general ledger.
// Rolling the amount into the account balances is the caller's step (see MoneySide.h, which
// does all three in the order the posting routines need).
//
// Every statement runs on the caller's connection inside its transaction.

#include <string>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

class BankLedger {
public:
    std::string ConnectionString;                   // handed on to the general-ledger line only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    // The document whose lines the ledger copy is one of (GeneralLedger::Document); none: it is written at once.
    AMBAccounts::DocumentPosting* Document = nullptr;

    Text::DateTime BLDate;
    std::string Accountno;
    std::string AccountName;  // replaced by the bank's own name when Bank_List holds one
    std::string BLDescription;
    double BLDebitAmount = 0;
    double BLFCDebitAmount = 0;
    double BLCreditAmount = 0;
    double BLFCCreditAmount = 0;
    std::string DocumentNo;
    std::string DocumentPrefix;
    bool ForeignCurrencyFlag = false;
    std::string CurrencyCode;
    std::string CurrencySymbol;
    std::string BLComments;
    std::string BLChequeNo;
    bool YearEndFlag = false;  // stored only
    Text::DateTime LastUpdate;
    Text::DateTime BLChequeDate;  // the zero date: no cheque date (stored as Null)
    std::string BLBankName;

    const std::string& ErrDesc() const { return errDesc_; }

    // The checks of a line; reads no table.
    bool Validation();
    // Stores the Bank_Ledger row; amounts as set, the reconciliation flag at its default 0.
    bool BL_Insert();
    // Writes the line into General_Ledger; needs a Bank_Ledger line of the document first.
    bool BL_GLPosting();

    // The line in the neutral names the posting routines use, and a bank line made from one.
    AMBAccounts::PostingLine Line() const;
    static BankLedger Of(const AMBAccounts::PostingLine& line, Db::Connection* connection);

private:
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBBank
