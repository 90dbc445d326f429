#pragma once
// The main window's status bar: four text panels, numbered from 1 (the first takes the width the
// others leave; the third shows the user), and a progress value that forms set.

#include <QString>

#include <array>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace Shell {

class StatusPanels {
public:
    explicit StatusPanels(QStatusBar& bar);

    // Panels 1 to 4; any other number is ignored (or reads empty).
    void setText(int panel, const QString& text);
    QString text(int panel) const;

    // The progress value, limited to the bar's range (0..100). The bar stays hidden.
    void showPercent(int percent);
    int percent() const;

private:
    QLabel* panel(int number) const;

    std::array<QLabel*, 4> panels_{};
    QProgressBar* progress_ = nullptr;
};

}  // namespace Shell
