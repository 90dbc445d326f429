// A seeded random walk of trading: each seed draws some ninety steps of the kinds below, every one
// a document saved and processed through the libraries (or an attempt the books must refuse). After
// each the shared checks run and the books are compared with the walk's own model of them, to the
// cent; then the year end and some trading in the new year. A failing seed is replayed on fresh
// books with steps dropped for as long as it still fails, and the shortest sequence found is printed.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "Components/TradingWalk/tests/ModelCheck.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using namespace TradingWalk;

// The kinds of step a seed draws from.
const std::vector<StepKind> kAllTrading = {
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
    {"sales return of an average item against its source", AverageSalesReturnStep},
    {"sales order, deliveries and bills", SalesChainStep},
    {"a delivery billed in part, the rest brought back against it", RestOfADeliveryReturnedStep},
    {"direct delivery, then its bill", DirectDeliveryStep},
    {"money past what is open or held (refused)", MoneyPastWhatIsOpenStep},
    {"an order billed again through its receipt (refused)", BillPastWhatIsLeftStep},
};

// What meets a fault another change mends stays out of the run until it lands: the lead turns each
// on after the merge by taking it off these lists.
const std::set<std::string> kKindsWaitingForAMend = {};
const std::set<uint32_t> kSeedsWaitingForAMend = {};

// The kinds whose names are among `names` (or with `among` false, are not).
std::vector<StepKind> named(const std::vector<StepKind>& kinds, const std::set<std::string>& names, bool among) {
    std::vector<StepKind> taken;
    for (const StepKind& kind : kinds)
        if ((names.count(kind.name) > 0) == among) taken.push_back(kind);
    return taken;
}
std::vector<StepKind> without(const std::vector<StepKind>& kinds, const std::set<std::string>& waiting) {
    return named(kinds, waiting, false);
}
const std::vector<StepKind> kTrading = without(kAllTrading, kKindsWaitingForAMend);

// The kinds along the chains, in a list of their own so the plans of the seeds above stay as they are.
const std::vector<StepKind> kAlongTheChains = {
    {"an order received in two parts, billed by each receipt or by the order", PartReceiptsStep},
    {"two receipts of one order line saved before either is processed", ReceiptsSideBySideStep},
    {"goods sent back against their receipt, then against its bill", ReturnAroundTheBillStep},
    {"receipt from the customer less a discount", DiscountedReceiptStep},
};
std::vector<StepKind> with(std::vector<StepKind> kinds, const std::vector<StepKind>& more) {
    kinds.insert(kinds.end(), more.begin(), more.end());
    return kinds;
}
const std::vector<StepKind> kTradingAlongTheChains = with(kTrading, kAlongTheChains);
// The seeds of those kinds' own plans waiting for a mend.
const std::set<uint32_t> kChainSeedsWaitingForAMend = {};

// Two bills of one delivery line saved side by side, in a list of their own for the same reason.
const std::vector<StepKind> kBillsSideBySide = {
    {"two invoices of one delivery line saved side by side, processed in either order", InvoicesSideBySideStep},
};
const std::vector<StepKind> kTradingWithBillsSideBySide = with(kTrading, kBillsSideBySide);
const std::set<uint32_t> kSideBySideSeedsWaitingForAMend = {};

// Orders whose processing makes their own delivery and invoice, in a list of their own likewise.
const std::vector<StepKind> kOrdersThatFollowThemselves = {
    {"a sales order that makes its own delivery and invoice, billed and brought back in part",
     OrderMakesItsOwnDeliveryStep},
};
const std::vector<StepKind> kTradingWithOrdersThatFollowThemselves = with(kTrading, kOrdersThatFollowThemselves);
const std::set<uint32_t> kOwnFollowUpSeedsWaitingForAMend = {};

// Lines that move no stock, taxable lines under a code of two authorities, and memos paid by cheque
// or card, in a list of their own likewise.
const std::vector<StepKind> kBeyondStockAndCash = {
    {"a non-stock item or a service bought, or sold beside a stock item", UnstockedLinesStep},
    {"a taxable line under a code of two authorities bought or sold", TaxedLinesStep},
    {"a cash memo paid by cheque or card", MemoByChequeOrCardStep},
};
const std::vector<StepKind> kTradingBeyondStockAndCash = with(kTrading, kBeyondStockAndCash);
const std::set<uint32_t> kBeyondStockSeedsWaitingForAMend = {};

