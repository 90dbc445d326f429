#pragma once
// A benchmark's verdict: "ratio <label>: X (limit L) ok" or "... TOO SLOW". In a smoke run
// (Smoke.h) the ratio is printed but not judged: a tiny input says nothing about speed.

#include <string_view>
#include <vector>

namespace Bench {

// The limit of a document saved and processed (or a worksheet loaded) over the bare SQL of the
// same rows and the same guard reads.
inline constexpr double kDocumentLimit = 1.5;

// Runs the registered Google benchmarks and compares one's times against another's: the median of
// their rounds' ratios where they ran round by round (Rounds.h).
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

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

// Prints the ratio line of a measure taken by other means; true when within the limit or smoke.
bool reportRatio(std::string_view label, double ratio, double limit);

}  // namespace Bench
