#include "Platform/Benchmark/Rounds.h"

#include <algorithm>

#include "Platform/Benchmark/Smoke.h"

namespace Bench {
namespace {

// At least three rounds, so that the median outlasts one stall; a timed side's time is split over
// seven.
constexpr int kMinimumRounds = 3;
constexpr int kTimedRounds = 7;

// Registers the sides round by round, every other round in the reverse order; configure sets each
// registration's length.
template <class Configure>
void registerRounds(const std::vector<Side>& sides, int rounds, Configure configure) {
    const size_t count = sides.size();
    for (int round = 0; round < rounds; ++round)
        for (size_t turn = 0; turn < count; ++turn) {
            const Side& side = sides[round % 2 ? count - 1 - turn : turn];
            configure(benchmark::RegisterBenchmark(side.name.c_str(), side.run))->Unit(benchmark::kMillisecond);
        }
}

}  // namespace

int roundsOf(int rounds) { return smoke() ? 1 : std::max(rounds, kMinimumRounds); }

void repeatedInRounds(const std::vector<Side>& sides, int rounds) {
    registerRounds(sides, roundsOf(rounds),
                   [](benchmark::internal::Benchmark* bench) { return bench->Iterations(1); });
}

void timedInRounds(const std::vector<Side>& sides, double minSeconds) {
    if (smoke()) return repeatedInRounds(sides, 1);
    registerRounds(sides, kTimedRounds,
                   [minSeconds](benchmark::internal::Benchmark* bench) { return bench->MinTime(minSeconds / kTimedRounds); });
}

}  // namespace Bench
