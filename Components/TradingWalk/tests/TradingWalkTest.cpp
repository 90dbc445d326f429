// A seeded random walk of trading: each seed draws a few hundred steps of the kinds below, every
// one a document saved and processed through the libraries, the shared checks after each; then the
// year end and some trading in the new year. A failing seed is replayed on fresh books with steps
// dropped for as long as it still fails, and the shortest sequence found is printed.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using namespace TradingWalk;

// The kinds of step a seed draws from. A kind whose fault another change mends stays out until it
// lands, its fault named beside it.
const std::vector<StepKind> kTrading = {
    {"cash purchase", CashPurchaseStep},
    {"goods found (adjustment)", AdjustmentIncreaseStep},
    {"goods lost (adjustment)", AdjustmentDecreaseStep},
    {"cash memo", CashMemoStep},
    {"cash purchase by cheque", ChequePurchaseStep},
    {"order, receipt and bill", PurchaseChainStep},
    {"receipt from the customer", ReceiptStep},
    {"payment to the vendor", PaymentStep},
    {"receipt by cheque", ChequeReceiptStep},
    {"payment by cheque", ChequePaymentStep},
    {"receipt on account", ReceiptOnAccountStep},
    {"payment on account", PaymentOnAccountStep},
    {"money on account allocated", OnAccountAllocatedStep},
    {"cheque cleared or dishonoured", ChequeRegisterStep},
    {"customer credit memo", CustomerCreditMemoStep},
    {"customer debit memo", CustomerDebitMemoStep},
    {"vendor debit memo", VendorDebitMemoStep},
    {"vendor credit memo", VendorCreditMemoStep},
    {"journal voucher allocated", AllocatedJournalStep},
    {"journal voucher on account", UnallocatedJournalStep},
    {"purchase return against its source", PurchaseReturnStep},
    {"sales return against its source", SalesReturnStep},
    {"sales order, deliveries and bills", SalesChainStep},
    {"direct delivery, then its bill", DirectDeliveryStep},
};

constexpr uint32_t kSeeds[] = {11, 23, 37};
constexpr int kYearSteps = 80;
constexpr int kNewYearSteps = 10;

struct Step {
    const StepKind* kind;
    uint32_t seed;
    Text::DateTime day;
};

const StepKind kYearEndKind{"year end", YearEndStep};

// The year's steps spread over its days, the year end, then steps early in the new year.
std::vector<Step> plan(const std::vector<StepKind>& kinds, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> kind(0, kinds.size() - 1);
    std::vector<Step> steps;
    for (int i = 0; i < kYearSteps; ++i)
        steps.push_back({&kinds[kind(random)], static_cast<uint32_t>(random()), kYearStart.addDays(i * 360 / kYearSteps)});
    steps.push_back({&kYearEndKind, 0, kYearEnd});
    for (int i = 0; i < kNewYearSteps; ++i)
        steps.push_back({&kinds[kind(random)], static_cast<uint32_t>(random()), kYearEnd.addDays(1 + i)});
    return steps;
}

std::string describe(const std::vector<Step>& steps) {
    std::ostringstream text;
    for (const Step& s : steps)
        text << "\n  " << s.day.year() << "-" << s.day.month() << "-" << s.day.day() << " " << s.kind->name << " (seed "
             << s.seed << ")";
    return text.str();
}

// Where a walk first went wrong: the step after which a check failed or that a library refused.
struct Outcome {
    std::optional<size_t> failedAt;
    std::string finding;
};

class TradingWalkTest : public Testing::DatabaseTest {
protected:
    // The steps on fresh books, the checks after each.
    Outcome walk(const std::vector<Step>& steps) {
        Testing::TestDatabase fresh(engine());
        auto db = fresh.connect();
        WriteBooks(*db);
        Books books{*db, fresh.connectionString(), kYearStart};
        for (size_t i = 0; i < steps.size(); ++i) {
            books.day = steps[i].day;
            Draw draw(steps[i].seed);
            const std::string refused = steps[i].kind->run(books, draw);
            if (!refused.empty()) return {i, "refused: " + refused};
            const ::testing::AssertionResult balanced = Invariants::Balanced(*db);
            if (!balanced) return {i, balanced.message()};
        }
        return {};
    }

