#pragma once
// What the tax authority and tax code forms share: the branch's tax wording and their lookups.

#include <optional>
#include <string>

class QWidget;

namespace Masters {

// The branch's words for tax code, rate and authority; nothing after telling the user why they
// could not be read.
struct TaxCaptions {
    std::string code;
    std::string rate;
    std::string authority;
};
std::optional<TaxCaptions> LoadTaxCaptions();

// The lookup of the branch's tax authorities; true when one was chosen (Result1 the code without
// prefixes, Result3 its name, Result4 its rate).
bool ShowAuthorityLookup(QWidget* parent);
// The lookup of the branch's tax codes; true when one was chosen (Result1 the code, Result3 its
// description, Result4 its type, Result5 its rate).
bool ShowTaxCodeLookup(QWidget* parent);

}  // namespace Masters
