#include "Platform/Benchmark/Ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Platform/Benchmark/Smoke.h"

namespace Bench {
namespace {

// Keeps each benchmark's times over its repetitions and judges it on their median, so that
// neither one stall nor one lucky run decides; and whether any run failed its own check.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) failed_ = true;
            else if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        }
    }
    double timeOf(std::string_view prefix) const {
        for (const auto& [name, times] : times_)
            if (name.rfind(prefix, 0) == 0) return median(times);
        return 0;
    }
    bool failed() const { return failed_; }

private:
    static double median(std::vector<double> times) {
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> times_;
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
