#pragma once
// The number a debit or credit memo raised by a processed return is first written under. The memo
// series ("DRM", "CRM") is numbered by hand when its Document_Prefix row says so: the caller asks
// the user before its transaction and hands the identity over; otherwise the next temporary
// number of the series is drawn.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/DocumentNumbering.h"
#include "Platform/Database/Connection.h"

namespace AMBAccountsExt {

struct MemoNumber {
    std::string temporary;  // company + branch + series + "TMP" + identity
    bool manual = false;    // the identity is the user's: processing numbers the memo with it
    int32_t identity = 0;
};

// memoName is "Debit" or "Credit", as the refusals name the memo: a typed identity that is not a
// whole number above 0 ("Please Enter Valid Numeric Debit Memo No "), or that a memo has already
// ("Debit Memo No Already Exists "). With automatic numbering `numbering` holds the draw for its
// completion once the memo's rows are written. False with errDesc.
bool DrawMemoNumber(Db::Connection& db, AMBSystem::DocumentNumbering& numbering, double typedIdentity,
                    const std::string& memoName, MemoNumber& number, std::string& errDesc);

}  // namespace AMBAccountsExt
