#pragma once
// A report laid out on a thread of its own for the preview: pages can be shown as soon as they
// are laid out, and the run can be cancelled between two pages.

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Platform/Reporting/PrintedPage.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/ReportJob.h"

namespace Reporting {

class BackgroundLayout : public QObject {
    Q_OBJECT
public:
    explicit BackgroundLayout(ReportJob job);
    ~BackgroundLayout() override;  // cancels a run still going and waits for its thread

    void start();
    // Blocks until the first page is laid out or the run has ended.
    void waitForFirstPage();
    void cancel();

    int pageCount() const;
    // A page laid out so far; it stays where it is for the life of this object.
    const RecordedPage& page(int index) const;
    bool finished() const;
    bool cancelled() const { return cancel_; }
    // Once finished: how the run ended.
    Result result() const;
    // Every page, once finished.
    const RecordedPages& pages() const { return pages_; }

signals:
    // Queued to the thread this object lives in.
    void pagesAdded(int count);
    void done();

private:
    class Sink;
    void runLayout();
    void addPage(RecordedPage page);

    ReportJob job_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    RecordedPages pages_;
    bool finished_ = false;
    Result result_;
    std::atomic<bool> cancel_ = false;
};

}  // namespace Reporting
