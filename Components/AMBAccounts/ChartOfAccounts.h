#pragma once
// Adds an amount to one account's opening balance through a connection the caller passes.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class ChartOfAccounts {
public:
    Text::DateTime LastUpdate;  // stamp written into Last_Update

    const std::string& ErrDesc() const { return errDesc_; }

    // A Null opening balance becomes Amount; the accounts above are not touched. An empty AccNo
    // fails without a message; a zero Amount succeeds without a change.
    bool COAOBPosting(Db::Connection* Connection, const std::string& AccNo, double Amount);

private:
    std::string errDesc_;
};

}  // namespace AMBAccounts
