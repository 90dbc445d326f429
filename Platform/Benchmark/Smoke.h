#pragma once
// Every benchmark also runs once in the test run, so one that no longer runs fails it.
//
// A new benchmark gets that run by being declared with amb_benchmark() in its CMakeLists.txt
// (cmake/Ambrel.cmake): it registers the test "<name>.smoke", which starts the program with
// AMBREL_BENCH_SMOKE=1 and the SMOKE_ARGS given. An executable in a bench/ folder or named
// *_bench that is not declared that way gets the test too, with a warning at configure time, but
// runs at full size there. In the program:
//   - take the input size from size(full, tiny), so the smoke run is quick;
//   - register Google benchmarks through timedInRounds() or repeatedInRounds() (Rounds.h), which
//     run them once in a smoke run;
//   - keep the correctness check of each run (SkipWithError on a wrong result, or
//     checkedUntimed() for a check that must not be timed): a failed check fails the smoke run;
//     the time is never asserted.
// Run on its own, a benchmark takes its full size and prints its ratio (Ratio.h); scripts/bench
// runs every declared benchmark so and tabulates their ratios.

#include <benchmark/benchmark.h>

namespace Bench {

// True in the test run's quick pass (AMBREL_BENCH_SMOKE set and not "0").
bool smoke();

// The full input size, or the tiny one in a smoke run.
int size(int full, int tiny);

// Runs a run's correctness check with the timer paused. A failed check marks the run failed and
// leaves the timer paused (the library aborts on resuming after an error): the caller then
// leaves its loop.
template <class Check>
bool checkedUntimed(benchmark::State& state, Check&& check, const char* failure) {
    state.PauseTiming();
    if (!check()) {
        state.SkipWithError(failure);
        return false;
    }
    state.ResumeTiming();
    return true;
}

}  // namespace Bench
