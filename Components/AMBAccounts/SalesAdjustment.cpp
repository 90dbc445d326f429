/*
 * Converts the adjustment identity between its stored integer and the text that callers read and
 * assign.
 */
#include "Components/AMBAccounts/SalesAdjustment.h"

#include "Platform/Text/Convert.h"

namespace AMBAccounts {

std::string SalesAdjustment::ArAdjIdentity() const { return std::to_string(arAdjIdentity_); }

void SalesAdjustment::ArAdjIdentity(std::string_view value) { arAdjIdentity_ = Text::CLng(value); }

}  // namespace AMBAccounts
