#include "Platform/Benchmark/Smoke.h"

#include <cstdlib>
#include <string_view>

namespace Bench {

bool smoke() {
    const char* value = std::getenv("AMBREL_BENCH_SMOKE");
    return value && *value && std::string_view(value) != "0";
}

int size(int full, int tiny) { return smoke() ? tiny : full; }

benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* bench, double minSeconds) {
    return smoke() ? bench->Iterations(1) : bench->MinTime(minSeconds);
}

benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* bench, int iterations) {
    return bench->Iterations(smoke() ? 1 : iterations);
}

}  // namespace Bench
