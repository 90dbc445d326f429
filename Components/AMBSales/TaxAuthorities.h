#pragma once
// One tax authority of a company and branch: the body that receives part of a tax, with its rate
// and the ledger account its share is posted on. SaveAuthorities works inside the caller's
// transaction when it hands its connection over, else on a connection of its own and commits at
// once.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBSales {

class TaxAuthorities {
public:
    std::string AccountNo;    // full account number
    std::string AccountName;  // as it stood when the authority was saved
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string ConnectionString;
    std::string AuthorityDesc;
    std::string AuthorityCode;  // without prefixes; stored as company + branch prefix + code
    double TaxRate = 0;         // percent
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the authority or rewrites its row; another user adding the same code at the same
    // moment is refused rather than overwritten.
    bool SaveAuthorities();
    // Loads the authority; a code without a row leaves the properties and answers True.
    bool GetAuthorities();

private:
    bool saveOn(Db::Connection& db);
    std::string storedCode() const { return CompanyPrefix + BranchPrefix + AuthorityCode; }

    std::string errDesc_;
};

}  // namespace AMBSales
