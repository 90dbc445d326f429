#pragma once
// What the tax authority and tax code forms share: the branch's tax wording and their lookups.

#include "Main/Toolkit/TaxCaptions.h"

class QWidget;

namespace Masters {

// The branch's words for the tax terms (the toolkit's, which the sales documents share).
using Toolkit::LoadTaxCaptions;
using Toolkit::TaxCaptions;

// The lookup of the branch's tax authorities; true when one was chosen (Result1 the code without
// prefixes, Result3 its name, Result4 its rate).
bool ShowAuthorityLookup(QWidget* parent);
// The lookup of the branch's tax codes; true when one was chosen (Result1 the code, Result3 its
// description, Result4 its type, Result5 its rate).
bool ShowTaxCodeLookup(QWidget* parent);

}  // namespace Masters
