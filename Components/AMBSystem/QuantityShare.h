#pragma once
// A source line's figures (its amount, its part of a discount) followed along the documents that
// take its quantity in parts: each part takes the share of its quantity, worked out from the
// running total so that the parts of one line add up to the line's figure to the cent and the part
// that completes the line takes what is left. Every follower (delivery of an order, invoice of a
// delivery, receipt of a purchase order, bill of a receipt) works its parts out here.

#include "Platform/Text/Convert.h"

namespace AMBSystem {

// The share of `whole` (spread over `total`) that `quantity` takes after `before` was taken; halves
// away from zero, as the document forms show shares.
inline double QuantityShare(double whole, double total, double before, double quantity, int digits) {
    if (total == 0) return 0;
    return Text::RoundHalfAway(whole * (before + quantity) / total, digits) -
           Text::RoundHalfAway(whole * before / total, digits);
}

// A source line as its followers see it: its whole quantity and what earlier followers took.
struct SourceLine {
    double quantity = 0;
    double taken = 0;
    // `whole`'s share for `part` more of the quantity.
    double share(double whole, double part, int digits) const {
        return QuantityShare(whole, quantity, taken, part, digits);
    }
};

}  // namespace AMBSystem
