#include "Platform/Reporting/LayoutAhead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Reporting/Layout.h"

namespace Reporting {
namespace {

constexpr size_t kPagesAhead = 8;

// Thrown on the layout's thread when the drawing side gave up: it only unwinds the layout.
struct Abandoned {};

// The pages between the two threads.
class PageQueue {
public:
    // Waits while the queue is full; throws Abandoned once the drawing side gave up.
    void push(RecordedPage page) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return abandoned_ || pages_.size() < kPagesAhead; });
        if (abandoned_) throw Abandoned{};
        pages_.push_back(std::move(page));
        changed_.notify_all();
    }
    // The next page; nothing once the layout ended (its failure, if any, thrown here).
    std::optional<RecordedPage> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ended_ || !pages_.empty(); });
        if (pages_.empty()) {
            if (failure_) std::rethrow_exception(failure_);
            return std::nullopt;
        }
        RecordedPage page = std::move(pages_.front());
        pages_.pop_front();
        changed_.notify_all();
        return page;
    }
    void end(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        ended_ = true;
        failure_ = failure;
        changed_.notify_all();
    }
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RecordedPage> pages_;
    bool ended_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
};

// The layout's side: each page whole into the queue.
class QueueSink : public PageSink {
public:
    explicit QueueSink(PageQueue& queue) : queue_(queue) {}
    void beginPage(const PageSetup& page, int) override { page_ = {page, {}}; }
    void band(const PrintedBand& band) override { page_.bands.push_back(band); }
    void endPage() override { queue_.push(std::move(page_)); }

private:
    PageQueue& queue_;
    RecordedPage page_;
};

}  // namespace

void layOutAhead(const ReportInput& input, PageSink& sink) {
    PageQueue queue;
    std::thread layout([&] {
        std::exception_ptr failure;
        try {
            QueueSink pages(queue);
            layOut(input, pages);
        } catch (const Abandoned&) {
        } catch (...) {
            failure = std::current_exception();
        }
        queue.end(failure);
    });
    try {
        int number = 0;
        while (std::optional<RecordedPage> page = queue.pop()) {
            sink.beginPage(page->setup, ++number);
            for (const PrintedBand& band : page->bands) sink.band(band);
            sink.endPage();
        }
    } catch (...) {
        queue.abandon();
        layout.join();
        throw;
    }
    layout.join();
}

}  // namespace Reporting