// A receipt line billed in part and the rest later, in a list of its own likewise.
const std::vector<StepKind> kReceiptsBilledInParts = {
    {"a receipt billed in parts, the rest by what it offers", ReceiptBilledInPartsStep},
};
const std::vector<StepKind> kTradingWithReceiptsBilledInParts = with(kTrading, kReceiptsBilledInParts);
const std::set<uint32_t> kPartBilledSeedsWaitingForAMend = {};

// Verbs from a second window over another's change, in a list of their own likewise: the one step
// four times, so that a seed tries a dozen or so of its verbs.
const StepKind kSecondWindowVerbKind{"a verb from a second window over another's change (refused)", SecondWindowStep};
const std::vector<StepKind> kSecondWindows(4, kSecondWindowVerbKind);
const std::vector<StepKind> kTradingWithSecondWindows = with(kTrading, kSecondWindows);
const std::set<uint32_t> kSecondWindowSeedsWaitingForAMend = {};

// The set-up changed by another machine between documents, and while a document is saved and not
// yet processed, in a list of its own likewise: each step twice, so that a seed meets a dozen or so.
const std::vector<StepKind> kSetupChanges = {
    {"the set-up changed", SetupChangeStep},
    {"the set-up changed", SetupChangeStep},
    {"a document saved, the set-up changed, then processed", SavedAcrossASetupChangeStep},
    {"a document saved, the set-up changed, then processed", SavedAcrossASetupChangeStep},
};
const std::vector<StepKind> kTradingWithSetupChanges = with(kTrading, kSetupChanges);
const std::set<uint32_t> kSetupSeedsWaitingForAMend = {};

// Two lines of one item in a document, each its own lot or its own sale, a receipt that writes part
// of an invoice off, and bank transactions, in a list of their own likewise.
const std::vector<StepKind> kWhereUsersGo = {
    {"two lines of one item bought or sold", TwoLinesOfOneItemStep},
    {"two lines of one item bought or sold", TwoLinesOfOneItemStep},
    {"receipt from the customer less a write-off", WrittenOffReceiptStep},
    {"a bank transaction", BankTransactionStep},
};
const std::vector<StepKind> kTradingWhereUsersGo = with(kTrading, kWhereUsersGo);
const std::set<uint32_t> kWhereUsersGoSeedsWaitingForAMend = {};

// Goods found and lost in a second branch, and journals with lines in both branches' books, in a
// list of their own likewise: each step twice.
const StepKind kSecondBranchStockKind{"goods found or lost in the second branch", SecondBranchStockStep};
const StepKind kTwoBranchJournalKind{"a journal of the second branch with head office lines", TwoBranchJournalStep};
const std::vector<StepKind> kSecondBranch = {kSecondBranchStockKind, kSecondBranchStockKind, kTwoBranchJournalKind,
                                             kTwoBranchJournalKind};
// The branch kinds waiting for a mend, as the kinds above.
const std::set<std::string> kBranchKindsWaitingForAMend = {};
const std::vector<StepKind> kTradingInTwoBranches = with(kTrading, without(kSecondBranch, kBranchKindsWaitingForAMend));
const std::set<uint32_t> kTwoBranchesSeedsWaitingForAMend = {};

// Money owed and received in the customer's currency at rates of their own, in a list of its own
// likewise: each step twice. A sale in that currency is charged by the memos, which keep their
// rates: an invoice keeps none, its home figures being its shown ones.
const std::vector<StepKind> kForeignMoney = {
    {"a sale in the customer's currency, received at other rates", ForeignSaleStep},
    {"a sale in the customer's currency, received at other rates", ForeignSaleStep},
    {"a debit memo in the customer's currency, received at other rates", ForeignDebitMemoStep},
    {"a debit memo in the customer's currency, received at other rates", ForeignDebitMemoStep},
};
const std::vector<StepKind> kTradingInTheCustomersCurrency = with(kTrading, kForeignMoney);
const std::set<uint32_t> kForeignSeedsWaitingForAMend = {};

// Steps a list of kinds adds around the close: on the year's last day beside the cheques in
// transit, and in the new year beside the register's.
struct AroundTheClose {
    std::vector<StepKind> atTheYearEnd;
    std::vector<StepKind> afterTheClose;
};

