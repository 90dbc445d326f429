#pragma once
// The non-modal preview of a laid-out report: pages, zoom, Print and Save as PDF.

#include <QMainWindow>

#include <vector>

#include "Platform/Reporting/PrintedPage.h"

class QLabel;
class QScrollArea;

namespace Reporting {

class PageView;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    PreviewWindow(std::vector<RecordedPage> pages, const QString& title, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const { return current_; }  // 0-based
    double zoom() const { return zoom_; }
    void showPage(int index);
    void setZoom(double zoom);

private:
    void buildToolBar();
    void printPages();
    void saveAsPdf();

    std::vector<RecordedPage> pages_;
    int current_ = 0;
    double zoom_ = 1.0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace Reporting
