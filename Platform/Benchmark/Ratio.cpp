#include "Platform/Benchmark/Ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "Platform/Benchmark/Smoke.h"

namespace Bench {
namespace {

// Keeps each benchmark's best time over its repetitions (a stall only ever slows a repetition
// down), so that the ratio can be printed at the end, and whether any run failed its own check.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
            } else if (run.run_type == Run::RT_Iteration) {
                const auto [kept, first] = times_.try_emplace(run.benchmark_name(), run.GetAdjustedRealTime());
                if (!first) kept->second = std::min(kept->second, run.GetAdjustedRealTime());
            }
        }
    }
    double timeOf(std::string_view prefix) const {
        for (const auto& [name, time] : times_)
            if (name.rfind(prefix, 0) == 0) return time;
        return 0;
    }
    bool failed() const { return failed_; }

private:
    std::map<std::string, double> times_;
    bool failed_ = false;
};

}  // namespace

bool reportRatio(std::string_view label, double ratio, double limit) {
    const std::string name(label);
    const bool within = ratio <= limit;
    std::printf("ratio %s: %.2f (limit %.2f) %s\n", name.c_str(), ratio, limit,
                smoke() ? "smoke run, not judged" : within ? "ok" : "TOO SLOW");
    return within || smoke();
}

int runAndCompare(std::string_view label, std::string_view measuredPrefix, std::string_view baselinePrefix, double limit) {
    return runAndCompare({{label, measuredPrefix, baselinePrefix, limit}});
}

int runAndCompare(const std::vector<Comparison>& comparisons) {
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int status = 0;
    for (const Comparison& c : comparisons) {
        const double measured = reporter.timeOf(c.measuredPrefix);
        const double baseline = reporter.timeOf(c.baselinePrefix);
        if (reporter.failed() || measured <= 0 || baseline <= 0) {
            std::printf("ratio %s: not measured\n", std::string(c.label).c_str());
            status = 1;
        } else if (!reportRatio(c.label, measured / baseline, c.limit)) {
            status = 1;
        }
    }
    return status;
}

}  // namespace Bench
