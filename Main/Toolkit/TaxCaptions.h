#pragma once
// The branch's own words for the tax terms, from its sales preferences, which the tax forms and
// the sales documents show as their captions.

#include <optional>
#include <string>

class QWidget;

namespace Toolkit {

class Field;

struct TaxCaptions {
    std::string code;
    std::string rate;
    std::string authority;
    std::string amount;
};
// Nothing after telling the user why they could not be read.
std::optional<TaxCaptions> LoadTaxCaptions();

// The branch's words as the captions of a document's tax boxes; false (told) when they could not
// be read, and the captions stay.
bool ShowTaxCaptions(QWidget& form, const Field& code, const Field& rate, const Field& amount);

}  // namespace Toolkit
