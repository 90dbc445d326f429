/*
 * Runs a report's layout on its own thread and collects the finished pages for the thread that
 * shows them. The layout calls the sink, which builds one page at a time and appends it under the
 * mutex; waiters are then woken and a signal is queued to the object's thread. The end of the run
 * is published the same way, after the last page.
 */
#include "Platform/Reporting/Preview/BackgroundLayout.h"

#include "Platform/Reporting/Report.h"

namespace Reporting {

// Hands each finished page over, and stops the run between pages once it is cancelled.
class BackgroundLayout::Sink : public PageSink {
public:
    explicit Sink(BackgroundLayout& owner) : owner_(owner) {}
    void beginPage(const PageSetup& page, int) override {
        // The flag is looked at only here, so a page under way is still finished and added.
        if (owner_.cancel_) throw ReportError("The report was cancelled.");
        page_ = {page, {}};
    }
    void band(const PrintedBand& band) override { page_.bands.push_back(band); }
    void endPage() override { owner_.addPage(std::move(page_)); }

private:
    BackgroundLayout& owner_;
    RecordedPage page_;
};

BackgroundLayout::BackgroundLayout(ReportJob job) : job_(std::move(job)) {}

BackgroundLayout::~BackgroundLayout() {
    cancel();
    // The thread uses the members, so it must end before they go; it is not joinable if start()
    // was never called.
    if (thread_.joinable()) thread_.join();
}

void BackgroundLayout::start() { thread_ = std::thread([this] { runLayout(); }); }

void BackgroundLayout::runLayout() {
    Sink sink(*this);
    const Result result = layOutTo(job_, sink);
    {
        // Both change under one lock, so whoever sees finished_ set also reads the final result.
        std::lock_guard lock(mutex_);
        finished_ = true;
        result_ = result;
    }
    changed_.notify_all();
    QMetaObject::invokeMethod(this, [this] { emit done(); }, Qt::QueuedConnection);
}

void BackgroundLayout::addPage(RecordedPage page) {
    int count;
    {
        std::lock_guard lock(mutex_);
        pages_.push_back(std::move(page));
        count = static_cast<int>(pages_.size());
    }
    changed_.notify_all();
    QMetaObject::invokeMethod(this, [this, count] { emit pagesAdded(count); }, Qt::QueuedConnection);
}

void BackgroundLayout::waitForFirstPage() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || !pages_.empty(); });
}

void BackgroundLayout::cancel() { cancel_ = true; }

int BackgroundLayout::pageCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pages_.size());
}

const RecordedPage& BackgroundLayout::page(int index) const {
    std::lock_guard lock(mutex_);
    // The lock covers the lookup only; the reference outlives it because appending to a deque
    // moves no element.
    return pages_.at(static_cast<size_t>(index));
}

bool BackgroundLayout::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

Result BackgroundLayout::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

}  // namespace Reporting
