#pragma once
// The largest figure the books keep. Amounts are doubles, and a balance moved by a posting is
// cleared of binary noise at six decimals, the most any company keeps: that holds while what a
// balance adds and takes away stays below a few 10^9. Below 10^9 an amount, a price or a quantity
// keeps its cents, and balances of many of them add up to their lines to the cent; far beyond it
// they drift (after one voucher of 10^15, small ones left their balances cents away from their lines).

#include <cmath>
#include <stdexcept>
#include <string>

namespace AMBSystem {

inline constexpr double AmountBound = 1e9;  // refused at the bound and beyond
inline constexpr int AmountBoundDigits = 9;  // the figures before the point below it

// At or beyond the bound, either way round; a figure that is no number too.
inline bool BeyondAmountBound(double figure) { return !(std::fabs(figure) < AmountBound); }

inline std::string BeyondAmountBoundText() {
    return "Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to the cent.";
}

// The figure, or std::runtime_error with the bound's text when it is at or beyond the bound: the
// check of every figure a save or a process stores.
inline double WithinAmountBound(double figure) {
    if (BeyondAmountBound(figure)) throw std::runtime_error(BeyondAmountBoundText());
    return figure;
}

}  // namespace AMBSystem
