#include "Components/AMBSystem/GlobalVariables.h"

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {

std::string GlobalVariables::RightToLeft() const {
    return Text::BoolText(rightToLeft_);
}

void GlobalVariables::RightToLeft(std::string_view value) {
    rightToLeft_ = Text::CBool(value);  // throws before anything changes
}

std::string GlobalVariables::StringValidation(std::string_view mString, bool mValidate) {
    return Text::ReplaceQuotes(mString, mValidate);
}

}  // namespace AMBSystem
