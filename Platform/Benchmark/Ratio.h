#pragma once
// A benchmark's verdict: "ratio <label>: X (limit L) ok" or "... TOO SLOW". In a smoke run
// (Smoke.h) the ratio is printed but not judged: a tiny input says nothing about speed.

#include <string_view>
#include <vector>

namespace Bench {

// The limit of a document saved and processed (or a worksheet loaded) over the bare SQL of the
// same rows and the same guard reads.
inline constexpr double kDocumentLimit = 1.5;

// Runs the registered Google benchmarks and compares the median time of one's repetitions against
// another's.
// Returns the exit code: 0 when every run passed its checks and the ratio is within the limit.
int runAndCompare(std::string_view label, std::string_view measuredPrefix, std::string_view baselinePrefix, double limit);

// Several comparisons of one run, each printed on its own line; 0 when all are within their limits.
struct Comparison {
    std::string_view label;
    std::string_view measuredPrefix;
    std::string_view baselinePrefix;
    double limit;
};
int runAndCompare(const std::vector<Comparison>& comparisons);

// Prints the ratio line of a measure taken by other means; true when within the limit or smoke.
bool reportRatio(std::string_view label, double ratio, double limit);

}  // namespace Bench
