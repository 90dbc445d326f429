#pragma once
// What a right number of the toolbar opens, and which branch preferences must be complete first.

#include <cstdint>
#include <string>
#include <string_view>

namespace Toolkit {

enum class PreferenceCheck { None, Sales, Purchase };

// The form a right number opens ("" for none). The sales invoice opens on 306, while its
// document type is 305.
std::string_view FormOfRight(int32_t rightsNo);

// Customers, receipts and the sales range 301..308 need the sales preferences; vendors, payments
// and the purchase range 401..411 the purchase preferences, also for numbers that open nothing.
PreferenceCheck CheckOfRight(int32_t rightsNo);

// What the user is told when the check of the right fails.
std::string PreferenceMessage(PreferenceCheck check, int32_t rightsNo);

}  // namespace Toolkit
