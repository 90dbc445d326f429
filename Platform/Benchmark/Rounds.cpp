#include "Platform/Benchmark/Rounds.h"

#include <algorithm>

#include "Platform/Benchmark/Smoke.h"

namespace Bench {
namespace {

// Enough rounds that the median outlasts a few stalls of a busy machine.
constexpr int kMinimumRounds = 3;
constexpr int kTimedRounds = 7;

// Registers the sides round by round; configure sets each registration's length.
template <class Configure>
void registerRounds(const std::vector<Side>& sides, int rounds, Configure configure) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<const Side*> order;
        for (const Side& side : sides) order.push_back(&side);
        if (round % 2) std::reverse(order.begin(), order.end());
        for (const Side* side : order)
            configure(benchmark::RegisterBenchmark(side->name.c_str(), side->run))->Unit(benchmark::kMillisecond);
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
