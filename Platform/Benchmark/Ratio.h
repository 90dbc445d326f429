#pragma once
// Runs the registered benchmarks and compares the mean time of one against another, printing
// "ratio <label>: X (limit L) ok" or "... TOO SLOW". Returns the exit code: 0 within the limit.

#include <string_view>

namespace Bench {

int runAndCompare(std::string_view label, std::string_view measuredPrefix, std::string_view baselinePrefix, double limit);

}  // namespace Bench
