#pragma once
// The exchange variance of foreign-currency customer receipts: for each allocation of the branch
// whose receipt falls between FromDate and CutOffDate and that no revaluation has posted yet (the
// view ExchangeVariance), the receipt's value at its own rate against the home value stored at
// the document's rate. A non-zero variance posts a line on the branch's exchange-variance account
// and a receivable line for the customer on the receivable control account, and marks the
// receipt's allocation revalued. The lines of one run carry one number of the DocumentPrefix
// counter; the run's document must balance.
//
// Everything runs on the caller's connection inside its transaction (the preferences included);
// the class never begins, commits or rolls back.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccountsExt {

class FCRevaluation {
public:
    std::string DocumentPrefix;  // stored unchanged
    std::string Database;        // held only
    std::string ConnectionString;  // held only: the caller's connection serves every read
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;
    Text::DateTime FromDate;
    Text::DateTime CutOffDate;

    const std::string& ErrDesc() const { return errDesc_; }
    // The run's document number; empty before Adjustment_Posting drew one.
    const std::string& DocumentNo() const { return documentNo_; }

    bool Adjustment_Posting();

    // The two lines of one allocation. dblAmt is the home amount without sign; strType "Credit"
    // (exactly) puts it on the credit side, anything else on the debit side.
    bool AdjExchangeVariancePosting(const std::string& strAcNo, double dblAmt, double dblFCAmt,
                                    const std::string& strType, const Text::DateTime& pRecDate,
                                    const std::string& pRecNo, const std::string& pDocPrefix,
                                    const std::string& pCurrCode, const std::string& pCurrSymbol,
                                    const std::string& pCustCode, const std::string& pCustName, bool pForCurFlag,
                                    const std::string& pRecComments);
    bool AdjCustomerAccountPosting(const std::string& strAcNo, double dblAmt, double dblFCAmt,
                                   const std::string& strType, const Text::DateTime& pRecDate,
                                   const std::string& pRecNo, const std::string& pDocPrefix,
                                   const std::string& pCurrCode, const std::string& pCurrSymbol,
                                   const std::string& pCustCode, const std::string& pCustName, bool pForCurFlag,
                                   const std::string& pRecComments);
    // Marks the receipt's allocation revalued.
    bool UpdateAdjustmentMaster(const std::string& pReceiptNo);

private:
    bool fail(std::string message);
    bool post(Db::Connection& db);

    std::string errDesc_;
    int64_t counterValue_ = 0;
    std::string documentNo_;
};

}  // namespace AMBAccountsExt
