#pragma once
// The sides a ratio compares (Ratio.h), registered round by round: each round runs every side once,
// the next round in the reverse order (A B, B A, A B ...). A burst of load on a shared machine then
// falls on both sides of a round, and neither side always runs on what the other left behind; the
// verdict is the median of the rounds' own ratios. A smoke run (Smoke.h) runs one round of one
// iteration.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace Bench {

// One side: a Google benchmark's body under the name the comparison finds it by.
struct Side {
    std::string name;
    std::function<void(benchmark::State&)> run;
};

// The rounds repeatedInRounds() runs for the rounds asked: at least three, one in a smoke run.
int roundsOf(int rounds);

// Each side's loop runs once a round, for the given number of rounds (at least three).
void repeatedInRounds(const std::vector<Side>& sides, int rounds);

// Each side runs for about minSeconds in all, split over a fixed number of rounds; within a round
// the library chooses how many iterations fill its share.
void timedInRounds(const std::vector<Side>& sides, double minSeconds);

}  // namespace Bench
