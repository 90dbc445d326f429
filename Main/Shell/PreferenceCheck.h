#pragma once
// The checks before a form opens by right number: the user holds the right, and the branch's
// sales or purchase preferences name every account the documents post to.

#include <cstdint>

#include "Main/Toolkit/RightForms.h"

namespace Shell {

// True when the current user holds the right, directly or through a group. Otherwise the user is
// told (the failure's text when the rights cannot be read) and the result is false.
bool UserHoldsRight(int32_t rightsNo);

// True when the right needs no check or the current company and branch have a preference row
// with every tested account set. Otherwise tells the user (the right's message when the row is
// missing or an account is blank, the failure's text when the row cannot be read) and is false.
bool PreferencesAllowRight(int32_t rightsNo);

}  // namespace Shell
