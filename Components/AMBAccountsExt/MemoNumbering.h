#pragma once
// The debit or credit memo a processed return raises: the number it is first written under, its
// lines, and its processing inside the caller's transaction. The memo series ("DRM", "CRM") is
// numbered by hand when its Document_Prefix row says so: the caller asks the user before its
// transaction and hands the identity over; otherwise the next temporary number of the series is
// drawn.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/DocumentNumbering.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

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

// One line of the memo, as the voucher tables keep it.
struct MemoLine {
    std::string voucherNo;
    std::string kind;  // the party's ("Customer", "Vendor") or "General"
    std::string accountNo;
    std::string accountName;
    bool debit = false;
    double fcAmount = 0;
    double amount = 0;
    int16_t slNo = 0;
};

// What every line of one memo carries alike.
struct MemoLineCommon {
    std::string description;  // names the memo as the program's own
    bool foreign = false;
    std::string currencyCode;
    std::string currencySymbol;
    Text::DateTime lastUpdate;
};

void WriteMemoLine(Db::Connection& db, const MemoLine& line, const MemoLineCommon& common);

// Processes the memo written under `voucherNo` through the voucher library, on the caller's
// connection and in its transaction (the manual identity when `manual`); its final number in
// `finalNo`. False with errDesc.
bool ProcessMemo(Db::Connection* db, const std::string& connectionString, const std::string& voucherNo,
                 double manualIdentity, bool manual, const Text::DateTime& lastUpdate, std::string& finalNo,
                 std::string& errDesc);

}  // namespace AMBAccountsExt
