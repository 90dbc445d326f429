/*
 * Builds a control account number by putting the trimmed company and branch in place of the
 * preference's first four characters.
 */
#include "Components/AMBAccounts/ControlAccount.h"

#include "Components/AMBAccounts/SubLedger.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {

std::string PartyControlAccount(const std::string& company, const std::string& branch, const std::string& preference) {
    const std::string named = Text::Trim(preference);
    if (named.size() < 5) return {};
    // Company AB, branch 01 and preference XY991200 give AB011200.
    return Text::Trim(company) + Text::Trim(branch) + Mid(named, 5, std::string::npos);
}

}  // namespace AMBAccounts
