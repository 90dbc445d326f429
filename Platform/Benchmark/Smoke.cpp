#include "Platform/Benchmark/Smoke.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Bench {

bool smoke() {
    const char* value = std::getenv("AMBREL_BENCH_SMOKE");
    return value && *value && std::string_view(value) != "0";
}

int size(int full, int tiny) { return smoke() ? tiny : full; }

// The time is split over repetitions, and the ratio judges their median (Ratio.cpp): one stall of
// the machine spoils one repetition, not the verdict.
constexpr int kRepetitions = 3;

benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* bench, double minSeconds) {
    return smoke() ? bench->Iterations(1) : bench->MinTime(minSeconds / kRepetitions)->Repetitions(kRepetitions);
}

benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* bench, int iterations) {
    return smoke() ? bench->Iterations(1) : bench->Iterations(1)->Repetitions(std::max(iterations, kRepetitions));
}

}  // namespace Bench
