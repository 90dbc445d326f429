#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"

namespace {

class SilentReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

// Each test registers its own sides and judges them as a full run does.
class RoundsTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("AMBREL_BENCH_SMOKE");
        benchmark::ClearRegisteredBenchmarks();
    }
    void TearDown() override { benchmark::ClearRegisteredBenchmarks(); }
};

// Busy for the given wall time, as a side's work would be.
void busyFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// A side whose run n lasts spans[n] milliseconds.
Bench::Side lasting(const std::string& name, std::vector<int> spans) {
    auto runs = std::make_shared<size_t>(0);
    return {name, [spans, runs](benchmark::State& state) {
                for (auto _ : state) busyFor(std::chrono::milliseconds(spans.at((*runs)++ % spans.size())));
            }};
}

TEST_F(RoundsTest, SidesTakeTurnsAndEveryOtherRoundStartsFromTheEnd) {
    std::string order;
    const auto noting = [&order](char side) {
        return [&order, side](benchmark::State& state) {
            for (auto _ : state) order += side;
        };
    };
    Bench::repeatedInRounds({{"A", noting('A')}, {"B", noting('B')}, {"C", noting('C')}}, 3);
    SilentReporter silent;
    benchmark::RunSpecifiedBenchmarks(&silent);
    EXPECT_EQ(order, "ABCCBAABC");
}

// Round by round the measured side takes half, four times and a third of the baseline's time: the
// median of those is a half, where the ratio of the sides' medians (20 ms over 20 ms) would be 1.
TEST_F(RoundsTest, TheVerdictIsTheMedianOfTheRoundsOwnRatios) {
    Bench::repeatedInRounds({lasting("Measured", {10, 60, 20}), lasting("Baseline", {20, 15, 60})}, 3);
    testing::internal::CaptureStdout();
    const int withinHalf = Bench::runAndCompare("paired", "Measured", "Baseline", 0.75);
    const std::string printed = testing::internal::GetCapturedStdout();
    std::smatch ratio;
    ASSERT_TRUE(std::regex_search(printed, ratio, std::regex(R"(ratio paired: ([0-9.]+) \(limit 0\.75\) ok)")))
        << printed;
    EXPECT_NEAR(std::stod(ratio[1]), 0.5, 0.15);
    EXPECT_EQ(withinHalf, 0);
}

TEST_F(RoundsTest, ARatioOverItsLimitFailsTheRun) {
    Bench::repeatedInRounds({lasting("Measured", {20}), lasting("Baseline", {10})}, 3);
    testing::internal::CaptureStdout();
    const int status = Bench::runAndCompare("doubled", "Measured", "Baseline", 1.5);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("TOO SLOW"), std::string::npos) << printed;
    EXPECT_EQ(status, 1);
}

}  // namespace