// Money both ways: refunds from the vendor against its debit memos and to the customer against its
// credit memos, in cash and by cheque, in part, several or on account, beside more memos to settle;
// and goods brought back against a direct delivery less its discounts. Their cheques cross the
// close, the register is tried on the closed year's last day, and what deliveries billed in part
// left is billed in the new year, as a closed year's invoice comes back in parts.
const std::vector<StepKind> kMoneyBothWays = {
    {"refund from the vendor", RefundFromTheVendorStep},
    {"refund from the vendor by cheque", ChequeRefundFromTheVendorStep},
    {"refund to the customer", RefundToTheCustomerStep},
    {"refund to the customer by cheque", ChequeRefundToTheCustomerStep},
    {"vendor debit memo", VendorDebitMemoStep},
    {"customer credit memo", CustomerCreditMemoStep},
    {"a direct delivery less its discounts billed in part, part brought back, the rest billed",
     DirectDeliveryReturnedStep},
};
// The refund kinds waiting for a mend, as the kinds above.
const std::set<std::string> kRefundsWaitingForAMend = {};
const std::vector<StepKind> kTradingWithMoneyBothWays = with(kTrading, without(kMoneyBothWays, kRefundsWaitingForAMend));
const AroundTheClose kMoneyBothWaysAroundTheClose{
    .atTheYearEnd = without({{"vendor debit memo", VendorDebitMemoStep},
                             {"customer credit memo", CustomerCreditMemoStep},
                             {"refund from the vendor by cheque", ChequeRefundFromTheVendorStep},
                             {"refund to the customer by cheque", ChequeRefundToTheCustomerStep},
                             {"goods delivered less a discount and billed in part", DeliveryBilledInPartStep},
                             {"goods delivered less a discount and billed in part", DeliveryBilledInPartStep}},
                            kRefundsWaitingForAMend),
    .afterTheClose = {{"a register verb on the closed year's last day (refused)", ClosedYearRegisterStep},
                      {"a register verb on the closed year's last day (refused)", ClosedYearRegisterStep},
                      {"cheque cleared or dishonoured", ChequeRegisterStep},
                      {"cheque cleared or dishonoured", ChequeRegisterStep},
                      {"what deliveries billed in part left, billed", RestOfPartBilledDeliveriesStep},
                      {"a closed year's invoice brought back in parts", ClosedYearSaleBackInPartsStep}},
};
const std::set<uint32_t> kBothWaysSeedsWaitingForAMend = {};

// The second branch's goods after the head office's close, its journals beside them: the head
// office sells on from its own locations, its lots first.
const AroundTheClose kSecondBranchAfterTheClose{
    .atTheYearEnd = {},
    .afterTheClose = {kSecondBranchStockKind, kSecondBranchStockKind, kSecondBranchStockKind, kSecondBranchStockKind,
                      kSecondBranchStockKind, kSecondBranchStockKind, kTwoBranchJournalKind, kTwoBranchJournalKind},
};

// Every seed of the range on SQLite, its first two on PostgreSQL. A seed draws the same steps on
// both engines, so a fault of the rules stops the same seeds on each; PostgreSQL's are there for
// what that engine does otherwise, at some twelve seconds of processor time a seed (three on SQLite).
constexpr uint32_t kPostgresSeedsPerRange = 2;
std::vector<uint32_t> seedsFrom(uint32_t first, uint32_t last, Testing::Engine engine,
                                const std::set<uint32_t>& waiting = kSeedsWaitingForAMend) {
    std::vector<uint32_t> seeds;
    for (uint32_t s = first; s <= last; ++s)
        if (waiting.count(s) == 0) seeds.push_back(s);
    if (engine != Testing::Engine::SQLite && seeds.size() > kPostgresSeedsPerRange) seeds.resize(kPostgresSeedsPerRange);
    return seeds;
}
constexpr int kYearSteps = 80;
constexpr int kNewYearSteps = 10;

struct Step {
    const StepKind* kind;
    uint32_t seed;
    Text::DateTime day;
};

// Money in transit across the close: cheques on account, and one against what is open.
const StepKind kChequeOnAccountKind{"money on account by cheque", ChequeOnAccountStep};
const StepKind kChequeReceiptKind{"receipt by cheque", ChequeReceiptStep};
const StepKind kYearEndKind{"year end with documents in flight", YearEndInFlightStep};
// The cheques of the closed year cleared or dishonoured in the new one, an advance whose cheque
// was dishonoured received again in cash, and the advances allocated after the close.
const StepKind kChequeRegisterKind{"cheque cleared or dishonoured", ChequeRegisterStep};
const StepKind kReprocessKind{"a dishonoured advance received again in cash", ReprocessInCashStep};
const StepKind kAdvanceKind{"money on account allocated", OnAccountAllocatedStep};
const StepKind kClosedYearKind{"a document in the closed year (refused)", ClosedYearStep};
// Its refused return stays saved, and no verb deletes a saved return: it runs in the new year,
// which the walk does not close.
// Two windows adjusting one advance: the second is refused.
const StepKind kSecondWindowKind{"a second window's Adjust over the first's (refused)", SecondWindowsAdjustStep};
const StepKind kReturnPastKind{"goods brought back past what is left (refused)", ReturnPastWhatIsLeftStep};

