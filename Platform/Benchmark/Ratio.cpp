#include "Platform/Benchmark/Ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace Bench {
namespace {

// Keeps each benchmark's mean time so that the ratio can be printed at the end.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    double timeOf(std::string_view prefix) const {
        for (const auto& [name, time] : times_)
            if (name.rfind(prefix, 0) == 0) return time;
        return 0;
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int runAndCompare(std::string_view label, std::string_view measuredPrefix, std::string_view baselinePrefix, double limit) {
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double measured = reporter.timeOf(measuredPrefix);
    const double baseline = reporter.timeOf(baselinePrefix);
    const std::string name(label);
    if (measured <= 0 || baseline <= 0) {
        std::printf("ratio %s: not measured\n", name.c_str());
        return 1;
    }
    const double ratio = measured / baseline;
    std::printf("ratio %s: %.2f (limit %.2f) %s\n", name.c_str(), ratio, limit, ratio <= limit ? "ok" : "TOO SLOW");
    return ratio <= limit ? 0 : 1;
}

}  // namespace Bench
