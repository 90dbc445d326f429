#include "Platform/Reporting/Preview/PreviewWindow.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>

#include <algorithm>

#include "Platform/Reporting/PainterOutput.h"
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
        setFixedSize(page_ ? QSize(int(page_->setup.width * k), int(page_->setup.height * k)) : QSize(1, 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!page_) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(zoom_, zoom_);
        BandPainter bands(painter, dotsPerMm());
        for (const PrintedBand& band : page_->bands) bands.draw(band);
    }

private:
    double dotsPerMm() const { return logicalDpiX() / 25.4; }

    const RecordedPage* page_ = nullptr;
    double zoom_ = 1.0;
};

PreviewWindow::PreviewWindow(std::vector<RecordedPage> pages, const QString& title, QWidget* parent)
    : QMainWindow(parent), pages_(std::move(pages)) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    setCentralWidget(scroll_);
    buildToolBar();
    resize(900, 1000);
    showPage(0);
}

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
    bar->addAction(tr("Print"), this, &PreviewWindow::printPages);
    bar->addAction(tr("Save as PDF"), this, &PreviewWindow::saveAsPdf);
}

void PreviewWindow::showPage(int index) {
    current_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    view_->show(pages_.empty() ? nullptr : &pages_[static_cast<size_t>(current_)], zoom_);
    pageLabel_->setText(tr(" Page %1 of %2 ").arg(pages_.empty() ? 0 : current_ + 1).arg(pageCount()));
}

void PreviewWindow::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    showPage(current_);
}

void PreviewWindow::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const Result result = print(pages_, printer);
    if (!result) QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.description));
}

void PreviewWindow::saveAsPdf() {
    QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), windowTitle() + ".pdf", tr("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    const Result result = writePdf(pages_, path.toStdString());
    if (!result) QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.description));
}

}  // namespace Reporting