// The new year's first days entered before the old year closes, once the next year is set up:
// what sells, buys and moves money.
const StepKind kNextYearKind{"the next year set up before the close", NextYearSetUpStep};
const std::vector<StepKind> kBeforeTheClose = named(
    kTrading,
    {"cash purchase", "cash memo", "cash purchase by cheque", "order, receipt and bill",
     "sales order, deliveries and bills", "direct delivery, then its bill", "receipt from the customer",
     "payment to the vendor", "receipt by cheque", "payment by cheque", "receipt on account", "payment on account",
     "customer credit memo", "vendor debit memo"},
    true);
constexpr int kStepsBeforeTheClose = 8;
const std::set<uint32_t> kBeforeTheCloseSeedsWaitingForAMend = {};

// The year's steps spread over its days, the year end, then steps early in the new year; with
// `beforeTheClose`, steps of the new year's first days drawn from it before the year end.
// With `opening`, that step first, on the year's first day.
std::vector<Step> plan(const std::vector<StepKind>& kinds, uint32_t seed,
                       const std::vector<StepKind>* beforeTheClose = nullptr, const AroundTheClose* around = nullptr,
                       const StepKind* opening = nullptr) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> kind(0, kinds.size() - 1);
    std::vector<Step> steps;
    if (opening != nullptr) steps.push_back({opening, seed, kYearStart});
    for (int i = 0; i < kYearSteps; ++i)
        steps.push_back({&kinds[kind(random)], static_cast<uint32_t>(random()), kYearStart.addDays(i * 360 / kYearSteps)});
    for (const StepKind* kind : {&kChequeOnAccountKind, &kChequeOnAccountKind, &kChequeReceiptKind})
        steps.push_back({kind, static_cast<uint32_t>(random()), kYearEnd});
    if (around != nullptr)
        for (const StepKind& kind : around->atTheYearEnd) steps.push_back({&kind, static_cast<uint32_t>(random()), kYearEnd});
    if (beforeTheClose != nullptr) {
        steps.push_back({&kNextYearKind, 0, kYearEnd});
        std::uniform_int_distribution<size_t> early(0, beforeTheClose->size() - 1);
        for (int i = 0; i < kStepsBeforeTheClose; ++i)
            steps.push_back({&(*beforeTheClose)[early(random)], static_cast<uint32_t>(random()), kYearEnd.addDays(1 + i / 2)});
    }
    steps.push_back({&kYearEndKind, static_cast<uint32_t>(random()), kYearEnd});
    // After the close the new year goes on from its latest day entered.
    const int goesOn = beforeTheClose != nullptr ? 1 + (kStepsBeforeTheClose - 1) / 2 : 1;
    for (const StepKind* kind : {&kClosedYearKind, &kReturnPastKind, &kChequeRegisterKind, &kChequeRegisterKind,
                                 &kChequeRegisterKind, &kReprocessKind, &kAdvanceKind})
        steps.push_back({kind, static_cast<uint32_t>(random()), kYearEnd.addDays(goesOn)});
    if (around != nullptr)
        for (const StepKind& kind : around->afterTheClose)
            steps.push_back({&kind, static_cast<uint32_t>(random()), kYearEnd.addDays(goesOn)});
    for (int i = 0; i < kNewYearSteps; ++i)
        steps.push_back({&kinds[kind(random)], static_cast<uint32_t>(random()), kYearEnd.addDays(goesOn + i)});
    // Drawn last, so the steps before it stay as each seed had them.
    steps.push_back({&kSecondWindowKind, static_cast<uint32_t>(random()), kYearEnd.addDays(goesOn + kNewYearSteps)});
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
    // A step with nothing to work on buys goods for it and is taken again: no step is empty.
    static std::string take(Books& books, const Step& step) {
        Draw draw(step.seed);
        const std::string done = step.kind->run(books, draw);
        if (done != kNothingToDo) return done;
        Draw purchase(step.seed);
        if (const std::string refused = CashPurchaseStep(books, purchase); !refused.empty()) return refused;
        Draw again(step.seed + 1);
        const std::string retried = step.kind->run(books, again);
        return retried == kNothingToDo ? "" : retried;
    }

    // The steps on fresh books, the checks after each.
    Outcome walk(const std::vector<Step>& steps) {
        Testing::TestDatabase fresh(engine());
        auto db = fresh.connect();
        WriteNewBooks(*db);
        Model model;
        Books books{*db, fresh.connectionString(), kYearStart, &model};
        // The books are kept a year after the events: nothing may be dated by the machine's clock.
        const Text::DateTime lastDay = steps.empty() ? kYearStart : steps.back().day;
        const Text::FixedClock clock(lastDay.addDays(366));
        // The books are checked as on the latest day entered so far: the year end runs on the old
        // year's last day after documents of the new one.
        Text::DateTime latest = kYearStart;
        // The aged lists as on each day traded, checked before a year end takes the closed days away.
        TradedDays traded;
        for (size_t i = 0; i < steps.size(); ++i) {
            books.day = steps[i].day;
            model.setDay(books.day);
            latest = std::max(latest, books.day);
            if (steps[i].kind == &kYearEndKind) {
                if (const std::string differs = traded.disagreements(*db); !differs.empty()) return {i, differs};
                traded.closeUpTo(steps[i].day);
            }
            const std::string refused = take(books, steps[i]);
            if (!refused.empty()) return {i, "step failed: " + refused};
            traded.record(books.day);
            const ::testing::AssertionResult balanced = Invariants::Balanced(*db);
            if (!balanced) return {i, balanced.message()};
            if (const std::string differs = DisagreementsWithModel(*db, model, latest); !differs.empty())
                return {i, differs};
            // A year end opens the next year on its first day.
            if (const std::string late = PostingsAfter(*db, lastDay.addDays(1)); !late.empty()) return {i, late};
        }
        if (const std::string differs = traded.disagreements(*db); !differs.empty()) return {steps.size() - 1, differs};
        return {};
    }

    // Which check failed, or that a library refused: the finding's first line, and the name of the
    // first figure it reports, without the figures.
    static std::string kindOf(const std::string& finding) {
        const size_t second = finding.find('\n');
        if (second == std::string::npos) return finding;
        return finding.substr(0, finding.find(':', second + 1));
    }

    // Drops runs of steps, then single steps, for as long as the walk still fails the same way (a
    // sequence that fails otherwise, say a new-year step once the year end is dropped, is another fault).
    // It stops after its share of the run's time-out, keeping the shortest found so far.
    std::vector<Step> shrink(std::vector<Step> steps, const std::string& finding) {
        const auto deadline = std::chrono::steady_clock::now() + kShrinkingTime;
        const auto more = [&] { return std::chrono::steady_clock::now() < deadline; };
        for (size_t chunk = steps.size() / 2; chunk >= 1 && more(); chunk /= 2)
            for (size_t start = 0; start < steps.size() && more();) {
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
    // Only the first failing seed is shrunk; the others print the steps up to their failure.
    void walkSeeds(const std::vector<StepKind>& kinds, const std::vector<uint32_t>& seeds,
                   std::vector<std::vector<Step>>* shrunk = nullptr,
                   const std::vector<StepKind>* beforeTheClose = nullptr, const AroundTheClose* around = nullptr,
                   const StepKind* opening = nullptr) {
        bool shrinking = true;
        for (const uint32_t seed : seeds) {
            const std::vector<Step> steps = plan(kinds, seed, beforeTheClose, around, opening);
            const auto started = std::chrono::steady_clock::now();
            const Outcome outcome = walk(steps);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            std::cout << "[ walk     ] " << Testing::engineName(engine()) << " seed " << seed << ": "
                      << (outcome.failedAt ? *outcome.failedAt + 1 : steps.size()) << " steps in " << took.count()
                      << " s" << std::endl;
            if (!outcome.failedAt) continue;
            std::vector<Step> failing(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(*outcome.failedAt + 1));
            const Step last = failing.back();
            if (shrinking) failing = shrink(failing, outcome.finding);
            if (shrunk != nullptr) shrunk->push_back(failing);
            ADD_FAILURE() << "seed " << seed << " fails after step " << *outcome.failedAt + 1 << " (" << last.kind->name
                          << ", seed " << last.seed << "):\n"
                          << outcome.finding << "\n" << (shrinking ? "shortest failing sequence found (" : "its steps (")
                          << failing.size() << " steps):" << describe(failing)
                          << (shrinking ? "\n  its finding: " + walk(failing).finding : std::string());
            shrinking = false;
        }
    }

    static constexpr std::chrono::seconds kShrinkingTime{90};
};

// The seeds in three ranges, each a test of its own to keep within the run's time-out.
TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelThroughTheYearEnd_1To20) {
    walkSeeds(kTrading, seedsFrom(1, 20, engine()));
}
TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelThroughTheYearEnd_21To40) {
    walkSeeds(kTrading, seedsFrom(21, 40, engine()));
}
TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelThroughTheYearEnd_41To60) {
    walkSeeds(kTrading, seedsFrom(41, 60, engine()));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelAlongTheChains) {
    walkSeeds(kTradingAlongTheChains, seedsFrom(1, 20, engine(), kChainSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithBillsOfADeliverySavedSideBySide) {
    walkSeeds(kTradingWithBillsSideBySide, seedsFrom(1, 20, engine(), kSideBySideSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithOrdersThatDeliverAndBillThemselves) {
    walkSeeds(kTradingWithOrdersThatFollowThemselves, seedsFrom(1, 20, engine(), kOwnFollowUpSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithServicesTaxAndMemosPaidByChequeOrCard) {
    walkSeeds(kTradingBeyondStockAndCash, seedsFrom(1, 20, engine(), kBeyondStockSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithReceiptsBilledInParts) {
    walkSeeds(kTradingWithReceiptsBilledInParts, seedsFrom(1, 20, engine(), kPartBilledSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithVerbsFromASecondWindow) {
    walkSeeds(kTradingWithSecondWindows, seedsFrom(1, 10, engine(), kSecondWindowSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithTheNewYearEnteredBeforeTheClose) {
    walkSeeds(kTrading, seedsFrom(1, 10, engine(), kBeforeTheCloseSeedsWaitingForAMend), nullptr, &kBeforeTheClose);
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithMoneyBothWays) {
    walkSeeds(kTradingWithMoneyBothWays, seedsFrom(1, 20, engine(), kBothWaysSeedsWaitingForAMend), nullptr, nullptr,
              &kMoneyBothWaysAroundTheClose);
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithTheSetUpChangedMidWalk) {
    walkSeeds(kTradingWithSetupChanges, seedsFrom(1, 20, engine(), kSetupSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithTwoLinesOfOneItemWriteOffsAndBankTransactions) {
    walkSeeds(kTradingWhereUsersGo, seedsFrom(1, 20, engine(), kWhereUsersGoSeedsWaitingForAMend));
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelInTwoBranches) {
    walkSeeds(kTradingInTwoBranches, seedsFrom(1, 20, engine(), kTwoBranchesSeedsWaitingForAMend), nullptr, nullptr,
              &kSecondBranchAfterTheClose);
}

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelWithMoneyInTheCustomersCurrency) {
    walkSeeds(kTradingInTheCustomersCurrency, seedsFrom(1, 20, engine(), kForeignSeedsWaitingForAMend));
}

// The books opened on the year's first day, every kind of opening at once, then traded on: the
// receipts and payments settle the opening invoices, the sales take the opening lots, and the
// parties' opening advances are allocated against their invoices (the step twice).
const StepKind kOpeningsKind{"openings of the customer, the vendor, the items, the bank and the accounts", OpeningsStep};
const StepKind kOpeningAdvanceKind{"an opening advance allocated against open invoices", FollowedMoneyAllocatedStep};
const std::vector<StepKind> kTradingFromTheOpenings = with(kTrading, {kOpeningAdvanceKind, kOpeningAdvanceKind});
const std::set<uint32_t> kOpeningsSeedsWaitingForAMend = {};

TEST_P(TradingWalkTest, EverySeedKeepsTheBooksAsTheModelFromTheOpeningsOn) {
    walkSeeds(kTradingFromTheOpenings, seedsFrom(1, 20, engine(), kOpeningsSeedsWaitingForAMend), nullptr, nullptr,
              nullptr, &kOpeningsKind);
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
        walkSeeds(kinds, {11}, &shrunk);
    }
    ASSERT_EQ(shrunk.size(), 1u);
    for (const std::vector<Step>& steps : shrunk) {
        EXPECT_LE(steps.size(), 3u) << describe(steps);
        EXPECT_EQ(steps.back().kind->name, std::string("sale that forgets its lot")) << describe(steps);
    }
}

AMB_DATABASE_TEST_SUITE(TradingWalkTest);

}  // namespace
