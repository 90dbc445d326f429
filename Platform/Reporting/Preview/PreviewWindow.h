#pragma once
// The non-modal preview of a report: the first page shows at once while the rest is laid out in
// the background (with the pages so far, a busy bar and Cancel); pages, zoom, Print and Save as
// PDF once all are laid out.

#include <QMainWindow>

#include <memory>

#include "Platform/Reporting/Preview/BackgroundLayout.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace Reporting {

class PageView;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // layout has been started; the window takes it over.
    PreviewWindow(std::unique_ptr<BackgroundLayout> layout, const QString& title, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int pageCount() const;
    int currentPage() const { return current_; }  // 0-based
    double zoom() const { return zoom_; }
    bool layingOut() const;
    void showPage(int index);
    void setZoom(double zoom);
    // Stops the layout; the pages laid out so far stay.
    void cancelLayout();
    // The file name Save as PDF offers, without folder or extension; the title until set.
    const QString& pdfName() const { return pdfName_; }
    void setPdfName(const QString& name) { pdfName_ = name; }

private:
    void buildToolBar();
    void buildStatus();
    void pagesAdded();
    void layoutDone();
    void updateLabel();
    void printPages();
    void saveAsPdf();

    std::unique_ptr<BackgroundLayout> layout_;
    int current_ = 0;
    double zoom_ = 1.0;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QAction* print_ = nullptr;
    QAction* save_ = nullptr;
    QLabel* progressText_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString pdfName_;
};

}  // namespace Reporting
