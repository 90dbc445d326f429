#pragma once
// The one rule for the control account of a customer's or vendor's line, whatever document posts
// it: the branch's own copy of the receivable or payable account its preferences name, the
// company and branch in front of the preference from its fifth character. A branch whose
// preferences still name the head office's accounts thus keeps one receivable and one payable.

#include <string>

namespace AMBAccounts {

// Empty when the preference is shorter than five characters (no account named).
std::string PartyControlAccount(const std::string& company, const std::string& branch, const std::string& preference);

}  // namespace AMBAccounts
