#pragma once
// The cases of a footer discount spread over a document's lines, as the form tests type them:
// each line by item, quantity and price (a free unit where marked), the discount as a percentage
// or an amount.

#include <string>
#include <vector>

#include "Main/Testing/FormDriver.h"
#include "Platform/Text/Convert.h"

namespace Testing {

struct SpreadLine {
    std::string item, qty, price;
    bool taxable = true;  // ticked where the form asks
    bool free = false;    // the free sample unit
    std::string part = {};  // what a follower takes of the line first, the next one the rest; "": all at once
};

struct SpreadCase {
    const char* name;
    std::vector<SpreadLine> lines;
    const char* percent;  // typed, or else the amount
    const char* amount;
    const char* taxCode = "P10";  // the purchase tax code chosen
};

// The case's discount typed into the percentage box or "txtFCDiscAmt" and left by Enter; the
// discount the form shows.
inline double TypeFooterDiscount(FormDriver& form, const SpreadCase& c, const char* percentBox) {
    const std::string box = *c.percent != 0 ? percentBox : "txtFCDiscAmt";
    form.type(box, *c.percent != 0 ? c.percent : c.amount);
    form.pressEnter(box);
    return Text::Val(form.text("txtFCDiscAmt"));
}

}  // namespace Testing
