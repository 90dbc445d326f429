/*
 * Shows the pages of a background layout one at a time and keeps the controls in step with the
 * run. Signals from the layout refresh the label as pages arrive and, at its end, unlock printing
 * and saving if it went well. Moving between pages and zooming both go through showPage, which
 * clamps the index, hands the view a pointer to the page and rewrites the label. The pages belong
 * to the layout, which the window owns; the view only borrows them.
 */
#include "Platform/Reporting/Preview/PreviewWindow.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "Platform/Reporting/PainterOutput.h"
#include "Platform/Reporting/Preview/PdfFileName.h"
#include "Platform/Reporting/Report.h"

namespace Reporting {

// One page drawn at the window's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void show(const RecordedPage* page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        const double k = dotsPerMm() * zoom_;
        // At 96 dots per inch and zoom 1 there are about 3.78 dots to the millimetre, so a page
        // 210 mm wide becomes 793 pixels. Without a page the view shrinks to a single pixel.
        setFixedSize(page_ ? QSize(int(page_->setup.width * k), int(page_->setup.height * k)) : QSize(1, 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!page_) return;
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter's scale does the zooming, so the bands are drawn at the unzoomed resolution;
        // passing the zoomed one would apply it twice. The white fill comes before, as rect() is
        // already in zoomed pixels.
        painter.scale(zoom_, zoom_);
        BandPainter bands(painter, dotsPerMm());
        for (const PrintedBand& band : page_->bands) bands.draw(band);
    }

private:
    double dotsPerMm() const { return logicalDpiX() / 25.4; }

    const RecordedPage* page_ = nullptr;
    double zoom_ = 1.0;
};

PreviewWindow::PreviewWindow(std::unique_ptr<BackgroundLayout> layout, const QString& title, QWidget* parent)
    : QMainWindow(parent), layout_(std::move(layout)), pdfName_(title) {
    setWindowTitle(title);
    // The window deletes itself on closing, so it must be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    setCentralWidget(scroll_);
    // The tool bar and the status bar must exist before showPage, which writes into their labels.
    buildToolBar();
    buildStatus();
    resize(900, 1000);
    connect(layout_.get(), &BackgroundLayout::pagesAdded, this, &PreviewWindow::pagesAdded);
    connect(layout_.get(), &BackgroundLayout::done, this, &PreviewWindow::layoutDone);
    showPage(0);
    // A short report may have ended before the window was made; its end is shown at once here.
    // When the queued done() still arrives, layoutDone runs again and sets the same state.
    if (layout_->finished()) layoutDone();
}

// Only asks the layout to stop; the wait for its thread comes when layout_ is destroyed.
PreviewWindow::~PreviewWindow() { layout_->cancel(); }

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(tr("Preview"));
    bar->setMovable(false);
    bar->addAction(tr("First"), this, [this] { showPage(0); });
    bar->addAction(tr("Previous"), this, [this] { showPage(current_ - 1); });
    pageLabel_ = new QLabel(bar);
    bar->addWidget(pageLabel_);
    bar->addAction(tr("Next"), this, [this] { showPage(current_ + 1); });
    bar->addAction(tr("Last"), this, [this] { showPage(pageCount() - 1); });
    bar->addSeparator();
    bar->addAction(tr("Zoom Out"), this, [this] { setZoom(zoom_ / 1.25); });
    bar->addAction(tr("Zoom In"), this, [this] { setZoom(zoom_ * 1.25); });
    bar->addSeparator();
    print_ = bar->addAction(tr("Print"), this, &PreviewWindow::printPages);
    save_ = bar->addAction(tr("Save as PDF"), this, &PreviewWindow::saveAsPdf);
    print_->setEnabled(false);
    save_->setEnabled(false);
}

void PreviewWindow::buildStatus() {
    progressText_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);  // busy: the number of pages is not known until the end
    progress_->setMaximumWidth(160);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName("cancelLayout");
    connect(cancel_, &QPushButton::clicked, this, &PreviewWindow::cancelLayout);
    statusBar()->addWidget(progressText_);
    statusBar()->addWidget(progress_);
    statusBar()->addWidget(cancel_);
}

int PreviewWindow::pageCount() const { return layout_->pageCount(); }

bool PreviewWindow::layingOut() const { return !layout_->finished(); }

// Pages are only appended, so the one on view stays right and just the label changes.
void PreviewWindow::pagesAdded() { updateLabel(); }

void PreviewWindow::layoutDone() {
    progress_->hide();
    cancel_->hide();
    const Result result = layout_->result();
    // Cancelling can also end the run in a failed result, so the flag tells the two apart. A
    // cancel that came too late leaves a good result, and the text is cleared.
    if (!result && !layout_->cancelled()) progressText_->setText(QString::fromStdString(result.description));
    else if (!result) progressText_->setText(tr("Cancelled: the pages laid out so far are shown."));
    else progressText_->clear();
    // Printing and saving take the whole report.
    print_->setEnabled(result.ok);
    save_->setEnabled(result.ok);
    showPage(current_);
}

void PreviewWindow::cancelLayout() {
    layout_->cancel();
    cancel_->setEnabled(false);
}

void PreviewWindow::updateLabel() {
    const int count = pageCount();
    const QString total = layout_->finished() ? QString::number(count) : QString::number(count) + "+";
    pageLabel_->setText(tr(" Page %1 of %2 ").arg(count == 0 ? 0 : current_ + 1).arg(total));
    if (!layout_->finished()) progressText_->setText(tr("Laying out: %1 pages").arg(count));
}

void PreviewWindow::showPage(int index) {
    const int count = pageCount();
    // Previous on the first page and Last without pages both ask for -1 and get 0.
    current_ = std::clamp(index, 0, std::max(0, count - 1));
    view_->show(count == 0 ? nullptr : &layout_->page(current_), zoom_);
    updateLabel();
}

void PreviewWindow::setZoom(double zoom) {
    // From 1.0, six steps in give about 3.81 and the seventh, 4.77, is held at 4.0; a step out
    // from there gives 3.2.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    showPage(current_);
}

void PreviewWindow::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // pages() takes no lock; it can be read here because the action is enabled only after a run
    // that ended well, when no more pages are added.
    const Result result = print(layout_->pages(), printer);
    if (!result) QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.description));
}

void PreviewWindow::saveAsPdf() {
    QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), SuggestedPdfPath(pdfName_), tr("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    const Result result = writePdf(layout_->pages(), path.toStdString());
    if (!result) QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.description));
    else RememberPdfFolder(path);
}

}  // namespace Reporting
