#pragma once
// A source line's figures (its amount, its part of a discount) followed along the documents that
// take its quantity in parts: each part takes the share of its quantity, worked out from the
// running total so that the parts of one line add up to the line's figure to the cent and the part
// that completes the line takes what is left. Every follower (delivery of an order, invoice of a
// delivery, receipt of a purchase order, bill of a receipt) works its parts out here.

#include <cmath>
#include <vector>

#include "Platform/Text/Convert.h"

namespace AMBSystem {

// whole × part ÷ of with its binary noise taken off, so that a half is a half: 0.83 × 1.25 ÷ 2.5 is
// 0.415, not 0.41499999999999998, and rounds to 0.42.
inline double Proportion(double whole, double part, double of) { return Text::RoundHalfAway(whole * part / of, 9); }

// The share of `whole` (spread over `total`) that `quantity` takes after `before` was taken; halves
// away from zero, as the document forms show shares.
inline double QuantityShare(double whole, double total, double before, double quantity, int digits) {
    if (total == 0) return 0;
    return Text::RoundHalfAway(Proportion(whole, before + quantity, total), digits) -
           Text::RoundHalfAway(Proportion(whole, before, total), digits);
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

// Whether a share stored at save is one that the running total moved while other parts of its line
// were processed: by a cent at most. A figure further off was given to the line otherwise (typed,
// or a document's own discount) and is kept.
inline bool MovedByRunningTotal(double stored, double now, int digits) {
    return stored != now && std::fabs(stored - now) <= std::pow(10.0, -digits) + 1e-9;
}

// `total` (a document's discount or tax, a tax over its authorities) spread over its lines by their
// weights: each line takes its part rounded once, halves away from zero with the binary noise taken
// off, and the last weighted line takes what the others left, so the shares add up to `total` to
// the cent. A line marked in `skip` (free of charge, not taxed) weighs nothing and takes no share;
// nothing is spread over no weight. Every spread of money over lines is this one.
inline std::vector<double> SpreadWithRemainder(double total, const std::vector<double>& weights, int digits,
                                               const std::vector<bool>& skip = {}) {
    const auto skipped = [&](size_t i) { return i < skip.size() && skip[i]; };
    const auto rounded = [&](double value) { return Text::RoundHalfAway(Text::RoundHalfAway(value, 9), digits) + 0.0; };
    double whole = 0;
    size_t last = weights.size();
    for (size_t i = 0; i < weights.size(); ++i)
        if (!skipped(i)) {
            whole += weights[i];
            last = i;
        }
    std::vector<double> shares(weights.size(), 0.0);
    if (whole == 0) return shares;
    double given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (skipped(i)) continue;
        shares[i] = i == last ? rounded(total - given) : rounded(Proportion(total, weights[i], whole));
        given += shares[i];
    }
    return shares;
}

}  // namespace AMBSystem
