#pragma once
// Header texts of lookup grids: field names written in proper case, with a short first word
// (up to three letters, as GRN or LPO) in capitals.

#include <string>
#include <string_view>

namespace Toolkit {

std::string LookupHeader(std::string_view fieldName);

}  // namespace Toolkit
