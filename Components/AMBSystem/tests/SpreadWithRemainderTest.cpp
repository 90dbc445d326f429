// A document's discount spread over its lines: shares rounded once that add up to the discount,
// the last weighted line taking the remainder, free lines none.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Components/AMBSystem/QuantityShare.h"

namespace {

TEST(SpreadWithRemainderTest, SharesAddUpToTheTotalAndFreeLinesTakeNone) {
    const struct {
        const char* name;
        double total;
        std::vector<double> weights;
        std::vector<bool> skip;
        std::vector<double> shares;
    } cases[] = {
        {"a single line", 0.73, {20.87}, {}, {0.73}},
        {"odd cents over three equal lines", 0.10, {1, 1, 1}, {}, {0.03, 0.03, 0.04}},
        {"50 % off odd cents", 0.02, {0.01, 0.01, 0.01}, {}, {0.01, 0.01, 0}},
        {"50 % off halves, rounded away", 0.50, {0.25, 0.25, 0.50}, {}, {0.13, 0.13, 0.24}},
        {"a free line last", 5.00, {30, 20, 0}, {false, false, true}, {3.00, 2.00, 0}},
        {"a free line first, priced", 1.00, {50, 10, 30}, {true, false, false}, {0, 0.25, 0.75}},
        {"the 3.5 % of 459.99", 16.10, {300.00, 159.99}, {}, {10.50, 5.60}},
        {"no weight", 1.00, {0, 0}, {}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> shares = AMBSystem::SpreadWithRemainder(c.total, c.weights, 2, c.skip);
        ASSERT_EQ(shares.size(), c.shares.size());
        for (size_t i = 0; i < shares.size(); ++i) EXPECT_DOUBLE_EQ(shares[i], c.shares[i]) << i;
        const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
        if (std::accumulate(c.weights.begin(), c.weights.end(), 0.0) > 0) {
            EXPECT_NEAR(sum, c.total, 1e-9);
        }
    }
}

// A line's parts follow the running total, and a half is a half whatever binary noise the product
// carries: 0.83 of discount over 2.5, billed 1.25 and 1.25, is 0.42 then 0.41.
TEST(QuantityShareTest, PartsFollowTheRunningTotalAndAHalfRoundsAway) {
    const struct {
        const char* name;
        double whole, total, before, quantity, share;
    } cases[] = {
        {"the first half of 0.83", 0.83, 2.5, 0, 1.25, 0.42},
        {"the second half of 0.83", 0.83, 2.5, 1.25, 1.25, 0.41},
        {"a third of 10.00", 10.00, 3, 0, 1, 3.33},
        {"the second third of 10.00", 10.00, 3, 1, 1, 3.34},
        {"0.17 of 0.5 of 1.25", 1.25, 0.5, 0, 0.17, 0.43},
        {"nothing to spread over", 5.00, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AMBSystem::QuantityShare(c.whole, c.total, c.before, c.quantity, 2), c.share, 1e-9);
    }
}

}  // namespace
