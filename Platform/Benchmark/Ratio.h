#pragma once
// A benchmark's verdict: "ratio <label>: X (limit L) ok" or "... TOO SLOW". In a smoke run
// (Smoke.h) the ratio is printed but not judged: a tiny input says nothing about speed.

#include <initializer_list>
#include <string_view>

namespace Bench {

// The mean time of one benchmark against another's, and the most it may be.
struct Comparison {
    std::string_view label;
    std::string_view measuredPrefix;
    std::string_view baselinePrefix;
    double limit;
};

// Runs the registered Google benchmarks and compares the mean time of one against another.
// Returns the exit code: 0 when every run passed its checks and the ratio is within the limit.
int runAndCompare(std::string_view label, std::string_view measuredPrefix, std::string_view baselinePrefix, double limit);
// The same with several ratios, each printed and judged.
int runAndCompare(std::initializer_list<Comparison> comparisons);

// Prints the ratio line of a measure taken by other means; true when within the limit or smoke.
bool reportRatio(std::string_view label, double ratio, double limit);

}  // namespace Bench
