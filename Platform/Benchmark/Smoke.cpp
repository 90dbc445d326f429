/*
 * Chooses between smoke and full size from the environment, read afresh on each call.
 */
#include "Platform/Benchmark/Smoke.h"

#include <cstdlib>
#include <string_view>

namespace Bench {

bool smoke() {
    const char* value = std::getenv("AMBREL_BENCH_SMOKE");
    // Empty counts as unset; "false" or "00" still means smoke.
    return value && *value && std::string_view(value) != "0";
}

int size(int full, int tiny) { return smoke() ? tiny : full; }

}  // namespace Bench
