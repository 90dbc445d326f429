#pragma once
// A line's discount kept in step: a typed percentage gives the discount per unit from the price,
// a typed discount per unit gives the percentage. Every kind's line grid asks here.

namespace AMBAccounts {

// Which of the two the user typed (a quantity or price edit re-derives as a percentage does).
enum class DiscountTyped { Percent, PerUnit };

struct LineDiscount {
    double percent = 0;
    double perUnit = 0;  // money off each unit
};

struct LineDiscountRules {
    int digits = 2;  // the per-unit discount's, as the kind keeps it (price or amount digits)
    // Orders and purchases: a percentage of 0 leaves the discount per unit as it was (one typed on
    // a line without a price); the sales lines clear it.
    bool zeroPercentKeepsPerUnit = false;
};

// The per-unit discount is rounded once, halves away from zero; the percentage is kept as worked
// out. A line without a price derives no percentage, and a percentage of its price is 0 off.
LineDiscount LineDiscountAfterEdit(double price, LineDiscount given, DiscountTyped typed, LineDiscountRules rules);

}  // namespace AMBAccounts