    // The first line of a finding: which check failed, or that a library refused.
    static std::string kindOf(const std::string& finding) { return finding.substr(0, finding.find('\n')); }

    // Drops runs of steps, then single steps, for as long as the walk still fails the same way (a
    // sequence that fails otherwise, say a new-year step once the year end is dropped, is another fault).
    std::vector<Step> shrink(std::vector<Step> steps, const std::string& finding) {
        int replays = 0;
        for (size_t chunk = steps.size() / 2; chunk >= 1 && replays < kMaxReplays; chunk /= 2)
            for (size_t start = 0; start < steps.size() && replays < kMaxReplays; ++replays) {
                std::vector<Step> fewer = steps;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(start),
                            fewer.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, fewer.size())));
                const Outcome outcome = walk(fewer);
                if (outcome.failedAt && kindOf(outcome.finding) == kindOf(finding)) {
                    fewer.resize(*outcome.failedAt + 1);
                    steps = fewer;
                } else {
                    start += chunk;
                }
            }
        return steps;
    }

    // Every seed of the kinds, its steps and time printed; a failing one with its shortest sequence.
    void walkSeeds(const std::vector<StepKind>& kinds, const std::vector<uint32_t>& seeds,
                   std::vector<std::vector<Step>>* shrunk = nullptr) {
        for (const uint32_t seed : seeds) {
            const std::vector<Step> steps = plan(kinds, seed);
            const auto started = std::chrono::steady_clock::now();
            const Outcome outcome = walk(steps);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            std::cout << "[ walk     ] " << Testing::engineName(engine()) << " seed " << seed << ": "
                      << (outcome.failedAt ? *outcome.failedAt + 1 : steps.size()) << " steps in " << took.count()
                      << " s" << std::endl;
            if (!outcome.failedAt) continue;
            std::vector<Step> failing(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(*outcome.failedAt + 1));
            failing = shrink(failing, outcome.finding);
            if (shrunk != nullptr) shrunk->push_back(failing);
            ADD_FAILURE() << "seed " << seed << " fails after step " << *outcome.failedAt + 1 << ":\n"
                          << outcome.finding << "\nshortest failing sequence found (" << failing.size()
                          << " steps):" << describe(failing) << "\n  its finding: " << walk(failing).finding;
        }
    }

    static constexpr int kMaxReplays = 120;
};

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksBalancedThroughTheYearEnd) {
    walkSeeds(kTrading, {std::begin(kSeeds), std::end(kSeeds)});
}

// A step that sells without moving its lots: the shortest sequence the walk finds is the purchase
// that made the lot and the faulty sale.
std::string saleThatForgetsItsLot(Books& books, Draw& draw) {
    const std::string refused = CashMemoStep(books, draw);
    books.db.execute("UPDATE Purchase_Log SET Sold_Qty = 0");
    return refused;
}

TEST_P(TradingWalkTest, APlantedFaultShrinksToAHandfulOfSteps) {
    const std::vector<StepKind> kinds = {{"cash purchase", CashPurchaseStep},
                                         {"sale that forgets its lot", saleThatForgetsItsLot}};
    std::vector<std::vector<Step>> shrunk;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        walkSeeds(kinds, {kSeeds[0]}, &shrunk);
    }
    ASSERT_EQ(shrunk.size(), 1u);
    for (const std::vector<Step>& steps : shrunk) {
        EXPECT_LE(steps.size(), 3u) << describe(steps);
        EXPECT_EQ(steps.back().kind->name, std::string("sale that forgets its lot")) << describe(steps);
    }
}

AMB_DATABASE_TEST_SUITE(TradingWalkTest);

}  // namespace
