#include "Platform/Benchmark/Ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Platform/Benchmark/Smoke.h"

namespace Bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

// Keeps each benchmark's times in the order it ran, and whether any run failed its own check.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) failed_ = true;
            else if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        }
    }
    std::vector<double> timesOf(std::string_view prefix) const {
        for (const auto& [name, times] : times_)
            if (name.rfind(prefix, 0) == 0) return times;
        return {};
    }
    bool failed() const { return failed_; }

private:
    std::map<std::string, std::vector<double>> times_;
    bool failed_ = false;
};

// Each round's ratio, so that a reader sees how steady the verdict is.
void printRounds(std::string_view label, const std::vector<double>& ratios) {
    std::printf("rounds %s:", std::string(label).c_str());
    for (const double ratio : ratios) std::printf(" %.2f", ratio);
    std::printf("\n");
}

// Two sides that ran round by round (Rounds.h) are judged on the median of the rounds' own ratios,
// so that neither one stall nor one lucky round decides; sides that did not run as many times each
// on the ratio of their medians. 0 when either side has no time.
double ratioOf(std::string_view label, const std::vector<double>& measured, const std::vector<double>& baseline) {
    if (measured.empty() || baseline.empty()) return 0;
    if (measured.size() != baseline.size()) {
        const double floor = median(baseline);
        return floor > 0 ? median(measured) / floor : 0;
    }
    std::vector<double> ratios;
    for (size_t round = 0; round < measured.size(); ++round) {
        if (measured[round] <= 0 || baseline[round] <= 0) return 0;
        ratios.push_back(measured[round] / baseline[round]);
    }
    printRounds(label, ratios);
    return median(ratios);
}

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
        const double ratio = ratioOf(c.label, reporter.timesOf(c.measuredPrefix), reporter.timesOf(c.baselinePrefix));
        if (reporter.failed() || ratio <= 0) {
            std::printf("ratio %s: not measured\n", std::string(c.label).c_str());
            status = 1;
        } else if (!reportRatio(c.label, ratio, c.limit)) {
            status = 1;
        }
    }
    return status;
}

}  // namespace Bench
