#pragma once
// The branch's own words for the tax terms, from its sales preferences, which the tax forms and
// the sales documents show as their captions.

#include <optional>
#include <string>

namespace Toolkit {

struct TaxCaptions {
    std::string code;
    std::string rate;
    std::string authority;
    std::string amount;
};
// Nothing after telling the user why they could not be read.
std::optional<TaxCaptions> LoadTaxCaptions();

}  // namespace Toolkit
