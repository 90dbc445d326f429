#pragma once
// A line's discount followed along its documents by quantity: each part takes the share of its
// quantity, worked out from the running total so that the parts of one line add up to its discount
// to the cent and the part that completes the line takes what is left.

#include "Platform/Text/Convert.h"

namespace AMBSales {

// The share of `whole` (spread over `total`) that `quantity` takes after `before` was taken; halves
// away from zero, as the document forms show shares.
inline double QuantityShare(double whole, double total, double before, double quantity, int digits) {
    if (total == 0) return 0;
    return Text::RoundHalfAway(whole * (before + quantity) / total, digits) -
           Text::RoundHalfAway(whole * before / total, digits);
}

}  // namespace AMBSales
